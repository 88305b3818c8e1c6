#include "support/sequence_actions.h"

#include <fstream>
#include <sstream>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/runtime.h"

namespace qv::test::seq {

namespace {

constexpr const char* kRecipeChanged = "Recipe Has Changed, Would You Like To Save Changes?";
constexpr const char* kAdChanged = "Ad Has Changed, Would You Like To Save Changes?";
constexpr const char* kConstantsChanged = "Constants Have Changed, Would You Like To Save Changes?";
constexpr const char* kSettingsChanged = "Settings Have Changed, Would You Like To Save Changes?";

// A window only when it is loaded: looking one up by name would load it.
Form* loadedForm(std::string_view name) {
  for (Form* f : Runtime::get().loadedForms())
    if (f->name() == name) return f;
  return nullptr;
}

template <class T>
T* controlIn(std::string_view form, std::string_view name) {
  Form* f = loadedForm(form);
  return f ? dynamic_cast<T*>(f->control(name)) : nullptr;
}

// One recipe editor's rows: its boxes, LOCK, units, batch, commands.
struct EditorRows {
  const char* window;
  const char* numbers;  // typed into its number box
  const char* volumes;  // typed into its small (half) ounce box
  const char* liters;
  bool dedicatedButton;  // its own Dedicated Funnel toggle
  bool adsButton;
};

constexpr EditorRows kEditorRows[] = {
    {"frmNewRecipe", "12|34|998", "50.0|64.0|80.5", "1.50|2.00", false, false},
    {"frmTwoBatchRecipe", "12|34|998", "50.0|64.0|80.5", "1.50|2.00", false, false},
    {"frmHotTeaRecipe", "2004|12", "50.0|64.0|80.5", "1.50|2.00", true, true},
    {"frmTeaRecipe", "1500|1501|2000", "40.0|50.0", "1.50|2.00", true, false},
    {"frmIcedCoffeeRecipe", "2003|12", "50.0|64.0", "1.50|2.00", true, true},
};

constexpr const char* kFileWindows[] = {"frmFile", "frmTwoBatchFile", "frmHotTeaFile", "frmIcedCoffeeFile",
                                        "frmIcedTeaFile"};

std::vector<ActionRow> buildTable() {
  std::vector<ActionRow> t;
  const auto click = [&](const char* label, const char* form, const char* control, int weight,
                         const char* resets = "", const char* restartsCard = "") {
    t.push_back({label, Verb::Click, form, control, "", weight, resets, restartsCard});
  };
  const auto fill = [&](const char* label, const char* form, const char* control, const char* values) {
    t.push_back({label, Verb::Fill, form, control, values, 2, "", ""});
  };

  // ---- the start-up window: the selectors, and the two fixed recipes it presets
  click("start: three-batch coffee", "frmSwitchboard", "btnCoffeeThreeBatch", 2);
  click("start: two-batch coffee", "frmSwitchboard", "btnCoffeeTwoBatch", 2);
  click("start: iced tea", "frmSwitchboard", "btnIcedTea", 2);
  click("start: hot tea", "frmSwitchboard", "btnHotTea", 2, "frmHotTeaRecipe");
  click("start: iced coffee", "frmSwitchboard", "btnIcedCoffee", 2, "frmIcedCoffeeRecipe");

  // ---- the selectors
  click("coffee selector: New Recipe", "frmCoffeeOnlySelector", "cmdNew", 2, "frmNewRecipe");
  click("coffee selector: Existing Recipes", "frmCoffeeOnlySelector", "cmdExist", 2, "frmNewRecipe");
  click("coffee selector: Dedicated Funnel", "frmCoffeeOnlySelector", "cmdDed", 2, "frmNewRecipe");
  click("coffee selector: No-Name Left", "frmCoffeeOnlySelector", "cmdNoNameLeft", 1, "frmNewRecipe");
  click("coffee selector: No-Name Right", "frmCoffeeOnlySelector", "cmdNoNameRt", 1, "frmNewRecipe");
  click("coffee selector: Ads", "frmCoffeeOnlySelector", "cmdAds", 2, "", "frmAd1");
  click("two-batch selector: New Recipe", "frmCoffeeTwoBatchSelector", "cmdNew", 2, "frmTwoBatchRecipe");
  click("two-batch selector: Existing Recipes", "frmCoffeeTwoBatchSelector", "cmdExist", 2, "frmTwoBatchRecipe");
  click("two-batch selector: Dedicated Funnel", "frmCoffeeTwoBatchSelector", "cmdDed", 2, "frmTwoBatchRecipe");
  click("two-batch selector: No-Name", "frmCoffeeTwoBatchSelector", "cmdNoName", 1, "frmTwoBatchRecipe");
  click("two-batch selector: Ads", "frmCoffeeTwoBatchSelector", "cmdAds", 2, "", "frmTwoBatchAd");
  click("two-batch selector: settings", "frmCoffeeTwoBatchSelector", "cmdAdditional", 2, "frmAdditionalSettings");
  click("iced-tea selector: Numbered Tea", "frmIcedTeaSelector", "btnNumberedTea", 2, "frmTeaRecipe");
  click("iced-tea selector: Tea 1", "frmIcedTeaSelector", "btnTea1", 1, "frmTeaRecipe");
  click("iced-tea selector: Tea 2", "frmIcedTeaSelector", "btnTea2", 1, "frmTeaRecipe");
  click("iced-tea selector: Tea 3", "frmIcedTeaSelector", "btnTea3", 1, "frmTeaRecipe");
  click("iced-tea selector: Ads", "frmIcedTeaSelector", "cmdAds", 2, "", "frmTwoBatchAd");

  // ---- the recipe editors
  for (const EditorRows& e : kEditorRows) {
    fill("editor: name", e.window, "txtName", "CAFE|LATTE|MOCHA");
    fill("editor: number", e.window, "txtNum", e.numbers);
    fill("editor: volume", e.window, "txtSmallVol", e.volumes);
    fill("editor: liters", e.window, "txtSmallLiters", e.liters);
    click("editor: LOCK", e.window, "Check1", 2);
    click("editor: English", e.window, "optEnglish", 1);
    click("editor: Metric", e.window, "optMetric", 1);
    click("editor: no batch", e.window, "optNoBatch", 1);
    click("editor: Small", e.window, "optSmall", 1);
    click("editor: Medium", e.window, "optMedium", 1);
    click("editor: Write", e.window, "cmdWrite", 5);
    click("editor: Save Recipe", e.window, "cmdSave", 4);
    click("editor: Existing Recipes", e.window, "cmdRetreive", 1, e.window);
    if (e.dedicatedButton) click("editor: Dedicated Funnel", e.window, "cmdDedicated", 2, e.window);
    if (e.adsButton) click("editor: Ads", e.window, "cmdAds", 1, "", "frmTwoBatchAd");
  }
  click("coffee editor: Large", "frmNewRecipe", "optLarge", 1);

  // ---- the file windows
  for (const char* f : kFileWindows) {
    click("file window: Save", f, "cmdSave", 4);
    click("file window: Save Ad", f, "cmdSaveAd", 3);
    t.push_back({"file window: double click", Verb::DoubleClickEntry, f, "List1", "", 2, "", ""});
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
    click("ad: Existing", a, "cmdRetreive", 1, "", a);
  }

  // ---- the settings window
  fill("settings: temperature", "frmAdditionalSettings", "txtTemp", "190|195|200");
  fill("settings: ready", "frmAdditionalSettings", "txtReady", "5|10");
  click("settings: LOCK", "frmAdditionalSettings", "Check1", 2);
  click("settings: Save", "frmAdditionalSettings", "cmdSave", 3);
  click("settings: Write", "frmAdditionalSettings", "cmdWrite", 5);
  click("settings: Existing", "frmAdditionalSettings", "cmdRetreive", 1, "frmAdditionalSettings");
  click("settings: Ads", "frmAdditionalSettings", "cmdAds", 1, "", "frmTwoBatchAd");

  // ---- any window: brought to the front, closed; and the clock
  for (const WindowInfo& w : windows()) {
    t.push_back({"activate", Verb::Activate, w.name, "", "", 2, "", ""});
    if (w.kind != WindowKind::StartUp) t.push_back({"close", Verb::Close, w.name, "", "", 1, "", ""});
  }
  t.push_back({"wait", Verb::Advance, "", "", "0.2|0.6|1|3|10|45", 6, "", ""});
  return t;
}

const std::vector<WindowInfo> kWindows = {
    {"frmSwitchboard", WindowKind::StartUp, "", "", "", "", "", ""},
    {"frmCoffeeOnlySelector", WindowKind::Selector, "", "", "", "", "", ""},
    {"frmCoffeeTwoBatchSelector", WindowKind::Selector, "", "", "", "", "", ""},
    {"frmIcedTeaSelector", WindowKind::Selector, "", "", "", "", "", ""},
    {"frmNewRecipe", WindowKind::RecipeEditor, "frmFile", "Kestrum", "NoName", "DedFunnel", kRecipeChanged, kRecipeChanged},
    {"frmTwoBatchRecipe", WindowKind::RecipeEditor, "frmTwoBatchFile", "TwoBatchRecipe", "TwoBatchNoName",
     "TwoBatchDedFunnel", kRecipeChanged, kRecipeChanged},
    {"frmHotTeaRecipe", WindowKind::RecipeEditor, "frmHotTeaFile", "HotTeaRecipe", "HotTeaNoName", "HotTeaDedFunnel",
     kRecipeChanged, kRecipeChanged},
    {"frmTeaRecipe", WindowKind::RecipeEditor, "frmIcedTeaFile", "IcedTeaRecipe", "IcedTeaNoName",
     "IcedTeaDedFunnel", kRecipeChanged, kRecipeChanged},
    {"frmIcedCoffeeRecipe", WindowKind::RecipeEditor, "frmIcedCoffeeFile", "IcedCoffeeRecipe", "IcedCoffeeNoName",
     "IcedCoffeeDedFunnel", kRecipeChanged, kRecipeChanged},
    {"frmFile", WindowKind::FileWindow, "", "", "", "", "", ""},
    {"frmTwoBatchFile", WindowKind::FileWindow, "", "", "", "", "", ""},
    {"frmHotTeaFile", WindowKind::FileWindow, "", "", "", "", "", ""},
    {"frmIcedCoffeeFile", WindowKind::FileWindow, "", "", "", "", "", ""},
    {"frmIcedTeaFile", WindowKind::FileWindow, "", "", "", "", "", ""},
    {"frmAd1", WindowKind::AdEditor, "frmFile", "KestrumAds", "", "", kAdChanged, kAdChanged},
    {"frmTwoBatchAd", WindowKind::AdEditor, "frmTwoBatchFile", "TwoBatchAds", "", "", kAdChanged, kAdChanged},
    {"frmAdditionalSettings", WindowKind::Settings, "", "AdditionalSettings", "", "", kSettingsChanged, kConstantsChanged},
};

}  // namespace

const std::vector<WindowInfo>& windows() { return kWindows; }

const WindowInfo* windowInfo(std::string_view name) {
  for (const WindowInfo& w : kWindows)
    if (name == w.name) return &w;
  return nullptr;
}

const std::vector<ActionRow>& actionTable() {
  static const std::vector<ActionRow> table = buildTable();
  return table;
}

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
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

bool available(Driver&, const ActionRow& row) {
  if (row.verb == Verb::Advance) return true;
  Form* f = loadedForm(row.form);
  return f && f->Visible();
}

ActionOutcome runAction(Driver& drv, const ActionRow& row, std::mt19937_64& rng) {
  ActionOutcome out;
  const std::vector<std::string> values = choices(row.values);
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
      out.landed = f->control(row.control) && drv.tryClick(row.form, row.control);
      break;
    case Verb::Fill: {
      auto* box = controlIn<TextBox>(row.form, row.control);
      if (!box) break;
      const std::string before = box->Text();
      out.landed = drv.tryFill(row.form, row.control, out.choice);
      if (!out.landed) break;
      drv.tab();
      // The box may be gone with its window (a message's answer closed it).
      if (auto* after = controlIn<TextBox>(row.form, row.control)) out.edited = after->Text() != before;
      break;
    }
    case Verb::DoubleClickEntry: {
      auto* list = controlIn<ListBox>(row.form, row.control);
      if (!list || list->ListCount() == 0) break;
      const int index = std::uniform_int_distribution<int>(0, list->ListCount() - 1)(rng);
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

Snapshot snapshot(Driver& drv) {
  Snapshot s;
  for (const WindowInfo& w : kWindows) {
    Form* f = loadedForm(w.name);
    if (!f) continue;
    WindowState st;
    st.visible = f->Visible();
    if (w.kind == WindowKind::RecipeEditor) {
      if (auto* b = controlIn<TextBox>(w.name, "txtNum")) st.number = b->Text();
      if (auto* b = controlIn<TextBox>(w.name, "txtName")) st.name = b->Text();
      if (auto* o = controlIn<OptionButton>(w.name, "optSmall")) st.dedicated = o->Visible();
      const char* options[] = {"optNoBatch", "optSmall", "optMedium", "optLarge"};
      for (int i = 0; i < 4; ++i)
        if (auto* o = controlIn<OptionButton>(w.name, options[i]); o && o->Value()) st.batch = i;
    } else if (w.kind == WindowKind::FileWindow) {
      if (auto* l = controlIn<FileListBox>(w.name, "File1")) st.listedFolder = l->Path();
    }
    s.windows[w.name] = st;
  }
  namespace fs = std::filesystem;
  const fs::path root = drv.host().programFolder();
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; it != end; it.increment(ec)) {
    if (ec || !it->is_regular_file()) continue;
    const fs::path rel = fs::relative(it->path(), root);
    if (!rel.has_parent_path()) continue;  // scratch files of the program folder itself
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    s.files[rel.generic_string()] = {fs::last_write_time(it->path(), ec), text.str()};
  }
  return s;
}

std::vector<std::string> writtenFiles(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> out;
  for (const auto& [path, stamp] : after.files) {
    auto it = before.files.find(path);
    if (it == before.files.end() || !(it->second == stamp)) out.push_back(path);
  }
  return out;
}

}  // namespace qv::test::seq
