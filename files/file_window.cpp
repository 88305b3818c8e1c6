#include "files/file_window.h"

#include <cstddef>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <utility>

#include "files/ad_file.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/ad_staging.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"
#include "staging/recipe_loader.h"
#include "staging/tag_constants_file.h"

namespace qv {

namespace {

// ---- messages
constexpr const char* kNoFilesMessage = "There Are No Files Available At This Time";
constexpr const char* kSameRecipeQuestion = "This Recipe Already Exists. Would you like to overwrite this recipe?";
constexpr const char* kNumberInUse = "The Coffee Number Requested is in use by ";
constexpr const char* kNameInUse = "The Coffee Name Selected is Already In Use";
constexpr const char* kOverwriteRecipe = " . Would you like to overwrite this recipe?";
constexpr const char* kAdInUse = "The Ad File Name Requested is in use by ";
constexpr const char* kOverwriteAd = " . Would you like to overwrite this Ad?";
constexpr const char* kDeleteQuestion = "This Operation Cannot Be Undone\rWould You Like To Continue?";
constexpr const char* kNoFilesToDelete = "There Are No Files To Delete";
constexpr const char* kDeleted = "File Deleted Successfully";
// Failures the system itself would pass over in silence.
constexpr const char* kNotSaved = "The File Could Not Be Saved";
constexpr const char* kNotDeleted = "The File Could Not Be Deleted";
constexpr const char* kPickAFile = "Please Select A File First";

MsgResult tell(const std::string& text, int style = vbOKOnly) { return MsgBox(text, style, kFileWindowTitle); }

bool recipeMode(int tagCommand) {
  return tagCommand == kTagCommandRecipe || tagCommand == kTagCommandDedicatedFunnel;
}
bool adMode(int tagCommand) { return tagCommand >= kTagCommandAdPosition1; }

// One plain file name: nothing in it can reach another folder.
bool isPlainFileName(std::string_view name) {
  try {
    ProgramPath("/", std::string("\\").append(name));
    return true;
  } catch (const Error&) {
    return false;
  }
}

// A file in one of the program folder's folders.
std::filesystem::path folderFile(std::string_view folder, std::string_view fileName) {
  return AppFile(classicFolder(folder).append(fileName));
}

bool missingFileOrFolder(const Error& e) { return e.number() == kErrFileNotFound || e.number() == kErrPathNotFound; }

void focusIfPossible(Form* window, std::string_view controlName) {
  if (!window) return;
  try {
    if (Control* c = window->control(controlName)) c->SetFocus();
  } catch (const std::exception&) {
  }
}

// A window that is open now; a closed one is not created for the asking.
Form* openWindow(std::string_view name) {
  for (Form* f : Runtime::get().loadedForms())
    if (f->name() == name) return f;
  return nullptr;
}

FileWindowClient* clientOf(Form* window) { return dynamic_cast<FileWindowClient*>(window); }


}  // namespace

const FileWindowSpec kCoffeeFileWindow{
    .numberWidth = 3,
    .numberedFolder = "Kestrum",
    .noNameFolder = "NoName",
    .dedicatedFolder = "DedFunnel",
    .adsFolder = "KestrumAds",
    .recipeEditorName = "frmNewRecipe",
    .writeTagFile = WriteCoffeeTagFile,
    .loadRecipe = OpenCoffeeRecipe,
    .adEditor = "frmAd1",
    .loadAd = LoadAdFile,
};

const FileWindowSpec kTwoBatchFileWindow{
    .numberWidth = 3,
    .numberedFolder = "TwoBatchRecipe",
    .noNameFolder = "TwoBatchNoName",
    .dedicatedFolder = "TwoBatchDedFunnel",
    .adsFolder = "TwoBatchAds",
    .recipeEditorName = "frmTwoBatchRecipe",
    .writeTagFile = WriteTwoBatchTagFile,
    .loadRecipe = OpenTwoBatchRecipe,
    .adEditor = "frmTwoBatchAd",
    .loadAd = LoadTwoBatchAdFile,
};

// Four-digit numbers: the hot tea's own is 2004.
const FileWindowSpec kHotTeaFileWindow{
    .numberWidth = 4,
    .numberedFolder = "HotTeaRecipe",
    .noNameFolder = "HotTeaNoName",
    .dedicatedFolder = "HotTeaDedFunnel",
    .adsFolder = "TwoBatchAds",
    .recipeEditorName = "frmHotTeaRecipe",
    .writeTagFile = WriteHotTeaTagFile,
    .loadRecipe = OpenHotTeaRecipe,
    .adEditor = "frmTwoBatchAd",
    .loadAd = LoadTwoBatchAdFile,
};

const FileWindowSpec kIcedCoffeeFileWindow{
    .numberWidth = 3,
    .numberedFolder = "IcedCoffeeRecipe",
    .noNameFolder = "IcedCoffeeNoName",
    .dedicatedFolder = "IcedCoffeeDedFunnel",
    .adsFolder = "TwoBatchAds",
    .recipeEditorName = "frmIcedCoffeeRecipe",
    .writeTagFile = WriteIcedCoffeeTagFile,
    .loadRecipe = OpenIcedCoffeeRecipe,
    .adEditor = "frmTwoBatchAd",
    .loadAd = LoadTwoBatchAdFile,
};

// Four-digit numbers; its ads are the two-batch ones.
const FileWindowSpec kIcedTeaFileWindow{
    .numberWidth = 4,
    .numberedFolder = "IcedTeaRecipe",
    .noNameFolder = "IcedTeaNoName",
    .dedicatedFolder = "IcedTeaDedFunnel",
    .adsFolder = "TwoBatchAds",
    .recipeEditorName = "frmTeaRecipe",
    .writeTagFile = WriteIcedTeaTagFile,
    .loadRecipe = OpenIcedTeaRecipe,
    .adEditor = "frmTwoBatchAd",
    .loadAd = LoadTwoBatchAdFile,
};

FrmFile& frmFile() { return form<FrmFile>(); }
FrmTwoBatchFile& frmTwoBatchFile() { return form<FrmTwoBatchFile>(); }
FrmHotTeaFile& frmHotTeaFile() { return form<FrmHotTeaFile>(); }

std::string recipeFileNameOf(const FileWindowSpec& spec, int number, std::string_view name) {
  std::string fileName = Format(number, std::string(static_cast<std::size_t>(spec.numberWidth), '0'));
  return fileName.append(" ").append(Trim(name)).append(".txt");
}
FrmIcedCoffeeFile& frmIcedCoffeeFile() { return form<FrmIcedCoffeeFile>(); }
FrmIcedTeaFile& frmIcedTeaFile() { return form<FrmIcedTeaFile>(); }

std::string_view recipeFolderOf(const FileWindowSpec& spec, int tagCommand, bool noName) {
  if (tagCommand == kTagCommandRecipe) return noName ? spec.noNameFolder : spec.numberedFolder;
  if (tagCommand == kTagCommandDedicatedFunnel) return spec.dedicatedFolder;
  return {};
}

// Built by appending: GCC 12 at -O3 takes "\\" + std::string(...) for an
// overlapping copy (-Wrestrict) and the Release build stops there.
std::string classicFolder(std::string_view folder) {
  std::string path = "\\";
  path += folder;
  path += '\\';
  return path;
}

FileWindow::FileWindow(std::string name, const FileWindowSpec& spec) : Form(std::move(name)), spec_(spec) {
  setCaption("ZELK Quorvane File Handler");
  Move(240, 160, 346, 322);
  setTag("NoSave");

  List1.setSorted(true);
  List1.Move(8, 8, 322, 172);
  File1.Move(8, 182, 322, 4);
  File1.setVisible(false);
  lblPrompt.setCaption("Double-Click To Open File");
  lblPrompt.setFontName("Times New Roman");
  lblPrompt.setFontSize(11.25);
  lblPrompt.setFontUnderline(true);
  lblPrompt.setAlignment(Align::Center);
  lblPrompt.Move(8, 188, 322, 22);

  struct Button {
    CommandButton& button;
    const char* text;
    int left;
    int top;
    bool enabled;
  };
  for (const Button& b : {Button{cmdSave, "Save Recipe", 8, 216, false}, Button{cmdDelete, "Delete File", 174, 216, true},
                          Button{cmdSaveAd, "Save Ad", 8, 250, false},
                          Button{cmdSort, "Sort Recipes By Name", 174, 250, false}}) {
    b.button.setCaption(b.text);
    b.button.Move(b.left, b.top, 156, 28);
    b.button.setEnabled(b.enabled);
  }
  // Never shown or enabled: the window has no archive.
  cmdArchive.setCaption("View Recipe Archive");
  cmdSendArc.setCaption("Send Recipe To Archive");
  for (CommandButton* b : {&cmdArchive, &cmdSendArc}) {
    b->Move(8, 8, 156, 28);
    b->setEnabled(false);
    b->setVisible(false);
  }

  int tab = 0;
  for (Control* c : std::initializer_list<Control*>{&File1, &cmdSave, &List1, &cmdSaveAd, &cmdSort, &lblPrompt,
                                                    &cmdDelete, &cmdArchive, &cmdSendArc})
    c->setTabIndex(tab++);

  List1.onClick = [this] { List1_Click(); };
  List1.onDblClick = [this] { List1_DblClick(); };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdSaveAd.onClick = [this] { cmdSaveAd_Click(); };
  cmdDelete.onClick = [this] { cmdDelete_Click(); };
  cmdSort.onClick = [this] { cmdSort_Click(); };
}

// ------------------------------------------------------------------ the list

void FileWindow::rebuildList(ListOrder order) {
  List1.Clear();
  listed_.reset();
  listedFolder_ = File1.Path();
  try {
    File1.Refresh();
  } catch (const Error&) {
    // A folder that has gone lists nothing.
    File1.setListIndex(-1);
    return;
  }
  listed_ = File1.listing();
  const int count = File1.ListCount();
  std::vector<ListBox::Entry> entries;
  entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    entries.push_back({fileListItem(File1.List(i), order, spec_.numberWidth), i});
  }
  List1.AddItems(std::move(entries));
  File1.setListIndex(-1);
}

