// The two-batch coffee editor as a window: its column tables, activation, unit
// switch, dedicated-funnel layout, the grinder or brew-button toggle, closing
// question and keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editors/twobatch/two_batch_recipe.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmTwoBatchRecipe";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kTitle = "ZELK Quorvane System";

// Stages units and command but does not show the window, as several tests must change the staged
// record or a box before activation reads them.
class TwoBatchWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
  }
  FrmTwoBatchRecipe& ed() { return frmTwoBatchRecipe(); }
  void show() {
    drv.run([] { frmTwoBatchRecipe().Show(); });
  }
  // True when each control in the set has the wanted visibility. An empty set also gives true, so
  // the result means something only for a set that has controls.
  static bool allVisible(const std::vector<Control*>& set, bool visible) {
    for (Control* c : set)
      if (c->Visible() != visible) return false;
    return true;
  }
  Driver drv;
};

// A few rows of the tables where the two columns or this editor's limits differ.
struct DesignCase {
  const char* box;
  const char* text;
  int maxLength;
  const char* toolTip;
};

// Checks the window as first shown, with English units and a recipe command. The rows pick boxes
// from both columns, so a value entered in the wrong column's table shows up.
TEST_F(TwoBatchWindow, AFreshWindowHasItsDesignState) {
  show();
  EXPECT_EQ(ed().Caption(), "ZELK Quorvane Recipe System");
  for (const DesignCase& d :
       {DesignCase{"txtNum", "", 3, "Enter A Number Between 1 and 999"}, DesignCase{"txtName", "", 16, ""},
        DesignCase{"txtMedVol", "64.0", 5, ""}, DesignCase{"txtMedLiters", "2.00", 6, ""},
        DesignCase{"txtMedByp", "0", 2, ""}, DesignCase{"txtSmallDripMin", "1", 1, ""},
        DesignCase{"txtMedDripSec", "30", 2, ""}, DesignCase{"txtMediumBrewMin", "0", 2, ""},
        DesignCase{"txtSmallGate", "2.4", 4, ""}, DesignCase{"txtMedGate", "5.1", 4, ""},
        DesignCase{"txtMedCln", "10", 2, ""}, DesignCase{"txtMedPulsLOn", "OFF", 0, "Double Click To Set Time"}}) {
    // Taken as a TextBox because the length limit is checked along with the text and the tooltip.
    const auto& box = drv.get<TextBox>(kEd, d.box);
    EXPECT_EQ(box.Text(), d.text) << d.box;
    EXPECT_EQ(box.MaxLength(), d.maxLength) << d.box;
    EXPECT_EQ(box.ToolTipText(), d.toolTip) << d.box;
  }
  for (auto [button, caption, tip] :
       {std::tuple{"cmdSmallPuls", "Set Half Pulse Brew Times", "Click To Set Pulse Brew Time"},
        std::tuple{"cmdMediumEasyPulse", "Set Full Brew Time", "Click To Set PreInfusion Time"},
        std::tuple{"cmdMedPre", "Set Full PreInfusion Times", "Click To Set PreInfusion Time"}}) {
    EXPECT_EQ(drv.text(kEd, button), caption);
    EXPECT_EQ(ed().control(button)->ToolTipText(), tip);
  }
  EXPECT_EQ(drv.text(kEd, "Label4"), "Half");
  EXPECT_EQ(drv.text(kEd, "Label5"), "Full");
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), "Assign Brew Buttons / Enter Grinder Info");
  // These wait for a recipe name, which is still empty; retrieving needs none and is enabled.
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_FALSE(drv.enabled(kEd, b)) << b;
  EXPECT_TRUE(drv.enabled(kEd, "cmdRetreive")) << "activation with a recipe command";
  for (const char* o : {"chkBrewA", "chkBrewB", "chkBrewC"}) {
    EXPECT_FALSE(drv.enabled(kEd, o));
    EXPECT_EQ(drv.value(kEd, o), 0);
  }
  for (const char* hidden : {"cmdEasyPulse", "optNoBatch", "lblBatch", "txtSmallLiters"})
    EXPECT_FALSE(drv.visible(kEd, hidden)) << hidden;
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtName");
  // Filling in the design values and activating must not count as an edit, or closing an untouched
  // window would ask to save.
  EXPECT_FALSE(drv.changed(kEd));

  // Everything lies inside the client area.
  for (Control* c : ed().controls()) {
    // Timer and comm controls take no place on the screen, so their position is not checked.
    if (c->kind() == ControlKind::Timer || c->kind() == ControlKind::Comm) continue;
    // The absolute rectangle is used so that a control inside a frame is measured from the window
    // and not from its frame.
    const Rect r = c->absoluteRect();
    EXPECT_LE(r.left + r.width, 581) << c->name();
    EXPECT_LE(r.top + r.height, 583) << c->name();
  }
}

