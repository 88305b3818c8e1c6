// Each window that saves to a file keeps its own mark of unsaved edits: whatever
// another window does in between (opening an ad editor, a preset, a selector's
// button, a write, a save or a load), an edit is still asked about when its window
// closes, and its Write still asks to save it first.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"
#include "support/sim_serial.h"
#include "support/write_questions.h"

namespace qv {
namespace {

using test::Driver;
using test::EditorRoute;
using test::kRecipeLockOff;

constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kWideTitle = "ZELK   Quorvane System";
constexpr const char* kRecipeQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kSettingsQuestion = "Settings Have Changed, Would You Like To Save Changes?";
constexpr const char* kAdQuestion = "Ad Has Changed, Would You Like To Save Changes?";
constexpr const char* kNoFiles = "There Are No Files Available At This Time";

// A window holding an edit: how the user reaches it, the box typed into, and the
// question its closing asks.
struct MarkedWindow {
  const char* name;
  const char* window;
  const char* startButton;  // on the start-up window
  const char* selector;     // "" for a route's own way in
  const char* selectorButton;
  const EditorRoute* route;  // a recipe editor's route, else nullptr
  const char* box;
  const char* typed;
  const char* question;
  const char* title;
  // An Ads button that opens an ad editor beside it, on `adsWindow`.
  const char* adsWindow;
  const char* adEditor;
};

const MarkedWindow kRecipeEditors[] = {
    {"Coffee", "frmNewRecipe", "", "", "", &test::kCoffeeRoute, "txtName", "edited", kRecipeQuestion, kTitle,
     "frmCoffeeOnlySelector", "frmAd1"},
    {"TwoBatch", "frmTwoBatchRecipe", "", "", "", &test::kTwoBatchRoute, "txtName", "edited", kRecipeQuestion, kTitle,
     "frmCoffeeTwoBatchSelector", "frmTwoBatchAd"},
    {"IcedTea", "frmTeaRecipe", "", "", "", &test::kIcedTeaRoute, "txtName", "edited", kRecipeQuestion, kTitle,
     "frmIcedTeaSelector", "frmTwoBatchAd"},
    {"HotTea", "frmHotTeaRecipe", "", "", "", &test::kHotTeaRoute, "txtMedByp", "20", kRecipeQuestion, kTitle,
     "frmHotTeaRecipe", "frmTwoBatchAd"},
    {"IcedCoffee", "frmIcedCoffeeRecipe", "", "", "", &test::kIcedCoffeeRoute, "txtName", "edited", kRecipeQuestion,
     kTitle, "frmIcedCoffeeRecipe", "frmTwoBatchAd"},
};

const MarkedWindow kOtherWindows[] = {
    {"Settings", "frmAdditionalSettings", "btnCoffeeTwoBatch", "frmCoffeeTwoBatchSelector", "cmdAdditional", nullptr,
     "txtTemp", "180", kSettingsQuestion, kTitle, "", ""},
    {"AdScreens", "frmAd1", "btnCoffeeThreeBatch", "frmCoffeeOnlySelector", "cmdAds", nullptr, "txtAd01", "sale",
     kAdQuestion, kWideTitle, "", ""},
    {"TwoBatchAd", "frmTwoBatchAd", "btnIcedTea", "frmIcedTeaSelector", "cmdAds", nullptr, "txtAd01", "sale",
     kAdQuestion, kWideTitle, "", ""},
};

void PrintTo(const MarkedWindow& w, std::ostream* os) { *os << w.name; }

class ChangeMarkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = drv.attachPellicor(2);
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // port 1 missing, the writer answers on port 2
  }

  void open(const MarkedWindow& w) {
    if (w.route) {
      test::openEditor(drv, *w.route);
    } else {
      drv.click("frmSwitchboard", w.startButton);
      drv.click(w.selector, w.selectorButton);
    }
  }
  void edit(const MarkedWindow& w) {
    open(w);
    drv.fill(w.window, w.box, w.typed);
    drv.tab();
  }

  // Closing asks the window's question (No lets it go); false when it asked nothing
  // (the driver then also reports the box as never shown).
  bool closingAsks(const MarkedWindow& w) {
    drv.expectBox(w.question, w.title, MsgButtons::YesNo, vbNo);
    drv.close(w.window);
    const bool asked = drv.host().unansweredBoxes() == 0;
    EXPECT_FALSE(drv.loaded(w.window)) << w.name;
    return asked;
  }

  // The editor's Write asks to save first (No sends the boxes); false when it did not.
  bool writeAsksToSaveFirst(const MarkedWindow& w) {
    drv.expectBox(kRecipeLockOff, kTitle, MsgButtons::YesNo, vbYes);
    drv.expectBox(kRecipeQuestion, kTitle, MsgButtons::YesNo, vbNo);
    drv.click(w.window, "cmdWrite");
    const bool asked = drv.host().unansweredBoxes() == 0;
    drv.advance(1);
    return asked;
  }

