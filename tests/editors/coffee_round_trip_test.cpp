// The three-batch coffee editor end to end, walked as a technician walks it: from
// the start-up window through the coffee selector into a new recipe typed box by
// box, saved through the file window, closed, opened again from Existing Recipes,
// written to the simulated tag writer, deleted; and a dedicated-funnel tag for each
// batch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "editors/coffee/new_recipe.h"
#include "editors/write/write_frame.h"
#include "files/file_window.h"
#include "platform/files.h"
#include "shell/coffee_only_selector.h"
#include "shell/switchboard.h"
#include "staging/capture.h"
#include "staging/pellicor.h"
#include "staging/tag_file_reader.h"
#include "support/driver.h"
#include "support/write_questions.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Driver;
using test::kRecipeLockOff;
using test::kRecipeLockOn;
using test::PellicorDevice;

// The driver looks windows up by these strings, so they have to match the form names letter for
// letter; the compiler cannot catch a slip here.
constexpr const char* kStart = "frmSwitchboard";
constexpr const char* kSel = "frmCoffeeOnlySelector";
constexpr const char* kEd = "frmNewRecipe";
constexpr const char* kFile = "frmFile";
constexpr const char* kEditorTitle = "ZELK Quorvane System";
// Three spaces after the first word where the editor's title has one. Expected boxes are given
// together with their title, so the two constants are not interchangeable.
constexpr const char* kFileTitle = "ZELK   Quorvane System";
constexpr const char* kSaveQuestion = "Recipe Has Changed, Would You Like To Save Changes?";
// The carriage return inside the text is the line break of the message and is part of what is
// expected.
constexpr const char* kDeleteQuestion = "This Operation Cannot Be Undone\rWould You Like To Continue?";
// Typing "house blend" and "12" leads to this name: the number padded to three digits, a blank,
// the name in capitals.
constexpr const char* kSavedName = "012 HOUSE BLEND.txt";

// What the screen shows of the editor: every box's visibility and the text of every
// box on show, every mode button's visibility, every option's and the LOCK box's
// value. (The hidden partner of a volume box may read 127.0 where a load writes
// 127; the staged record shows that both stand for the same volume.)
using Screen = std::map<std::string, std::tuple<std::string, bool>>;

// Keyed by control name, so two screens can be compared control by control whatever the order of
// the control list. Labels and other kinds fall through to the default branch and are left out.
Screen screenOf(Form& editor) {
  Screen out;
  for (Control* c : editor.controls()) {
    switch (c->kind()) {
      case ControlKind::TextBox:
        // A hidden box is recorded with empty text, so a difference in what it holds does not
        // count, while a difference in being hidden does.
        out[c->name()] = {c->Visible() ? static_cast<TextBox*>(c)->Text() : "", c->Visible()};
        break;
      case ControlKind::CommandButton:
        // rfind with start position 0 can match only at the beginning, so this is a starts-with
        // test. Enabled or disabled is not recorded; the tests ask for that separately.
        if (c->name().rfind("cmd", 0) == 0) out[c->name()] = {"", c->Visible()};
        break;
      case ControlKind::OptionButton:
        out[c->name()] = {static_cast<OptionButton*>(c)->Value() ? "on" : "off", c->Visible()};
        break;
      case ControlKind::CheckBox:
        out[c->name()] = {std::to_string(static_cast<CheckBox*>(c)->Value()), c->Visible()};
        break;
      default:
        break;
    }
  }
  return out;
}