// An "OFF" volume hides the rest of its column, but the volume box stays so that the user can see
// the state. Only that column is affected: the Full column remains visible.
TEST_F(TwoBatchWindow, ActivationHidesAColumnWhoseVolumeIsOffButNotItsVolumeBox) {
  drv.run([&] {
    ed().SmallBatch.box(R::VolumeOunces).setText("OFF");
    // Writing the box from code marks the recipe changed. Clearing the flag here lets the later
    // check show that activation itself changes nothing.
    drv.setChanged(kEd, false);  // as a loader leaves it
  });
  show();
  EXPECT_TRUE(allVisible(ed().SmallBatch.columnSet(), false));
  EXPECT_TRUE(drv.visible(kEd, "txtSmallVol"));
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "OFF");
  EXPECT_TRUE(allVisible(ed().MediumBatch.columnSet(), true));
  EXPECT_FALSE(drv.changed(kEd));

  // The switch carries "OFF" across and converts nothing.
  drv.click(kEd, "optMetric");
  EXPECT_EQ(modPellicor().Units, kUnitsMetric);
  EXPECT_EQ(drv.text(kEd, "lblVol"), "Brew Liters");
  EXPECT_EQ(drv.text(kEd, "txtSmallLiters"), "OFF");
  EXPECT_EQ(drv.text(kEd, "txtMedLiters"), "2.00");
  EXPECT_FALSE(drv.visible(kEd, "txtMedVol"));
  EXPECT_TRUE(drv.changed(kEd));

  // Showing the column waits while either volume box reads "OFF".
  drv.run([&] {
    // The liters box now holds a number while the ounce box still reads "OFF", so the call must
    // leave the column hidden.
    ed().SmallBatch.box(R::VolumeLiters).setText("1.00");
    ed().ShowSmallBatch();
  });
  EXPECT_TRUE(allVisible(ed().SmallBatch.columnSet(), false));
}

struct DedicatedCase {
  const char* label;
  // Without a value the test leaves BatchSize as the new record has it, and the expected choice is
  // the same as for 0.
  std::optional<Variant> batchSize;  // nullopt: never set
  const char* selected;              // nullptr: no option
};

class TwoBatchDedicatedLayout : public TwoBatchWindow, public ::testing::WithParamInterface<DedicatedCase> {};

// Both the command and the batch size are staged before the window is shown, and the options must
// follow them. The layout must also lock the recipe and hide both columns without marking it
// changed.
TEST_P(TwoBatchDedicatedLayout, ShowsOnlyTheTagFields) {
  const DedicatedCase& tc = GetParam();
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  // Starts from the unlocked letter, so the "L" found afterwards must come from the layout.
  modPellicor().LockLetter = " ";
  if (tc.batchSize) modPellicor().BatchSize = *tc.batchSize;
  // As the selector's Dedicated Funnel button shows it.
  drv.run([] {
    frmTwoBatchRecipe().showAs(kTagCommandDedicatedFunnel);
    frmTwoBatchRecipe().Show();
  });
  for (const char* o : {"optNoBatch", "optSmall", "optMedium"}) {
    EXPECT_TRUE(drv.visible(kEd, o));
    EXPECT_FALSE(ed().control(o)->TabStop());
    // The && comes before the ?:, so a null selected gives 0 and is never compared with a string.
    EXPECT_EQ(drv.value(kEd, o), tc.selected && std::string(o) == tc.selected ? 1 : 0) << o;
  }
  // A chosen batch deselects the units option: the five share one group.
  EXPECT_EQ(drv.value(kEd, "optEnglish"), tc.selected ? 0 : 1);
  EXPECT_EQ(drv.value(kEd, "Check1"), 1);
  EXPECT_FALSE(drv.enabled(kEd, "Check1"));
  EXPECT_EQ(modPellicor().LockLetter, "L");
  // The volume boxes are not part of columnSet(), as the "OFF" test shows, so they are checked one
  // by one.
  for (BatchColumn* c : ed().columns()) {
    EXPECT_TRUE(allVisible(c->columnSet(), false));
    EXPECT_FALSE(c->box(R::VolumeOunces).Visible());
    EXPECT_FALSE(c->box(R::VolumeLiters).Visible());
  }
  for (const char* hidden : {"optEnglish", "optMetric", "cmdEasyPulse"}) EXPECT_FALSE(drv.visible(kEd, hidden));
  for (const char* shown : {"txtNum", "txtName", "lblBatch", "lblNoBatch", "lblBatchSmall", "lblBatchMedium", "Frame1",
                            "chkBrewA", "cmdAssignBrewButton", "cmdSave", "cmdRetreive", "Label4"})
    EXPECT_TRUE(drv.visible(kEd, shown)) << shown;
  EXPECT_FALSE(drv.changed(kEd));
}

