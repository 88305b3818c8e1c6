// The iced-tea editor's recipes through its file window: the walk from the start-up
// window to a written tag, and save-then-reopen round trips per brew mode, units,
// brew-button state and dedicated-funnel tag.
#include <map>
#include <string>

#include "editors/iced_tea_fixture.h"
#include "files/file_window.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "shell/switchboard.h"

namespace qv::icedtea_test {
namespace {

using test::Driver;

// What the user sees of the editor: every visible box with its text (numbers as
// values: a loaded "38" is the typed "38.0") and enabled state, which controls show,
// the options chosen and the brew-button toggle's caption.
std::map<std::string, std::string> screenOf(Form& editor) {
  std::map<std::string, std::string> seen;
  for (Control* c : editor.controls()) {
    const ControlKind k = c->kind();
    if (k != ControlKind::TextBox && k != ControlKind::OptionButton && k != ControlKind::CommandButton &&
        k != ControlKind::CheckBox)
      continue;
    std::string s = c->Visible() ? "shown" : "hidden";
    if (k == ControlKind::TextBox && c->Visible()) {
      const std::string& t = static_cast<TextBox*>(c)->Text();
      // Appended piece by piece: GCC 12 at -O3 takes " " + std::string for an
      // overlapping copy (-Wrestrict).
      if (IsNumeric(t)) {
        s += ' ';
        s += NumText(Val(t));
      } else {
        s += " \"";
        s += t;
        s += '"';
      }
      s += c->Enabled() ? " enabled" : " disabled";
    }
    if (k == ControlKind::OptionButton) s += static_cast<OptionButton*>(c)->Value() ? " chosen" : "";
    if (k == ControlKind::CheckBox) s += static_cast<CheckBox*>(c)->Value() == 1 ? " ticked" : "";
    if (c->name() == "cmdAssignBrewButton") {
      // The design caption and the one after switching the buttons off both mean
      // "off"; a loaded recipe without a button shows the second.
      const std::string caption = static_cast<CommandButton*>(c)->Caption();
      s += ' ';
      s += caption == "Assign To Brew Button" ? std::string("Assign To Button") : caption;
    }
    if (k == ControlKind::OptionButton && c->name().rfind("chkBrew", 0) == 0) s += c->Enabled() ? " open" : " locked";
    seen[c->name()] = s;
  }
  return seen;
}

void expectSameScreen(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                      const std::string& what) {
  for (const auto& [name, shown] : before) {
    const auto it = after.find(name);
    ASSERT_NE(it, after.end()) << what << ": " << name;
    EXPECT_EQ(it->second, shown) << what << ": " << name;
  }
}

// Half pulse brew at the double-click times, Full Easy Pulse of 3:00.
void halfPulseFullEasyPulse(Driver& drv) {
  drv.click(kEd, "cmdSmallPuls");
  for (const char* d : {"txtSmPulsFOn", "txtSmPulsOff", "txtSmPulsLOn"}) drv.dblClick(kEd, d);
  drv.click(kEd, "cmdMediumEasyPulse");
  drv.dblClick(kEd, "txtMediumEasyPulse");
  drv.fill(kEd, "txtMediumBrewMin", "3");
  drv.tab();
  drv.tab();
}

TEST(IcedTeaWalk, FromTheStartUpWindowToAWrittenTag) {
  Driver drv;
  auto device = drv.attachPellicor(2);
  drv.start<FrmSwitchboard>();
  drv.advance(0.4);
  drv.click("frmSwitchboard", "btnIcedTea");
  drv.click(kSel, "btnNumberedTea");
  ASSERT_TRUE(drv.formVisible(kEd));
  EXPECT_EQ(drv.text(kEd, "txtNum"), "");
  drv.fill(kEd, "txtName", "lemon");
  drv.fill(kEd, "txtNum", "1234");
  drv.tab();
  EXPECT_EQ(drv.text(kEd, "txtName"), "LEMON");
  EXPECT_EQ(drv.text(kEd, "txtNum"), "1234");
  halfPulseFullEasyPulse(drv);

  drv.click(kEd, "cmdSave");
  ASSERT_TRUE(drv.formVisible(kFile));
  drv.click(kFile, "cmdSave");
  const fs::path saved = drv.host().programFolder() / "IcedTeaRecipe" / "1234 LEMON.txt";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_FALSE(drv.changed(kEd));
  const auto shown = screenOf(frmTeaRecipe());

  drv.close(kEd);
  ASSERT_FALSE(drv.formVisible(kEd));
  drv.click(kSel, "btnNumberedTea");
  drv.click(kEd, "cmdRetreive");
  ASSERT_TRUE(drv.formVisible(kFile));
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_FALSE(drv.formVisible(kFile));
  expectSameScreen(shown, screenOf(frmTeaRecipe()), "reopened");
  EXPECT_FALSE(drv.changed(kEd));

  // In name order the entry names the four-digit file all the same.
  drv.click(kEd, "cmdRetreive");
  drv.click(kFile, "cmdSort");
  EXPECT_EQ(drv.text(kFile, "List1"), " LEMON/ Coffee Number 1234");
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtNum"), "1234");
  EXPECT_FALSE(drv.changed(kEd));

  drv.expectBox(kNoLock, kTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  ASSERT_EQ(device->frames.size(), 1u);
  IcedFrameValues v;
  v.number = 1234;
  v.name = "     LEMON      ";
  v.half = {380, 23, 30, 15, 15};
  v.full = {760, 32, 255, 240, 180};
  v.halfDilution = 1600;
  v.fullDilution = 3200;
  EXPECT_EQ(device->frames[0], frameOf(v));
  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
}

// One recipe set up, saved through the file window, the editor closed, opened
// afresh by the Numbered Tea Recipes preset and the recipe reopened by Existing
// Recipes; then written: the frame is the one its file gives.
struct RoundTrip {
  const char* what;
  void (*setUp)(Driver&);
  IcedFrameValues frame;
  bool dedicated = false;
};

TEST(IcedTeaFiles, SavedAndReopenedTheSameRecipeComesBack) {
  const RoundTrip trips[] = {
      {"half pulse, full Easy Pulse, English", halfPulseFullEasyPulse,
       {.number = 1101, .name = "     LEMON      ", .half = {380, 23, 30, 15, 15}, .full = {760, 32, 255, 240, 180},
        .halfDilution = 1600, .fullDilution = 3200}},
      {"half pre-infusion, full pulse, metric",
       [](Driver& drv) {
         drv.click(kEd, "optMetric");
         drv.click(kEd, "cmdSmallPre");
         drv.dblClick(kEd, "txtSmPreFOn");
         drv.dblClick(kEd, "txtSmPreOff");
         drv.click(kEd, "cmdMedPuls");
         for (const char* d : {"txtMedPulsFOn", "txtMedPulsOff", "txtMedPulsLOn"}) drv.dblClick(kEd, d);
         drv.fill(kEd, "txtFullDilutionLiters", "4.18");
         drv.tab();
       },
       {.number = 1102, .name = "     LEMON      ", .half = {112, 23, 5, 5, 0}, .full = {225, 32, 30, 15, 15},
        .halfDilution = 475, .fullDilution = 418, .metric = true}},
      {"full off, half plain, brew button A",
       [](Driver& drv) {
         drv.fill(kEd, "txtMedVol", "5");
         drv.tab();
         drv.click(kEd, "cmdAssignBrewButton");
         drv.click(kEd, "chkBrewA");
       },
       {.number = 1103, .name = "     LEMON      ", .half = {380, 23}, .full = {0, 32}, .halfDilution = 1600,
        .fullDilution = 3200, .button = 10}},
      {"half Easy Pulse of 4:16, a button chosen and switched off, a delay",
       [](Driver& drv) {
         drv.click(kEd, "cmdSmallEasyPulse");
         drv.dblClick(kEd, "txtSmallEasyPulse");
         drv.fill(kEd, "txtSmallBrewMin", "4");
         drv.fill(kEd, "txtSmallBrewSec", "16");
         drv.fill(kEd, "txtFullBatchDilutionDlyMin", "1");
         drv.fill(kEd, "txtFullBatchDilutionDlySec", "05");
         drv.tab();
         drv.click(kEd, "cmdAssignBrewButton");
         drv.click(kEd, "chkBrewC");
         drv.click(kEd, "cmdAssignBrewButton");
       },
       {.number = 1104, .name = "     LEMON      ", .half = {380, 23, 255, 241, 0}, .full = {760, 32},
        .halfDilution = 1600, .fullDilution = 3200, .fullDelay = 13}},
      {"a dedicated-funnel tag of the Full batch",
       [](Driver& drv) {
         drv.expectBox(kSaveQuestion, kTitle, MsgButtons::YesNo, vbNo);  // the typed name and number
         drv.click(kEd, "cmdDedicated");
         drv.click(kEd, "optMedium");
       },
       {.command = 132, .number = 1105, .name = "     LEMON      ", .half = {380, 23}, .full = {760, 32},
        .halfDilution = 1600, .fullDilution = 3200, .lock = 76},
       true},
  };
  for (const RoundTrip& t : trips) {
    Driver drv;
    auto device = drv.attachPellicor(2);
    drv.staging().CommPortNumber = 2;
    drv.staging().Units = kUnitsEnglish;
    drv.start<FrmIcedTeaSelector>();
    drv.click(kSel, "btnNumberedTea");
    drv.fill(kEd, "txtName", "LEMON");
    drv.fill(kEd, "txtNum", NumText(t.frame.number));
    drv.tab();
    t.setUp(drv);
    drv.click(kEd, "cmdSave");
    drv.click(kFile, "cmdSave");
    ASSERT_FALSE(drv.changed(kEd)) << t.what;
    const auto shown = screenOf(frmTeaRecipe());

    drv.close(kEd);
    drv.click(kSel, "btnNumberedTea");
    if (t.dedicated) drv.click(kEd, "cmdDedicated");
    drv.click(kEd, "cmdRetreive");
    ASSERT_TRUE(drv.formVisible(kFile)) << t.what;
    drv.dblClickItem(kFile, "List1", 0);
    expectSameScreen(shown, screenOf(frmTeaRecipe()), t.what);

    drv.expectBox(t.dedicated ? kWithLock : kNoLock, kTitle, MsgButtons::YesNo, vbYes);
    drv.click(kEd, "cmdWrite");
    ASSERT_EQ(device->frames.size(), 1u) << t.what;
    EXPECT_EQ(device->frames[0], frameOf(t.frame)) << t.what;
  }
}

}  // namespace
}  // namespace qv::icedtea_test
