// The iced-tea and iced-coffee recipes through staging: the capture from the
// editor's boxes, the writers against hand-written files, and the readers into the
// tag's units and bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text.h"
#include "staging/capture.h"
#include "staging/iced_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {
namespace {

using R = BatchRole;
using stagingtest::joinLines;
using stagingtest::readBytes;
using stagingtest::splitLines;
using stagingtest::writeBytes;

// Takes the iced-tea and iced-coffee recipes along the staging path: box texts are captured into
// the shared record, the record is printed to a file, and file lines are read back into tag units
// and bytes. Each editor's capture spec, writer and reader are bundled so that one table can run
// both. Tests fill boxes_ before capturing, because the fake windows take their texts when the
// view is asked for. Printing and reading share file number 1, so each must leave it closed for
// the next.
struct IcedEditor {
  bool tea;
  const RecipeCaptureSpec& capture;
  const TagFileVariant& writer;
  const TagReaderVariant& reader;
};
// The case tables hold references to these two bundles, so they must stay at namespace scope and
// outlive the parameterized tests.
const IcedEditor kTea{true, kIcedTeaCapture, kIcedTeaTagFile, kIcedTeaTagReader};
const IcedEditor kCoffee{false, kIcedCoffeeCapture, kIcedCoffeeTagFile, kIcedCoffeeTagReader};

class IcedTagFile : public stagingtest::IcedStagingTest {
 protected:
  // Closes the file before reading it back, so the bytes compared are the finished output. The raw
  // bytes stay in bytes_ for expectBytes, while the returned lines serve checks on single values.
  std::vector<std::string> print(const TagFileVariant& variant) {
    files_.open(1, path("out.txt"), OpenMode::Output);
    printTagConstantsFile(files_, modPellicor(), variant);
    files_.close(1);
    bytes_ = readBytes(path("out.txt"));
    return splitLines(bytes_);
  }
  // The boxes captured and printed, as a Save or a Write does.
  std::vector<std::string> captureAndPrint(const IcedEditor& editor) {
    captureRecipe(editor.capture);
    return print(editor.writer);
  }
  // Does not close file 1 itself: the reader is expected to, on success and on error, and tests
  // check isOpen(1) afterwards.
  void read(const std::vector<std::string>& lines, const TagReaderVariant& reader) {
    writeBytes(path("in.txt"), joinLines(lines));
    files_.open(1, path("in.txt"), OpenMode::Input);
    readTagConstantsFile(files_, modPellicor(), reader);
  }
  // Line numbers count from 1, as in the file, and the value starts at column 60. The index is
  // unchecked, so n must lie within the file.
  static std::string value(const std::vector<std::string>& lines, int n) {
    return Mid(lines[static_cast<std::size_t>(n - 1)], 60);
  }
  // Keeps the 59 columns of label and padding and replaces all that follows, so the new text
  // starts at the column where value() looks for it.
  static void setValue(std::vector<std::string>& lines, int n, const std::string& v) {
    auto& line = lines[static_cast<std::size_t>(n - 1)];
    line = Left(line, 59) + v;
  }
  // Needs a print() first, since it compares bytes_. The ASSERT for an unreadable or empty fixture
  // leaves only this helper; the calling test goes on.
  void expectBytes(const std::filesystem::path& fixture) {
    const std::string expected = readBytes(fixture);
    ASSERT_FALSE(expected.empty()) << fixture;
    EXPECT_EQ(bytes_, expected);
    // On a mismatch the lines are compared one by one to name those that differ. Only the shorter
    // file's length is covered, so a missing tail shows up in the whole-byte comparison alone.
    if (bytes_ == expected) return;
    const auto got = splitLines(bytes_);
    const auto want = splitLines(expected);
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  }
  std::string bytes_;
};

TEST_F(IcedTagFile, TheTea1PresetCapturedPrintsItsHandWrittenFile) {
  boxes_ = stagingtest::tea1Boxes();
  captureAndPrint(kTea);
  expectBytes(stagingtest::tea1Fixture());
  EXPECT_EQ(modPellicor().RecipeFileName, "2000 TEA 1.txt");
}

TEST_F(IcedTagFile, TheIcedCoffeePresetInGrinderModePrintsItsHandWrittenFile) {
  boxes_ = stagingtest::icedCoffeeBoxes();
  captureAndPrint(kCoffee);
  expectBytes(stagingtest::icedCoffeeFixture());
  // The outer spaces of the name are dropped but the double space inside stays. The number 999 is
  // not padded here, whereas the iced-tea capture below turns 7 into 0007.
  EXPECT_EQ(modPellicor().RecipeFileName, "999 ICED  COFFEE.txt");
}

TEST_F(IcedTagFile, CaptureTakesTheDilutionAndTheBrewModesAndNoBypass) {
  PellicorModule& m = modPellicor();
  // What a three-batch recipe left behind.
  m.LargeOunces = 192;
  // Bypass is planted in both a Small and a Large field, because the iced editors have no bypass
  // box and the capture must still reset both to 0.
  m.LargeBypass = 20;
  m.SmallBypass = 10;
  m.LargePulseFirstOn = 255;
  boxes_ = stagingtest::tea1Boxes();
  boxes_["txtNum"] = "7";
  boxes_["txtHalfDilutionVol"] = "160.5";
  boxes_["txtHalfBatchDilutionDlyMin"] = "1";
  boxes_["txtHalfBatchDilutionDlySec"] = "05";
  boxes_["txtFullBatchDilutionDlyMin"] = "9";
  boxes_["txtFullBatchDilutionDlySec"] = "55";
  // Half in pulse brew, Full in Easy Pulse of 2:30.
  boxes_["txtFSmallOnPulsSec"] = "10";
  boxes_["txtSmallOffPulsSec"] = "05";
  boxes_["txtLSmallOnPulsSec"] = "15";
  boxes_["txtMediumBrewMin"] = "2";
  boxes_["txtMediumBrewSec"] = "30";
  // Visibility is set on the window itself, as the map holds only box texts. Only Full's display
  // is hidden, so Half keeps its three pulse times.
  tea_.full.box(R::EasyPulseDisplay).setVisible(false);

  captureRecipe(kIcedTeaCapture);
  EXPECT_EQ(m.RecipeFileName, "0007 TEA 1.txt");
  EXPECT_EQ(m.HalfDilutionOunces, 160.5f);
  EXPECT_EQ(m.FullDilutionOunces, 308.0f);
  EXPECT_EQ(m.FullDilutionLiters, 9.11f);
  // Delays are held in seconds: 1:05 gives 60 + 5 = 65, and 9:55 gives 540 + 55 = 595.
  EXPECT_EQ(m.HalfDilutionDelay, 65);
  EXPECT_EQ(m.FullDilutionDelay, 595);
  EXPECT_EQ((PulseValues{m.SmallPulseFirstOn, m.SmallPulseOff, m.SmallPulseLastOn}), (PulseValues{10, 5, 15}));
  // The last value is the typed brew time in seconds: 2:30 is 150.
  EXPECT_EQ((PulseValues{m.MediumPulseFirstOn, m.MediumPulseOff, m.MediumPulseLastOn}), (PulseValues{255, 240, 150}));
  EXPECT_EQ(m.SmallBypass, 0);
  EXPECT_EQ(m.LargeBypass, 0);
  EXPECT_EQ(m.LargeOunces, 0);
  EXPECT_EQ(m.LargePulseFirstOn, 0);

  const auto lines = print(kIcedTeaTagFile);
  EXPECT_EQ(Mid(lines[8], 51), "0007");
  EXPECT_EQ(value(lines, 39), "160.5");
  EXPECT_EQ(value(lines, 43), "119");  // 9:55 in 5-second counts
  // Half's delay follows Full's in the file: 65 seconds / 5 = 13.
  EXPECT_EQ(value(lines, 44), "13");
}

struct GrinderCase {
  const char* what;
  const IcedEditor& editor;
  bool gateEnabled;
  const char* button;  // nullptr: none chosen
  float leftBefore;    // LargeGrindTime as another recipe left it
  std::vector<std::string> lines54To61;  // 54, 55, 57, 58, 60, 61
};
// googletest calls this to show the case by name in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const GrinderCase& c, std::ostream* out) { *out << c.what; }

class IcedGrinderLines : public IcedTagFile, public ::testing::WithParamInterface<GrinderCase> {};

TEST_P(IcedGrinderLines, CarryTheGateTimesOrTheChosenButtonAndNeverALeftOverOne) {
  const GrinderCase& c = GetParam();
  modPellicor().LargeGrindTime = c.leftBefore;
  boxes_ = c.editor.tea ? stagingtest::tea1Boxes() : stagingtest::icedCoffeeBoxes();
  stagingtest::FakeIcedEditor& ed = c.editor.tea ? tea_ : coffee_;
  // The iced-tea columns are built without a Gate box, so gateEnabled has no effect in the tea
  // cases.
  if (ed.half.has(R::Gate)) ed.half.box(R::Gate).setEnabled(c.gateEnabled);
  // The cast is unchecked: the name in the table must be that of one of the window's option
  // buttons.
  if (c.button) static_cast<OptionButton*>(ed.control(c.button))->setValue(true);
  const auto lines = captureAndPrint(c.editor);
  EXPECT_EQ((std::vector<std::string>{value(lines, 54), value(lines, 55), value(lines, 57), value(lines, 58),
                                      value(lines, 60), value(lines, 61)}),
            c.lines54To61);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IcedGrinderLines,
    ::testing::Values(
        GrinderCase{"TeaButtonB", kTea, false, "chkBrewB", 0, {"12", "0", "34", "0", "11", "0"}},
        GrinderCase{"TeaNoButtonAfterAnotherEditorsC", kTea, false, nullptr, 12, {"12", "0", "34", "0", "0", "0"}},
        GrinderCase{"CoffeeGrinder", kCoffee, true, nullptr, 11, {"2.4", "10", "5.1", "10", "0", "0"}},
        GrinderCase{"CoffeeButtonC", kCoffee, false, "chkBrewC", 0, {"12", "0", "34", "0", "12", "0"}},
        GrinderCase{"CoffeeNoButtonAfterAnotherEditorsB", kCoffee, false, nullptr, 11,
                    {"12", "0", "34", "0", "0", "0"}}),
    [](const ::testing::TestParamInfo<GrinderCase>& p) { return std::string(p.param.what); });

struct FullDilutionCase {
  const char* what;
  const IcedEditor& editor;
  bool metric;
  // Goes into the ounces or the liters box according to metric; the other Full box keeps its
  // preset zero, so reading the wrong unit would give bytes 0 and 0.
  const char* typed;  // into the Full dilution box of the units
  const char* line39Label;
  const char* line41Label;
  // The amount as a whole number split by 256: 64.5 oz is 645 tenths, 2 * 256 + 133, and 17.25 L
  // is 1725 hundredths, 6 * 256 + 189.
  const char* high;
  const char* low;
};
void PrintTo(const FullDilutionCase& c, std::ostream* out) { *out << c.what; }

class IcedFullDilution : public IcedTagFile, public ::testing::WithParamInterface<FullDilutionCase> {};

// Liters are rounded to whole hundredths before the split in both writers, so the
// tag gets what the box shows (4.18 L as 418, where single precision holds 417.99).
TEST_P(IcedFullDilution, PrintsTheByteSplitInTheUnitsOfTheRecipe) {
  const FullDilutionCase& c = GetParam();
  boxes_ = stagingtest::icedCoffeeBoxes();
  boxes_[c.metric ? "txtFullDilutionLiters" : "txtFullDilutionVol"] = c.typed;
  boxes_["txtHalfDilutionLiters"] = "4.75";
  boxes_["txtHalfDilutionVol"] = "160.0";
  modPellicor().Units = c.metric ? kUnitsMetric : kUnitsEnglish;
  const auto lines = captureAndPrint(c.editor);
  EXPECT_EQ(Left(lines[38], 26), c.line39Label);
  EXPECT_EQ(value(lines, 39), c.metric ? "4.75" : "160");
  EXPECT_EQ(Left(lines[40], 30), c.line41Label);
  EXPECT_EQ(value(lines, 41), c.high);
  EXPECT_EQ(value(lines, 42), c.low);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IcedFullDilution,
    ::testing::Values(
        FullDilutionCase{"TeaOunces", kTea, false, "308.0", "Half Batch Dilution Ounces",
                         "Full Dilution Ounces High Byte", "12", "8"},
        FullDilutionCase{"CoffeeHalfStepOunces", kCoffee, false, "64.5", "Half Batch Dilution Ounces",
                         "Full Dilution Ounces High Byte", "2", "133"},
        FullDilutionCase{"Tea911Liters", kTea, true, "9.11", "Half Batch Dilution Liters",
                         "Full Dilution Liters High Byte", "3", "143"},
        FullDilutionCase{"Coffee210Liters", kCoffee, true, "2.10", "Half Batch Dilution Liters",
                         "Full Dilution Liters High Byte", "0", "210"},
        FullDilutionCase{"Coffee418Liters", kCoffee, true, "4.18", "Half Batch Dilution Liters",
                         "Full Dilution Liters High Byte", "1", "162"},
        FullDilutionCase{"Tea418Liters", kTea, true, "4.18", "Half Batch Dilution Liters",
                         "Full Dilution Liters High Byte", "1", "162"},
        FullDilutionCase{"CoffeeLargestLiters", kCoffee, true, "17.25", "Half Batch Dilution Liters",
                         "Full Dilution Liters High Byte", "6", "189"}),
    [](const ::testing::TestParamInfo<FullDilutionCase>& p) { return std::string(p.param.what); });

TEST_F(IcedTagFile, ReadsTheDilutionWithTheLargeSlotsFromFullAndNoBypass) {
  PellicorModule& m = modPellicor();
  // A leftover that the file's own run-on of 0 must overwrite.
  m.LargeRunOn = 12;
  auto lines = splitLines(readBytes(stagingtest::tea1Fixture()));
  setValue(lines, 25, "5");  // a bypass edited into the file by hand does not reach the tag
  setValue(lines, 43, "3");
  setValue(lines, 44, "119");
  setValue(lines, 60, "11");
  read(lines, kIcedTeaTagReader);

  EXPECT_FALSE(files_.isOpen(1));
  EXPECT_EQ(statusLines_, std::vector<std::string>{"frmTeaRecipe: Writing Recipe"});
  EXPECT_EQ(m.RecipeName, "     TEA 1      ");
  // The number 2000 is split as 7 * 256 + 208.
  EXPECT_EQ((std::vector<int>{m.RecipeNumberHigh, m.RecipeNumberLow}), (std::vector<int>{7, 208}));
  EXPECT_EQ(m.SmallBypass, 0);
  // 80 oz is 800 tenths, 3 * 256 + 32, and a drip-out of 55 seconds is 11 counts of 5 seconds.
  EXPECT_EQ((std::vector<int>{m.SmallVolumeHigh, m.SmallVolumeLow, m.SmallDripOut}), (std::vector<int>{3, 32, 11}));
  EXPECT_EQ((std::vector<int>{m.HalfDilutionHigh, m.HalfDilutionLow, m.HalfDilutionDelay}),
            (std::vector<int>{12, 8, 119}));
  EXPECT_EQ((std::vector<int>{m.FullDilutionOuncesHigh, m.FullDilutionOuncesLow, m.FullDilutionDelay}),
            (std::vector<int>{12, 8, 3}));
  // After a read this field holds tenths, 12 * 256 + 8 = 3080, not the 308.0 ounces a capture puts
  // there.
  EXPECT_EQ(m.FullDilutionOunces, 3080);
  // The third batch repeats Full, not the dilution lines.
  EXPECT_EQ(m.LargeOunces, m.MediumOunces);
  EXPECT_EQ(m.LargeDripOut, 16);
  EXPECT_EQ((std::vector<int>{m.LargeVolumeHigh, m.LargeVolumeLow}), (std::vector<int>{3, 32}));
  // The grinder lines as written: markers and the button.
  EXPECT_EQ((std::vector<int>{m.SmallGrindLow, m.MediumGrindLow, m.LargeGrindLow, m.LargeRunOn}),
            (std::vector<int>{12, 34, 11, 0}));
}

TEST_F(IcedTagFile, ReadsAMetricHalfDilutionInHundredths) {
  auto lines = splitLines(readBytes(stagingtest::tea1Fixture()));
  setValue(lines, 24, "1.12");
  setValue(lines, 39, "9.11");
  setValue(lines, 88, "Metric");
  read(lines, kIcedTeaTagReader);
  const PellicorModule& m = modPellicor();
  EXPECT_EQ((std::vector<int>{m.SmallVolumeHigh, m.SmallVolumeLow}), (std::vector<int>{0, 112}));
  EXPECT_EQ((std::vector<int>{m.HalfDilutionHigh, m.HalfDilutionLow}), (std::vector<int>{3, 143}));
}

struct CoffeeGrindCase {
  const char* what;
  bool gateEnabled;
  std::vector<std::string> lines54To60;  // 54, 55, 57, 58, 60
  // With the gate box enabled, grind times are scaled by ten and then split: 30.5 gives 305, or 1
  // * 256 + 49. Run-ons are never scaled, so 10 stays 10.
  std::vector<int> bytes;                // grind high, low, run-on of Half, Full, large
};
void PrintTo(const CoffeeGrindCase& c, std::ostream* out) { *out << c.what; }

class IcedCoffeeGrindRead : public IcedTagFile, public ::testing::WithParamInterface<CoffeeGrindCase> {};

// Tenths only while the editor shows its grinder boxes; the brew-button markers as written.
TEST_P(IcedCoffeeGrindRead, FollowsTheEditorsGateBox) {
  const CoffeeGrindCase& c = GetParam();
  // Must be set before the read, which consults the editor: with the box disabled the marker 12
  // stays 12 instead of becoming 120.
  coffee_.half.box(R::Gate).setEnabled(c.gateEnabled);
  auto lines = splitLines(readBytes(stagingtest::icedCoffeeFixture()));
  const int at[] = {54, 55, 57, 58, 60};
  for (std::size_t i = 0; i < 5; ++i) setValue(lines, at[i], c.lines54To60[i]);
  read(lines, kIcedCoffeeTagReader);
  const PellicorModule& m = modPellicor();
  EXPECT_EQ((std::vector<int>{m.SmallGrindHigh, m.SmallGrindLow, m.SmallRunOn, m.MediumGrindHigh, m.MediumGrindLow,
                              m.MediumRunOn, m.LargeGrindHigh, m.LargeGrindLow, m.LargeRunOn}),
            c.bytes);
  EXPECT_EQ(statusLines_, std::vector<std::string>{"frmIcedCoffeeRecipe: Writing Recipe"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, IcedCoffeeGrindRead,
    ::testing::Values(
        CoffeeGrindCase{"Grinder", true, {"2.4", "10", "5.1", "10", "0"}, {0, 24, 10, 0, 51, 10, 0, 0, 0}},
        CoffeeGrindCase{"LongGate", true, {"9.9", "0", "30.5", "30", "0"}, {0, 99, 0, 1, 49, 30, 0, 0, 0}},
        CoffeeGrindCase{"BrewButtonB", false, {"12", "0", "34", "0", "11"}, {0, 12, 0, 0, 34, 0, 0, 11, 0}}),
    [](const ::testing::TestParamInfo<CoffeeGrindCase>& p) { return std::string(p.param.what); });

TEST_F(IcedTagFile, PrintedThenReadGivesBackTheDedicatedFunnelCommandByte) {
  PellicorModule& m = modPellicor();
  boxes_ = stagingtest::tea1Boxes();
  m.TagCommand = kTagCommandDedicatedFunnel;
  // Both the command and the batch are set before the capture, which also has to select the
  // matching option in the window.
  m.BatchSize = Variant(1);
  const auto lines = captureAndPrint(kTea);
  EXPECT_TRUE(tea_.optSmall.Value()) << "the capture selects the batch option";
  read(lines, kIcedTeaTagReader);
  // The batch is packed above the command: 1 * 64 + 4 = 68, while SavedTagCommand keeps the bare
  // 4.
  EXPECT_EQ(m.TagCommand, 68);
  EXPECT_EQ(m.SavedTagCommand, 4);
}

TEST_F(IcedTagFile, AFullDilutionByteOutOfRangeIsNotARecipeFile) {
  auto lines = splitLines(readBytes(stagingtest::tea1Fixture()));
  setValue(lines, 42, "256");
  try {
    read(lines, kIcedTeaTagReader);
    // Records the failure without leaving the test, so the check that the file was closed still
    // runs.
    ADD_FAILURE() << "read succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrNotARecipeFile) << e.description();
  }
  EXPECT_FALSE(files_.isOpen(1));
}

}  // namespace
}  // namespace qv
