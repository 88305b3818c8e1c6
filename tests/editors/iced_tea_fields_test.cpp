// The iced-tea editor's entry boxes and brew modes as a user meets them: the time
// pairs with their Half and Full differences, drip-out, brew time and dilution
// delay, the volumes, the number and name boxes with their locks, and the times a
// double click opens.
#include <optional>
#include <string>

#include "editors/iced_tea_fixture.h"

namespace qv::icedtea_test {
namespace {

using R = BatchRole;

constexpr const char* kTooGreat59 = "Seconds Entered May Not Be Greater Than 59";
constexpr const char* kNumberRange = "Please Enter a Number From 1001 To 1999";

// Names the controls that one minutes-and-seconds entry needs. R::DripMin in mode serves as a
// marker rather than a button: run() then skips the clicks that open the pair and the check on its
// display box, so display is not read for such a pair.
struct Pair {
  R mode;  // the button that offers the pair; a pair always on screen: R::DripMin
  R display, minutes, seconds;
};
constexpr Pair kFirstOn{R::PulseButton, R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec};
constexpr Pair kOff{R::PulseButton, R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec};
constexpr Pair kLastOn{R::PulseButton, R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec};
constexpr Pair kPreOn{R::PreButton, R::PreOnDisplay, R::PreOnMin, R::PreOnSec};
constexpr Pair kPreOff{R::PreButton, R::PreOffDisplay, R::PreOffMin, R::PreOffSec};
// The boxes behind the Easy Pulse display carry the Brew roles, so this pair is opened through
// Easy Pulse but typed into and read back as brew time.
constexpr Pair kBrew{R::EasyPulseButton, R::EasyPulseDisplay, R::BrewMin, R::BrewSec};
constexpr Pair kDrip{R::DripMin, R::DripMin, R::DripMin, R::DripSec};
constexpr Pair kDelay{R::DripMin, R::DripMin, R::DilutionDelayMin, R::DilutionDelaySec};

// Unscoped, so that the rows of the tables can say plain Min and Sec.
enum Box { Min, Sec };

// One entry: the pair as it stands, what is typed into one box, and the pair, the
// message and the focus after that box is left with Tab.
struct Case {
  int column;  // 0 Half, 1 Full
  Pair pair;
  const char* minutes;
  const char* seconds;
  Box box;
  const char* typed;
  const char* minutesAfter;
  const char* secondsAfter;
  // Null means that run() announces no message box for the row; title is read only when this is
  // set, so the two are given together.
  const char* message = nullptr;
  const char* title = nullptr;
  // Left empty, the focus is not checked at all, which is the case for the rows whose entry is
  // accepted.
  std::optional<Box> focus = std::nullopt;  // where a rule took the focus
  // Compared with the display box's visibility, and only for pairs that a button opens. The
  // default therefore expects the display to stay hidden with the entry boxes in view.
  bool off = false;                         // the display box lies over the pair again
};

// Adds a table runner to the shared fixture. Tests name a control by column and role, and name()
// turns that into the control name the driver wants, so the same row layout serves both Half and
// Full.
class IcedTeaFields : public IcedTeaTest {
 public:
  BatchColumn& column(int i) { return *ed().columns()[static_cast<std::size_t>(i)]; }
  std::string name(int col, R role) { return column(col).control(role)->name(); }

