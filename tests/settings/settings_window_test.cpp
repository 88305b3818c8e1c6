// The settings window: its design state, the field rule of its eight boxes, the
// function switches, the tank buttons, LOCK, activation and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/settings_fixture.h"

namespace qv::test {
namespace {

using settingstest::kWindow;
using settingstest::openSettings;
using settingstest::settingsFile;

// Differs in case from the "ZELK Quorvane System" title of the close question, so the two cannot
// share a constant.
constexpr const char* kFieldTitle = "Zelk Quorvane System";
constexpr const char* kCloseQuestion = "Settings Have Changed, Would You Like To Save Changes?";

TEST(SettingsWindow, OpensFromTheSelectorInItsDesignState) {
  Driver drv;
  // Values a fresh program would not have, so the checks below can tell what opening resets (the
  // units) from what it leaves alone (the command and the tank bit).
  drv.staging().TagCommand = 5;
  drv.staging().Units = kUnitsMetric;
  drv.staging().SettingsFlags2 = kFlag2TankHeaterOff;  // outlives the window, but shows only after a reload
  openSettings(drv);

  EXPECT_TRUE(drv.formVisible(kWindow));
  EXPECT_EQ(drv.form(kWindow).Caption(), "ZELK Quorvane Recipe System");
  EXPECT_EQ(drv.text(kWindow, "lblTitle"), "Quorvane Constants Card");
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp");
  EXPECT_EQ(drv.text(kWindow, "cmdAds"), "Enable Ads / Service Number");
  // 0xB0 is the degree sign as a single byte. The space after it also ends the hex escape, which
  // would otherwise take in the F.
  EXPECT_EQ(drv.text(kWindow, "cmdNap140"), "140 \xB0 F");
  EXPECT_EQ(drv.style(kWindow, "lblPrompt").ForeColor(), RGB(192, 0, 0));
  EXPECT_EQ(drv.focused(), "frmAdditionalSettings.txtTemp");
  // The hint is there without a click because txtTemp receives the focus as the window opens.
  EXPECT_EQ(drv.text(kWindow, "lblPrompt"), "Enter a Temp Between 150 and 207");
  // These are the design texts, "4.0" and not "4"; a reload from the settings file writes the
  // shortest form instead.
  const std::vector<std::pair<std::string, std::string>> defaults = {
      {"txtTemp", "200"},      {"txtReady", "2"},      {"txtSanitationHrs", "0.0"}, {"txtIdleHrs", "4.0"},
      {"txtIcedTeaHrs", "4.0"}, {"txtHotTeaMins", "0"}, {"txtCoffeeHrs", "2.0"},     {"txtIcedCoffeeHrs", "2.0"}};
  for (const auto& [box, text] : defaults) EXPECT_EQ(drv.text(kWindow, box), text) << box;
  // The first activation switches off what the unticked boxes switch on.
  for (const char* off : {"txtSanitationHrs", "txtIdleHrs", "cmdNap140", "cmdNapOff", "txtIcedTeaHrs",
                          "txtHotTeaMins", "txtCoffeeHrs", "txtIcedCoffeeHrs"})
    EXPECT_FALSE(drv.enabled(kWindow, off)) << off;
  for (const char* on : {"txtTemp", "txtReady", "cmdSave", "cmdWrite", "cmdPrint", "cmdRetreive", "cmdAds"})
    EXPECT_TRUE(drv.enabled(kWindow, on)) << on;

  // Switching the controls off during the first activation must not count as an edit, or an
  // untouched window would ask its question on closing.
  EXPECT_FALSE(drv.changed(kWindow));
  EXPECT_EQ(drv.staging().Units, kUnitsEnglish);
  EXPECT_EQ(drv.staging().TagCommand, 5) << "the settings button leaves the command";
  // The folder is there as soon as the window has opened, before anything has been saved.
  EXPECT_TRUE(std::filesystem::is_directory(drv.host().programFolder() / "AdditionalSettings"));
  EXPECT_TRUE(drv.boxes().empty());
}

// An edit is never dropped without a question: Yes saves the window and keeps it
// on screen, the fresh window waiting for the next press; No discards the edits.
TEST(SettingsWindow, TheSettingsButtonAsksBeforeResettingAnEditedWindow) {
  Driver drv;
  openSettings(drv);
  drv.fill(kWindow, "txtTemp", "180");
  drv.click(kWindow, "chkEnableSanitation");
  ASSERT_TRUE(drv.changed(kWindow));
  // The answer has to be queued before the press, because the question comes up while openSettings
  // is still running.
  drv.expectBox(kCloseQuestion, "ZELK Quorvane System", MsgButtons::YesNo, vbYes);
  openSettings(drv);
  EXPECT_TRUE(std::filesystem::exists(settingsFile(drv)));
  // Yes used up this press: the edit was saved but the window was not reset, so 180 is still
  // showing.
  EXPECT_EQ(drv.text(kWindow, "txtTemp"), "180");
  EXPECT_FALSE(drv.changed(kWindow));
  openSettings(drv);  // saved: no question
  // The fresh window shows the design value, although the file just saved holds 180. Only
  // cmdRetreive brings saved values in.
  EXPECT_EQ(drv.text(kWindow, "txtTemp"), "200");

  drv.fill(kWindow, "txtTemp", "180");
  drv.click(kWindow, "chkEnableSanitation");
  drv.expectBox(kCloseQuestion, "ZELK Quorvane System", MsgButtons::YesNo, vbNo);
  openSettings(drv);
  EXPECT_TRUE(drv.formVisible(kWindow));
  EXPECT_EQ(drv.text(kWindow, "txtTemp"), "200");
  // No discards the tick along with the text, and the box that the tick had enabled is disabled
  // again.
  EXPECT_EQ(drv.value(kWindow, "chkEnableSanitation"), 0);
  EXPECT_FALSE(drv.enabled(kWindow, "txtSanitationHrs"));
  EXPECT_FALSE(drv.changed(kWindow));
}

// The rule of every box as one table: what is typed, what the box shows after the
// focus has left it, the message if any, and where the focus is then.
TEST(SettingsWindow, FieldRuleOfTheEightBoxes) {
  struct Case {
    const char* box;
    const char* typed;
    const char* after;
    const char* message;  // nullptr: none
  };
  const char* const kTemp = "Please Enter a Number Between 150 and 207 For Temperature";
  const char* const kReady = "Please Enter a Number Between 2 and 20 For Ready Temperature";
  const char* const kSanitation = "Please Enter a Number Between 0 and 72 For Sanitation Time";
  const char* const kIdle = "Please Enter a Number Between .5 and 24 For Idle Time";
  const char* const kTea = "Please Enter a Number Between .5 and 10 For Freshness Time";
  const char* const kHotTea = "Please Enter a Number Between 0 and 30 For Freshness Time";
  const char* const kCoffee = "Please Enter a Number Between .5 and 4.0 For Freshness Time";
  const char* const kIcedCoffee = "Please Enter a Number Between .5 and 8.0 For Freshness Time";
  // The bounds themselves are accepted, as 150 and 207 show. A refused entry gives way to the
  // design default, not to the last good value: 149 is typed after 207 was accepted, and the box
  // goes to 200. Text that is empty, blank or no number is refused in the same way.
  const Case cases[] = {
      {"txtTemp", "150", "150", nullptr},
      {"txtTemp", "207", "207", nullptr},
      {"txtTemp", "149", "200", kTemp},
      {"txtTemp", "208", "200", kTemp},
      {"txtTemp", "\b", "200", kTemp},  // emptied
      {"txtTemp", "ab", "200", kTemp},
      {"txtTemp", "1999", "199", nullptr},  // three characters at most
      {"txtReady", "20", "20", nullptr},
      {"txtReady", "2.5", "2.", nullptr},   // "2." is 2: taken as typed
      {"txtReady", "1", "2", kReady},
      {"txtReady", "21", "2", kReady},
      {"txtSanitationHrs", "0", "0", nullptr},
      {"txtSanitationHrs", "72", "72", nullptr},
      {"txtSanitationHrs", "72.1", "0.0", kSanitation},
      {"txtSanitationHrs", "-1", "0.0", kSanitation},
      {"txtIdleHrs", ".5", ".5", nullptr},
      {"txtIdleHrs", "24", "24", nullptr},
      {"txtIdleHrs", ".4", "4.0", kIdle},
      {"txtIdleHrs", "24.1", "4.0", kIdle},
      {"txtIcedTeaHrs", "10", "10", nullptr},
      {"txtIcedTeaHrs", "1.25", "1.25", nullptr},  // neither rounded nor reformatted
      {"txtIcedTeaHrs", "10.1", "4.0", kTea},
      {"txtHotTeaMins", "0", "0", nullptr},
      {"txtHotTeaMins", "30", "30", nullptr},
      {"txtHotTeaMins", "31", "0", kHotTea},
      {"txtCoffeeHrs", ".5", ".5", nullptr},
      {"txtCoffeeHrs", "1.5", "1.5", nullptr},
      {"txtCoffeeHrs", "4", "4", nullptr},
      {"txtCoffeeHrs", "4.5", "2.0", kCoffee},
      {"txtCoffeeHrs", ".4", "2.0", kCoffee},
      {"txtIcedCoffeeHrs", "8", "8", nullptr},
      {"txtIcedCoffeeHrs", "8.5", "2.0", kIcedCoffee},
      {"txtIcedCoffeeHrs", " ", "2.0", kIcedCoffee},
  };

  Driver drv;
  openSettings(drv);
  // Six of the eight boxes are disabled until these three are ticked; only txtTemp and txtReady
  // can be used from the start.
  for (const char* check : {"chkEnableSanitation", "chkEnableNapMode", "chkEnableFreshnessTimer"})
    drv.click(kWindow, check);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " \"" + c.typed + "\"");
    drv.fill(kWindow, c.box, c.typed);
    // Typing has already marked the window as changed. Clearing the mark here leaves the check
    // after the tab to show what the field rule alone did.
    drv.setChanged(kWindow, false);
    if (c.message) drv.expectBox(c.message, kFieldTitle);
    // Leaving the box runs its rule. After a refusal the focus is back in the box with a default
    // that passes the rule, so the next row can move on without a second message.
    drv.tab();
    EXPECT_EQ(drv.text(kWindow, c.box), c.after);
    if (c.message) {
      EXPECT_EQ(drv.focused(), std::string(kWindow) + "." + c.box) << "the focus comes back";
      EXPECT_TRUE(drv.changed(kWindow)) << "putting the default back is a change";
      auto& box = drv.get<TextBox>(kWindow, c.box);
      // With the whole default selected, the next key typed replaces it.
      EXPECT_EQ(box.SelLength(), static_cast<int>(box.Text().size())) << "the default is selected";
    } else {
      EXPECT_NE(drv.focused(), std::string(kWindow) + "." + c.box);
      EXPECT_FALSE(drv.changed(kWindow)) << "leaving a good box changes nothing";
    }
  }
  // The field messages only inform: none of them offers a choice.
  for (const auto& box : drv.boxes()) EXPECT_EQ(box.buttons, MsgButtons::OK);
}

