#include "shell/iced_tea_selector.h"

#include "ads/two_batch_ad.h"
#include "platform/runtime.h"
#include "shell/selector_layout.h"

namespace qv {

FrmIcedTeaSelector& frmIcedTeaSelector() { return form<FrmIcedTeaSelector>(); }

FrmIcedTeaSelector::FrmIcedTeaSelector() : Form(kName) {
  layOutSelector(*this, Image1, Label1, Label2, Label3,
                 {{btnNumberedTea, "Numbered Tea Recipes"},
                  {btnTea1, "Tea 1"},
                  {btnTea2, "Tea 2"},
                  {btnTea3, "Tea 3"},
                  {cmdAds, "Ads / Service Number"}});
  cmdAds.onClick = [] { openAdEditor(kTwoBatchAdEditor); };
}

}  // namespace qv
