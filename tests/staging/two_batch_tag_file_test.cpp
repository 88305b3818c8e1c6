// The two-batch coffee recipe's tag-constants file: its writer against a
// hand-written file, and its reader into the tag's units and bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/text.h"
#include "staging/coffee_recipe_fixture.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {
namespace {

using stagingtest::joinLines;
using stagingtest::readBytes;
using stagingtest::splitLines;
using stagingtest::writeBytes;

// The path is built from __FILE__, so the fixture is found beside this source file whatever the
// working directory is. The source tree must therefore still be in place when the test runs.
std::filesystem::path morningBlendFixture() {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "two_batch_morning_blend.txt";
}

// Half in pre-infusion from the editor's boxes (0:20 on, 0:10 off), Full in pulse
// brew, grinder values; the large slots as the capture leaves them (bypass from Full).
void stageMorningBlend(PellicorModule& m) {
  m.TagCommand = kTagCommandRecipe;
  m.Units = kUnitsEnglish;
  m.RecipeNumber = 7;
  m.RecipeName = "Morning Blend";
  m.LockLetter = " ";
  m.SmallOunces = 64;
  m.SmallLiters = 1.89f;
  m.SmallBypass = 10;
  m.SmallDripOut = 60;
  m.MediumOunces = 128;
  m.MediumLiters = 3.78f;
  m.MediumBypass = 20;
  m.MediumPulseFirstOn = 10;
  m.MediumPulseOff = 20;
  m.MediumPulseLastOn = 15;
  m.MediumDripOut = 90;
  m.LargeBypass = 20;
  m.SmallGrindTime = 2.4f;
  m.MediumGrindTime = 5.1f;
  m.SmallRunOn = 10;
  m.MediumRunOn = 8;
}

class TwoBatchTagFile : public stagingtest::StagingTest {
 protected:
  std::vector<std::string> print() {
    files_.open(1, path("out.txt"), OpenMode::Output);
    printTagConstantsFile(files_, modPellicor(), kTwoBatchTagFile);
    files_.close(1);
    bytes_ = readBytes(path("out.txt"));
    return splitLines(bytes_);
  }
  // Leaves channel 1 open for the reader to close. The tests below check that it is closed both
  // after a good read and after an error, so no close belongs here.
  void read(const std::vector<std::string>& lines) {
    writeBytes(path("in.txt"), joinLines(lines));
    files_.open(1, path("in.txt"), OpenMode::Input);
    readTagConstantsFile(files_, modPellicor(), kTwoBatchTagReader);
  }
  // Brew-button mode: the editor's gate box is disabled.
  void brewButtonMode() { disabledControls_.insert("txtSmallGate"); }
  // Output of the last print() before it is split, so that a comparison covers the line ends as
  // well as the text.
  std::string bytes_;
};

TEST_F(TwoBatchTagFile, PrintsTheHandWrittenFileByteForByte) {
  stageMorningBlend(modPellicor());
  print();
  const std::string expected = readBytes(morningBlendFixture());
  // A fixture that reads as empty ends the test here, with its path in the message.
  ASSERT_FALSE(expected.empty()) << morningBlendFixture();
  EXPECT_EQ(bytes_, expected);
  // Runs only after a mismatch, to name the lines that differ. It stops at the shorter file, so
  // extra lines or different line ends show only in the byte comparison above.
  if (bytes_ != expected) {
    const auto got = splitLines(bytes_);
    const auto want = splitLines(expected);
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  }
  // The Half column's fallback read the two-batch editor's boxes.
  ASSERT_FALSE(boxForms_.empty());
  // An empty list would pass this loop unnoticed, hence the check just before it.
  for (const auto& form : boxForms_) EXPECT_EQ(form, "frmTwoBatchRecipe");
}

struct ButtonCase {
  const char* label;
  std::vector<std::string> selected;
  float staged;  // LargeGrindTime before the writer
  const char* line60;
};

class TwoBatchBrewButtonLine : public TwoBatchTagFile, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TwoBatchBrewButtonLine, TakesTheSelectedOptionBeforeTheGrinderLines) {
  PellicorModule& m = modPellicor();
  stageMorningBlend(m);
  m.SmallGrindTime = kBrewButtonSmallGrindMarker;
  m.MediumGrindTime = kBrewButtonMediumGrindMarker;
  m.SmallRunOn = 0;
  m.MediumRunOn = 0;
  // Case C stages 10 and expects 12, so a selected option must replace the staged value. The last
  // case stages 11, selects nothing and expects 11 to survive.
  m.LargeGrindTime = GetParam().staged;
  for (const auto& o : GetParam().selected) selectedOptions_.insert(o);
  const auto lines = print();
  EXPECT_EQ(Mid(lines[53], 60), "12");
  EXPECT_EQ(Mid(lines[56], 60), "34");
  EXPECT_EQ(Mid(lines[59], 60), GetParam().line60);
  EXPECT_EQ(Mid(lines[60], 60), "0");
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Table, TwoBatchBrewButtonLine,
                         ::testing::Values(ButtonCase{"A", {"chkBrewA"}, 0, "10"},
                                           ButtonCase{"B", {"chkBrewB"}, 0, "11"},
                                           ButtonCase{"C", {"chkBrewC"}, 10, "12"},
                                           ButtonCase{"LaterWins", {"chkBrewA", "chkBrewC"}, 0, "12"},
                                           ButtonCase{"NoneKeepsTheStaged", {}, 11, "11"}),
                         [](const ::testing::TestParamInfo<ButtonCase>& p) { return std::string(p.param.label); });