// The staged recipe, field by field, as a save or a write takes it.
struct StagedRecipe {
  // Copies, not references: a snapshot taken before closing the editor keeps its values when a
  // later capture fills the module again.
  std::int16_t number;
  std::string name, fileName, lock, units;
  // The tests read this tuple by index, so its order matters: 4, 5 and 6 are first-on, off and
  // last-on. A field inserted earlier would shift them without a compile error where the types
  // still fit.
  std::vector<std::tuple<float, float, std::int16_t, std::int16_t, std::int32_t, std::int32_t, std::int32_t, float,
                         std::int16_t>>
      batches;
  // Compares members exactly, floats included, so a volume that came back from the file slightly
  // altered would count as different.
  bool operator==(const StagedRecipe&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Each batch
// follows a bar, with its pulse times joined by slashes, such as 20/40/90.
void PrintTo(const StagedRecipe& r, std::ostream* os) {
  *os << r.number << " [" << r.name << "] [" << r.fileName << "] lock [" << r.lock << "] " << r.units;
  for (const auto& b : r.batches)
    *os << " | " << std::get<0>(b) << " " << std::get<1>(b) << " " << std::get<2>(b) << " " << std::get<3>(b) << " "
        << std::get<4>(b) << "/" << std::get<5>(b) << "/" << std::get<6>(b) << " " << std::get<7>(b) << " "
        << std::get<8>(b);
}

// Reads whatever the module holds at this moment. Run CaptureCoffeeRecipe first, otherwise the
// result need not match what the editor shows.
StagedRecipe staged(const PellicorModule& m) {
  StagedRecipe r{m.RecipeNumber, m.RecipeName, m.RecipeFileName, m.LockLetter.str(), m.Units.str(), {}};
  // Fixes the order of the result: index 0 is small, 1 is medium, 2 is large.
  for (BatchSlot s : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
    const ConstBatchFields b = m.batch(s);
    r.batches.emplace_back(b.Ounces, b.Liters, b.DripOut, b.Bypass, b.PulseFirstOn, b.PulseOff, b.PulseLastOn,
                           b.GrindTime, b.RunOn);
  }
  return r;
}

// Brings a test as far as the coffee selector with a simulated writer answering, so the bodies
// begin with a click on the selector.
class CoffeeRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // Attached before the start-up window opens, so that the window finds the writer while the
    // time advances.
    device = drv.attachPellicor(2);
    drv.start<FrmSwitchboard>();
    drv.advance(0.4);  // port 1 missing, the writer answers on port 2
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without a
    // writer.
    ASSERT_EQ(drv.staging().CommPortNumber, 2);
    drv.click(kStart, "btnCoffeeThreeBatch");
  }

  // A new recipe typed in: small pulse brew, medium pre-infusion, large Easy Pulse,
  // and a few values off their defaults. A metric one is typed in liters, with the
  // large batch off.
  void typeNewRecipe(bool metric = false) {
    drv.click(kSel, "cmdNew");
    // Name and number are typed in lower case and without padding on purpose; what the editor
    // makes of them is checked later.
    drv.fill(kEd, "txtName", "house blend");
    drv.fill(kEd, "txtNum", "12");
    if (metric) {
      // The unit comes first because the liters boxes are hidden while the editor is in English
      // units.
      drv.click(kEd, "optMetric");
      drv.fill(kEd, "txtSmallLiters", "2.50");
      drv.fill(kEd, "txtMedLiters", "3.75");
    } else {
      drv.fill(kEd, "txtSmallVol", "80");
      drv.fill(kEd, "txtMedVol", "128");
      drv.fill(kEd, "txtLgVol", "190.5");
    }
    drv.fill(kEd, "txtMedByp", "15");
    drv.fill(kEd, "txtSmallDripSec", "35");
    drv.fill(kEd, "txtLgGate", "8.5");

    // A brew mode is entered in a fixed order: its button uncovers the display boxes, a double
    // click on a display box opens the minutes and seconds under it, and only then can these be
    // filled.
    drv.click(kEd, "cmdSmallPuls");
    drv.dblClick(kEd, "txtSmPulsFOn");
    drv.fill(kEd, "txtFSmallOnPulsSec", "20");
    drv.dblClick(kEd, "txtSmPulsOff");
    drv.fill(kEd, "txtSmallOffPulsSec", "40");
    drv.dblClick(kEd, "txtSmPulsLOn");
    // One minute and thirty seconds are staged as a single count of 90 seconds.
    drv.fill(kEd, "txtLSmallOnPulsMin", "1");
    drv.fill(kEd, "txtLSmallOnPulsSec", "30");

    drv.click(kEd, "cmdMedPre");
    drv.dblClick(kEd, "txtMedPreFOn");
    drv.fill(kEd, "txtFMedOnPreSec", "15");
    drv.dblClick(kEd, "txtMedPreOff");
    drv.fill(kEd, "txtMedOffPreSec", "30");

    drv.click(kEd, "cmdLargeEasyPulse");
    drv.dblClick(kEd, "txtLargeEasyPulse");
    drv.fill(kEd, "txtLargeBrewMin", "4");
    // Zero liters turns the large batch off. It is typed after the other large boxes because the
    // column of a batch that is off is hidden.
    if (metric) drv.fill(kEd, "txtLgLiters", "0");
    // Leaving the last box runs its check.
    drv.focus(kEd, "txtName");
  }

