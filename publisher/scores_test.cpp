/*
 * Checks the scores table from several sides: its column names against the docs, its figures
 * against the printed report, its escaping per format, and its CSV rows against its JSON rows.
 * Most tests fill a sheet, compute its results, append one row to a string and compare text, so
 * the exact digits count and not just the numeric values. The CSV side is split on bare commas,
 * which is why the sheets used with it get plain intro answers first.
 */
#include "publisher/scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "interview/commands.h"
#include "report/report.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

// UTF-8 for U+FFFD, the replacement character, which both formats are expected to write for a byte
// that is not valid UTF-8.
const std::string kFffd = "\xEF\xBF\xBD";

// The fields of a CSV record without quotes in them (as the figure columns).
std::vector<std::string> csvFields(const std::string& record) {
  std::vector<std::string> fields;
  // The record is cut at its line end, and a comma is added because getline yields nothing after a
  // final delimiter: "a,b," alone would give two fields, while "a,b,," gives a, b and the empty
  // third one.
  std::istringstream in(record.substr(0, record.find("\r\n")) + ",");
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

// Maps column name to CSV text for one sheet. The sheet is taken by value, so overwriting its
// answers leaves the caller's copy alone. Answer 0 keeps its text, and a comma in it would show up
// as a wrong field count below.
std::map<std::string, std::string> csvRow(AnswerSheet sheet) {
  // Answers without commas, which csvFields could not split.
  for (std::size_t i = 1; i < sheet.introAnswers.size(); ++i) sheet.introAnswers[i] = std::string(1, 'x');
  std::string row;
  appendScoresRow(row, ScoresFormat::Csv, {.file = "a.sav"}, sheet, computeResults(sheet));
  const std::vector<std::string> fields = csvFields(row);
  EXPECT_EQ(fields.size(), scoresColumns().size());
  std::map<std::string, std::string> byName;
  // The count check above does not stop the test, so the loop is bounded by both lengths.
  for (std::size_t i = 0; i < fields.size() && i < scoresColumns().size(); ++i) byName[scoresColumns()[i]] = fields[i];
  return byName;
}

TEST(ScoresTest, HeaderNamesEveryColumnOnceAndTheDocsListThemInOrder) {
  const std::vector<std::string>& columns = scoresColumns();
  std::string joined;
  for (const auto& c : columns) joined += (joined.empty() ? "" : ",") + c;
  EXPECT_EQ(scoresHeader(ScoresFormat::Csv), joined + "\r\n");
  EXPECT_EQ(scoresHeader(ScoresFormat::JsonLines), "");
  // A set drops duplicates, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), columns.size());
  const std::regex snake("[a-z][a-z0-9_]*");
  for (const auto& c : columns) EXPECT_TRUE(std::regex_match(c, snake)) << c;

  // docs/scores.md has one table row per column under "## Columns":
  // "| `name` | ...".
  std::ifstream doc(std::string(KAV3_SOURCE_DIR) + "/docs/scores.md");
  ASSERT_TRUE(doc) << "docs/scores.md";
  std::vector<std::string> documented;
  const std::regex row(R"(^\| `([a-z0-9_]+)` \|.*)");
  bool inColumns = false;
  for (std::string line; std::getline(doc, line);) {
    // Once the heading is seen the flag stays set to the end of the document, so a later table
    // whose rows open with a name in backticks would be collected too.
    inColumns = inColumns || line == "## Columns";
    if (!inColumns) continue;
    std::smatch m;
    // The pattern wants a cell border straight after the first name, so the combined statements
    // row, where a comma follows, does not match here and is expanded below instead.
    if (std::regex_match(line, m, row)) documented.push_back(m[1]);
    // The statements' answers, one row for all of them.
    if (line.starts_with("| `s001_present`, `s001_past`, … `s141_present`, `s141_past` |")) {
      for (int k = 1; k <= kStatementCount; ++k) {
        for (const char* time : {"_present", "_past"}) {
          std::string name = std::to_string(k);
          // Pads the number to three digits: 1 gives s001_present and s001_past, 20 gives
          // s020_present and s020_past. The subtraction is unsigned, so it relies on numbers of at
          // most three digits.
          documented.push_back("s" + std::string(3 - name.size(), '0') + name + time);
        }
      }
    }
  }
  // Compares whole vectors, so a column that is missing, extra or out of order in the docs fails.
  EXPECT_EQ(documented, columns);
}

// Every row of the fifteen charts, as the report in information mode prints
// it, against the columns of the same sheet: a Compared row against the past
// or present columns it repeats.
TEST(ScoresTest, FiguresAreTheReportsChartFigures) {
  for (int seed : {12345, 7}) {
    AnswerSheet sheet;
    RandomGenerator rng(seed);
    randomFill(sheet, rng, Edition::Ascii);
    sheet.statementAnswers[20].past = 0;  // a present share above 100
    sheet.statementAnswers[30].present = 0;
    sheet.infoMode = true;
    std::ostringstream text;
    const auto writer = makeWriter(OutputFormat::Text, text, Edition::Ascii);
    writeReport(*writer, computeResults(sheet), sheet);

    // Captures value, maximum and percentage from a report line shaped like "label: 12/ 40 =
    // 30.00%: ...". Value and percentage may be negative, as differences can be.
    const std::regex figure(R"(^.*?:\s*(-?\d+)/\s*(\d+) =\s*(-?[\d.]+)%: .*$)");
    std::vector<std::string> printed;
    std::istringstream lines(text.str());
    // Reading stops at the first line that starts with this heading; rfind with position 0 is a
    // prefix test.
    for (std::string line; std::getline(lines, line) && line.rfind("  NHUNG DAO TAM", 0) != 0;) {
      std::smatch m;
      if (std::regex_match(line, m, figure)) printed.push_back(m.str(1) + "/" + m.str(2) + "=" + m.str(3));
    }

    const auto row = csvRow(sheet);
    std::vector<std::string> expected;
    const auto add = [&](const std::string& prefix) {
      // Builds the same "value/max=pct" text as the printed side. The at() calls throw on an
      // unknown name, so a renamed column fails the test instead of comparing as empty.
      expected.push_back(row.at(prefix + "_value") + "/" + row.at(prefix + "_max") + "=" + row.at(prefix + "_pct"));
    };
    // Each family lists how many numbers it runs through, the suffixes put after each number, and
    // the base name. This gives 7 ray, 14 type and 2 line prefixes per view.
    const struct {
      int rays;
      std::vector<std::string> suffixes;
      std::string base;
    } families[] = {{7, {""}, "ray"}, {7, {"a", "b"}, "type"}, {2, {""}, "line"}};
    // The nesting has to follow the report's print order: family, view, number, time, suffix. For
    // the first type in the compared view that is type1a_past, type1b_past, type1a_present,
    // type1b_present.
    for (const auto& f : families) {
      for (const char* view : {"present", "past", "combined", "compared", "difference"}) {
        for (int ray = 1; ray <= f.rays; ++ray) {
          const std::string name =
              f.base == "line" ? (ray == 1 ? "line_hard" : "line_soft") : f.base + std::to_string(ray);
          const std::vector<std::string> times = std::string(view) == "compared"
                                                     ? std::vector<std::string>{"past", "present"}
                                                     : std::vector<std::string>{view};
          for (const auto& t : times) {
            for (const auto& s : f.suffixes) {
              std::string prefix = name;
              prefix += s;
              prefix += "_";
              prefix += t;
              add(prefix);
            }
          }
        }
      }
    }
    EXPECT_EQ(printed, expected) << "seed " << seed;
    // 23 prefixes times 6 makes 138 figures per seed. The fixed count also fails if the pattern
    // stops matching the report's lines.
    EXPECT_EQ(printed.size(), 6u * (7 + 14 + 2));  // four views of one row each, Compared of two
  }
}

TEST(ScoresTest, CountsRanksAndTheInferredAspiration) {
  AnswerSheet sheet;
  fixedFill(sheet, 4, Edition::Ascii);
  // One past answer is cleared. It must lower only the past count, from 141 to 140, and make the
  // whole sheet incomplete.
  sheet.statementAnswers[3].past = 0;
  const auto row = csvRow(sheet);
  EXPECT_EQ(row.at("answered_present"), "141");
  EXPECT_EQ(row.at("answered_past"), "140");
  EXPECT_EQ(row.at("complete"), "FALSE");
  // The expected present and past rankings run in opposite directions, 14 and 1 at the first rank,
  // 1 and 14 at the last, so swapping the two times could not pass unnoticed.
  EXPECT_EQ(row.at("aspiration_rank1_present"), "14");
  EXPECT_EQ(row.at("aspiration_rank1_past"), "1");
  EXPECT_EQ(row.at("aspiration_rank14_present"), "1");
  EXPECT_EQ(row.at("aspiration_rank14_past"), "14");
  EXPECT_EQ(row.at("trait_rank5_present"), "24");
  EXPECT_EQ(row.at("trait_rank5_past"), "5");
}

// CSV: control characters as spaces, and a text a spreadsheet would take
// for a formula behind a single quote. JSON Lines: every text exactly.
TEST(ScoresTest, TextIsQuotedAndEscapedPerFormat) {
  // Some rows depend on order. A leading CR becomes a space and then needs no single quote, while
  // a leading tab is kept and gets one. In the HYPERLINK case the single quote goes inside the CSV
  // quotes. C2 9B is one character, hence one space, and its literal is split because a following
  // b would be read as another hex digit. The NUL text passes its length, since a plain literal
  // would end there.
  struct Case {
    const char* name;
    std::string text, csv, json;
  } cases[] = {
      {"plain", "Nguyen Van An", "Nguyen Van An", "\"Nguyen Van An\""},
      {"empty", "", "", "\"\""},
      {"comma", "An, Binh", R"("An, Binh")", R"("An, Binh")"},
      {"quote", R"(An "Bo")", R"("An ""Bo""")", R"("An \"Bo\"")"},
      {"backslash and tab", "a\\b\tc", "a\\b\tc", R"("a\\b\tc")"},
      {"line ends", "a\r\nb", "a  b", R"("a\r\nb")"},
      {"control", "a\x01z\x1f", "a z ", R"("a\u0001z\u001f")"},
      {"escape sequence", "\x1b[2JAn", " [2JAn", R"("\u001b[2JAn")"},
      {"DEL and C1",
       "a\x7f\xC2\x9B"
       "b",
       "a  b", R"("a\u007f\u009bb")"},
      {"UTF-8 kept", "Nguy\xE1\xBB\x85n", "Nguy\xE1\xBB\x85n", "\"Nguy\xE1\xBB\x85n\""},
      {"no-break space, just past C1", "a\xC2\xA0!", "a\xC2\xA0!", "\"a\xC2\xA0!\""},
      {"Latin-1 byte", "Jos\xE9", "Jos" + kFffd, "\"Jos" + kFffd + "\""},
      {"NUL", std::string("a\0b", 3), "a b", R"("a\u0000b")"},
      {"formula", R"x(=HYPERLINK("http://x/?"&A1,"Xem"))x", R"x("'=HYPERLINK(""http://x/?""&A1,""Xem"")")x",
       R"x("=HYPERLINK(\"http://x/?\"&A1,\"Xem\")")x"},
      {"plus", "+84 912", "'+84 912", R"("+84 912")"},
      {"minus", "-", "'-", R"("-")"},
      {"at", "@SUM(A1)", "'@SUM(A1)", R"x("@SUM(A1)")x"},
      {"tab first", "\t=1", "'\t=1", R"("\t=1")"},
      {"CR first", "\r=1", " =1", R"("\r=1")"},
      {"formula later", "An=1", "An=1", R"("An=1")"},
  };
  AnswerSheet sheet;
  // Computed once from the empty sheet; the loop changes only the name text, which the row takes
  // from the sheet itself.
  const Results results = computeResults(sheet);
  for (const Case& c : cases) {
    sheet.introAnswers[0] = c.text;
    std::string csv;
    appendScoresRow(csv, ScoresFormat::Csv, {.file = c.text}, sheet, results);
    // File and name are the first two columns and hold the same text, so the prefix is two copies
    // and two commas: 2 * 13 + 2 = 28 characters for the plain case. Comparing only the prefix
    // keeps the figures out of this test.
    EXPECT_EQ(csv.substr(0, 2 * c.csv.size() + 2), c.csv + "," + c.csv + ",") << c.name;
    std::string json;
    appendScoresRow(json, ScoresFormat::JsonLines, {.file = c.text}, sheet, results);
    // Ending on answered_present with 0 also proves that the name's text was closed properly and
    // the next field starts where it should.
    const std::string lead = "{\"file\":" + c.json + ",\"name\":" + c.json + ",\"answered_present\":0,";
    EXPECT_EQ(json.substr(0, lead.size()), lead) << c.name;
  }
}

TEST(ScoresTest, TheSourceAndTheIntroAnswersFollowTheRanks) {
  AnswerSheet sheet;
  for (int i = 0; i < kIntroCount; ++i)
    sheet.introAnswers[static_cast<std::size_t>(i)].append("a").append(std::to_string(i));
  std::string row;
  appendScoresRow(row, ScoresFormat::Csv,
                  {.file = "hop.mbox",
                   .message = 3,
                   .date = "Tue, 06 Apr 2021 00:00:00 +0700",
                   .messageId = "<1@x>",
                   .bodyShortened = true},
                  sheet, computeResults(sheet));
  // Then the answers of an empty sheet, none given.
  std::string part = ",,3,\"Tue, 06 Apr 2021 00:00:00 +0700\",<1@x>,TRUE";
  // The two commas that open the expected text enclose the empty last rank before message. The
  // date is quoted for its comma, and the answers a0, a1 and so on follow the TRUE of the
  // shortened flag.
  for (int i = 0; i < kIntroCount; ++i) part.append(",a").append(std::to_string(i));
  // The closing commas stand for empty s001_present and s001_past cells, so unanswered statements
  // must not print as 0.
  EXPECT_NE(row.find(part + ",,,"), std::string::npos) << row;
  const std::vector<std::string> columns = scoresColumns();
  const auto message = std::find(columns.begin(), columns.end(), "message");
  ASSERT_NE(message, columns.end());
  EXPECT_EQ(*(message - 1), "trait_rank5_past");
  EXPECT_EQ(std::vector<std::string>(message, message + 4),
            (std::vector<std::string>{"message", "mail_date", "mail_message_id", "body_shortened"}));
  // Four source columns and then the intro answers lie between message and the first statement.
  // The file name is not among them, as it opens the row.
  EXPECT_EQ(*(message + 4 + kIntroCount), "s001_present");
  EXPECT_EQ(introColumn(0), "ho_ten");
  EXPECT_EQ(introColumn(1), "noi_o_hien_tai");
  EXPECT_EQ(introColumn(26), "muc_do_tu_tin_vao_cung_co_the_vat_ly_uoc_doan");
}

TEST(ScoresTest, JsonLinesCarryTheCsvValues) {
  AnswerSheet sheet;
  RandomGenerator rng(5);
  randomFill(sheet, rng, Edition::Ascii);
  // Texts without commas or quotes, which the simple field splitting below
  // could not read.
  for (std::size_t i = 0; i < sheet.introAnswers.size(); ++i) sheet.introAnswers[i] = "answer " + std::to_string(i);
  const Results results = computeResults(sheet);
  const RowSource source{.file = "x.sav", .message = 2, .date = "d", .messageId = "<m>"};
  std::string csv;
  appendScoresRow(csv, ScoresFormat::Csv, source, sheet, results);
  std::string json;
  appendScoresRow(json, ScoresFormat::JsonLines, source, sheet, results);
  ASSERT_EQ(json.back(), '\n');
  // The only newline is the final one, so a record is exactly one line.
  EXPECT_EQ(json.find('\n'), json.size() - 1);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");

  std::vector<std::string> fromJson;
  // A value is either a quoted text without inner quotes or a run of characters up to a comma or
  // closing brace, which covers numbers, null, true and false.
  const std::regex field(R"re("([a-z0-9_]+)":("[^"]*"|[^,}]+))re");
  std::vector<std::string> names;
  for (std::sregex_iterator it(json.begin(), json.end(), field), end; it != end; ++it) {
    names.push_back((*it)[1]);
    std::string value = (*it)[2];
    if (value.front() == '"') value = value.substr(1, value.size() - 2);
    // Missing is empty in CSV, and a logical value in capitals.
    if (value == "null") value.clear();
    // Brings the JSON spelling to the CSV one, so true compares equal to TRUE.
    if (value == "true" || value == "false") std::transform(value.begin(), value.end(), value.begin(), ::toupper);
    fromJson.push_back(value);
  }
  EXPECT_EQ(names, scoresColumns());
  // Compared as text, so a number has to carry the same digits in both formats.
  EXPECT_EQ(fromJson, csvFields(csv));
}

// The new columns of sheets from save files: complete but for one intro
// answer (a.sav), half-finished (half.sav: 100 statements, a few ranks) and
// with no past (nopast.sav, with guesses typed in several forms). Missing is
// empty, never 0.
TEST(ScoresTest, AnswersRanksAndGuessesOfSaveFiles) {
  // Loads a save file, read in binary mode so its bytes arrive unchanged, and returns its JSON
  // row. JSON is used because each field carries its name and a missing value is spelled out as
  // null.
  const auto rowOf = [](const std::string& file) {
    std::ifstream in(std::string(KAV3_TEST_DATA_DIR) + "/" + file, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    AnswerSheet sheet;
    loadSheet(data.str(), sheet);
    std::string row;
    appendScoresRow(row, ScoresFormat::JsonLines, {.file = file}, sheet, computeResults(sheet));
    return row;
  };
  // In nopast.sav the past value and maximum of ray 1 are 0 while the percentage is null: with a
  // maximum of 0 there is no share to give.
  const struct {
    std::string file;
    std::vector<std::string> fields;  // "name":value as the row holds it
  } cases[] = {
      {"mail/a.sav",
       {R"("complete":false)", R"("s001_present":6)", R"("s001_past":6)", R"("s141_past":4)",
        R"("ray1_past_pct":57.41)", R"("top_ray_present":5)", R"("top_ray_past":1)", R"("aspiration_rank1_past":5)",
        R"("cung_chan_than_uoc_doan_ray":2)", R"("cung_co_the_vat_ly_uoc_doan_ray":3)", R"("sender":"")",
        R"("duplicate_of":"")"}},
      {"scores/half.sav",
       {R"("answered_present":100)", R"("s100_past":3)", R"("s101_present":null)", R"("s141_past":null)",
        R"("aspiration_rank1_present":4)", R"("aspiration_rank1_past":null)", R"("aspiration_rank14_present":null)",
        R"("trait_rank2_present":13)", R"("trait_rank2_past":null)", R"("cung_pham_nga_uoc_doan_ray":null)"}},
      {"scores/nopast.sav",
       {R"("answered_past":0)", R"("s001_present":6)", R"("s001_past":null)", R"("ray1_past_value":0)",
        R"("ray1_past_max":0)", R"("ray1_past_pct":null)", R"("ray1_present_pct":null)",
        R"("ray1_difference_pct":null)", R"("top_ray_present":null)", R"("top_ray_past":null)",
        R"("cung_chan_than_uoc_doan_ray":3)", R"("cung_linh_hon_uoc_doan_ray":7)",
        R"("cung_pham_nga_uoc_doan_ray":null)", R"("cung_the_tri_uoc_doan_ray":5)"}},
  };
  for (const auto& c : cases) {
    std::string row = rowOf(c.file);
    // The row ends in a closing brace and a newline; replacing both with a comma lets the last
    // field be found by the same search.
    row.replace(row.size() - 2, 2, ",");  // the last field ends as the others do
    for (const std::string& field : c.fields) {
      // The commas on both sides pin the whole field: without the closing one, "top_ray_past":1
      // would also match a value of 12. The first field, file, follows a brace and so cannot be
      // looked up this way.
      EXPECT_NE(row.find("," + field + ","), std::string::npos) << c.file << ": " << field;
    }
  }
}

}  // namespace
}  // namespace kav3
