// Opening a saved coffee recipe: the round trip through Save and Existing Recipes,
// the loader's rules, and files that cannot be loaded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>

#include "editors/coffee/new_recipe.h"
#include "file_window_fixture.h"
#include "staging/capture.h"

namespace qv::filestest {
namespace {

using R = BatchRole;

// Tests opening a saved recipe through the file window. A test puts a file in a recipe folder, by
// saving a composed recipe or with writeRecipe, and may then alter its bytes. A double-click on a
// row of List1 starts the load, and the checks look at the editor's boxes, the staged recipe in
// modPellicor() and the editor's changed mark. composeRecipe sets a different brew mode in each
// column, so a load can be checked both for restoring modes and for clearing them. If the editor
// holds an edit, the answer to its question is announced before the double-click that raises it.
class RecipeLoad : public FileWindowTest {
 protected:
  // Every entry box of the editor: text and whether it shows.
  static std::map<std::string, std::pair<std::string, bool>> boxes() {
    std::map<std::string, std::pair<std::string, bool>> out;
    // Visibility is recorded beside the text because a brew mode shows partly in which display
    // boxes are hidden. A load that restored the times but left a display box over them would
    // still differ from the earlier map.
    for (Control* c : frmNewRecipe().controls())
      if (c->kind() == ControlKind::TextBox)
        out[c->name()] = {static_cast<TextBox*>(c)->Text(), c->Visible()};
    return out;
  }
  // The mode a brew-mode button would set: its times shown over hidden display boxes.
  static void setMode(BatchColumn& c, std::initializer_list<std::tuple<R, R, R, const char*, const char*>> pairs,
                      R button) {
    // Each tuple names the display box, the minutes box and the seconds box, then the two texts.
    // The small pre-infusion on time, for instance, ends as 0 and 15 with its display box hidden.
    for (auto [display, min, sec, m, s] : pairs) {
      c.box(display).setVisible(false);
      c.box(min).setEnabled(true);
      c.box(sec).setEnabled(true);
      c.box(min).setText(m);
      c.box(sec).setText(s);
    }
    // A hidden mode button is the other sign that a mode is on. The load tests read it back for
    // the easy pulse and the pulse brew.
    c.button(button).setVisible(false);
  }
  // The recipe of the round trip: small pre-infusion, medium pulse brew, large easy pulse.
  void composeRecipe() {
    FrmNewRecipe& ed = frmNewRecipe();
    ed.txtNum.setText("012");
    ed.txtName.setText("HOUSE BLEND");
    ed.Check1.setValue(1);
    // Ounces and liters are set side by side because both boxes end up in the compared map. Each
    // pair therefore has to be the texts that a load produces, such as 128 with 3.78 and not 3.79.
    const char* volumes[][2] = {{"64", "1.89"}, {"128", "3.78"}, {"192", "5.68"}};
    auto cols = ed.columns();
    for (std::size_t s = 0; s < 3; ++s) {
      cols[s]->box(R::VolumeOunces).setText(volumes[s][0]);
      cols[s]->box(R::VolumeLiters).setText(volumes[s][1]);
    }
    ed.MediumBatch.box(R::Bypass).setText("15");
    ed.LargeBatch.box(R::Gate).setText("8.5");
    ed.SmallBatch.box(R::DripSec).setText("35");
    setMode(ed.SmallBatch, {{R::PreOnDisplay, R::PreOnMin, R::PreOnSec, "0", "15"},
                            {R::PreOffDisplay, R::PreOffMin, R::PreOffSec, "0", "30"}},
            R::PreButton);
    setMode(ed.MediumBatch, {{R::PulseFirstOnDisplay, R::PulseFirstOnMin, R::PulseFirstOnSec, "0", "20"},
                             {R::PulseOffDisplay, R::PulseOffMin, R::PulseOffSec, "0", "40"},
                             {R::PulseLastOnDisplay, R::PulseLastOnMin, R::PulseLastOnSec, "1", "30"}},
            R::PulseButton);
    // An easy pulse has a single time, which goes into the ordinary brew time boxes. 10:00 is 600
    // seconds, more than one byte holds, so the round trip also covers the split of a long time.
    setMode(ed.LargeBatch, {{R::EasyPulseDisplay, R::BrewMin, R::BrewSec, "10", "00"}}, R::EasyPulseButton);
  }
  // The editor's closing question before a file takes the place of its edit: No.
  void letTheEditGo() {
    drv.expectBox("Recipe Has Changed, Would You Like To Save Changes?", kEditorTitle, MsgButtons::YesNo, vbNo);
  }
  void openFirstExisting() {
    existingRecipes();
    drv.dblClickItem(kFile, "List1", 0);
  }
};

TEST_F(RecipeLoad, SaveCloseAndOpenAgainGiveTheSameBoxesAndTheSameStagedRecipe) {
  drv.click(kSel, "cmdNew");
  drv.run([&] { composeRecipe(); });
  // Taken before the save, so the comparison after the load would also show a box that the save
  // itself had altered.
  const auto before = boxes();
  drv.run([] { frmNewRecipe().cmdSave.setEnabled(true); });  // the name box's rule enables it
  drv.click(kEd, "cmdSave");
  drv.click(kFile, "cmdSave");
  ASSERT_TRUE(std::filesystem::exists(folder("Kestrum") / "012 HOUSE BLEND.txt"));
  // This has to be a copy: the load and the later capture both write to the shared module, and a
  // reference would compare it with itself.
  const PellicorModule saved = modPellicor();
  // Closing the editor makes the load fill a newly opened window, so texts left over from
  // composing cannot satisfy the comparison.
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd)) << "saved: no question";

