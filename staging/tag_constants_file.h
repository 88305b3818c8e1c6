#pragma once
// The tag-constants file: the 88-line readable text through which every recipe,
// the settings card and the scratch file of a write pass. One layout table, printed
// by one printer; each writer is the layout plus its variant (the lines that it
// prints differently, the steps that it runs before a line, its pulse fallback).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "staging/pellicor.h"
#include "staging/recipe_view.h"

namespace qv {

inline constexpr int kTagFileLines = 88;

struct TagFileVariant;

struct TagFileContext {
  PellicorModule& module;
  const TagFileVariant& variant;
};

using TagValueFn = std::string (*)(TagFileContext&);

// One line of the layout: its fixed text (or label words) and its value.
struct TagLine {
  // A text line: the whole line. A labelled line: the label's words.
  std::string_view text{};
  // The words when Units is not "Englsh"; empty: the same words.
  std::string_view metricText{};
  // -1: no label, the text is printed as it stands. Otherwise the label is the
  // words, a blank (unless blankBeforeDots is false), this many dots and " = ".
  int dots = -1;
  bool blankBeforeDots = true;
  // Printed after the label; nullptr: nothing.
  TagValueFn value = nullptr;
};

struct TagLineOverride {
  int line;
  TagLine spec;
};

// Work a writer does before printing a line (scaling the dilution, taking the brew button).
struct TagFileStep {
  int beforeLine;
  void (*run)(TagFileContext&);
};

// How the pulse lines of a size print when the staged size is neither in pulse
// brew nor in easy pulse (remaining-on 0, first-on not 255).
enum class PulseFallback {
  None,          // the staged values
  EditorBoxes,   // the writer's editor's pre-infusion and remaining-on boxes
  Zero,          // "0" (an editor without boxes for that size)
};

struct TagFileVariant {
  RecipeViewSource window;          // the editor whose boxes the fallback reads
  std::string_view numberPattern;   // line 9: "000" or "0000"
  std::array<PulseFallback, 3> pulseFallback;  // small, medium, large
  std::span<const TagLineOverride> lines;
  std::span<const TagFileStep> steps;
  // The fallback reads the editor's boxes by their leading number (none: 0), as the
  // editor's capture does; otherwise a box that is no number fails the print.
  bool leadingNumbers = false;
};

// The three-batch coffee recipe: the reference writer.
extern const TagFileVariant kCoffeeTagFile;
// The two-batch coffee recipe: Half and Full in the small and medium lines, the
// large lines 0 where no time is staged, the brew button taken from the editor.
extern const TagFileVariant kTwoBatchTagFile;
// The constants card of the brewer's additional settings (it reads no editor).
extern const TagFileVariant kSettingsTagFile;
// The hot-tea recipe: the two-batch layout, reading the hot-tea editor.
extern const TagFileVariant kHotTeaTagFile;
// The iced-tea recipe: Half and Full, the dilution on lines 39 to 44, the brew
// button on line 60; four-digit numbers.
extern const TagFileVariant kIcedTeaTagFile;
// The iced-coffee recipe: as iced tea, with grinder values on the grinder lines
// when the recipe carries them.
extern const TagFileVariant kIcedCoffeeTagFile;

// The Full dilution in tag units, in place: ounces x 10 and liters x 100, the liters
// rounded to whole hundredths (4.18 L is 418, never 417.99...), each split into the
// high and low byte that lines 41 and 42 print.
void scaleFullDilution(PellicorModule& module);

// The line spec that the variant prints on line n (1 to 88).
const TagLine& tagFileLineSpec(const TagFileVariant& variant, int n);
// The label of a line as printed, for the given units.
std::string tagLineLabel(const TagLine& line, bool english);

// B blanks, the name as staged, A blanks: B = whole part of (16 - length) / 2,
// A = 16 - length - B; a name longer than 16 gets no blanks.
std::string centredNameField(std::string_view name);

// Prints the 88 lines to file number 1, which the caller has opened for output and
// closes afterwards. Errors pass to the caller; the file then holds the lines so far.
void printTagConstantsFile(FileTable& files, PellicorModule& module, const TagFileVariant& variant);

// The lines of a tag-constants file that a reader takes (at most 88), read through
// file number 1, which is closed again. A file that cannot be read raises its Error.
std::vector<std::string> tagFileLines(FileTable& files, const std::string& path);
// Whether a saved file's lines hold the recipe of a window whose print is `printed`:
// a reader takes the same from every line, and the name line differs at most in the
// blanks at the name's ends, which the name box does not show (a name typed
// "  CAFE" is saved as typed and shown trimmed once the file is opened).
bool holdsPrintedRecipe(std::span<const std::string> saved, std::span<const std::string> printed);

// The staged three-batch coffee recipe, to file number 1 of the program.
void WriteCoffeeTagFile();
// The staged two-batch coffee recipe, to file number 1 of the program.
void WriteTwoBatchTagFile();
// The staged constants card, to file number 1 of the program.
void WriteSettingsTagFile();
// The staged hot-tea recipe, to file number 1 of the program.
void WriteHotTeaTagFile();
// The staged iced-tea recipe, to file number 1 of the program.
void WriteIcedTeaTagFile();
// The staged iced-coffee recipe, to file number 1 of the program.
void WriteIcedCoffeeTagFile();

}  // namespace qv
