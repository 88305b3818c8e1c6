/*
 * Keeps the program's single staging record and the small encodings its fields carry. Callers
 * reach the record through modPellicor() and one size's fields through batch(), whose references
 * write straight into it. The remaining functions turn brew mode, lock and command into field
 * values, or read them back, without changing the record.
 */
#include "staging/pellicor.h"

#include <cstdint>

#include "platform/error.h"
#include "platform/number.h"

namespace qv {

namespace {

constexpr int kErrSubscriptOutOfRange = 9;

PellicorModule& record() {
  // Built on the first call, so it is ready however early a caller asks.
  static PellicorModule module;
  return module;
}

}  // namespace

std::uint8_t lockByteFor(std::string_view lockLetter) { return lockLetter == kLockLetter ? kLockByteOn : 0; }

BrewMode brewModeOf(const PulseValues& pulse) {
  // Tested first because a packed easy pulse would otherwise pass for another mode: 300 s leaves a
  // last-on of 44, which reads as pulse brew.
  if (pulse.firstOn == kEasyPulseMark) return BrewMode::EasyPulse;
  if (pulse.lastOn != 0) return BrewMode::PulseBrew;
  if (pulse.firstOn != 0) return BrewMode::PreInfusion;
  return BrewMode::Plain;
}

PulseValues packEasyPulse(std::int32_t totalSeconds) {
  // 659 s is 0x293, giving off 0xF2 (242) and last-on 0x93 (147); easyPulseSeconds returns 2 * 256
  // + 147 = 659. Bits above the twelfth are lost.
  return PulseValues{kEasyPulseMark, 0xF0 | ((totalSeconds & 0xF00) / 256), totalSeconds & 0xFF};
}

std::int32_t easyPulseSeconds(std::int32_t off, std::int32_t lastOn) { return (off & 15) * 256 + lastOn; }

bool isShowableEasyPulse(const PulseValues& pulse) {
  const std::int32_t seconds = easyPulseSeconds(pulse.off, pulse.lastOn);
  // Repacking rejects triples that merely decode to a valid time: off 2 with last-on 147 also
  // gives 659, but packs as 242.
  return seconds >= 1 && seconds <= kLongestEasyPulseSeconds && packEasyPulse(seconds) == pulse;
}

std::int16_t commandWithBatch(const Variant& batchSize, std::int16_t command) {
  const auto batch = batchSize.number();
  if (!batch) throw Error(kErrTypeMismatch);
  // Only a chosen batch has bits: the -1 of a dedicated mode entered without a choice
  // would make a command that no byte can carry.
  const bool chosen = *batch == kBatchNone || *batch == kBatchSmall || *batch == kBatchMedium || *batch == kBatchLarge;
  // Large with command 4 gives 192 | 4 = 196.
  return static_cast<std::int16_t>((chosen ? static_cast<int>(*batch) * 64 : 0) | command);
}

std::int16_t tagKindOf(const PellicorModule& m) {
  if (m.TagCommand != kTagCommandDedicatedFunnel) return m.TagCommand;
  try {
    return commandWithBatch(m.BatchSize, kTagCommandDedicatedFunnel);
  } catch (const Error&) {
    return kTagCommandDedicatedFunnel;
  }
}

FixedString<16>& AdLineArray::operator()(int k) {
  // Checked before the subtraction, since 0 would become a huge unsigned index.
  if (k < 1 || k > 10) throw Error(kErrSubscriptOutOfRange, "Subscript out of range");
  return lines_[static_cast<std::size_t>(k - 1)];
}

const FixedString<16>& AdLineArray::operator()(int k) const {
  if (k < 1 || k > 10) throw Error(kErrSubscriptOutOfRange, "Subscript out of range");
  return lines_[static_cast<std::size_t>(k - 1)];
}

BatchFields PellicorModule::batch(BatchSlot slot) {
  switch (slot) {
    case BatchSlot::Small:
      // Matched by position to BatchFieldsOf: swapping two fields of one type still compiles.
      return {SmallOunces,    SmallLiters,       SmallVolumeHigh, SmallVolumeLow, SmallDripOut,
              SmallBypass,    SmallPulseFirstOn, SmallPulseOff,   SmallPulseLastOn, SmallGrindTime,
              SmallGrindHigh, SmallGrindLow,     SmallRunOn};
    case BatchSlot::Medium:
      return {MediumOunces,    MediumLiters,       MediumVolumeHigh, MediumVolumeLow, MediumDripOut,
              MediumBypass,    MediumPulseFirstOn, MediumPulseOff,   MediumPulseLastOn, MediumGrindTime,
              MediumGrindHigh, MediumGrindLow,     MediumRunOn};
    case BatchSlot::Large:
      break;
  }
  return {LargeOunces,    LargeLiters,       LargeVolumeHigh, LargeVolumeLow, LargeDripOut,
          LargeBypass,    LargePulseFirstOn, LargePulseOff,   LargePulseLastOn, LargeGrindTime,
          LargeGrindHigh, LargeGrindLow,     LargeRunOn};
}

ConstBatchFields PellicorModule::batch(BatchSlot slot) const {
  BatchFields f = const_cast<PellicorModule*>(this)->batch(slot);
  // These refer to the record's own members, so they outlive f.
  return {f.Ounces,       f.Liters,  f.VolumeHigh, f.VolumeLow, f.DripOut,  f.Bypass, f.PulseFirstOn,
          f.PulseOff,     f.PulseLastOn, f.GrindTime, f.GrindHigh, f.GrindLow, f.RunOn};
}

PellicorModule& modPellicor() { return record(); }

// Assigns in place, so references to the record stay valid.
void resetPellicorModule() { record() = PellicorModule{}; }

}  // namespace qv