std::filesystem::path FileWindow::listedFile(long data) const {
  if (!listed_ || data < 0 || static_cast<std::size_t>(data) >= listed_->names.size()) return {};
  return std::filesystem::path(listedFolder_) / listed_->diskName(static_cast<std::size_t>(data));
}

void FileWindow::selectFirst() {
  if (List1.ListCount() > 0) List1.setListIndex(0);
}

void FileWindow::List1_Click() {
  const int index = List1.ListIndex();
  int file = -1;
  if (index >= 0) {
    const long data = List1.ItemData(index);
    const bool sameListing = data < File1.ListCount() && File1.File(static_cast<int>(data)) == listedFile(data);
    if (sameListing) file = static_cast<int>(data);
  }
  File1.setListIndex(file);
}

void FileWindow::Form_Activate() { listFolder(); }

void FileWindow::listFolder() {
  const int command = modPellicor().TagCommand;
  if (recipeMode(command)) {
    rebuildList(ListOrder::Number);
    cmdSort.setEnabled(true);
    cmdSort.setCaption(kSortByNameCaption);
  } else if (adMode(command)) {
    rebuildList(ListOrder::Ad);
    cmdSort.setEnabled(false);
  } else {
    List1.Clear();
    listed_.reset();
  }
  if (List1.ListCount() == 0) {
    // In save mode the window is there to write the first file.
    if (Tag() != kSaveWord) tell(kNoFilesMessage);
    return;
  }
  selectFirst();
}

