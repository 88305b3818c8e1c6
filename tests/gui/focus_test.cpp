// The model's focus as the user sees it: the widget of the focused control has
// Qt's focus and is drawn the way the style draws a focused control.
#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QStyleHints>
#include <QStyleOption>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "gui_fixture.h"
#include "platform/runtime.h"

using namespace qv;
using qv::guitest::GuiTest;

namespace {

// Pixels that differ between two pictures of the same place.
int differing(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

// A focus frame runs round most of a control: some of its edge, not a few corner pixels.
int outline(const QWidget* w) { return w->width() + w->height(); }

class FrmFocus : public Form {
 public:
  static constexpr const char* kName = "frmFocus";
  TextBox txtA{*this, "txtA"};
  CommandButton cmdGo{*this, "cmdGo"};
  OptionButton optX{*this, "optX"};
  CheckBox chkZ{*this, "chkZ"};
  TextBox txtB{*this, "txtB"};
  // Made last, so drawn over txtB, and no stop of its own.
  TextBox txtCover{*this, "txtCover"};

  FrmFocus() : Form(kName) {
    setCaption("Focus Test");
    Move(100, 100, 400, 200);
    txtA.Move(10, 10, 120, 22);
    cmdGo.setCaption("Go");
    cmdGo.Move(140, 8, 80, 26);
    optX.setCaption("X");
    optX.Move(10, 50, 60, 20);
    chkZ.setCaption("Z");
    chkZ.Move(80, 50, 60, 20);
    txtB.Move(10, 90, 120, 22);
    txtA.setTabIndex(0);
    cmdGo.setTabIndex(1);
    optX.setTabIndex(2);
    chkZ.setTabIndex(3);
    txtB.setTabIndex(4);
    txtCover.setText("OFF");
    txtCover.setEnabled(false);
    txtCover.setVisible(false);
  }
};

class FocusTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    f = &show<FrmFocus>();
  }
  QImage picture(Control& c) {
    QCoreApplication::processEvents();
    return widget(c)->grab().toImage();
  }
  FrmFocus* f = nullptr;
};

TEST_F(FocusTest, TheModelsFocusedControlLooksFocused) {
  struct Case {
    Control* control;
    bool byTab;  // reached by Tab from the control before it, else given by the program
  };
  const std::vector<Case> cases = {
      {&f->cmdGo, true}, {&f->optX, true}, {&f->chkZ, true}, {&f->txtB, true}, {&f->cmdGo, false}, {&f->txtB, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->name() + (c.byTab ? " by Tab" : " by SetFocus"));
    run([&] { f->txtA.SetFocus(); });
    const QImage unfocused = picture(*c.control);
    if (c.byTab) {
      for (int i = 0; i < 5 && Runtime::get().focusedControl() != c.control; ++i)
        pressKey(keyTarget(*f), Qt::Key_Tab);
    } else {
      run([&] { c.control->SetFocus(); });
    }
    ASSERT_EQ(Runtime::get().focusedControl(), c.control);
    QWidget* w = widget(*c.control);
    EXPECT_TRUE(w->hasFocus());
    QStyleOption option;
    option.initFrom(w);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
    EXPECT_GT(differing(picture(*c.control), unfocused), outline(w) / 2) << "no focus frame drawn";
  }
}

TEST_F(FocusTest, ACoveredStopShowsItsFocusOverWhatCoversIt) {
  QWidget* window = widget(*f);
  auto pictureOfB = [&] {
    QCoreApplication::processEvents();
    return window->grab(widget(f->txtB)->geometry()).toImage();
  };
  run([&] {
    f->txtCover.Move(f->txtB.Left(), f->txtB.Top(), f->txtB.Width(), f->txtB.Height());
    f->txtCover.setVisible(true);
  });
  const QImage coveredUnfocused = pictureOfB();

  // Still a stop: Tab from the check box lands in the covered box, and the cover stays on top.
  run([&] { f->chkZ.SetFocus(); });
  pressKey(keyTarget(*f), Qt::Key_Tab);
  ASSERT_EQ(Runtime::get().focusedControl(), &f->txtB);
  EXPECT_TRUE(widget(f->txtB)->hasFocus());
  const QObjectList& children = window->children();
  EXPECT_LT(children.indexOf(widget(f->txtB)), children.indexOf(widget(f->txtCover)));
  EXPECT_GT(differing(pictureOfB(), coveredUnfocused), outline(widget(f->txtB))) << "the covered stop shows no focus";

  // Clicks go through the mark to the cover, as before.
  EXPECT_EQ(window->childAt(widget(f->txtB)->geometry().center()), widget(f->txtCover));

  // The mark goes with the focus.
  pressKey(keyTarget(*f), Qt::Key_Tab);
  EXPECT_NE(Runtime::get().focusedControl(), &f->txtB);
  EXPECT_EQ(pictureOfB(), coveredUnfocused);
}

