// The hot-tea recipe files: the preset saved through frmHotTeaFile under its
// four-digit name and opened again from either list order with each brew button,
// a recipe numbered below 1000, the folders of Existing Recipes and Save, and the
// loader's brew-button line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editors/hottea/hot_tea_recipe.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kEd = "frmHotTeaRecipe";
constexpr const char* kFile = "frmHotTeaFile";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kTitle = "ZELK Quorvane System";

// Found from this source file's own path: two parents up from tests/files gives tests, then
// staging/fixtures. The source tree must therefore be in place when the tests run.
fs::path fixture() {
  return fs::path(__FILE__).parent_path().parent_path() / "staging" / "fixtures" / "hot_tea_preset.txt";
}

// Opened as binary, so the carriage return of each CR LF pair stays on the line and is taken off
// here, on every platform. A fixture that cannot be opened gives an empty list, and writeFixture's
// at() then throws as soon as it has a value to replace.
std::vector<std::string> fixtureLines() {
  std::ifstream in(fixture(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class HotTeaFiles : public ::testing::Test {
 protected:
  // Units is set before the program starts. Pressing btnHotTea then opens the editor with the
  // preset, so each test begins with number 2004 and the name still padded with blanks.
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.click(kStart, "btnHotTea");
  }
  FrmHotTeaRecipe& ed() { return frmHotTeaRecipe(); }
  // Creates the folder when it is not there yet, so asking for a path is enough to make it exist.
  // Only a check on a file inside it tells whether the program saved something.
  fs::path folder(const char* name) {
    fs::create_directories(drv.host().programFolder() / name);
    return drv.host().programFolder() / name;
  }
  // The hand-written preset file with some value fields replaced (line number, value).
  fs::path writeFixture(const char* folderName, const std::string& fileName,
                        const std::vector<std::pair<int, std::string>>& values = {}) {
    std::vector<std::string> lines = fixtureLines();
    for (const auto& [n, value] : values) {
      std::string& line = lines.at(static_cast<std::size_t>(n - 1));
      line = n == 6 ? line.substr(0, 49) + "|" + value + "|" : n == 9 ? line.substr(0, 50) + value
                                                                      : line.substr(0, 58) + " " + value;
    }
    const fs::path path = folder(folderName) / fileName;
    test::writeCrLfLines(path, lines);
    return path;
  }
  // Every entry box: text, whether it shows and, when it shows, whether it is
  // enabled; the options likewise.
  std::map<std::string, std::tuple<std::string, bool, bool>> boxes() {
    std::map<std::string, std::tuple<std::string, bool, bool>> out;
    for (Control* c : ed().controls())
      if (c->kind() == ControlKind::TextBox)
        out[c->name()] = {static_cast<TextBox*>(c)->Text(), c->Visible(), c->Visible() && c->Enabled()};
    for (const char* o : {"chkBrewA", "chkBrewB", "chkBrewC", "optEnglish", "optMetric", "Check1"})
      out[o] = {std::to_string(drv.value(kEd, o)), drv.visible(kEd, o), drv.enabled(kEd, o)};
    return out;
  }
  // Picks entry 0, so the file wanted has to come first in its folder; the callers here put a
  // single file there. The answer to the save question is lined up before the double click that
  // raises it.
  void openFirst(bool nameOrder) {
    drv.click(kEd, "cmdRetreive");
    if (nameOrder) drv.click(kFile, "cmdSort");
    // The activation's metric option counts as an edit here: asked about first.
    if (drv.changed(kEd))
      drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", kTitle, MsgButtons::YesNo, vbNo);
    drv.dblClickItem(kFile, "List1", 0);
  }

  test::Driver drv;
};

// ---- the preset saved and opened again, per brew button

struct RoundTrip {
  const char* button;  // nullptr: none assigned
  bool metric;
  const char* line60;
};

class HotTeaRoundTrip : public HotTeaFiles, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(HotTeaRoundTrip, SavedAs2004HotTeaAndOpenedFromEitherOrder) {
  const RoundTrip& p = GetParam();
  if (p.metric) drv.click(kEd, "optMetric");
  if (p.button) {
    // The assign button comes first because the three brew options are disabled while none is
    // assigned.
    drv.click(kEd, "cmdAssignBrewButton");
    drv.click(kEd, p.button);
  }
  // Typed in the shown unit; the hidden box takes its conversion, which a load
  // writes in its own format ("64.0" typed as liters comes back "64").
  drv.fill(kEd, p.metric ? "txtSmallLiters" : "txtSmallVol", p.metric ? "1.89" : "64");
  drv.fill(kEd, p.metric ? "txtMedLiters" : "txtMedVol", p.metric ? "3.78" : "128");
  drv.fill(kEd, "txtMedByp", "15");
  drv.click(kEd, "cmdSmallPre");
  drv.dblClick(kEd, "txtSmPreFOn");
  drv.dblClick(kEd, "txtSmPreOff");
  drv.click(kEd, "cmdMedPuls");
  for (const char* d : {"txtMedPulsFOn", "txtMedPulsOff", "txtMedPulsLOn"}) drv.dblClick(kEd, d);
  drv.focus(kEd, "txtMedDripSec");
  const std::vector<const char*> notCompared = {"txtName", p.metric ? "txtSmallVol" : "txtSmallLiters",
                                                p.metric ? "txtMedVol" : "txtMedLiters"};
  // Taken before the save and compared after both loads, so a value, a visible state or an enabled
  // state that does not survive the file shows up as a difference.
  auto before = boxes();
  for (const char* b : notCompared) before.erase(b);  // the name: the preset's blanks are trimmed by the load

  drv.click(kEd, "cmdSave");
  EXPECT_EQ(drv.tag(kFile), "Save");
  drv.click(kFile, "cmdSave");
  // The name box holds the preset's name with blanks around it, yet the file name carries it
  // trimmed, after the four-digit number.
  const fs::path saved = folder("HotTeaRecipe") / "2004 HOT TEA.txt";
  ASSERT_TRUE(fs::exists(saved));
  const std::vector<std::string> lines = test::crLfLines(saved);
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_EQ(lines[8].substr(50), "2004");
  EXPECT_EQ(lines[53].substr(58), " 12");
  EXPECT_EQ(lines[56].substr(58), " 34");
  EXPECT_EQ(lines[59].substr(58), std::string(" ") + p.line60);
  for (int n : {55, 58, 61}) EXPECT_EQ(lines[static_cast<std::size_t>(n - 1)].substr(58), " 0") << n;
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd)) << "saved: no question";

  for (bool nameOrder : {false, true}) {
    // The editor was closed, so this press brings up the preset again. Whatever matches the
    // earlier snapshot beyond the preset's own values must have come out of the file.
    drv.click(kStart, "btnHotTea");
    openFirst(nameOrder);
    auto after = boxes();
    EXPECT_EQ(std::get<0>(after["txtName"]), "HOT TEA");
    for (const char* b : notCompared) after.erase(b);
    EXPECT_EQ(after, before) << "name order " << nameOrder;
    EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), p.button ? "Clear Brew Buttons" : "Assign To Button");
    EXPECT_FALSE(drv.changed(kEd));
    drv.close(kEd);
  }
}

