// The coffee editor's entry boxes as a user meets them: type, leave the box, read
// what the box holds, which message came with which title, and where the focus is.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "editors/field_rules.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmNewRecipe";
constexpr const char* kMixed = "Zelk Quorvane System";
constexpr const char* kTwoBlanks = "ZELK  Quorvane System";

struct FieldCase {
  const char* box;
  const char* typed;
  const char* after;              // the box's text once it has been left
  const char* message = nullptr;  // nullptr: none, and the focus moves on
  const char* title = nullptr;
  const char* partner = nullptr;  // the other box of a volume pair, when it matters
  const char* partnerText = nullptr;
  bool metric = false;
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
  return out << c.box << " <- \"" << c.typed << "\"";
}

class CoffeeEditorTest : public ::testing::Test {
 protected:
  void showEditor(bool metric = false) {
    modPellicor().Units = metric ? kUnitsMetric : kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
    drv.run([] { frmNewRecipe().Show(); });
    // A valid number, so that passing through the number box asks nothing.
    drv.run([] { frmNewRecipe().txtNum.setText("001"); });
  }
  FrmNewRecipe& ed() { return frmNewRecipe(); }
  // Types into a box (a backspace empties it) and leaves it with Tab.
  void enter(const char* box, const char* text) {
    drv.fill(kEd, box, text);
    drv.tab();
  }
  std::string at(const char* box) { return std::string(kEd) + "." + box; }
  Driver drv;
};

