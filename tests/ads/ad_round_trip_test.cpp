// Each ad editor with its real file window, as the user goes round: Save, Save Ad,
// close, Existing, a double click, and saving the reopened ad again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_fixture.h"
#include "ads/ad_screens.h"
#include "ads/two_batch_ad.h"
#include "files/file_window.h"
#include "shell/coffee_only_selector.h"
#include "shell/iced_tea_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::centredSlot;
using test::Driver;

namespace fs = std::filesystem;

constexpr const char* kTitle = "ZELK   Quorvane System";

std::string overwriteQuestion(const std::string& file) {
  return std::string("The Ad File Name Requested is in use by ").append(file).append(" . Would you like to overwrite this Ad?");
}

// One ad editor and the windows around it.
struct EditorRow {
  const char* what;
  void (*startSelector)(Driver&);
  const char* selector;
  const char* editor;
  const char* fileWindow;
  const char* folder;
  // Boxes as typed, and what the reopened editor shows in them.
  std::vector<std::pair<const char*, const char*>> typed;
  std::vector<std::pair<const char*, std::string>> reopened;
  // AdLine(k) after the reload.
  std::vector<std::pair<int, std::string>> adLines;
};

const EditorRow kRows[] = {
    {"frmAd1",
     [](Driver& d) { d.start<FrmCoffeeOnlySelector>(); },
     "frmCoffeeOnlySelector",
     "frmAd1",
     "frmFile",
     "KestrumAds",
     {{"txtAd01", "hot coffee"},
      {"txtAd02", "fresh daily"},
      {"txtAd03", "try"},
      {"txtAd05", "ask"},
      {"txtAd06", "inside"},
      {"txtAd10", "thank you"}},
     {{"txtAd01", centredSlot("HOT COFFEE")},
      {"txtAd02", centredSlot("FRESH DAILY")},
      {"txtAd04", centredSlot("")},
      {"txtAd06", centredSlot("INSIDE")},
      {"txtAd10", centredSlot("THANK YOU")}},
     {{1, centredSlot("HOT COFFEE")}, {4, centredSlot("")}, {5, centredSlot("ASK")}, {10, centredSlot("THANK YOU")}}},
    {"frmTwoBatchAd",
     [](Driver& d) { d.start<FrmIcedTeaSelector>(); },
     "frmIcedTeaSelector",
     "frmTwoBatchAd",
     "frmTwoBatchFile",
     "TwoBatchAds",
     {{"txtAd01", "iced tea"},
      {"txtAd02", "brewed fresh"},
      {"txtSvcNumber1", "80"},
      {"txtSvcNumber2", "555"},
      {"txtSvcNumber3", "1212"}},
     {{"txtAd01", centredSlot("ICED TEA")},
      {"txtAd02", centredSlot("BREWED FRESH")},
      {"txtSvcNumber1", "80"},
      {"txtSvcNumber2", "555"},
      {"txtSvcNumber3", "1212"}},
     {{1, centredSlot("ICED TEA")}, {2, centredSlot("BREWED FRESH")}, {5, "\\\\80-555-1212// "}}},
};

void PrintTo(const EditorRow& row, std::ostream* os) { *os << row.what; }

class AdRoundTrip : public ::testing::TestWithParam<EditorRow> {
 protected:
  void SetUp() override {
    row().startSelector(drv);
    openEditor();
  }
  const EditorRow& row() const { return GetParam(); }
  void openEditor() { drv.click(row().selector, "cmdAds"); }
  fs::path adFile(const std::string& name) { return drv.host().programFolder() / row().folder / (name + ".txt"); }
  std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void typeAd(const char* name) {
    for (const auto& [box, text] : row().typed) drv.fill(row().editor, box, text);
    drv.fill(row().editor, "txtAdName", name);
    drv.tab();
  }
  // The editor's Save and the file window's Save Ad.
  void saveAd() {
    drv.click(row().editor, "cmdSave");
    ASSERT_TRUE(drv.formVisible(row().fileWindow));
    ASSERT_EQ(drv.tag(row().fileWindow), "Save");
    drv.click(row().fileWindow, "cmdSaveAd");
  }
  // Existing and a double click on the one ad listed.
  void reopen() {
    drv.click(row().editor, "cmdRetreive");
    ASSERT_TRUE(drv.formVisible(row().fileWindow));
    drv.dblClickItem(row().fileWindow, "List1", 0);
  }
  Driver drv;
};

