/*
 * Pins the content tables, so that an edit which shifts a ray, a length or a mark fails here.
 * Statements, aspirations and traits are counted from 1, as the questionnaire numbers them, and
 * read at index n - 1. Lengths and markup are checked on the ASCII edition, where a byte is a
 * character; most wording rules are checked on the edition with diacritics. The tests share only
 * the two helpers and no state, so they can run in any order.
 */
#include "content/content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace kav3 {
namespace {

// The search resumes one byte after each hit, so overlapping matches count: "aa" occurs twice in
// "aaa". For the single marks and tags counted here this makes no difference.
std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (auto pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

// Accepts bytes 32 to 126, which shuts out tabs, line breaks and DEL. Every byte of a multi-byte
// UTF-8 character fails too: it is negative where char is signed and above 127 where it is not. An
// empty text passes.
bool isPlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; });
}

TEST(ContentTest, StatementTextsKeepLengthAndMarkupRules) {
  // Statement numbers, not indexes. Every starred statement is also tagged; 10 and 16 have tags
  // without asterisks.
  constexpr std::array kTagged = {10, 12, 16, 19, 48, 57, 88, 118};
  constexpr std::array kStarred = {12, 19, 48, 57, 88, 118};
  int quoted = 0;
  int tagPairs = 0;
  for (int n = 1; n <= kStatementCount; ++n) {
    const std::string text = statements[n - 1].text.ascii();
    SCOPED_TRACE("statement " + std::to_string(n) + ": " + std::string(text));
    EXPECT_GE(text.size(), 33u);
    EXPECT_LE(text.size(), 400u);
    EXPECT_TRUE(isPlainAscii(text));
    for (std::string_view banned : {"~", "`", "&", "%"}) EXPECT_EQ(count(text, banned), 0u) << banned;
    const bool tagged = std::find(kTagged.begin(), kTagged.end(), n) != kTagged.end();
    const bool starred = std::find(kStarred.begin(), kStarred.end(), n) != kStarred.end();
    const std::size_t opens = count(text, "<i>");
    EXPECT_EQ(opens, count(text, "</i>"));
    // Two of the eight tagged statements hold two pairs and the other six hold one, which makes
    // the total of 10 checked after the loop.
    EXPECT_EQ(opens, n == 48 || n == 88 ? 2u : tagged ? 1u : 0u);
    // Opening and closing tags each contain one "<", so any surplus means a stray bracket or
    // another tag.
    EXPECT_EQ(count(text, "<"), 2 * opens) << "only <i> and </i> tags";
    tagPairs += static_cast<int>(opens);
    const std::size_t stars = count(text, "*");
    if (starred) {
      // One asterisk stands on each side of a tag pair, and statement 12 has two more: 4 for its
      // single pair, the same as 48 has for two.
      EXPECT_EQ(stars, 2 * opens + (n == 12 ? 2 : 0));
    } else {
      EXPECT_EQ(stars, 0u);
    }
    if (count(text, "\"") > 0) {
      ++quoted;
      EXPECT_EQ(count(text, "\"") % 2, 0u);
    }
    // Checks both directions: statement 105 must keep an apostrophe and no other statement may
    // have one.
    EXPECT_EQ(count(text, "'") > 0, n == 105);
  }
  EXPECT_EQ(tagPairs, 10);
  EXPECT_EQ(quoted, 32);
}

// An asterisk set apart from its tag by a space is left alone at the end of
// a console line when the statement wraps there.
TEST(ContentTest, AsterisksTouchTheirTags) {
  for (int n = 1; n <= kStatementCount; ++n) {
    const std::string_view text = statements[n - 1].text.diacritics();
    EXPECT_EQ(count(text, "* <"), 0u) << "statement " << n;
    EXPECT_EQ(count(text, "> *"), 0u) << "statement " << n;
  }
}

// The answers rate how often a statement holds; an absolute inside it leaves
// nothing between "true" and "false". A word or two of this kind may stand
// where it reads naturally, no more.
TEST(ContentTest, AbsolutesAreRare) {
  for (std::string_view word : {"luôn", "tuyệt đối", "mọi thứ"}) {
    int statementsWithIt = 0;
    for (const StatementInfo& s : statements) {
      std::string text(s.text.diacritics());
      // Lowering the first byte is enough to match a word that opens the statement, since all
      // three searched words begin with an ASCII letter.
      text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      if (text.find(word) != std::string::npos) ++statementsWithIt;
    }
    EXPECT_LE(statementsWithIt, 2) << word;
  }
}

// Two statements that share a run of five words nearly always ask the same
// thing twice, which tilts the scores towards that ray.
TEST(ContentTest, NoTwoStatementsShareARunOfFiveWords) {
  // Maps each run of five words to the first statement that held it.
  std::map<std::vector<std::string>, int> seen;
  for (int n = 1; n <= kStatementCount; ++n) {
    std::vector<std::string> words;
    std::string word;
    // The ASCII edition lets isalnum judge one byte at a time; a letter with diacritics would
    // otherwise break its word. Words that differ only in diacritics therefore compare equal, and
    // a tag such as <i> adds the word "i".
    for (char c : statements[n - 1].text.ascii()) {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      } else if (!word.empty()) {
        // A moved-from string has an unspecified value, so it is cleared before the next word is
        // collected.
        words.push_back(std::move(word));
        word.clear();
      }
    }
    if (!word.empty()) words.push_back(word);
    // Adding 5 on the left avoids an unsigned underflow when there are fewer than five words.
    // Seven words give three runs, starting at 0, 1 and 2.
    for (std::size_t i = 0; i + 5 <= words.size(); ++i) {
      const std::vector<std::string> run(words.begin() + static_cast<std::ptrdiff_t>(i),
                                         words.begin() + static_cast<std::ptrdiff_t>(i + 5));
      // emplace leaves an existing entry alone, so a clash is reported against the first statement
      // with that run. A run repeated inside one statement is allowed.
      const auto [it, fresh] = seen.emplace(run, n);
      EXPECT_TRUE(fresh || it->second == n) << "statements " << it->second << " and " << n << " share \"" << run[0]
                                            << " " << run[1] << " " << run[2] << " " << run[3] << " " << run[4] << "\"";
    }
  }
}

