// The window system's close of the start-up window takes the program's own way: each
// window holding an edit is asked first, and the program ends only when every answer
// lets go.
#include <QWidget>

#include "gui_fixture.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/change_mark.h"

using namespace qv;

namespace {

constexpr const char* kQuestion = "Edited, Save?";

// A window that keeps its edit on Yes, as the editors do while their save waits.
class FrmEdited : public Form, public KeepsChangeMark {
 public:
  static constexpr const char* kName = "frmEdited";
  FrmEdited() : Form(kName) { Move(500, 10, 200, 120); }
  void Form_QueryUnload(int& cancel, int) override {
    if (changeMark.isSet() && MsgBox(kQuestion, vbYesNo, "ZELK Quorvane System") == vbYes) cancel = 1;
  }
};

class StartUpClose : public guitest::GuiTest {};

TEST_F(StartUpClose, AsksEachEditedWindowBeforeTheProgramEnds) {
  FrmSwitchboard* start = nullptr;
  run([&] {
    start = &form<FrmSwitchboard>();
    start->Timer1.setEnabled(false);  // no search for the tag writer
    start->Show();
    form<FrmEdited>().Show();
    form<FrmEdited>().changeMark.set();
  });

  answer(vbYes);
  widget(*start)->close();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, kQuestion);
  EXPECT_FALSE(ended_);
  EXPECT_TRUE(widget(*start)->isVisible());

  answer(vbNo);
  widget(*start)->close();
  EXPECT_EQ(boxes().size(), 2u);
  EXPECT_TRUE(ended_);
}

}  // namespace
