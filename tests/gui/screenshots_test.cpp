// Pictures of every window the program has, drawn offscreen into
// <build>/tests/screenshots/<window>.png. Nothing is compared: they are there to
// look at after a layout change.
#include <QDir>
#include <QPixmap>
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

class Screenshots : public guitest::GuiTest {};

TEST_F(Screenshots, EveryWindowIsDrawn) {
  // The start-up search must find nothing at once, and the ports are given back however the test ends.
  struct MissingPorts {
    MissingPorts() {
      for (int port = 1; port <= 5; ++port)
        qputenv(("QUORVANE_PORT_" + std::to_string(port)).c_str(), "/nonexistent/quorvane-screenshot-port");
    }
    ~MissingPorts() {
      for (int port = 1; port <= 5; ++port) qunsetenv(("QUORVANE_PORT_" + std::to_string(port)).c_str());
    }
  } missingPorts;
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
}

}  // namespace
