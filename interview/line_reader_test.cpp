#include "interview/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kav3 {
namespace {

TEST(LineReaderTest, CleansEachLine) {
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"abc\n", "abc"},
      {"abc\r\n", "abc"},
      {"trailing space \n", "trailing space "},
      {"tab\t\n", "tab"},
      {"Ho\xC3\xA0\n", "Ho\xC3\xA0"},  // a complete UTF-8 character stays
      {"Ho\xC3\n", "Ho"},              // a broken tail goes
      {"x\xA0\n", "x"},                // a stray continuation byte goes
      {"x\xFF\x01\n", "x"},
      {std::string("in\0side\rcr\tab\n", 14), "in side cr\tab"},  // inner controls become spaces
      {"\x1B[31mred\x1B[0m\n", " [31mred [0m"},                   // no escape sequence survives
      {"C1 \xC2\x9B"
       "2J\xC2\x85\n",
       "C1  2J"},                                            // C1 inside a space, at the end gone
      {"a\xFFz\xE1\xBBz\n", "a\xEF\xBF\xBDz\xEF\xBF\xBDz"},  // ill-formed inside: U+FFFD
      {"~dam~ `nghieng`\n", "~dam~ `nghieng`"},              // kept; no output makes markup of it
      {"   \n", "   "},
      {"\n", ""},
      {"no line end", "no line end"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    EXPECT_EQ(readLine(in), (TypedLine{c.expected, false})) << c.input;
  }
}

TEST(LineReaderTest, TrailingSequenceIsKeptOnlyWhenValidUtf8) {
  struct Case {
    const char* tail;
    const char* left;  // what stays of it
  } cases[] = {
      {"\xC3\xA0", "\xC3\xA0"},                  // U+00E0
      {"\xE1\xBB\x87", "\xE1\xBB\x87"},          // U+1EC7
      {"\xE0\xA0\x80", "\xE0\xA0\x80"},          // U+0800, the lowest three-byte character
      {"\xED\x9F\xBF", "\xED\x9F\xBF"},          // U+D7FF, just below the surrogates
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},          // U+FFFD
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // U+1F600
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},  // U+10FFFF, the highest
      {"\xC0\x80", ""},                          // overlong NUL
      {"\xC1\xBF", ""},                          // overlong
      {"\xE0\x80\x80", ""},                      // overlong
      {"\xE0\x9F\xBF", ""},                      // overlong
      {"\xF0\x80\x80\x80", ""},                  // overlong
      {"\xF0\x8F\xBF\xBF", ""},                  // overlong
      {"\xED\xA0\x80", ""},                      // surrogate U+D800
      {"\xED\xBF\xBF", ""},                      // surrogate U+DFFF
      {"\xF4\x90\x80\x80", ""},                  // U+110000
      {"\xF5\x80\x80\x80", ""},                  // no such lead byte
      {"\xFF", ""},
      {"\xE1\xBB", ""},              // truncated
      {"\xF0\x9F\x98", ""},          // truncated
      {"\x80\x80\x80\x80\x80", ""},  // continuation bytes alone
      {"\xC3\xA0\xA0", "\xC3\xA0"},  // one continuation byte too many
  };
  for (const auto& c : cases) {
    // Before each tail a complete character, which must always stay.
    EXPECT_EQ(cleanLine(std::string("Vi\xE1\xBB\x87t ") + c.tail), std::string("Vi\xE1\xBB\x87t ") + c.left)
        << testing::PrintToString(c.tail);
  }
}

TEST(LineReaderTest, EndOfInputOnlyWhenNothingIsLeft) {
  std::istringstream in("last");
  EXPECT_EQ(readLine(in), (TypedLine{"last"}));
  EXPECT_EQ(readLine(in), std::nullopt);
  std::istringstream empty("");
  EXPECT_EQ(readLine(empty), std::nullopt);
}

TEST(LineReaderTest, OverlongLineIsCutAndDoesNotSpill) {
  struct Case {
    std::string line;
    std::string kept;
    bool cut;
  } cases[] = {
      {std::string(600, 'a'), std::string(509, 'a'), true},
      {std::string(509, 'a'), std::string(509, 'a'), false},
      {std::string(509, 'a') + "\r", std::string(509, 'a'), false},
      // The 509th and 510th bytes form one character: it is not split.
      {std::string(508, 'a') + "\xC3\xA0" + "bc", std::string(508, 'a'), true},
      // A stray byte becomes three: the limit is in bytes of what is kept.
      {std::string(507, 'a') + "\xFF", std::string(507, 'a'), false},
      {std::string(507, 'a') + "\xFF"
                               "b",
       std::string(507, 'a'), true},
      {std::string(500, 'a') + "\xFF\xFF\xFF"
                               "bc",
       std::string(500, 'a') + "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", true},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line + "\nnext\n");
    EXPECT_EQ(readLine(in), (TypedLine{c.kept, c.cut}));
    EXPECT_EQ(readLine(in), (TypedLine{"next"}));
  }
}

}  // namespace
}  // namespace kav3
