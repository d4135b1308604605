#include "publisher/scores.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "interview/commands.h"
#include "report/report.h"

namespace kav3 {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

// The fields of a CSV record without quotes in them (as the figure columns).
std::vector<std::string> csvFields(const std::string& record) {
  std::vector<std::string> fields;
  std::istringstream in(record.substr(0, record.find("\r\n")));
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  return fields;
}

std::map<std::string, std::string> csvRow(const AnswerSheet& sheet) {
  std::string row;
  appendScoresRow(row, ScoresFormat::Csv, "a.sav", sheet, computeResults(sheet));
  const std::vector<std::string> fields = csvFields(row);
  EXPECT_EQ(fields.size(), scoresColumns().size());
  std::map<std::string, std::string> byName;
  for (std::size_t i = 0; i < fields.size() && i < scoresColumns().size(); ++i) byName[scoresColumns()[i]] = fields[i];
  return byName;
}

TEST(ScoresTest, HeaderNamesEveryColumnOnceAndTheDocsListThemInOrder) {
  const std::vector<std::string>& columns = scoresColumns();
  std::string joined;
  for (const auto& c : columns) joined += (joined.empty() ? "" : ",") + c;
  EXPECT_EQ(scoresHeader(ScoresFormat::Csv), joined + "\r\n");
  EXPECT_EQ(scoresHeader(ScoresFormat::JsonLines), "");
  EXPECT_EQ(std::set<std::string>(columns.begin(), columns.end()).size(), columns.size());
  const std::regex snake("[a-z][a-z0-9_]*");
  for (const auto& c : columns) EXPECT_TRUE(std::regex_match(c, snake)) << c;

  // docs/scores.md has one table row per column: "| `name` | ...".
  std::ifstream doc(std::string(KAV3_SOURCE_DIR) + "/docs/scores.md");
  ASSERT_TRUE(doc) << "docs/scores.md";
  std::vector<std::string> documented;
  const std::regex row(R"(^\| `([a-z0-9_]+)` \|.*)");
  for (std::string line; std::getline(doc, line);) {
    std::smatch m;
    if (std::regex_match(line, m, row)) documented.push_back(m[1]);
  }
  EXPECT_EQ(documented, columns);
}

// Every row of the fifteen charts, as the report in information mode prints
// it, against the columns of the same sheet: a Compared row against the past
// or present columns it repeats.
TEST(ScoresTest, FiguresAreTheReportsChartFigures) {
  for (int seed : {12345, 7}) {
    AnswerSheet sheet;
    RandomGenerator rng(seed);
    randomFill(sheet, rng);
    sheet.statementAnswers[20].past = 0;  // a present share above 100
    sheet.statementAnswers[30].present = 0;
    sheet.infoMode = true;
    std::ostringstream text;
    TextWriter writer(text, Edition::Ascii);
    writeReport(writer, computeResults(sheet), sheet);

    const std::regex figure(R"(^.*?:\s*(-?\d+)/\s*(\d+) =\s*(-?[\d.]+)%: .*$)");
    std::vector<std::string> printed;
    std::istringstream lines(text.str());
    for (std::string line; std::getline(lines, line) && line.rfind("  NHUNG DAO TAM", 0) != 0;) {
      std::smatch m;
      if (std::regex_match(line, m, figure)) printed.push_back(m.str(1) + "/" + m.str(2) + "=" + m.str(3));
    }

    const auto row = csvRow(sheet);
    std::vector<std::string> expected;
    const auto add = [&](const std::string& prefix) {
      expected.push_back(row.at(prefix + "_value") + "/" + row.at(prefix + "_max") + "=" + row.at(prefix + "_pct"));
    };
    const struct {
      int rays;
      std::vector<std::string> suffixes;
      std::string base;
    } families[] = {{7, {""}, "ray"}, {7, {"a", "b"}, "type"}, {2, {""}, "line"}};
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
    EXPECT_EQ(printed.size(), 6u * (7 + 14 + 2));  // four views of one row each, Compared of two
  }
}

TEST(ScoresTest, CountsRanksAndTheInferredAspiration) {
  AnswerSheet sheet;
  fixedFill(sheet, 4);
  sheet.statementAnswers[3].past = 0;
  const auto row = csvRow(sheet);
  EXPECT_EQ(row.at("answered_present"), "141");
  EXPECT_EQ(row.at("answered_past"), "140");
  EXPECT_EQ(row.at("complete"), "false");
  EXPECT_EQ(row.at("aspiration_rank1_present"), "14");
  EXPECT_EQ(row.at("aspiration_rank1_past"), "1");
  EXPECT_EQ(row.at("aspiration_rank14_present"), "1");
  EXPECT_EQ(row.at("aspiration_rank14_past"), "14");
  EXPECT_EQ(row.at("trait_rank5_present"), "24");
  EXPECT_EQ(row.at("trait_rank5_past"), "5");
}

TEST(ScoresTest, TextIsQuotedAndEscapedPerFormat) {
  struct Case {
    const char* name;
    std::string text, csv, json;
  } cases[] = {
      {"plain", "Nguyen Van An", "Nguyen Van An", "\"Nguyen Van An\""},
      {"empty", "", "", "\"\""},
      {"comma", "An, Binh", R"("An, Binh")", R"("An, Binh")"},
      {"quote", R"(An "Bo")", R"("An ""Bo""")", R"("An \"Bo\"")"},
      {"backslash and tab", "a\\b\tc", "a\\b\tc", R"("a\\b\tc")"},
      {"line ends", "a\r\nb", "\"a\r\nb\"", R"("a\r\nb")"},
      {"control", "a\x01z\x1f", "a\x01z\x1f", R"("a\u0001z\u001f")"},
      {"UTF-8 kept", "Nguy\xE1\xBB\x85n", "Nguy\xE1\xBB\x85n", "\"Nguy\xE1\xBB\x85n\""},
      {"Latin-1 byte", "Jos\xE9", "Jos" + kFffd, "\"Jos" + kFffd + "\""},
      {"NUL", std::string("a\0b", 3), "a" + kFffd + "b", "\"a" + kFffd + "b\""},
  };
  AnswerSheet sheet;
  const Results results = computeResults(sheet);
  for (const Case& c : cases) {
    sheet.introAnswers[0] = c.text;
    std::string csv;
    appendScoresRow(csv, ScoresFormat::Csv, c.text, sheet, results);
    EXPECT_EQ(csv.substr(0, 2 * c.csv.size() + 2), c.csv + "," + c.csv + ",") << c.name;
    std::string json;
    appendScoresRow(json, ScoresFormat::JsonLines, c.text, sheet, results);
    const std::string lead = "{\"file\":" + c.json + ",\"name\":" + c.json + ",\"answered_present\":0,";
    EXPECT_EQ(json.substr(0, lead.size()), lead) << c.name;
  }
}

TEST(ScoresTest, JsonLinesCarryTheCsvValues) {
  AnswerSheet sheet;
  RandomGenerator rng(5);
  randomFill(sheet, rng);
  const Results results = computeResults(sheet);
  std::string csv;
  appendScoresRow(csv, ScoresFormat::Csv, "x.sav", sheet, results);
  std::string json;
  appendScoresRow(json, ScoresFormat::JsonLines, "x.sav", sheet, results);
  ASSERT_EQ(json.back(), '\n');
  EXPECT_EQ(json.find('\n'), json.size() - 1);
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");

  std::vector<std::string> fromJson;
  const std::regex field(R"re("([a-z0-9_]+)":("[^"]*"|[^,}]+))re");
  std::vector<std::string> names;
  for (std::sregex_iterator it(json.begin(), json.end(), field), end; it != end; ++it) {
    names.push_back((*it)[1]);
    std::string value = (*it)[2];
    if (value.front() == '"') value = value.substr(1, value.size() - 2);
    fromJson.push_back(value);
  }
  EXPECT_EQ(names, scoresColumns());
  EXPECT_EQ(fromJson, csvFields(csv));
}

TEST(ScoresTest, WellFormedUtf8ReplacesEachMaximalSubpart) {
  struct Case {
    const char* name;
    std::string in;
    int replacements;  // U+FFFD in the output; the rest is kept
    std::string kept;
  } cases[] = {
      {"ASCII", "abc", 0, "abc"},
      {"two to four bytes", "\xC4\x83\xE1\xBB\x85\xF0\x9F\x98\x80", 0, "\xC4\x83\xE1\xBB\x85\xF0\x9F\x98\x80"},
      {"lone continuation", "a\x80z", 1, "az"},
      {"overlong", "\xC0\xAF", 2, ""},
      {"overlong three bytes", "\xE0\x80\x80", 3, ""},
      {"surrogate", "\xED\xA0\x80", 3, ""},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 4, ""},
      {"cut sequence then ASCII",
       "\xE1\xBB"
       "A",
       1, "A"},
      {"cut at the end", "A\xF0\x9F\x98", 1, "A"},
      {"F5 and FF", "\xF5\xFF", 2, ""},
  };
  for (const Case& c : cases) {
    std::string out = wellFormedUtf8(c.in);
    int found = 0;
    for (std::size_t at = out.find(kFffd); at != std::string::npos; at = out.find(kFffd)) {
      out.erase(at, kFffd.size());
      ++found;
    }
    EXPECT_EQ(found, c.replacements) << c.name;
    EXPECT_EQ(out, c.kept) << c.name;
  }
}

}  // namespace
}  // namespace kav3