class CoffeeField : public CoffeeEditorTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(CoffeeField, RefusesOrFormatsTheEntry) {
  const FieldCase& c = GetParam();
  showEditor(c.metric);
  if (c.message) drv.expectBox(c.message, c.title);
  enter(c.box, c.typed);
  EXPECT_EQ(drv.text(kEd, c.box), c.after);
  if (c.message) {
    EXPECT_EQ(drv.focused(), at(c.box)) << "the focus returns to the refused box";
  } else {
    EXPECT_NE(drv.focused(), at(c.box)) << "an accepted entry lets the focus go";
  }
  if (c.partner) {
    EXPECT_EQ(drv.text(kEd, c.partner), c.partnerText);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Number, CoffeeField,
    ::testing::Values(FieldCase{"txtNum", "1", "001"}, FieldCase{"txtNum", "998", "998"},
                      FieldCase{"txtNum", "3.0", "003"}, FieldCase{"txtNum", "7", "007"},
                      FieldCase{"txtNum", "0", "0", "Please Enter a Coffee Number From 1 To 998", kMixed},
                      FieldCase{"txtNum", "999", "999", "Please Enter a Coffee Number From 1 To 998", kMixed},
                      FieldCase{"txtNum", "-5", "-5", "Please Enter a Coffee Number From 1 To 998", kMixed},
                      FieldCase{"txtNum", "abc", "abc", "Please Enter a Coffee Number From 1 To 998", kMixed},
                      FieldCase{"txtNum", "\b", "", "Please Enter a Coffee Number From 1 To 998", kMixed},
                      FieldCase{"txtNum", "2.5", "2.5", "Please Enter an Integer Value From 1 To 998", kMixed},
                      FieldCase{"txtNum", "1.5", "1.5", "Please Enter an Integer Value From 1 To 998", kMixed}));

// Ounces: Small's messages carry two blanks in the title, Medium's and Large's the
// mixed-case brand; liters always two blanks.
INSTANTIATE_TEST_SUITE_P(
    Ounces, CoffeeField,
    ::testing::Values(
        FieldCase{"txtSmallVol", "10", "10", nullptr, nullptr, "txtSmallLiters", ".30"},
        FieldCase{"txtSmallVol", "64", "64", nullptr, nullptr, "txtSmallLiters", "1.89"},
        FieldCase{"txtSmallVol", "335", "335", nullptr, nullptr, "txtSmallLiters", "9.91"},
        FieldCase{"txtSmallVol", "64.5", "64.5", nullptr, nullptr, "txtSmallLiters", "1.91"},
        FieldCase{"txtSmallVol", "9.5", "OFF", nullptr, nullptr, "txtSmallLiters", ".28"},
        FieldCase{"txtSmallVol", "0", "OFF", nullptr, nullptr, "txtSmallLiters", ".00"},
        FieldCase{"txtSmallVol", "-5", "OFF"},
        FieldCase{"txtSmallVol", "335.5", "335.5", "Please Enter a Value No Greater Than 335.0 Ounces", kTwoBlanks},
        FieldCase{"txtSmallVol", "10.25", "10.25", "Please Enter a Value In Increments of 0.5 Ounces", kTwoBlanks},
        FieldCase{"txtSmallVol", "abc", "abc", "Please Enter a Number Between 10.0 and 335.0 Ounces", kTwoBlanks,
                  "txtSmallLiters", ".00"},
        FieldCase{"txtSmallVol", "off", "off", "Please Enter a Number Between 10.0 and 335.0 Ounces", kTwoBlanks},
        FieldCase{"txtMedVol", "400", "400", "Please Enter a Value No Greater Than 335.0 Ounces", kMixed},
        FieldCase{"txtLgVol", "10.25", "10.25", "Please Enter a Value In Increments of 0.5 Ounces", kMixed},
        FieldCase{"txtLgVol", "x", "x", "Please Enter a Number Between 10.0 and 335.0 Ounces", kMixed}));

// Liters into ounces in single precision: 3.9111 L gives exactly 132.25 oz, 264.5
// half ounces, rounded to the even 264; 6.9276 L a shade under 234.25. In double
// precision both lie a shade over and would show 132.5 and 234.5.
INSTANTIATE_TEST_SUITE_P(
    Liters, CoffeeField,
    ::testing::Values(
        FieldCase{"txtSmallLiters", "0.3", "0.3", nullptr, nullptr, "txtSmallVol", "10.0", true},
        FieldCase{"txtSmallLiters", "0.29", "OFF", nullptr, nullptr, "txtSmallVol", "10.0", true},
        FieldCase{"txtSmallLiters", "9.9", "9.9", nullptr, nullptr, "txtSmallVol", "335.0", true},
        FieldCase{"txtSmallLiters", "1.89", "1.89", nullptr, nullptr, "txtSmallVol", "64.0", true},
        FieldCase{"txtMedLiters", "4", "4", nullptr, nullptr, "txtMedVol", "135.5", true},
        FieldCase{"txtMedLiters", "6.9276", "6.9276", nullptr, nullptr, "txtMedVol", "234.0", true},
        FieldCase{"txtLgLiters", "3.9111", "3.9111", nullptr, nullptr, "txtLgVol", "132.0", true},
        FieldCase{"txtLgLiters", "9.91", "9.91", "Please Enter a Value No Greater Than 9.9 Liters", kTwoBlanks,
                  "txtLgVol", "335.0", true},
        FieldCase{"txtMedLiters", "abc", "abc", "Please Enter a Number Between 0.3 and 9.9 Liters", kTwoBlanks,
                  "txtMedVol", ".0", true}));

INSTANTIATE_TEST_SUITE_P(
    Bypass, CoffeeField,
    ::testing::Values(FieldCase{"txtSmallByp", "0", "0"}, FieldCase{"txtMedByp", "90", "90"},
                      FieldCase{"txtLgByp", "07", "7"}, FieldCase{"txtLgByp", "5.", "5"},
                      FieldCase{"txtLgByp", "100", "10"},  // a third digit cannot be typed
                      FieldCase{"txtSmallByp", "91", "91", "Please Enter a Value Between 0 and 90 For Bypass", kMixed},
                      FieldCase{"txtSmallByp", "-1", "-1", "Please Enter a Value Between 0 and 90 For Bypass", kMixed},
                      FieldCase{"txtMedByp", ".5", ".5", "Please Enter an Integer Value Between 0 and 90", kMixed},
                      FieldCase{"txtMedByp", "\b", "", "Please Enter a Number Between 0 and 90 For Bypass", kMixed},
                      FieldCase{"txtLgByp", "ab", "ab", "Please Enter a Number Between 0 and 90 For Bypass", kMixed}));

INSTANTIATE_TEST_SUITE_P(
    Gate, CoffeeField,
    ::testing::Values(FieldCase{"txtSmallGate", "0.4", "0.4"}, FieldCase{"txtMedGate", "99.9", "99.9"},
                      FieldCase{"txtLgGate", "2.43", "2.4"}, FieldCase{"txtLgGate", "2.40", "2.4"},
                      FieldCase{"txtLgGate", "5", "5"},
                      FieldCase{"txtSmallGate", "0.35", "0.35", "Please Enter A Time Between 0.4 And 99.9 Seconds", kMixed},
                      FieldCase{"txtMedGate", "100", "100", "Please Enter A Time Between 0.4 And 99.9 Seconds", kMixed},
                      FieldCase{"txtLgGate", "abc", "abc", "Please Enter A Time Between 0.4 And 99.9 Seconds", kMixed}));

INSTANTIATE_TEST_SUITE_P(
    CleanOut, CoffeeField,
    ::testing::Values(
        FieldCase{"txtSmallCln", "0", "0"}, FieldCase{"txtMedCln", "30", "30"}, FieldCase{"txtLgCln", "5.", "5"},
        FieldCase{"txtSmallCln", "31", "31", "Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixed},
        FieldCase{"txtSmallCln", "-1", "-1", "Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixed},
        FieldCase{"txtMedCln", "\b", "", "Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixed},
        FieldCase{"txtMedCln", "ab", "ab", "Please Enter a Number Between 0 and 30 For Clean-Out Time", kMixed},
        FieldCase{"txtSmallCln", ".5", ".5", "Please Enter an Integer Value Between 0 and 30", kMixed},
        // The large box rewrites a number whole when the focus comes back to it.
        FieldCase{"txtLgCln", ".5", "0", "Please Enter an Integer Value Between 0 and 30", kMixed}));

// ---- number and name beyond the table

TEST_F(CoffeeEditorTest, ANoNameNameLeftInStagingDoesNotLiftTheRangeOfANewRecipe) {
  modPellicor().RecipeName = std::string(kNoNameLeft.staged);  // from an earlier no-name recipe
  showEditor();
  drv.expectBox("Please Enter a Coffee Number From 1 To 998", kMixed);
  enter("txtNum", "0");
  EXPECT_EQ(drv.focused(), at("txtNum"));
  drv.expectBox("Please Enter a Coffee Number From 1 To 998", kMixed);
  enter("txtNum", "999");
}

TEST_F(CoffeeEditorTest, ANoNameRecipeKeepsItsNumberWithoutAMessage) {
  showEditor();
  // As the selector presets it: locked boxes and the editor's word.
  drv.run([&] {
    ed().txtNum.setText("000");
    ed().txtNum.setLocked(true);
    ed().txtName.setText("NO-NAME LEFT");
    ed().txtName.setLocked(true);
    ed().setTag("NoName");
  });
  drv.focus(kEd, "txtNum");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "000");
  EXPECT_NE(drv.focused(), at("txtNum"));

  // After a save or a load the word may be gone; the locked "000" still says it.
  drv.run([&] { ed().setTag(""); });
  drv.focus(kEd, "txtNum");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "000");
  EXPECT_TRUE(drv.boxes().empty());
}

TEST_F(CoffeeEditorTest, ANumberIsWrittenWholeThenInThreeDigitsEachAsAChange) {
  showEditor();
  std::vector<std::string> changes;
  drv.run([&] {
    ed().txtNum.onChange = [&] { changes.push_back(ed().txtNum.Text()); };
  });
  enter("txtNum", "05");
  EXPECT_EQ(changes, (std::vector<std::string>{"0", "05", "5", "005"}));
}

TEST_F(CoffeeEditorTest, TheNameTurnsUpperCaseAndEnablesTheCommands) {
  showEditor();
  enter("txtName", "\b");
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_FALSE(drv.enabled(kEd, b)) << b;
  EXPECT_EQ(drv.focused(), at("txtNum"));

  enter("txtName", "house blend 16ch");
  EXPECT_EQ(drv.text(kEd, "txtName"), "HOUSE BLEND 16CH");
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;

  drv.fill(kEd, "txtName", "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(drv.text(kEd, "txtName"), "ABCDEFGHIJKLMNOP") << "a 17th character cannot be typed";
}

// The LOCK box is the window's own: a letter another window left (a dedicated-
// funnel layout ticks it, the ad editor blanks it) neither ticks nor clears it, and
// the name's focus gives the record the window's own letter back.
TEST_F(CoffeeEditorTest, TheNameTakesTheLockLetterBackFromTheLockBoxWhenItGetsTheFocus) {
  showEditor();
  drv.focus(kEd, "txtNum");
  modPellicor().LockLetter = "L";
  drv.focus(kEd, "txtName");
  EXPECT_EQ(drv.value(kEd, "Check1"), 0);
  EXPECT_EQ(modPellicor().LockLetter, " ");

  drv.click(kEd, "Check1");
  drv.focus(kEd, "txtNum");
  modPellicor().LockLetter = " ";
  drv.focus(kEd, "txtName");
  EXPECT_EQ(drv.value(kEd, "Check1"), 1);
  EXPECT_EQ(modPellicor().LockLetter, "L");
}

TEST_F(CoffeeEditorTest, EachBoxWritesItsHint) {
  showEditor();
  const std::map<std::string, std::string> hints = {
      {"txtName", "Enter a Coffee Name Using 16 Characters or Less"},
      {"txtNum", "Enter a Coffee Number Between 001 and 998"},
      {"txtSmallVol", "Enter 0 for Off or a Volume Between 10 And 335 Oz."},
      {"txtLgVol", "Enter 0 For Off Or a Volume Between 10 And 335 Oz."},
      {"txtMedByp", "Enter a Number Between 0 And 90 For Bypass"},
      {"txtSmallGate", "Enter A Time Between 0.4 And 99.9 Seconds"},
      {"txtLgCln", "Enter A Time Between 0 And 30 Seconds"},
  };
  for (const auto& [box, hint] : hints) {
    drv.focus(kEd, box);
    EXPECT_EQ(drv.text(kEd, "lblPrompt"), hint) << box;
    auto& b = drv.get<TextBox>(kEd, box);
    EXPECT_EQ(b.SelStart(), 0) << box;
    EXPECT_EQ(b.SelLength(), static_cast<int>(b.Text().size())) << box;
  }
  drv.run([&] { ed().optMetric.setValue(true); });
  drv.focus(kEd, "txtMedLiters");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), "Enter 0 For Off Or a Volume Between .3 And 9.9 Liters");
}

// ---- a column switched off and on by its volume

TEST_F(CoffeeEditorTest, AValueTypedInPlaceOfOffBringsTheColumnBack) {
  showEditor();
  auto columnShown = [&] { return ed().SmallBatch.box(R::Bypass).Visible(); };
  enter("txtSmallVol", "5");
  ASSERT_EQ(drv.text(kEd, "txtSmallVol"), "OFF");
  EXPECT_FALSE(columnShown());
  EXPECT_EQ(drv.focused(), at("txtMedVol")) << "the hidden column is passed over";

  // Leaving a box that still reads "OFF" changes only its partner.
  enter("txtSmallVol", "OFF");
  EXPECT_EQ(drv.text(kEd, "txtSmallLiters"), ".00");
  EXPECT_FALSE(columnShown());

  enter("txtSmallVol", "5");  // shown, and at once hidden again
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "OFF");
  EXPECT_FALSE(columnShown());

