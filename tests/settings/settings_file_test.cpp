// Save Settings and Existing Settings: the one settings file written whole or not at
// all, and read back into a fresh window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "settings/settings_fixture.h"
#include "shell/switchboard.h"
#include "support/editor_routes.h"

namespace qv::test {
namespace {

using settingstest::kWindow;
using settingstest::openSettings;
using settingstest::settingsFile;
using settingstest::splitLines;
using settingstest::value;

constexpr const char* kFileTitle = "ZELK   Quorvane System";
constexpr const char* kOverwrite = "This Recipe Already Exists. Would you like to overwrite this recipe?";
constexpr const char* kSaveFailed = "Unable To Save Settings\rThe Settings File Has Not Been Changed";

// Every function on, every value changed, ads on, tank off while saving, LOCK.
void editEverything(Driver& drv) {
  drv.staging().SettingsFlags = kFlagAdsAndServiceNumber;  // as the Ads button leaves it
  for (const char* c : {"chkEnableBrewLockout", "chkEnableSanitation", "chkEnableNapMode", "chkEnableFreshnessTimer",
                        "cmdNapOff", "Check1"})
    drv.click(kWindow, c);
  const std::pair<const char*, const char*> values[] = {
      {"txtTemp", "207"},     {"txtReady", "5"},       {"txtSanitationHrs", "72"}, {"txtIdleHrs", "2.5"},
      {"txtIcedTeaHrs", "1.5"}, {"txtHotTeaMins", "30"}, {"txtCoffeeHrs", ".5"},     {"txtIcedCoffeeHrs", "8"}};
  for (const auto& [box, text] : values) drv.fill(kWindow, box, text);
  drv.tab();
}

TEST(SettingsFile, SaveWritesTheCardAndExistingSettingsBringsItBack) {
  Driver drv;
  openSettings(drv);
  editEverything(drv);
  drv.click(kWindow, "cmdSave");  // no file yet: no question
  EXPECT_FALSE(drv.changed(kWindow));

  const std::string bytes = settingstest::readBytes(settingsFile(drv));
  const auto lines = splitLines(bytes);
  ASSERT_EQ(lines.size(), 88u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(lines[8].substr(50), "9999");
  const std::vector<std::pair<int, std::string>> card = {{24, "2070"}, {25, "5"},   {26, "15"},  {27, "30"},
                                                         {28, "80"},   {29, "5"},   {39, "25"},  {40, "720"},
                                                         {42, "0"},    {54, "123"}, {57, "10.5"}, {60, "0.3"},
                                                         {67, "\"L\""}};
  for (const auto& [n, v] : card) EXPECT_EQ(value(lines[static_cast<std::size_t>(n - 1)]), v) << "line " << n;
  for (const auto& name : ListFiles(settingsFile(drv).parent_path()))
    EXPECT_EQ(name, "SpecialConstants.txt") << "nothing left beside the file";

  // A fresh window, the flags forgotten, another window's units.
  drv.close(kWindow);
  drv.staging().SettingsFlags = 0;
  drv.staging().SettingsFlags2 = 0;
  drv.staging().Units = kUnitsMetric;
  openSettings(drv);
  drv.staging().Units = kUnitsMetric;
  EXPECT_EQ(drv.staging().LockLetter, " ");
  drv.click(kWindow, "cmdRetreive");

  const std::pair<const char*, const char*> shown[] = {
      {"txtTemp", "207"},     {"txtReady", "5"},       {"txtSanitationHrs", "72"}, {"txtIdleHrs", "2.5"},
      {"txtIcedTeaHrs", "1.5"}, {"txtHotTeaMins", "30"}, {"txtCoffeeHrs", "0.5"},    {"txtIcedCoffeeHrs", "8"}};
  for (const auto& [box, text] : shown) EXPECT_EQ(drv.text(kWindow, box), text) << box;
  for (const char* c : {"chkEnableBrewLockout", "chkEnableSanitation", "chkEnableNapMode", "chkEnableFreshnessTimer",
                        "Check1"})
    EXPECT_EQ(drv.value(kWindow, c), 1) << c;
  for (const char* c : {"txtSanitationHrs", "txtIdleHrs", "cmdNapOff", "txtIcedCoffeeHrs"})
    EXPECT_TRUE(drv.enabled(kWindow, c)) << c;
  EXPECT_EQ(drv.text(kWindow, "cmdAds"), "Disable Ads / Service Number");
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp OFF");
  const PellicorModule& m = drv.staging();
  EXPECT_EQ(m.SettingsFlags, 0x69);
  EXPECT_EQ(m.SettingsFlags2, 0x03);
  EXPECT_EQ(m.LockLetter, "L");
  EXPECT_FALSE(drv.changed(kWindow));
  EXPECT_EQ(m.RecipeFileName, "AdditionalSettings");
  EXPECT_EQ(m.Units, kUnitsMetric) << "loading leaves the units";
  EXPECT_TRUE(drv.boxes().empty());

  // Saving again asks first; Yes replaces the file.
  drv.fill(kWindow, "txtTemp", "190");
  drv.tab();
  drv.expectBox(kOverwrite, kFileTitle, MsgButtons::YesNo, vbYes);
  drv.click(kWindow, "cmdSave");
  EXPECT_EQ(value(splitLines(settingstest::readBytes(settingsFile(drv)))[23]), "1900");
  EXPECT_FALSE(drv.changed(kWindow));
}

// The card has no dilution: lines 42 to 44 carry 0, whatever an iced recipe saved
// before it left staged.
TEST(SettingsFile, LinesFortyTwoToFortyFourCarryNoDilutionAnIcedRecipeLeft) {
  for (const EditorRoute* e : {&kIcedTeaRoute, &kIcedCoffeeRoute}) {
    SCOPED_TRACE(e->name);
    Driver drv;
    drv.attachPellicor(2);
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);
    openEditor(drv, *e);
    drv.fill(e->window, "txtName", "DILUTED");
    drv.fill(e->window, "txtFullDilutionVol", "100");
    drv.fill(e->window, "txtFullBatchDilutionDlySec", "30");
    drv.fill(e->window, "txtHalfBatchDilutionDlySec", "20");
    drv.focus(e->window, "txtName");
    drv.click(e->window, "cmdSave");
    drv.click(e->fileWindow, "cmdSave");
    ASSERT_EQ(drv.staging().FullDilutionOuncesLow, 232) << "the iced recipe's dilution is staged";

    openSettings(drv);
    drv.click(kWindow, "cmdSave");
    const auto lines = splitLines(settingstest::readBytes(settingsFile(drv)));
    ASSERT_EQ(lines.size(), 88u);
    EXPECT_EQ(lines[41], "Full Dilution Ounces Low Byte .......................... = 0");
    EXPECT_EQ(lines[42], "Full Batch Dilution Delay Time ( 5 Second Increments ).. = 0");
    EXPECT_EQ(lines[43], "Half Batch Dilution Delay Time ( 5 Second Increments ).. = 0");
  }
}

TEST(SettingsFile, NoToTheOverwriteQuestionKeepsFileAndEdit) {
  Driver drv;
  openSettings(drv);
  drv.click(kWindow, "cmdSave");
  const std::string old = settingstest::readBytes(settingsFile(drv));
  drv.fill(kWindow, "txtTemp", "190");
  drv.tab();
  drv.expectBox(kOverwrite, kFileTitle, MsgButtons::YesNo, vbNo);
  drv.click(kWindow, "cmdSave");
  EXPECT_EQ(settingstest::readBytes(settingsFile(drv)), old);
  EXPECT_TRUE(drv.changed(kWindow)) << "the edit is still unsaved";
}

TEST(SettingsFile, ASaveThatCannotCompleteKeepsTheOldFileAndSaysSo) {
  Driver drv;
  openSettings(drv);
  drv.click(kWindow, "cmdSave");
  const std::string old = settingstest::readBytes(settingsFile(drv));

  // A box that holds no number (only code can put one there) stops the staging.
  drv.run([] { frmAdditionalSettings().txtTemp.setText("abc"); });
  drv.expectBox(kOverwrite, kFileTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kSaveFailed, kFileTitle);
  drv.click(kWindow, "cmdSave");
  EXPECT_EQ(settingstest::readBytes(settingsFile(drv)), old);
  EXPECT_TRUE(drv.changed(kWindow));
  EXPECT_FALSE(files().isOpen(1));

  // A settings file that cannot be replaced (a folder stands in its place).
  drv.run([] { frmAdditionalSettings().txtTemp.setText("200"); });
  std::filesystem::remove(settingsFile(drv));
  std::filesystem::create_directories(settingsFile(drv) / "keep");
  drv.expectBox(kSaveFailed, kFileTitle);
  drv.click(kWindow, "cmdSave");
  EXPECT_TRUE(std::filesystem::is_directory(settingsFile(drv) / "keep"));
  EXPECT_TRUE(drv.changed(kWindow));
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_TRUE(drv.formVisible(kWindow));
}

// Save marks a pending write as resumed only when that write is this window's own
// (the settings write tests show its own write resumed).
TEST(SettingsFile, SaveLeavesAnotherWindowsPendingWriteAlone) {
  // None, a recipe editor's write, an ad card's write.
  for (std::int16_t state : {0, 1, 3}) {
    SCOPED_TRACE(state);
    Driver drv;
    openSettings(drv);
    drv.staging().WriteState = state;
    drv.click(kWindow, "cmdSave");
    EXPECT_EQ(drv.staging().WriteState, state);
    EXPECT_EQ(drv.tag(kWindow), "");
  }
}

TEST(SettingsFile, ExistingSettingsWithoutAFileChangesNothing) {
  Driver drv;
  openSettings(drv);
  drv.fill(kWindow, "txtTemp", "190");
  drv.tab();
  // No lets the edit go: there is no file to take its place.
  drv.expectBox("Settings Have Changed, Would You Like To Save Changes?", "ZELK Quorvane System", MsgButtons::YesNo,
                vbNo);
  drv.click(kWindow, "cmdRetreive");
  EXPECT_EQ(drv.text(kWindow, "txtTemp"), "190");
  EXPECT_FALSE(drv.changed(kWindow));
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_EQ(drv.boxes().size(), 1u);
}

// A damaged file loads nothing, is closed and is said to be so; the window, showing
// none of it, counts as changed (its unchanged Write would send that file). So is a
// file the card's write could not read back (a temperature past the tag's two bytes,
// a command past an Integer). A file whose values the window can show and the write
// can read, in range or not, loads whole.
TEST(SettingsFile, ExistingSettingsLoadsNothingOfADamagedFile) {
  Driver drv;
  openSettings(drv);
  editEverything(drv);
  drv.click(kWindow, "cmdSave");
  const auto good = splitLines(settingstest::readBytes(settingsFile(drv)));

  struct Case {
    const char* what;
    int keepLines;       // the file cut after this many lines (88: whole)
    int line;            // a line replaced, or 0
    const char* text;
    const char* temp;    // txtTemp afterwards
    std::uint8_t flags;  // SettingsFlags afterwards
    int lock;            // Check1 afterwards
    bool refused;
  };
  const Case cases[] = {
      {"short", 30, 0, "", "200", 0, 0, true},
      {"flags out of range", 88, 57, "30", "200", 0, 0, true},
      {"flags just past a byte", 88, 57, "25.6", "200", 0, 0, true},
      {"temperature past two bytes", 88, 24, "99999", "200", 0, 0, true},
      {"command past an Integer", 88, 72, "99999", "200", 0, 0, true},
      {"lower-case lock", 88, 67, "\"l\"", "207", 0x69, 0, false},
      {"temperature out of range stays", 88, 24, "2500", "250", 0x69, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto lines = good;
    if (c.line) {
      auto& l = lines[static_cast<std::size_t>(c.line - 1)];
      l = l.substr(0, 59) + c.text;
    }
    lines.resize(static_cast<std::size_t>(c.keepLines));
    settingstest::writeBytes(settingsFile(drv), settingstest::joinLines(lines));

    openSettings(drv);  // a fresh window
    drv.staging().SettingsFlags = 0;
    if (c.refused) drv.expectBox("This File Cannot Be Opened As Settings\rSpecialConstants.txt", kFileTitle);
    drv.click(kWindow, "cmdRetreive");
    EXPECT_EQ(drv.text(kWindow, "txtTemp"), c.temp);
    EXPECT_EQ(drv.text(kWindow, "txtCoffeeHrs"), c.refused ? "2.0" : "0.5") << "line 29 comes before every damage";
    EXPECT_EQ(drv.staging().SettingsFlags, c.flags);
    EXPECT_EQ(drv.value(kWindow, "Check1"), c.lock);
    EXPECT_EQ(drv.changed(kWindow), c.refused);
    EXPECT_FALSE(files().isOpen(1));
    drv.setChanged(kWindow, false);  // the next case opens the window afresh
  }
}

TEST(SettingsFile, ReloadedSwitchesEnableOnlyTheirControls) {
  Driver drv;
  openSettings(drv);
  drv.click(kWindow, "chkEnableBrewLockout");
  drv.click(kWindow, "chkEnableFreshnessTimer");
  drv.click(kWindow, "cmdSave");
  openSettings(drv);
  drv.click(kWindow, "cmdRetreive");
  EXPECT_EQ(drv.value(kWindow, "chkEnableBrewLockout"), 1);
  EXPECT_EQ(drv.value(kWindow, "chkEnableFreshnessTimer"), 1);
  for (const char* on : {"txtIcedTeaHrs", "txtHotTeaMins", "txtCoffeeHrs", "txtIcedCoffeeHrs"})
    EXPECT_TRUE(drv.enabled(kWindow, on)) << on;
  for (const char* off : {"txtSanitationHrs", "txtIdleHrs", "cmdNap140", "cmdNapOff"})
    EXPECT_FALSE(drv.enabled(kWindow, off)) << off;
  EXPECT_EQ(drv.text(kWindow, "txtIcedTeaHrs"), "4") << "shortest form";
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp 140");
}

}  // namespace
}  // namespace qv::test
