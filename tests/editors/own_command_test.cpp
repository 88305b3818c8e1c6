// A recipe editor after an Ads button: the ad card's command that the button leaves
// in the staging record never reaches a recipe. Save Recipe, Existing Recipes, the
// closing question and Write of every recipe editor take the window's own command
// (dedicated funnel while its batch options show, else recipe), with what the
// dedicated-funnel layout holds; and the ad editor that is still open keeps working
// under its own command whatever the recipe window took.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "files/file_window.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"
#include "support/write_test.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Driver;

constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";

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
       d.click("frmIcedCoffeeRecipe", "cmdDedicated");
     },
     [](Driver& d) { d.click("frmIcedCoffeeRecipe", "cmdAds"); }},
};

class OwnCommand : public test::WriteTest, public ::testing::WithParamInterface<const EditorRow*> {
 protected:
  OwnCommand() : WriteTest("frmNewRecipe", kSaveQuestion) {}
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

std::string rowName(const ::testing::TestParamInfo<const EditorRow*>& info) {
  std::string name;
  for (char c : std::string(info.param->name))
    if (c != ' ' && c != '-') name += c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(FiveEditors, OwnCommand,
                         ::testing::Values(&kRows[0], &kRows[1], &kRows[2], &kRows[3], &kRows[4]), rowName);

}  // namespace
}  // namespace qv
