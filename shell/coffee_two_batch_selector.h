#pragma once
// Chooses what to do with two-batch coffee: recipes, dedicated funnel, the
// no-name recipe, the ad with its service number, or the brewer's settings.
#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

class FrmCoffeeTwoBatchSelector : public Form {
 public:
  static constexpr const char* kName = "frmCoffeeTwoBatchSelector";
  FrmCoffeeTwoBatchSelector();

  Image Image1{*this, "Image1"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  Label Label3{*this, "Label3"};
  CommandButton cmdNew{*this, "cmdNew"};
  CommandButton cmdExist{*this, "cmdExist"};
  CommandButton cmdDed{*this, "cmdDed"};
  CommandButton cmdNoName{*this, "cmdNoName"};
  CommandButton cmdAds{*this, "cmdAds"};
  CommandButton cmdAdditional{*this, "cmdAdditional"};

 private:
  void cmdNew_Click();
  void cmdExist_Click();
  void cmdDed_Click();
  void cmdNoName_Click();
  void cmdAdditional_Click();
};

FrmCoffeeTwoBatchSelector& frmCoffeeTwoBatchSelector();

}  // namespace qv
