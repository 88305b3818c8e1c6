// The iced editors' dilution boxes as a user meets them, on a small window of two
// columns bound to each editor's rows: the dilution pair and the dilution delay.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editors/dilution_delay_rules.h"
#include "editors/dilution_rules.h"
#include "editors/recipe_editor.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

// The three titles differ only in blanks and letter case, and the tables tell them apart: this one
// goes with every refusal of the dilution pair, kZelk with the delay's refusals, kZELK with the
// five-second step message.
constexpr const char* kTwoBlanks = "ZELK  Quorvane System";
constexpr const char* kZelk = "Zelk Quorvane System";
constexpr const char* kZELK = "ZELK Quorvane System";

// An entry that names no starting value for its partner box relies on the texts given here. The
// seconds entry "7", for example, is judged against the "0" minutes of this table. The volume and
// drip rows take no dilution entry; they let a test see that the batch stays on.
constexpr BatchControlSpec kHalf[] = {
    {R::VolumeOunces, "txtSmallVol", "80.0", 5},
    {R::VolumeLiters, "txtSmallLiters", "2.37", 6},
    {R::DilutionOunces, "txtHalfDilutionVol", "0.0", 5},
    {R::DilutionLiters, "txtHalfDilutionLiters", "0.00", 5},
    {R::DilutionDelayMin, "txtHalfBatchDilutionDlyMin", "0", 1},
    {R::DilutionDelayColon, "lblHalfDelay"},
    {R::DilutionDelaySec, "txtHalfBatchDilutionDlySec", "00", 2},
    {R::DripMin, "txtSmallDripMin", "0", 1},
    {R::DripColon, "lblHalfDrip"},
    {R::DripSec, "txtSmallDripSec", "55", 2},
};
// The tests find boxes by control name, so each name must differ from those of the other column.
// Apart from the names, only the drip time differs: 1:50 here, 0:55 there.
constexpr BatchControlSpec kFull[] = {
    {R::VolumeOunces, "txtMedVol", "80.0", 5},
    {R::VolumeLiters, "txtMedLiters", "2.37", 6},
    {R::DilutionOunces, "txtFullDilutionVol", "0.0", 5},
    {R::DilutionLiters, "txtFullDilutionLiters", "0.00", 5},
    {R::DilutionDelayMin, "txtFullBatchDilutionDlyMin", "0", 1},
    {R::DilutionDelayColon, "lblFullDelay"},
    {R::DilutionDelaySec, "txtFullBatchDilutionDlySec", "00", 2},
    {R::DripMin, "txtMedDripMin", "1", 1},
    {R::DripColon, "lblFullDrip"},
    {R::DripSec, "txtMedDripSec", "50", 2},
};
// Rows apart, so that a click lands on the box it aims at.
constexpr BatchGridLayout makeGrid() {
  BatchGridLayout g;
  // The row's enum value is the index into rowTop. Only the four rows used by the two columns are
  // placed; the others keep the layout's defaults.
  auto at = [&g](BatchRow row, int top) { g.rowTop[static_cast<std::size_t>(row)] = top; };
  at(BatchRow::Volume, 100);
  at(BatchRow::DilutionVolume, 130);
  at(BatchRow::DilutionDelay, 160);
  at(BatchRow::Drip, 190);
  return g;
}
constexpr BatchGridLayout kGrid = makeGrid();
const BatchColumnSpec kHalfColumn{400, kHalf};
const BatchColumnSpec kFullColumn{580, kFull};

// The span only views the caller's rows, so the array behind it has to outlive the profile. That
// is why the joined tables below are namespace constants and not temporaries.
constexpr RecipeEditorProfile profileWith(std::span<const FieldRuleRow> rows) {
  return {.caption = "Dilution rows",
          .numberPattern = "0000",
          .volumeCaptions = {"Brew Ounces", "Brew Liters"},
          .noNameWord = "NoName",
          .fields = rows,
          .brewModes = {}};
}
// The pair rows and the delay rows of one editor become a single table, so one window can exercise
// both sets.
constexpr auto kTeaRows = joinRows(kIcedTeaDilutionRows, kIcedTeaDilutionDelayRows);
constexpr auto kCoffeeRows = joinRows(kIcedCoffeeDilutionRows, kIcedCoffeeDilutionDelayRows);
// The profile is a template argument taken by reference, which needs an object with static
// storage. The two distinct objects also make the tea and coffee windows distinct types.
const RecipeEditorProfile kTeaProfile = profileWith(kTeaRows);
const RecipeEditorProfile kCoffeeProfile = profileWith(kCoffeeRows);

