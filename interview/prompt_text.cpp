#include "interview/prompt_text.h"

#include <string>

namespace kav3 {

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
    if (shown.size() - lineStart <= limit) {
      out << indent << std::string_view(shown).substr(lineStart) << "\n";
      return;
    }
    std::size_t breakAt = lineStart + limit;
    while (breakAt > lineStart && shown[breakAt] != ' ') --breakAt;
    if (breakAt == lineStart) {
      // No space to break at: cut at the limit.
      out << indent << std::string_view(shown).substr(lineStart, limit) << "\n";
      lineStart += limit;
    } else {
      out << indent << std::string_view(shown).substr(lineStart, breakAt - lineStart) << "\n";
      lineStart = breakAt + 1;
    }
    first = false;
  }
}

}  // namespace kav3
