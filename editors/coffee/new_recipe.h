#pragma once
// The three-batch coffee recipe editor: a header (number, name, LOCK, units, the
// batch of a dedicated-funnel tag, the commands and two status lines) over three
// batch columns, Small, Medium and Large.
#include <array>

#include "editors/batch_column.h"
#include "editors/coffee/coffee_write.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

class FrmNewRecipe : public Form {
 public:
  static constexpr const char* kName = "frmNewRecipe";
  FrmNewRecipe();

  // ---- header
  Label Label3{*this, "Label3"};
  Image Image1{*this, "Image1"};
  Label Label11{*this, "Label11"};
  CheckBox Check1{*this, "Check1"};
  Label lblLocked{*this, "lblLocked"};
  OptionButton optEnglish{*this, "optEnglish"};
  OptionButton optMetric{*this, "optMetric"};
  Label Label1{*this, "Label1"};
  TextBox txtName{*this, "txtName"};
  Label Label2{*this, "Label2"};
  TextBox txtNum{*this, "txtNum"};
  Label lblBatch{*this, "lblBatch"};
  OptionButton optNoBatch{*this, "optNoBatch"};
  Label lblNoBatch{*this, "lblNoBatch"};
  OptionButton optSmall{*this, "optSmall"};
  Label lblBatchSmall{*this, "lblBatchSmall"};
  OptionButton optMedium{*this, "optMedium"};
  Label lblBatchMedium{*this, "lblBatchMedium"};
  OptionButton optLarge{*this, "optLarge"};
  Label lblBatchLarge{*this, "lblBatchLarge"};
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdWrite{*this, "cmdWrite"};
  CommandButton cmdPrint{*this, "cmdPrint"};
  CommandButton cmdRetreive{*this, "cmdRetreive"};
  CommandButton cmdEasyPulse{*this, "cmdEasyPulse"};
  Label lblPrompt{*this, "lblPrompt"};

  // ---- grid captions
  Label Label4{*this, "Label4"};
  Label Label5{*this, "Label5"};
  Label Label6{*this, "Label6"};
  Label Label8{*this, "Label8"};
  Label lblVol{*this, "lblVol"};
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

  // ---- footer and the write's machinery
  Label lblPrompt2{*this, "lblPrompt2"};
  ProgressBar progBar{*this, "progBar"};
  Timer Timer1{*this, "Timer1"};
  MSComm MSComm1{*this, "MSComm1"};
  WriteSession writer{kCoffeeWrite, {*this, MSComm1, Timer1, progBar, lblPrompt2}};

  // ---- the batch columns
  BatchColumn SmallBatch;
  BatchColumn MediumBatch;
  BatchColumn LargeBatch;
  std::array<BatchColumn*, 3> columns() { return {&SmallBatch, &MediumBatch, &LargeBatch}; }
  // In BatchSize order: none, small, medium, large.
  std::array<OptionButton*, 4> batchOptions() { return {&optNoBatch, &optSmall, &optMedium, &optLarge}; }

  // ---- window procedures
  void HideSmallBatch() { SmallBatch.hide(); }
  void HideMediumBatch() { MediumBatch.hide(); }
  void HideLargeBatch() { LargeBatch.hide(); }
  void ShowSmallBatch() { SmallBatch.show(); }
  void ShowMediumBatch() { MediumBatch.show(); }
  void ShowLargeBatch() { LargeBatch.show(); }

  // ---- commands other windows run
  void cmdSave_Click();
  void cmdWrite_Click();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_Terminate() override;
  void Form_GotFocus() override;

 private:
  void layOutDedicatedFunnel();
  void Check1_Click();
  void optEnglish_Click();
  void optMetric_Click();
  void batchOption_Click(int batch);
  void cmdPrint_Click();
  void cmdRetreive_Click();
};

FrmNewRecipe& frmNewRecipe();

}  // namespace qv
