// The two ad editors as the user meets them: the Ads buttons, the boxes, Save and
// Existing through the file window, the closing question and Disable Ads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "ads/ad_fixture.h"
#include "ads/two_batch_ad.h"
#include "files/file_window.h"
#include "shell/coffee_only_selector.h"
#include "shell/coffee_two_batch_selector.h"
#include "shell/iced_tea_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::Driver;

constexpr const char* kAd = "frmAd1";
constexpr const char* kTwo = "frmTwoBatchAd";
constexpr const char* kTitle = "ZELK   Quorvane System";
constexpr const char* kSaveQuestion = "Ad Has Changed, Would You Like To Save Changes?";
constexpr const char* kScreen3Message =
    "Leaving A Blank Ad Screen In The \r\nMiddle Of An Ad Can Cause Undesired Results\r\n"
    "Please Add Text To Screen 3 To Insure Ad Displays Correctly";

// Opens the five-screen editor from the coffee-only selector before each test. gtest builds a new
// fixture object per test, so staging values, change marks and open forms belong to that test's
// own Driver.
class AdScreensEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    drv.start<FrmCoffeeOnlySelector>();
    drv.click("frmCoffeeOnlySelector", "cmdAds");
  }
  // Calls the frmFile accessor without showing the window. Tests can therefore still check
  // afterwards whether Save or Existing was what made it visible.
  void withFileWindow() {
    drv.run([] { frmFile(); });
  }
  bool folderExists(const char* name) { return std::filesystem::is_directory(drv.host().programFolder() / name); }
  Driver drv;
};

TEST_F(AdScreensEditor, AdsButtonOpensItOnPositionOneWithTheFocusInTheFirstLine) {
  EXPECT_TRUE(drv.formVisible(kAd));
  EXPECT_EQ(drv.form(kAd).Caption(), "ZELK Quorvane Ad Screens");
  EXPECT_EQ(drv.staging().TagCommand, kTagCommandAdPosition1);
  EXPECT_EQ(drv.staging().LockLetter, " ");
  EXPECT_EQ(drv.staging().WriteProgress, 1);
  EXPECT_TRUE(folderExists("KestrumAds"));
  EXPECT_EQ(drv.focused(), "frmAd1.txtAd01");
  EXPECT_FALSE(drv.visible(kAd, "cmdWrite2"));
  EXPECT_EQ(drv.get<ProgressBar>(kAd, "progBar").Max(), 210);

  // Enter walks the ten lines in screen order, then the name.
  std::vector<std::string> walked;
  // The focus starts in txtAd01, so the first Enter lands in txtAd02. Index 8 is then txtAd10, and
  // the tenth Enter, index 9, reaches the name.
  for (int i = 0; i < 10; ++i) {
    drv.enter();
    walked.push_back(drv.focused());
  }
  EXPECT_EQ(walked.front(), "frmAd1.txtAd02");
  EXPECT_EQ(walked[8], "frmAd1.txtAd10");
  EXPECT_EQ(walked.back(), "frmAd1.txtAdName");

  // A second press shows the same editor with what it holds.
  drv.fill(kAd, "txtAd01", "keep me");
  drv.click("frmCoffeeOnlySelector", "cmdAds");
  EXPECT_EQ(drv.text(kAd, "txtAd01"), "KEEP ME");
  EXPECT_TRUE(drv.boxes().empty());
}

TEST_F(AdScreensEditor, BoxesTurnUpperCaseOnLeavingAndEveryEditCounts) {
  drv.fill(kAd, "txtAd03", "sale today");
  EXPECT_TRUE(drv.changed(kAd));
  // Filling the name takes the focus out of txtAd03, and that is what turns its text to upper
  // case. The name itself changes only after the Tab below, because it still holds the focus here.
  drv.fill(kAd, "txtAdName", "summer");
  EXPECT_EQ(drv.text(kAd, "txtAd03"), "SALE TODAY");
  drv.tab();
  EXPECT_EQ(drv.text(kAd, "txtAdName"), "SUMMER");

  // The earlier edits have already set the mark. Clearing it makes the click on Check1 the only
  // thing that can set it again.
  drv.setChanged(kAd, false);
  drv.click(kAd, "Check1");
  EXPECT_TRUE(drv.changed(kAd));
  EXPECT_EQ(drv.staging().LockLetter, " ") << "the lock letter waits for the capture";
}

