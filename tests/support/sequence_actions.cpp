/*
 * Supplies tests with a weighted table of user actions, a way to run one of them with a random
 * choice, and snapshots of the program's state to compare before and after. A caller narrows
 * actionTable() with inFamily() and available(), then hands a row to runAction(), which draws the
 * value from the caller's generator and acts through the Driver. A file window's Save is handled
 * apart: the file it should produce is worked out as its handler begins. Windows are reached
 * through loadedForm(), so that looking at the program does not load anything.
 */
#include "support/sequence_actions.h"

#include <fstream>
#include <sstream>

#include "files/ad_file.h"
#include "files/file_window.h"
#include "files/file_window_client.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/files.h"
#include "platform/text.h"
#include "staging/pellicor.h"

namespace qv::test::seq {

namespace {

// Questions asked about unsaved edits, assigned to windows in kWindows. The recipe and ad editors
// use one wording in both places, while the settings window has two different ones.
constexpr const char* kRecipeChanged = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kAdChanged = "Ad Has Changed, Would You Like To Save Changes?";
constexpr const char* kConstantsChanged = "Constants Have Changed, Would You Like To Save Changes?";
constexpr const char* kSettingsChanged = "Settings Have Changed, Would You Like To Save Changes?";

// A window only when it is loaded: looking one up by name would load it.
Form* loadedForm(std::string_view name) {
  // Goes through the loaded windows only, and gives null for a window that is not among them.
  for (Form* f : Runtime::get().loadedForms())
    if (f->name() == name) return f;
  return nullptr;
}

// Null means that the window is not loaded, that it has no such control, or that the control is of
// another type. Callers treat all three as nothing to read or press.
template <class T>
T* controlIn(std::string_view form, std::string_view name) {
  Form* f = loadedForm(form);
  return f ? dynamic_cast<T*>(f->control(name)) : nullptr;
}

// One recipe editor's rows: its boxes, LOCK, units, batch, commands.
struct EditorRows {
  const char* window;
  // Alternatives are separated by bars, here and in the two fields below; runAction() draws one of
  // them for each step.
  const char* numbers;  // typed into its number box
  const char* volumes;  // typed into its small (half) ounce box
  const char* liters;
  bool dedicatedButton;  // its own Dedicated Funnel toggle
  bool adsButton;
};

// The window names must match those in kWindows. The two flags decide whether buildTable() adds
// the Dedicated Funnel and Ads rows, which the two coffee editors at the top go without.
constexpr EditorRows kEditorRows[] = {
    {"frmNewRecipe", "12|34|998", "50.0|64.0|80.5", "1.50|2.00", false, false},
    {"frmTwoBatchRecipe", "12|34|998", "50.0|64.0|80.5", "1.50|2.00", false, false},
    {"frmHotTeaRecipe", "2004|12", "50.0|64.0|80.5", "1.50|2.00", true, true},
    {"frmTeaRecipe", "1500|1501|2000", "40.0|50.0", "1.50|2.00", true, false},
    {"frmIcedCoffeeRecipe", "2003|12", "50.0|64.0", "1.50|2.00", true, true},
};

constexpr const char* kFileWindows[] = {"frmFile", "frmTwoBatchFile", "frmHotTeaFile", "frmIcedCoffeeFile",
                                        "frmIcedTeaFile"};

// Builds the rows in groups by window. Flags outside the helpers' arguments are set through
// t.back(), so such a line must directly follow the row it belongs to.
std::vector<ActionRow> buildTable() {
  std::vector<ActionRow> t;
  // The three optional arguments describe the effect of the press: the window whose contents it
  // resets, the ad window whose card it restarts, and whether a question about saving can stop it.
  const auto click = [&](const char* label, const char* form, const char* control, int weight,
                         const char* resets = "", const char* restartsCard = "", bool stopsForSave = false) {
    t.push_back({label, Verb::Click, form, control, "", weight, resets, restartsCard, stopsForSave});
  };
  // Fill rows all have weight 2 and neither reset a window nor restart a card.
  const auto fill = [&](const char* label, const char* form, const char* control, const char* values) {
    t.push_back({label, Verb::Fill, form, control, values, 2, "", ""});
  };

  // ---- the start-up window: the selectors, and the two fixed recipes it presets
  click("start: three-batch coffee", "frmSwitchboard", "btnCoffeeThreeBatch", 1);
  click("start: two-batch coffee", "frmSwitchboard", "btnCoffeeTwoBatch", 1);
  click("start: iced tea", "frmSwitchboard", "btnIcedTea", 1);
  // Hot tea and iced coffee have no selector in between, so the start button itself resets the
  // editor.
  click("start: hot tea", "frmSwitchboard", "btnHotTea", 1, "frmHotTeaRecipe");
  click("start: iced coffee", "frmSwitchboard", "btnIcedCoffee", 1, "frmIcedCoffeeRecipe");

  // ---- the selectors
  click("coffee selector: New Recipe", "frmCoffeeOnlySelector", "cmdNew", 2, "frmNewRecipe", "", true);
  click("coffee selector: Existing Recipes", "frmCoffeeOnlySelector", "cmdExist", 2, "frmNewRecipe");
  click("coffee selector: Dedicated Funnel", "frmCoffeeOnlySelector", "cmdDed", 2, "frmNewRecipe");
  click("coffee selector: No-Name Left", "frmCoffeeOnlySelector", "cmdNoNameLeft", 1, "frmNewRecipe");
  click("coffee selector: No-Name Right", "frmCoffeeOnlySelector", "cmdNoNameRt", 1, "frmNewRecipe");
  click("coffee selector: Ads", "frmCoffeeOnlySelector", "cmdAds", 2, "", "frmAd1");
  click("two-batch selector: New Recipe", "frmCoffeeTwoBatchSelector", "cmdNew", 2, "frmTwoBatchRecipe", "", true);
  click("two-batch selector: Existing Recipes", "frmCoffeeTwoBatchSelector", "cmdExist", 2, "frmTwoBatchRecipe");
  click("two-batch selector: Dedicated Funnel", "frmCoffeeTwoBatchSelector", "cmdDed", 2, "frmTwoBatchRecipe");
  click("two-batch selector: No-Name", "frmCoffeeTwoBatchSelector", "cmdNoName", 1, "frmTwoBatchRecipe");
  click("two-batch selector: Ads", "frmCoffeeTwoBatchSelector", "cmdAds", 2, "", "frmTwoBatchAd");
  // The settings window's write ends only when its closing question lets it go.
  click("two-batch selector: settings", "frmCoffeeTwoBatchSelector", "cmdAdditional", 2, "frmAdditionalSettings", "",
        true);
  // A preset writes over the editor's boxes: Yes to its closing question saves the
  // edit instead, and nothing is preset.
  click("iced-tea selector: Numbered Tea", "frmIcedTeaSelector", "btnNumberedTea", 2, "frmTeaRecipe", "", true);
  click("iced-tea selector: Tea 1", "frmIcedTeaSelector", "btnTea1", 1, "frmTeaRecipe", "", true);
  click("iced-tea selector: Tea 2", "frmIcedTeaSelector", "btnTea2", 1, "frmTeaRecipe", "", true);
  click("iced-tea selector: Tea 3", "frmIcedTeaSelector", "btnTea3", 1, "frmTeaRecipe", "", true);
  click("iced-tea selector: Ads", "frmIcedTeaSelector", "cmdAds", 2, "", "frmTwoBatchAd");

  // ---- the recipe editors
  for (const EditorRows& e : kEditorRows) {
    // The five editors share these control names, so one loop serves them all. The labels repeat
    // too; a row is told apart by its window.
    fill("editor: name", e.window, "txtName", "CAFE|LATTE|MOCHA");
    fill("editor: number", e.window, "txtNum", e.numbers);
    fill("editor: volume", e.window, "txtSmallVol", e.volumes);
    fill("editor: liters", e.window, "txtSmallLiters", e.liters);
    click("editor: LOCK", e.window, "Check1", 2);
    click("editor: English", e.window, "optEnglish", 1);
    click("editor: Metric", e.window, "optMetric", 1);
    click("editor: no batch", e.window, "optNoBatch", 2);
    click("editor: Small", e.window, "optSmall", 2);
    click("editor: Medium", e.window, "optMedium", 2);
    click("editor: Write", e.window, "cmdWrite", 5);
    click("editor: Save Recipe", e.window, "cmdSave", 4);
    // Only the list: the window's write goes on until a recipe is opened into it.
    click("editor: Existing Recipes", e.window, "cmdRetreive", 2);
    t.back().listsFiles = true;
    // The window named as reset is the editor itself, because this button works on the editor it
    // sits in.
    if (e.dedicatedButton) click("editor: Dedicated Funnel", e.window, "cmdDedicated", 2, e.window);
    if (e.adsButton) click("editor: Ads", e.window, "cmdAds", 2, "", "frmTwoBatchAd");
  }
  // Kept out of the loop because the Large option is given to the three-batch editor alone.
  click("coffee editor: Large", "frmNewRecipe", "optLarge", 2);

  // ---- the file windows
  for (const char* f : kFileWindows) {
    click("file window: Save", f, "cmdSave", 4);
    click("file window: Save Ad", f, "cmdSaveAd", 3);
    // Over a file already there: the question about it stays open while other
    // windows' writes go on behind it.
    click("file window: Save, its question left open", f, "cmdSave", 3);
    // The same button appears in two rows, and only this flag tells them apart. With weights 4 and
    // 3, Save is pressed with its question left open three times in seven.
    t.back().leavesQuestionOpen = true;
    click("file window: Save Ad, its question left open", f, "cmdSaveAd", 2);
    t.back().leavesQuestionOpen = true;
    // Has no values because the entry is drawn from the list as it stands when the step runs. Its
    // weight of 16 is the highest in the table.
    t.push_back({"file window: double click", Verb::DoubleClickEntry, f, "List1", "", 16, "", ""});
  }

  // ---- the ad editors
  fill("ad: name", "frmAd1", "txtAdName", "MORNING|EVENING");
  fill("ad: line 1", "frmAd1", "txtAd01", "HELLO|GOODBYE");
  fill("ad: line 3", "frmAd1", "txtAd03", "TRY|ASK");
  fill("ad: name", "frmTwoBatchAd", "txtAdName", "TEA AD|CARD");
  fill("ad: line 1", "frmTwoBatchAd", "txtAd01", "HELLO|WORLD");
  fill("ad: service number", "frmTwoBatchAd", "txtSvcNumber1", "800|555");
  for (const char* a : {"frmAd1", "frmTwoBatchAd"}) {
    click("ad: LOCK", a, "Check1", 2);
    click("ad: Write", a, "cmdWrite", 5);
    click("ad: Save", a, "cmdSave", 4);
    // Only the list: the card and its write go on until an ad is opened into it.
    click("ad: Existing", a, "cmdRetreive", 3);
    t.back().listsFiles = true;
  }
  click("ad: Disable Ads", "frmTwoBatchAd", "chkDisableAds", 1);
  t.back().hidesKeepingContents = true;

  // ---- the settings window
  fill("settings: temperature", "frmAdditionalSettings", "txtTemp", "190|195|200");
  fill("settings: ready", "frmAdditionalSettings", "txtReady", "5|10");
  click("settings: LOCK", "frmAdditionalSettings", "Check1", 2);
  click("settings: Save", "frmAdditionalSettings", "cmdSave", 3);
  click("settings: Write", "frmAdditionalSettings", "cmdWrite", 5);
  click("settings: Existing", "frmAdditionalSettings", "cmdRetreive", 1, "frmAdditionalSettings");
  t.back().opensFile = true;
  click("settings: Ads", "frmAdditionalSettings", "cmdAds", 1, "", "frmTwoBatchAd");

  // ---- any window: brought to the front, closed; and the clock
  for (const WindowInfo& w : windows()) {
    t.push_back({"activate", Verb::Activate, w.name, "", "", 4, "", ""});
    // The start-up window gets an activate row but no close row, so a drawn step does not close
    // it.
    if (w.kind != WindowKind::StartUp) t.push_back({"close", Verb::Close, w.name, "", "", 1, "", ""});
  }
  // The values are seconds, converted by runAction() with std::stod, so each one must be a plain
  // number.
  t.push_back({"wait", Verb::Advance, "", "", "0.2|0.6|1|3|10|45", 4, "", ""});
  // Drawn only after a Write and the steps a user takes while its report is owed.
  t.push_back({"wait for the report", Verb::Advance, "", "", "3|10|17|17|45", 0, "", ""});
  // The last row has weight 0, so a weighted draw passes it over and a caller must pick it on
  // purpose. It lists 17 twice, which makes that wait come up two times in five.
  return t;
}

constexpr const char* kAdScreensLines = "txtAd01|txtAd02|txtAd03|txtAd04|txtAd05|txtAd06|txtAd07|txtAd08|txtAd09|txtAd10";

// An empty string marks something the window does not have; snapshot() reads the write state only
// where a status line is named. The order here is also the order of the bars in barsShown(). The
// names are the keys used for lookups, so a new window needs a row here to be seen at all.
const std::vector<WindowInfo> kWindows = {
    {"frmSwitchboard", WindowKind::StartUp, "", "", "", "", "", "", "", "", false},
    {"frmCoffeeOnlySelector", WindowKind::Selector, "", "", "", "", "", "", "", "", false},
    {"frmCoffeeTwoBatchSelector", WindowKind::Selector, "", "", "", "", "", "", "", "", false},
    {"frmIcedTeaSelector", WindowKind::Selector, "", "", "", "", "", "", "", "", false},
    {"frmNewRecipe", WindowKind::RecipeEditor, "frmFile", "Kestrum", "NoName", "DedFunnel", kRecipeChanged,
     kRecipeChanged, "lblPrompt2", "", false},
    {"frmTwoBatchRecipe", WindowKind::RecipeEditor, "frmTwoBatchFile", "TwoBatchRecipe", "TwoBatchNoName",
     "TwoBatchDedFunnel", kRecipeChanged, kRecipeChanged, "lblPrompt2", "", false},
    {"frmHotTeaRecipe", WindowKind::RecipeEditor, "frmHotTeaFile", "HotTeaRecipe", "HotTeaNoName", "HotTeaDedFunnel",
     kRecipeChanged, kRecipeChanged, "lblPrompt2", "", false},
    {"frmTeaRecipe", WindowKind::RecipeEditor, "frmIcedTeaFile", "IcedTeaRecipe", "IcedTeaNoName",
     "IcedTeaDedFunnel", kRecipeChanged, kRecipeChanged, "lblPrompt2", "", false},
    {"frmIcedCoffeeRecipe", WindowKind::RecipeEditor, "frmIcedCoffeeFile", "IcedCoffeeRecipe", "IcedCoffeeNoName",
     "IcedCoffeeDedFunnel", kRecipeChanged, kRecipeChanged, "lblPrompt2", "", false},
    {"frmFile", WindowKind::FileWindow, "", "", "", "", "", "", "", "", false},
    {"frmTwoBatchFile", WindowKind::FileWindow, "", "", "", "", "", "", "", "", false},
    {"frmHotTeaFile", WindowKind::FileWindow, "", "", "", "", "", "", "", "", false},
    {"frmIcedCoffeeFile", WindowKind::FileWindow, "", "", "", "", "", "", "", "", false},
    {"frmIcedTeaFile", WindowKind::FileWindow, "", "", "", "", "", "", "", "", false},
    {"frmAd1", WindowKind::AdEditor, "frmFile", "KestrumAds", "", "", kAdChanged, kAdChanged, "lblPrompt",
     kAdScreensLines, false},
    {"frmTwoBatchAd", WindowKind::AdEditor, "frmTwoBatchFile", "TwoBatchAds", "", "", kAdChanged, kAdChanged,
     "lblPrompt", "txtAd01|txtAd02", true},
    {"frmAdditionalSettings", WindowKind::Settings, "", "AdditionalSettings", "", "", kSettingsChanged,
     kConstantsChanged, "lblPrompt2", "", false},
};

// Gives an empty string both for an empty box and for one that cannot be found.
std::string textOf(std::string_view form, std::string_view box) {
  auto* b = controlIn<TextBox>(form, box);
  return b ? b->Text() : std::string();
}

// What a writing window shows of its write and of what it would send.
void readWriter(const WindowInfo& w, WindowState& st) {
  // Each control is looked up separately, and one that is missing leaves its field at the starting
  // value. Windows with fewer controls therefore need no special case.
  if (auto* l = controlIn<Label>(w.name, w.statusLine)) st.status = l->Caption();
  if (auto* b = controlIn<ProgressBar>(w.name, "progBar")) {
    st.bar = b->Value();
    st.barFull = b->Max();
  }
  if (auto* c = controlIn<MSComm>(w.name, "MSComm1")) st.portOpen = c->PortOpen();
  // Records the byte that would be sent rather than the state of the check box: kLockByteOn when
  // it is checked, 0 otherwise.
  if (auto* c = controlIn<CheckBox>(w.name, "Check1")) st.lock = c->Value() == 1 ? kLockByteOn : 0;
  switch (w.kind) {
    case WindowKind::RecipeEditor:
      if (auto* o = controlIn<OptionButton>(w.name, "optEnglish")) st.english = o->Value();
      st.ounces = textOf(w.name, "txtSmallVol");
      st.liters = textOf(w.name, "txtSmallLiters");
      st.dripMinutes = textOf(w.name, "txtSmallDripMin");
      st.dripSeconds = textOf(w.name, "txtSmallDripSec");
      break;
    case WindowKind::Settings:
      st.temperature = textOf(w.name, "txtTemp");
      st.ready = textOf(w.name, "txtReady");
      break;
    case WindowKind::AdEditor:
      for (const std::string& box : choices(w.adLineBoxes)) st.adLines.push_back(textOf(w.name, box));
      if (w.serviceNumber) {
        // Lines 3 and 4 stay blank; line 5 is the service number.
        st.adLines.resize(4);
        // The escaped literal is two backslashes, so boxes holding 800, 555 and 0100 give
        // \\800-555-0100// as the fifth line.
        st.adLines.push_back("\\\\" + textOf(w.name, "txtSvcNumber1") + "-" + textOf(w.name, "txtSvcNumber2") + "-" +
                             textOf(w.name, "txtSvcNumber3") + "//");
      }
      break;
    default: break;
  }
}

// ---- a file window's Save, and the file it would write at the press

bool isSave(std::string_view control) { return control == "cmdSave" || control == "cmdSaveAd"; }

// The file the Save would write now, with nothing running behind it: the editor's
// own checks and capture, then the program's own file writer into a scratch file.
// The staging record is put back as it was, and the boxes a check shows here are
// answered unseen: the Save itself shows them again in a moment.
std::optional<SaveShown> fileTheSaveWouldWrite(Driver& drv, const FileWindow& fileWindow, bool ad) {
  // One file window serves two editors, and the button pressed decides which of them supplies the
  // contents.
  const FileWindowSpec& spec = fileWindow.spec();
  const std::string_view editorName = ad ? spec.adEditor : spec.recipeEditorName;
  Form* editorForm = loadedForm(editorName);
  auto* editor = dynamic_cast<FileWindowClient*>(editorForm);
  // Gives up when the editor is missing, hidden or not a file window's client, and when channel 1
  // is already open, since the scratch file needs that channel. A null form also makes the cast
  // null, so Visible() is not reached through a null pointer.
  if (!editor || !editorForm->Visible() || qv::files().isOpen(1)) return std::nullopt;
  // Copies the whole record, because prepareSave() captures the editor's boxes into it.
  const PellicorModule kept = modPellicor();
  // Boxes with only an OK button get OK and every other box gets No. The call returns the
  // responder that was in place, which is put back at the end.
  TestHost::Responder responder = drv.host().respondWith(
      [](const MessageBoxRequest& r) { return r.buttons == MsgButtons::OK ? vbOK : vbNo; });
  // Lies beside the program folder and not inside it, so a snapshot does not count it among the
  // program's files.
  const std::filesystem::path scratch = drv.host().programFolder().parent_path() / "save-as-shown.txt";
  std::optional<SaveShown> out;
  try {
    // Must come before the record is read, because this call fills it from the boxes. When the
    // editor refuses the save, out stays empty and there is no file to expect.
    if (editor->prepareSave()) {
      const PellicorModule& m = modPellicor();
      SaveShown shown{std::string(editorName), {}, {}, {}};
      qv::files().open(1, scratch.string(), OpenMode::Output);
      if (ad) {
        shown.folders = {std::string(spec.adsFolder)};
        // The ad's name is trimmed for the file name, so a name padded with blanks still gives
        // MORNING.txt in the ads folder.
        shown.path = std::string(spec.adsFolder) + "/" + Trim(m.AdName.str()) + ".txt";
        for (const std::string& line : adFileLines(m.AdLine, m.LockLetter.str())) qv::files().printLine(1, line);
      } else {
        // Lists the three folders a recipe can go to; path below names the one chosen from the tag
        // command and from whether the recipe number is 0.
        shown.folders = {std::string(spec.numberedFolder), std::string(spec.noNameFolder),
                         std::string(spec.dedicatedFolder)};
        const std::string_view folder = recipeFolderOf(spec, m.TagCommand, m.RecipeNumber == 0);
        shown.path = std::string(folder) + "/" + recipeFileNameOf(spec, m.RecipeNumber, m.RecipeName);
        // Takes no channel argument and relies on channel 1 being open on the scratch file.
        spec.writeTagFile();
      }
      // Closed before the file is read back, so that buffered output is on disk. The binary read
      // then keeps the line ends exactly as written.
      qv::files().close(1);
      std::ifstream in(scratch, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      shown.contents = text.str();
      out = std::move(shown);
    }
  } catch (const std::exception&) {
    // What the program cannot file is no file to compare with.
    qv::files().discard(1);
    out.reset();
  }
  std::error_code ec;
  // The error_code form does not throw, which matters because the two restoring steps below must
  // still run.
  std::filesystem::remove(scratch, ec);
  // Reached after a success, a refusal and a caught exception alike. The responder and the record
  // have to be back in place before the real handler runs, or it would start from what this trial
  // left behind.
  drv.host().respondWith(std::move(responder));
  modPellicor() = kept;
  return out;
}

// Clicks the Save; the file it would write is taken as its handler begins, after the
// click has brought its window to the front.
bool clickSave(Driver& drv, FileWindow& fileWindow, std::string_view control, std::optional<SaveShown>& save) {
  Control& button = *fileWindow.control(control);
  const bool ad = control == "cmdSaveAd";
  // The handler may close the window and destroy the button with it. The token tells afterwards
  // whether button still refers to a living control.
  const std::weak_ptr<int> life = button.lifeToken();
  std::function<void()> handler = button.onClick;
  // The wrapper holds a copy of the real handler, since the button's own slot is overwritten here.
  // Working out the file inside the click, and not before it, takes in changes made while the
  // window comes to the front.
  button.onClick = [&drv, &fileWindow, &save, ad, handler] {
    save = fileTheSaveWouldWrite(drv, fileWindow, ad);
    if (handler) handler();
  };
  const bool landed = drv.tryClick(fileWindow.name(), control);
  // Puts the real handler back whether or not the click landed. Left in place, the wrapper would
  // hold a reference to save after the caller's variable is gone.
  if (!life.expired()) button.onClick = handler;
  return landed;
}

}  // namespace

const std::vector<WindowInfo>& windows() { return kWindows; }

// Returns null for an unknown name. The pointer refers into the constant table, so it stays valid
// while tests run.
const WindowInfo* windowInfo(std::string_view name) {
  for (const WindowInfo& w : kWindows)
    if (name == w.name) return &w;
  return nullptr;
}

const std::vector<ActionRow>& actionTable() {
  // Built on the first call because buildTable() reads kWindows, a global filled at start-up. A
  // call from another source file's static initialisation could come before that table is filled.
  static const std::vector<ActionRow> table = buildTable();
  return table;
}

// Each family limits a session to windows that work together. An entry is either a window, which
// admits all its rows, or window.control, which admits that one button. The first family has an
// empty list and so admits the whole table.
const std::vector<Family>& families() {
  static const std::vector<Family> all = {
      {"every window", "", PressMoods::Any, 3},
      // One brewer's windows.
      {"three-batch coffee", "frmSwitchboard.btnCoffeeThreeBatch|frmCoffeeOnlySelector|frmNewRecipe|frmFile|frmAd1",
       PressMoods::ReportOwed, 1},
      {"two-batch coffee",
       "frmSwitchboard.btnCoffeeTwoBatch|frmCoffeeTwoBatchSelector|frmTwoBatchRecipe|frmTwoBatchFile|"
       "frmTwoBatchAd|frmAdditionalSettings",
       PressMoods::ReportOwed, 1},
      {"iced tea", "frmSwitchboard.btnIcedTea|frmIcedTeaSelector|frmTeaRecipe|frmIcedTeaFile|frmTwoBatchAd|frmTwoBatchFile",
       PressMoods::ReportOwed, 1},
      {"hot tea", "frmSwitchboard.btnHotTea|frmHotTeaRecipe|frmHotTeaFile|frmTwoBatchAd|frmTwoBatchFile",
       PressMoods::ReportOwed, 1},
      {"iced coffee", "frmSwitchboard.btnIcedCoffee|frmIcedCoffeeRecipe|frmIcedCoffeeFile|frmTwoBatchAd|frmTwoBatchFile",
       PressMoods::ReportOwed, 1},
      // One kind of work: recipes written, saved and opened again; dedicated funnels;
      // ad cards.
      {"coffee recipes and their files",
       "frmSwitchboard.btnCoffeeThreeBatch|frmCoffeeOnlySelector.cmdNew|frmNewRecipe|frmFile", PressMoods::NoWriteFirst,
       3},
      {"dedicated funnels", "frmSwitchboard.btnCoffeeThreeBatch|frmCoffeeOnlySelector.cmdDed|frmNewRecipe|frmFile",
       PressMoods::NoWriteFirst, 3},
      {"ad cards", "frmSwitchboard.btnCoffeeThreeBatch|frmCoffeeOnlySelector.cmdAds|frmAd1|frmFile",
       PressMoods::ReportOwed, 3},
      // A recipe or an ad saved in one window while another window's write, refused
      // once by the writer, is made again behind the Save's questions.
      {"a recipe saved behind another's write",
       "frmSwitchboard.btnHotTea|frmHotTeaRecipe|frmSwitchboard.btnCoffeeThreeBatch|frmCoffeeOnlySelector.cmdNew|"
       "frmCoffeeOnlySelector.cmdExist|frmNewRecipe|frmFile",
       PressMoods::NoWriteFirst, 2},
      {"an ad saved behind another card's write",
       "frmSwitchboard.btnCoffeeThreeBatch|frmCoffeeOnlySelector.cmdAds|frmAd1|frmFile|frmSwitchboard.btnHotTea|"
       "frmHotTeaRecipe.cmdAds|frmTwoBatchAd|frmTwoBatchFile",
       PressMoods::NoWriteFirst, 2},
  };
  return all;
}

bool inFamily(const Family& family, const ActionRow& row) {
  // Waiting belongs to no window, so it is allowed in every family.
  if (!*family.windows || row.verb == Verb::Advance) return true;
  for (const std::string& entry : choices(family.windows)) {
    const std::size_t dot = entry.find('.');
    // For frmCoffeeOnlySelector.cmdNew the dot is at 21: the first 21 characters must equal the
    // row's whole window name and the rest its control. Activating or closing that selector has an
    // empty control and does not match.
    if (dot == std::string::npos ? entry == row.form
                                 : entry.compare(0, dot, row.form) == 0 && entry.substr(dot + 1) == row.control)
      return true;
  }
  return false;
}

// Splits at the bars and keeps empty parts: "5|10" gives two entries, and "5|" gives "5" and an
// empty one. An empty input gives no entries at all, which callers use to tell that a row has no
// values.
std::vector<std::string> choices(std::string_view values) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= values.size() && !values.empty()) {
    const std::size_t bar = values.find('|', start);
    out.emplace_back(values.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text made only of blanks gives an empty string. Tabs and line ends are not trimmed.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool available(Driver&, const ActionRow& row) {
  if (row.verb == Verb::Advance) return true;
  Form* f = loadedForm(row.form);
  if (!f || !f->Visible()) return false;
  // Activate and close rows name no control, so a visible window is enough for them.
  if (!*row.control) return true;
  // A user reaches for what is on screen and enabled (a box's own check may still
  // keep the focus from it).
  Control* c = f->control(row.control);
  // An empty list has no entry to double click. If the control is missing, the cast gives null and
  // the null test in the return below answers false.
  if (auto* list = dynamic_cast<ListBox*>(c); list && list->ListCount() == 0) return false;
  return c && c->usable();
}

ActionOutcome runAction(Driver& drv, const ActionRow& row, std::mt19937_64& rng) {
  ActionOutcome out;
  const std::vector<std::string> values = choices(row.values);
  // Drawn before the window is checked, so a row with values uses up one draw even when the step
  // cannot land. Moving this would change the steps that follow from a given seed.
  if (!values.empty()) out.choice = values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng)];
  if (row.verb == Verb::Advance) {
    drv.advance(std::stod(out.choice));
    out.landed = true;
    return out;
  }
  Form* f = loadedForm(row.form);
  if (!f || !f->Visible()) return out;
  switch (row.verb) {
    case Verb::Click:
      // A Save in a file window takes the route that also works out the expected file. Other
      // clicks first check that the control exists, because tryClick() throws for an unknown name.
      if (auto* fileWindow = dynamic_cast<FileWindow*>(f); fileWindow && isSave(row.control))
        out.landed = clickSave(drv, *fileWindow, row.control, out.save);
      else
        out.landed = f->control(row.control) && drv.tryClick(row.form, row.control);
      break;
    case Verb::Fill: {
      auto* box = controlIn<TextBox>(row.form, row.control);
      if (!box) break;
      // Kept so that the step counts as an edit only if the text really changed: typing 12 over 12
      // lands but edits nothing.
      const std::string before = box->Text();
      out.landed = drv.tryFill(row.form, row.control, out.choice);
      if (!out.landed) break;
      // Leaving the box lets the editor's own check run, and the comparison below then sees the
      // text as that check left it.
      drv.tab();
      // The box may be gone with its window (a message's answer closed it).
      if (auto* after = controlIn<TextBox>(row.form, row.control)) out.edited = after->Text() != before;
      break;
    }
    case Verb::DoubleClickEntry: {
      auto* list = controlIn<ListBox>(row.form, row.control);
      if (!list || list->ListCount() == 0) break;
      // The bounds include both ends, so the last index is ListCount - 1. The empty list is ruled
      // out above, as it would give the invalid range 0 to -1.
      const int index = std::uniform_int_distribution<int>(0, list->ListCount() - 1)(rng);
      // The entry's text is noted before the double click, which may refill the list or close its
      // window.
      out.choice = list->List(index);
      out.landed = drv.tryDblClickItem(row.form, row.control, index);
      break;
    }
    case Verb::Close:
      drv.close(row.form);
      out.landed = true;
      break;
    case Verb::Activate:
      drv.activate(row.form);
      out.landed = true;
      break;
    case Verb::Advance: break;
  }
  return out;
}

// Includes loaded windows that are hidden, since a write can go on in a window that is not on
// screen.
std::vector<std::pair<std::string, int>> barsShown() {
  std::vector<std::pair<std::string, int>> out;
  for (const WindowInfo& w : kWindows)
    if (auto* b = controlIn<ProgressBar>(w.name, "progBar")) out.emplace_back(w.name, b->Value());
  return out;
}

Snapshot snapshot(Driver& drv) {
  Snapshot s;
  s.now = drv.host().nowUs();
  s.writeProgress = drv.staging().WriteProgress;
  s.active = drv.activeForm();
  for (const WindowInfo& w : kWindows) {
    Form* f = loadedForm(w.name);
    // A window that is not loaded gets no entry, so its absence from the map is itself part of the
    // state.
    if (!f) continue;
    WindowState st;
    st.visible = f->Visible();
    if (w.kind == WindowKind::RecipeEditor) {
      if (auto* b = controlIn<TextBox>(w.name, "txtNum")) st.number = b->Text();
      if (auto* b = controlIn<TextBox>(w.name, "txtName")) st.name = b->Text();
      // A dedicated recipe is recognised by its batch options being on screen, and not by the
      // staging record.
      if (auto* o = controlIn<OptionButton>(w.name, "optSmall")) st.dedicated = o->Visible();
      const char* options[] = {"optNoBatch", "optSmall", "optMedium", "optLarge"};
      // The position in the array is the batch number: 0 for none, then 1, 2 and 3 for small,
      // medium and large. Editors without optLarge simply skip the last one.
      for (int i = 0; i < 4; ++i)
        if (auto* o = controlIn<OptionButton>(w.name, options[i]); o && o->Value()) st.batch = i;
    } else if (w.kind == WindowKind::FileWindow) {
      if (auto* l = controlIn<FileListBox>(w.name, "File1")) st.listedFolder = l->Path();
    }
    if (*w.statusLine) readWriter(w, st);
    s.windows[w.name] = st;
  }
  namespace fs = std::filesystem;
  const fs::path root = drv.host().programFolder();
  std::error_code ec;
  // The walk uses error codes, so a folder that cannot be listed does not throw out of the
  // snapshot.
  for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
    if (ec || !it->is_regular_file()) continue;
    const fs::path rel = fs::relative(it->path(), root);
    if (!rel.has_parent_path()) continue;  // scratch files of the program folder itself
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The key has forward slashes and is relative to the program folder, in the same form as the
    // path worked out for a Save. Time and contents are both kept, so rewriting a file with the
    // same text can still be noticed.
    s.files[rel.generic_string()] = {fs::last_write_time(it->path(), ec), text.str()};
  }
  return s;
}

// Reports files that are new or whose time or contents differ. A file that was deleted is not
// reported, because only the later snapshot is walked.
std::vector<std::string> writtenFiles(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> out;
  for (const auto& [path, stamp] : after.files) {
    auto it = before.files.find(path);
    if (it == before.files.end() || !(it->second == stamp)) out.push_back(path);
  }
  return out;
}

}  // namespace qv::test::seq
