// The three-batch coffee editor as a window: its columns, activation, unit switch,
// dedicated-funnel layout, closing question and keyboard.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "editors/hottea/hot_tea_recipe.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "editors/icedtea/iced_tea_recipe.h"
#include "editors/twobatch/two_batch_recipe.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmNewRecipe";

// Another window to switch to and back.
class FrmElsewhere : public Form {
 public:
  static constexpr const char* kName = "frmElsewhere";
  TextBox txtAny{*this, "txtAny"};
  FrmElsewhere() : Form(kName) {}
};

// Units and tag command live in a module shared with the other windows, so both are set to a known
// state before the editor is first used.
class CoffeeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;  // as the start-up window leaves it
    modPellicor().TagCommand = kTagCommandRecipe;
  }
  // Asked for at each use instead of being stored, because an unloaded editor starts afresh the
  // next time it is called for.
  FrmNewRecipe& ed() { return frmNewRecipe(); }
  void show() {
    drv.run([] { frmNewRecipe().Show(); });
  }
  void set(TextBox& box, const char* text) {
    drv.run([&] { box.setText(text); });
  }
  // True only if every control in the set agrees with the flag, so passing false means "none is
  // visible", not "some are hidden". An empty set passes, which is why the size of a column is
  // checked elsewhere.
  static bool allVisible(const std::vector<Control*>& set, bool visible) {
    for (Control* c : set)
      if (c->Visible() != visible) return false;
    return true;
  }
  Driver drv;
};

// The controls of one brew mode lie on each other on purpose: the mode button over
// the display boxes, each display box over its time pair.
std::vector<std::set<Control*>> stacks(const BatchColumn& c) {
  auto group = [&](std::initializer_list<R> roles) {
    std::set<Control*> s;
    for (R r : roles) s.insert(c.control(r));
    return s;
  };
  return {group({R::VolumeOunces, R::VolumeLiters}),
          group({R::PulseButton, R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnColon,
                 R::PulseFirstOnSec, R::PulseOffDisplay, R::PulseOffMin, R::PulseOffColon, R::PulseOffSec,
                 R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnColon, R::PulseLastOnSec}),
          group({R::EasyPulseButton, R::EasyPulseDisplay, R::BrewMin, R::BrewColon, R::BrewSec}),
          group({R::PreButton, R::PreOnDisplay, R::PreOnMin, R::PreOnColon, R::PreOnSec, R::PreOffDisplay,
                 R::PreOffMin, R::PreOffColon, R::PreOffSec})};
}

