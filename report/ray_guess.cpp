/*
 * Reads a typed answer word by word and returns the single ray it names. guessedRay cuts the text
 * into runs of word bytes, takes a lone digit or a Roman numeral from each run, and gives up once
 * two different rays have turned up. No state is kept between calls.
 */
#include "report/ray_guess.h"

#include <array>
#include <cstddef>

namespace kav3 {
namespace {

bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

bool isWordByte(char c) {
  // Bytes of UTF-8 letters count as word bytes, so "vì" is never "vi".
  return isAsciiUpper(c) || isAsciiLower(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80;
}

// Whether `word` is `lower` (in lower case) in any case of its letters.
bool equalsInAnyCase(std::string_view word, std::string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = isAsciiUpper(word[i]) ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
    if (c != lower[i]) return false;
  }
  return true;
}

// Returns 0 for a word that is no numeral, since the index found is raised by one.
int romanValue(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kRoman = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
  for (std::size_t i = 0; i < kRoman.size(); ++i) {
    if (equalsInAnyCase(word, kRoman[i])) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool isUpper(std::string_view word) {
  for (char c : word) {
    if (isAsciiLower(c)) return false;
  }
  return true;
}

}  // namespace

std::optional<int> guessedRay(std::string_view answer) {
  int found = 0;
  std::string_view previous;  // the word before, which may be "cung"
  for (std::size_t i = 0; i < answer.size();) {
    if (!isWordByte(answer[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < answer.size() && isWordByte(answer[end])) ++end;
    const std::string_view w = answer.substr(i, end - i);
    i = end;
    int ray = 0;
    // The length test keeps "12" from naming ray 1; "3.5" splits into "3" and "5", which then
    // disagree.
    if (w.size() == 1 && w[0] >= '1' && w[0] <= '7') {
      ray = w[0] - '0';
    } else if (const int roman = romanValue(w); roman != 0 && (isUpper(w) || equalsInAnyCase(previous, "cung"))) {
      ray = roman;
    }
    // Set for each word, numeral or not, so "cung" counts only directly before the numeral.
    previous = w;
    if (ray == 0) continue;
    if (found != 0 && found != ray) return std::nullopt;
    found = ray;
  }
  if (found == 0) return std::nullopt;
  return found;
}

}  // namespace kav3
