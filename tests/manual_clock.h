// A Clock for tests of the waits that have a limit.
#pragma once

#include "platform/platform.h"

namespace kav3 {

// A clock that moves only when slept on, so that a wait with a limit runs
// to its end at once.
class ManualClock final : public Clock {
 public:
  TimePoint now() override { return now_; }
  void sleepFor(Duration duration) override { now_ += duration; }
  // How long it has been slept on.
  Duration elapsed() const { return now_ - TimePoint{}; }

 private:
  TimePoint now_{};
};

}  // namespace kav3
