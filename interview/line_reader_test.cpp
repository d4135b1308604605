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
      {"   \n", "   "},
      {"\n", ""},
      {"no line end", "no line end"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    std::ostringstream console;
    auto line = readLine(in, console);
    ASSERT_TRUE(line.has_value()) << c.input;
    EXPECT_EQ(*line, c.expected) << c.input;
    EXPECT_EQ(console.str(), "");
  }
}

TEST(LineReaderTest, EndOfInputOnlyWhenNothingIsLeft) {
  std::istringstream in("last");
  std::ostringstream console;
  EXPECT_EQ(readLine(in, console), "last");
  EXPECT_EQ(readLine(in, console), std::nullopt);
  std::istringstream empty("");
  EXPECT_EQ(readLine(empty, console), std::nullopt);
}

TEST(LineReaderTest, OverlongLineIsCutAndDoesNotSpill) {
  const std::string warning = "CANH BAO: Cau tra loi qua dai nen chi giu lai 509 ky tu dau tien.\n";
  struct Case {
    std::string line;
    std::string kept;
    bool warned;
  } cases[] = {
      {std::string(600, 'a'), std::string(509, 'a'), true},
      {std::string(509, 'a'), std::string(509, 'a'), false},
      {std::string(509, 'a') + "\r", std::string(509, 'a'), false},
      // The 509th and 510th bytes form one character: it is not split.
      {std::string(508, 'a') + "\xC3\xA0" + "bc", std::string(508, 'a'), true},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.line + "\nnext\n");
    std::ostringstream console;
    EXPECT_EQ(readLine(in, console), c.kept);
    EXPECT_EQ(console.str(), c.warned ? warning : "");
    EXPECT_EQ(readLine(in, console), "next");
  }
}

}  // namespace
}  // namespace kav3
