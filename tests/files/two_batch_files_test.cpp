// The two-batch coffee recipe files: save and open again through frmTwoBatchFile in
// both modes and both units, the loader's lines as a table over a hand-written
// file, a reopened no-name recipe, and files that cannot be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "editors/twobatch/two_batch_recipe.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "shell/coffee_two_batch_selector.h"
#include "staging/pellicor.h"
#include "staging/recipe_loader.h"
#include "support/driver.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using R = BatchRole;

// Drives the two-batch editor, its selector and the file window through the test driver and checks
// what loading and saving recipe text files does to the editor's boxes and to the staged values.
// Tests that load take the lines of one hand-written file, change some by position, write the
// result into the folder the file window lists and double-click the first entry. Two parameterised
// suites run one body each over a table, of altered lines and of save-and-open combinations. The
// remaining tests cover staged values, the no-name recipe, failing loads and a load over an editor
// already in use.
constexpr const char* kEd = "frmTwoBatchRecipe";
constexpr const char* kSel = "frmCoffeeTwoBatchSelector";
constexpr const char* kFile = "frmTwoBatchFile";
constexpr const char* kFileTitle = "ZELK   Quorvane System";

// The path is built from this source file's own location, two levels up and then down into
// staging, so the source tree has to be present when the tests run.
fs::path fixture() {
  return fs::path(__FILE__).parent_path().parent_path() / "staging" / "fixtures" / "two_batch_morning_blend.txt";
}

