#include "interview/interview.h"

#include <array>
#include <climits>
#include <exception>
#include <optional>

#include "common/format.h"
#include "interview/line_reader.h"
#include "interview/listing.h"
#include "interview/literals.h"
#include "interview/prompt_text.h"
#include "interview/usage.h"
#include "report/deliver.h"
#include "savefile/save_store.h"
#include "savefile/savefile.h"
#include "settings.h"

namespace kav3 {

namespace {

// Thrown when standard input ends: the program then stops at once, with
// nothing more printed or saved.
struct EndOfInput {};

constexpr std::array<Text, 5> kPartTitles = {Text(), kPart1Title, kPart2Title, kPart3Title, kPart4Title};

// The literals of the two ranking pages.
struct RankingPage {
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

Interview::Interview(Platform& platform, std::istream& in, std::ostream& out, Edition edition)
    : platform_(platform),
      in_(in),
      out_(out),
      edition_(edition),
      console_(out, edition),
      store_(platform, out, edition) {}

int Interview::run(const std::vector<std::string>& args) {
  try {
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
    // saves left behind.
    for (const std::string_view file : {kSaveFileName, kTextReportFileName, kHtmlReportFileName}) {
      platform_.removeStaleTemporaries(std::string(file));
    }
    if (named) {
      loadSheet(*named, sheet_, out_, edition_);
      if (store_.unreadable()) out_ << say(kSaveFileUnreadable);
      resume();
    } else {
      freshStart();
    }
    for (;;) questionStep();
  } catch (const EndOfInput&) {
  } catch (const std::exception&) {
    // Out of memory or another resource: the answers stand as last saved.
    return cannotGoOn(out_, edition_);
  }
  out_.flush();
  return 0;
}

void Interview::answerArgument(const std::string& arg) {
  if (arg == "--help" || arg == "-h") {
    printUsage(out_, edition_);
  } else if (arg == "--version") {
    printVersion(out_, edition_);
  } else {
    printContentListing(out_, edition_);
  }
  out_.flush();
}

void Interview::freshStart() {
  clearSheet(sheet_);
  out_ << say(kWelcome) << say(kCreditRights)
       << fill(say(kCreditRelease), {say(kVersionDateShown), settings::kContactEmail})
       << fill(say(kCreditTranslation), {settings::kPublisherUrl});
  console_.writeParagraphGap(kInstructions);
  if (const auto data = store_.load()) {
    loadSheet(*data, sheet_, out_, edition_);
    resume();
    return;
  }
  if (store_.unreadable()) out_ << say(kSaveFileUnreadable);
  pos_.part = 1;
  startPart();
}

void Interview::resume() {
  if (findFirstUnanswered(sheet_, pos_)) {
    out_ << say(kCompletedNotice);
    startPart();
  } else {
    out_ << say(kInProgressNotice);
  }
}

void Interview::startPart() {
  if (pos_.part > 4) {
    out_ << say(kBeyondPart4);
    pos_.part = 4;
  }
  console_.writeHeading(kPartTitles[static_cast<std::size_t>(pos_.part)]);
  if (pos_.part == 3) console_.writeParagraphGap(part3Introduction);
  if (pos_.part == 4) console_.writeParagraphGap(part4Introduction);
  pos_.time = Time::Present;
  pos_.index = 0;
}

void Interview::questionStep() {
  const int size = kPartSizes[static_cast<std::size_t>(pos_.part)];
  if (pos_.index < 0) {
    out_ << say(kBeforeFirstQuestion);
    pos_.index = 0;
  }
  if (pos_.index >= size) {
    out_ << fill(say(kAfterLastQuestion), {number(size)});
    pos_.index = size - 1;
  }
  InputCode code;
  switch (pos_.part) {
    case 1:
      code = askIntroQuestion(pos_.index);
      break;
    case 2:
      code = askStatement(pos_.index);
      break;
    case 3:
      code = askRanking(pos_.index, pos_.time, true);
      break;
    default:
      code = askRanking(pos_.index, pos_.time, false);
      break;
  }
  act(code);
}

void Interview::act(InputCode code) {
  const int size = kPartSizes[static_cast<std::size_t>(pos_.part)];
  switch (code) {
    case InputCode::Answer:
    case InputCode::Redisplay:
      autosaveAndAdvance();
      break;
    case InputCode::Restart:
      // The answers are kept in a backup first; without one, no restart.
      if (store_.setAsideForRestart(sheet_)) {
        freshStart();
      } else {
        out_ << say(kRestartRefused);
      }
      break;
    case InputCode::ShowResults:
      showResults();
      break;
    case InputCode::Exit:
      reviewWait();
      break;
    case InputCode::EndOfPart:
      pos_.index = size - 2;
      autosaveAndAdvance();
      break;
    case InputCode::Move: {
      // 64-bit sum: a huge count cannot overflow; anything out of range is
      // clamped by the question step by its sign.
      const long long target = static_cast<long long>(pos_.index) + sheet_.navArgument;
      if (target == -1 && pos_.part >= 2) {
        if (pos_.time == Time::Past) {
          pos_.time = Time::Present;
        } else {
          --pos_.part;
          pos_.time = pos_.part >= 3 ? Time::Past : Time::Present;
        }
        pos_.index = kPartSizes[static_cast<std::size_t>(pos_.part)] - 1;
      } else {
        pos_.index = static_cast<int>(target < -2 ? -2 : target > size ? size : target);
      }
      break;
    }
    case InputCode::Goto:
      pos_.index = sheet_.navArgument;
      break;
    case InputCode::GotoPart:
      pos_.part = sheet_.navArgument;
      startPart();
      break;
    case InputCode::Latest:
      if (findFirstUnanswered(sheet_, pos_)) showResults();
      break;
  }
}

void Interview::saveNow() {
  if (!store_.save(sheet_)) out_ << fill(say(kAutosaveFailed), {kSaveFileName});
}

void Interview::autosaveAndAdvance() {
  saveNow();
  ++pos_.index;
  if (pos_.index < kPartSizes[static_cast<std::size_t>(pos_.part)]) return;
  if (pos_.part >= 3 && pos_.time == Time::Present) {
    pos_.time = Time::Past;
    pos_.index = 0;
  } else if (pos_.part < 4) {
    ++pos_.part;
    startPart();
  } else {
    endOfQuestionnaire();
  }
}

void Interview::endOfQuestionnaire() {
  if (findFirstUnanswered(sheet_, pos_)) {
    showResults();
  } else {
    out_ << say(kUnfinishedNotice);
  }
}

void Interview::showResults() {
  deliverResults(sheet_, platform_, store_, out_, edition_);
  reviewWait();
}

void Interview::reviewWait() {
  out_ << "\n";
  console_.writeParagraph(kReviewPrompt);
  std::string line;
  readAnswerLine(line);  // a command here does its own work, but moves nothing
  findFirstUnanswered(sheet_, pos_);
}

InputCode Interview::readAnswerLine(std::string& line) {
  out_.flush();
  auto read = readLine(in_, out_, edition_);
  if (!read) throw EndOfInput{};
  line = std::move(*read);
  return interpretLine(line, sheet_, rng_, console_);
}

InputCode Interview::askIntroQuestion(int index) {
  std::string& stored = sheet_.introAnswers[static_cast<std::size_t>(index)];
  out_ << fill(say(kIntroHeader), {number(index + 1), number(kIntroCount)});
  if (!stored.empty()) out_ << fill(say(kIntroAnsweredBefore), {stored});
  std::string line;
  for (;;) {
    out_ << fill(say(kIntroPrompt), {say(introPrompts[static_cast<std::size_t>(index)])});
    const InputCode code = readAnswerLine(line);
    if (code == InputCode::Redisplay) continue;
    if (code != InputCode::Answer) return code;
    if (line.empty() && stored.empty()) {
      out_ << say(kIntroEmpty);
      continue;
    }
    break;
  }
  if (!line.empty()) {
    stored = line;
  } else {
    out_ << fill(say(kIntroRetain), {stored});
  }
  console_.writeText("\n");
  return InputCode::Answer;
}

InputCode Interview::askStatement(int index) {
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
    int& stored = answer.at(t);
    if (stored != 0) {
      out_ << fill(say(kStatementAnsweredBefore), {number(stored), abbreviation(stored)});
    }
    std::string line;
    for (;;) {
      out_ << fill(say(kStatementPrompt), {say(timeWords(t)), number(kScaleMax)});
      const InputCode code = readAnswerLine(line);
      if (code == InputCode::Redisplay) continue;
      if (code != InputCode::Answer) return code;
      if (line.empty() && stored != 0) {
        out_ << fill(say(kStatementRetain), {number(stored), abbreviation(stored)});
        break;
      }
      const int n = leadingInteger(line);
      if (t == Time::Present && inScale(n / 10) && inScale(n % 10)) {
        answer.present = n / 10;
        answer.past = n % 10;
        out_ << fill(say(kShortcutNotice), {number(answer.present), abbreviation(answer.present), number(answer.past),
                                            abbreviation(answer.past)});
        console_.writeText("\n");
        return InputCode::Answer;
      }
      if (inScale(n)) {
        stored = n;
        break;
      }
      out_ << fill(say(kAnswerError), {number(kScaleMax)});
    }
  }
  console_.writeText("\n");
  return InputCode::Answer;
}

InputCode Interview::askRanking(int index, Time time, bool aspirationsPage) {
  const RankingPage& page = aspirationsPage ? kAspirationPage : kTraitPage;
  std::span<AnswerPair> ranks =
      aspirationsPage ? std::span<AnswerPair>(sheet_.aspirationRanks) : std::span<AnswerPair>(sheet_.traitRanks);
  const int positions = static_cast<int>(ranks.size());
  auto itemText = [&](int item) { return say(page.table[static_cast<std::size_t>(item - 1)].text); };

  out_ << fill(say(page.header), {number(index + 1), number(positions)});
  if (index > 0) {
    out_ << say(page.rankedHeading);
    for (int k = 0; k < index; ++k) {
      const int v = ranks[static_cast<std::size_t>(k)].at(time);
      if (v >= 1) printPromptText(out_, strprintf("#%d (%d): ", k + 1, v) + std::string(itemText(v)), true);
    }
    out_ << say(page.unrankedHeading);
  }
  for (int i = 1; i <= page.items; ++i) {
    if (!isRankTaken(ranks, index, i, time)) {
      printPromptText(out_, strprintf("%d: ", i) + std::string(itemText(i)), true);
    }
  }
  int& stored = ranks[static_cast<std::size_t>(index)].at(time);
  if (stored != 0) out_ << fill(say(page.answeredBefore), {number(stored)});
  std::string line;
  for (;;) {
    out_ << fill(say(page.prompt), {say(timeWords(time)), number(page.items)});
    const InputCode code = readAnswerLine(line);
    if (code == InputCode::Redisplay) continue;
    if (code != InputCode::Answer) return code;
    if (line.empty() && stored != 0) {
      out_ << fill(say(page.retain), {number(stored)});
      break;
    }
    const int n = leadingInteger(line);
    if (n < 1 || n > page.items) {
      out_ << fill(say(page.outOfRange), {number(page.items)});
    } else if (isRankTaken(ranks, index, n, time)) {
      out_ << fill(say(page.taken), {number(n)});
    } else {
      stored = n;
      break;
    }
  }
  console_.writeText("\n");
  return InputCode::Answer;
}

int cannotGoOn(std::ostream& out, Edition edition) {
  out << kCannotGoOn(edition);
  out.flush();
  return 0;
}

int run(const std::vector<std::string>& args, Platform& platform, std::istream& in, std::ostream& out,
        Edition edition) {
  Interview interview(platform, in, out, edition);
  return interview.run(args);
}

}  // namespace kav3
