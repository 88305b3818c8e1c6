#include "staging/ad_staging.h"

#include <exception>
#include <filesystem>
#include <vector>

#include "platform/error.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"
#include "staging/tag_constants_file.h"

namespace qv {

namespace {

constexpr AdSlot kAdScreensSlots[] = {{"txtAd01", 1}, {"txtAd02", 2}, {"txtAd03", 3}, {"txtAd04", 4},
                                      {"txtAd05", 5}, {"txtAd06", 6}, {"txtAd07", 7}, {"txtAd08", 8},
                                      {"txtAd09", 9}, {"txtAd10", 10}};
constexpr AdSlot kTwoBatchAdSlots[] = {{"txtAd01", 1}, {"txtAd02", 2}};

// A file that cannot give its 22 lines: the file window stays up for another choice.
constexpr const char* kUnreadableTitle = "ZELK   Quorvane System";
std::string unreadableMessage(const std::string& name) {
  return "The Ad File " + name + ".txt Is Missing Or Damaged" + "\r" + "Unable To Open It";
}

// The ad editors are reached by name, so the module does not depend on the window classes.
Form& editorWindow(std::string_view name) {
  Form* f = Runtime::get().findForm(name);
  if (!f) throw Error(kErrInvalidProcedureCall, "No window " + std::string(name));
  return *f;
}

template <class T>
T& controlOf(Form& f, std::string_view name) {
  auto* c = dynamic_cast<T*>(f.control(name));
  if (!c) throw Error(kErrInvalidProcedureCall, "No control " + f.name() + "." + std::string(name));
  return *c;
}

std::filesystem::path folderKey(const std::filesystem::path& p) {
  std::filesystem::path normal = p.lexically_normal();
  if (!normal.has_filename()) normal = normal.parent_path();
  return normal;
}

// The 16 characters from the text column, blank-filled when the line is shorter.
std::string adTextOf(const std::string& fileLine) {
  std::string text = Mid(fileLine, kAdFileTextColumn, kAdLineLength);
  text.resize(kAdLineLength, ' ');
  return text;
}

}  // namespace

const AdStagingSpec kAdScreensStaging{
    .editor = "frmAd1",
    .fileWindow = "frmFile",
    .folder = "\\KestrumAds\\",
    .lineBoxes = kAdScreensSlots,
    .serviceNumber = false,
};

const AdStagingSpec kTwoBatchAdStaging{
    .editor = "frmTwoBatchAd",
    .fileWindow = "frmTwoBatchFile",
    .folder = "\\TwoBatchAds\\",
    .lineBoxes = kTwoBatchAdSlots,
    .serviceNumber = true,
};

void captureAd(const AdStagingSpec& spec) {
  PellicorModule& m = modPellicor();
  Form& editor = editorWindow(spec.editor);
  ChangeMark* mark = changeMarkOf(editor);
  const bool changedBefore = mark && mark->isSet();

  // A line the editor has no box for is blank: the file and the card carry only
  // what the window shows, never what another ad or a card write left there.
  for (int line = 1; line <= 10; ++line) m.AdLine(line) = std::string(16, ' ');
  for (const AdSlot& slot : spec.lineBoxes) {
    TextBox& box = controlOf<TextBox>(editor, slot.box);
    box.setText(Trim(box.Text()));
    m.AdLine(slot.line) = centredNameField(box.Text());
  }
  if (spec.serviceNumber) m.AdLine(kServiceNumberAdLine) = ServiceNumberLine();
  // The name is centred as typed: its own blanks stay inside the 16 characters.
  m.AdName = centredNameField(controlOf<TextBox>(editor, "txtAdName").Text());
  m.LockLetter = controlOf<CheckBox>(editor, "Check1").Value() == 1 ? kLockLetter : " ";
  m.LockByte = lockByteFor(m.LockLetter);

  // Writing the trimmed lines back is no edit of the ad.
  if (mark && !changedBefore) mark->clear();
}

std::string serviceNumberLine(std::string_view first, std::string_view second, std::string_view third) {
  return "\\\\" + std::string(first) + "-" + std::string(second) + "-" + std::string(third) + "//";
}

std::array<std::string, 3> serviceNumberParts(std::string_view line) {
  // A short number stands centred in the file, so its parts are not at the fixed columns.
  const std::string t = Trim(line);
  if (Len(t) >= 6 && Left(t, 2) == "\\\\" && Right(t, 2) == "//") {
    const std::string inner = Mid(t, 3, Len(t) - 4);
    std::vector<long> dashes;
    for (long at = InStr(1, inner, "-"); at > 0; at = InStr(at + 1, inner, "-")) dashes.push_back(at);
    // A part may hold a hyphen typed into its box: the two separators are the first
    // pair of hyphens that leaves every part within its box. Where several pairs do,
    // an extra hyphen is taken to open the next part, as typing on after one does.
    for (std::size_t i = 0; i < dashes.size(); ++i) {
      for (std::size_t j = i + 1; j < dashes.size(); ++j) {
        const std::array<std::string, 3> parts = {Mid(inner, 1, dashes[i] - 1),
                                                  Mid(inner, dashes[i] + 1, dashes[j] - dashes[i] - 1),
                                                  Mid(inner, dashes[j] + 1)};
        bool fits = true;
        for (std::size_t k = 0; k < parts.size(); ++k) fits = fits && Len(parts[k]) <= kServiceNumberPartLengths[k];
        if (fits) return parts;
      }
    }
  }
  return {Mid(line, 3, 3), Mid(line, 7, 3), Mid(line, 11, 4)};
}

std::string ServiceNumberLine() {
  Form& editor = editorWindow(kTwoBatchAdStaging.editor);
  return serviceNumberLine(controlOf<TextBox>(editor, kServiceNumberBoxes[0]).Text(),
                           controlOf<TextBox>(editor, kServiceNumberBoxes[1]).Text(),
                           controlOf<TextBox>(editor, kServiceNumberBoxes[2]).Text());
}

bool loadAdFile(const AdStagingSpec& spec, std::string_view fileWindowName) {
  Form* fileWindow = Runtime::get().findForm(fileWindowName);
  if (!fileWindow) return false;
  auto* list = dynamic_cast<ListBox*>(fileWindow->control("List1"));
  auto* folderList = dynamic_cast<FileListBox*>(fileWindow->control("File1"));
  if (!list || !folderList || list->ListIndex() < 0) return false;
  const std::string name = list->Text();
  // Only a list that shows this ad folder names an ad file of this editor; a list of
  // recipes left up while an Ads button chose the card has none.
  const std::filesystem::path folder = AppFile(spec.folder);
  Form* editor = Runtime::get().findForm(spec.editor);
  if (folderKey(folderList->Path()) != folderKey(folder) || !editor) {
    MsgBox(unreadableMessage(name), vbOKOnly, kUnreadableTitle);
    return false;
  }

  // All 22 lines are read before anything is filled, so a bad file changes nothing.
  FileTable& table = files();
  std::vector<std::string> lines;
  try {
    // The picked entry's file by its name on disk, where the list gives it: a letter
    // the code page lacks lists as "?".
    const int picked = folderList->ListIndex();
    table.open(1, picked >= 0 ? folderList->File(picked).string() : AppFile(std::string(spec.folder) + name + ".txt"),
               OpenMode::Input);
    while (static_cast<int>(lines.size()) < kAdFileLines && !table.eof(1)) lines.push_back(table.lineInput(1));
    table.close(1);
  } catch (const std::exception&) {
    table.close(1);
    lines.clear();
  }
  if (static_cast<int>(lines.size()) < kAdFileLines) {
    MsgBox(unreadableMessage(name), vbOKOnly, kUnreadableTitle);
    return false;
  }

  PellicorModule& m = modPellicor();
  m.RecipeFileName = name;
  m.InputLine = lines.back();
  // The box takes 16 characters; a longer file name is cut.
  controlOf<TextBox>(*editor, "txtAdName").setText(Left(name, kAdLineLength));
  for (const AdSlot& slot : spec.lineBoxes) {
    m.AdLine(slot.line) = adTextOf(lines[static_cast<std::size_t>(adFileLineOf(slot.line) - 1)]);
    controlOf<TextBox>(*editor, slot.box).setText(m.AdLine(slot.line).str());
  }
  if (spec.serviceNumber) {
    m.AdLine(kServiceNumberAdLine) =
        adTextOf(lines[static_cast<std::size_t>(adFileLineOf(kServiceNumberAdLine) - 1)]);
    const std::array<std::string, 3> parts = serviceNumberParts(m.AdLine(kServiceNumberAdLine).str());
    for (std::size_t i = 0; i < parts.size(); ++i)
      controlOf<TextBox>(*editor, kServiceNumberBoxes[i]).setText(parts[i]);
  }
  m.FieldText = Mid(lines[kAdFileLockLine - 1], kAdFileLockColumn, 1);
  m.LockLetter = m.FieldText;
  controlOf<CheckBox>(*editor, "Check1").setValue(m.LockLetter == kLockLetter ? 1 : 0);
  m.LockByte = lockByteFor(m.LockLetter);
  fileWindow->Hide();
  return true;
}

void CaptureAdScreens() { captureAd(kAdScreensStaging); }
void CaptureTwoBatchAd() { captureAd(kTwoBatchAdStaging); }
bool LoadAdFile(std::string_view fileWindow) { return loadAdFile(kAdScreensStaging, fileWindow); }
bool LoadTwoBatchAdFile(std::string_view fileWindow) { return loadAdFile(kTwoBatchAdStaging, fileWindow); }

}  // namespace qv