// A page shows the window as it is, not where the keyboard is: printed with the
// focus on the button that prints (clicked, as the user prints), on a text box or
// on a covered one, the pages are the same, and the focus is back on screen after.
TEST_F(FocusTest, APrintedPageShowsNoFocus) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  std::vector<QImage> pages;
  host_->setPageObserver([&](const QImage& page) { pages.push_back(page); });
  run([&] {
    f->cmdGo.onClick = [this] { f->PrintForm(); };
    f->txtA.setText("64.0");
    f->txtCover.Move(f->txtB.Left(), f->txtB.Top(), f->txtB.Width(), f->txtB.Height());
    f->txtCover.setVisible(true);
  });
  struct Case {
    const char* focus;
    std::function<void()> print;
    Control* focused;
  };
  const std::vector<Case> cases = {
      {"the print button, clicked", [&] { click(widget(f->cmdGo)); }, &f->cmdGo},
      {"a text box with its text selected",
       [&] {
         run([&] {
           f->txtA.SetFocus();
           f->txtA.setSelStart(0);
           f->txtA.setSelLength(4);
           f->PrintForm();
         });
       },
       &f->txtA},
      {"a check box", [&] { run([&] { f->chkZ.SetFocus(); f->PrintForm(); }); }, &f->chkZ},
      {"a covered box", [&] { run([&] { f->txtB.SetFocus(); f->PrintForm(); }); }, &f->txtB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus);
    answer(vbOK);  // the "printed to the file" notice
    const size_t before = pages.size();
    c.print();
    ASSERT_EQ(pages.size(), before + 1);
    EXPECT_EQ(differing(pages.back(), pages.front()), 0) << "pixels that differ from the page printed from the button";
    ASSERT_EQ(Runtime::get().focusedControl(), c.focused);
    EXPECT_TRUE(widget(*c.focused)->hasFocus()) << "the focus is not shown again after the print";
    if (c.focused == &f->txtA) {
      EXPECT_EQ(f->txtA.SelLength(), 4);
      EXPECT_EQ(static_cast<QLineEdit*>(widget(f->txtA))->selectedText(), "64.0") << "the selection is not shown again";
    }
  }
}

// How far apart two colours stand for the eye (the WCAG contrast ratio, 1 to 21).
double contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ad editor's green lines: the focused one is framed two pixels deep in a colour
// that stands out on the green as the style's frame does on a white box.
TEST_F(GuiTest, AFocusedAdLineIsFramedInAColourThatStandsOutOnItsGreen) {
  FrmAd1& ad = show<FrmAd1>();
  run([&] { ad.txtAd01.SetFocus(); });
  QWidget* line = widget(ad.txtAd03);
  const QColor green = line->palette().color(QPalette::Base);
  ASSERT_EQ(green, QColor(0, 255, 0));
  QCoreApplication::processEvents();
  const QImage unfocused = line->grab().toImage();
  run([&] { ad.txtAd03.SetFocus(); });
  ASSERT_TRUE(line->hasFocus());
  QCoreApplication::processEvents();
  const QImage focused = line->grab().toImage();

  int ring = 0, standsOut = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x) {
      if (x >= 2 && y >= 2 && x < focused.width() - 2 && y < focused.height() - 2) continue;
      ++ring;
      standsOut += contrast(focused.pixelColor(x, y), green) >= 4.5;
    }
  EXPECT_GE(standsOut * 10, ring * 9) << standsOut << " of the " << ring << " pixels of the edge stand out";
  EXPECT_GT(differing(focused, unfocused), 2 * outline(line));
}

// Where a click in the box puts the caret before `position`.
QPoint caretPoint(QLineEdit* e, int position) {
  for (int x = 0; x < e->width(); ++x)
    if (e->cursorPositionAt(QPoint(x, e->height() / 2)) == position) return QPoint(x, e->height() / 2);
  ADD_FAILURE() << "no point in the box puts the caret at " << position;
  return e->rect().center();
}

class ClickFocusTest : public FocusTest {
 protected:
  void SetUp() override {
    // Off: a line edit then follows every drag with the caret, as it does on the
    // desktop, not only one at the height of the last press it saw.
    threshold_ = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    QGuiApplication::styleHints()->setMouseQuickSelectionThreshold(0);
    FocusTest::SetUp();
    // What the recipe editors' boxes do when they get the focus.
    run([&] {
      f->txtB.setText("64.0");
      f->txtB.onGotFocus = [this] {
        f->txtB.setSelStart(0);
        f->txtB.setSelLength(gotFocusSelects);
      };
    });
  }
  void TearDown() override {
    FocusTest::TearDown();
    QGuiApplication::styleHints()->setMouseQuickSelectionThreshold(threshold_);
  }
  QLineEdit* boxB() { return static_cast<QLineEdit*>(widget(f->txtB)); }
  int gotFocusSelects = 4;

 private:
  int threshold_ = 0;
};

TEST_F(ClickFocusTest, AClickThatMovesTheFocusShowsAndKeepsTheModelsSelection) {
  struct Case {
    const char* gesture;
    int selects;  // what GotFocus selects from the start
    int pressAt, moveTo, releaseAt;  // caret positions the mouse is over, -1 for no move
    const char* typed;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"click inside the text", 4, 2, -1, 2, "80", "80"},
      {"click past the text's end", 4, 4, -1, 4, "80", "80"},
      {"hand shaking while pressed", 4, 2, 3, 3, "80", "80"},
      {"drag across the text", 4, 0, 3, 3, "80", "80"},
      {"only the first character selected", 1, 3, -1, 3, "8", "84.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gesture);
    gotFocusSelects = c.selects;
    run([&] {
      f->txtA.SetFocus();
      f->txtB.setText("64.0");
    });
    QLineEdit* e = boxB();
    mouse(e, QEvent::MouseButtonPress, caretPoint(e, c.pressAt));
    if (c.moveTo >= 0) mouse(e, QEvent::MouseMove, caretPoint(e, c.moveTo));
    mouse(e, QEvent::MouseButtonRelease, caretPoint(e, c.releaseAt));
    ASSERT_EQ(Runtime::get().focusedControl(), &f->txtB);
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(f->txtB.SelStart(), 0);
    EXPECT_EQ(f->txtB.SelLength(), c.selects);
    EXPECT_EQ(e->selectionStart(), 0);
    EXPECT_EQ(e->selectedText(), QString("64.0").left(c.selects));
    type(*f, c.typed);
    EXPECT_EQ(f->txtB.Text(), c.result);
    EXPECT_EQ(e->text(), c.result);
  }
}

// A box keeps the selection its GotFocus made after the focus moved on, but shows it
// only while it has the focus: redrawn for another reason (the grinder boxes disabled
// by the brew-button toggle), it must not come up highlighted.
TEST_F(ClickFocusTest, ABoxShowsItsSelectionOnlyWhileFocused) {
  run([&] { f->txtB.SetFocus(); });
  ASSERT_EQ(boxB()->selectedText(), "64.0");
  run([&] { f->txtA.SetFocus(); });
  for (bool enabled : {false, true}) {
    SCOPED_TRACE(enabled ? "enabled again" : "disabled");
    run([&] { f->txtB.setEnabled(enabled); });
    EXPECT_FALSE(boxB()->hasSelectedText());
  }
  run([&] { f->txtB.SetFocus(); });
  EXPECT_EQ(boxB()->selectedText(), "64.0");
}

TEST_F(ClickFocusTest, ClicksAndDragsInTheFocusedBoxAreQts) {
  run([&] { f->txtB.SetFocus(); });
  ASSERT_EQ(boxB()->selectedText(), "64.0");
  QLineEdit* e = boxB();

  // A click places the caret where it lands.
  mouse(e, QEvent::MouseButtonPress, caretPoint(e, 2));
  mouse(e, QEvent::MouseButtonRelease, caretPoint(e, 2));
  EXPECT_FALSE(e->hasSelectedText());
  EXPECT_EQ(e->cursorPosition(), 2);
  EXPECT_EQ(f->txtB.SelStart(), 2);
  EXPECT_EQ(f->txtB.SelLength(), 0);
  type(*f, "8");
  EXPECT_EQ(f->txtB.Text(), "648.0");

  // A drag selects what it passes over.
  mouse(e, QEvent::MouseButtonPress, caretPoint(e, 1));
  mouse(e, QEvent::MouseMove, caretPoint(e, 3));
  mouse(e, QEvent::MouseButtonRelease, caretPoint(e, 3));
  EXPECT_EQ(e->selectedText(), "48");
  EXPECT_EQ(f->txtB.SelStart(), 1);
  EXPECT_EQ(f->txtB.SelLength(), 2);
  type(*f, "0");
  EXPECT_EQ(f->txtB.Text(), "60.0");
}

}  // namespace
