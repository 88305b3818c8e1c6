#pragma once
// The ad editor of every brewer but the three-batch coffee brewer: two ad lines and
// a service number written to card position 1, and the switch that turns the ads
// and the service number off in the constants card.
#include "ads/ad_editor.h"

namespace qv {

class FrmTwoBatchAd : public AdEditor {
 public:
  static constexpr const char* kName = "frmTwoBatchAd";
  FrmTwoBatchAd();

  Shape shpScreen{*this, "shpScreen"};
  Label lblScreen{*this, "lblScreen"};
  TextBox txtAd01{*this, "txtAd01"};
  TextBox txtAd02{*this, "txtAd02"};
  Label lblService{*this, "lblService"};
  TextBox txtSvcNumber1{*this, "txtSvcNumber1"};
  Label lblDash1{*this, "lblDash1"};
  TextBox txtSvcNumber2{*this, "txtSvcNumber2"};
  Label lblDash2{*this, "lblDash2"};
  TextBox txtSvcNumber3{*this, "txtSvcNumber3"};
  Shape shpDisableAds{*this, "shpDisableAds"};
  CheckBox chkDisableAds{*this, "chkDisableAds"};
  Label lblDisableAds{*this, "lblDisableAds"};

 protected:
  bool ownBoxesAccepted() override;

 private:
  void chkDisableAds_Click();
  // The part holds no hyphen; otherwise its message is shown and the focus goes back to it.
  bool serviceNumberPartAccepted(TextBox& part);
};

FrmTwoBatchAd& frmTwoBatchAd();

extern const AdCardWriteRow kTwoBatchCardWrite;
extern const AdEditorRow kTwoBatchAdEditor;

}  // namespace qv
