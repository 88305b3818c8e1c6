// The time pairs' rules: the coffee editor's boxes as a user types into them, one
// table per kind of pair, and rows in the shape the other editors need.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/brew_mode_column.h"
#include "editors/coffee/new_recipe.h"
#include "editors/coffee/new_recipe_columns.h"
#include "editors/recipe_editor.h"
#include "editors/time_rules.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmNewRecipe";
// The two titles differ only in letter case, and the rows tell them apart: for the first-on pair
// of column 0 a floor correction is titled kZELK, a refused 60 kZelk.
constexpr const char* kZelk = "Zelk Quorvane System";
constexpr const char* kZELK = "ZELK Quorvane System";
constexpr const char* kPulseRange = "Time Entered Must Be Between 0:05 and 4:00";
constexpr const char* kTooGreat = "Seconds Entered May Not Be Greater Than 59";
constexpr const char* kTenRange = "Time Entered Must Be Between 0:00 and 10:00";

// Names the controls of one minutes and seconds pair by role, so a row can be used with different
// columns. A mode of R::DripMin tells run() that there is nothing to open, and display is then not
// read.
struct Pair {
  R mode;  // the button that offers the pair; a pair always on screen: R::DripMin
  R display, minutes, seconds;
};
constexpr Pair kFirstOn{R::PulseButton, R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec};
constexpr Pair kOff{R::PulseButton, R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec};
constexpr Pair kLastOn{R::PulseButton, R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec};
constexpr Pair kPreOn{R::PreButton, R::PreOnDisplay, R::PreOnMin, R::PreOnSec};
constexpr Pair kBrew{R::EasyPulseButton, R::EasyPulseDisplay, R::BrewMin, R::BrewSec};
constexpr Pair kDrip{R::DripMin, R::DripMin, R::DripMin, R::DripSec};

enum Box { Min, Sec };

// One entry: the pair as it stands, what is typed into one box, and the pair, the
// message and the focus after that box is left with Tab.
struct Case {
  // Index into frmNewRecipe().columns(), counted from 0; the tables use 0 to 2.
  int column;
  Pair pair;
  const char* minutes;
  const char* seconds;
  Box box;
  // An empty text stands for a box the user clears, which run() does with a Backspace.
  const char* typed;
  const char* minutesAfter;
  const char* secondsAfter;
  // With nullptr no message box is announced to the driver, and title is not read.
  const char* message = nullptr;
  const char* title = nullptr;
  // Without a value run() does not look at the focus, so such a row says nothing about where the
  // focus went.
  std::optional<Box> focus = std::nullopt;  // where a rule took the focus
  // Looked at only for pairs with a mode button; false then demands that the display box is
  // hidden.
  bool off = false;                         // the display box lies over the pair again
};

class CoffeeTimeRules : public ::testing::Test {
 protected:
  BatchColumn& column(int i) { return *frmNewRecipe().columns()[static_cast<std::size_t>(i)]; }
  std::string name(int col, R role) { return column(col).control(role)->name(); }

