// The iced-coffee window: its design values and keyboard order, the brew-button /
// grinder toggle, the Dedicated Funnel switch there and back, the Ads button, the
// activation, and the walk from the start-up window to written tags.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/two_batch_ad.h"
#include "editors/icedcoffee/iced_coffee_recipe.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"
#include "staging/pellicor.h"
#include "support/driver.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kEd = kIcedCoffeeWindowName;
constexpr const char* kFile = "frmIcedCoffeeFile";
constexpr const char* kTitle = "ZELK Quorvane System";
constexpr const char* kNoLock =
    "Writing Without LOCK Selected \rWill Allow An Overwrite In The Future \rDo You Want To Continue With The Write "
    "Operation?";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
// The boxes that the brew-button toggle disables, in both batches.
constexpr const char* kGrinderBoxes[] = {"txtSmallGate", "txtSmallCln", "txtMedGate", "txtMedCln"};
constexpr const char* kBrewButtons[] = {"chkBrewA", "chkBrewB", "chkBrewC"};

// Another window to leave the editor for.
class OtherWindow : public Form {
 public:
  static constexpr const char* kName = "frmOther";
  CommandButton cmdNothing{*this, "cmdNothing"};
  OtherWindow() : Form(kName) { Move(700, 0, 100, 100); }
};

// Runs the real window against a fake writer. Tests of a write or of the start-up path begin with
// preset(); design and toggle tests start the editor alone. What was sent is read back from the
// device's frames.
class IcedCoffeeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device is attached to port 1 and the module told the same port before a window opens, so
    // the start-up search has a writer to find.
    device = drv.attachPellicor(1);
    m().CommPortNumber = 1;
    m().Units = kUnitsEnglish;
    m().TagCommand = kTagCommandRecipe;
  }
  PellicorModule& m() { return drv.staging(); }
  fs::path folder(const char* name) { return drv.host().programFolder() / name; }
  FrmIcedCoffeeRecipe& ed() { return frmIcedCoffeeRecipe(); }

  // As the start-up window's Iced Coffee button leaves it.
  void preset() {
    // The order matters: the search needs its 0.4 seconds before the button is clicked, or a later
    // write would start without a writer found.
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // the start-up search finds the writer on port 1
    drv.click("frmSwitchboard", "btnIcedCoffee");
  }
  // Showing another window first makes the return a real activation, so the editor's activation
  // code runs on a window already in use.
  void leaveAndComeBack() {
    drv.run([] { form<OtherWindow>().Show(); });
    drv.activate(kEd);
  }
  std::vector<int> lastFrame() {
    std::vector<int> bytes;
    // With nothing sent the list is empty, so callers check the size before they index into it.
    if (device->frames.empty()) return bytes;
    for (char c : device->frames.back()) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
  }
  std::vector<int> grinderBytes() {
    const std::vector<int> f = lastFrame();
    // Indexes 41 to 49 are frame bytes 42 to 50, the grinder and brew-button section. A short or
    // absent frame gives an empty list, which fails the comparison instead of reading past the
    // end.
    return f.size() < 50 ? std::vector<int>{} : std::vector<int>(f.begin() + 41, f.begin() + 50);
  }

  test::Driver drv;
  std::shared_ptr<test::PellicorDevice> device;
};

// ---- design and keyboard

