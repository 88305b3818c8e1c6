#pragma once
// The brew modes of one batch column: plain brew, pulse brew, pre-infusion and
// Easy Pulse, chosen with the column's three mode buttons and shown through its
// "OFF" display boxes.
//
// The mode has no variable: it is which of the column's buttons and display boxes
// are visible. A mode is chosen while its button is hidden; a time is set while its
// display box is hidden; a chosen mode whose display boxes are all visible is empty
// and gives way to another mode without a question. The save and write checks and
// the captures read the mode from there too, so there is nothing to keep in step.
//
// Every recipe editor runs the same buttons, questions, clearing and double clicks;
// an editor differs only in its table: the time a double click opens per display
// box, and the one display box (if any) that marks the recipe changed on a click.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "editors/batch_column.h"
#include "platform/controls.h"
#include "staging/pellicor.h"

namespace qv {

// What a double click on a display box writes into the pair beneath it.
struct OpeningTime {
  BatchRole display;
  std::string_view minutes;
  std::string_view seconds;
};

// One column's share of an editor's brew-mode table.
struct BrewModeColumnSpec {
  // One row per display box of the column.
  std::span<const OpeningTime> openingTimes;
  // A display box whose click (not a change of its text) marks the recipe changed.
  std::optional<BatchRole> clickMarksChanged;
};

class BrewModeColumn {
 public:
  // `prompt` is the editor's hint line; `spec` must outlive the column's handlers.
  BrewModeColumn(BatchColumn& column, Label& prompt, const BrewModeColumnSpec& spec)
      : column_(&column), prompt_(&prompt), spec_(&spec) {}

  // Binds the mode buttons' clicks and the display boxes' double clicks, focus
  // hints and the click-marks-changed box. Copies this object into the handlers.
  void bind() const;

  // ---- the handlers
  // `mode` is one of the three modes with a button (not plain brew).
  void modeButtonClick(BrewMode mode) const;
  void displayDblClick(BatchRole display) const;
  void displayGotFocus() const;

  // ---- reading the mode from the screen
  bool chosen(BrewMode mode) const;
  // Chosen with at least one time set (one display box hidden).
  bool timed(BrewMode mode) const;

 private:
  void takeMode(BrewMode mode) const;
  void giveWay(BrewMode mode) const;
  void clear(BrewMode mode) const;
  void showButton(BrewMode mode, bool visible) const;
  void enableAndShowDisplays(BrewMode mode) const;
  bool empty(BrewMode mode) const;
  void focusDripOut() const;

  BatchColumn* column_;
  Label* prompt_;
  const BrewModeColumnSpec* spec_;
};

// The six questions (the same in every editor): first line, second line.
struct BrewModeQuestion {
  BrewMode asking;
  BrewMode other;
  std::string_view firstLine;
  std::string_view secondLine;
};
extern const std::array<BrewModeQuestion, 6> kBrewModeQuestions;
inline constexpr std::string_view kBrewModeQuestionTitle = "ZELK Quorvane System";
inline constexpr std::string_view kDisplayBoxHint = "Double Click To Set Time";

}  // namespace qv
