#pragma once
// The hot-tea recipe editor: the Half/Full window without grinder values, with its
// own Dedicated Funnel toggle and the Ads / Service Number button.
#include <string_view>

#include "editors/twobatch/two_batch_recipe.h"

namespace qv {

// The hot tea's fixed identity, preset by the start-up window's Hot Tea button.
inline constexpr std::int16_t kHotTeaNumber = 2004;
inline constexpr std::string_view kHotTeaNumberText = "2004";
inline constexpr std::string_view kHotTeaName = "    HOT TEA     ";
// The window's word after that preset.
inline constexpr std::string_view kHotTeaWord = "HotTea";

class FrmHotTeaRecipe : public FrmTwoBatchRecipe {
 public:
  static constexpr const char* kName = "frmHotTeaRecipe";
  FrmHotTeaRecipe();

  CommandButton& cmdDedicated;
  CommandButton& cmdAds;

 private:
  void cmdDedicated_Click();
  void enterDedicatedFunnel();
  void leaveDedicatedFunnel();
  void cmdAds_Click();
};

extern const HalfFullProfile kHotTeaProfile;

FrmHotTeaRecipe& frmHotTeaRecipe();

}  // namespace qv
