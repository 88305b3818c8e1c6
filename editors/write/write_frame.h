#pragma once
// The 86-byte frame that carries every tag and card write to the Pellicor:
// "A", the command byte, an 81-byte body, the lock byte, the check byte and a
// carriage return. The body is the writer's own; the rest is shared.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "staging/capture.h"
#include "staging/pellicor.h"

namespace qv {

inline constexpr std::size_t kFrameBodySize = 81;
inline constexpr std::size_t kWriteFrameSize = 86;
inline constexpr std::uint8_t kFrameStart = 65;  // "A"
inline constexpr std::uint8_t kFrameEnd = 13;    // carriage return

using FrameBody = std::array<std::uint8_t, kFrameBodySize>;

// The check byte for bytes 1 to 84: with the closing carriage return, all 86 bytes
// sum to 0 modulo 256.
std::uint8_t FrameChecksum(std::string_view bytes1To84);

std::string WriteFrame(std::uint8_t commandByte, const FrameBody& body, std::uint8_t lockByte);

// A staged value as one frame byte; outside 0 to 255 it cannot be carried: Error 5.
std::uint8_t frameByte(long value);

// TagCommand as the reader leaves it (batch bits included).
std::uint8_t CommandByte(const PellicorModule& module);

// The coffee recipe body from the record in tag units (after the reader).
FrameBody RecipeBody(const PellicorModule& module);

// The iced recipe body (iced tea and iced coffee) from the record in tag units:
// Half and Full in the small and medium blocks, then the Half dilution, a zero
// byte and the Full dilution where the coffee body has its large batch, then the
// grinder blocks.
FrameBody IcedBody(const PellicorModule& module);

// Bit 7 of SmallVolumeHigh: set when Units is "Metric", cleared otherwise.
void applyMetricFlag(PellicorModule& module);

// The identity the window showed when the write captured it. A saved file sent for
// an unchanged window may have been edited since it was opened; the frame carries
// the window's name, number and command whatever that file says, so that a write
// never sends an identity the window did not show. For a file the program printed
// from the same window this changes nothing.
struct ShownIdentity {
  std::string name;      // as staged by the capture, before centring
  // Typed in a name box, and so shown trimmed after a load while the file keeps the
  // blanks typed at its ends; false: a fixed name, which always goes over the file's.
  bool nameTyped;
  std::int16_t number;
  // The plain command; none for a window whose every frame carries a fixed one.
  std::optional<std::int16_t> command;
  // The batch a dedicated-funnel window's options show, which the loader took from
  // the file's batch line by its first character where the reader takes the whole
  // number; none for a recipe, whose window shows no batch.
  std::optional<Variant> batch;
};
// From the record after the capture.
ShownIdentity shownIdentity(const PellicorModule& module, bool commandFixed, bool nameTyped);
// Into the record after the reader: the name centred in its 16 characters where it
// says something other than the file's (a typed name trimmed alike: the file's
// stays, blanks at its ends as typed), the number with its two bytes, the command
// with the batch bits of the batch shown (a recipe: of the batch the file gave).
void keepShownIdentity(PellicorModule& module, const ShownIdentity& shown);

// The brew button a window staged when it shows a brew-button recipe (0: none
// chosen); none for a window that shows grinder values or has no brew buttons.
// `grinderRule` is the window's capture table; nullptr: no brew buttons. A saved
// file sent for an unchanged window may have had its grinder lines edited: the
// window's mode, not the file, decides the grinder bytes of such a recipe.
std::optional<float> shownBrewButton(const PellicorModule& module, const RecipeCaptureSpec* grinderRule);
// Into the record after the reader: the brew-button markers, no clean-out times and
// the button, with their bytes.
void keepShownBrewButton(PellicorModule& module, float button);

// The whole coffee recipe frame from the record.
std::string RecipeFrame(const PellicorModule& module);
// The whole iced recipe frame from the record.
std::string IcedFrame(const PellicorModule& module);

}  // namespace qv
