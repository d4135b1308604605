/*
 * Runs guessedRay over a table of answers and checks the ray, or the lack of one, expected for
 * each.
 */
#include "report/ray_guess.h"

#include <gtest/gtest.h>

namespace kav3 {
namespace {

TEST(RayGuessTest, NamesOneRayOrNone) {
  const struct {
    std::string_view answer;
    // Empty when the answer names no ray or more than one.
    std::optional<int> ray;
  } cases[] = {
      {"7", 7},
      {"Cung 3", 3},
      {"cung 3", 3},
      {"CUNG 3", 3},
      {"VI", 6},
      {"Cung vii", 7},
      {"cung 3, cung 3", 3},
      {" 4 ", 4},
      {"2 hoac 6", {}},
      {"chua biet", {}},
      {"", {}},
      {"8", {}},
      {"12", {}},
      {"3.5", {}},
      {"vi minh thay vay", {}},
      {"Cung 2 (70%)", 2},
      {"I", 1},
      {"Cung Chân Thần: 1", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(guessedRay(c.answer), c.ray) << c.answer;
}

}  // namespace
}  // namespace kav3
