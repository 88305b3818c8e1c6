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

#include "platform/number.h"
#include "platform/text.h"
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

// ------------------------------------------------------------------ a file opened into an edited window

// A window and the way its saved files come back into it: its file window's list
// (its Existing, then a double click) or, for the settings, its Existing Settings.
struct OpenedInto {
  const MarkedWindow* window;
  const char* fileWindow;  // "": the window opens its one file itself
  const char* saveButton;  // the file window's Save that the window hands its edit to
  const char* box;         // the edit, in a box the file also holds
  const char* typed;
  const char* replaceQuestion;  // what that Save asks, the file being there
};

constexpr const char* kSameRecipe = "This Recipe Already Exists. Would you like to overwrite this recipe?";

const OpenedInto kOpenedInto[] = {
    {&kRecipeEditors[0], "frmFile", "cmdSave", "txtSmallVol", "77", kSameRecipe},
    {&kRecipeEditors[1], "frmTwoBatchFile", "cmdSave", "txtSmallVol", "77", kSameRecipe},
    {&kRecipeEditors[2], "frmIcedTeaFile", "cmdSave", "txtSmallVol", "77", kSameRecipe},
    {&kRecipeEditors[3], "frmHotTeaFile", "cmdSave", "txtSmallVol", "77", kSameRecipe},
    {&kRecipeEditors[4], "frmIcedCoffeeFile", "cmdSave", "txtSmallVol", "77", kSameRecipe},
    {&kOtherWindows[1], "frmFile", "cmdSaveAd", "txtAd01", "sale",
     "The Ad File Name Requested is in use by FIRST.txt . Would you like to overwrite this Ad?"},
    {&kOtherWindows[2], "frmTwoBatchFile", "cmdSaveAd", "txtAd01", "sale",
     "The Ad File Name Requested is in use by FIRST.txt . Would you like to overwrite this Ad?"},
    {&kOtherWindows[0], "", "", "txtTemp", "180", kSameRecipe},
};

void PrintTo(const OpenedInto& o, std::ostream* os) { *os << o.window->name; }

enum class Answer { Unchanged, Yes, No };

class FileOpenedInto : public ChangeMarkTest,
                       public ::testing::WithParamInterface<std::tuple<OpenedInto, Answer>> {
 protected:
  bool recipes(const OpenedInto& o) const { return o.window->route != nullptr; }

  // A file named FIRST, saved from the window as it opened.
  void saveFirst(const OpenedInto& o) {
    const char* w = o.window->window;
    if (!*o.fileWindow) {
      drv.click(w, "cmdSave");
      return;
    }
    const char* nameBox = recipes(o) ? "txtName" : "txtAdName";
    if (!drv.get<TextBox>(w, nameBox).Locked()) {
      drv.fill(w, nameBox, "FIRST");
      drv.tab();
    }
    drv.click(w, "cmdSave");
    drv.click(o.fileWindow, o.saveButton);
    ASSERT_FALSE(drv.formVisible(o.fileWindow));
  }
  // The window's Existing: its file window lists the folder (recipes by name here,
  // which a Yes then shows by number as the window's Save does).
  void showList(const OpenedInto& o) {
    if (!*o.fileWindow) return;
    drv.click(o.window->window, "cmdRetreive");
    if (recipes(o)) drv.click(o.fileWindow, "cmdSort");
    ASSERT_EQ(drv.get<ListBox>(o.fileWindow, "List1").ListCount(), 1);
  }
  void openFile(const OpenedInto& o) {
    if (*o.fileWindow)
      drv.dblClickItem(o.fileWindow, "List1", 0);
    else
      drv.click(o.window->window, "cmdRetreive");
  }
  // A loaded 77 reads "77" where "77.0" was shown, an ad line comes back centred.
  static bool sameValue(const std::string& a, const std::string& b) {
    return Trim(a) == Trim(b) || (IsNumeric(a) && IsNumeric(b) && Val(a) == Val(b));
  }
};