INSTANTIATE_TEST_SUITE_P(BrewButtons, HotTeaRoundTrip,
                         ::testing::Values(RoundTrip{nullptr, false, "0"}, RoundTrip{"chkBrewA", false, "10"},
                                           RoundTrip{"chkBrewB", true, "11"}, RoundTrip{"chkBrewC", false, "12"}));

// The file window names the file with four digits; its name-order entry carries
// all four and still opens the file.
TEST_F(HotTeaFiles, ARecipeNumberedBelow1000OpensFromBothListOrders) {
  writeFixture("HotTeaRecipe", "0123 LEMON TEA.txt", {{6, "   LEMON TEA    "}, {9, "123"}});
  drv.click(kEd, "cmdRetreive");
  EXPECT_EQ(drv.get<ListBox>(kFile, "List1").List(0), "0123 LEMON TEA");
  drv.click(kFile, "cmdSort");
  EXPECT_EQ(drv.get<ListBox>(kFile, "List1").List(0), " LEMON TEA/ Coffee Number 0123");
  // The picked text is not a file name: the window has to rebuild "0123 LEMON TEA" from the name
  // before the slash and the digits at the end.
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtName"), "LEMON TEA");
  EXPECT_EQ(drv.text(kEd, "txtNum"), "123");
  EXPECT_EQ(modPellicor().RecipeNumber, 123);
  EXPECT_EQ(modPellicor().RecipeFileName, " LEMON TEA/ Coffee Number 0123") << "the entry as picked";
}

