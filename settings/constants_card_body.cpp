#include "settings/constants_card_body.h"

#include <string>

#include "platform/error.h"

namespace qv {

#define QV_CARD_BYTE(n, member) \
  ConstantsCardByte { n, #member, [](const PellicorModule& m) -> long { return m.member; } }

const ConstantsCardByte kConstantsCardBytes[30] = {
    // small batch block: set temperature x 10, coffee, ready temperature, tea, hot tea, iced coffee
    QV_CARD_BYTE(21, SmallVolumeHigh),
    QV_CARD_BYTE(22, SmallVolumeLow),
    QV_CARD_BYTE(23, SmallDripOut),
    QV_CARD_BYTE(24, SmallBypass),
    QV_CARD_BYTE(25, SmallPulseFirstOn),
    QV_CARD_BYTE(26, SmallPulseOff),
    QV_CARD_BYTE(27, SmallPulseLastOn),
    // medium batch block: unused by the card, 0
    QV_CARD_BYTE(28, MediumVolumeHigh),
    QV_CARD_BYTE(29, MediumVolumeLow),
    QV_CARD_BYTE(30, MediumDripOut),
    QV_CARD_BYTE(31, MediumBypass),
    QV_CARD_BYTE(32, MediumPulseFirstOn),
    QV_CARD_BYTE(33, MediumPulseOff),
    QV_CARD_BYTE(34, MediumPulseLastOn),
    // large batch block: idle time x 10, then the sanitation interval x 10 in two bytes
    QV_CARD_BYTE(35, LargeVolumeHigh),
    QV_CARD_BYTE(36, LargeVolumeLow),
    QV_CARD_BYTE(37, LargeDripOut),
    QV_CARD_BYTE(38, LargeBypassHigh),
    QV_CARD_BYTE(39, LargeBypassLow),
    QV_CARD_BYTE(40, LargePulseOff),
    QV_CARD_BYTE(41, LargePulseLastOn),
    // grinder blocks: the card marker, the two flag bytes
    QV_CARD_BYTE(42, SmallGrindHigh),
    QV_CARD_BYTE(43, SmallGrindLow),
    QV_CARD_BYTE(44, SmallRunOn),
    QV_CARD_BYTE(45, MediumGrindHigh),
    QV_CARD_BYTE(46, MediumGrindLow),
    QV_CARD_BYTE(47, MediumRunOn),
    QV_CARD_BYTE(48, LargeGrindHigh),
    QV_CARD_BYTE(49, LargeGrindLow),
    QV_CARD_BYTE(50, LargeRunOn),
};

#undef QV_CARD_BYTE

namespace {
constexpr std::size_t kFirstBodyByte = 3;
}  // namespace

FrameBody ConstantsCardBody(const PellicorModule& module) {
  FrameBody body{};
  body[0] = frameByte(module.RecipeNumberHigh);
  body[1] = frameByte(module.RecipeNumberLow);
  // The card always takes 16 name characters; a short name read from an edited file is blank-filled.
  std::string name = module.RecipeName.substr(0, 16);
  name.resize(16, ' ');
  for (std::size_t i = 0; i < 16; ++i) body[2 + i] = static_cast<std::uint8_t>(name[i]);
  for (const ConstantsCardByte& b : kConstantsCardBytes) body[b.frameByte - kFirstBodyByte] = frameByte(b.value(module));
  // Bytes 51 to 83 stay 0.
  return body;
}

}  // namespace qv
