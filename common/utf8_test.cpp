/*
 * Feeds tables of byte strings to the UTF-8 helpers and compares each result with a literal
 * expectation. The last test instead takes decode as the reference for makeInert, so its verdict
 * depends on the decoder's own table in the first test. Two of the makeInert tests vary where a
 * byte stands and what follows a lead byte, which reaches the paths that keep text without
 * decoding it.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace kav3::utf8 {
namespace {

// The Unicode standard's example of maximal subparts; the expectations of the
// table are what Python's decoder with errors="replace" gives.
constexpr std::string_view kUnicodeExample = "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64";

std::string fffd(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += kReplacement;
  return s;
}

// The length matters as much as the character, because callers step by it. F1 80 80 E1 fails at
// the fourth byte, so three bytes are taken and E1 stays for the next call. E2 82 runs out of text
// instead, which sets truncated.
TEST(Utf8Test, DecodeTakesWellFormedCharactersAndMaximalIllFormedSubparts) {
  const struct {
    std::string_view bytes;
    char32_t character;
    std::size_t length;
    bool wellFormed;
    bool truncated;
  } cases[] = {
      {"A", U'A', 1, true, false},
      {"\xC3\xA9x", U'é', 2, true, false},
      {"\xE1\xBB\x85", U'ễ', 3, true, false},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true, false},
      {"\xC2\x85", 0x85, 2, true, false},  // C1 NEL: well-formed, made inert elsewhere
      {"\x80", kReplacementCharacter, 1, false, false},
      {"\xC0\xAF", kReplacementCharacter, 1, false, false},      // overlong lead
      {"\xE0\x80\xAF", kReplacementCharacter, 1, false, false},  // overlong
      {"\xED\xA0\x80", kReplacementCharacter, 1, false, false},  // surrogate
      {"\xF4\x90\x80\x80", kReplacementCharacter, 1, false, false},
      {"\xF5\x80\x80\x80", kReplacementCharacter, 1, false, false},
      {"\xF1\x80\x80\xE1", kReplacementCharacter, 3, false, false},
      {"\xE2\x82", kReplacementCharacter, 2, false, true},
      {"\xF0\x9F\x98", kReplacementCharacter, 3, false, true},
  };
  for (const auto& c : cases) {
    const Decoded d = decode(c.bytes);
    EXPECT_EQ(d.character, c.character) << c.bytes;
    EXPECT_EQ(d.length, c.length) << c.bytes;
    // The character alone cannot show failure: the bytes EF BF BD are a well-formed U+FFFD.
    EXPECT_EQ(d.wellFormed, c.wellFormed) << c.bytes;
    EXPECT_EQ(d.truncated, c.truncated) << c.bytes;
  }
  static_assert(decode("\xC3\xA9").character == U'é', "usable at compile time");
}

// E0 80 AF gives three replacements, not one: 80 is below A0, the lowest second byte after E0, so
// E0 stands alone and each continuation byte after it is ill-formed by itself.
TEST(Utf8Test, ReplaceInvalidMatchesADecoderWithReplacement) {
  const struct {
    std::string_view in;
    std::string out;
  } cases[] = {
      {"Nguyễn Văn A", "Nguyễn Văn A"},
      {kUnicodeExample,
       "a"
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "b"
       "\xEF\xBF\xBD"
       "c"
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "d"},
      {"\xC0\xAF", fffd(2)},
      {"\xE0\x80\xAF", fffd(3)},
      {"\xED\xA0\x80", fffd(3)},
      {"\xF4\x90\x80\x80", fffd(4)},
      {"\xF5\x80", fffd(2)},
      {"ab\xE2\x82",
       "ab"
       "\xEF\xBF\xBD"},
      {std::string_view("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceInvalid(c.in), c.out) << c.in;
    EXPECT_EQ(isValid(c.in), c.in == c.out) << c.in;
    // One subpart becomes one U+FFFD, so the count is the same before and after although the byte
    // length may change.
    EXPECT_EQ(countCharacters(c.in), countCharacters(c.out)) << c.in;
  }
  EXPECT_EQ(countCharacters("Nguyễn"), 6u);
}

// One string collects all the results, so append must add at the end and keep what is there.
TEST(Utf8Test, AppendEncodesEveryLength) {
  std::string out;
  for (char32_t c : {U'a', U'é', U'ễ', U'\U0001F600', U'\U0010FFFF'}) append(out, c);
  EXPECT_EQ(out, "aé\xE1\xBB\x85\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF");
}

// With limit 4 in the text a, F0 9F 98 80, z, the search steps back from index 4 to the lead at 1.
// Its character would end at 5, past the limit, so just the a is kept.
TEST(Utf8Test, CutNeverEndsInsideACharacter) {
  const struct {
    std::string_view text;
    std::size_t limit;
    std::string_view kept;
  } cases[] = {
      {"abc", 5, "abc"},
      {"abc", 0, ""},
      {"a\xC3\xA9", 2, "a"},
      {"a\xC3\xA9", 3, "a\xC3\xA9"},
      {"a\xE1\xBB\x85z", 3, "a"},
      {"a\xF0\x9F\x98\x80z", 4, "a"},
      {"a\xF0\x9F\x98\x80z", 5, "a\xF0\x9F\x98\x80"},
      {"\x80\x80\x80\x80\x80", 3, "\x80\x80\x80"},  // ill-formed: cut at the limit
      {"a\xE2\x82\xE2\x82", 3, "a\xE2\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(cut(c.text, c.limit), c.kept) << c.text << " at " << c.limit;
}

TEST(Utf8Test, InertTextKeepsTabsAndLettersAndDisarmsEverythingElse) {
  // Some literals are split because a hex escape takes every hex digit after it: \x7F followed
  // directly by b would be one escape.
  const struct {
    std::string_view in;
    std::string out;
  } cases[] = {
      {"Nguyễn\tVăn A ~`", "Nguyễn\tVăn A ~`"},
      {"\x1B[31mred\x1B[0m", " [31mred [0m"},
      {"a\x7F"
       "b\r\n",
       "a b  "},
      {"C1: \xC2\x9B"
       "2J \xC2\x85",
       "C1:  2J  "},
      {"\xC2\xA0 stays", "\xC2\xA0 stays"},  // U+00A0 is no control
      {"\xFF\xFE", fffd(2)},
      {std::string_view("\0", 1), " "},
  };
  for (const auto& c : cases) EXPECT_EQ(makeInert(c.in), c.out) << c.in;
}

// Printable ASCII is checked several bytes at a time: a byte that ends such a
// run is found wherever it stands in a word, and the bounds 0x20 and 0x7E
// stay in the run.
TEST(Utf8Test, InertTextFindsEachDisarmedByteAtEveryPosition) {
  const struct {
    std::string_view in;
    std::string out;
  } cases[] = {
      {"\x1F", " "},     {"\x7F", " "},     {std::string_view("\0", 1), " "},
      {"\x80", fffd(1)}, {"\xFF", fffd(1)}, {"\xC4\x83", "\xC4\x83"},
      {" ", " "},        {"~", "~"},
  };
  const std::string plain = "Tra loi so 27 cua n";  // 19 bytes: two words and part of a third
  for (const auto& c : cases) {
    // The bound is inclusive, so the inserted byte also stands after the last letter.
    for (std::size_t at = 0; at <= plain.size(); ++at) {
      const std::string in = plain.substr(0, at) + std::string(c.in) + plain.substr(at);
      EXPECT_EQ(makeInert(in), plain.substr(0, at) + c.out + plain.substr(at)) << c.out << " at " << at;
      // replaceInvalid leaves control characters alone, so its expectation differs from that of
      // makeInert: 0x1F stays 0x1F here.
      EXPECT_EQ(replaceInvalid(in),
                plain.substr(0, at) + (c.out == fffd(1) ? c.out : std::string(c.in)) + plain.substr(at))
          << " at " << at;
    }
  }
}

// The common letters are kept without being decoded: every lead byte with
// continuation bytes at the edges of their ranges, whole and cut short, is
// made inert as the decoder reads it.
TEST(Utf8Test, InertTextAgreesWithTheDecoderOnEveryLeadByte) {
  const auto byDecoder = [](std::string_view text) {
    std::string out;
    while (!text.empty()) {
      const Decoded d = decode(text);
      // The tab has to be excepted first, since isControl counts it as a control.
      const bool kept = d.wellFormed && (d.character == '\t' || !isControl(d.character));
      out += kept ? text.substr(0, d.length) : (d.wellFormed ? " " : kReplacement);
      text.remove_prefix(d.length);
    }
    return out;
  };
  // 7F and C0 lie just outside the continuation range. 9F and A0 lie on both sides of the narrower
  // bounds: E0 refuses 9F and takes A0, ED does the reverse.
  constexpr std::array<char, 6> kEdges = {'\x7F', '\x80', '\x9F', '\xA0', '\xBF', '\xC0'};
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (char second : kEdges) {
      for (char third : kEdges) {
        const std::string whole = {static_cast<char>(lead), second, third, 'x'};
        for (std::size_t length = 1; length <= whole.size(); ++length) {
          std::string in = "a";
          in.append(whole, 0, length);
          ASSERT_EQ(makeInert(in), byDecoder(in)) << lead << " " << int(second) << " " << int(third) << " " << length;
        }
      }
    }
  }
}

}  // namespace
}  // namespace kav3::utf8
