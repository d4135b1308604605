// What `kav3 --help` (or -h) and `kav3 --version` print. Both are asked for
// only when no readable file carries the argument's name.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "common/text.h"

namespace kav3 {

// In the given edition; the usage names the edition a build starts in.
void printUsage(std::ostream& out, Edition edition);
void printVersion(std::ostream& out, Edition edition);

// The program's name as the person typed it to start it, for the commands
// the program suggests: argv[0] as the shell passed it ("./build/kav3" when
// started by a path, "kav3" when found on the PATH), quoted for a POSIX
// shell where it needs quotes; "kav3" when there is none.
std::string commandAsStarted(std::string_view argv0);

}  // namespace kav3
