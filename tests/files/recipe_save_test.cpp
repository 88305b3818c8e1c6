// Saving a coffee recipe: the editor's Save, the file window's Save with its checks
// and questions, and the mark that lets a pending write resume.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "file_window_fixture.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/capture.h"

namespace qv::filestest {
namespace {

using Files = std::vector<std::string>;

// Tests saving a recipe in its two steps: the editor's Save checks the name and the pulse times,
// stages the recipe and opens the file window, whose own Save then looks for clashes with files in
// the folder and writes. prepareSave brings a test to the point between the two. The checks look
// at the folder's contents, at whether the file window is unloaded, hidden or still shown, and at
// the editor's changed mark, which has to stay set whenever nothing was written.
class RecipeSave : public FileWindowTest {
 protected:
  // The editor's Save Recipe with this number and name: the window in save mode.
  void prepareSave(int number, const std::string& name, const char* folderName) {
    folder(folderName);
    // Number 0 goes through the no-name button and types nothing, so the name argument has no
    // effect on the editor in this branch.
    if (number == 0) {
      drv.click(kSel, "cmdNoNameLeft");
    } else {
      drv.click(kSel, "cmdNew");
      drv.fill(kEd, "txtName", name);
      // The number is typed with three digits, 12 as 012, the form in which file names begin.
      drv.fill(kEd, "txtNum", Format(number, "000"));
    }
    drv.click(kEd, "cmdSave");
    // A fatal assertion ends only this helper; the calling test would still run on to its next
    // step.
    ASSERT_TRUE(drv.formVisible(kFile));
  }
};

// How the file window is left: gone, loaded but out of sight so that the editor can be corrected,
// or still open for another try.
enum class After { Unloaded, Hidden, Shown };

// One row of the save table: the files present beforehand, the recipe to save, the box expected
// with its answer, and the state afterwards.
struct SaveCase {
  const char* name;
  Files existing;
  int number;
  const char* recipeName;
  const char* folder;
  const char* box;  // nullptr: no box
  bool question;
  MsgResult answer;
  // Compared as a vector, so the names must stand in the order that filesIn returns them.
  Files after;
  After window;
  // -1 means the edit still counts as unsaved, 0 that the save cleared the mark.
  int recipeChanged;
};

class SaveChecks : public RecipeSave, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveChecks, AskOrRefuseAsTheListedFilesRequire) {
  const SaveCase& c = GetParam();
  // The known content "old" lets the test tell a rewritten file from one that merely kept its
  // name.
  for (const std::string& f : c.existing) writeBytes(folder(c.folder) / f, "old");
  prepareSave(c.number, c.recipeName, c.folder);
  if (c.box) drv.expectBox(c.box, kTitle, c.question ? MsgButtons::YesNo : MsgButtons::OK, c.answer);
  drv.click(kFile, "cmdSave");
  EXPECT_EQ(filesIn(c.folder), c.after);
  for (const std::string& f : c.after) {
    // A listed file should have new content if it was not there before, or if the overwrite was
    // agreed to and the window closed. In SameRecipeNo neither holds, so 012 HOUSE.txt must still
    // read "old".
    const bool rewritten = std::find(c.existing.begin(), c.existing.end(), f) == c.existing.end() ||
                           (c.answer == vbYes && c.window == After::Unloaded);
    const bool isNew = readBytes(folder(c.folder) / f) != "old";
    // Builds the target's name as a save does: 12 and HOUSE give 012 HOUSE.txt, and the blanks
    // around NO-NAME LEFT are trimmed away.
    if (f == Format(c.number, "000") + " " + Trim(c.recipeName) + ".txt") {
      EXPECT_EQ(isNew, rewritten) << f;
    } else {
      EXPECT_FALSE(isNew) << f << " is another recipe's";
    }
  }
  EXPECT_EQ(drv.loaded(kFile), c.window != After::Unloaded);
  // Visibility is asked about only while the window is loaded.
  if (c.window != After::Unloaded) {
    EXPECT_EQ(drv.formVisible(kFile), c.window == After::Shown);
  }
  // A name already used under another number has to be changed in the editor, so the focus goes to
  // its name box.
  if (c.window == After::Hidden) {
    EXPECT_EQ(drv.focused(), "frmNewRecipe.txtName");
  }
  EXPECT_EQ(drv.changed(kEd), c.recipeChanged == -1);
  EXPECT_FALSE(files().isOpen(1));
}

constexpr const char* kSame = "This Recipe Already Exists. Would you like to overwrite this recipe?";

// Yes to a number clash removes the other file: 012 OLD.txt gives way to 012 HOUSE.txt. In
// OnlyTheFirstClashCounts the question concerns 012 A.txt, and 020 HOUSE.txt stays although it has
// the same name. A name that cannot be a file name unloads the window but keeps the edit marked as
// unsaved.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveChecks,
    ::testing::Values(
        SaveCase{"EmptyFolder", {}, 12, "HOUSE", "Kestrum", nullptr, false, vbOK, {"012 HOUSE.txt"}, After::Unloaded, 0},
        SaveCase{"SameRecipeYes", {"012 HOUSE.txt"}, 12, "HOUSE", "Kestrum", kSame, true, vbYes, {"012 HOUSE.txt"},
                 After::Unloaded, 0},
        // No writes nothing and the edits still count as unsaved.
        SaveCase{"SameRecipeNo", {"012 HOUSE.txt"}, 12, "HOUSE", "Kestrum", kSame, true, vbNo, {"012 HOUSE.txt"},
                 After::Shown, -1},
        SaveCase{"SameNumberYes", {"012 OLD.txt"}, 12, "HOUSE", "Kestrum",
                 "The Coffee Number Requested is in use by OLD.txt . Would you like to overwrite this recipe?", true,
                 vbYes, {"012 HOUSE.txt"}, After::Unloaded, 0},
        SaveCase{"SameNumberNo", {"012 OLD.txt"}, 12, "HOUSE", "Kestrum",
                 "The Coffee Number Requested is in use by OLD.txt . Would you like to overwrite this recipe?", true,
                 vbNo, {"012 OLD.txt"}, After::Shown, -1},
        SaveCase{"SameNameOtherNumber", {"005 HOUSE.txt"}, 12, "HOUSE", "Kestrum",
                 "The Coffee Name Selected is Already In Use By Recipe Number 005\r. Please Select a Different Name "
                 "or Delete Recipe Number 005",
                 false, vbOK, {"005 HOUSE.txt"}, After::Hidden, -1},
        SaveCase{"OnlyTheFirstClashCounts", {"012 A.txt", "020 HOUSE.txt"}, 12, "HOUSE", "Kestrum",
                 "The Coffee Number Requested is in use by A.txt . Would you like to overwrite this recipe?", true,
                 vbYes, {"012 HOUSE.txt", "020 HOUSE.txt"}, After::Unloaded, 0},
        SaveCase{"LetterCaseIsNoClash", {"005 house.txt"}, 12, "HOUSE", "Kestrum", nullptr, false, vbOK,
                 {"005 house.txt", "012 HOUSE.txt"}, After::Unloaded, 0},
        SaveCase{"NumberZeroHasNoNumberCheck", {"000 OTHER.txt"}, 0, "  NO-NAME LEFT  ", "NoName", nullptr, false,
                 vbOK, {"000 NO-NAME LEFT.txt", "000 OTHER.txt"}, After::Unloaded, 0},
        SaveCase{"SlashInTheName", {}, 12, "A/B", "Kestrum", kInvalidFileNameMessage, false, vbOK, {},
                 After::Unloaded, -1},
        SaveCase{"DotsInTheName", {}, 12, "../../X", "Kestrum", kInvalidFileNameMessage, false, vbOK, {},
                 After::Unloaded, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(RecipeSave, ABoxNoLongerANumberAtTheAnswerLeavesTheOldFileAsItWasAndSaysSo) {
  writeBytes(folder("Kestrum") / "012 HOUSE.txt", "old");
  prepareSave(12, "HOUSE", "Kestrum");
  // The recipe is staged again after the overwrite question: a pre-infusion box that
  // holds no number by then stops the save with that box's own check.
  drv.expectBox(kSame, kTitle, MsgButtons::YesNo, vbYes,
                [] { frmNewRecipe().SmallBatch.box(BatchRole::PreOnMin).setText("abc"); });
  drv.expectBox("Please Enter a Number Between 0 and 4 For PreInfusion Minutes", "Zelk Quorvane System");
  drv.click(kFile, "cmdSave");
  // The folder listing would also show a partly written file under another name, which reading the
  // old file back could not reveal.
  EXPECT_EQ(filesIn("Kestrum"), (Files{"012 HOUSE.txt"})) << "no temporary left behind";
  EXPECT_EQ(readBytes(folder("Kestrum") / "012 HOUSE.txt"), "old");
  EXPECT_TRUE(drv.formVisible(kFile));
  EXPECT_TRUE(drv.changed(kEd));
  EXPECT_FALSE(files().isOpen(1));
}

TEST_F(RecipeSave, AMissingFolderIsTheFileNameMessage) {
  prepareSave(12, "HOUSE", "Kestrum");
  // The folder goes only after the file window has opened on it, so the failure comes up at the
  // file window's Save and not at the editor's.
  std::filesystem::remove_all(folder("Kestrum"));
  drv.expectBox(kInvalidFileNameMessage, kTitle);
  drv.click(kFile, "cmdSave");
  EXPECT_FALSE(drv.loaded(kFile));
  EXPECT_TRUE(drv.changed(kEd));
}

// ---------------------------------------------------------------- the editor's Save

TEST_F(RecipeSave, EditorSaveChecksTheNameAndTheHalfSetTimesBeforeOpeningTheFileWindow) {
  drv.click(kSel, "cmdNew");
  FrmNewRecipe& ed = frmNewRecipe();
  drv.run([&] {
    ed.txtNum.setText("12");
    ed.txtName.setText("A\\B:C");
  });
  drv.expectBox("The Backslash Character (\\) Is Not Allowed In The Name Field", kEditorTitle);
  // The handler is called directly because the name was set from code, and it is leaving the name
  // box that enables the button.
  drv.run([&] { ed.cmdSave_Click(); });
  EXPECT_EQ(drv.focused(), "frmNewRecipe.txtName");

  // The medium pulse brew has its first-on and off times but no last-on time.
  drv.run([&] {
    // Hidden display boxes with seconds filled in are how two of the three pulse times look once
    // set. The third is left alone, which makes the set incomplete.
    ed.txtName.setText("HOUSE");
    for (BatchRole d : {BatchRole::PulseFirstOnDisplay, BatchRole::PulseOffDisplay})
      ed.MediumBatch.box(d).setVisible(false);
    ed.MediumBatch.box(BatchRole::PulseFirstOnSec).setText("20");
    ed.MediumBatch.box(BatchRole::PulseOffSec).setText("40");
  });
  drv.expectBox("All Pulse Brew Times Must Be Set or Cleared\rPlease Correct Medium Pulse Brew Times", kEditorTitle);
  drv.run([&] { ed.cmdSave_Click(); });
  EXPECT_FALSE(drv.loaded(kFile));

  // Filling in the missing time is enough for the same Save to pass, and these 30 seconds are what
  // ends up staged.
  drv.run([&] { ed.MediumBatch.box(BatchRole::PulseLastOnSec).setText("30"); });
  drv.run([&] { ed.cmdSave_Click(); });
  EXPECT_TRUE(drv.formVisible(kFile));
  EXPECT_EQ(drv.tag(kFile), "Save");
  EXPECT_TRUE(drv.enabled(kFile, "cmdSave"));
  EXPECT_EQ(frmFile().File1.Path(), AppFile("\\Kestrum\\"));
  EXPECT_EQ(modPellicor().RecipeName, "HOUSE");
  EXPECT_EQ(modPellicor().MediumPulseLastOn, 30);
}

// A name of blanks would be filed as "012 .txt", which reopens nameless: it is no
// name, at the editor's Save and again at the file window's.
TEST_F(RecipeSave, ANameOfBlanksIsRefusedAsAnEmptyOneIs) {
  constexpr const char* kNoName = "Please Enter a Name Using 16 Characters or Less";
  drv.click(kSel, "cmdNew");
  drv.fill(kEd, "txtNum", "12");
  drv.fill(kEd, "txtName", "HOUSE");
  drv.tab();  // leaving the name enables Save
  // Both texts must give the same message as well as the same focus, so a name of blanks cannot
  // get past a test for an empty string alone.
  for (const char* name : {"", "   "}) {
    drv.run([&] { frmNewRecipe().txtName.setText(name); });
    drv.expectBox(kNoName, kEditorTitle);
    drv.click(kEd, "cmdSave");
    EXPECT_FALSE(drv.formVisible(kFile)) << '"' << name << '"';
    EXPECT_EQ(drv.focused(), "frmNewRecipe.txtName") << '"' << name << '"';
  }

  // A usable name is needed to get through the editor's check and reach the file window, where the
  // second check is made.
  drv.run([] { frmNewRecipe().txtName.setText("HOUSE"); });
  drv.click(kEd, "cmdSave");
  ASSERT_TRUE(drv.formVisible(kFile));
  drv.fill(kEd, "txtName", "   ");  // typed while the file window waits
  drv.expectBox(kNoName, kEditorTitle);
  drv.click(kFile, "cmdSave");
  // The refusal has to come before any file is created, so the folder must still be empty.
  EXPECT_TRUE(std::filesystem::is_empty(folder("Kestrum")));
  EXPECT_TRUE(drv.changed(kEd));
}

TEST_F(RecipeSave, YesToTheClosingQuestionSavesAndTheWindowThenClosesWithoutAsking) {
  drv.click(kSel, "cmdNew");
  drv.run([] {
    frmNewRecipe().txtNum.setText("7");
    frmNewRecipe().txtName.setText("MOCHA");
  });
  drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.close(kEd);
  // Yes does not close the editor: it stays open behind the file window, since the recipe is not
  // saved until that window's own Save.
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_TRUE(drv.formVisible(kFile));
  drv.click(kFile, "cmdSave");
  EXPECT_TRUE(std::filesystem::exists(folder("Kestrum") / "007 MOCHA.txt"));
  EXPECT_FALSE(drv.changed(kEd));
  // The save has cleared the mark, so this second close goes through and no box is announced for
  // it.
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd));
}

}  // namespace
}  // namespace qv::filestest
