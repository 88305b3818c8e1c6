// The hot-tea editor as a window: what its profile changes of the Half/Full window,
// activation that keeps an edit, Dedicated Funnel entering and leaving its mode,
// and the brew-button toggle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editors/hottea/hot_tea_recipe.h"
#include "files/file_window.h"
#include "platform/runtime.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

using R = BatchRole;
using test::Driver;

constexpr const char* kEd = "frmHotTeaRecipe";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kTitle = "ZELK Quorvane System";

// Another window to leave the editor for.
class OtherWindow : public Form {
 public:
  static constexpr const char* kName = "frmOther";
  CommandButton cmdNothing{*this, "cmdNothing"};
  OtherWindow() : Form(kName) { Move(700, 0, 100, 100); }
};

class HotTeaWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    modPellicor().Units = kUnitsEnglish;
    modPellicor().TagCommand = kTagCommandRecipe;
  }
  FrmHotTeaRecipe& ed() { return frmHotTeaRecipe(); }
  void show() {
    drv.run([] { frmHotTeaRecipe().Show(); });
  }
  // Away to another window and back: the editor's activation runs again.
  void leaveAndComeBack() {
    drv.run([] { form<OtherWindow>().Show(); });
    drv.activate(kEd);
  }
  static bool allVisible(const std::vector<Control*>& set, bool visible) {
    for (Control* c : set)
      if (c->Visible() != visible) return false;
    return true;
  }
  Driver drv;
};

struct DesignCase {
  const char* box;
  const char* text;
  int maxLength;
  const char* toolTip;
};

TEST_F(HotTeaWindow, AFreshWindowIsTheHalfFullWindowWithoutGrinderValues) {
  show();
  EXPECT_EQ(ed().Caption(), "ZELK Quorvane Recipe System");
  for (const DesignCase& d :
       {DesignCase{"txtNum", "", 4, ""}, DesignCase{"txtSmallLiters", "2.00", 6, ""},
        DesignCase{"txtMedLiters", "2.00", 4, ""}, DesignCase{"txtSmallDripMin", "1", 1, ""},
        DesignCase{"txtSmallDripSec", "15", 2, ""}, DesignCase{"txtMedDripSec", "15", 2, ""}}) {
    const auto& box = drv.get<TextBox>(kEd, d.box);
    EXPECT_EQ(box.Text(), d.text) << d.box;
    EXPECT_EQ(box.MaxLength(), d.maxLength) << d.box;
    EXPECT_EQ(box.ToolTipText(), d.toolTip) << d.box;
  }
  // Only the Half pulse and easy-pulse buttons lose their tips.
  for (auto [button, tip] : {std::pair{"cmdSmallPuls", ""}, std::pair{"cmdSmallEasyPulse", ""},
                             std::pair{"cmdMedPuls", "Click To Set Pulse Brew Time"},
                             std::pair{"cmdMediumEasyPulse", "Click To Set PreInfusion Time"},
                             std::pair{"cmdSmallPre", "Click To Set PreInfusion Time"}})
    EXPECT_EQ(ed().control(button)->ToolTipText(), tip) << button;
  for (const char* absent : {"txtSmallGate", "txtMedGate", "txtSmallCln", "txtMedCln", "lblGrindGate", "lblGrindCln",
                             "Label7", "cmdEasyPulse"})
    EXPECT_EQ(ed().control(absent), nullptr) << absent;
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), "Assign To Brew Button");
  EXPECT_EQ(drv.text(kEd, "cmdDedicated"), "Dedicated Funnel");
  EXPECT_EQ(drv.text(kEd, "cmdAds"), "Ads / Service Number");
  for (const char* b : {"cmdDedicated", "cmdAds", "cmdRetreive"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_FALSE(drv.enabled(kEd, b)) << b;

  // The command column top to bottom, one under the other.
  int bottom = 0;
  for (const char* b : {"cmdSave", "cmdDedicated", "cmdWrite", "cmdPrint", "cmdRetreive", "cmdAds"}) {
    const Rect r = ed().control(b)->absoluteRect();
    EXPECT_GE(r.top, bottom) << b;
    bottom = r.top + r.height;
  }
  // Everything lies inside the smaller client area.
  for (Control* c : ed().controls()) {
    if (c->kind() == ControlKind::Timer || c->kind() == ControlKind::Comm) continue;
    const Rect r = c->absoluteRect();
    EXPECT_LE(r.left + r.width, 581) << c->name();
    EXPECT_LE(r.top + r.height, 561) << c->name();
  }
}

TEST_F(HotTeaWindow, TheFullColumnsLastOnMinuteBoxFollowsTheDripSeconds) {
  show();
  drv.focus(kEd, "txtSmallDripSec");
  drv.enter();
  EXPECT_EQ(drv.focused(), "frmHotTeaRecipe.txtMedVol") << "no grinder boxes in between";

  // As the pulse-brew button leaves the Full pairs.
  drv.run([&] {
    for (R role : {R::PulseFirstOnMin, R::PulseFirstOnSec, R::PulseOffMin, R::PulseOffSec, R::PulseLastOnMin,
                   R::PulseLastOnSec})
      ed().MediumBatch.box(role).setEnabled(true);
  });
  drv.focus(kEd, "txtMedDripSec");
  drv.enter();
  EXPECT_EQ(drv.focused(), "frmHotTeaRecipe.txtLMedOnPulsMin");
  // Then the pre-infusion button, the commands (the disabled ones skipped), the
  // units, the easy-pulse button and this window's own two buttons.
  for (const char* next : {"cmdMedPre", "cmdRetreive", "optEnglish", "cmdMediumEasyPulse", "cmdDedicated", "cmdAds",
                           "cmdAssignBrewButton"}) {
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string(kEd) + "." + next);
  }
}

