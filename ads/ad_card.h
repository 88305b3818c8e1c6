#pragma once
// The ad card's frame: five 16-character ad lines and a zero byte in the body of
// the shared write frame, and the fix that keeps a screen from summing to 0, which
// the brewer's display cannot show.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "editors/write/write_frame.h"
#include "platform/fixedstring.h"
#include "staging/pellicor.h"

namespace qv {

// The character that replaces one blank of a screen that sums to 0.
inline constexpr char kScreenFixChar = static_cast<char>(160);

enum class ScreenGuard {
  Guarded,    // a pair with a line of 16 blanks is left as it is
  Unguarded,  // the pair is fixed whatever its lines hold
};

// A screen (first line over second line) whose 32 character codes sum to 0 modulo
// 256 gets the first blank of its first line, or else of its second line, replaced
// by character 160. At most one character changes.
void ScreenSumFix(FixedString<16>& first, FixedString<16>& second, ScreenGuard guard);
// The same for one line alone: 16 codes.
void ScreenSumFix(FixedString<16>& line);

// One fix of a position's list: a pair of AdLine numbers, or one line (second 0).
struct ScreenFix {
  int first;
  int second;
  ScreenGuard guard;
};

// The lists of fixes each send runs before its frame, in order.
inline constexpr std::array<ScreenFix, 4> kPosition1Fixes = {
    {{1, 2, ScreenGuard::Guarded}, {3, 4, ScreenGuard::Guarded}, {5, 0, ScreenGuard::Guarded}, {5, 6, ScreenGuard::Guarded}}};
inline constexpr std::array<ScreenFix, 4> kPosition2Fixes = {
    {{5, 6, ScreenGuard::Guarded}, {6, 0, ScreenGuard::Guarded}, {7, 8, ScreenGuard::Guarded}, {9, 10, ScreenGuard::Guarded}}};
// Position 2 resent on its own: the pairs are fixed even with an empty line.
inline constexpr std::array<ScreenFix, 4> kPosition2ResendFixes = {{{5, 6, ScreenGuard::Unguarded},
                                                                     {6, 0, ScreenGuard::Unguarded},
                                                                     {7, 8, ScreenGuard::Unguarded},
                                                                     {9, 10, ScreenGuard::Unguarded}}};
// The two-batch ad: its screen and its service-number line.
inline constexpr std::array<ScreenFix, 2> kTwoBatchFixes = {{{1, 2, ScreenGuard::Guarded}, {5, 0, ScreenGuard::Guarded}}};

// Runs a list of fixes on the staged ad lines, in place.
void applyScreenFixes(AdLineArray& lines, std::span<const ScreenFix> fixes);

enum class CardPosition { First = 1, Second = 2 };

// The card position's command: 5 or 6, never with batch bits.
std::uint8_t adCardCommand(CardPosition position);

// Bytes 3 to 83 of the frame: AdLine(1) to (5) for position 1, (6) to (10) for
// position 2, each as its 16 bytes, then a zero byte.
FrameBody AdCardBody(const AdLineArray& lines, CardPosition position);

// The whole 86-byte frame of a card position with the staged lock byte.
std::string AdCardFrame(const PellicorModule& module, CardPosition position);

// The frame as the eleven pieces that go to the port one Output call each: "A", the
// command, the five lines, the zero byte, the lock byte, the check byte, CR.
std::array<std::string, 11> adCardOutputs(const std::string& frame);

}  // namespace qv
