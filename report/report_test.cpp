// Golden files: tests/data/golden/report_*.{txt,htm} hold the complete reports
// of two fixed sheets, and of one of them in the edition with diacritics
// (report_*_dau.*). After a deliberate change to the report or its content,
// rewrite them with
//   KAV3_UPDATE_GOLDEN=1 ./build/kav3_tests --gtest_filter='*ReportGolden*'
// and review the diff before committing it.
#include "report/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/format.h"
#include "interview/commands.h"
#include "test_text.h"

namespace kav3 {
namespace {

using test::splitLines;

// Makes a new stream and writer for each call, so no state passes from one report to the next. The
// mail block is left at its default and is therefore part of the result.
std::string reportOf(const AnswerSheet& sheet, bool html, Edition edition) {
  std::ostringstream out;
  const auto writer = makeWriter(html ? OutputFormat::Html : OutputFormat::Text, out, edition);
  writeReport(*writer, computeResults(sheet), sheet);
  return out.str();
}

// The lines between the text heading `title` and the next heading.
std::vector<std::string> section(const std::string& report, const std::string& title) {
  // Works on the text report only. An unknown title gives an empty body: hasLine then fails, but a
  // check that counts 0 rows would pass, so pair such a check with one that finds a line.
  const std::vector<std::string> lines = splitLines(report);
  std::vector<std::string> body;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The row of asterisks above tells a heading from the same words elsewhere in the report.
    if (i > 0 && lines[i] == "  " + title && lines[i - 1] == std::string(79, '*')) {
      inside = true;
      i += 2;  // the lower row of asterisks and the blank line
      continue;
    }
    // The last section has no heading after it, and its body runs to the end of the report.
    if (inside && lines[i] == std::string(79, '*')) break;
    if (inside) body.push_back(lines[i]);
  }
  return body;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  // Compares whole lines, so blanks at the end count as well.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Writes single chart rows through a writer of their own, without results or a sheet.
class ReportChartRowTest : public ::testing::Test {
 protected:
  std::string row(ChartFamily family, ChartView view, int ray, int variant, Time time, ChartFigure figure,
                  bool infoMode = false, bool html = false) {
    std::ostringstream out;
    const auto writer = makeWriter(html ? OutputFormat::Html : OutputFormat::Text, out, Edition::Ascii);
    // The percentage is worked out by chartPercent, so a case gives only the value and the
    // maximum, and the test covers the rounding of the printed figure too.
    writeChartRow(*writer, {family, view, ray, variant, time},
                  {figure.value, figure.maximum, chartPercent(figure.value, figure.maximum)}, infoMode);
    return out.str();
  }
};

// Checks complete text rows for each kind of label and bar. 38 of 54 is 70.37%, cut to 70 and
// drawn at two points a cell as 35 marks; 54 of 72 is 75%, which gives 37.
TEST_F(ReportChartRowTest, TextRows) {
  using F = ChartFamily;
  using V = ChartView;
  // The width of the left half of a difference chart in text, where 100 points take 50 cells.
  const std::string blanks25(25, ' ');
  struct Case {
    const char* name;
    F family;
    V view;
    // In the Lines cases ray 1 selects the hard line and ray 2 the soft one; variant 0 prints as A
    // and 1 as B.
    int ray, variant;
    Time time;
    // Value and maximum. A maximum of 0 must give 0.00% without a division, even when the value is
    // 9.
    ChartFigure figure;
    bool infoMode;
    // The row without its line end, which the loop adds. Rows with an empty bar still end in the
    // blank after the percentage.
    std::string expected;
  } cases[] = {
      {"present",
       F::General,
       V::Present,
       1,
       0,
       Time::Present,
       {38, 54},
       false,
       "Cung 1: 70.37%: " + std::string(35, 'x')},
      {"info mode",
       F::General,
       V::Present,
       1,
       0,
       Time::Present,
       {38, 54},
       true,
       "Cung 1:  38/54 = 70.37%: " + std::string(35, 'x')},
      {"compared present",
       F::Types,
       V::Compared,
       2,
       0,
       Time::Present,
       {21, 42},
       false,
       "Cung 2A Hien Tai : 50.00%: " + std::string(25, 'o')},
      {"compared past",
       F::Types,
       V::Compared,
       5,
       1,
       Time::Past,
       {42, 42},
       false,
       "Cung 5B Truoc Kia:100.00%: " + std::string(50, 'x')},
      {"difference down",
       F::General,
       V::Difference,
       2,
       0,
       Time::Present,
       {-6, 36},
       false,
       "Cung 2:-16.67%: " + std::string(17, ' ') + std::string(8, 'o') + "|"},
      {"difference up",
       F::General,
       V::Difference,
       1,
       0,
       Time::Present,
       {2, 36},
       false,
       "Cung 1:  5.56%: " + blanks25 + "|xx"},
      {"combined",
       F::General,
       V::Combined,
       3,
       0,
       Time::Present,
       {54, 72},
       true,
       "Cung 3:  54/72 = 75.00%: " + std::string(37, 'x')},
      {"maximum 0", F::General, V::Past, 4, 0, Time::Present, {9, 0}, false, "Cung 4:  0.00%: "},
      {"difference maximum 0",
       F::General,
       V::Difference,
       4,
       0,
       Time::Present,
       {0, 0},
       false,
       "Cung 4:  0.00%: " + blanks25 + "|"},
      {"above 100 is not capped",
       F::General,
       V::Present,
       7,
       0,
       Time::Present,
       {12, 6},
       false,
       "Cung 7:200.00%: " + std::string(100, 'x')},
      {"hard line",
       F::Lines,
       V::Present,
       1,
       0,
       Time::Present,
       {243, 486},
       false,
       "Cung duong loi Cung: 50.00%: " + std::string(25, 'x')},
      {"soft line compared",
       F::Lines,
       V::Compared,
       2,
       0,
       Time::Past,
       {0, 348},
       false,
       "Mem  duong loi Cung Truoc Kia:  0.00%: "},
      {"soft line combined",
       F::Lines,
       V::Combined,
       2,
       0,
       Time::Present,
       {348, 696},
       false,
       "Duong loi cung Mem : 50.00%: " + std::string(25, 'o')},
  };
  // EXPECT lets the remaining cases run after a failure, and the name tells which one failed.
  for (const Case& c : cases) {
    EXPECT_EQ(row(c.family, c.view, c.ray, c.variant, c.time, c.figure, c.infoMode), c.expected + "\n") << c.name;
  }
}

TEST_F(ReportChartRowTest, RaySixShadesItsHtmlBar) {
  // One shaded cell: a blank whose text and background have the same colour.
  auto swatch = [](const std::string& colour) {
    return "<span style=\"background-color:" + colour + "\"><font color=\"" + colour + "\">&nbsp;</font></span>";
  };
  // Three percent make three cells in HTML. The outer two have the exact end colours and the
  // middle one lies halfway: ff and 00 give 80, 3e and 3a give 3c, df and ff give ef.
  const std::string three = row(ChartFamily::General, ChartView::Present, 6, 0, Time::Present, {3, 100}, false, true);
  EXPECT_NE(three.find(swatch("#ff3edf") + swatch("#803cef") + swatch("#003aff") + "</font><br>\n"), std::string::npos)
      << three;
  // A single cell has no distance to shade over and must take the first colour.
  const std::string one = row(ChartFamily::Types, ChartView::Past, 6, 1, Time::Present, {1, 100}, false, true);
  EXPECT_NE(one.find("%: </font>" + swatch("#ff3edf") + "</font><br>\n"), std::string::npos) << one;
  // Other rays draw one swatch of blanks, one cell per percentage point.
  const std::string other = row(ChartFamily::General, ChartView::Present, 4, 0, Time::Present, {3, 100}, false, true);
  // The three cells are two non-breaking blanks and a plain one, all inside one swatch, unlike the
  // cell by cell swatches of ray 6.
  EXPECT_NE(other.find("<span style=\"background-color:Yellow\"><font color=\"Yellow\">&nbsp;&nbsp; </font></span>"),
            std::string::npos)
      << other;
}

// HTML draws one cell for each point, so the centre comes after 50 cells, where the text report
// has it after 25.
TEST_F(ReportChartRowTest, HtmlDifferenceIsCentredOnFiftyCells) {
  // A change of -1 out of 10 is -10%.
  const std::string down = row(ChartFamily::General, ChartView::Difference, 1, 0, Time::Present, {-1, 10}, false, true);
  // -10% leaves 40 lead-in cells, then the bar, then the empty centre swatch.
  const std::string lead = "<font color=\"White\">" + [] {
    std::string s;
    for (int i = 0; i < 39; ++i) s += "&nbsp;";
    return s;
  }() + " </font>";
  // The ray's swatch must follow the lead-in directly, without a marker between them, because a
  // decrease has its marker at the end.
  EXPECT_NE(down.find(lead + "<span style=\"background-color:Red\">"), std::string::npos) << down;
  EXPECT_NE(
      down.find("</font></span><span style=\"background-color:Black\"><font color=\"Black\"></font></span></font><br>"),
      std::string::npos)
      << down;
}

// GoogleTest builds a new fixture for each test, so every test starts from an empty sheet, fills
// in what it needs and then calls text() or html() for the whole report.
class ReportTest : public ::testing::Test {
 protected:
  std::string text() { return reportOf(sheet, false, Edition::Ascii); }
  std::string html() { return reportOf(sheet, true, Edition::Ascii); }
  // Gives statement answers `value` to the first `counts[r - 1]` statements of each ray r.
  void answerPerRay(const std::array<int, 7>& counts, int value, Time t) {
    // Indexed by ray, so slot 0 stays unused. If a ray has fewer statements than asked for, the
    // rest is dropped without a failure.
    std::array<int, 8> left{};
    for (int r = 1; r <= 7; ++r) left[r] = counts[r - 1];
    for (int k = 0; k < kStatementCount; ++k) {
      // A reference, so that the count taken down below is the one kept in `left`.
      int& n = left[statements[k].ray];
      if (n > 0) {
        sheet.statementAnswers[k].at(t) = value;
        --n;
      }
    }
  }

