// What the two iced editors share in their layout: the centred hint line, and the
// batch choice that Tab reaches once the Dedicated Funnel button has entered its mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/controls.h"
#include "shell/iced_tea_selector.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"

namespace qv {
namespace {

using test::Driver;

struct IcedEditor {
  const char* editor;
  std::function<void(Driver&)> open;
};

const IcedEditor kIced[] = {
    {"frmTeaRecipe",
     [](Driver& d) {
       d.start<FrmIcedTeaSelector>();
       d.click("frmIcedTeaSelector", "btnTea1");
     }},
    {"frmIcedCoffeeRecipe",
     [](Driver& d) {
       d.start<FrmSwitchboard>();
       d.click("frmSwitchboard", "btnIcedCoffee");
     }},
};

TEST(IcedLayout, TheHintLineIsCentred) {
  for (const IcedEditor& e : kIced) {
    Driver drv;
    e.open(drv);
    EXPECT_EQ(drv.get<Label>(e.editor, "lblPrompt").Alignment(), Align::Center) << e.editor;
  }
}

TEST(IcedLayout, EnteringDedicatedFunnelPutsTheBatchChoiceInTheTabOrder) {
  for (const IcedEditor& e : kIced) {
    SCOPED_TRACE(e.editor);
    Driver drv;
    e.open(drv);
    test::pressDedicatedUnchanged(drv, e.editor);
    EXPECT_TRUE(drv.get<OptionButton>(e.editor, "optNoBatch").TabStop());
    // The batch options are the only stop in the window besides name and number.
    drv.focus(e.editor, "txtNum");
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string(e.editor) + ".optNoBatch");

    drv.click(e.editor, "cmdDedicated");
    EXPECT_FALSE(drv.get<OptionButton>(e.editor, "optNoBatch").TabStop());
    EXPECT_FALSE(drv.get<OptionButton>(e.editor, "optSmall").TabStop());
  }
}

}  // namespace
}  // namespace qv
