// The hot-tea editor's rows in the shared field and time rules, and its brew-mode
// table: where its number rule, messages and starting times differ from the
// two-batch editor's.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "editors/hottea/hot_tea_recipe.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::Driver;

constexpr const char* kEd = "frmHotTeaRecipe";
// The three titles differ only in letter case or in a doubled blank, so each row has to name the
// exact one its message carries; folding them into one constant would lose that difference.
constexpr const char* kZelk = "Zelk Quorvane System";
constexpr const char* kZELK = "ZELK Quorvane System";
constexpr const char* kTwoBlanks = "ZELK  Quorvane System";
constexpr const char* kNumberRange = "Please Enter a Coffee Number From 1 To 999";
constexpr const char* kOffMinutes = "Enter A Time Between 0:05 And 4:00";

// Each test starts with the editor already shown, in English units and on the plain recipe
// command. The parameterized rows reuse this same start through HotTeaFieldRow.
class HotTeaFields : public ::testing::Test {
 protected:
  void SetUp() override {
    // Units and command are module state that outlives a window, so both are set before Show, and
    // the editor opens with them in place.
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([] { frmHotTeaRecipe().Show(); });
  }
  FrmHotTeaRecipe& ed() { return frmHotTeaRecipe(); }
  Driver drv;
};

// One entry typed into one box and what leaving that box does to it. When message is nullptr the
// title is not read, so accepted rows leave both null.
struct FieldCase {
  const char* box;
  const char* button;   // the mode to set first; nullptr: none
  const char* display;  // the time to open first
  const char* typed;
  const char* message;  // nullptr: accepted
  const char* title;
  const char* after;    // the box's text once left
};

class HotTeaFieldRow : public HotTeaFields, public ::testing::WithParamInterface<FieldCase> {};

// Sets the mode, opens the time, types, then moves the focus away, since it is leaving the box
// that runs its check. For "7" in txtLSmallOnPulsMin: cmdSmallPuls is clicked, txtSmPulsLOn
// double-clicked, 7 typed, the 0 to 4 message expected, and the box ends at "0".
TEST_P(HotTeaFieldRow, RefusesOrRewritesAsItsRowSays) {
  const FieldCase& c = GetParam();
  if (c.button) drv.click(kEd, c.button);
  if (c.display) drv.dblClick(kEd, c.display);
  drv.fill(kEd, c.box, c.typed);
  // The answer has to be queued before the focus moves, because the message comes up during that
  // move.
  if (c.message) drv.expectBox(c.message, c.title);
  drv.run([&] { ed().txtName.SetFocus(); });
  // A refused entry may stay as typed ("224.5") or be replaced ("7" minutes becomes "0"), and an
  // accepted one may be padded ("1" becomes "001"), so the text is compared in every row.
  EXPECT_EQ(drv.text(kEd, c.box), c.after);
}

