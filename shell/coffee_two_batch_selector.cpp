#include "shell/coffee_two_batch_selector.h"

#include "ads/two_batch_ad.h"
#include "platform/runtime.h"
#include "shell/selector_layout.h"

namespace qv {

FrmCoffeeTwoBatchSelector& frmCoffeeTwoBatchSelector() { return form<FrmCoffeeTwoBatchSelector>(); }

FrmCoffeeTwoBatchSelector::FrmCoffeeTwoBatchSelector() : Form(kName) {
  layOutSelector(*this, Image1, Label1, Label2, Label3,
                 {{cmdNew, "New Recipe"},
                  {cmdExist, "Existing Recipes"},
                  {cmdDed, "Dedicated Funnel"},
                  {cmdNoName, "No-Name Recipe"},
                  {cmdAds, "Ads / Service Number"},
                  {cmdAdditional, "Ads / Service Number and Additional Settings"}});
  cmdAds.onClick = [] { openAdEditor(kTwoBatchAdEditor); };
}

}  // namespace qv
