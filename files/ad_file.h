#pragma once
// The ad file: 22 lines that show the five ad screens between bars and the ad
// card's lock letter. The ad loaders read it back by line and column.
#include <array>
#include <string>
#include <string_view>

#include "staging/pellicor.h"

namespace qv {

inline constexpr int kAdFileLineCount = 22;

// The slot's text without surrounding blanks, centred again in 16 columns (the odd
// blank after it). Anything but a blank is text: a NUL or a character 160 stays.
std::string centredAdText(std::string_view slot);

// The lines of the ad file of the ten slots and the lock letter, without line ends.
std::array<std::string, kAdFileLineCount> adFileLines(const AdLineArray& lines, std::string_view lockLetter);

}  // namespace qv
