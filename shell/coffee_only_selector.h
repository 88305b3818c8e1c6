#pragma once
// Chooses what to do with three-batch coffee: a new or existing recipe, a
// dedicated-funnel tag, the no-name recipes or the ads.
#include "platform/controls.h"
#include "platform/form.h"
#include "staging/pellicor.h"

namespace qv {

class FrmCoffeeOnlySelector : public Form {
 public:
  static constexpr const char* kName = "frmCoffeeOnlySelector";
  FrmCoffeeOnlySelector();

  Image Image1{*this, "Image1"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  Label Label3{*this, "Label3"};
  CommandButton cmdNew{*this, "cmdNew"};
  CommandButton cmdExist{*this, "cmdExist"};
  CommandButton cmdDed{*this, "cmdDed"};
  CommandButton cmdNoNameLeft{*this, "cmdNoNameLeft"};
  CommandButton cmdNoNameRt{*this, "cmdNoNameRt"};
  CommandButton cmdAds{*this, "cmdAds"};

 private:
  void cmdNew_Click();
  void cmdExist_Click();
  void cmdDed_Click();
  void cmdNoNameLeft_Click();
  void cmdNoNameRt_Click();
  void presetNoName(const NoNameRecipe& recipe);
};

FrmCoffeeOnlySelector& frmCoffeeOnlySelector();

}  // namespace qv