void FileWindow::Form_Unload(int& /*cancel*/) {
  handedSaveNotWritten();
  handedBy_.clear();
}

void FileWindow::handSave(const Form& editor, HandedSave what) {
  if (handedBy_ != editor.name() || handedWhat_ != what) handedSaveNotWritten();
  handedBy_ = editor.name();
  handedWhat_ = what;
}

// The window was there to save what the editor showed: it goes with the editor
// rather than stay with a Save that can only fail.
void FileWindow::withdrawSave(const Form& editor) {
  if (handedBy_ != editor.name()) return;
  handedBy_.clear();
  Unload();
}

void withdrawHandedSave(const Form& editor) {
  for (Form* f : Runtime::get().loadedForms())
    if (auto* files = dynamic_cast<FileWindow*>(f)) files->withdrawSave(editor);
}

FileWindowClient* FileWindow::handedBy(HandedSave what) {
  if (handedBy_.empty() || handedWhat_ != what) return nullptr;
  return clientOf(openWindow(handedBy_));
}

// The editor's save stays handed here while the window is open: its Save pressed
// again asks the editor again.
void FileWindow::handedSaveNotWritten() {
  if (FileWindowClient* client = clientOf(openWindow(handedBy_))) client->saveNotWritten();
}

void FileWindow::handedSaveWritten(std::int16_t kind, const std::filesystem::path& file) {
  const std::string editor = std::exchange(handedBy_, std::string());
  if (FileWindowClient* client = clientOf(openWindow(editor))) client->saveWritten(kind, file.string());
}

