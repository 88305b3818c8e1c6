// The coffee editor's brew modes, driven as a user drives them: the mode buttons,
// their questions and answers, the double clicks on the display boxes, and the
// times the capture stages from what the screen shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "staging/capture.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmNewRecipe";
constexpr const char* kTitle = "ZELK Quorvane System";

// The questions, as the user reads them.
const char* const kQuestion[] = {
    "",
    "Pulse Brew Not Available When PreInfusion is Enabled. \rWould You Like To Clear PreInfusion Times and Set Pulse "
    "Brew?",
    "Manual Pulse Brew Not Available When Easy Pulse is Enabled. \rWould You Like To Clear Easy Pulse Times and Set "
    "Manual Pulse Brew?",
    "PreInfusion Not Available When Pulse Brew is Enabled. \rWould You Like To Clear Pulse Brew Times and Set "
    "PreInfusion?",
    "PreInfusion Not Available When Easy Pulse is Enabled. \rWould You Like To Clear Easy Pulse Times and Set "
    "PreInfusion?",
    "Easy Pulse Not Available When Manual Pulse Brew is Enabled. \rWould You Like To Clear Manual Pulse Brew Times "
    "and Set Easy Pulse?",
    "Easy Pulse Not Available When PreInfusion is Enabled. \rWould You Like To Clear PreInfusion Time and Set Easy "
    "Pulse ?",
};

struct ModeRoles {
  const char* word;
  R button;
  std::vector<R> displays;
  std::vector<std::pair<R, R>> pairs;
};
const ModeRoles kPulse{"pulse",
                       R::PulseButton,
                       {R::PulseFirstOnDisplay, R::PulseOffDisplay, R::PulseLastOnDisplay},
                       {{R::PulseFirstOnMin, R::PulseFirstOnSec},
                        {R::PulseOffMin, R::PulseOffSec},
                        {R::PulseLastOnMin, R::PulseLastOnSec}}};
const ModeRoles kPre{"pre", R::PreButton, {R::PreOnDisplay, R::PreOffDisplay}, {{R::PreOnMin, R::PreOnSec}, {R::PreOffMin, R::PreOffSec}}};
const ModeRoles kEasy{"easy", R::EasyPulseButton, {R::EasyPulseDisplay}, {{R::BrewMin, R::BrewSec}}};
const ModeRoles* const kModes[] = {&kPulse, &kPre, &kEasy};

enum Mode { Plain, Pulse, Pre, Easy };
const ModeRoles& rolesOf(Mode m) { return m == Pulse ? kPulse : m == Pre ? kPre : kEasy; }

class BrewModes : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([] { frmNewRecipe().Show(); });
  }
  BatchColumn& column(int i) { return *frmNewRecipe().columns()[static_cast<std::size_t>(i)]; }
  std::string name(int col, R role) { return column(col).control(role)->name(); }
  void click(int col, R role) { drv.click(kEd, name(col, role)); }
  void dblClick(int col, R role) { drv.dblClick(kEd, name(col, role)); }
  bool visible(int col, R role) { return column(col).control(role)->Visible(); }
  bool enabled(int col, R role) { return column(col).control(role)->Enabled(); }
  std::string text(int col, R role) { return column(col).text(role); }
  std::string focused() { return drv.focused(); }
  std::string at(int col, R role) { return std::string(kEd) + "." + name(col, role); }

  // A mode as the screen shows it: chosen while its button is hidden, timed while a
  // display box of it is hidden.
  std::string modeOf(int col) {
    std::string out;
    for (const ModeRoles* m : kModes) {
      if (visible(col, m->button)) continue;
      bool timed = false;
      for (R d : m->displays) timed = timed || !visible(col, d);
      out += std::string(out.empty() ? "" : ", ") + m->word + (timed ? " timed" : " chosen");
    }
    return out.empty() ? "plain" : out;
  }

  // Brings a column into a mode as a user does; `timed` opens the first time.
  void enter(int col, Mode mode, bool timed) {
    if (mode == Plain) return;
    const ModeRoles& m = rolesOf(mode);
    click(col, m.button);
    if (timed) dblClick(col, m.displays[0]);
  }

  Driver drv;
};

