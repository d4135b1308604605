#include "writer/writer.h"

#include <array>
#include <string>

#include "common/utf8.h"

namespace kav3 {

namespace {

constexpr std::array<std::string_view, 10> kNamedColours = {
    "Black", "Red", "#191970", "#008000", "#c0c000", "#ffa500", "#ff3edf", "#9900CC", "White", "Yellow",
};

constexpr int kLineWidth = 79;

void appendHex(std::string& out, unsigned byte) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  out += kDigits[(byte >> 4) & 0xf];
  out += kDigits[byte & 0xf];
}

}  // namespace

std::string colourValue(int code) {
  if (code >= 0 && code <= 9) return std::string(kNamedColours[static_cast<std::size_t>(code)]);
  std::string out = "#";
  if (code < 0) {
    const unsigned grey = (0u - static_cast<unsigned>(code)) & 0xffu;
    for (int i = 0; i < 3; ++i) appendHex(out, grey);
  } else {
    const auto packed = static_cast<unsigned>(code);
    appendHex(out, packed & 0xffu);
    appendHex(out, (packed >> 8) & 0xffu);
    appendHex(out, (packed >> 16) & 0xffu);
  }
  return out;
}

void OutputWriter::writeMarkedUp(std::string_view text, bool escapeAngles) {
  std::ostream& out = *out_;
  if (!html_) {
    // Written in runs between the dropped markup characters.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '~' || text[i] == '`') {
        out.write(text.data() + start, static_cast<std::streamsize>(i - start));
        start = i + 1;
      }
    }
    out.write(text.data() + start, static_cast<std::streamsize>(text.size() - start));
    return;
  }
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
  out << html;
}

void OutputWriter::writeText(std::string_view text) { writeMarkedUp(text, false); }

void OutputWriter::writeUserText(std::string_view text) { writeMarkedUp(text, true); }

void OutputWriter::endLine() { *out_ << (html_ ? "<br>\n" : "\n"); }

void OutputWriter::writeLine(std::string_view text) {
  writeText(text);
  endLine();
}

void OutputWriter::writeUserLine(std::string_view text) {
  writeUserText(text);
  endLine();
}

void OutputWriter::writeRepeat(char c, int count) {
  if (count <= 0) return;
  std::ostream& out = *out_;
  if (html_ && c == ' ') {
    std::string run;
    run.reserve(static_cast<std::size_t>(count) * 6);
    for (int i = 1; i < count; ++i) run += "&nbsp;";
    run += ' ';
    out << run;
    return;
  }
  out << std::string(static_cast<std::size_t>(count), c);
}

void OutputWriter::writeParagraph(std::string_view text) {
  if (html_) {
    writeLine(text);
    return;
  }
  // Columns are bytes in the ASCII edition and characters in the other; a
  // line breaks only where a character starts.
  const bool byCharacter = edition_ == Edition::Diacritics;
  std::size_t lineStart = 0;
  std::size_t column = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (byCharacter && utf8::isContinuation(text[i])) {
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
      writeText(text.substr(lineStart, breakAt - lineStart));
      lineStart = breakAt + 1;
    } else {
      writeText(text.substr(lineStart, i - lineStart));
      lineStart = i;
    }
    *out_ << '\n';
    i = lineStart;
    column = 0;
  }
  writeText(text.substr(lineStart));
  *out_ << '\n';
}

void OutputWriter::writeParagraphGap(std::string_view text) {
  writeParagraph(text);
  endLine();
}

void OutputWriter::writeHeading(std::string_view title) {
  if (html_) {
    *out_ << "<hr><h1>" << title << "</h1>\n";
    return;
  }
  const std::string stars(kLineWidth, '*');
  *out_ << stars << "\n  " << title << '\n' << stars << "\n\n";
}

void OutputWriter::writeBoldLine(std::string_view text) {
  if (!html_) {
    writeLine(text);
    return;
  }
  *out_ << "<b>" << text << "</b>";
  endLine();
}

void OutputWriter::beginColour(int code) {
  if (html_) *out_ << "<font color=\"" << colourValue(code) << "\">";
}

void OutputWriter::endColour() {
  if (html_) *out_ << "</font>";
}

void OutputWriter::beginBackground(int code) {
  if (html_) *out_ << "<span style=\"background-color:" << colourValue(code) << "\">";
}

void OutputWriter::endBackground() {
  if (html_) *out_ << "</span>";
}

void OutputWriter::beginSwatch(int code) {
  if (!html_) return;
  // Yellow-green ray 4 would be hard to read on a swatch; it shows as yellow.
  if (code == 4) code = 9;
  beginBackground(code);
  beginColour(code);
}

void OutputWriter::endSwatch() {
  endColour();
  endBackground();
}

void OutputWriter::beginBold() {
  if (html_) *out_ << "<b>";
}

void OutputWriter::endBold() {
  if (html_) *out_ << "</b>";
}

void OutputWriter::beginFixed() {
  if (html_) *out_ << "<font face=\"Courier\">\n";
}

void OutputWriter::endFixed() {
  if (html_) *out_ << "</font>";
}

void OutputWriter::beginList() { *out_ << (html_ ? "<ul>" : "\n"); }

void OutputWriter::endList() { *out_ << (html_ ? "</ul>" : "\n"); }

void OutputWriter::writeListItem(int colour, std::string_view text) {
  if (!html_) {
    writeParagraph(text);
    return;
  }
  *out_ << "<li>";
  beginColour(colour);
  writeParagraph(text);
  endColour();
}

void OutputWriter::writeRaw(std::string_view text) { *out_ << text; }

int OutputWriter::blendColour(int from, int to, int step, int steps) {
  if (steps < 1) steps = 1;
  int result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = (from >> shift) & 0xff;
    const int b = (to >> shift) & 0xff;
    result += (a + (step * (b - a)) / steps) << shift;
  }
  return result;
}

}  // namespace kav3
