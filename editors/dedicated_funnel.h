#pragma once
// The Dedicated Funnel button of an editor that switches in place between a recipe
// and a dedicated-funnel tag (number, name, batch and lock only): one sequence over
// the shared recipe editor, each editor's differences a row.
#include <optional>
#include <string_view>

namespace qv {

class RecipeEditorWindow;
class FileWindow;

// The start of every editor's Dedicated Funnel press. Entering the dedicated-funnel
// layout clears the change mark, so an edit the window holds meets its closing
// question first: No lets it go and the press goes on; Yes hands it to the save and
// the press stops there, the window as it was. Leaving sets the mark and asks nothing.
// Returns whether the press goes on; then a write of what the window showed is over.
bool dedicatedFunnelPressGoesOn(RecipeEditorWindow& editor);

struct DedicatedFunnelRow {
  // Under the program folder, written the classic way ("\IcedTeaDedFunnel\").
  std::string_view folder;
  // The editor's file window, prepared (not shown) to list the folder.
  FileWindow& (*fileWindow)();
  // BatchSize on entering; none: kept as the last batch choice, load or switch of
  // any editor left it.
  std::optional<int> batchSizeOnEntering;
};

class DedicatedFunnelSwitch {
 public:
  DedicatedFunnelSwitch(RecipeEditorWindow& editor, const DedicatedFunnelRow& row) : editor_(editor), row_(row) {}

  // cmdDedicated_Click: leaves the dedicated-funnel layout while the window shows
  // it, and enters it from the recipe layout, whatever command another window left.
  void click();

 private:
  void enter();
  void leave();

  RecipeEditorWindow& editor_;
  const DedicatedFunnelRow& row_;
};

}  // namespace qv
