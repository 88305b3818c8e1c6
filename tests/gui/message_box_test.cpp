// A Yes/No box is answered by its buttons alone: Escape and every way of closing it
// leave it open and unanswered. An OK box still goes with Escape or its close button.
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <string>

#include "editors/coffee/new_recipe.h"
#include "gui_fixture.h"
#include "platform/runtime.h"

using namespace qv;

namespace {

// What the user tries, to be rid of the box without its buttons.
enum class WayOut { Escape, Close, TitleBar, Reject };
// How the user then answers.
enum class Gesture { None, MouseOnNo, MouseOnYes, SpaceOnFocused, EnterKey, TabThenSpace, LetterY };

// Plays a user who first tries to get rid of a box with leave() and then, if it is still open,
// answers it with give(). Both are meant to run inside the callback of a scripted answer, while
// the box is open.
class MessageBoxTest : public guitest::GuiTest {
 protected:
  static QWidget* focusOf(QMessageBox& box) {
    QWidget* focus = box.focusWidget();
    return focus ? focus : &box;
  }

  void leave(QMessageBox& box, WayOut way) {
    switch (way) {
      case WayOut::Escape: pressKey(focusOf(box), Qt::Key_Escape); break;
      case WayOut::Close: box.close(); break;
      // The title bar's close button and Alt+F4 reach the box as the window system's close.
      case WayOut::TitleBar: box.windowHandle()->close(); break;
      // Calls the dialog's own refusal directly, with no key or close event before it.
      case WayOut::Reject: box.reject(); break;
    }
    // Lets a close that arrives as an event take effect before the caller looks at the box.
    QCoreApplication::processEvents();
  }

  // Waits up to two seconds for the box to disappear and returns either way, so the caller has to
  // check that it is gone.
  void give(QMessageBox& box, Gesture gesture) {
    switch (gesture) {
      case Gesture::None: break;
      case Gesture::MouseOnNo: click(box.button(QMessageBox::No)); break;
      case Gesture::MouseOnYes: click(box.button(QMessageBox::Yes)); break;
      case Gesture::SpaceOnFocused: pressKey(focusOf(box), Qt::Key_Space, " "); break;
      case Gesture::EnterKey: pressKey(focusOf(box), Qt::Key_Return, "\r"); break;
      case Gesture::TabThenSpace:
        pressKey(focusOf(box), Qt::Key_Tab, "\t");
        // The focus is asked for again, because Tab has moved it: from the default Yes to No,
        // which Space then presses.
        pressKey(focusOf(box), Qt::Key_Space, " ");
        break;
      case Gesture::LetterY: pressKey(focusOf(box), Qt::Key_Y, "y"); break;
    }
    // A mnemonic's click comes after the button has shown itself pressed a moment.
    guitest::waitUntil([&] { return !box.isVisible(); }, 2000);
  }

  static bool loaded(const char* name) {
    // Searches the runtime's list instead of calling form<F>(), which would itself load the
    // window.
    for (Form* f : Runtime::get().loadedForms())
      if (f->name() == name) return true;
    return false;
  }
};

// The gesture must end the box by itself. onBox clicks the scripted result only if the box is
// still open after the callback; by then the visibility check has failed the case, and the click
// merely lets the remaining cases run.
TEST_F(MessageBoxTest, AYesNoBoxIsAnsweredOnlyByItsButtonsAndAnOkBoxGoesWithEscape) {
  struct Case {
    const char* name;
    int style;
    WayOut way;
    Gesture gesture;  // None: the way out itself must end the box
    MsgResult expected;
  };
  // Several cases expect the button that is not the default, so a box that merely returned its
  // default would fail: with Yes as default a click on No must give vbNo, and with
  // vbDefaultButton2 the letter Y must give vbYes.
  const Case cases[] = {
      {"Yes/No: Escape, then a click on No", vbYesNo, WayOut::Escape, Gesture::MouseOnNo, vbNo},
      {"Yes/No: close(), then Space on the focused default", vbYesNo, WayOut::Close, Gesture::SpaceOnFocused, vbYes},
      {"Yes/No: the title bar, then Enter on the default", vbYesNo + vbDefaultButton2, WayOut::TitleBar,
       Gesture::EnterKey, vbNo},
      {"Yes/No: reject(), then a click on Yes", vbYesNo + vbDefaultButton2, WayOut::Reject, Gesture::MouseOnYes, vbYes},
      {"Yes/No: Escape, then Tab to No and Space", vbYesNo, WayOut::Escape, Gesture::TabThenSpace, vbNo},
      {"Yes/No: the title bar, then Yes's letter", vbYesNo + vbDefaultButton2, WayOut::TitleBar, Gesture::LetterY,
       vbYes},
      {"OK: Escape", vbOKOnly, WayOut::Escape, Gesture::None, vbOK},
      {"OK: close()", vbOKOnly, WayOut::Close, Gesture::None, vbOK},
      {"OK: the title bar", vbOKOnly, WayOut::TitleBar, Gesture::None, vbOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.expected, [&](QMessageBox& box) {
      leave(box, c.way);
      if (c.gesture == Gesture::None) {
        EXPECT_FALSE(box.isVisible()) << "the way out ends an OK box";
        return;
      }
      EXPECT_TRUE(box.isVisible());
      // Staying visible is not enough: the way out must not have been recorded as an answer
      // either.
      EXPECT_EQ(box.clickedButton(), nullptr);
      give(box, c.gesture);
      EXPECT_FALSE(box.isVisible()) << "the answer ends the box";
    });
    MsgResult result = vbOK;
    // MsgBox returns only once the box has ended, so the callback's references to this loop's
    // variables are still valid when it runs.
    run([&] { result = MsgBox("Go on?", c.style, "ZELK Quorvane System"); });
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(MessageBoxTest, EscapeOrTheTitleBarOnAClosingQuestionKeepsTheEditorAndItsEdit) {
  FrmNewRecipe& editor = show<FrmNewRecipe>();
  run([&] { editor.txtName.SetFocus(); });
  type(editor, "Mocha");
  ASSERT_EQ(editor.txtName.Text(), "Mocha");
  // The closing question depends on this mark, so without it the rest of the test would have no
  // box to look at.
  ASSERT_TRUE(editor.changeMark.isSet());

  // Becomes null if the window is destroyed, so the check inside the callback can tell that too.
  const QPointer<QWidget> window = widget(editor);
  answer(vbNo, [&](QMessageBox& box) {
    // Escape is tried again after the title bar, to show that one refused attempt does not weaken
    // the next.
    for (WayOut way : {WayOut::Escape, WayOut::TitleBar, WayOut::Escape}) {
      leave(box, way);
      EXPECT_TRUE(box.isVisible()) << "the question is still open";
      EXPECT_EQ(box.clickedButton(), nullptr);
      EXPECT_TRUE(loaded(FrmNewRecipe::kName));
      EXPECT_TRUE(window && window->isVisible());
      EXPECT_EQ(editor.txtName.Text(), "Mocha");
      EXPECT_TRUE(editor.changeMark.isSet());
    }
  });
  // Returns after the question has been answered: the callback runs within this call, then onBox
  // clicks No.
  window->close();
  // Exactly one box means that none of the three attempts opened a second question.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Recipe Has Changed, Would You Like To Save Changes?");
  EXPECT_FALSE(loaded(FrmNewRecipe::kName)) << "the No lets the window go";
}

}  // namespace
