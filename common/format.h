// printf-style formatting into a std::string, for the fixed formats of the
// console and report lines (the format is always a literal).
#pragma once

#include <cstdio>
#include <string>

namespace kav3 {

#if defined(__GNUC__)
__attribute__((format(printf, 1, 2)))
#endif
std::string
strprintf(const char* format, ...);

}  // namespace kav3
