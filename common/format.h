// printf-style formatting into a std::string, for the fixed formats of the
// console and report lines (the format is always a literal).
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kav3 {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
strprintf(const char* format, ...);

// Fills the "%s" and "%d" markers of a pattern, in order, with the given
// values (numbers as std::to_string gives them); "%%" is a percent sign.
// Unlike printf it takes any bytes in a value, NUL included, so text the user
// typed is safe in it.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The most writeInteger writes: "-9223372036854775808".
inline constexpr std::size_t kMaxIntegerChars = 20;

// The decimal digits of 0..999 without leading zeros, and how many they are:
// four bytes, copied as one.
struct ShortNumber {
  std::array<char, 3> digits{};
  std::uint8_t length = 0;
};
static_assert(sizeof(ShortNumber) == 4);

inline constexpr std::array<ShortNumber, 1000> kShortNumbers = [] {
  std::array<ShortNumber, 1000> table{};
  for (int n = 0; n < 1000; ++n) {
    ShortNumber& s = table[static_cast<std::size_t>(n)];
    const auto put = [&](int digit) { s.digits[s.length++] = static_cast<char>('0' + digit); };
    if (n >= 100) put(n / 100);
    if (n >= 10) put(n / 10 % 10);
    put(n % 10);
  }
  return table;
}();

// Writes `value` in decimal at `at`, as std::to_chars does, and returns the
// end; for tight loops that write thousands of figures into room made for
// them. Writes at most kMaxIntegerChars bytes, and at least five. Inline:
// where each figure starts waits for the one before it, and a call between
// them would add to that wait.
inline char* writeInteger(char* at, long long value) {
  // Short numbers, nearly every figure of a scores row, by table and without
  // a branch on their sign or length: these change from one figure to the
  // next in no pattern, and such a branch would miss about half the time.
  // The sign and all four bytes of the table are written; only what counts
  // is kept.
  if (value > -1000 && value < 1000) {
    *at = '-';
    at += value < 0 ? 1 : 0;
    const ShortNumber& n = kShortNumbers[static_cast<std::size_t>(value < 0 ? -value : value)];
    std::memcpy(at, &n, sizeof n);
    return at + n.length;
  }
  return std::to_chars(at, at + kMaxIntegerChars, value).ptr;
}

}  // namespace kav3
