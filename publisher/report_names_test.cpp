/*
 * Checks the naming functions against fixed examples, then ReportNames with inputs whose stem is
 * index. One table serves fileStem and cleanedStem, the second fed with the result of the first,
 * as ReportNames does it. Letters outside ASCII are written as escaped UTF-8 bytes, so the
 * expectations do not depend on the source's encoding.
 */
#include "publisher/report_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace kav3 {
namespace {

TEST(ReportNamesTest, NamesAreSafe) {
  // stem is what fileStem gives for path, cleaned what cleanedStem makes of that; an empty cleaned
  // means that no usable stem is left.
  struct Case {
    std::string path, stem, cleaned;
  } cases[] = {
      {"an.sav", "an", "an"},
      {"/tmp/in/an.mail.txt", "an.mail", "an.mail"},
      {".sav", ".sav", "sav"},
      {"in/", "", ""},
      {"an.", "an", "an"},
      {"Nguy\xE1\xBB\x85n.sav", "Nguy\xE1\xBB\x85n", "Nguy\xE1\xBB\x85n"},
      {"x\x1b[2Jy.txt", "x\x1b[2Jy", "x [2Jy"},
      {"a:b|c?.eml", "a:b|c?", "a-b-c-"},
      {"..  .hidden. .txt", "..  .hidden. ", "hidden"},
      {"nul.eml", "nul", ""},
      {"COM1.x.eml", "COM1.x", ""},
      {"com10.eml", "com10", "com10"},
      {"COM\xC2\xB9.eml", "COM\xC2\xB9", ""},
      {"lpt\xC2\xB3.txt", "lpt\xC2\xB3", ""},
      {"CONIN$.eml", "CONIN$", ""},
      {"conout$.x.eml", "conout$.x", ""},
      {"com\xC2\xB9"
       "0.eml",
       "com\xC2\xB9"
       "0",
       "com\xC2\xB9"
       "0"},
      {std::string(150, 'x') + ".eml", std::string(150, 'x'), std::string(100, 'x')},
      {std::string(99, 'x') + "\xE1\xBB\x85.eml", std::string(99, 'x') + "\xE1\xBB\x85", std::string(99, 'x')},
#ifdef _WIN32
      {"C:\\in\\an.sav", "an", "an"},
#endif
  };
  // The case of 99 x and a three-byte letter has 102 bytes: the cut at 100 has to drop the whole
  // letter, not split it.
  for (const Case& c : cases) {
    EXPECT_EQ(fileStem(c.path), c.stem) << c.path;
    EXPECT_EQ(cleanedStem(fileStem(c.path)), c.cleaned) << c.path;
  }
  EXPECT_EQ(asciiName("Nguy\xE1\xBB\x85n V\xC4\x83n \xC3\x82n"), "Nguyen-Van-An");
  // The same name decomposed (NFD): letters followed by combining marks.
  EXPECT_EQ(asciiName("Nguye\xCC\x82\xCC\x83n Va\xCC\x86n A\xCC\x82n"), "Nguyen-Van-An");
  EXPECT_EQ(asciiName(" =HYPERLINK(\"x\") \x1b[31m"), "HYPERLINK-x-31m");
  EXPECT_EQ(asciiName("\xE5\xBC\xA0\xE4\xB8\x89"), "ket-qua");
}

// index.htm is the run's overview page: no report takes its name, in any case.
TEST(ReportNamesTest, TheOverviewsNameIsNeverGiven) {
  for (std::string_view input : {"in/index.sav", "in/INDEX.eml"}) {
    const std::vector<std::string_view> inputs = {input};
    ReportNames names(inputs);
    // The input is single and its stem occurs once, so only the count added for the overview page
    // keeps next() from returning the stem.
    std::string name = names.next(input, true, "Index", 0x1234abcd5678ef00);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(name, "index-1234abcd") << input;
  }
}

}  // namespace
}  // namespace kav3
