// The iced-tea selector's four presets: the editor's boxes, identity, locks and
// word, never a reset, and no unsaved change once the editor shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "editors/icedtea/iced_tea_recipe.h"
#include "shell/iced_tea_selector.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using test::Driver;

// Presses the preset buttons of the iced-tea selector through the test driver and reads back what
// they leave in the tea editor's boxes, its tag, its locks and the staging module. The first test
// gives each button an untouched editor. The other two press a button over an editor that already
// holds a preset and an edit, so a question comes up first. Its answer is queued before the click,
// and decides whether the second preset is applied.
constexpr const char* kSel = "frmIcedTeaSelector";
constexpr const char* kEd = "frmTeaRecipe";
constexpr const char* kChanged = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kTitle = "ZELK Quorvane System";

// A new Driver for each row keeps one preset's number, name and locks from reaching the next. The
// numbered-tea row depends on this: it expects an empty, unlocked number.
TEST(IcedTeaPresets, EachPresetsBoxesIdentityAndWord) {
  struct Preset {
    const char* button;
    const char* word;
    const char* number;  // nullptr: left as it was
    // Must be given whenever number is, because the checks test number alone before they compare
    // both.
    const char* name;
    // A row may list some of the boxes it fills; the rest go unchecked. The comparison is on exact
    // text, so "00" and "0" differ.
    std::map<std::string, std::string> boxes;
  };
  const Preset presets[] = {
      {"btnNumberedTea", "NumberedTea", nullptr, nullptr,
       {{"txtSmallVol", "38.0"}, {"txtMedVol", "76.0"}, {"txtSmallDripMin", "1"}, {"txtSmallDripSec", "55"},
        {"txtMedDripMin", "2"}, {"txtMedDripSec", "40"}, {"txtHalfDilutionLiters", "4.75"},
        {"txtFullDilutionVol", "320.0"}}},
      {"btnTea1", "Tea1", "2000", "     TEA 1      ",
       {{"txtSmallVol", "80.0"}, {"txtMedVol", "80.0"}, {"txtSmallDripMin", "0"}, {"txtMedDripSec", "20"},
        {"txtSmallLiters", "1.12"}, {"txtMedLiters", "2.25"}, {"txtHalfDilutionLiters", "9.11"},
        {"txtHalfDilutionVol", "308.0"}, {"txtFullDilutionLiters", "9.11"}}},
      {"btnTea2", "Tea2", "2001", "     TEA 2      ", {{"txtSmallVol", "38.0"}, {"txtFullDilutionLiters", "9.50"}}},
      {"btnTea3", "Tea3", "2002", "     TEA 3      ",
       {{"txtSmallVol", "45.0"}, {"txtMedVol", "90.0"}, {"txtSmallDripMin", "1"}, {"txtSmallDripSec", "00"},
        {"txtSmallLiters", "1.33"}, {"txtMedLiters", "2.66"}}},
  };
  for (const Preset& p : presets) {
    Driver drv;
    drv.start<FrmIcedTeaSelector>();
    // Starts from another command, so that finding kTagCommandRecipe afterwards shows the button
    // set it.
    drv.staging().TagCommand = kTagCommandAdPosition1;
    drv.click(kSel, p.button);
    const PellicorModule& m = drv.staging();
    EXPECT_TRUE(drv.formVisible(kEd)) << p.button;
    EXPECT_EQ(drv.activeForm(), kEd) << p.button;
    EXPECT_EQ(m.TagCommand, kTagCommandRecipe) << p.button;
    EXPECT_FALSE(drv.changed(kEd)) << p.button;
    EXPECT_TRUE(std::filesystem::is_directory(drv.host().programFolder() / "IcedTeaRecipe"));
    EXPECT_EQ(drv.tag(kEd), p.word);
    for (const char* b : {"cmdWrite", "cmdSave", "cmdPrint"}) EXPECT_TRUE(drv.enabled(kEd, b)) << p.button << b;
    for (const auto& [box, text] : p.boxes) EXPECT_EQ(drv.text(kEd, box), text) << p.button << " " << box;
    if (p.number) {
      EXPECT_EQ(drv.text(kEd, "txtNum"), p.number);
      EXPECT_EQ(drv.text(kEd, "txtName"), p.name);
      EXPECT_EQ(m.RecipeName, p.name);
      EXPECT_EQ(std::to_string(m.RecipeNumber), p.number);
      EXPECT_TRUE(frmTeaRecipe().txtNum.Locked());
      EXPECT_TRUE(frmTeaRecipe().txtName.Locked());
    } else {
      EXPECT_EQ(drv.text(kEd, "txtNum"), "");
      EXPECT_FALSE(frmTeaRecipe().txtNum.Locked());
    }
  }
}