TEST_F(TwoBatchTagFile, ReadsAGrinderRecipeIntoTagUnitsWithTheLargeSlotsFromFull) {
  PellicorModule& m = modPellicor();
  // What another recipe left in the large slots must not reach the tag.
  m.LargeRunOn = 12;
  m.LargeOunces = 999;
  read(splitLines(readBytes(morningBlendFixture())));

  EXPECT_FALSE(files_.isOpen(1));
  EXPECT_EQ(statusLines_, std::vector<std::string>{"frmTwoBatchRecipe: Writing Recipe"});
  // The name is centred in 16 characters: 13 letters and blanks leave three over, one on the left
  // and two on the right.
  EXPECT_EQ(m.RecipeName, " Morning Blend  ");
  EXPECT_EQ(m.RecipeNumberLow, 7);
  EXPECT_EQ((PulseValues{m.SmallPulseFirstOn, m.SmallPulseOff, m.SmallPulseLastOn}), (PulseValues{20, 10, 0}));
  EXPECT_EQ(m.SmallBypass, 10);
  // The file's 60 becomes 12 here and Full's 90 becomes 18 below, one tag unit for every five.
  EXPECT_EQ(m.SmallDripOut, 12);
  EXPECT_EQ(m.SmallVolumeHigh, 2);  // 640 tenths
  // The volume is split into two bytes: 640 = 2 * 256 + 128. Full's 1280 is 5 * 256 exactly, so
  // its low byte is 0.
  EXPECT_EQ(m.SmallVolumeLow, 128);
  EXPECT_EQ(m.MediumVolumeHigh, 5);  // 1280 tenths
  EXPECT_EQ(m.MediumVolumeLow, 0);
  // The third batch repeats Full, not the file's zero lines.
  EXPECT_EQ(m.LargeOunces, m.MediumOunces);
  EXPECT_EQ(m.LargeLiters, m.MediumLiters);
  EXPECT_EQ(m.LargeBypass, 20);
  EXPECT_EQ((PulseValues{m.LargePulseFirstOn, m.LargePulseOff, m.LargePulseLastOn}), (PulseValues{10, 20, 15}));
  EXPECT_EQ(m.LargeDripOut, 18);
  EXPECT_EQ(m.LargeVolumeHigh, 5);
  EXPECT_EQ(m.LargeVolumeLow, 0);
  // Grinder in tenths while the gate box is enabled; the large slot as written.
  EXPECT_EQ(m.SmallGrindLow, 24);
  EXPECT_EQ(m.MediumGrindLow, 51);
  EXPECT_EQ(m.SmallRunOn, 10);
  EXPECT_EQ(m.MediumRunOn, 8);
  EXPECT_EQ(m.LargeGrindLow, 0);
  EXPECT_EQ(m.LargeRunOn, 0);
  EXPECT_EQ(m.LockByte, 0);
  EXPECT_EQ(m.TagCommand, 1);
}