// ---- the folders

TEST_F(HotTeaFiles, ExistingRecipesListsTheNumberedFolderWhateverTheNumberBoxHolds) {
  // Both folders hold a file of the same name, so the list would look alike for either; the test
  // compares the folder path instead.
  writeFixture("HotTeaRecipe", "2004 HOT TEA.txt");
  writeFixture("HotTeaDedFunnel", "2004 HOT TEA.txt");
  // The window's own layout decides, whatever command the record holds.
  for (auto [dedicated, number, expected] : {std::tuple{false, "2004", "HotTeaRecipe"},
                                             std::tuple{false, "000", "HotTeaRecipe"},
                                             std::tuple{false, "x", "HotTeaRecipe"},
                                             std::tuple{true, "000", "HotTeaDedFunnel"}}) {
    if (dedicated) {
      drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);  // the number typed before
      drv.click(kEd, "cmdDedicated");
    }
    // TagCommand is set to the opposite of the layout, so a choice based on it would land in the
    // wrong folder. File1 is moved to the program folder so that a path left by the row before
    // cannot pass. The bindings are copied by name because C++17 lambdas cannot capture structured
    // bindings directly.
    drv.run([&, dedicated = dedicated, number = number] {
      modPellicor().TagCommand = dedicated ? kTagCommandRecipe : kTagCommandDedicatedFunnel;
      ed().txtNum.setText(number);
      frmHotTeaFile().File1.setPath(drv.host().programFolder().string());
    });
    drv.click(kEd, "cmdRetreive");
    EXPECT_EQ(drv.get<FileListBox>(kFile, "File1").Path(), (folder(expected)).string()) << number;
    EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Name");
    drv.activate(kEd);
  }
}

TEST_F(HotTeaFiles, SaveKeepsTheNoNameFolderForNumber0AndTheDedicatedFolderFor4) {
  drv.run([&] {
    ed().txtNum.setText("000");  // locked since the preset: a no-name number
    ed().txtName.setText("SPARE");
  });
  drv.click(kEd, "cmdSave");
  EXPECT_EQ(drv.get<FileListBox>(kFile, "File1").Path(), folder("HotTeaNoName").string());
  drv.click(kFile, "cmdSave");
  EXPECT_TRUE(fs::exists(folder("HotTeaNoName") / "0000 SPARE.txt"));

  // Changing the number after the save marks the window as edited, which is why the layout button
  // asks its question. With vbNo the switch goes ahead and the name SPARE stays.
  drv.run([&] { ed().txtNum.setText("2004"); });
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdDedicated");
  drv.click(kEd, "optMedium");
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  const fs::path tag = folder("HotTeaDedFunnel") / "2004 SPARE.txt";
  ASSERT_TRUE(fs::exists(tag));
  EXPECT_EQ(test::crLfLines(tag)[82].substr(58), " 2");
}

// ---- the loader's brew-button line

struct ButtonLine {
  const char* line60;
  int selected;  // 0 A, 1 B, 2 C; -1 none
};

class HotTeaLoadButton : public HotTeaFiles, public ::testing::WithParamInterface<ButtonLine> {};

TEST_P(HotTeaLoadButton, SetsTheOptionsAndTheToggleAndStagesTheGrindValuesUnseen) {
  const ButtonLine& c = GetParam();
  writeFixture("HotTeaRecipe", "2004 HOT TEA.txt", {{60, c.line60}, {55, "5"}, {58, "6"}, {61, "7"}});
  modPellicor().LargeRunOn = 9;
  openFirst(false);
  const char* options[] = {"chkBrewA", "chkBrewB", "chkBrewC"};
  // With selected at -1 no index matches, so all three options must be off and disabled. For "11",
  // selected is 1 and only chkBrewB is on, while all three are enabled.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(drv.value(kEd, options[i]), i == c.selected ? 1 : 0) << c.line60 << options[i];
    EXPECT_EQ(drv.enabled(kEd, options[i]), c.selected >= 0) << c.line60 << options[i];
  }
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), c.selected >= 0 ? "Clear Brew Buttons" : "Assign To Button");
  const PellicorModule& m = modPellicor();
  EXPECT_EQ(m.SmallGrindTime, 12.0f);
  EXPECT_EQ(m.MediumGrindTime, 34.0f);
  EXPECT_EQ(m.SmallRunOn, 0);
  EXPECT_EQ(m.MediumRunOn, 0);
  EXPECT_EQ(m.LargeRunOn, 0);
  // The load must close file number 1 when it is done.
  EXPECT_FALSE(files().isOpen(1));
}

