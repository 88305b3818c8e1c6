// The window system's close of the start-up window takes the program's own way: each
// window holding an edit is asked first, and the program ends only when every answer
// lets go.
#include <QMessageBox>
#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "ads/two_batch_ad.h"
#include "editors/coffee/new_recipe.h"
#include "editors/hottea/hot_tea_recipe.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "editors/icedtea/iced_tea_recipe.h"
#include "editors/twobatch/two_batch_recipe.h"
#include "gui_fixture.h"
#include "platform/runtime.h"
#include "settings/additional_settings.h"
#include "shell/switchboard.h"
#include "staging/change_mark.h"

using namespace qv;

namespace {

constexpr const char* kRecipe = "ZELK Quorvane System: Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kSettings = "ZELK Quorvane System: Settings Have Changed, Would You Like To Save Changes?";
constexpr const char* kAd = "ZELK   Quorvane System: Ad Has Changed, Would You Like To Save Changes?";

// Every window with a closing question, in the order the start-up window asks them
// (by name), with its question as "title: text".
struct EditedWindow {
  Form& (*window)();
  const char* question;
};
template <class F>
Form& windowOf() {
  return form<F>();
}
const EditedWindow kWindows[] = {
    {windowOf<FrmAd1>, kAd},
    {windowOf<FrmAdditionalSettings>, kSettings},
    {windowOf<FrmHotTeaRecipe>, kRecipe},
    {windowOf<FrmIcedCoffeeRecipe>, kRecipe},
    {windowOf<FrmNewRecipe>, kRecipe},
    {windowOf<FrmTeaRecipe>, kRecipe},
    {windowOf<FrmTwoBatchAd>, kAd},
    {windowOf<FrmTwoBatchRecipe>, kRecipe},
};
constexpr std::size_t kSettingsRow = 1;

class StartUpClose : public guitest::GuiTest {
 protected:
  // The boxes shown from `first` on, as "title: text".
  std::vector<std::string> questionsFrom(std::size_t first) {
    std::vector<std::string> out;
    for (std::size_t i = first; i < boxes().size(); ++i)
      out.push_back((boxes()[i].title + ": " + boxes()[i].text).toStdString());
    return out;
  }
  static bool loaded(const std::string& name) {
    for (Form* f : Runtime::get().loadedForms())
      if (f->name() == name) return true;
    return false;
  }
};

TEST_F(StartUpClose, AsksEachEditedWindowInTurnBeforeTheProgramEnds) {
  FrmSwitchboard* start = nullptr;
  run([&] {
    start = &form<FrmSwitchboard>();
    start->Timer1.setEnabled(false);  // no search for the tag writer
    start->Show();
    for (const EditedWindow& w : kWindows) {
      w.window().Show();
      changeMarkOf(w.window())->set();
    }
  });

  // No lets the ad go; the settings' Yes saves them and keeps the window open, and the
  // program with it: the windows after it are not asked yet.
  answer(vbNo);
  answer(vbYes);
  widget(*start)->close();
  EXPECT_EQ(questionsFrom(0), (std::vector<std::string>{kAd, kSettings}));
  EXPECT_FALSE(ended_);
  EXPECT_TRUE(widget(*start)->isVisible());
  EXPECT_FALSE(loaded(FrmAd1::kName));
  Form& settings = kWindows[kSettingsRow].window();
  EXPECT_TRUE(widget(settings)->isVisible());
  EXPECT_FALSE(changeMarkOf(settings)->isSet()) << "saved at once";

  // Closing again asks every window still holding an edit; No to each ends the program.
  std::vector<std::string> rest;
  for (std::size_t i = kSettingsRow + 1; i < std::size(kWindows); ++i) {
    answer(vbNo);
    rest.push_back(kWindows[i].question);
  }
  const std::size_t before = boxes().size();
  widget(*start)->close();
  EXPECT_EQ(questionsFrom(before), rest);
  EXPECT_TRUE(ended_);
}

// Escape on a question at the program's end is no answer: the program goes on, the
// edit with it, until a button answers.
TEST_F(StartUpClose, EscapeOnAQuestionEndsNothing) {
  FrmSwitchboard* start = nullptr;
  Form* editor = nullptr;
  run([&] {
    start = &form<FrmSwitchboard>();
    start->Timer1.setEnabled(false);  // no search for the tag writer
    start->Show();
    editor = &form<FrmNewRecipe>();
    editor->Show();
    changeMarkOf(*editor)->set();
  });

  answer(vbNo, [&](QMessageBox& box) {
    QWidget* focus = box.focusWidget();
    pressKey(focus ? focus : &box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.clickedButton(), nullptr);
    EXPECT_FALSE(ended_);
    EXPECT_TRUE(loaded(FrmNewRecipe::kName));
    EXPECT_TRUE(changeMarkOf(*editor)->isSet());
  });
  widget(*start)->close();
  EXPECT_EQ(questionsFrom(0), std::vector<std::string>{kRecipe});
  EXPECT_TRUE(ended_) << "the No, given after the Escape, ends the program";
}

}  // namespace