TEST_F(IcedCoffeeWindow, TheDesignHoldsTheOneRecipeAndNoCommandTakesTheFocusByTab) {
  drv.start<FrmIcedCoffeeRecipe>();
  EXPECT_EQ(drv.text(kEd, "txtNum"), "999");
  EXPECT_EQ(drv.text(kEd, "txtName"), "  ICED  COFFEE  ");
  EXPECT_TRUE(ed().txtNum.Locked());
  EXPECT_TRUE(ed().txtName.Locked());
  EXPECT_EQ(ed().txtNum.MaxLength(), 3);
  // The lengths fit the longest permitted entries: 99.9 takes four characters in a gate box, 30
  // takes two in a clean-out box.
  for (auto [box, text, length] : {std::tuple{"txtSmallGate", "2.4", 4}, std::tuple{"txtMedGate", "5.1", 4},
                                   std::tuple{"txtSmallCln", "10", 2}, std::tuple{"txtMedCln", "10", 2}}) {
    EXPECT_EQ(drv.text(kEd, box), text) << box;
    EXPECT_EQ(drv.get<TextBox>(kEd, box).MaxLength(), length) << box;
    EXPECT_TRUE(drv.enabled(kEd, box)) << box;
  }
  EXPECT_EQ(drv.text(kEd, "cmdAds"), "Ads / Service Number");
  EXPECT_TRUE(drv.enabled(kEd, "cmdAds"));
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), "Assign Brew Buttons / Enter Grinder Info");
  EXPECT_EQ(drv.text(kEd, "Label7"), "Grinder Functions");
  for (const char* colon : {"Label17", "Label16"}) EXPECT_EQ(drv.text(kEd, colon), ":") << colon;
  for (std::string_view name : kIcedCoffeeNoTabStops)
    EXPECT_FALSE(drv.control(kEd, name).TabStop()) << name;
}

// From one box, Tab goes on to the next stop, by units and mode.
struct TabCase {
  const char* what;
  const char* from;
  bool metric;
  // Brew-button mode changes the path twice: the chosen button becomes a stop, and the disabled
  // grinder boxes stop being one.
  bool brewButtons;  // brew-button mode, with B chosen
  const char* next;
};

TEST_F(IcedCoffeeWindow, TabRunsThroughEachColumnWithItsGrinderBoxesThenTheHeader) {
  const TabCase cases[] = {
      {"Half drip-out to the Half gate", "txtSmallDripSec", false, false, "txtSmallGate"},
      {"Half clean-out to the Full volume", "txtSmallCln", false, false, "txtMedVol"},
      {"Full clean-out to the name", "txtMedCln", false, false, "txtName"},
      {"name to number", "txtName", false, false, "txtNum"},
      {"number to English", "txtNum", false, false, "optEnglish"},
      {"number to Metric", "txtNum", true, false, "optMetric"},
      {"the unit to the first box: no brew button open", "optEnglish", false, false, "txtSmallVol"},
      {"the unit to the chosen brew button", "optEnglish", false, true, "chkBrewB"},
      {"Half drip-out past the disabled grinder boxes", "txtSmallDripSec", false, true, "txtMedVol"},
  };
  // Each case gets a fresh window, since units and brew mode would otherwise carry over. The units
  // are set before the start so that the window opens in them.
  for (const TabCase& c : cases) {
    m().Units = c.metric ? kUnitsMetric : kUnitsEnglish;
    drv.setChanged(kEd, false);
    drv.run([] {
      // Asking the runtime first avoids unloading through the accessor when no editor is open, as
      // may be so for the first case.
      if (Runtime::get().findForm(kEd)) frmIcedCoffeeRecipe().Unload();
    });
    drv.start<FrmIcedCoffeeRecipe>();
    if (c.brewButtons) {
      // The toggle has to come first, because the brew buttons are disabled until it is on.
      drv.click(kEd, "cmdAssignBrewButton");
      drv.click(kEd, "chkBrewB");
    }
    drv.focus(kEd, c.from);
    drv.tab();
    EXPECT_EQ(drv.focused(), std::string(kEd) + "." + c.next) << c.what;
  }
}

// ---- brew buttons or grinder values

