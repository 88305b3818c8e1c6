// Pictures of every window the program has, drawn offscreen into
// <build>/tests/screenshots/<window>.png, to look at after a layout change; and
// the artwork in them.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <functional>
#include <vector>

#include "gui_fixture.h"
#include "platform/runtime.h"

// Each window class of the program; a new window is one more line in knownWindows().
#include "ads/ad_screens.h"
#include "ads/two_batch_ad.h"
#include "editors/coffee/new_recipe.h"
#include "editors/hottea/hot_tea_recipe.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "editors/icedtea/iced_tea_recipe.h"
#include "editors/twobatch/two_batch_recipe.h"
#include "settings/additional_settings.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "shell/switchboard.h"

using namespace qv;

namespace {

std::vector<std::function<void()>> knownWindows() {
  std::vector<std::function<void()>> load;
  load.push_back([] {
    // The probe would go looking for ports: the picture is of the window, not the search.
    form<FrmSwitchboard>().Timer1.setEnabled(false);
  });
  load.push_back([] { form<FrmCoffeeOnlySelector>(); });
  load.push_back([] { form<FrmCoffeeTwoBatchSelector>(); });
  load.push_back([] { form<FrmIcedTeaSelector>(); });
  load.push_back([] { form<FrmNewRecipe>(); });
  load.push_back([] { form<FrmTwoBatchRecipe>(); });
  load.push_back([] { form<FrmHotTeaRecipe>(); });
  load.push_back([] { form<FrmTeaRecipe>(); });
  load.push_back([] { form<FrmIcedCoffeeRecipe>(); });
  load.push_back([] { form<FrmAdditionalSettings>(); });
  load.push_back([] { form<FrmAd1>(); });
  load.push_back([] { form<FrmTwoBatchAd>(); });
  return load;
}

// The start-up search must find nothing at once, and the ports are given back however the test ends.
struct MissingPorts {
  MissingPorts() {
    for (int port = 1; port <= 5; ++port)
      qputenv(("QUORVANE_PORT_" + std::to_string(port)).c_str(), "/nonexistent/quorvane-screenshot-port");
  }
  ~MissingPorts() {
    for (int port = 1; port <= 5; ++port) qunsetenv(("QUORVANE_PORT_" + std::to_string(port)).c_str());
  }
};

// The artwork's coffee browns and creams: warm, clearly coloured, not the greys of the window.
bool coffeeColoured(QRgb pixel) {
  const QColor c = QColor::fromRgb(pixel);
  return c.hsvHue() >= 15 && c.hsvHue() <= 45 && c.hsvSaturation() >= 30;
}

class Screenshots : public guitest::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    for (const auto& load : knownWindows()) run(load);
  }
  MissingPorts missingPorts_;
};

TEST_F(Screenshots, EveryWindowIsDrawn) {

  const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
  QDir().mkpath(folder);
  const std::vector<Form*> forms = Runtime::get().loadedForms();
  EXPECT_GE(forms.size(), knownWindows().size());
  for (Form* f : forms) {
    run([f] { f->Show(); });
    QWidget* w = widget(*f);
    ASSERT_NE(w, nullptr) << f->name();
    QCoreApplication::processEvents();
    const QPixmap picture = w->grab();
    EXPECT_FALSE(picture.isNull()) << f->name();
    EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(f->name()) + ".png")) << f->name();
  }
}

// Each picture a window names is drawn: most of its place shows the artwork, not a
// blank or a grey stand-in.
TEST_F(Screenshots, EveryPictureIsDrawn) {
  int pictures = 0;
  for (Form* f : Runtime::get().loadedForms()) {
    run([f] { f->Show(); });
    QCoreApplication::processEvents();
    for (Control* c : f->controls()) {
      if (c->kind() != ControlKind::Image) continue;
      ++pictures;
      const std::string what = f->name() + "." + c->name() + " (" + static_cast<Image*>(c)->Picture() + ")";
      QWidget* w = widget(*c);
      ASSERT_NE(w, nullptr) << what;
      ASSERT_TRUE(w->isVisible()) << what;
      const QImage picture = w->grab().toImage();
      int coloured = 0;
      for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) coloured += coffeeColoured(picture.pixel(x, y));
      EXPECT_GE(coloured * 4, picture.width() * picture.height()) << what << ": " << coloured << " coloured pixels";
    }
  }
  EXPECT_EQ(pictures, 13);  // one in every window, two in the start-up window
}

// The ice and the glass of a cold drink: a clear cool blue.
bool iceColoured(QRgb pixel) {
  const QColor c = QColor::fromRgb(pixel);
  return c.hsvHue() >= 185 && c.hsvHue() <= 215 && c.hsvSaturation() >= 60;
}

// The straw of a cold drink: a deep clear red.
bool strawColoured(QRgb pixel) {
  const QColor c = QColor::fromRgb(pixel);
  return (c.hsvHue() <= 10 || c.hsvHue() >= 350) && c.hsvSaturation() >= 150 && c.value() >= 120;
}

// The top row of the drawing's straw, drawn at `scale` pixels a unit; -1: no straw.
int strawTop(const QString& drawing, int scale) {
  QSvgRenderer renderer(drawing);
  QImage picture(renderer.defaultSize() * scale, QImage::Format_ARGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (strawColoured(picture.pixel(x, y))) return y;
  return -1;
}

// Each editor's drawing sits right over its heading, and the settings window's over
// its own: it shows what the window is for, a cold drink in the iced editors, and
// leaves the words to the heading. A straw stays inside the card it is drawn on.
TEST_F(Screenshots, EachEditorAndTheSettingsDrawAPictureAndLeaveTheWordsToTheHeading) {
  struct Case {
    Form* window;
    bool cold;
  };
  const Case cases[] = {{&form<FrmNewRecipe>(), false},       {&form<FrmTwoBatchRecipe>(), false},
                        {&form<FrmHotTeaRecipe>(), false},    {&form<FrmTeaRecipe>(), true},
                        {&form<FrmIcedCoffeeRecipe>(), true}, {&form<FrmAdditionalSettings>(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window->name());
    run([&] { c.window->Show(); });
    QCoreApplication::processEvents();
    auto* image = dynamic_cast<Image*>(c.window->control("Image1"));
    ASSERT_NE(image, nullptr);
    const QImage picture = widget(*image)->grab().toImage();
    int ice = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) ice += iceColoured(picture.pixel(x, y));
    if (c.cold)
      EXPECT_GE(ice * 50, picture.width() * picture.height()) << "no cold drink: " << ice << " ice-blue pixels";
    else
      EXPECT_EQ(ice, 0) << "ice where no cold drink is drawn";
    const QString path = QStringLiteral(":/pictures/%1.svg").arg(QString::fromStdString(image->Picture()));
    QFile drawing(path);
    ASSERT_TRUE(drawing.open(QIODevice::ReadOnly));
    EXPECT_FALSE(drawing.readAll().contains("<text")) << image->Picture() << " repeats words under the heading";
    if (c.cold) {
      // The card's border is 2 units wide: a unit of card shows between it and the straw.
      constexpr int kScale = 4;
      const int top = strawTop(path, kScale);
      EXPECT_GE(top, 3 * kScale) << image->Picture() << ": the straw runs into the card's border";
    }
  }
}

}  // namespace
