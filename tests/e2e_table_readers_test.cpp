// The SPSS, Stata and Excel printers read back by readers that nobody on
// this project wrote: R's haven, PSPP and Python's openpyxl. Each test is
// skipped, with the reason, where its reader is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "common/utf8.h"
#include "publisher/table.h"
#include "publisher/table_sav.h"
#include "publisher/table_xlsx.h"
#include "readers/readers.h"
#include "sample_table.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav3 {
namespace {

using test::SampleTable;

// Writes one in-memory sample table through the SPSS, Stata and Excel printers, has an outside
// program read the file, and compares what it prints with text built from that same table or with
// fixed fragments. The fixture holds the table and the folder the files go in; a test fills a
// stream through write(), which puts the bytes on disk and gives back the path, then starts the
// reader with run() or haven(). The expected text for haven is compared whole, so its order
// counts, while the PSPP and openpyxl output is also searched for single pieces.
std::string g15(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

// A value as the readers print it: numbers as %.15g, NA for missing.
std::string shown(const Cell& cell, ColumnType type, bool booleanWords) {
  switch (cell.kind) {
    case Cell::Kind::Missing:
      // Missing text is an empty string in the haven dump but NA in the openpyxl one; booleanWords
      // tells the two apart here as well as choosing the words for booleans.
      return type == ColumnType::Text && !booleanWords ? "" : "NA";
    case Cell::Kind::Text:
      return std::string(cell.text);
    case Cell::Kind::Integer:
      // Going through double gives whole numbers one spelling whichever kind holds them: 3 and 3.0
      // both print as 3, and 1000000000000000 prints as 1e+15.
      return g15(static_cast<double>(cell.integer));
    case Cell::Kind::Number:
      return g15(cell.number);
    case Cell::Kind::Boolean:
      return booleanWords ? (cell.boolean ? "TRUE" : "FALSE") : (cell.boolean ? "1" : "0");
  }
  return {};
}

// What read_stats.R prints for the table in a file whose names are `names`
// and whose variable labels are cut to `labelChars` characters.
std::string expectedHavenDump(const SampleTable& t, const std::vector<std::string>& names, std::size_t labelChars) {
  std::string out;
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    std::vector<ValueLabel> values = c.values;
    // A boolean column without labels of its own is expected to come back with these two, which
    // also makes its type haven_labelled instead of numeric. The list is a copy, so the table
    // stays as it was.
    if (c.type == ColumnType::Boolean && values.empty()) values = {{0, "FALSE"}, {1, "TRUE"}};
    const char* type = c.type == ColumnType::Text ? "character" : values.empty() ? "numeric" : "haven_labelled";
    out += "column\t" + names[i] + "\t" + type + "\n";
    // A byte offset that moves on by whole characters, so the cut never splits one: with
    // labelChars 2, "Số" ends at byte 4, one for S and three for ố. A shorter label is kept whole.
    std::size_t at = 0;
    for (std::size_t n = 0; n < labelChars && at < c.label.size(); ++n) {
      at += utf8::decode(std::string_view(c.label).substr(at)).length;
    }
    out += "label\t" + names[i] + "\t" + c.label.substr(0, at) + "\n";
    if (!values.empty()) {
      out += "labels\t" + names[i] + "\t";
      for (std::size_t v = 0; v < values.size(); ++v) {
        // Joins the pairs with semicolons and none at the end, as in 0=FALSE;1=TRUE.
        out += (v > 0 ? ";" : "") + std::to_string(values[v].value) + "=" + values[v].label;
      }
      out += "\n";
    }
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
      out += "cell\t" + std::to_string(r + 1) + "\t" + names[i] + "\t" + shown(t.rows[r][i], c.type, false) + "\n";
    }
  }
  return out;
}

class TableReadersE2ETest : public ::testing::Test {
 protected:
  TableReadersE2ETest() : dir("table_formats") {}

  // Writes the table in `format` to a file in the test's folder.
  std::string write(const std::string& fileName, std::unique_ptr<TablePrinter> printer, std::ostringstream& out) {
    EXPECT_NE(printer, nullptr) << "this build cannot write " << fileName;
    // A gtest ASSERT cannot be used in a function that returns a value, so the null printer is
    // caught by hand before it is dereferenced.
    if (printer == nullptr) return {};
    table.print(*printer);
    std::string path = (dir / fileName).string();
    // The printer is still alive here, so it must have put everything into the stream by the end
    // of print(); bytes held back for its destructor would be missing from the file. The stream
    // has to be the one the printer was made with.
    test::writeAll(path, out.str());
    return path;
  }

  // Runs `program` with `args` in the test's folder, its errors in its
  // output.
  test::ToolResult run(const std::string& program, const std::vector<std::string>& args) {
    return test::runToEnd(dir, {.args = args, .binary = program});
  }

  std::string haven(const std::string& path) {
    const test::ToolResult r = run(test::installedProgram("Rscript"), {test::readerScript("read_stats.R"), path});
    EXPECT_EQ(r.exitStatus, 0) << r.out;
    return r.out;
  }

  test::TempDir dir;
  SampleTable table;
};

