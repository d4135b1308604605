/*
 * Checks that temporary names survive the way there and back, and that near misses are refused. A
 * name is built with temporaryPrefix and a counter, then given to parseTemporaryName, whose views
 * point into that string, so it is kept in a variable while they are compared.
 */
#include "platform/temporary_names.h"

#include <gtest/gtest.h>

namespace kav3 {
namespace {

TEST(TemporaryNamesTest, PrefixAndCounterMakeANameThatIsTakenApart) {
  const std::string name = temporaryPrefix("kav3.sav", {4026531836, 4242}) + "17";
  EXPECT_EQ(name, ".kav3.sav.kav3.tmp-4026531836-4242-17");
  const auto parsed = parseTemporaryName(name);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->fileName, "kav3.sav");
  EXPECT_EQ(parsed->owner, (TemporaryOwner{4026531836, 4242}));
}

TEST(TemporaryNamesTest, OnlyNamesMadeSoAreTemporaries) {
  struct Case {
    std::string_view entry;
    std::optional<std::string_view> fileName;  // nullopt: no temporary
  };
  const Case cases[] = {
      {".kav3.sav.kav3.tmp-0-1-0", "kav3.sav"},  // a space that could not be told
      {".a.kav3.tmp-b.kav3.tmp-7-42-0", "a.kav3.tmp-b"},
      {".vimrc.tmp-4000000-1", std::nullopt},  // another program's pattern
      {".kav3.sav.tmp-4000000-1", std::nullopt},
      {"kav3.sav.kav3.tmp-1-1-0", std::nullopt},  // no leading dot
      {"..kav3.tmp-1-1-0", std::nullopt},         // no file name
      {".kav3.sav.kav3.tmp-1-1", std::nullopt},   // no counter
      {".kav3.sav.kav3.tmp-1-1-", std::nullopt},
      {".kav3.sav.kav3.tmp-1--0", std::nullopt},
      {".kav3.sav.kav3.tmp-1-0-0", std::nullopt},  // no process has id 0
      {".kav3.sav.kav3.tmp-01-1-0", std::nullopt},
      {".kav3.sav.kav3.tmp-1-01-0", std::nullopt},
      {".kav3.sav.kav3.tmp-1-1-00", std::nullopt},
      {".kav3.sav.kav3.tmp-1-+1-0", std::nullopt},
      {".kav3.sav.kav3.tmp-1-1-0x", std::nullopt},
      {".kav3.sav.kav3.tmp-1-1-0-1", std::nullopt},
      {".kav3.sav.kav3.tmp-1-99999999999999999999999-0", std::nullopt},
      {".kav3.sav.kav3.tmp-1-1-0.part", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = parseTemporaryName(c.entry);
    // A refused entry and a wrongly cut name both fail this one comparison, since a missing result
    // becomes an empty optional.
    EXPECT_EQ(parsed ? std::optional(parsed->fileName) : std::nullopt, c.fileName) << c.entry;
  }
}

// The three-byte letter starts at byte 179 and would end at 182, past the limit of 180, so the cut
// falls back to 179 and the letter is dropped whole.
TEST(TemporaryNamesTest, ALongNameIsCutOnACharacterBoundary) {
  const std::string name = std::string(179, 'x') + "\xE1\xBB\x85" + std::string(50, 'y');
  const std::uint64_t most = UINT64_MAX;
  const std::string temp = temporaryPrefix(name, {most, 4294967295UL}) + std::to_string(most);
  // The length is 1 + 179 + 10 + 20 + 1 + 10 + 1 + 20 = 242; a process id of 20 digits would make
  // it 252.
  EXPECT_LE(temp.size(), 255u) << "room for a counter and a process id of 20 digits";
  EXPECT_EQ(temp, "." + std::string(179, 'x') + ".kav3.tmp-18446744073709551615-4294967295-18446744073709551615");
  const auto parsed = parseTemporaryName(temp);
  ASSERT_TRUE(parsed);
  EXPECT_TRUE(namesFile(parsed->fileName, name));
}

}  // namespace
}  // namespace kav3