  // Plays one row from a freshly opened editor: open the pair if it needs a mode, set both boxes,
  // type into one, leave it with Tab, then compare texts, focus and display. Nothing carries over
  // between rows, so they can be reordered or added freely.
  void run(const Case& c) {
    // The row before has left edits behind. The changed flag is cleared ahead of the unload so
    // that they do not count as unsaved work.
    drv.setChanged(kEd, false);
    drv.run([] { frmTeaRecipe().Unload(); });
    preset("btnNumberedTea");
    BatchColumn& col = column(c.column);
    // The button must come first, since the display box that takes the double click belongs to the
    // mode that the button enters.
    if (c.pair.mode != R::DripMin) {
      drv.click(kEd, name(c.column, c.pair.mode));
      drv.dblClick(kEd, name(c.column, c.pair.display));
    }
    // The starting pair is set by code, not typed, so neither box is left with Tab on the way.
    // Only the entry under test goes through that step, and a row can start from a pair such as
    // Half first-on at 0:00.
    drv.run([&] {
      col.box(c.pair.minutes).setText(c.minutes);
      col.box(c.pair.seconds).setText(c.seconds);
    });
    const R typedInto = c.box == Min ? c.pair.minutes : c.pair.seconds;
    const std::string where = name(c.column, typedInto) + " <- \"" + c.typed + "\" beside " + c.minutes + ":" +
                              c.seconds;
    // The box comes up while Tab is being handled, so it has to be announced before the typing
    // starts.
    if (c.message) drv.expectBox(c.message, c.title);
    drv.fill(kEd, name(c.column, typedInto), c.typed);
    // For an empty entry Backspace makes sure the box really ends up empty; the Full first-on row
    // with "" expects empty seconds and the range message.
    if (std::string(c.typed).empty()) drv.key(vbKeyBack);
    drv.tab();
    EXPECT_EQ(col.text(c.pair.minutes), c.minutesAfter) << where;
    EXPECT_EQ(col.text(c.pair.seconds), c.secondsAfter) << where;
    if (c.focus) {
      EXPECT_EQ(drv.focused(),
                std::string(kEd) + "." + name(c.column, *c.focus == Min ? c.pair.minutes : c.pair.seconds))
          << where;
    }
    if (c.pair.mode != R::DripMin) {
      EXPECT_EQ(col.box(c.pair.display).Visible(), c.off) << where;
    }
  }
};

// The titles go with two kinds of answer. Under kTitle the entry is corrected, as when 3 seconds
// becomes 05, and the focus goes to the minutes. Under kZelk it is refused and the focus stays in
// the box typed into: refused minutes end as 0, while refused seconds keep what was typed, such as
// 60.
TEST_F(IcedTeaFields, PulseAndPreInfusionPairsHalfAndFull) {
  const char* pulseValue = "Please Enter a Value Between 0 and 1 For Pulse Brew Minutes";
  const char* halfPulse = "Time Entered Must Be Between 0:05 and 1:00";
  const char* fullPulse = "Time Entered Must Be Between 0:00 and 1:00";
  const char* offRange = "Time Entered Must Be Between 0:05 and 0:20";
  const char* preRange = "Time Entered Must Be Between 0:05 and 4:00";
  // Times past the upper limit are cut back without a message: first-on 0:30 with 1 typed as
  // minutes would be 1:30 and becomes 1:00, and pre-infusion 4:05 with 20 typed as seconds becomes
  // 4:00. Accepted single digits gain a leading zero, so 3 reads back as 03.
  const Case cases[] = {
      // First-on: up to 1:00; the floor in Half only.
      {0, kFirstOn, "0", "30", Sec, "3", "0", "05", halfPulse, kTitle, Min},
      {1, kFirstOn, "0", "30", Sec, "3", "0", "03"},
      {1, kFirstOn, "0", "30", Min, "1", "1", "00"},
      {0, kFirstOn, "1", "00", Sec, "30", "1", "00"},
      {0, kFirstOn, "0", "30", Min, "2", "0", "30", pulseValue, kZelk, Min},
      {0, kFirstOn, "0", "00", Min, "2", "0", "00", pulseValue, kZelk, Min, true},
      {1, kFirstOn, "0", "30", Sec, "", "0", "", fullPulse, kZelk, Sec},
      {1, kFirstOn, "0", "30", Sec, "60", "0", "60", kTooGreat59, kZelk, Sec},
      // Last-on: likewise, the floor in Half only.
      {0, kLastOn, "0", "30", Sec, "3", "0", "05", halfPulse, kTitle, Min},
      {1, kLastOn, "0", "30", Sec, "3", "0", "03"},
      {0, kLastOn, "0", "45", Min, "1", "1", "00"},
      {1, kLastOn, "0", "15", Sec, "0", "0", "00", nullptr, nullptr, std::nullopt, true},
      // Pulse off: 0 minutes, seconds to 20; Half answers 21-59 with its range,
      // Full anything above 20 with its own, and keeps the floor.
      {0, kOff, "0", "15", Sec, "3", "0", "03"},
      {1, kOff, "0", "15", Sec, "3", "0", "05", offRange, kTitle, Min},
      {0, kOff, "0", "15", Sec, "25", "0", "25", offRange, kZelk, Sec},
      {1, kOff, "0", "15", Sec, "25", "0", "25", "Seconds Entered May Not Be Greater Than 20", kZelk, Sec},
      {0, kOff, "0", "15", Sec, "60", "0", "60", kTooGreat59, kZelk, Sec},
      {1, kOff, "0", "15", Sec, "7", "0", "07"},
      {0, kOff, "0", "15", Min, "1", "0", "15", "Please Enter A Time Between 0:05 And 0:20", kZelk, Min},
      {1, kOff, "0", "15", Min, "1", "0", "15", "Enter 0:00 For Off Or A Time Between 0:05 And 0:20", kZelk, Min},
      {0, kOff, "0", "15", Sec, "0", "0", "00", nullptr, nullptr, std::nullopt, true},
      // Pre-infusion: up to 4:00, the floor in both.
      {0, kPreOn, "0", "05", Min, "x", "0", "05", "Please Enter a Number Between 0 and 4 For PreInfusion Minutes",
       kZelk, Min},
      {1, kPreOn, "4", "05", Sec, "20", "4", "00"},
      {1, kPreOff, "0", "05", Sec, "3", "0", "05", preRange, kTitle, Min},
      {0, kPreOff, "4", "05", Sec, "59", "4", "00"},
      {0, kPreOff, "0", "05", Min, "5", "0", "05", "Please Enter a Value Between 0 and 4 For PreInfusion Minutes",
       kZelk, Min},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(IcedTeaFields, DripOutBrewTimeAndDelayPairs) {
  const char* step = "Time Entered Must Be In 5 Second Increments";
  // Seven seconds is no multiple of five, so drip-out falls to 0:00, whereas -5 passes the step
  // rule and meets the range message instead. Brew minutes of 11 over 3:00 leave 0:00, which shows
  // that refused minutes become 0 and not the earlier value. For the delay, 9 typed beside 58
  // would give 9:58, so the minutes return to 0 and the 58 stays.
  const Case cases[] = {
      // Drip-out: to 5:00 in 5-second steps; the step message sends the focus to the minutes.
      {0, kDrip, "0", "55", Sec, "7", "0", "00", step, kTitle, Min},
      {1, kDrip, "1", "50", Min, "5", "5", "00"},
      {1, kDrip, "5", "00", Sec, "30", "5", "00"},
      {0, kDrip, "0", "55", Sec, "5", "0", "05"},
      {0, kDrip, "0", "55", Min, "6", "0", "55", "Please Enter a Value Between 0 and 5 For Drip Time Minutes", kZelk,
       Min},
      {0, kDrip, "0", "55", Sec, "-5", "0", "-5", "Time Entered Must Be Between 0:00 and 5:00", kZelk, Sec},
      // Brew time: to 10:00, any second; 0:00 leaves the Easy Pulse box hidden.
      {0, kBrew, "0", "30", Min, "10", "10", "00"},
      {1, kBrew, "3", "00", Sec, "7", "3", "07"},
      {1, kBrew, "3", "00", Min, "11", "0", "00", "Please Enter a Value Between 0 and 10", kZelk, Min},
      {0, kBrew, "3", "00", Min, "0", "0", "00"},
      // The dilution delay refuses 9:xx past 9:55 from either box.
      {1, kDelay, "0", "58", Min, "9", "0", "58", "Please Enter a Time Between 0:00 and 9:55 For Dilution Time", kZelk,
       Min},
      {0, kDelay, "9", "00", Sec, "56", "9", "56", "Time Entered Must Be Between 0:00 and 9:55", kZelk, Sec},
      {0, kDelay, "9", "00", Sec, "55", "9", "55"},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(IcedTeaFields, TheDripMinuteBoxSelectsItsWholeText) {
  preset("btnNumberedTea");
  drv.focus(kEd, "txtMedDripMin");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter A Time Between 0:00 And 5:00");
  // The box holds a single digit, so a selection of length 1 is its whole text and the next key
  // typed replaces it.
  EXPECT_EQ(drv.get<TextBox>(kEd, "txtMedDripMin").SelLength(), 1);
  EXPECT_EQ(drv.get<TextBox>(kEd, "txtMedDripMin").MaxLength(), 1);
}

// ---------------------------------------------------------------- volumes

TEST_F(IcedTeaFields, BrewVolumesSwitchTheirBatchOffAndOn) {
  preset("btnNumberedTea");
  // 9.5 lies under the 10.0 minimum, which switches the batch off instead of raising a message.
  // The litre box still takes the converted figure, 9.5 ounces being about 0.28 litres, and the
  // batch's dilution, delay and pulse controls disappear.
  drv.fill(kEd, "txtSmallVol", "9.5");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "OFF");
  EXPECT_EQ(drv.text(kEd, "txtSmallLiters"), ".28");
  EXPECT_FALSE(drv.visible(kEd, "txtHalfDilutionVol"));
  EXPECT_FALSE(drv.visible(kEd, "txtHalfBatchDilutionDlyMin"));
  EXPECT_FALSE(drv.visible(kEd, "cmdSmallPuls"));

  // The titles of the two refusals in this test differ in capitals and spacing, so each is written
  // out in full.
  drv.expectBox("Please Enter a Number Between 10.0 and 135.0 Ounces", "ZELK  Quorvane System");
  drv.fill(kEd, "txtSmallVol", "tea");
  drv.tab();
  EXPECT_TRUE(drv.visible(kEd, "txtHalfDilutionVol")) << "shown before the entry is refused";
  // English units are in force, so the batch coming back shows its dilution in ounces only.
  EXPECT_FALSE(drv.visible(kEd, "txtHalfDilutionLiters"));
  // A valid volume replaces the refused text before the test moves on to the other batch.
  drv.fill(kEd, "txtSmallVol", "40");
  drv.tab();

  drv.expectBox("Please Enter a Value No Greater Than 135 Oz.", "Zelk Quorvane System");
  drv.fill(kEd, "txtMedVol", "135.5");
  drv.tab();
  drv.fill(kEd, "txtMedVol", "100.5");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtMedLiters"), "2.97");

  drv.click(kEd, "optMetric");
  // About 9.8 ounces, so the minimum applies to litre entries as well. This time the litre box
  // says OFF while the ounce box reads 10.0, until the switch back to English units below.
  drv.fill(kEd, "txtMedLiters", "0.29");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "10.0");
  EXPECT_EQ(drv.text(kEd, "txtMedLiters"), "OFF");
  EXPECT_FALSE(drv.visible(kEd, "txtFullDilutionLiters"));
  drv.click(kEd, "optEnglish");
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "OFF") << "the unit switch carries OFF across";
  EXPECT_FALSE(drv.visible(kEd, "txtFullDilutionVol"));
}

// ---------------------------------------------------------------- number and name

TEST_F(IcedTeaFields, TheNumberBoxUnderEachWord) {
  // word is put in the editor's tag, which decides the rule for the number. A null message marks
  // an entry that is accepted, and after is then its padded form.
  struct NumberCase {
    const char* word;
    const char* typed;
    const char* after;
    const char* message = nullptr;
  };
  // NumberedTea is tried just outside both ends of its range, with 1000 and 2000. The other words
  // take numbers outside it and pad them to four digits, with a minus sign kept in front: 5
  // becomes 0005 and -3 becomes -0003.
  const NumberCase cases[] = {
      {"NumberedTea", "1000", "", kNumberRange},
      {"NumberedTea", "2000", "", kNumberRange},
      {"NumberedTea", "1005", "1005"},
      {"NumberedTea", "x", "", kNumberRange},
      {"Written", "5", "0005"},
      {"Tea1", "1000", "1000"},
      {"", "-3", "-0003"},
  };
  for (const NumberCase& c : cases) {
    drv.setChanged(kEd, false);
    drv.run([] { frmTeaRecipe().Unload(); });
    preset("btnNumberedTea");
    // Every row opens through the same preset, so the tag has to be replaced after it and before
    // the number is typed.
    drv.run([&] { ed().setTag(c.word); });
    if (c.message) drv.expectBox(c.message, kZelk);
    drv.fill(kEd, "txtNum", c.typed);
    drv.tab();
    EXPECT_EQ(drv.text(kEd, "txtNum"), c.after) << c.word << " " << c.typed;
    if (c.message) {
      EXPECT_EQ(drv.focused(), std::string(kEd) + ".txtNum") << c.word << " " << c.typed;
    }
  }
}

TEST_F(IcedTeaFields, ARefusedNumberIsEmptiedAfterTheFocusReturns) {
  preset("btnNumberedTea");
  // A fresh editor's box is empty: leaving it repeats the message until a number is given.
  for (int i = 0; i < 2; ++i) {
    drv.expectBox(kNumberRange, kZelk);
    drv.focus(kEd, "txtNum");
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string(kEd) + ".txtNum");
  }
  // The focus is still in the box after the loop, so the text is set in place and the next Tab
  // judges it. 1500.5 lies within the range and draws the message about whole numbers instead.
  drv.run([] { frmTeaRecipe().txtNum.setText("1500.5"); });
  drv.expectBox("Please Enter an Integer Value From 1001 To 1999", kZelk);
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "");

