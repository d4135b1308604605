// The interview: start-up, the walk through the four parts, the question
// pages, the command reactions, autosave and the review wait.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/sheet.h"
#include "interview/commands.h"
#include "platform/platform.h"
#include "savefile/save_store.h"
#include "writer/writer.h"

namespace kav3 {

class Interview {
 public:
  // All three must outlive the interview. `edition` chooses the texts shown:
  // plain ASCII, or Vietnamese with diacritics. `command` is the program as
  // the person started it (see commandAsStarted), for the commands the
  // notices suggest.
  Interview(Platform& platform, std::istream& in, std::ostream& out, Edition edition, std::string command = "kav3");

  // Runs the program with its command-line arguments (without the program
  // name) until standard input ends; returns the exit status, always 0.
  // Refuses to start where another interview holds the working directory.
  int run(const std::vector<std::string>& args);

  const AnswerSheet& sheet() const { return sheet_; }
  const Position& position() const { return pos_; }

 private:
  // A line as typed and what it commands.
  struct Typed {
    std::string line;
    Command command;
  };

  void answerArgument(const std::string& arg);
  // At a terminal: ends the line the input ended on and, when kav3.sav holds
  // the answers, says so and how to go on.
  void endOfTypedInput();
  void freshStart();
  // Loads a save file into the sheet and tells what it corrected.
  void loadSaveFile(std::string_view data);
  void resume();
  // The one line that says why kav3.sav is left alone, if it is.
  void reportSaveFileLeftAlone();
  void startPart();
  // Each returns false when standard input has ended, true to go on.
  bool questionStep();
  bool act(const Command& command);
  bool autosaveAndAdvance();
  bool endOfQuestionnaire();
  bool showResults();
  bool reviewWait();
  void move(int by);
  void moveTo(long long index);
  void saveNow();

  // The next line typed; nothing at the end of input.
  std::optional<Typed> readTyped();
  // Asks with `prompt` until `take` accepts a typed answer or a command other
  // than a redisplay is typed; returns that command (an answer, or another),
  // nothing at the end of input. `take` says what is wrong with an answer it
  // refuses.
  template <class Take>
  std::optional<Command> ask(const std::string& prompt, Take take);
  // The question pages: what the page ended with (see ask).
  std::optional<Command> askIntroQuestion(int index);
  std::optional<Command> askStatement(int index);
  std::optional<Command> askRanking(int index, Time time, bool aspirationsPage);

  std::string say(const Text& text) const { return text(edition_); }
  std::string abbreviation(int value) const { return say(scaleAbbreviations[static_cast<std::size_t>(value)]); }

  Platform& platform_;
  std::istream& in_;
  std::ostream& out_;
  Edition edition_;
  std::string command_;
  std::unique_ptr<OutputWriter> console_;  // text
  AnswerSheet sheet_;
  SaveStore store_;
  RandomGenerator rng_;
  Position pos_;
};

// Program entry: builds the interview on the given platform and streams.
int run(const std::vector<std::string>& args, Platform& platform, std::istream& in, std::ostream& out, Edition edition,
        std::string command = "kav3");

// Where the program cannot go on (out of memory or another resource): one
// error line on `out`; returns the exit status, 0.
int cannotGoOn(std::ostream& out, Edition edition);

}  // namespace kav3