bool overlap(const Rect& a, const Rect& b) {
  // The comparisons are strict, so neighbours that merely touch do not count: a box from 0 to 10
  // and one starting at 10 are apart.
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

TEST_F(CoffeeWindow, ColumnsAreLaidOutAsDisplayBoxesOverPairsAndButtonsOverDisplays) {
  // The editor is created but not shown, so the checks below see the layout as designed, before an
  // activation has changed anything.
  drv.run([&] { ed(); });
  for (BatchColumn* c : ed().columns()) {
    // A fixed count notices a control dropped from the set, which the visibility checks over that
    // set would miss.
    EXPECT_EQ(c->columnSet().size(), 33u);
    struct Pair {
      R display, minutes, seconds;
    };
    for (Pair p : {Pair{R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec},
                   Pair{R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec},
                   Pair{R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec},
                   Pair{R::EasyPulseDisplay, R::BrewMin, R::BrewSec}, Pair{R::PreOnDisplay, R::PreOnMin, R::PreOnSec},
                   Pair{R::PreOffDisplay, R::PreOffMin, R::PreOffSec}}) {
      // The display box starts as a locked, disabled "OFF". Its time pair is disabled too, so a
      // time can be entered only after the mode has been chosen.
      const TextBox& d = c->box(p.display);
      const Rect m = c->box(p.minutes).rect();
      const Rect s = c->box(p.seconds).rect();
      EXPECT_EQ(d.Text(), "OFF");
      EXPECT_TRUE(d.Locked());
      EXPECT_EQ(d.Alignment(), Align::Center);
      EXPECT_FALSE(d.Enabled());
      EXPECT_FALSE(c->box(p.minutes).Enabled());
      EXPECT_EQ(d.ToolTipText(), "Double Click To Set Time");
      // The display starts where the minutes box starts and ends where the seconds box ends, so it
      // hides the pair and the colon between them completely.
      EXPECT_EQ(d.Left(), m.left) << d.name();
      EXPECT_EQ(d.Left() + d.Width(), s.left + s.width) << d.name();
      EXPECT_EQ(d.Top(), m.top);
      EXPECT_EQ(d.Height(), m.height);
    }
    // Each mode button covers its display boxes.
    for (auto [button, first, last] :
         {std::tuple{R::PulseButton, R::PulseFirstOnDisplay, R::PulseLastOnDisplay},
          std::tuple{R::EasyPulseButton, R::EasyPulseDisplay, R::EasyPulseDisplay},
          std::tuple{R::PreButton, R::PreOnDisplay, R::PreOffDisplay}}) {
      // Easy Pulse has a single display box, so there first and last are the same control.
      const Rect b = c->button(button).rect();
      const Rect top = c->box(first).rect();
      const Rect bottom = c->box(last).rect();
      // From above the first display to below the last, which also covers the gaps between them.
      EXPECT_LE(b.top, top.top);
      EXPECT_GE(b.top + b.height, bottom.top + bottom.height);
      EXPECT_EQ(b.left, top.left);
      EXPECT_EQ(b.width, top.width);
    }
  }

  // Everything fits in the window; buttons are tall enough to read.
  constexpr int kFrameAllowance = 30;  // title bar and borders of the outer size
  for (Control* c : ed().controls()) {
    // Timers and serial ports have no face on the window, so size and position say nothing about
    // them.
    if (c->kind() == ControlKind::Timer || c->kind() == ControlKind::Comm) continue;
    // Measured against the window, so a control inside a container is judged by where it really
    // appears.
    const Rect r = c->absoluteRect();
    EXPECT_GT(r.width, 0) << c->name();
    EXPECT_GE(r.left, 0) << c->name();
    EXPECT_LE(r.left + r.width, ed().Width()) << c->name();
    EXPECT_LE(r.top + r.height, ed().Height() - kFrameAllowance) << c->name();
    if (c->kind() == ControlKind::CommandButton) {
      EXPECT_GE(r.height, 26) << c->name();
    }
  }

  // Nothing else lies on anything: a legible window.
  std::vector<std::set<Control*>> allowed;
  for (BatchColumn* c : ed().columns())
    for (auto& s : stacks(*c)) allowed.push_back(s);
  const auto& all = ed().controls();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Starting behind i takes each pair once and does not compare a control with itself.
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      Control* a = all[i];
      Control* b = all[j];
      if (a->Width() == 0 || b->Width() == 0 || !overlap(a->rect(), b->rect())) continue;
      bool ok = false;
      // One single stack has to contain both controls. Being in two different stacks is not
      // enough, so a pulse box lying on a pre-infusion box is still reported.
      for (auto& s : allowed) ok = ok || (s.count(a) && s.count(b));
      EXPECT_TRUE(ok) << a->name() << " overlaps " << b->name();
    }
  }

  // The covered time boxes cannot be reached until their mode is set.
  show();
  // The try calls report whether the click could reach the control, so a covered or disabled box
  // gives false and does not stop the test.
  EXPECT_FALSE(drv.tryClick(kEd, "txtFSmallOnPulsMin"));
  EXPECT_FALSE(drv.tryDblClick(kEd, "txtSmPulsFOn")) << "the mode button lies over it";
}

TEST_F(CoffeeWindow, ShowingAFreshEditorKeepsItsDesignAndEnablesExistingRecipes) {
  show();
  EXPECT_EQ(ed().Caption(), "ZELK Quorvane Recipe System");
  EXPECT_TRUE(drv.visible(kEd, "txtSmallVol"));
  EXPECT_FALSE(drv.visible(kEd, "txtSmallLiters"));
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "128.0");
  EXPECT_EQ(drv.text(kEd, "txtLgDripMin"), "2");
  // A fresh editor has nothing to save, write or print yet, while opening an existing recipe is
  // possible at once.
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_FALSE(drv.enabled(kEd, b)) << b;
  EXPECT_TRUE(drv.enabled(kEd, "cmdRetreive"));
  EXPECT_FALSE(drv.visible(kEd, "cmdEasyPulse"));
  EXPECT_FALSE(drv.visible(kEd, "optLarge"));
  EXPECT_EQ(drv.focused(), "frmNewRecipe.txtName");
  // Showing the window sets boxes and options itself; none of that may count as an edit, or
  // closing an untouched editor would ask about saving.
  EXPECT_FALSE(drv.changed(kEd));
}

