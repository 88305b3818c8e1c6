// The iced-tea window: the Dedicated Funnel switch there and back, the activation,
// the tab order, Existing Recipes, the closing question, and what Save, Write and
// Existing Recipes do with what other windows left behind (an ad command, a batch,
// a brew button, a pending write).
#include <string>
#include <vector>

#include "editors/iced_tea_fixture.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace qv::icedtea_test {
namespace {

using R = BatchRole;

constexpr const char* kNumberMessage = "Please Enter a Number From 1001 To 1999";

// Wraps the bare folder name in backslashes before AppFile, so "IcedTeaRecipe" goes in as
// "\IcedTeaRecipe\". The tests compare the result with File1.Path() as whole strings, so the
// trailing separator counts.
std::string folderOf(const char* folder) { return AppFile(std::string("\\").append(folder).append("\\")); }

// One long round trip in which the order matters: the volume of 5 and the pulse times set at the
// start are what the last checks look for after the second press of cmdDedicated.
TEST_F(IcedTeaTest, DedicatedFunnelThereAndBack) {
  preset("btnTea1");
  drv.fill(kEd, "txtSmallVol", "5");  // Half off
  drv.tab();
  drv.click(kEd, "cmdMedPuls");
  drv.dblClick(kEd, "txtMedPulsFOn");
  m().BatchSize = Variant(2);  // the last batch any editor chose
  m().TagCommand = kTagCommandAdPosition1;  // left by Ads: the button enters all the same

  // The answer is queued before the click, because the question comes up while the click is still
  // running.
  expectSave(vbNo);  // entering lets the edits go only after asking
  drv.click(kEd, "cmdDedicated");
  EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
  // The staged batch stays 2 while all three options read 0, so what is staged and what the window
  // shows may differ until the user picks.
  EXPECT_TRUE(m().BatchSize.equals(2)) << "kept";
  EXPECT_EQ(m().LockLetter, "L");
  EXPECT_EQ(drv.value(kEd, "Check1"), 1);
  EXPECT_FALSE(drv.enabled(kEd, "Check1"));
  EXPECT_FALSE(drv.changed(kEd));
  for (const char* o : {"optNoBatch", "optSmall", "optMedium"}) {
    EXPECT_TRUE(drv.visible(kEd, o)) << o;
    EXPECT_EQ(drv.value(kEd, o), 0) << o << ": none chosen until the user picks one";
    EXPECT_EQ(drv.control(kEd, o).TabStop(), std::string(o) == "optNoBatch") << o << ": Tab reaches the choice";
  }
  for (const char* hidden : {"optEnglish", "optMetric", "txtSmallVol", "txtMedVol", "txtMedLiters",
                             "txtFullDilutionVol", "txtFullBatchDilutionDlySec", "cmdMedPuls", "txtFMedOnPulsMin",
                             "txtMedDripMin", "lblPrompt", "Label16"})
    EXPECT_FALSE(drv.visible(kEd, hidden)) << hidden;
  for (const char* shown : {"txtNum", "txtName", "cmdAssignBrewButton", "cmdSave", "cmdWrite", "lblBatch"})
    EXPECT_TRUE(drv.visible(kEd, shown)) << shown;
  EXPECT_TRUE(fs::is_directory(program() / "IcedTeaDedFunnel"));
  // The switch has already pointed the file window at the dedicated folder, although that window
  // is not shown.
  EXPECT_EQ(frmIcedTeaFile().File1.Path(), folderOf("IcedTeaDedFunnel"));
  EXPECT_TRUE(frmIcedTeaFile().cmdDelete.Enabled());
  EXPECT_FALSE(frmIcedTeaFile().Visible());

  drv.click(kEd, "optSmall");
  EXPECT_TRUE(m().BatchSize.equals(1));
  // The same button leads back. No answer is queued this time: only entering asks, even though a
  // batch has just been picked.
  drv.click(kEd, "cmdDedicated");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  EXPECT_EQ(m().LockLetter, " ");
  EXPECT_EQ(drv.value(kEd, "Check1"), 0);
  EXPECT_TRUE(drv.enabled(kEd, "Check1"));
  // Coming back counts as an edit, whereas entering left the window unchanged. A write straight
  // after the return therefore asks about saving.
  EXPECT_TRUE(drv.changed(kEd));
  EXPECT_EQ(drv.value(kEd, "optEnglish"), 1);
  EXPECT_EQ(drv.value(kEd, "optSmall"), 0);
  EXPECT_FALSE(drv.visible(kEd, "optSmall"));
  // Full comes back whole, every mode button and display box over the times kept.
  for (const char* shown : {"txtMedVol", "txtFullDilutionVol", "txtFullBatchDilutionDlyMin", "Label16", "cmdMedPuls",
                            "txtMedPulsFOn", "cmdMedPre", "txtMediumEasyPulse", "txtMedDripMin", "lblPrompt"})
    EXPECT_TRUE(drv.visible(kEd, shown)) << shown;
  EXPECT_FALSE(drv.visible(kEd, "txtFullDilutionLiters"));
  EXPECT_EQ(drv.text(kEd, "txtFMedOnPulsSec"), "30");
  EXPECT_TRUE(drv.enabled(kEd, "txtFMedOnPulsSec"));
  // Half stays off.
  EXPECT_TRUE(drv.visible(kEd, "txtSmallVol"));
  // Only Half's volume box returns. Its dilution box and pulse button stay hidden because the 5
  // typed at the start still holds Half off.
  EXPECT_FALSE(drv.visible(kEd, "txtHalfDilutionVol"));
  EXPECT_FALSE(drv.visible(kEd, "cmdSmallPuls"));
}

// The activation keeps the dedicated-funnel layout with the batch the window shows,
// whatever batch another window left staged, and counts no edit.
TEST_F(IcedTeaTest, ActivationKeepsADedicatedTagAndTheChangedMark) {
  preset("btnTea1");
  drv.click(kEd, "cmdDedicated");
  // The case with no batch chosen (-1) has to run first, since the click on optSmall for the
  // second case lasts for the rest of the test.
  for (const int shown : {-1, 1}) {
    if (shown == 1) drv.click(kEd, "optSmall");
    for (const bool changed : {false, true}) {
      // Neither staged value matches what the window shows in the cases that matter: 2 would
      // select Medium, and -1 would clear Small, if the activation took the staged batch.
      for (const int staged : {-1, 2}) {
        m().BatchSize = Variant(staged);
        // Set after the optSmall click, which marks an edit of its own, and just before the
        // activation, so that a difference afterwards can only come from the activation.
        drv.setChanged(kEd, changed);
        drv.activate(kSel);
        drv.activate(kEd);
        EXPECT_EQ(drv.value(kEd, "optSmall"), shown == 1 ? 1 : 0) << staged;
        EXPECT_EQ(drv.value(kEd, "optMedium"), 0) << staged;
        EXPECT_FALSE(drv.visible(kEd, "txtSmallVol"));
        EXPECT_FALSE(drv.visible(kEd, "lblPrompt"));
        EXPECT_EQ(drv.changed(kEd), changed) << "staged " << staged;
      }
    }
  }
}

TEST_F(IcedTeaTest, TabGoesThroughTheBoxesOnly) {
  preset("btnTea1");
  // Brew buttons are switched on first so that chkBrewA joins the tab order. It is the only one of
  // the brew boxes in the list.
  drv.click(kEd, "cmdAssignBrewButton");
  drv.focus(kEd, "txtName");
  // The walk starts in txtName and ends there, which shows that the order closes into a ring with
  // no other stops.
  const std::vector<std::string> expected = {
      "txtNum",          "txtSmallVol",     "txtHalfDilutionVol", "txtHalfBatchDilutionDlyMin",
      "txtHalfBatchDilutionDlySec", "txtSmallDripMin", "txtSmallDripSec", "txtMedVol", "txtFullDilutionVol",
      "txtFullBatchDilutionDlyMin", "txtFullBatchDilutionDlySec", "txtMedDripMin", "txtMedDripSec", "chkBrewA",
      "txtName"};
  for (const std::string& next : expected) {
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string(kEd) + "." + next);
  }
}

