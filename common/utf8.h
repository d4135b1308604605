// UTF-8, the one encoding of every text the program reads, stores and shows.
// Every rule about it lives here: what a well-formed character is (Unicode's
// definition: no overlong form, no surrogate, nothing above U+10FFFF), how
// ill-formed bytes are replaced (each maximal ill-formed subpart becomes one
// U+FFFD, as a standard decoder with replacement does), where a text may be
// cut, how its characters are counted, and the inert form of a text that
// came from outside.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kav3::utf8 {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
// U+FFFD encoded.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Bytes 0x80..0xBF continue a sequence; every other byte starts one.
constexpr bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

struct Decoded {
  char32_t character = kReplacementCharacter;  // U+FFFD when not well-formed
  std::size_t length = 1;                      // bytes taken: the character, or the ill-formed subpart (at least 1)
  bool wellFormed = false;
  // Ill-formed only because the text ends: the bytes begin a well-formed
  // character whose rest is missing.
  bool truncated = false;
};

// Decodes the character at the start of `text`, which must not be empty.
constexpr Decoded decode(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true, false};
  std::size_t length = 0;
  unsigned char low = 0x80;   // the range of the second byte, narrower after
  unsigned char high = 0xBF;  // the leads of overlong forms, surrogates and code points past U+10FFFF
  char32_t character = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};  // a continuation byte, C0, C1 or F5..FF cannot start a character
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= text.size()) return {kReplacementCharacter, i, false, true};
    const unsigned char c = byte(i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return {kReplacementCharacter, i, false, false};
    character = (character << 6) | (c & 0x3Fu);
  }
  return {character, length, true, false};
}

// Whether all of `text` is well-formed.
constexpr bool isValid(std::string_view text) {
  while (!text.empty()) {
    const Decoded d = decode(text);
    if (!d.wellFormed) return false;
    text.remove_prefix(d.length);
  }
  return true;
}

// The characters of `text`; an ill-formed subpart counts as the one U+FFFD
// that replaces it.
constexpr std::size_t countCharacters(std::string_view text) {
  std::size_t n = 0;
  for (; !text.empty(); ++n) text.remove_prefix(decode(text).length);
  return n;
}

// The longest start of `text` of at most `limit` bytes that does not end
// inside a well-formed character. Ill-formed bytes are cut where the limit
// falls.
constexpr std::string_view cut(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t start = limit;
  while (start > 0 && limit - start < 3 && isContinuation(text[start])) --start;
  const Decoded d = decode(text.substr(start));
  if (start < limit && d.wellFormed && start + d.length > limit) return text.substr(0, start);
  return text.substr(0, limit);
}

// Appends the encoding of a Unicode scalar value (not a surrogate, at most
// U+10FFFF).
void append(std::string& out, char32_t character);

// `text` with every ill-formed subpart replaced by U+FFFD.
std::string replaceInvalid(std::string_view text);

// C0 controls, DEL and C1 controls (U+0080..U+009F).
constexpr bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Text from outside (typed, or loaded from a file) made inert, so that it can
// be shown, stored and put in a report without acting on anything: every
// control character but the tab becomes a space, every ill-formed subpart
// U+FFFD. No escape sequence survives, and the length in characters stays.
std::string makeInert(std::string_view text);
// How many bytes at the start of `text` are inert already; text.size() when
// all of it is, as nearly every answer is.
std::size_t inertLength(std::string_view text);
// The same, appended to `out` (whose storage is thus reused).
void appendInert(std::string& out, std::string_view text);

}  // namespace kav3::utf8
