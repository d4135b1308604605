#include "savefile/savefile.h"

#include <algorithm>
#include <climits>
#include <span>

#include "common/format.h"
#include "common/line_cursor.h"
#include "common/utf8.h"
#include "savefile/literals.h"

namespace kav3 {

namespace {

// Room for the version line that is echoed in the warning; anything longer is
// not a save file of ours anyway.
constexpr std::size_t kMaxVersionLineBytes = 1020;

// Line ends inside the statement run of the report's wrapped form.
constexpr int kPairsPerWrappedLine = 39;

// Calls emit(text, isAnswer) for each line of the layout, in order.
template <class Emit>
void layOut(const AnswerSheet& sheet, bool wrapped, Emit emit) {
  emit(kVersionDate, false);
  for (const std::string& answer : sheet.introAnswers) emit(withoutMarkup(answer), true);
  std::string line;
  for (int i = 0; i < kStatementCount; ++i) {
    if (wrapped && i > 0 && i % kPairsPerWrappedLine == 0) {
      emit(line, false);
      line.clear();
    }
    const AnswerPair& p = sheet.statementAnswers[i];
    line += static_cast<char>('0' + p.present);
    line += static_cast<char>('0' + p.past);
  }
  emit(line, false);
  for (std::span<const AnswerPair> ranks :
       {std::span<const AnswerPair>(sheet.aspirationRanks), std::span<const AnswerPair>(sheet.traitRanks)}) {
    line.clear();
    for (const AnswerPair& p : ranks) line += strprintf(" %d %d", p.present, p.past);
    emit(line, false);
  }
}

// Reads the save-file layout the way the runtime's text-file functions would,
// but bounded: no read goes past the data and no number overflows. It counts
// the line ends it passes, so each value read has its line.
class SaveReader {
 public:
  explicit SaveReader(std::string_view data) : data_(data) {}

  // The line of the next character (from 1).
  int line() const { return lineEnds_ + 1; }

  // One character as a byte 0..255, or -1 at the end of the data.
  int get() { return pos_ < data_.size() ? static_cast<unsigned char>(step()) : -1; }

  // One line, ended by LF, CR, CR LF or the end of the data, with the line end
  // consumed.
  std::string_view readLine() {
    LineCursor lines(data_, pos_);
    std::string_view line;
    lines.next(line);
    if (lines.offset() > pos_ + line.size()) ++lineEnds_;
    pos_ = lines.offset();
    return line;
  }

  // A decimal integer as formatted input reads it: white space (line ends
  // included) skipped, an optional sign, then digits; saturates at the int
  // range. False at the end of the data or where no digit follows; like a
  // failed stream, every later read then fails too.
  bool readInt(int& value) {
    if (failed_) return false;
    while (pos_ < data_.size() && isSpace(data_[pos_])) step();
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

  // Takes one character; a CR LF pair ends one line.
  char step() {
    const char c = data_[pos_++];
    if (c == '\n' || (c == '\r' && (pos_ >= data_.size() || data_[pos_] != '\n'))) ++lineEnds_;
    return c;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  int lineEnds_ = 0;
  bool failed_ = false;
};

int clampLoadedValue(int value, int low, int high, int line, std::vector<LoadCorrection>& corrections) {
  if (value < low) {
    corrections.push_back({LoadCorrection::Kind::BelowRange, line, value, low, high, {}});
    return low;
  }
  if (value > high) {
    corrections.push_back({LoadCorrection::Kind::AboveRange, line, value, low, high, {}});
    return high;
  }
  return value;
}

void loadRanks(SaveReader& reader, std::span<AnswerPair> ranks, int high, std::vector<LoadCorrection>& corrections) {
  for (AnswerPair& p : ranks) {
    for (Time t : {Time::Present, Time::Past}) {
      int value = 0;
      // An unreadable field means "no answer" and is not reported.
      if (!reader.readInt(value)) value = 0;
      p.at(t) = clampLoadedValue(value, 0, high, reader.line(), corrections);
    }
  }
}

// The run is read one character at a time, line ends included, as signed
// 8-bit codes; the end of the data reads as -1.
void loadStatementRun(SaveReader& reader, AnswerSheet& sheet, std::vector<LoadCorrection>& corrections) {
  for (AnswerPair& p : sheet.statementAnswers) {
    for (Time t : {Time::Present, Time::Past}) {
      const int line = reader.line();
      const int c = reader.get();
      const int code = c < 0 ? -1 : static_cast<signed char>(c);
      p.at(t) = clampLoadedValue(code - '0', 0, kScaleMax, line, corrections);
    }
  }
}

}  // namespace

std::string withoutMarkup(std::string_view typed) {
  std::string kept(typed);
  std::erase_if(kept, [](char c) { return c == '~' || c == '`'; });
  return kept;
}

std::vector<SaveLine> saveSheetLines(const AnswerSheet& sheet, bool wrapped) {
  std::vector<SaveLine> lines;
  layOut(sheet, wrapped, [&](std::string_view text, bool answer) { lines.push_back({std::string(text), answer}); });
  return lines;
}

std::string saveSheetText(const AnswerSheet& sheet) {
  std::string text;
  text.reserve(1024);
  layOut(sheet, false, [&](std::string_view line, bool /*answer*/) {
    text += line;
    text += '\n';
  });
  return text;
}

std::vector<LoadCorrection> loadSheet(std::string_view data, AnswerSheet& sheet) {
  SaveReader reader(data);
  std::vector<LoadCorrection> corrections;

  const std::string_view version = reader.readLine();
  if (version != kVersionDate) {
    // Kept inert: a file must not reach the terminal with an escape sequence.
    std::string shown;
    utf8::appendInert(shown, version.substr(0, kMaxVersionLineBytes + 3));  // whole characters up to the limit
    shown.resize(utf8::cut(shown, kMaxVersionLineBytes).size());
    corrections.push_back({LoadCorrection::Kind::ForeignVersion, 1, 0, 0, 0, std::move(shown)});
  }

  // Each answer's storage is reused, so reloading a sheet allocates little.
  for (std::string& answer : sheet.introAnswers) {
    answer.clear();
    utf8::appendInert(answer, reader.readLine());
    answer.resize(utf8::cut(answer, kMaxAnswerBytes).size());
  }

  loadStatementRun(reader, sheet, corrections);

  loadRanks(reader, sheet.aspirationRanks, kAspirationCount, corrections);
  loadRanks(reader, sheet.traitRanks, kTraitCount, corrections);
  return corrections;
}

std::string loadNotice(const LoadCorrection& correction, Edition edition) {
  const auto number = [](int n) { return std::to_string(n); };
  switch (correction.kind) {
    case LoadCorrection::Kind::ForeignVersion:
      return fill(kVersionWarning(edition), {correction.version, kVersionDate});
    case LoadCorrection::Kind::BelowRange:
      return fill(kValueBelowRange(edition),
                  {number(correction.value), number(correction.low), number(correction.high), number(correction.low)});
    case LoadCorrection::Kind::AboveRange:
      return fill(kValueAboveRange(edition),
                  {number(correction.value), number(correction.low), number(correction.high), number(correction.high)});
  }
  return {};
}

}  // namespace kav3
