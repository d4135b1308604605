// The Platform of the system the program runs on: real files in the working
// directory and the system's opener of documents and addresses.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace kav3 {

// Waits are timed by the system's clock, or by `clock`, which must outlive
// the platform.
std::unique_ptr<Platform> makeRealPlatform();
std::unique_ptr<Platform> makeRealPlatform(Clock& clock);

}  // namespace kav3
