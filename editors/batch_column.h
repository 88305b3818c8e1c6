#pragma once
// One batch column of a recipe editor (Small, Medium, Large, or Half and Full):
// its volume pair, bypass, brew-mode buttons with their "OFF" display boxes, the
// time pairs, drip-out, grinder and dilution boxes. Every editor builds its columns
// from a table of names, design texts and limits; the roles stay the same, so the
// window procedures, the captures and the field rules address a box by its role.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/form.h"
#include "staging/recipe_view.h"

namespace qv {

// The grid rows a column's controls sit in; an editor places only the rows it has.
enum class BatchRow : std::uint8_t {
  Volume,
  DilutionVolume,
  DilutionDelay,
  Bypass,
  PulseFirstOn,
  PulseOff,
  PulseLastOn,
  Brew,
  PreOn,
  PreOff,
  Drip,
  Gate,
  CleanOut,
};
inline constexpr std::size_t kBatchRowCount = static_cast<std::size_t>(BatchRow::CleanOut) + 1;

// Where an editor's grid rows lie (pixels); shared by its columns.
struct BatchGridLayout {
  int columnWidth = 170;
  int boxHeight = 22;
  std::array<int, kBatchRowCount> rowTop{};
  int top(BatchRow row) const { return rowTop[static_cast<std::size_t>(row)]; }
};

// One control of a column. `text` is a box's design text or a button's caption;
// left empty, a display box reads "OFF" and a colon label ":".
struct BatchControlSpec {
  BatchRole role;
  std::string_view name;
  std::string_view text = {};
  int maxLength = 0;  // 0: no limit
  std::string_view toolTip = {};
};

// One column of one editor. The table's order is the tab order and the order in
// which the column is hidden and shown; a role the table leaves out is absent.
struct BatchColumnSpec {
  int left = 0;
  std::span<const BatchControlSpec> controls;
};

class BatchColumn : public BatchBoxes {
 public:
  // Makes the column's controls on the window in their design state: display boxes
  // locked, centred, disabled, with the double-click tool tip; brew-mode time pairs
  // disabled; mode buttons over the display boxes, display boxes over their pairs.
  BatchColumn(Form& window, const BatchGridLayout& grid, const BatchColumnSpec& spec);
  BatchColumn(const BatchColumn&) = delete;
  BatchColumn& operator=(const BatchColumn&) = delete;

  // Every control but the two volume boxes, in table order.
  std::vector<Control*> columnSet() const;

  void hide() const override;
  // Nothing while the volume is off; otherwise every control of the set again (the
  // dilution box of the current units only), whatever brew mode was set before.
  // Returns whether it showed.
  bool show() const override;
  // The column set and the volume boxes (dedicated-funnel layout).
  void hideAll() const override;
  // The volume (and dilution) boxes of one unit shown, the other unit's hidden.
  void showUnitBoxes(bool english);
  // Hides the column when its ounce box, and again when its liters box, reads "OFF".
  void hideIfOff();
  // The boxes of one unit (volume and dilution) hidden.
  void hideUnitBoxes(bool english);
  // One column's share of a unit switch: its box of the new unit shown; "OFF" in the
  // other unit's box is carried over and hides the column, else the dilution box of
  // the new unit is shown.
  void takeUnits(bool english);

  // Every brew mode back to plain brew, laid out as the design shows a column: each
  // mode time pair reads "0" and "00", disabled, under its display box, which reads
  // "OFF", disabled and visible; the mode buttons are visible over them.
  void clearBrewModes() const override;

  // Numbers the column's tab stops in table order from `first`; returns the next.
  int setTabOrder(int first);

 private:
  std::vector<BatchRole> order_;
};

// The unit switch of the English and Metric options over an editor's columns: for
// English the liters boxes go first, then each column takes the ounces; for Metric
// each column takes the liters, then the ounce boxes go.
void switchColumnUnits(std::span<BatchColumn* const> columns, bool english);

}  // namespace qv
