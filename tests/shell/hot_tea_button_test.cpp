// The start-up window's Hot Tea button: the hot-tea editor with its fixed number
// and name, never reset.
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/hottea/hot_tea_recipe.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kEd = "frmHotTeaRecipe";

TEST(HotTeaButton, PresetsTheEditorAndAgainWithoutAReset) {
  Driver drv;
  drv.start<FrmSwitchboard>();
  drv.staging().TagCommand = kTagCommandAdPosition1;  // what Ads leaves
  drv.click(kStart, "btnHotTea");

  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.activeForm(), kEd);
  EXPECT_TRUE(std::filesystem::is_directory(drv.host().programFolder() / "HotTeaRecipe"));
  PellicorModule& m = drv.staging();
  EXPECT_EQ(m.TagCommand, kTagCommandRecipe);
  EXPECT_EQ(m.RecipeNumber, 2004);
  EXPECT_EQ(m.RecipeName, "    HOT TEA     ");
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_EQ(drv.text(kEd, "txtNum"), "2004");
  EXPECT_EQ(drv.text(kEd, "txtName"), "    HOT TEA     ");
  EXPECT_TRUE(frmHotTeaRecipe().txtNum.Locked());
  EXPECT_TRUE(frmHotTeaRecipe().txtName.Locked());
  for (const char* b : {"cmdWrite", "cmdSave", "cmdPrint", "cmdRetreive"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  EXPECT_EQ(drv.tag(kEd), "HotTea");

  // An edit, then the button again: the edit is asked about first; after No the
  // other boxes keep the user's values, the identity is set again and the edit no
  // longer counts as unsaved.
  drv.fill(kEd, "txtMedByp", "20");
  drv.run([] { frmHotTeaRecipe().setTag("Written"); });
  drv.activate(kStart);
  drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System", MsgButtons::YesNo,
                vbNo);
  drv.click(kStart, "btnHotTea");
  EXPECT_EQ(drv.text(kEd, "txtMedByp"), "20");
  EXPECT_EQ(drv.tag(kEd), "HotTea");
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_EQ(drv.activeForm(), kEd);
}

}  // namespace
}  // namespace qv