  openFirstExisting();
  EXPECT_TRUE(drv.formVisible(kEd));
  EXPECT_FALSE(drv.formVisible(kFile));
  EXPECT_EQ(boxes(), before);
  EXPECT_EQ(drv.value(kEd, "Check1"), 1);
  for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
  EXPECT_FALSE(drv.changed(kEd));
  EXPECT_EQ(modPellicor().RecipeFileName, "012 HOUSE BLEND");
  // The 600 seconds of the large easy pulse are 2 * 256 + 88. After a load the staged fields hold
  // the 512 and the full 600, not the coded pair 242 and 88 that a capture gives.
  EXPECT_EQ(modPellicor().LargePulseOff, 2 * 256);
  EXPECT_EQ(modPellicor().LargePulseLastOn, 600);

  // The saved copy holds captured values, while a load leaves an easy pulse in another form.
  // Capturing from the loaded boxes brings both sides to the same form before they are compared.
  drv.run([] { CaptureCoffeeRecipe(); });
  const PellicorModule& again = modPellicor();
  EXPECT_EQ(again.RecipeNumber, saved.RecipeNumber);
  EXPECT_EQ(again.RecipeName, saved.RecipeName);
  EXPECT_EQ(again.LockLetter, saved.LockLetter);
  EXPECT_EQ(again.Units, saved.Units);
  for (BatchSlot s : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
    const ConstBatchFields a = again.batch(s);
    const ConstBatchFields b = saved.batch(s);
    EXPECT_EQ(std::tie(a.Ounces, a.Liters, a.Bypass, a.PulseFirstOn, a.PulseOff, a.PulseLastOn, a.DripOut,
                       a.GrindTime, a.RunOn),
              std::tie(b.Ounces, b.Liters, b.Bypass, b.PulseFirstOn, b.PulseOff, b.PulseLastOn, b.DripOut,
                       b.GrindTime, b.RunOn))
        << static_cast<int>(s);
  }
}

