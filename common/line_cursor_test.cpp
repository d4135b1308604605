#include "common/line_cursor.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kav3 {
namespace {

// Line ends are found several bytes at a time: each kind is found wherever it
// stands in a word, and bytes near LF and CR in value are no line end.
TEST(LineCursorTest, FindsEachLineEndAtEveryPosition) {
  using namespace std::string_literals;
  const std::string filler = "a\x0B\x8A\x0C\x8D\x09\x0E\0zyx\xFFwvu"s;  // 15 bytes, none LF or CR
  for (std::string_view end : {"\n", "\r", "\r\n"}) {
    for (std::size_t at = 0; at <= filler.size(); ++at) {
      const std::string first = filler.substr(0, at);
      std::string text = first;
      text.append(end).append(filler);
      LineCursor lines(text);
      std::string_view line;
      ASSERT_TRUE(lines.next(line));
      EXPECT_EQ(line, first) << at;
      ASSERT_TRUE(lines.next(line));
      EXPECT_EQ(line, filler) << at;
      EXPECT_FALSE(lines.next(line));
    }
  }
}

}  // namespace
}  // namespace kav3
