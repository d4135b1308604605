// A complete answer sheet for tests: the hidden random fill of the given
// seed, under the given name.
#pragma once

#include <string>

#include "content/sheet.h"
#include "interview/commands.h"

namespace kav3::test {

inline AnswerSheet filledSheet(unsigned seed, const std::string& name) {
  AnswerSheet sheet;
  RandomGenerator rng(seed);
  randomFill(sheet, rng, Edition::Ascii);
  sheet.introAnswers[0] = name;
  return sheet;
}

}  // namespace kav3::test
