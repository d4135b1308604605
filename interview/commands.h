// The command language of the answer line: help, navigation, restart and the
// hidden "~" commands (see docs/hidden-commands.md).
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>

#include "content/sheet.h"
#include "writer/writer.h"

namespace kav3 {

enum class InputCode {
  Answer = 0,     // no command: the line is an answer
  Redisplay = 1,  // help, info toggle, fills: ask the question again
  Restart = 2,
  ShowResults = 3,
  Exit = 4,  // into the review wait
  EndOfPart = 5,
  Move = 6,      // by navArgument positions
  Goto = 7,      // to index navArgument of the current pass
  GotoPart = 8,  // to part navArgument
  Latest = 9,
};

// The generator of the random fill: state * 214013 + 2531011, yielding bits
// 16..30. Defined here so that a seed gives the same sheet on every platform.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint32_t seed = 1) : state_(seed) {}
  void seed(std::uint32_t seed) { state_ = seed; }
  int next();        // 0..32767
  int below(int n);  // 0..n-1
 private:
  std::uint32_t state_;
};

// The leading decimal integer of `text` as formatted input reads it (leading
// blanks and a sign allowed), 0 when there is none; saturates at the int range.
int leadingInteger(std::string_view text);

// Both fills first copy the sample answers (in the given edition) into the
// intro answers.
void randomFill(AnswerSheet& sheet, RandomGenerator& rng, Edition edition);
void fixedFill(AnswerSheet& sheet, int value, Edition edition);  // value 1..7

// Interprets one trimmed answer line: prints the command's notice to the
// console writer's stream in its edition, does the command's immediate work (help list, info
// toggle, fills, navArgument) and says what the page and the driver do next.
InputCode interpretLine(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, OutputWriter& console);

}  // namespace kav3