// Only 10, 11 and 12 assign a button. "10.5" is not cut down to 10 and "25" is not brought into
// range; both count as none assigned.
INSTANTIATE_TEST_SUITE_P(Lines, HotTeaLoadButton,
                         ::testing::Values(ButtonLine{"11", 1}, ButtonLine{"10", 0}, ButtonLine{"12", 2},
                                           ButtonLine{"0", -1}, ButtonLine{"10.5", -1}, ButtonLine{"25", -1}));

// ---- files that cannot be loaded, and a dedicated-funnel batch line

TEST_F(HotTeaFiles, AMissingOrShortFileIsReportedAndLoadsNothing) {
  for (bool missing : {true, false}) {
    const fs::path path = writeFixture("HotTeaRecipe", "2004 HOT TEA.txt");
    // The list is filled while the file is still whole. Removing or shortening it only afterwards
    // leaves an entry to double-click that no longer leads to a loadable recipe.
    drv.click(kEd, "cmdRetreive");
    if (missing) {
      fs::remove(path);
    } else {
      std::vector<std::string> lines = fixtureLines();
      lines.resize(87);  // the units line missing
      // The stream closes at the end of this block, so the short file is completely on disk before
      // it is opened.
      std::ofstream out(path, std::ios::binary);
      for (const std::string& line : lines) out << line << "\r\n";
    }
    // This box's title has three blanks after the first word, unlike kTitle, so it is spelled out.
    drv.expectBox("This File Cannot Be Opened As A Recipe\r2004 HOT TEA.txt", "ZELK   Quorvane System");
    drv.dblClickItem(kFile, "List1", 0);
    EXPECT_TRUE(drv.formVisible(kFile)) << missing;
    // The file holds the same name, but a load would have trimmed it to "HOT TEA"; the blanks
    // still there show that nothing was taken over.
    EXPECT_EQ(drv.text(kEd, "txtName"), "    HOT TEA     ") << "the editor as it was";
    EXPECT_FALSE(files().isOpen(1)) << missing;
    drv.activate(kEd);
  }
}

// The editor holds numbers from 1: a file numbered 0000 would show as a no-name
// recipe whose Save files it in a folder that Existing Recipes never lists.
TEST_F(HotTeaFiles, AFileNumberedBelow1IsRefused) {
  for (const char* number : {"0000", "-5"}) {
    writeFixture("HotTeaRecipe", "0000 SPARE.txt", {{6, "     SPARE      "}, {9, number}});
    drv.click(kEd, "cmdRetreive");
    drv.expectBox("This File Cannot Be Opened As A Recipe\r0000 SPARE.txt", "ZELK   Quorvane System");
    drv.dblClickItem(kFile, "List1", 0);
    EXPECT_TRUE(drv.formVisible(kFile)) << number;
    EXPECT_EQ(drv.text(kEd, "txtNum"), "2004") << number;
    EXPECT_FALSE(ed().txtName.Text() == "SPARE") << number;
    drv.activate(kEd);
  }
}

TEST_F(HotTeaFiles, ADedicatedFunnelTagSelectsItsBatchOrNoneWithoutADigit) {
  for (auto [line83, option] : {std::pair{"2", "optMedium"}, std::pair{"-1", ""}, std::pair{"3", ""}}) {
    writeFixture("HotTeaDedFunnel", "2004 HOT TEA.txt", {{83, line83}});
    // The button toggles the layout, so it is pressed only while the window is not yet a dedicated
    // one; pressing it in every row would switch back to a recipe.
    if (modPellicor().TagCommand != kTagCommandDedicatedFunnel) drv.click(kEd, "cmdDedicated");
    openFirst(false);
    // An empty option name matches none of the three, so for "-1" and "3" even optNoBatch must be
    // off, and the optMedium chosen by the first row must be cleared.
    for (const char* o : {"optNoBatch", "optSmall", "optMedium"})
      EXPECT_EQ(drv.value(kEd, o), std::string(o) == option ? 1 : 0) << line83 << " " << o;
  }
}

}  // namespace
}  // namespace qv
