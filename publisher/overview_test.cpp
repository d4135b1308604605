/*
 * Builds runs in memory from generated answer sheets, renders the whole page and checks the HTML
 * by searching it for exact fragments. Each sheet passes through computeFigures and describeResult
 * into an entry, and its figures also go to the cohort builder unless it is a duplicate. page()
 * then copies the built cohort into the run and calls overviewPage, so the run's cohort is current
 * only after that call. Searches use the ASCII edition unless a test asks for the other.
 */
#include "publisher/overview.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "filled_sheet.h"
#include "value_printers.h"

namespace kav3 {
namespace {

using test::filledSheet;

class OverviewTest : public ::testing::Test {
 protected:
  // Adds a result; a duplicate repeats an earlier one and stays out of
  // the cohort, as the run leaves it out.
  OverviewEntry& add(const AnswerSheet& sheet, const std::string& report, const std::string& duplicateOf = {}) {
    // The figures are computed once and serve both the entry and the cohort, so the two cannot
    // disagree.
    OverviewEntry entry;
    const Figures figures = computeFigures(sheet);
    describeResult(entry, sheet, figures);
    entry.input = "hop-thu.mbox";
    // Taken before the push, so the first entry is message 1.
    entry.message = static_cast<int>(run.entries.size()) + 1;
    entry.report = report;
    entry.duplicateOf = duplicateOf;
    if (duplicateOf.empty()) cohort.add(sheet, figures);
    run.entries.push_back(entry);
    // The reference lasts only until the next add(), which may reallocate the vector.
    return run.entries.back();
  }
  // How many scales show an alpha over `n` complete results.
  static std::ptrdiff_t alphas(const std::string& html, int n) {
    // A row matches only if its count cell is exactly `n` and its last cell is a number with two
    // decimals, so a row with a message in place of alpha is not counted.
    const std::regex alpha(R"(<td class="n">)" + std::to_string(n) +
                           R"(</td><td class="n">-?[0-9]+\.[0-9]{2}</td></tr>)");
    return std::distance(std::sregex_iterator(html.begin(), html.end(), alpha), std::sregex_iterator());
  }
  std::string page(Edition edition = Edition::Ascii) {
    // Refreshed on each call, so a test can render, add more results and render again.
    run.cohort = cohort.cohort();
    return overviewPage(run, edition);
  }
  // The number in the run's table beside `label`.
  static std::string fact(const std::string& html, const std::string& label) {
    std::smatch m;
    // The label goes into the pattern unescaped; a caller must escape its brackets itself.
    const std::regex row("<th scope=\"row\">" + label + "</th><td class=\"n\">([0-9]+)</td>");
    // A label that is absent gives a word no count can equal, so the failed comparison explains
    // itself.
    return std::regex_search(html, m, row) ? m[1].str() : "missing";
  }

