// The iced-coffee editor's rows in the shared field and time rules and its brew-mode
// table, where they differ from the iced-tea editor's: the Half pulse-off floor,
// pulse pairs up to 4:00, each batch's volume texts, the gate's rounding, the locked
// number box; and the window-wide switches of its profile.
#include <gtest/gtest.h>

#include <string>

#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;

constexpr const char* kEd = kIcedCoffeeWindowName;
// The message boxes title themselves in three spellings, which differ in capitals or in one blank.
// They are kept apart so that a row can name exactly the one its box shows.
constexpr const char* kZelk = "Zelk Quorvane System";
constexpr const char* kZELK = "ZELK Quorvane System";
constexpr const char* kTwoBlanks = "ZELK  Quorvane System";

class IcedCoffeeFields : public ::testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // Units and command live in the shared module and outlast a window, so they are set back before
  // the editor starts. Unloading first gives each test the design's texts and brew modes instead
  // of those the last test left.
  void fresh() {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.setChanged(kEd, false);  // closing asks nothing
    drv.run([] { frmIcedCoffeeRecipe().Unload(); });
    drv.start<FrmIcedCoffeeRecipe>();
  }
  test::Driver drv;
};

// One entry: the mode to open first (its button, then the display box), the boxes
// as they stand, what is typed into one box, and what follows when it is left.
struct Entry {
  // The fields from message on default to null, so a row for an entry that is simply accepted or
  // rewritten can stop after the expected text.
  const char* what;
  const char* button;   // nullptr: a box always open
  const char* display;
  const char* box;
  const char* typed;
  const char* after;
  // Null means that no message box is expected.
  const char* message = nullptr;
  const char* title = nullptr;
  const char* partner = nullptr;  // the pair's other box, or a twin
  // Null leaves the partner as the window has it; likewise a null partnerAfter leaves its final
  // text unchecked.
  const char* partnerBefore = nullptr;
  const char* partnerAfter = nullptr;
  const char* focus = nullptr;  // nullptr: the refused box itself, or on past it
};
void PrintTo(const Entry& e, std::ostream* out) { *out << e.what; }

class IcedCoffeeEntry : public IcedCoffeeFields, public ::testing::WithParamInterface<Entry> {};

// The order is that of a user: open the mode, have the partner box in place, type, leave. The rule
// runs on leaving, so the text, the partner and the focus are read after the Tab.
TEST_P(IcedCoffeeEntry, IsRefusedOrRewrittenAsItsRowSays) {
  const Entry& e = GetParam();
  if (e.button) {
    // The brew-mode button comes first and the double-click on the display box second; together
    // they open the minutes and seconds boxes the row types into.
    drv.click(kEd, e.button);
    drv.dblClick(kEd, e.display);
  }
  // The partner's text is set on the control, not typed, so the focus never enters that box and
  // its own leaving rule does not rewrite the value the row needs.
  if (e.partner && e.partnerBefore)
    drv.run([&] { static_cast<TextBox*>(frmIcedCoffeeRecipe().control(e.partner))->setText(e.partnerBefore); });
  // Announced before the typing, because the box comes up inside the Tab below and needs its
  // answer ready.
  if (e.message) drv.expectBox(e.message, e.title);
  drv.fill(kEd, e.box, e.typed);
  // An empty entry has no characters to type, so Backspace does the emptying, as a user would.
  if (std::string(e.typed).empty()) drv.key(vbKeyBack);
  drv.tab();
  EXPECT_EQ(drv.text(kEd, e.box), e.after);
  if (e.partner && e.partnerAfter) {
    EXPECT_EQ(drv.text(kEd, e.partner), e.partnerAfter);
  }
  const std::string focused = drv.focused();
  // Three outcomes: a row may name the box that gets the focus, as when a floor rewrites the
  // seconds and sends the user to the minutes; a plain refusal returns to the box left; an
  // accepted entry must not hold the user there.
  if (e.focus) {
    EXPECT_EQ(focused, std::string(kEd) + "." + e.focus);
  } else if (e.message) {
    EXPECT_EQ(focused, std::string(kEd) + "." + e.box) << "the focus returns to the refused box";
  } else {
    EXPECT_NE(focused, std::string(kEd) + "." + e.box) << "an accepted entry lets the focus go";
  }
}