TEST(SettingsWindow, EachBoxWritesItsHintAndSelectsItsText) {
  Driver drv;
  openSettings(drv);
  // txtCoffeeHrs is disabled until this is ticked and could not take the focus.
  drv.click(kWindow, "chkEnableFreshnessTimer");
  drv.click(kWindow, "txtCoffeeHrs");
  EXPECT_EQ(drv.text(kWindow, "lblPrompt"), "Enter a Number Between .5 and 4.0");
  auto& box = drv.get<TextBox>(kWindow, "txtCoffeeHrs");
  EXPECT_EQ(box.SelStart(), 0);
  // The whole of "2.0" is selected, three characters.
  EXPECT_EQ(box.SelLength(), 3);
  // The hint stays when the focus moves to something that is no box.
  drv.click(kWindow, "chkEnableBrewLockout");
  EXPECT_EQ(drv.text(kWindow, "lblPrompt"), "Enter a Number Between .5 and 4.0");
}

TEST(SettingsWindow, EnterMovesOnLikeTabAndSkipsDisabledBoxes) {
  Driver drv;
  openSettings(drv);
  drv.focus(kWindow, "txtTemp");
  // Entering the box selected its text, so the 1 replaces 200 instead of being added to it.
  drv.typeKeys("1");  // 1 is below the bound: Enter runs the rule on the way
  drv.expectBox("Please Enter a Number Between 150 and 207 For Temperature", kFieldTitle);
  drv.enter();
  EXPECT_EQ(drv.focused(), "frmAdditionalSettings.txtTemp");
  EXPECT_EQ(drv.text(kWindow, "txtTemp"), "200");
  // The default put back by the first Enter passes the rule, so this one moves on.
  drv.enter();
  EXPECT_EQ(drv.focused(), "frmAdditionalSettings.txtReady");

  // Enables txtIdleHrs but leaves the four freshness boxes disabled, which gives Enter something
  // to skip.
  drv.click(kWindow, "chkEnableNapMode");
  drv.focus(kWindow, "txtIdleHrs");
  drv.enter();
  // The test does not fix which control comes next, only that it is neither a disabled box nor the
  // one just left.
  const std::string next = drv.focused();
  for (const char* box : {"txtIcedTeaHrs", "txtHotTeaMins", "txtCoffeeHrs", "txtIcedCoffeeHrs"})
    EXPECT_NE(next, std::string(kWindow) + "." + box);
  EXPECT_NE(next, "frmAdditionalSettings.txtIdleHrs");
}