TEST_F(IcedTeaTest, ExistingRecipesOpensTheFolderOfTheRecipeInHand) {
  preset("btnTea1");
  drv.expectBox("There Are No Files Available At This Time", "ZELK   Quorvane System");
  drv.click(kEd, "cmdRetreive");
  EXPECT_EQ(frmIcedTeaFile().File1.Path(), folderOf("IcedTeaRecipe"));
  EXPECT_EQ(frmIcedTeaFile().cmdSort.Caption(), "Sort Recipes By Name");
  drv.close(kFile);

  // A number of 0000 moves the recipe from the IcedTeaRecipe folder to IcedTeaNoName. The text is
  // set directly, without the focus entering the box.
  drv.run([] { frmTeaRecipe().txtNum.setText("0000"); });
  m().TagCommand = kTagCommandAdPosition1;  // left by Ads: the window's own command instead
  drv.expectBox("There Are No Files Available At This Time", "ZELK   Quorvane System");
  drv.click(kEd, "cmdRetreive");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  EXPECT_EQ(frmIcedTeaFile().File1.Path(), folderOf("IcedTeaNoName"));
}

TEST_F(IcedTeaTest, ClosingWithChangesAsksAndYesSaves) {
  preset("btnTea1");
  drv.fill(kEd, "txtSmallVol", "40");
  drv.tab();
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.close(kEd);
  // Yes does not close the editor: it stays open behind the file window, because the save has yet
  // to be made there.
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_TRUE(drv.formVisible(kFile));
  EXPECT_EQ(drv.tag(kFile), "Save");
}