// Every row of the mode transition table, from each mode, each button and each
// answer, in every column.
TEST_F(BrewModes, EveryModeButtonFromEveryModeWithEveryAnswer) {
  struct Row {
    Mode from;
    bool timed;
    Mode button;
    int question;  // 0: none asked
    MsgResult answer;
    const char* after;
    Mode cleared;  // Plain: nothing cleared
    R focus;       // after the handler and any queued Enter
  };
  const Row rows[] = {
      {Plain, false, Pulse, 0, vbYes, "pulse chosen", Plain, R::PulseFirstOnDisplay},
      {Plain, false, Pre, 0, vbYes, "pre chosen", Plain, R::PreOnDisplay},
      {Plain, false, Easy, 0, vbYes, "easy chosen", Plain, R::EasyPulseDisplay},
      {Pulse, false, Pre, 0, vbYes, "pre chosen", Plain, R::PreOnDisplay},
      {Pulse, false, Easy, 0, vbYes, "easy chosen", Plain, R::EasyPulseDisplay},
      // A Yes that clears pulse-brew times queues an Enter: from the on box past its
      // disabled pair to the off box; from the Easy Pulse box to its minute box.
      {Pulse, true, Pre, 3, vbYes, "pre chosen", Pulse, R::PreOffDisplay},
      {Pulse, true, Pre, 3, vbNo, "pulse timed", Plain, R::DripMin},
      {Pulse, true, Easy, 5, vbYes, "easy chosen", Pulse, R::BrewMin},
      {Pulse, true, Easy, 5, vbNo, "pulse timed", Plain, R::DripMin},
      {Pre, false, Pulse, 0, vbYes, "pulse chosen", Plain, R::PulseFirstOnDisplay},
      {Pre, false, Easy, 0, vbYes, "easy chosen", Plain, R::EasyPulseDisplay},
      {Pre, true, Pulse, 1, vbYes, "pulse chosen", Pre, R::PulseFirstOnDisplay},
      {Pre, true, Pulse, 1, vbNo, "pre timed", Plain, R::DripMin},
      {Pre, true, Easy, 6, vbYes, "easy chosen", Pre, R::EasyPulseDisplay},
      {Pre, true, Easy, 6, vbNo, "pre timed", Plain, R::DripMin},
      {Easy, false, Pulse, 0, vbYes, "pulse chosen", Plain, R::PulseFirstOnDisplay},
      {Easy, false, Pre, 0, vbYes, "pre chosen", Plain, R::PreOnDisplay},
      {Easy, true, Pulse, 2, vbYes, "pulse chosen", Easy, R::PulseFirstOnDisplay},
      {Easy, true, Pulse, 2, vbNo, "easy timed", Plain, R::DripMin},
      {Easy, true, Pre, 4, vbYes, "pre chosen", Easy, R::PreOnDisplay},
      {Easy, true, Pre, 4, vbNo, "easy timed", Plain, R::DripMin},
  };
  for (int col = 0; col < 3; ++col) {
    for (const Row& r : rows) {
      Driver& d = drv;
      drv.setChanged(kEd, false);
      d.run([] { frmNewRecipe().Unload(); });
      d.run([] { frmNewRecipe().Show(); });
      const std::string where = name(col, rolesOf(r.button).button) + " from " + std::to_string(r.from) +
                                (r.timed ? " timed" : "") + " answer " + std::to_string(r.answer);
      enter(col, r.from, r.timed);
      drv.setChanged(kEd, false);
      if (r.question) d.expectBox(kQuestion[r.question], kTitle, MsgButtons::YesNo, r.answer);
      click(col, rolesOf(r.button).button);

      EXPECT_EQ(modeOf(col), r.after) << where;
      EXPECT_EQ(focused(), at(col, r.focus)) << where;
      // Only the texts a clearing writes mark the recipe changed.
      EXPECT_EQ(drv.changed(kEd), r.cleared != Plain) << where;
      if (r.question && r.answer == vbNo) {
        EXPECT_TRUE(visible(col, rolesOf(r.button).button)) << where;
        continue;
      }
      // The mode taken offers its times: display boxes enabled (Easy Pulse: its pair too).
      const ModeRoles& taken = rolesOf(r.button);
      for (R disp : taken.displays) EXPECT_TRUE(enabled(col, disp)) << where << " " << name(col, disp);
      if (r.button == Easy) {
        EXPECT_TRUE(enabled(col, R::BrewMin) && enabled(col, R::BrewSec)) << where;
      }
      if (r.cleared != Plain) {
        const ModeRoles& gone = rolesOf(r.cleared);
        for (R disp : gone.displays) EXPECT_TRUE(visible(col, disp) && !enabled(col, disp)) << where;
        for (auto [m, s] : gone.pairs) {
          EXPECT_EQ(text(col, m), "0") << where;
          EXPECT_EQ(text(col, s), "00") << where;
          EXPECT_FALSE(enabled(col, m) || enabled(col, s)) << where;
        }
        EXPECT_TRUE(visible(col, gone.button)) << where;
      }
    }
  }
}