TEST(SettingsWindow, CheckBoxesSwitchTheirControlsWithoutTouchingFlagsOrLabel) {
  Driver drv;
  openSettings(drv);
  struct Switch {
    const char* box;
    std::vector<const char*> controls;
  };
  const Switch switches[] = {
      {"chkEnableSanitation", {"txtSanitationHrs"}},
      {"chkEnableNapMode", {"txtIdleHrs", "cmdNap140", "cmdNapOff"}},
      {"chkEnableFreshnessTimer", {"txtIcedTeaHrs", "txtHotTeaMins", "txtCoffeeHrs", "txtIcedCoffeeHrs"}},
  };
  for (const Switch& s : switches) {
    // The boxes start unticked, so the first click switches the controls on and the second
    // switches them off. The changed mark is cleared before each click to show that both
    // directions count as edits.
    for (bool on : {true, false}) {
      drv.setChanged(kWindow, false);
      drv.click(kWindow, s.box);
      EXPECT_TRUE(drv.changed(kWindow)) << s.box;
      for (const char* c : s.controls) EXPECT_EQ(drv.enabled(kWindow, c), on) << s.box << " " << c;
    }
  }
  drv.setChanged(kWindow, false);
  drv.click(kWindow, "chkEnableBrewLockout");
  EXPECT_TRUE(drv.changed(kWindow));
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp");
  EXPECT_EQ(drv.staging().SettingsFlags, 0) << "the bits follow the boxes only when staged";
  EXPECT_EQ(drv.staging().SettingsFlags2, 0);

  // A disabled box keeps its text; activation applies the switches again.
  drv.click(kWindow, "chkEnableFreshnessTimer");
  drv.fill(kWindow, "txtCoffeeHrs", "3");
  drv.tab();
  drv.click(kWindow, "chkEnableFreshnessTimer");
  EXPECT_EQ(drv.text(kWindow, "txtCoffeeHrs"), "3");
  // Enabled from code while its check box is unticked, a state that clicking cannot produce. Only
  // the activation below can put it right.
  drv.run([] { frmAdditionalSettings().txtCoffeeHrs.setEnabled(true); });
  drv.activate("frmCoffeeTwoBatchSelector");
  drv.activate(kWindow);
  EXPECT_FALSE(drv.enabled(kWindow, "txtCoffeeHrs"));
}

