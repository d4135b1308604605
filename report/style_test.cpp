#include "report/style.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "interview/commands.h"
#include "report/documents.h"
#include "report/literals.h"
#include "report/scoring.h"

namespace kav3 {
namespace {

// The page of a complete sheet.
std::string page() {
  AnswerSheet sheet;
  fixedFill(sheet, 3, Edition::Ascii);
  return htmlReport(computeResults(sheet), sheet, Edition::Ascii);
}

std::string body(const std::string& html) { return html.substr(html.find("</style>")); }

TEST(StyleTest, EveryNameIsFilledIn) {
  const std::string css = reportStyle();
  EXPECT_FALSE(std::regex_search(css, std::regex("%[A-Z_]+%"))) << css;
}

// The striping rule names, by number, exactly the chart rows of the page
// whose label says they are past rows of a compared chart.
TEST(StyleTest, StripedRowsAreThePastRowsOfThePage) {
  const std::string html = page();
  const std::string rows = body(html);
  std::vector<std::string> pastRows;
  const std::regex row(R"(<font color="[^"]*"><font face="Courier">\n([^<]*))");
  int number = 0;
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it) {
    ++number;
    // The label's leading space is written as &nbsp;.
    if ((*it)[1].str().find(kPastRow.ascii().substr(1)) != std::string::npos)
      pastRows.push_back(std::to_string(number));
  }
  ASSERT_EQ(number, 138);
  std::vector<std::string> striped;
  const std::string css = reportStyle();
  const std::regex selector(
      R"(:nth-child\((\d+) of font\[color\]:has\(> font\[face="Courier"\]:first-child\)\) > span)");
  for (auto it = std::sregex_iterator(css.begin(), css.end(), selector); it != std::sregex_iterator(); ++it) {
    striped.push_back((*it)[1].str());
  }
  EXPECT_EQ(striped, pastRows);
}

// The rules of a section select it by the id of the section's heading.
TEST(StyleTest, SectionRulesNameTheirHeadings) {
  const std::string rows = body(page());
  const std::string css = reportStyle();
  const struct {
    const char* rule;  // after the heading's id
    Text title;
  } cases[] = {
      {R"( ~ \* \{ --label-chars: 40; \})", kLinesTitle},
      {R"( ~ \* \{ --rank-label: 4ch; \})", kTraitsTitle},
      {R"( \+ br \+ ul \{)", kSummaryTitle},
  };
  for (const auto& c : cases) {
    std::smatch id;
    ASSERT_TRUE(std::regex_search(css, id, std::regex(std::string("#([a-z-]+)") + c.rule))) << c.rule;
    EXPECT_NE(rows.find("<h1 id=\"" + id[1].str() + "\">" + c.title.ascii() + "</h1>"), std::string::npos) << c.rule;
  }
}

}  // namespace
}  // namespace kav3
