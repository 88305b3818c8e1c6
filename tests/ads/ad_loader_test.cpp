// Ads through the staging record: the captures, and saved ad files opened from a
// file window's list back into their editor, bad files included.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <type_traits>

#include "ads/ad_fixture.h"
#include "ads/ad_screens.h"
#include "ads/two_batch_ad.h"
#include "files/file_window.h"
#include "shell/coffee_only_selector.h"
#include "shell/iced_tea_selector.h"
#include "staging/ad_staging.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::adFileText;
using test::centredSlot;
using test::Driver;
using test::HotTeaFileStandIn;
using test::writeFile;

constexpr const char* kAd = "frmAd1";
constexpr const char* kTwo = "frmTwoBatchAd";
constexpr const char* kTitle = "ZELK   Quorvane System";
constexpr const char* kAdChanged = "Ad Has Changed, Would You Like To Save Changes?";

const std::array<std::string, 10> kPromo = {"SALE", "TODAY", "FRESH", "COFFEE", "ALL", "DAY", "ASK", "INSIDE", "",
                                            "THANK YOU"};

class AdScreensLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    drv.start<FrmCoffeeOnlySelector>();
    drv.click("frmCoffeeOnlySelector", "cmdAds");
  }
  std::filesystem::path adsFolder() { return drv.host().programFolder() / "KestrumAds"; }
  // The file window in ad mode listing a folder, as Existing Ads leaves it.
  void listFolder(const char* classicFolder = "\\KestrumAds\\") {
    drv.run([&] {
      FrmFile& f = frmFile();
      f.File1.setPath(AppFile(classicFolder));
      f.Show();
    });
  }
  void open(int entry) { drv.dblClickItem("frmFile", "List1", entry); }
  Driver drv;
};