TEST_F(IcedCoffeeWindow, TheToggleSwapsGrinderBoxesForBrewButtonsUnderOneCaption) {
  drv.start<FrmIcedCoffeeRecipe>();
  // A value other than the design's 2.4, so that its survival can be told from a reset.
  drv.fill(kEd, "txtSmallGate", "9.9");
  drv.tab();
  // Cleared so that the next check sees the edit made by the toggle itself, not by the typing. The
  // same is done again before the brew button is chosen.
  drv.setChanged(kEd, false);
  drv.click(kEd, "cmdAssignBrewButton");
  EXPECT_TRUE(drv.changed(kEd));
  for (const char* b : kGrinderBoxes) EXPECT_FALSE(drv.enabled(kEd, b)) << b;
  for (const char* o : kBrewButtons) {
    EXPECT_TRUE(drv.enabled(kEd, o)) << o;
    EXPECT_EQ(drv.value(kEd, o), 0) << o;
  }
  drv.setChanged(kEd, false);
  drv.click(kEd, "chkBrewC");
  EXPECT_TRUE(drv.changed(kEd));
  // The buttons exclude each other: choosing A takes the mark from C.
  drv.click(kEd, "chkBrewA");
  EXPECT_EQ(drv.value(kEd, "chkBrewC"), 0);

  // A button left staged from before. Going back to grinder mode has to wipe it as well as the
  // marks on the screen.
  m().LargeGrindTime = kBrewButtonA;
  drv.click(kEd, "cmdAssignBrewButton");
  EXPECT_EQ(m().LargeGrindTime, kBrewButtonNone);
  for (const char* o : kBrewButtons) {
    EXPECT_FALSE(drv.enabled(kEd, o)) << o;
    EXPECT_EQ(drv.value(kEd, o), 0) << o;
  }
  for (const char* b : kGrinderBoxes) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  EXPECT_EQ(drv.text(kEd, "txtSmallGate"), "9.9") << "the values typed before count again";
  // The caption names both directions and doesn't change, so it can't tell the mode; the enabled
  // state of the boxes does.
  EXPECT_EQ(drv.text(kEd, "cmdAssignBrewButton"), "Assign Brew Buttons / Enter Grinder Info");
}

// ---- dedicated funnel

TEST_F(IcedCoffeeWindow, DedicatedFunnelThereAndBackKeepsTheToggleAndSendsARecipeUnderOne) {
  preset();
  drv.focus(kEd, "txtName");
  drv.click(kEd, "cmdAssignBrewButton");
  drv.click(kEd, "chkBrewB");
  // A leftover 2 would mark a batch nobody chose here, so the switch to the dedicated funnel must
  // replace it with -1.
  m().BatchSize = Variant(2);  // the last batch another editor chose

  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);  // the brew button is an edit
  drv.click(kEd, "cmdDedicated");
  EXPECT_EQ(m().TagCommand, kTagCommandDedicatedFunnel);
  EXPECT_TRUE(m().BatchSize.equals(-1));
  for (const char* o : {"optNoBatch", "optSmall", "optMedium"}) EXPECT_EQ(drv.value(kEd, o), 0) << o;
  // The recipe's own boxes disappear, while the brew-button toggle, its options and the batch
  // choice remain in use.
  for (const char* hidden : {"txtSmallGate", "txtSmallCln", "txtMedGate", "txtMedCln", "txtHalfBatchDilutionDlyMin",
                             "Label17", "Label16", "txtSmallEasyPulse", "lblPrompt", "optEnglish"})
    EXPECT_FALSE(drv.visible(kEd, hidden)) << hidden;
  for (const char* shown : {"cmdAds", "cmdAssignBrewButton", "chkBrewA", "optNoBatch"})
    EXPECT_TRUE(drv.visible(kEd, shown)) << shown;
  // The switch also creates the folder for this kind of tag and points the file window at it.
  EXPECT_TRUE(fs::is_directory(folder("IcedCoffeeDedFunnel")));
  EXPECT_EQ(frmIcedCoffeeFile().File1.Path(), AppFile("\\IcedCoffeeDedFunnel\\"));
  EXPECT_TRUE(frmIcedCoffeeFile().cmdDelete.Enabled());

  // Activation must neither choose a batch nor bring the recipe boxes back while the dedicated
  // funnel is on.
  leaveAndComeBack();
  EXPECT_TRUE(m().BatchSize.equals(-1));
  for (const char* o : {"optNoBatch", "optSmall", "optMedium"}) EXPECT_EQ(drv.value(kEd, o), 0) << o;
  EXPECT_FALSE(drv.visible(kEd, "txtMedGate"));

  // Back without choosing a batch: the grinder boxes return in the toggle's state.
  drv.click(kEd, "cmdDedicated");
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  // Returning to the recipe makes the boxes visible but leaves them disabled, because the toggle
  // is still on brew buttons.
  for (const char* b : kGrinderBoxes) {
    EXPECT_TRUE(drv.visible(kEd, b)) << b;
    EXPECT_FALSE(drv.enabled(kEd, b)) << b;
  }
  EXPECT_EQ(drv.value(kEd, "chkBrewB"), 1);

  // The batch left at -1 gives the recipe's command no batch bits.
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdWrite");
  // Stops the test here if nothing was sent, since the next line indexes the frame.
  ASSERT_EQ(lastFrame().size(), 86u);
  EXPECT_EQ(lastFrame()[1], 1);
  // The 11 at frame byte 49 is button B, which has outlasted the trip to the dedicated funnel and
  // back.
  EXPECT_EQ(grinderBytes(), (std::vector<int>{0, 12, 0, 0, 34, 0, 0, 11, 0}));
}

