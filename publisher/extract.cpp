#include "publisher/extract.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "common/bytes.h"
#include "common/line_cursor.h"
#include "content/content.h"

namespace kav3 {
namespace {

constexpr std::size_t kRunLength = std::size_t{2} * kStatementCount;  // 282 answer digits
// The report's e-mail block breaks the run after every 39 pairs.
constexpr std::array<std::size_t, 4> kWrappedRun = {78, 78, 78, 48};
constexpr std::size_t kRankNumbers = std::size_t{2} * (kAspirationRankCount + kTraitRankCount);  // 36
// Longer than any line loadSheet keeps (an answer is cut at 509 bytes), so
// cutting here changes nothing it loads.
constexpr std::size_t kMaxKeptLine = 1024;
constexpr std::size_t kLayoutRoom = 2048;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines of `data` (see LineCursor); with a quote depth, only lines with
// that many "> " marks are read, without them: the first line with fewer
// ends the text. A copy remembers its place, so lines can be looked ahead.
class QuotedLineCursor {
 public:
  explicit QuotedLineCursor(std::string_view data, int depth = 0) : lines_(data), depth_(depth) {}

  bool next(std::string_view& line) {
    LineCursor ahead = lines_;
    std::string_view read;
    if (ended_ || !ahead.next(read)) return false;
    if (depth_ > 0 && quoteDepth(read) < depth_) {
      ended_ = true;
      return false;
    }
    lines_ = ahead;
    line = unquoted(read, depth_);
    return true;
  }

  // The same place, reading lines quoted `depth` times.
  QuotedLineCursor withDepth(int depth) const {
    QuotedLineCursor c = *this;
    c.depth_ = depth;
    return c;
  }

  // The "> " marks of a quoted reply: ">" each, a space after each allowed.
  static int quoteDepth(std::string_view line) {
    int depth = 0;
    for (std::size_t i = 0; i < line.size() && line[i] == '>'; ++depth) {
      ++i;
      if (i < line.size() && line[i] == ' ') ++i;
    }
    return depth;
  }

  static std::string_view unquoted(std::string_view line, int depth) {
    for (int d = 0; d < depth; ++d) {
      line.remove_prefix(1);
      if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    }
    return line;
  }

 private:
  LineCursor lines_;
  int depth_ = 0;
  bool ended_ = false;
};

// The digits of a line of answer digits, without the blanks a mail program
// may leave at its end (a soft line break); empty for any other line.
std::string_view digitsOf(std::string_view line) {
  const std::size_t end = line.find_last_not_of(" \t");
  if (end == std::string_view::npos) return {};
  line = line.substr(0, end + 1);
  return allBytesIn(line, '0', '9') ? line : std::string_view();
}

// The lines after the cursor hold the answer digits broken over several
// lines: by the report's e-mail block, or by a mail program.
bool opensSplitRun(QuotedLineCursor cursor) {
  std::string_view first;
  std::string_view second;
  return cursor.next(first) && cursor.next(second) && !digitsOf(first).empty() && digitsOf(first).size() < kRunLength &&
         !digitsOf(second).empty();
}

// The line after the cursor starts a run of answer digits where nothing else
// tells where the layout stands: one line of 282 digits, or the 78/78/78/48
// lines of the report's e-mail block.
bool opensRun(QuotedLineCursor cursor) {
  std::string_view line;
  if (!cursor.next(line)) return false;
  if (digitsOf(line).size() == kRunLength) return true;
  for (std::size_t i = 0; i < kWrappedRun.size(); ++i) {
    if (digitsOf(line).size() != kWrappedRun[i]) return false;
    if (i + 1 < kWrappedRun.size() && !cursor.next(line)) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view line) {
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) line.remove_prefix(kByteOrderMark.size());
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

bool isSaveFile(std::string_view data) {
  QuotedLineCursor cursor(data);
  std::string_view line;
  if (!cursor.next(line)) return false;
  const bool versionFirst = line == kVersionDate;
  for (int i = 0; i < kIntroCount; ++i) {
    if (!cursor.next(line)) return versionFirst;
  }
  // Answer digits over several lines come from a message (the report's
  // e-mail block pasted, or a mail program's line breaks); kav3 itself
  // cannot load that form.
  if (opensSplitRun(cursor)) return false;
  return versionFirst || (cursor.next(line) && line.size() == kRunLength && !digitsOf(line).empty());
}

// The numbers of a line of rank numbers: digits and blanks only; false for
// any other line. Each number is appended to `numbers` while it has room.
bool rankNumbers(std::string_view line, std::vector<int>& numbers, std::size_t room) {
  // Plain loops: find_first_not_of would search its set once per byte.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (std::all_of(line.begin(), line.end(), blank)) return false;
  if (!std::all_of(line.begin(), line.end(), [&](char c) { return blank(c) || digit(c); })) return false;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] < '0' || line[i] > '9') {
      ++i;
      continue;
    }
    int value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
      value = std::min(value * 10 + (line[i] - '0'), 1000);
    if (numbers.size() < room)
      numbers.push_back(value);
    else
      numbers.push_back(-1);  // one too many: marks the excess
  }
  return true;
}

