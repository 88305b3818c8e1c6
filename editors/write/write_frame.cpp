/*
 * Turns the staged record into the bytes of a write frame, and puts what the window showed back
 * into the record after a file has been read over it. The order of calls matters: shownIdentity
 * and shownBrewButton take their copies before the reader runs, the two keepShown functions
 * restore them afterwards, and applyMetricFlag comes last before a body is built. Each body is
 * filled in sequence by BodyWriter, and WriteFrame then adds the shared bytes around it.
 */
#include "editors/write/write_frame.h"

#include "platform/error.h"
#include "platform/text.h"
#include "staging/tag_constants_file.h"
#include "staging/tag_file_reader.h"

namespace qv {

std::uint8_t FrameChecksum(std::string_view bytes1To84) {
  unsigned sum = 0;
  for (char c : bytes1To84) sum += static_cast<unsigned char>(c);
  sum += kFrameEnd;
  // If the sum with the carriage return is 300, 300 % 256 is 44 and the check byte is 212. The
  // outer % 256 turns the 256 of an exact multiple into 0.
  return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

std::string WriteFrame(std::uint8_t commandByte, const FrameBody& body, std::uint8_t lockByte) {
  std::string frame;
  frame.reserve(kWriteFrameSize);
  frame.push_back(static_cast<char>(kFrameStart));
  frame.push_back(static_cast<char>(commandByte));
  for (std::uint8_t b : body) frame.push_back(static_cast<char>(b));
  frame.push_back(static_cast<char>(lockByte));
  // The frame holds 1 + 1 + 81 + 1 = 84 bytes here, just what the sum covers. The end byte must
  // follow, since FrameChecksum already counts it.
  frame.push_back(static_cast<char>(FrameChecksum(frame)));
  frame.push_back(static_cast<char>(kFrameEnd));
  return frame;
}

std::uint8_t frameByte(long value) {
  // Throws instead of narrowing, which would send 256 as 0. WriteSession::prepareFrame catches the
  // error and sends nothing.
  if (value < 0 || value > 255) throw Error(kErrInvalidProcedureCall);
  return static_cast<std::uint8_t>(value);
}

std::uint8_t CommandByte(const PellicorModule& module) { return frameByte(module.TagCommand); }

namespace {

// Fills a body field by field from byte 3 on; what it does not reach stays 0.
class BodyWriter {
 public:
  // The position is not checked against the 81 bytes, so a body's layout must fit: both bodies
  // here use 18 + 21 + 9 = 48.
  void put(long value) { body_[next_++] = frameByte(value); }

  void identity(const PellicorModule& module) {
    put(module.RecipeNumberHigh);
    put(module.RecipeNumberLow);
    // The tag always takes 16 name characters; a short name read from an edited file is blank-filled.
    std::string name = module.RecipeName.substr(0, 16);
    name.resize(16, ' ');
    for (char c : name) body_[next_++] = static_cast<std::uint8_t>(c);
  }

  void batch(const PellicorModule& module, BatchSlot slot) {
    const auto b = module.batch(slot);
    put(b.VolumeHigh);
    put(b.VolumeLow);
    put(b.DripOut);
    put(b.Bypass);
    put(b.PulseFirstOn);
    put(b.PulseOff);
    put(b.PulseLastOn);
  }

  void grinders(const PellicorModule& module) {
    for (BatchSlot slot : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
      const auto b = module.batch(slot);
      put(b.GrindHigh);
      put(b.GrindLow);
      put(b.RunOn);
    }
  }

  const FrameBody& body() const { return body_; }

 private:
  FrameBody body_{};
  std::size_t next_ = 0;
};

}  // namespace

FrameBody RecipeBody(const PellicorModule& module) {
  BodyWriter w;
  w.identity(module);
  for (BatchSlot slot : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) w.batch(module, slot);
  w.grinders(module);
  // The remaining 33 bytes stay 0.
  return w.body();
}

// The dilution bytes and the zero between them make seven, the length of one batch block, so the
// grinder blocks start at body index 39 as they do in RecipeBody.
FrameBody IcedBody(const PellicorModule& module) {
  BodyWriter w;
  w.identity(module);
  w.batch(module, BatchSlot::Small);
  w.batch(module, BatchSlot::Medium);
  w.put(module.HalfDilutionHigh);
  w.put(module.HalfDilutionLow);
  w.put(module.HalfDilutionDelay);
  w.put(0);
  // The reader leaves the Full dilution's bytes in the ounce pair, whatever the units.
  w.put(module.FullDilutionOuncesHigh);
  w.put(module.FullDilutionOuncesLow);
  w.put(module.FullDilutionDelay);
  w.grinders(module);
  return w.body();
}

void applyMetricFlag(PellicorModule& module) {
  if (module.Units == kUnitsMetric) {
    module.SmallVolumeHigh |= 0x80;
  } else {
    // The flag shares its byte with the volume: 0x05 goes out as 0x85 for metric. Clearing it
    // matters too, as the record may still carry the bit.
    module.SmallVolumeHigh &= 0x7F;
  }
}

ShownIdentity shownIdentity(const PellicorModule& module, bool commandFixed, bool nameTyped) {
  ShownIdentity shown{module.RecipeName, nameTyped, module.RecipeNumber, std::nullopt, std::nullopt};
  if (!commandFixed) shown.command = module.TagCommand;
  if (module.TagCommand == kTagCommandDedicatedFunnel) shown.batch = module.BatchSize;
  return shown;
}

void keepShownIdentity(PellicorModule& module, const ShownIdentity& shown) {
  // A name typed "  CAFE" is saved centred as typed and shown trimmed once the file
  // is opened again: centring what the window shows would send other name bytes
  // for the same recipe.
  if (!shown.nameTyped || Trim(shown.name) != Trim(module.RecipeName))
    module.RecipeName = centredNameField(shown.name).substr(0, 16);
  module.RecipeNumber = shown.number;
  const TagBytes number = splitTagValue(shown.number);
  module.RecipeNumberHigh = number.high;
  module.RecipeNumberLow = number.low;
  if (shown.command) {
    if (shown.batch) module.BatchSize = *shown.batch;
    // SavedTagCommand keeps the plain command without batch bits, which WriteSession puts back
    // into TagCommand when the write is acknowledged or fails.
    module.SavedTagCommand = *shown.command;
    module.TagCommand = commandWithBatch(module.BatchSize, *shown.command);
  }
}

std::optional<float> shownBrewButton(const PellicorModule& module, const RecipeCaptureSpec* grinderRule) {
  if (!grinderRule || !capturesBrewButtons(*grinderRule)) return std::nullopt;
  // A 0 is still a value here, so the caller rewrites the grinder bytes for it too; only nullopt
  // leaves the file's grinder values alone.
  return module.LargeGrindTime;
}

void keepShownBrewButton(PellicorModule& module, float button) {
  const float grind[] = {kBrewButtonSmallGrindMarker, kBrewButtonMediumGrindMarker, button};
  for (BatchSlot slot : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
    // The fields of b refer into the record, so assigning through this const local changes the
    // module.
    const auto b = module.batch(slot);
    b.GrindTime = grind[static_cast<std::size_t>(slot)];
    const TagBytes bytes = splitTagValue(b.GrindTime);
    b.GrindHigh = bytes.high;
    b.GrindLow = bytes.low;
    b.RunOn = 0;
  }
}

// Takes the record as it stands: the metric flag and the shown identity must already be in it.
std::string RecipeFrame(const PellicorModule& module) {
  return WriteFrame(CommandByte(module), RecipeBody(module), module.LockByte);
}

std::string IcedFrame(const PellicorModule& module) {
  return WriteFrame(CommandByte(module), IcedBody(module), module.LockByte);
}

}  // namespace qv
