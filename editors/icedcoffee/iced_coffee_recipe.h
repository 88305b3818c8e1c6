#pragma once
// The iced-coffee recipe editor: the Half/Full window with the dilution rows, the
// grinder's gate and clean-out boxes, which a brew button takes turns with, the
// in-place Dedicated Funnel switch and the Ads / Service Number button.
#include "editors/icedcoffee/iced_coffee_columns.h"
#include "editors/twobatch/two_batch_recipe.h"

namespace qv {

class FrmIcedCoffeeRecipe : public FrmTwoBatchRecipe {
 public:
  static constexpr const char* kName = kIcedCoffeeWindowName;
  FrmIcedCoffeeRecipe();

  CommandButton& cmdDedicated;
  CommandButton& cmdAds;

 private:
  void cmdAds_Click();
};

extern const HalfFullProfile kIcedCoffeeProfile;

FrmIcedCoffeeRecipe& frmIcedCoffeeRecipe();

}  // namespace qv