TEST_F(IcedCoffeeWindow, ActivationKeepsAnEditAndANoToLockEndsTheWrite) {
  preset();
  // Activation must not reload the preset over this, nor drop the mark that it is unsaved.
  drv.fill(kEd, "txtSmallCln", "5");
  drv.tab();
  ASSERT_TRUE(drv.changed(kEd));
  leaveAndComeBack();
  EXPECT_TRUE(drv.changed(kEd));

  // With the edit mark cleared the write has no save question, and No to the lock is the one
  // answer that can end it.
  drv.setChanged(kEd, false);
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdWrite");
  // The write state is back at 0 and no frame has gone out, so a new write can begin.
  EXPECT_EQ(m().WriteState, 0);
  EXPECT_TRUE(device->frames.empty());
}

TEST_F(IcedCoffeeWindow, ExistingRecipesListsTheNoNameFolderForNumberZero) {
  preset();
  // The number box decides the folder: 000 leads to the no-name recipes, 999 to the ordinary ones.
  // Both are empty here, so the file window reports that and still opens.
  for (auto [number, folderName] : {std::pair{"999", "IcedCoffeeRecipe"}, std::pair{"000", "IcedCoffeeNoName"}}) {
    drv.run([number] { frmIcedCoffeeRecipe().txtNum.setText(number); });
    drv.expectBox("There Are No Files Available At This Time", kFileWindowTitle);
    drv.click(kEd, "cmdRetreive");
    EXPECT_TRUE(drv.formVisible(kFile));
    EXPECT_EQ(frmIcedCoffeeFile().File1.Path(), AppFile(std::string("\\").append(folderName).append("\\")))
        << number;
  }
}

TEST_F(IcedCoffeeWindow, ALoadClearsTheBrewModesTheWindowHeldBefore) {
  preset();
  drv.focus(kEd, "txtName");
  drv.click(kEd, "cmdSave");
  // The recipe is filed before a brew mode is opened, so the file describes plain brew and loading
  // it has something to undo.
  drv.click(kFile, "cmdSave");  // plain brew in both batches
  drv.click(kEd, "cmdMedPre");
  drv.dblClick(kEd, "txtMedPreFOn");
  // Opening pre-infusion hides its button; its return below is the sign that the mode was cleared.
  ASSERT_FALSE(drv.visible(kEd, "cmdMedPre"));
  drv.click(kEd, "cmdRetreive");
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);  // the time opened is an edit
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_TRUE(drv.visible(kEd, "cmdMedPre"));
  EXPECT_TRUE(drv.visible(kEd, "txtMedPreFOn"));
  EXPECT_FALSE(drv.enabled(kEd, "txtFMedOnPreSec"));
  // A load fills the boxes from code, and that must not count as an edit.
  EXPECT_FALSE(drv.changed(kEd));
}

// ---- from the start-up window to written tags

