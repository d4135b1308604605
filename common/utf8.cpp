#include "common/utf8.h"

namespace kav3::utf8 {

void append(std::string& out, char32_t character) {
  const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

namespace {

constexpr bool isPrintableAscii(char c) { return c >= 0x20 && c < 0x7F; }

// The length of the printable ASCII (0x20..0x7E) that starts `text`, most
// bytes of an answer.
std::size_t printableAsciiRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && isPrintableAscii(text[n])) ++n;
  return n;
}

// The length of the character that starts `text` when it is one of the
// common well-formed letters past U+00BF, nearly every other character of
// Vietnamese: the lead of a two-byte character (C3..DF) or of a three-byte
// one whose second byte no rule narrows (E1..EC, EE, EF), and continuation
// bytes after it; 0 for any other start, which decode then reads. No control
// character is among them.
std::size_t commonLetterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead >= 0xC3 && lead <= 0xDF) return text.size() >= 2 && isContinuation(text[1]) ? 2 : 0;
  if (lead >= 0xE1 && lead <= 0xEF && lead != 0xED) {
    return text.size() >= 3 && isContinuation(text[1]) && isContinuation(text[2]) ? 3 : 0;
  }
  return 0;
}

// How many bytes at the start of `text` are well-formed characters that
// `keeps` accepts. `keeps` accepts every character that is not a control, so
// the common letters are passed without being decoded.
template <class Keeps>
std::size_t keptRun(std::string_view text, Keeps keeps) {
  std::size_t at = 0;
  while (at < text.size()) {
    at += printableAsciiRun(text.substr(at));
    if (at == text.size()) break;
    if (const std::size_t letter = commonLetterLength(text.substr(at)); letter > 0) {
      at += letter;
      continue;
    }
    const Decoded d = decode(text.substr(at));
    if (!d.wellFormed || !keeps(d.character)) break;
    at += d.length;
  }
  return at;
}

// Appends `text` with each well-formed character that `keeps` accepts as it
// is, every other well-formed one as a space, and each ill-formed subpart as
// U+FFFD. What is kept is copied in runs, not character by character: an
// answer in Vietnamese has a multi-byte letter every few bytes.
template <class Keeps>
void rewrite(std::string& out, std::string_view text, Keeps keeps) {
  out.reserve(out.size() + text.size());
  while (true) {
    const std::size_t kept = keptRun(text, keeps);
    out.append(text.substr(0, kept));
    text.remove_prefix(kept);
    if (text.empty()) return;
    const Decoded d = decode(text);
    out += d.wellFormed ? std::string_view(" ") : kReplacement;
    text.remove_prefix(d.length);
  }
}

const auto keepAll = [](char32_t /*character*/) { return true; };

const auto keepNonControls = [](char32_t character) { return character == '\t' || !isControl(character); };

}  // namespace

std::string replaceInvalid(std::string_view text) {
  std::string out;
  rewrite(out, text, keepAll);
  return out;
}

std::string makeInert(std::string_view text) {
  std::string out;
  appendInert(out, text);
  return out;
}

void appendInert(std::string& out, std::string_view text) { rewrite(out, text, keepNonControls); }

std::size_t inertLength(std::string_view text) { return keptRun(text, keepNonControls); }

}  // namespace kav3::utf8