  // Plays one case on a newly loaded window: opens the pair if it has a button, puts the starting
  // texts in, types into one box and leaves it with Tab, which is when the rule runs. Both boxes
  // are checked afterwards, since a rule for one may rewrite the other.
  void run(const Case& c) {
    // The case before left an edited recipe, so the changed flag is dropped before the window is
    // unloaded.
    drv.setChanged(kEd, false);
    drv.run([] { frmNewRecipe().Unload(); });
    drv.run([] { frmNewRecipe().Show(); });
    BatchColumn& col = column(c.column);
    // The display box covers the pair until its mode is chosen and the box is double-clicked, so
    // the button has to come first.
    if (c.pair.mode != R::DripMin) {
      drv.click(kEd, name(c.column, c.pair.mode));
      drv.dblClick(kEd, name(c.column, c.pair.display));
    }
    // Set after the pair is opened, because opening writes a time of its own that would otherwise
    // replace the case's start.
    drv.run([&] {
      col.box(c.pair.minutes).setText(c.minutes);
      col.box(c.pair.seconds).setText(c.seconds);
    });
    const R typedInto = c.box == Min ? c.pair.minutes : c.pair.seconds;
    // Labels a failure with the box and the entry: typing "5" beside 0:00 prints the box name,
    // then <- "5" beside 0:00.
    const std::string where = name(c.column, typedInto) + " <- \"" + c.typed + "\" beside " + c.minutes + ":" +
                              c.seconds;
    // The message comes up while Tab leaves the box, so it has to be announced before that key.
    if (c.message) drv.expectBox(c.message, c.title);
    drv.fill(kEd, name(c.column, typedInto), c.typed);
    if (std::string(c.typed).empty()) drv.key(vbKeyBack);  // the whole text is selected: emptied
    drv.tab();
    EXPECT_EQ(col.text(c.pair.minutes), c.minutesAfter) << where;
    EXPECT_EQ(col.text(c.pair.seconds), c.secondsAfter) << where;
    // The driver reports the focus as form name, dot, control name, so the expected text is put
    // together the same way.
    if (c.focus) {
      EXPECT_EQ(drv.focused(),
                std::string(kEd) + "." + name(c.column, *c.focus == Min ? c.pair.minutes : c.pair.seconds))
          << where;
    }
    if (c.pair.mode != R::DripMin) {
      EXPECT_EQ(col.box(c.pair.display).Visible(), c.off) << where;
    }
  }

  Driver drv;
};

// Covers the pairs that are either off or at least 0:05. With 0 minutes, 3 seconds brings the
// range message, "05" and the focus on the minutes; with 1 minute the same 3 is accepted and
// padded to "03". At 4 minutes any seconds are dropped without a message: 30 becomes "00".
TEST_F(CoffeeTimeRules, PulseAndPreInfusionPairs) {
  // Used for a number outside the limits, such as 5 or 9; a text that is no number, "x" or an
  // empty box, gets a "Please Enter a Number" message instead.
  const char* pulseValue = "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes";
  // For seconds, 7.5 brings the range text but 59.5 the greater-than-59 text, so the upper limit
  // wins over the whole-number rule. Accepted texts are rewritten to two digits by value, which
  // turns "007" and "7.0" into "07".
  const Case cases[] = {
      // Minutes: 0 to 4 as typed; a refusal resets to "0" and the check goes on.
      {0, kFirstOn, "0", "00", Min, "5", "0", "00", pulseValue, kZelk, Min, true},
      {0, kFirstOn, "0", "05", Min, "5", "0", "05", pulseValue, kZelk, Min, false},
      {1, kPreOn, "0", "05", Min, "x", "0", "05", "Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
       kZelk, Min},
      {1, kOff, "0", "05", Min, "", "0", "05", "Please Enter a Number Between 0 and 4 For Pulse Brew Minutes", kZelk,
       Min},
      {0, kLastOn, "0", "30", Min, "4", "4", "00"},
      {2, kFirstOn, "0", "05", Min, "2.5", "2.5", "05"},
      {2, kFirstOn, "0", "00", Min, "00", "00", "00"},  // the off test compares texts
      {2, kFirstOn, "0", "05", Min, "9", "0", "05", pulseValue, kZELK, Min},
      // Seconds: refusals keep the text; the floor corrects and goes to the minutes.
      {0, kFirstOn, "4", "05", Sec, "30", "4", "00"},
      {0, kFirstOn, "0", "05", Sec, "7", "0", "07"},
      {0, kFirstOn, "0", "05", Sec, "0", "0", "00", nullptr, nullptr, std::nullopt, true},
      {0, kFirstOn, "0", "05", Sec, "3", "0", "05", kPulseRange, kZELK, Min},
      {0, kFirstOn, "1", "05", Sec, "3", "1", "03"},
      {2, kPreOn, "0", "05", Sec, "3", "0", "05", kPulseRange, kZelk, Min},
      // A fraction of a minute under a whole second does not lift the floor; one that
      // counts (0.05 is 3 s) does.
      {2, kFirstOn, "0.005", "05", Sec, "3", "0.005", "05", kPulseRange, kZELK, Min},
      {2, kFirstOn, "0.05", "05", Sec, "3", "0.05", "03"},
      {2, kPreOn, "0", "05", Sec, "-5", "0", "-5", kPulseRange, kZELK, Sec},
      {0, kFirstOn, "0", "05", Sec, "60", "0", "60", kTooGreat, kZelk, Sec},
      {1, kLastOn, "0", "05", Sec, "-5", "0", "-5", kPulseRange, kZelk, Sec},
      {2, kOff, "0", "05", Sec, "7.5", "0", "7.5", kPulseRange, kZelk, Sec},
      {2, kOff, "0", "05", Sec, "59.5", "0", "59.5", kTooGreat, kZelk, Sec},
      {2, kFirstOn, "0", "05", Sec, "59.5", "0", "59.5", kTooGreat, kZELK, Sec},
      {2, kLastOn, "0", "05", Sec, "007", "0", "07"},
      {2, kLastOn, "0", "05", Sec, "7.0", "0", "07"},
      {0, kOff, "0", "05", Sec, "", "0", "", kPulseRange, kZelk, Sec},
  };
  // The order of the rows does not matter, as run() loads the window anew for each.
  for (const Case& c : cases) run(c);
}