  // A no-name name staged lifts the range.
  m().RecipeName = std::string(kNoNameLeft.staged);
  // The same 5 would be refused under the numbered preset without the staged name.
  drv.fill(kEd, "txtNum", "5");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "0005");
}

TEST_F(IcedTeaFields, FixedTeasLockTheirNumberAndName) {
  preset("btnTea2");
  drv.focus(kEd, "txtNum");
  EXPECT_TRUE(ed().txtNum.Locked());
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "");
  drv.focus(kEd, "txtName");
  EXPECT_TRUE(ed().txtName.Locked()) << "the number's lock holds the padded name too";
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter a Name Using 16 Characters or Less");

  // After Tea 2 the numbered preset keeps 2001, which its range then refuses; the
  // box is emptied and unlocks when it is next focused.
  preset("btnNumberedTea");
  drv.expectBox(kNumberRange, kZelk);
  drv.focus(kEd, "txtNum");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "");
  // The focus returns from the first refusal before the box is emptied, so the lock is checked
  // only after a second refusal, when the focus comes back to an empty box.
  drv.expectBox(kNumberRange, kZelk);
  drv.tab();
  EXPECT_FALSE(ed().txtNum.Locked());

  // A number within the range lets the focus move on to the name, which is put in capitals when it
  // is left.
  drv.fill(kEd, "txtNum", "1300");
  drv.fill(kEd, "txtName", "tea 3");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtName"), "TEA 3");
  m().LockLetter = "L";
  drv.focus(kEd, "txtName");
  EXPECT_TRUE(ed().txtName.Locked());
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "");
  EXPECT_EQ(drv.value(kEd, "Check1"), 0) << "another window's letter does not tick the window's LOCK";
  // Focusing the name uses the letter up: it locks the box once and is reset to a space.
  EXPECT_EQ(m().LockLetter, " ");
}

