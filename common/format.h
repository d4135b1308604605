// printf-style formatting into a std::string, for the fixed formats of the
// console and report lines (the format is always a literal).
#pragma once

#include <cstddef>
#include <cstdio>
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

}  // namespace kav3
