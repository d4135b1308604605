// What `kav3 --help` (or -h) and `kav3 --version` print. Both are asked for
// only when no readable file carries the argument's name.
#pragma once

#include <ostream>

#include "common/text.h"

namespace kav3 {

// In the given edition; the usage names the edition a build starts in.
void printUsage(std::ostream& out, Edition edition);
void printVersion(std::ostream& out, Edition edition);

}  // namespace kav3
