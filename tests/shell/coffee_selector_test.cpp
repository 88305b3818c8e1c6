// The coffee selector's buttons that open the three-batch editor: the reset of a
// shown editor, the folders and the no-name presets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "shell/coffee_only_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::Driver;

constexpr const char* kSel = "frmCoffeeOnlySelector";
constexpr const char* kEd = "frmNewRecipe";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kTitle = "ZELK Quorvane System";

class CoffeeSelector : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    drv.start<FrmCoffeeOnlySelector>();
  }
  bool folderExists(const char* name) { return std::filesystem::is_directory(drv.host().programFolder() / name); }
  // A shown editor with edits the user has not saved.
  void editShownRecipe() {
    drv.click(kSel, "cmdNew");
    drv.fill(kEd, "txtName", "Mocha");
    drv.click(kEd, "Check1");
    drv.click(kEd, "optMetric");
    ASSERT_TRUE(drv.changed(kEd));
  }
  Driver drv;
};

// An edit is never dropped without a question: Yes keeps the editor with its edits
// and shows its file window to save them, the fresh editor waiting for the next
// press; No discards them.
TEST_F(CoffeeSelector, NewRecipeOverUnsavedChangesAsksFirst) {
  editShownRecipe();
  drv.fill(kEd, "txtNum", "12");
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kSel, "cmdNew");
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtName"), "MOCHA");
  EXPECT_TRUE(drv.changed(kEd)) << "nothing is written yet";
  ASSERT_TRUE(drv.formVisible("frmFile"));
  EXPECT_EQ(drv.tag("frmFile"), "Save");
  drv.click("frmFile", "cmdSave");
  EXPECT_TRUE(std::filesystem::exists(drv.host().programFolder() / "Kestrum" / "012 MOCHA.txt"));
  EXPECT_FALSE(drv.changed(kEd));
  drv.click(kSel, "cmdNew");  // saved: no question
  EXPECT_EQ(drv.text(kEd, "txtName"), "");

  editShownRecipe();
  std::filesystem::create_directory(drv.host().programFolder() / "Kestrum");  // an existing folder is no error
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  const std::size_t asked = drv.boxes().size();
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kSel, "cmdNew");
  EXPECT_EQ(drv.boxes().size(), asked + 1);
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.activeForm(), kEd);
  EXPECT_EQ(drv.text(kEd, "txtName"), "");
  EXPECT_EQ(drv.value(kEd, "Check1"), 0);
  EXPECT_EQ(drv.value(kEd, "optEnglish"), 1);
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "128.0");
  EXPECT_EQ(modPellicor().Units, kUnitsEnglish);
  EXPECT_EQ(modPellicor().TagCommand, kTagCommandRecipe);
  EXPECT_EQ(modPellicor().LockLetter, " ");
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_TRUE(folderExists("Kestrum"));
}

struct NoNameCase {
  const char* button;
  const char* name;
  const char* staged;
};

class CoffeeNoNamePreset : public CoffeeSelector, public ::testing::WithParamInterface<NoNameCase> {};

TEST_P(CoffeeNoNamePreset, ShowsTheEditorThenFillsIt) {
  const NoNameCase& tc = GetParam();
  std::vector<bool> shownWhenFilled;
  drv.run([&] {
    modPellicor().TagCommand = kTagCommandDedicatedFunnel;
    FrmNewRecipe& ed = frmNewRecipe();  // loaded and hidden: kept as it is
    ed.txtNum.onChange = [&] { shownWhenFilled.push_back(frmNewRecipe().Visible()); };
    ed.txtName.onChange = [&] { shownWhenFilled.push_back(frmNewRecipe().Visible()); };
  });
  drv.click(kSel, tc.button);
  EXPECT_EQ(shownWhenFilled, (std::vector<bool>{true, true}));
  FrmNewRecipe& ed = frmNewRecipe();
  EXPECT_EQ(ed.txtNum.Text(), "000");
  EXPECT_TRUE(ed.txtNum.Locked());
  EXPECT_EQ(ed.txtName.Text(), tc.name);
  EXPECT_TRUE(ed.txtName.Locked());
  EXPECT_EQ(modPellicor().RecipeNumber, 0);
  EXPECT_EQ(modPellicor().RecipeName, tc.staged);
  for (const char* b : {"cmdWrite", "cmdSave", "cmdPrint", "cmdRetreive"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  EXPECT_EQ(drv.tag(kEd), "NoName");
  EXPECT_EQ(modPellicor().TagCommand, kTagCommandRecipe);
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_TRUE(folderExists("NoName"));
}

INSTANTIATE_TEST_SUITE_P(LeftAndRight, CoffeeNoNamePreset,
                         ::testing::Values(NoNameCase{"cmdNoNameLeft", "NO-NAME LEFT", "  NO-NAME LEFT  "},
                                           NoNameCase{"cmdNoNameRt", "NO-NAME RIGHT", "  NO-NAME RIGHT "}),
                         [](const ::testing::TestParamInfo<NoNameCase>& p) { return std::string(p.param.button); });

TEST_F(CoffeeSelector, AHiddenEditorIsNotTouched) {
  drv.run([] {
    frmNewRecipe().txtName.setText("Kept");
    frmNewRecipe().Check1.setValue(1);
  });
  ASSERT_TRUE(drv.changed(kEd));
  modPellicor().BatchSize = Variant(1);
  drv.click(kSel, "cmdDed");  // no question: nothing is unloaded
  EXPECT_EQ(drv.text(kEd, "txtName"), "Kept");
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(modPellicor().TagCommand, kTagCommandDedicatedFunnel);
  EXPECT_EQ(drv.value(kEd, "optSmall"), 1);
  EXPECT_FALSE(drv.visible(kEd, "txtSmallVol"));
  EXPECT_TRUE(drv.changed(kEd)) << "the edits still count";
  EXPECT_TRUE(folderExists("DedFunnel"));
}

TEST_F(CoffeeSelector, DedicatedFunnelOverUnsavedChangesAsksFirst) {
  editShownRecipe();
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kSel, "cmdDed");
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtName"), "") << "No: a fresh editor";
  EXPECT_FALSE(drv.visible(kEd, "optEnglish")) << "in the dedicated-funnel layout";
  EXPECT_FALSE(drv.changed(kEd));

  // Yes keeps the editor, with its contents; it is hidden and shown again.
  drv.click(kEd, "optSmall");
  ASSERT_TRUE(drv.changed(kEd));
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("Please Enter a Coffee Number From 1 To 998", kTitle);  // the save stops at the empty number
  drv.click(kSel, "cmdDed");
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.value(kEd, "optSmall"), 1);
  EXPECT_TRUE(drv.changed(kEd));
}

TEST_F(CoffeeSelector, AFolderThatCannotBeMadeIsSkipped) {
  // A file where the folder belongs makes the folder step fail.
  { std::ofstream(drv.host().programFolder() / "NoName") << ""; }
  drv.click(kSel, "cmdNoNameLeft");
  EXPECT_TRUE(drv.boxes().empty());
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtName"), "NO-NAME LEFT");
}

}  // namespace
}  // namespace qv
