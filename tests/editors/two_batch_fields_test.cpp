// The two-batch coffee editor's rows in the shared field and time rules, and its
// brew-mode table: where its limits, kinds, messages and titles differ from the
// three-batch editor's.
#include <gtest/gtest.h>

#include <string>

#include "editors/twobatch/two_batch_recipe.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmTwoBatchRecipe";
constexpr const char* kZelk = "Zelk Quorvane System";
constexpr const char* kZELK = "ZELK Quorvane System";
// Differs from kZELK by a second blank after the first word. A title is given with each expected
// message, so the constants must not be merged.
constexpr const char* kTwoBlanks = "ZELK  Quorvane System";

// Starts each test with English units, a recipe command and the window already shown. The command
// has to be staged before Show, as the window's activation goes by it.
class TwoBatchFields : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([] { frmTwoBatchRecipe().Show(); });
  }
  FrmTwoBatchRecipe& ed() { return frmTwoBatchRecipe(); }
  Driver drv;
};

struct FieldCase {
  const char* box;
  const char* button;   // the mode to set first; nullptr: none
  const char* display;  // the time to open first
  const char* typed;
  const char* message;  // nullptr: accepted
  const char* title;
  // Says whether the rule kept, reset or rewrote the entry, which the message alone does not tell.
  const char* after;    // the box's text once left
};

// Joins the fixture with a row parameter, so each row is a test of its own with a new driver and
// SetUp.
class TwoBatchFieldRow : public TwoBatchFields, public ::testing::WithParamInterface<FieldCase> {};

// Opens the time if the row names one, types, then leaves the box by asking for the focus on
// txtName. Only the box's final text is checked, not where the focus ends.
TEST_P(TwoBatchFieldRow, RefusesOrRewritesAsItsRowSays) {
  const FieldCase& c = GetParam();
  if (c.button) drv.click(kEd, c.button);
  if (c.display) drv.dblClick(kEd, c.display);
  drv.fill(kEd, c.box, c.typed);
  // Announced after typing and before leaving, since the check runs when the box loses the focus.
  if (c.message) drv.expectBox(c.message, c.title);
  // A refusal takes the focus back, so leaving is asked for, not required to land.
  drv.run([&] { ed().txtName.SetFocus(); });
  EXPECT_EQ(drv.text(kEd, c.box), c.after);
}

