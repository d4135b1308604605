// The ray a person's own guess names (answers 16, 18, ... 26 of the intro).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "content/content.h"

namespace kav3 {

// The intro answers (0-based) that guess a ray: the monad, soul,
// personality, mind, emotional and physical body, in that order.
inline constexpr std::array<int, 6> kRayGuessIntros = {15, 17, 19, 21, 23, 25};

// The ray 1..7 that `answer` names: a digit 1-7 standing alone, "Cung N"
// in any case, or a Roman numeral I-VII (in capitals, or in any case after
// "cung"). Empty when it names no ray or more than one ("2 hoac 6").
std::optional<int> guessedRay(std::string_view answer);

}  // namespace kav3