  AnswerSheet sheet;
};

TEST_F(ReportTest, RankingRows) {
  // Each pair is the present choice, then the past one.
  sheet.aspirationRanks[0] = {8, 3};
  sheet.traitRanks[0] = {11, 2};
  // The trait ranks show that one missing time is enough to leave out a row.
  sheet.traitRanks[1] = {5, 0};  // past missing: no row
  const std::string report = text();
  const auto asp = section(report, "NHUNG DAO TAM CAO NHAT");
  // Choices count from 1 and the content arrays from 0, so item 8 is aspirations[7]. The rank has
  // a blank before it here and none in the trait rows, whose rank is not padded.
  EXPECT_TRUE(hasLine(
      asp, strprintf("# 1: Dao tam # 8 (Cung %d), Dao tam # 3 (Cung %d)", aspirations[7].ray, aspirations[2].ray)));
  EXPECT_TRUE(hasLine(asp, "XEP HANG    HIEN TAI           TRUOC KIA"));
  const auto tr = section(report, "NHUNG DAC TINH CAN CHUYEN HOA");
  EXPECT_TRUE(
      hasLine(tr, strprintf("#1: Dac tinh #11 (Cung %d), Dac tinh # 2 (Cung %d)", traits[10].ray, traits[1].ray)));
  EXPECT_TRUE(hasLine(tr, "XEP HANG    HIEN TAI            TRUOC KIA"));
  // rfind with position 0 asks whether the line starts with the text.
  EXPECT_EQ(std::count_if(tr.begin(), tr.end(), [](const std::string& l) { return l.rfind("#2:", 0) == 0; }), 0);
  // With a single aspiration ranked, the last place cannot be worked out and must have no row.
  EXPECT_EQ(std::count_if(asp.begin(), asp.end(), [](const std::string& l) { return l.rfind("#14:", 0) == 0; }), 0);
}

TEST_F(ReportTest, RankFourteenIsInferred) {
  // The thirteen ranks given leave one aspiration over for each time: number 1 in the present and
  // number 14 in the past. Those two must fill rank 14.
  fixedFill(sheet, 4, Edition::Ascii);  // present 14, 13 .. 2; past 1, 2 .. 13
  const auto asp = section(text(), "NHUNG DAO TAM CAO NHAT");
  EXPECT_TRUE(hasLine(
      asp, strprintf("#14: Dao tam # 1 (Cung %d), Dao tam #14 (Cung %d)", aspirations[0].ray, aspirations[13].ray)));
}

TEST_F(ReportTest, ResponsePatternRows) {
  // The counts add up to 13, and 13 of 141 is 9.22%. The bar is drawn from 9 whole points at two
  // points a cell, which makes four marks.
  answerPerRay({3, 2, 4, 1, 0, 2, 1}, 1, Time::Present);
  auto patterns = section(text(), "NHUNG MO HINH DAP UNG");
  EXPECT_TRUE(hasLine(patterns, "        R1 R2 R3 R4 R5 R6 R7 Toan bo"));
  EXPECT_TRUE(hasLine(patterns, "1) HD:  3  2  4  1  0  2  1  13= 9.22%: ++++"));
  // A value that nobody chose keeps its row, with zeros and an empty bar.
  EXPECT_TRUE(hasLine(patterns, "2) TD:  0  0  0  0  0  0  0   0= 0.00%: "));

  // The sheet is otherwise unchanged, so the only difference in the row is the number of
  // statements after the count.
  sheet.infoMode = true;
  patterns = section(text(), "NHUNG MO HINH DAP UNG");
  EXPECT_TRUE(hasLine(patterns, "1) HD:  3  2  4  1  0  2  1  13/141= 9.22%: ++++"));
}

TEST_F(ReportTest, ResponsePatternOfOneValueEverywhere) {
  for (AnswerPair& a : sheet.statementAnswers) a.past = 4;
  const auto patterns = section(text(), "NHUNG MO HINH DAP UNG");
  // The row for value 4 appears once for each time. The count of 141 picks the past one, as the
  // present answers are still empty.
  const auto row = std::find_if(patterns.begin(), patterns.end(), [](const std::string& l) {
    return l.rfind("4) OG:", 0) == 0 && l.find(" 141=") != std::string::npos;
  });
  // Stops the test here, because the next line reads through the iterator.
  ASSERT_NE(row, patterns.end());
  // In HTML the bar's colour for value 4 is (1 - 4) * 32 = -96, a grey of hexadecimal 60 in each
  // channel.
  EXPECT_EQ(row->substr(row->find('=')), "=100.00%: " + std::string(50, '+'));
  // HTML draws one blank cell per percentage point.
  EXPECT_NE(html().find("=100.00%: </font><font color=\"#606060\"><span style=\"background-color:#606060\">" +
                        [] {
                          std::string s;
                          // The plain blank added after the lambda is the hundredth cell.
                          for (int i = 0; i < 99; ++i) s += "&nbsp;";
                          return s;
                        }() +
                        " </span></font><br>"),
            std::string::npos);
}

TEST_F(ReportTest, StatementResponses) {
  // Sets the first statement in the present only and the last one in the past only, so that a
  // mix-up of the two times or a shift by one would show.
  sheet.statementAnswers[0] = {1, 0};
  sheet.statementAnswers[140] = {0, 7};
  const auto responses = section(text(), "DAP UNG NHAN DINH");
  // Only the start of the line is compared, which leaves the statement's wording out of the test.
  EXPECT_TRUE(std::any_of(responses.begin(), responses.end(),
                          [](const std::string& l) { return l.rfind("Nhan dinh #1 (Cung 3a): ", 0) == 0; }));
  EXPECT_TRUE(hasLine(responses, "1) HD = Hoan Toan Dung."));

  const auto present = std::find(responses.begin(), responses.end(), "HIEN TAI");
  ASSERT_NE(present, responses.end());
  // Ten entries fill the first grid line; nine of them are unanswered.
  std::string first = "   1:HD";
  for (int k = 2; k <= 10; ++k) first += strprintf("%4d:KT", k);
  EXPECT_EQ(*(present + 1), first);
  EXPECT_EQ(*(present + 15), " 141:KT");
  EXPECT_EQ(*(present + 16), "");
  EXPECT_EQ(*(present + 17), "1) HD: 1");
  // No present answer is 7, so the list has its label and nothing more.
  EXPECT_EQ(*(present + 23), "7) HS:");
  const auto past = std::find(responses.begin(), responses.end(), "TRUOC KIA");
  ASSERT_NE(past, responses.end());
  // Changes the two letters after "   1:" in place, since statement 1 has no past answer. `first`
  // must not be used for the present grid after this.
  EXPECT_EQ(*(past + 1), first.replace(5, 2, "KT"));
  EXPECT_EQ(*(past + 15), " 141:HS");
  EXPECT_EQ(*(past + 23), "7) HS: 141");
}

TEST_F(ReportTest, PersonalDataOfAnUnansweredQuestion) {
  sheet.introAnswers[0] = "An";
  const auto data = section(text(), "THONG TIN NHAN KHAU HOC");
  // Guards the fixed indexes below: 27 questions at 0 to 26 and the blank line at 27.
  ASSERT_GE(data.size(), 28u);
  EXPECT_EQ(data[0], std::string(introLabels[0].ascii()) + ": An");
  // The blank after the colon stays when there is no answer.
  EXPECT_EQ(data[1], std::string(introLabels[1].ascii()) + ": ");
  EXPECT_EQ(data[27], "");
}

TEST_F(ReportTest, UserTextIsInertInHtml) {
  fixedFill(sheet, 4, Edition::Ascii);
  // Holds tags, quotes and an ampersand, and also the two characters that the content uses as
  // marks for bold and italics.
  sheet.introAnswers[0] = "<script>alert(\"x\")</script> & <img src=x onerror=alert(1)> ~dam~ `nghieng";
  const std::string report = html();
  // Searched without the closing bracket, so that a tag with attributes would be found too.
  EXPECT_EQ(report.find("<script"), std::string::npos);
  EXPECT_EQ(report.find("<img"), std::string::npos);
  // "~" and "`" typed are dropped, as from the text report: no bold or italics.
  const std::string inert =
      "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &lt;img src=x onerror=alert(1)&gt; dam nghieng";
  // Once in the personal data, once in the answers of the e-mail block.
  std::size_t count = 0;
  // Moving on by one character finds each occurrence, as a match cannot overlap itself here.
  for (std::size_t at = report.find(inert); at != std::string::npos; at = report.find(inert, at + 1)) ++count;
  EXPECT_EQ(count, 2u);
  // Content keeps its own tags.
  EXPECT_NE(report.find("<i>"), std::string::npos);
}

TEST_F(ReportTest, MailBlockOnlyWhenAsked) {
  fixedFill(sheet, 4, Edition::Ascii);
  std::ostringstream out;
  const auto writer = makeWriter(OutputFormat::Text, out, Edition::Ascii);
  // The only call in these tests that leaves the block out; reportOf takes the default.
  writeReport(*writer, computeResults(sheet), sheet, /*withMailBlock=*/false);
  EXPECT_EQ(out.str().find("[Bat dau phan van ban"), std::string::npos);

  const auto closing = section(text(), "KET QUA CUOI CUNG");
  const auto begin = std::find(closing.begin(), closing.end(), "[Bat dau phan van ban de gui E-mail cho chung toi.]");
  // The lines below are addressed from `begin`, so the start of the block has to exist.
  ASSERT_NE(begin, closing.end());
  EXPECT_EQ(*(begin + 1), std::string(kVersionDate));
  // The 282 answer digits, wrapped after every 39 pairs.
  EXPECT_EQ(*(begin + 29), std::string(78, '4'));
  // 39 pairs make 78 digits, so three full lines take 234 of the 282 and leave 48 for the fourth.
  EXPECT_EQ(*(begin + 32), std::string(48, '4'));
  EXPECT_EQ(*(begin + 35), "[Ket thuc phan van ban de gui E-mail cho chung toi.]");
  // The donation line comes after the block and ends the report.
  EXPECT_NE(closing.back().find("Xin cam on!"), std::string::npos);
}

// Writes the same report twice through one writer. A colour, list or other state left open by the
// first call would change the second, and HTML is the format where that shows.
TEST_F(ReportTest, TwoCallsGiveTheSameBytes) {
  RandomGenerator rng(99);
  randomFill(sheet, rng, Edition::Ascii);
  // Leaves one past answer empty, so the sheet is not a complete one.
  sheet.statementAnswers[3] = {2, 0};
  std::ostringstream out;
  const auto writer = makeWriter(OutputFormat::Html, out, Edition::Ascii);
  const Results results = computeResults(sheet);
  writeReport(*writer, results, sheet);
  const std::string first = out.str();
  writeReport(*writer, results, sheet);
  // The stream keeps both reports, hence the doubled text.
  EXPECT_EQ(out.str(), first + first);
}

// The two golden sheets: the fixed fill with value 4, and a seeded random
// fill shown in information mode (its sample answers in the given edition).
AnswerSheet goldenSheet(const std::string& name, Edition edition) {
  AnswerSheet sheet;
  // Every other name gets the random fill. The seed is fixed here and not read from the name, so a
  // new name needs a branch of its own.
  if (name == "fixed4") {
    fixedFill(sheet, 4, edition);
  } else {
    RandomGenerator rng(12345);
    randomFill(sheet, rng, edition);
    // The two sheets thus cover the chart rows with and without value and maximum.
    sheet.infoMode = true;
  }
  return sheet;
}

struct GoldenCase {
  std::string sheet;
  bool html;
  Edition edition = Edition::Ascii;

