/*
 * Holds the parts of report output that the formats share: colour values, blending, line helpers
 * and the choice of writer. Helpers such as writeLine reach the concrete format through the
 * virtual writeText and endLine, so they need no format test of their own. The caller owns what
 * makeWriter returns and must keep the stream alive as long.
 */
#include "writer/writer.h"

#include <array>
#include <string>

namespace kav3 {

namespace {

constexpr std::array<std::string_view, 10> kNamedColours = {
    "Black", "Red", "#191970", "#008000", "#c0c000", "#ffa500", "#ff3edf", "#9900CC", "White", "Yellow",
};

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
    // Negating as unsigned stays defined even for the lowest int; -32 gives 0x20 and so #202020.
    const unsigned grey = (0u - static_cast<unsigned>(code)) & 0xffu;
    for (int i = 0; i < 3; ++i) appendHex(out, grey);
  } else {
    const auto packed = static_cast<unsigned>(code);
    // Red sits in the low byte, so 0xDF3EFF comes out as #ff3edf.
    appendHex(out, packed & 0xffu);
    appendHex(out, (packed >> 8) & 0xffu);
    appendHex(out, (packed >> 16) & 0xffu);
  }
  return out;
}

void OutputWriter::writeLine(std::string_view text) {
  writeText(text);
  endLine();
}

void OutputWriter::writeUserLine(std::string_view text) {
  writeUserText(text);
  endLine();
}

void OutputWriter::writeRepeat(char c, int count) {
  // Without the guard a negative count would become a huge size_t.
  if (count > 0) *out_ << std::string(static_cast<std::size_t>(count), c);
}

void OutputWriter::writeParagraphGap(std::string_view text) {
  writeParagraph(text);
  endLine();
}

int OutputWriter::blendColour(int from, int to, int step, int steps) {
  if (steps < 1) steps = 1;
  int result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = (from >> shift) & 0xff;
    const int b = (to >> shift) & 0xff;
    // Division truncates toward zero: halfway from 255 to 0 is 255 - 127 = 128. step must stay
    // within 0..steps, or a channel can spill into its neighbour.
    result += (a + (step * (b - a)) / steps) << shift;
  }
  return result;
}

std::unique_ptr<OutputWriter> makeWriter(OutputFormat format, std::ostream& out, Edition edition) {
  if (format == OutputFormat::Html) return writer_detail::makeHtmlWriter(out, edition);
  return writer_detail::makeTextWriter(out, edition);
}

}  // namespace kav3