// Both pairs run from 0:00 to 10:00, but only the drip-out time is held to 5-second steps: 59
// brings the step message and "00" there, while the brew time keeps it. A refused 60 stays in the
// box with the focus on the seconds; a step error moves the focus to the minutes.
TEST_F(CoffeeTimeRules, BrewTimeAndDripOutPairs) {
  const char* dripValue = "Please Enter a Value Between 0 and 10 For Drip Time Minutes";
  // The cap counts the pair as a whole: 9.5 minutes are 570 seconds, so 30 more make exactly 600
  // and stay, while 31 make 601 and the seconds become "00" without a message. A minute text such
  // as ".5" is kept as typed, but ".5" in the seconds is refused.
  const Case cases[] = {
      {0, kDrip, "1", "00", Min, "11", "0", "00", dripValue, kZelk, Min},
      {1, kDrip, "1", "30", Min, "", "0", "30", "Please Enter a Number Between 0 and 10 For Drip Time Minutes", kZelk,
       Min},
      {0, kDrip, "1", "30", Min, "10", "10", "00"},
      {0, kDrip, "10", "00", Sec, "45", "10", "00"},
      {0, kDrip, "1", "00", Min, ".5", ".5", "00"},
      {2, kDrip, "2", "00", Sec, "07", "2", "00", "Time Entered Must Be In 5 Second Increments", kZELK, Min},
      {1, kDrip, "1", "30", Sec, "5", "1", "05"},
      {1, kDrip, "1", "30", Sec, "59", "1", "00", "Time Entered Must Be In 5 Second Increments", kZELK, Min},
      {1, kDrip, "1", "30", Sec, "60", "1", "60", kTooGreat, kZelk, Sec},
      {1, kDrip, "1", "30", Sec, ".5", "1", ".5", kTenRange, kZelk, Sec},
      {1, kDrip, "1", "30", Sec, "ab", "1", "ab", kTenRange, kZelk, Sec},
      // Brew time: any whole second; 0:00 leaves the Easy Pulse box hidden.
      {0, kBrew, "3", "00", Sec, "7", "3", "07"},
      {0, kBrew, "3", "00", Sec, "59", "3", "59"},
      {0, kBrew, "3", "00", Sec, "-5", "3", "-5", kTenRange, kZelk, Sec},
      {2, kBrew, "3", "00", Min, "11", "0", "00", "Please Enter a Value Between 0 and 10", kZelk, Min},
      {2, kBrew, "3", "00", Min, "9.5", "9.5", "00"},
      // A fraction of a minute holds the pair within 10:00 as ten minutes do.
      {2, kBrew, "3", "59", Min, "9.995", "9.995", "00"},
      {2, kBrew, "9.995", "00", Sec, "59", "9.995", "00"},
      {2, kBrew, "9.5", "00", Sec, "30", "9.5", "30"},
      {2, kBrew, "9.5", "00", Sec, "31", "9.5", "00"},
      {1, kBrew, "3", "00", Min, "x", "0", "00", "Please Enter A Time Between 0:00 And 10:00", kZelk, Min},
      {1, kBrew, "3", "00", Min, "0", "0", "00"},
      {2, kBrew, "10", "00", Sec, "30", "10", "00"},
  };
  // The brew rows leave off at false, so run() also checks that 0:00 does not bring the display
  // box back.
  for (const Case& c : cases) run(c);
}