// One refused ad name and the box text it must raise.
struct NameCase {
  const char* name;
  const char* message;
};

// The base fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class AdSaveNameChecks : public AdScreensEditor, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AdSaveNameChecks, RefuseBeforeStaging) {
  withFileWindow();
  drv.run([] { frmAd1().txtAdName.setText(GetParam().name); });
  drv.fill(kAd, "txtAd01", "  hello ");
  // A marker for the order of steps. If Save captured the boxes before checking the name, the
  // marker would be replaced by the centred HELLO.
  drv.staging().AdLine(1) = "unchanged";
  drv.expectBox(GetParam().message, kTitle);
  drv.click(kAd, "cmdSave");
  // The focus was in txtAd01 when Save was clicked, so finding it in the name box shows that the
  // refusal moved it there.
  EXPECT_EQ(drv.focused(), "frmAd1.txtAdName");
  // Staged lines have a fixed width of 16, so the 9 characters of the marker read back with 7
  // blanks after them.
  EXPECT_EQ(drv.staging().AdLine(1), "unchanged       ");
  EXPECT_FALSE(drv.formVisible("frmFile"));
}

// Three blanks count as no name. "A:\B" holds both forbidden characters and expects the backslash
// message, which fixes the order of the checks: backslash first, then colon.
INSTANTIATE_TEST_SUITE_P(
    InOrder, AdSaveNameChecks,
    ::testing::Values(NameCase{"", "Please Enter An Ad File Name"},
                      NameCase{"   ", "Please Enter An Ad File Name"},
                      NameCase{"A\\B", "The Backslash Character (\\) Is Not Allowed In The Name Field"},
                      NameCase{"A:\\B", "The Backslash Character (\\) Is Not Allowed In The Name Field"},
                      NameCase{"C:", "The Colon Character (:) Is Not Allowed In The Name Field"}));

TEST_F(AdScreensEditor, SaveStagesTheAdAndOpensTheFileWindowInSaveMode) {
  withFileWindow();
  // Save trims a line before centring it. "SALE" has 4 characters, which leaves 12 blanks, 6 on
  // each side.
  drv.fill(kAd, "txtAd01", "  sale ");
  drv.fill(kAd, "txtAdName", " promo");
  drv.click(kAd, "Check1");
  drv.click(kAd, "cmdSave");

  const PellicorModule& m = drv.staging();
  EXPECT_EQ(drv.text(kAd, "txtAd01"), "SALE");
  EXPECT_EQ(m.AdLine(1), "      SALE      ");
  EXPECT_EQ(m.AdLine(2), std::string(16, ' '));
  // The name is not trimmed first: " PROMO" counts as 6 characters and gets 5 blanks on each side,
  // so 6 stand before the P. Trimmed, it would have 5 before and 6 after.
  EXPECT_EQ(m.AdName, "      PROMO     ") << "centred with its own leading blank";
  // The tick in Check1 reaches staging as a pair, the letter and the byte, and both are set by the
  // capture that Save runs.
  EXPECT_EQ(m.LockLetter, "L");
  EXPECT_EQ(m.LockByte, kLockByteOn);
  EXPECT_TRUE(drv.changed(kAd)) << "unsaved until the file window has written it";
  EXPECT_TRUE(drv.formVisible("frmFile"));
  EXPECT_EQ(drv.tag("frmFile"), "Save");
  EXPECT_TRUE(drv.enabled("frmFile", "cmdSaveAd"));
  EXPECT_EQ(std::filesystem::path(drv.get<FileListBox>("frmFile", "File1").Path()),
            drv.host().programFolder() / "KestrumAds");
}

// A recipe window that took its own command since does not strand the ad.
TEST_F(AdScreensEditor, SaveUnderARecipeCommandTakesTheCardsCommandBack) {
  withFileWindow();
  drv.fill(kAd, "txtAdName", "PROMO");
  // Puts a command that is not an ad position into the shared staging record after the editor has
  // set its own. Save has to restore position one, and cmdSaveAd must still come up enabled.
  drv.staging().TagCommand = kTagCommandDedicatedFunnel;
  drv.click(kAd, "cmdSave");
  EXPECT_TRUE(drv.formVisible("frmFile"));
  EXPECT_TRUE(drv.enabled("frmFile", "cmdSaveAd"));
  EXPECT_EQ(drv.staging().TagCommand, kTagCommandAdPosition1);
}

// withFileWindow is not called here, yet the capture still runs. "X" leaves 15 blanks, an odd
// number, so 7 go before it and 8 after. The change mark stays because staging an ad is not the
// same as writing its file.
TEST_F(AdScreensEditor, SaveWithoutAFileWindowSkipsItsSteps) {
  drv.fill(kAd, "txtAdName", "PROMO");
  drv.fill(kAd, "txtAd02", "x");
  drv.click(kAd, "cmdSave");
  EXPECT_EQ(drv.staging().AdLine(2), "       X        ");
  EXPECT_TRUE(drv.changed(kAd)) << "nothing was written";
  EXPECT_TRUE(drv.boxes().empty());
}

TEST_F(AdScreensEditor, BlankScreenThreeBeforeAUsedScreenStopsSaveAfterTheCapture) {
  withFileWindow();
  drv.fill(kAd, "txtAdName", "PROMO");
  drv.fill(kAd, "txtAd05", "   ");  // blanks only: empty once trimmed
  // Lines go in pairs, so txtAd05 is the top line of screen 3 and txtAd10 the bottom line of
  // screen 5. With screen 3 empty, this text makes the gap that Save refuses.
  drv.fill(kAd, "txtAd10", "end");
  drv.expectBox(kScreen3Message, kTitle);
  drv.click(kAd, "cmdSave");
  EXPECT_EQ(drv.focused(), "frmAd1.txtAd05");
  EXPECT_EQ(drv.text(kAd, "txtAd05"), "");
  // The staged line shows that the capture ran before the check stopped Save. A refused name, by
  // contrast, leaves staging untouched.
  EXPECT_EQ(drv.staging().AdLine(10), "      END       ");
  EXPECT_TRUE(drv.changed(kAd));
  EXPECT_FALSE(drv.formVisible("frmFile"));

  // Screens 3 to 5 all empty pass, as does an empty screen 1 (the card write checks that).
  drv.run([] { frmAd1().txtAd10.setText(""); });
  drv.click(kAd, "cmdSave");
  EXPECT_TRUE(drv.formVisible("frmFile"));
}

TEST_F(AdScreensEditor, ExistingAdsOpensTheFileWindowOnTheAdsFolderAtPositionOne) {
  withFileWindow();
  // Starts from the states that Existing has to undo: position two instead of one, the prompt
  // hidden and Delete disabled. Without this, the checks below could pass although the button did
  // nothing.
  drv.staging().TagCommand = kTagCommandAdPosition2;
  drv.run([] {
    FrmFile& f = frmFile();
    f.lblPrompt.setVisible(false);
    f.cmdDelete.setEnabled(false);
  });
  // No ad has been saved, so the list is empty. The box only informs: the window is still shown
  // afterwards, with Save Ad disabled.
  drv.expectBox("There Are No Files Available At This Time", kTitle);
  drv.click(kAd, "cmdRetreive");
  EXPECT_EQ(drv.staging().TagCommand, kTagCommandAdPosition1);
  EXPECT_TRUE(drv.formVisible("frmFile"));
  EXPECT_TRUE(drv.visible("frmFile", "lblPrompt"));
  EXPECT_TRUE(drv.enabled("frmFile", "cmdDelete"));
  EXPECT_EQ(drv.tag("frmFile"), "NoSave");
  EXPECT_FALSE(drv.enabled("frmFile", "cmdSaveAd"));
  EXPECT_EQ(std::filesystem::path(drv.get<FileListBox>("frmFile", "File1").Path()),
            drv.host().programFolder() / "KestrumAds");
}

TEST_F(AdScreensEditor, ClosingWithNoDiscardsTheAd) {
  drv.fill(kAd, "txtAd01", "gone");
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.close(kAd);
  EXPECT_FALSE(drv.loaded(kAd));
  // Opening the editor set this to 1, and closing it has to put it back to 0.
  EXPECT_EQ(drv.staging().WriteProgress, 0);
  // The No unloaded the form, so this press makes a new editor with empty boxes. An editor that is
  // still loaded would keep its text.
  drv.click("frmCoffeeOnlySelector", "cmdAds");
  EXPECT_EQ(drv.text(kAd, "txtAd01"), "");
}

// Yes keeps the editor while its file window saves what it shows, as a recipe
// editor does: the file window's Save asks the editor again.
TEST_F(AdScreensEditor, ClosingWithYesSavesAndKeepsTheEditorUntilTheFileIsWritten) {
  withFileWindow();
  drv.fill(kAd, "txtAd01", "kept");
  drv.fill(kAd, "txtAdName", "promo");
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.close(kAd);
  EXPECT_TRUE(drv.formVisible(kAd));
  EXPECT_TRUE(drv.formVisible("frmFile"));
  EXPECT_EQ(drv.tag("frmFile"), "Save");
  EXPECT_EQ(drv.staging().AdLine(1), "      KEPT      ");
  // The file window's Save Ad writes the file and clears the editor's mark. The second close
  // therefore needs no expected question and unloads the form.
  drv.click("frmFile", "cmdSaveAd");
  EXPECT_FALSE(drv.changed(kAd));
  drv.close(kAd);
  EXPECT_FALSE(drv.loaded(kAd));
}

// Mended: a Yes that Save cannot carry out keeps the edits it asked about.
TEST_F(AdScreensEditor, ClosingWithYesWhenSaveStopsKeepsTheEditorOpen) {
  drv.fill(kAd, "txtAd01", "kept");
  // Boxes are expected in the order they appear. Yes runs Save, and Save stops at the empty name
  // with the second box, so the close is given up.
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("Please Enter An Ad File Name", kTitle);
  drv.close(kAd);
  EXPECT_TRUE(drv.formVisible(kAd));
  EXPECT_EQ(drv.text(kAd, "txtAd01"), "KEPT");
  EXPECT_EQ(drv.focused(), "frmAd1.txtAdName");
  EXPECT_TRUE(drv.changed(kAd));
}

// The same arrangement for the two-batch editor, which is opened from the iced-tea selector and
// has its own file window and folder.
class TwoBatchAdEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    drv.start<FrmIcedTeaSelector>();
    drv.click("frmIcedTeaSelector", "cmdAds");
  }
  Driver drv;
};

TEST_F(TwoBatchAdEditor, AdsButtonOpensItWithTheFocusInTheName) {
  EXPECT_TRUE(drv.formVisible(kTwo));
  EXPECT_EQ(drv.staging().TagCommand, kTagCommandAdPosition1);
  EXPECT_TRUE(std::filesystem::is_directory(drv.host().programFolder() / "TwoBatchAds"));
  EXPECT_EQ(drv.focused(), "frmTwoBatchAd.txtAdName");
  EXPECT_EQ(drv.text(kTwo, "cmdWrite"), "Write  Card");
  std::vector<std::string> walked;
  // This editor starts in the name, so the first Enter goes to txtAd01. In frmAd1 the name comes
  // last instead.
  for (int i = 0; i < 5; ++i) {
    drv.enter();
    walked.push_back(drv.focused());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"frmTwoBatchAd.txtAd01", "frmTwoBatchAd.txtAd02",
                                              "frmTwoBatchAd.txtSvcNumber1", "frmTwoBatchAd.txtSvcNumber2",
                                              "frmTwoBatchAd.txtSvcNumber3"}));
}

