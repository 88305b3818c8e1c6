#pragma once
// What the ad tests share: ad files written by hand in the stored layout, and a
// stand-in for a file window that the program does not have yet (the hot-tea
// one), as the ad loaders reach it by name.
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/form.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/ad_staging.h"
#include "staging/change_mark.h"
#include "staging/pellicor.h"

namespace qv::test {

// A slot as the file keeps it: trimmed of blanks and centred in 16 characters.
inline std::string centredSlot(std::string_view slot) {
  const std::string t = Trim(slot);
  const long before = (16 - Len(t)) / 2;
  return Space(before) + t + Space(16 - Len(t) - before);
}

// The 22 lines of an ad file, CR LF after each.
inline std::string adFileText(const std::array<std::string, 10>& slots, char lock) {
  std::string out;
  const auto line = [&](const std::string& l) { out += l + "\r\n"; };
  line(Space(29) + "Ads");
  line(StringOf(67, '-'));
  line("");
  line(Space(32) + "Ads Must Be Between These Two Bars");
  line(Space(40) + "|" + Space(16) + "|");
  line("");
  for (int s = 1; s <= 5; ++s) {
    const std::string k = std::to_string(s);
    line("Advertisement # " + k + "      Top Line ........|" + centredSlot(slots[2 * s - 2]) + "|");
    line("Advertisement # " + k + "      Bottom Line .....|" + centredSlot(slots[2 * s - 1]) + "|");
    line("");
  }
  line("Lock the Tag Command" + StringOf(36, '.') + " = \"" + std::string(1, lock) + "\"");
  return out;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file window as far as the ad editors and loaders use it. A double click in ad
// mode runs the window's loader and, when it loaded the ad, counts it as saved.
class FileWindowStandIn : public Form {
 public:
  FileWindowStandIn(const char* name, bool (*loader)(std::string_view), std::string_view adEditor)
      : Form(name), loader_(loader) {
    File1.setVisible(false);
    List1.Move(10, 10, 200, 200);
    cmdSaveAd.setEnabled(false);
    setTag("NoSave");
    List1.onDblClick = [this, adEditor] {
      if (modPellicor().TagCommand < kTagCommandAdPosition1) return;
      if (!loader_(this->name())) return;
      if (Form* editor = Runtime::get().findForm(adEditor))
        if (ChangeMark* mark = changeMarkOf(*editor)) mark->clear();
    };
  }

  // Lists a folder under the program folder the way the ad mode does: names without ".txt".
  void list(std::string_view classicFolder) {
    File1.setPath(AppFile(classicFolder));
    List1.Clear();
    for (int i = 0; i < File1.ListCount(); ++i) List1.AddItem(qv::Left(File1.List(i), Len(File1.List(i)) - 4));
  }

  FileListBox File1{*this, "File1"};
  ListBox List1{*this, "List1"};
  CommandButton cmdSaveAd{*this, "cmdSaveAd"};
  CommandButton cmdDelete{*this, "cmdDelete"};
  Label lblPrompt{*this, "lblPrompt"};

 private:
  bool (*loader_)(std::string_view);
};

class HotTeaFileStandIn : public FileWindowStandIn {
 public:
  static constexpr const char* kName = "frmHotTeaFile";
  HotTeaFileStandIn() : FileWindowStandIn(kName, LoadTwoBatchAdFile, "frmTwoBatchAd") {}
};

}  // namespace qv::test
