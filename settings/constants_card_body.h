#pragma once
// The body of the writer frame for the brewer's constants card. The card keeps the
// layout of a recipe body, except that the sanitation interval takes two bytes where
// a recipe has the large bypass and first-on time, and no metric flag is carried.
#include <cstddef>
#include <string_view>

#include "editors/write/write_frame.h"
#include "staging/pellicor.h"

namespace qv {

// One byte of the body: its place in the frame (3 to 83) and the staged value it carries.
struct ConstantsCardByte {
  std::size_t frameByte;
  std::string_view field;
  long (*value)(const PellicorModule&);
};

// Bytes 21 to 50, in frame order (bytes 3 and 4 are the number, 5 to 20 the name,
// 51 to 83 always 0).
extern const ConstantsCardByte kConstantsCardBytes[30];

// Bytes 3 to 83 from the record as the settings reader leaves it, once the write has
// put its own small grind bytes in place. Reads only; a value outside a byte: Error 5.
FrameBody ConstantsCardBody(const PellicorModule& module);

}  // namespace qv
