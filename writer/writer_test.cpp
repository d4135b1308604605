/*
 * Pins the exact characters that the text and HTML writers send to their stream, so a change in
 * spacing, escaping or line ends shows up as a failed comparison. Tests either build a writer
 * directly on a string stream or go through render, which makes one by format, runs a callback on
 * it and returns what was written. Tables and paired expectations give both formats the same
 * calls, which shows where they differ. The last tests cover colour codes and the arithmetic of
 * blending.
 */
#include "writer/writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/utf8.h"

namespace kav3 {
namespace {

// The callback is a plain function pointer, so a lambda passed here cannot capture. The writer is
// a temporary that dies at the end of its statement, before the stream it points to.
std::string render(bool html, void (*write)(OutputWriter&)) {
  std::ostringstream out;
  write(*makeWriter(html ? OutputFormat::Html : OutputFormat::Text, out, Edition::Ascii));
  return out.str();
}

// One input and what each format must print for it. The views refer to string literals, so they
// stay valid for the whole run.
struct MarkupCase {
  std::string_view input;
  std::string_view text;
  std::string_view html;
};

TEST(WriterTest, WriteTextInBothModes) {
  // In HTML a space becomes &nbsp; when it opens the text or another space follows, which keeps
  // the run visible: "a  b" gives "a&nbsp; b", while the lone space in "a b" stays breakable. An
  // unmatched "~" leaves <b> open, as the writer does not close it at the end of the call.
  const MarkupCase cases[] = {
      {"a  b", "a  b", "a&nbsp; b"},
      {" x", " x", "&nbsp;x"},
      {" ", " ", "&nbsp;"},
      {"a b", "a b", "a b"},
      {"~Bold~ rest", "Bold rest", "<b>Bold</b> rest"},
      {"~open", "open", "<b>open"},
      {"`it` and \"q\" & <i>t</i>", "it and \"q\" & <i>t</i>", "<i>it</i> and &quot;q&quot; &amp; <i>t</i>"},
      {"line\nfeed", "line\nfeed", "line\nfeed"},
  };
  for (const auto& c : cases) {
    // Fresh streams and writers for each case keep an unclosed toggle such as "~open" from
    // affecting the next one.
    std::ostringstream text, html;
    TextWriter(text, Edition::Ascii).writeText(c.input);
    HtmlWriter(html, Edition::Ascii).writeText(c.input);
    EXPECT_EQ(text.str(), c.text) << c.input;
    EXPECT_EQ(html.str(), c.html) << c.input;
  }
}

TEST(WriterTest, UserTextIsNeverMarkup) {
  std::ostringstream text, html;
  // The same input goes to both: the toggles vanish in each, but angle brackets, quotes and
  // ampersands are replaced in HTML alone, since plain text has nothing to escape.
  TextWriter(text, Edition::Ascii).writeUserText("<script>a&\"b\"</script> ~dam~ `nghieng");
  HtmlWriter(html, Edition::Ascii).writeUserText("<script>a&\"b\"</script> ~dam~ `nghieng");
  EXPECT_EQ(text.str(), "<script>a&\"b\"</script> dam nghieng");
  EXPECT_EQ(html.str(), "&lt;script&gt;a&amp;&quot;b&quot;&lt;/script&gt; dam nghieng");
}

TEST(WriterTest, ParagraphWrapsAt79Columns) {
  const std::string a79(79, 'a');
  const std::string a78(78, 'a');
  // The cases sit around the limit: exactly 79 characters stay on one line, and one more forces a
  // break. The space at a break is consumed, so 79 letters plus a space leave an empty rest, which
  // still prints as a line of its own.
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"", "\n"},
      {a79, a79 + "\n"},
      {a79 + " ", a79 + "\n\n"},
      {a78 + " bbbbb", a78 + "\nbbbbb\n"},
      // Markup counts towards the width although it is not printed.
      {"~" + a78 + " b", a78 + "\nb\n"},
      // Two spaces at the break: only one is consumed.
      {std::string(77, 'a') + "  bb", std::string(77, 'a') + " \nbb\n"},
      // No space at all: cut hard at the width.
      {std::string(100, 'c'), std::string(79, 'c') + "\n" + std::string(21, 'c') + "\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    TextWriter(out, Edition::Ascii).writeParagraph(c.input);
    EXPECT_EQ(out.str(), c.expected) << c.input;
  }
  std::ostringstream html;
  HtmlWriter(html, Edition::Ascii).writeParagraph("");
  EXPECT_EQ(html.str(), "<br>\n");
}

// A column is a character: "đường" is five columns and nine
// bytes, so a byte count would break after eight words instead of thirteen.
TEST(WriterTest, ParagraphWrapCountsCharacters) {
  std::string words;
  // Each word is five characters in nine bytes. The last hex escape ends before "ng" because n is
  // not a hex digit; a letter from a to f there would be read as part of it.
  for (int i = 0; i < 20; ++i) words += i == 0 ? "\xC4\x91\xC6\xB0\xE1\xBB\x9Dng" : " \xC4\x91\xC6\xB0\xE1\xBB\x9Dng";
  std::ostringstream out;
  TextWriter(out, Edition::Diacritics).writeParagraph(words);
  std::istringstream lines(out.str());
  std::string first;
  std::getline(lines, first);
  // Thirteen words and their twelve spaces make 77 columns; a fourteenth would need 83.
  EXPECT_EQ(utf8::countCharacters(first), 13u * 5 + 12);
  // No character is split, and a hard cut of a long run falls between characters.
  std::string run;
  // Each character here takes two bytes, so a cut after 79 bytes would fall inside the fortieth
  // one. The expected break comes after 79 characters, or 158 bytes, and leaves 21 for the second
  // line.
  for (int i = 0; i < 100; ++i) run += "\xC6\xB0";
  std::ostringstream hard;
  TextWriter(hard, Edition::Diacritics).writeParagraph(run);
  std::string expected;
  for (int i = 0; i < 79; ++i) expected += "\xC6\xB0";
  expected += "\n";
  for (int i = 0; i < 21; ++i) expected += "\xC6\xB0";
  EXPECT_EQ(hard.str(), expected + "\n");
}

TEST(WriterTest, RepeatHeadingAndLists) {
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.writeRepeat(' ', 1); }), " ");
  // The last space of a run stays ordinary, so three give two &nbsp; and a plain one. A single
  // space is therefore plain too, unlike writeText(" "), which gives &nbsp;.
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.writeRepeat(' ', 3); }), "&nbsp;&nbsp; ");
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.writeRepeat(' ', 0); }), "");
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.writeRepeat('x', 2); }), "xx");
  EXPECT_EQ(render(false, [](OutputWriter& w) { w.writeRepeat(' ', 5); }), "     ");
  const std::string stars(79, '*');
  EXPECT_EQ(render(false, [](OutputWriter& w) { w.writeHeading("T \"1\""); }),
            stars + "\n  T \"1\"\n" + stars + "\n\n");
  // Quotes in a heading come out unescaped, so its caller must pass text that is already fit for
  // HTML; the bold line below likewise keeps its "~".
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.writeHeading("T \"1\""); }), "<hr><h1>T \"1\"</h1>\n");
  EXPECT_EQ(render(false,
                   [](OutputWriter& w) {
                     w.beginList();
                     w.writeListItem(3, "item");
                     w.endList();
                   }),
            "\nitem\n\n");
  // The line break falls inside the font element, and the item has no closing </li>, which HTML
  // allows to be left out.
  EXPECT_EQ(render(true,
                   [](OutputWriter& w) {
                     w.beginList();
                     w.writeListItem(3, "item");
                     w.endList();
                   }),
            "<ul><li><font color=\"#008000\">item<br>\n</font></ul>");
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.writeBoldLine("~x~"); }), "<b>~x~</b><br>\n");
  // Presentation calls must leave no trace in text, so report code can make them without asking
  // for the format.
  EXPECT_EQ(render(false,
                   [](OutputWriter& w) {
                     w.beginBold();
                     w.beginFixed();
                     w.beginColour(3);
                     w.beginSwatch(2);
                     w.endSwatch();
                     w.endColour();
                     w.endFixed();
                     w.endBold();
                   }),
            "");
}

