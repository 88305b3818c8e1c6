#pragma once
// The three-batch coffee recipe editor: the shared recipe editor with three batch
// columns, Small, Medium and Large, the large batch option and the Easy Pulse
// button, and the coffee field rows.
#include <array>

#include "editors/batch_column.h"
#include "editors/coffee/coffee_write.h"
#include "editors/recipe_editor.h"
#include "platform/controls.h"

namespace qv {

class FrmNewRecipe : public RecipeEditorWindow {
 public:
  static constexpr const char* kName = "frmNewRecipe";
  FrmNewRecipe();

  // ---- header, beyond the shared one
  Label Label3{*this, "Label3"};
  Image Image1{*this, "Image1"};
  Label Label11{*this, "Label11"};
  Label lblLocked{*this, "lblLocked"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  OptionButton optLarge{*this, "optLarge"};
  Label lblBatchLarge{*this, "lblBatchLarge"};
  CommandButton cmdEasyPulse{*this, "cmdEasyPulse"};

  // ---- grid captions
  Label Label4{*this, "Label4"};
  Label Label5{*this, "Label5"};
  Label Label6{*this, "Label6"};
  Label Label8{*this, "Label8"};
  Label lblByp{*this, "lblByp"};
  Label Label9{*this, "Label9"};
  Label lblPulsFOn{*this, "lblPulsFOn"};
  Label lblPulsOff{*this, "lblPulsOff"};
  Label lblPulsLastOn{*this, "lblPulsLastOn"};
  Label Label12{*this, "Label12"};
  Label Label13{*this, "Label13"};
  Label Label10{*this, "Label10"};
  Label lblPreFOn{*this, "lblPreFOn"};
  Label lblPreOff{*this, "lblPreOff"};
  Label lblDrip{*this, "lblDrip"};
  Label Label7{*this, "Label7"};
  Label lblGrindGate{*this, "lblGrindGate"};
  Label lblGrindCln{*this, "lblGrindCln"};

  // The write runs through this window's own port, timer, bar and status line.
  WriteSession writer{kCoffeeWrite, {*this, MSComm1, Timer1, progBar, lblPrompt2}};

  // ---- the batch columns
  BatchColumn SmallBatch;
  BatchColumn MediumBatch;
  BatchColumn LargeBatch;

  // ---- window procedures
  void HideSmallBatch() { SmallBatch.hide(); }
  void HideMediumBatch() { MediumBatch.hide(); }
  void HideLargeBatch() { LargeBatch.hide(); }
  void ShowSmallBatch() { SmallBatch.show(); }
  void ShowMediumBatch() { MediumBatch.show(); }
  void ShowLargeBatch() { LargeBatch.show(); }

  // ---- commands other windows run
  bool cmdSave_Click() override;
  bool prepareSave() override;
  void cmdWrite_Click() override;
  void cmdRetreive_Click() override;
  bool resumeWriteAfterSave() override { return writer.resumeAfterSave(); }
};

FrmNewRecipe& frmNewRecipe();

}  // namespace qv
