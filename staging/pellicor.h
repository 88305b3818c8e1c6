#pragma once
// The module modPellicor: the one program-wide staging record through which every
// recipe, ad and settings card passes between a window, a text file and the tag
// writer, plus the small encodings that its fields carry.
#include <array>
#include <cstdint>
#include <vector>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/fixedstring.h"
#include "platform/variant.h"

namespace qv {

// ---- tag commands (TagCommand, and line 72 of a tag-constants file)
inline constexpr std::int16_t kTagCommandNone = 0;  // only before the user has chosen anything
inline constexpr std::int16_t kTagCommandRecipe = 1;
inline constexpr std::int16_t kTagCommandCoffeeOnly = 2;   // legend only, never set
inline constexpr std::int16_t kTagCommandGrinderOnly = 3;  // legend only, never set
inline constexpr std::int16_t kTagCommandDedicatedFunnel = 4;
inline constexpr std::int16_t kTagCommandAdPosition1 = 5;
inline constexpr std::int16_t kTagCommandAdPosition2 = 6;
inline constexpr std::int16_t kTagCommandMetric = 7;  // legend only, never set

// ---- batch of a dedicated-funnel tag (BatchSize)
inline constexpr int kBatchNone = 0;
inline constexpr int kBatchSmall = 1;   // also the half batch
inline constexpr int kBatchMedium = 2;  // also the full batch
inline constexpr int kBatchLarge = 3;

// ---- the no-name recipes (number 0): the name box's text and the name as staged.
// The right one is staged with two blanks before and one after, not by the centring rule.
struct NoNameRecipe {
  std::string_view box;
  std::string_view staged;
};
inline constexpr NoNameRecipe kNoNameLeft{"NO-NAME LEFT", "  NO-NAME LEFT  "};
inline constexpr NoNameRecipe kNoNameRight{"NO-NAME RIGHT", "  NO-NAME RIGHT "};
// The two-batch one: the box shows it padded as it is staged.
inline constexpr NoNameRecipe kNoNameTwoBatch{" NO-NAME COFFEE ", " NO-NAME COFFEE "};

// ---- units (Units)
inline constexpr std::string_view kUnitsEnglish = "Englsh";  // six letters on purpose
inline constexpr std::string_view kUnitsMetric = "Metric";

// ---- lock (LockLetter, LockByte)
inline constexpr std::string_view kLockLetter = "L";
inline constexpr std::uint8_t kLockByteOn = 76;
// 76 for exactly "L" (upper case), else 0.
std::uint8_t lockByteFor(std::string_view lockLetter);

// ---- brew mode, as the three pulse fields of a batch carry it
inline constexpr std::int32_t kEasyPulseMark = 255;  // in PulseFirstOn
enum class BrewMode { Plain, PulseBrew, PreInfusion, EasyPulse };
struct PulseValues {
  std::int32_t firstOn = 0;
  std::int32_t off = 0;
  std::int32_t lastOn = 0;
  bool operator==(const PulseValues&) const = default;
};
// First-on 255 is easy pulse, else a non-zero remaining-on is pulse brew, else a
// non-zero first-on is pre-infusion, else plain brew (the off value decides nothing).
BrewMode brewModeOf(const PulseValues& pulse);
// Easy pulse of N seconds: 255, 0xF0 Or bits 8-11 of N, the low eight bits of N.
PulseValues packEasyPulse(std::int32_t totalSeconds);
// The total brew time back from the packed off and remaining-on values.
std::int32_t easyPulseSeconds(std::int32_t off, std::int32_t lastOn);
// The longest brew time an editor stages as easy pulse: its brew-time pair takes at
// most 10 minutes and 59 seconds, which a fraction in a minute box without a length
// limit reaches past the 10:00 the validators otherwise hold it to.
inline constexpr std::int32_t kLongestEasyPulseSeconds = 10 * 60 + 59;
// The three values are an easy pulse exactly as the capture packs one of 1 second
// to kLongestEasyPulseSeconds: the only easy pulses an editor shows as it sends them.
bool isShowableEasyPulse(const PulseValues& pulse);

// ---- grinder markers of the recipes that carry a brew button instead of grinder values
inline constexpr float kBrewButtonSmallGrindMarker = 12;
inline constexpr float kBrewButtonMediumGrindMarker = 34;
inline constexpr float kBrewButtonNone = 0;  // in LargeGrindTime
inline constexpr float kBrewButtonA = 10;
inline constexpr float kBrewButtonB = 11;
inline constexpr float kBrewButtonC = 12;
// The constants card's small grind slot.
inline constexpr float kConstantsCardSmallGrindMarker = 123;

// ---- the command byte: batch in bits 7 and 6, command in bits 5 to 0
// BatchSize x 64 Or command for a batch of 0 to 3; any other batch (the -1 of
// nothing chosen yet) adds no bits. A batch that does not read as a number raises
// Error 13.
std::int16_t commandWithBatch(const Variant& batchSize, std::int16_t command);

// Ten String * 16 slots numbered 1 to 10; another number raises Error 9.
class AdLineArray {
 public:
  FixedString<16>& operator()(int k);
  const FixedString<16>& operator()(int k) const;

