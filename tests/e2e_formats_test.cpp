// kav3-results scores in SPSS, Stata and Excel files through the real
// binary: every cell the same as in the CSV of the same inputs, read back by
// R's haven and Python's openpyxl; a binary format only ever into a file;
// the file never one of the inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "child_process.h"
#include "content/sheet.h"
#include "interview/commands.h"
#include "publisher/table.h"
#include "readers/readers.h"
#include "savefile/savefile.h"
#include "test_files.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::readAll;
using test::writeAll;

// A table as a reader printed it: the columns in order, each with its type
// word and its values by row.
struct ReadTable {
  struct Column {
    std::string name;
    std::string type;
    std::vector<std::string> values;
  };
  std::vector<Column> columns;
};

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  for (std::size_t from = 0;;) {
    const std::size_t tab = line.find('\t', from);
    out.push_back(line.substr(from, tab - from));
    if (tab == std::string::npos) return out;
    from = tab + 1;
  }
}

// From the "column" and "cell" lines of read_stats.R and read_csv.py, or
// the "header" and "cell" lines of read_xlsx.py's first sheet (whose type
// is then the cell's).
ReadTable parseDump(const std::string& dump) {
  ReadTable t;
  std::map<std::string, std::size_t> index;
  std::size_t at = 0;
  while (at < dump.size()) {
    const std::size_t end = dump.find('\n', at);
    const std::vector<std::string> f = fields(dump.substr(at, end - at));
    at = end == std::string::npos ? dump.size() : end + 1;
    if (f[0] == "column" || (f[0] == "header" && f[1] == "scores")) {
      const std::string& name = f[0] == "column" ? f[1] : f[2];
      index[name] = t.columns.size();
      t.columns.push_back({name, f[0] == "column" ? f[2] : "", {}});
    } else if (f[0] == "cell" && f.size() == 4) {
      t.columns[index.at(f[2])].values.push_back(f[3]);
    } else if (f[0] == "cell" && f.size() == 5) {
      ReadTable::Column& c = t.columns[index.at(f[2])];
      if (f[3] != "None") c.type = f[3];
      c.values.push_back(f[4]);
    }
  }
  return t;
}

// The CSV's field as the typed formats hold it: without the quote that
// keeps a spreadsheet from running a formula, and a boolean as 0 or 1.
std::string unguarded(const std::string& field) {
  if (field.size() > 1 && field[0] == '\'' && std::string("=+-@\t").find(field[1]) != std::string::npos) {
    return field.substr(1);
  }
  return field;
}

bool sameNumber(const std::string& a, const std::string& b) {
  char* endA = nullptr;
  char* endB = nullptr;
  const double x = std::strtod(a.c_str(), &endA);
  const double y = std::strtod(b.c_str(), &endB);
  return !a.empty() && *endA == '\0' && *endB == '\0' && x == y;
}

// Every cell of `typed` against the CSV's: the same columns in the same
// order (under the names `names`), the same values, empty CSV cells
// missing.
void expectSameCells(const ReadTable& csv, const ReadTable& typed, const std::vector<std::string>& names,
                     const std::string& format) {
  ASSERT_EQ(typed.columns.size(), csv.columns.size()) << format;
  for (std::size_t i = 0; i < csv.columns.size(); ++i) {
    const ReadTable::Column& c = csv.columns[i];
    const ReadTable::Column& t = typed.columns[i];
    EXPECT_EQ(t.name, names[i]) << format;
    ASSERT_EQ(t.values.size(), c.values.size()) << format << " " << c.name;
    const bool text = t.type == "character" || t.type == "s";
    for (std::size_t r = 0; r < c.values.size(); ++r) {
      std::string want = unguarded(c.values[r]);
      const std::string& got = t.values[r];
      if (want == "TRUE" || want == "FALSE" || want == "true" || want == "false") {
        const bool truth = want == "TRUE" || want == "true";
        want = t.type == "b" ? (truth ? "TRUE" : "FALSE") : (truth ? "1" : "0");
      }
      if (want.empty() && !text) {
        EXPECT_EQ(got, "NA") << format << " " << c.name << " row " << r + 1;
      } else if (want.empty() && format == "xlsx") {
        EXPECT_EQ(got, "NA") << format << " " << c.name << " row " << r + 1;
      } else if (text || t.type == "b") {
        EXPECT_EQ(got, want) << format << " " << c.name << " row " << r + 1;
      } else {
        EXPECT_TRUE(sameNumber(want, got))
            << format << " " << c.name << " row " << r + 1 << ": " << want << " in the CSV, " << got;
      }
    }
  }
}