// The gate box must be disabled before the read. In this mode 12 reaches the tag as 12, whereas
// the grinder recipe above turns 2.4 into 24.
TEST_F(TwoBatchTagFile, ReadsABrewButtonRecipeAsWritten) {
  brewButtonMode();
  auto lines = splitLines(readBytes(morningBlendFixture()));
  // Takes the file's line number, counted from 1, keeps the first 59 columns and puts the new
  // value at column 60, where the reader expects it.
  auto set = [&](int n, const char* v) {
    lines[static_cast<std::size_t>(n - 1)] = Left(lines[static_cast<std::size_t>(n - 1)], 59) + v;
  };
  set(54, "12");
  set(55, "0");
  set(57, "34");
  set(58, "0");
  set(60, "11");
  read(lines);
  const PellicorModule& m = modPellicor();
  // The frame's grinder bytes: 0, 12, 0 / 0, 34, 0 / 0, 11, 0.
  EXPECT_EQ((std::vector<int>{m.SmallGrindHigh, m.SmallGrindLow, m.SmallRunOn, m.MediumGrindHigh, m.MediumGrindLow,
                              m.MediumRunOn, m.LargeGrindHigh, m.LargeGrindLow, m.LargeRunOn}),
            (std::vector<int>{0, 12, 0, 0, 34, 0, 0, 11, 0}));
}

// Metric volumes are counted in hundredths of a liter: 1.13 gives 113, and 3.45 gives 345 = 1 *
// 256 + 89. The large slot repeats Full here too.
TEST_F(TwoBatchTagFile, MetricVolumesComeFromTheLiterValues) {
  auto lines = splitLines(readBytes(morningBlendFixture()));
  lines[23] = Left(lines[23], 59) + "1.13";
  lines[31] = Left(lines[31], 59) + "3.45";
  lines[87] = Left(lines[87], 59) + "Metric";
  read(lines);
  const PellicorModule& m = modPellicor();
  EXPECT_EQ(m.SmallVolumeLow, 113);
  EXPECT_EQ(m.MediumVolumeHigh, 1);
  EXPECT_EQ(m.MediumVolumeLow, 89);
  EXPECT_EQ(m.LargeVolumeHigh, 1);
  EXPECT_EQ(m.LargeVolumeLow, 89);
}

TEST_F(TwoBatchTagFile, ALine60OutOfLayoutIsAnErrorWithTheFileClosed) {
  auto lines = splitLines(readBytes(morningBlendFixture()));
  // The label's 16 characters and 40 dots put the equals sign in column 57 and the value in column
  // 59, one column too early for the layout.
  lines[59] = "Large Grind Time" + std::string(40, '.') + "= 0";
  try {
    read(lines);
    // ADD_FAILURE throws nothing, so the test still goes on to check that the channel is closed.
    ADD_FAILURE() << "read succeeded";
  } catch (const Error& e) {
    EXPECT_EQ(e.number(), kErrNotARecipeFile) << e.description();
  }
  EXPECT_FALSE(files_.isOpen(1));
}

TEST_F(TwoBatchTagFile, PrintedThenReadGivesBackTheDedicatedFunnelCommandByte) {
  PellicorModule& m = modPellicor();
  stageMorningBlend(m);
  m.TagCommand = kTagCommandDedicatedFunnel;
  m.BatchSize = Variant(2);
  m.LockLetter = "L";
  const auto lines = print();
  read(lines);
  // 132 is the saved command byte 4 with 128 added. The lock letter L comes back as its character
  // code, 76, where a blank one gave 0.
  EXPECT_EQ(m.TagCommand, 132);
  EXPECT_EQ(m.SavedTagCommand, 4);
  EXPECT_EQ(m.LockByte, 76);
  EXPECT_EQ(m.MediumGrindLow, 51);
}

}  // namespace
}  // namespace qv