// This text also goes with the Half pulse-off box, which is rewritten to 0:10, not 0:05.
constexpr const char* kFloorRange = "Time Entered Must Be Between 0:05 and 4:00";

// Limits are taken from both sides. In Half 3 seconds off becomes 10 with a message, yet 5 stands
// as 05: the 10 replaces what is too short and is no lower limit itself. A pair over its ceiling
// is cut in silence, 4:30 to 4:00 and 10:30 to 10:00, whichever half was typed last. Ounces below
// 10 turn to OFF without a message, while 192.5 is refused and stays for correction. The gate
// rounds 2.45 to 2.4 and 2.55 to 2.6.
INSTANTIATE_TEST_SUITE_P(
    Rows, IcedCoffeeEntry,
    ::testing::Values(
        // The pulse off floor: 0:10 in Half, 0:05 in Full, under the same message.
        Entry{"HalfOffFloorIsTen", "cmdSmallPuls", "txtSmPulsOff", "txtSmallOffPulsSec", "3", "10", kFloorRange, kZELK,
              "txtSmallOffPulsMin", nullptr, "0", "txtSmallOffPulsMin"},
        Entry{"FullOffFloorIsFive", "cmdMedPuls", "txtMedPulsOff", "txtMedOffPulsSec", "3", "05", kFloorRange, kZELK,
              "txtMedOffPulsMin", nullptr, "0", "txtMedOffPulsMin"},
        Entry{"OffFiveSecondsStand", "cmdSmallPuls", "txtSmPulsOff", "txtSmallOffPulsSec", "5", "05"},
        Entry{"HalfOffMinuteWords", "cmdSmallPuls", "txtSmPulsOff", "txtSmallOffPulsMin", "5", "0",
              "Please Enter A Time Between 0:05 And 4:00", kZelk},
        Entry{"FullOffMinuteWords", "cmdMedPuls", "txtMedPulsOff", "txtMedOffPulsMin", "x", "0",
              "Enter A Time Between 0:05 And 4:00", kZelk},
        // The on times: no floor, up to 4:00, 1:30 kept.
        Entry{"HalfFirstOnThreeSeconds", "cmdSmallPuls", "txtSmPulsFOn", "txtFSmallOnPulsSec", "3", "03"},
        Entry{"FullLastOnThreeSeconds", "cmdMedPuls", "txtMedPulsLOn", "txtLMedOnPulsSec", "3", "03"},
        Entry{"FullFirstOnOneThirtyStays", "cmdMedPuls", "txtMedPulsFOn", "txtFMedOnPulsMin", "1", "1", nullptr,
              nullptr, "txtFMedOnPulsSec", "30", "30"},
        Entry{"FullFirstOnFourThirtyIsFour", "cmdMedPuls", "txtMedPulsFOn", "txtFMedOnPulsMin", "4", "4", nullptr,
              nullptr, "txtFMedOnPulsSec", "30", "00"},
        Entry{"HalfFirstOnSecondsAtFour", "cmdSmallPuls", "txtSmPulsFOn", "txtFSmallOnPulsSec", "30", "00", nullptr,
              nullptr, "txtFSmallOnPulsMin", "4", "4"},
        Entry{"FullFirstOnLetterTwoBlanks", "cmdMedPuls", "txtMedPulsFOn", "txtFMedOnPulsMin", "x", "0",
              "Please Enter  A Time Between 0:05 And 4:00", kZelk},
        Entry{"FullFirstOnFiveTwoBlanks", "cmdMedPuls", "txtMedPulsFOn", "txtFMedOnPulsMin", "5", "0",
              "Please Enter  A Time Between 0:00 And 4:00", kZelk},
        Entry{"HalfFirstOnFive", "cmdSmallPuls", "txtSmPulsFOn", "txtFSmallOnPulsMin", "5", "0",
              "Please Enter A Time Between 0:00 And 4:00", kZelk},
        Entry{"HalfLastOnSeven", "cmdSmallPuls", "txtSmPulsLOn", "txtLSmallOnPulsMin", "7", "0",
              "Please Enter a Value Between 0 and 4", kZelk},
        Entry{"LastOnHalfSecond", "cmdSmallPuls", "txtSmPulsLOn", "txtLSmallOnPulsSec", ".5", ".5",
              "Time Entered Must Be Between 0:00 and 4:00", kZelk},
        // Pre-infusion as iced tea: the floor to 0:05.
        Entry{"PreOnFloor", "cmdMedPre", "txtMedPreFOn", "txtFMedOnPreSec", "2", "05", kFloorRange, kZELK, nullptr,
              nullptr, nullptr, "txtFMedOnPreMin"},
        // Drip-out and Easy Pulse.
        Entry{"DripOffTheGrid", nullptr, nullptr, "txtMedDripSec", "7", "00", "Time Entered Must Be In 5 Second Increments",
              kZELK, nullptr, nullptr, nullptr, "txtMedDripMin"},
        Entry{"EasyPulseTenMinutes", "cmdSmallEasyPulse", "txtSmallEasyPulse", "txtSmallBrewMin", "10", "10", nullptr,
              nullptr, "txtSmallBrewSec", "30", "00"},
        // Each batch's volume texts.
        Entry{"HalfOuncesTooMuch", nullptr, nullptr, "txtSmallVol", "192.5", "192.5",
              "Please Enter a Value No Greater Than 192.0 Ounces", kTwoBlanks},
        Entry{"FullOuncesTooMuch", nullptr, nullptr, "txtMedVol", "192.5", "192.5",
              "Please Enter a Value No Greater Than 192 Oz.", kZelk},
        Entry{"FullOuncesOffTheHalfOunce", nullptr, nullptr, "txtMedVol", "10.25", "10.25",
              "Please Enter a Value In Increments of 0.5 Ounces", kZelk},
        Entry{"HalfOuncesWord", nullptr, nullptr, "txtSmallVol", "off", "off",
              "Please Enter a Number Between 10.0 and 192.0 Ounces", kTwoBlanks},
        Entry{"OuncesAtTheBottom", nullptr, nullptr, "txtSmallVol", "10", "10", nullptr, nullptr, "txtSmallLiters",
              nullptr, ".30"},
        Entry{"OuncesBelowTheBottom", nullptr, nullptr, "txtSmallVol", "9.5", "OFF"},
        Entry{"OuncesAtTheTop", nullptr, nullptr, "txtSmallVol", "192", "192", nullptr, nullptr, "txtSmallLiters",
              nullptr, "5.68"},
        // Gate: tenths, an exact half to the even tenth; clean-out: whole seconds.
        Entry{"GateHalfDown", nullptr, nullptr, "txtSmallGate", "2.45", "2.4"},
        Entry{"GateHalfUp", nullptr, nullptr, "txtMedGate", "2.55", "2.6"},
        Entry{"GateToTen", nullptr, nullptr, "txtMedGate", "9.99", "10"},
        Entry{"GateLeadingPoint", nullptr, nullptr, "txtSmallGate", ".4", "0.4"},
        Entry{"GateTooShort", nullptr, nullptr, "txtSmallGate", "0.39", "0.39",
              "Please Enter A Time Between 0.4 And 99.9 Seconds", kZelk},
        Entry{"GateEmpty", nullptr, nullptr, "txtMedGate", "", "", "Please Enter A Time Between 0.4 And 99.9 Seconds",
              kZelk},
        Entry{"CleanOutFraction", nullptr, nullptr, "txtSmallCln", ".5", ".5",
              "Please Enter an Integer Value Between 0 and 30", kZelk},
        Entry{"CleanOutTooLong", nullptr, nullptr, "txtMedCln", "31", "31",
              "Please Enter a Number Between 0 and 30 For Clean-Out Time", kZelk},
        Entry{"CleanOutLeadingZero", nullptr, nullptr, "txtMedCln", "07", "7"}),
    [](const ::testing::TestParamInfo<Entry>& p) { return std::string(p.param.what); });

