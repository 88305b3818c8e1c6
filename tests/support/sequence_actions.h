#pragma once
// The user actions of the random-sequence test, one row of plain data each, and
// what a user can see before and after one: the windows on screen with the recipe
// or ad they show and the state of their write (status line, bar, port), and the
// files in the program folder.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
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
  // The ad editor whose card the action starts again, unless its write goes on (an
  // Ads button).
  const char* restartsCard;
  // Yes to the closing question of the window it resets keeps that window on screen
  // for its save, and the action stops there (it resets nothing).
  bool stopsForSave = false;
  // The user leaves the first question it asks open a while (the clock running).
  bool leavesQuestionOpen = false;
  // It only lists the files that a double click then opens into its window (the
  // editors' and ad editors' Existing): the window keeps its edit, its write and its
  // card until one opens.
  bool listsFiles = false;
  // It opens a saved file into its own window (the settings' Existing Settings).
  bool opensFile = false;
  // It hides its own window with what it shows kept (the two-batch ad's Disable
  // Ads): the window's write ends, and its edit waits there for it to show again.
  bool hidesKeepingContents = false;
};

const std::vector<ActionRow>& actionTable();

// How the device answers a Write press: in any mood, or owing its report for a
// while (late, or "No Write" first) so that the steps between the press and its
// report count.
enum class PressMoods { Any, ReportOwed, NoWriteFirst };
// The windows a user works in for a while: every window, those of one brewer (its
// selector, editor, file window and ad editor), or those of one kind of work, where
// a write, its save and its window's next actions follow each other more often.
struct Family {
  const char* name;
  // '|' between the windows, "" for every window; a "window.control" entry takes
  // only that control's rows of the window.
  const char* windows;
  PressMoods pressMoods;
  int weight;  // how often a sequence is drawn in it
};
const std::vector<Family>& families();
bool inFamily(const Family& family, const ActionRow& row);

// Whether the row's window and control are on screen and enabled (the clock always is).
bool available(Driver& drv, const ActionRow& row);

// What a file window's Save (or Save Ad) would write at the press with nothing
// running behind it: the file of what its editor showed then.
struct SaveShown {
  std::string editor;                // the window whose recipe or ad it files
  std::vector<std::string> folders;  // where that Save writes
  std::string path;                  // "Kestrum/012 CAFE.txt"
  std::string contents;
};

struct ActionOutcome {
  bool landed = false;
  bool edited = false;      // a typed change stayed in its box
  std::string choice;       // what was typed, picked or waited
  std::optional<SaveShown> save;  // a file window's Save, as its editor showed at the press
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
  const char* statusLine;  // the label its write speaks through
  // An ad editor's line boxes ('|' between them), for ad lines 1 on; and whether
  // the ad's fifth line is its service number.
  const char* adLineBoxes;
  bool serviceNumber;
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

  // A writing window: its write as the user sees it ...
  std::string status;
  int bar = 0;
  int barFull = 0;
  bool portOpen = false;
  int lock = 0;  // its LOCK box as the lock byte it stands for
  // ... and what it would send: a recipe editor's units and first (small or half)
  // column, the settings' temperature and ready boxes, an ad's lines.
  bool english = true;
  std::string ounces, liters, dripMinutes, dripSeconds;
  std::string temperature, ready;
  std::vector<std::string> adLines;  // ad line 1 on, as the boxes hold them
};

struct FileStamp {
  std::filesystem::file_time_type written;
  std::string contents;
  bool operator==(const FileStamp&) const = default;
};

struct Snapshot {
  std::int64_t now = 0;                        // the clock
  // The shared count of the write waiting now, which any recipe editor's, ad
  // editor's or settings window's activation starts again, unseen on the bars.
  int writeProgress = 0;
  std::string active;                          // the window in front
  std::map<std::string, WindowState> windows;  // loaded windows only
  std::map<std::string, FileStamp> files;      // "Kestrum/012 CAFE.txt"
  bool shown(const std::string& window) const {
    auto it = windows.find(window);
    return it != windows.end() && it->second.visible;
  }
};
Snapshot snapshot(Driver& drv);
// Each loaded writing window's bar, as the user sees it now.
std::vector<std::pair<std::string, int>> barsShown();
// The files written (new or rewritten) between two snapshots.
std::vector<std::string> writtenFiles(const Snapshot& before, const Snapshot& after);

// Splits "a|b|c".
std::vector<std::string> choices(std::string_view values);
std::string trimmed(std::string_view text);

}  // namespace qv::test::seq
