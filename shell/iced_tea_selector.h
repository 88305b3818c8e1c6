#pragma once
// Chooses an iced tea: a numbered recipe, one of the three fixed teas, or the ad.
#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

struct IcedTeaPreset;

class FrmIcedTeaSelector : public Form {
 public:
  static constexpr const char* kName = "frmIcedTeaSelector";
  FrmIcedTeaSelector();

  Image Image1{*this, "Image1"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  Label Label3{*this, "Label3"};
  CommandButton btnNumberedTea{*this, "btnNumberedTea"};
  CommandButton btnTea1{*this, "btnTea1"};
  CommandButton btnTea2{*this, "btnTea2"};
  CommandButton btnTea3{*this, "btnTea3"};
  CommandButton cmdAds{*this, "cmdAds"};

 private:
  // btnNumberedTea_Click, btnTea1_Click, btnTea2_Click and btnTea3_Click.
  static void presetTea(const IcedTeaPreset& preset);
};

FrmIcedTeaSelector& frmIcedTeaSelector();

}  // namespace qv