// Both boxes stop at 6 liters but word it differently, so each refusal is announced with its own
// text.
TEST_F(IcedCoffeeFields, TheLitersBoxesWordTheirCeilingEachTheirOwnWay) {
  drv.click(kEd, "optMetric");
  drv.expectBox("Please Enter a Value No Greater Than 6.0 Liters", kTwoBlanks);
  drv.fill(kEd, "txtSmallLiters", "6.01");
  drv.tab();
  // The refused 6.01 holds the focus, so it is corrected to 6 before the test can go on. That also
  // shows the ceiling itself is allowed.
  drv.fill(kEd, "txtSmallLiters", "6");
  drv.tab();
  drv.expectBox("Please Enter a Value No Greater Than and 6 Liters", kTwoBlanks);
  drv.fill(kEd, "txtMedLiters", "6.01");
  drv.tab();
  drv.fill(kEd, "txtMedLiters", "6");
  drv.tab();
  // 6 liters is about 202.9 ounces, and the twin shows 203.0. That is above the 192 the ounce
  // boxes accept when typed into, so the twin's text is not held to that limit.
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "203.0");
}

// The rows run in one window and build on each other. A null button means that the mode opened by
// an earlier row is still on; moving or removing a row can leave a later one without its mode.
TEST_F(IcedCoffeeFields, DoubleClicksOpenTheEditorsOwnTimes) {
  struct Opening {
    const char* button;
    const char* display;
    const char* minutes;
    const char* seconds;
    // Minutes and seconds joined by a colon, as the two boxes show them.
    const char* expected;
  };
  const Opening openings[] = {
      {"cmdSmallPuls", "txtSmPulsFOn", "txtFSmallOnPulsMin", "txtFSmallOnPulsSec", "0:05"},
      {nullptr, "txtSmPulsOff", "txtSmallOffPulsMin", "txtSmallOffPulsSec", "0:10"},
      {nullptr, "txtSmPulsLOn", "txtLSmallOnPulsMin", "txtLSmallOnPulsSec", "0:15"},
      {"cmdMedPuls", "txtMedPulsFOn", "txtFMedOnPulsMin", "txtFMedOnPulsSec", "0:45"},
      {nullptr, "txtMedPulsOff", "txtMedOffPulsMin", "txtMedOffPulsSec", "0:10"},
      {nullptr, "txtMedPulsLOn", "txtLMedOnPulsMin", "txtLMedOnPulsSec", "0:15"},
      {"cmdMediumEasyPulse", "txtMediumEasyPulse", "txtMediumBrewMin", "txtMediumBrewSec", "3:00"},
  };
  // The Easy Pulse row comes last because it needs the Full pulse times opened by the three rows
  // before it: they are what makes the window ask. Yes clears them, and Easy Pulse can then open
  // at 3:00.
  for (const Opening& o : openings) {
    if (o.button) {
      // A pulse brew set in the batch gives way to Easy Pulse only after a question.
      if (std::string(o.button) == "cmdMediumEasyPulse")
        drv.expectBox(
            "Easy Pulse Not Available When Manual Pulse Brew is Enabled. \rWould You Like To Clear Manual Pulse Brew "
            "Times and Set Easy Pulse?",
            kZELK, MsgButtons::YesNo, vbYes);
      drv.click(kEd, o.button);
    }
    drv.dblClick(kEd, o.display);
    EXPECT_EQ(drv.text(kEd, o.minutes) + ":" + drv.text(kEd, o.seconds), o.expected) << o.display;
    // A double-click also moves the user on into the minutes of the pair it opened.
    EXPECT_EQ(drv.focused(), std::string(kEd) + "." + o.minutes) << o.display;
  }
}