void FileWindow::cmdSort_Click() {
  const bool toNameOrder = cmdSort.Caption() == kSortByNameCaption;
  rebuildList(toNameOrder ? ListOrder::Name : ListOrder::Number);
  selectFirst();
  cmdSort.setCaption(toNameOrder ? kSortByNumberCaption : kSortByNameCaption);
}

void FileWindow::List1_DblClick() {
  PellicorModule& m = modPellicor();
  const std::int16_t command = m.TagCommand;
  // The picked file would replace an edit of the window it opens into: that window
  // asks first, as closing it would. Yes saves the edit instead through its file
  // window, this one, which then shows as that Save shows it; nothing is opened.
  if (Form* target = openWindow(adMode(command) ? spec_.adEditor : spec_.recipeEditorName);
      target && holdsUnsavedEdit(*target) && !closingQuestionLetsGo(*target)) {
    if (Visible()) listFolder();
    return;
  }
  // The question let other windows' events run, which leave their own commands: the
  // file opens as the list it was picked from offers it.
  m.TagCommand = command;
  // Another file takes the place of the one handed here to be saved.
  handedSaveNotWritten();
  // The file the loaders open: the one File1 has selected beside the picked entry.
  const int picked = File1.ListIndex();
  const std::string file = picked >= 0 ? File1.File(picked).string() : std::string();
  if (adMode(m.TagCommand)) {
    // A load that failed leaves the editor's text, and so its mark, as they were.
    if (spec_.loadAd && spec_.loadAd(name())) {
      if (FileWindowClient* client = clientOf(openWindow(spec_.adEditor))) client->fileLoaded(file);
    }
    return;
  }
  Form* found = Runtime::get().findForm(spec_.recipeEditorName);
  if (!spec_.loadRecipe || !found || !spec_.loadRecipe()) return;
  Form& editor = *found;
  if (FileWindowClient* client = clientOf(&editor)) client->fileLoaded(file);
  editor.Show();
  // A no-name recipe keeps its number and name.
  if (m.RecipeNumber == 0) {
    for (const char* box : {"txtName", "txtNum"})
      if (auto* t = dynamic_cast<TextBox*>(editor.control(box))) t->setLocked(true);
  }
  if (ChangeMark* mark = changeMarkOf(editor)) mark->clear();
}

// ------------------------------------------------------------------ Save Recipe

bool FileWindow::stageHanded(HandedSave what) {
  FileWindowClient* client = handedBy(what);
  if (!client) {
    tell(kNotSaved);
    return false;
  }
  if (!client->prepareSave()) {
    handedSaveNotWritten();
    return false;
  }
  return true;
}