// Values outside 0 to 2, here -1 and 3, select no option and leave the units option on. The labels
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EachBatchSize, TwoBatchDedicatedLayout,
                         ::testing::Values(DedicatedCase{"NotChosen", Variant(-1), nullptr},
                                           DedicatedCase{"None", Variant(0), "optNoBatch"},
                                           DedicatedCase{"Half", Variant(1), "optSmall"},
                                           DedicatedCase{"Full", Variant(2), "optMedium"},
                                           DedicatedCase{"NoThirdBatch", Variant(3), nullptr},
                                           DedicatedCase{"NeverSet", std::nullopt, "optNoBatch"}),
                         [](const ::testing::TestParamInfo<DedicatedCase>& p) { return std::string(p.param.label); });

// Both layouts are needed: the batch options are shown for a dedicated funnel, where the lock box
// is disabled, while in a recipe the user can switch the lock.
TEST_F(TwoBatchWindow, BatchOptionsAndLockBoxMarkTheRecipeChanged) {
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  modPellicor().BatchSize = Variant(-1);
  drv.run([] {
    frmTwoBatchRecipe().showAs(kTagCommandDedicatedFunnel);
    frmTwoBatchRecipe().Show();
  });
  drv.click(kEd, "optSmall");
  EXPECT_TRUE(modPellicor().BatchSize.equals(1));
  EXPECT_TRUE(drv.changed(kEd));

  modPellicor().TagCommand = kTagCommandRecipe;
  drv.run([&] {
    // The click on the batch option has set the flag, and an edited window asks about saving when
    // it closes, so it is cleared before the unload.
    drv.setChanged(kEd, false);
    frmTwoBatchRecipe().Unload();
    frmTwoBatchRecipe().Show();
  });
  drv.click(kEd, "Check1");
  EXPECT_EQ(modPellicor().LockLetter, "L");
  EXPECT_TRUE(drv.changed(kEd));
  drv.click(kEd, "Check1");
  EXPECT_EQ(modPellicor().LockLetter, " ");
}

