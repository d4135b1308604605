/*
 * Checks that a built name leads back to its process id and that near misses do not. The first
 * three tests give temporaryOwner the target's name, the last one lets it accept any target. Names
 * are only text here, so no file or process is needed.
 */
#include "platform/temporary_names.h"

#include <gtest/gtest.h>

namespace kav3 {
namespace {

TEST(TemporaryNamesTest, PrefixAndCounterMakeANameWhoseOwnerIsFound) {
  const std::string name = temporaryPrefix("kav3.sav", 4242) + "17";
  EXPECT_EQ(name, ".kav3.sav.tmp-4242-17");
  EXPECT_EQ(temporaryOwner(name, "kav3.sav"), 4242u);
}

TEST(TemporaryNamesTest, OnlyExactTemporariesOfTheFileHaveAnOwner) {
  // A directory entry and the owner expected when it is looked up for "kav3.sav".
  struct Case {
    std::string_view entry;
    std::optional<unsigned long> owner;
  };
  const Case cases[] = {
      {".kav3.sav.tmp-1-0", 1},
      {".kav3.htm.tmp-99999-123", std::nullopt},  // another file's temporary
      {"kav3.sav.tmp-1-0", std::nullopt},         // no leading dot
      {".kav3.sav.tmp-1", std::nullopt},          // no counter
      {".kav3.sav.tmp-1-", std::nullopt},
      {".kav3.sav.tmp--0", std::nullopt},
      {".kav3.sav.tmp-0-0", std::nullopt},  // no process has id 0
      {".kav3.sav.tmp-01-0", std::nullopt},
      {".kav3.sav.tmp-1-00", std::nullopt},
      {".kav3.sav.tmp-+1-0", std::nullopt},
      {".kav3.sav.tmp-1-0x", std::nullopt},
      {".kav3.sav.tmp-1-0-1", std::nullopt},
      {".kav3.sav.tmp-1x-0", std::nullopt},
      {".kav3.sav.tmp-99999999999999999999999-0", std::nullopt},
      {".kav3.sav.bak.tmp-1-0", std::nullopt},
      {".kav3.sav.tmp-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(temporaryOwner(c.entry, "kav3.sav"), c.owner) << c.entry;
}

TEST(TemporaryNamesTest, ALongNameIsCutOnACharacterBoundary) {
  // The three-byte character covers bytes 200 to 202, so a cut at 200 would split it. The cut
  // falls back to 199 bytes.
  const std::string name = std::string(199, 'x') + "\xE1\xBB\x85" + std::string(50, 'y');
  const std::string temp = temporaryPrefix(name, 4294967295UL) + "4294967295";
  // The name has 1 + 199 + 5 + 10 + 1 + 10 = 226 bytes, and 236 with ten more digits.
  EXPECT_LE(temp.size() + 10, 255u) << "room for a counter of 20 digits";
  EXPECT_EQ(temp, "." + std::string(199, 'x') + ".tmp-4294967295-4294967295");
  // The full name is passed and must be cut the same way again to match.
  EXPECT_EQ(temporaryOwner(temp, name), 4294967295UL);
}

TEST(TemporaryNamesTest, TheOwnerOfATemporaryOfAnyFile) {
  EXPECT_EQ(temporaryOwner(".an.htm.tmp-42-0"), 42u);
  // The target here is "a.tmp-b": the search must split at the last marker.
  EXPECT_EQ(temporaryOwner(".a.tmp-b.tmp-42-0"), 42u);
  EXPECT_EQ(temporaryOwner("an.htm.tmp-42-0"), std::nullopt);
  EXPECT_EQ(temporaryOwner("..tmp-42-0"), std::nullopt);
  EXPECT_EQ(temporaryOwner(".an.htm.tmp-42"), std::nullopt);
  EXPECT_EQ(temporaryOwner(".an.htm"), std::nullopt);
}

}  // namespace
}  // namespace kav3