// Two columns, the editor's dilution and delay rows through the shared field
// binding; nothing else of an editor.
template <const RecipeEditorProfile& Profile>
class DilutionWindow : public RecipeEditorWindow {
 public:
  // Both columns are built after the base window, so the reference to it that they receive is
  // already usable, and before the constructor body hands their addresses to finishDesign.
  BatchColumn half{*this, kGrid, kHalfColumn};
  BatchColumn full{*this, kGrid, kFullColumn};
  explicit DilutionWindow(std::string name) : RecipeEditorWindow(std::move(name), Profile) {
    finishDesign({&half, &full}, nullptr, nullptr, {}, {});
  }
  // The base class's save, write and retrieve steps are stubbed to do nothing or report false,
  // which leaves the field rules as the only behaviour under test.
  bool cmdSave_Click() override { return false; }
  bool prepareSave() override { return false; }
  void cmdWrite_Click() override {}
  void cmdRetreive_Click() override {}
  bool resumeWriteAfterSave() override { return false; }
};
class TeaWindow : public DilutionWindow<kTeaProfile> {
 public:
  // The same constant names the window when it is built and addresses it through the driver, so
  // the two cannot drift apart.
  static constexpr const char* kName = "frmIcedTeaRows";
  TeaWindow() : DilutionWindow(kName) {}
};
class CoffeeWindow : public DilutionWindow<kCoffeeProfile> {
 public:
  static constexpr const char* kName = "frmIcedCoffeeRows";
  CoffeeWindow() : DilutionWindow(kName) {}
};

// One entry: the boxes as they stand, what is typed into one box, and what the boxes,
// the message and the focus are once that box is left with Tab.
struct Entry {
  const char* box;
  const char* typed;
  // Differs from what was typed where leaving the box rewrites it: seconds "5" become "05", and a
  // refused minute becomes "0".
  const char* after;
  // Null means the entry is accepted and no message is expected; the title is used only together
  // with a message.
  const char* message = nullptr;
  const char* title = nullptr;
  const char* partner = nullptr;  // the other box whose text matters
  // Null leaves the partner at its design text, while a null partnerAfter leaves its final text
  // unchecked.
  const char* partnerBefore = nullptr;
  const char* partnerAfter = nullptr;
  const char* focus = nullptr;  // nullptr: the refused box itself, or the next one
  // Set for the entries typed into a liters box; those for ounces and times run in English units.
  bool metric = false;
};

// W shown afresh in the given units, alone: the two windows lie in the same place.
template <class W>
W& fresh(Driver& drv, bool metric = false) {
  modPellicor().Units = metric ? kUnitsMetric : kUnitsEnglish;
  // Both windows are unloaded, whichever is wanted next, so that text from an earlier entry does
  // not carry over into the following one.
  drv.run([] {
    // Closing asks nothing.
    form<TeaWindow>().changeMark.clear();
    form<CoffeeWindow>().changeMark.clear();
    form<TeaWindow>().Unload();
    form<CoffeeWindow>().Unload();
  });
  return drv.start<W>();
}

template <class W>
void enter(Driver& drv, const Entry& e) {
  const char* kEd = W::kName;
  fresh<W>(drv, e.metric);
  if (e.partner && e.partnerBefore) {
    // The text is set directly, without the focus entering and leaving the partner. That lets a
    // value stand which its own check would refuse, such as 58 or "ab" seconds.
    drv.run([&] { static_cast<TextBox*>(form<W>().control(e.partner))->setText(e.partnerBefore); });
  }
  const std::string what = std::string(e.box) + " <- \"" + e.typed + "\"";
  // Must be announced before the Tab below, because leaving the box is what brings the message up.
  if (e.message) drv.expectBox(e.message, e.title);
  drv.fill(kEd, e.box, e.typed);
  // An empty string gives nothing to type, so Backspace is what empties the box.
  if (std::string(e.typed).empty()) drv.key(vbKeyBack);
  drv.tab();
  EXPECT_EQ(drv.text(kEd, e.box), e.after) << what;
  if (e.partner && e.partnerAfter) {
    EXPECT_EQ(drv.text(kEd, e.partner), e.partnerAfter) << what;
  }
  const std::string focused = drv.focused();
  // A focus named in the entry is compared exactly, message or not. Otherwise a message means the
  // focus is back on the box, and an accepted entry need only have let it go, so the tables do not
  // depend on the tab order.
  if (e.focus) {
    EXPECT_EQ(focused, std::string(kEd) + "." + e.focus) << what;
  } else if (e.message) {
    EXPECT_EQ(focused, std::string(kEd) + "." + e.box) << what << ": the focus returns to the refused box";
  } else {
    EXPECT_NE(focused, std::string(kEd) + "." + e.box) << what << ": an accepted entry lets the focus go";
  }
}

