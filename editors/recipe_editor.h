#pragma once
// The shared recipe editor: the header every recipe editor has (number, name,
// LOCK, units, the batch of a dedicated-funnel tag, the commands, the hint and
// status lines, the write's progress bar, timer and serial port) and the window
// procedures they share (activation, the unit switch, the dedicated-funnel layout,
// the closing question, Enter as Tab, LOCK), over the editor's batch columns.
// Each editor is this window plus a profile of its differences and its field rows.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/batch_column.h"
#include "editors/brew_mode_column.h"
#include "editors/field_rules.h"
#include "files/file_window_client.h"
#include "platform/comm.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "staging/change_mark.h"

namespace qv {

// Every recipe editor's heading, and the typeface it shares with the hint line.
inline constexpr std::string_view kHeading = "Quorvane Recipe Card";
inline constexpr std::string_view kHeadingFont = "Times New Roman";

// What one recipe editor does differently from the others.
struct RecipeEditorProfile {
  std::string_view caption;
  // The number box's format ("000", or "0000" for iced tea): its width, and the
  // text in which it holds the no-name number 0.
  std::string_view numberPattern;
  // lblVol's caption after the unit switch: English, Metric.
  std::array<std::string_view, 2> volumeCaptions;
  // The editor's word (its Tag) for a recipe preset as a no-name recipe.
  std::string_view noNameWord;
  // One row per entry box.
  std::span<const FieldRuleRow> fields;
  // The brew-mode table of each column, in the order of the columns.
  std::span<const BrewModeColumnSpec> brewModes;

  // The unit options and the batch options lie on the window as one group: a batch
  // chosen for a dedicated-funnel tag deselects the unit option, and the reverse.
  bool unitAndBatchOptionsShareGroup = false;
  // The activation's own step (selecting the unit option again) leaves the recipe's
  // changed flag as the activation found it. Off: a unit option it selects counts as
  // an edit. In the dedicated-funnel layout the activation selects nothing.
  bool activationKeepsChangedFlag = true;
  // The unit switch also blanks the hint line.
  bool unitSwitchBlanksHint = false;
};

class RecipeEditorWindow : public Form, public KeepsChangeMark, public FileWindowClient {
 public:
  RecipeEditorWindow(std::string name, const RecipeEditorProfile& profile);

  const RecipeEditorProfile& profile() const { return profile_; }

  // ---- header
  CheckBox Check1{*this, "Check1"};
  OptionButton optEnglish{*this, "optEnglish"};
  OptionButton optMetric{*this, "optMetric"};
  TextBox txtName{*this, "txtName"};
  TextBox txtNum{*this, "txtNum"};
  Label lblBatch{*this, "lblBatch"};
  OptionButton optNoBatch{*this, "optNoBatch"};
  Label lblNoBatch{*this, "lblNoBatch"};
  OptionButton optSmall{*this, "optSmall"};
  Label lblBatchSmall{*this, "lblBatchSmall"};
  OptionButton optMedium{*this, "optMedium"};
  Label lblBatchMedium{*this, "lblBatchMedium"};
  CommandButton cmdSave{*this, "cmdSave"};
  CommandButton cmdWrite{*this, "cmdWrite"};
  CommandButton cmdPrint{*this, "cmdPrint"};
  CommandButton cmdRetreive{*this, "cmdRetreive"};
  Label lblPrompt{*this, "lblPrompt"};
  Label lblVol{*this, "lblVol"};

  // ---- footer and the write's machinery
  Label lblPrompt2{*this, "lblPrompt2"};
  ProgressBar progBar{*this, "progBar"};
  Timer Timer1{*this, "Timer1"};
  MSComm MSComm1{*this, "MSComm1"};

  // The editor's columns, small (half) first.
  std::span<BatchColumn* const> columns() const { return columns_; }
  BatchColumn* column(int index) const;
  // In BatchSize order: none, small (half), medium (full), large; nullptr where absent.
  std::array<OptionButton*, 4> batchOptions() const { return batchOptions_; }
  // The entry box a field row names.
  TextBox& fieldBox(const FieldBox& box) const;

