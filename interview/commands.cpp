#include "interview/commands.h"

#include <algorithm>
#include <climits>

#include "common/format.h"
#include "interview/literals.h"

namespace kav3 {

int RandomGenerator::next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7fffu);
}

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

void printHelp(OutputWriter& console) {
  std::ostream& out = console.stream();
  out << "\n";
  console.writeParagraph(kHelpParagraph);
  out << console(kHelpCommands);
}

Command interpretHidden(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, const OutputWriter& console) {
  std::ostream& out = console.stream();
  switch (line[1]) {
    case 'i':
      sheet.infoMode = !sheet.infoMode;
      out << fill(console(kInfoNotice), {sheet.infoMode ? "ON" : "OFF"});
      return {CommandKind::Redisplay};
    case 'z':
      out << console(kEndOfPartNotice);
      return {CommandKind::EndOfPart};
    case 'f':
      out << console(kResultsNotice);
      return {CommandKind::ShowResults};
    case 'x':
      out << console(kExitNotice);
      return {CommandKind::Exit};
    case '?':
      if (line.size() > 2) rng.seed(static_cast<std::uint32_t>(leadingInteger(line.substr(2))));
      randomFill(sheet, rng, console.edition());
      out << console(kRandomFillNotice);
      return {CommandKind::Redisplay};
    case '/': {
      int value = line.size() > 2 ? static_cast<unsigned char>(line[2]) - '0' : 0;
      value = value < 1 ? 1 : value > kScaleMax ? kScaleMax : value;
      fixedFill(sheet, value, console.edition());
      out << fill(console(kFixedFillNotice), {std::to_string(value)});
      return {CommandKind::Redisplay};
    }
    default:
      return {CommandKind::Answer};
  }
}

}  // namespace

void randomFill(AnswerSheet& sheet, RandomGenerator& rng, Edition edition) {
  copySamples(sheet, edition);
  for (AnswerPair& p : sheet.statementAnswers) {
    p.present = rng.below(kScaleMax) + 1;
    p.past = rng.below(kScaleMax) + 1;
  }
  drawDistinctRanks(sheet.aspirationRanks, kAspirationCount, rng);
  drawDistinctRanks(sheet.traitRanks, kTraitCount, rng);
}

void fixedFill(AnswerSheet& sheet, int value, Edition edition) {
  copySamples(sheet, edition);
  sheet.statementAnswers.fill({value, value});
  for (int j = 0; j < kAspirationRankCount; ++j) sheet.aspirationRanks[j] = {kAspirationCount - j, j + 1};
  for (int j = 0; j < kTraitRankCount; ++j) sheet.traitRanks[j] = {kTraitCount - j, j + 1};
}

Command interpretLine(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, OutputWriter& console) {
  std::ostream& out = console.stream();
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
  auto argument = [&] { return line.size() > 4 ? leadingInteger(line.substr(4)) : 0; };

  if (line == "help") {
    printHelp(console);
    return {CommandKind::Redisplay};
  }
  if (startsWith("undo") || startsWith("back")) {
    const int n = argument();
    if (n >= 2) {
      out << fill(console(kBackMany), {std::to_string(n)});
      return {CommandKind::Move, -n};
    }
    out << console(kBackOne);
    return {CommandKind::Move, -1};
  }
  if (startsWith("next")) {
    const int n = argument();
    if (n >= 2) {
      out << fill(console(kNextMany), {std::to_string(n)});
      return {CommandKind::Move, n};
    }
    out << console(kNextOne);
    return {CommandKind::Move, 1};
  }
  if (startsWith("goto")) {
    const int n = std::max(argument(), 1);
    out << fill(console(kGotoNotice), {std::to_string(n)});
    return {CommandKind::Goto, n};
  }
  if (startsWith("part")) {
    const int n = std::max(argument(), 1);
    out << fill(console(kPartNotice), {std::to_string(n)});
    return {CommandKind::GotoPart, n};
  }
  if (line == "latest") {
    out << console(kLatestNotice);
    return {CommandKind::Latest};
  }
  // The interview says whether it restarts: not at the review wait.
  if (line == "restart") return {CommandKind::Restart};
  if (line.size() >= 2 && line[0] == '~') return interpretHidden(line, sheet, rng, console);
  return {CommandKind::Answer};
}

}  // namespace kav3
