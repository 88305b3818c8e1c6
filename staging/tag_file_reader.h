#pragma once
// Reading a tag-constants file back into the units and bytes that the tag carries.
// The reading rules are shared by every reader (and by the recipe loaders); each
// reader is a table of what it takes from which line.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "staging/pellicor.h"

namespace qv {

// ---- the shared reading rules

// The six characters from column 59 (the blank before the value and its first five).
std::string tagField(std::string_view line);
// The leading number of that field; no number reads 0. Kept in double precision:
// a value is rounded to single precision only where it lands in a Single.
double tagFieldNumber(std::string_view line);

// Whole part (toward zero) stored into an Integer, a Long or a Byte; Error 6 when it
// does not fit.
std::int16_t wholeInteger(double v);
std::int32_t wholeLong(double v);
std::uint8_t wholeByte(double v);
// A value scaled into tag units and held as a Single (x 10 tenths, x 100 hundredths).
float tagUnits(double v, int scale);
// A count of 5-second steps back to whole seconds.
std::int16_t secondsFromFifths(double count);

// The batch of a batch line as a tag takes it: the whole part of the value, or no
// batch chosen (Empty) when nothing follows the label.
Variant batchOnLine(std::string_view line);

struct TagBytes {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  bool operator==(const TagBytes&) const = default;
};
// high = whole part of v / 256, low = whole part of v - 256 x high. Defined for 0 to
// 32767; beyond that (or below 0) Error 6.
TagBytes splitTagValue(double v);

// ---- the units a file is in: one rule for the loaders, the readers and the
// metric flag, so that a file opens in the units it is written in

// The older coffee layout: a file no longer than this (counted as crLfLength does)
// holds English units, whatever its units line says.
inline constexpr long kOlderCoffeeLayoutBytes = 3530;

// A file's length with every line counted as ending in CR LF, as the program writes
// them: a file whose line ends another tool changed keeps its units.
long crLfLength(std::span<const std::string> lines);

// Whether a file of this length (counted by crLfLength) is of the older layout, no
// longer than `englishUpToBytes` (-1: no such layout).
bool olderEnglishLayout(long length, long englishUpToBytes);

// The units of a file whose units line (88) reads `unitsLine` and whose length,
// counted by crLfLength, is `length`: English for a file no longer than
// `englishUpToBytes` (-1: no such limit); else metric only where the six characters
// from column 60 read exactly "Metric", and English for anything else (blanks, a
// damaged word), as the volume boxes and the metric flag take them.
std::string_view fileUnits(std::string_view unitsLine, long length, long englishUpToBytes = -1);

// ---- readers

struct TagReadContext {
  PellicorModule& module;
  const std::string& line;
};

struct TagReadStep {
  int line;
  void (*read)(TagReadContext&);
};

struct TagReaderVariant {
  std::string_view form;           // the window whose status line the reader sets
  std::string_view statusCaption;  // set after line 24 has been read
  std::span<const TagReadStep> steps;
  // After the last line: the volume bytes (and whatever else the reader splits).
  void (*finish)(PellicorModule&);
  // The length up to which a file is English whatever its units line says (see
  // fileUnits); -1: none.
  long englishUpToBytes = -1;
};

extern const TagReaderVariant kCoffeeTagReader;
// Half and Full into small and medium, the large slots copied from Full; grind
// times in tenths only while the editor's gate box is enabled.
extern const TagReaderVariant kTwoBatchTagReader;
// The constants card of the brewer's additional settings.
extern const TagReaderVariant kSettingsTagReader;
// As the two-batch reader, with every grind value as written: a hot-tea recipe
// always carries the brew-button markers.
extern const TagReaderVariant kHotTeaTagReader;
// Half and Full with their dilution, the large slots copied from Full; the grinder
// lines as written (brew-button markers and the button).
extern const TagReaderVariant kIcedTeaTagReader;
// As iced tea; grind times in tenths only while the editor's gate box is enabled.
extern const TagReaderVariant kIcedCoffeeTagReader;

// Reads the file open as number 1 (for input, at its first line) through the
// variant's table and closes file number 1, also when it fails. The units line is
// taken by fileUnits; lines 87 and 88 may be missing: the units then stay as they
// were, unless the file is of the variant's older layout (English). A file that
// is not a tag-constants file in the expected layout, ends before line 86 or holds
// a value that its field cannot take raises Error(kErrNotARecipeFile); the staging
// record then holds what was read up to the failing line.
void readTagConstantsFile(FileTable& files, PellicorModule& module, const TagReaderVariant& variant);
// The same reading over a file's lines already read, which shows nothing on the
// write's status line: whether a write could read the file, asked before it is shown.
void readTagConstantsLines(std::span<const std::string> lines, PellicorModule& module,
                           const TagReaderVariant& variant);

// The three-batch coffee recipe from file number 1 of the program.
void ReadCoffeeTagFile();
// The two-batch coffee recipe from file number 1 of the program.
void ReadTwoBatchTagFile();
// The constants card from file number 1 of the program.
void ReadSettingsTagFile();
// The hot-tea recipe from file number 1 of the program.
void ReadHotTeaTagFile();
// The iced-tea recipe from file number 1 of the program.
void ReadIcedTeaTagFile();
// The iced-coffee recipe from file number 1 of the program.
void ReadIcedCoffeeTagFile();

}  // namespace qv