  Driver drv;
  std::shared_ptr<test::PellicorDevice> device;
};

// ------------------------------------------------------------------ an ad editor opened beside

class AdsBeside : public ChangeMarkTest, public ::testing::WithParamInterface<MarkedWindow> {};

TEST_P(AdsBeside, LeavesTheEditorsEditUnsaved) {
  const MarkedWindow& w = GetParam();
  edit(w);
  drv.click(w.adsWindow, "cmdAds");
  ASSERT_TRUE(drv.formVisible(w.adEditor));
  drv.activate(w.window);
  EXPECT_TRUE(closingAsks(w));
}

INSTANTIATE_TEST_SUITE_P(RecipeEditors, AdsBeside, ::testing::ValuesIn(kRecipeEditors),
                         [](const auto& p) { return std::string(p.param.name); });

// ------------------------------------------------------------------ the editor's own Dedicated Funnel

class DedicatedFunnelButton : public ChangeMarkTest,
                              public ::testing::WithParamInterface<std::tuple<MarkedWindow, MsgResult>> {};

// Entering the dedicated-funnel layout lets go of the recipe's mark, so the window's
// closing question comes first: No lets the edit go and the button goes on; Yes saves
// it through the file window, and the button stops there.
TEST_P(DedicatedFunnelButton, AsksTheClosingQuestionBeforeLettingAnEditGo) {
  const auto& [w, answer] = GetParam();
  edit(w);
  drv.expectBox(w.question, w.title, MsgButtons::YesNo, answer);
  drv.click(w.window, "cmdDedicated");
  EXPECT_EQ(drv.host().unansweredBoxes(), 0u) << "no question";

  if (answer == vbNo) {
    EXPECT_TRUE(drv.visible(w.window, "optNoBatch"));
    EXPECT_EQ(drv.staging().TagCommand, kTagCommandDedicatedFunnel);
    EXPECT_FALSE(drv.changed(w.window));
    EXPECT_FALSE(drv.formVisible(w.route->fileWindow));
    drv.close(w.window);  // nothing left to ask about
    EXPECT_FALSE(drv.loaded(w.window));
    return;
  }
  EXPECT_FALSE(drv.visible(w.window, "optNoBatch"));
  EXPECT_TRUE(drv.visible(w.window, "optEnglish"));
  EXPECT_TRUE(drv.changed(w.window)) << "nothing is written yet";
  ASSERT_TRUE(drv.formVisible(w.route->fileWindow));
  EXPECT_EQ(drv.tag(w.route->fileWindow), "Save");
  drv.click(w.route->fileWindow, "cmdSave");
  EXPECT_FALSE(drv.changed(w.window));
  EXPECT_TRUE(std::filesystem::is_directory(drv.host().programFolder() / w.route->numberedFolder));
  EXPECT_FALSE(std::filesystem::is_empty(drv.host().programFolder() / w.route->numberedFolder));
}

std::string dedicatedCaseName(const ::testing::TestParamInfo<std::tuple<MarkedWindow, MsgResult>>& p) {
  const auto& [w, answer] = p.param;
  return std::string(w.name) + (answer == vbYes ? "_Yes" : "_No");
}

// The three editors with a Dedicated Funnel button of their own.
INSTANTIATE_TEST_SUITE_P(OwnButton, DedicatedFunnelButton,
                         ::testing::Combine(::testing::Values(kRecipeEditors[2], kRecipeEditors[3], kRecipeEditors[4]),
                                            ::testing::Values(vbNo, vbYes)),
                         dedicatedCaseName);

// ------------------------------------------------------------------ what another window does

// A recipe editor other than the window under test, reached through a selector.
const EditorRoute& otherEditor(const MarkedWindow& w) {
  return w.route == &test::kCoffeeRoute ? test::kTwoBatchRoute : test::kCoffeeRoute;
}

struct OtherAction {
  const char* name;
  void (*run)(Driver& drv, const MarkedWindow& w);
};

void editOther(Driver& drv, const EditorRoute& other) {
  test::openEditor(drv, other);
  drv.fill(other.window, "txtName", "other");
  drv.tab();
}

void saveOther(Driver& drv, const EditorRoute& other) {
  editOther(drv, other);
  drv.click(other.window, "cmdSave");
  drv.click(other.fileWindow, "cmdSave");
}

