#include "interview/prompt_text.h"

#include <string>

#include "common/utf8.h"

namespace kav3 {

namespace {

// The byte offset `count` characters after `from`, or npos when the text
// ends first.
std::size_t advance(std::string_view s, std::size_t from, std::size_t count) {
  std::size_t i = from;
  for (; i < s.size(); ++i) {
    if (utf8::isContinuation(s[i])) continue;
    if (count == 0) return i;
    --count;
  }
  return std::string_view::npos;
}

}  // namespace

void printPromptText(std::ostream& out, std::string_view text, bool hanging) {
  // One-letter tags such as <i> and </i> show as a single "*" on the console.
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text[i] == '<') {
      if (i + 2 < text.size() && isLetter(text[i + 1]) && text[i + 2] == '>') {
        shown += '*';
        i += 2;
        continue;
      }
      if (i + 3 < text.size() && text[i + 1] == '/' && isLetter(text[i + 2]) && text[i + 3] == '>') {
        shown += '*';
        i += 3;
        continue;
      }
    }
    shown += text[i];
  }
  std::size_t lineStart = 0;
  bool first = true;
  for (;;) {
    const std::size_t limit = (first || !hanging) ? 77 : 75;
    const char* indent = (first || !hanging) ? "  " : "   ";
    const std::size_t limitAt = advance(shown, lineStart, limit);
    if (limitAt == std::string_view::npos) {
      out << indent << std::string_view(shown).substr(lineStart) << "\n";
      return;
    }
    std::size_t breakAt = limitAt;
    while (breakAt > lineStart && shown[breakAt] != ' ') --breakAt;
    if (breakAt == lineStart) {
      // No space to break at: cut at the limit.
      out << indent << std::string_view(shown).substr(lineStart, limitAt - lineStart) << "\n";
      lineStart = limitAt;
    } else {
      out << indent << std::string_view(shown).substr(lineStart, breakAt - lineStart) << "\n";
      lineStart = breakAt + 1;
    }
    first = false;
  }
}

}  // namespace kav3
