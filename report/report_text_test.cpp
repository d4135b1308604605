/*
 * Checks the report's fixed paragraphs against rules on characters, markup and quotes and, for
 * some, length and wording. One helper lists the texts with a name and the markup expected of
 * each, and two tests walk that list, so a failure names its paragraph. The other three read the
 * constants directly, for rules that concern only a few texts. A paragraph that gains or loses
 * markup needs its list entry changed too.
 */
#include "report/report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kav3::report_text {
namespace {

// Entries are filled by position, so the order of the fields matters; those left out mean no
// markup and no required quotes.
struct Paragraph {
  std::string name;
  Text text;
  int tildes = 0;       // "~" characters the text must carry (bold pairs)
  int backticks = 0;    // "`" characters (italic pairs)
  bool quoted = false;  // must contain a pair of double quotes
};

// A new standalone text must be added here by hand, or the two list-driven tests miss it. Arrays
// walked by the loops below may grow without a change.
std::vector<Paragraph> allParagraphs() {
  std::vector<Paragraph> all = {
      {"rightsNotice", rightsNotice},
      {"introduction[0]", introduction[0], 0, 0, true},
      {"introduction[1]", introduction[1], 0, 0, true},
      {"generalPast", generalPast},
      {"generalCombined", generalCombined},
      {"generalCompared", generalCompared, 2, 0},
      {"generalDifference", generalDifference, 2, 0},
      {"typesListLead", typesListLead},
      {"linesParagraph", linesParagraph},
      {"aspirationsParagraph", aspirationsParagraph},
      {"traitsParagraph", traitsParagraph, 0, 0, true},
      {"statementResponses", statementResponses, 0, 2},
      {"thanksLead", thanksLead},
      {"thanksTail", thanksTail},
  };
  for (std::size_t i = 0; i < generalPresent.size(); ++i)
    all.push_back({"generalPresent[" + std::to_string(i) + "]", generalPresent[i]});
  for (std::size_t i = 0; i < responsePatterns.size(); ++i)
    all.push_back({"responsePatterns[" + std::to_string(i) + "]", responsePatterns[i], 0, 0, i == 0});
  for (std::size_t i = 0; i < typesParagraphs.size(); ++i)
    all.push_back({"typesParagraphs[" + std::to_string(i) + "]", typesParagraphs[i]});
  // The two tildes are the pair around the tag, which leaves none for bold in the body.
  for (std::size_t i = 0; i < rayTypeDescriptions.size(); ++i)
    all.push_back({"rayTypeDescriptions[" + std::to_string(i) + "]", rayTypeDescriptions[i], 2, 0});
  return all;
}

int countOf(std::string_view text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

TEST(ReportTextTest, EveryTextIsPrintableAsciiWithoutForbiddenCharacters) {
  for (const Paragraph& p : allParagraphs()) {
    SCOPED_TRACE(p.name);
    EXPECT_FALSE(p.text.ascii().empty());
    for (char c : p.text.ascii()) {
      // The cast makes the message show 0..255: byte 0xE9 prints as 233, even where char is
      // signed.
      EXPECT_TRUE(c >= 32 && c < 127) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
      EXPECT_EQ(std::string_view("&%<>").find(c), std::string_view::npos) << c;
    }
  }
}

TEST(ReportTextTest, MarkupAndQuotesComeInPairsOnlyWhereAllowed) {
  for (const Paragraph& p : allParagraphs()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(countOf(p.text.ascii(), '~'), p.tildes);
    EXPECT_EQ(countOf(p.text.ascii(), '`'), p.backticks);
    int quotes = countOf(p.text.ascii(), '"');
    // An odd count means a quote left open, so this holds for unquoted paragraphs too.
    EXPECT_EQ(quotes % 2, 0);
    if (p.quoted) {
      EXPECT_GE(quotes, 2);
    }
  }
}

TEST(ReportTextTest, ThanksHalvesAreSafeToWriteRawAroundTheAddress) {
  for (const std::string& half : {thanksLead.ascii(), thanksTail.ascii()}) {
    EXPECT_EQ(half.find('"'), std::string_view::npos) << half;
    EXPECT_EQ(half.find('\''), std::string_view::npos) << half;
  }
  // The recipient goes between the halves: the space sets it off, the period follows it directly.
  EXPECT_EQ(thanksLead.ascii().back(), ' ');
  EXPECT_EQ(thanksTail.ascii().front(), '.');
}

TEST(ReportTextTest, TypeDescriptionsStartWithTheirTagInRayOrder) {
  for (std::size_t i = 0; i < rayTypeDescriptions.size(); ++i) {
    // Two entries per ray, A first: i = 3 gives 3 / 2 + 1 = 2 and an odd remainder, so "~R2B:~ ".
    std::string tag = "~R" + std::to_string(i / 2 + 1) + (i % 2 == 0 ? "A" : "B") + ":~ ";
    const std::string text = rayTypeDescriptions[i].ascii();
    SCOPED_TRACE(tag);
    // A text shorter than the tag fails the comparison here; substr does not throw at position 0.
    EXPECT_EQ(text.substr(0, tag.size()), tag);
    EXPECT_GE(text.size(), 140u);
    EXPECT_LE(text.size(), 370u);
  }
}

TEST(ReportTextTest, ShortLinesFitTheirPlace) {
  EXPECT_LE(rightsNotice.ascii().size(), 79u);  // one line of the text report
  EXPECT_EQ(typesListLead.ascii().back(), ':');
}

}  // namespace
}  // namespace kav3::report_text