TEST_F(TableReadersE2ETest, SavReadByHaven) {
  if (!test::havenInstalled()) GTEST_SKIP() << "R with haven is not installed (r-cran-haven)";
  std::ostringstream out;
  const std::string path = write("t.sav", makeStatsPrinter(StatsFormat::Sav, out), out);
  std::vector<std::string> names;
  for (const Column& c : table.columns) names.push_back(c.name);
  EXPECT_EQ(haven(path), expectedHavenDump(table, names, 255));
}

TEST_F(TableReadersE2ETest, DtaReadByHaven) {
  if (!test::havenInstalled()) GTEST_SKIP() << "R with haven is not installed (r-cran-haven)";
  std::ostringstream out;
  const std::string path = write("t.dta", makeStatsPrinter(StatsFormat::Dta, out), out);
  // The expected names come from stataNames itself, so this shows that the file agrees with that
  // function; the codebook check in the openpyxl test pins one shortened name.
  EXPECT_EQ(haven(path), expectedHavenDump(table, stataNames(table.columns), 80));
}

TEST_F(TableReadersE2ETest, SavReadByPspp) {
  const std::string convert = test::installedProgram("pspp-convert");
  if (convert.empty()) GTEST_SKIP() << "PSPP is not installed (pspp)";
  std::ostringstream out;
  const std::string path = write("t.sav", makeStatsPrinter(StatsFormat::Sav, out), out);
  const test::ToolResult converted = run(convert, {path, (dir / "t.csv").string()});
  ASSERT_EQ(converted.exitStatus, 0) << converted.out;
  const std::string csv = test::readAll(dir / "t.csv");
  // PSPP writes the names, then each case with a system-missing number as
  // a space and the value labels' values as numbers.
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "file,name,answered_present,complete,ray1_present_pct,s001_present,aspiration_rank1_present,"
            "a_column_name_longer_than_stata_allows_one,a_column_name_longer_than_stata_allows_two,note");
  // The name holds a comma and quotes, so it is quoted with the inner quotes doubled. The three
  // lone spaces are missing numbers, while the missing note leaves nothing after the last comma.
  EXPECT_NE(csv.find("b.eml,\"Nguyễn Văn An, \"\"An\"\"\",0,0, , , ,0,-3,\n"), std::string::npos) << csv;

  test::writeAll(dir / "d.sps", "GET FILE='" + path + "'.\nDISPLAY DICTIONARY.\n");
  const test::ToolResult shownDictionary = run(test::installedProgram("pspp"), {"-O", "format=csv", "d.sps"});
  ASSERT_EQ(shownDictionary.exitStatus, 0) << shownDictionary.out;
  const std::string& dictionary = shownDictionary.out;
  // The variables with their labels and measures, then the value labels.
  for (const char* fact : {"answered_present,3,Số nhận định đã trả lời,Scale,",
                           "ray1_present_pct,5,\"Cung 1, hiện tại: phần trăm\",Scale,Input,8,Right,F8.2,",
                           "note,10,Ghi chú,Nominal,Input,8,Left,A2103,", "Đã trả lời đủ,0,FALSE\n,1,TRUE\n",
                           "1. Tôi thích,1,Hoàn Toàn Đúng\n,2,Đúng\n,7,Hoàn Toàn Sai\n"}) {
    // The number after each variable name is its place in the table: answered_present is 3,
    // ray1_present_pct 5 and note 10, so a column added before them changes these fragments.
    EXPECT_NE(dictionary.find(fact), std::string::npos) << fact << "\n" << dictionary;
  }
}

TEST_F(TableReadersE2ETest, XlsxReadByOpenpyxl) {
  const std::string python = test::pythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "Python's openpyxl is not installed (python3-openpyxl)";
  std::ostringstream out;
  const std::string path = write("t.xlsx", makeXlsxPrinter(out), out);
  const test::ToolResult read = run(python, {test::readerScript("read_xlsx.py"), path});
  ASSERT_EQ(read.exitStatus, 0) << read.out;
  const std::string& dump = read.out;

  std::string expected = "sheets\tscores codebook\nfrozen\tscores\tA2\n";
  for (const Column& c : table.columns) expected += "header\tscores\t" + c.name + "\tTrue\tTrue\n";
  EXPECT_EQ(dump.substr(0, expected.size()), expected);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const Cell& cell = table.rows[r][i];
      // Indexed by the numeric value of Cell::Kind, so a new or reordered kind needs a change here
      // too. Integer and Number share "n".
      static constexpr const char* kTypes[] = {"None", "s", "n", "n", "b"};
      const std::string line = "cell\t" + std::to_string(r + 1) + "\t" + table.columns[i].name + "\t" +
                               kTypes[static_cast<int>(cell.kind)] + "\t" + shown(cell, table.columns[i].type, true) +
                               "\n";
      // The closing newline is part of the search, so an expected 7 does not match a cell that
      // holds 70.
      EXPECT_NE(dump.find(line), std::string::npos) << line;
    }
  }
  for (const char* fact :
       {"codebook\ts001_present\tvalues\t1=Hoàn Toàn Đúng;2=Đúng;7=Hoàn Toàn Sai\n",
        "codebook\ts001_present\tcharts\tray3\n", "codebook\ts001_present\tscored\tTRUE\n",
        "codebook\ta_column_name_longer_than_stata_allows_two\tstata_name\ta_column_name_longer_than_stat_2\n"}) {
    EXPECT_NE(dump.find(fact), std::string::npos) << fact << dump;
  }
}

}  // namespace
}  // namespace kav3