void appendLine(std::string& out, std::string_view line) {
  out.append(line.substr(0, kMaxKeptLine));
  out += '\n';
}

// The answer digits from the cursor on: lines of digits, joined until the
// run is whole. A line that would go past it means the lines are not the
// ones kav3 sent.
LayoutProblem readRun(QuotedLineCursor& cursor, std::string& run) {
  std::string_view line;
  run.clear();
  while (run.size() < kRunLength) {
    QuotedLineCursor peek = cursor;
    if (!peek.next(line)) return LayoutProblem::Truncated;
    const std::string_view digits = digitsOf(line);
    if (digits.empty()) return LayoutProblem::Digits;
    cursor = peek;
    run.append(digits.substr(0, kRunLength + 1 - run.size()));
  }
  if (run.size() != kRunLength || !allBytesIn(run, '0', '7')) {
    return LayoutProblem::Digits;
  }
  return LayoutProblem::None;
}

// Where the digits are not found right after the 27 answers, but a little
// later, an answer was wrapped over more lines.
bool runFollowsSoon(QuotedLineCursor cursor) {
  std::string run;
  std::string_view line;
  for (int skipped = 0; skipped < kIntroCount && cursor.next(line); ++skipped) {
    QuotedLineCursor at = cursor;
    if (readRun(at, run) == LayoutProblem::None) return true;
  }
  return false;
}

// The rest of the layout after its introductory answers, checked: the
// answer digits and the rank lines.
void rebuildTail(QuotedLineCursor& cursor, ExtractedLayout& result) {
  std::string& out = result.layout;
  std::string run;
  const QuotedLineCursor afterIntro = cursor;
  result.problem = readRun(cursor, run);
  if (result.problem == LayoutProblem::Digits && runFollowsSoon(afterIntro)) result.problem = LayoutProblem::IntroLines;
  if (result.problem != LayoutProblem::None) return;
  out += run;
  out += '\n';

  std::vector<int> numbers;
  numbers.reserve(kRankNumbers + 1);
  std::string_view line;
  while (numbers.size() < kRankNumbers) {
    if (!cursor.next(line)) {
      result.problem = LayoutProblem::Truncated;
      return;
    }
    if (!rankNumbers(line, numbers, kRankNumbers)) break;
    appendLine(out, line);
  }
  bool inRange = numbers.size() == kRankNumbers;
  for (std::size_t i = 0; inRange && i < numbers.size(); ++i) {
    const int high = i < std::size_t{2} * kAspirationRankCount ? kAspirationCount : kTraitCount;
    inRange = numbers[i] >= 0 && numbers[i] <= high;
  }
  if (!inRange) result.problem = LayoutProblem::Ranks;
}

}  // namespace

ExtractedLayout extractLayout(std::string_view data) {
  if (isSaveFile(data)) return {InputKind::SaveFile, {}, LayoutProblem::None};
  return extractMailLayout(data);
}

ExtractedLayout extractMailLayout(std::string_view data) {
  ExtractedLayout result;
  // Room for a layout as kav3 sends it (about 1.2 KB), made once rather
  // than grown line by line.
  result.layout.reserve(kLayoutRoom);

  // Whichever comes first: a line that reads the version date, or a run of
  // answer digits with 27 lines before it (the version line lost), kept in a
  // ring of the last 27 lines seen.
  std::array<std::string_view, kIntroCount> recent{};
  std::size_t seen = 0;
  std::string_view line;
  for (QuotedLineCursor cursor(data);;) {
    if (seen >= recent.size() && opensRun(cursor)) {
      result.kind = InputKind::MailBody;
      appendLine(result.layout, kVersionDate);
      for (std::size_t i = 0; i < recent.size(); ++i) appendLine(result.layout, recent[(seen + i) % recent.size()]);
      rebuildTail(cursor, result);
      return result;
    }
    QuotedLineCursor here = cursor;
    if (!cursor.next(line)) break;
    const int depth = QuotedLineCursor::quoteDepth(line);
    if (trimmed(QuotedLineCursor::unquoted(line, depth)) == kVersionDate) {
      // The layout's lines are those quoted as deeply as its version line.
      QuotedLineCursor quoted = here.withDepth(depth);
      quoted.next(line);
      result.kind = InputKind::MailBody;
      appendLine(result.layout, kVersionDate);
      for (int i = 0; i < kIntroCount; ++i) {
        if (!quoted.next(line)) {
          result.problem = LayoutProblem::Truncated;
          return result;
        }
        appendLine(result.layout, line);
      }
      rebuildTail(quoted, result);
      return result;
    }
    recent[seen++ % recent.size()] = line;
  }
  result.kind = data.find('\0') == std::string_view::npos ? InputKind::Foreign : InputKind::Binary;
  return result;
}

}  // namespace kav3
