#include <string>

#include "writer/writer.h"

namespace kav3 {

namespace {

// Text as it stands, escaped for an element's content or a quoted attribute.
std::string escaped(std::string_view text) {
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

}  // namespace

void HtmlWriter::writeMarkedUp(std::string_view text, bool escapeAngles) {
  bool bold = false;
  bool italic = false;
  std::string html;
  html.reserve(text.size() + 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' && (i == 0 || (i + 1 < text.size() && text[i + 1] == ' '))) {
      html += "&nbsp;";
    } else if (c == '"') {
      html += "&quot;";
    } else if (c == '&') {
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
  stream() << html;
}

void HtmlWriter::writeText(std::string_view text) { writeMarkedUp(text, false); }

void HtmlWriter::writeUserText(std::string_view text) { writeMarkedUp(text, true); }

void HtmlWriter::endLine() { stream() << "<br>\n"; }

void HtmlWriter::writeRepeat(char c, int count) {
  if (c != ' ') {
    OutputWriter::writeRepeat(c, count);
    return;
  }
  if (count <= 0) return;
  // A browser shows a run of plain spaces as one.
  std::string run;
  run.reserve(static_cast<std::size_t>(count) * 6);
  for (int i = 1; i < count; ++i) run += "&nbsp;";
  run += ' ';
  stream() << run;
}

void HtmlWriter::writeParagraph(std::string_view text) { writeLine(text); }

void HtmlWriter::writeLinkedParagraph(std::string_view before, std::string_view shown, std::string_view address,
                                      std::string_view after) {
  writeText(before);
  stream() << "<a href=\"" << escaped(address) << "\">" << escaped(shown) << "</a>";
  writeText(after);
  endLine();
}

void HtmlWriter::writeHeading(std::string_view title) { stream() << "<hr><h1>" << title << "</h1>\n"; }

void HtmlWriter::writeBoldLine(std::string_view text) {
  stream() << "<b>" << text << "</b>";
  endLine();
}

void HtmlWriter::beginList() { stream() << "<ul>"; }

void HtmlWriter::endList() { stream() << "</ul>"; }

void HtmlWriter::writeListItem(int colour, std::string_view text) {
  stream() << "<li>";
  beginColour(colour);
  writeParagraph(text);
  endColour();
}

void HtmlWriter::beginQuote() { stream() << "<blockquote>"; }

void HtmlWriter::endQuote() { stream() << "</blockquote>"; }

void HtmlWriter::beginColour(int code) { stream() << "<font color=\"" << colourValue(code) << "\">"; }

void HtmlWriter::endColour() { stream() << "</font>"; }

void HtmlWriter::beginBackground(int code) {
  stream() << "<span style=\"background-color:" << colourValue(code) << "\">";
}

void HtmlWriter::endBackground() { stream() << "</span>"; }

void HtmlWriter::beginSwatch(int code) {
  // Yellow-green ray 4 would be hard to read on a swatch; it shows as yellow.
  if (code == 4) code = 9;
  beginBackground(code);
  beginColour(code);
}

void HtmlWriter::endSwatch() {
  endColour();
  endBackground();
}

void HtmlWriter::beginBold() { stream() << "<b>"; }

void HtmlWriter::endBold() { stream() << "</b>"; }

void HtmlWriter::beginFixed() { stream() << "<font face=\"Courier\">\n"; }

void HtmlWriter::endFixed() { stream() << "</font>"; }

}  // namespace kav3