const OtherAction kOtherActions[] = {
    {"NewRecipe",
     [](Driver& drv, const MarkedWindow& w) {
       const EditorRoute& other = otherEditor(w);
       drv.click("frmSwitchboard", other.startButton);
       drv.click(other.selector, "cmdNew");
     }},
    {"Preset",
     [](Driver& drv, const MarkedWindow& w) {
       if (w.route == &test::kIcedTeaRoute) {
         drv.click("frmSwitchboard", "btnHotTea");
       } else {
         drv.click("frmSwitchboard", "btnIcedTea");
         drv.click("frmIcedTeaSelector", "btnTea1");
       }
     }},
    {"ExistingRecipes",
     [](Driver& drv, const MarkedWindow& w) {
       const EditorRoute& other = otherEditor(w);
       drv.click("frmSwitchboard", other.startButton);
       drv.expectBox(kNoFiles, kWideTitle);
       drv.click(other.selector, "cmdExist");
       drv.close(other.fileWindow);
     }},
    {"Write",
     [](Driver& drv, const MarkedWindow& w) {
       const EditorRoute& other = otherEditor(w);
       editOther(drv, other);
       drv.expectBox(kRecipeLockOff, kTitle, MsgButtons::YesNo, vbYes);
       drv.expectBox(kRecipeQuestion, kTitle, MsgButtons::YesNo, vbNo);
       drv.click(other.window, "cmdWrite");
       drv.advance(1);
     }},
    {"Save", [](Driver& drv, const MarkedWindow& w) { saveOther(drv, otherEditor(w)); }},
    {"Load",
     [](Driver& drv, const MarkedWindow& w) {
       const EditorRoute& other = otherEditor(w);
       saveOther(drv, other);
       drv.click(other.window, "cmdRetreive");
       drv.dblClickItem(other.fileWindow, "List1", 0);
     }},
    // Last: the settings window's own button is no other window's.
    {"SettingsButton",
     [](Driver& drv, const MarkedWindow&) {
       drv.click("frmSwitchboard", "btnCoffeeTwoBatch");
       drv.click("frmCoffeeTwoBatchSelector", "cmdAdditional");
     }},
};

void PrintTo(const OtherAction& a, std::ostream* os) { *os << a.name; }

enum class Check { Closing, Write };

void PrintTo(Check c, std::ostream* os) { *os << (c == Check::Write ? "Write" : "Closing"); }

class OtherWindow
    : public ChangeMarkTest,
      public ::testing::WithParamInterface<std::tuple<MarkedWindow, OtherAction, Check>> {};

TEST_P(OtherWindow, LeavesTheEditUnsaved) {
  const auto& [w, action, check] = GetParam();
  edit(w);
  action.run(drv, w);
  ASSERT_TRUE(drv.formVisible(w.window)) << w.name << " after " << action.name;
  drv.activate(w.window);
  if (check == Check::Write) {
    EXPECT_TRUE(writeAsksToSaveFirst(w)) << w.name << " after " << action.name;
  } else {
    EXPECT_TRUE(closingAsks(w)) << w.name << " after " << action.name;
  }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<MarkedWindow, OtherAction, Check>>& p) {
  const auto& [w, action, check] = p.param;
  return std::string(w.name) + "_" + action.name + (check == Check::Write ? "_Write" : "_Closing");
}

INSTANTIATE_TEST_SUITE_P(RecipeEditors, OtherWindow,
                         ::testing::Combine(::testing::ValuesIn(kRecipeEditors), ::testing::ValuesIn(kOtherActions),
                                            ::testing::Values(Check::Closing)),
                         caseName);
// The coffee and two-batch writes re-sync their LOCK box and options from what the
// other window left in the staging record, which marks the recipe changed before the
// question in any case: their rows would show nothing.
INSTANTIATE_TEST_SUITE_P(RecipeWrites, OtherWindow,
                         ::testing::Combine(::testing::Values(kRecipeEditors[2], kRecipeEditors[3], kRecipeEditors[4]),
                                            ::testing::ValuesIn(kOtherActions), ::testing::Values(Check::Write)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Settings, OtherWindow,
                         ::testing::Combine(::testing::Values(kOtherWindows[0]),
                                            ::testing::ValuesIn(std::begin(kOtherActions), std::end(kOtherActions) - 1),
                                            ::testing::Values(Check::Closing)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(AdEditors, OtherWindow,
                         ::testing::Combine(::testing::Values(kOtherWindows[1], kOtherWindows[2]),
                                            ::testing::ValuesIn(kOtherActions), ::testing::Values(Check::Closing)),
                         caseName);

// ------------------------------------------------------------------ the ad editors' own Save

class AdSaveCancelled : public ChangeMarkTest, public ::testing::WithParamInterface<MarkedWindow> {};

// Save only shows the file window; closing that window writes nothing, so the ad is
// still unsaved.
TEST_P(AdSaveCancelled, LeavesTheAdUnsaved) {
  const MarkedWindow& w = GetParam();
  edit(w);
  drv.fill(w.window, "txtAdName", "PROMO");
  drv.tab();
  drv.click(w.window, "cmdSave");
  const char* fileWindow = std::string(w.window) == "frmAd1" ? "frmFile" : "frmTwoBatchFile";
  ASSERT_TRUE(drv.formVisible(fileWindow));
  drv.close(fileWindow);
  EXPECT_TRUE(closingAsks(w));
}

INSTANTIATE_TEST_SUITE_P(AdEditors, AdSaveCancelled, ::testing::Values(kOtherWindows[1], kOtherWindows[2]),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv
