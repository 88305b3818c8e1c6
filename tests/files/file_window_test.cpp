// The coffee file window: its list in number and name order, Delete, and its ad mode
// with Save Ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "files/ad_file.h"
#include "file_window_fixture.h"

namespace qv::filestest {
namespace {

using Entries = std::vector<std::string>;

TEST_F(FileWindowTest, AnEmptyFolderSaysSoOutsideSaveModeOnly) {
  // Boxes are announced before the click that raises them, because they come up while that click
  // is still being handled.
  drv.expectBox("There Are No Files Available At This Time", kTitle);
  existingRecipes();
  EXPECT_TRUE(drv.formVisible(kFile));
  EXPECT_TRUE(entries().empty());
  EXPECT_TRUE(drv.enabled(kFile, "cmdDelete"));
  EXPECT_TRUE(drv.enabled(kFile, "cmdSort"));

  // Closed first, so the Save mode showing below does not start from the window just listed.
  drv.close(kFile);
  drv.run([] {
    frmFile().setTag("Save");
    frmFile().File1.setPath((std::filesystem::path(AppPath()) / "Kestrum").string());
    frmFile().Show();
  });
  EXPECT_TRUE(drv.formVisible(kFile));  // no box this time
}

// Folding case matters for "alpha" and "Breakfast": by plain bytes the small "a" would sort behind
// every capital and alpha would come last, not first.
TEST_F(FileWindowTest, ListsInNumberOrderAndTogglesToNameOrderFoldingCase) {
  // Written out of number order, so a correct list cannot come from the order in which the files
  // were made.
  for (auto [n, name] : {std::pair{105, "alpha"}, std::pair{3, "DECAF"}, std::pair{12, "HOUSE BLEND"},
                         std::pair{40, "Breakfast"}})
    writeRecipe("Kestrum", n, name);
  existingRecipes();
  EXPECT_EQ(entries(), (Entries{"003 DECAF", "012 HOUSE BLEND", "040 Breakfast", "105 alpha"}));
  EXPECT_EQ(selected(), "003 DECAF");
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Name");

  drv.click(kFile, "cmdSort");
  EXPECT_EQ(entries(), (Entries{" alpha/ Coffee Number 105", " Breakfast/ Coffee Number 040",
                                " DECAF/ Coffee Number 003", " HOUSE BLEND/ Coffee Number 012"}));
  // Each toggle rebuilds the list and selects its first row. The selection does not follow the
  // recipe, so 003 DECAF gives way to alpha.
  EXPECT_EQ(selected(), " alpha/ Coffee Number 105");
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Number");

  drv.click(kFile, "cmdSort");
  EXPECT_EQ(entries().front(), "003 DECAF");
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Name");

  // Coming back to the window rebuilds it in number order.
  drv.click(kFile, "cmdSort");
  // Showing the editor puts another form in front, so the next line is a real return to the
  // window, made while the list is in name order.
  drv.run([] { frmNewRecipe().Show(); });
  drv.activate(kFile);
  EXPECT_EQ(entries().front(), "003 DECAF");
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Name");
}

// One way to reach the same deletion. The name becomes the test's suffix, and tagCommand decides
// which folder is listed.
struct DeleteCase {
  const char* name;
  int tagCommand;
  bool nameOrder;
  // Counted in the order on screen. MY RECIPE is row 1 both ways: after 003 in number order and
  // after DECAF in name order.
  int pick;  // list index
  const char* editorNumber;
};

class FileDelete : public FileWindowTest, public ::testing::WithParamInterface<DeleteCase> {};

// Whatever the order and whatever the editor's number box reads, the file behind
// the picked entry goes, from the folder the list was built from, and only it.
TEST_P(FileDelete, RemovesThePickedFileOfTheListedFolder) {
  const DeleteCase& c = GetParam();
  const char* listed = c.tagCommand == kTagCommandDedicatedFunnel ? "DedFunnel" : "Kestrum";
  writeRecipe(listed, 12, "MY RECIPE");
  writeRecipe(listed, 3, "DECAF");
  writeRecipe(listed, 40, "ZEBRA");
  // The same file name in a folder that is not listed. It must survive, which shows that the path
  // comes from the listed folder and not from the name alone.
  const auto decoy = writeRecipe("NoName", 12, "MY RECIPE");
  drv.run([&] {
    // The number box is set apart from the picked entry: "000" matches none of the three files, so
    // a deletion that used it would miss 012.
    frmNewRecipe().txtNum.setText(c.editorNumber);
    modPellicor().TagCommand = static_cast<std::int16_t>(c.tagCommand);
    frmFile().File1.setPath((std::filesystem::path(AppPath()) / listed).string());
    frmFile().Show();
  });
  if (c.nameOrder) drv.click(kFile, "cmdSort");
  drv.selectItem(kFile, "List1", c.pick);
  // Stops the test before anything is deleted if the row is not the intended recipe.
  ASSERT_NE(selected().find("MY RECIPE"), std::string::npos);

  drv.expectBox("This Operation Cannot Be Undone\rWould You Like To Continue?", kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("File Deleted Successfully", kTitle);
  drv.click(kFile, "cmdDelete");
  const std::vector<std::string> expected{"003 DECAF.txt", "040 ZEBRA.txt"};
  EXPECT_EQ(filesIn(listed), expected);
  EXPECT_TRUE(std::filesystem::exists(decoy));
  // The deletion lists the folder again in number order with the first row selected, even when the
  // pick was made in name order.
  EXPECT_EQ(entries(), (Entries{"003 DECAF", "040 ZEBRA"}));
  EXPECT_EQ(selected(), "003 DECAF");
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Name");
}

// The last argument turns each case's name into the test name, so the names must be unique and
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Orders, FileDelete,
                         ::testing::Values(DeleteCase{"NumberOrder", 1, false, 1, "012"},
                                           DeleteCase{"NameOrder", 1, true, 1, "012"},
                                           DeleteCase{"EditorShowsNoName", 1, false, 1, "000"},
                                           DeleteCase{"DedicatedFunnel", 4, true, 1, "000"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FileWindowTest, DeleteAsksFirstAndSaysSoOnAnEmptyFolder) {
  writeRecipe("Kestrum", 3, "DECAF");
  existingRecipes();
  drv.expectBox("This Operation Cannot Be Undone\rWould You Like To Continue?", kTitle, MsgButtons::YesNo, vbNo);
  // Sorting raises no box, so the expected question is still waiting when Delete is clicked. Name
  // order is chosen here so that the caption can show below that No did not rebuild the list.
  drv.click(kFile, "cmdSort");
  drv.click(kFile, "cmdDelete");
  EXPECT_EQ(filesIn("Kestrum"), (std::vector<std::string>{"003 DECAF.txt"}));
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Number") << "No changes nothing";

  // The last file: an empty list, nothing selected, still the success message.
  drv.expectBox("This Operation Cannot Be Undone\rWould You Like To Continue?", kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("File Deleted Successfully", kTitle);
  drv.click(kFile, "cmdDelete");
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(frmFile().List1.ListIndex(), -1);

  // With an empty list this is the only box: the question whether to continue is not asked first.
  drv.expectBox("There Are No Files To Delete", kTitle);
  drv.click(kFile, "cmdDelete");
}

TEST_F(FileWindowTest, AFileGoneSinceTheListingIsReportedAndNothingElseDeleted) {
  const auto gone = writeRecipe("Kestrum", 3, "DECAF");
  writeRecipe("Kestrum", 12, "HOUSE");
  existingRecipes();
  // Removed behind the window's back, after the listing, so the selected entry still names a file
  // that is no longer there.
  std::filesystem::remove(gone);
  drv.expectBox("This Operation Cannot Be Undone\rWould You Like To Continue?", kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("The File Could Not Be Deleted\rFile not found", kTitle);
  drv.click(kFile, "cmdDelete");
  EXPECT_EQ(filesIn("Kestrum"), (std::vector<std::string>{"012 HOUSE.txt"}));
  // The list is rebuilt after the failed deletion too, so the stale entry disappears and only the
  // file still on disk remains.
  EXPECT_EQ(entries(), (Entries{"012 HOUSE"}));
}

TEST_F(FileWindowTest, DedicatedFunnelPointsTheHiddenFileWindowAtItsFolder) {
  // Disabled beforehand, so the last check can only pass if the selector's click enabled it again.
  drv.run([] { frmFile().cmdDelete.setEnabled(false); });
  drv.click(kSel, "cmdDed");
  EXPECT_FALSE(drv.formVisible(kFile));
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(frmFile().File1.Path(), AppFile("\\DedFunnel\\"));
  EXPECT_TRUE(drv.enabled(kFile, "cmdDelete"));
}

// The double click's own activation lists the folder anew: a row that went with
// the old listing opens nothing, neither an internal error nor the file now there.
TEST_F(FileWindowTest, ARowGoneWithTheOldListingSelectsNothing) {
  // emptyTheList runs between the listing and the double click and makes row 1 invalid. The boxes
  // are given in the order they appear.
  struct Case {
    const char* name;
    std::function<void()> emptyTheList;
    std::vector<const char*> boxes;  // shown by the activation, then by the double click
  };
  const std::vector<Case> cases = {
      {"the dedicated-funnel folder, empty",
       [&] { drv.click(kSel, "cmdDed"); },
       {"There Are No Files Available At This Time", "Please Select A File To Open"}},
      {"one recipe deleted beside the program", [&] {
         // Leaves only 012 HOUSE, so row 1 of the old list lies past the end of the new one.
         std::filesystem::remove(folder("Kestrum") / "014 MILD.txt");
         // Brings the selector to the front, so the double click has to activate the file window
         // again and that activation lists the folder anew.
         drv.activate(kSel);
       }, {"Please Select A File To Open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases share one program, so the window is closed and a new recipe started each time.
    // The blank name checked at the end depends on that.
    drv.close(kFile);
    drv.click(kSel, "cmdNew");
    writeRecipe("Kestrum", 12, "HOUSE");
    writeRecipe("Kestrum", 14, "MILD");
    drv.click(kSel, "cmdExist");
    ASSERT_EQ(entries(), (Entries{"012 HOUSE", "014 MILD"}));
    c.emptyTheList();
    const std::size_t before = drv.boxes().size();
    for (const char* box : c.boxes) drv.expectBox(box, kTitle);
    // Row 1 is 014 MILD in the list as it stands when the double click begins.
    drv.dblClickItem(kFile, "List1", 1);
    // An exact count: it fails both when an announced box never came and when an extra one did.
    ASSERT_EQ(drv.boxes().size(), before + c.boxes.size());
    EXPECT_EQ(drv.text(kEd, "txtName"), "");
  }
}

// ---------------------------------------------------------------- ad mode

class AdMode : public FileWindowTest {
 protected:
  void SetUp() override {
    // The base class starts the program first, and the ad position is set afterwards so that
    // starting up cannot replace it.
    FileWindowTest::SetUp();
    modPellicor().TagCommand = kTagCommandAdPosition1;
  }
  // The ad editor's Save of an ad with this name (set as it stands, the letter case
  // kept) and LOCK letter: the file window shown to save it.
  void stageAd(const std::string& name, const char* lock = " ") {
    // The folder has to exist before the editor's Save, which brings up the file window.
    folder("KestrumAds");
    if (!drv.formVisible("frmAd1")) drv.click(kSel, "cmdAds");
    drv.run([&] {
      // The controls are reached by name. Casting to a reference throws std::bad_cast if a control
      // is of another type, so a mismatch cannot go unnoticed.
      auto& ad = dynamic_cast<Form&>(*Runtime::get().findForm("frmAd1"));
      dynamic_cast<TextBox&>(*ad.control("txtAdName")).setText(name);
      // Slots 3 to 10 are cleared, so a second call in one test carries nothing over from the ad
      // before.
      for (const char* box : {"txtAd03", "txtAd04", "txtAd05", "txtAd06", "txtAd07", "txtAd08", "txtAd09", "txtAd10"})
        dynamic_cast<TextBox&>(*ad.control(box)).setText("");
      dynamic_cast<TextBox&>(*ad.control("txtAd01")).setText("  HAPPY HOUR    ");
      dynamic_cast<TextBox&>(*ad.control("txtAd02")).setText("TWO FOR ONE");
      dynamic_cast<CheckBox&>(*ad.control("Check1")).setValue(std::string_view(lock) == "L" ? 1 : 0);
    });
    drv.click("frmAd1", "cmdSave");
    // A fatal assertion in a helper ends only the helper, and the calling test runs on.
    ASSERT_TRUE(drv.formVisible(kFile));
  }
  std::filesystem::path ad(const char* name) { return folder("KestrumAds") / name; }
};

TEST_F(AdMode, ListsBareNamesWithoutSortAndDeletesFromTheAdsFolder) {
  std::string adFile;
  // A blank ad in the real layout: 22 lines, each closed with CR and LF, so that the double click
  // below has a loadable file.
  for (const std::string& line : adFileLines(AdLineArray{}, " ")) adFile += line + "\r\n";
  writeBytes(ad("HAPPY HOUR.txt"), adFile);
  writeBytes(ad("BREAKFAST.txt"), adFile);
  // Shares its name with the ad, so a deletion in the wrong folder would show up here.
  writeRecipe("Kestrum", 3, "HAPPY HOUR");
  drv.run([] {
    // Enabled on purpose, so finding it disabled below proves that showing the window in ad mode
    // turned it off.
    frmFile().cmdSort.setEnabled(true);
    frmFile().File1.setPath(AppFile("\\KestrumAds\\"));
    frmFile().Show();
  });
  EXPECT_EQ(entries(), (Entries{"BREAKFAST", "HAPPY HOUR"}));
  EXPECT_FALSE(drv.enabled(kFile, "cmdSort"));

  // Marks the ad as edited, so opening another one has to ask first. Answering No drops the edit
  // and clears the mark.
  drv.setChanged("frmAd1", true);
  drv.expectBox("Ad Has Changed, Would You Like To Save Changes?", kTitle, MsgButtons::YesNo, vbNo);
  drv.dblClickItem(kFile, "List1", 1);
  EXPECT_FALSE(drv.changed("frmAd1"));
  EXPECT_FALSE(drv.formVisible(kFile)) << "the loaded ad shows in its editor";
  drv.run([] { frmFile().Show(); });

  drv.selectItem(kFile, "List1", 1);
  drv.expectBox("This Operation Cannot Be Undone\rWould You Like To Continue?", kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("File Deleted Successfully", kTitle);
  drv.click(kFile, "cmdDelete");
  EXPECT_EQ(filesIn("KestrumAds"), (std::vector<std::string>{"BREAKFAST.txt"}));
  EXPECT_EQ(filesIn("Kestrum"), (std::vector<std::string>{"003 HAPPY HOUR.txt"}));
  EXPECT_EQ(entries(), (Entries{"BREAKFAST"}));
  // Unlike the recipe list, which selects its first row after a deletion, the ad list is left with
  // nothing selected.
  EXPECT_EQ(frmFile().List1.ListIndex(), -1);
}

TEST_F(AdMode, SaveAdWritesThe909ByteFileAndAsksBeforeReplacingOne) {
  // The blanks around the name are trimmed for the file name, while those in a slot are trimmed
  // and the text centred again: HAPPY HOUR has 10 characters, so 3 blanks go on each side of the
  // 16.
  stageAd("  HAPPY HOUR  ", "L");
  drv.click(kFile, "cmdSaveAd");
  // A completed save unloads the window, whereas answering No further down only hides it.
  EXPECT_FALSE(drv.loaded(kFile));
  const std::string bytes = readBytes(ad("HAPPY HOUR.txt"));
  EXPECT_EQ(bytes.size(), 909u);
  EXPECT_NE(bytes.find("Advertisement # 1      Top Line ........|   HAPPY HOUR   |\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Advertisement # 1      Bottom Line .....|  TWO FOR ONE   |\r\n"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("= \"L\"\r\n"));
  EXPECT_FALSE(drv.changed("frmAd1"));

  // No keeps the old file and hides the window; an ad edited before its editor's
  // Save counts as unsaved again.
  drv.click(kSel, "cmdAds");
  drv.fill("frmAd1", "txtAd01", "changed");
  drv.fill("frmAd1", "txtAdName", "HAPPY HOUR");
  drv.click("frmAd1", "cmdSave");
  drv.expectBox("The Ad File Name Requested is in use by HAPPY HOUR.txt . Would you like to overwrite this Ad?",
                kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kFile, "cmdSaveAd");
  EXPECT_TRUE(drv.loaded(kFile));
  EXPECT_FALSE(drv.formVisible(kFile));
  EXPECT_EQ(readBytes(ad("HAPPY HOUR.txt")), bytes);
  EXPECT_TRUE(drv.changed("frmAd1"));

  // Yes replaces it in one piece; another letter case is another name.
  drv.expectBox("The Ad File Name Requested is in use by HAPPY HOUR.txt . Would you like to overwrite this Ad?",
                kTitle, MsgButtons::YesNo, vbYes);
  drv.run([] { frmFile().Show(); });
  drv.click(kFile, "cmdSaveAd");
  // The typed "changed" reaches the file in capitals. Its 7 letters leave 9 blanks, 4 before and 5
  // after.
  EXPECT_NE(readBytes(ad("HAPPY HOUR.txt")).find("|    CHANGED     |"), std::string::npos);
  // Needs a file system that tells letter cases apart. No box is announced for the save that
  // follows, because Happy Hour.txt does not count as the requested name.
  std::filesystem::rename(ad("HAPPY HOUR.txt"), ad("Happy Hour.txt"));
  stageAd("HAPPY HOUR");
  drv.click(kFile, "cmdSaveAd");
  EXPECT_EQ(filesIn("KestrumAds"), (std::vector<std::string>{"HAPPY HOUR.txt", "Happy Hour.txt"}));
}

TEST_F(AdMode, SaveAdOutsideSaveModeStillSeesTheAdsFolder) {
  writeBytes(ad("HAPPY HOUR.txt"), "old");
  writeRecipe("Kestrum", 3, "DECAF");
  stageAd("HAPPY HOUR");
  // Pointed at the recipes after the ad was staged, so the file in use can only be found if Save
  // Ad looks in the ads folder itself.
  drv.run([] { frmFile().File1.setPath(AppFile("\\Kestrum\\")); });
  drv.expectBox("The Ad File Name Requested is in use by HAPPY HOUR.txt . Would you like to overwrite this Ad?",
                kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kFile, "cmdSaveAd");
  EXPECT_EQ(readBytes(ad("HAPPY HOUR.txt")), "old");
}

class AdName : public AdMode, public ::testing::WithParamInterface<const char*> {};

// A refusal unloads the window but leaves the ad marked as changed, so the user can correct the
// name and save again.
TEST_P(AdName, ThatIsNoPlainFileNameIsRefusedBeforeTheDisk) {
  folder("KestrumAds");
  stageAd(GetParam());
  drv.expectBox("Name Field Must Contain A Valid Windows File Name", kTitle);
  drv.click(kFile, "cmdSaveAd");
  EXPECT_FALSE(drv.loaded(kFile));
  EXPECT_TRUE(filesIn("KestrumAds").empty());
  // Walks the whole program folder, since a name such as ../X would put its file beside
  // KestrumAds, where filesIn() does not look.
  for (const auto& e : std::filesystem::recursive_directory_iterator(drv.host().programFolder()))
    EXPECT_FALSE(e.is_regular_file()) << e.path();
  EXPECT_TRUE(drv.changed("frmAd1")) << "the ad is still unsaved";
}

// A colon never gets this far: the ad editor's Save refuses it with its own message.
INSTANTIATE_TEST_SUITE_P(Names, AdName, ::testing::Values("../X", "A/B", "*", "TAB\tNAME", ".", ".."));

TEST_F(AdMode, AnAdsFolderThatCannotBeMadeGivesTheFileNameMessageAndWritesNothing) {
  // Staged first, because stageAd() makes the folder that is replaced below.
  stageAd("HAPPY HOUR");
  // A plain file where the folder belongs: the Save cannot make the folder again.
  std::filesystem::remove_all(folder("KestrumAds"));
  // The path is put together by hand, because ad() and folder() would try to make a directory
  // under this name.
  writeBytes(drv.host().programFolder() / "KestrumAds", "not a folder");
  drv.expectBox("Name Field Must Contain A Valid Windows File Name", kTitle);
  drv.click(kFile, "cmdSaveAd");
  EXPECT_FALSE(drv.loaded(kFile));
  EXPECT_EQ(readBytes(drv.host().programFolder() / "KestrumAds"), "not a folder");
}

}  // namespace
}  // namespace qv::filestest