TEST_F(CoffeeWindow, ActivationInMetricWithAnOffLitersBoxHidesThatColumn) {
  modPellicor().Units = kUnitsMetric;
  drv.run([&] {
    // Set before the window is shown, so it is the activation that has to notice the "OFF" and
    // hide the column.
    ed().SmallBatch.box(R::VolumeLiters).setText("OFF");
    drv.setChanged(kEd, false);  // as a loader leaves it
  });
  show();
  EXPECT_TRUE(ed().optMetric.Value());
  EXPECT_FALSE(ed().optEnglish.Value());
  EXPECT_EQ(drv.text(kEd, "lblVol"), "Brew Liters");
  for (BatchColumn* c : ed().columns()) {
    // The liters box is shown even for the batch that is off. Volume boxes are not in the column
    // set, so the "OFF" stays in sight while the rest of the column goes.
    EXPECT_TRUE(c->box(R::VolumeLiters).Visible());
    EXPECT_FALSE(c->box(R::VolumeOunces).Visible());
  }
  EXPECT_TRUE(allVisible(ed().SmallBatch.columnSet(), false));
  EXPECT_TRUE(allVisible(ed().MediumBatch.columnSet(), true));
  EXPECT_FALSE(drv.changed(kEd));
}

TEST_F(CoffeeWindow, SwitchingToEnglishCarriesOffFromTheLitersBox) {
  modPellicor().Units = kUnitsMetric;
  drv.run([&] { ed().MediumBatch.box(R::VolumeLiters).setText("OFF"); });
  show();
  // Here the user switches the unit, so the shared units change with it and the recipe counts as
  // changed, unlike a switch made by an activation.
  drv.click(kEd, "optEnglish");
  EXPECT_EQ(modPellicor().Units, kUnitsEnglish);
  EXPECT_EQ(drv.text(kEd, "lblVol"), "Brew Ounces");
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "OFF");
  EXPECT_TRUE(drv.visible(kEd, "txtMedVol"));
  EXPECT_FALSE(drv.visible(kEd, "txtMedLiters"));
  EXPECT_TRUE(allVisible(ed().MediumBatch.columnSet(), false));
  // Numbers are not converted. The liters box holds 2.00, which would be about 67.6 ounces, yet
  // the ounces box keeps its own 64.0.
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "64.0");
  EXPECT_EQ(drv.text(kEd, "txtLgVol"), "192.0");
  EXPECT_TRUE(allVisible(ed().LargeBatch.columnSet(), true));
  EXPECT_TRUE(drv.changed(kEd));

  // And back: the metric switch carries "OFF" the other way and converts nothing.
  drv.click(kEd, "optMetric");
  // The reverse direction behaves alike: 64.0 ounces would be about 1.89 liters, but the box still
  // reads 2.00.
  EXPECT_EQ(drv.text(kEd, "txtMedLiters"), "OFF");
  EXPECT_EQ(drv.text(kEd, "txtSmallLiters"), "2.00");
  EXPECT_FALSE(drv.visible(kEd, "txtSmallVol"));
}

TEST_F(CoffeeWindow, ShowMediumBatchWaitsForAVolumeAndThenShowsEveryControl) {
  show();
  drv.run([&] {
    ed().HideMediumBatch();
    ed().MediumBatch.box(R::VolumeOunces).setText("OFF");
    // With "OFF" as the volume the call leaves the column hidden, so showing a batch cannot bring
    // back one that is switched off.
    ed().ShowMediumBatch();
  });
  EXPECT_TRUE(allVisible(ed().MediumBatch.columnSet(), false));

  // A set brew mode had hidden its button and display boxes; showing brings them back.
  drv.run([&] {
    ed().MediumBatch.button(R::PulseButton).setVisible(false);
    ed().MediumBatch.box(R::PulseFirstOnDisplay).setVisible(false);
    ed().MediumBatch.box(R::PulseFirstOnMin).setText("1");
    // The volume has to be in place before the call, since that is what the call looks at.
    ed().MediumBatch.box(R::VolumeOunces).setText("128.0");
    ed().ShowMediumBatch();
  });
  EXPECT_TRUE(allVisible(ed().MediumBatch.columnSet(), true));
  EXPECT_EQ(drv.text(kEd, "txtFMedOnPulsMin"), "1");
  EXPECT_FALSE(drv.enabled(kEd, "txtFMedOnPulsMin")) << "visibility only";
}

