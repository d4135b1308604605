#include "savefile/savefile.h"

#include <algorithm>
#include <climits>
#include <span>
#include <sstream>

#include "common/format.h"
#include "savefile/literals.h"

namespace kav3 {

namespace {

// Room for the version line that is echoed in the warning; anything longer is
// not a save file of ours anyway.
constexpr std::size_t kMaxVersionLineBytes = 1020;

// Line ends inside the statement run of the report's wrapped form.
constexpr int kPairsPerWrappedLine = 39;

void writePairs(OutputWriter& writer, std::span<const AnswerPair> pairs) {
  for (const AnswerPair& p : pairs) writer.writeRaw(strprintf(" %d %d", p.present, p.past));
  writer.endLine();
}

// The first `limit` bytes of `line`, moved back to the start of a UTF-8
// sequence that the limit would split. Bytes that are not well-formed UTF-8
// are cut where the limit falls.
std::string_view cutLine(std::string_view line, std::size_t limit) {
  if (line.size() <= limit) return line;
  auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(line[i]) & 0xC0u) == 0x80u; };
  if (isContinuation(limit)) {
    for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
      const std::size_t lead = limit - back;
      if (isContinuation(lead)) continue;
      if (static_cast<unsigned char>(line[lead]) >= 0xC0u) return line.substr(0, lead);
      break;
    }
  }
  return line.substr(0, limit);
}

// Reads the save-file layout the way the runtime's text-file functions would,
// but bounded: no read goes past the data and no number overflows.
class SaveReader {
 public:
  explicit SaveReader(std::string_view data) : data_(data) {}

  // One character as a byte 0..255, or -1 at the end of the data.
  int get() { return pos_ < data_.size() ? static_cast<unsigned char>(data_[pos_++]) : -1; }

  // One line, ended by LF, CR, CR LF or the end of the data, with the line end
  // consumed. A longer line is cut to `limit` bytes and its rest skipped.
  std::string_view readLine(std::size_t limit) {
    const std::size_t start = pos_;
    // A plain scan: find_first_of would search its set once per byte.
    std::size_t end = start;
    while (end < data_.size() && data_[end] != '\n' && data_[end] != '\r') ++end;
    pos_ = end;
    if (pos_ < data_.size() && data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    return cutLine(data_.substr(start, end - start), limit);
  }

  // A decimal integer as formatted input reads it: white space (line ends
  // included) skipped, an optional sign, then digits; saturates at the int
  // range. False at the end of the data or where no digit follows; like a
  // failed stream, every later read then fails too.
  bool readInt(int& value) {
    if (failed_) return false;
    while (pos_ < data_.size() && isSpace(data_[pos_])) ++pos_;
    bool negative = false;
    if (pos_ < data_.size() && (data_[pos_] == '+' || data_[pos_] == '-')) negative = data_[pos_++] == '-';
    if (pos_ >= data_.size() || !isDigit(data_[pos_])) {
      failed_ = true;
      return false;
    }
    long long magnitude = 0;
    constexpr long long kCap = static_cast<long long>(INT_MAX) + 1;
    for (; pos_ < data_.size() && isDigit(data_[pos_]); ++pos_) {
      magnitude = std::min(magnitude * 10 + (data_[pos_] - '0'), kCap);
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    value = static_cast<int>(std::min<long long>(signedValue, INT_MAX));
    return true;
  }

 private:
  static bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view data_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// Where loading reports what it corrects.
struct Report {
  std::ostream& console;
  Edition edition;
};

int clampLoadedValue(int value, int low, int high, const Report& report) {
  auto say = [&](const Text& text, int assumed) {
    report.console << fill(text(report.edition),
                           {std::to_string(value), std::to_string(low), std::to_string(high), std::to_string(assumed)});
  };
  if (value < low) {
    say(kValueBelowRange, low);
    value = low;
  }
  if (value > high) {
    say(kValueAboveRange, high);
    value = high;
  }
  return value;
}

void loadRanks(SaveReader& reader, std::span<AnswerPair> ranks, int high, const Report& console) {
  for (AnswerPair& p : ranks) {
    for (Time t : {Time::Present, Time::Past}) {
      int value = 0;
      // An unreadable field means "no answer" and is not reported.
      if (!reader.readInt(value)) value = 0;
      p.at(t) = clampLoadedValue(value, 0, high, console);
    }
  }
}

}  // namespace

void saveSheet(OutputWriter& writer, const AnswerSheet& sheet, bool wrap) {
  writer.writeLine(kVersionDate);
  for (const std::string& answer : sheet.introAnswers) writer.writeUserLine(answer);
  for (int i = 0; i < kStatementCount; ++i) {
    if (wrap && i > 0 && i % kPairsPerWrappedLine == 0) writer.endLine();
    const AnswerPair& p = sheet.statementAnswers[i];
    writer.writeRaw(strprintf("%d%d", p.present, p.past));
  }
  writer.endLine();
  writePairs(writer, sheet.aspirationRanks);
  writePairs(writer, sheet.traitRanks);
}

std::string saveSheetText(const AnswerSheet& sheet) {
  std::ostringstream out;
  TextWriter writer(out, Edition::Ascii);
  saveSheet(writer, sheet, false);
  return std::move(out).str();
}

void loadSheet(std::string_view data, AnswerSheet& sheet, std::ostream& out, Edition edition) {
  SaveReader reader(data);
  const Report console{out, edition};

  const std::string_view version = reader.readLine(kMaxVersionLineBytes);
  if (version != kVersionDate) {
    // Not printf: the line read may hold any byte, NUL included.
    out << fill(kVersionWarning(edition), {version, kVersionDate});
  }

  // assign() keeps each answer's storage, so reloading a sheet allocates little.
  for (std::string& answer : sheet.introAnswers) answer.assign(reader.readLine(kMaxAnswerBytes));

  // The run is read one character at a time, line ends included, as signed
  // 8-bit codes; the end of the data reads as -1.
  for (AnswerPair& p : sheet.statementAnswers) {
    for (Time t : {Time::Present, Time::Past}) {
      const int c = reader.get();
      const int code = c < 0 ? -1 : static_cast<signed char>(c);
      p.at(t) = clampLoadedValue(code - '0', 0, kScaleMax, console);
    }
  }

  loadRanks(reader, sheet.aspirationRanks, kAspirationCount, console);
  loadRanks(reader, sheet.traitRanks, kTraitCount, console);
}

}  // namespace kav3
