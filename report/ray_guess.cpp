#include "report/ray_guess.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace kav3 {
namespace {

bool isWordByte(char c) {
  // Bytes of UTF-8 letters count as word bytes, so "vì" is never "vi".
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
}

std::string lower(std::string_view word) {
  std::string s(word);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int romanValue(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kRoman = {"i", "ii", "iii", "iv", "v", "vi", "vii"};
  const std::string w = lower(word);
  for (std::size_t i = 0; i < kRoman.size(); ++i) {
    if (w == kRoman[i]) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool isUpper(std::string_view word) {
  for (char c : word) {
    if (std::islower(static_cast<unsigned char>(c)) != 0) return false;
  }
  return true;
}

}  // namespace

std::optional<int> guessedRay(std::string_view answer) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < answer.size();) {
    if (!isWordByte(answer[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < answer.size() && isWordByte(answer[end])) ++end;
    words.push_back(answer.substr(i, end - i));
    i = end;
  }
  int found = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i];
    int ray = 0;
    if (w.size() == 1 && w[0] >= '1' && w[0] <= '7') {
      ray = w[0] - '0';
    } else if (const int roman = romanValue(w);
               roman != 0 && (isUpper(w) || (i > 0 && lower(words[i - 1]) == "cung"))) {
      ray = roman;
    }
    if (ray == 0) continue;
    if (found != 0 && found != ray) return std::nullopt;
    found = ray;
  }
  if (found == 0) return std::nullopt;
  return found;
}

}  // namespace kav3