  drv.expectBox("Please Enter a Value No Greater Than 335.0 Ounces", kTwoBlanks);
  enter("txtSmallVol", "400");
  EXPECT_TRUE(columnShown()) << "shown before the check refused the value";
  EXPECT_EQ(drv.focused(), at("txtSmallVol"));

  drv.typeKeys("64");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "64");
  EXPECT_TRUE(columnShown());
}

TEST_F(CoffeeEditorTest, AVolumeAtTheCeilingInOuncesIsRefusedOnceInLiters) {
  showEditor();
  enter("txtLgVol", "335");
  drv.click(kEd, "optMetric");
  EXPECT_EQ(drv.text(kEd, "txtLgLiters"), "9.91");
  drv.focus(kEd, "txtLgLiters");
  drv.expectBox("Please Enter a Value No Greater Than 9.9 Liters", kTwoBlanks);
  drv.tab();
  EXPECT_EQ(drv.focused(), at("txtLgLiters"));
}

TEST_F(CoffeeEditorTest, EveryEntryBoxHasExactlyOneRuleRow) {
  showEditor();
  std::map<const TextBox*, int> rows;
  for (const FieldRuleRow& row : ed().profile().fields) ++rows[&ed().fieldBox(row.box)];
  for (Control* c : ed().controls()) {
    if (c->kind() != ControlKind::TextBox || !c->focusable()) continue;
    const auto* box = static_cast<const TextBox*>(c);
    if (box->Locked()) continue;  // display boxes are never typed into
    EXPECT_EQ(rows[box], 1) << c->name();
  }
  for (const auto& [box, count] : rows) EXPECT_EQ(count, 1) << box->name();
}

}  // namespace
}  // namespace qv
