// A dedicated-funnel tag opened from its file window, in every editor that has one:
// the window keeps the dedicated-funnel layout, however often the tag is opened,
// saved and opened again, and in either units.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"

namespace qv {
namespace {

constexpr const char* kSameRecipe = "This Recipe Already Exists. Would you like to overwrite this recipe?";
constexpr const char* kFileTitle = "ZELK   Quorvane System";

// What the window shows: its visible controls, and the volume row's caption, which
// the unit options rewrite.
std::set<std::string> shown(test::Driver& drv, const char* window) {
  std::set<std::string> out;
  for (Control* c : Runtime::get().findForm(window)->controls())
    if (c->Visible()) out.insert(c->name());
  out.insert("lblVol: " + drv.text(window, "lblVol"));
  return out;
}

// What shows beyond `layout` (+) and what of it no longer shows (-).
std::vector<std::string> changes(const std::set<std::string>& layout, const std::set<std::string>& now) {
  std::vector<std::string> out;
  for (const std::string& n : now)
    if (!layout.count(n)) out.push_back("+" + n);
  for (const std::string& n : layout)
    if (!now.count(n)) out.push_back("-" + n);
  return out;
}

struct Case {
  const test::EditorRoute* editor;
  bool ownButton;  // the editor switches in place; else its selector lays it out
  bool metric;
};

// The editor in its dedicated-funnel layout.
void enterDedicatedFunnel(test::Driver& drv, const Case& c) {
  const test::EditorRoute& e = *c.editor;
  if (c.ownButton) {
    test::openEditor(drv, e);
    test::pressDedicatedUnchanged(drv, e.window);
  } else {
    drv.click("frmSwitchboard", e.startButton);
    drv.click(e.selector, "cmdDed");
  }
}

class DedicatedFunnelLoad : public ::testing::TestWithParam<Case> {};

TEST_P(DedicatedFunnelLoad, KeepsTheDedicatedLayoutThroughEveryOpeningAndSave) {
  const Case& c = GetParam();
  const test::EditorRoute& e = *c.editor;
  test::Driver drv;
  drv.start<FrmSwitchboard>();
  enterDedicatedFunnel(drv, c);
  if (e.number) {  // else the preset's name and number stand
    drv.fill(e.window, "txtName", "FUNNEL");
    drv.fill(e.window, "txtNum", e.number);
  }
  // The tag is filed in the units the program runs in.
  drv.staging().Units = c.metric ? kUnitsMetric : kUnitsEnglish;
  // A batch chosen takes the selection from the unit option in the editors where
  // both share one group.
  drv.click(e.window, "optSmall");
  const std::set<std::string> layout = shown(drv, e.window);
  ASSERT_EQ(layout.count("optSmall"), 1u);
  ASSERT_EQ(layout.count("optEnglish"), 0u);

  drv.click(e.window, "cmdSave");
  drv.click(e.fileWindow, "cmdSave");
  auto open = [&] {
    drv.click(e.window, "cmdRetreive");
    drv.dblClickItem(e.fileWindow, "List1", 0);
    ASSERT_FALSE(drv.formVisible(e.fileWindow));
    EXPECT_EQ(drv.value(e.window, "optSmall"), 1);
  };
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    open();
    EXPECT_EQ(changes(layout, shown(drv, e.window)), std::vector<std::string>{});
  }
  drv.click(e.window, "cmdSave");
  drv.expectBox(kSameRecipe, kFileTitle, MsgButtons::YesNo, vbYes);
  drv.click(e.fileWindow, "cmdSave");
  EXPECT_EQ(changes(layout, shown(drv, e.window)), std::vector<std::string>{}) << "saved";
  open();
  EXPECT_EQ(changes(layout, shown(drv, e.window)), std::vector<std::string>{}) << "opened after the save";
  EXPECT_EQ(drv.staging().Units, c.metric ? kUnitsMetric : kUnitsEnglish);

  // The recipe layout, where the window switches in place, shows the units the tag
  // was opened in.
  if (c.ownButton) {
    drv.click(e.window, "cmdDedicated");
    EXPECT_EQ(drv.value(e.window, c.metric ? "optMetric" : "optEnglish"), 1);
    EXPECT_EQ(drv.visible(e.window, "txtSmallLiters"), c.metric);
    EXPECT_EQ(drv.visible(e.window, "txtSmallVol"), !c.metric);
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& p) {
  return std::string(p.param.editor->name) + (p.param.metric ? "Metric" : "English");
}

INSTANTIATE_TEST_SUITE_P(
    Editors, DedicatedFunnelLoad,
    ::testing::Values(Case{&test::kCoffeeRoute, false, false}, Case{&test::kCoffeeRoute, false, true},
                      Case{&test::kTwoBatchRoute, false, false}, Case{&test::kTwoBatchRoute, false, true},
                      Case{&test::kIcedTeaRoute, true, false}, Case{&test::kIcedTeaRoute, true, true},
                      Case{&test::kHotTeaRoute, true, false}, Case{&test::kHotTeaRoute, true, true},
                      Case{&test::kIcedCoffeeRoute, true, false}, Case{&test::kIcedCoffeeRoute, true, true}),
    caseName);

}  // namespace
}  // namespace qv