TEST_F(IcedCoffeeFields, TheLockedNumberKeepsItsRuleButNeverHoldsTheFocus) {
  // A recipe loaded with number 0 under a name that is no no-name name: the rule
  // refuses it, and the user, who cannot type into the box, moves on all the same.
  drv.run([] {
    // Number and name are set from code because the user can't type here. The rule weighs them
    // together: 0 is refused or accepted depending on the staged name.
    frmIcedCoffeeRecipe().txtNum.setText("000");
    modPellicor().RecipeName = "  ICED  COFFEE  ";
  });
  drv.focus(kEd, "txtNum");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "") << "the number box has no hint";
  drv.expectBox("Please Enter a Coffee Number From 1 To 999", kZelk);
  drv.tab();
  // Elsewhere a refused box takes the focus back. Here that would trap the user in front of a text
  // that can't be corrected.
  EXPECT_NE(drv.focused(), std::string(kEd) + ".txtNum");
  EXPECT_EQ(drv.text(kEd, "txtNum"), "000");

  // Under a no-name name 0 is the number; any other number is written in three digits.
  drv.run([] { modPellicor().RecipeName = std::string(kNoNameRight.staged); });
  drv.focus(kEd, "txtNum");
  drv.tab();
  drv.run([] {
    // 5 is within 1 to 999, so it passes under an ordinary name and is padded to 005.
    frmIcedCoffeeRecipe().txtNum.setText("5");
    modPellicor().RecipeName = "  ICED  COFFEE  ";
  });
  drv.focus(kEd, "txtNum");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "005");
  // The box is left three times in this test. One message in total shows that the last two were
  // silent.
  EXPECT_EQ(drv.boxes().size(), 1u) << "only the first number was refused";
}