TEST_F(AdScreensLoader, OpensTheFiveScreensAndTheLockAsStored) {
  const std::string file = adFileText(kPromo, 'L');
  ASSERT_EQ(file.size(), 909u);
  writeFile(adsFolder() / "PROMO.txt", file);
  listFolder();
  open(0);

  const PellicorModule& m = drv.staging();
  EXPECT_EQ(drv.text(kAd, "txtAdName"), "PROMO");
  EXPECT_EQ(m.RecipeFileName, "PROMO");
  const char* boxes[] = {"txtAd01", "txtAd02", "txtAd03", "txtAd04", "txtAd05",
                         "txtAd06", "txtAd07", "txtAd08", "txtAd09", "txtAd10"};
  for (int k = 1; k <= 10; ++k) {
    const std::string stored = centredSlot(kPromo[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(drv.text(kAd, boxes[k - 1]), stored) << k;
    EXPECT_EQ(m.AdLine(k).str(), stored) << k;
  }
  EXPECT_EQ(drv.value(kAd, "Check1"), 1);
  EXPECT_EQ(m.LockLetter, "L");
  EXPECT_EQ(m.LockByte, kLockByteOn);
  EXPECT_FALSE(drv.changed(kAd));
  EXPECT_FALSE(drv.formVisible("frmFile"));
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_TRUE(drv.boxes().empty());

  // Trimming and centring a loaded line again gives the same line.
  drv.run([] { CaptureAdScreens(); });
  for (int k = 1; k <= 10; ++k)
    EXPECT_EQ(m.AdLine(k).str(), centredSlot(kPromo[static_cast<std::size_t>(k - 1)])) << k;
  EXPECT_EQ(drv.text(kAd, "txtAd01"), "SALE");
  EXPECT_FALSE(drv.changed(kAd)) << "a capture by itself is no edit";
}

TEST_F(AdScreensLoader, ALowerCaseLockLetterLeavesTheLockOff) {
  writeFile(adsFolder() / "PROMO.txt", adFileText(kPromo, 'l'));
  drv.click(kAd, "Check1");
  listFolder();
  drv.expectBox(kAdChanged, kTitle, MsgButtons::YesNo, vbNo);  // the tick is let go for the file
  open(0);
  EXPECT_EQ(drv.value(kAd, "Check1"), 0);
  EXPECT_EQ(drv.staging().LockByte, 0);
}

struct BadFile {
  const char* what;
  void (*make)(const std::filesystem::path& folder);
};

class AdScreensBadFile : public AdScreensLoader, public ::testing::WithParamInterface<BadFile> {};

// Mended: a bad file is reported and changes nothing; file #1 is closed again.
TEST_P(AdScreensBadFile, IsReportedAndTheEditorStaysAsItWas) {
  writeFile(adsFolder() / "BAD.txt", adFileText(kPromo, 'L'));
  drv.fill(kAd, "txtAd01", "old");
  drv.fill(kAd, "txtAdName", "mine");
  drv.staging().AdLine(1) = "before";
  // Damaged while the window is up: each activation would list the folder afresh.
  listFolder();
  GetParam().make(adsFolder());

  drv.expectBox(kAdChanged, kTitle, MsgButtons::YesNo, vbNo);
  drv.expectBox("The Ad File BAD.txt Is Missing Or Damaged\rUnable To Open It", kTitle);
  open(0);
  EXPECT_EQ(drv.text(kAd, "txtAd01"), "OLD");
  EXPECT_EQ(drv.text(kAd, "txtAdName"), "MINE");
  EXPECT_EQ(drv.value(kAd, "Check1"), 0);
  EXPECT_EQ(drv.staging().AdLine(1), "before          ");
  EXPECT_FALSE(files().isOpen(1));
  EXPECT_TRUE(drv.formVisible("frmFile")) << "left up for another choice";
  // The edits are still unsaved: closing asks.
  EXPECT_TRUE(drv.changed(kAd));
  drv.expectBox(kAdChanged, kTitle, MsgButtons::YesNo, vbNo);
  drv.close(kAd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdScreensBadFile,
    ::testing::Values(BadFile{"missing", [](const std::filesystem::path& f) { std::filesystem::remove(f / "BAD.txt"); }},
                      BadFile{"21 lines",
                              [](const std::filesystem::path& f) {
                                std::string text = adFileText(kPromo, 'L');
                                text.resize(text.rfind("Lock"));
                                writeFile(f / "BAD.txt", text);
                              }},
                      BadFile{"a folder, not a file", [](const std::filesystem::path& f) {
                                std::filesystem::remove(f / "BAD.txt");
                                std::filesystem::create_directory(f / "BAD.txt");
                              }}));

TEST_F(AdScreensLoader, AListOfAnotherFolderOpensNothingAndSaysSo) {
  writeFile(drv.host().programFolder() / "Kestrum" / "PROMO.txt", adFileText(kPromo, 'L'));
  writeFile(adsFolder() / "PROMO.txt", adFileText(kPromo, 'L'));
  listFolder("\\Kestrum\\");
  drv.expectBox("The Ad File PROMO.txt Is Missing Or Damaged\rUnable To Open It", kTitle);
  open(0);
  EXPECT_EQ(drv.text(kAd, "txtAdName"), "");
  EXPECT_TRUE(drv.formVisible("frmFile"));
}

TEST_F(AdScreensLoader, ANameLongerThanTheBoxIsCut) {
  writeFile(adsFolder() / "ABCDEFGHIJKLMNOPQRST.txt", adFileText(kPromo, ' '));
  listFolder();
  open(0);
  EXPECT_EQ(drv.text(kAd, "txtAdName"), "ABCDEFGHIJKLMNOP");
  drv.run([] { CaptureAdScreens(); });
  EXPECT_EQ(drv.staging().AdName, "ABCDEFGHIJKLMNOP");
}

TEST_F(AdScreensLoader, AClosedEditorIsFilledHiddenAndShownByTheNextAdsPress) {
  drv.close(kAd);
  ASSERT_FALSE(drv.loaded(kAd));
  writeFile(adsFolder() / "PROMO.txt", adFileText(kPromo, ' '));
  listFolder();
  open(0);
  EXPECT_TRUE(drv.loaded(kAd));
  EXPECT_FALSE(drv.formVisible(kAd));
  drv.click("frmCoffeeOnlySelector", "cmdAds");
  EXPECT_TRUE(drv.formVisible(kAd));
  EXPECT_EQ(drv.text(kAd, "txtAd02"), centredSlot("TODAY"));
}

class TwoBatchAdLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    drv.start<FrmIcedTeaSelector>();
    drv.click("frmIcedTeaSelector", "cmdAds");
  }
  // What Save Ad would write from the staging record as it stands.
  void saveStaged(const char* name) {
    std::array<std::string, 10> slots;
    for (int k = 1; k <= 10; ++k) slots[static_cast<std::size_t>(k - 1)] = drv.staging().AdLine(k).str();
    writeFile(drv.host().programFolder() / "TwoBatchAds" / (std::string(name) + ".txt"),
              adFileText(slots, drv.staging().LockLetter.str()[0]));
  }
  // The two-batch file window in ad mode, or the hot-tea stand-in, listing the ads.
  template <class Window>
  void listAds(int selected) {
    drv.run([&] {
      Window& f = form<Window>();
      f.File1.setPath(AppFile("\\TwoBatchAds\\"));
      if constexpr (std::is_same_v<Window, HotTeaFileStandIn>) f.list("\\TwoBatchAds\\");
      f.Show();
    });
    drv.run([&] { form<Window>().List1.setListIndex(selected); });
  }
  Driver drv;
};

// Mended: a short service number comes back as typed, not shifted.
TEST_F(TwoBatchAdLoader, AShortServiceNumberComesBackAsTyped) {
  drv.fill(kTwo, "txtAd01", "hello");
  drv.fill(kTwo, "txtSvcNumber1", "80");
  drv.fill(kTwo, "txtSvcNumber2", "555");
  drv.fill(kTwo, "txtSvcNumber3", "1212");
  drv.click(kTwo, "Check1");
  drv.run([] { CaptureTwoBatchAd(); });
  EXPECT_EQ(drv.staging().AdLine(5), "\\\\80-555-1212// ");
  saveStaged("SHOP");

  drv.setChanged(kTwo, false);
  drv.close(kTwo);
  listAds<FrmTwoBatchFile>(0);
  drv.dblClickItem("frmTwoBatchFile", "List1", 0);
  EXPECT_EQ(drv.text(kTwo, "txtAdName"), "SHOP");
  EXPECT_EQ(drv.text(kTwo, "txtAd01"), "     HELLO      ");
  EXPECT_EQ(drv.text(kTwo, "txtSvcNumber1"), "80");
  EXPECT_EQ(drv.text(kTwo, "txtSvcNumber2"), "555");
  EXPECT_EQ(drv.text(kTwo, "txtSvcNumber3"), "1212");
  EXPECT_EQ(drv.staging().AdLine(5), "\\\\80-555-1212// ") << "the line as the file keeps it";
  EXPECT_EQ(drv.value(kTwo, "Check1"), 1);
  EXPECT_FALSE(drv.changed(kTwo));
}

// A recipe window's file window still lists its recipes when the selector's Ads
// button chooses the card: a double click there opens no ad and says so, and the
// ad editor keeps its unsaved text and its mark.
TEST_F(TwoBatchAdLoader, ARecipeListLeftUpAfterAdsSaysWhyItOpensNothing) {
  drv.close(kTwo);
  drv.click("frmIcedTeaSelector", "btnTea1");
  drv.click("frmTeaRecipe", "cmdSave");
  drv.click("frmIcedTeaFile", "cmdSave");
  drv.click("frmTeaRecipe", "cmdRetreive");
  ASSERT_EQ(frmIcedTeaFile().List1.ListCount(), 1);
  drv.click("frmIcedTeaSelector", "cmdAds");
  drv.fill(kTwo, "txtAd01", "mine");
  drv.focus(kTwo, "txtAdName");
  ASSERT_TRUE(drv.changed(kTwo));

  drv.expectBox(kAdChanged, kTitle, MsgButtons::YesNo, vbNo);
  drv.expectBox("The Ad File " + frmIcedTeaFile().List1.List(0) + ".txt Is Missing Or Damaged\rUnable To Open It",
                kTitle);
  drv.dblClickItem("frmIcedTeaFile", "List1", 0);
  EXPECT_EQ(drv.text(kTwo, "txtAd01"), "MINE");
  EXPECT_TRUE(drv.changed(kTwo));
  EXPECT_TRUE(drv.formVisible("frmIcedTeaFile"));
}

// The hyphen separates the parts on the saved line, so a part that holds one may
// come back in another box ([-0][][] and [][0][-] are saved alike): a box holding one
// is refused when it is left (also towards Save), keeps its text and the focus, and
// the Save that the closing question runs refuses it too, saving nothing.
TEST_F(TwoBatchAdLoader, AHyphenInAServiceNumberBoxIsRefusedWhenTheBoxIsLeft) {
  constexpr const char* kHyphen = "The Hyphen Character (-) Is Not Allowed In The Service Number";
  constexpr const char* kSaveQuestion = "Ad Has Changed, Would You Like To Save Changes?";
  struct Case {
    std::array<const char*, 3> parts;
    int refused;  // the box that holds the hyphen
  };
  const Case cases[] = {
      {{"-0", "", ""}, 0},         {{"8-", "", "1"}, 0}, {{"800", "-0", "1234"}, 1},
      {{"8", "", "-1"}, 2},        {{"800", "555", "12-4"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.parts[0]) + "|" + c.parts[1] + "|" + c.parts[2]);
    const std::string box = "txtSvcNumber" + std::to_string(c.refused + 1);
    drv.fill(kTwo, "txtAdName", "SHOP");
    drv.run([&] {
      for (int i = 0; i < 3; ++i)
        drv.get<TextBox>(kTwo, "txtSvcNumber" + std::to_string(i + 1)).setText(i == c.refused ? "" : c.parts[i]);
    });
    drv.fill(kTwo, box, c.parts[c.refused]);
    drv.expectBox(kHyphen, kTitle);
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string(kTwo) + "." + box);
    EXPECT_EQ(drv.text(kTwo, box), c.parts[c.refused]);

    drv.expectBox(kHyphen, kTitle);
    EXPECT_FALSE(drv.tryClick(kTwo, "cmdSave")) << "the box keeps the focus";
    drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
    drv.expectBox(kHyphen, kTitle);
    drv.close(kTwo);
    EXPECT_TRUE(drv.formVisible(kTwo)) << "the closing stops at the refused Save";
    EXPECT_FALSE(drv.loaded("frmTwoBatchFile") && drv.formVisible("frmTwoBatchFile"));
    EXPECT_FALSE(std::filesystem::exists(drv.host().programFolder() / "TwoBatchAds" / "SHOP.txt"));

    drv.fill(kTwo, box, "0");
    drv.tab();
  }
}

