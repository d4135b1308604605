#include "interview/line_reader.h"

#include "common/utf8.h"
#include "content/content.h"

namespace kav3 {

namespace {

// Bytes read past the limit, so that the character the limit falls in can be
// told whole from broken: the longest sequence has four bytes.
constexpr std::size_t kLookahead = 4;

// Removes what ends the line and is no text: control characters (the line
// end, a tab, C1) and bytes that do not end a well-formed character.
void trimEnd(std::string& line) {
  while (!line.empty()) {
    std::size_t start = line.size() - 1;
    while (start > 0 && line.size() - start < 4 && utf8::isContinuation(line[start])) --start;
    const utf8::Decoded last = utf8::decode(std::string_view(line).substr(start));
    if (!last.wellFormed || start + last.length != line.size()) {
      line.pop_back();
    } else if (utf8::isControl(last.character)) {
      line.resize(start);
    } else {
      return;
    }
  }
}

}  // namespace

std::string cleanLine(std::string_view line) {
  std::string trimmed(line);
  trimEnd(trimmed);
  return utf8::makeInert(trimmed);
}

std::optional<TypedLine> readLine(std::istream& in) {
  std::string raw;
  bool readAnything = false;
  bool tooLong = false;
  std::istream::int_type c;
  while ((c = in.get()) != std::istream::traits_type::eof()) {
    readAnything = true;
    if (c == '\n') break;
    if (raw.size() < kMaxAnswerBytes + kLookahead) {
      raw.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
  }
  if (!readAnything) return std::nullopt;
  std::string line = cleanLine(raw);
  // Whole characters only; a replacement character counts its three bytes.
  const std::size_t kept = utf8::cut(line, kMaxAnswerBytes).size();
  const bool cut = tooLong || kept < line.size();
  line.resize(kept);
  return TypedLine{std::move(line), cut};
}

}  // namespace kav3