// The recipe the handed editor shows, staged under its own kind, and where it goes.
std::optional<FileWindow::StagedRecipe> FileWindow::stageHandedRecipe() {
  if (!stageHanded(HandedSave::Recipe)) return std::nullopt;
  const PellicorModule& m = modPellicor();
  StagedRecipe staged;
  staged.folder = recipeFolderOf(spec_, m.TagCommand, m.RecipeNumber == 0);
  staged.number = m.RecipeNumber;
  staged.fileName = recipeFileNameOf(spec_, m.RecipeNumber, m.RecipeName);
  staged.nameFile = Trim(m.RecipeName) + ".txt";
  staged.kind = tagKindOf(m);
  if (staged.folder.empty() || !spec_.writeTagFile) {
    tell(kNotSaved);
    handedSaveNotWritten();
    return std::nullopt;
  }
  return staged;
}

void FileWindow::cmdSave_Click() {
  // What the editor shows now, under its own kind: typing goes on in the editor
  // while this window waits, and other windows stage their own records meanwhile.
  const std::optional<StagedRecipe> checked = stageHandedRecipe();
  if (!checked) return;
  Form* editor = openWindow(handedBy_);
  const std::string_view folder = checked->folder;
  // The editor may have changed its kind of tag since it showed this window: the
  // name checks run against the folder the recipe goes into.
  const std::string folderPath = AppFile(classicFolder(folder));
  if (File1.Path() != folderPath) {
    try {
      File1.setPath(folderPath);
    } catch (const Error&) {
      // A folder that cannot be listed holds no clash; the write reports a failure.
    }
  }

  const int w = spec_.numberWidth;
  const std::string number = Format(checked->number, std::string(static_cast<std::size_t>(w), '0'));
  const std::string& nameFile = checked->nameFile;
  const std::string& fileName = checked->fileName;
  if (!isPlainFileName(fileName)) {
    tell(kInvalidFileNameMessage);
    Unload();
    return;
  }

  // Against the files listed when the window last read its folder.
  std::string replaced;  // a file that a Yes gives up for this one
  std::int16_t kind = checked->kind;
  for (int i = 0; i < File1.ListCount(); ++i) {
    const std::string& listed = File1.List(i);
    const std::string numberPart = qv::Left(listed, w);
    const std::string namePart = Mid(listed, w + 2);
    if (numberPart == number && namePart == nameFile) {
      if (tell(kSameRecipeQuestion, vbYesNo) != vbYes) return handedSaveNotWritten();
      replaced = listed;
      break;
    }
    if (checked->number != 0 && numberPart == number) {
      if (tell(kNumberInUse + namePart + kOverwriteRecipe, vbYesNo) != vbYes) return handedSaveNotWritten();
      replaced = listed;
      break;
    }
    if (namePart == nameFile) {
      tell(std::string(kNameInUse) + " By Recipe Number " + numberPart + "\r" +
           ". Please Select a Different Name or Delete Recipe Number " + numberPart);
      Hide();
      handedSaveNotWritten();
      focusIfPossible(editor, "txtName");
      return;
    }
  }

  // A question above let other windows' events run (a write's resend or time-out
  // stages its own record): the file is printed from the editor staged again now,
  // with nothing run in between. Its boxes cannot change under a modal box, so it
  // goes where the checks above looked.
  if (!replaced.empty()) {
    const std::optional<StagedRecipe> staged = stageHandedRecipe();
    if (!staged) return;
    if (staged->folder != checked->folder || staged->fileName != fileName) {
      tell(kNotSaved);
      return handedSaveNotWritten();
    }
    kind = staged->kind;
  }

  // The new file is complete before it takes the old one's place; a file it
  // replaces under another name goes only then.
  const std::filesystem::path file = folderFile(folder, fileName);
  try {
    files().open(1, file.string(), OpenMode::Output);
    spec_.writeTagFile();
    files().close(1);
  } catch (const Error& e) {
    files().discard(1);
    if (missingFileOrFolder(e)) {
      tell(kInvalidFileNameMessage);
      Unload();
    } else {
      tell(std::string(kNotSaved) + "\r" + e.description());
    }
    return handedSaveNotWritten();
  }
  if (!replaced.empty() && replaced != fileName) {
    try {
      Kill(folderFile(folder, replaced));
    } catch (const Error& e) {
      tell(std::string(kNotDeleted) + ": " + replaced + "\r" + e.description());
    }
  }
  // The write that handed this recipe here goes on once its editor is active again.
  handedSaveWritten(kind, file);
  Unload();
}