// "Tôi có thể..." asks what one could do, which nearly everyone grants
// themselves; a statement should ask what one does or prefers.
TEST(ContentTest, FewStatementsAskWhatOneCouldDo) {
  int capacity = 0;
  for (const StatementInfo& s : statements) {
    std::string text(s.text.diacritics());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (text.find("tôi có thể") != std::string::npos) ++capacity;
  }
  EXPECT_LE(capacity, 5);
}

// Row 0 is empty because rays start at 1. A statement can count in several sums, so the first
// three columns may exceed the fourth: ray 1 has 7 + 7 + 9 = 23 for 21 scored statements. The
// scored column adds up to 139, and the two skipped ones complete the 141.
TEST(ContentTest, StatementsPerRayAndSum) {
  // Per ray: type A, type B, general, scored, skipped, reversed.
  constexpr int kExpected[8][6] = {{},
                                   {7, 7, 9, 21, 1, 0},
                                   {7, 5, 6, 18, 0, 0},
                                   {7, 7, 7, 21, 0, 0},
                                   {7, 7, 7, 21, 1, 0},
                                   {7, 7, 6, 19, 0, 0},
                                   {7, 6, 7, 19, 0, 0},
                                   {8, 7, 5, 20, 0, 1}};
  int got[8][6] = {};
  for (const StatementInfo& s : statements) {
    int* row = got[s.ray];
    // A skipped statement enters only its own column, whatever its flags say, just as it is left
    // out of every score.
    if (s.skipped) {
      ++row[4];
      continue;
    }
    row[0] += (s.typeFlags & kFlagTypeA) ? 1 : 0;
    row[1] += (s.typeFlags & kFlagTypeB) ? 1 : 0;
    row[2] += (s.typeFlags & kFlagGeneral) ? 1 : 0;
    ++row[3];
    row[5] += s.reversed;
  }
  for (int ray = 1; ray <= 7; ++ray)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(got[ray][c], kExpected[ray][c]) << "ray " << ray << " column " << c;
}

// The expected rays are written out a second time here, so moving an item in the table means
// changing this list as well. Unlike statements, these texts may hold no tags at all.
TEST(ContentTest, RankedItemsHaveTheirRaysAndLengths) {
  constexpr std::array<int, kAspirationCount> kAspirationRays = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7};
  constexpr std::array<int, kTraitCount> kTraitRays = {7, 6, 5, 4, 7, 6, 7, 5, 3, 2, 1, 1, 2, 3,
                                                       4, 5, 6, 7, 4, 6, 3, 3, 2, 1, 1, 2, 5, 4};
  for (int k = 1; k <= kAspirationCount; ++k) {
    const std::string text = aspirations[k - 1].text.ascii();
    SCOPED_TRACE("aspiration " + std::to_string(k));
    EXPECT_EQ(aspirations[k - 1].ray, kAspirationRays[k - 1]);
    EXPECT_GE(text.size(), 90u);
    EXPECT_LE(text.size(), 226u);
    EXPECT_TRUE(isPlainAscii(text));
    const bool quoted = k == 6 || k == 7 || k == 11 || k == 13 || k == 14;
    EXPECT_EQ(count(text, "\"") > 0, quoted);
    for (std::string_view banned : {"~", "`", "&", "%", "<", ">"}) EXPECT_EQ(count(text, banned), 0u) << banned;
  }
  for (int k = 1; k <= kTraitCount; ++k) {
    const std::string text = traits[k - 1].text.ascii();
    SCOPED_TRACE("trait " + std::to_string(k));
    EXPECT_EQ(traits[k - 1].ray, kTraitRays[k - 1]);
    EXPECT_GE(text.size(), 17u);
    EXPECT_LE(text.size(), 85u);
    EXPECT_TRUE(isPlainAscii(text));
    EXPECT_EQ(count(text, "\"") > 0, k == 4 || k == 11 || k == 19);
    for (std::string_view banned : {"~", "`", "&", "%", "<", ">"}) EXPECT_EQ(count(text, banned), 0u) << banned;
  }
}

// The limit of 29 is tight: the sample birth date, "Thang 3, ngay 21, 1978, 14:35", fills it
// exactly. The introductions are held to exact lengths, so any rewording that changes them needs
// new numbers here.
TEST(ContentTest, SampleAnswersAndPartIntroductions) {
  for (const Text& sample : sampleAnswers) {
    const std::string answer = sample.ascii();
    EXPECT_FALSE(answer.empty());
    EXPECT_LE(answer.size(), 29u) << answer;
    EXPECT_TRUE(isPlainAscii(answer)) << answer;
    EXPECT_EQ(answer.find_first_of("~`"), std::string_view::npos) << answer;
  }
  EXPECT_EQ(part3Introduction.ascii().size(), 499u);
  EXPECT_EQ(part4Introduction.ascii().size(), 675u);
  EXPECT_EQ(count(part4Introduction.ascii(), "\""), 4u);
  EXPECT_TRUE(isPlainAscii(part3Introduction.ascii()));
  EXPECT_TRUE(isPlainAscii(part4Introduction.ascii()));
}

}  // namespace
}  // namespace kav3