struct DedicatedCase {
  const char* label;
  // Numeric text such as "2" picks its batch like the number would. A value that was not set
  // counts as 0, while -1, "x" and a blank pick nothing.
  std::optional<Variant> batchSize;  // nullopt: never set
  const char* selected;              // nullptr: no option
};

class CoffeeDedicatedLayout : public CoffeeWindow, public ::testing::WithParamInterface<DedicatedCase> {};

TEST_P(CoffeeDedicatedLayout, ShowsOnlyTheTagFields) {
  const DedicatedCase& tc = GetParam();
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  // Left untouched for the case without a value, so the editor meets the module in its initial
  // state.
  if (tc.batchSize) modPellicor().BatchSize = *tc.batchSize;
  // As the selector's Dedicated Funnel button shows it.
  drv.run([] {
    // The layout is chosen before the window is shown, so the activation already finds the
    // dedicated-funnel form.
    frmNewRecipe().showAs(kTagCommandDedicatedFunnel);
    frmNewRecipe().Show();
  });
  for (const char* o : {"optNoBatch", "optSmall", "optMedium", "optLarge"}) {
    EXPECT_TRUE(drv.visible(kEd, o));
    // The batch options are left out of the Tab order; they are picked with the mouse.
    EXPECT_FALSE(ed().control(o)->TabStop());
    // The null test comes first because comparing a string with a null pointer is undefined. With
    // no selection, all four options have to read 0.
    EXPECT_EQ(drv.value(kEd, o), tc.selected && std::string(o) == tc.selected ? 1 : 0) << o;
  }
  EXPECT_EQ(drv.value(kEd, "Check1"), 1);
  EXPECT_FALSE(drv.enabled(kEd, "Check1"));
  // The checked, disabled box alone would not lock a tag; the staged letter has to follow it.
  EXPECT_EQ(modPellicor().LockLetter, "L");
  for (BatchColumn* c : ed().columns()) {
    EXPECT_TRUE(allVisible(c->columnSet(), false));
    EXPECT_FALSE(c->box(R::VolumeOunces).Visible());
    EXPECT_FALSE(c->box(R::VolumeLiters).Visible());
  }
  for (const char* hidden : {"optEnglish", "optMetric", "cmdEasyPulse"}) EXPECT_FALSE(drv.visible(kEd, hidden));
  for (const char* shown : {"txtNum", "txtName", "Check1", "lblBatch", "lblNoBatch", "lblBatchLarge", "Label4",
                            "lblVol", "lblPrompt", "lblPrompt2", "cmdSave", "cmdWrite", "cmdPrint", "cmdRetreive"})
    EXPECT_TRUE(drv.visible(kEd, shown)) << shown;
  EXPECT_TRUE(drv.enabled(kEd, "cmdRetreive"));
  EXPECT_FALSE(drv.changed(kEd));
  // Text that is no number, such as "x", must not bring up a message while the window opens; it
  // just leaves the options unpicked.
  EXPECT_TRUE(drv.boxes().empty()) << "no error shown";
}

INSTANTIATE_TEST_SUITE_P(
    EachBatchSize, CoffeeDedicatedLayout,
    ::testing::Values(DedicatedCase{"NotChosen", Variant(-1), nullptr},
                      DedicatedCase{"None", Variant(0), "optNoBatch"},
                      DedicatedCase{"Small", Variant(1), "optSmall"},
                      DedicatedCase{"Medium", Variant(2), "optMedium"},
                      DedicatedCase{"Large", Variant(3), "optLarge"},
                      DedicatedCase{"NeverSet", std::nullopt, "optNoBatch"},
                      DedicatedCase{"LoadedText", Variant("2"), "optMedium"},
                      DedicatedCase{"NotANumber", Variant("x"), nullptr},
                      DedicatedCase{"BlankText", Variant(" "), nullptr}),
    [](const ::testing::TestParamInfo<DedicatedCase>& p) { return std::string(p.param.label); });