// The toggle disables the grinder boxes without emptying them and enables the brew buttons, then
// does the reverse.
TEST_F(TwoBatchWindow, TheToggleSwitchesBetweenGrinderValuesAndABrewButton) {
  show();
  auto grinderBoxesEnabled = [&] {
    std::vector<bool> e;
    for (const char* b : {"txtSmallGate", "txtMedGate", "txtSmallCln", "txtMedCln"}) e.push_back(drv.enabled(kEd, b));
    return e;
  };
  drv.fill(kEd, "txtSmallGate", "3.3");
  // Typing the gate value has set the flag; clearing it lets the check below show that the toggle
  // marks the recipe by itself.
  drv.setChanged(kEd, false);
  drv.click(kEd, "cmdAssignBrewButton");
  EXPECT_EQ(grinderBoxesEnabled(), std::vector<bool>(4, false));
  for (const char* o : {"chkBrewA", "chkBrewB", "chkBrewC"}) EXPECT_TRUE(drv.enabled(kEd, o));
  EXPECT_TRUE(drv.changed(kEd));

  drv.click(kEd, "chkBrewA");
  drv.click(kEd, "chkBrewC");
  // The boxes exclude each other like options: choosing C clears A. The outer parentheses keep the
  // commas in the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<int>{drv.value(kEd, "chkBrewA"), drv.value(kEd, "chkBrewB"), drv.value(kEd, "chkBrewC")}),
            (std::vector<int>{0, 0, 1}));
  EXPECT_TRUE(drv.value(kEd, "optEnglish")) << "the brew buttons are a group of their own";

  // Back: no option left, the large grind slot cleared, the boxes as they were.
  modPellicor().LargeGrindTime = kBrewButtonC;
  // Brew button C was staged just before, so finding kBrewButtonNone afterwards proves that
  // switching back clears the slot.
  drv.click(kEd, "cmdAssignBrewButton");
  EXPECT_EQ(grinderBoxesEnabled(), std::vector<bool>(4, true));
  for (const char* o : {"chkBrewA", "chkBrewB", "chkBrewC"}) {
    EXPECT_FALSE(drv.enabled(kEd, o));
    EXPECT_EQ(drv.value(kEd, o), 0);
  }
  EXPECT_EQ(modPellicor().LargeGrindTime, kBrewButtonNone);
  EXPECT_EQ(drv.text(kEd, "txtSmallGate"), "3.3");
}

// Yes starts a save, and since that save is refused the window must not close and lose the
// entries. No unloads the window and resets the staged lock letter to a blank.
TEST_F(TwoBatchWindow, ClosingWithUnsavedChangesAsksAndYesKeepsTheWindow) {
  show();
  drv.click(kEd, "Check1");
  // Two boxes come up during one close, so both are announced beforehand in the order they appear.
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbYes);
  // The save runs and stops at the number box a new recipe has not filled yet.
  drv.expectBox("Please Enter a Coffee Number From 1 To 998", kTitle);
  drv.close(kEd);
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.value(kEd, "Check1"), 1) << "the contents stay";

  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd));
  EXPECT_EQ(modPellicor().LockLetter, " ");
}

// Follows the keyboard path through name, number, Half column, Full column, commands and units.
// Enter also runs the rules for leaving a box: the name turns to capitals and 7 becomes "007".
TEST_F(TwoBatchWindow, EnterMovesOnLikeTabFromHalfIntoFull) {
  show();
  drv.fill(kEd, "txtName", "Dark");
  drv.enter();
  EXPECT_EQ(drv.text(kEd, "txtName"), "DARK");
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtNum");
  drv.typeKeys("7");
  drv.enter();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "007");

  // Jumps to the last box of the Half column, as only the step into the Full column is of
  // interest.
  drv.focus(kEd, "txtSmallCln");
  drv.enter();
  EXPECT_EQ(drv.text(kEd, "txtSmallCln"), "10");
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.txtMedVol");

  // Past the Full column the commands follow (the name has enabled them), then the units.
  drv.focus(kEd, "txtMedCln");
  for (const char* command : {"cmdPrint", "cmdWrite", "cmdSave", "cmdRetreive"}) {
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string("frmTwoBatchRecipe.") + command);
  }
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.optEnglish");
  // The units take one stop: the next Tab passes over optMetric.
  drv.tab();
  EXPECT_EQ(drv.focused(), "frmTwoBatchRecipe.cmdAssignBrewButton");
}

TEST_F(TwoBatchWindow, PrintClearsTheDrawingThenPrintsTheWindow) {
  show();
  // The recipe has no name yet, so the button would still be disabled and the click could not be
  // tried.
  drv.run([&] { ed().cmdPrint.setEnabled(true); });
  // Remembers the count so that the test looks only at what this click adds.
  const auto before = drv.host().printed().size();
  drv.click(kEd, "cmdPrint");
  const auto& printed = drv.host().printed();
  // An ASSERT, because the next lines index these two entries and must not run if they are absent.
  // Their order matters too: the drawing is cleared before the window is printed.
  ASSERT_EQ(printed.size(), before + 2);
  EXPECT_EQ(printed[before], "cls frmTwoBatchRecipe");
  EXPECT_EQ(printed[before + 1], "frmTwoBatchRecipe");
}

}  // namespace
}  // namespace qv
