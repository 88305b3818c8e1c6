// The two-batch selector's buttons that open the two-batch editor or its file
// window: the reset of a shown editor, the folders, the file window's preparation
// and the no-name preset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/twobatch/two_batch_recipe.h"
#include "platform/runtime.h"
#include "shell/coffee_two_batch_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::Driver;

constexpr const char* kSel = "frmCoffeeTwoBatchSelector";
constexpr const char* kEd = "frmTwoBatchRecipe";
constexpr const char* kFiles = "frmTwoBatchFile";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kTitle = "ZELK Quorvane System";
// Three spaces follow ZELK here and one in kTitle, so the two can't be merged; the message about
// missing files uses this one.
constexpr const char* kFileTitle = "ZELK   Quorvane System";

class TwoBatchSelector : public ::testing::Test {
 protected:
  // English is set before the window starts, so the later switch to metric is a real change and
  // the reset has something to undo.
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    drv.start<FrmCoffeeTwoBatchSelector>();
  }
  std::filesystem::path folder(const char* name) { return drv.host().programFolder() / name; }
  // Opens the editor through New, then makes a text edit and a unit switch, giving a reset two
  // things to undo. The editor must hold no unsaved changes beforehand, or cmdNew would ask first.
  void editShownRecipe() {
    drv.click(kSel, "cmdNew");
    drv.fill(kEd, "txtName", "Mocha");
    drv.click(kEd, "optMetric");
    ASSERT_TRUE(drv.changed(kEd));
  }
  Driver drv;
};

// An edit is never dropped without a question: Yes keeps the editor with its edits
// and shows its file window to save them, the fresh editor waiting for the next
// press; No discards them.
TEST_F(TwoBatchSelector, NewRecipeOverUnsavedChangesAsksFirst) {
  editShownRecipe();
  drv.fill(kEd, "txtNum", "12");
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kSel, "cmdNew");
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtName"), "MOCHA");
  EXPECT_TRUE(drv.changed(kEd)) << "nothing is written yet";
  ASSERT_TRUE(drv.formVisible(kFiles));
  EXPECT_EQ(drv.tag(kFiles), "Save");
  drv.click(kFiles, "cmdSave");
  EXPECT_TRUE(std::filesystem::exists(folder("TwoBatchRecipe") / "012 MOCHA.txt"));
  EXPECT_FALSE(drv.changed(kEd));
  drv.click(kSel, "cmdNew");  // saved: no question
  EXPECT_EQ(drv.text(kEd, "txtName"), "");

  // The save above cleared the change mark, so the helper can press New again without a question
  // and leave a second unsaved edit for the No answer.
  editShownRecipe();
  // A leftover value from another command: the check for kTagCommandRecipe below would prove
  // nothing if the record held it already.
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  const std::size_t asked = drv.boxes().size();
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kSel, "cmdNew");
  EXPECT_EQ(drv.boxes().size(), asked + 1);
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.activeForm(), kEd);
  EXPECT_EQ(drv.text(kEd, "txtName"), "");
  EXPECT_EQ(drv.value(kEd, "optEnglish"), 1);
  EXPECT_EQ(modPellicor().Units, kUnitsEnglish);
  EXPECT_EQ(modPellicor().TagCommand, kTagCommandRecipe);
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_TRUE(std::filesystem::is_directory(folder("TwoBatchRecipe")));
}

TEST_F(TwoBatchSelector, NoNameShowsTheEditorThenFillsIt) {
  std::vector<bool> shownWhenFilled;
  drv.run([&] {
    // The handlers sit on this one instance. If the button made a new editor instead of showing
    // this one, they wouldn't run and shownWhenFilled would stay empty.
    FrmTwoBatchRecipe& ed = frmTwoBatchRecipe();  // loaded and hidden: kept as it is
    ed.txtNum.onChange = [&] { shownWhenFilled.push_back(frmTwoBatchRecipe().Visible()); };
    ed.txtName.onChange = [&] { shownWhenFilled.push_back(frmTwoBatchRecipe().Visible()); };
  });
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  drv.click(kSel, "cmdNoName");
  // One entry per box, in whatever order: both are filled once, with the editor already visible.
  // Filling before showing would record false.
  EXPECT_EQ(shownWhenFilled, (std::vector<bool>{true, true}));
  const FrmTwoBatchRecipe& ed = frmTwoBatchRecipe();
  EXPECT_EQ(ed.txtNum.Text(), "000");
  EXPECT_TRUE(ed.txtNum.Locked());
  // The blanks at both ends belong to the preset name and reach the record untrimmed, while the
  // number 000 is staged as 0.
  EXPECT_EQ(ed.txtName.Text(), " NO-NAME COFFEE ");
  EXPECT_TRUE(ed.txtName.Locked());
  EXPECT_EQ(modPellicor().RecipeNumber, 0);
  EXPECT_EQ(modPellicor().RecipeName, " NO-NAME COFFEE ");
  for (const char* b : {"cmdWrite", "cmdSave", "cmdPrint", "cmdRetreive"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  EXPECT_EQ(drv.tag(kEd), "NoName");
  EXPECT_EQ(modPellicor().TagCommand, kTagCommandRecipe);
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_TRUE(std::filesystem::is_directory(folder("TwoBatchNoName")));
}

TEST_F(TwoBatchSelector, ExistingRecipesAsksAboutUnsavedChangesThenPreparesAndShowsTheFileWindow) {
  editShownRecipe();
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  // Boxes are queued in the order they come: first the question about the edit, then the file
  // window's message, as the recipe folder holds no files yet.
  drv.expectBox("There Are No Files Available At This Time", kFileTitle);
  drv.click(kSel, "cmdExist");
  EXPECT_FALSE(drv.formVisible(kEd)) << "a fresh editor, hidden";
  EXPECT_EQ(drv.text(kEd, "txtName"), "");
  EXPECT_TRUE(drv.formVisible(kFiles));
  EXPECT_EQ(drv.get<FileListBox>(kFiles, "File1").Path(), folder("TwoBatchRecipe").string());
  EXPECT_TRUE(drv.enabled(kFiles, "cmdSort"));
  EXPECT_TRUE(drv.enabled(kFiles, "cmdDelete"));
  EXPECT_TRUE(drv.visible(kFiles, "lblPrompt"));
}

TEST_F(TwoBatchSelector, DedicatedFunnelPointsTheFileWindowAtItsFolderAndShowsTheTagLayout) {
  modPellicor().BatchSize = Variant(1);
  drv.click(kSel, "cmdDed");
  EXPECT_EQ(modPellicor().TagCommand, kTagCommandDedicatedFunnel);
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_FALSE(drv.formVisible(kFiles));
  EXPECT_EQ(drv.value(kEd, "optSmall"), 1);
  EXPECT_FALSE(drv.visible(kEd, "txtSmallVol"));
  // The file window is loaded and pointed at its folder while it stays hidden, so its controls can
  // be read without showing it. Sorting is off here, unlike for existing recipes.
  EXPECT_EQ(drv.get<FileListBox>(kFiles, "File1").Path(), folder("TwoBatchDedFunnel").string());
  EXPECT_TRUE(drv.enabled(kFiles, "cmdDelete"));
  EXPECT_FALSE(drv.enabled(kFiles, "cmdSort"));
}

}  // namespace
}  // namespace qv
