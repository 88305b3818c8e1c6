#pragma once
// The Half/Full recipe editor: a header (number, name, LOCK, units, the batch of a
// dedicated-funnel tag, the commands and two status lines) over two batch columns,
// Half and Full, with the choice between grinder values and a brew button below.
// The two-batch coffee editor is this window with the two-batch profile; the
// hot-tea editor is the same window with its own profile.
#include <array>

#include "editors/batch_column.h"
#include "editors/twobatch/half_full_profile.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "staging/capture.h"

namespace qv {

class FrmTwoBatchRecipe : public Form {
 public:
  static constexpr const char* kName = "frmTwoBatchRecipe";
  FrmTwoBatchRecipe();

  const HalfFullProfile& profile() const { return profile_; }

  // ---- header (the three frames of the top band lie under everything)
  Shape Shape1{*this, "Shape1"};
  Shape Shape2{*this, "Shape2"};
  Shape Shape3{*this, "Shape3"};
  Label Label3{*this, "Label3"};
  Image Image1{*this, "Image1"};
  CheckBox Check1{*this, "Check1"};
  Label lblLocked{*this, "lblLocked"};
  OptionButton optEnglish{*this, "optEnglish"};
  OptionButton optMetric{*this, "optMetric"};
  Label lblBatch{*this, "lblBatch"};
  OptionButton optNoBatch{*this, "optNoBatch"};
  Label lblNoBatch{*this, "lblNoBatch"};
  OptionButton optSmall{*this, "optSmall"};
  Label lblBatchSmall{*this, "lblBatchSmall"};
  OptionButton optMedium{*this, "optMedium"};
  Label lblBatchMedium{*this, "lblBatchMedium"};
  Label Label1{*this, "Label1"};
  TextBox txtName{*this, "txtName"};
  Label Label2{*this, "Label2"};
  TextBox txtNum{*this, "txtNum"};
  Label lblPrompt{*this, "lblPrompt"};
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdWrite{*this, "cmdWrite"};
  CommandButton cmdPrint{*this, "cmdPrint"};
  CommandButton cmdRetreive{*this, "cmdRetreive"};
  // The grinder editor only; nothing in the window shows it.
  CommandButton* cmdEasyPulse = nullptr;

  // ---- grid captions
  Label Label4{*this, "Label4"};
  Label Label5{*this, "Label5"};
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
  Label Label11{*this, "Label11"};
  Label lblDrip{*this, "lblDrip"};
  // The grinder editor only.
  Label* lblGrindGate = nullptr;
  Label* lblGrindCln = nullptr;

  // ---- grinder values or a brew button (in the grinder editor "Grinder Functions"
  // lies under the toggle)
  Label* Label7 = nullptr;
  CommandButton cmdAssignBrewButton{*this, "cmdAssignBrewButton"};
  Frame Frame1{*this, "Frame1"};
  OptionButton chkBrewA{*this, "chkBrewA"};
  OptionButton chkBrewB{*this, "chkBrewB"};
  OptionButton chkBrewC{*this, "chkBrewC"};
  Label lblBrewA{*this, "lblBrewA"};
  Label lblBrewB{*this, "lblBrewB"};
  Label lblBrewC{*this, "lblBrewC"};

  // ---- footer and the write's machinery
  Label lblPrompt2{*this, "lblPrompt2"};
  ProgressBar progBar{*this, "progBar"};
  Timer Timer1{*this, "Timer1"};
  MSComm MSComm1{*this, "MSComm1"};

  // ---- the batch columns
  BatchColumn SmallBatch;   // Half
  BatchColumn MediumBatch;  // Full
  std::array<BatchColumn*, 2> columns() { return {&SmallBatch, &MediumBatch}; }
  // In BatchSize order: none, half, full.
  std::array<OptionButton*, 3> batchOptions() { return {&optNoBatch, &optSmall, &optMedium}; }
  std::array<OptionButton*, 3> brewButtons() { return {&chkBrewA, &chkBrewB, &chkBrewC}; }

  // ---- window procedures
  void HideSmallBatch() { SmallBatch.hide(); }
  void ShowSmallBatch() { SmallBatch.show(); }
  void HideMediumBatch() { MediumBatch.hide(); }
  void ShowMediumBatch() { MediumBatch.show(); }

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

  RecipeWindowView recipeWindowView();

 protected:
  // Another Half/Full editor: the same window under its own profile.
  explicit FrmTwoBatchRecipe(const HalfFullProfile& profile);
  // A button of the profile's command column.
  CommandButton& command(std::string_view name);

 private:
  void layOut();
  void layOutDedicatedFunnel();
  void Check1_Click();
  void optEnglish_Click();
  void optMetric_Click();
  void batchOption_Click(int batch);
  void chkBrew_Click(OptionButton& chosen);
  void cmdAssignBrewButton_Click();
  void cmdPrint_Click();
  void cmdRetreive_Click();

  const HalfFullProfile& profile_;
};

FrmTwoBatchRecipe& frmTwoBatchRecipe();

}  // namespace qv
