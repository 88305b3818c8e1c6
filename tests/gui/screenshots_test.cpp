// Pictures of every window the program has, drawn offscreen into
// <build>/tests/screenshots/<window>.png. Nothing is compared: they are there to
// look at after a layout change.
#include <QDir>
#include <QPixmap>
#include <functional>
#include <vector>

#include "gui_fixture.h"
#include "platform/runtime.h"

// Each window class of the program; a new window is one more line here.
#if __has_include("shell/switchboard.h")
#include "shell/switchboard.h"
#define QV_SHOT_SWITCHBOARD 1
#endif
#if __has_include("shell/coffee_only_selector.h")
#include "shell/coffee_only_selector.h"
#define QV_SHOT_COFFEE_ONLY_SELECTOR 1
#endif
#if __has_include("shell/coffee_two_batch_selector.h")
#include "shell/coffee_two_batch_selector.h"
#define QV_SHOT_COFFEE_TWO_BATCH_SELECTOR 1
#endif
#if __has_include("shell/iced_tea_selector.h")
#include "shell/iced_tea_selector.h"
#define QV_SHOT_ICED_TEA_SELECTOR 1
#endif
#if __has_include("editors/coffee/new_recipe.h")
#include "editors/coffee/new_recipe.h"
#define QV_SHOT_NEW_RECIPE 1
#endif

using namespace qv;

namespace {

std::vector<std::function<void()>> knownWindows() {
  std::vector<std::function<void()>> load;
#ifdef QV_SHOT_SWITCHBOARD
  load.push_back([] {
    // The probe would go looking for ports: the picture is of the window, not the search.
    form<FrmSwitchboard>().Timer1.setEnabled(false);
  });
#endif
#ifdef QV_SHOT_COFFEE_ONLY_SELECTOR
  load.push_back([] { form<FrmCoffeeOnlySelector>(); });
#endif
#ifdef QV_SHOT_COFFEE_TWO_BATCH_SELECTOR
  load.push_back([] { form<FrmCoffeeTwoBatchSelector>(); });
#endif
#ifdef QV_SHOT_ICED_TEA_SELECTOR
  load.push_back([] { form<FrmIcedTeaSelector>(); });
#endif
#ifdef QV_SHOT_NEW_RECIPE
  load.push_back([] { form<FrmNewRecipe>(); });
#endif
  return load;
}

class Screenshots : public guitest::GuiTest {};

TEST_F(Screenshots, EveryWindowIsDrawn) {
  for (int port = 1; port <= 5; ++port)
    qputenv(("QUORVANE_PORT_" + std::to_string(port)).c_str(), "/nonexistent/quorvane-screenshot-port");
  for (const auto& load : knownWindows()) run(load);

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
  for (int port = 1; port <= 5; ++port) qunsetenv(("QUORVANE_PORT_" + std::to_string(port)).c_str());
}

}  // namespace