TEST_F(HotTeaWindow, AnEditSurvivesActivationAndSwitchingUnitsBlanksTheHint) {
  show();
  drv.fill(kEd, "txtMedByp", "20");
  ASSERT_TRUE(drv.changed(kEd));
  leaveAndComeBack();
  EXPECT_TRUE(drv.changed(kEd));

  drv.run([&] { ed().lblPrompt.setCaption("Enter A Value"); });
  drv.click(kEd, "optMetric");
  EXPECT_EQ(drv.text(kEd, "lblPrompt"), " ");
  EXPECT_EQ(drv.text(kEd, "lblVol"), "Brew Liters");

  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd));
}

// ---- Dedicated Funnel

enum class Start { Recipe, Dedicated, AdsFromRecipe, AdsFromDedicatedWithBatch };

struct DedicatedCase {
  const char* label;
  Start start;
  bool enters;
};

class HotTeaDedicatedFunnel : public HotTeaWindow, public ::testing::WithParamInterface<DedicatedCase> {
 protected:
  void reach(Start start) {
    show();
    if (start == Start::Dedicated || start == Start::AdsFromDedicatedWithBatch) drv.click(kEd, "cmdDedicated");
    if (start == Start::AdsFromDedicatedWithBatch) drv.click(kEd, "optSmall");
    if (start == Start::AdsFromRecipe || start == Start::AdsFromDedicatedWithBatch) {
      drv.click(kEd, "cmdAds");
      drv.activate(kEd);
    }
  }
};

// The button goes by the window's own layout: the ad card's command that Ads left
// neither enters nor leaves it.
TEST_P(HotTeaDedicatedFunnel, EntersFromTheRecipeLayoutAndLeavesTheDedicatedLayout) {
  const DedicatedCase& tc = GetParam();
  drv.run([] { frmHotTeaFile().cmdDelete.setEnabled(false); });
  reach(tc.start);
  PellicorModule& m = modPellicor();
  drv.setChanged(kEd, tc.enters);
  // Entering would drop the edit: No to the closing question lets it go.
  if (tc.enters) drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdDedicated");

  EXPECT_EQ(m.TagCommand, tc.enters ? kTagCommandDedicatedFunnel : kTagCommandRecipe);
  EXPECT_EQ(drv.value(kEd, "Check1"), tc.enters ? 1 : 0);
  EXPECT_EQ(drv.enabled(kEd, "Check1"), !tc.enters);
  EXPECT_EQ(m.LockLetter, tc.enters ? "L" : " ");
  EXPECT_EQ(drv.changed(kEd), !tc.enters);
  for (const char* c : {"optNoBatch", "optSmall", "optMedium", "lblBatch", "lblNoBatch", "lblBatchSmall",
                        "lblBatchMedium"})
    EXPECT_EQ(drv.visible(kEd, c), tc.enters) << c;
  for (const char* c : {"optEnglish", "optMetric", "lblPrompt", "txtSmallVol", "txtMedVol"})
    EXPECT_EQ(drv.visible(kEd, c), !tc.enters) << c;
  for (BatchColumn* c : ed().columns()) EXPECT_TRUE(allVisible(c->columnSet(), !tc.enters));
  if (tc.enters) {
    EXPECT_TRUE(m.BatchSize.equals(-1));
    for (const char* o : {"optNoBatch", "optSmall", "optMedium"}) EXPECT_EQ(drv.value(kEd, o), 0) << o;
    EXPECT_TRUE(ed().optNoBatch.TabStop());
    EXPECT_TRUE(std::filesystem::is_directory(drv.host().programFolder() / "HotTeaDedFunnel"));
    EXPECT_TRUE(drv.enabled("frmHotTeaFile", "cmdDelete"));
    EXPECT_EQ(drv.get<FileListBox>("frmHotTeaFile", "File1").Path(),
              (drv.host().programFolder() / "HotTeaDedFunnel").string());
  } else {
    EXPECT_EQ(drv.value(kEd, "optEnglish"), 1);
    EXPECT_FALSE(drv.visible(kEd, "txtSmallLiters"));
    EXPECT_FALSE(ed().optNoBatch.TabStop());
  }
  // Returning from another window lays the mode out again and keeps the hint hidden.
  leaveAndComeBack();
  EXPECT_EQ(drv.visible(kEd, "lblPrompt"), !tc.enters);
  EXPECT_EQ(drv.visible(kEd, "optSmall"), tc.enters);
}

