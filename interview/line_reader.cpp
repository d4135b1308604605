#include "interview/line_reader.h"

#include "common/format.h"
#include "content/content.h"
#include "interview/literals.h"

namespace kav3 {

namespace {

bool isControl(unsigned char c) { return c < 32 || c == 127; }

// Length of the UTF-8 sequence that `lead` starts, 0 for a byte that cannot
// start one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The range the second byte of a sequence must lie in: narrower after the
// leads whose sequences would otherwise be overlong (E0, F0), a surrogate
// (ED) or above U+10FFFF (F4).
bool validSecondByte(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return isContinuation(second);
  }
}

// Whether the line ends in a complete, valid UTF-8 character (or plain
// ASCII).
bool endsWithCompleteCharacter(const std::string& s) {
  std::size_t start = s.size() - 1;
  while (start > 0 && s.size() - start < 4 && isContinuation(static_cast<unsigned char>(s[start]))) --start;
  const auto lead = static_cast<unsigned char>(s[start]);
  const std::size_t length = s.size() - start;
  if (sequenceLength(lead) != length) return false;
  return length == 1 || validSecondByte(lead, static_cast<unsigned char>(s[start + 1]));
}

}  // namespace

void cleanLine(std::string& line) {
  while (!line.empty()) {
    const auto last = static_cast<unsigned char>(line.back());
    if (isControl(last) || (last >= 0x80 && !endsWithCompleteCharacter(line))) {
      line.pop_back();
    } else {
      break;
    }
  }
  for (char& c : line) {
    if (c != '\t' && isControl(static_cast<unsigned char>(c))) c = ' ';
  }
}

std::optional<std::string> readLine(std::istream& in, std::ostream& console, Edition edition) {
  std::string line;
  bool readAnything = false;
  bool tooLong = false;
  std::istream::int_type c;
  while ((c = in.get()) != std::istream::traits_type::eof()) {
    readAnything = true;
    if (c == '\n') break;
    if (line.size() < kMaxAnswerBytes + 1) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
  }
  if (!readAnything) return std::nullopt;
  if (line.size() > kMaxAnswerBytes) {
    // Keep what fits without splitting a UTF-8 character. The byte just past
    // the limit tells whether the cut falls inside one.
    std::size_t cut = kMaxAnswerBytes;
    while (cut > 0 && isContinuation(static_cast<unsigned char>(line[cut]))) --cut;
    // A line end (CR) right after the limit is not a loss worth warning about.
    std::string rest = line.substr(cut);
    line.resize(cut);
    cleanLine(rest);
    if (tooLong || !rest.empty()) {
      console << fill(kAnswerTooLong(edition), {std::to_string(kMaxAnswerBytes)});
    }
  }
  cleanLine(line);
  return line;
}

}  // namespace kav3