TEST(SettingsWindow, TankButtonsSetAndClearTheirBitOnly) {
  Driver drv;
  openSettings(drv);
  drv.click(kWindow, "chkEnableNapMode");
  // 0x85 has other bits set but not the tank bit, 0x02. OFF must give 0x87 and 140 must return to
  // exactly 0x85, which shows that the neighbouring bits survive both.
  drv.staging().SettingsFlags2 = 0x85;
  drv.setChanged(kWindow, false);
  drv.click(kWindow, "cmdNapOff");
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp OFF");
  EXPECT_EQ(drv.staging().SettingsFlags2, 0x87);
  EXPECT_TRUE(drv.changed(kWindow));
  drv.setChanged(kWindow, false);
  drv.click(kWindow, "cmdNap140");
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp 140");
  EXPECT_EQ(drv.staging().SettingsFlags2, 0x85);
  EXPECT_TRUE(drv.changed(kWindow));

  // The bit outlives the window; a fresh window shows the design caption.
  drv.click(kWindow, "cmdNapOff");
  // The OFF press above left the window changed, so opening it again asks first.
  drv.expectBox(kCloseQuestion, "ZELK Quorvane System", MsgButtons::YesNo, vbNo);
  openSettings(drv);
  // No discards what the window shows, but the tank bit was staged at the press and stays set.
  // Caption and bit may therefore disagree until a reload.
  EXPECT_EQ(drv.staging().SettingsFlags2, 0x87);
  EXPECT_EQ(drv.text(kWindow, "lblTankTemp"), "Tank Temp");
}

