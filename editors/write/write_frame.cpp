#include "editors/write/write_frame.h"

#include "platform/error.h"

namespace qv {

std::uint8_t FrameChecksum(std::string_view bytes1To84) {
  unsigned sum = 0;
  for (char c : bytes1To84) sum += static_cast<unsigned char>(c);
  sum += kFrameEnd;
  return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

std::string WriteFrame(std::uint8_t commandByte, const FrameBody& body, std::uint8_t lockByte) {
  std::string frame;
  frame.reserve(kWriteFrameSize);
  frame.push_back(static_cast<char>(kFrameStart));
  frame.push_back(static_cast<char>(commandByte));
  for (std::uint8_t b : body) frame.push_back(static_cast<char>(b));
  frame.push_back(static_cast<char>(lockByte));
  frame.push_back(static_cast<char>(FrameChecksum(frame)));
  frame.push_back(static_cast<char>(kFrameEnd));
  return frame;
}

std::uint8_t frameByte(long value) {
  if (value < 0 || value > 255) throw Error(kErrInvalidProcedureCall);
  return static_cast<std::uint8_t>(value);
}

std::uint8_t CommandByte(const PellicorModule& module) { return frameByte(module.TagCommand); }

FrameBody RecipeBody(const PellicorModule& module) {
  FrameBody body{};
  std::size_t i = 0;
  auto put = [&](long value) { body[i++] = frameByte(value); };

  put(module.RecipeNumberHigh);
  put(module.RecipeNumberLow);
  // The tag always takes 16 name characters; a short name read from an edited file is blank-filled.
  std::string name = module.RecipeName.substr(0, 16);
  name.resize(16, ' ');
  for (char c : name) body[i++] = static_cast<std::uint8_t>(c);

  for (BatchSlot slot : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
    const auto b = module.batch(slot);
    put(b.VolumeHigh);
    put(b.VolumeLow);
    put(b.DripOut);
    put(b.Bypass);
    put(b.PulseFirstOn);
    put(b.PulseOff);
    put(b.PulseLastOn);
  }
  for (BatchSlot slot : {BatchSlot::Small, BatchSlot::Medium, BatchSlot::Large}) {
    const auto b = module.batch(slot);
    put(b.GrindHigh);
    put(b.GrindLow);
    put(b.RunOn);
  }
  // The remaining 33 bytes stay 0.
  return body;
}

void applyMetricFlag(PellicorModule& module) {
  if (module.Units == kUnitsMetric) {
    module.SmallVolumeHigh |= 0x80;
  } else {
    module.SmallVolumeHigh &= 0x7F;
  }
}

std::string RecipeFrame(const PellicorModule& module) {
  return WriteFrame(CommandByte(module), RecipeBody(module), module.LockByte);
}

}  // namespace qv