TEST(DilutionPair, ConvertsIntoItsTwinFirstAndRefusesOnlyItsOwnEntry) {
  const char* oz = "txtHalfDilutionVol";
  const char* l = "txtHalfDilutionLiters";
  // Liters come out with two decimals and ounces in half steps: 580 oz is about 17.153 l, shown as
  // 17.15, and 17.25 l is about 583.3 oz, shown as 583.5. That result passes the 580 limit, yet
  // the liters entry is accepted. Conversion precedes the check, so the refused 100.2 still leaves
  // 2.96 in its twin, and "tea" leaves .00.
  const Entry entries[] = {
      {oz, "580", "580", nullptr, nullptr, l, nullptr, "17.15"},
      {oz, "0", "0", nullptr, nullptr, l, nullptr, ".00"},  // no "OFF": no water is added
      {oz, "100.5", "100.5"},
      {oz, "-1", "-1", "Please Enter a Value Between 0.0 and 580.0 Ounces", kTwoBlanks},
      {oz, "580.5", "580.5", "Please Enter a Value Between 0.0 and 580.0 Ounces", kTwoBlanks},
      {oz, "100.2", "100.2", "Please Enter a Value In Increments of 0.5 Ounces", kTwoBlanks, l, nullptr, "2.96"},
      {oz, "tea", "tea", "Please Enter a Number Between 0.0 and 580.0 Ounces", kTwoBlanks, l, nullptr, ".00"},
      {l, "17.25", "17.25", nullptr, nullptr, oz, nullptr, "583.5", nullptr, true},  // the twin is not checked
      {l, "1.234", "1.234", nullptr, nullptr, oz, nullptr, "41.5", nullptr, true},
      {l, "0", "0", nullptr, nullptr, oz, nullptr, ".0", nullptr, true},
      {l, "17.3", "17.3", "Please Enter a Value Between 0.00 and 17.25 Liters", kTwoBlanks, nullptr, nullptr, nullptr,
       nullptr, true},
      {l, "x", "x", "Please Enter a Number Between 0.00 and 17.25 Liters", kTwoBlanks, oz, nullptr, ".0", nullptr,
       true},
      {"txtFullDilutionLiters", "9.11", "9.11", nullptr, nullptr, "txtFullDilutionVol", nullptr, "308.0", nullptr,
       true},
      {"txtFullDilutionVol", "-0.5", "-0.5", "Please Enter a Value Between 0.0 and 580.0 Ounces", kTwoBlanks},
  };
  Driver drv;
  for (const Entry& e : entries) enter<TeaWindow>(drv, e);
  // Iced coffee's rows refuse alike.
  enter<CoffeeWindow>(drv, entries[6]);
  // Entries are picked by position: 6 is the ounces text "tea" and 10 is 17.3 liters, just over
  // the limit. A row inserted above them would change which cases coffee runs.
  enter<CoffeeWindow>(drv, entries[10]);
}

TEST(DilutionPair, NeitherValueSwitchesTheBatchOff) {
  const char* kEd = TeaWindow::kName;
  Driver drv;
  TeaWindow& w = fresh<TeaWindow>(drv);
  drv.fill(kEd, "txtHalfDilutionVol", "0");
  drv.tab();
  // A drip box still showing and a volume still at 80.0 are the signs that zero dilution left the
  // batch on.
  EXPECT_TRUE(w.half.box(R::DripMin).Visible());
  EXPECT_EQ(w.half.text(R::VolumeOunces), "80.0");
}