// Tea 1 sets 2000, its padded name and the locks. Numbered tea has no identity of its own, so all
// of these outlast it, while txtSmallVol goes from 80.0 to 38.0.
TEST(IcedTeaPresets, NeverAResetOnlyThePresetsBoxes) {
  Driver drv;
  drv.start<FrmIcedTeaSelector>();
  drv.click(kSel, "btnTea1");
  drv.fill(kEd, "txtHalfBatchDilutionDlySec", "15");
  drv.tab();
  drv.activate(kSel);
  drv.expectBox(kChanged, kTitle, MsgButtons::YesNo, vbNo);  // the edit let go
  drv.click(kSel, "btnNumberedTea");
  EXPECT_EQ(drv.text(kEd, "txtHalfBatchDilutionDlySec"), "15") << "a box the preset does not write";
  EXPECT_EQ(drv.text(kEd, "txtNum"), "2000");
  EXPECT_EQ(drv.text(kEd, "txtName"), "     TEA 1      ");
  EXPECT_TRUE(frmTeaRecipe().txtNum.Locked());
  EXPECT_EQ(drv.staging().RecipeNumber, 2000);
  EXPECT_EQ(drv.tag(kEd), "NumberedTea");
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "38.0");
  EXPECT_FALSE(drv.changed(kEd)) << "the edit no longer counts as unsaved";
}

// A preset writes over the editor's boxes: an edit there is asked about first, as
// closing the editor would. Yes saves it, and the button stops there; No lets the
// preset go on.
TEST(IcedTeaPresets, AnEditIsAskedAboutBeforeAPresetWritesOverIt) {
  const std::map<std::string, std::string> words = {
      {"btnNumberedTea", "NumberedTea"}, {"btnTea1", "Tea1"}, {"btnTea2", "Tea2"}, {"btnTea3", "Tea3"}};
  // Four buttons by two answers make eight runs. They include Tea 3 pressed over its own edited
  // preset, where the tag is the same either way and the seconds box tells the answers apart.
  for (const auto& [button, word] : words) {
    for (MsgResult answer : {vbYes, vbNo}) {
      SCOPED_TRACE(button + (answer == vbYes ? ", Yes" : ", No"));
      Driver drv;
      drv.start<FrmIcedTeaSelector>();
      drv.click(kSel, "btnTea3");
      drv.fill(kEd, "txtSmallDripSec", "30");
      drv.tab();
      drv.activate(kSel);
      drv.expectBox(kChanged, kTitle, MsgButtons::YesNo, answer);
      drv.click(kSel, button);
      // One question per press, whichever answer is given.
      ASSERT_EQ(drv.boxes().size(), 1u);
      if (answer == vbYes) {
        EXPECT_EQ(drv.text(kEd, "txtSmallDripSec"), "30");
        EXPECT_EQ(drv.tag(kEd), "Tea3");
        EXPECT_TRUE(drv.changed(kEd)) << "the edit waits for its save";
        EXPECT_TRUE(drv.formVisible("frmIcedTeaFile"));
        EXPECT_EQ(drv.tag("frmIcedTeaFile"), "Save");
      } else {
        // The new value depends on the button, for example "55" from numbered tea and "00" from
        // Tea 3, so the check is just that "30" is gone.
        EXPECT_NE(drv.text(kEd, "txtSmallDripSec"), "30");
        EXPECT_EQ(drv.tag(kEd), word);
        EXPECT_FALSE(drv.changed(kEd));
      }
    }
  }
}

}  // namespace
}  // namespace qv