// Refused minutes fall back to "0", refused seconds and volumes keep their text, and a floor
// correction writes "05". The gate is checked before it is rounded: 0.39 is refused although it
// would round to 0.4. Its halves go by decimal digits, so 2.45 gives 2.4 and 2.35 also gives 2.4;
// 2.45 as a double lies slightly above the half and would round to 2.5. The limits themselves are
// allowed: 224 ounces pass, 224.5 do not.
INSTANTIATE_TEST_SUITE_P(
    Rows, TwoBatchFieldRow,
    ::testing::Values(
        // The 0:05 floor only on pre-infusion and pulse-off seconds; first-on and last-on are plain.
        FieldCase{"txtFSmallOnPulsSec", "cmdSmallPuls", "txtSmPulsFOn", "3", nullptr, nullptr, "03"},
        FieldCase{"txtLMedOnPulsSec", "cmdMedPuls", "txtMedPulsLOn", "4", nullptr, nullptr, "04"},
        FieldCase{"txtSmallOffPulsSec", "cmdSmallPuls", "txtSmPulsOff", "3",
                  "Time Entered Must Be Between 0:05 and 4:00", kZELK, "05"},
        FieldCase{"txtFMedOnPreSec", "cmdMedPre", "txtMedPreFOn", "4", "Time Entered Must Be Between 0:05 and 4:00",
                  kZELK, "05"},
        FieldCase{"txtLMedOnPulsSec", "cmdMedPuls", "txtMedPulsLOn", "x",
                  "Time Entered Must Be Between 0:00 and 4:00", kZelk, "x"},
        FieldCase{"txtMedOffPulsSec", "cmdMedPuls", "txtMedPulsOff", "x",
                  "Time Entered Must Be Between 0:05 and 4:00", kZelk, "x"},
        // Minute messages per box.
        FieldCase{"txtSmallOffPulsMin", "cmdSmallPuls", "txtSmPulsOff", "7",
                  "Please Enter 0:00 For Off Or A Time Between 0:05 And 4:00", kZelk, "0"},
        FieldCase{"txtLSmallOnPulsMin", "cmdSmallPuls", "txtSmPulsLOn", "x",
                  "Enter 0:00 For Off Or A Time Between 0:05 And 4:00", kZelk, "0"},
        FieldCase{"txtLSmallOnPulsMin", "cmdSmallPuls", "txtSmPulsLOn", "7",
                  "Please Enter a Value Between 0 and 4 For Pulse Brew Minutes", kZelk, "0"},
        FieldCase{"txtMedOffPulsMin", "cmdMedPuls", "txtMedPulsOff", "x", "Enter A Time Between 0:05 And 4:00", kZelk,
                  "0"},
        FieldCase{"txtMedOffPulsMin", "cmdMedPuls", "txtMedPulsOff", "7",
                  "Enter 0:00 For Off Or A Time Between 0:05 And 4:00", kZelk, "0"},
        FieldCase{"txtLMedOnPulsMin", "cmdMedPuls", "txtMedPulsLOn", "x",
                  "Please Enter a Number Between 0 and 4 For Pulse Brew Minutes", kZelk, "0"},
        FieldCase{"txtSmallOffPreMin", "cmdSmallPre", "txtSmPreOff", "5",
                  "Please Enter a Value Between 0 and 4 For PreInfusion Minutes", kZelk, "0"},
        // Drip-out tops at 5 minutes, in 5-second steps.
        FieldCase{"txtMedDripMin", nullptr, nullptr, "6", "Please Enter a Value Between 0 and 5 For Drip Time Minutes",
                  kZelk, "0"},
        FieldCase{"txtSmallDripSec", nullptr, nullptr, "7", "Time Entered Must Be In 5 Second Increments", kZELK,
                  "00"},
        // Volumes 10 to 224 oz, the Half ounce box titled as the liters boxes are.
        FieldCase{"txtSmallVol", nullptr, nullptr, "224.5", "Please Enter a Value No Greater Than 224 Oz.",
                  kTwoBlanks, "224.5"},
        FieldCase{"txtMedVol", nullptr, nullptr, "224.5", "Please Enter a Value No Greater Than 224 Oz.", kZelk,
                  "224.5"},
        FieldCase{"txtMedVol", nullptr, nullptr, "abc", "Please Enter a Number Between 10.0 and 224.0 Ounces", kZelk,
                  "abc"},
        FieldCase{"txtSmallVol", nullptr, nullptr, "224", nullptr, nullptr, "224"},
        // The gate rounds an exact half to the even tenth as its digits read.
        FieldCase{"txtSmallGate", nullptr, nullptr, "2.45", nullptr, nullptr, "2.4"},
        FieldCase{"txtMedGate", nullptr, nullptr, "2.35", nullptr, nullptr, "2.4"},
        FieldCase{"txtMedGate", nullptr, nullptr, "2.46", nullptr, nullptr, "2.5"},
        FieldCase{"txtSmallGate", nullptr, nullptr, "0.44", nullptr, nullptr, "0.4"},
        FieldCase{"txtSmallGate", nullptr, nullptr, "0.39", "Please Enter A Time Between 0.4 And 99.9 Seconds", kZelk,
                  "0.39"},
        FieldCase{"txtMedCln", nullptr, nullptr, ".5", "Please Enter an Integer Value Between 0 and 30", kZelk, ".5"},
        FieldCase{"txtNum", nullptr, nullptr, "999", "Please Enter a Coffee Number From 1 To 998", kZelk, "999"},
        FieldCase{"txtNum", nullptr, nullptr, "7", nullptr, nullptr, "007"}));