TEST_F(RecipeLoad, ALoadReturnsEveryEarlierBrewModeToPlainBrewAndShowsTheColumnsItBrews) {
  // Only the medium column gets a pulse brew in this file. Whatever mode the small or large column
  // shows after the load must therefore be left over from the editor.
  writeRecipe("Kestrum", 3, "PLAIN", [](PellicorModule& m) {
    m.MediumPulseFirstOn = 20;
    m.MediumPulseOff = 40;
    m.MediumPulseLastOn = 90;
  });
  drv.click(kSel, "cmdNew");
  drv.run([&] {
    composeRecipe();
    // The small column is switched off and hidden as well, so the load has to bring back a whole
    // column and not just its mode.
    frmNewRecipe().SmallBatch.box(R::VolumeOunces).setText("OFF");
    frmNewRecipe().SmallBatch.hide();
    // With the mark cleared, the double-click raises no question about the edit, and none is
    // announced.
    drv.setChanged(kEd, false);
  });
  drv.click(kEd, "cmdRetreive");
  drv.dblClickItem(kFile, "List1", 0);
  FrmNewRecipe& ed = frmNewRecipe();
  // The small column brews again, in plain brew; the large easy pulse is gone.
  for (Control* c : ed.SmallBatch.columnSet()) EXPECT_TRUE(c->Visible()) << c->name();
  // These three display boxes stand over the pre-infusion and easy-pulse times. All of them
  // visible, in both columns, means neither mode is still on.
  for (R d : {R::PreOnDisplay, R::PreOffDisplay, R::EasyPulseDisplay}) {
    EXPECT_TRUE(ed.SmallBatch.box(d).Visible());
    EXPECT_TRUE(ed.LargeBatch.box(d).Visible());
  }
  EXPECT_EQ(ed.SmallBatch.text(R::PreOnSec), "00");
  EXPECT_EQ(ed.LargeBatch.text(R::BrewMin), "0");
  EXPECT_FALSE(ed.LargeBatch.box(R::BrewMin).Enabled());
  EXPECT_TRUE(ed.LargeBatch.button(R::EasyPulseButton).Visible());
  // The medium pulse brew is the file's.
  EXPECT_EQ(ed.MediumBatch.text(R::PulseLastOnMin), "1");
  // The file's last-on time of 90 seconds is split over two boxes, as 1 minute and 30 seconds.
  EXPECT_EQ(ed.MediumBatch.text(R::PulseLastOnSec), "30");
  EXPECT_FALSE(ed.MediumBatch.box(R::PulseFirstOnDisplay).Visible());
  EXPECT_FALSE(ed.MediumBatch.button(R::PulseButton).Visible());
  EXPECT_EQ(ed.txtName.Text(), "PLAIN");
  // composeRecipe had ticked this box, so the load must set it from the file rather than leave it
  // alone.
  EXPECT_EQ(drv.value(kEd, "Check1"), 0);
}

// One value for the batch size line of a saved file, and the option button that the load should
// select for it.
struct BatchCase {
  const char* line83;
  const char* selected;  // nullptr: none
};

class BatchLine : public RecipeLoad, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchLine, SelectsItsOptionOrNoneAndTheLoadGoesOn) {
  const auto path = writeRecipe("DedFunnel", 5, "FUNNEL");
  std::string bytes = readBytes(path);
  const std::string label = "Batch Size ............................................. = ";
  const auto at = bytes.find(label);
  ASSERT_NE(at, std::string::npos);
  // Replaces what stands between the label and the line end. The length is counted from the
  // label's position and the CR LF is kept, so the lines below stay on their numbers.
  bytes.replace(at + label.size(), bytes.find("\r\n", at) - at - label.size(), GetParam().line83);
  writeBytes(path, bytes);
  drv.click(kSel, "cmdDed");
  // Without an option selected beforehand, the cases that expect none would pass even if the load
  // never cleared the group. Setting it also counts as an edit, hence the question answered below.
  drv.run([] { frmNewRecipe().optSmall.setValue(true); });  // the earlier recipe's batch
  drv.click(kEd, "cmdRetreive");
  letTheEditGo();
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtName"), "FUNNEL");
  // Each option is compared with 1 or 0. For the value 2 optMedium must read 1 and the other three
  // 0; with a null selection all four must read 0, including the optSmall set above.
  for (const char* o : {"optNoBatch", "optSmall", "optMedium", "optLarge"})
    EXPECT_EQ(drv.value(kEd, o), GetParam().selected && std::string(o) == GetParam().selected) << o;
}

INSTANTIATE_TEST_SUITE_P(Values, BatchLine,
                         ::testing::Values(BatchCase{"", nullptr}, BatchCase{"-1", nullptr},
                                           BatchCase{"2", "optMedium"}, BatchCase{"0", "optNoBatch"}));

TEST_F(RecipeLoad, NameOrderOpensThePickedFileAndANoNameRecipeIsLocked) {
  writeRecipe("Kestrum", 40, "ZEBRA");
  writeRecipe("Kestrum", 12, "ALPHA");
  existingRecipes();
  drv.click(kFile, "cmdSort");
  drv.dblClickItem(kFile, "List1", 1);
  EXPECT_EQ(drv.text(kEd, "txtNum"), "040");
  // When the list is in name order, the staged file name takes that order's form, with the name
  // first and the number at the end, unlike the "012 HOUSE BLEND" form of number order.
  EXPECT_EQ(modPellicor().RecipeFileName, " ZEBRA/ Coffee Number 040");

  writeRecipe("NoName", 0, "NO-NAME LEFT");
  drv.run([] {
    frmFile().File1.setPath(AppFile("\\NoName\\"));
    frmFile().Show();
  });
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtNum"), "000");
  EXPECT_TRUE(frmNewRecipe().txtNum.Locked());
  EXPECT_TRUE(frmNewRecipe().txtName.Locked());
  EXPECT_EQ(modPellicor().RecipeName, "  NO-NAME LEFT  ");
  EXPECT_FALSE(drv.changed(kEd));
}

