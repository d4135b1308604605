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
// The shortest line a run of answer digits begins with: the report's e-mail
// block ends its run with a line of 48; mail programs break lines later.
constexpr std::size_t kShortestRunLine = 48;
constexpr std::size_t kAspirationNumbers = std::size_t{2} * kAspirationRankCount;            // 26
constexpr std::size_t kRankNumbers = kAspirationNumbers + std::size_t{2} * kTraitRankCount;  // 36
// Longer than any line loadSheet keeps (an answer is cut at 509 bytes), so
// cutting here changes nothing it loads.
constexpr std::size_t kMaxKeptLine = 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines of `data` (see LineCursor); with a quote depth, only lines with
// that many "> " marks are read, without them: the first line with fewer
// ends the text. A copy remembers its place, so lines can be looked ahead.
class QuotedLineCursor {
 public:
  explicit QuotedLineCursor(std::string_view data, std::size_t offset = 0) : lines_(data, offset) {}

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

  std::size_t offset() const { return lines_.offset(); }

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

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a line of answer digits, without the blanks a mail program
// may leave at its end (a soft line break); empty for any other line.
std::string_view digitsOf(std::string_view line) {
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return allBytesIn(line, '0', '9') ? line : std::string_view();
}

std::string_view trimmed(std::string_view line) {
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
  return line;
}

// "Ngay 06 thang Tu nam 2021": the version line of some release.
bool hasVersionShape(std::string_view line) {
  const std::size_t month = line.find(" thang ");
  const std::size_t year = line.rfind(" nam ");
  if (!line.starts_with("Ngay ") || month == std::string_view::npos || year == std::string_view::npos) return false;
  const std::string_view day = line.substr(5, month - 5);
  const std::string_view digits = line.substr(year + 5);
  return !day.empty() && allBytesIn(day, '0', '9') && year > month + 6 && digits.size() == 4 &&
         allBytesIn(digits, '0', '9');
}

// Appends the numbers of a line of rank numbers (digits and blanks only,
// not blank) to `numbers`, while it holds no more than one number too
// many; false for any other line. A number too large for any rank is kept
// as 1000.
bool rankNumbers(std::string_view line, std::vector<int>& numbers) {
  if (std::all_of(line.begin(), line.end(), isBlank)) return false;
  if (!std::all_of(line.begin(), line.end(), [](char c) { return isBlank(c) || isDigit(c); })) return false;
  for (std::size_t i = 0; i < line.size();) {
    if (!isDigit(line[i])) {
      ++i;
      continue;
    }
    int value = 0;
    for (; i < line.size() && isDigit(line[i]); ++i) value = std::min(value * 10 + (line[i] - '0'), 1000);
    if (numbers.size() <= kRankNumbers) numbers.push_back(value);
  }
  return true;
}

// 26 aspiration and 10 trait numbers, each in its range.
bool ranksInRange(const std::vector<int>& numbers) {
  if (numbers.size() != kRankNumbers) return false;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int high = i < kAspirationNumbers ? kAspirationCount : kTraitCount;
    if (numbers[i] < 0 || numbers[i] > high) return false;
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
  if (run.size() != kRunLength || !allBytesIn(run, '0', '7')) return LayoutProblem::Digits;
  return LayoutProblem::None;
}

// Whether a whole run of answer digits begins at the cursor.
bool runStartsAt(const QuotedLineCursor& cursor) {
  QuotedLineCursor at = cursor;
  std::string_view line;
  if (!at.next(line) || digitsOf(line).size() < kShortestRunLine) return false;
  at = cursor;
  std::string run;
  return readRun(at, run) == LayoutProblem::None;
}

// Where the digits are not found right after the 27 answers, but a little
// later, an answer was wrapped over more lines.
bool runFollowsSoon(QuotedLineCursor cursor) {
  std::string_view line;
  for (int skipped = 0; skipped < kIntroCount && cursor.next(line); ++skipped) {
    if (runStartsAt(cursor)) return true;
  }
  return false;
}

// The rest of the layout after its introductory answers, checked: the
// answer digits and the rank lines. The cursor is left after the last line
// of the layout.
LayoutProblem rebuildTail(QuotedLineCursor& cursor, std::string& out) {
  std::string run;
  const QuotedLineCursor afterIntro = cursor;
  LayoutProblem problem = readRun(cursor, run);
  if (problem == LayoutProblem::Digits && runFollowsSoon(afterIntro)) problem = LayoutProblem::IntroLines;
  if (problem != LayoutProblem::None) return problem;
  out += run;
  out += '\n';

  std::vector<int> numbers;
  numbers.reserve(kRankNumbers + 1);
  std::string_view line;
  while (numbers.size() < kRankNumbers) {
    QuotedLineCursor peek = cursor;
    if (!peek.next(line)) return LayoutProblem::Truncated;
    if (!rankNumbers(line, numbers)) break;
    cursor = peek;
    appendLine(out, line);
  }
  return ranksInRange(numbers) ? LayoutProblem::None : LayoutProblem::Ranks;
}

// The layout whose version line the cursor has just read.
LayoutProblem rebuildAfterVersion(QuotedLineCursor& cursor, std::string_view version, std::string& out) {
  appendLine(out, version);
  std::string_view line;
  for (int i = 0; i < kIntroCount; ++i) {
    if (!cursor.next(line)) return LayoutProblem::Truncated;
    appendLine(out, line);
  }
  return rebuildTail(cursor, out);
}

struct Found {
  bool found = false;
  ExtractedLayout layout;
  std::size_t end = 0;  // where the text after the layout begins
};

// The first layout of `data` from `offset` on; at offset 0 one without its
// version line is taken when it is the text's first 27 lines.
Found findLayout(std::string_view data, std::size_t offset) {
  Found f;
  f.layout.kind = InputKind::MailBody;
  std::string& out = f.layout.layout;
  QuotedLineCursor cursor(data, offset);
  std::string_view line;
  for (int lines = 0;; ++lines) {
    if (runStartsAt(cursor)) {
      f.found = true;
      if (offset == 0 && lines == kIntroCount) {
        appendLine(out, kVersionDate);
        QuotedLineCursor intro(data);
        for (int i = 0; i < kIntroCount; ++i) {
          intro.next(line);
          appendLine(out, line);
        }
        f.layout.problem = rebuildTail(cursor, out);
      } else {
        std::string run;
        readRun(cursor, run);
        f.layout.problem = LayoutProblem::NoVersionLine;
      }
      f.end = cursor.offset();
      return f;
    }
    const QuotedLineCursor here = cursor;
    if (!cursor.next(line)) return f;
    const int depth = QuotedLineCursor::quoteDepth(line);
    if (trimmed(QuotedLineCursor::unquoted(line, depth)) == kVersionDate) {
      f.found = true;
      QuotedLineCursor quoted = here.withDepth(depth);
      quoted.next(line);
      f.layout.problem = rebuildAfterVersion(quoted, kVersionDate, out);
      f.end = std::max(quoted.offset(), cursor.offset());
      return f;
    }
  }
}

// A save file exactly as kav3 writes it, or one of another version; its
// layout, or nothing.
bool readSaveFile(std::string_view data, std::string& out) {
  LineCursor lines(data);
  std::string_view line;
  if (!lines.next(line) || (line != kVersionDate && !hasVersionShape(line))) return false;
  appendLine(out, line);
  for (int i = 0; i < kIntroCount; ++i) {
    if (!lines.next(line)) return false;
    appendLine(out, line);
  }
  if (!lines.next(line) || line.size() != kRunLength || !allBytesIn(line, '0', '7')) return false;
  appendLine(out, line);
  std::vector<int> numbers;
  for (std::size_t want : {kAspirationNumbers, kRankNumbers}) {
    if (!lines.next(line) || !rankNumbers(line, numbers) || numbers.size() != want) return false;
    appendLine(out, line);
  }
  if (!ranksInRange(numbers)) return false;
  while (lines.next(line)) {
    if (!trimmed(line).empty()) return false;
  }
  return true;
}

ExtractedLayout nothingFound(std::string_view data) {
  ExtractedLayout result;
  result.kind = data.find('\0') == std::string_view::npos ? InputKind::Foreign : InputKind::Binary;
  return result;
}

}  // namespace

