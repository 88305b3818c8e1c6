/*
 * Prints the text file of tag constants from the staged record, reads such files back as lines,
 * and compares a saved file with a printed one. One table gives the label, dots and value function
 * of each line, and a variant replaces single lines and sets the number pattern, the pulse
 * fallbacks and the steps. The printer walks the lines in order and runs a step just before its
 * line, so what the step changes in the record shows from that line on. Printing goes to file
 * number 1, which the caller must have open; tagFileLines opens and closes that same number
 * itself.
 */
#include "staging/tag_constants_file.h"

#include <cstddef>
#include <tuple>
#include <utility>

#include "platform/error.h"
#include "platform/number.h"
#include "platform/runtime.h"
#include "platform/text.h"

namespace qv {

namespace {

using enum BatchSlot;

// The enumerator's value indexes both the variant's pulseFallback and the window's columns, so the
// order of BatchSlot and of those two arrays must agree.
std::size_t slotIndex(BatchSlot slot) { return static_cast<std::size_t>(slot); }

// ---- value texts

std::string nameValue(TagFileContext& c) { return centredNameField(c.module.RecipeName) + "|"; }

// The pattern sets the least number of digits: with "000" a 7 prints as 007. A longer number is
// not cut, so the constants card still shows its 9999 under the same pattern.
std::string numberValue(TagFileContext& c) { return Format(c.module.RecipeNumber, c.variant.numberPattern); }

template <BatchSlot S>
std::string volumeValue(TagFileContext& c) {
  // Units are tested here as they are for the label in printTagConstantsFile, so an amount in
  // liters stands behind a label that says Liters.
  const auto b = c.module.batch(S);
  return NumText(c.module.unitsEnglish() ? b.Ounces : b.Liters);
}

template <BatchSlot S>
std::string bypassValue(TagFileContext& c) {
  return NumText(c.module.batch(S).Bypass);
}

// A time box of the editor as a number: blank reads 0, anything else must be a number
// unless the variant reads leading numbers.
double boxNumber(const BatchBoxes& column, BatchRole role, bool leadingNumbers) {
  // Trimmed first, so a box holding only blanks counts as blank and gives 0 rather than a type
  // mismatch.
  const std::string text = Trim(column.text(role));
  if (text.empty()) return 0;
  // Val stops at the first character that does not fit a number: "12 s" gives 12 and "abc" gives
  // 0. This branch must come before the IsNumeric test, which would refuse both.
  if (leadingNumbers) return Val(text);
  if (!IsNumeric(text)) throw Error(kErrTypeMismatch);
  return Val(text);
}

// Names one of the three pulse lines a size prints. It picks the record field in pulseValue and
// the pair of boxes in fallbackSeconds, so the two must treat a value alike.
enum class PulseLine { InitialOn, Off, RemainingOn };

// The pre-infusion on and off times and the pulse remaining-on time of the size's column.
double fallbackSeconds(const TagFileVariant& variant, BatchSlot slot, PulseLine which) {
  // A variant without a window must have no EditorBoxes fallback, or printing stops here with an
  // error. The settings variant keeps to this with None for its three sizes.
  if (!variant.window) throw Error(kErrInvalidProcedureCall);
  // The window is asked anew for each value, so the boxes are read as they stand when the line
  // prints. A size without a column in that editor is an error, not a zero.
  const BatchBoxes* column = variant.window().columns[slotIndex(slot)];
  if (!column) throw Error(kErrInvalidProcedureCall);
  struct Pair {
    BatchRole minutes, seconds;
  };
  // The record holds these times in seconds while the editor splits them over two boxes, hence a
  // minutes box and a seconds box for each line.
  const Pair pair = which == PulseLine::InitialOn ? Pair{BatchRole::PreOnMin, BatchRole::PreOnSec}
                    : which == PulseLine::Off     ? Pair{BatchRole::PreOffMin, BatchRole::PreOffSec}
                                                  : Pair{BatchRole::PulseLastOnMin, BatchRole::PulseLastOnSec};
  // 1 minute and 30 seconds give 90; a blank minutes box with 45 seconds gives 45. Seconds of 60
  // or more are simply added.
  return boxNumber(*column, pair.minutes, variant.leadingNumbers) * 60 +
         boxNumber(*column, pair.seconds, variant.leadingNumbers);
}

template <BatchSlot S, PulseLine W>
std::string pulseValue(TagFileContext& c) {
  const auto b = c.module.batch(S);
  const PulseFallback fallback = c.variant.pulseFallback[slotIndex(S)];
  // A remaining-on time of zero decides for all three lines of the size, so they switch to the
  // fallback together even if the on or off field holds a number. kEasyPulseMark in the first
  // field keeps the record's values, zero included.
  if (fallback != PulseFallback::None && b.PulseLastOn == 0 && b.PulseFirstOn != kEasyPulseMark) {
    // Zero needs no editor, so it must be settled before fallbackSeconds asks for the window.
    if (fallback == PulseFallback::Zero) return "0";
    return NumText(fallbackSeconds(c.variant, S, W));
  }
  switch (W) {
    case PulseLine::InitialOn: return NumText(b.PulseFirstOn);
    case PulseLine::Off: return NumText(b.PulseOff);
    case PulseLine::RemainingOn: break;
  }
  return NumText(b.PulseLastOn);
}

template <BatchSlot S>
std::string dripOutFifthsValue(TagFileContext& c) {
  // The field counts seconds and the line counts steps of five: 60 prints 12. Dividing by 5.0
  // keeps a fraction, so 62 prints 12.4 where whole-number division would print 12.
  return NumText(c.module.batch(S).DripOut / 5.0);
}

template <BatchSlot S>
std::string grindValue(TagFileContext& c) {
  // On the settings card the medium and large fields carry the two flag bytes divided by ten, and
  // the small one a fixed marker. A change to how this prints therefore also changes how the
  // settings load reads its flags.
  return NumText(c.module.batch(S).GrindTime);
}

template <BatchSlot S>
std::string runOnValue(TagFileContext& c) {
  return NumText(c.module.batch(S).RunOn);
}

// The card's slots: always the ounce field, whatever Units says; drip-out undivided.
template <BatchSlot S>
std::string ouncesValue(TagFileContext& c) {
  return NumText(c.module.batch(S).Ounces);
}

template <BatchSlot S>
std::string dripOutWholeValue(TagFileContext& c) {
  // The card stages the coffee hours here in tenths, so 4 hours are 40 and must print as 40.
  // Divided by five the line would say 8, which the load would take as 0.8 hours.
  return NumText(c.module.batch(S).DripOut);
}

// Takes the context only to fit the table's function type.
std::string zeroValue(TagFileContext&) { return "0"; }

// ---- the dilution of the iced recipes

std::string halfDilutionValue(TagFileContext& c) {
  return NumText(c.module.unitsEnglish() ? c.module.HalfDilutionOunces : c.module.HalfDilutionLiters);
}

std::string fullDilutionHighValue(TagFileContext& c) {
  return NumText(c.module.unitsEnglish() ? c.module.FullDilutionOuncesHigh : c.module.FullDilutionLitersHigh);
}

std::string fullDilutionLowValue(TagFileContext& c) {
  return NumText(c.module.unitsEnglish() ? c.module.FullDilutionOuncesLow : c.module.FullDilutionLitersLow);
}

// Delays follow the drip-out rule: seconds in the record, steps of five on the line, so 30 prints
// 6.
std::string fullDilutionDelayFifthsValue(TagFileContext& c) { return NumText(c.module.FullDilutionDelay / 5.0); }
std::string halfDilutionDelayFifthsValue(TagFileContext& c) { return NumText(c.module.HalfDilutionDelay / 5.0); }

// The label has 20 characters, 36 dots and " = ", 59 in all. The opening quote is then column 60
// and the letter column 61, where the settings load picks it up with Mid.
std::string lockValue(TagFileContext& c) { return "\"" + c.module.LockLetter.str() + "\""; }
std::string commandValue(TagFileContext& c) { return NumText(c.module.TagCommand); }
std::string batchValue(TagFileContext& c) { return c.module.BatchSize.text(); }
std::string unitsValue(TagFileContext& c) { return c.module.Units.str(); }

// ---- the layout, as the three-batch coffee writer prints it

constexpr TagLine text(std::string_view t) { return TagLine{.text = t}; }
// Leaves metricText empty, which makes tagLineLabel use the same words for both unit systems.
constexpr TagLine value(std::string_view words, int dots, TagValueFn fn) {
  return TagLine{.text = words, .dots = dots, .value = fn};
}
// Both labels share one dot count, so they must be equally long or the value would move sideways
// when the units change.
constexpr TagLine volume(std::string_view ounces, std::string_view liters, int dots, TagValueFn fn) {
  return TagLine{.text = ounces, .metricText = liters, .dots = dots, .value = fn};
}

constexpr std::string_view kDashes = "-------------------------------------------------------------------";

constexpr std::array<TagLine, kTagFileLines> kLayout = {
    /*  1 */ text(""),
    /*  2 */ text("       Dual QTH/V38 .txt file for Sending constants to RFID tag"),
    /*  3 */ text(""),
    /*  4 */ text(""),
    /*  5 */ text(""),
    /*  6 */ TagLine{.text = "Coffee Name Must Fit Within The 2 Bars Here ---> |", .value = nameValue},
    /*  7 */ text("                                                 |                |"),
    /*  8 */ text(""),
    /*  9 */ value("Coffee Number", 33, numberValue),
    /* 10 */ text(""),
    /* 11 */ text(""),
    /* 12 */ text("                          Coffee Information"),
    /* 13 */ text(kDashes),
    /* 14 */ text(""),
    /* 15 */ text("Remember, Ounces In The Brewer are in .5 ounce increments"),
    /* 16 */ text("Note:  A Blank in any information will result in a 0"),
    /* 17 */ text(""),
    /* 18 */ text("Ounces can be .x fractional. All other numbers will be "),
    /* 19 */ text("fixed at 1 count increments"),
    /* 20 */ text(""),
    /* 21 */ text(""),
    /* 22 */ text("!!!!!!! Please Leave the Actual Constants In this Column = vvv"),
    /* 23 */ text(""),
    /* 24 */ volume("Small Coffee Ounces", "Small Coffee Liters", 36, volumeValue<Small>),
    /* 25 */ value("Small Coffee Bypass %", 34, bypassValue<Small>),
    /* 26 */ value("Small Coffee Pulse Brew Initial On Time", 16, pulseValue<Small, PulseLine::InitialOn>),
    /* 27 */ value("Small Coffee Pulse Brew Off Time", 23, pulseValue<Small, PulseLine::Off>),
    /* 28 */ value("Small Coffee Pulse Brew Remaining On Time", 14, pulseValue<Small, PulseLine::RemainingOn>),
    /* 29 */ value("Small Coffee Drip Out Time ( 5 Second Increments )", 5, dripOutFifthsValue<Small>),
    /* 30 */ text("( i.e. for 60 seconds Drip Out enter a 12 )"),
    /* 31 */ text(""),
    /* 32 */ volume("Medium Coffee Ounces", "Medium Coffee Liters", 35, volumeValue<Medium>),
    /* 33 */ value("Medium Coffee Bypass %", 33, bypassValue<Medium>),
    /* 34 */ value("Medium Coffee Pulse Brew Initial On Time", 15, pulseValue<Medium, PulseLine::InitialOn>),
    /* 35 */ value("Medium Coffee Pulse Brew Off Time", 22, pulseValue<Medium, PulseLine::Off>),
    /* 36 */ value("Medium Coffee Pulse Brew Remaining On Time", 13, pulseValue<Medium, PulseLine::RemainingOn>),
    /* 37 */ value("Medium Coffee Drip Out Time ( 5 Second Increments )", 4, dripOutFifthsValue<Medium>),
    /* 38 */ text(""),
    /* 39 */ volume("Large Coffee Ounces", "Large Coffee Liters", 36, volumeValue<Large>),
    /* 40 */ value("Large Coffee Bypass %", 34, bypassValue<Large>),
    /* 41 */ value("Large Coffee Pulse Brew Initial On Time", 16, pulseValue<Large, PulseLine::InitialOn>),
    /* 42 */ value("Large Coffee Pulse Brew Off Time", 23, pulseValue<Large, PulseLine::Off>),
    /* 43 */ value("Large Coffee Pulse Brew Remaining On Time", 14, pulseValue<Large, PulseLine::RemainingOn>),
    /* 44 */ value("Large Coffee Drip Out Time ( 5 Second Increments )", 5, dripOutFifthsValue<Large>),
    /* 45 */ text(""),
    /* 46 */ text(""),
    /* 47 */ text(""),
    /* 48 */ text("                    Grinder Information"),
    /* 49 */ text(kDashes),
    /* 50 */ text(""),
    /* 51 */ text("Grind Time can be Fractional .x"),
    /* 52 */ text("Run On Time is in 1 count increments"),
    /* 53 */ text(""),
    /* 54 */ value("Small Grind Time", 39, grindValue<Small>),
    /* 55 */ value("Small Run On Time", 38, runOnValue<Small>),
    /* 56 */ text(""),
    /* 57 */ value("Medium Grind Time", 38, grindValue<Medium>),
    /* 58 */ value("Medium Run On Time", 37, runOnValue<Medium>),
    /* 59 */ text(""),
    /* 60 */ value("Large Grind Time", 39, grindValue<Large>),
    /* 61 */ value("Large Run On Time", 38, runOnValue<Large>),
    /* 62 */ text(""),
    /* 63 */ text(""),
    /* 64 */ text("                      Misc  Information"),
    /* 65 */ text(kDashes),
    /* 66 */ text(""),
    // The letter between the quotes stands in column 61.
    /* 67 */ TagLine{.text = "Lock the Tag Command", .dots = 36, .blankBeforeDots = false, .value = lockValue},
    /* 68 */ text("  If the letter between the 2 quote marks is a L ( upper case )"),
    /* 69 */ text("  -- the Tags will be locked.  Anything else will cause it not"),
    /* 70 */ text("  to be locked."),
    /* 71 */ text(""),
    /* 72 */ value("Command", 48, commandValue),
    /* 73 */ text("        1 = Write Coffee / Grinder Constants Into Tag"),
    /* 74 */ text("        2 = Coffee Only Constant Funnel"),
    /* 75 */ text("        3 = Grinder Only Constant Funnel"),
    /* 76 */ text("        4 = Dedicated Funnel Tag -- Constants = Don't Care"),
    /* 77 */ text("            This type of tag looks like it was just"),
    /* 78 */ text("            ground into. Batch size is important -- see below."),
    /* 79 */ text("        5 = Ad Tag # 1    Note: If the Command is either 5 or 6"),
    /* 80 */ text("        6 = Ad Tag # 2    -- all the above Coffee / Grinder Info"),
    /* 81 */ text("                          is unimportant"),
    /* 82 */ text(""),
    /* 83 */ value("Batch Size", 45, batchValue),
    /* 84 */ text("        0 = No Batch Selected, 1 = Small Batch"),
    /* 85 */ text("        2 = Medium Batch, 3 = Large Batch"),
    /* 86 */ text("        Batch is important only with Dedicated Funnel Tags"),
    /* 87 */ text(""),
    /* 88 */ value("Units", 50, unitsValue),
};

// ---- what the Half/Full recipes print differently

constexpr TagLineOverride kHalfFullLines[] = {
    {2, text("   WPLN/ZRM-V38/PVD .txt file for Sending constants to RFID tag")},
    {68, text("  If the letter between the 2 quote marks is an L ( upper case )")},
    {82, text("        7 = Write Metric Coffee / Grinder Constants Into Tag")},
};

// The constants card reuses the iced layout's labels on lines 39 to 44 and has no
// dilution: those slots carry the idle time and the sanitation interval, the rest 0,
// whatever dilution an iced recipe left staged.
constexpr TagLineOverride kSettingsLines[] = {
    {2, text(" file for Sending constants to RFID tag")},
    {24, value("Small Coffee Ounces", 36, ouncesValue<Small>)},
    {29, value("Small Coffee Drip Out Time ( 5 Second Increments )", 5, dripOutWholeValue<Small>)},
    {32, value("Medium Coffee Ounces", 35, ouncesValue<Medium>)},
    {37, value("Medium Coffee Drip Out Time ( 5 Second Increments )", 4, dripOutWholeValue<Medium>)},
    {39, value("Half Batch Dilution Ounces", 29, ouncesValue<Large>)},
    {42, value("Full Dilution Ounces Low Byte", 26, zeroValue)},
    {43, TagLine{.text = "Full Batch Dilution Delay Time ( 5 Second Increments )",
                 .dots = 2,
                 .blankBeforeDots = false,
                 .value = zeroValue}},
    {44, TagLine{.text = "Half Batch Dilution Delay Time ( 5 Second Increments )",
                 .dots = 2,
                 .blankBeforeDots = false,
                 .value = zeroValue}},
    {68, text("  If the letter between the 2 quote marks is an L ( upper case )")},
    {82, text("        7 = Write Metric Coffee / Grinder Constants Into Tag")},
};

// The editor's brew-button options, tested in order: a later selected one wins, and
// with none selected the staged value stays.
void takeBrewButton(TagFileContext& c) {
  // Shares its index with the window's brewButtons, so the two orders must match.
  static constexpr std::array<float, 3> kButtons = {kBrewButtonA, kBrewButtonB, kBrewButtonC};
  const RecipeWindowView w = c.variant.window();
  // A button the editor does not have is null and is passed over.
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (w.brewButtons[i] && w.brewButtons[i]->Value()) c.module.LargeGrindTime = kButtons[i];
}

constexpr TagFileStep kBrewButtonStep[] = {{54, takeBrewButton}};

constexpr TagLineOverride kIcedLines[] = {
    {2, text("   WPLN/ZRM-V38/PVD .txt file for Sending constants to RFID tag")},
    {39, volume("Half Batch Dilution Ounces", "Half Batch Dilution Liters", 29, halfDilutionValue)},
    {41, volume("Full Dilution Ounces High Byte", "Full Dilution Liters High Byte", 25, fullDilutionHighValue)},
    {42, volume("Full Dilution Ounces Low Byte", "Full Dilution Liters Low Byte", 26, fullDilutionLowValue)},
    {43, TagLine{.text = "Full Batch Dilution Delay Time ( 5 Second Increments )",
                 .dots = 2,
                 .blankBeforeDots = false,
                 .value = fullDilutionDelayFifthsValue}},
    {44, TagLine{.text = "Half Batch Dilution Delay Time ( 5 Second Increments )",
                 .dots = 2,
                 .blankBeforeDots = false,
                 .value = halfDilutionDelayFifthsValue}},
    {68, text("  If the letter between the 2 quote marks is an L ( upper case )")},
    {82, text("        7 = Write Metric Coffee / Grinder Constants Into Tag")},
};

void scaleFullDilutionStep(TagFileContext& c) { scaleFullDilution(c.module); }

constexpr TagFileStep kIcedSteps[] = {{41, scaleFullDilutionStep}, {54, takeBrewButton}};

// The high and low byte of a value in tag units.
std::pair<std::uint8_t, std::uint8_t> tagByteSplit(float value) {
  // 300 splits into 1 and 44: 300 / 256 cut to 1, then 300 - 256. The 16-bit product limits the
  // value to below 32768, because a high byte of 128 would already overflow it.
  const std::uint8_t high = CByte(Fix(value / 256.0));
  // The product is a 16-bit Integer, as in the reader's split.
  return {high, CByte(Fix(value - CInt(256.0 * high)))};
}

}  // namespace

// The window is a function, not a stored view, so building this constant looks up no form. With
// Zero for the large size, its pulse lines print 0 when the record has no remaining-on time, and
// no large column is needed.
const TagFileVariant kTwoBatchTagFile{
    .window = [] { return recipeView(RecipeEditorKind::TwoBatch); },
    .numberPattern = "000",
    .pulseFallback = {PulseFallback::EditorBoxes, PulseFallback::EditorBoxes, PulseFallback::Zero},
    .lines = kHalfFullLines,
    .steps = kBrewButtonStep,
    .leadingNumbers = true,
};

// Differs from the two-batch variant only in the editor it reads.
const TagFileVariant kHotTeaTagFile{
    .window = [] { return recipeView(RecipeEditorKind::HotTea); },
    .numberPattern = "000",
    .pulseFallback = {PulseFallback::EditorBoxes, PulseFallback::EditorBoxes, PulseFallback::Zero},
    .lines = kHalfFullLines,
    .steps = kBrewButtonStep,
    .leadingNumbers = true,
};

// Pads the number to four digits, so 42 prints 0042. The large size needs no pulse fallback
// because kIcedLines replaces its three pulse lines.
const TagFileVariant kIcedTeaTagFile{
    .window = [] { return recipeView(RecipeEditorKind::IcedTea); },
    .numberPattern = "0000",
    .pulseFallback = {PulseFallback::EditorBoxes, PulseFallback::EditorBoxes, PulseFallback::None},
    .lines = kIcedLines,
    .steps = kIcedSteps,
    .leadingNumbers = true,
};

// Prints the same lines and steps as iced tea, but with a three-digit number and with
// leadingNumbers left at its default.
const TagFileVariant kIcedCoffeeTagFile{
    .window = [] { return recipeView(RecipeEditorKind::IcedCoffee); },
    .numberPattern = "000",
    .pulseFallback = {PulseFallback::EditorBoxes, PulseFallback::EditorBoxes, PulseFallback::None},
    .lines = kIcedLines,
    .steps = kIcedSteps,
};

const TagFileVariant kCoffeeTagFile{
    .window = [] { return recipeView(RecipeEditorKind::Coffee); },
    .numberPattern = "000",
    .pulseFallback = {PulseFallback::EditorBoxes, PulseFallback::EditorBoxes, PulseFallback::EditorBoxes},
    .lines = {},
    .steps = {},
};

// With None the pulse fields print as they are. They hold hours and minutes here, so iced coffee
// hours of 0 must not make the hot tea minutes next to them fall back.
const TagFileVariant kSettingsTagFile{
    .window = nullptr,
    .numberPattern = "000",
    .pulseFallback = {PulseFallback::None, PulseFallback::None, PulseFallback::None},
    .lines = kSettingsLines,
    .steps = {},
};

// The reference points into the variant's overrides or the shared table, so it lasts as long as
// they do. If a line were overridden twice, the first entry would win.
const TagLine& tagFileLineSpec(const TagFileVariant& variant, int n) {
  // Line numbers start at 1; without this test a 0 would index in front of the table.
  if (n < 1 || n > kTagFileLines) throw Error(kErrInvalidProcedureCall);
  for (const TagLineOverride& o : variant.lines) {
    if (o.line == n) return o.spec;
  }
  return kLayout[static_cast<std::size_t>(n - 1)];
}

std::string tagLineLabel(const TagLine& line, bool english) {
  // A line without metric words keeps its usual text in metric files too.
  const std::string_view words = (!english && !line.metricText.empty()) ? line.metricText : line.text;
  std::string label(words);
  // Negative dots mark plain text: no blank, no dots and no equals sign. A value function may
  // still add to it, directly behind the label.
  if (line.dots < 0) return label;
  // The 54-character delay labels have room for just two dots and no blank to reach the common 56.
  if (line.blankBeforeDots) label += ' ';
  label += std::string(static_cast<std::size_t>(line.dots), '.');
  label += " = ";
  return label;
}

std::string centredNameField(std::string_view name) {
  const long length = Len(name);
  // An odd remainder goes behind the name: "DECAF" gets 5 blanks before and 6 after. A name of 16
  // or more characters passes through uncut, and a longer one pushes the closing bar to the right.
  const long before = length < 16 ? (16 - length) / 2 : 0;
  const long after = length < 16 ? 16 - length - before : 0;
  return Space(before) + std::string(name) + Space(after);
}

// Neither opens nor closes the file. If a step or a value raises an error, it passes on with the
// earlier lines already printed, so the caller has to deal with the unfinished file.
void printTagConstantsFile(FileTable& files, PellicorModule& module, const TagFileVariant& variant) {
  TagFileContext context{module, variant};
  for (int n = 1; n <= kTagFileLines; ++n) {
    for (const TagFileStep& step : variant.steps) {
      // Steps run before the label and the value are built, so both see the changed record.
      // Several steps for one line run in the order the variant lists them.
      if (step.beforeLine == n) step.run(context);
    }
    const TagLine& spec = tagFileLineSpec(variant, n);
    std::string line = tagLineLabel(spec, module.unitsEnglish());
    if (spec.value != nullptr) line += spec.value(context);
    files.printLine(1, line);
  }
}

// A short file gives fewer lines without an error, and lines beyond kTagFileLines are ignored.
// Callers that need a whole file must check the size.
std::vector<std::string> tagFileLines(FileTable& files, const std::string& path) {
  std::vector<std::string> lines;
  files.open(1, path, OpenMode::Input);
  try {
    while (lines.size() < static_cast<std::size_t>(kTagFileLines) && !files.eof(1)) lines.push_back(files.lineInput(1));
  } catch (...) {
    // Frees file number 1 before the error passes on; otherwise the next open under that number
    // would find it in use.
    files.close(1);
    throw;
  }
  files.close(1);
  return lines;
}

// Tells whether a saved file holds the same recipe as freshly printed lines. Lines must match
// exactly, except that the name may be placed differently between its bars.
bool holdsPrintedRecipe(std::span<const std::string> saved, std::span<const std::string> printed) {
  // The name line: the label, the name's 16 characters between the two bars, the bar.
  constexpr int kNameLine = 6;
  constexpr long kNameStart = 51;
  constexpr long kNameLength = 16;
  // A file cut short never counts as the same recipe, and the loop can index both lists with one
  // counter.
  if (saved.size() != printed.size()) return false;
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const std::string& a = saved[i];
    const std::string& b = printed[i];
    if (a == b) continue;
    // A name saved flush left equals the same name centred, since only the blanks around it
    // differ. The text before the field and from the closing bar on must still be identical.
    const bool sameName = static_cast<int>(i) + 1 == kNameLine && Left(a, kNameStart - 1) == Left(b, kNameStart - 1) &&
                          Trim(Mid(a, kNameStart, kNameLength)) == Trim(Mid(b, kNameStart, kNameLength)) &&
                          Mid(a, kNameStart + kNameLength) == Mid(b, kNameStart + kNameLength);
    if (!sameName) return false;
  }
  return true;
}