TEST_F(RecipeLoad, AMetricFileFillsLitersFirstAndOuncesToTheHalfOunce) {
  // Ounces are derived from the liters and rounded to the nearest half: 1.89 L is about 63.9 oz
  // and shows 64, and 0.3 L is about 10.1 oz and shows 10. Zero liters shows OFF in both units and
  // hides the column's other boxes.
  writeRecipe("Kestrum", 8, "METRIC", [](PellicorModule& m) {
    m.Units = kUnitsMetric;
    m.SmallLiters = 1.89f;
    m.MediumLiters = 0.3f;
    m.LargeLiters = 0;
  });
  openFirstExisting();
  EXPECT_EQ(drv.value(kEd, "optMetric"), 1);
  EXPECT_EQ(drv.text(kEd, "txtSmallLiters"), "1.89");
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "64");
  EXPECT_EQ(drv.text(kEd, "txtMedLiters"), ".30");
  EXPECT_EQ(drv.text(kEd, "txtMedVol"), "10");
  EXPECT_EQ(drv.text(kEd, "txtLgLiters"), "OFF");
  EXPECT_EQ(drv.text(kEd, "txtLgVol"), "OFF");
  EXPECT_FALSE(drv.visible(kEd, "txtLgByp"));
}

// Ways the file is spoilt after the window has listed it and before it is opened.
enum class Damage { Missing, Short, NotARecipe, NumberTooLarge, BatchInARecipe };

class UnloadableFile : public RecipeLoad, public ::testing::WithParamInterface<Damage> {};

// The file is checked whole before the editor changes: the editor, the staged
// recipe and the file window stay as they were, and no file stays open.
TEST_P(UnloadableFile, IsReportedAndLoadsNothing) {
  const auto path = writeRecipe("Kestrum", 3, "DAMAGED");
  drv.click(kSel, "cmdNew");
  drv.run([] { frmNewRecipe().txtName.setText("KEEP"); });
  drv.setChanged(kEd, true);
  // The list is opened before the damage is done, so a row for the file is there to double-click
  // even in the Missing case.
  drv.click(kEd, "cmdRetreive");
  std::string bytes = readBytes(path);
  switch (GetParam()) {
    case Damage::Missing: std::filesystem::remove(path); break;
    case Damage::Short: writeBytes(path, bytes.substr(0, bytes.size() / 2)); break;
    case Damage::NotARecipe: writeBytes(path, std::string(4000, 'x') + "\r\n"); break;
    case Damage::NumberTooLarge:
      // The number is written with three digits, so the recipe's 3 is found as "= 003". The
      // replacement is longer, which moves later bytes but leaves the line count as it was.
      bytes.replace(bytes.find("= 003"), 5, "= 99999");
      writeBytes(path, bytes);
      break;
    case Damage::BatchInARecipe:  // a recipe shows no batch, which a tag would carry
      bytes.insert(bytes.find("\r\n", bytes.find("Batch Size")), "1");
      writeBytes(path, bytes);
      break;
  }
  // One double-click raises two boxes: first the question about the edit, then the refusal. They
  // are announced in that order.
  letTheEditGo();
  drv.expectBox("This File Cannot Be Opened As A Recipe\r003 DAMAGED.txt", kTitle);
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtName"), "KEEP");
  // The file carries number 3, so a 0 here shows that none of it reached the staged recipe.
  EXPECT_EQ(modPellicor().RecipeNumber, 0);
  EXPECT_TRUE(drv.changed(kEd));
  EXPECT_TRUE(drv.formVisible(kFile));
  EXPECT_FALSE(files().isOpen(1));
}

INSTANTIATE_TEST_SUITE_P(Damages, UnloadableFile,
                         ::testing::Values(Damage::Missing, Damage::Short, Damage::NotARecipe,
                                           Damage::NumberTooLarge, Damage::BatchInARecipe));

