// The Qt front end on a small window: what the user does to the widgets reaches
// the model through the runtime's rules, and what the model does shows at once.
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPrinterInfo>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <string>
#include <vector>

#include "gui/cp1252.h"
#include "gui_fixture.h"
#include "platform/runtime.h"

using namespace qv;
using qv::guitest::GuiTest;
using qv::guitest::SeenBox;

namespace {

// Shows one small form in real Qt widgets and checks its binding to the control model in both
// directions: simulated keys, clicks and pastes have to reach the model, and changes to the model
// have to show on the widgets. The form's handlers append to this shared log, which tests clear
// just before the action they judge, so that the order and number of events can be compared
// exactly. Model code is called inside run, and the reply to a message box is queued with answer
// before the step that opens the box. The last test covers the code page conversion alone, without
// a form.
std::vector<std::string> events;

// The controls are built in the order they are declared, so lblInfo is created first and txtA
// before txtB; the z-order test builds on that.
class FrmBind : public Form {
 public:
  // The print tests expect their PDF files to be named after this string.
  static constexpr const char* kName = "frmBind";
  Label lblInfo{*this, "lblInfo"};
  TextBox txtA{*this, "txtA"};
  TextBox txtB{*this, "txtB"};
  CommandButton cmdGo{*this, "cmdGo"};
  OptionButton optX{*this, "optX"};
  OptionButton optY{*this, "optY"};
  CheckBox chkZ{*this, "chkZ"};
  Frame fraBox{*this, "fraBox"};
  TextBox txtInner{*this, "txtInner"};
  ListBox lstItems{*this, "lstItems"};
  ProgressBar barDone{*this, "barDone"};
  Timer tmrTick{*this, "tmrTick"};
  // Makes the LostFocus handler of txtA reject the entry, show a box and take the focus back.
  bool refuseA = false;
  int ticks = 0;

