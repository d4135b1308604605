// The content listing: every content table with the data that scores each
// statement, printed when the program is started with a file it cannot open.
#pragma once

#include <ostream>

#include "common/text.h"

namespace kav3 {

void printContentListing(std::ostream& out, Edition edition);

}  // namespace kav3