// Leaving one volume box updates both staged values and the box of the other unit, in either
// direction. The refusal at the end shows the order: staging and conversion happen first, the
// limit check afterwards.
TEST_F(TwoBatchFields, LeavingAVolumeBoxStagesTheColumnsOuncesAndLiters) {
  drv.fill(kEd, "txtSmallVol", "64");
  drv.focus(kEd, "txtName");
  EXPECT_EQ(modPellicor().SmallOunces, 64.0f);
  // Compared exactly, so the editor has to do the same float multiplication. The product is about
  // 1.892, which the liters box shows as 1.89.
  EXPECT_EQ(modPellicor().SmallLiters, 64.0f * 0.02957f);
  EXPECT_EQ(drv.text(kEd, "txtSmallLiters"), "1.89");

  drv.click(kEd, "optMetric");
  drv.fill(kEd, "txtMedLiters", "2");
  drv.focus(kEd, "txtName");
  EXPECT_EQ(modPellicor().MediumLiters, 2.0f);
  // 2 liters divided by 0.02957 are about 67.64 ounces, or 135.27 half ounces. These are rounded
  // to 135, and half of that is the 67.5 shown in the ounce box.
  EXPECT_EQ(modPellicor().MediumOunces, 135.0f) << "half ounces";
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "67.5");

  drv.fill(kEd, "txtMedLiters", "6.62");
  drv.expectBox("Please Enter a Value No Greater Than 6.6 Liters", kTwoBlanks);
  drv.run([&] { ed().txtName.SetFocus(); });  // the refusal keeps the focus
  // 6.62 liters are about 447.75 half ounces, rounded to 448 and shown as 224.0. The liters are
  // refused even though the ounce box then shows a value its own limit allows.
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "224.0");
  EXPECT_EQ(modPellicor().MediumOunces, 448.0f) << "staged before the check";
}

TEST_F(TwoBatchFields, APulseTimeOpensAt040_010_005AndOnlyTheFullLastOnMarksOnAClick) {
  drv.click(kEd, "cmdSmallPuls");
  // All three displays belong to the one mode chosen above, so they can be opened in turn without
  // another button click. Each opening fills its pair and puts the focus on the minutes.
  for (auto [display, minutes, seconds, text] :
       {std::tuple{"txtSmPulsFOn", "txtFSmallOnPulsMin", "txtFSmallOnPulsSec", "40"},
        std::tuple{"txtSmPulsOff", "txtSmallOffPulsMin", "txtSmallOffPulsSec", "10"},
        std::tuple{"txtSmPulsLOn", "txtLSmallOnPulsMin", "txtLSmallOnPulsSec", "05"}}) {
    drv.dblClick(kEd, display);
    EXPECT_EQ(drv.text(kEd, minutes), "0") << display;
    EXPECT_EQ(drv.text(kEd, seconds), text) << display;
    EXPECT_EQ(drv.focused(), std::string("frmTwoBatchRecipe.") + minutes);
  }

  drv.click(kEd, "cmdMedPuls");
  // Cleared after the mode button, so that only the single clicks on the display boxes can set the
  // flag again.
  drv.setChanged(kEd, false);
  drv.click(kEd, "txtMedPulsOff");
  EXPECT_FALSE(drv.changed(kEd));
  drv.click(kEd, "txtMedPulsLOn");
  EXPECT_TRUE(drv.changed(kEd));
}

// Pulse brew and pre-infusion exclude each other in a column. Answering Yes clears the pulse
// times, here the first-on seconds to "00", and offers the pulse button again.
TEST_F(TwoBatchFields, APreInfusionOverPulseBrewClearsItAndTheEnterMovesOn) {
  drv.click(kEd, "cmdMedPuls");
  // Opening a pulse time gives the column something to clear; the question is expected at the
  // click on the pre-infusion button.
  drv.dblClick(kEd, "txtMedPulsFOn");
  drv.expectBox("PreInfusion Not Available When Pulse Brew is Enabled. \rWould You Like To Clear Pulse Brew Times "
                "and Set PreInfusion?",
                kZELK, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdMedPre");
  EXPECT_EQ(drv.text(kEd, "txtFMedOnPulsSec"), "00");
  EXPECT_TRUE(drv.visible(kEd, "cmdMedPuls"));
  // The focus ends on the pre-infusion's off display, not on the button that was clicked.
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtMedPreOff");
}

}  // namespace
}  // namespace qv
