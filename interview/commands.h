// The command language of the answer line: help, navigation, restart and the
// hidden "~" commands (see docs/hidden-commands.md).
#pragma once

#include <cstdint>
#include <string_view>

#include "content/sheet.h"
#include "writer/writer.h"

namespace kav3 {

enum class CommandKind {
  Answer,     // no command: the line is an answer
  Redisplay,  // help, info toggle, fills: ask the question again
  Restart,
  ShowResults,
  Exit,  // into the review wait
  EndOfPart,
  Move,      // by `argument` questions, back when negative (never 0)
  Goto,      // to question `argument` (from 1) of the current pass
  GotoPart,  // to part `argument` (from 1)
  Latest,
};

// What a typed line asks the interview to do next.
struct Command {
  CommandKind kind = CommandKind::Answer;
  int argument = 0;  // for Move, Goto and GotoPart
  friend bool operator==(const Command&, const Command&) = default;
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

// What the console is told about a command.
enum class NoticeKind {
  None,
  Help,  // the help paragraph and the list of commands
  Back,  // by `number` questions
  Next,  // by `number` questions
  Goto,  // to question `number`
  Part,  // to part `number`
  Latest,
  InfoOn,
  InfoOff,
  EndOfPart,
  Results,
  Exit,
  RandomFill,
  FixedFill,  // every statement set to `number`
};

struct Notice {
  NoticeKind kind = NoticeKind::None;
  int number = 0;
  friend bool operator==(const Notice&, const Notice&) = default;
};

struct Interpretation {
  Command command;
  Notice notice;
  friend bool operator==(const Interpretation&, const Interpretation&) = default;
};

// Interprets one trimmed answer line: does the command's immediate work (the
// info toggle, the fills, whose sample answers are in `edition`) and says
// what the page and the driver do next and what the console is told
// (nothing for restart, which the interview tells when it restarts).
Interpretation interpretLine(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, Edition edition);

// Writes the notice to the console in its edition; nothing for None.
void writeNotice(const Notice& notice, OutputWriter& console);

}  // namespace kav3
