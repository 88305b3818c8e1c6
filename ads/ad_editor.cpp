#include "ads/ad_editor.h"

#include <string>
#include <utility>

#include "ads/ad_card.h"
#include "editors/write/pending_write.h"
#include "files/file_window.h"
#include "platform/runtime.h"
#include "platform/skip_steps.h"
#include "platform/text.h"
#include "staging/pellicor.h"

namespace qv {

namespace {

struct Message {
  const char* text;
  const char* title;
};

constexpr const char* kAdTitle = kAdMessageTitle;
constexpr Message kBackslashInName{"The Backslash Character (\\) Is Not Allowed In The Name Field", kAdTitle};
constexpr Message kColonInName{"The Colon Character (:) Is Not Allowed In The Name Field", kAdTitle};
constexpr Message kNoName{"Please Enter An Ad File Name", kAdTitle};
constexpr Message kBlankMiddleScreen{
    "Leaving A Blank Ad Screen In The \r\nMiddle Of An Ad Can Cause Undesired Results\r\n"
    "Please Add Text To Screen 3 To Insure Ad Displays Correctly",
    kAdTitle};
constexpr Message kSaveQuestion{"Ad Has Changed, Would You Like To Save Changes?", kAdTitle};

void show(const Message& m) { MsgBox(m.text, vbOKOnly, m.title); }

// A step on a file window reached by name; a window or control that the program
// does not have makes the step fail, and the next one runs.
template <class C, class Step>
void onFileWindowControl(std::string_view window, std::string_view name, Step&& step) {
  orSkip([&] {
    if (C* c = controlOf<C>(window, name)) step(*c);
  });
}

template <class Step>
void onFileWindow(std::string_view window, Step&& step) {
  orSkip([&] {
    if (Form* f = Runtime::get().findForm(window)) step(*f);
  });
}

}  // namespace

AdEditor::AdEditor(const char* name, const AdEditorRow& row) : Form(name), row_(row) {
  setCaption("ZELK Quorvane Ad Screens");
  setKeyPreview(true);

  Image1.setPicture("QuorvanePalivoreLogo");
  lblHeading.setCaption("Quorvane Palivore");
  lblHeading.setFontBold(true);
  lblPrompt.setCaption("");
  progBar.setMin(0);
  progBar.setMax(210);
  progBar.setValue(0);

  txtAdName.setMaxLength(kAdLineLength);
  txtAdName.setAlignment(Align::Center);
  txtAdName.setBackColor(RGB(255, 255, 255));
  lblAdName.setCaption("Enter Name of Ad File Here");
  lblAdName.setAlignment(Align::Center);
  shpLock.setFillStyle(Fill::Transparent);
  lblLocked.setCaption("Lock When Writing");

  cmdWrite.setCaption(row.writeCaption);
  cmdSave.setCaption(row.saveCaption);
  cmdRetreive.setCaption(row.existingCaption);

  Timer1.setInterval(200);
  Timer1.setEnabled(false);

  Check1.onClick = [this] { changeMark.set(); };
  cmdSave.onClick = [this] { cmdSave_Click(); };
  cmdRetreive.onClick = [this] { cmdRetreive_Click(); };
  cmdWrite.onClick = [this] { cmdWrite_Click(); };
}

void AdEditor::wireBoxes(std::vector<TextBox*> adLines, std::vector<TextBox*> keptAsTyped) {
  adLines_ = std::move(adLines);
  std::vector<TextBox*> upperCased = adLines_;
  upperCased.push_back(&txtAdName);
  for (TextBox* box : upperCased) {
    box->setMaxLength(kAdLineLength);
    box->setAlignment(Align::Center);
    box->onLostFocus = [box] { box->setText(UCase(box->Text())); };
  }
  std::vector<TextBox*> all = upperCased;
  all.insert(all.end(), keptAsTyped.begin(), keptAsTyped.end());
  for (TextBox* box : all) {
    box->onChange = [this] { changeMark.set(); };
    box->onGotFocus = [box] {
      box->setSelStart(0);
      box->setSelLength(static_cast<int>(Len(box->Text())));
    };
  }
}

// ------------------------------------------------------------------ window events

void AdEditor::Form_Load() {
  PellicorModule& m = modPellicor();
  m.LockLetter = " ";
  changeMark.clear();
  progBar.setValue(0);
  m.WriteProgress = 1;
}

// A card write that waited for its save goes on once the file window has written the ad.
void AdEditor::Form_Activate() { cardWrite_.resume(); }

void AdEditor::hideKeepingContents() {
  cardWrite_.windowGone();
  Hide();
}

void AdEditor::cmdWrite2_Click() {
  if (row_.cardWrite.writesPosition2) cardWrite_.writePosition2();
}

void AdEditor::Form_GotFocus() {
  modPellicor().WriteProgress = 0;
  progBar.setValue(0);
}

void AdEditor::Form_KeyPress(int& keyAscii) {
  // Enter moves on like Tab and never reaches a box.
  if (keyAscii == vbKeyReturn) {
    keyAscii = 0;
    SendKeys(vbKeyTab);
  }
}

void AdEditor::Form_QueryUnload(int& cancel, int /*unloadMode*/) {
  modPellicor().WriteProgress = 0;
  progBar.setValue(0);
  if (changeMark.isSet() && MsgBox(kSaveQuestion.text, vbYesNo, kSaveQuestion.title) == vbYes) {
    // The editor stays until its file window has saved what it shows (its Save there
    // asks the editor again), or when a check stopped the save, with the edits it
    // asked the user to correct.
    cancel = 1;
    cmdSave_Click();
    return;
  }
  Refresh();
}

void AdEditor::Form_Unload(int& /*cancel*/) {
  cardWrite_.windowGone();
  withdrawHandedSave(*this);
}

// ------------------------------------------------------------------ Save and Existing

bool AdEditor::nameAccepted(EmptyName empty) {
  const std::string& name = txtAdName.Text();
  const Message* refusal = nullptr;
  if (InStr(name, "\\") > 0) {
    refusal = &kBackslashInName;
  } else if (InStr(name, ":") > 0) {
    refusal = &kColonInName;
  } else if (empty == EmptyName::Refused && Trim(name).empty()) {
    // The file takes the trimmed name: blanks alone would name the hidden file ".txt".
    refusal = &kNoName;
  }
  if (!refusal) return true;
  show(*refusal);
  orSkip([this] { txtAdName.SetFocus(); });
  return false;
}

// Screen 3 is split over the two card positions; left empty before a used screen,
// the brewer shows the ad wrongly.
bool AdEditor::screensAccepted() {
  if (!row_.screen3Check) return true;
  const auto empty = [this](std::size_t i) { return adLines_[i]->Text().empty(); };
  if (!empty(4) || !empty(5)) return true;
  bool laterUsed = false;
  for (std::size_t i = 6; i < adLines_.size(); ++i) laterUsed = laterUsed || !empty(i);
  if (!laterUsed) return true;
  show(kBlankMiddleScreen);
  orSkip([this] { adLines_[4]->SetFocus(); });
  return false;
}

bool AdEditor::prepareSave() {
  const AdStagingSpec& s = row_.staging;
  createProgramFolder(s.folder);
  if (!nameAccepted(EmptyName::Refused) || !ownBoxesAccepted()) return false;
  captureAd(s);
  if (!screensAccepted()) return false;
  // The card position this editor writes next, whatever a recipe window has taken
  // since: the file window then saves and lists ads.
  modPellicor().TagCommand = adCardCommand(cardWrite_.position());
  return true;
}

bool AdEditor::cmdSave_Click() {
  const AdStagingSpec& s = row_.staging;
  if (!prepareSave()) return false;
  onFileWindowControl<CommandButton>(s.fileWindow, "cmdSaveAd", [](CommandButton& b) { b.setEnabled(true); });
  onFileWindowControl<FileListBox>(s.fileWindow, "File1", [&](FileListBox& l) { l.setPath(AppFile(s.folder)); });
  onFileWindow(s.fileWindow, [](Form& f) { f.setTag("Save"); });
  // The mark stays until the file is written: its Save there asks this editor again.
  onFileWindow(s.fileWindow, [this](Form& f) {
    if (auto* files = dynamic_cast<FileWindow*>(&f)) files->handSave(*this, HandedSave::Ad);
  });
  onFileWindow(s.fileWindow, [](Form& f) { f.Show(); });
  return true;
}

void AdEditor::saveWritten(std::int16_t kind, const std::string& /*file*/) {
  changeMark.clear();
  PendingWrite::saved(*this, kind);
}

void AdEditor::saveNotWritten() { PendingWrite::notSaved(name()); }

void AdEditor::fileLoaded(const std::string& /*file*/) {
  changeMark.clear();
  cardWrite_.restartAtPosition1();
}

void AdEditor::cmdRetreive_Click() {
  const AdStagingSpec& s = row_.staging;
  createProgramFolder(s.folder);
  // A list replaces nothing the window shows: the card and its write go on, until an
  // ad is actually opened into the editor. The file window lists ads while the
  // command is the editor's own card position.
  modPellicor().TagCommand = adCardCommand(cardWrite_.position());
  onFileWindowControl<Label>(s.fileWindow, "lblPrompt", [](Label& l) { l.setVisible(true); });
  onFileWindowControl<CommandButton>(s.fileWindow, "cmdDelete", [](CommandButton& b) { b.setEnabled(true); });
  onFileWindowControl<FileListBox>(s.fileWindow, "File1", [&](FileListBox& l) { l.setPath(AppFile(s.folder)); });
  onFileWindow(s.fileWindow, [](Form& f) { f.Show(); });
}

// ------------------------------------------------------------------ the Ads buttons

void openAdEditor(const AdEditorRow& row) {
  modPellicor().TagCommand = kTagCommandAdPosition1;
  createProgramFolder(row.staging.folder);
  orSkip([&] {
    AdEditor& editor = row.window();
    // The button only brings forward an editor whose write goes on: that write, its
    // report and its card are the editor's until they end.
    if (!editor.cardWrite().underWay()) editor.startNewCard();
    editor.Show();
  });
}

}  // namespace qv