// The link's text and address are shown as they stand: escaped in HTML,
// never taken for markup, and in text wrapped with the paragraph.
TEST(WriterTest, LinkedParagraph) {
  // Toggles work in the text before the link but not in the shown part, whose "~" survives in both
  // formats. The address appears in HTML alone, escaped for its attribute.
  const auto write = [](OutputWriter& w) {
    w.writeLinkedParagraph("Xem ~tai~ ", "a.org/~b?x=\"1\"&y", "mailto:a&b", ".");
  };
  EXPECT_EQ(render(false, write), "Xem tai a.org/~b?x=\"1\"&y.\n");
  EXPECT_EQ(render(true, write), "Xem <b>tai</b> <a href=\"mailto:a&amp;b\">a.org/~b?x=&quot;1&quot;&amp;y</a>.<br>\n");
  const std::string words = std::string(70, 'w') + " ";
  // 70 letters, a space and the 14 characters of the link make 85 columns, so the link moves to
  // the next line whole.
  EXPECT_EQ(
      render(false,
             [](OutputWriter& w) { w.writeLinkedParagraph(std::string(70, 'w') + " ", "https://x.org/", "", ""); }),
      std::string(70, 'w') + "\nhttps://x.org/\n");
}

TEST(WriterTest, ColourCodes) {
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.beginColour(-32); }), "<font color=\"#202020\">");
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.beginColour(-128); }), "<font color=\"#808080\">");
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.beginColour(4); }), "<font color=\"#c0c000\">");
  // The capitals show that a named colour is passed through verbatim, as computed values use
  // lower-case digits.
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.beginColour(7); }), "<font color=\"#9900CC\">");
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.beginColour(0xDF3EFF); }), "<font color=\"#ff3edf\">");
  // 10 is the lowest packed value, a red of 0x0a; anything from 0 to 9 is taken as a named colour
  // instead.
  EXPECT_EQ(render(true, [](OutputWriter& w) { w.beginBackground(10); }), "<span style=\"background-color:#0a0000\">");
  EXPECT_EQ(render(true,
                   [](OutputWriter& w) {
                     // A swatch maps code 4 to Yellow, whereas beginColour(4) gives #c0c000.
                     // Background and font get the same colour.
                     w.beginSwatch(4);
                     w.endSwatch();
                   }),
            "<span style=\"background-color:Yellow\"><font color=\"Yellow\"></font></span>");
}

TEST(WriterTest, BlendColour) {
  // The two halfway results differ because the division truncates toward zero: 0 + 127 going up,
  // 255 - 127 = 128 going down.
  EXPECT_EQ(OutputWriter::blendColour(0, 255, 1, 2), 127);
  EXPECT_EQ(OutputWriter::blendColour(255, 0, 1, 2), 128);
  // steps of 0 counts as 1, so step 1 already reaches the end colour instead of dividing by zero.
  EXPECT_EQ(OutputWriter::blendColour(0x000000, 0xffffff, 1, 0), 0xffffff);
  EXPECT_EQ(OutputWriter::blendColour(0xdf3eff, 0xff3a00, 0, 2), 0xdf3eff);
  EXPECT_EQ(OutputWriter::blendColour(0xdf3eff, 0xff3a00, 2, 2), 0xff3a00);
  // By channel from the low byte: 0xff to 0x00 gives 0x80, 0x3e to 0x3a gives 0x3c, and 0xdf to
  // 0xff gives 0xef.
  EXPECT_EQ(OutputWriter::blendColour(0xdf3eff, 0xff3a00, 1, 2), 0xef3c80);
}

}  // namespace
}  // namespace kav3