  // The editor's Save, then the file window's.
  void saveThroughFileWindow() {
    drv.click(kEd, "cmdSave");
    // This ends only the helper when it fails; the calling test carries on with its next line.
    ASSERT_TRUE(drv.formVisible(kFile));
    // The file window serves both saving and opening, and its tag tells which of the two it was
    // shown for.
    EXPECT_EQ(drv.tag(kFile), "Save");
    drv.click(kFile, "cmdSave");
  }

  // Named recipes live here. No-name and dedicated-funnel recipes have folders of their own and do
  // not appear in this listing.
  fs::path kestrum() { return drv.host().programFolder() / "Kestrum"; }
  std::vector<std::string> kestrumFiles() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(kestrum())) out.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before a test compares them
    // with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }

  // The frame that the saved file gives when read back into tag units.
  std::string frameOfSavedFile(const fs::path& file) {
    // A module of its own keeps the shared staging out of the result, so comparing it with a sent
    // frame sets the bytes on the wire against the file on disk.
    PellicorModule m;
    m.BatchSize = Variant(0);
    FileTable t;
    t.open(1, file.string(), OpenMode::Input);
    readTagConstantsFile(t, m, kCoffeeTagReader);
    // Comes after the reading and before the frame is built, since it works on the fields just
    // filled from the file.
    applyMetricFlag(m);
    return RecipeFrame(m);
  }

  Driver drv;
  // Kept by the test as well, so that it can set how the writer answers and look at the frames it
  // received.
  std::shared_ptr<PellicorDevice> device;
};

// The parameter is true for metric.
class RoundTripUnits : public CoffeeRoundTrip, public ::testing::WithParamInterface<bool> {};