TEST(DilutionPair, EachEditorsHints) {
  const char* tea = TeaWindow::kName;
  const char* coffee = CoffeeWindow::kName;
  Driver drv;
  fresh<TeaWindow>(drv, true);
  drv.focus(tea, "txtHalfDilutionLiters");
  // The hints are compared to the letter: tea's lower limit for liters reads 0.0, where coffee's
  // reads 0.00.
  EXPECT_EQ(drv.text(tea, "lblPrompt"), "Enter a Volume Between 0.0 And 17.25 Liters");
  fresh<CoffeeWindow>(drv, true);
  drv.focus(coffee, "txtFullDilutionLiters");
  EXPECT_EQ(drv.text(coffee, "lblPrompt"), "Enter a Volume Between 0.00 And 17.25 Liters");
  fresh<CoffeeWindow>(drv);
  drv.focus(coffee, "txtFullDilutionVol");
  EXPECT_EQ(drv.text(coffee, "lblPrompt"), "Enter a Volume Between 0.0 And 580.0 Ounces");
}

TEST(DilutionDelay, NineFiftyFiveAtMostFromEitherBoxInFiveSecondSteps) {
  const char* min = "txtHalfBatchDilutionDlyMin";
  const char* sec = "txtHalfBatchDilutionDlySec";
  const char* range = "Time Entered Must Be Between 0:00 and 9:55";
  const char* past = "Please Enter a Time Between 0:00 and 9:55 For Dilution Time";
  const char* step = "Time Entered Must Be In 5 Second Increments";
  // The order of the checks shows in the seconds rows. 9:56 breaks both the range and the step,
  // and gets the range message with its text kept; 3:58 is within range, so the step message comes
  // and the box turns to 00. For minutes, 9 is refused over 58 seconds and falls to 0 while the 58
  // stays, but unreadable seconds do not hold it back.
  const Entry entries[] = {
      // Minutes: a digit; 9 only while the seconds are 55 or less; the seconds stay.
      {min, "9", "9", nullptr, nullptr, sec, "55", "55"},
      {min, "9", "0", past, kZelk, sec, "58", "58"},
      {min, "x", "0", "Please Enter a Number Between 0 and 9 For Dilution Minutes", kZelk},
      {min, "", "0", "Please Enter a Number Between 0 and 9 For Dilution Minutes", kZelk},
      {min, "9", "9", nullptr, nullptr, sec, "ab", "ab"},  // a seconds box waiting for its correction
      // Seconds: refusals keep the text; the step message corrects and keeps the focus.
      {sec, "56", "56", range, kZelk, min, "9", "9"},
      {sec, "55", "55", nullptr, nullptr, min, "9", "9"},
      {sec, "58", "00", step, kZELK, min, "3", "3", sec},
      {sec, "7", "00", step, kZELK, nullptr, nullptr, nullptr, sec},
      {sec, "5", "05"},
      {sec, "60", "60", "Seconds Entered May Not Be Greater Than 59", kZelk},
      {sec, "-5", "-5", range, kZelk},
      {sec, ".5", ".5", range, kZelk},
      {sec, "", "", range, kZelk},
      {"txtFullBatchDilutionDlySec", "57", "57", range, kZelk, "txtFullBatchDilutionDlyMin", "9", "9"},
      {"txtFullBatchDilutionDlyMin", "9", "0", past, kZelk, "txtFullBatchDilutionDlySec", "59", "59"},
  };
  Driver drv;
  for (const Entry& e : entries) enter<TeaWindow>(drv, e);
  enter<CoffeeWindow>(drv, entries[1]);
  // Again by position: entry 1 is 9 minutes over 58 seconds, and entry 7 is 58 seconds at 3
  // minutes, so coffee runs one range refusal and one step correction.
  enter<CoffeeWindow>(drv, entries[7]);
}

TEST(DilutionDelay, HintsAndSelection) {
  const char* kEd = TeaWindow::kName;
  Driver drv;
  TeaWindow& w = fresh<TeaWindow>(drv);
  drv.run([&] { w.full.box(R::DilutionDelaySec).setText("45"); });
  drv.focus(kEd, "txtFullBatchDilutionDlyMin");
  // The minutes and seconds hints give the same limits but differ in capitals, so one expected
  // string could not serve both.
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter A Time Between 0:00 And 9:55");
  drv.focus(kEd, "txtFullBatchDilutionDlySec");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter a Time Between 0:00 and 9:55");
  // Both characters of "45" are selected on entry, so typing replaces the old seconds.
  EXPECT_EQ(w.full.box(R::DilutionDelaySec).SelLength(), 2);
}

}  // namespace
}  // namespace qv