TEST_F(TwoBatchAdEditor, ServiceNumberKeepsItsLettersAndSaveStagesItsLine) {
  drv.run([] { frmTwoBatchFile(); });
  drv.fill(kTwo, "txtAdName", "shop");
  drv.fill(kTwo, "txtAd01", "hello");
  drv.fill(kTwo, "txtAd02", "world");
  // Lower case on purpose: the service number boxes keep letters as typed, while the ad lines and
  // the name turn to upper case.
  drv.fill(kTwo, "txtSvcNumber1", "abc");
  drv.fill(kTwo, "txtSvcNumber2", "555");
  drv.fill(kTwo, "txtSvcNumber3", "1212");
  drv.tab();
  EXPECT_EQ(drv.text(kTwo, "txtSvcNumber1"), "abc");
  // The staging record is shared by both editors. Without blanking the lines it has no box for,
  // this editor would save text left there by the other one.
  drv.staging().AdLine(3) = "left by frmAd1";
  drv.click(kTwo, "cmdSave");

  const PellicorModule& m = drv.staging();
  EXPECT_EQ(m.AdLine(1), "     HELLO      ");
  EXPECT_EQ(m.AdLine(2), "     WORLD      ");
  // Two backslashes, 3 + 3 + 4 characters with two hyphens between them, and two slashes make
  // exactly 16, so a full number fills the slot without blanks.
  EXPECT_EQ(m.AdLine(5), "\\\\abc-555-1212//");
  // A line the editor has no box for is blank, whatever another ad left there.
  EXPECT_EQ(m.AdLine(3), "                ");
  EXPECT_EQ(m.AdName, "      SHOP      ");
  EXPECT_TRUE(drv.formVisible("frmTwoBatchFile"));
  EXPECT_EQ(drv.tag("frmTwoBatchFile"), "Save");
  EXPECT_TRUE(drv.enabled("frmTwoBatchFile", "cmdSaveAd"));
  EXPECT_EQ(std::filesystem::path(drv.get<FileListBox>("frmTwoBatchFile", "File1").Path()),
            drv.host().programFolder() / "TwoBatchAds");
}

TEST_F(TwoBatchAdEditor, DisableAdsClearsBitThreeAndHidesTheEditorWithItsContents) {
  drv.fill(kTwo, "txtAd01", "unsaved");
  // All bits start set, so a wrongly cleared one would show. 0xFF without the bit of value 8 is
  // 0xF7.
  drv.staging().SettingsFlags = 0xFF;
  drv.click(kTwo, "chkDisableAds");
  EXPECT_EQ(drv.staging().SettingsFlags, 0xF7);
  // The editor is hidden, not closed. That is why no closing question appears although the edits
  // are unsaved, and why the next Ads press finds the text again.
  EXPECT_FALSE(drv.formVisible(kTwo));
  EXPECT_EQ(drv.value(kTwo, "chkDisableAds"), 0);
  EXPECT_TRUE(drv.changed(kTwo));
  EXPECT_TRUE(drv.boxes().empty());

  drv.click("frmIcedTeaSelector", "cmdAds");
  EXPECT_EQ(drv.text(kTwo, "txtAd01"), "UNSAVED");
}

TEST(TwoBatchAdOpeners, TheTwoBatchSelectorOpensTheSameEditor) {
  Driver drv;
  drv.start<FrmCoffeeTwoBatchSelector>();
  // Starts from a recipe command, so the position one checked below must come from the press on
  // Ads.
  drv.staging().TagCommand = kTagCommandRecipe;
  drv.click("frmCoffeeTwoBatchSelector", "cmdAds");
  EXPECT_TRUE(drv.formVisible(kTwo));
  EXPECT_EQ(drv.staging().TagCommand, kTagCommandAdPosition1);
}