TEST_F(BrewModes, ChoosingAModeShowsTheDisplayHintAndLeavesTheRecipeUnchanged) {
  click(0, R::PulseButton);
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Double Click To Set Time");
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_EQ(text(0, R::PulseFirstOnDisplay), "OFF");
  // The other columns are untouched.
  EXPECT_EQ(modeOf(1), "plain");
  EXPECT_EQ(modeOf(2), "plain");
}

TEST_F(BrewModes, DoubleClicksOpenTimesAtTheirStartingValues) {
  click(1, R::PulseButton);
  for (R disp : kPulse.displays) dblClick(1, disp);
  EXPECT_EQ(text(1, R::PulseOffMin) + ":" + text(1, R::PulseOffSec), "0:05");
  EXPECT_EQ(focused(), at(1, R::PulseLastOnMin));
  EXPECT_TRUE(drv.changed(kEd));
  click(2, R::EasyPulseButton);
  dblClick(2, R::EasyPulseDisplay);
  EXPECT_EQ(text(2, R::BrewMin) + ":" + text(2, R::BrewSec), "3:00");
  EXPECT_EQ(focused(), at(2, R::BrewMin));
}

// A display box takes a double click only while its mode is chosen: the mode's
// button covers it otherwise, and in a new window it is disabled as well.
TEST_F(BrewModes, OnlyUncoveredEnabledDisplayBoxesOpen) {
  EXPECT_FALSE(drv.tryDblClick(kEd, name(0, R::PulseFirstOnDisplay)));
  click(0, R::PulseButton);  // pulse chosen, then pre-infusion: the pulse button comes back over enabled boxes
  click(0, R::PreButton);
  EXPECT_TRUE(enabled(0, R::PulseFirstOnDisplay));
  EXPECT_FALSE(drv.tryDblClick(kEd, name(0, R::PulseFirstOnDisplay)));
  EXPECT_EQ(text(0, R::PulseFirstOnMin), "0");
  EXPECT_TRUE(drv.tryDblClick(kEd, name(0, R::PreOffDisplay)));

  // After a No the clicked mode's button lies over its enabled boxes again.
  drv.expectBox(kQuestion[6], kTitle, MsgButtons::YesNo, vbNo);
  click(0, R::EasyPulseButton);  // pre-infusion timed: question 6
  EXPECT_FALSE(drv.tryDblClick(kEd, name(0, R::EasyPulseDisplay)));
}

TEST_F(BrewModes, SettingTheLastPulseTimeBackToZeroLeavesPulseChosenAndEmpty) {
  click(0, R::PulseButton);
  dblClick(0, R::PulseOffDisplay);
  drv.fill(kEd, name(0, R::PulseOffSec), "0");
  drv.tab();
  EXPECT_EQ(modeOf(0), "pulse chosen");
  click(0, R::PreButton);  // no question: pulse gives way
  EXPECT_EQ(modeOf(0), "pre chosen");
}

TEST_F(BrewModes, AnEasyPulseTimeOfZeroStaysTimedAndIsAskedAbout) {
  click(0, R::EasyPulseButton);
  dblClick(0, R::EasyPulseDisplay);
  drv.fill(kEd, name(0, R::BrewMin), "0");
  drv.tab();
  EXPECT_EQ(modeOf(0), "easy timed");
  drv.expectBox(kQuestion[2], kTitle, MsgButtons::YesNo, vbYes);
  click(0, R::PulseButton);
  EXPECT_EQ(modeOf(0), "pulse chosen");
}

