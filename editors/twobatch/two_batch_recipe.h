#pragma once
// The Half/Full recipe editor: the shared recipe editor over two batch columns,
// Half and Full, with the choice between grinder values and a brew button below.
// The two-batch coffee editor is this window with the two-batch profile; the
// hot-tea editor is the same window with its own profile.
#include <array>
#include <memory>

#include "editors/batch_column.h"
#include "editors/recipe_editor.h"
#include "editors/twobatch/half_full_profile.h"
#include "editors/write/write_session.h"
#include "platform/controls.h"
#include "staging/capture.h"

namespace qv {

class FrmTwoBatchRecipe : public RecipeEditorWindow {
 public:
  static constexpr const char* kName = "frmTwoBatchRecipe";
  FrmTwoBatchRecipe();

  const HalfFullProfile& halfFull() const { return profile_; }

  // ---- header beyond the shared one (the three frames of the top band lie under
  // everything)
  Shape Shape1{*this, "Shape1"};
  Shape Shape2{*this, "Shape2"};
  Shape Shape3{*this, "Shape3"};
  Label Label3{*this, "Label3"};
  Image Image1{*this, "Image1"};
  Label lblLocked{*this, "lblLocked"};
  Label Label1{*this, "Label1"};
  Label Label2{*this, "Label2"};
  // The grinder editor only; nothing in the window shows it.
  CommandButton* cmdEasyPulse = nullptr;

  // ---- grid captions
  Label Label4{*this, "Label4"};
  Label Label5{*this, "Label5"};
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
  Label Label11{*this, "Label11"};
  Label lblDrip{*this, "lblDrip"};
  // The iced editors only.
  Label* lblDilutionVol = nullptr;
  Label* lblDilutionDly = nullptr;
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

  // ---- the batch columns
  BatchColumn SmallBatch;   // Half
  BatchColumn MediumBatch;  // Full
  // In BatchSize order: none, half, full (the shared list also has a large slot,
  // which this window never fills).
  std::array<OptionButton*, 3> batchOptions() { return {&optNoBatch, &optSmall, &optMedium}; }
  std::array<OptionButton*, 3> brewButtons() { return {&chkBrewA, &chkBrewB, &chkBrewC}; }

  // ---- window procedures
  void HideSmallBatch() { SmallBatch.hide(); }
  void ShowSmallBatch() { SmallBatch.show(); }
  void HideMediumBatch() { MediumBatch.hide(); }
  void ShowMediumBatch() { MediumBatch.show(); }

  // ---- commands other windows run
  bool cmdSave_Click() override;
  bool prepareSave() override;
  void cmdWrite_Click() override;
  void cmdRetreive_Click() override;
  bool resumeWriteAfterSave() override;

  RecipeWindowView recipeWindowView();

 protected:
  // Another Half/Full editor: the same window under its own profile.
  explicit FrmTwoBatchRecipe(const HalfFullProfile& profile);
  // A button of the profile's command column.
  CommandButton& command(std::string_view name);

 private:
  void layOut();
  void chkBrew_Click(OptionButton& chosen);
  void cmdAssignBrewButton_Click();

  const HalfFullProfile& profile_;
  std::unique_ptr<DedicatedFunnelSwitch> dedicatedFunnel_;
  // The write runs through this window's own port, timer, bar and status line;
  // none while the profile has no write.
  std::unique_ptr<WriteSession> writer_;
};

FrmTwoBatchRecipe& frmTwoBatchRecipe();

}  // namespace qv
