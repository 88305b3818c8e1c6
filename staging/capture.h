#pragma once
// The captures: copying a recipe editor's boxes into the staging record before a
// save or a write. One algorithm, read through the editor's batch-column roles; the
// five editors differ only in the table below (which column feeds which staged
// size, the number format, the no-name rule, dilution and the grinder).
#include <array>
#include <string_view>

#include "staging/recipe_view.h"

namespace qv {

// Which editor column (0 small or half, 1 medium or full, 2 large) feeds a staged
// size; kNoColumn stages 0.
inline constexpr int kNoColumn = -1;
using SizeSources = std::array<int, 3>;  // staged small, medium, large

enum class GrinderCapture {
  GateTimes,              // each staged size's gate and clean-out boxes
  BrewButtons,            // the brew-button markers and the chosen button
  GateUnlessBrewButtons,  // gate times while the small gate box is enabled
};

struct RecipeCaptureSpec {
  RecipeViewSource window;         // the editor, loaded on first use
  std::string_view numberPattern;  // of the file name: "000" or "0000"
  bool noNames;                    // "NO-NAME LEFT" and "NO-NAME RIGHT" numbered 0 staged centred
  SizeSources volume;              // ounces and liters, "OFF" staged as 0
  SizeSources bypass;
  SizeSources brew;                // the three pulse fields and the drip-out
  bool dilution;                   // half and full dilution volumes and delays
  GrinderCapture grinder;          // over the `brew` columns
  // Brew buttons with none chosen: the large grind slot staged as no button, rather
  // than whatever an earlier recipe or another editor left there.
  bool noButtonStagesNone = false;
  // Every box but the number box read by its leading number (none: 0), so that an
  // entry its own check refused and kept never stops a save or a write.
  bool readsLeadingNumbers = false;
};

// The three-batch coffee editor: the reference.
extern const RecipeCaptureSpec kCoffeeCapture;

// The two-batch coffee editor: Half and Full, the large bypass from Full, grinder
// values or a brew button.
extern const RecipeCaptureSpec kTwoBatchCapture;

// The hot-tea editor: Half and Full, the large volumes and bypass from Full, always a
// brew button.
extern const RecipeCaptureSpec kHotTeaCapture;
// The iced-tea editor: Half and Full with their dilution, no bypass, always a brew
// button (or none); four-digit numbers.
extern const RecipeCaptureSpec kIcedTeaCapture;

// The iced-coffee editor: as iced tea, with grinder values or a brew button.
extern const RecipeCaptureSpec kIcedCoffeeCapture;

// Whether the table's editor stages a brew-button recipe as it stands: always, or
// while its small gate box is disabled.
bool capturesBrewButtons(const RecipeCaptureSpec& spec);

// Copies the table's editor window into the staging record. Checks nothing: a box that does
// not read as a number raises Error 13 (unless the table reads leading numbers), the
// fields staged before it keeping their values.
void captureRecipe(const RecipeCaptureSpec& spec);

// frmNewRecipe into the staging record.
void CaptureCoffeeRecipe();
// frmTwoBatchRecipe into the staging record.
void CaptureTwoBatchRecipe();
// frmHotTeaRecipe into the staging record.
void CaptureHotTeaRecipe();
// frmTeaRecipe into the staging record.
void CaptureIcedTeaRecipe();
// frmIcedCoffeeRecipe into the staging record.
void CaptureIcedCoffeeRecipe();

}  // namespace qv