 private:
  std::array<FixedString<16>, 10> lines_{};
};

enum class BatchSlot { Small, Medium, Large };

// The thirteen fields of one batch size, by reference, so that code can run over
// the sizes instead of spelling each name.
template <bool Const>
struct BatchFieldsOf {
  template <class T>
  using Ref = std::conditional_t<Const, const T&, T&>;
  Ref<float> Ounces;
  Ref<float> Liters;
  Ref<std::uint8_t> VolumeHigh;
  Ref<std::uint8_t> VolumeLow;
  Ref<std::int16_t> DripOut;
  Ref<std::int16_t> Bypass;
  Ref<std::int32_t> PulseFirstOn;
  Ref<std::int32_t> PulseOff;
  Ref<std::int32_t> PulseLastOn;
  Ref<float> GrindTime;
  Ref<std::uint8_t> GrindHigh;
  Ref<std::uint8_t> GrindLow;
  Ref<std::int16_t> RunOn;
};
using BatchFields = BatchFieldsOf<false>;
using ConstBatchFields = BatchFieldsOf<true>;

// A window's press of Write that may still send a frame, as plain data;
// editors/write/pending_write.h holds the rule that reads and changes it.
struct PendingWriteRecord {
  enum class HandOff : std::uint8_t { None, Waiting, Saved };
  std::string owner;  // the writing window's name
  std::uint64_t press = 0;  // which press it is: every press has a number of its own
  // What the press waits under: 1 a recipe or the constants card, 2 resumed after
  // its save, 3 and 4 a card position; 0 a card between its two positions, or a
  // press whose window hears the report on a frame held past it.
  std::int16_t state = 0;
  HandOff handOff = HandOff::None;
  std::optional<std::string> confirmedLock;
  // The command with its batch bits that the press writes; none: not known yet.
  std::optional<std::int16_t> kind;
  // The units its volumes go out in, where the window chooses them; none: not known
  // yet, or not the window's to choose (a dedicated-funnel tag, the constants card).
  std::optional<std::string> units;
  // A frame of the press is out: the device's replies answer it.
  bool frameOut = false;
  // A card's first position was written under this press: the card's next press
  // keeps its confirmed lock.
  bool nextPosition = false;
  // The press timed out while the writer holds its frame past it: its window still
  // hears the writer's report on that frame.
  bool hearsHeldFrame = false;
  // What the press took to write (the port, its timer, file number 2, the status
  // line and bar showing the write), given back at whatever ends the press; empty
  // while it holds nothing.
  std::function<void()> giveBack;
  const void* holder = nullptr;
};

// The frame the tag writer has acknowledged and not yet reported on. The writer
// takes one tag at a time and nothing in its protocol takes a frame back: until
// its report comes (or the budget of the press that sent it runs out) it writes
// that frame onto the next tag it is given.
struct WriterHeldFrame {
  // The press whose frame it is, over or not.
  std::uint64_t press = 0;
  // Taken as that press's budget ran out (in the grace after its send loop gave up,
  // or with less of it left than the writer's time to acknowledge): held a whole
  // budget from its acknowledgement, whatever ends the press.
  bool pastItsPress = false;
  std::int64_t dueUs = 0;   // after this its report is not waited for any more
  // The press's budget in steps of WriteProgress, and the time of one step.
  std::int16_t budget = 0;
  std::int64_t stepUs = 0;
  std::int64_t acknowledgedUs = 0;  // when the writer took it
};

// Start values: every number 0, every String empty, every String * n n NULs,
// BatchSize Empty. Nothing resets the record as a whole during a run.
struct PellicorModule {
  // selection, state and control
  std::int16_t TagCommand = 0;
  std::int16_t SavedTagCommand = 0;
  Variant BatchSize;
  FixedString<6> Units;
  std::int16_t WriteState = 0;
  // One record for each window whose press is pending; WriteState mirrors the newest.
  std::vector<PendingWriteRecord> PendingWrites;
  std::optional<WriterHeldFrame> WriterHolds;
  // The ad editors whose card the user was told to move on to its second position,
  // and not since told to put back at its first: the card stands there whatever
  // becomes of the editor window that wrote it.
  std::vector<std::string> AdCardsAtPosition2;
  std::int16_t WriteProgress = 0;
  std::int16_t CommPortNumber = 0;
  std::uint8_t AvailablePort = 0;