// A Save Ad that writes nothing leaves the ad unsaved in either editor: closing
// still asks, as a recipe editor does after the same faults.
struct FailedAdSave {
  // Serves as the suffix of the gtest test name, so it may hold only letters, digits and
  // underscores and must be unique within the suite.
  const char* name;
  const char* selector;
  const char* editor;
  const char* fileWindow;
  const char* folder;
  // Breaks the ads folder so that PROMO.txt cannot be written; returns the message.
  std::string (*breakFolder)(const std::filesystem::path& ads);
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the struct.
// Without it a failure would print the raw bytes of the parameter.
void PrintTo(const FailedAdSave& c, std::ostream* os) { *os << c.name; }

// A folder named PROMO.txt cannot be opened for writing as a file. The name has to match the ad
// name the test types in.
std::string aFolderWhereTheFileGoes(const std::filesystem::path& ads) {
  std::filesystem::create_directories(ads / "PROMO.txt");
  return "The File Could Not Be Saved\rPath/File access error";
}
// The Save makes a missing folder again, but not over a plain file of its name.
std::string aFileWhereTheFolderGoes(const std::filesystem::path& ads) {
  // The folder must go first, since a file cannot be created where a directory stands. The
  // temporary stream then closes at the end of its statement, leaving a plain file in place.
  std::filesystem::remove_all(ads);
  std::ofstream(ads) << "not a folder";
  return kInvalidFileNameMessage;
}

class AdSaveFailure : public ::testing::TestWithParam<FailedAdSave> {
 protected:
  Driver drv;
};

TEST_P(AdSaveFailure, KeepsTheChangeMark) {
  const FailedAdSave& c = GetParam();
  // Both selectors are started because the parameter decides which one is clicked.
  drv.start<FrmCoffeeOnlySelector>();
  drv.start<FrmIcedTeaSelector>();
  drv.click(c.selector, "cmdAds");
  drv.fill(c.editor, "txtAd01", "sale");
  drv.fill(c.editor, "txtAdName", "PROMO");
  drv.click(c.editor, "cmdSave");
  // An ASSERT, because the remaining steps click in this window and mean nothing without it.
  ASSERT_TRUE(drv.formVisible(c.fileWindow));
  EXPECT_TRUE(drv.changed(c.editor)) << "unsaved until the file window has written it";

  // The folder is broken only after Save has staged the ad and opened the window, so the fault
  // strikes the write itself and not the opening.
  const std::string message = c.breakFolder(drv.host().programFolder() / c.folder);
  drv.expectBox(message, kTitle);
  drv.click(c.fileWindow, "cmdSaveAd");
  EXPECT_TRUE(drv.changed(c.editor));
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.close(c.editor);
  EXPECT_FALSE(drv.formVisible(c.editor));
}

// Two faults for each of the two editors. In the "Gone" cases a plain file takes the folder's
// place, because a folder that was merely missing would be made again and the save would succeed.
INSTANTIATE_TEST_SUITE_P(
    BothEditors, AdSaveFailure,
    ::testing::Values(
        FailedAdSave{"screensFolderInTheWay", "frmCoffeeOnlySelector", kAd, "frmFile", "KestrumAds",
                     aFolderWhereTheFileGoes},
        FailedAdSave{"screensFolderGone", "frmCoffeeOnlySelector", kAd, "frmFile", "KestrumAds", aFileWhereTheFolderGoes},
        FailedAdSave{"twoBatchFolderInTheWay", "frmIcedTeaSelector", kTwo, "frmTwoBatchFile", "TwoBatchAds",
                     aFolderWhereTheFileGoes},
        FailedAdSave{"twoBatchFolderGone", "frmIcedTeaSelector", kTwo, "frmTwoBatchFile", "TwoBatchAds",
                     aFileWhereTheFolderGoes}),
    [](const ::testing::TestParamInfo<FailedAdSave>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv
