// A box holding text that never passed its own check (put there other than by
// typing and leaving it): Save and Write of every recipe editor stop before they
// read the boxes, with that box's own message and the focus in it.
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

// The box's own "not a number" message, as leaving it would show it.
FieldMessage ownMessage(test::Driver& drv, const EditorRoute& e, BatchRole role) {
  auto& editor = dynamic_cast<RecipeEditorWindow&>(drv.form(e.window));
  for (const FieldRuleRow& row : editor.profile().fields)
    if (row.box.header == HeaderBox::None && row.box.column == 0 && row.box.role == role)
      return row.messages.notNumber;
  ADD_FAILURE() << e.name << ": no row";
  return {};
}

TEST(UnreadBox, SaveAndWriteStopAtABoxThatHoldsNoNumber) {
  for (const EditorRoute& e : test::kEditorRoutes) {
    SCOPED_TRACE(e.name);
    test::Driver drv;
    auto device = drv.attachPellicor(2);
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);
    test::openEditor(drv, e);
    drv.fill(e.window, "txtName", "unread");
    drv.tab();  // leaving the name enables Save and Write

    for (const char* command : {"cmdSave", "cmdWrite"}) {
      SCOPED_TRACE(command);
      // Anything that begins with a number, or not: the capture would read 1 or stop
      // with a type mismatch.
      for (const char* text : {"1O", "OFF", ""}) {
        drv.focus(e.window, "txtName");
        drv.run([&] { drv.get<TextBox>(e.window, "txtSmallDripSec").setText(text); });
        const FieldMessage own = ownMessage(drv, e, BatchRole::DripSec);
        drv.expectBox(std::string(own.text), std::string(own.title));
        drv.click(e.window, command);
        EXPECT_EQ(drv.focused(), std::string(e.window) + ".txtSmallDripSec") << text;
        EXPECT_FALSE(drv.formVisible(e.fileWindow)) << text;
        EXPECT_TRUE(device->frames.empty()) << text;
        drv.run([&] { drv.get<TextBox>(e.window, "txtSmallDripSec").setText("00"); });
      }
    }
  }
}

}  // namespace
}  // namespace qv