  // Serves as the test's name, so it must be unique among the cases and hold only letters, digits
  // and underscores, as GoogleTest requires.
  std::string name() const {
    return sheet + (edition == Edition::Diacritics ? "_dau" : "") + (html ? "_html" : "_text");
  }
  // GoogleTest finds this through the argument's type and prints the name in place of the struct's
  // bytes.
  friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name(); }
};

class ReportGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

// Writes the report of one case and compares it with its stored file, or rewrites that file when
// the environment asks for it.
TEST_P(ReportGoldenTest, MatchesCheckedInFile) {
  const GoldenCase& c = GetParam();
  const std::string path = std::string(KAV3_TEST_DATA_DIR) + "/golden/report_" + c.sheet +
                           (c.edition == Edition::Diacritics ? "_dau" : "") + (c.html ? ".htm" : ".txt");
  const std::string actual = reportOf(goldenSheet(c.sheet, c.edition), c.html, c.edition);
  // Only the value "1" turns rewriting on; set to anything else, the variable is ignored.
  if (const char* update = std::getenv("KAV3_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Binary here and in the reading below, so that line ends are neither written nor read in a
    // changed form.
    std::ofstream out(path, std::ios::binary);
    out << actual;
    // Flushing brings out a failed write before the test reports the file as rewritten.
    ASSERT_TRUE(out.flush()) << "cannot write " << path;
    // Ends as skipped, not passed, because nothing was compared.
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  // Compare line by line first, so a failure names the first changed line.
  const auto want = splitLines(expected.str());
  const auto got = splitLines(actual);
  // Goes only as far as the shorter of the two, which keeps both indexes in range.
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    ASSERT_EQ(got[i], want[i]) << path << " line " << i + 1;
  }
  // Catches what the loop cannot see, such as extra or missing lines at the end.
  EXPECT_EQ(actual, expected.str()) << path;
}

// The edition with diacritics runs on the random sheet only, in both formats. A new case needs its
// stored file first, or the test fails on opening it.
INSTANTIATE_TEST_SUITE_P(Sheets, ReportGoldenTest,
                         ::testing::Values(GoldenCase{"fixed4", false}, GoldenCase{"fixed4", true},
                                           GoldenCase{"random12345", false}, GoldenCase{"random12345", true},
                                           GoldenCase{"random12345", false, Edition::Diacritics},
                                           GoldenCase{"random12345", true, Edition::Diacritics}),
                         [](const auto& p) { return p.param.name(); });

}  // namespace
}  // namespace kav3
