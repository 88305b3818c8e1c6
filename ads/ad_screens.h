#pragma once
// The ad editor of the three-batch coffee brewer: five screens of two lines, which
// the ad card carries in two positions (screens 1, 2 and the top of screen 3, then
// the bottom of screen 3 and screens 4, 5).
#include <array>

#include "ads/ad_editor.h"

namespace qv {

class FrmAd1 : public AdEditor {
 public:
  static constexpr const char* kName = "frmAd1";
  FrmAd1();

  // ---- the five screens, top line over bottom line
  std::array<Shape, 5> shpScreen{Shape{*this, "shpScreen1"}, Shape{*this, "shpScreen2"}, Shape{*this, "shpScreen3"},
                                 Shape{*this, "shpScreen4"}, Shape{*this, "shpScreen5"}};
  std::array<Label, 5> lblScreen{Label{*this, "lblScreen1"}, Label{*this, "lblScreen2"}, Label{*this, "lblScreen3"},
                                 Label{*this, "lblScreen4"}, Label{*this, "lblScreen5"}};
  TextBox txtAd01{*this, "txtAd01"};
  TextBox txtAd02{*this, "txtAd02"};
  TextBox txtAd03{*this, "txtAd03"};
  TextBox txtAd04{*this, "txtAd04"};
  TextBox txtAd05{*this, "txtAd05"};
  TextBox txtAd06{*this, "txtAd06"};
  TextBox txtAd07{*this, "txtAd07"};
  TextBox txtAd08{*this, "txtAd08"};
  TextBox txtAd09{*this, "txtAd09"};
  TextBox txtAd10{*this, "txtAd10"};

  // ---- the two card positions
  Shape shpPosition1{*this, "shpPosition1"};
  Label lblPosition1{*this, "lblPosition1"};
  Shape shpPosition2{*this, "shpPosition2"};
  Label lblPosition2{*this, "lblPosition2"};

  // Never shown: position 2 is written by pressing Write again.
  CommandButton cmdWrite2{*this, "cmdWrite2"};

};

FrmAd1& frmAd1();

extern const AdCardWriteRow kAdScreensCardWrite;
extern const AdEditorRow kAdScreensEditor;

}  // namespace qv
