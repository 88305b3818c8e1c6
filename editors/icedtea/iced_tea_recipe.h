#pragma once
// The iced-tea recipe editor: the Half/Full window with the dilution rows in place
// of bypass, no grinder values, a brew button or none, and its own Dedicated Funnel
// switch.
#include <string_view>

#include "editors/twobatch/two_batch_recipe.h"

namespace qv {

class FrmTeaRecipe : public FrmTwoBatchRecipe {
 public:
  static constexpr const char* kName = "frmTeaRecipe";
  FrmTeaRecipe();

  CommandButton& cmdDedicated;
};

extern const HalfFullProfile kIcedTeaProfile;

FrmTeaRecipe& frmTeaRecipe();

}  // namespace qv