ExtractedLayout extractLayout(std::string_view data) {
  ExtractedLayout result;
  if (readSaveFile(data, result.layout)) {
    result.kind = InputKind::SaveFile;
    return result;
  }
  result.layout.clear();
  LineCursor lines(data);
  std::string_view first;
  if (!lines.next(first) || first == kVersionDate || !hasVersionShape(first)) return extractMailLayout(data);
  // Another version's file whose lines are not exactly a save file's: its
  // layout is read as a body's after its version line.
  QuotedLineCursor cursor(data, lines.offset());
  result.kind = InputKind::SaveFile;
  result.problem = rebuildAfterVersion(cursor, first, result.layout);
  if (result.problem != LayoutProblem::None) {
    // The first line may be only a date above a mail's text.
    ExtractedLayout mail = extractMailLayout(data);
    if (mail.kind == InputKind::MailBody && mail.problem == LayoutProblem::None) return mail;
  } else if (extractMailLayout(data.substr(cursor.offset())).kind == InputKind::MailBody) {
    result.problem = LayoutProblem::TwoResults;
  }
  if (result.problem != LayoutProblem::None) result.layout.clear();
  return result;
}

ExtractedLayout extractMailLayout(std::string_view data) {
  Found first = findLayout(data, 0);
  if (!first.found) return nothingFound(data);
  ExtractedLayout& result = first.layout;
  // Every later layout must hold the same answers: anything else is a
  // second result, and one row for the message would hide it.
  for (std::size_t offset = first.end; result.problem == LayoutProblem::None;) {
    const Found next = findLayout(data, offset);
    if (!next.found) break;
    if (next.layout.problem != LayoutProblem::None || next.layout.layout != result.layout) {
      result.problem = LayoutProblem::TwoResults;
    }
    offset = next.end;
  }
  if (result.problem != LayoutProblem::None) result.layout.clear();
  return result;
}

}  // namespace kav3