  // Save and Write read every entry box as a number (a volume box may read "OFF").
  // A box that text reached without passing its own check stops them before they
  // read anything: the box's own "not a number" message, the focus back in it.
  // The file and the frame take each volume in the unit that goes out (`goingOut`,
  // as staged for this Save or Write); the box of the other unit holds its partner's
  // conversion, which may lie past its own limit (335 oz is 9.91 L): it need only
  // read as a number. Returns whether every box can be read.
  bool boxesReadAsNumbers(VolumeUnit goingOut);

  // This editor holds a no-name recipe: its word says so, or its number box is
  // locked with the number 0 (after a preset, a load or a save of one).
  bool holdsNoNameRecipe() const;

  // The window's own kind is its layout: a dedicated-funnel tag while its batch
  // options show, else a recipe. Only its own buttons, its selector and a load
  // change it; a command another window leaves in the staging record never does.
  bool inDedicatedLayout() const;
  // What its selector (or a preset of its recipe) shows it as: the dedicated-funnel
  // layout for command 4, the recipe layout for any other. A window already in that
  // layout keeps it as it is. Its press, if any, is over.
  void showAs(std::int16_t command);
  // The recipe layout back from the dedicated-funnel layout: LOCK unticked and free,
  // the unit options and the columns as the units show them.
  void layOutRecipe();

  // ---- the commands each editor builds
  // False when a check stopped it before the file window was shown.
  virtual bool cmdSave_Click() = 0;
  virtual void cmdWrite_Click() = 0;
  virtual void cmdRetreive_Click() = 0;
  // The activation's part in a write that this window handed off to the save of its
  // recipe: the write goes on once that save was written. True when it went on.
  virtual bool resumeWriteAfterSave() = 0;

  // ---- the file it holds
  // The file the window was opened from or last saved its recipe to, while it shows
  // that recipe (a native path); empty once it shows anything else. Its unchanged
  // Write sends that file only while the file still holds what the window shows.
  const std::string& heldFile() const { return heldFile_; }
  // Whatever gives the window other contents (a preset, a reset, a layout change)
  // lets go of the file.
  void letGoOfHeldFile() { heldFile_.clear(); }

  // ---- what its file window asks of it
  // Each editor runs its Save's checks and capture again (prepareSave).
  void saveWritten(std::int16_t kind, const std::string& file) override;
  void saveNotWritten() override;
  // A recipe loaded into the window: a write of what it showed is over.
  void fileLoaded(const std::string& file) override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(int& keyAscii) override;
  void Form_QueryUnload(int& cancel, int unloadMode) override;
  void Form_Unload(int& cancel) override;
  void Form_Terminate() override;
  void Form_GotFocus() override;

 protected:
  // Writes the heading into the editor's heading label, in the heading's font.
  static void showHeading(Label& heading);
  // Called by the editor's constructor once its columns exist: binds the header
  // handlers, the field rows and the brew-mode columns, and numbers the tab order
  // (name, number, the columns, then `trailingStops`).
  // `largeBatch` and its label: the three-batch editor's fourth batch option.
  void finishDesign(std::vector<BatchColumn*> columns, OptionButton* largeBatch, Label* largeBatchLabel,
                    std::vector<Control*> dedicatedHidden, std::span<Control* const> trailingStops);

 private:
  void layOutDedicatedFunnel();
  void Check1_Click();
  // optEnglish_Click and optMetric_Click.
  void unitOption_Click(bool english);
  void batchOption_Click(int batch);
  void cmdPrint_Click();
  void bindField(const FieldRuleRow& row);

  const RecipeEditorProfile& profile_;
  std::vector<BatchColumn*> columns_;
  std::array<OptionButton*, 4> batchOptions_{};
  std::vector<Label*> batchLabels_;
  // Beyond the columns and the unit options, what the dedicated-funnel layout hides.
  std::vector<Control*> dedicatedHidden_;
  std::string heldFile_;
};

}  // namespace qv