// Like the writers below, needs file number 1 open for output and prints the program's shared
// record, whose fields must be staged beforehand.
void WriteCoffeeTagFile() { printTagConstantsFile(files(), modPellicor(), kCoffeeTagFile); }

void WriteTwoBatchTagFile() { printTagConstantsFile(files(), modPellicor(), kTwoBatchTagFile); }
void WriteSettingsTagFile() { printTagConstantsFile(files(), modPellicor(), kSettingsTagFile); }
void WriteIcedTeaTagFile() { printTagConstantsFile(files(), modPellicor(), kIcedTeaTagFile); }
void WriteIcedCoffeeTagFile() { printTagConstantsFile(files(), modPellicor(), kIcedCoffeeTagFile); }

// Turns the full dilution into tag units, tenths of an ounce and hundredths of a liter, and splits
// each into bytes. The amounts are overwritten by their scaled values, so the record must hold
// unscaled ones on entry. Both unit systems are worked out, and the printing picks one.
void scaleFullDilution(PellicorModule& m) {
  m.FullDilutionOunces = CSng(static_cast<double>(m.FullDilutionOunces) * 10);
  // 30 ounces become 300 and leave 1 in the high byte and 44 in the low.
  std::tie(m.FullDilutionOuncesHigh, m.FullDilutionOuncesLow) = tagByteSplit(m.FullDilutionOunces);
  // Hundredths of a liter in single precision fall just below the whole number
  // often enough (9.11 L gives 910.9999) to cost the tag a hundredth: rounded first.
  const float hundredths = CSng(static_cast<double>(m.FullDilutionLiters) * 100);
  // For 9.11 liters this gives 911, which splits into 3 and 143. Unrounded, the split would cut
  // the low byte to 142.
  m.FullDilutionLiters = CSng(RoundHalfEven(hundredths));
  std::tie(m.FullDilutionLitersHigh, m.FullDilutionLitersLow) = tagByteSplit(m.FullDilutionLiters);
}

void WriteHotTeaTagFile() { printTagConstantsFile(files(), modPellicor(), kHotTeaTagFile); }

}  // namespace qv