// ------------------------------------------------------------------ Save Ad

void FileWindow::cmdSaveAd_Click() {
  PellicorModule& m = modPellicor();
  // Every way out without the file written leaves the ad unsaved in its editor, as a
  // recipe stays changed in its editor, and ends a card write waiting for this save;
  // an editor closed since its Save took its ad with it.
  if (!stageHanded(HandedSave::Ad)) return;
  const std::string editorName = handedBy_;
  const auto notWritten = [this] { handedSaveNotWritten(); };
  const std::string fileName = Trim(m.AdName.str()) + ".txt";
  const std::string name = Trim(m.AdName.str());
  if (name == "." || name == ".." || !isPlainFileName(fileName)) {
    tell(kInvalidFileNameMessage);
    notWritten();
    Unload();
    return;
  }
  std::filesystem::path file;
  try {
    // The ads folder itself, whatever folder the window lists.
    bool inUse = false;
    for (const std::string& listed : ListFiles(AppFile(classicFolder(spec_.adsFolder))))
      inUse = inUse || listed == fileName;
    if (inUse) {
      if (tell(kAdInUse + fileName + kOverwriteAd, vbYesNo) != vbYes) {
        Hide();
        notWritten();
        focusIfPossible(openWindow(editorName), "txtAdName");
        return;
      }
      // The question let other windows' events run, among them this ad's own card
      // write sent again, which stages its lines for the card: the file takes the
      // ad from the editor staged again now.
      if (!stageHanded(HandedSave::Ad)) return;
      if (Trim(m.AdName.str()) + ".txt" != fileName) {
        tell(kNotSaved);
        return notWritten();
      }
    }
    file = folderFile(spec_.adsFolder, fileName);
    files().open(1, file.string(), OpenMode::Output);
    for (const std::string& line : adFileLines(m.AdLine, m.LockLetter.str())) files().printLine(1, line);
    files().close(1);
  } catch (const Error& e) {
    files().discard(1);
    notWritten();
    if (missingFileOrFolder(e)) {
      tell(kInvalidFileNameMessage);
      Unload();
    } else {
      tell(std::string(kNotSaved) + "\r" + e.description());
    }
    return;
  }
  handedSaveWritten(tagKindOf(m), file);
  Unload();
}

// ------------------------------------------------------------------ Delete

void FileWindow::cmdDelete_Click() {
  if (File1.ListCount() == 0) {
    tell(kNoFilesToDelete);
    return;
  }
  if (tell(kDeleteQuestion, vbYesNo) != vbYes) return;

  const int command = modPellicor().TagCommand;
  const int index = List1.ListIndex();
  if ((!recipeMode(command) && !adMode(command)) || index < 0) {
    tell(kPickAFile);
    return;
  }
  // The listed file, in the folder the list was built from, by its name on disk.
  const long data = List1.ItemData(index);
  const std::filesystem::path file = listedFile(data);
  bool deleted = true;
  try {
    Kill(file);
  } catch (const Error& e) {
    deleted = false;
    tell(std::string(kNotDeleted) + "\r" + e.description());
  }

  if (adMode(command)) {
    rebuildList(ListOrder::Ad);
  } else {
    rebuildList(ListOrder::Number);
    cmdSort.setCaption(kSortByNameCaption);
    selectFirst();
  }
  if (deleted) tell(kDeleted);
}

}  // namespace qv