  FrmBind() : Form(kName) {
    setCaption("Binder Test");
    Move(100, 100, 420, 360);
    // With key preview on, the form sees a key before the focused control does; Form_KeyPress
    // needs this to catch Return.
    setKeyPreview(true);
    lblInfo.Move(10, 8, 200, 18);
    txtA.Move(10, 30, 120, 22);
    txtB.Move(140, 30, 120, 22);
    cmdGo.setCaption("Go");
    cmdGo.Move(270, 28, 80, 26);
    optX.setCaption("X");
    optX.Move(10, 64, 60, 20);
    optY.setCaption("Y");
    optY.Move(80, 64, 60, 20);
    chkZ.setCaption("Z");
    chkZ.Move(150, 64, 60, 20);
    fraBox.setCaption("Box");
    fraBox.Move(10, 92, 200, 70);
    // The container is set before the move, because the position then counts from the frame's
    // corner and not from the window's.
    txtInner.setContainer(&fraBox);
    txtInner.Move(10, 28, 100, 22);
    lstItems.Move(220, 92, 120, 90);
    barDone.Move(10, 200, 200, 16);
    // The timer is due every 40 milliseconds but starts switched off, so ticks occur only in the
    // tests that enable it.
    tmrTick.setInterval(40);
    tmrTick.setEnabled(false);
    // Tab order is txtA, txtB, cmdGo. The first box gets the focus when the window opens, and the
    // Tab and Return tests step from it to the second.
    txtA.setTabIndex(0);
    txtB.setTabIndex(1);
    cmdGo.setTabIndex(2);

    // The text is read when the event fires, so each entry shows the box as it was after that one
    // change.
    txtA.onChange = [this] { events.push_back("A.Change:" + txtA.Text()); };
    txtA.onGotFocus = [] { events.push_back("A.GotFocus"); };
    // The entry is logged before the box opens, so the log shows a single LostFocus followed by
    // the GotFocus that SetFocus causes.
    txtA.onLostFocus = [this] {
      events.push_back("A.LostFocus");
      if (refuseA) {
        MsgBox("Bad entry", vbOKOnly, "ZELK Quorvane System");
        txtA.SetFocus();
      }
    };
    txtB.onGotFocus = [] { events.push_back("B.GotFocus"); };
    cmdGo.onClick = [] { events.push_back("Go.Click"); };
    optY.onClick = [] { events.push_back("Y.Click"); };
    lstItems.onClick = [this] { events.push_back("List.Click:" + lstItems.Text()); };
    lstItems.onDblClick = [this] { events.push_back("List.DblClick:" + lstItems.Text()); };
    tmrTick.onTimer = [this] { ++ticks; };
  }
  // Setting cancel keeps the window open, and Unload then does not follow; the tag lets a test
  // choose this.
  void Form_QueryUnload(int& cancel, int) override {
    events.push_back("QueryUnload");
    if (Tag() == "keep") cancel = 1;
  }
  void Form_Unload(int&) override { events.push_back("Unload"); }
  // Setting the key to 0 swallows the Return, and a Tab is sent in its place, so Return moves to
  // the next control as Tab would.
  void Form_KeyPress(int& key) override {
    if (key == vbKeyReturn) {
      key = 0;
      SendKeys(vbKeyTab);
    }
  }
};

class BinderTest : public GuiTest {
 protected:
  // The log outlives each test, so it is emptied here. This happens before the window is shown, so
  // events from the opening, such as txtA getting the focus, are in it until a test clears it
  // again.
  void SetUp() override {
    GuiTest::SetUp();
    events.clear();
    f = &show<FrmBind>();
  }
  // Gives null when the control's widget is not a line edit.
  QLineEdit* edit(TextBox& box) { return qobject_cast<QLineEdit*>(widget(box)); }
  // Asks the window for its focus widget, which Qt remembers even while the window is not the
  // active one, so the tests do not depend on the desktop activating it.
  QWidget* qtFocus() { return widget(*f)->focusWidget(); }
  FrmBind* f = nullptr;
};

TEST_F(BinderTest, TypingReachesChangeAndTheWidget) {
  ASSERT_EQ(Runtime::get().focusedControl(), &f->txtA);
  EXPECT_EQ(qtFocus(), edit(f->txtA));
  // Drops the focus event of the opening, leaving only what typing causes: one Change for each
  // key.
  events.clear();

  type(*f, "42");
  EXPECT_EQ(events, (std::vector<std::string>{"A.Change:4", "A.Change:42"}));
  EXPECT_EQ(edit(f->txtA)->text(), "42");

  // The euro sign is byte 0x80; a character outside the code page is not accepted.
  type(*f, QString(QChar(0x20AC)) + QChar(0x0142));
  EXPECT_EQ(f->txtA.Text(), "42\x80");
  pressKey(keyTarget(*f), Qt::Key_Backspace);
  EXPECT_EQ(f->txtA.Text(), "42");

  // A selection made in the widget is replaced by the next key.
  edit(f->txtA)->selectAll();
  type(*f, "7");
  EXPECT_EQ(f->txtA.Text(), "7");
  EXPECT_EQ(edit(f->txtA)->text(), "7");

  // Editing keys are the line edit's; the model hears the result.
  type(*f, "89");
  // From "789", Home puts the caret at 0 and Delete takes the 7, leaving "89". The model's caret
  // has to follow the widget's, or the next key would not go in front to make "189".
  pressKey(keyTarget(*f), Qt::Key_Home);
  pressKey(keyTarget(*f), Qt::Key_Delete);
  EXPECT_EQ(f->txtA.Text(), "89");
  EXPECT_EQ(f->txtA.SelStart(), 0);
  type(*f, "1");
  EXPECT_EQ(f->txtA.Text(), "189");
  EXPECT_EQ(edit(f->txtA)->cursorPosition(), 1);
}

TEST_F(BinderTest, MaxLengthAndLockedApplyToTypedKeys) {
  run([&] {
    f->txtA.setMaxLength(2);
    f->txtB.setLocked(true);
  });
  // The third key finds the box full at two characters and is dropped.
  type(*f, "123");
  EXPECT_EQ(f->txtA.Text(), "12");
  pressKey(keyTarget(*f), Qt::Key_Tab);
  ASSERT_EQ(Runtime::get().focusedControl(), &f->txtB);
  // A locked box still takes the focus by Tab; it only refuses edits. The widget is made read-only
  // because it handles editing keys such as Delete itself.
  EXPECT_TRUE(edit(f->txtB)->isReadOnly());
  type(*f, "x");
  pressKey(keyTarget(*f), Qt::Key_Delete);
  EXPECT_EQ(f->txtB.Text(), "");
}

// Ctrl+V puts the clipboard in place of the selection, as far as the one-line box
// takes it: up to the first line break and within MaxLength.
TEST_F(BinderTest, PasteKeepsTheFirstLineOfTheClipboard) {
  // A maxLength of 0 means no limit, and caret is the position expected after the paste.
  struct Case {
    const char* clipboard;
    int maxLength;
    const char* text;
    int caret;
  };
  // Each paste goes into "XYZ" with the caret at 2. "AB" and a line break give "XYABZ" with the
  // caret at 4. A limit of 5 leaves room for two more characters, so "ABCD" is cut to "AB". A
  // clipboard that begins with a break adds nothing, while a tab counts as an ordinary character.
  const Case cases[] = {
      {"AB\r\nCD", 0, "XYABZ", 4},
      {"AB\nCD", 0, "XYABZ", 4},
      {"AB\rCD", 0, "XYABZ", 4},
      {"\nCD", 0, "XYZ", 2},
      {"ABCD\nE", 5, "XYABZ", 4},
      {"A\tB", 0, "XYA\tBZ", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    run([&] {
      f->txtA.setMaxLength(c.maxLength);
      f->txtA.setText("XYZ");
      f->txtA.setSelStart(2);
    });
    // Setting up the text raises a Change of its own, which is discarded here.
    events.clear();
    QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    // The key event carries the control character 0x16 as its text, as Ctrl+V does on a real
    // keyboard; it must not end up in the box.
    pressKey(keyTarget(*f), Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    EXPECT_EQ(f->txtA.Text(), c.text);
    EXPECT_EQ(edit(f->txtA)->text(), gui::fromCp1252(c.text));
    EXPECT_EQ(f->txtA.SelStart(), c.caret);
    EXPECT_EQ(edit(f->txtA)->cursorPosition(), c.caret);
    // A paste is one Change however many characters it brings, and none when the text stays the
    // same.
    const std::vector<std::string> changes =
        std::string(c.text) == "XYZ" ? std::vector<std::string>{} : std::vector<std::string>{"A.Change:" + std::string(c.text)};
    EXPECT_EQ(events, changes);
  }
}

TEST_F(BinderTest, RefusingLostFocusKeepsTheFocusAndSwallowsTheClick) {
  f->refuseA = true;
  events.clear();
  answer(vbOK);
  // The click first takes the focus from txtA, whose handler refuses and takes it back, so the
  // button's own Click must never fire.
  click(widget(f->cmdGo));
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "Bad entry");
  EXPECT_EQ(events, (std::vector<std::string>{"A.LostFocus", "A.GotFocus"}));
  EXPECT_EQ(Runtime::get().focusedControl(), &f->txtA);
  EXPECT_EQ(qtFocus(), edit(f->txtA));
  // Qt's own focus moves around the closed box start nothing further.
  guitest::spin(100);
  EXPECT_EQ(boxes().size(), 1u);
  // A second LostFocus, caused by Qt moving the focus as the box closes, would bring up another
  // box and show here as extra events.
  EXPECT_EQ(events.size(), 2u);

  // The same click without the refusal goes through, which shows that the refusal was what stopped
  // it before.
  f->refuseA = false;
  events.clear();
  click(widget(f->cmdGo));
  EXPECT_EQ(events, (std::vector<std::string>{"A.LostFocus", "Go.Click"}));
  EXPECT_EQ(qtFocus(), widget(f->cmdGo));
}

TEST_F(BinderTest, EnterMovesOnWhenTheWindowTurnsItIntoTab) {
  events.clear();
  pressKey(keyTarget(*f), Qt::Key_Return, "\r");
  EXPECT_EQ(Runtime::get().focusedControl(), &f->txtB);
  EXPECT_EQ(qtFocus(), edit(f->txtB));
  // Qt reports Shift+Tab as a key of its own, Backtab, with the shift modifier still set.
  pressKey(keyTarget(*f), Qt::Key_Backtab, {}, Qt::ShiftModifier);
  EXPECT_EQ(Runtime::get().focusedControl(), &f->txtA);
  EXPECT_EQ(qtFocus(), edit(f->txtA));
}

// Changes one property after another on the model and then reads each back from its Qt widget.
TEST_F(BinderTest, ModelChangesShowAtOnce) {
  run([&] {
    f->txtA.setText("abc");
    f->txtA.setAlignment(Align::Right);
    f->lblInfo.setCaption("one\r\ntwo");
    f->cmdGo.setCaption("&Write");
    f->cmdGo.setEnabled(false);
    f->optY.setValue(true);
    f->chkZ.setValue(1);
    f->fraBox.setCaption("Sizes");
    f->lstItems.AddItem("first");
    f->lstItems.AddItem("second");
    f->lstItems.setListIndex(1);
    f->barDone.setValue(40);
    f->txtB.setToolTipText("Hint");
    f->txtB.Move(150, 34, 100, 22);
  });
  EXPECT_EQ(edit(f->txtA)->text(), "abc");
  // Tests one flag only, since the alignment also carries a vertical part.
  EXPECT_TRUE(edit(f->txtA)->alignment() & Qt::AlignRight);
  // The label has to show one line break, so CR LF becomes a single LF on the way to the widget.
  EXPECT_EQ(qobject_cast<QLabel*>(widget(f->lblInfo))->text(), "one\ntwo");
  auto* go = qobject_cast<QPushButton*>(widget(f->cmdGo));
  EXPECT_EQ(go->text(), "&Write");
  EXPECT_FALSE(go->isEnabled());
  EXPECT_TRUE(qobject_cast<QRadioButton*>(widget(f->optY))->isChecked());
  EXPECT_EQ(qobject_cast<QCheckBox*>(widget(f->chkZ))->checkState(), Qt::Checked);
  EXPECT_EQ(qobject_cast<QGroupBox*>(widget(f->fraBox))->title(), "Sizes");
  auto* list = qobject_cast<QListView*>(widget(f->lstItems));
  ASSERT_EQ(list->model()->rowCount(), 2);
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_EQ(qobject_cast<QProgressBar*>(widget(f->barDone))->value(), 40);
  EXPECT_EQ(widget(f->txtB)->toolTip(), "Hint");
  EXPECT_EQ(widget(f->txtB)->geometry(), QRect(150, 34, 100, 22));
  // A control in a frame lives in the frame's widget, at its frame-relative place.
  EXPECT_EQ(widget(f->txtInner)->parentWidget(), widget(f->fraBox));
  EXPECT_EQ(widget(f->txtInner)->geometry(), QRect(10, 28, 100, 22));

  // Option exclusivity is the model's: turning one on turns the other off in the widgets too.
  run([&] { f->optX.setValue(true); });
  EXPECT_TRUE(qobject_cast<QRadioButton*>(widget(f->optX))->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(widget(f->optY))->isChecked());

  // Visibility, z-order and the window itself.
  run([&] {
    f->fraBox.setVisible(false);
    f->setCaption("Renamed");
  });
  // Qt counts a child of a hidden parent as not visible, so hiding the frame hides the box inside
  // it.
  EXPECT_FALSE(widget(f->txtInner)->isVisible());
  EXPECT_EQ(widget(*f)->windowTitle(), "Renamed");
  // Hiding leaves the widget in place, and Show brings it back.
  run([&] { f->Hide(); });
  EXPECT_FALSE(widget(*f)->isVisible());
  run([&] { f->Show(); });
  EXPECT_TRUE(widget(*f)->isVisible());
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
 public:
  // Qt removes an event filter when the filter object is destroyed, so a counter may live on the
  // stack while the widget lives on.
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    // Returning false passes the event on, so the widget still paints.
    return false;
  }
};

TEST_F(BinderTest, RefreshPaintsAtOnceInALoopThatLetsNoEventRun) {
  // Paints still waiting from the opening are done first, so that they are not counted as the work
  // of Refresh.
  QCoreApplication::processEvents();
  PaintCounter bar(widget(f->barDone));
  PaintCounter label(widget(f->lblInfo));
  run([&] {
    for (int v = 1; v <= 3; ++v) {
      // The counts are compared within each round, before control returns to the event loop, so
      // only a paint made during the round can raise them. One Refresh may cause more than one
      // paint, hence greater-than and not an exact number.
      const int barBefore = bar.paints;
      const int labelBefore = label.paints;
      f->barDone.setValue(v * 10);
      f->lblInfo.setCaption("step " + std::to_string(v));
      f->barDone.Refresh();
      f->lblInfo.Refresh();
      EXPECT_GT(bar.paints, barBefore) << "round " << v;
      EXPECT_GT(label.paints, labelBefore) << "round " << v;
    }
  });
}

TEST_F(BinderTest, LabelsLieBeneathAndLaterControlsAbove) {
  // The label was created first but moved to the top: it still lies beneath the boxes.
  run([&] {
    f->lblInfo.ZOrder(0);
    f->txtA.ZOrder(0);
  });
  // Qt keeps sibling widgets in stacking order in the parent's child list, lowest first, so a
  // smaller index lies further down.
  const QObjectList& children = widget(*f)->children();
  auto at = [&](const Control& c) { return children.indexOf(widget(c)); };
  EXPECT_LT(at(f->lblInfo), at(f->txtB));
  // txtA was created before txtB and would lie below it; ZOrder(0) has to have moved it above.
  EXPECT_LT(at(f->txtB), at(f->txtA));
}

TEST_F(BinderTest, ClicksOnOptionsChecksAndListsGoThroughTheModel) {
  events.clear();
  click(widget(f->optY));
  // The model and the widget are both checked, because a button that only toggled itself in Qt
  // would leave the model behind.
  EXPECT_TRUE(f->optY.Value());
  EXPECT_TRUE(qobject_cast<QRadioButton*>(widget(f->optY))->isChecked());
  click(widget(f->chkZ));
  EXPECT_EQ(f->chkZ.Value(), 1);
  click(widget(f->chkZ));
  EXPECT_EQ(f->chkZ.Value(), 0);

  run([&] {
    f->lstItems.AddItem("alpha");
    f->lstItems.AddItem("beta");
  });
  auto* list = qobject_cast<QListView*>(widget(f->lstItems));
  // The row's centre is in viewport coordinates, which is why the double click goes to the
  // viewport and not to the list itself.
  const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
  events.clear();
  dblClick(list->viewport(), second);
  // The first press of a double click already selects the row and raises Click, so both events
  // report "beta".
  EXPECT_EQ(events, (std::vector<std::string>{"List.Click:beta", "List.DblClick:beta"}));
  EXPECT_EQ(Runtime::get().focusedControl(), &f->lstItems);
  // The arrow key has to move the selection in the model as well as in the view.
  pressKey(keyTarget(*f), Qt::Key_Up);
  EXPECT_EQ(f->lstItems.ListIndex(), 0);
  EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(BinderTest, ClosingAsksQueryUnload) {
  run([&] { f->setTag("keep"); });
  events.clear();
  // close() returns false when the window turns the request down, here because QueryUnload set
  // cancel.
  EXPECT_FALSE(widget(*f)->close());
  EXPECT_EQ(events, std::vector<std::string>{"QueryUnload"});
  EXPECT_TRUE(widget(*f)->isVisible());

  run([&] { f->setTag(""); });
  // The pointer is fetched before closing, and a QPointer turns null when the widget is deleted,
  // so the later checks never touch a deleted window.
  QPointer<QWidget> window = widget(*f);
  events.clear();
  window->close();
  EXPECT_EQ(events, (std::vector<std::string>{"QueryUnload", "Unload"}));
  ASSERT_FALSE(window.isNull());
  EXPECT_FALSE(window->isVisible());
  // Closing hides the window at once but only schedules its deletion. Sending the deferred deletes
  // by hand carries it out here, without going back to the main event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST_F(BinderTest, MessageBoxShowsTheRequestAsAsked) {
  answer(vbYes);
  // Starts with a value that neither button gives, so the result has to come from the box.
  MsgResult r = vbOK;
  // Both a lone CR and CR LF become one line break, while the two blanks before the second break
  // are kept.
  run([&] { r = MsgBox("First line\rSecond line  \r\nThird", vbYesNo + vbDefaultButton2, "Zelk Quorvane System"); });
  EXPECT_EQ(r, vbYes);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "First line\nSecond line  \nThird");
  EXPECT_EQ(boxes()[0].title, "Zelk Quorvane System");
  EXPECT_EQ(boxes()[0].buttons, (QStringList{"Yes", "No"}));
  EXPECT_EQ(boxes()[0].defaultButton, "No");
  EXPECT_FALSE(boxes()[0].hasIcon);

  answer(vbNo);
  run([&] { r = MsgBox("Again?", vbYesNo, "T"); });
  EXPECT_EQ(r, vbNo);
  // The list of boxes grows over the test, so this is the second one. Without a default-button
  // flag the first button is the default.
  EXPECT_EQ(boxes()[1].defaultButton, "Yes");

  answer(vbOK);
  run([&] { r = MsgBox("Done", vbOKOnly, "T"); });
  EXPECT_EQ(r, vbOK);
  EXPECT_EQ(boxes()[2].buttons, QStringList{"OK"});
}

TEST_F(BinderTest, MessageBoxesAreWideEnoughForTheirWholeTitle) {
  // A window manager's title font is often bold and larger than the program's, and
  // the title shares the bar with an icon and the window's buttons.
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
  const QFontMetrics title(titleFont);
  // Both texts are short, so the text alone would make too narrow a box and the title has to set
  // the width.
  for (const char* text : {"No Serial Ports Available !", "OK"}) {
    answer(vbOK);
    run([&] { MsgBox(text, vbOKOnly, "ZELK   Quorvane System"); });
    const SeenBox& box = boxes().back();
    // Four title heights are allowed on top of the title itself for the icon and the buttons in
    // the bar.
    EXPECT_GE(box.width, title.horizontalAdvance(box.title) + 4 * title.height()) << text;
  }
}

TEST_F(BinderTest, TimersRunWhileABoxIsOpenAndDuringAYield) {
  run([&] { f->tmrTick.setEnabled(true); });
  // At 40 milliseconds a tick, a box open for 300 has time for about seven; asking for three
  // leaves room for a slow machine.
  answer(vbOK, 300);
  run([&] {
    f->ticks = 0;
    MsgBox("Wait", vbOKOnly, "T");
  });
  EXPECT_GE(f->ticks, 3) << "ticks while the box was open";

  run([&] {
    f->ticks = 0;
    YieldWait(0.3);
  });
  EXPECT_GE(f->ticks, 3) << "ticks during the yielding wait";

  // A box opened by a queued event (a serial arrival's), which the event loop
  // dispatches on its own: a write's budget counts on behind its question.
  bool answered = false;
  answer(vbOK, 300);
  // The call is posted instead of run, so the box opens while the event loop is dispatching and
  // not inside a call the test makes.
  Runtime::get().post(f->cmdGo, [&] {
    f->ticks = 0;
    MsgBox("Queued", vbOKOnly, "T");
    answered = true;
  });
  // Waiting lets the event loop reach the posted call, with three seconds as the limit.
  ASSERT_TRUE(guitest::waitUntil([&] { return answered; }, 3000));
  EXPECT_GE(f->ticks, 3) << "ticks while a queued event's box was open";
}

TEST_F(BinderTest, AQuestionGoesWithTheWindowATimerUnloadsUnderIt) {
  run([&] {
    // Replaces the counting handler by one that switches itself off first, so it cannot fire
    // twice, and then unloads the form that the box belongs to.
    f->tmrTick.onTimer = [this] {
      f->tmrTick.setEnabled(false);
      f->Unload();
    };
    f->tmrTick.setEnabled(true);
  });
  // Yes only long after the timer: the box is gone by then, and with it the Yes.
  answer(vbYes, 3000);
  // Starts as vbYes, so the vbNo expected below must have been returned by MsgBox when its window
  // went away.
  MsgResult result = vbYes;
  run([&] { result = MsgBox("Keep it?", vbYesNo, "T"); });
  EXPECT_EQ(result, vbNo);
  EXPECT_EQ(widget(*f), nullptr);
}

TEST_F(BinderTest, InputIsRefusedWhileABoxIsOpen) {
  events.clear();
  // The box's answer comes after an attempt to click the button behind it.
  answer(vbOK, 150);
  // This fires 50 milliseconds in, inside the box's own event loop and ahead of the answer at 150,
  // so the click really meets an open box.
  QTimer::singleShot(50, [&] {
    EXPECT_TRUE(Runtime::get().inputBlocked());
    click(widget(f->cmdGo));
  });
  run([&] { MsgBox("Modal", vbOKOnly, "T"); });
  EXPECT_TRUE(std::find(events.begin(), events.end(), "Go.Click") == events.end());
}

TEST_F(BinderTest, PrintingWithoutAPrinterWritesAPdfBesideTheProgram) {
  // With a printer installed the output would not go to a file, so there would be nothing to
  // check.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  answer(vbOK);
  run([&] { f->PrintForm(); });
  const std::filesystem::path pdf = folder_.path / "frmBind.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 500u);
  // One picture of the window, as sharp as paper needs (300 dots an inch) and no sharper.
  QFile file(gui::fromPath(pdf));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The PDF's image dictionary gives the picture's width in pixels as plain text after this key.
  // The search text is seven characters long, hence the offset of 7 below.
  const qsizetype at = bytes.indexOf("/Width ");
  ASSERT_GE(at, 0) << "no picture in the PDF";
  // The number ends at a blank or a line break. Text that is not a number becomes 0, which the
  // lower bound then rejects.
  const int pictureWidth = bytes.mid(at + 7, 8).split(' ').first().split('\n').first().toInt();
  QWidget* window = widget(*f);
  EXPECT_GE(pictureWidth, window->width());
  // For a window 420 pixels wide at 96 dots an inch, the limit is 420 * 300 / 96 = 1312, plus 2
  // for rounding.
  EXPECT_LE(pictureWidth, window->width() * 300 / window->logicalDpiX() + 2);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "ZELK Quorvane System");
  EXPECT_TRUE(boxes()[0].text.contains("frmBind.pdf"));
}