// Easy-pulse lines (first-on 255) open only as the program writes an easy pulse the
// window can show: any other set would show one brew time and send another.
struct EasyPulseCase {
  const char* what;
  int off, lastOn;         // lines 35 and 36 under a first-on of 255 on line 34
  const char* shown;       // the medium brew time; nullptr: the file is refused
};

class EasyPulseLines : public RecipeLoad, public ::testing::WithParamInterface<EasyPulseCase> {};

TEST_P(EasyPulseLines, OpenAsTheyAreWrittenOrNotAtAll) {
  const EasyPulseCase& c = GetParam();
  // The three values go into the file as given, without passing through the editor, which is how
  // sets that no window could produce get written.
  writeRecipe("Kestrum", 3, "EASY", [&](PellicorModule& m) {
    m.MediumPulseFirstOn = kEasyPulseMark;
    m.MediumPulseOff = c.off;
    m.MediumPulseLastOn = c.lastOn;
  });
  drv.click(kSel, "cmdNew");
  drv.run([] { frmNewRecipe().txtName.setText("KEEP"); });
  drv.click(kEd, "cmdRetreive");
  letTheEditGo();
  // A refused case must leave the editor's name, the display box and the staged recipe untouched,
  // and ends here.
  if (!c.shown) {
    drv.expectBox("This File Cannot Be Opened As A Recipe\r003 EASY.txt", kTitle);
    drv.dblClickItem(kFile, "List1", 0);
    EXPECT_EQ(drv.text(kEd, "txtName"), "KEEP");
    EXPECT_TRUE(drv.visible(kEd, "txtMediumEasyPulse")) << "no easy pulse opened";
    EXPECT_EQ(modPellicor().MediumPulseFirstOn, 0);
    EXPECT_TRUE(drv.formVisible(kFile));
    EXPECT_FALSE(files().isOpen(1));
    return;
  }
  drv.dblClickItem(kFile, "List1", 0);
  EXPECT_EQ(drv.text(kEd, "txtMediumBrewMin") + ":" + drv.text(kEd, "txtMediumBrewSec"), c.shown);
  EXPECT_FALSE(drv.visible(kEd, "txtMediumEasyPulse"));
  // What a write after an edit sends: the lines as the file holds them.
  drv.run([] { CaptureCoffeeRecipe(); });
  EXPECT_EQ((PulseValues{modPellicor().MediumPulseFirstOn, modPellicor().MediumPulseOff,
                         modPellicor().MediumPulseLastOn}),
            (PulseValues{kEasyPulseMark, c.off, c.lastOn}));
}

// The time in seconds is (off - 240) * 256 + last-on. So 241 and 44 give 300, shown as 5:00, and
// 242 and 147 give 659, shown as 10:59. One second more makes 11:00, which is refused. A last-on
// of 0 is fine beside 241, giving 256 seconds or 4:16, but beside 240 it leaves no time at all.
INSTANTIATE_TEST_SUITE_P(
    Table, EasyPulseLines,
    ::testing::Values(EasyPulseCase{"OffWithoutItsMark", 0, 180, nullptr},
                      EasyPulseCase{"NoTime", 240, 0, nullptr},
                      EasyPulseCase{"RemainingOnPastAByte", 240, 300, nullptr},
                      EasyPulseCase{"PastWhatTheWindowHolds", 242, 148, nullptr},
                      EasyPulseCase{"FiveMinutes", 241, 44, "5:00"},
                      EasyPulseCase{"RemainingOnZero", 241, 0, "4:16"},
                      EasyPulseCase{"Longest", 242, 147, "10:59"}),
    [](const ::testing::TestParamInfo<EasyPulseCase>& p) { return std::string(p.param.what); });

TEST_F(RecipeLoad, NothingPickedOrAListNoLongerOfItsFolderOpensNothing) {
  writeRecipe("Kestrum", 3, "DECAF");
  writeRecipe("NoName", 0, "NO-NAME LEFT");
  existingRecipes();
  // The editor points the list at another folder while it still shows this one.
  drv.run([] { frmFile().File1.setPath(AppFile("\\NoName\\")); });
  drv.expectBox("Please Select A File To Open", kTitle);
  drv.run([] { frmFile().List1_DblClick(); });
  EXPECT_FALSE(drv.formVisible(kEd));
  // A no-name recipe loads with the number 000, so any other text shows that the file of the newly
  // set folder was not opened in place of the listed one.
  EXPECT_NE(drv.text(kEd, "txtNum"), "000");
}

}  // namespace
}  // namespace qv::filestest
