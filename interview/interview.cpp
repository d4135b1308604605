/*
 * Walks a questionnaire as a loop over one position made of part, time and index. Start-up first
 * settles the argument, the directory lock and leftover temporaries, then loads a sheet and picks
 * the position. From there a question page reads lines, writes an accepted answer straight into
 * the shared sheet and hands back a command, and act() saves, moves or shows results accordingly.
 * A page's empty optional and a false from act() both mean that input has ended, and they travel
 * up to stop the loop. Exceptions end in one error line with exit status 0.
 */
#include "interview/interview.h"

#include <algorithm>

#include <array>
#include <exception>
#include <optional>
#include <utility>

#include "common/format.h"
#include "interview/line_reader.h"
#include "interview/listing.h"
#include "interview/literals.h"
#include "interview/prompt_text.h"
#include "interview/usage.h"
#include "report/deliver.h"
#include "report/documents.h"
#include "savefile/save_store.h"
#include "savefile/savefile.h"
#include "settings.h"

namespace kav3 {

namespace {

// Parts count from 1, so slot 0 is an empty filler and pos_.part can index the titles directly.
constexpr std::array<Text, 5> kPartTitles = {Text(), kPart1Title, kPart2Title, kPart3Title, kPart4Title};

// The literals of the two ranking pages.
struct RankingPage {
  // How many items can be chosen from, not how many places are ranked. The places come from the
  // sheet's own array: 13 places are filled from 14 aspirations, and 5 from the traits.
  int items;
  std::span<const RankedItem> table;
  Text header;
  Text rankedHeading;
  Text unrankedHeading;
  Text answeredBefore;
  Text prompt;
  Text retain;
  Text outOfRange;
  Text taken;
};

// Filled by member order. Most members share the type Text, so two swapped entries would still
// compile and show the wrong wording.
const RankingPage kAspirationPage = {
    kAspirationCount,           aspirations,
    kAspirationHeader,          kAspirationRankedHeading,
    kAspirationUnrankedHeading, kAspirationAnsweredBefore,
    kAspirationPrompt,          kAspirationRetain,
    kAspirationOutOfRange,      kAspirationTaken,
};

const RankingPage kTraitPage = {
    kTraitCount,          traits,       kTraitHeader, kTraitRankedHeading, kTraitUnrankedHeading,
    kTraitAnsweredBefore, kTraitPrompt, kTraitRetain, kTraitOutOfRange,    kTraitTaken,
};

const Text& timeWords(Time t) { return t == Time::Present ? kPresentWords : kPastWords; }

std::string number(int n) { return std::to_string(n); }

}  // namespace

Interview::Interview(Platform& platform, std::istream& in, std::ostream& out, Edition edition, std::string command)
    : platform_(platform),
      in_(in),
      out_(out),
      edition_(edition),
      command_(std::move(command)),
      console_(makeWriter(OutputFormat::Text, out, edition)),
      store_(platform, command_) {}

int Interview::run(const std::vector<std::string>& args) {
  try {
    // The named file is read before the lock is asked for, so an argument that is no file gets its
    // answer even in a busy directory. The contents wait here and reach the sheet only once the
    // lock is settled.
    std::optional<std::string> named;
    if (!args.empty()) {
      named = store_.loadNamed(args.front());
      // Only a name that no readable file has is an option or asks for the
      // listing: a file named --help is a save file like any other.
      if (!named) {
        answerArgument(args.front());
        return 0;
      }
    }
    // Two interviews in one directory would overwrite each other's answers.
    switch (platform_.lockWorkingDirectory()) {
      // Returns before the clean-up below, because the temporaries found there could belong to the
      // interview that is still running.
      case LockResult::Busy:
        out_ << say(kDirectoryBusy);
        out_.flush();
        return 0;
      case LockResult::Unsupported:
        // The save store still keeps a copy of whatever another program writes.
        out_ << say(kLockUnsupported);
        break;
      case LockResult::Acquired:
        break;
    }
    // Holding the directory, the interview first clears away what killed
    // saves and backups left behind, and nothing of any other file.
    for (const StaleTemporary& temp : platform_.staleTemporaries("")) {
      const std::string_view file = temp.fileName;
      const bool report = std::any_of(kReportFiles.begin(), kReportFiles.end(),
                                      [&](const ReportFile& r) { return file == reportFileName(r.format); });
      if (file == kSaveFileName || report || isBackupName(file)) {
        platform_.removeFile(temp.path);
      }
    }
    // A named file skips the banner and instructions, and its loading notices come before the one
    // about kav3.sav. Without a name, freshStart() looks for kav3.sav itself.
    if (named) {
      loadSaveFile(*named);
      reportSaveFileLeftAlone();
      resume();
    } else {
      freshStart();
    }
    // At the end of input the program stops at once, with nothing more
    // saved, and prints nothing more into a pipe or a file.
    while (questionStep()) {
    }
    // The loop above ends only when a read met the end of input, so the cursor still stands behind
    // a prompt here.
    if (platform_.inputIsTerminal()) endOfTypedInput();
  } catch (const std::exception&) {
    // Out of memory or another resource: the answers stand as last saved.
    return cannotGoOn(out_, edition_);
  }
  out_.flush();
  return 0;
}

void Interview::endOfTypedInput() {
  // The shell's prompt would follow the question on its line.
  out_ << "\n";
  const std::string saved = saveSheetText(sheet_);
  // Comparing the saved form with that of a new sheet tells whether there is anything worth
  // mentioning.
  if (saved == saveSheetText(AnswerSheet{})) return;
  const auto held = platform_.readFile(std::string(kSaveFileName));
  // The file is read back and compared in full, so answers are called saved only if they are on
  // disk. After a failed autosave the text differs or the file is missing, and nothing is said.
  if (held && *held == saved) out_ << fill(say(kEndOfInputSaved), {command_});
}

void Interview::answerArgument(const std::string& arg) {
  if (arg == "--help" || arg == "-h") {
    printUsage(out_, edition_);
  } else if (arg == "--version") {
    printVersion(out_, edition_);
  } else {
    // Whatever is neither a readable file nor a known option ends here, a mistyped file name
    // included.
    printContentListing(out_, edition_);
  }
  out_.flush();
}

// Serves both the first start and a restart that succeeded. It looks for a save file again each
// time, so a restart reaches part 1 only because the old file has been set aside before the call.
void Interview::freshStart() {
  clearSheet(sheet_);
  out_ << say(kWelcome) << say(kCreditRights)
       << fill(say(kCreditRelease), {say(kVersionDateShown), settings::kContactEmail})
       << fill(say(kCreditTranslation), {settings::kPublisherUrl});
  console_->writeParagraphGap(kInstructions);
  if (const auto data = store_.load()) {
    loadSaveFile(*data);
    resume();
    return;
  }
  reportSaveFileLeftAlone();
  // Setting the part is enough, since startPart() resets time and index.
  pos_.part = 1;
  startPart();
}

void Interview::reportSaveFileLeftAlone() {
  switch (store_.state()) {
    case SaveFileState::Unreadable:
      out_ << say(kSaveFileUnreadable);
      break;
    case SaveFileState::Link:
      out_ << say(kSaveFileIsLink);
      break;
    case SaveFileState::Missing:
    case SaveFileState::Readable:
      break;
  }
}

void Interview::loadSaveFile(std::string_view data) {
  for (const LoadCorrection& correction : loadSheet(data, sheet_)) out_ << loadNotice(correction, edition_);
}

void Interview::resume() {
  // True means that nothing is unanswered; otherwise pos_ now stands at the first gap. Only a
  // complete sheet gets a part heading, while a gap is resumed in the middle of its part without
  // one.
  if (findFirstUnanswered(sheet_, pos_)) {
    out_ << say(kCompletedNotice);
    startPart();
  } else {
    out_ << say(kInProgressNotice);
  }
}

void Interview::startPart() {
  // Only the upper end is held here: part 9 prints the error and opens part 4. The title lookup
  // below relies on callers passing 1 or more.
  if (pos_.part > 4) {
    out_ << say(kBeyondPart4);
    pos_.part = 4;
  }
  console_->writeHeading(kPartTitles[static_cast<std::size_t>(pos_.part)]);
  if (pos_.part == 3) console_->writeParagraphGap(part3Introduction);
  if (pos_.part == 4) console_->writeParagraphGap(part4Introduction);
  // Parts 1 and 2 have a single pass but still need Present here, because move() takes Past to
  // mean that an earlier pass of the same part exists.
  pos_.time = Time::Present;
  pos_.index = 0;
}

bool Interview::questionStep() {
  std::optional<Command> command;
  switch (pos_.part) {
    case 1:
      command = askIntroQuestion(pos_.index);
      break;
    case 2:
      command = askStatement(pos_.index);
      break;
    case 3:
      command = askRanking(pos_.index, pos_.time, true);
      break;
    default:
      command = askRanking(pos_.index, pos_.time, false);
      break;
  }
  // An empty command means the input ended, and act() is then not called, so nothing more is
  // saved.
  return command && act(*command);
}

bool Interview::act(const Command& command) {
  switch (command.kind) {
    // ask() handles redisplays itself, so what arrives here is an accepted answer that the page
    // has already put in the sheet.
    case CommandKind::Answer:
    case CommandKind::Redisplay:
      return autosaveAndAdvance();
    case CommandKind::Restart: {
      out_ << say(kRestartNotice);
      // The answers are kept in a backup first; without one, no restart.
      const RestartOutcome outcome = store_.setAsideForRestart(sheet_);
      out_ << backupNotices(outcome.backups, command_, edition_);
      // Only Done clears the sheet. The two refusals leave sheet and position alone, so the same
      // question is asked again.
      switch (outcome.result) {
        case RestartResult::Done:
          freshStart();
          break;
        case RestartResult::NoBackup:
          out_ << say(kRestartRefused);
          break;
        case RestartResult::SaveFileStays:
          out_ << say(kRestartBlocked);
          break;
      }
      return true;
    }
    case CommandKind::ShowResults:
      return showResults();
    case CommandKind::Exit:
      // Exit does not end the program. It leads to the wait after the results, which stops the
      // loop only at the end of input.
      return reviewWait();
    case CommandKind::EndOfPart:
      // Saved as after an answer, then at the part's last question.
      saveNow();
      // The time stays as it is, so in the present pass of part 3 this is the last present
      // question, not the last past one.
      pos_.index = kPartSizes[static_cast<std::size_t>(pos_.part)] - 1;
      return true;
    case CommandKind::Move:
      move(command.argument);
      return true;
    case CommandKind::Goto:
      // Questions are numbered from 1 on screen and from 0 here. Widening before the subtraction
      // keeps the lowest int from overflowing.
      moveTo(static_cast<long long>(command.argument) - 1);
      return true;
    case CommandKind::GotoPart:
      pos_.part = command.argument;
      startPart();
      return true;
    case CommandKind::Latest:
      // With a gap left, the position has just moved to it and the interview goes on; results are
      // shown only for a complete sheet.
      return !findFirstUnanswered(sheet_, pos_) || showResults();
  }
  return true;
}

void Interview::move(int by) {
  // 64-bit sum: a huge count cannot overflow.
  const long long target = static_cast<long long>(pos_.index) + by;
  // Only a target of exactly -1 crosses into the pass before. From index 1, back 2 gives -1 and
  // lands on the previous pass's last question, while back 3 gives -2 and is clamped to the first
  // question with an error. Part 1 has nothing before it, so there -1 is clamped too.
  if (target != -1 || pos_.part < 2) {
    moveTo(target);
    return;
  }
  // One back from the first question: the last question of the pass before.
  if (pos_.time == Time::Past) {
    pos_.time = Time::Present;
  } else {
    --pos_.part;
    pos_.time = pos_.part >= 3 ? Time::Past : Time::Present;
  }
  // Read after the part has changed, since the size needed is that of the pass just entered.
  pos_.index = kPartSizes[static_cast<std::size_t>(pos_.part)] - 1;
}

void Interview::moveTo(long long index) {
  // The size is that of one pass: part 3 has 13 places for the present and the same 13 for the
  // past.
  const int size = kPartSizes[static_cast<std::size_t>(pos_.part)];
  if (index < 0) {
    out_ << say(kBeforeFirstQuestion);
    pos_.index = 0;
  } else if (index >= size) {
    out_ << fill(say(kAfterLastQuestion), {number(size)});
    pos_.index = size - 1;
  } else {
    pos_.index = static_cast<int>(index);
  }
}

void Interview::saveNow() {
  const SaveOutcome outcome = store_.save(sheet_);
  out_ << backupNotices(outcome.backups, command_, edition_);
  // A failure does not stop the interview. The answers stay in the sheet, and the next save writes
  // the whole sheet again.
  if (!outcome.saved) out_ << fill(say(kAutosaveFailed), {kSaveFileName});
}

bool Interview::autosaveAndAdvance() {
  saveNow();
  ++pos_.index;
  if (pos_.index < kPartSizes[static_cast<std::size_t>(pos_.part)]) return true;
  // The past pass starts without startPart(), so no heading or introduction is repeated between
  // the two passes.
  if (pos_.part >= 3 && pos_.time == Time::Present) {
    pos_.time = Time::Past;
    pos_.index = 0;
  } else if (pos_.part < 4) {
    ++pos_.part;
    startPart();
  } else {
    // The index is one past the last question here. The search for a gap must put the position
    // back on a question before another page is asked.
    return endOfQuestionnaire();
  }
  return true;
}

bool Interview::endOfQuestionnaire() {
  if (findFirstUnanswered(sheet_, pos_)) return showResults();
  out_ << say(kUnfinishedNotice);
  return true;
}

bool Interview::showResults() {
  deliverResults(sheet_, platform_, store_, out_, edition_);
  return reviewWait();
}

bool Interview::reviewWait() {
  out_ << "\n";
  console_->writeParagraph(kReviewPrompt);
  // A command here does its own work (help, the info toggle), but moves nothing.
  if (!readTyped()) return false;
  // The position is worked out afresh from the sheet, so leaving at statement 7 with statement 2
  // unanswered comes back to statement 2. The result is ignored because the interview goes on
  // either way.
  findFirstUnanswered(sheet_, pos_);
  return true;
}

std::optional<Interview::Typed> Interview::readTyped() {
  // The prompt has no line end, so without a flush it could stay in the buffer while the program
  // waits.
  out_.flush();
  std::optional<TypedLine> line = readLine(in_);
  if (!line) return std::nullopt;
  // A cut line is still used: what was kept goes on to be interpreted like any other.
  if (line->cut) out_ << fill(say(kAnswerTooLong), {std::to_string(kMaxAnswerBytes)});
  const Interpretation interpreted = interpretLine(line->text, sheet_, rng_, edition_);
  writeNotice(interpreted.notice, *console_);
  return Typed{std::move(line->text), interpreted.command};
}

template <class Take>
std::optional<Command> Interview::ask(const std::string& prompt, Take take) {
  for (;;) {
    out_ << prompt;
    const std::optional<Typed> typed = readTyped();
    if (!typed) return std::nullopt;
    // Repeats only the prompt, not the page's header and lists, which the caller printed before.
    if (typed->command.kind == CommandKind::Redisplay) continue;
    // The order matters: take() stores what it accepts, so it must not see a line that was a
    // command. If it refuses, it has printed the reason and the prompt comes again.
    if (typed->command.kind != CommandKind::Answer || take(typed->line)) return typed->command;
  }
}

std::optional<Command> Interview::askIntroQuestion(int index) {
  std::string& stored = sheet_.introAnswers[static_cast<std::size_t>(index)];
  out_ << fill(say(kIntroHeader), {number(index + 1), number(kIntroCount)});
  if (!stored.empty()) out_ << fill(say(kIntroAnsweredBefore), {stored});
  const std::string prompt = fill(say(kIntroPrompt), {say(introPrompts[static_cast<std::size_t>(index)])});
  // `stored` refers into the sheet, so accepting a line changes the answer at once. A line left
  // empty keeps an earlier answer and is refused when there is none; spaces alone count as an
  // answer.
  const std::optional<Command> command = ask(prompt, [&](const std::string& line) {
    // A line of nothing but markup characters is no answer.
    std::string answer = withoutMarkup(line);
    if (!answer.empty()) {
      stored = std::move(answer);
    } else if (stored.empty()) {
      out_ << say(kIntroEmpty);
      return false;
    } else {
      out_ << fill(say(kIntroRetain), {stored});
    }
    return true;
  });
  if (command && command->kind == CommandKind::Answer) out_ << "\n";
  return command;
}

std::optional<Command> Interview::askStatement(int index) {
  const StatementInfo& info = statements[static_cast<std::size_t>(index)];
  AnswerPair& answer = sheet_.statementAnswers[static_cast<std::size_t>(index)];
  out_ << fill(say(kStatementHeader), {number(index + 1), number(kStatementCount)});
  printPromptText(out_, say(info.text), false);
  if (sheet_.infoMode) {
    out_ << fill(say(kInfoLine),
                 {number(info.ray), typeLetter(info), generalSuffix(info),
                  say(info.reversed ? kWordReversed : kWordPlain), say(info.skipped ? kWordSkipped : kWordScored)});
  }
  out_ << say(kScaleLead);
  for (int v = 1; v <= kScaleMax; ++v) {
    out_ << "  " << v << ") " << abbreviation(v) << ": " << say(scaleLabels[static_cast<std::size_t>(v)]) << ".\n";
  }
  auto inScale = [](int v) { return v >= 1 && v <= kScaleMax; };
  for (Time t : {Time::Present, Time::Past}) {
    // Zero stands for unanswered, both here and in the rankings.
    int& stored = answer.at(t);
    if (stored != 0) out_ << fill(say(kStatementAnsweredBefore), {number(stored), abbreviation(stored)});
    bool bothTimes = false;
    const std::string prompt = fill(say(kStatementPrompt), {say(timeWords(t)), number(kScaleMax)});
    const std::optional<Command> command = ask(prompt, [&](const std::string& line) {
      if (line.empty() && stored != 0) {
        out_ << fill(say(kStatementRetain), {number(stored), abbreviation(stored)});
        return true;
      }
      const int n = leadingInteger(line);
      // 34 splits into 3 and 4 and answers both times. 70 fails on its 0, a single 5 gives 0 and 5
      // and falls through to the plain check, and 345 fails on 34. In the past pass no splitting
      // is tried, so 34 is refused.
      if (t == Time::Present && inScale(n / 10) && inScale(n % 10)) {
        // Two digits answer the present and the past at once.
        answer.present = n / 10;
        answer.past = n % 10;
        out_ << fill(say(kShortcutNotice), {number(answer.present), abbreviation(answer.present), number(answer.past),
                                            abbreviation(answer.past)});
        bothTimes = true;
        return true;
      }
      if (inScale(n)) {
        stored = n;
        return true;
      }
      out_ << fill(say(kAnswerError), {number(kScaleMax)});
      return false;
    });
    // A command typed at the past prompt leaves the page with the present value already in the
    // sheet, but not yet saved.
    if (!command || command->kind != CommandKind::Answer) return command;
    if (bothTimes) break;
  }
  out_ << "\n";
  // A default Command counts as an answer, so act() saves once for the pair and advances.
  return Command{};
}

std::optional<Command> Interview::askRanking(int index, Time time, bool aspirationsPage) {
  const RankingPage& page = aspirationsPage ? kAspirationPage : kTraitPage;
  std::span<AnswerPair> ranks =
      aspirationsPage ? std::span<AnswerPair>(sheet_.aspirationRanks) : std::span<AnswerPair>(sheet_.traitRanks);
  const int positions = static_cast<int>(ranks.size());
  // Items are numbered from 1 on screen and in the sheet, hence the shift.
  auto itemText = [&](int item) { return say(page.table[static_cast<std::size_t>(item - 1)].text); };

  out_ << fill(say(page.header), {number(index + 1), number(positions)});
  if (index > 0) {
    out_ << say(page.rankedHeading);
    for (int k = 0; k < index; ++k) {
      const int v = ranks[static_cast<std::size_t>(k)].at(time);
      // An earlier place can be empty after a jump such as goto 5, and is then left out of the
      // list.
      if (v >= 1) printPromptText(out_, strprintf("#%d (%d): ", k + 1, v) + itemText(v), true);
    }
    out_ << say(page.unrankedHeading);
  }
  for (int i = 1; i <= page.items; ++i) {
    // The place being asked does not count as taken, so its own stored item stays on offer and can
    // be typed again.
    if (!isRankTaken(ranks, index, i, time)) printPromptText(out_, strprintf("%d: ", i) + itemText(i), true);
  }
  int& stored = ranks[static_cast<std::size_t>(index)].at(time);
  if (stored != 0) out_ << fill(say(page.answeredBefore), {number(stored)});
  const std::string prompt = fill(say(page.prompt), {say(timeWords(time)), number(page.items)});
  const std::optional<Command> command = ask(prompt, [&](const std::string& line) {
    if (line.empty() && stored != 0) {
      out_ << fill(say(page.retain), {number(stored)});
      return true;
    }
    const int n = leadingInteger(line);
    if (n < 1 || n > page.items) {
      out_ << fill(say(page.outOfRange), {number(page.items)});
    } else if (isRankTaken(ranks, index, n, time)) {
      out_ << fill(say(page.taken), {number(n)});
    } else {
      stored = n;
      return true;
    }
    return false;
  });
  if (command && command->kind == CommandKind::Answer) out_ << "\n";
  return command;
}

int cannotGoOn(std::ostream& out, Edition edition) {
  // The text comes straight from the literal, and status 0 matches a normal end.
  out << kCannotGoOn(edition);
  out.flush();
  return 0;
}

int run(const std::vector<std::string>& args, Platform& platform, std::istream& in, std::ostream& out, Edition edition,
        std::string command) {
  Interview interview(platform, in, out, edition, std::move(command));
  return interview.run(args);
}

}  // namespace kav3