  OverviewRun run;
  CohortBuilder cohort;
};

TEST_F(OverviewTest, CountsResultsIncompleteDuplicatesAndRefusals) {
  run.inputs = 2;
  const AnswerSheet an = filledSheet(1, "An");
  add(an, "An");
  // A duplicate has no report of its own and names the one it repeats.
  add(an, "", "An");
  AnswerSheet half = filledSheet(2, "Binh");
  // Leaves statements 0 to 69 answered, present and past: 70 × 2 = 140 answers.
  for (int k = 70; k < kStatementCount; ++k) half.statementAnswers[k] = {};
  half.aspirationRanks = {};
  half.traitRanks = {};
  const OverviewEntry& binh = add(half, "Binh");
  // The index counts from 0, so the page shows this gap as statement 71.
  EXPECT_EQ(binh.firstGap, (Position{2, 70, Time::Present}));
  EXPECT_EQ(binh.answered, 140);
  run.refusals.push_back({"hop-thu.mbox", 4, "noi dung thu bi cat ngan", "chi@example.org", "2026-12-16T08:00:00Z"});
  run.entries[0].date = "2026-12-15T03:00:00Z";
  // The duplicate is dated too: it counts as an arrival on the 15th, making 2, though the cohort
  // leaves it out.
  run.entries[1].date = "2026-12-15T09:30:00Z";

  const std::string html = page();
  EXPECT_EQ(fact(html, "Tep da doc"), "2");
  EXPECT_EQ(fact(html, "Ket qua"), "3");
  EXPECT_EQ(fact(html, "Day du"), "2");
  EXPECT_EQ(fact(html, "Chua xong"), "1");
  EXPECT_EQ(fact(html, "Ban trung \\(khong tinh vao cac so lieu cua nhom\\)"), "1");
  EXPECT_EQ(fact(html, "Bi tu choi"), "1");
  EXPECT_NE(html.find("Chua xong: phan 2, cau 71; 140/282 nhan dinh"), std::string::npos);
  EXPECT_NE(html.find("trung voi <a href=\"An.htm\">An</a>"), std::string::npos);
  // Arrivals per day: results and refusals by their mails' dates.
  EXPECT_NE(html.find("<td><span class=\"nb\">2026-12-15</span></td><td class=\"n\">2</td>"), std::string::npos);
  // This day has only the refused message, which shows that refusals count as arrivals.
  EXPECT_NE(html.find("<td><span class=\"nb\">2026-12-16</span></td><td class=\"n\">1</td>"), std::string::npos);
  EXPECT_NE(html.find("<td>hop-thu.mbox (thu 4)</td><td>chi@example.org</td>"), std::string::npos);
  // The cohort leaves the duplicate out.
  EXPECT_EQ(run.cohort.results, 2);
}

// Plain byte order would put "an" after "Zoe" and "Ánh" last; the expected order ignores case and
// diacritics.
TEST_F(OverviewTest, IndexIsSortedByNameAsReadAndItsTextsAreEscaped) {
  add(filledSheet(1, "Trần Văn Bình"), "Tran-Van-Binh");
  add(filledSheet(2, "Zoe <b>& co"), "Zoe co");
  add(filledSheet(3, "an Nguyen"), "an");
  // An unescaped # in a link would start a fragment, so the file name must appear as %23.
  add(filledSheet(4, "Ánh"), "Anh#1");
  // Holds an escape character, expected as a space, and a byte that is invalid UTF-8, expected as
  // U+FFFD. Message 0 must add no "(thu ...)".
  run.refusals.push_back({std::string("in/\x1b[2Jthu\xff.txt"), 0, "x", {}, {}});
  const std::string html = page(Edition::Diacritics);
  std::vector<std::string> order;
  const std::regex link("<tr><td><a href=\"([^\"]*)\">");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it) {
    order.push_back((*it)[1].str());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"an.htm", "Anh%231.htm", "Tran-Van-Binh.htm", "Zoe%20co.htm"}));
  EXPECT_NE(html.find("<a href=\"Zoe%20co.txt\">txt</a>"), std::string::npos);
  EXPECT_NE(html.find("\">Zoe &lt;b&gt;&amp; co</a>"), std::string::npos);
  EXPECT_NE(html.find("<td>in/ [2Jthu\uFFFD.txt</td>"), std::string::npos) << "an escape sequence made inert";
}

TEST_F(OverviewTest, PageIsOfflineAndInOneEditionEach) {
  // Twelve complete results exceed the stated minimum of ten, so the quality figures are on the
  // page being checked.
  for (unsigned seed = 1; seed <= 12; ++seed)
    add(filledSheet(seed, "P" + std::to_string(seed)), "P" + std::to_string(seed));
  for (Edition e : {Edition::Ascii, Edition::Diacritics}) {
    const std::string html = page(e);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);
    EXPECT_EQ(html.find(" src="), std::string::npos);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and pass the
    // test.
    const bool ascii =
        std::all_of(html.begin(), html.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // Checks both directions; the names are plain ASCII, so they cannot decide the result.
    EXPECT_EQ(ascii, e == Edition::Ascii);
    EXPECT_NE(html.find(e == Edition::Ascii ? "Cronbach cho biet" : "Cronbach cho biết"), std::string::npos);
  }
}

TEST_F(OverviewTest, TooFewCompleteResultsSaySoInsteadOfFigures) {
  // Stops one short of the minimum, so that the single result added later tests the exact
  // boundary.
  for (unsigned seed = 1; seed < kMinCompleteForQuality; ++seed)
    add(filledSheet(seed, "P"), "P" + std::to_string(seed));
  std::string html = page();
  EXPECT_NE(html.find("qua it ket qua day du (can it nhat 10)"), std::string::npos);
  EXPECT_EQ(alphas(html, kMinCompleteForQuality - 1), 0);

  add(filledSheet(99, "P"), "P99");
  html = page();
  EXPECT_EQ(html.find("qua it ket qua day du"), std::string::npos);
  EXPECT_EQ(alphas(html, kMinCompleteForQuality), 21);  // every scale, to two decimals
}

}  // namespace
}  // namespace kav3