TEST_P(RoundTripUnits, NewRecipeSavedClosedAndOpenedAgainInEitherOrderIsAsItWas) {
  const bool metric = GetParam();
  typeNewRecipe(metric);
  EXPECT_EQ(drv.text(kEd, "txtName"), "HOUSE BLEND");
  EXPECT_EQ(drv.text(kEd, "txtNum"), "012");
  EXPECT_TRUE(drv.changed(kEd));
  // Taken before the save, so it holds what was typed and not what the save may have left behind.
  const Screen typed = screenOf(drv.form(kEd));

  saveThroughFileWindow();
  EXPECT_EQ(kestrumFiles(), std::vector<std::string>{kSavedName});
  EXPECT_FALSE(drv.loaded(kFile));
  EXPECT_FALSE(drv.changed(kEd));
  // Done after the save, so the snapshot includes the file name the save settled on.
  drv.run([] { CaptureCoffeeRecipe(); });
  const StagedRecipe before = staged(drv.staging());
  EXPECT_EQ(before.fileName, kSavedName);
  EXPECT_EQ(std::get<4>(before.batches[0]), 20);
  EXPECT_EQ(std::get<6>(before.batches[0]), 90);
  EXPECT_EQ(std::get<4>(before.batches[1]), 15);
  // Pre-infusion has only an on and an off time, so last-on stays at zero.
  EXPECT_EQ(std::get<6>(before.batches[1]), 0);
  // Easy Pulse has no pulse times; the first-on field carries a mark in place of seconds.
  EXPECT_EQ(std::get<4>(before.batches[2]), kEasyPulseMark);
  EXPECT_EQ(before.units, metric ? kUnitsMetric : kUnitsEnglish);

  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd)) << "saved: no question on closing";

  // The file window opens in number order and its sort button turns to name order. The second pass
  // also shows that opening and closing left the recipe as it was.
  for (bool nameOrder : {false, true}) {
    SCOPED_TRACE(nameOrder ? "name order" : "number order");
    drv.click(kSel, "cmdExist");
    ASSERT_TRUE(drv.formVisible(kFile));
    if (nameOrder) {
      drv.click(kFile, "cmdSort");
      // In name order the entry is the name, a slash and the number, so the pick has to be led
      // back to "012 HOUSE BLEND.txt" from a text that is not the file name.
      EXPECT_EQ(drv.text(kFile, "List1"), " HOUSE BLEND/ Coffee Number 012");
    } else {
      EXPECT_EQ(drv.text(kFile, "List1"), "012 HOUSE BLEND");
    }
    drv.dblClickItem(kFile, "List1", 0);
    ASSERT_TRUE(drv.formVisible(kEd));
    EXPECT_FALSE(drv.formVisible(kFile));
    EXPECT_FALSE(drv.changed(kEd));
    // The editor comes back to the front as a user sees it.
    drv.activate(kEd);
    const Screen opened = screenOf(drv.form(kEd));
    // Goes through the typed screen and looks up each control in the opened one; at() throws if
    // one is missing, so a vanished control cannot pass unnoticed.
    for (const auto& [name, shown] : typed)
      EXPECT_EQ(opened.at(name), shown) << name;
    for (const char* b : {"cmdSave", "cmdWrite", "cmdPrint"}) EXPECT_TRUE(drv.enabled(kEd, b)) << b;
    drv.run([] { CaptureCoffeeRecipe(); });
    EXPECT_EQ(staged(drv.staging()), before);
    drv.close(kEd);
    ASSERT_FALSE(drv.loaded(kEd));
  }
}

INSTANTIATE_TEST_SUITE_P(Units, RoundTripUnits, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "Metric" : "English"); });

