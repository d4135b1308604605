/*
 * Checks console wrapping by printing into a string stream and comparing the result: a table pins
 * the exact output for break positions, indents and tag replacement, and a second test uses
 * multibyte text to show that the limits count characters.
 */
#include "interview/prompt_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/utf8.h"

namespace kav3 {
namespace {

std::string printed(std::string_view text, bool hanging) {
  std::ostringstream out;
  printPromptText(out, text, hanging);
  return out.str();
}

TEST(PromptTextTest, WrapsAndIndents) {
  // Exactly 77 characters leave nothing beyond the limit, so they stay on one line; after 76, a
  // following space still falls inside it.
  const std::string a77(77, 'a');
  const std::string a76(76, 'a');
  const std::string b75(75, 'b');
  struct Case {
    std::string text;
    bool hanging;
    std::string expected;
  } cases[] = {
      {a77, false, "  " + a77 + "\n"},
      {a76 + " bb", false, "  " + a76 + "\n  bb\n"},
      {a77 + " bb", false, "  " + a77 + "\n  bb\n"},  // the space at offset 77 is the break
      {a76 + " " + b75 + " c", true, "  " + a76 + "\n   " + b75 + "\n   c\n"},
      {a76 + " " + b75 + " c", false, "  " + a76 + "\n  " + b75 + " c\n"},
      {"", false, "  \n"},
      {"Toi *<i>luon</i>* dung </i>", false, "  Toi **luon** dung *\n"},
      {"a < b and <ab> stay", false, "  a < b and <ab> stay\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed(c.text, c.hanging), c.expected) << c.text;
}

TEST(PromptTextTest, WidthsCountCharacters) {
  // "đường" is five characters and nine bytes: thirteen words and their
  // blanks fill the 77 columns of the first line exactly.
  std::string text;
  for (int i = 0; i < 20; ++i) text += i == 0 ? "\xC4\x91\xC6\xB0\xE1\xBB\x9Dng" : " \xC4\x91\xC6\xB0\xE1\xBB\x9Dng";
  std::ostringstream out;
  printPromptText(out, text, true);
  std::istringstream lines(out.str());
  std::string first;
  std::string second;
  std::getline(lines, first);
  std::getline(lines, second);
  EXPECT_EQ(utf8::countCharacters(first), 2u + 77);
  // The break swallows one blank, so the 7 words left carry 6 between them: 3 + 35 + 6 = 44
  // characters.
  EXPECT_EQ(utf8::countCharacters(second), 3u + 7 * 5 + 6);
}

}  // namespace
}  // namespace kav3
