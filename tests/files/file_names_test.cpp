// Names beyond ASCII: on disk a file is named in the file system's own encoding
// (UTF-8), while the list, the editors, the files' contents and the tag keep the
// program's Windows-1252. A file named in Windows-1252 bytes by an earlier build
// still lists, opens and deletes under the same name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "editors/coffee/new_recipe.h"
#include "file_window_fixture.h"
#include "files/ad_file.h"
#include "platform/text.h"

namespace qv::filestest {
namespace {

using Names = std::vector<std::string>;

// "CAFÉ ÜNÏ" as the program holds it and as the file system names it.
constexpr const char* kName = "CAF\xC9 \xDCN\xCF";
constexpr const char* kNameOnDisk = "CAF\xC3\x89 \xC3\x9CN\xC3\x8F";

class FileNames : public FileWindowTest {
 protected:
  void deleteSelected() {
    drv.expectBox("This Operation Cannot Be Undone\rWould You Like To Continue?", kTitle, MsgButtons::YesNo, vbYes);
    drv.expectBox("File Deleted Successfully", kTitle);
    drv.click(kFile, "cmdDelete");
  }
};

TEST_F(FileNames, ARecipeNamedBeyondAsciiSavesListsReopensAndDeletesUnderOneName) {
  drv.click(kSel, "cmdNew");
  drv.fill(kEd, "txtNum", "12");
  drv.fill(kEd, "txtName", kName);
  drv.run([] { frmNewRecipe().cmdSave.setEnabled(true); });
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  ASSERT_EQ(filesIn("Kestrum"), (Names{std::string("012 ") + kNameOnDisk + ".txt"}));
  const std::string contents = readBytes(folder("Kestrum") / (std::string("012 ") + kNameOnDisk + ".txt"));
  EXPECT_NE(contents.find(kName), std::string::npos) << "the name inside the file stays Windows-1252";
  EXPECT_EQ(contents.find(kNameOnDisk), std::string::npos);
  drv.close(kEd);

  existingRecipes();
  EXPECT_EQ(entries(), (Names{std::string("012 ") + kName}));
  drv.click(kFile, "cmdSort");
  EXPECT_EQ(entries(), (Names{std::string(" ") + kName + "/ Coffee Number 012"}));
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtName"), kName);
  EXPECT_EQ(Trim(modPellicor().RecipeName), kName);

  // Saved again unchanged: the same recipe, asked about and written under the same name.
  drv.click(kEd, "cmdSave");
  drv.expectBox("This Recipe Already Exists. Would you like to overwrite this recipe?", kTitle, MsgButtons::YesNo,
                vbYes);
  drv.click(kFile, "cmdSave");
  EXPECT_EQ(filesIn("Kestrum"), (Names{std::string("012 ") + kNameOnDisk + ".txt"}));

  existingRecipes();
  deleteSelected();
  EXPECT_TRUE(filesIn("Kestrum").empty());
  EXPECT_TRUE(entries().empty());
}

TEST_F(FileNames, AnAdNamedBeyondAsciiSavesListsAndReopensUnderOneName) {
  drv.click(kSel, "cmdAds");
  drv.fill("frmAd1", "txtAdName", kName);
  drv.fill("frmAd1", "txtAd01", "TWO FOR ONE");
  drv.click("frmAd1", "cmdSave");
  drv.click(kFile, "cmdSaveAd");
  ASSERT_EQ(filesIn("KestrumAds"), (Names{std::string(kNameOnDisk) + ".txt"}));

  drv.run([] { frmAd1().txtAdName.setText(""); });
  drv.click("frmAd1", "cmdRetreive");
  EXPECT_EQ(entries(), (Names{kName}));
  drv.expectBox("Ad Has Changed, Would You Like To Save Changes?", kTitle, MsgButtons::YesNo, vbNo);
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text("frmAd1", "txtAdName"), kName);

  // The Save Ad's own look at the folder knows the name too.
  drv.click("frmAd1", "cmdSave");
  drv.expectBox(std::string("The Ad File Name Requested is in use by ") + kName +
                    ".txt . Would you like to overwrite this Ad?",
                kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kFile, "cmdSaveAd");
}

// A name an earlier build wrote in Windows-1252 bytes is no UTF-8: it is read as
// the Windows-1252 it is, so it lists, opens and deletes as before. A UTF-8 name
// with a letter the code page lacks lists with "?" in its place.
TEST_F(FileNames, OldWindows1252NamesStillListOpenAndDelete) {
  writeRecipe("Kestrum", 12, kName);  // straight to the disk, bytes as they are
  writeRecipe("Kestrum", 40, "PLAIN");
  writeBytes(folder("Kestrum") / "777 \xE6\x97\xA5\xE6\x9C\xAC.txt", "not a recipe");
  ASSERT_EQ(filesIn("Kestrum").front(), std::string("012 ") + kName + ".txt");

  existingRecipes();
  EXPECT_EQ(entries(), (Names{std::string("012 ") + kName, "040 PLAIN", "777 ??"}));
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtName"), kName);
  EXPECT_EQ(modPellicor().RecipeNumber, 12);

  existingRecipes();
  deleteSelected();
  EXPECT_EQ(filesIn("Kestrum"), (Names{"040 PLAIN.txt", "777 \xE6\x97\xA5\xE6\x9C\xAC.txt"}));
  EXPECT_EQ(entries(), (Names{"040 PLAIN", "777 ??"}));
}

// Names copied in from elsewhere, in UTF-8 with letters the code page lacks: two
// files whose entries read alike. Each entry opens and deletes its own file, in
// both orders of the list.
TEST_F(FileNames, AForeignNameOpensAndDeletesTheFileBehindItsEntry) {
  struct Foreign {
    const char* name;  // UTF-8: omega, zhe
    float smallOunces;
    const char* shown;
  };
  const Foreign files[] = {{"\xCE\xA9", 32, "32"}, {"\xD0\x96", 48, "48"}};
  for (const char* order : {"number", "name"}) {
    SCOPED_TRACE(order);
    for (const Foreign& f : files)
      writeRecipe("Kestrum", 12, f.name, [&](PellicorModule& m) { m.batch(BatchSlot::Small).Ounces = f.smallOunces; });
    const bool byName = std::string(order) == "name";
    const Names listed = byName ? Names{" ?/ Coffee Number 012", " ?/ Coffee Number 012"} : Names{"012 ?", "012 ?"};

    for (int entry : {0, 1}) {
      existingRecipes();
      if (byName) drv.click(kFile, "cmdSort");
      ASSERT_EQ(entries(), listed);
      drv.dblClickItem(kFile, "List1", entry);
      ASSERT_TRUE(drv.formVisible(kEd));
      EXPECT_EQ(drv.text(kEd, "txtSmallVol"), files[entry].shown);
      drv.close(kEd);
    }

    existingRecipes();
    if (byName) drv.click(kFile, "cmdSort");
    drv.selectItem(kFile, "List1", 1);
    deleteSelected();
    EXPECT_EQ(filesIn("Kestrum"), (Names{std::string("012 ") + files[0].name + ".txt"}));
    existingRecipes();
    deleteSelected();
    EXPECT_TRUE(filesIn("Kestrum").empty());
    drv.close(kFile);
  }
}

}  // namespace
}  // namespace qv::filestest
