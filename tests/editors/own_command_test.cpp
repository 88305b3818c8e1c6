// A recipe editor after an Ads button: the ad card's command that the button leaves
// in the staging record never reaches a recipe. Save Recipe, Existing Recipes, the
// closing question and Write of every recipe editor take the window's own command
// (dedicated funnel while its batch options show, else recipe), with what the
// dedicated-funnel layout holds; and the ad editor that is still open keeps working
// under its own command whatever the recipe window took.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <functional>
#include <string_view>
#include <tuple>
#include <string>

#include "files/file_window.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/editor_routes.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Driver;

constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kSaveTitle = "ZELK Quorvane System";

// One recipe editor, reached as a user reaches it.
struct EditorRow {
  const char* name;
  const char* editor;
  const char* fileWindow;
  const char* adEditor;
  const char* adFileWindow;
  const char* adsFolder;
  const char* numberedFolder;
  const char* dedicatedFolder;
  // From the start-up window to the editor showing a recipe that can be saved.
  std::function<void(Driver&)> open;
  // Into the dedicated-funnel layout with a recipe that can be saved, no batch chosen.
  std::function<void(Driver&)> openDedicated;
  // The Ads button that this editor's user has at hand.
  std::function<void(Driver&)> ads;
};

void fillCafe(Driver& drv, const char* editor) {
  drv.fill(editor, "txtName", "CAFE");
  drv.fill(editor, "txtNum", "12");
  drv.focus(editor, "txtName");
}

const EditorRow kRows[] = {
    {"coffee", "frmNewRecipe", "frmFile", "frmAd1", "frmFile", "KestrumAds", "Kestrum", "DedFunnel",
     [](Driver& d) {
       d.click(kStart, "btnCoffeeThreeBatch");
       d.click("frmCoffeeOnlySelector", "cmdNew");
       fillCafe(d, "frmNewRecipe");
     },
     [](Driver& d) {
       d.click(kStart, "btnCoffeeThreeBatch");
       d.click("frmCoffeeOnlySelector", "cmdDed");
       fillCafe(d, "frmNewRecipe");
     },
     [](Driver& d) { d.click("frmCoffeeOnlySelector", "cmdAds"); }},
    {"two-batch", "frmTwoBatchRecipe", "frmTwoBatchFile", "frmTwoBatchAd", "frmTwoBatchFile", "TwoBatchAds", "TwoBatchRecipe", "TwoBatchDedFunnel",
     [](Driver& d) {
       d.click(kStart, "btnCoffeeTwoBatch");
       d.click("frmCoffeeTwoBatchSelector", "cmdNew");
       fillCafe(d, "frmTwoBatchRecipe");
     },
     [](Driver& d) {
       d.click(kStart, "btnCoffeeTwoBatch");
       d.click("frmCoffeeTwoBatchSelector", "cmdDed");
       fillCafe(d, "frmTwoBatchRecipe");
     },
     [](Driver& d) { d.click("frmCoffeeTwoBatchSelector", "cmdAds"); }},
    {"hot tea", "frmHotTeaRecipe", "frmHotTeaFile", "frmTwoBatchAd", "frmTwoBatchFile", "TwoBatchAds", "HotTeaRecipe", "HotTeaDedFunnel",
     [](Driver& d) { d.click(kStart, "btnHotTea"); },
     [](Driver& d) {
       d.click(kStart, "btnHotTea");
       d.click("frmHotTeaRecipe", "cmdDedicated");
     },
     [](Driver& d) { d.click("frmHotTeaRecipe", "cmdAds"); }},
    {"iced tea", "frmTeaRecipe", "frmIcedTeaFile", "frmTwoBatchAd", "frmTwoBatchFile", "TwoBatchAds", "IcedTeaRecipe", "IcedTeaDedFunnel",
     [](Driver& d) {
       d.click(kStart, "btnIcedTea");
       d.click("frmIcedTeaSelector", "btnTea1");
     },
     [](Driver& d) {
       d.click(kStart, "btnIcedTea");
       d.click("frmIcedTeaSelector", "btnTea1");
       d.click("frmTeaRecipe", "cmdDedicated");
     },
     [](Driver& d) { d.click("frmIcedTeaSelector", "cmdAds"); }},
    {"iced coffee", "frmIcedCoffeeRecipe", "frmIcedCoffeeFile", "frmTwoBatchAd", "frmTwoBatchFile", "TwoBatchAds", "IcedCoffeeRecipe",
     "IcedCoffeeDedFunnel", [](Driver& d) { d.click(kStart, "btnIcedCoffee"); },
     [](Driver& d) {
       d.click(kStart, "btnIcedCoffee");
       // The focus leaves the ounce box, which writes the liters box: an edit, asked about.
       d.expectBox(kSaveQuestion, kSaveTitle, MsgButtons::YesNo, vbNo);
       d.click("frmIcedCoffeeRecipe", "cmdDedicated");
     },
     [](Driver& d) { d.click("frmIcedCoffeeRecipe", "cmdAds"); }},
};

// The start-up window with the writer found, and what the tests do in the editors.
class EditorFixture : public test::WriteTest {
 protected:
  EditorFixture() : WriteTest("frmNewRecipe", kSaveQuestion) {}
  void SetUp() override {
    m().Units = kUnitsEnglish;
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // the probe finds the writer on port 2
    ASSERT_EQ(m().CommPortNumber, 2);
  }

  FileWindow& fileWindow(const EditorRow& row) { return dynamic_cast<FileWindow&>(drv.form(row.fileWindow)); }
  std::string folder(const char* name) { return AppFile(classicFolder(name)); }
  std::size_t filesIn(const char* name) {
    const fs::path dir = program() / name;
    if (!fs::is_directory(dir)) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
  // After the Ads button the user comes back to the recipe.
  void backFromAds(const EditorRow& row) {
    row.ads(drv);
    ASSERT_TRUE(drv.formVisible(row.adEditor)) << row.name;
    ASSERT_GE(m().TagCommand, kTagCommandAdPosition1) << row.name;
    drv.activate(row.editor);
  }
  // The file window's Save Recipe, the recipe's file written.
  void saveInFileWindow(const EditorRow& row, const char* folderName) {
    ASSERT_TRUE(drv.formVisible(row.fileWindow)) << row.name;
    EXPECT_EQ(fileWindow(row).File1.Path(), folder(folderName)) << row.name;
    ASSERT_TRUE(drv.enabled(row.fileWindow, "cmdSave")) << row.name;
    const std::size_t before = filesIn(folderName);
    drv.click(row.fileWindow, "cmdSave");
    EXPECT_FALSE(drv.formVisible(row.fileWindow)) << row.name;
    EXPECT_EQ(filesIn(folderName), before + 1) << row.name;
  }
};

class OwnCommand : public EditorFixture, public ::testing::WithParamInterface<const EditorRow*> {};

TEST_P(OwnCommand, SaveExistingClosingAndWriteOfARecipeAfterAds) {
  {
    const EditorRow& row = *GetParam();
    row.open(drv);
    backFromAds(row);
    drv.click(row.editor, "cmdSave");
    EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
    saveInFileWindow(row, row.numberedFolder);

    backFromAds(row);
    drv.click(row.editor, "cmdRetreive");  // the saved recipe is listed: no "no files" box
    EXPECT_EQ(fileWindow(row).File1.Path(), folder(row.numberedFolder));
    EXPECT_GE(fileWindow(row).List1.ListCount(), 1);
    drv.close(row.fileWindow);

    backFromAds(row);
    drv.setChanged(row.editor, true);
    drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
    drv.close(row.editor);
    EXPECT_TRUE(drv.formVisible(row.editor));
    EXPECT_TRUE(drv.enabled(row.fileWindow, "cmdSave"));
    EXPECT_EQ(fileWindow(row).File1.Path(), folder(row.numberedFolder));
    drv.close(row.fileWindow);

    backFromAds(row);
    drv.setChanged(row.editor, false);
    const std::size_t sent = device->frames.size();
    drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
    drv.click(row.editor, "cmdWrite");
    ASSERT_EQ(device->frames.size(), sent + 1);
    EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[1]), kTagCommandRecipe);
    drv.advance(1);