TEST_F(CoffeeWindow, BatchOptionsAndLockBoxMarkTheRecipeChanged) {
  modPellicor().TagCommand = kTagCommandDedicatedFunnel;
  // -1 stands for no batch chosen, so the click below is what sets the value.
  modPellicor().BatchSize = Variant(-1);
  drv.run([] {
    frmNewRecipe().showAs(kTagCommandDedicatedFunnel);
    frmNewRecipe().Show();
  });
  drv.click(kEd, "optLarge");
  EXPECT_TRUE(modPellicor().BatchSize.equals(3));
  EXPECT_TRUE(drv.changed(kEd));
  // The two option groups are independent: choosing a batch must not clear the unit the way a
  // click within the same group would.
  EXPECT_TRUE(ed().optEnglish.Value()) << "the unit choice is kept apart from the batch";

  modPellicor().TagCommand = kTagCommandRecipe;
  drv.run([&] {
    // Cleared before the unload because a changed editor asks about saving when it closes.
    drv.setChanged(kEd, false);
    frmNewRecipe().Unload();
    frmNewRecipe().Show();
  });
  drv.click(kEd, "Check1");
  EXPECT_EQ(modPellicor().LockLetter, "L");
  EXPECT_TRUE(drv.changed(kEd));
  // A second click takes the lock off again. The staged letter then is a blank, not an empty text.
  drv.click(kEd, "Check1");
  EXPECT_EQ(modPellicor().LockLetter, " ");
}

TEST_F(CoffeeWindow, EditsMadeBeforeLeavingStillCountAfterComingBack) {
  // Another window has to be open, otherwise the editor could not lose and regain the front.
  drv.start<FrmElsewhere>();
  show();
  drv.click(kEd, "Check1");
  ASSERT_TRUE(drv.changed(kEd));

  drv.activate("frmElsewhere");
  // Meanwhile another window switched the shared units: the activation follows them,
  // which is no edit of the user's, and keeps the user's edit.
  modPellicor().Units = kUnitsMetric;
  drv.activate(kEd);
  EXPECT_TRUE(ed().optMetric.Value());
  EXPECT_TRUE(drv.changed(kEd));

  // The question itself proves that the edit was remembered; No then lets the window go without
  // saving.
  drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System",
                MsgButtons::YesNo, vbNo);
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd));
}

TEST_F(CoffeeWindow, AnActivationOfAnUnchangedEditorEndsUnchanged) {
  drv.start<FrmElsewhere>();
  show();
  drv.activate("frmElsewhere");
  modPellicor().Units = kUnitsMetric;  // the activation's unit switch must not count
  // The activation puts the flag back to what it was before: changed stays changed, as in the test
  // above, and unchanged stays unchanged here.
  drv.activate(kEd);
  EXPECT_FALSE(drv.changed(kEd));
  drv.close(kEd);  // no question
  EXPECT_FALSE(drv.loaded(kEd));
}

TEST_F(CoffeeWindow, ClosingWithUnsavedChangesAsksAndYesKeepsTheWindow) {
  show();
  drv.click(kEd, "Check1");
  drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System",
                MsgButtons::YesNo, vbYes);
  // Yes starts the save, but the number box is still empty, so the save stops at this message and
  // the closing is called off with it.
  drv.expectBox("Please Enter a Coffee Number From 1 To 998", "ZELK Quorvane System");  // Save stops there
  drv.close(kEd);
  EXPECT_TRUE(drv.loaded(kEd));
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.value(kEd, "Check1"), 1) << "the contents stay";

  drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System",
                MsgButtons::YesNo, vbNo);
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd));
  // Throwing the changes away also resets the shared lock letter; otherwise the next recipe would
  // start out locked.
  EXPECT_EQ(modPellicor().LockLetter, " ");
  // Asking for the value after the unload brings up a new editor, whose lock box is clear again.
  EXPECT_EQ(drv.value(kEd, "Check1"), 0) << "the next use is a fresh window";
}

