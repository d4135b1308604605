// The temporary files of an atomic write sit beside their target and are
// named ".<name>.kav3.tmp-<space>-<process id>-<counter>": a pattern of this
// program's own, so no other program's file is ever taken for one. The
// process id, read in its space (the PID namespace on Linux), tells the
// leftover of a killed program from the file of one still writing it. A long
// name is cut (on a character boundary) in the temporary's name, so that a
// target whose name nears the file system's limit of 255 bytes still has a
// temporary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kav3 {

// The most of a target's name that a temporary name holds: 255 bytes less
// the dot, ".kav3.tmp-", three 20-digit numbers and the hyphens between them.
inline constexpr std::size_t kMaxTemporaryStem = 180;

// Who writes a temporary: a process id and the space in which that id names
// a process. Space 0: the space could not be told, so the id proves nothing.
struct TemporaryOwner {
  std::uint64_t space = 0;
  unsigned long pid = 0;

  bool operator==(const TemporaryOwner&) const = default;
};

// The start of every temporary name of `fileName` (no directory) that
// `owner` writes: ".<fileName>.kav3.tmp-<space>-<pid>-"; a counter follows.
std::string temporaryPrefix(std::string_view fileName, TemporaryOwner owner);

// A temporary name taken apart: the target's name as the temporary holds it
// (cut to kMaxTemporaryStem bytes) and its writer.
struct TemporaryName {
  std::string_view fileName;
  TemporaryOwner owner;
};

// `entry`, a name found in a directory, taken apart when it is a temporary
// name exactly as temporaryPrefix and a counter make it; nullopt for every
// other name.
std::optional<TemporaryName> parseTemporaryName(std::string_view entry);

// Whether `held`, a target's name as a temporary holds it, stands for
// `fileName`.
bool namesFile(std::string_view held, std::string_view fileName);

}  // namespace kav3
