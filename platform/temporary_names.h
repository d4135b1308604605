// The temporary files of an atomic write sit beside their target and are
// named ".<name>.tmp-<process id>-<counter>". The process id tells the
// leftover of a killed program from the file of one still writing it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kav3 {

// The start of every temporary name of `fileName` (no directory) that
// process `pid` writes: ".<fileName>.tmp-<pid>-"; a counter follows.
std::string temporaryPrefix(std::string_view fileName, unsigned long pid);

// The process id in `entry`, a name found in a directory, when it is a
// temporary of `fileName` exactly as temporaryPrefix and a counter make it;
// nullopt for every other name.
std::optional<unsigned long> temporaryOwner(std::string_view entry, std::string_view fileName);

}  // namespace kav3