    drv.setChanged(row.editor, false);
    drv.close(row.editor);
    drv.close(row.adEditor);
  }
}

// The dedicated-funnel layout after Ads: the batch chosen and the lock stay, the tag
// goes out locked with its batch, and Save files it with the dedicated-funnel tags.
TEST_P(OwnCommand, ADedicatedFunnelTagAfterAdsKeepsItsBatchAndLock) {
  {
    const EditorRow& row = *GetParam();
    row.openDedicated(drv);
    ASSERT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
    drv.click(row.editor, "optSmall");
    backFromAds(row);
    drv.click(row.editor, "cmdSave");
    EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
    saveInFileWindow(row, row.dedicatedFolder);

    backFromAds(row);
    drv.setChanged(row.editor, false);
    const std::size_t sent = device->frames.size();
    drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
    drv.click(row.editor, "cmdWrite");
    ASSERT_EQ(device->frames.size(), sent + 1);
    EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[1]), 64 + kTagCommandDedicatedFunnel);
    EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[83]), 76);
    EXPECT_EQ(drv.value(row.editor, "Check1"), 1);
    EXPECT_FALSE(drv.enabled(row.editor, "Check1"));
    EXPECT_EQ(drv.value(row.editor, "optSmall"), 1);
    drv.advance(1);

    drv.setChanged(row.editor, false);
    drv.close(row.editor);
    drv.close(row.adEditor);
  }
}

// The ad editor left open beside the recipe window: after the recipe window took its
// own command, the ad's Save still offers Save Ad and its Write goes to the card.
TEST_P(OwnCommand, TheAdEditorLeftOpenKeepsItsOwnCommand) {
  const EditorRow& row = *GetParam();
  constexpr const char* kAdTitle = "ZELK   Quorvane System";
  constexpr const char* kAdNoLock =
      "Writing To A Funnel or Card Without LOCK Selected \rWill Allow To Be Overwrites In The Future \rDo You Want "
      "To Continue With The Write Operation?";
  row.open(drv);
  row.ads(drv);
  drv.fill(row.adEditor, "txtAdName", "SALE");
  drv.fill(row.adEditor, "txtAd01", "COFFEE");
  drv.activate(row.editor);
  drv.click(row.editor, "cmdSave");
  ASSERT_EQ(m().TagCommand, kTagCommandRecipe);
  drv.close(row.fileWindow);

  drv.activate(row.adEditor);
  drv.click(row.adEditor, "cmdSave");
  ASSERT_TRUE(drv.formVisible(row.adFileWindow));
  ASSERT_TRUE(drv.enabled(row.adFileWindow, "cmdSaveAd"));
  drv.click(row.adFileWindow, "cmdSaveAd");
  EXPECT_TRUE(fs::exists(program() / row.adsFolder / "SALE.txt"));

  drv.activate(row.editor);
  drv.click(row.editor, "cmdSave");
  ASSERT_EQ(m().TagCommand, kTagCommandRecipe);
  drv.close(row.fileWindow);
  drv.activate(row.adEditor);
  drv.expectBox(kAdNoLock, kAdTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.adEditor, "cmdWrite");
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[1]), kTagCommandAdPosition1);
  drv.advance(1);
}

// ---- a window writes its own kind, whatever another window left

