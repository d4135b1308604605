/*
 * Checks the mail reader mostly through tables of cases: a row holds an input and the exact bytes
 * or verdict expected, and the input or a short name goes into the failure text. The decoders and
 * the two predicates are called directly, while whole messages go through readMessage and then
 * decodeText, so header parsing, splitting and decoding are tested together. The HTML tests skip
 * themselves in a build without gumbo, where htmlToText has no parser to use. The upper bounds on
 * HTML size and tags come from the header's constants, so the time test follows them when they
 * change.
 */
#include "publisher/mime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

namespace kav3 {
namespace {

// Blanks before a line end count as padding and go, but encoded ones stay: "kept =20" keeps both
// its literal blank, which is no longer last, and the one written as =20. In "x==41=" the first
// "=" has no two hex digits after it and stays as it is, then =41 becomes "A" and the last "="
// joins the lines, giving "x=A".
TEST(MimeTest, QuotedPrintable) {
  struct Case {
    std::string encoded, decoded;
  } cases[] = {
      {"a =3D b", "a = b"},
      {"soft=\r\nbreak\r\n", "softbreak\r\n"},
      {"soft=\nbreak", "softbreak"},
      {"blank after the soft break= \t\nx", "blank after the soft breakx"},
      {"blanks added in transport   \nx", "blanks added in transport\nx"},
      {"kept =20\n", "kept  \n"},
      {"Nguy=E1=BB=85n, lower case =e1=bb=85", "Nguy\xE1\xBB\x85n, lower case \xE1\xBB\x85"},
      {"not an encoding: =ZZ =4 =", "not an encoding: =ZZ =4 "},
      // Blanks inside a line, at its end and at the end of the text.
      {"a  \t b\tc\t\r\nd \ne", "a  \t b\tc\r\nd\ne"},
      {"end  ", "end"},
      {"x =", "x "},
      {"ab c", "ab c"},
      {"x=41", "xA"},
      {"x==41=\n", "x=A"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeQuotedPrintable(c.encoded), c.decoded) << c.encoded;
}

// Bytes outside the alphabet are skipped and the first "=" ends the data, so "junk" adds nothing.
// Without padding, the seven characters "TmdheSA" carry 42 bits: five whole bytes, and two bits
// left over that are dropped.
TEST(MimeTest, Base64) {
  struct Case {
    std::string encoded, decoded;
  } cases[] = {
      {"TmdheSAwNg==", "Ngay 06"},    {"TmdheS\r\nAwNg==\r\n", "Ngay 06"},
      {"TmdheSAw", "Ngay 0"},         {"TmdheSA", "Ngay "},  // unpadded
      {"Tm*dh eSA=\n=junk", "Ngay "}, {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeBase64(c.encoded), c.decoded) << c.encoded;
}

// Ordinary blanks fold, but no-break spaces survive as plain ones, so "&nbsp;&nbsp; two" starts
// with three. An unknown reference such as "&bogus;" stays as typed, while a number that is no
// valid character becomes U+FFFD.
TEST(MimeTest, HtmlBecomesItsLinesOfText) {
#ifndef KAV3_HAVE_GUMBO
  GTEST_SKIP() << "built without gumbo";
#endif
  struct Case {
    std::string html, text;
  } cases[] = {
      {"<div>Ngay 06</div><div><br></div><div>An</div>", "Ngay 06\n\nAn\n"},
      {"<p>a<br>b<br/><br>c</p>", "a\nb\n\nc\n"},
      {"<div dir=\"ltr\">  lots   of\n  space  </div>", "lots of space\n"},
      {"<html><head><title>t</title><style>p {}</style></head><body>x</body></html>", "x\n"},
      {"a &amp; b &lt;c&gt; &quot;d&quot; &#7877; &#x1EC5; &ecirc; &bogus; &",
       "a & b <c> \"d\" \xE1\xBB\x85 \xE1\xBB\x85 \xC3\xAA &bogus; &\n"},
      {"<!-- <div>hidden</div> -->shown", "shown\n"},
      {"<script>alert(1)</script>x", "x\n"},
      {"&#xD800; &#99999999;", "\xEF\xBF\xBD \xEF\xBF\xBD\n"},
      {"<unclosed", ""},
      {"<div title=\"a > b\" data-x='<br>'>x</div><div>y</div>", "x\ny\n"},
      {"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>", "a b\nc\n"},
      // Spaces where HTML keeps them: no-break spaces, pre, white-space.
      {"<div>&nbsp;&nbsp; two&nbsp; spaces&nbsp;</div>", "   two  spaces \n"},
      {"<div>\xC2\xA0"
       "a\xC2\xA0</div>",
       " a \n"},
      {"<div>&nbsp;&nbsp;</div><div><br></div>", "  \n\n"},
      {"<pre>\n  two\n  lines  </pre>", "  two\n  lines  \n"},
      {"<div style=\"color: red; WHITE-SPACE : pre-wrap !important\">  a  b  </div>", "  a  b  \n"},
      {R"(<div style="white-space: pre"><span style="white-space: normal"> a  b </span> c </div>)", "a b  c \n"},
      {"<div style=\"white-space: pre-line\">  a   b  \n  c</div>", "a b\nc\n"},
  };
  // The fallback text tells a refused document from one that was read but holds no text, as
  // "<unclosed" does with its empty result.
  for (const Case& c : cases) EXPECT_EQ(htmlToText(c.html).value_or("(none)"), c.text) << c.html;
}

// A crafted document is read, or refused, in bounded time: the parser is
// linear but in the nesting of tags, which the caps bound.
TEST(MimeTest, HostileHtmlIsReadInBoundedTime) {
#ifndef KAV3_HAVE_GUMBO
  GTEST_SKIP() << "built without gumbo";
#endif
  // Adds whole units only, so the result never exceeds `size`. That keeps the rows filled to
  // kMaxHtmlBytes within the cap, where they must still be read.
  const auto filled = [&](std::string_view head, std::string_view unit, std::size_t size) {
    std::string html(head);
    while (html.size() + unit.size() <= size) html += unit;
    return html;
  };
  constexpr std::size_t kLarge = std::size_t{4} << 20;
  std::string nested;
  // Each turn adds two tags, so 512 turns give exactly the 1024 allowed. The row that appends one
  // more "<b>" is filled to only half the byte cap, which leaves the tag count as the sole ground
  // for refusing it.
  for (std::size_t i = 0; i < kMaxHtmlTags / 2; ++i) nested += "<div><b>";
  struct Case {
    const char* name;
    std::string html;
    bool read;
  } cases[] = {
      {"a run of & without ;", filled("", "&", kMaxHtmlBytes), true},
      {"a run of &#", filled("", "&#", kMaxHtmlBytes), true},
      {"an attribute never closed", filled("<div title=\"", "a>", kMaxHtmlBytes), true},
      {"a comment never closed", filled("<!--", "a-", kMaxHtmlBytes), true},
      {"tags nested up to the cap, then text", filled(nested, "x ", kMaxHtmlBytes), true},
      {"4 MiB of &", filled("", "&", kLarge), false},
      {"4 MiB of nested tags", filled("", "<div><b>", kLarge), false},
      {"tags nested beyond the cap", filled(nested + "<b>", "x ", kMaxHtmlBytes / 2), false},
  };
  for (const Case& c : cases) {
    // The processor time of this process: what the parse costs, whatever
    // else the machine runs meanwhile.
    const std::clock_t start = std::clock();
    EXPECT_EQ(htmlToText(c.html).has_value(), c.read) << c.name;
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 0.5) << c.name;
  }
}

// A blank before the colon is accepted, but the "From " line that opens an mbox entry is not a
// header field, although its time of day contains colons.
TEST(MimeTest, HeaderBlocksAreRecognised) {
  struct Case {
    std::string data;
    bool message;
  } cases[] = {
      {"From: a@b\r\nSubject: x\r\n\r\nbody", true},
      {"Subject: x\n folded\n\nbody", true},
      {"X-Odd :spaced\n\n", true},
      {"Ngay 06 thang Tu nam 2021\nAn\n", false},
      {"Ghi chu: xin chao\nNgay 06 thang Tu nam 2021\n", false},  // not a header block: no empty line after it
      {"From a@b Tue Apr  6 00:00:00 2021\nSubject: x\n\n", false},
      {" folded first\n\n", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(looksLikeMessage(c.data), c.message) << c.data;
}

TEST(MimeTest, TheTextPartsOfAMessageInOrder) {
  const std::string message =
      "Date: Tue, 06 Apr 2021\r\n"
      " 00:00:00 +0700\r\n"
      "message-id: <1@x>\r\n"
      "Content-Type: multipart/mixed;\r\n boundary=\"outer\"\r\n"
      "\r\n"
      "preamble\r\n"
      "--outer\r\n"
      "Content-Type: multipart/alternative; boundary=inner\r\n"
      "\r\n"
      "--inner\r\n"
      "Content-Type: text/plain; charset=UTF-8; format=flowed; delsp=yes\r\n"
      "Content-Transfer-Encoding: quoted-printable\r\n"
      "\r\n"
      "first=3D\r\n"
      "--inner\r\n"
      "Content-Type: text/html\r\n"
      "\r\n"
      "<p>first</p>\r\n"
      "--inner--\r\n"
      "--outer\r\n"
      "Content-Type: image/png\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "\r\n"
      "iVBORw0KGgo=\r\n"
      "--outer\r\n"
      "Content-Type: message/rfc822\r\n"
      "\r\n"
      "Subject: forwarded\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "\r\n"
      "c2Vjb25k\r\n"
      "--outer--\r\n"
      "epilogue\r\n";
  // The parts hold views into `message`, so it has to outlive `m`. The calls further down pass
  // string literals, which live for the whole program.
  const MailMessage m = readMessage(message);
  EXPECT_EQ(m.date, "Tue, 06 Apr 2021 00:00:00 +0700");
  EXPECT_EQ(m.messageId, "<1@x>");
  // The three are the two alternatives and the body of the forwarded message. The image, the
  // preamble and the epilogue give no text part.
  ASSERT_EQ(m.texts.size(), 3u);
  EXPECT_EQ(m.texts[0].charset, "utf-8");
  EXPECT_TRUE(m.texts[0].flowed);
  // The line end before a delimiter belongs to the delimiter, not to the body. The newline here
  // comes from joining flowed lines, which ends each line with one; the forwarded part is not
  // flowed and gives "second" without it.
  EXPECT_EQ(decodeText(m.texts[0]), "first=\n");
  EXPECT_TRUE(m.texts[1].html);
  EXPECT_EQ(m.texts[2].charset, "us-ascii");
  EXPECT_EQ(decodeText(m.texts[2]), "second");
  // A message without MIME is one plain part; a multipart without its
  // closing delimiter keeps its last part.
  EXPECT_EQ(decodeText(readMessage("Subject: x\n\nbody\n").texts.at(0)), "body\n");
  const MailMessage cut = readMessage("Content-Type: multipart/mixed; boundary=b\n\n--b\n\nbody\n--b\n\ncut off");
  ASSERT_EQ(cut.texts.size(), 2u);
  EXPECT_EQ(decodeText(cut.texts[0]), "body");
  EXPECT_EQ(decodeText(cut.texts[1]), "cut off");
}

// Each header block is closed by its empty line, so the next one is its body and the text lies a
// hundred levels down. Giving up on the depth must leave no part at all, not the raw remainder as
// plain text.
TEST(MimeTest, NestingBeyondAFewLevelsIsNotFollowed) {
  std::string message;
  for (int i = 0; i < 100; ++i) message += "Content-Type: message/rfc822\n\n";
  message += "Subject: deep\n\ntext";
  EXPECT_TRUE(readMessage(message).texts.empty());
}

// A blank at the end of a line joins it to the next at the same quote depth, and the second ">"
// disappears. The signature line "-- " also ends in a blank but must stay alone. With delsp the
// joining blank itself is dropped, so "joi " and "ned" make "joined".
TEST(MimeTest, FlowedLinesAreJoined) {
  TextPart part;
  part.flowed = true;
  part.body = "a long line \r\ngoes on\r\n> quoted \r\n> too\r\n>  stuffed\r\n-- \r\nsig\r\n";
  EXPECT_EQ(decodeText(part), "a long line goes on\n> quoted too\n>  stuffed\n-- \nsig\n");
  part.delsp = true;
  part.body = "joi \r\nned\r\n";
  EXPECT_EQ(decodeText(part), "joined\n");
}

TEST(MimeTest, CharsetsReadAsTheyStand) {
  struct Case {
    // The NUL case passes its length explicitly, because a string built from the bare literal
    // would end before the NUL and test nothing.
    std::string charset, text;
    bool readable;
  } cases[] = {
      {"utf-8", "Nguy\xE1\xBB\x85n", true},
      {"UTF8", "x", true},
      {"us-ascii", "8bit \xC3\xA9 in an undeclared body", true},
      {"iso-8859-1", "plain ASCII", true},
      {"iso-8859-1", "caf\xE9", false},
      {"windows-1258", "Nguy\xEA\xDEn", false},
      {"utf-16", "plain", false},
      {"utf-7", "a+AKM-b", false},
      {"iso-8859-1", std::string("nul\0", 4), false},
  };
  for (const Case& c : cases) EXPECT_EQ(readableCharset(c.charset, c.text), c.readable) << c.charset << " " << c.text;
}

}  // namespace
}  // namespace kav3
