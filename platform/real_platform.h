// The Platform of the system the program runs on: real files in the working
// directory and the system's opener of documents and addresses.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kav3 {

std::unique_ptr<Platform> makeRealPlatform();

}  // namespace kav3
