// The start-up window and the three selector windows as the user sees them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "shell/switchboard.h"
#include "support/driver.h"

namespace qv::test {
namespace {

using Captions = std::vector<std::pair<std::string, std::string>>;

// Captions are compared with non-fatal checks, so one run reports each wrong one by window and
// control name.
void expectCaptions(Driver& drv, const std::string& window, const Captions& captions) {
  for (const auto& [control, caption] : captions)
    EXPECT_EQ(drv.text(window, control), caption) << window << "." << control;
}

// A window class used by one program only.
class FrmOnce : public Form {
 public:
  static constexpr const char* kName = "frmOnce";
  FrmOnce() : Form(kName) {}
};

// Two programs run one after the other in one process. The first uses a class of its own, which
// must be gone in the second, while the listed windows must be found there before anything has
// used them.
TEST(WindowClasses, EveryWindowIsFoundByNameFromTheStartAndNothingElse) {
  {
    // The inner scope ends the first program before the second Driver is made; the check for a
    // forgotten class depends on that order.
    Driver earlier;
    earlier.run([] { form<FrmOnce>(); });
    EXPECT_NE(Runtime::get().findForm("frmOnce"), nullptr);
  }
  Driver drv;
  for (const char* name : {"frmSwitchboard", "frmCoffeeOnlySelector", "frmCoffeeTwoBatchSelector",
                           "frmIcedTeaSelector", "frmNewRecipe"}) {
    // Checked before the lookup, to show that the name is found although this program hasn't
    // opened the window.
    EXPECT_FALSE(drv.loaded(name)) << name;
    Form* found = nullptr;
    drv.run([&] { found = Runtime::get().findForm(name); });
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->name(), name);
  }
  EXPECT_EQ(Runtime::get().findForm("frmOnce"), nullptr) << "a class of an earlier program is forgotten";
}

TEST(StartUpWindow, CaptionsAndButtonsThatShowTheSelectors) {
  Driver drv;
  drv.start<FrmSwitchboard>();
  EXPECT_EQ(drv.form("frmSwitchboard").Caption(), "ZELK Quorvane System Switchboard");
  expectCaptions(drv, "frmSwitchboard",
                 {{"btnCoffeeThreeBatch", "Coffee / 3 Batch"},
                  {"btnCoffeeTwoBatch", "Coffee / 2 Batch"},
                  {"btnIcedTea", "Iced Tea"},
                  {"btnHotTea", "Hot Tea"},
                  {"btnIcedCoffee", "Iced Coffee"},
                  {"Label1", "Pellicor"},
                  {"Label2", "Select Type Of Recipe"},
                  {"Label3", "Quorvane"}});

  const std::vector<std::pair<std::string, std::string>> shows = {
      {"btnCoffeeThreeBatch", "frmCoffeeOnlySelector"},
      {"btnCoffeeTwoBatch", "frmCoffeeTwoBatchSelector"},
      {"btnIcedTea", "frmIcedTeaSelector"},
  };
  // Nothing closes the selectors between rounds, so the active form has to move from the previous
  // one to the new one.
  for (const auto& [button, selector] : shows) {
    drv.click("frmSwitchboard", button);
    EXPECT_TRUE(drv.formVisible(selector)) << button;
    EXPECT_EQ(drv.activeForm(), selector);
    EXPECT_TRUE(drv.formVisible("frmSwitchboard")) << "the selector opens modeless beside it";
  }
  // A second press brings back the same window.
  Form* first = &drv.form("frmIcedTeaSelector");
  // The address is compared, since a new window of the same name would pass a check by name.
  drv.click("frmSwitchboard", "btnIcedTea");
  EXPECT_EQ(&drv.form("frmIcedTeaSelector"), first);
  EXPECT_TRUE(drv.boxes().empty());
}

TEST(StartUpWindow, ClosingItWithNothingUnsavedEndsTheProgram) {
  Driver drv;
  drv.start<FrmSwitchboard>();
  // With a selector still open, closing the start-up window alone has to end the program.
  drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
  drv.close("frmSwitchboard");
  EXPECT_TRUE(drv.ended());
}

TEST(SelectorWindows, CaptionsFollowTheirChoices) {
  Driver drv;
  // Calling an accessor creates the window without showing it; the visibility check at the end of
  // the loop relies on no click or show before it.
  drv.run([] {
    frmCoffeeOnlySelector();
    frmCoffeeTwoBatchSelector();
    frmIcedTeaSelector();
  });
  // The label numbers don't match the start-up window's: there Label1 is Pellicor and Label3
  // Quorvane, here Label3 and Label2.
  const Captions fixed = {{"Label1", "Select a Function Below"}, {"Label2", "Quorvane"}, {"Label3", "Pellicor"}};
  // cmdAds is shared by the three selectors but its caption is not: it is just Ads in the
  // coffee-only one, so it can't move into the fixed list.
  const std::vector<std::pair<std::string, Captions>> windows = {
      {"frmCoffeeOnlySelector",
       {{"cmdNew", "New Recipe"},
        {"cmdExist", "Existing Recipes"},
        {"cmdDed", "Dedicated Funnel"},
        {"cmdNoNameLeft", "No-Name Left Recipe"},
        {"cmdNoNameRt", "No-Name Right Recipe"},
        {"cmdAds", "Ads"}}},
      {"frmCoffeeTwoBatchSelector",
       {{"cmdNew", "New Recipe"},
        {"cmdExist", "Existing Recipes"},
        {"cmdDed", "Dedicated Funnel"},
        {"cmdNoName", "No-Name Recipe"},
        {"cmdAds", "Ads / Service Number"},
        {"cmdAdditional", "Ads / Service Number and Additional Settings"}}},
      {"frmIcedTeaSelector",
       {{"btnNumberedTea", "Numbered Tea Recipes"},
        {"btnTea1", "Tea 1"},
        {"btnTea2", "Tea 2"},
        {"btnTea3", "Tea 3"},
        {"cmdAds", "Ads / Service Number"}}},
  };
  for (const auto& [window, buttons] : windows) {
    EXPECT_EQ(drv.form(window).Caption(), "ZELK Quorvane System Switchboard") << window;
    expectCaptions(drv, window, fixed);
    expectCaptions(drv, window, buttons);
    EXPECT_FALSE(drv.formVisible(window)) << "created hidden";
  }
}

// Every control lies inside the window and none lies on another.
TEST(ShellLayout, ControlsFitAndDoNotOverlap) {
  Driver drv;
  drv.start<FrmSwitchboard>();  // after the load, which centres two controls
  drv.run([] {
    frmCoffeeOnlySelector();
    frmCoffeeTwoBatchSelector();
    frmIcedTeaSelector();
  });
  // Taken off the height but not the width: a control ending at 226 needs a window at least 256
  // high.
  constexpr int kFrameAllowance = 30;  // title bar and borders of the outer size
  for (const char* window :
       {"frmSwitchboard", "frmCoffeeOnlySelector", "frmCoffeeTwoBatchSelector", "frmIcedTeaSelector"}) {
    Form& f = drv.form(window);
    std::vector<Control*> placed;
    // Timers and comm ports show nothing in the window, so their rectangles are left out.
    for (Control* c : f.controls())
      if (c->kind() != ControlKind::Timer && c->kind() != ControlKind::Comm) placed.push_back(c);
    for (Control* c : placed) {
      const Rect r = c->absoluteRect();
      EXPECT_GT(r.width, 0) << window << "." << c->name();
      EXPECT_GT(r.height, 0) << window << "." << c->name();
      EXPECT_GE(r.left, 0) << window << "." << c->name();
      EXPECT_GE(r.top, 0) << window << "." << c->name();
      EXPECT_LE(r.left + r.width, f.Width()) << window << "." << c->name();
      EXPECT_LE(r.top + r.height, f.Height() - kFrameAllowance) << window << "." << c->name();
      if (c->kind() == ControlKind::CommandButton) {
        EXPECT_GE(r.height, 26) << window << "." << c->name();
      }
    }
    for (size_t i = 0; i < placed.size(); ++i)
      for (size_t j = i + 1; j < placed.size(); ++j) {
        const Rect a = placed[i]->absoluteRect();
        const Rect b = placed[j]->absoluteRect();
        // Two rectangles are apart if one ends at or before the start of the other on either axis.
        // Touching edges pass: left 10 and width 90 end at 100, so a neighbour may start at 100. A
        // container and a control inside it would fail if both were listed.
        const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                           b.top + b.height <= a.top;
        EXPECT_TRUE(apart) << window << ": " << placed[i]->name() << " overlaps " << placed[j]->name();
      }
  }
}

}  // namespace
}  // namespace qv::test
