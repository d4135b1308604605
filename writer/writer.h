// The report's output in one of two formats: plain text (wrapped at 79
// columns, markup dropped) or HTML (escaped, "~" bold and "`" italic
// toggles, colours). The report is one sequence of calls on the interface;
// the writer that makeWriter gives for a format renders them in it. A writer
// also knows the edition of the texts it writes.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"

namespace kav3 {

enum class OutputFormat { Text, Html };

// Colour codes: negative -g is the grey level g (1..255); 0..9 index the
// named colours (1..7 are the ray colours); 10 and above are packed 0xBBGGRR.
inline constexpr int kColourBlack = 0;
inline constexpr int kColourWhite = 8;

// A piece of content text, in a colour of its own or in that of its place.
struct Piece {
  std::string text;
  std::optional<int> colour;
};

// A section of a document that a link can lead to: its heading and anchor.
struct SectionLink {
  std::string title;
  std::string_view anchor;
};

class OutputWriter {
 public:
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;
  virtual ~OutputWriter() = default;

  std::ostream& stream() const { return *out_; }
  OutputFormat format() const { return format_; }
  Edition edition() const { return edition_; }
  // The text in the writer's edition.
  std::string operator()(const Text& text) const { return text(edition_); }

  // Content text: HTML escapes the double quote and ampersand, turns "~"/"`"
  // into bold/italic toggles and lets tags such as <i> through; text drops
  // the toggles.
  virtual void writeText(std::string_view text) = 0;
  // Text the user typed: as writeText, but HTML escapes "<" and ">" too and
  // drops "~"/"`" as text does, so an answer can never become markup.
  virtual void writeUserText(std::string_view text) = 0;
  virtual void endLine() = 0;
  void writeLine(std::string_view text);
  void writeUserLine(std::string_view text);
  // `count` times `c`; HTML shows a run of spaces as that many.
  virtual void writeRepeat(char c, int count);
  // Text wraps it at 79 columns; HTML leaves that to the browser.
  virtual void writeParagraph(std::string_view text) = 0;
  void writeParagraphGap(std::string_view text);
  // A paragraph of content text with `shown` in it, which HTML links to
  // `address`: before + shown + after.
  virtual void writeLinkedParagraph(std::string_view before, std::string_view shown, std::string_view address,
                                    std::string_view after) = 0;
  // HTML gives the heading the id `anchor` when there is one; text shows
  // the title alone.
  virtual void writeHeading(std::string_view title, std::string_view anchor) = 0;
  void writeHeading(std::string_view title) { writeHeading(title, ""); }
  virtual void writeBoldLine(std::string_view text) = 0;
  virtual void beginList() = 0;
  virtual void endList() = 0;
  virtual void writeListItem(int colour, std::string_view text) = 0;
  // A list item of pieces: text wraps them as one paragraph, HTML colours
  // each piece that has a colour.
  virtual void writeListItem(std::span<const Piece> pieces) = 0;
  // Links to sections of the document after `lead`: HTML only, as the
  // page's navigation; text has no links and writes nothing.
  virtual void writeSectionLinks(std::string_view lead, std::span<const SectionLink> links) = 0;
  // A block set apart, such as the answers to be mailed.
  virtual void beginQuote() = 0;
  virtual void endQuote() = 0;
  // Presentation only HTML shows; text ignores it.
  virtual void beginColour(int /*code*/) {}
  virtual void endColour() {}
  virtual void beginBackground(int /*code*/) {}
  virtual void endBackground() {}
  virtual void beginSwatch(int /*code*/) {}
  virtual void endSwatch() {}
  virtual void beginBold() {}
  virtual void endBold() {}
  virtual void beginFixed() {}
  virtual void endFixed() {}
  // Written as it stands in both formats: no escaping, no markup.
  void writeRaw(std::string_view text) { *out_ << text; }

  // What the formats show differently. A bar is drawn in cells: HTML gives
  // each percentage point a cell, text a character to two points (truncated
  // toward zero, so -3 points take -1 character).
  virtual int barCells(int points) const = 0;
  // `cells` cells of a bar in the colour already begun: blank cells in HTML,
  // whose background draws the bar, `textMark` characters in text.
  virtual void writeBarCells(char textMark, int cells) = 0;
  // A bar whose cells shade from packed colour `from` to `to`, each a swatch
  // of its own in HTML; text writes the cells as writeBarCells does.
  virtual void writeShadedBar(int from, int to, char textMark, int cells) = 0;
  // The centre of a difference chart: "|" in text, an empty black swatch in
  // HTML, which the style draws as a line.
  virtual void writeCentreMarker() = 0;
  // The web line of the title block: `textLead` and the address in text,
  // `htmlLead` and the address linked in HTML.
  virtual void writeWebLine(std::string_view textLead, std::string_view htmlLead, std::string_view address) = 0;
  // A blank line in text only: in HTML the block that follows a paragraph
  // (such as a quote) sets itself apart.
  virtual void writeTextGap() = 0;

  // The same, for a text in the writer's edition.
  void writeText(const Text& text) { writeText(text(edition_)); }
  void writeLine(const Text& text) { writeLine(text(edition_)); }
  void writeParagraph(const Text& text) { writeParagraph(text(edition_)); }
  void writeParagraphGap(const Text& text) { writeParagraphGap(text(edition_)); }
  void writeHeading(const Text& title) { writeHeading(title(edition_), ""); }
  void writeHeading(const Text& title, std::string_view anchor) { writeHeading(title(edition_), anchor); }
  void writeBoldLine(const Text& text) { writeBoldLine(text(edition_)); }
  void writeListItem(int colour, const Text& text) { writeListItem(colour, text(edition_)); }
  void writeWebLine(const Text& textLead, const Text& htmlLead, std::string_view address) {
    writeWebLine(textLead(edition_), htmlLead(edition_), address);
  }

  // Blends two packed colours channel by channel; step 0 gives `from`,
  // step == steps gives `to`. steps below 1 count as 1.
  static int blendColour(int from, int to, int step, int steps);

 protected:
  // The stream must outlive the writer.
  OutputWriter(std::ostream& out, OutputFormat format, Edition edition)
      : out_(&out), format_(format), edition_(edition) {}

 private:
  std::ostream* out_;
  OutputFormat format_;
  Edition edition_;
};

// The writer of a format, on `out` (which must outlive it). Text is wrapped
// by characters, not bytes, so that a line never exceeds the width on screen
// and a character is never split; HTML is written with presentational markup
// (font elements, background-colour swatches, line breaks).
std::unique_ptr<OutputWriter> makeWriter(OutputFormat format, std::ostream& out, Edition edition);

namespace writer_detail {
// The two writers behind makeWriter (writer/text_writer.cpp, writer/html_writer.cpp).
std::unique_ptr<OutputWriter> makeTextWriter(std::ostream& out, Edition edition);
std::unique_ptr<OutputWriter> makeHtmlWriter(std::ostream& out, Edition edition);
}  // namespace writer_detail

// Text as it stands, escaped for an HTML element's content or a quoted
// attribute: no character of it can end the attribute or open a tag.
std::string htmlEscaped(std::string_view text);

// The HTML colour value of a code: a named colour verbatim, else "#rrggbb".
std::string colourValue(int code);

}  // namespace kav3
