#pragma once
// A stand-in for the iced-coffee window, until the iced window class carries it:
// the shared recipe editor under the iced-coffee profile with the editor's two
// columns, its delay rows, the three brew-button options, and Save, Existing
// Recipes and Write on the editor's rows. It takes the editor's name, so the file
// window, the write's Save and the start-up button reach it as they will reach the
// window, and it is handed to staging as the iced-coffee view.
#include <memory>
#include <string>

#include "editors/dilution_delay_rules.h"
#include "editors/icedcoffee/iced_coffee_columns.h"
#include "editors/icedcoffee/iced_coffee_fields.h"
#include "editors/icedcoffee/iced_coffee_write.h"
#include "editors/recipe_editor.h"
#include "editors/write/write_session.h"
#include "platform/runtime.h"
#include "staging/recipe_view.h"

namespace qv::icedcoffeetest {

class IcedCoffeeStandIn : public RecipeEditorWindow {
 public:
  static constexpr const char* kName = kIcedCoffeeWindowName;

  BatchColumn SmallBatch{*this, kIcedCoffeeGrid, kIcedCoffeeHalfColumn};
  BatchColumn MediumBatch{*this, kIcedCoffeeGrid, kIcedCoffeeFullColumn};
  OptionButton chkBrewA{*this, "chkBrewA"};
  OptionButton chkBrewB{*this, "chkBrewB"};
  OptionButton chkBrewC{*this, "chkBrewC"};

  IcedCoffeeStandIn() : RecipeEditorWindow(kName, kIcedCoffeeEditorProfile) {
    Move(0, 0, 640, 560);
    txtName.Move(140, 100, 200, 21);
    txtNum.Move(400, 100, 60, 21);
    txtNum.setMaxLength(kIcedCoffeeIdentity.numberMaxLength);
    for (TextBox* t : {&txtNum, &txtName}) t->setLocked(true);
    optEnglish.Move(10, 10, 80, 20);
    optMetric.Move(10, 34, 80, 20);
    int left = 200;
    for (OptionButton* o : {&chkBrewA, &chkBrewB, &chkBrewC}) {
      o->setGroup("brew");
      o->setEnabled(false);
      o->Move(left, 500, 20, 20);
      left += 60;
    }
    finishDesign({&SmallBatch, &MediumBatch}, nullptr, nullptr, {}, {});
    writer_ = std::make_unique<WriteSession>(kIcedCoffeeWrite, WriterControls{*this, MSComm1, Timer1, progBar, lblPrompt2});
  }

  // The toggle between the two ways the recipe carries the grinder section.
  void brewButtonMode(bool on) {
    for (OptionButton* o : {&chkBrewA, &chkBrewB, &chkBrewC}) o->setEnabled(on);
    for (BatchColumn* c : {&SmallBatch, &MediumBatch})
      for (BatchRole r : {BatchRole::Gate, BatchRole::CleanOut}) c->box(r).setEnabled(!on);
  }

  RecipeWindowView view() {
    return RecipeWindowView{txtNum,
                            txtName,
                            Check1,
                            optEnglish,
                            optMetric,
                            {&optNoBatch, &optSmall, &optMedium, nullptr},
                            {&SmallBatch, &MediumBatch, nullptr},
                            {&chkBrewA, &chkBrewB, &chkBrewC}};
  }

  void cmdSave_Click() override { saveRecipe(*this, kIcedCoffeeFiles); }
  void cmdWrite_Click() override { writer_->write(); }
  void cmdRetreive_Click() override { showExistingRecipes(*this, kIcedCoffeeFiles); }
  bool resumesWriteOnActivation() override { return writer_->resumesOnActivation(); }

 private:
  std::unique_ptr<WriteSession> writer_;
};

inline IcedCoffeeStandIn& standIn() { return form<IcedCoffeeStandIn>(); }

// Makes the stand-in known by the editor's name and hands it to staging for the
// length of a test.
class StandInSupplied {
 public:
  StandInSupplied() {
    registerFormClass<IcedCoffeeStandIn>();
    previous_ = supplyRecipeView(RecipeEditorKind::IcedCoffee, [] { return standIn().view(); });
  }
  ~StandInSupplied() { supplyRecipeView(RecipeEditorKind::IcedCoffee, previous_); }
  StandInSupplied(const StandInSupplied&) = delete;
  StandInSupplied& operator=(const StandInSupplied&) = delete;

 private:
  RecipeViewSource previous_ = nullptr;
};

}  // namespace qv::icedcoffeetest