TEST_F(CoffeeTimeRules, FocusWritesTheHintAndSelects) {
  drv.run([] { frmNewRecipe().Show(); });
  // Two characters are needed here: with a single digit, selecting the first character and
  // selecting the whole text would look the same.
  drv.run([&] { column(0).box(R::DripMin).setText("10"); });
  drv.focus(kEd, name(0, R::DripMin));
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter A Time Between 0:00 And 10:00");
  EXPECT_EQ(column(0).box(R::DripMin).SelLength(), 1) << "only the first character";
  drv.focus(kEd, name(0, R::DripSec));
  EXPECT_EQ(column(0).box(R::DripSec).SelLength(), 2);
  drv.click(kEd, name(1, R::PreButton));
  // Opening the pair is enough to change the hint; no focus call is made for it.
  drv.dblClick(kEd, name(1, R::PreOffDisplay));
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter 0:00 For Off Or A Time Between 0:05 And 4:00");
}

// Leaving a pulse second box writes the bare number and then the padded one, so the recipe counts
// as changed although "05" reads the same before and after. Code that skips the writing when the
// final text is equal would break this.
TEST_F(CoffeeTimeRules, LeavingAPulseSecondBoxRewritesItButADripSecondBoxDoesNot) {
  drv.run([] { frmNewRecipe().Show(); });
  drv.click(kEd, name(0, R::PulseButton));
  drv.dblClick(kEd, name(0, R::PulseFirstOnDisplay));
  drv.focus(kEd, name(0, R::PulseFirstOnSec));
  drv.focus(kEd, name(0, R::DripSec));
  // The flag is cleared only after the focus has left the pulse box, whose rewriting has just set
  // it. What the next check sees can then come only from leaving the drip-out box.
  drv.setChanged(kEd, false);
  drv.focus(kEd, name(0, R::PulseFirstOnSec));
  EXPECT_FALSE(drv.changed(kEd)) << "leaving \"00\" of the drip-out time writes nothing";
  drv.focus(kEd, name(0, R::DripSec));
  EXPECT_TRUE(drv.changed(kEd)) << "\"05\" passes through \"5\"";
}

// ---------------------------------------------------------------- other editors' rows

// A column of the coffee layout on an editor of its own, for rows of the other
// editors: the differences they need are rule objects and row data.
constexpr RecipeEditorProfile kRowsProfile{
    .caption = "Rows", .numberPattern = "000", .volumeCaptions = {}, .noNameWord = "NoName", .fields = {}, .brewModes = {}};