INSTANTIATE_TEST_SUITE_P(Table, HotTeaDedicatedFunnel,
                         ::testing::Values(DedicatedCase{"FromRecipe", Start::Recipe, true},
                                           DedicatedCase{"FromDedicatedFunnel", Start::Dedicated, false},
                                           DedicatedCase{"AfterAdsFromRecipe", Start::AdsFromRecipe, true},
                                           DedicatedCase{"AfterAdsFromDedicatedFunnel",
                                                         Start::AdsFromDedicatedWithBatch, false}),
                         [](const ::testing::TestParamInfo<DedicatedCase>& p) { return std::string(p.param.label); });

TEST_F(HotTeaWindow, LeavingShowsEverySetModeAgainAndHidesAnOffColumnAgain) {
  show();
  drv.click(kEd, "Check1");  // the user's own LOCK
  drv.run([&] {
    // Full in pulse brew: the button and the display boxes out of the way, times typed.
    BatchColumn& full = ed().MediumBatch;
    full.button(R::PulseButton).setVisible(false);
    for (R d : {R::PulseFirstOnDisplay, R::PulseOffDisplay, R::PulseLastOnDisplay}) full.box(d).setVisible(false);
    full.box(R::PulseFirstOnSec).setText("30");
    ed().SmallBatch.box(R::VolumeOunces).setText("OFF");
  });
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdDedicated");
  drv.click(kEd, "cmdDedicated");

  EXPECT_EQ(drv.value(kEd, "Check1"), 0) << "the user's LOCK is cleared on leaving";
  EXPECT_EQ(modPellicor().LockLetter, " ");
  EXPECT_TRUE(allVisible(ed().MediumBatch.columnSet(), true));
  EXPECT_EQ(drv.text(kEd, "txtFMedOnPulsSec"), "30");
  EXPECT_TRUE(allVisible(ed().SmallBatch.columnSet(), false));
  EXPECT_TRUE(drv.visible(kEd, "txtSmallVol"));
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "OFF");

  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.close(kEd);
}

// A letter blanked behind a ticked box (as the ad editor's first load does) must
// not reach the tag unlocked: laying out the mode sets it with the tick. An
// activation keeps the layout and its tick, and counts no edit (the tag's lock goes
// out from the window's own layout at Save and Write).
TEST_F(HotTeaWindow, LayingOutDedicatedFunnelModeSetsTheLockLetterWithTheTick) {
  show();
  drv.click(kEd, "Check1");
  modPellicor().LockLetter = " ";
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdDedicated");
  EXPECT_EQ(modPellicor().LockLetter, "L");

  for (const bool changed : {false, true}) {
    modPellicor().LockLetter = " ";
    drv.setChanged(kEd, changed);
    leaveAndComeBack();
    EXPECT_EQ(drv.value(kEd, "Check1"), 1);
    EXPECT_FALSE(drv.enabled(kEd, "Check1"));
    EXPECT_TRUE(drv.visible(kEd, "optNoBatch"));
    EXPECT_EQ(drv.changed(kEd), changed) << "the activation is no edit";
  }
}

// ---- the brew-button toggle

TEST_F(HotTeaWindow, TheToggleOpensAndLocksTheOptionsAndSaysWhichComesNext) {
  show();
  auto options = [&] {
    std::vector<int> v;
    for (const char* o : {"chkBrewA", "chkBrewB", "chkBrewC"}) v.push_back(drv.enabled(kEd, o) * 10 + drv.value(kEd, o));
    return v;
  };
  drv.click(kEd, "cmdAssignBrewButton");
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), "Clear Brew Buttons");
  EXPECT_EQ(options(), (std::vector<int>{10, 10, 10})) << "open, none selected";
  EXPECT_TRUE(drv.changed(kEd));

  drv.click(kEd, "chkBrewB");
  EXPECT_EQ(options(), (std::vector<int>{10, 11, 10}));
  modPellicor().LargeGrindTime = kBrewButtonB;
  drv.click(kEd, "cmdAssignBrewButton");
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), "Assign To Button");
  EXPECT_EQ(options(), (std::vector<int>{0, 0, 0})) << "locked and cleared";
  EXPECT_EQ(modPellicor().LargeGrindTime, kBrewButtonNone);
}

}  // namespace
}  // namespace qv
