// Checks over the bytes of a text in memory.
#pragma once

#include <string_view>

namespace kav3 {

// Whether every byte of `text` lies in low..high. The bytes outside are
// or-ed together rather than searched for: without an early exit the
// compiler checks many bytes a step, and the texts asked about (a run of
// 282 answer digits) nearly always pass.
inline bool allBytesIn(std::string_view text, char low, char high) {
  const auto span = static_cast<unsigned char>(high - low);
  unsigned char outside = 0;
  for (char c : text) outside |= static_cast<unsigned char>(static_cast<unsigned char>(c - low) > span);
  return outside == 0;
}

}  // namespace kav3
