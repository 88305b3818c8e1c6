// A number far past a box's range (thousands of pasted digits, or more than a
// Single holds) gets that box's own message, when the box is left and when Save
// finds it there, never an overflow; one row for each kind of numeric box rule.
#include <gtest/gtest.h>

#include <string>

#include "editors/recipe_editor.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"

namespace qv {
namespace {

using test::EditorRoute;

enum class Says { OutOfRange, TooGreat };

struct PastRangeRow {
  const char* rule;
  const EditorRoute& route;
  const char* box;
  Says says;
  bool metric = false;
};

const PastRangeRow kRows[] = {
    {"recipe number", test::kCoffeeRoute, "txtNum", Says::OutOfRange},
    {"volume, ounces", test::kCoffeeRoute, "txtSmallVol", Says::OutOfRange},
    {"volume, liters", test::kTwoBatchRoute, "txtSmallLiters", Says::OutOfRange, true},
    {"bypass", test::kCoffeeRoute, "txtSmallByp", Says::OutOfRange},
    {"clean-out", test::kTwoBatchRoute, "txtMedCln", Says::OutOfRange},
    {"gate", test::kIcedCoffeeRoute, "txtSmallGate", Says::OutOfRange},
    {"time minutes", test::kCoffeeRoute, "txtSmallDripMin", Says::OutOfRange},
    {"time seconds", test::kHotTeaRoute, "txtSmallDripSec", Says::TooGreat},
    {"dilution, ounces", test::kIcedTeaRoute, "txtHalfDilutionVol", Says::OutOfRange},
    {"dilution, liters", test::kIcedCoffeeRoute, "txtFullDilutionLiters", Says::OutOfRange, true},
    {"dilution delay minutes", test::kIcedTeaRoute, "txtHalfBatchDilutionDlyMin", Says::OutOfRange},
    {"dilution delay seconds", test::kIcedCoffeeRoute, "txtFullBatchDilutionDlySec", Says::TooGreat},
};

// The box's own message for a number past its range, from its row.
FieldMessage ownMessage(test::Driver& drv, const PastRangeRow& r) {
  auto& editor = dynamic_cast<RecipeEditorWindow&>(drv.form(r.route.window));
  for (const FieldRuleRow& row : editor.profile().fields)
    if (editor.fieldBox(row.box).name() == r.box)
      return r.says == Says::TooGreat ? row.messages.tooGreat : row.messages.outOfRange;
  ADD_FAILURE() << "no row";
  return {};
}

TEST(NumberPastRange, GetsTheBoxsOwnMessageOnLeavingAndOnSave) {
  const std::string huge[] = {std::string(40, '9'), std::string(5000, '9')};
  for (const PastRangeRow& r : kRows) {
    SCOPED_TRACE(r.rule);
    test::Driver drv;
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    test::openEditor(drv, r.route);
    if (r.metric) drv.click(r.route.window, "optMetric");
    drv.fill(r.route.window, "txtName", "PAST");
    drv.tab();
    const FieldMessage own = ownMessage(drv, r);
    auto& box = drv.get<TextBox>(r.route.window, r.box);
    const std::string before = box.Text();

    for (const std::string& digits : huge) {
      SCOPED_TRACE(digits.size());
      // Left: refused with its message, and the focus stays.
      drv.focus(r.route.window, r.box);
      drv.run([&] { box.setText(digits); });
      drv.expectBox(std::string(own.text), std::string(own.title));
      EXPECT_FALSE(drv.tryClick(r.route.window, "txtName"));
      EXPECT_EQ(drv.focused(), std::string(r.route.window) + "." + r.box);

      // Saved while it holds the number: the same message, and nothing saved.
      drv.run([&] { box.setText(before); });
      drv.focus(r.route.window, "txtName");
      drv.run([&] { box.setText(digits); });
      drv.expectBox(std::string(own.text), std::string(own.title));
      drv.click(r.route.window, "cmdSave");
      EXPECT_EQ(drv.focused(), std::string(r.route.window) + "." + r.box);
      EXPECT_FALSE(drv.formVisible(r.route.fileWindow));
      drv.run([&] { box.setText(before); });
    }
  }
}

}  // namespace
}  // namespace qv
