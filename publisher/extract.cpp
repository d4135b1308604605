#include "publisher/extract.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// The lines of `data`, ended by LF, CR LF, CR or the end of the data, one at
// a time; a copy remembers its place, so lines can be looked ahead.
class LineCursor {
 public:
  explicit LineCursor(std::string_view data) : data_(data) {}

  bool next(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    // A plain scan: find_first_of would search its set once per byte.
    std::size_t end = pos_;
    while (end < data_.size() && data_[end] != '\n' && data_[end] != '\r') ++end;
    line = data_.substr(pos_, end - pos_);
    pos_ = end;
    if (pos_ < data_.size() && data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    return true;
  }

  bool atEnd() const { return pos_ >= data_.size(); }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

bool isDigits(std::string_view line) {
  return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The line after the cursor opens the 78/78/78/48 form of the run.
bool opensWrappedRun(LineCursor cursor) {
  std::string_view line;
  for (std::size_t length : kWrappedRun) {
    if (!cursor.next(line) || line.size() != length || !isDigits(line)) return false;
  }
  return true;
}

bool opensRun(const LineCursor& cursor) {
  LineCursor peek = cursor;
  std::string_view line;
  return opensWrappedRun(cursor) || (peek.next(line) && line.size() == kRunLength && isDigits(line));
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
  // A wrapped run is the report's e-mail block pasted into a message; kav3
  // itself cannot load that form.
  if (opensWrappedRun(cursor)) return false;
  return versionFirst || (cursor.next(line) && line.size() == kRunLength && isDigits(line));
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
  if (opensWrappedRun(cursor)) {
    for (std::size_t i = 0; i < kWrappedRun.size(); ++i) {
      cursor.next(line);
      out.append(line);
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