TEST_F(BinderTest, EachPrintWithoutAPrinterGetsItsOwnFile) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  // A file left from before, in the middle of the names the prints take.
  const std::filesystem::path left = folder_.path / "frmBind (2).pdf";
  {
    // The block closes the file, so its content is on disk before the prints look for a free name.
    QFile file(gui::fromPath(left));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left from before");
  }
  // Each print reports its file in a box of its own, so two answers are queued.
  answer(vbOK);
  answer(vbOK);
  run([&] { f->PrintForm(); });
  run([&] { f->PrintForm(); });

  const std::filesystem::path first = folder_.path / "frmBind.pdf";
  // The first print takes the plain name. The second finds that name and "(2)" in use and goes on
  // to "(3)".
  const std::filesystem::path second = folder_.path / "frmBind (3).pdf";
  for (const std::filesystem::path& pdf : {first, second}) {
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    QFile file(gui::fromPath(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-") << pdf;
  }
  QFile kept(gui::fromPath(left));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  // The older file must keep its content; the numbering steps around it and does not write over
  // it.
  EXPECT_EQ(kept.readAll(), "left from before");

  ASSERT_EQ(boxes().size(), 2u);
  // The message ends with the full path on a line of its own, so each box has to name the file its
  // own print wrote.
  EXPECT_TRUE(boxes()[0].text.endsWith("\n" + gui::fromPath(first))) << boxes()[0].text.toStdString();
  EXPECT_TRUE(boxes()[1].text.endsWith("\n" + gui::fromPath(second))) << boxes()[1].text.toStdString();
}

TEST_F(BinderTest, EndLeavesThroughTheHost) {
  run([] { End(); });
  // The fixture notes the request to end in a flag, so the test process goes on running.
  EXPECT_TRUE(ended_);
}

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  // The loop starts at 0, and push_back keeps the zero byte, so the string really holds all 256
  // values.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  bool lossless = false;
  EXPECT_EQ(gui::toCp1252(gui::fromCp1252(all), &lossless), all);
  EXPECT_TRUE(lossless);

  // A byte of -1 means the character has no place in the code page. Byte 0x81 has no character
  // assigned and maps to the same number, but U+0080 is refused because byte 0x80 already belongs
  // to the euro sign.
  struct Case {
    char16_t unicode;
    int byte;
  } cases[] = {{0x20AC, 0x80}, {0x2019, 0x92}, {0x0178, 0x9F}, {0x00E9, 0xE9}, {0x0081, 0x81},
               {0x0142, -1},   {0x0080, -1},   {0x4E2D, -1}};
  for (const Case& c : cases) EXPECT_EQ(gui::unicodeToCp1252(c.unicode), c.byte) << std::hex << static_cast<int>(c.unicode);

  // The literal is split because a hex escape takes every hex digit that follows, and the b would
  // become part of it. The two bytes are U+0142 in UTF-8, which is left out of the result and
  // clears the lossless flag.
  EXPECT_EQ(gui::toCp1252(QString::fromUtf8("a\xC5\x82" "b"), &lossless), "ab");
  EXPECT_FALSE(lossless);
  EXPECT_EQ(gui::withLineBreaks("a\rb\r\nc\nd"), "a\nb\nc\nd");
}

}  // namespace