// ---------------------------------------------------------------- brew modes

TEST_F(IcedTeaFields, DoubleClicksOpenTheIcedTeaTimes) {
  struct Opening {
    R button, display, minutes, seconds;
    const char* time;
  };
  // Both columns open with the same times. The file round trips rely on them: a Half pulse brew
  // set by double clicks alone is written as 30, 15 and 15 seconds.
  const Opening openings[] = {
      {R::PulseButton, R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec, "0:30"},
      {R::PulseButton, R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec, "0:15"},
      {R::PulseButton, R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec, "0:15"},
      {R::PreButton, R::PreOnDisplay, R::PreOnMin, R::PreOnSec, "0:05"},
      {R::PreButton, R::PreOffDisplay, R::PreOffMin, R::PreOffSec, "0:05"},
      {R::EasyPulseButton, R::EasyPulseDisplay, R::BrewMin, R::BrewSec, "0:00"},
  };
  for (int col = 0; col < 2; ++col) {
    for (const Opening& o : openings) {
      drv.setChanged(kEd, false);
      drv.run([] { frmTeaRecipe().Unload(); });
      preset("btnNumberedTea");
      drv.click(kEd, name(col, o.button));
      drv.dblClick(kEd, name(col, o.display));
      EXPECT_EQ(column(col).text(o.minutes) + ":" + column(col).text(o.seconds), o.time) << name(col, o.display);
      // The double click also moves the focus to the minutes, so a user can type over the opening
      // time at once.
      EXPECT_EQ(drv.focused(), std::string(kEd) + "." + name(col, o.minutes));
    }
  }
}

TEST_F(IcedTeaFields, OnlyTheFullLastOnBoxMarksAChangeOnAClick) {
  preset("btnNumberedTea");
  for (int col = 0; col < 2; ++col) {
    drv.click(kEd, name(col, R::PulseButton));
    // Cleared after the mode button and before the click under test, so that the flag read below
    // can come only from the click on the display box.
    drv.setChanged(kEd, false);
    drv.click(kEd, name(col, R::PulseLastOnDisplay));
    // The columns differ here: the same single click leaves Half unchanged and marks Full as
    // changed.
    EXPECT_EQ(drv.changed(kEd), col == 1) << name(col, R::PulseLastOnDisplay);
  }
}

}  // namespace
}  // namespace qv::icedtea_test
