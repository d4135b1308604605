/*
 * Turns the calls of the OutputWriter interface into HTML on the writer's stream. Content and
 * typed text both pass through markedUp, which lets only content carry markup, while link
 * addresses and anchors pass through htmlEscaped. The begin and end methods write bare opening and
 * closing tags and keep no record of them, so callers must pair and nest the calls. The class is
 * local to its namespace and is reached through makeHtmlWriter.
 */
#include <string>

#include "writer/writer.h"

namespace kav3 {

// Works byte by byte, so UTF-8 passes unchanged. The single quote is left alone, so an attribute
// holding the result must stand in double quotes. Escaping twice shows: "<" becomes "&lt;", then
// "&amp;lt;".
std::string htmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

// Content text, or with `escapeAngles` typed text, as HTML: the double quote
// and ampersand escaped, a space that a browser would fold kept, the "~" and
// "`" toggles of content made bold and italic.
std::string markedUp(std::string_view text, bool escapeAngles) {
  // The toggles start afresh on each call and nothing closes a tag left open, so "~" and "`" must
  // come in pairs within one text.
  bool bold = false;
  bool italic = false;
  std::string html;
  html.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The last space of a run stays plain so that the line can still break there: two spaces
    // between words become "&nbsp;" and a space. A space that opens the text is kept even when
    // single.
    if (c == ' ' && (i == 0 || (i + 1 < text.size() && text[i + 1] == ' '))) {
      html += "&nbsp;";
    } else if (c == '"') {
      html += "&quot;";
    } else if (c == '&') {
      // This holds for content too, so an entity written in content shows as its source text,
      // whereas a tag passes through.
      html += "&amp;";
    } else if (escapeAngles && (c == '~' || c == '`')) {
      // Typed text is never markup.
    } else if (c == '~') {
      html += bold ? "</b>" : "<b>";
      bold = !bold;
    } else if (c == '`') {
      html += italic ? "</i>" : "<i>";
      italic = !italic;
    } else if (escapeAngles && c == '<') {
      html += "&lt;";
    } else if (escapeAngles && c == '>') {
      html += "&gt;";
    } else {
      html += c;
    }
  }
  return html;
}

// HTML with presentational markup; headings and bold lines are written as
// given.
class HtmlWriter final : public OutputWriter {
 public:
  HtmlWriter(std::ostream& out, Edition edition) : OutputWriter(out, OutputFormat::Html, edition) {}

  void writeText(std::string_view text) override { stream() << markedUp(text, false); }
  void writeUserText(std::string_view text) override { stream() << markedUp(text, true); }
  void endLine() override { stream() << "<br>\n"; }
  void writeRepeat(char c, int count) override {
    if (c != ' ') {
      OutputWriter::writeRepeat(c, count);
      return;
    }
    // Without this return a count of zero would still write the plain space below, and a negative
    // one would turn into a huge size.
    if (count <= 0) return;
    // A browser shows a run of plain spaces as one.
    std::string run;
    // Six is the length of "&nbsp;".
    run.reserve(static_cast<std::size_t>(count) * 6);
    for (int i = 1; i < count; ++i) run += "&nbsp;";
    run += ' ';
    stream() << run;
  }
  void writeParagraph(std::string_view text) override { writeLine(text); }
  void writeLinkedParagraph(std::string_view before, std::string_view shown, std::string_view address,
                            std::string_view after) override {
    writeText(before);
    // Not markedUp: a "~" or "`" in an address must stay as it is.
    stream() << "<a href=\"" << htmlEscaped(address) << "\">" << htmlEscaped(shown) << "</a>";
    writeText(after);
    endLine();
  }
  void writeHeading(std::string_view title, std::string_view anchor) override {
    stream() << "<hr><h1";
    // Escaped the same way as the href in writeSectionLinks, so that the link finds its heading.
    if (!anchor.empty()) stream() << " id=\"" << htmlEscaped(anchor) << "\"";
    stream() << ">" << title << "</h1>\n";
  }
  void writeBoldLine(std::string_view text) override {
    stream() << "<b>" << text << "</b>";
    endLine();
  }
  void beginList() override { stream() << "<ul>"; }
  void endList() override { stream() << "</ul>"; }
  void writeListItem(int colour, std::string_view text) override {
    // The item is not closed: HTML ends it at the next item or at the end of the list.
    stream() << "<li>";
    beginColour(colour);
    writeParagraph(text);
    endColour();
  }
  void writeListItem(std::span<const Piece> pieces) override {
    stream() << "<li>";
    for (const Piece& piece : pieces) {
      if (piece.colour) beginColour(*piece.colour);
      // Each piece is marked up by itself, so a toggle cannot run on into the next piece, and a
      // single space that opens a piece becomes "&nbsp;".
      writeText(piece.text);
      if (piece.colour) endColour();
    }
    endLine();
  }
  void writeSectionLinks(std::string_view lead, std::span<const SectionLink> links) override {
    stream() << "<nav>";
    writeText(lead);
    for (std::size_t i = 0; i < links.size(); ++i) {
      if (i > 0) stream() << " &middot; ";
      stream() << "<a href=\"#" << htmlEscaped(links[i].anchor) << "\">" << links[i].title << "</a>";
    }
    stream() << "</nav>\n";
  }
  void beginQuote() override { stream() << "<blockquote>"; }
  void endQuote() override { stream() << "</blockquote>"; }
  void beginColour(int code) override { stream() << "<font color=\"" << colourValue(code) << "\">"; }
  void endColour() override { stream() << "</font>"; }
  void beginBackground(int code) override {
    stream() << "<span style=\"background-color:" << colourValue(code) << "\">";
  }
  void endBackground() override { stream() << "</span>"; }
  void beginSwatch(int code) override {
    // Yellow-green ray 4 would be hard to read on a swatch; it shows as yellow.
    if (code == 4) code = 9;
    beginBackground(code);
    // Text and background get the same colour, so a swatch shows as a plain block. The font tag is
    // the inner one, so endSwatch closes it first.
    beginColour(code);
  }
  void endSwatch() override {
    endColour();
    endBackground();
  }
  void beginBold() override { stream() << "<b>"; }
  void endBold() override { stream() << "</b>"; }
  void beginFixed() override { stream() << "<font face=\"Courier\">\n"; }
  void endFixed() override { stream() << "</font>"; }

  // One cell for each point, where the text writer has one for every two.
  int barCells(int points) const override { return points; }
  // The cells are blank, so they show only through a background set around them.
  void writeBarCells(char /*textMark*/, int cells) override { writeRepeat(' ', cells); }
  void writeShadedBar(int from, int to, char /*textMark*/, int cells) override {
    for (int m = 0; m < cells; ++m) {
      // Dividing by cells - 1 steps puts the first cell at the start of the blend and the last at
      // its end: five cells take steps 0 to 4 of 4.
      beginSwatch(blendColour(from, to, m, cells - 1));
      // Written raw, since writeText would escape the ampersand.
      writeRaw("&nbsp;");
      endSwatch();
    }
  }
  void writeCentreMarker() override {
    beginSwatch(kColourBlack);
    endSwatch();
  }
  void writeWebLine(std::string_view /*textLead*/, std::string_view htmlLead, std::string_view address) override {
    writeLinkedParagraph(htmlLead, address, address, "");
  }
  void writeTextGap() override {}
};

}  // namespace

std::unique_ptr<OutputWriter> writer_detail::makeHtmlWriter(std::ostream& out, Edition edition) {
  return std::make_unique<HtmlWriter>(out, edition);
}

}  // namespace kav3