// Mended: the loader opens the entry of the list that was double-clicked.
TEST_F(TwoBatchAdLoader, OpensTheSelectionOfTheWindowThatWasDoubleClicked) {
  const std::array<std::string, 10> first = {"FIRST", "", "", "", "\\\\111-111-1111//"};
  const std::array<std::string, 10> second = {"SECOND", "", "", "", "\\\\222-222-2222//"};
  writeFile(drv.host().programFolder() / "TwoBatchAds" / "A.txt", adFileText(first, ' '));
  writeFile(drv.host().programFolder() / "TwoBatchAds" / "B.txt", adFileText(second, ' '));
  listAds<FrmTwoBatchFile>(0);
  listAds<HotTeaFileStandIn>(1);
  drv.dblClickItem("frmHotTeaFile", "List1", 1);
  EXPECT_EQ(drv.text(kTwo, "txtAdName"), "B");
  EXPECT_EQ(drv.text(kTwo, "txtSvcNumber1"), "222");
  EXPECT_FALSE(drv.formVisible("frmHotTeaFile"));
  EXPECT_TRUE(drv.formVisible("frmTwoBatchFile"));
}

struct PartsCase {
  const char* line;
  std::array<std::string, 3> parts;
};

class ServiceNumberParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ServiceNumberParts, SplitAtTheSeparatorsElseAtTheFixedColumns) {
  EXPECT_EQ(serviceNumberParts(GetParam().line), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServiceNumberParts,
    ::testing::Values(PartsCase{"\\\\800-555-1212//", {"800", "555", "1212"}},
                      PartsCase{"   \\\\1-2-3//    ", {"1", "2", "3"}},
                      PartsCase{"\\\\-555-//       ", {"", "555", ""}},
                      // A part holding a hyphen: the pair of separators that fits the boxes.
                      PartsCase{"\\\\1-2-555-1212//", {"1-2", "555", "1212"}},
                      PartsCase{" \\\\800--0-1234// ", {"800", "-0", "1234"}},
                      PartsCase{"\\\\800-0--1234//", {"800", "0-", "1234"}},
                      PartsCase{"\\\\800-555-12-4//", {"800", "555", "12-4"}},
                      // Two pairs fit: the extra hyphen opens the next part.
                      PartsCase{"\\\\80--0-1234// ", {"80", "-0", "1234"}},
                      PartsCase{"NOT A NUMBER    ", {"T A", "NUM", "ER  "}}));

TEST(ServiceNumberLineOf, ThreeThreeAndFourCharactersMakeSixteen) {
  EXPECT_EQ(serviceNumberLine("800", "555", "1212"), "\\\\800-555-1212//");
  EXPECT_EQ(serviceNumberLine("", "", ""), "\\\\--//");
}

}  // namespace
}  // namespace qv
