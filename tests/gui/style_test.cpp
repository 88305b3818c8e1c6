// Colours, fonts and the drawn decoration as the Qt front end shows them.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "platform/runtime.h"

using namespace qv;
using qv::guitest::GuiTest;

namespace {

std::vector<std::string> events;

class FrmLook : public Form {
 public:
  static constexpr const char* kName = "frmLook";
  Label lblPrompt{*this, "lblPrompt"};
  CommandButton cmdGo{*this, "cmdGo"};
  TextBox txtAd{*this, "txtAd"};
  // Created after the button and the box, over them: a panel behind them all the same.
  Shape shpPanel{*this, "shpPanel"};
  Label lblOnPanel{*this, "lblOnPanel"};
  Line linRule{*this, "linRule"};

  FrmLook() : Form(kName) {
    setCaption("Look");
    Move(120, 120, 360, 260);
    lblPrompt.Move(10, 8, 220, 20);
    cmdGo.setCaption("Go");
    cmdGo.Move(20, 40, 80, 28);
    txtAd.Move(120, 42, 100, 22);
    shpPanel.Move(10, 30, 300, 100);
    shpPanel.setType(ShapeType::RoundedRectangle);
    shpPanel.setFillColor(RGB(0, 255, 0));
    lblOnPanel.setCaption("Ad Screen");
    lblOnPanel.Move(20, 96, 100, 18);
    linRule.setEnds(10, 160, 310, 160);
    linRule.setBorderColor(RGB(0, 0, 255));
    linRule.setBorderWidth(2);
    cmdGo.onClick = [] { events.push_back("Go.Click"); };
    lblOnPanel.onClick = [] { events.push_back("Label.Click"); };
  }
};

class StyleTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    events.clear();
    f = &show<FrmLook>();
  }
  QColor pixel(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }
  // Where Qt itself would deliver a click at that point of the window, and the click.
  QWidget* receiverAt(QPoint at) {
    QWidget* child = widget(*f)->childAt(at);
    return child ? child : widget(*f);
  }
  void clickAt(QPoint at) {
    QWidget* target = receiverAt(at);
    const QPointF local = target->mapFrom(widget(*f), QPointF(at));
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
    QCoreApplication::processEvents();
  }
  FrmLook* f = nullptr;
};

TEST_F(StyleTest, ColoursFollowTheModel) {
  QWidget* prompt = widget(f->lblPrompt);
  const QColor systemText = prompt->palette().color(QPalette::WindowText);
  run([&] { f->lblPrompt.setForeColor(RGB(192, 0, 0)); });
  EXPECT_EQ(prompt->palette().color(QPalette::WindowText), QColor(192, 0, 0));
  run([&] { f->lblPrompt.setForeColor(RGB(0, 192, 0)); });
  EXPECT_EQ(prompt->palette().color(QPalette::WindowText), QColor(0, 192, 0));
  // A label without a colour of its own keeps the system's.
  EXPECT_EQ(widget(f->lblOnPanel)->palette().color(QPalette::WindowText), systemText);

  // A background is painted, not only recorded.
  run([&] { f->txtAd.setBackColor(RGB(255, 255, 255)); });
  run([&] { f->txtAd.setBackColor(RGB(0, 255, 0)); });
  QWidget* ad = widget(f->txtAd);
  EXPECT_EQ(ad->palette().color(QPalette::Base), QColor(0, 255, 0));
  EXPECT_EQ(pixel(ad, QPoint(ad->width() / 2, ad->height() / 2)), QColor(0, 255, 0));

  run([&] { f->setBackColor(RGB(200, 210, 220)); });
  EXPECT_EQ(widget(*f)->palette().color(QPalette::Window), QColor(200, 210, 220));
  EXPECT_EQ(pixel(widget(*f), QPoint(340, 220)), QColor(200, 210, 220));
}