TEST(SettingsWindow, LockBoxKeepsTheLockLetterAndUnloadClearsIt) {
  Driver drv;
  openSettings(drv);
  drv.click(kWindow, "Check1");
  EXPECT_EQ(drv.staging().LockLetter, "L");
  EXPECT_TRUE(drv.changed(kWindow));
  drv.click(kWindow, "Check1");
  // Unlocked is a single space, not an empty string.
  EXPECT_EQ(drv.staging().LockLetter, " ");
  // Ticked a third time so that the letter is L when the window closes and the unload has
  // something to clear.
  drv.click(kWindow, "Check1");
  drv.expectBox("Settings Have Changed, Would You Like To Save Changes?", "ZELK Quorvane System", MsgButtons::YesNo,
                vbNo);
  drv.close(kWindow);
  EXPECT_FALSE(drv.loaded(kWindow));
  EXPECT_EQ(drv.staging().LockLetter, " ");
}

TEST(SettingsWindow, PrintPrintsTheWindow) {
  Driver drv;
  openSettings(drv);
  drv.click(kWindow, "cmdPrint");
  // An assertion that stops the test, since the next line indexes the first entry.
  ASSERT_EQ(drv.host().printed().size(), 1u);
  EXPECT_EQ(drv.host().printed()[0], kWindow);
}

// Switching to another window and back is no save: the close question still
// protects an edit made before.
TEST(SettingsWindow, ActivationKeepsAnEditForTheCloseQuestion) {
  Driver drv;
  openSettings(drv);
  drv.fill(kWindow, "txtTemp", "180");
  // Leaves the box, so its rule has already run on 180 before the windows are switched.
  drv.tab();
  drv.activate("frmCoffeeTwoBatchSelector");
  drv.activate(kWindow);
  EXPECT_TRUE(drv.changed(kWindow));
  EXPECT_EQ(drv.value(kWindow, "progBar"), 0);

  // Yes keeps the window open and saves (no file yet: no overwrite question).
  drv.expectBox("Settings Have Changed, Would You Like To Save Changes?", "ZELK Quorvane System", MsgButtons::YesNo,
                vbYes);
  // Yes saves but cancels this close, which is why a second close is needed below to unload the
  // window.
  drv.close(kWindow);
  EXPECT_TRUE(drv.formVisible(kWindow));
  EXPECT_TRUE(std::filesystem::exists(settingstest::settingsFile(drv)));
  EXPECT_FALSE(drv.changed(kWindow));
  // Nothing changed since: it closes without a question.
  drv.close(kWindow);
  EXPECT_FALSE(drv.loaded(kWindow));

  // An unedited window activated again stays unchanged.
  openSettings(drv);
  // The counterpart of the edited case: activation must neither clear the changed mark nor set it.
  drv.activate("frmCoffeeTwoBatchSelector");
  drv.activate(kWindow);
  EXPECT_FALSE(drv.changed(kWindow));
}

}  // namespace
}  // namespace qv::test
