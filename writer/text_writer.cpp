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

// Plain text: markup dropped, paragraphs wrapped, presentation ignored.
class TextWriter final : public OutputWriter {
 public:
  TextWriter(std::ostream& out, Edition edition) : OutputWriter(out, OutputFormat::Text, edition) {}

  void writeText(std::string_view text) override { writeWithoutMarkup(stream(), text); }
  void writeUserText(std::string_view text) override { writeWithoutMarkup(stream(), text); }
  void endLine() override { stream() << '\n'; }
  void writeParagraph(std::string_view text) override {
    wrap(stream(), text, [&](std::string_view line) { writeWithoutMarkup(stream(), line); });
  }
  void writeLinkedParagraph(std::string_view before, std::string_view shown, std::string_view /*address*/,
                            std::string_view after) override {
    // What is shown of the link (an address) is written as it stands, toggles and all.
    std::ostringstream plain;
    writeWithoutMarkup(plain, before);
    plain << shown;
    writeWithoutMarkup(plain, after);
    wrap(stream(), plain.str(), [&](std::string_view line) { writeRaw(line); });
  }
  void writeHeading(std::string_view title, std::string_view /*anchor*/) override {
    const std::string stars(kLineWidth, '*');
    stream() << stars << "\n  " << title << '\n' << stars << "\n\n";
  }
  void writeBoldLine(std::string_view text) override { writeLine(text); }
  void beginList() override { endLine(); }
  void endList() override { endLine(); }
  void writeListItem(int /*colour*/, std::string_view text) override { writeParagraph(text); }
  void writeListItem(std::span<const Piece> pieces) override {
    std::string text;
    for (const Piece& piece : pieces) text += piece.text;
    writeParagraph(text);
  }
  void writeSectionLinks(std::string_view /*lead*/, std::span<const SectionLink> /*links*/) override {}
  void beginQuote() override {}
  void endQuote() override { endLine(); }

  int barCells(int points) const override { return points / 2; }
  void writeBarCells(char textMark, int cells) override { writeRepeat(textMark, cells); }
  void writeShadedBar(int /*from*/, int /*to*/, char textMark, int cells) override { writeRepeat(textMark, cells); }
  void writeCentreMarker() override { writeText("|"); }
  void writeWebLine(std::string_view textLead, std::string_view /*htmlLead*/, std::string_view address) override {
    writeLinkedParagraph(textLead, address, address, "");
  }
  void writeTextGap() override { endLine(); }
};

}  // namespace

std::unique_ptr<OutputWriter> writer_detail::makeTextWriter(std::ostream& out, Edition edition) {
  return std::make_unique<TextWriter>(out, edition);
}

}  // namespace kav3
