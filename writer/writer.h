// The dual-mode output writer: plain text (wrapped at 79 columns, markup
// dropped) or HTML (escaped, "~" bold and "`" italic toggles, colours). The
// writer also knows the edition of the texts it writes: with diacritics, the
// text wrap counts characters, not bytes, so that a line never exceeds the
// width on screen and a character is never split.
#pragma once

#include <ostream>
#include <string_view>

#include "common/text.h"

namespace kav3 {

// Colour codes: negative -g is the grey level g (1..255); 0..9 index the
// named colours (1..7 are the ray colours); 10 and above are packed 0xBBGGRR.
inline constexpr int kColourBlack = 0;
inline constexpr int kColourWhite = 8;

class OutputWriter {
 public:
  // The stream must outlive the writer (or the next setStream call).
  explicit OutputWriter(std::ostream& out, bool htmlMode = false, Edition edition = Edition::Ascii)
      : out_(&out), html_(htmlMode), edition_(edition) {}

  std::ostream& stream() const { return *out_; }
  void setStream(std::ostream& out) { out_ = &out; }
  bool htmlMode() const { return html_; }
  void setHtmlMode(bool on) { html_ = on; }
  Edition edition() const { return edition_; }
  // The text in the writer's edition.
  std::string_view operator()(const Text& text) const { return text(edition_); }

  // Content text: HTML mode escapes the double quote and ampersand, turns
  // "~"/"`" into bold/italic toggles and lets tags such as <i> through.
  void writeText(std::string_view text);
  // Text the user typed: as writeText, but in HTML mode "<" and ">" are
  // escaped too and "~"/"`" dropped as in text mode, so an answer can never
  // become markup.
  void writeUserText(std::string_view text);
  void endLine();
  void writeLine(std::string_view text);
  void writeUserLine(std::string_view text);
  void writeRepeat(char c, int count);
  void writeParagraph(std::string_view text);
  void writeParagraphGap(std::string_view text);
  void writeHeading(std::string_view title);
  void writeBoldLine(std::string_view text);
  void beginColour(int code);
  void endColour();
  void beginBackground(int code);
  void endBackground();
  void beginSwatch(int code);
  void endSwatch();
  void beginBold();
  void endBold();
  void beginFixed();
  void endFixed();
  void beginList();
  void endList();
  void writeListItem(int colour, std::string_view text);
  // Written as it stands in both modes: no escaping, no markup.
  void writeRaw(std::string_view text);

  // The same, for a text in the writer's edition.
  void writeText(const Text& text) { writeText(text(edition_)); }
  void writeLine(const Text& text) { writeLine(text(edition_)); }
  void writeParagraph(const Text& text) { writeParagraph(text(edition_)); }
  void writeParagraphGap(const Text& text) { writeParagraphGap(text(edition_)); }
  void writeHeading(const Text& title) { writeHeading(title(edition_)); }
  void writeBoldLine(const Text& text) { writeBoldLine(text(edition_)); }
  void writeListItem(int colour, const Text& text) { writeListItem(colour, text(edition_)); }

  // Blends two packed colours channel by channel; step 0 gives `from`,
  // step == steps gives `to`. steps below 1 count as 1.
  static int blendColour(int from, int to, int step, int steps);

 private:
  void writeMarkedUp(std::string_view text, bool escapeAngles);

  std::ostream* out_;
  bool html_;
  Edition edition_;
};

// The HTML colour value of a code: a named colour verbatim, else "#rrggbb".
std::string colourValue(int code);

}  // namespace kav3
