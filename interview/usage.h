// What `kav3 --help` (or -h) and `kav3 --version` print. Both are asked for
// only when no readable file carries the argument's name.
#pragma once

#include <ostream>

namespace kav3 {

void printUsage(std::ostream& out);
void printVersion(std::ostream& out);

}  // namespace kav3
