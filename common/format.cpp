/*
 * Builds strings from patterns in two ways: strprintf measures with one vsnprintf pass and writes
 * with a second, while fill scans the pattern itself and inserts ready-made values.
 */
#include "common/format.h"

#include <cstdarg>

namespace kav3 {

std::string strprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The measuring pass uses up its va_list, so it gets a copy and `args` stays fresh for the
  // second pass.
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (size > 0) {
    // One byte more for the NUL vsnprintf writes, cut off again below.
    out.resize(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(size));
  }
  va_end(args);
  return out;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size() + 32);
  const auto* next = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      const char kind = pattern[i + 1];
      if (kind == '%') {
        out += '%';
        ++i;
        continue;
      }
      if ((kind == 's' || kind == 'd') && next != values.end()) {
        out += *next++;
        ++i;
        continue;
      }
    }
    // Unknown markers, a lone final '%' and markers left without a value are copied as they stand.
    out += pattern[i];
  }
  return out;
}

}  // namespace kav3
