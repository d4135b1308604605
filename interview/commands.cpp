/*
 * Turns one typed line into a command for the interview and a notice for the console, and words
 * that notice. interpretLine tries the plain words first and passes "~" lines to interpretHidden;
 * a line that matches nothing comes back as an empty Interpretation, which means an answer. The
 * info toggle and the fills change the caller's sheet at once, while navigation is only returned
 * for the caller to carry out.
 */
#include "interview/commands.h"

#include <algorithm>
#include <climits>

#include "common/format.h"
#include "interview/literals.h"

namespace kav3 {

int RandomGenerator::next() {
  // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. From seed 1 the state
  // becomes 214013 + 2531011 = 2745024, and its bits from 16 up give 41.
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7fffu);
}

// Multiplies before dividing, so that the 14 bits kept scale to 0..n-1: 8192 with n = 7 gives
// 57344 / 16384 = 3. The product must fit an int, which limits n to about 131000.
int RandomGenerator::below(int n) { return n * (next() % 16384) / 16384; }

int leadingInteger(std::string_view text) {
  std::size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Capped one above INT_MAX so that a minus sign can still reach INT_MIN. Capping in each round
    // also keeps the next multiplication by 10 within long long.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

namespace {

void copySamples(AnswerSheet& sheet, Edition edition) {
  for (int i = 0; i < kIntroCount; ++i) sheet.introAnswers[i] = std::string(sampleAnswers[i](edition));
}

// Redraws until the value is free for that time, so items must be at least N or the loop finds no
// free value and does not end. Each redraw uses up a generator step and shifts the values after
// it.
template <std::size_t N>
void drawDistinctRanks(std::array<AnswerPair, N>& ranks, int items, RandomGenerator& rng) {
  for (int j = 0; j < static_cast<int>(N); ++j) {
    for (Time t : {Time::Present, Time::Past}) {
      int value;
      do {
        value = rng.below(items) + 1;
      } while (isRankTaken(ranks, j, value, t));
      ranks[j].at(t) = value;
    }
  }
}

// Only the second character selects the command, so the caller must pass at least two.
Interpretation interpretHidden(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, Edition edition) {
  switch (line[1]) {
    case 'i':
      sheet.infoMode = !sheet.infoMode;
      return {{CommandKind::Redisplay}, {sheet.infoMode ? NoticeKind::InfoOn : NoticeKind::InfoOff}};
    case 'z':
      return {{CommandKind::EndOfPart}, {NoticeKind::EndOfPart}};
    case 'f':
      return {{CommandKind::ShowResults}, {NoticeKind::Results}};
    case 'x':
      return {{CommandKind::Exit}, {NoticeKind::Exit}};
    case '?':
      // "~?" alone goes on from the generator's current state; "~?42" restarts the sequence, and
      // text without a number seeds 0.
      if (line.size() > 2) rng.seed(static_cast<std::uint32_t>(leadingInteger(line.substr(2))));
      randomFill(sheet, rng, edition);
      return {{CommandKind::Redisplay}, {NoticeKind::RandomFill}};
    case '/': {
      // Reads one character, not a whole number: "~/55" means 5. The unsigned cast makes bytes
      // above 127 large, so they clamp to the top and not to 1.
      int value = line.size() > 2 ? static_cast<unsigned char>(line[2]) - '0' : 0;
      value = value < 1 ? 1 : value > kScaleMax ? kScaleMax : value;
      fixedFill(sheet, value, edition);
      return {{CommandKind::Redisplay}, {NoticeKind::FixedFill, value}};
    }
    default:
      return {};
  }
}

}  // namespace

void randomFill(AnswerSheet& sheet, RandomGenerator& rng, Edition edition) {
  copySamples(sheet, edition);
  for (AnswerPair& p : sheet.statementAnswers) {
    // Present is drawn before past in a statement of its own; swapping them changes the sheet that
    // a seed gives.
    p.present = rng.below(kScaleMax) + 1;
    p.past = rng.below(kScaleMax) + 1;
  }
  drawDistinctRanks(sheet.aspirationRanks, kAspirationCount, rng);
  drawDistinctRanks(sheet.traitRanks, kTraitCount, rng);
}

void fixedFill(AnswerSheet& sheet, int value, Edition edition) {
  copySamples(sheet, edition);
  sheet.statementAnswers.fill({value, value});
  // Present counts down from the top and past counts up from 1, so no rank repeats within one
  // time.
  for (int j = 0; j < kAspirationRankCount; ++j) sheet.aspirationRanks[j] = {kAspirationCount - j, j + 1};
  for (int j = 0; j < kTraitRankCount; ++j) sheet.traitRanks[j] = {kTraitCount - j, j + 1};
}

Interpretation interpretLine(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, Edition edition) {
  // A prefix word is a command alone, or followed by a blank, a digit, or a
  // sign and a digit ("back 7", "back7", "back-3", "next +2"), so that an
  // answer such as "backend developer", "partner" or "part-time" is kept.
  auto startsWith = [&](std::string_view word) {
    if (line.substr(0, word.size()) != word) return false;
    const std::string_view rest = line.substr(word.size());
    const auto digit = [&](std::size_t i) { return i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; };
    return rest.empty() || rest[0] == ' ' || rest[0] == '\t' || digit(0) ||
           ((rest[0] == '+' || rest[0] == '-') && digit(1));
  };
  // The prefix words all have four letters, hence the fixed offset; a longer word would need its
  // own.
  auto argument = [&] { return line.size() > 4 ? leadingInteger(line.substr(4)) : 0; };

  if (line == "help") return {{CommandKind::Redisplay}, {NoticeKind::Help}};
  if (startsWith("undo") || startsWith("back")) {
    // A missing, zero or negative number becomes 1, which also keeps -n from overflowing. No upper
    // limit is applied here, so the count can be as large as INT_MAX.
    const int n = std::max(argument(), 1);
    return {{CommandKind::Move, -n}, {NoticeKind::Back, n}};
  }
  if (startsWith("next")) {
    const int n = std::max(argument(), 1);
    return {{CommandKind::Move, n}, {NoticeKind::Next, n}};
  }
  if (startsWith("goto")) {
    const int n = std::max(argument(), 1);
    return {{CommandKind::Goto, n}, {NoticeKind::Goto, n}};
  }
  if (startsWith("part")) {
    const int n = std::max(argument(), 1);
    return {{CommandKind::GotoPart, n}, {NoticeKind::Part, n}};
  }
  if (line == "latest") return {{CommandKind::Latest}, {NoticeKind::Latest}};
  // The interview says whether it restarts: not at the review wait.
  if (line == "restart") return {{CommandKind::Restart}, {}};
  if (line.size() >= 2 && line[0] == '~') return interpretHidden(line, sheet, rng, edition);
  return {};
}

void writeNotice(const Notice& notice, OutputWriter& console) {
  std::ostream& out = console.stream();
  const std::string number = std::to_string(notice.number);
  // There is no default, so a kind added without a case writes nothing.
  switch (notice.kind) {
    case NoticeKind::None:
      break;
    case NoticeKind::Help:
      out << "\n";
      console.writeParagraph(kHelpParagraph);
      out << console(kHelpCommands);
      break;
    case NoticeKind::Back:
      out << (notice.number >= 2 ? fill(console(kBackMany), {number}) : console(kBackOne));
      break;
    case NoticeKind::Next:
      out << (notice.number >= 2 ? fill(console(kNextMany), {number}) : console(kNextOne));
      break;
    case NoticeKind::Goto:
      out << fill(console(kGotoNotice), {number});
      break;
    case NoticeKind::Part:
      out << fill(console(kPartNotice), {number});
      break;
    case NoticeKind::Latest:
      out << console(kLatestNotice);
      break;
    case NoticeKind::InfoOn:
    case NoticeKind::InfoOff:
      out << fill(console(kInfoNotice), {notice.kind == NoticeKind::InfoOn ? "ON" : "OFF"});
      break;
    case NoticeKind::EndOfPart:
      out << console(kEndOfPartNotice);
      break;
    case NoticeKind::Results:
      out << console(kResultsNotice);
      break;
    case NoticeKind::Exit:
      out << console(kExitNotice);
      break;
    case NoticeKind::RandomFill:
      out << console(kRandomFillNotice);
      break;
    case NoticeKind::FixedFill:
      out << fill(console(kFixedFillNotice), {number});
      break;
  }
}

}  // namespace kav3