// Seconds are judged together with their minutes: 3 in an off time makes 0:03, below 0:05, and is
// put back to "05", while the same 3 in a first-on time passes as "03". Drip seconds go by fives:
// 15 passes, 7 is refused and becomes "00".
INSTANTIATE_TEST_SUITE_P(
    Rows, HotTeaFieldRow,
    ::testing::Values(
        // The number: at least 1, no bound but the Integer's, the texts naming 999.
        FieldCase{"txtNum", nullptr, nullptr, "1", nullptr, nullptr, "001"},
        FieldCase{"txtNum", nullptr, nullptr, "999", nullptr, nullptr, "999"},
        FieldCase{"txtNum", nullptr, nullptr, "9999", nullptr, nullptr, "9999"},
        FieldCase{"txtNum", nullptr, nullptr, "2004", nullptr, nullptr, "2004"},
        FieldCase{"txtNum", nullptr, nullptr, "0", kNumberRange, kZelk, "0"},
        FieldCase{"txtNum", nullptr, nullptr, "-1", kNumberRange, kZelk, "-1"},
        FieldCase{"txtNum", nullptr, nullptr, "", kNumberRange, kZelk, ""},
        FieldCase{"txtNum", nullptr, nullptr, "1.5", "Please Enter an Integer Value From 1 To 999", kZelk, "1.5"},
        FieldCase{"txtNum", nullptr, nullptr, "1E9", kNumberRange, kZelk, "1E9"},
        // The three minute boxes with their own texts.
        FieldCase{"txtLSmallOnPulsMin", "cmdSmallPuls", "txtSmPulsLOn", "x",
                  "Please Enter a Number Between 0 and 4 For Pulse Brew Minutes", kZelk, "0"},
        FieldCase{"txtLSmallOnPulsMin", "cmdSmallPuls", "txtSmPulsLOn", "7",
                  "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes", kZelk, "0"},
        FieldCase{"txtMedOffPulsMin", "cmdMedPuls", "txtMedPulsOff", "x", kOffMinutes, kZelk, "0"},
        FieldCase{"txtMedOffPulsMin", "cmdMedPuls", "txtMedPulsOff", "7", kOffMinutes, kZelk, "0"},
        FieldCase{"txtSmallOffPulsMin", "cmdSmallPuls", "txtSmPulsOff", "x", kOffMinutes, kZelk, "0"},
        FieldCase{"txtSmallOffPulsMin", "cmdSmallPuls", "txtSmPulsOff", "7", kOffMinutes, kZelk, "0"},
        // The others as the two-batch editor's namesakes.
        FieldCase{"txtLMedOnPulsMin", "cmdMedPuls", "txtMedPulsLOn", "x",
                  "Please Enter a Number Between 0 and 4 For Pulse Brew Minutes", kZelk, "0"},
        FieldCase{"txtFMedOnPreMin", "cmdMedPre", "txtMedPreFOn", "5",
                  "Please Enter a Value Between 0 and 4 For PreInfusion Minutes", kZelk, "0"},
        FieldCase{"txtSmallOffPulsSec", "cmdSmallPuls", "txtSmPulsOff", "3",
                  "Time Entered Must Be Between 0:05 and 4:00", kZELK, "05"},
        FieldCase{"txtMedOffPreSec", "cmdMedPre", "txtMedPreOff", "4", "Time Entered Must Be Between 0:05 and 4:00",
                  kZELK, "05"},
        FieldCase{"txtFSmallOnPulsSec", "cmdSmallPuls", "txtSmPulsFOn", "3", nullptr, nullptr, "03"},
        FieldCase{"txtMedDripSec", nullptr, nullptr, "15", nullptr, nullptr, "15"},
        FieldCase{"txtSmallDripSec", nullptr, nullptr, "7", "Time Entered Must Be In 5 Second Increments", kZELK,
                  "00"},
        // The Full ounce box's own over-the-limit text; the Half one keeps the two-batch text.
        FieldCase{"txtMedVol", nullptr, nullptr, "224.5", "Please Enter a Value No Greater Than 224.0 Ounces", kZelk,
                  "224.5"},
        FieldCase{"txtSmallVol", nullptr, nullptr, "224.5", "Please Enter a Value No Greater Than 224 Oz.",
                  kTwoBlanks, "224.5"},
        FieldCase{"txtMedByp", nullptr, nullptr, "91", "Please Enter a Value Between 0 and 90 For Bypass", kZelk,
                  "91"}));

TEST_F(HotTeaFields, TheNumberBoxHintNames999AndThePresetStaysWithoutAMessage) {
  drv.focus(kEd, "txtNum");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter a Coffee Number Between 001 and 999");
  // The text is set from code and the box locked in the same run, so the box is already locked
  // when the focus leaves it.
  drv.run([&] {
    ed().txtNum.setText("2004");
    ed().txtNum.setLocked(true);
  });
  drv.focus(kEd, "txtName");
  EXPECT_EQ(drv.text(kEd, "txtNum"), "2004");
  // The focus resting in txtName shows that leaving the number box was not refused.
  EXPECT_EQ(drv.focused(), "frmHotTeaRecipe.txtName");
}

TEST_F(HotTeaFields, APulseTimeOpensAt030_015_015AndPreInfusionStillAt005) {
  drv.click(kEd, "cmdMedPuls");
  for (auto [display, minutes, seconds, text] :
       {std::tuple{"txtMedPulsFOn", "txtFMedOnPulsMin", "txtFMedOnPulsSec", "30"},
        std::tuple{"txtMedPulsOff", "txtMedOffPulsMin", "txtMedOffPulsSec", "15"},
        std::tuple{"txtMedPulsLOn", "txtLMedOnPulsMin", "txtLMedOnPulsSec", "15"}}) {
    // Nothing is typed after the double-click, so the minute and second boxes show the starting
    // time itself, such as 0 and 30 for the first on time.
    drv.dblClick(kEd, display);
    EXPECT_EQ(drv.text(kEd, minutes), "0") << display;
    EXPECT_EQ(drv.text(kEd, seconds), text) << display;
  }
  // Moves to the other column and the other mode within the same window, so the pulse times opened
  // before must not carry over into the pre-infusion start.
  drv.click(kEd, "cmdSmallPre");
  drv.dblClick(kEd, "txtSmPreFOn");
  EXPECT_EQ(drv.text(kEd, "txtFSmallOnPreSec"), "05");
}

}  // namespace
}  // namespace qv