// Reading in binary keeps any carriage return, which is then cut off, so the lines come out the
// same whether the file is stored with LF or CRLF endings. A file that cannot be opened gives an
// empty vector.
std::vector<std::string> fixtureLines() {
  std::ifstream in(fixture(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class TwoBatchFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    drv.start<FrmCoffeeTwoBatchSelector>();
  }
  FrmTwoBatchRecipe& ed() { return frmTwoBatchRecipe(); }
  // Creating a directory that already exists is no error, so callers may also use this just to get
  // the path.
  fs::path folder(const char* name) {
    fs::create_directories(drv.host().programFolder() / name);
    return drv.host().programFolder() / name;
  }
  // The hand-written file with some value fields replaced (line number, value).
  fs::path writeFixture(const char* folderName, const std::string& fileName,
                        const std::vector<std::pair<int, std::string>>& values = {}) {
    std::vector<std::string> lines = fixtureLines();
    // Line numbers count from 1. The first 58 characters, the label part, are kept, then come one
    // space and the new value; whatever stood there before is dropped. A number outside the file,
    // 0 included, makes at() throw instead of writing a wrong fixture.
    for (const auto& [n, value] : values) {
      std::string& line = lines.at(static_cast<std::size_t>(n - 1));
      line = line.substr(0, 58) + " " + value;
    }
    const fs::path path = folder(folderName) / fileName;
    // Binary mode with an explicit CRLF gives the same bytes on every platform; in text mode
    // Windows would add a second carriage return.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
    return path;
  }
  // Every entry box of the editor: text, whether it shows and, when it shows,
  // whether it is enabled (a loaded recipe's display boxes stay disabled under their
  // hidden mode buttons; no one can reach them).
  std::map<std::string, std::tuple<std::string, bool, bool>> boxes() {
    std::map<std::string, std::tuple<std::string, bool, bool>> out;
    // The kind check is what makes the static_cast to TextBox valid. The map is keyed by control
    // name, so two snapshots compare equal whatever order the controls are listed in.
    for (Control* c : ed().controls())
      if (c->kind() == ControlKind::TextBox)
        out[c->name()] = {static_cast<TextBox*>(c)->Text(), c->Visible(), c->Visible() && c->Enabled()};
    // Options and check boxes join the same map with their value as text; their enabled state is
    // recorded as the driver reports it, even when they are hidden.
    for (const char* o : {"chkBrewA", "chkBrewB", "chkBrewC", "optEnglish", "optMetric", "Check1"})
      out[o] = {std::to_string(drv.value(kEd, o)), drv.visible(kEd, o), drv.enabled(kEd, o)};
    return out;
  }
  // Index 0 is the wanted file in either sort order because each test puts just one recipe into
  // the folder.
  void openFirst(bool nameOrder = false) {
    drv.click(kSel, "cmdExist");
    if (nameOrder) drv.click(kFile, "cmdSort");
    drv.dblClickItem(kFile, "List1", 0);
  }

  test::Driver drv;
};

// ---- the loader's lines

struct LoadCase {
  // All cases share one test body, so this text goes into every failure message to tell which row
  // failed.
  const char* what;
  std::vector<std::pair<int, std::string>> lines;
  // Picks both the folder the file is written to and the way in: from the selector's cmdExist, or
  // through cmdDed and the editor's own cmdRetreive.
  bool dedicated;
  std::vector<std::pair<const char*, const char*>> texts;  // box, text
  std::vector<std::pair<const char*, int>> values;         // option or box: value, or -1 hidden, -2 disabled
};

class TwoBatchLoadLine : public TwoBatchFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TwoBatchLoadLine, FillsTheBoxesModesAndOptions) {
  const LoadCase& c = GetParam();
  writeFixture(c.dedicated ? "TwoBatchDedFunnel" : "TwoBatchRecipe", "007 Morning Blend.txt", c.lines);
  if (c.dedicated) {
    drv.click(kSel, "cmdDed");
    drv.click(kEd, "cmdRetreive");
    drv.dblClickItem(kFile, "List1", 0);
  } else {
    openFirst();
  }
  EXPECT_TRUE(drv.formVisible(kEd)) << c.what;
  // Filling the boxes must not count as an edit by the user, so a fresh load leaves the editor
  // unchanged.
  EXPECT_FALSE(drv.changed(kEd)) << c.what;
  for (const auto& [box, text] : c.texts) EXPECT_EQ(drv.text(kEd, box), text) << c.what << " " << box;
  // The two negative numbers are markers, not values, so a row cannot expect a control to hold -1
  // or -2. One box may stand in both lists, as txtSmallGate does under brew button B: its text is
  // checked and it must be disabled as well.
  for (const auto& [control, value] : c.values) {
    if (value == -1)
      EXPECT_FALSE(drv.visible(kEd, control)) << c.what << " " << control;
    else if (value == -2)
      EXPECT_FALSE(drv.enabled(kEd, control)) << c.what << " " << control;
    else
      EXPECT_EQ(drv.value(kEd, control), value) << c.what << " " << control;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TwoBatchLoadLine,
    ::testing::Values(
        LoadCase{"as written: grinder, Half pre-infusion, Full pulse brew",
                 {},
                 false,
                 {{"txtName", "Morning Blend"}, {"txtNum", "007"}, {"txtSmallVol", "64"}, {"txtSmallLiters", "1.89"},
                  {"txtSmallByp", "10"}, {"txtFSmallOnPreSec", "20"}, {"txtSmallOffPreSec", "10"},
                  {"txtFMedOnPulsSec", "10"}, {"txtMedOffPulsSec", "20"}, {"txtLMedOnPulsSec", "15"},
                  {"txtSmallDripMin", "1"}, {"txtSmallDripSec", "00"}, {"txtMedDripSec", "30"},
                  {"txtSmallGate", "2.4"}, {"txtMedGate", "5.1"}, {"txtMedCln", "8"}},
                 {{"txtSmPreFOn", -1}, {"cmdSmallPre", -1}, {"txtMedPulsLOn", -1}, {"chkBrewA", -2},
                  {"optEnglish", 1}}},
        LoadCase{"brew button B",
                 {{60, "11"}, {54, "12"}, {57, "34"}, {55, "0"}, {58, "0"}},
                 false,
                 {{"txtSmallGate", "2.4"}, {"txtMedCln", "10"}},
                 {{"chkBrewB", 1}, {"chkBrewA", 0}, {"txtSmallGate", -2}, {"txtMedCln", -2}}},
        LoadCase{"brew-button markers without a button load as grinder values",
                 {{60, "0"}, {54, "12"}, {57, "34"}, {55, "0"}, {58, "0"}},
                 false,
                 {{"txtSmallGate", "12"}, {"txtMedGate", "34"}, {"txtSmallCln", "0"}},
                 {{"chkBrewA", -2}, {"chkBrewB", 0}}},
        LoadCase{"metric",
                 {{88, "Metric"}, {24, "1.89"}, {32, "0.5"}},
                 false,
                 {{"txtSmallLiters", "1.89"}, {"txtSmallVol", "64"}, {"txtMedLiters", ".50"}, {"txtMedVol", "17"}},
                 {{"optMetric", 1}, {"txtSmallVol", -1}}},
        LoadCase{"English", {{24, "64.5"}}, false, {{"txtSmallVol", "64.5"}, {"txtSmallLiters", "1.91"}}, {}},
        // Loaded as English; the activation then shows the units as Units names them.
        LoadCase{"units that are not Metric", {{88, "xx"}, {24, "10"}}, false,
                 {{"txtSmallVol", "10"}, {"txtSmallLiters", ".30"}}, {}},
        LoadCase{"a Half volume of 0", {{24, "0"}}, false, {{"txtSmallVol", "OFF"}, {"txtSmallLiters", "OFF"}},
                 {{"txtSmallByp", -1}}},
        LoadCase{"easy pulse",
                 {{26, "255"}, {27, "241"}, {28, "44"}},
                 false,
                 {{"txtSmallBrewMin", "5"}, {"txtSmallBrewSec", "00"}},
                 {{"txtSmallEasyPulse", -1}, {"cmdSmallEasyPulse", -1}}},
        LoadCase{"the large lines are read past",
                 {{39, "999"}, {41, "255"}, {60, "0"}},
                 false,
                 {{"txtMedVol", "128"}},
                 {{"chkBrewC", 0}}},
        // A batch line that names none; a recipe whose line names a batch is refused.
        LoadCase{"a batch of a recipe is chosen nowhere", {{83, "-1"}}, false, {},
                 {{"optNoBatch", 0}, {"optMedium", 0}, {"optEnglish", 1}}},
        LoadCase{"a dedicated-funnel tag's batch", {{83, "2"}}, true, {}, {{"optMedium", 1}}},
        LoadCase{"a third batch selects none", {{83, "3"}}, true, {}, {{"optNoBatch", 0}, {"optSmall", 0}, {"optMedium", 0}}},
        LoadCase{"a batch line without a digit selects none and the load goes on",
                 {{83, "-1"}},
                 true,
                 {{"txtName", "Morning Blend"}},
                 {{"optNoBatch", 0}, {"optSmall", 0}, {"optMedium", 0}}}));

// Looks at the module's values behind the boxes after the same kind of load as in the table.
TEST_F(TwoBatchFiles, TheStagedValuesOfALoad) {
  writeFixture("TwoBatchRecipe", "007 Morning Blend.txt", {{26, "255"}, {27, "241"}, {28, "44"}, {60, "12"}});
  openFirst();
  const PellicorModule& m = modPellicor();
  EXPECT_EQ(m.RecipeFileName, "007 Morning Blend");
  // The staged name keeps the blanks around it from the file, while the table expects txtName to
  // show it trimmed.
  EXPECT_EQ(m.RecipeName, " Morning Blend  ");
  EXPECT_EQ(m.SmallPulseOff, 256);
  // These 300 seconds are what the easy pulse row of the table, with the same three lines, expects
  // to see as 5 minutes and 00 seconds.
  EXPECT_EQ(m.SmallPulseLastOn, 300);
  EXPECT_EQ(m.LargeGrindTime, kBrewButtonC);
  EXPECT_EQ(m.SmallRunOn, 0);
  // The expected literal is a float on purpose: a float holding 5.1 does not compare equal to the
  // double 5.1.
  EXPECT_EQ(m.MediumGrindTime, 5.1f);
  EXPECT_EQ(m.LargeRunOn, 0);
  // A load must give file number 1 back, or it would still be in use when the next file is opened.
  EXPECT_FALSE(files().isOpen(1));
}

// ---- save and open again

struct RoundTrip {
  bool brewButton;
  bool metric;
};

class TwoBatchRoundTrip : public TwoBatchFiles, public ::testing::WithParamInterface<RoundTrip> {};

// Takes a snapshot of the boxes before saving, then closes the editor and compares the snapshot
// with what a load of the saved file shows. Anything the file does not carry, or the loader reads
// differently, appears as a difference.
TEST_P(TwoBatchRoundTrip, SaveCloseAndOpenFromEitherOrderGiveTheSameWindow) {
  const RoundTrip& p = GetParam();
  drv.click(kSel, "cmdNew");
  if (p.metric) drv.click(kEd, "optMetric");
  if (p.brewButton) {
    drv.click(kEd, "cmdAssignBrewButton");
    drv.click(kEd, "chkBrewC");
  }
  // The texts are set directly, so both volume boxes of a batch must already agree with the
  // loader's conversion: 64 ounces with 1.89 liters, 32 with .95. A pair that did not match would
  // differ after the load, which derives one from the other.
  drv.run([&] {
    ed().txtNum.setText("012");
    ed().txtName.setText("HOUSE BLEND");
    ed().cmdSave.setEnabled(true);  // as leaving the name box would
    ed().SmallBatch.box(R::VolumeOunces).setText("64");
    ed().SmallBatch.box(R::VolumeLiters).setText("1.89");
    ed().MediumBatch.box(R::VolumeOunces).setText("32");
    ed().MediumBatch.box(R::VolumeLiters).setText(".95");
    ed().MediumBatch.box(R::Bypass).setText("15");
    ed().SmallBatch.box(R::DripSec).setText("35");
    if (!p.brewButton) ed().MediumBatch.box(R::Gate).setText("8.5");
  });
  drv.click(kEd, "cmdSmallPre");
  drv.dblClick(kEd, "txtSmPreFOn");
  drv.dblClick(kEd, "txtSmPreOff");
  drv.click(kEd, "cmdMedPuls");
  for (const char* d : {"txtMedPulsFOn", "txtMedPulsOff", "txtMedPulsLOn"}) drv.dblClick(kEd, d);
  drv.click(kEd, "Check1");
  // The focus moves before the snapshot, so that anything leaving the last box does is already
  // part of it.
  drv.focus(kEd, "txtName");
  const auto before = boxes();

  // Saving takes two steps: the editor's button brings up the file window, and the button there
  // writes the file, named by number, blank and recipe name.
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  ASSERT_TRUE(fs::exists(folder("TwoBatchRecipe") / "012 HOUSE BLEND.txt"));
  drv.close(kEd);
  // The editor has to be gone, or the loop below could be comparing the old window with itself.
  ASSERT_FALSE(drv.loaded(kEd)) << "saved: no question";

  for (bool nameOrder : {false, true}) {
    openFirst(nameOrder);
    EXPECT_EQ(boxes(), before) << "name order " << nameOrder;
    EXPECT_FALSE(drv.changed(kEd));
    // Closing after each pass makes the second one load the file anew.
    drv.close(kEd);
  }
}

INSTANTIATE_TEST_SUITE_P(ModesAndUnits, TwoBatchRoundTrip,
                         ::testing::Values(RoundTrip{false, false}, RoundTrip{true, false}, RoundTrip{false, true},
                                           RoundTrip{true, true}));

// ---- the no-name recipe reopened

TEST_F(TwoBatchFiles, AReopenedNoNameRecipeKeepsItsLockedNumberThroughACapture) {
  writeFixture("TwoBatchNoName", "000 NO-NAME COFFEE.txt", {});
  {
    std::vector<std::string> lines = fixtureLines();
    lines[5] = lines[5].substr(0, 49) + "| NO-NAME COFFEE |";
    lines[8] = lines[8].substr(0, 50) + "000";
    std::ofstream out(folder("TwoBatchNoName") / "000 NO-NAME COFFEE.txt", std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  drv.click(kSel, "cmdNoName");  // the editor's number box reads "000": the no-name folder
  drv.click(kEd, "cmdRetreive");
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtName"), "NO-NAME COFFEE");
  EXPECT_TRUE(ed().txtNum.Locked());
  // Capturing copies the editor back into the module; the name must come out without added blanks.
  drv.run([] { CaptureTwoBatchRecipe(); });
  EXPECT_EQ(modPellicor().RecipeName, "NO-NAME COFFEE");
  drv.run([&] { ed().setTag(""); });
  drv.focus(kEd, "txtNum");
  drv.focus(kEd, "txtName");  // no message: the locked "000" is this editor's no-name recipe
  EXPECT_EQ(drv.text(kEd, "txtNum"), "000");
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtName");
}

// ---- files that cannot be loaded

TEST_F(TwoBatchFiles, AMissingOrShortFileIsReportedAndLoadsNothing) {
  // The first pass deletes the file and the second shortens it, each starting from a complete copy
  // written anew.
  for (bool missing : {true, false}) {
    const fs::path path = writeFixture("TwoBatchRecipe", "007 Morning Blend.txt");
    // The window is opened while the file is still whole, so its entry is in the list to be
    // double-clicked after the file is gone or cut.
    drv.click(kSel, "cmdExist");
    if (missing) {
      fs::remove(path);
    } else {
      std::vector<std::string> lines = fixtureLines();
      lines.resize(87);  // the units line missing
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    // The expectation comes before the double click because the message opens during it.
    drv.expectBox("This File Cannot Be Opened As A Recipe\r007 Morning Blend.txt", kFileTitle);
    drv.dblClickItem(kFile, "List1", 0);
    EXPECT_FALSE(drv.formVisible(kEd)) << missing;
    EXPECT_TRUE(drv.formVisible(kFile)) << missing;
    EXPECT_FALSE(files().isOpen(1)) << missing;
  }
}

TEST_F(TwoBatchFiles, ALoadUnderACommandWithoutFoldersOpensNothing) {
  writeFixture("TwoBatchRecipe", "007 Morning Blend.txt");
  drv.click(kSel, "cmdExist");
  // The command is changed only after the window is open, and the loader is then called directly
  // rather than through the list.
  modPellicor().TagCommand = 2;
  drv.expectBox("Please Select A File To Open", kFileTitle);
  // Starts as true, so the false checked below can only come from the call.
  bool loaded = true;
  drv.run([&] { loaded = OpenTwoBatchRecipe(); });
  EXPECT_FALSE(loaded);
  EXPECT_FALSE(files().isOpen(1));
}

TEST_F(TwoBatchFiles, ALoadClearsTheBrewModesOfTheRecipeItReplaces) {
  writeFixture("TwoBatchRecipe", "007 Morning Blend.txt");
  drv.click(kSel, "cmdNew");
  // Puts the Half batch into pulse brew, which the file does not use for it, so a mode left over
  // from the old recipe would show.
  drv.click(kEd, "cmdSmallPuls");
  drv.dblClick(kEd, "txtSmPulsFOn");
  // With the mark cleared, the load starts from an editor that counts as saved.
  drv.setChanged(kEd, false);
  drv.click(kEd, "cmdRetreive");
  drv.dblClickItem(kFile, "List1", 0);
  // A mode in use hides its button. The pulse button being back therefore means the mode was
  // cleared, and the hidden pre-infusion button means the file's own mode was set.
  EXPECT_TRUE(drv.visible(kEd, "cmdSmallPuls"));
  EXPECT_TRUE(drv.visible(kEd, "txtSmPulsFOn"));
  EXPECT_EQ(drv.text(kEd, "txtFSmallOnPulsSec"), "00");
  EXPECT_FALSE(drv.visible(kEd, "cmdSmallPre")) << "the file's pre-infusion";
}

}  // namespace
}  // namespace qv
