#pragma once
// The user actions of the random-sequence test, one row of plain data each, and
// what a user can see before and after one: the windows on screen with the recipe
// they show, and the files in the program folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/driver.h"

namespace qv::test::seq {

enum class Verb {
  Click,             // a button, option or check box
  Fill,              // one of `values` typed into a text box, then Tab
  DoubleClickEntry,  // an entry of the window's list, picked at random
  Close,             // the window's close box
  Activate,          // the window brought to the front
  Advance,           // the clock moves on by one of `values` seconds
};

struct ActionRow {
  const char* label;
  Verb verb;
  const char* form;     // "" for the clock
  const char* control;  // "" for a whole-window action
  const char* values;   // '|' between the choices (texts or seconds)
  int weight;
  // Windows ('|' between them) whose contents the action replaces when it lands:
  // reset by their selector, a preset, New Recipe, a load, a layout switch.
  const char* resets;
  // The ad editor whose card the action starts again (an Ads button, Existing Ads).
  const char* restartsCard;
};

const std::vector<ActionRow>& actionTable();

// Whether the row's window is on screen (the clock always is).
bool available(Driver& drv, const ActionRow& row);

struct ActionOutcome {
  bool landed = false;
  bool edited = false;      // a typed change stayed in its box
  std::string choice;       // what was typed, picked or waited
};
ActionOutcome runAction(Driver& drv, const ActionRow& row, std::mt19937_64& rng);

// ---- what the user sees

// The windows that can hold a write, and what each of them writes.
enum class WindowKind { Selector, RecipeEditor, FileWindow, AdEditor, Settings, StartUp };
struct WindowInfo {
  const char* name;
  WindowKind kind;
  const char* fileWindow;  // the file window that saves its recipe or ad
  // Folders under the program folder its saves write to ('|' between them):
  // numbered, no-name, dedicated funnel; or its ads folder; or the settings folder.
  const char* numberedFolder;
  const char* noNameFolder;
  const char* dedicatedFolder;
  const char* changedQuestion;  // its closing question
  const char* saveFirstQuestion;  // its Write's "save first?"
};
const std::vector<WindowInfo>& windows();
const WindowInfo* windowInfo(std::string_view name);

struct WindowState {
  bool visible = false;
  // A recipe editor: its number and name boxes, its layout and the batch it shows.
  std::string number;
  std::string name;
  bool dedicated = false;
  int batch = -1;  // 0 none, 1 small, 2 medium, 3 large; -1 no option chosen
  // A file window: the folder its list shows and how many entries.
  std::string listedFolder;
};

struct FileStamp {
  std::filesystem::file_time_type written;
  std::string contents;
  bool operator==(const FileStamp&) const = default;
};

struct Snapshot {
  std::map<std::string, WindowState> windows;  // loaded windows only
  std::map<std::string, FileStamp> files;      // "Kestrum/012 CAFE.txt"
  bool shown(const std::string& window) const {
    auto it = windows.find(window);
    return it != windows.end() && it->second.visible;
  }
};
Snapshot snapshot(Driver& drv);
// The files written (new or rewritten) between two snapshots.
std::vector<std::string> writtenFiles(const Snapshot& before, const Snapshot& after);

// Splits "a|b|c".
std::vector<std::string> choices(std::string_view values);
std::string trimmed(std::string_view text);

}  // namespace qv::test::seq