// How another window leaves the recipe command in the staging record.
enum class RecipeLeftBy : std::uint8_t {
  // The start-up window's preset of the other fixed recipe.
  StartUpPreset,
  // The editor's Ads button, then that other recipe's Save Recipe.
  AdsThenAnotherSave,
};

bool isHotTea(const EditorRow& row) { return std::string_view(row.editor) == "frmHotTeaRecipe"; }

// The other fixed recipe: hot tea, or iced coffee beside hot tea.
const char* otherPresetButton(const EditorRow& row) { return isHotTea(row) ? "btnIcedCoffee" : "btnHotTea"; }
const char* otherPresetWindow(const EditorRow& row) {
  return isHotTea(row) ? "frmIcedCoffeeRecipe" : "frmHotTeaRecipe";
}
const char* otherPresetFileWindow(const EditorRow& row) {
  return isHotTea(row) ? "frmIcedCoffeeFile" : "frmHotTeaFile";
}

class OwnKindFixture : public EditorFixture {
 protected:
  // Another window leaves command 1; the row's editor is active again afterwards.
  void anotherWindowLeavesRecipe(const EditorRow& row, RecipeLeftBy how) {
    if (how == RecipeLeftBy::StartUpPreset) {
      // The preset asks about an edit its editor holds; No lets it go.
      if (drv.loaded(otherPresetWindow(row)) && drv.changed(otherPresetWindow(row)))
        drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System",
                      MsgButtons::YesNo, vbNo);
      drv.click(kStart, otherPresetButton(row));
    } else {
      row.ads(drv);
      drv.activate(otherPresetWindow(row));
      drv.click(otherPresetWindow(row), "cmdSave");
      drv.close(otherPresetFileWindow(row));
    }
    ASSERT_EQ(m().TagCommand, kTagCommandRecipe) << row.name;
    drv.activate(row.editor);
  }
  // Another window leaves command 4: the other fixed recipe's own Dedicated button.
  void anotherWindowEntersDedicated(const EditorRow& row) {
    drv.click(kStart, otherPresetButton(row));
    test::pressDedicatedUnchanged(drv, otherPresetWindow(row));
    ASSERT_EQ(m().TagCommand, kTagCommandDedicatedFunnel) << row.name;
  }
  // Another selector's Dedicated Funnel button leaves command 4 and shows its editor.
  void anotherSelectorsDedicated(const EditorRow& row) {
    const bool coffee = std::string_view(row.editor) == "frmNewRecipe";
    drv.click(kStart, coffee ? "btnCoffeeTwoBatch" : "btnCoffeeThreeBatch");
    drv.click(coffee ? "frmCoffeeTwoBatchSelector" : "frmCoffeeOnlySelector", "cmdDed");
    ASSERT_EQ(m().TagCommand, kTagCommandDedicatedFunnel) << row.name;
  }
  // The write's frame: command byte and lock byte.
  void expectFrame(const EditorRow& row, std::size_t count, int command, int lock) {
    ASSERT_EQ(device->frames.size(), count) << row.name;
    EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[1]), command) << row.name;
    EXPECT_EQ(static_cast<unsigned char>(device->frames.back()[83]), lock) << row.name;
  }
  // The window shows the dedicated-funnel layout with Small chosen and its lock held.
  void expectDedicatedSmall(const EditorRow& row) {
    EXPECT_TRUE(drv.visible(row.editor, "optNoBatch")) << row.name;
    EXPECT_EQ(drv.value(row.editor, "optSmall"), 1) << row.name;
    EXPECT_EQ(drv.value(row.editor, "Check1"), 1) << row.name;
    EXPECT_FALSE(drv.enabled(row.editor, "Check1")) << row.name;
  }
};

constexpr int kDedicatedSmall = 64 + kTagCommandDedicatedFunnel;
constexpr int kLocked = 76;