class FormatsE2ETest : public ::testing::Test {
 protected:
  FormatsE2ETest() : dir("e2e_formats") {
    AnswerSheet complete;
    RandomGenerator rng(2027);
    randomFill(complete, rng, Edition::Diacritics);
    complete.introAnswers[0] = "=1+1, \"Nguyễn Văn An\"";
    writeAll(dir / "complete.sav", saveSheetText(complete));
    AnswerSheet half;
    fixedFill(half, 3, Edition::Ascii);
    for (int s = 70; s < kStatementCount; ++s) half.statementAnswers[static_cast<std::size_t>(s)] = {};
    half.aspirationRanks = {};
    half.introAnswers[5] = "";
    writeAll(dir / "half.sav", saveSheetText(half));
  }

  test::ToolResult scores(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"scores"};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"complete.sav", "half.sav"});
    return test::runResultsTool(dir, args);
  }

  // What the reader `program` prints of the file `file` with its script.
  ReadTable read(const std::string& program, const char* script, const char* file) {
    const test::ToolResult r =
        test::runToEnd(dir, {.args = {test::readerScript(script), file}, .separateErrors = true, .binary = program});
    EXPECT_EQ(r.exitStatus, 0) << program << " " << script << ": " << r.err;
    return parseDump(r.out);
  }

  test::TempDir dir;
};

TEST_F(FormatsE2ETest, EveryCellAsInTheCsv) {
  const bool haven = test::havenInstalled();
  const std::string rscript = test::installedProgram("Rscript");
  const std::string python = test::pythonWithOpenpyxl();
  if (!haven || python.empty()) GTEST_SKIP() << "needs R with haven (r-cran-haven) and openpyxl (python3-openpyxl)";
  // Besides the two sheets: one with no past answer, and a mail in the
  // edition with diacritics, for the mail's columns.
  const std::string data = std::string(KAV3_SOURCE_DIR) + "/tests/data/";
  writeAll(dir / "nopast.sav", readAll(data + "scores/nopast.sav"));
  writeAll(dir / "dau-qp.eml", readAll(data + "mail/dau-qp.eml"));
  for (const char* format : {"csv", "sav", "dta", "xlsx"}) {
    const test::ToolResult r =
        scores({"--format", format, "-o", std::string("t.") + format, "nopast.sav", "dau-qp.eml"});
    ASSERT_EQ(r.exitStatus, 0) << format << ": " << r.err;
    EXPECT_EQ(r.out, "") << format;
  }
  const ReadTable csv = read("/usr/bin/python3", "read_csv.py", "t.csv");
  ASSERT_GT(csv.columns.size(), 300U);
  std::vector<std::string> names;
  std::vector<Column> columns;
  names.reserve(csv.columns.size());
  columns.reserve(csv.columns.size());
  for (const auto& c : csv.columns) {
    names.push_back(c.name);
    columns.push_back({c.name, ColumnType::Text, "", {}, {}});
  }
  const std::vector<std::string> stata = stataNames(columns);
  expectSameCells(csv, read(rscript, "read_stats.R", "t.sav"), names, "sav");
  expectSameCells(csv, read(rscript, "read_stats.R", "t.dta"), stata, "dta");
  expectSameCells(csv, read(python, "read_xlsx.py", "t.xlsx"), names, "xlsx");
}

TEST_F(FormatsE2ETest, ABinaryFormatOnlyIntoAFile) {
  for (const char* format : {"sav", "dta", "xlsx"}) {
    const test::ToolResult r = scores({"--format", format});
    EXPECT_EQ(r.exitStatus, 2) << format;
    EXPECT_EQ(r.out, "") << format;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              std::string("kav3-results: dinh dang nhi phan can -o TEP_RA: ") + format);
  }
}

TEST_F(FormatsE2ETest, TheFileIsNeverAnInput) {
  const std::string before = readAll(dir / "half.sav");
  fs::create_hard_link(dir / "half.sav", dir / "link.sav");
  for (const char* target : {"half.sav", "./half.sav", "link.sav"}) {
    const test::ToolResult r = scores({"--format", "sav", "-o", target});
    EXPECT_EQ(r.exitStatus, 1) << target;
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              std::string("kav3-results: ") + target + ": la mot TEP dau vao, khong ghi de");
    EXPECT_EQ(readAll(dir / "half.sav"), before) << target;
  }
}

// A file there already is replaced whole, and an old temporary of a run that
// was killed is gone.
TEST_F(FormatsE2ETest, TheFileIsReplacedWhole) {
  writeAll(dir / "t.xlsx", std::string(1 << 20, 'x'));
  writeAll(dir / test::temporaryOf("t.xlsx", test::deadProcessId()), "half");
  const test::ToolResult r = scores({"--format", "xlsx", "-o", "t.xlsx"});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const std::string written = readAll(dir / "t.xlsx");
  EXPECT_EQ(written.substr(0, 2), "PK");
  EXPECT_LT(written.size(), std::size_t{1} << 20);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"complete.sav", "half.sav", "t.xlsx"}));
}

}  // namespace
}  // namespace kav3
