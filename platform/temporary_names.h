// The temporary files of an atomic write sit beside their target and are
// named ".<name>.tmp-<process id>-<counter>". The process id tells the
// leftover of a killed program from the file of one still writing it. A
// long name is cut (on a character boundary) in the temporary's name, so
// that a target whose name nears the file system's limit of 255 bytes
// still has a temporary.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kav3 {

// The most of a target's name that a temporary name holds: 255 bytes less
// the dot, ".tmp-", two 20-digit numbers and the hyphen between them.
inline constexpr std::size_t kMaxTemporaryStem = 200;

// The start of every temporary name of `fileName` (no directory) that
// process `pid` writes: ".<fileName>.tmp-<pid>-"; a counter follows.
std::string temporaryPrefix(std::string_view fileName, unsigned long pid);

// The process id in `entry`, a name found in a directory, when it is a
// temporary of `fileName` exactly as temporaryPrefix and a counter make it;
// nullopt for every other name.
std::optional<unsigned long> temporaryOwner(std::string_view entry, std::string_view fileName);

// The same for a temporary of any file.
std::optional<unsigned long> temporaryOwner(std::string_view entry);

}  // namespace kav3