// The list shown replaces nothing; the file picked does, so the window asks its own
// closing question then: No opens the file, Yes saves the edit (through the file
// window, now in save mode, or at once) and opens nothing. Unchanged, it asks nothing.
TEST_P(FileOpenedInto, AsksTheWindowsQuestionFirst) {
  const auto& [o, answer] = GetParam();
  const MarkedWindow& w = *o.window;
  open(w);
  saveFirst(o);
  drv.fill(w.window, o.box, o.typed);
  drv.tab();
  const std::string shown = drv.text(w.window, o.box);
  showList(o);
  if (answer == Answer::Unchanged) {
    drv.setChanged(w.window, false);
  } else {
    drv.expectBox(w.question, w.title, MsgButtons::YesNo, answer == Answer::Yes ? vbYes : vbNo);
    // The settings save themselves within the answer.
    if (answer == Answer::Yes && !*o.fileWindow) drv.expectBox(o.replaceQuestion, kWideTitle, MsgButtons::YesNo, vbYes);
  }
  openFile(o);
  ASSERT_EQ(drv.host().unansweredBoxes(), 0u) << "no question";

  if (answer != Answer::Yes) {
    EXPECT_FALSE(sameValue(drv.text(w.window, o.box), shown)) << "the file's value";
    EXPECT_FALSE(drv.changed(w.window));
    if (*o.fileWindow) {
      EXPECT_FALSE(drv.formVisible(o.fileWindow));
    }
    return;
  }
  EXPECT_EQ(drv.text(w.window, o.box), shown) << "the edit stays";
  if (*o.fileWindow) {
    // As the window's own Save shows it: the folder listed by number, its Save ready.
    ASSERT_TRUE(drv.formVisible(o.fileWindow));
    EXPECT_EQ(drv.tag(o.fileWindow), "Save");
    EXPECT_TRUE(drv.enabled(o.fileWindow, o.saveButton));
    EXPECT_EQ(drv.get<ListBox>(o.fileWindow, "List1").ListIndex(), 0);
    if (recipes(o)) {
      EXPECT_EQ(drv.text(o.fileWindow, "cmdSort"), "Sort Recipes By Name");
    }
    EXPECT_TRUE(drv.changed(w.window)) << "nothing written yet";
    drv.expectBox(o.replaceQuestion, kWideTitle, MsgButtons::YesNo, vbYes);
    drv.click(o.fileWindow, o.saveButton);
  }
  EXPECT_FALSE(drv.changed(w.window));
  // The file now holds the edit.
  showList(o);
  if (drv.changed(w.window)) drv.expectBox(w.question, w.title, MsgButtons::YesNo, vbNo);  // a box left
  openFile(o);
  EXPECT_TRUE(sameValue(drv.text(w.window, o.box), shown)) << drv.text(w.window, o.box);
}

std::string openedCaseName(const ::testing::TestParamInfo<std::tuple<OpenedInto, Answer>>& p) {
  const auto& [o, answer] = p.param;
  constexpr const char* kAnswers[] = {"Unchanged", "Yes", "No"};
  return std::string(o.window->name) + "_" + kAnswers[static_cast<int>(answer)];
}

INSTANTIATE_TEST_SUITE_P(Windows, FileOpenedInto,
                         ::testing::Combine(::testing::ValuesIn(kOpenedInto),
                                            ::testing::Values(Answer::Unchanged, Answer::Yes, Answer::No)),
                         openedCaseName);

// The question lets other windows' events run: here the ad card's report, which
// leaves the card's next position as the command. No still opens the recipe picked
// from the recipe list.
TEST_F(ChangeMarkTest, AFileOpenedAfterItsQuestionIsOfTheListItWasPickedFrom) {
  const MarkedWindow& w = kRecipeEditors[0];
  open(w);
  drv.fill(w.window, "txtName", "FIRST");
  drv.tab();
  drv.click(w.window, "cmdSave");
  drv.click("frmFile", "cmdSave");
  drv.fill(w.window, "txtSmallVol", "77");
  drv.tab();

  drv.click(w.adsWindow, "cmdAds");
  drv.fill(w.adEditor, "txtAd01", "sale");
  drv.expectBox(test::kFunnelOrCardLockOff, kWideTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kAdQuestion, kWideTitle, MsgButtons::YesNo, vbNo);
  drv.click(w.adEditor, "cmdWrite");  // position 1 out, its report half a second on
  ASSERT_EQ(device->frames.size(), 1u);

  drv.click(w.window, "cmdRetreive");
  drv.expectBox(w.question, w.title, MsgButtons::YesNo, vbNo, [&] { drv.advance(1); });
  drv.dblClickItem("frmFile", "List1", 0);
  EXPECT_EQ(drv.text(w.adEditor, "lblPrompt"), "Reposition Ad Card and Click WRITE AD") << "the report was heard";
  EXPECT_FALSE(drv.formVisible("frmFile"));
  EXPECT_EQ(drv.text(w.window, "txtName"), "FIRST");
  EXPECT_NE(drv.text(w.window, "txtSmallVol"), "77.0");
  EXPECT_FALSE(drv.changed(w.window));
}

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