  // recipe identity and lock
  std::int16_t RecipeNumber = 0;
  std::uint8_t RecipeNumberHigh = 0;
  std::uint8_t RecipeNumberLow = 0;
  std::string RecipeName;
  std::string RecipeFileName;
  FixedString<1> LockLetter;
  std::uint8_t LockByte = 0;

  // batch values
  float SmallOunces = 0, MediumOunces = 0, LargeOunces = 0;
  float SmallLiters = 0, MediumLiters = 0, LargeLiters = 0;
  std::uint8_t SmallVolumeHigh = 0, SmallVolumeLow = 0;
  std::uint8_t MediumVolumeHigh = 0, MediumVolumeLow = 0;
  std::uint8_t LargeVolumeHigh = 0, LargeVolumeLow = 0;
  std::int16_t SmallDripOut = 0, MediumDripOut = 0, LargeDripOut = 0;
  std::int16_t SmallBypass = 0, MediumBypass = 0, LargeBypass = 0;
  std::int32_t SmallPulseFirstOn = 0, MediumPulseFirstOn = 0, LargePulseFirstOn = 0;
  std::int32_t SmallPulseOff = 0, MediumPulseOff = 0, LargePulseOff = 0;
  std::int32_t SmallPulseLastOn = 0, MediumPulseLastOn = 0, LargePulseLastOn = 0;
  float SmallGrindTime = 0, MediumGrindTime = 0, LargeGrindTime = 0;
  std::uint8_t SmallGrindHigh = 0, SmallGrindLow = 0;
  std::uint8_t MediumGrindHigh = 0, MediumGrindLow = 0;
  std::uint8_t LargeGrindHigh = 0, LargeGrindLow = 0;
  std::int16_t SmallRunOn = 0, MediumRunOn = 0, LargeRunOn = 0;
  // constants card only
  std::uint8_t LargeBypassHigh = 0, LargeBypassLow = 0;

  // dilution (iced tea and iced coffee)
  float HalfDilutionOunces = 0;
  float HalfDilutionLiters = 0;
  std::uint8_t HalfDilutionHigh = 0, HalfDilutionLow = 0;
  float FullDilutionOunces = 0;
  float FullDilutionLiters = 0;
  std::uint8_t FullDilutionOuncesHigh = 0, FullDilutionOuncesLow = 0;
  std::uint8_t FullDilutionLitersHigh = 0, FullDilutionLitersLow = 0;
  std::int16_t HalfDilutionDelay = 0, FullDilutionDelay = 0;

  // constants-card flags
  std::uint8_t SettingsFlags = 0;   // 0x01 brew lockout, 0x08 ads, 0x20 sanitation, 0x40 freshness
  std::uint8_t SettingsFlags2 = 0;  // 0x01 energy saver, 0x02 tank heater off while saving

  // ads
  FixedString<16> AdName;
  AdLineArray AdLine;

  // scratch texts
  std::string InputLine;
  std::string FieldText;
  std::string LineLabel;

  BatchFields batch(BatchSlot slot);
  ConstBatchFields batch(BatchSlot slot) const;
  // Units holds exactly "Englsh".
  bool unitsEnglish() const { return Units == kUnitsEnglish; }
};

// Bit flags of the constants card.
inline constexpr std::uint8_t kFlagBrewLockout = 0x01;
inline constexpr std::uint8_t kFlagAdsAndServiceNumber = 0x08;
inline constexpr std::uint8_t kFlagSanitation = 0x20;
inline constexpr std::uint8_t kFlagFreshnessTimer = 0x40;
inline constexpr std::uint8_t kFlag2EnergySaver = 0x01;
inline constexpr std::uint8_t kFlag2TankHeaterOff = 0x02;

// The kind of tag the staged command writes: the command, with the batch bits for a
// dedicated-funnel tag (a batch that does not read as one: none), since a
// dedicated-funnel tag of one batch is not one of another.
std::int16_t tagKindOf(const PellicorModule& m);

// The program's one record.
PellicorModule& modPellicor();
// Back to the start values (program start; tests).
void resetPellicorModule();

}  // namespace qv
