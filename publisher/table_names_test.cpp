#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publisher/table.h"

namespace kav3 {
namespace {

std::vector<Column> columnsNamed(const std::vector<std::string>& names) {
  std::vector<Column> columns;
  columns.reserve(names.size());
  for (const std::string& n : names) columns.push_back({n, ColumnType::Integer, "", {}, {}});
  return columns;
}

TEST(TableNamesTest, LongNamesAreCutAndKeptUnique) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> expected;
  } cases[] = {
      {{"abc", "abcdefgh"}, {"abc", "abcdefgh"}},
      {{"abcdefghij"}, {"abcdefgh"}},
      // The second long name would be the first's: its end gives way.
      {{"abcdefghij", "abcdefghik"}, {"abcdefgh", "abcdef_2"}},
      {{"abcdefghij", "abcdefghik", "abcdefghil"}, {"abcdefgh", "abcdef_2", "abcdef_3"}},
      // A name that fits keeps it, even after a long one that cuts to it.
      {{"abcdefghij", "abcdefgh"}, {"abcdef_2", "abcdefgh"}},
      // Taken in any case: SPSS does not tell ABC from abc.
      {{"ABCDEFGHij", "abcdefgh"}, {"ABCDEF_2", "abcdefgh"}},
      {{"abcdefghij", "abcdef_2", "abcdefghik"}, {"abcdefgh", "abcdef_2", "abcdef_3"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortenedNames(columnsNamed(c.names), 8), c.expected) << c.names[0];
  }
}

}  // namespace
}  // namespace kav3