TEST_F(CoffeeRoundTrip, WriteWithUnsavedChangesSavesThenResumesAndSendsTheSavedRecipe) {
  // The writer takes two frames before it acknowledges, so the same frame has to go out twice.
  device->framesPerAck = 2;
  typeNewRecipe();
  drv.click(kEd, "Check1");  // lock the tag
  // Both answers are lined up before the click because the questions come up while the click is
  // being handled. The LOCK question comes first, then the one about saving.
  drv.expectBox(kRecipeLockOn, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kSaveQuestion, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  ASSERT_TRUE(drv.formVisible(kFile));
  EXPECT_TRUE(device->frames.empty());

  // The file window's Save closes it; the editor, active again, sends without asking.
  drv.click(kFile, "cmdSave");
  EXPECT_FALSE(drv.loaded(kFile));
  // Closing the file window activates the editor again, and that activation is what resumes the
  // waiting write.
  EXPECT_EQ(drv.activeForm(), kEd);
  ASSERT_EQ(kestrumFiles(), std::vector<std::string>{kSavedName});
  ASSERT_EQ(device->frames.size(), 2u);
  const std::string expected = frameOfSavedFile(kestrum() / kSavedName);
  for (const std::string& f : device->frames) EXPECT_EQ(f, expected);
  // A plain char may be signed, in which case 255 would read as -1; the cast makes the byte
  // comparable. Positions count from zero.
  EXPECT_EQ(static_cast<unsigned char>(expected[83]), kLockByteOn);
  EXPECT_EQ(static_cast<unsigned char>(expected[24]), 20);  // small first-on
  EXPECT_EQ(static_cast<unsigned char>(expected[26]), 90);  // small last-on
  EXPECT_EQ(static_cast<unsigned char>(expected[31]), 15);  // medium pre-infusion on
  EXPECT_EQ(static_cast<unsigned char>(expected[38]), 255);  // large Easy Pulse
  EXPECT_EQ(drv.tag(kEd), "Written");

  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
  EXPECT_EQ(drv.value(kEd, "progBar"), 110);
  // Back at zero, no write is waiting, so the activation that follows has nothing to resume.
  EXPECT_EQ(drv.staging().WriteState, 0);
  drv.activate(kEd);
  EXPECT_EQ(device->frames.size(), 2u) << "nothing sent again";
}

struct OverwriteCase {
  // Becomes the last part of the test name, so it has to consist of letters, digits or
  // underscores.
  const char* what;
  MsgResult answer;
};

class EditedAndWritten : public CoffeeRoundTrip, public ::testing::WithParamInterface<OverwriteCase> {};

// A saved recipe edited and written: the save overwrites its own file after a
// question. Yes lets the write go on with what the editor shows; No saves nothing,
// so the write that waited for the save is over.
TEST_P(EditedAndWritten, TheSaveAsksToOverwriteAndTheWriteSendsTheEditedRecipe) {
  const OverwriteCase& c = GetParam();
  typeNewRecipe();
  saveThroughFileWindow();
  // Taken before the edit, so that answering No can be shown to leave the old contents in place.
  const std::string savedBefore = frameOfSavedFile(kestrum() / kSavedName);
  // The bypass was typed as 15 and becomes 25, which makes the edited recipe tell apart from the
  // saved one in the frame.
  drv.fill(kEd, "txtMedByp", "25");
  drv.focus(kEd, "txtName");

  drv.expectBox(kRecipeLockOff, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox(kSaveQuestion, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  // Lined up only now because it is the file window that asks, when its own Save finds the name
  // taken.
  drv.expectBox("This Recipe Already Exists. Would you like to overwrite this recipe?", kFileTitle,
                MsgButtons::YesNo, c.answer);
  drv.click(kFile, "cmdSave");
  // Holds for both answers: overwriting replaces the one file and adds none beside it.
  EXPECT_EQ(kestrumFiles(), std::vector<std::string>{kSavedName});
  if (c.answer == vbNo) {
    EXPECT_EQ(frameOfSavedFile(kestrum() / kSavedName), savedBefore) << "nothing written";
    EXPECT_TRUE(drv.formVisible(kFile));
    EXPECT_TRUE(drv.changed(kEd)) << "the edit is still unsaved";
    // No ends the waiting write as well as the save. If the state stayed set, activating the
    // editor below would send a recipe that was not saved.
    EXPECT_EQ(drv.staging().WriteState, 0);
    drv.activate(kEd);
    EXPECT_TRUE(device->frames.empty());
    return;
  }
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(static_cast<unsigned char>(device->frames[0][30]), 25) << "medium bypass as edited";
  if (c.answer == vbYes) {
    EXPECT_EQ(device->frames[0], frameOfSavedFile(kestrum() / kSavedName));
  }
  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
}

INSTANTIATE_TEST_SUITE_P(Answers, EditedAndWritten,
                         ::testing::Values(OverwriteCase{"Overwritten", vbYes}, OverwriteCase{"Kept", vbNo}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(CoffeeRoundTrip, ANoNameRecipeIsSavedReopenedLockedAndWritten) {
  drv.click(kSel, "cmdNoNameLeft");
  // Differs from the 64.0 of a fresh editor, so seeing 72 after reopening shows that it came from
  // the file.
  drv.fill(kEd, "txtSmallVol", "72");
  drv.focus(kEd, "txtSmallByp");
  saveThroughFileWindow();
  // A no-name recipe is filed under number 000 in a folder of its own.
  const fs::path saved = drv.host().programFolder() / "NoName" / "000 NO-NAME LEFT.txt";
  ASSERT_TRUE(fs::exists(saved));
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd));

  drv.click(kSel, "cmdNoNameLeft");
  // The editor's own button lists the folder that belongs to the kind of recipe on show, here the
  // no-name one.
  drv.click(kEd, "cmdRetreive");
  ASSERT_EQ(frmFile().List1.items(), std::vector<std::string>{"000 NO-NAME LEFT"});
  drv.dblClickItem(kFile, "List1", 0);
  drv.activate(kEd);
  EXPECT_EQ(drv.text(kEd, "txtSmallVol"), "72");
  EXPECT_TRUE(frmNewRecipe().txtNum.Locked());
  EXPECT_TRUE(frmNewRecipe().txtName.Locked());

  drv.expectBox(kRecipeLockOff, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOfSavedFile(saved));
  // The name field is 16 characters from position 4. "NO-NAME LEFT" has 12, so the remaining 4
  // blanks are split into two on either side.
  EXPECT_EQ(device->frames[0].substr(4, 16), "  NO-NAME LEFT  ");
}

TEST_F(CoffeeRoundTrip, AnUnchangedRecipeOpenedAgainIsWrittenFromItsSavedFile) {
  typeNewRecipe();
  saveThroughFileWindow();
  drv.close(kEd);
  drv.click(kSel, "cmdExist");
  drv.dblClickItem(kFile, "List1", 0);
  drv.activate(kEd);
  // Unchanged: the LOCK question only.
  drv.expectBox(kRecipeLockOff, kEditorTitle, MsgButtons::YesNo, vbYes);
  // With nothing unsaved the file window does not come in between, and this one click sends the
  // frame.
  drv.click(kEd, "cmdWrite");
  ASSERT_EQ(device->frames.size(), 1u);
  EXPECT_EQ(device->frames[0], frameOfSavedFile(kestrum() / kSavedName));
  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
}

TEST_F(CoffeeRoundTrip, YesToTheClosingQuestionSavesThroughTheFileWindow) {
  typeNewRecipe();
  drv.expectBox(kSaveQuestion, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.close(kEd);
  EXPECT_TRUE(drv.formVisible(kEd)) << "the closing waits for the save";
  ASSERT_TRUE(drv.formVisible(kFile));
  // The save does not finish the interrupted closing; the editor stays until it is closed a second
  // time.
  drv.click(kFile, "cmdSave");
  EXPECT_EQ(kestrumFiles(), std::vector<std::string>{kSavedName});
  drv.close(kEd);
  EXPECT_FALSE(drv.loaded(kEd)) << "saved: the second closing asks nothing";
}

TEST_F(CoffeeRoundTrip, DeleteAsksThenRemovesThePickedFileOnlyAndTheListFollows) {
  // Three recipes saved as a user saves them.
  for (const auto& [number, name] : std::vector<std::pair<const char*, const char*>>{
           {"3", "DECAF"}, {"12", "HOUSE BLEND"}, {"105", "ALPHA"}}) {
    drv.click(kSel, "cmdNew");
    drv.fill(kEd, "txtName", name);
    drv.fill(kEd, "txtNum", number);
    drv.focus(kEd, "txtName");
    saveThroughFileWindow();
    drv.close(kEd);
  }
  // Padding to three digits makes text order equal number order: 003, 012, 105. The extra
  // parentheses keep the macro from splitting the list at its commas.
  ASSERT_EQ(kestrumFiles(), (std::vector<std::string>{"003 DECAF.txt", "012 HOUSE BLEND.txt", "105 ALPHA.txt"}));

  drv.click(kSel, "cmdExist");
  drv.click(kFile, "cmdSort");  // name order: ALPHA, DECAF, HOUSE BLEND
  // Index 1 is DECAF in name order but HOUSE BLEND in number order, so a delete that went by the
  // wrong order would remove the wrong file.
  drv.selectItem(kFile, "List1", 1);
  EXPECT_EQ(drv.text(kFile, "List1"), " DECAF/ Coffee Number 003");

  // Answering No first shows that the question is asked before anything is removed.
  drv.expectBox(kDeleteQuestion, kFileTitle, MsgButtons::YesNo, vbNo);
  drv.click(kFile, "cmdDelete");
  EXPECT_EQ(kestrumFiles().size(), 3u);

  drv.expectBox(kDeleteQuestion, kFileTitle, MsgButtons::YesNo, vbYes);
  drv.expectBox("File Deleted Successfully", kFileTitle);
  drv.click(kFile, "cmdDelete");
  EXPECT_EQ(kestrumFiles(), (std::vector<std::string>{"012 HOUSE BLEND.txt", "105 ALPHA.txt"}));
  // The list is filled again in number order after the delete, although it stood in name order
  // before, and the sort button offers names again.
  EXPECT_EQ(frmFile().List1.items(), (std::vector<std::string>{"012 HOUSE BLEND", "105 ALPHA"}));
  EXPECT_EQ(drv.text(kFile, "cmdSort"), "Sort Recipes By Name");
  EXPECT_EQ(drv.text(kFile, "List1"), "012 HOUSE BLEND");

  // The entry selected after the delete opens its own file.
  drv.dblClickItem(kFile, "List1", 1);
  EXPECT_EQ(drv.text(kEd, "txtName"), "ALPHA");
  EXPECT_EQ(drv.text(kEd, "txtNum"), "105");
}

struct DedicatedCase {
  const char* option;
  int batch;
  // Expected second byte of the frame. It works out as 4 plus 64 times the batch number: 4, 68,
  // 132 and 196.
  std::uint8_t command;
};

class DedicatedFunnel : public CoffeeRoundTrip, public ::testing::WithParamInterface<DedicatedCase> {};

TEST_P(DedicatedFunnel, IsSavedReopenedAndWrittenWithItsBatch) {
  const DedicatedCase& c = GetParam();
  drv.click(kSel, "cmdDed");
  ASSERT_TRUE(drv.formVisible(kEd));
  // A dedicated-funnel tag is locked from the start and the box is disabled, so the user cannot
  // take the lock off.
  EXPECT_EQ(drv.value(kEd, "Check1"), 1);
  EXPECT_FALSE(drv.enabled(kEd, "Check1"));
  drv.fill(kEd, "txtName", "FUNNEL");
  drv.fill(kEd, "txtNum", "7");
  drv.click(kEd, c.option);
  drv.focus(kEd, "txtName");

  saveThroughFileWindow();
  const fs::path saved = drv.host().programFolder() / "DedFunnel" / "007 FUNNEL.txt";
  ASSERT_TRUE(fs::exists(saved));
  drv.close(kEd);
  ASSERT_FALSE(drv.loaded(kEd));

  // Existing Recipes of the editor lists the dedicated-funnel folder.
  drv.click(kSel, "cmdDed");
  drv.click(kEd, "cmdRetreive");
  ASSERT_EQ(frmFile().List1.items(), std::vector<std::string>{"007 FUNNEL"});
  drv.dblClickItem(kFile, "List1", 0);
  drv.activate(kEd);
  // The editor was unloaded in between, so the chosen batch can only have come back from the file.
  EXPECT_EQ(drv.value(kEd, c.option), 1);
  EXPECT_EQ(drv.text(kEd, "txtName"), "FUNNEL");
  EXPECT_FALSE(drv.changed(kEd));

  // The box is fixed at checked, so the question is the one for a locked tag although nobody
  // clicked it.
  drv.expectBox(kRecipeLockOn, kEditorTitle, MsgButtons::YesNo, vbYes);
  drv.click(kEd, "cmdWrite");
  ASSERT_EQ(device->frames.size(), 1u);
  const std::string& frame = device->frames[0];
  EXPECT_EQ(static_cast<unsigned char>(frame[1]), c.command);
  EXPECT_EQ(static_cast<unsigned char>(frame[83]), kLockByteOn);
  drv.advance(1);
  EXPECT_EQ(drv.text(kEd, "lblPrompt2"), "Write Successful");
  // The staged command stays the plain one whichever batch was chosen; the batch goes into the
  // byte only when the frame is built.
  EXPECT_EQ(drv.staging().TagCommand, kTagCommandDedicatedFunnel);
}

INSTANTIATE_TEST_SUITE_P(Batches, DedicatedFunnel,
                         ::testing::Values(DedicatedCase{"optNoBatch", 0, 4}, DedicatedCase{"optSmall", 1, 68},
                                           DedicatedCase{"optMedium", 2, 132}, DedicatedCase{"optLarge", 3, 196}),
                         [](const auto& param) { return std::string(param.param.option).substr(3); });

}  // namespace
}  // namespace qv