TEST_F(IcedCoffeeFields, TheNameTurnsUpperCaseAndEnablesTheCommands) {
  // Set from code in lower case, then entered and left, since the rewriting happens when the box
  // is left.
  drv.run([] { frmIcedCoffeeRecipe().txtName.setText("cold brew"); });
  drv.focus(kEd, "txtName");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter a Coffee Name Using 16 Characters or Less");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtName"), "COLD BREW");
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
}

TEST_F(IcedCoffeeFields, TheUnitSwitchBlanksTheHint) {
  // A hint has to stand first, otherwise the blank after the switch would prove nothing.
  drv.focus(kEd, "txtSmallGate");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter A Time Between 0.4 And 99.9 Seconds");
  drv.click(kEd, "optMetric");
  // The prompt becomes one blank, not an empty text as on the number box, so a comparison with ""
  // would fail here.
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), " ");
  EXPECT_EQ(drv.text(kEd, "lblVol"), "Brew Liters");
  // The dilution has a box for each unit, and the switch shows one and hides the other.
  EXPECT_TRUE(drv.visible(kEd, "txtHalfDilutionLiters"));
  EXPECT_FALSE(drv.visible(kEd, "txtHalfDilutionVol"));
}

TEST_F(IcedCoffeeFields, AHalfBatchSwitchedOffAndOnTakesItsGrinderBoxesWithoutTheirEnabledState) {
  // Brew-button mode goes on first, so the grinder boxes are already disabled when the volume
  // hides them.
  drv.click(kEd, "cmdAssignBrewButton");
  // A volume of 0 switches the Half batch off and takes its grinder, dilution and delay boxes out
  // of sight.
  drv.fill(kEd, "txtSmallVol", "0");
  drv.tab();
  for (const char* b : {"txtSmallGate", "txtSmallCln", "txtHalfDilutionVol", "txtHalfBatchDilutionDlyMin", "Label17"})
    EXPECT_FALSE(drv.visible(kEd, b)) << b;
  // The Full batch keeps its gate box, so the hiding stays within one column.
  EXPECT_TRUE(drv.visible(kEd, "txtMedGate"));
  drv.fill(kEd, "txtSmallVol", "64");
  drv.tab();
  // Visible and enabled are separate states. Bringing the batch back restores the first alone;
  // enabling the boxes too would let grinder values be typed while a brew button is to be sent.
  for (const char* b : {"txtSmallGate", "txtSmallCln"}) {
    EXPECT_TRUE(drv.visible(kEd, b)) << b;
    EXPECT_FALSE(drv.enabled(kEd, b)) << b << ": still in brew-button mode";
  }
}

}  // namespace
}  // namespace qv