// ---------------------------------------------------------------- what other windows leave

TEST_F(IcedTeaTest, AnAdCommandLeftBehindGivesWayToTheWindowsOwn) {
  preset("btnTea1");
  m().TagCommand = kTagCommandAdPosition1;
  save();
  EXPECT_TRUE(fs::exists(program() / "IcedTeaRecipe" / "2000 TEA 1.txt"));
  m().TagCommand = kTagCommandAdPosition2;
  // No save question is expected, since the save above cleared the changed mark.
  writeUnchanged();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(byte(2), 1);
  drv.advance(1);

  drv.click(kEd, "cmdDedicated");
  drv.click(kEd, "optMedium");
  m().TagCommand = kTagCommandAdPosition1;
  writeUnsaved(kWithLock);
  // 132 is 128 for the Full batch plus 4, the dedicated-funnel command; a Half tag would give 64 +
  // 4 = 68.
  EXPECT_EQ(byte(2), 132);
}

TEST_F(IcedTeaTest, ANumberBoxWithoutANumberStopsSaveAndWriteBeforeTheCapture) {
  preset("btnNumberedTea");
  drv.fill(kEd, "txtName", "LEMON");
  // A marker: capturing the window into the staging record would replace it with LEMON, so finding
  // it intact shows that the check came first.
  m().RecipeName = "untouched";
  drv.expectBox(kNumberMessage, kZelk);
  drv.click(kEd, "cmdSave");
  EXPECT_EQ(drv.focused(), std::string(kEd) + ".txtNum");
  EXPECT_FALSE(drv.formVisible(kFile));
  EXPECT_EQ(m().RecipeName, "untouched");

  // The empty box keeps the focus, so the write is run as a resumed write would run it.
  drv.expectBox(kNumberMessage, kZelk);
  drv.run([] { frmTeaRecipe().cmdWrite_Click(); });
  EXPECT_EQ(m().RecipeName, "untouched");
  EXPECT_TRUE(device->frames.empty());
}

// Unlike an empty box, 0000 gets past the first number check. It is refused only after the lock
// and save questions have been answered, hence the order of the queued boxes.
TEST_F(IcedTeaTest, TheWritesNumberCheckAndTheWordsThatSkipIt) {
  preset("btnNumberedTea");
  drv.fill(kEd, "txtName", "LEMON");
  drv.run([] { frmTeaRecipe().txtNum.setText("0000"); });
  expectLock();
  expectSave(vbNo);
  drv.expectBox("Please Enter a Coffee Number From 1 To 999", kTitle);
  drv.click(kEd, "cmdWrite");
  EXPECT_TRUE(device->frames.empty());
  EXPECT_EQ(drv.focused(), std::string(kEd) + ".txtNum");

  // With the tag NoName the same 0000 is accepted and goes out as number 0, so both number bytes
  // are 0.
  drv.run([] { frmTeaRecipe().setTag("NoName"); });
  drv.focus(kEd, "txtName");
  writeUnsaved();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(byte(3), 0);
  EXPECT_EQ(byte(4), 0);
}

TEST_F(IcedTeaTest, ADedicatedTagCarriesTheBatchThisWindowShows) {
  preset("btnTea1");
  drv.click(kEd, "cmdDedicated");
  drv.click(kEd, "optSmall");
  m().BatchSize = Variant(-1);  // another editor's switch, entered without a choice
  writeUnsaved(kWithLock);
  ASSERT_EQ(device->frames.size(), 1u);
  // 64 for the Half batch shown plus command 4. The staged -1 would have added no batch.
  EXPECT_EQ(byte(2), 68);
  drv.advance(1);

  drv.click(kEd, "cmdDedicated");
  m().BatchSize = Variant(-1);
  // Back in the recipe layout the lock is released, so the question is the one for writing without
  // LOCK.
  writeUnsaved();
  EXPECT_EQ(byte(2), 1) << "a batch of -1 counts as none";
}