TEST_F(BrewModes, OnlyTheMediumLastOnBoxMarksAChangeOnASingleClick) {
  for (int col : {0, 1}) {
    click(col, R::PulseButton);
    drv.setChanged(kEd, false);
    click(col, R::PulseLastOnDisplay);
    EXPECT_EQ(drv.changed(kEd), col == 1) << col;
  }
}

// What the capture stages is what the screen shows, mode by mode.
TEST_F(BrewModes, TheStagedTimesAreTheTimesOnScreen) {
  drv.fill(kEd, "txtName", "House");
  drv.fill(kEd, "txtNum", "12");
  // Small: pulse brew 1:30, 0:10, 0:45.
  click(0, R::PulseButton);
  for (R disp : kPulse.displays) dblClick(0, disp);
  const std::pair<const char*, const char*> pulse[] = {{"1", "30"}, {"0", "10"}, {"0", "45"}};
  for (std::size_t i = 0; i < 3; ++i) {
    drv.fill(kEd, name(0, kPulse.pairs[i].first), pulse[i].first);
    drv.fill(kEd, name(0, kPulse.pairs[i].second), pulse[i].second);
  }
  // Medium: pre-infusion 0:20 on, 1:05 off.
  click(1, R::PreButton);
  dblClick(1, R::PreOnDisplay);
  drv.fill(kEd, name(1, R::PreOnSec), "20");
  dblClick(1, R::PreOffDisplay);
  drv.fill(kEd, name(1, R::PreOffMin), "1");
  // Large: Easy Pulse 5:20.
  click(2, R::EasyPulseButton);
  dblClick(2, R::EasyPulseDisplay);
  drv.fill(kEd, name(2, R::BrewMin), "5");
  drv.fill(kEd, name(2, R::BrewSec), "20");
  drv.tab();

  drv.run([] { CaptureCoffeeRecipe(); });
  const PellicorModule& m = modPellicor();
  EXPECT_EQ((PulseValues{m.SmallPulseFirstOn, m.SmallPulseOff, m.SmallPulseLastOn}), (PulseValues{90, 10, 45}));
  EXPECT_EQ((PulseValues{m.MediumPulseFirstOn, m.MediumPulseOff, m.MediumPulseLastOn}), (PulseValues{20, 65, 0}));
  EXPECT_EQ((PulseValues{m.LargePulseFirstOn, m.LargePulseOff, m.LargePulseLastOn}), packEasyPulse(320));
  EXPECT_EQ(m.LargeDripOut, 120);
}

// A fraction of a minute in the large column must not carry a pulse or pre-infusion
// time past 4:00: its frame byte holds 255 at most, and a first-on of 255 is the
// Easy Pulse mark.
TEST_F(BrewModes, ALargeColumnTimeIsHeldWithinFourMinutes) {
  drv.fill(kEd, "txtName", "House");
  drv.fill(kEd, "txtNum", "12");
  click(2, R::PulseButton);
  dblClick(2, R::PulseFirstOnDisplay);
  drv.fill(kEd, name(2, R::PulseFirstOnMin), "3.9");
  drv.fill(kEd, name(2, R::PulseFirstOnSec), "59");
  drv.tab();
  EXPECT_EQ(text(2, R::PulseFirstOnSec), "00");
  // From the minute box too.
  drv.fill(kEd, name(2, R::PulseFirstOnSec), "30");
  drv.fill(kEd, name(2, R::PulseFirstOnMin), "3.75");
  drv.tab();
  EXPECT_EQ(text(2, R::PulseFirstOnSec), "00");
  drv.fill(kEd, name(2, R::PulseFirstOnMin), "3.99");
  dblClick(2, R::PulseLastOnDisplay);  // a last-on time: the pulse pairs are what is staged
  drv.run([] { CaptureCoffeeRecipe(); });
  EXPECT_EQ(modPellicor().LargePulseFirstOn, 239);
  // 3.5 minutes and 30 seconds is exactly 4:00 and stays.
  drv.fill(kEd, name(2, R::PulseFirstOnMin), "3.5");
  drv.fill(kEd, name(2, R::PulseFirstOnSec), "30");
  drv.tab();
  EXPECT_EQ(text(2, R::PulseFirstOnSec), "30");
}

}  // namespace
}  // namespace qv
