#pragma once
// The file windows: one design that lists the recipe or ad files of one folder,
// sorts recipes by number or by name, opens the picked file into its editor,
// saves the staged recipe or ad and deletes files. The five windows differ only
// in their row of FileWindowSpec.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_list_item.h"
#include "files/file_window_client.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace qv {

// What one file window serves.
struct FileWindowSpec {
  int numberWidth;  // digits of the recipe number in the window's file names
  // Folders directly in the program folder.
  std::string_view numberedFolder;
  std::string_view noNameFolder;
  std::string_view dedicatedFolder;
  std::string_view adsFolder;
  // The recipe editor's window name (loaded on first use by that name).
  std::string_view recipeEditorName;
  // Prints the staged recipe to file number 1, opened for output by the caller.
  void (*writeTagFile)();
  // Fills the editor from the picked file and hides the file window; false when it
  // loaded nothing (it has said why).
  bool (*loadRecipe)();
  // The ad editor whose name box takes the focus when an ad is not overwritten.
  std::string_view adEditor;
  // Fills the ad editor from the ad file picked in the named file window and hides
  // that window; false when it loaded nothing (it has said why).
  bool (*loadAd)(std::string_view fileWindow);
};

// A window that handed a file window its save is closing: what it showed is gone, so
// no file window saves it any more, and the file window that held it closes.
void withdrawHandedSave(const Form& editor);

extern const FileWindowSpec kCoffeeFileWindow;
extern const FileWindowSpec kTwoBatchFileWindow;
extern const FileWindowSpec kHotTeaFileWindow;
extern const FileWindowSpec kIcedCoffeeFileWindow;
extern const FileWindowSpec kIcedTeaFileWindow;

// Messages of the file windows, all under one title.
inline constexpr const char* kFileWindowTitle = "ZELK   Quorvane System";
inline constexpr const char* kInvalidFileNameMessage = "Name Field Must Contain A Valid Windows File Name";

// The window word that marks save mode.
inline constexpr std::string_view kSaveWord = "Save";

// The folder of a recipe: numbered, no-name (number 0) or dedicated funnel by the
// tag command; empty for a command that names no recipe folder.
std::string_view recipeFolderOf(const FileWindowSpec& spec, int tagCommand, bool noName);

// A folder of the program folder written the classic way: "\Kestrum\".
std::string classicFolder(std::string_view folder);
// The name under which the window saves a recipe: the number padded to the
// window's width, a blank, the trimmed name, ".txt".
std::string recipeFileNameOf(const FileWindowSpec& spec, int number, std::string_view name);

class FileWindow : public Form {
 public:
  FileWindow(std::string name, const FileWindowSpec& spec);

  ListBox List1{*this, "List1"};
  FileListBox File1{*this, "File1"};
  Label lblPrompt{*this, "lblPrompt"};
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdDelete{*this, "cmdDelete"};
  CommandButton cmdSaveAd{*this, "cmdSaveAd"};
  CommandButton cmdSort{*this, "cmdSort"};
  CommandButton cmdArchive{*this, "cmdArchive"};
  CommandButton cmdSendArc{*this, "cmdSendArc"};

  const FileWindowSpec& spec() const { return spec_; }

  // An editor shows this window to save: the window's Save asks that editor again.
  // A save handed over earlier and not written is given up.
  void handSave(const Form& editor, HandedSave what);
  void withdrawSave(const Form& editor);

  void Form_Activate() override;
  // Closed without saving: a write waiting for this window's save is over.
  void Form_Unload(int& cancel) override;

  void cmdSave_Click();
  void cmdSaveAd_Click();
  void cmdDelete_Click();
  void cmdSort_Click();
  void List1_DblClick();

 private:
  // What the activation shows: File1's folder listed as the command offers it (by
  // number, ads by name, or nothing), the first entry selected; an empty folder is
  // said to be so outside save mode.
  void listFolder();
  // Re-reads File1 and lists its files in one order; nothing selected. Each entry
  // keeps behind it the file it was made from.
  void rebuildList(ListOrder order);
  // File1's selection follows the list's, so that a loader finds the picked file
  // by File1's folder and entry; none when File1 no longer lists what the list shows.
  void List1_Click();
  // The file behind a list entry's ItemData, by its name on disk; empty for none.
  std::filesystem::path listedFile(long data) const;
  void selectFirst();
  // The editor that handed this window its save, while it is open and the save is
  // of `what`; nullptr otherwise.
  FileWindowClient* handedBy(HandedSave what);
  // The handed editor's checks and its capture into the staging record; false when
  // it cannot be saved (it has said why, and the save is not written).
  bool stageHanded(HandedSave what);
  // The handed editor's recipe, staged as above, and the file it is saved as.
  struct StagedRecipe {
    std::string_view folder;
    int number = 0;
    std::string fileName;  // "012 CAFE.txt"
    std::string nameFile;  // "CAFE.txt"
    std::int16_t kind = 0;
  };
  std::optional<StagedRecipe> stageHandedRecipe();
  // This window will not save what an editor handed to it.
  void handedSaveNotWritten();
  // The file of the handed save is written, as `file`.
  void handedSaveWritten(std::int16_t kind, const std::filesystem::path& file);

  const FileWindowSpec& spec_;
  // The folder and the listing the list was built from, by ItemData: each file by
  // its name on disk, which its entry's text may not give. The listing is File1's
  // own, kept as it was; the folder is joined to a name only for the file at hand.
  std::string listedFolder_;
  std::shared_ptr<const FolderListing> listed_;
  // The editor whose save this window holds, and what it saves; empty: none.
  std::string handedBy_;
  HandedSave handedWhat_ = HandedSave::Recipe;
};

class FrmFile : public FileWindow {
 public:
  static constexpr const char* kName = "frmFile";
  FrmFile() : FileWindow(kName, kCoffeeFileWindow) {}
};
FrmFile& frmFile();

class FrmTwoBatchFile : public FileWindow {
 public:
  static constexpr const char* kName = "frmTwoBatchFile";
  FrmTwoBatchFile() : FileWindow(kName, kTwoBatchFileWindow) {}
};
FrmTwoBatchFile& frmTwoBatchFile();

class FrmHotTeaFile : public FileWindow {
 public:
  static constexpr const char* kName = "frmHotTeaFile";
  FrmHotTeaFile() : FileWindow(kName, kHotTeaFileWindow) {}
};
FrmHotTeaFile& frmHotTeaFile();
class FrmIcedCoffeeFile : public FileWindow {
 public:
  static constexpr const char* kName = "frmIcedCoffeeFile";
  FrmIcedCoffeeFile() : FileWindow(kName, kIcedCoffeeFileWindow) {}
};
FrmIcedCoffeeFile& frmIcedCoffeeFile();
class FrmIcedTeaFile : public FileWindow {
 public:
  static constexpr const char* kName = "frmIcedTeaFile";
  FrmIcedTeaFile() : FileWindow(kName, kIcedTeaFileWindow) {}
};
FrmIcedTeaFile& frmIcedTeaFile();

}  // namespace qv
