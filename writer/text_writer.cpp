#include <sstream>
#include <string>

#include "common/utf8.h"
#include "writer/writer.h"

namespace kav3 {

namespace {

constexpr std::size_t kLineWidth = 79;

// Content text without its bold and italic toggles, written in runs between them.
void writeWithoutMarkup(std::ostream& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '~' || text[i] == '`') {
      out.write(text.data() + start, static_cast<std::streamsize>(i - start));
      start = i + 1;
    }
  }
  out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
}

// Writes `text` wrapped at the line width, each line through `writeLine`
// (without its line end). Columns are characters, so a line breaks only where
// a character starts; the toggles count although they are not shown.
template <class WriteLine>
void wrap(std::ostream& out, std::string_view text, WriteLine writeLine) {
  std::size_t lineStart = 0;
  std::size_t column = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (utf8::isContinuation(text[i])) {
      ++i;
      continue;
    }
    if (column < kLineWidth) {
      ++column;
      ++i;
      continue;
    }
    // The line is full: break at the last space, dropping it. A stretch with
    // no space at all is cut hard at the width.
    std::size_t breakAt = i;
    while (breakAt > lineStart && text[breakAt] != ' ') --breakAt;
    if (breakAt > lineStart) {
      writeLine(text.substr(lineStart, breakAt - lineStart));
      lineStart = breakAt + 1;
    } else {
      writeLine(text.substr(lineStart, i - lineStart));
      lineStart = i;
    }
    out << '\n';
    i = lineStart;
    column = 0;
  }
  writeLine(text.substr(lineStart));
  out << '\n';
}

}  // namespace

void TextWriter::writeText(std::string_view text) { writeWithoutMarkup(stream(), text); }

void TextWriter::writeUserText(std::string_view text) { writeWithoutMarkup(stream(), text); }

void TextWriter::endLine() { stream() << '\n'; }

void TextWriter::writeParagraph(std::string_view text) {
  wrap(stream(), text, [&](std::string_view line) { writeText(line); });
}

void TextWriter::writeLinkedParagraph(std::string_view before, std::string_view shown, std::string_view /*address*/,
                                      std::string_view after) {
  // What is shown of the link (an address) is written as it stands, toggles and all.
  std::ostringstream plain;
  writeWithoutMarkup(plain, before);
  plain << shown;
  writeWithoutMarkup(plain, after);
  wrap(stream(), plain.str(), [&](std::string_view line) { writeRaw(line); });
}

void TextWriter::writeHeading(std::string_view title) {
  const std::string stars(kLineWidth, '*');
  stream() << stars << "\n  " << title << '\n' << stars << "\n\n";
}

void TextWriter::writeBoldLine(std::string_view text) { writeLine(text); }

void TextWriter::beginList() { endLine(); }

void TextWriter::endList() { endLine(); }

void TextWriter::writeListItem(int /*colour*/, std::string_view text) { writeParagraph(text); }

void TextWriter::beginQuote() {}

void TextWriter::endQuote() { endLine(); }

}  // namespace kav3
