#pragma once
// Saved recipe files loaded back into their editor: the capture run backwards
// through the editor's view. The file is read and checked whole before the first
// box changes, so a file that cannot be loaded leaves the editor as it was.
#include <array>
#include <cstdint>
#include <string_view>

#include "staging/capture.h"

namespace qv {

// The lines of one batch size in a tag-constants file; 0 where the file has none.
struct RecipeBatchLines {
  int volume;
  int bypass;
  int firstOn;
  int off;
  int lastOn;
  int dripOut;
  int grindTime;
  int runOn;
};

// The dilution of an iced recipe: the Half volume in the file's units, the Full
// volume as the high and low byte of its tag units (tenths of an ounce, hundredths
// of a liter), and the two delays in 5-second counts.
struct RecipeDilutionLines {
  int half = 0;
  int fullHigh = 0;
  int fullLow = 0;
  int fullDelay = 0;
  int halfDelay = 0;
};

struct RecipeLoaderSpec {
  RecipeWindowView (*window)();
  std::string_view fileWindow;     // whose picked entry names the file, and which is hidden after
  std::string_view numberPattern;  // of the number box
  int nameLine;
  int numberLine;
  std::array<RecipeBatchLines, 3> sizes;  // the editor's columns in view order
  int layoutCheckLine;                    // a line whose start tells the layout
  std::string_view layoutCheck;
  int lockLine;
  int batchLine;
  int lastLineBeforeUnits;  // read before the length test
  int unitsLine;
  // A file no longer than this (counted as every line ended in CR LF) is English,
  // whatever its units line says; -1: none.
  long englishUpToBytes;
  // The line whose value names a brew button (10 A, 11 B, 12 C) in place of grinder
  // values: the small and medium gate and clean-out boxes are then left as they
  // are and locked. 0: every size's gate and clean-out boxes are filled.
  int brewButtonLine = 0;
  // The batch options are set only while the window shows its dedicated-funnel
  // layout; a recipe's batch line is staged and shown nowhere.
  bool batchOptionsOnlyForDedicatedFunnel = false;
  // The iced recipes' dilution lines; 0: the file has none.
  RecipeDilutionLines dilution{};
  // The caption the brew-button toggle (cmdAssignBrewButton) takes when the file
  // names a button, and when it names none; empty: the toggle is left as it is.
  std::string_view brewButtonsAssignedCaption = {};
  std::string_view brewButtonsUnassignedCaption = {};
  // The lowest number the editor holds as a recipe of its own; a file numbered below
  // it is refused. No tag carries a number below 0 (0 is the no-name recipe's).
  int lowestNumber = 0;
};

extern const RecipeLoaderSpec kCoffeeLoader;
extern const RecipeLoaderSpec kTwoBatchLoader;
extern const RecipeLoaderSpec kHotTeaLoader;
// Half and Full with their dilution; the brew button or the grinder values from the
// large grind line, the batch options only for a dedicated-funnel tag.
extern const RecipeLoaderSpec kIcedCoffeeLoader;
extern const RecipeLoaderSpec kIcedTeaLoader;

// Loads the file picked in the row's file window into its editor and hides the
// file window. A file that is missing, short or no recipe file, one with a line the
// editor cannot show as an unchanged write sends it (easy-pulse lines other than
// the capture writes, a number below the editor's lowest, a batch in a recipe, a
// large grind time beside grinder boxes), or no picked file, is reported and loads
// nothing: returns false.
bool loadRecipe(const RecipeLoaderSpec& spec);

// The recipe picked in frmFile into frmNewRecipe.
bool OpenCoffeeRecipe();
// The recipe picked in frmTwoBatchFile into frmTwoBatchRecipe.
bool OpenTwoBatchRecipe();
// The recipe picked in frmIcedTeaFile into frmTeaRecipe.
bool OpenIcedTeaRecipe();
// The recipe picked in frmHotTeaFile into frmHotTeaRecipe.
bool OpenHotTeaRecipe();
// The recipe picked in frmIcedCoffeeFile into frmIcedCoffeeRecipe.
bool OpenIcedCoffeeRecipe();

}  // namespace qv
