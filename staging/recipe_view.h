#pragma once
// How staging reaches a recipe editor's boxes: through a typed view that the
// editor supplies (its header boxes, options and columns of boxes by role), never
// by a control name. Staging knows the roles; the editors know the windows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/controls.h"

namespace qv {

// The text of a volume box whose batch is not brewed, and of a display box.
inline constexpr std::string_view kOffText = "OFF";

// What a control of a batch column is for, the same in every editor.
enum class BatchRole : std::uint8_t {
  VolumeOunces,
  VolumeLiters,
  DilutionOunces,
  DilutionLiters,
  DilutionDelayMin,
  DilutionDelayColon,
  DilutionDelaySec,
  Bypass,
  PulseButton,
  PulseFirstOnDisplay,
  PulseFirstOnMin,
  PulseFirstOnColon,
  PulseFirstOnSec,
  PulseOffDisplay,
  PulseOffMin,
  PulseOffColon,
  PulseOffSec,
  PulseLastOnDisplay,
  PulseLastOnMin,
  PulseLastOnColon,
  PulseLastOnSec,
  EasyPulseButton,
  EasyPulseDisplay,
  BrewMin,
  BrewColon,
  BrewSec,
  PreButton,
  PreOnDisplay,
  PreOnMin,
  PreOnColon,
  PreOnSec,
  PreOffDisplay,
  PreOffMin,
  PreOffColon,
  PreOffSec,
  DripMin,
  DripColon,
  DripSec,
  Gate,
  CleanOut,
};
inline constexpr std::size_t kBatchRoleCount = static_cast<std::size_t>(BatchRole::CleanOut) + 1;

// The controls of one batch column by role. A role the editor's column lacks is
// absent; asking for it as a box or a button raises Error 5.
class BatchBoxes {
 public:
  virtual ~BatchBoxes() = default;
  bool has(BatchRole role) const { return at(role) != nullptr; }
  // nullptr when the column has no such control.
  Control* control(BatchRole role) const { return at(role); }
  TextBox& box(BatchRole role) const;
  CommandButton& button(BatchRole role) const;
  const std::string& text(BatchRole role) const { return box(role).Text(); }
  // The ounce box or the liters box reads "OFF": the batch is not brewed.
  bool volumeOff() const {
    return (has(BatchRole::VolumeOunces) && text(BatchRole::VolumeOunces) == kOffText) ||
           (has(BatchRole::VolumeLiters) && text(BatchRole::VolumeLiters) == kOffText);
  }

  // The whole-column steps a loader needs; the editor's column knows its layout.
  // Every brew mode back to plain brew.
  virtual void clearBrewModes() const = 0;
  // The column set, the volume boxes left as they are.
  virtual void hide() const = 0;
  // The column set and the volume boxes: the dedicated-funnel layout.
  virtual void hideAll() const = 0;
  // Nothing while the volume is off; returns whether it showed.
  virtual bool show() const = 0;

  void place(BatchRole role, Control& control) { controls_[static_cast<std::size_t>(role)] = &control; }

 protected:
  Control* at(BatchRole role) const { return controls_[static_cast<std::size_t>(role)]; }

 private:
  std::array<Control*, kBatchRoleCount> controls_{};
};

// What a capture, a loader or a tag-file writer reads of an editor and sets back.
struct RecipeWindowView {
  TextBox& number;
  TextBox& name;
  CheckBox& lock;
  OptionButton& english;
  OptionButton& metric;
  // In BatchSize order: none, small (half), medium (full), large; nullptr where absent.
  std::array<OptionButton*, 4> batchOptions{};
  // The editor's columns: small (half), medium (full), large; nullptr where absent.
  std::array<const BatchBoxes*, 3> columns{};
  // chkBrewA, chkBrewB, chkBrewC of the editors that can name a brew button.
  std::array<OptionButton*, 3> brewButtons{};
};

// The five recipe editors, as staging names them.
enum class RecipeEditorKind : std::uint8_t { Coffee, TwoBatch, HotTea, IcedTea, IcedCoffee };

using RecipeViewSource = RecipeWindowView (*)();

// The editors hand their views over at program start (with the window classes);
// tests may hand over fakes. Returns the source it replaces.
RecipeViewSource supplyRecipeView(RecipeEditorKind editor, RecipeViewSource source);
// The editor's view, its window loaded if need be. Raises Error 5 with a
// description when no view was supplied.
RecipeWindowView recipeView(RecipeEditorKind editor);

}  // namespace qv