TEST_P(AdRoundTrip, SavedAdReopensAsSavedAndSavingAgainAsksFirst) {
  typeAd("promo");
  drv.click(row().editor, "Check1");
  saveAd();
  EXPECT_FALSE(drv.loaded(row().fileWindow));
  const std::string saved = bytesOf(adFile("PROMO"));
  EXPECT_EQ(saved.size(), 909u);
  EXPECT_TRUE(saved.ends_with("Lock the Tag Command.................................... = \"L\"\r\n"));
  EXPECT_FALSE(drv.changed(row().editor));

  // Closed without a question, opened again empty, and the ad brought back.
  drv.close(row().editor);
  ASSERT_FALSE(drv.loaded(row().editor));
  drv.staging().LockLetter = " ";
  for (int k = 1; k <= 10; ++k) drv.staging().AdLine(k) = "";
  openEditor();
  EXPECT_EQ(drv.text(row().editor, "txtAd01"), "");
  reopen();
  EXPECT_FALSE(drv.formVisible(row().fileWindow));
  EXPECT_EQ(drv.text(row().editor, "txtAdName"), "PROMO");
  for (const auto& [box, text] : row().reopened) EXPECT_EQ(drv.text(row().editor, box), text) << box;
  for (const auto& [k, line] : row().adLines) EXPECT_EQ(drv.staging().AdLine(k).str(), line) << k;
  EXPECT_EQ(drv.value(row().editor, "Check1"), 1);
  EXPECT_EQ(drv.staging().LockLetter, "L");
  EXPECT_EQ(drv.staging().LockByte, kLockByteOn);
  EXPECT_FALSE(drv.changed(row().editor));
  EXPECT_TRUE(drv.boxes().empty());

  // Saving the reopened ad unchanged asks first; No leaves file and mark as they were.
  drv.expectBox(overwriteQuestion("PROMO.txt"), kTitle, MsgButtons::YesNo, vbNo);
  saveAd();
  EXPECT_EQ(bytesOf(adFile("PROMO")), saved);
  EXPECT_FALSE(drv.formVisible(row().fileWindow));
  EXPECT_EQ(drv.focused(), std::string(row().editor) + ".txtAdName");
  EXPECT_FALSE(drv.changed(row().editor)) << "nothing was changed before that Save";

  // An edit, Save, No: the edit is still unsaved, and the close question protects it.
  drv.fill(row().editor, "txtAd01", "changed");
  drv.tab();
  drv.expectBox(overwriteQuestion("PROMO.txt"), kTitle, MsgButtons::YesNo, vbNo);
  saveAd();
  EXPECT_EQ(bytesOf(adFile("PROMO")), saved);
  EXPECT_TRUE(drv.changed(row().editor));

  // Yes replaces the file with the edit.
  drv.expectBox(overwriteQuestion("PROMO.txt"), kTitle, MsgButtons::YesNo, vbYes);
  saveAd();
  const std::string replaced = bytesOf(adFile("PROMO"));
  EXPECT_EQ(replaced.size(), 909u);
  EXPECT_NE(replaced.find("|    CHANGED     |\r\n"), std::string::npos);
  EXPECT_FALSE(drv.changed(row().editor));
  std::vector<std::string> inFolder;
  for (const auto& e : fs::directory_iterator(adFile("PROMO").parent_path())) inFolder.push_back(e.path().filename());
  EXPECT_EQ(inFolder, std::vector<std::string>{"PROMO.txt"}) << "nothing left beside the file";
}

// Nothing the user can type as the ad's name reaches past its ads folder.
TEST_P(AdRoundTrip, NoTypedNameLeavesTheAdsFolder) {
  const char* names[] = {"../X", "A/B", "*", "TAB\tNAME", "BELL\aNAME", ".", ".."};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    drv.run([&] {
      if (auto* box = dynamic_cast<TextBox*>(drv.form(row().editor).control("txtAdName"))) box->setText(name);
    });
    drv.fill(row().editor, "txtAd01", "sale");
    drv.expectBox("Name Field Must Contain A Valid Windows File Name", kTitle);
    saveAd();
    EXPECT_FALSE(drv.loaded(row().fileWindow));
    for (const auto& e : fs::recursive_directory_iterator(drv.host().programFolder()))
      EXPECT_FALSE(e.is_regular_file()) << e.path();
    EXPECT_TRUE(drv.formVisible(row().editor));
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditors, AdRoundTrip, ::testing::ValuesIn(kRows),
                         [](const auto& param) { return std::string(param.param.what); });

}  // namespace
}  // namespace qv