// The bands of rows in which a button's face has text, frame and margins left out.
int textLines(QWidget* button) {
  const QImage face = button->grab().toImage();
  const QColor ground = face.pixelColor(4, face.height() / 2);
  int lines = 0;
  bool inLine = false;
  for (int y = 4; y < face.height() - 4; ++y) {
    bool ink = false;
    for (int x = 4; x < face.width() - 4 && !ink; ++x) ink = qGray(face.pixel(x, y)) < qGray(ground.rgb()) - 60;
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  return lines;
}

TEST_F(StyleTest, AButtonCaptionTooWideForItsButtonGoesOnTwoLines) {
  // A recipe editor's button column: 81 x 49 pixels.
  run([&] {
    f->cmdGo.Move(20, 40, 81, 49);
    f->cmdGo.setCaption("Save Recipe");
  });
  EXPECT_EQ(textLines(widget(f->cmdGo)), 1);
  run([&] { f->cmdGo.setCaption("Print This Recipe"); });
  EXPECT_EQ(textLines(widget(f->cmdGo)), 2);
  // Each line is whole: nothing of the caption is cut at the sides.
  const QImage face = widget(f->cmdGo)->grab().toImage();
  for (int y = 4; y < face.height() - 4; ++y)
    for (int x : {3, 4, face.width() - 5, face.width() - 4})
      EXPECT_GT(qGray(face.pixel(x, y)), 120) << x << "," << y;
}

TEST_F(StyleTest, FontsFollowTheControlThenTheWindow) {
  run([&] {
    f->lblPrompt.setFontName("Times New Roman");
    f->lblPrompt.setFontSize(11.25);
    f->lblPrompt.setFontUnderline(true);
  });
  const QFont prompt = widget(f->lblPrompt)->font();
  EXPECT_EQ(prompt.family(), "Times New Roman");
  EXPECT_DOUBLE_EQ(prompt.pointSizeF(), 11.25);
  EXPECT_TRUE(prompt.underline());
  EXPECT_FALSE(prompt.bold());
  EXPECT_FALSE(widget(f->cmdGo)->font().underline());

  // A later change of the window's font reaches the controls that have no part of their own.
  run([&] {
    f->cmdGo.setFontBold(false);
    f->setFontBold(true);
    f->setFontSize(18);
  });
  EXPECT_TRUE(widget(f->txtAd)->font().bold());
  EXPECT_DOUBLE_EQ(widget(f->txtAd)->font().pointSizeF(), 18);
  EXPECT_FALSE(widget(f->cmdGo)->font().bold());
  EXPECT_DOUBLE_EQ(widget(f->cmdGo)->font().pointSizeF(), 18);
  EXPECT_DOUBLE_EQ(widget(f->lblPrompt)->font().pointSizeF(), 11.25);
  EXPECT_TRUE(widget(f->lblPrompt)->font().bold());
}

TEST_F(StyleTest, ShapesAndLinesAreDrawnBeneathAndLetClicksThrough) {
  QWidget* window = widget(*f);
  // Drawn: the panel's fill where nothing lies on it, the line across its box.
  EXPECT_EQ(pixel(window, QPoint(280, 110)), QColor(0, 255, 0));
  EXPECT_EQ(pixel(window, QPoint(160, 160)), QColor(0, 0, 255));
  EXPECT_NE(pixel(window, QPoint(160, 180)), QColor(0, 0, 255));
  EXPECT_NE(pixel(window, QPoint(280, 140)), QColor(0, 255, 0));

  // Stacked: the panel lowest, then the label made after it, then the windowed controls.
  const QObjectList& children = window->children();
  auto at = [&](const Control& c) { return children.indexOf(widget(c)); };
  EXPECT_LT(at(f->shpPanel), at(f->lblOnPanel));
  EXPECT_LT(at(f->lblOnPanel), at(f->cmdGo));
  EXPECT_LT(at(f->linRule), at(f->txtAd));

  // Clicks land on what lies beneath the drawing, as Qt delivers them.
  const QPoint buttonCentre = widget(f->cmdGo)->geometry().center();
  EXPECT_EQ(receiverAt(buttonCentre), widget(f->cmdGo));
  EXPECT_EQ(receiverAt(QPoint(280, 110)), window);
  EXPECT_EQ(receiverAt(QPoint(160, 160)), window);
  EXPECT_EQ(receiverAt(widget(f->lblOnPanel)->geometry().center()), widget(f->lblOnPanel));
  clickAt(buttonCentre);
  clickAt(QPoint(280, 110));
  clickAt(widget(f->lblOnPanel)->geometry().center());
  EXPECT_EQ(events, (std::vector<std::string>{"Go.Click", "Label.Click"}));
}

TEST_F(StyleTest, ShapeAndLineChangesAreRedrawn) {
  QWidget* window = widget(*f);
  run([&] {
    f->shpPanel.setFillStyle(Fill::Transparent);
    f->shpPanel.setBorderColor(RGB(255, 0, 0));
    f->shpPanel.setBorderWidth(3);
    f->shpPanel.setType(ShapeType::Rectangle);
    f->linRule.setEnds(330, 10, 330, 200);
  });
  EXPECT_NE(pixel(window, QPoint(280, 110)), QColor(0, 255, 0));
  // The border lies inside the box: its left edge is the box's first columns.
  EXPECT_EQ(pixel(window, QPoint(11, 80)), QColor(255, 0, 0));
  EXPECT_EQ(pixel(window, QPoint(330, 100)), QColor(0, 0, 255));
  EXPECT_NE(pixel(window, QPoint(160, 160)), QColor(0, 0, 255));

  run([&] { f->shpPanel.setVisible(false); });
  EXPECT_FALSE(widget(f->shpPanel)->isVisible());
  EXPECT_NE(pixel(window, QPoint(11, 80)), QColor(255, 0, 0));
}

}  // namespace
