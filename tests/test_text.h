// Small text helpers for tests of save files and mail bodies.
#pragma once

#include <cstddef>
#include <string>

namespace kav3::test {

// `text` with every LF turned into CR LF, as Windows and mail write lines.
inline std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Offset of line `n` (1-based) of `text`.
inline std::size_t lineStart(const std::string& text, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = text.find('\n', at) + 1;
  return at;
}

}  // namespace kav3::test