class OwnKind : public OwnKindFixture, public ::testing::WithParamInterface<const EditorRow*> {};
class DedicatedAfterRecipeLeft : public OwnKindFixture,
                                 public ::testing::WithParamInterface<std::tuple<const EditorRow*, RecipeLeftBy>> {};

// A dedicated-funnel tag with Small chosen, after another window left the recipe
// command: Save files it with the dedicated-funnel tags, and Write sends the locked
// dedicated Small tag.
TEST_P(DedicatedAfterRecipeLeft, SavesAndWritesTheDedicatedTagItShows) {
  const auto [rowPtr, how] = GetParam();
  const EditorRow& row = *rowPtr;
  // The other recipe is open before the dedicated one, so that its Save can come later.
  if (how == RecipeLeftBy::AdsThenAnotherSave) drv.click(kStart, otherPresetButton(row));
  row.openDedicated(drv);
  drv.click(row.editor, "optSmall");
  anotherWindowLeavesRecipe(row, how);
  drv.click(row.editor, "cmdSave");
  saveInFileWindow(row, row.dedicatedFolder);

  anotherWindowLeavesRecipe(row, how);
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.editor, "cmdWrite");
  expectFrame(row, 1, kDedicatedSmall, kLocked);
  expectDedicatedSmall(row);
  drv.advance(1);
}

// A write that waits for its save goes on as the window's own kind, whatever another
// window left between the save and the window's next activation.
TEST_P(OwnKind, AWaitingRecipeWriteGoesOnAsARecipe) {
  const EditorRow& row = *GetParam();
  row.open(drv);
  drv.click(row.editor, "Check1");
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.editor, "cmdWrite");
  drv.start<test::FrmElsewhere>();
  saveInFileWindow(row, row.numberedFolder);
  anotherWindowEntersDedicated(row);

  drv.activate(row.editor);
  expectFrame(row, 1, kTagCommandRecipe, kLocked);
  EXPECT_FALSE(drv.visible(row.editor, "optNoBatch")) << row.name;
  drv.advance(1);

  // The window's own Save files it with the recipes, too.
  anotherWindowEntersDedicated(row);
  drv.activate(row.editor);
  drv.click(row.editor, "cmdSave");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe) << row.name;
  EXPECT_EQ(fileWindow(row).File1.Path(), folder(row.numberedFolder)) << row.name;
}

TEST_P(OwnKind, AWaitingDedicatedWriteGoesOnAsItsDedicatedTag) {
  const EditorRow& row = *GetParam();
  row.openDedicated(drv);
  drv.click(row.editor, "optSmall");
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.editor, "cmdWrite");
  drv.start<test::FrmElsewhere>();
  saveInFileWindow(row, row.dedicatedFolder);
  anotherWindowLeavesRecipe(row, RecipeLeftBy::StartUpPreset);

  expectFrame(row, 1, kDedicatedSmall, kLocked);
  expectDedicatedSmall(row);
  drv.advance(1);
}

// A recipe window with LOCK unticked after another selector's Dedicated Funnel
// button: it keeps its recipe layout, files its recipe with the recipes and writes
// it unlocked.
TEST_P(OwnKind, ARecipeWindowKeepsItsLayoutAfterAnotherSelectorsDedicatedButton) {
  const EditorRow& row = *GetParam();
  row.open(drv);
  anotherSelectorsDedicated(row);
  drv.activate(row.editor);
  EXPECT_FALSE(drv.visible(row.editor, "optNoBatch")) << row.name;
  EXPECT_TRUE(drv.visible(row.editor, "optEnglish")) << row.name;
  EXPECT_EQ(drv.value(row.editor, "Check1"), 0) << row.name;
  EXPECT_TRUE(drv.enabled(row.editor, "Check1")) << row.name;

  drv.click(row.editor, "cmdSave");
  saveInFileWindow(row, row.numberedFolder);
  anotherSelectorsDedicated(row);
  drv.activate(row.editor);
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.editor, "cmdWrite");
  expectFrame(row, 1, kTagCommandRecipe, 0);
  drv.advance(1);
}

