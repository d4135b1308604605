#include "publisher/extract.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "common/line_cursor.h"
#include "content/content.h"

namespace kav3 {
namespace {

constexpr std::size_t kRunLength = std::size_t{2} * kStatementCount;  // 282 answer digits
// The report's e-mail block breaks the run after every 39 pairs.
constexpr std::array<std::size_t, 4> kWrappedRun = {78, 78, 78, 48};
constexpr int kRankNumbers = 2 * (kAspirationRankCount + kTraitRankCount);  // 36
// Longer than any line loadSheet keeps (an answer is cut at 509 bytes), so
// cutting here changes nothing it loads.
constexpr std::size_t kMaxKeptLine = 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The digits of a line of answer digits, without the blanks a mail program
// may leave at its end (a soft line break); empty for any other line.
std::string_view digitsOf(std::string_view line) {
  const std::size_t end = line.find_last_not_of(" \t");
  if (end == std::string_view::npos) return {};
  line = line.substr(0, end + 1);
  const bool digits = std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
  return digits ? line : std::string_view();
}

// The lines after the cursor hold the answer digits broken over several
// lines: by the report's e-mail block, or by a mail program.
bool opensSplitRun(LineCursor cursor) {
  std::string_view first;
  std::string_view second;
  return cursor.next(first) && cursor.next(second) && !digitsOf(first).empty() && digitsOf(first).size() < kRunLength &&
         !digitsOf(second).empty();
}

// The line after the cursor starts a run of answer digits where nothing else
// tells where the layout stands: one line of 282 digits, or the 78/78/78/48
// lines of the report's e-mail block.
bool opensRun(LineCursor cursor) {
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
  LineCursor cursor(data);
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

// Numbers in a line of rank numbers; 0 for a line that holds anything else.
int rankNumbers(std::string_view line) {
  int numbers = 0;
  bool inNumber = false;
  for (char c : line) {
    if (c >= '0' && c <= '9') {
      numbers += inNumber ? 0 : 1;
      inNumber = true;
    } else if (c == ' ' || c == '\t' || c == '+' || c == '-') {
      inNumber = false;
    } else {
      return 0;
    }
  }
  return numbers;
}

void appendLine(std::string& out, std::string_view line) {
  out.append(line.substr(0, kMaxKeptLine));
  out += '\n';
}

// The rest of the layout after its introductory answers: the answer digits
// and the rank lines.
void rebuildTail(LineCursor& cursor, ExtractedLayout& result) {
  std::string& out = result.layout;
  const std::size_t runStart = out.size();
  std::string_view line;
  if (opensSplitRun(cursor)) {
    // Lines of digits, joined until the run is whole.
    for (LineCursor peek = cursor; out.size() - runStart < kRunLength && peek.next(line) && !digitsOf(line).empty();
         cursor = peek) {
      out.append(digitsOf(line).substr(0, kMaxKeptLine));
    }
  } else if (cursor.next(line)) {
    out.append(line.substr(0, kMaxKeptLine));
  }
  const std::size_t run = out.size() - runStart;
  if (run < kRunLength && cursor.atEnd()) {
    // Cut off inside the digits: the rest reads as unanswered.
    out.append(kRunLength - run, '0');
    result.truncated = true;
  }
  out += '\n';

  int numbers = 0;
  while (numbers < kRankNumbers && cursor.next(line)) {
    const int found = rankNumbers(line);
    if (found == 0) break;
    numbers += found;
    appendLine(out, line);
  }
  if (numbers < kRankNumbers) result.truncated = true;
}

}  // namespace

ExtractedLayout extractLayout(std::string_view data) {
  ExtractedLayout result;
  if (isSaveFile(data)) {
    result.kind = InputKind::SaveFile;
    return result;
  }

  // Whichever comes first: a line that reads the version date, or a run of
  // answer digits with 27 lines before it (the version line lost), kept in a
  // ring of the last 27 lines seen.
  std::array<std::string_view, kIntroCount> recent{};
  std::size_t seen = 0;
  std::string_view line;
  for (LineCursor cursor(data);;) {
    if (seen >= recent.size() && opensRun(cursor)) {
      result.kind = InputKind::MailBody;
      appendLine(result.layout, kVersionDate);
      for (std::size_t i = 0; i < recent.size(); ++i) appendLine(result.layout, recent[(seen + i) % recent.size()]);
      rebuildTail(cursor, result);
      return result;
    }
    if (!cursor.next(line)) break;
    if (trimmed(line) == kVersionDate) {
      result.kind = InputKind::MailBody;
      appendLine(result.layout, kVersionDate);
      for (int i = 0; i < kIntroCount; ++i) {
        if (cursor.next(line)) {
          appendLine(result.layout, line);
        } else {
          appendLine(result.layout, "");
          result.truncated = true;
        }
      }
      rebuildTail(cursor, result);
      return result;
    }
    recent[seen++ % recent.size()] = line;
  }
  result.kind = data.find('\0') == std::string_view::npos ? InputKind::Foreign : InputKind::Binary;
  return result;
}

}  // namespace kav3
