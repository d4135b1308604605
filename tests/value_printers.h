// Readable failure output for values the tests compare. Every test file that
// prints one of these types must include this header: the linker keeps one
// copy of GoogleTest's printer of a type for the whole test binary, and a
// file without the printer would give that copy raw bytes.
#pragma once

#include <ostream>

#include "content/sheet.h"
#include "interview/commands.h"
#include "savefile/savefile.h"

namespace kav3 {

inline void PrintTo(const Position& p, std::ostream* os) {
  *os << "{part " << p.part << ", index " << p.index << (p.time == Time::Past ? ", past}" : ", present}");
}

inline void PrintTo(const LoadCorrection& c, std::ostream* os) {
  static constexpr const char* kKinds[] = {"foreign version", "below", "above"};
  *os << "{" << kKinds[static_cast<int>(c.kind)] << ", line " << c.line << ", " << c.value << " in " << c.low << ".."
      << c.high;
  if (!c.version.empty()) *os << ", \"" << c.version << "\"";
  *os << "}";
}

// The kinds as numbers, in their declared order.
inline void PrintTo(const Interpretation& i, std::ostream* os) {
  *os << "{command " << static_cast<int>(i.command.kind) << " " << i.command.argument << ", notice "
      << static_cast<int>(i.notice.kind) << " " << i.notice.number << "}";
}

}  // namespace kav3