TEST_F(IcedCoffeeWindow, ARecipeIsSavedReopenedAndWrittenInBothModesAlsoAfterAds) {
  preset();
  drv.focus(kEd, "txtName");
  drv.click(kEd, "cmdAssignBrewButton");
  drv.click(kEd, "chkBrewA");
  drv.click(kEd, "cmdSmallPuls");
  // The three displays open at 0:05, 0:10 and 0:15, the 5, 10 and 15 of the frame below.
  for (const char* d : {"txtSmPulsFOn", "txtSmPulsOff", "txtSmPulsLOn"}) drv.dblClick(kEd, d);
  drv.fill(kEd, "txtHalfDilutionVol", "32");
  drv.tab();
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  // The name loses its outer blanks in the file name but keeps the two inside.
  const fs::path saved = folder("IcedCoffeeRecipe") / "999 ICED  COFFEE.txt";
  ASSERT_TRUE(fs::exists(saved));
  // The editor is closed and opened afresh, so brew button and pulse times can only come back from
  // the file.
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd));

  drv.click("frmSwitchboard", "btnIcedCoffee");
  drv.click(kEd, "cmdRetreive");  // the box left writes its twin, an edit
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.value(kEd, "chkBrewA"), 1);
  EXPECT_FALSE(drv.enabled(kEd, "txtSmallGate"));
  EXPECT_FALSE(drv.changed(kEd));

  // The frame the file gives: 999, the name, Half 64 oz with drip 1:00 and pulse
  // 5/10/15 s, Full 64 oz with drip 1:30, the Half dilution 32 oz, brew button A.
  std::vector<int> expected = {65, 1, 3, 231};
  for (char c : std::string("  ICED  COFFEE  ")) expected.push_back(c);
  // 1, 64 is 320 tenths, the 32 ounces of dilution. The 10 near the end is button A, in place of
  // gate times.
  for (int b : {2, 128, 12, 0, 5, 10, 15, 2, 128, 18, 0, 0, 0, 0, 1, 64, 0, 0, 0, 0, 0, 0, 12, 0, 0, 34, 0, 0, 10, 0})
    expected.push_back(b);
  expected.resize(83, 0);
  expected.push_back(0);  // no lock
  // Starts at 13 for the closing byte, which belongs to the checksum but is pushed after it.
  int sum = 13;
  for (int b : expected) sum += b;
  // The sum here is 1647, or 111 modulo 256, so the checksum is 145. The outer modulo turns 256
  // into 0 when the sum is already a multiple.
  expected.push_back((256 - sum % 256) % 256);
  expected.push_back(13);
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  EXPECT_EQ(lastFrame(), expected);
  // Time for the writer to answer, so that the next write doesn't start while this one is still
  // open.
  drv.advance(1);  // the writer's "Written It"

  // Grinder mode again: the gate tenths and clean-outs go out.
  drv.click(kEd, "cmdAssignBrewButton");
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  // The toggle counts as an edit, so this write asks about saving too, which the first one did
  // not.
  drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);
  drv.click(kEd, "cmdWrite");
  // The design's gates of 2.4 and 5.1 seconds go out in tenths, each followed by its clean-out of
  // 10, and the button byte is back at 0.
  EXPECT_EQ(grinderBytes(), (std::vector<int>{0, 24, 10, 0, 51, 10, 0, 0, 0}));
  drv.advance(1);

  // Ads and back: the editor is as it was, and files and sends a recipe under 1.
  drv.click(kEd, "cmdAds");
  EXPECT_EQ(m().TagCommand, kTagCommandAdPosition1);
  EXPECT_TRUE(fs::is_directory(folder("TwoBatchAds")));
  EXPECT_TRUE(drv.formVisible(FrmTwoBatchAd::kName));
  EXPECT_TRUE(drv.enabled(kEd, "txtSmallGate"));
  drv.activate(kEd);
  // Removed so that the file found below must come from the new save and not from the first one.
  fs::remove(saved);
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  EXPECT_TRUE(fs::exists(saved));
  // Coming back from the ads, the save has to run under the recipe command, not the ad position
  // the Ads button staged.
  EXPECT_EQ(m().TagCommand, kTagCommandRecipe);
  // The expected bytes equal those of the write before, so the count is what proves that a new
  // frame went out.
  const std::size_t sent = device->frames.size();
  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  ASSERT_EQ(device->frames.size(), sent + 1);
  EXPECT_EQ(lastFrame()[1], 1);
  EXPECT_EQ(grinderBytes(), (std::vector<int>{0, 24, 10, 0, 51, 10, 0, 0, 0}));
}

}  // namespace
}  // namespace qv