TEST_F(CoffeeWindow, TypingInAnyBoxMarksTheRecipeChanged) {
  show();
  const std::pair<const char*, const char*> entries[] = {{"txtName", "70"},   {"txtNum", "70"},
                                                         {"txtMedVol", "70"}, {"txtLgByp", "70"},
                                                         {"txtSmallDripMin", "5"}, {"txtMedGate", "7"}};
  for (const auto& [box, text] : entries) {
    // Cleared for every entry, because the first one would otherwise leave the flag set and hide a
    // box that does not report its edits.
    drv.setChanged(kEd, false);
    drv.fill(kEd, box, text);
    EXPECT_TRUE(drv.changed(kEd)) << box;
  }
  drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", "ZELK Quorvane System",
                MsgButtons::YesNo, vbNo);
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd));
}

TEST_F(CoffeeWindow, EnterMovesToTheNextBoxAndInsertsNothing) {
  show();
  drv.fill(kEd, "txtName", "DARK");
  // Enter works as a move to the next box. A single-line name must not pick up a line break from
  // it.
  drv.enter();
  EXPECT_EQ(drv.text(kEd, "txtName"), "DARK");
  EXPECT_EQ(drv.focused(), "frmNewRecipe.txtNum");
  // Typed without choosing a box first: the keys go to the one that Enter moved to.
  drv.typeKeys("12");

  // From the end of the small column to the top of the medium one.
  drv.focus(kEd, "txtSmallCln");
  drv.enter();
  EXPECT_EQ(drv.text(kEd, "txtSmallCln"), "10");
  // In English units the next box is the one for ounces; the hidden liters box is passed over.
  EXPECT_EQ(drv.focused(), "frmNewRecipe.txtMedVol");
}

TEST_F(CoffeeWindow, PrintClearsTheDrawingThenPrintsTheWindow) {
  show();
  // Print is disabled in a fresh editor, so it is enabled by hand to reach the click without
  // loading a recipe.
  drv.run([&] { ed().cmdPrint.setEnabled(true); });
  // The host keeps a running log, so the test counts from where it stood and looks at the two new
  // entries alone.
  const auto before = drv.host().printed().size();
  drv.click(kEd, "cmdPrint");
  const auto& printed = drv.host().printed();
  ASSERT_EQ(printed.size(), before + 2);
  // The clearing has to come first, or earlier drawing would end up on the printed page.
  EXPECT_EQ(printed[before], "cls frmNewRecipe");
  EXPECT_EQ(printed[before + 1], "frmNewRecipe");
}

// The heading and the hint line look alike in all five editors: the heading in
// bold 18-point Times New Roman, the hints dark red in 10.5-point Times New Roman.
TEST(RecipeEditorLook, EveryEditorShowsItsHeadingAndHintsAlike) {
  Driver drv;
  // The five editors are reached through their common base, so one loop covers them and a newly
  // added editor only needs a place in this list.
  RecipeEditorWindow* editors[] = {&frmNewRecipe(), &form<FrmTwoBatchRecipe>(), &form<FrmHotTeaRecipe>(),
                                   &form<FrmTeaRecipe>(), &form<FrmIcedCoffeeRecipe>()};
  for (RecipeEditorWindow* editor : editors) {
    SCOPED_TRACE(editor->name());
    auto* heading = dynamic_cast<Label*>(editor->control("Label3"));
    // The cast gives null if the control is not a label. The test stops here, since the lines
    // below would otherwise follow a null pointer.
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->Caption(), "Quorvane Recipe Card");
    EXPECT_EQ(heading->FontName(), "Times New Roman");
    EXPECT_EQ(heading->FontSize(), 18);
    EXPECT_TRUE(heading->FontBold());
    EXPECT_EQ(editor->lblPrompt.ForeColor(), RGB(192, 0, 0));
    EXPECT_EQ(editor->lblPrompt.FontName(), "Times New Roman");
    // 10.5 has an exact binary form, so comparing for equality is reliable here.
    EXPECT_EQ(editor->lblPrompt.FontSize(), 10.5);
    EXPECT_FALSE(editor->lblPrompt.FontBold());
  }
}

}  // namespace
}  // namespace qv
