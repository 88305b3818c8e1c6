#include "staging/tag_file_reader.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>

#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "staging/tag_constants_file.h"
#include "staging/window_reads.h"

namespace qv {

std::string tagField(std::string_view line) { return Mid(line, 59, 6); }

double tagFieldNumber(std::string_view line) { return Val(tagField(line)); }

std::int16_t wholeInteger(double v) { return CInt(Fix(v)); }
std::int32_t wholeLong(double v) { return CLng(Fix(v)); }
std::uint8_t wholeByte(double v) { return CByte(Fix(v)); }

long crLfLength(std::span<const std::string> lines) {
  long length = 0;
  for (const std::string& line : lines) length += static_cast<long>(line.size()) + 2;
  return length;
}

bool olderEnglishLayout(long length, long englishUpToBytes) {
  return englishUpToBytes >= 0 && length <= englishUpToBytes;
}

std::string_view fileUnits(std::string_view unitsLine, long length, long englishUpToBytes) {
  if (olderEnglishLayout(length, englishUpToBytes)) return kUnitsEnglish;
  return Mid(std::string(unitsLine), 60, 6) == kUnitsMetric ? kUnitsMetric : kUnitsEnglish;
}

float tagUnits(double v, int scale) { return CSng(v * scale); }

std::int16_t secondsFromFifths(double count) { return wholeInteger(count * 5); }

Variant batchOnLine(std::string_view line) {
  const std::string field = tagField(line);
  // Nothing after the label is a batch never chosen, and stays one: read back as 0
  // it would print as the batch "none" in the next file printed from the record.
  return Trim(field).empty() ? Variant() : Variant(Fix(Val(field)));
}

TagBytes splitTagValue(double v) {
  TagBytes bytes;
  bytes.high = wholeByte(v / 256);
  // The product is a 16-bit Integer: a high byte of 128 or more overflows.
  const std::int16_t base = CInt(256.0 * bytes.high);
  bytes.low = wholeByte(v - base);
  return bytes;
}

namespace {

using enum BatchSlot;

constexpr int kLastUnguardedLine = 86;
constexpr std::string_view kLayoutCheck = "Large Grind Time ";
constexpr std::string_view kTwoBatchForm = "frmTwoBatchRecipe";

// The value field of the line, kept in FieldText as every reader does.
double field(TagReadContext& c) {
  c.module.FieldText = tagField(c.line);
  return Val(c.module.FieldText);
}

void readName(TagReadContext& c) { c.module.RecipeName = Mid(c.line, 51, 16); }

void readNumber(TagReadContext& c) {
  c.module.FieldText = Mid(c.line, 51, 6);
  c.module.RecipeNumber = CInt(Val(c.module.FieldText));
  const TagBytes bytes = splitTagValue(c.module.RecipeNumber);
  c.module.RecipeNumberHigh = bytes.high;
  c.module.RecipeNumberLow = bytes.low;
}

template <BatchSlot S>
void readVolume(TagReadContext& c) {
  const double v = field(c);
  const auto b = c.module.batch(S);
  b.Ounces = tagUnits(v, 10);
  b.Liters = tagUnits(v, 100);
}

template <BatchSlot S>
void readBypass(TagReadContext& c) {
  c.module.batch(S).Bypass = wholeInteger(field(c));
}

template <BatchSlot S>
void readFirstOn(TagReadContext& c) {
  c.module.batch(S).PulseFirstOn = wholeLong(field(c));
}

template <BatchSlot S>
void readOff(TagReadContext& c) {
  c.module.batch(S).PulseOff = wholeLong(field(c));
}

template <BatchSlot S>
void readLastOn(TagReadContext& c) {
  c.module.batch(S).PulseLastOn = wholeLong(field(c));
}

template <BatchSlot S>
void readDripOut(TagReadContext& c) {
  c.module.batch(S).DripOut = wholeInteger(field(c));
}

template <BatchSlot S>
void readGrindTenths(TagReadContext& c) {
  const auto b = c.module.batch(S);
  b.GrindTime = tagUnits(field(c), 10);
  const TagBytes bytes = splitTagValue(b.GrindTime);
  b.GrindHigh = bytes.high;
  b.GrindLow = bytes.low;
}

template <BatchSlot S>
void readRunOn(TagReadContext& c) {
  c.module.batch(S).RunOn = wholeInteger(field(c));
}

void checkLayout(TagReadContext& c) {
  c.module.LineLabel = Left(c.line, 17);
  if (c.module.LineLabel != kLayoutCheck) {
    throw Error(kErrNotARecipeFile, "The file is not a recipe file: line 60 is not the large grind time");
  }
}

void readLargeGrindAndCheckLayout(TagReadContext& c) {
  readGrindTenths<Large>(c);
  checkLayout(c);
}

// A grinder line as written: the brew-button markers and the button are no times.
template <BatchSlot S>
void readGrindAsWritten(TagReadContext& c) {
  const auto b = c.module.batch(S);
  b.GrindTime = CSng(field(c));
  const TagBytes bytes = splitTagValue(b.GrindTime);
  b.GrindHigh = bytes.high;
  b.GrindLow = bytes.low;
}

// Grind times in tenths while the editor shows grinder values; the brew-button
// markers as written otherwise.
template <RecipeEditorKind E, BatchSlot S>
void readGrindByGateBox(TagReadContext& c) {
  if (recipeView(E).columns[0]->box(BatchRole::Gate).Enabled())
    readGrindTenths<S>(c);
  else
    readGrindAsWritten<S>(c);
}

// The brew button (or 0) as written, then the layout check.
void readLargeButtonAndCheckLayout(TagReadContext& c) {
  readGrindAsWritten<Large>(c);
  checkLayout(c);
}

// A Half/Full recipe has no third batch: the tag's large slots repeat the Full one.
void copyFullIntoLarge(TagReadContext& c) {
  PellicorModule& m = c.module;
  m.LargeOunces = m.MediumOunces;
  m.LargeLiters = m.MediumLiters;
  m.LargeBypass = m.MediumBypass;
  m.LargePulseFirstOn = m.MediumPulseFirstOn;
  m.LargePulseOff = m.MediumPulseOff;
  m.LargePulseLastOn = m.MediumPulseLastOn;
  m.LargeDripOut = m.MediumDripOut;
}

void noLargeRunOn(TagReadContext& c) { c.module.LargeRunOn = 0; }

// ---- the iced recipes' dilution and their missing bypass

template <BatchSlot S>
void noBypass(TagReadContext& c) {
  c.module.batch(S).Bypass = 0;
}

void readHalfDilution(TagReadContext& c) {
  const double v = field(c);
  c.module.HalfDilutionOunces = tagUnits(v, 10);
  c.module.HalfDilutionLiters = tagUnits(v, 100);
}

// Lines 41 and 42 hold the Full dilution's two bytes in the file's units already.
void readFullDilutionHigh(TagReadContext& c) { c.module.FullDilutionOuncesHigh = wholeByte(field(c)); }

void readFullDilutionLow(TagReadContext& c) {
  c.module.FullDilutionOuncesLow = wholeByte(field(c));
  PellicorModule& m = c.module;
  m.FullDilutionOunces = static_cast<float>(256 * m.FullDilutionOuncesHigh + m.FullDilutionOuncesLow);
}

void readFullDilutionDelay(TagReadContext& c) { c.module.FullDilutionDelay = wholeInteger(field(c)); }
void readHalfDilutionDelay(TagReadContext& c) { c.module.HalfDilutionDelay = wholeInteger(field(c)); }

// ---- the constants card's slots

// The set temperature and the idle time are tenths already; only their bytes follow.
template <BatchSlot S>
void readOuncesAsWritten(TagReadContext& c) {
  c.module.batch(S).Ounces = CSng(field(c));
}

void readIdleTenths(TagReadContext& c) { c.module.LargeOunces = static_cast<float>(wholeLong(field(c))); }

template <BatchSlot S>
void readFirstOnRounded(TagReadContext& c) {
  c.module.batch(S).PulseFirstOn = CLng(field(c));
}

// The sanitation interval travels as two bytes where a recipe has the large bypass.
void readSanitationTenths(TagReadContext& c) {
  c.module.LargeBypass = wholeInteger(field(c));
  const TagBytes bytes = splitTagValue(c.module.LargeBypass);
  c.module.LargeBypassHigh = bytes.high;
  c.module.LargeBypassLow = bytes.low;
}

// The card has no medium batch and its window no box for one: lines 32 to 37 are
// not taken, so that a value written there by hand never reaches the card, which
// carries 0 there as a write from the window does.
void noMediumBatch(TagReadContext& c) {
  const auto b = c.module.batch(Medium);
  b.Ounces = 0;
  b.Bypass = 0;
  b.PulseFirstOn = 0;
  b.PulseOff = 0;
  b.PulseLastOn = 0;
  b.DripOut = 0;
}

void zeroLargeOff(TagReadContext& c) { c.module.LargePulseOff = 0; }
void zeroLargeLastOn(TagReadContext& c) { c.module.LargePulseLastOn = 0; }
void zeroLargeDripOut(TagReadContext& c) { c.module.LargeDripOut = 0; }

template <BatchSlot S>
void zeroRunOn(TagReadContext& c) {
  c.module.batch(S).RunOn = 0;
}

// Line 54 is not taken: the card always carries its fixed marker here, and the
// write puts its own two bytes in place of these before sending.
void cardSmallGrind(TagReadContext& c) {
  c.module.SmallGrindTime = 12.3f;
  const TagBytes bytes = splitTagValue(c.module.SmallGrindTime);
  c.module.SmallGrindHigh = bytes.high;
  c.module.SmallGrindLow = bytes.low;
}

void readLock(TagReadContext& c) {
  c.module.LockLetter = Mid(c.line, 61, 1);
  c.module.LockByte = lockByteFor(c.module.LockLetter);
}

void readCommand(TagReadContext& c) { c.module.TagCommand = wholeInteger(field(c)); }

void readBatch(TagReadContext& c) {
  c.module.FieldText = tagField(c.line);
  c.module.BatchSize = batchOnLine(c.line);
  c.module.SavedTagCommand = c.module.TagCommand;
  c.module.TagCommand = commandWithBatch(c.module.BatchSize, c.module.TagCommand);
}

// The length rule is applied once the whole file is read.
void readUnits(TagReadContext& c) { c.module.Units = fileUnits(c.line, 0); }

void splitVolumes(PellicorModule& m) {
  const bool english = m.unitsEnglish();
  for (BatchSlot slot : {Small, Medium, Large}) {
    const auto b = m.batch(slot);
    const TagBytes bytes = splitTagValue(english ? b.Ounces : b.Liters);
    b.VolumeHigh = bytes.high;
    b.VolumeLow = bytes.low;
  }
}

// The card's volume bytes are its set temperature and idle time: never liters.
void splitCardOunces(PellicorModule& m) {
  for (BatchSlot slot : {Small, Medium, Large}) {
    const auto b = m.batch(slot);
    const TagBytes bytes = splitTagValue(b.Ounces);
    b.VolumeHigh = bytes.high;
    b.VolumeLow = bytes.low;
  }
}

// A recipe's steps are read in parts: every recipe reads its name, number, small and
// medium batches and its closing lines alike, and the recipes differ in between.
template <std::size_t... N>
constexpr std::array<TagReadStep, (N + ...)> joinSteps(const std::array<TagReadStep, N>&... parts) {
  std::array<TagReadStep, (N + ...)> all{};
  std::size_t i = 0;
  for (std::span<const TagReadStep> part : {std::span<const TagReadStep>(parts)...})
    for (const TagReadStep& step : part) all[i++] = step;
  return all;
}

// Lines 6 to 37; the iced recipes carry no bypass.
template <bool WithBypass>
constexpr std::array<TagReadStep, 14> smallMediumSteps() {
  return {{
      {6, readName},
      {9, readNumber},
      {24, readVolume<Small>},
      {25, WithBypass ? readBypass<Small> : noBypass<Small>},
      {26, readFirstOn<Small>},
      {27, readOff<Small>},
      {28, readLastOn<Small>},
      {29, readDripOut<Small>},
      {32, readVolume<Medium>},
      {33, WithBypass ? readBypass<Medium> : noBypass<Medium>},
      {34, readFirstOn<Medium>},
      {35, readOff<Medium>},
      {36, readLastOn<Medium>},
      {37, readDripOut<Medium>},
  }};
}

constexpr std::array<TagReadStep, 4> kClosingSteps = {{
    {67, readLock},
    {72, readCommand},
    {83, readBatch},
    {88, readUnits},
}};

constexpr std::array<TagReadStep, 12> kCoffeeLargeAndGrinderSteps = {{
    {39, readVolume<Large>},
    {40, readBypass<Large>},
    {41, readFirstOn<Large>},
    {42, readOff<Large>},
    {43, readLastOn<Large>},
    {44, readDripOut<Large>},
    {54, readGrindTenths<Small>},
    {55, readRunOn<Small>},
    {57, readGrindTenths<Medium>},
    {58, readRunOn<Medium>},
    {60, readLargeGrindAndCheckLayout},
    {61, readRunOn<Large>},
}};

constexpr auto kCoffeeSteps =
    joinSteps(smallMediumSteps<true>(), kCoffeeLargeAndGrinderSteps, kClosingSteps);

// Small and medium by units; the large bytes repeat the medium ones.
void splitHalfFullVolumes(PellicorModule& m) {
  const bool english = m.unitsEnglish();
  for (BatchSlot slot : {Small, Medium}) {
    const auto b = m.batch(slot);
    const TagBytes bytes = splitTagValue(english ? b.Ounces : b.Liters);
    b.VolumeHigh = bytes.high;
    b.VolumeLow = bytes.low;
  }
  m.LargeVolumeHigh = m.MediumVolumeHigh;
  m.LargeVolumeLow = m.MediumVolumeLow;
}

// The Half/Full recipes: Half and Full into small and medium, the large slots from
// Full; they differ only in how the small and medium grind lines are read.
template <void (*ReadSmallGrind)(TagReadContext&), void (*ReadMediumGrind)(TagReadContext&)>
constexpr std::array<TagReadStep, 6> halfFullGrinderSteps() {
  return {{
      {54, ReadSmallGrind},
      {55, readRunOn<Small>},
      {57, ReadMediumGrind},
      {58, readRunOn<Medium>},
      {60, readLargeButtonAndCheckLayout},
      {61, noLargeRunOn},
  }};
}

template <void (*ReadSmallGrind)(TagReadContext&), void (*ReadMediumGrind)(TagReadContext&)>
constexpr auto halfFullSteps() {
  constexpr std::array<TagReadStep, 1> large = {{{39, copyFullIntoLarge}}};
  return joinSteps(smallMediumSteps<true>(), large, halfFullGrinderSteps<ReadSmallGrind, ReadMediumGrind>(),
                   kClosingSteps);
}

constexpr auto kTwoBatchSteps = halfFullSteps<readGrindByGateBox<RecipeEditorKind::TwoBatch, Small>, readGrindByGateBox<RecipeEditorKind::TwoBatch, Medium>>();
constexpr auto kHotTeaSteps = halfFullSteps<readGrindAsWritten<Small>, readGrindAsWritten<Medium>>();

// The iced recipes: lines 39 to 44 carry the dilution, so the large slots repeat Full.
constexpr std::array<TagReadStep, 6> kIcedDilutionSteps = {{
    {39, copyFullIntoLarge},
    {39, readHalfDilution},
    {41, readFullDilutionHigh},
    {42, readFullDilutionLow},
    {43, readFullDilutionDelay},
    {44, readHalfDilutionDelay},
}};

// Iced coffee's grinder lines hold gate times while its editor shows them; iced
// tea's always hold the brew-button markers.
template <RecipeEditorKind E>
constexpr auto kIcedSteps = joinSteps(
    smallMediumSteps<false>(), kIcedDilutionSteps,
    E == RecipeEditorKind::IcedCoffee
        ? halfFullGrinderSteps<readGrindByGateBox<E, Small>, readGrindByGateBox<E, Medium>>()
        : halfFullGrinderSteps<readGrindAsWritten<Small>, readGrindAsWritten<Medium>>(),
    kClosingSteps);

// Half and Full volumes as two-batch, and the Half dilution by units.
void splitIcedVolumes(PellicorModule& m) {
  splitHalfFullVolumes(m);
  const TagBytes bytes = splitTagValue(m.unitsEnglish() ? m.HalfDilutionOunces : m.HalfDilutionLiters);
  m.HalfDilutionHigh = bytes.high;
  m.HalfDilutionLow = bytes.low;
}

constexpr TagReadStep kSettingsSteps[] = {
    {6, readName},
    {9, readNumber},
    {24, readOuncesAsWritten<Small>},
    {25, readBypass<Small>},
    {26, readFirstOnRounded<Small>},
    {27, readOff<Small>},
    {28, readLastOn<Small>},
    {29, readDripOut<Small>},
    {32, noMediumBatch},
    {39, readIdleTenths},
    {40, readSanitationTenths},
    {41, readFirstOn<Large>},
    {42, zeroLargeOff},
    {43, zeroLargeLastOn},
    {44, zeroLargeDripOut},
    {54, cardSmallGrind},
    {55, zeroRunOn<Small>},
    {57, readGrindTenths<Medium>},
    {58, zeroRunOn<Medium>},
    {60, readLargeGrindAndCheckLayout},
    {61, zeroRunOn<Large>},
    {67, readLock},
    {72, readCommand},
    {83, readBatch},
    {88, readUnits},
};

// Where the reader takes its lines from: the next line of the open file (Error past
// its end), and whether the write's status line says that it reads them.
struct LineSource {
  const std::function<std::string()>& next;
  bool showsStatus;
};

// Adds the line's length, as crLfLength counts it, to `length`.
void readLine(const LineSource& source, PellicorModule& module, const TagReaderVariant& variant, int n, long& length) {
  module.InputLine = source.next();
  length += static_cast<long>(module.InputLine.size()) + 2;
  if (n == 24 && source.showsStatus) setStatusLine(variant.form, variant.statusCaption);
  TagReadContext context{module, module.InputLine};
  for (const TagReadStep& step : variant.steps) {
    if (step.line == n) step.read(context);
  }
}

Error notARecipeFile(int number, int lineNumber) {
  std::string why;
  if (number == kErrInputPastEnd) {
    why = "it ends before line " + std::to_string(lineNumber);
  } else if (lineNumber > kTagFileLines) {
    why = "a volume is too large for the tag";
  } else {
    why = "the value on line " + std::to_string(lineNumber) + " does not fit its field";
  }
  return Error(kErrNotARecipeFile, "The file is not a recipe file: " + why);
}

}  // namespace

const TagReaderVariant kCoffeeTagReader{
    .form = "frmNewRecipe",
    .statusCaption = "Writing Recipe",
    .steps = kCoffeeSteps,
    .finish = splitVolumes,
    .englishUpToBytes = kOlderCoffeeLayoutBytes,
};

const TagReaderVariant kTwoBatchTagReader{
    .form = kTwoBatchForm,
    .statusCaption = "Writing Recipe",
    .steps = kTwoBatchSteps,
    .finish = splitHalfFullVolumes,
};

const TagReaderVariant kHotTeaTagReader{
    .form = "frmHotTeaRecipe",
    .statusCaption = "Writing Recipe",
    .steps = kHotTeaSteps,
    .finish = splitHalfFullVolumes,
};

const TagReaderVariant kSettingsTagReader{
    .form = "frmAdditionalSettings",
    .statusCaption = "Writing Constants",
    .steps = kSettingsSteps,
    .finish = splitCardOunces,
};

const TagReaderVariant kIcedTeaTagReader{
    .form = "frmTeaRecipe",
    .statusCaption = "Writing Recipe",
    .steps = kIcedSteps<RecipeEditorKind::IcedTea>,
    .finish = splitIcedVolumes,
};

const TagReaderVariant kIcedCoffeeTagReader{
    .form = "frmIcedCoffeeRecipe",
    .statusCaption = "Writing Recipe",
    .steps = kIcedSteps<RecipeEditorKind::IcedCoffee>,
    .finish = splitIcedVolumes,
};

namespace {

// The whole reading of a file's lines; the not-a-recipe error for a file it cannot take.
void readTagConstants(const LineSource& source, PellicorModule& module, const TagReaderVariant& variant) {
  int n = 1;
  long length = 0;
  try {
    for (; n <= kLastUnguardedLine; ++n) readLine(source, module, variant, n, length);
    try {
      for (; n <= kTagFileLines; ++n) readLine(source, module, variant, n, length);
    } catch (const Error&) {
      // A file without its units line keeps the units held before.
    }
    if (olderEnglishLayout(length, variant.englishUpToBytes)) module.Units = kUnitsEnglish;
    n = kTagFileLines + 1;
    variant.finish(module);
  } catch (const Error& e) {
    if (e.number() == kErrInputPastEnd || e.number() == kErrOverflow || e.number() == kErrTypeMismatch) {
      throw notARecipeFile(e.number(), n);
    }
    throw;
  }
}

}  // namespace

void readTagConstantsFile(FileTable& files, PellicorModule& module, const TagReaderVariant& variant) {
  const std::function<std::string()> next = [&files] { return files.lineInput(1); };
  try {
    readTagConstants(LineSource{next, true}, module, variant);
  } catch (...) {
    files.close(1);
    throw;
  }
  files.close(1);
}

void readTagConstantsLines(std::span<const std::string> lines, PellicorModule& module,
                           const TagReaderVariant& variant) {
  std::size_t taken = 0;
  const std::function<std::string()> next = [&]() -> std::string {
    if (taken == lines.size()) throw Error(kErrInputPastEnd);
    return lines[taken++];
  };
  readTagConstants(LineSource{next, false}, module, variant);
}

void ReadCoffeeTagFile() { readTagConstantsFile(files(), modPellicor(), kCoffeeTagReader); }

void ReadTwoBatchTagFile() { readTagConstantsFile(files(), modPellicor(), kTwoBatchTagReader); }

void ReadHotTeaTagFile() { readTagConstantsFile(files(), modPellicor(), kHotTeaTagReader); }
void ReadSettingsTagFile() { readTagConstantsFile(files(), modPellicor(), kSettingsTagReader); }
void ReadIcedTeaTagFile() { readTagConstantsFile(files(), modPellicor(), kIcedTeaTagReader); }
void ReadIcedCoffeeTagFile() { readTagConstantsFile(files(), modPellicor(), kIcedCoffeeTagReader); }

}  // namespace qv