TEST_F(IcedTeaTest, NoBrewButtonChosenSendsNoneWhateverAnotherEditorLeft) {
  preset("btnTea1");
  // The staging record carries the brew button in LargeGrindTime. Byte 49 of the frame holds the
  // button, 11 for B, and must be 0 here because this window has none chosen.
  m().LargeGrindTime = kBrewButtonB;
  writeUnchanged();
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(byte(49), 0);
}

// Answering No skips the save question and resets WriteState to 0. In the second half, the
// activation must neither send a frame for a pending write that is not its own nor clear its
// state.
TEST_F(IcedTeaTest, NoToLockEndsTheWriteAndOnlyThisWindowResumesItsOwn) {
  preset("btnTea1");
  expectLock(vbNo);
  drv.click(kEd, "cmdWrite");
  EXPECT_EQ(m().WriteState, 0);

  m().WriteState = 2;  // a write another window started, its save done
  drv.activate(kSel);
  drv.activate(kEd);
  EXPECT_TRUE(device->frames.empty());
  EXPECT_EQ(m().WriteState, 2);
}

TEST_F(IcedTeaTest, YesToSaveThenTheFileWindowsSaveResumesTheWrite) {
  numberedTea("1300", "LEMON");
  expectLock();
  expectSave(vbYes);
  drv.click(kEd, "cmdWrite");
  EXPECT_TRUE(drv.formVisible(kFile));
  // This one click writes the file and lets the waiting write go on: the frame leaves without a
  // second press of cmdWrite or another question.
  drv.click(kFile, "cmdSave");
  EXPECT_TRUE(fs::exists(program() / "IcedTeaRecipe" / "1300 LEMON.txt"));
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(drv.tag(kEd), "Written");
  EXPECT_FALSE(drv.changed(kEd));
}

TEST_F(IcedTeaTest, ALoadClearsTheEarlierRecipesBrewModes) {
  numberedTea("1201", "PULSE");
  drv.click(kEd, "cmdSmallPuls");
  // Double-clicking the three display boxes opens the pulse times, so the saved file holds a pulse
  // mode for the later load to bring in.
  for (const char* d : {"txtSmPulsFOn", "txtSmPulsOff", "txtSmPulsLOn"}) drv.dblClick(kEd, d);
  save();
  drv.close(kEd);
  numberedTea("1202", "PLAIN");
  save();
  drv.click(kEd, "cmdRetreive");
  // Row 0 is 1201 PULSE and row 1 is 1202 PLAIN: the list is in number order, as the names alone
  // would sort the other way.
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtName"), "PULSE");
  EXPECT_FALSE(drv.visible(kEd, "cmdSmallPuls"));
  // PLAIN is loaded straight over PULSE without closing the editor, so pulse times that were not
  // reset would still show here.
  drv.click(kEd, "cmdRetreive");
  drv.dblClickItem(kFile, "List1", 1);
  EXPECT_EQ(drv.text(kEd, "txtName"), "PLAIN");
  EXPECT_TRUE(drv.visible(kEd, "cmdSmallPuls"));
  EXPECT_EQ(drv.text(kEd, "txtFSmallOnPulsSec"), "00");
  EXPECT_FALSE(drv.enabled(kEd, "txtFSmallOnPulsSec"));
  EXPECT_FALSE(drv.changed(kEd));
}

// The dedicated-funnel layout stacks nothing (the recipe layout stacks each mode's
// button over its boxes): every caption shown stands clear of the others.
TEST_F(IcedTeaTest, TheDedicatedLayoutShowsNothingOnAnythingElse) {
  auto overlapping = [&] {
    std::vector<std::string> found;
    std::vector<Control*> shown;
    for (Control* c : ed().controls()) {
      const ControlKind k = c->kind();
      // Shapes, lines and frames are left out because they may lie around or behind other
      // controls; timers and comm controls show no caption.
      if (c->Visible() && k != ControlKind::Shape && k != ControlKind::Line && k != ControlKind::Frame &&
          k != ControlKind::Timer && k != ControlKind::Comm)
        shown.push_back(c);
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        // Absolute rectangles make controls inside different containers comparable.
        const Rect a = shown[i]->absoluteRect();
        const Rect b = shown[j]->absoluteRect();
        // The comparisons are strict, so controls that merely touch do not count: one spanning 0
        // to 100 and the next starting at 100 are clear of each other.
        if (a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
            b.top < a.top + a.height)
          found.push_back(shown[i]->name() + " on " + shown[j]->name());
      }
    return found;
  };
  preset("btnTea1");
  drv.click(kEd, "cmdDedicated");
  // Comparing with an empty list, rather than checking a count, makes a failure print the names of
  // each overlapping pair.
  EXPECT_EQ(overlapping(), std::vector<std::string>{});
}

}  // namespace
}  // namespace qv::icedtea_test