// A bare window to hold one column, so that rows of other editors can be tried without loading
// those editors. The overrides do nothing and answer false, as neither test below saves, writes or
// retrieves.
class RowWindow : public RecipeEditorWindow {
 public:
  static constexpr const char* kName = "frmRows";
  // A member is built after the base class, so *this is already a constructed RecipeEditorWindow
  // when the column receives it.
  BatchColumn column{*this, kCoffeeGrid, kCoffeeSmallColumn};
  RowWindow() : RecipeEditorWindow(kName, kRowsProfile) {}
  bool cmdSave_Click() override { return false; }
  bool prepareSave() override { return false; }
  void cmdWrite_Click() override {}
  void cmdRetreive_Click() override {}
  bool resumeWriteAfterSave() override { return false; }
};

struct RowCase {
  const char* what;
  // Held by reference, so a row has to outlive the table; the rows below are static for that
  // reason among others.
  const FieldRuleRow& row;
  R minutes, seconds;
  const char* minutesText;
  const char* secondsText;
  const char* minutesAfter;
  const char* secondsAfter;
  const char* message;
  const char* title;
};

// Each row object is built from limits, options and messages, then its rule is run on texts set by
// the test. A failure here therefore points to the shared rules or to the data written in this
// test, not to the tables the real editors use.
TEST(OtherEditorsRows, TheirDifferencesAreRowData) {
  constexpr FieldMessage kOffRange{"Time Entered Must Be Between 0:05 and 0:20", "Zelk Quorvane System"};
  constexpr FieldMessage kTooGreat59{kTooGreat, kZelk};
  // The largest minute here is 0, so NoCap is needed: SecondsBecomeZero clears the seconds once
  // the largest minute is reached, and that would wipe 0:15.
  constexpr TimePairLimits kIcedTeaOff{0, LargestMinute::NoCap, false, true};
  constexpr TimePairLimits kPulse{4, LargestMinute::SecondsBecomeZero, true, true};
  // Iced tea's half pulse off: seconds only, 21 to 59 refused with the range text, no floor.
  static constexpr SecondRule kIcedTeaHalfOff{kIcedTeaOff, {.rangeTop = 20}};
  // The row keeps the address of its rule, so the rule is static too. With rangeTop 20, 25 seconds
  // get the range text while 60 still gets the greater-than-59 text; without a floorText, 3 is
  // accepted and becomes "03".
  static const FieldRuleRow icedTeaHalfOffSec{columnField(0, R::PulseOffSec), "Enter A Time Between 0:05 And 0:20",
                                              &kIcedTeaHalfOff, secondBoxRefusals(kOffRange, kTooGreat59)};
  // Iced tea's full pulse off: above 20 has its own message, and a floor.
  static constexpr SecondRule kIcedTeaFullOff{kIcedTeaOff, {.greatest = 20, .floorText = "05"}};
  // The lambda runs at once and lets the static row start from the usual refusals and add the
  // floor message. Because greatest is 20 here, 25 brings its own text and stays in the box, while
  // 3 is corrected to "05".
  static const FieldRuleRow icedTeaFullOffSec = [&] {
    FieldMessages m = secondBoxRefusals(kOffRange, {"Seconds Entered May Not Be Greater Than 20", kZelk});
    m.belowFloor = {"Time Entered Must Be Between 0:05 and 0:20", kZELK};
    return FieldRuleRow{columnField(0, R::PulseOffSec), "Enter 0:00 For Off Or A Time Between 0:05 And 0:20",
                        &kIcedTeaFullOff, m};
  }();
  // Iced tea's pulse-off minutes: only 0.
  static constexpr MinuteRule kIcedTeaOffMinutes{kIcedTeaOff};
  // The two messages are for a text that is no number and for a number above the limit, and both
  // read the same here. A 1 beside 15 is reset to "0" and the seconds keep their 15.
  static const FieldRuleRow icedTeaOffMin =
      minuteBoxRow(columnField(0, R::PulseOffMin), "Enter 0:00 For Off Or A Time Between 0:05 And 0:20",
                   kIcedTeaOffMinutes, {"Please Enter A Time Between 0:05 And 0:20", kZelk},
                   {"Please Enter A Time Between 0:05 And 0:20", kZelk});
  // Iced coffee's half pulse off: its floor corrects to 0:10.
  static constexpr SecondRule kIcedCoffeeHalfOff{kPulse, {.floorText = "10"}};
  // The floorText is what the box is given, so 3 seconds become "10" here where the coffee
  // editor's rule writes "05".
  static const FieldRuleRow icedCoffeeHalfOffSec = [&] {
    FieldMessages m = secondBoxRefusals({kPulseRange, kZelk}, kTooGreat59);
    m.belowFloor = {kPulseRange, kZELK};
    return FieldRuleRow{columnField(0, R::PulseOffSec), "Please Enter A Time Between 0:05 And 4:00",
                        &kIcedCoffeeHalfOff, m};
  }();
  // Two-batch first-on: no floor, 0:01 to 0:04 kept.
  static constexpr SecondRule kTwoBatchFirstOn{kPulse, {}};
  // The empty options leave out the floorText, so 3 seconds beside 0 minutes pass without a
  // message and are only padded to "03".
  static const FieldRuleRow twoBatchFirstOnSec{
      columnField(0, R::PulseFirstOnSec), "Enter 0:00 For Off Or A Time Between 0:05 And 4:00", &kTwoBatchFirstOn,
      secondBoxRefusals({"Time Entered Must Be Between 0:00 and 4:00", kZelk}, kTooGreat59)};
  // Iced tea's half pulse first-on: largest minute 1.
  static constexpr MinuteRule kIcedTeaFirstOnMinutes{{1, LargestMinute::SecondsBecomeZero, false, true}};
  // Reaching the limit and passing it differ: 1:30 silently becomes 1:00, while 2:30 brings the
  // second message and becomes 0:30, because only the minutes are reset.
  static const FieldRuleRow icedTeaFirstOnMin =
      minuteBoxRow(columnField(0, R::PulseFirstOnMin), "Enter 0:00 For Off Or A Time Between 0:05 And 1:00",
                   kIcedTeaFirstOnMinutes, {"Please Enter a Number Between 0 and 1 For Pulse Brew Minutes", kZelk},
                   {"Please Enter a Value Between 0 and 1 For Pulse Brew Minutes", kZelk});
  // Two-batch drip-out: largest minute 5.
  static constexpr SecondRule kTwoBatchDrip{{5, LargestMinute::SecondsBecomeZero, false, false},
                                            {.bareFirst = false, .step = 5}};
  // Two rules can clear the seconds: 5:20 becomes 5:00 silently, as 5 is the largest minute, while
  // 7 seconds beside 1 minute are no multiple of 5 and become "00" with the step message.
  static const FieldRuleRow twoBatchDripSec = [&] {
    FieldMessages m = secondBoxRefusals({"Time Entered Must Be Between 0:00 and 5:00", kZelk}, kTooGreat59);
    m.notStep = {"Time Entered Must Be In 5 Second Increments", kZELK};
    return FieldRuleRow{columnField(0, R::DripSec), "Enter A Time Between 0:00 And 5:00", &kTwoBatchDrip, m};
  }();

  const RowCase cases[] = {
      {"iced tea half off 25", icedTeaHalfOffSec, R::PulseOffMin, R::PulseOffSec, "0", "25", "0", "25",
       "Time Entered Must Be Between 0:05 and 0:20", kZelk},
      {"iced tea half off 3", icedTeaHalfOffSec, R::PulseOffMin, R::PulseOffSec, "0", "3", "0", "03", nullptr, nullptr},
      {"iced tea half off 60", icedTeaHalfOffSec, R::PulseOffMin, R::PulseOffSec, "0", "60", "0", "60", kTooGreat, kZelk},
      {"iced tea full off 25", icedTeaFullOffSec, R::PulseOffMin, R::PulseOffSec, "0", "25", "0", "25",
       "Seconds Entered May Not Be Greater Than 20", kZelk},
      {"iced tea full off 3", icedTeaFullOffSec, R::PulseOffMin, R::PulseOffSec, "0", "3", "0", "05",
       "Time Entered Must Be Between 0:05 and 0:20", kZELK},
      {"iced tea off minute 1", icedTeaOffMin, R::PulseOffMin, R::PulseOffSec, "1", "15", "0", "15",
       "Please Enter A Time Between 0:05 And 0:20", kZelk},
      {"iced tea off minute 0", icedTeaOffMin, R::PulseOffMin, R::PulseOffSec, "0", "15", "0", "15", nullptr, nullptr},
      {"iced coffee half off 3", icedCoffeeHalfOffSec, R::PulseOffMin, R::PulseOffSec, "0", "3", "0", "10",
       kPulseRange, kZELK},
      {"two-batch first-on 3", twoBatchFirstOnSec, R::PulseFirstOnMin, R::PulseFirstOnSec, "0", "3", "0", "03",
       nullptr, nullptr},
      {"iced tea first-on 1:30", icedTeaFirstOnMin, R::PulseFirstOnMin, R::PulseFirstOnSec, "1", "30", "1", "00",
       nullptr, nullptr},
      {"iced tea first-on 2", icedTeaFirstOnMin, R::PulseFirstOnMin, R::PulseFirstOnSec, "2", "30", "0", "30",
       "Please Enter a Value Between 0 and 1 For Pulse Brew Minutes", kZelk},
      {"two-batch drip 5:20", twoBatchDripSec, R::DripMin, R::DripSec, "5", "20", "5", "00", nullptr, nullptr},
      {"two-batch drip 0:07", twoBatchDripSec, R::DripMin, R::DripSec, "1", "07", "1", "00",
       "Time Entered Must Be In 5 Second Increments", kZELK},
  };
  Driver drv;
  // One window serves all the rows, which works because each row sets both boxes before its rule
  // runs.
  RowWindow& w = drv.start<RowWindow>();
  for (const RowCase& c : cases) {
    if (c.message) drv.expectBox(c.message, c.title);
    drv.run([&] {
      w.column.box(c.minutes).setText(c.minutesText);
      w.column.box(c.seconds).setText(c.secondsText);
      // The rule is called directly with the row under test, so no focus has to move and the
      // window's empty field list does not matter. The row's own role decides whether the minutes
      // or the seconds box is handed over.
      c.row.rule->lostFocus(FieldEvent{w, w.column.box(c.row.box.role), &w.column, c.row});
    });
    EXPECT_EQ(w.column.text(c.minutes), c.minutesAfter) << c.what;
    EXPECT_EQ(w.column.text(c.seconds), c.secondsAfter) << c.what;
  }
}

// Iced tea opens an Easy Pulse time at 0:00, iced coffee's half first-on at 0:05.
TEST(OtherEditorsRows, OpeningTimesAreRowData) {
  constexpr OpeningTime kIcedTea[] = {{R::PulseFirstOnDisplay, "0", "30"}, {R::EasyPulseDisplay, "0", "00"}};
  static const BrewModeColumnSpec spec{kIcedTea, std::nullopt};
  Driver drv;
  RowWindow& w = drv.start<RowWindow>();
  // The BrewModeColumn is a temporary that is gone after this statement, so whatever bind() sets
  // up must go on working without it; the click and double click below depend on that.
  drv.run([&] { BrewModeColumn(w.column, w.lblPrompt, spec).bind(); });
  drv.click("frmRows", "cmdSmallEasyPulse");
  drv.dblClick("frmRows", "txtSmallEasyPulse");
  EXPECT_EQ(w.column.text(R::BrewMin) + ":" + w.column.text(R::BrewSec), "0:00");
  // At 0:00 an open Easy Pulse pair stays on screen, unlike a pulse pair, which goes back under
  // its display box.
  EXPECT_FALSE(w.column.box(R::EasyPulseDisplay).Visible());
}

}  // namespace
}  // namespace qv