// Saved or loaded, a dedicated-funnel tag is unchanged: its window's activation
// re-selects the batch it shows, which is no edit, so Write asks only its LOCK
// question.
TEST_P(OwnKind, ASavedOrLoadedDedicatedTagIsUnchanged) {
  const EditorRow& row = *GetParam();
  row.openDedicated(drv);
  drv.click(row.editor, "optSmall");
  drv.click(row.editor, "cmdSave");
  saveInFileWindow(row, row.dedicatedFolder);
  drv.activate(row.editor);
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.editor, "cmdWrite");
  expectFrame(row, 1, kDedicatedSmall, kLocked);
  drv.advance(1);

  drv.click(row.editor, "cmdRetreive");
  ASSERT_EQ(fileWindow(row).File1.Path(), folder(row.dedicatedFolder)) << row.name;
  drv.dblClickItem(row.fileWindow, "List1", 0);
  drv.activate(row.editor);
  expectDedicatedSmall(row);
  drv.expectBox(kWithLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(row.editor, "cmdWrite");
  expectFrame(row, 2, kDedicatedSmall, kLocked);
  drv.advance(1);
}

// The selector's buttons show their editor in their own layout, also one the
// closing question kept in another: Existing Recipes keeps a dedicated-funnel editor
// for its save (Yes) and stops there; No-Name, the edit let go, then shows it as a
// recipe window.
TEST_F(OwnKindFixture, TheSelectorShowsAKeptDedicatedEditorAsARecipeWindow) {
  const EditorRow& row = kRows[0];
  row.openDedicated(drv);
  drv.click(row.editor, "optSmall");
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.click("frmCoffeeOnlySelector", "cmdExist");
  ASSERT_TRUE(drv.formVisible(row.editor));
  EXPECT_TRUE(drv.visible(row.editor, "optNoBatch")) << "kept as it was";
  drv.close(row.fileWindow);
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click("frmCoffeeOnlySelector", "cmdNoNameLeft");
  ASSERT_TRUE(drv.formVisible(row.editor));
  EXPECT_FALSE(drv.visible(row.editor, "optNoBatch"));
  EXPECT_TRUE(drv.visible(row.editor, "optEnglish"));
  EXPECT_TRUE(drv.enabled(row.editor, "Check1"));
  EXPECT_EQ(drv.value(row.editor, "Check1"), 0);
}

std::string rowName(const ::testing::TestParamInfo<const EditorRow*>& info) {
  std::string name;
  for (char c : std::string(info.param->name))
    if (c != ' ' && c != '-') name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(FiveEditors, OwnCommand,
                         ::testing::Values(&kRows[0], &kRows[1], &kRows[2], &kRows[3], &kRows[4]), rowName);
INSTANTIATE_TEST_SUITE_P(FiveEditors, OwnKind,
                         ::testing::Values(&kRows[0], &kRows[1], &kRows[2], &kRows[3], &kRows[4]), rowName);

std::string leftByName(const ::testing::TestParamInfo<std::tuple<const EditorRow*, RecipeLeftBy>>& info) {
  std::string name;
  for (char c : std::string(std::get<0>(info.param)->name))
    if (c != ' ' && c != '-') name += c;
  return name + (std::get<1>(info.param) == RecipeLeftBy::StartUpPreset ? "_StartUpPreset" : "_AdsThenAnotherSave");
}

INSTANTIATE_TEST_SUITE_P(
    FiveEditors, DedicatedAfterRecipeLeft,
    ::testing::Combine(::testing::Values(&kRows[0], &kRows[1], &kRows[2], &kRows[3], &kRows[4]),
                       ::testing::Values(RecipeLeftBy::StartUpPreset, RecipeLeftBy::AdsThenAnotherSave)),
    leftByName);

}  // namespace
}  // namespace qv
