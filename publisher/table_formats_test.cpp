// The SPSS, Stata and Excel printers read back by readers that nobody on
// this project wrote: R's haven, PSPP and Python's openpyxl. Each test is
// skipped, with the reason, where its reader is not installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "publisher/table.h"
#include "publisher/table_sav.h"
#include "publisher/table_xlsx.h"
#include "readers/readers.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav3 {
namespace {

Cell text(const char* t) { return {Cell::Kind::Text, t}; }
Cell integer(long long v) { return {Cell::Kind::Integer, {}, v}; }
Cell number(const char* t, double v) { return {Cell::Kind::Number, t, 0, v}; }
Cell boolean(bool v) { return {Cell::Kind::Boolean, {}, 0, 0, v}; }
const Cell kMissing = {};

const std::vector<ValueLabel> kScale = {{1, "Hoàn Toàn Đúng"}, {2, "Đúng"}, {7, "Hoàn Toàn Sai"}};
const std::string kLongLabel =
    "Một nhãn dài hơn tám mươi ký tự, có dấu tiếng Việt, mà Stata phải cắt bớt ở đúng một ranh giới ký tự";
const std::string kLongText = std::string(2100, 'x') + "ế";

// A small table with every type, missing cells, value labels, two long
// names that share their first 32 characters, a text that a spreadsheet
// would take for a formula and one longer than a Stata string.
struct Table {
  std::vector<Column> columns = {
      {"file", ColumnType::Text, "Tệp đầu vào", {}, {}},
      {"name", ColumnType::Text, "Họ tên", {}, {}},
      {"answered_present", ColumnType::Integer, "Số nhận định đã trả lời", {}, {}},
      {"complete", ColumnType::Boolean, "Đã trả lời đủ", {}, {}},
      {"ray1_present_pct", ColumnType::Number, "Cung 1, hiện tại: phần trăm", {}, {}},
      {"s001_present", ColumnType::Integer, "1. Tôi thích", kScale, StatementKey{1, 3, "general", true, false, "ray3"}},
      {"aspiration_rank1_present", ColumnType::Integer, "Khát vọng hạng 1", {{1, "Sức mạnh"}, {14, "Bình an"}}, {}},
      {"a_column_name_longer_than_stata_allows_one", ColumnType::Integer, kLongLabel, {}, {}},
      {"a_column_name_longer_than_stata_allows_two", ColumnType::Integer, "Hai", {}, {}},
      {"note", ColumnType::Text, "Ghi chú", {}, {}},
  };
  std::vector<std::vector<Cell>> rows = {
      {text("a.sav"), text("=HYPERLINK(\"http://x\")"), integer(141), boolean(true), number("12.34", 12.34), integer(1),
       integer(14), integer(5), integer(2147483647), text(kLongText.c_str())},
      {text("b.eml"), text("Nguyễn Văn An, \"An\""), integer(0), boolean(false), kMissing, kMissing, kMissing,
       integer(0), integer(-3), kMissing},
      {text("c.mbox"), kMissing, integer(70), boolean(true), number("0.50", 0.5), integer(7), integer(1), integer(-1),
       integer(0), text("x")},
  };

  std::string print(TablePrinter& printer) const {
    printer.begin(columns);
    for (const auto& r : rows) printer.row(r);
    std::string error;
    EXPECT_TRUE(printer.end(error)) << error;
    return error;
  }
};

std::string g15(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", v);
  return buffer;
}

// A value as the readers print it: numbers as %.15g, NA for missing.
std::string shown(const Cell& cell, ColumnType type, bool booleanWords) {
  switch (cell.kind) {
    case Cell::Kind::Missing:
      return type == ColumnType::Text && !booleanWords ? "" : "NA";
    case Cell::Kind::Text:
      return std::string(cell.text);
    case Cell::Kind::Integer:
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
std::string expectedHavenDump(const Table& t, const std::vector<std::string>& names, std::size_t labelChars) {
  std::string out;
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    const Column& c = t.columns[i];
    std::vector<ValueLabel> values = c.values;
    if (c.type == ColumnType::Boolean && values.empty()) values = {{0, "FALSE"}, {1, "TRUE"}};
    const char* type = c.type == ColumnType::Text ? "character" : values.empty() ? "numeric" : "haven_labelled";
    out += "column\t" + names[i] + "\t" + type + "\n";
    std::size_t at = 0;
    for (std::size_t n = 0; n < labelChars && at < c.label.size(); ++n) {
      at += utf8::decode(std::string_view(c.label).substr(at)).length;
    }
    out += "label\t" + names[i] + "\t" + c.label.substr(0, at) + "\n";
    if (!values.empty()) {
      out += "labels\t" + names[i] + "\t";
      for (std::size_t v = 0; v < values.size(); ++v) {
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

class TableFormatsTest : public ::testing::Test {
 protected:
  TableFormatsTest() : dir("table_formats") {}

  // Writes the table in `format` to a file in the test's folder.
  std::string write(const std::string& fileName, std::unique_ptr<TablePrinter> printer, std::ostringstream& out) {
    EXPECT_NE(printer, nullptr) << "this build cannot write " << fileName;
    if (printer == nullptr) return {};
    table.print(*printer);
    std::string path = (dir / fileName).string();
    test::writeAll(path, out.str());
    return path;
  }

  std::string haven(const std::string& path) {
    std::string dump;
    EXPECT_TRUE(test::capture("Rscript " + test::readerScript("read_stats.R") + " '" + path + "' 2>&1", dump)) << dump;
    return dump;
  }

  test::TempDir dir;
  Table table;
};

TEST_F(TableFormatsTest, SavReadByHaven) {
  if (!test::havenInstalled()) GTEST_SKIP() << "R with haven is not installed (r-cran-haven)";
  std::ostringstream out;
  const std::string path = write("t.sav", makeStatsPrinter(StatsFormat::Sav, out), out);
  std::vector<std::string> names;
  for (const Column& c : table.columns) names.push_back(c.name);
  EXPECT_EQ(haven(path), expectedHavenDump(table, names, 255));
}

TEST_F(TableFormatsTest, DtaReadByHaven) {
  if (!test::havenInstalled()) GTEST_SKIP() << "R with haven is not installed (r-cran-haven)";
  std::ostringstream out;
  const std::string path = write("t.dta", makeStatsPrinter(StatsFormat::Dta, out), out);
  EXPECT_EQ(haven(path), expectedHavenDump(table, stataNames(table.columns), 80));
}

TEST_F(TableFormatsTest, SavReadByPspp) {
  if (!test::installed("command -v pspp-convert")) GTEST_SKIP() << "PSPP is not installed (pspp)";
  std::ostringstream out;
  const std::string path = write("t.sav", makeStatsPrinter(StatsFormat::Sav, out), out);
  std::string csv;
  ASSERT_TRUE(test::capture("pspp-convert '" + path + "' '" + (dir / "t.csv").string() + "' 2>&1", csv)) << csv;
  csv = test::readAll(dir / "t.csv");
  // PSPP writes the names, then each case with a system-missing number as
  // a space and the value labels' values as numbers.
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "file,name,answered_present,complete,ray1_present_pct,s001_present,aspiration_rank1_present,"
            "a_column_name_longer_than_stata_allows_one,a_column_name_longer_than_stata_allows_two,note");
  EXPECT_NE(csv.find("b.eml,\"Nguyễn Văn An, \"\"An\"\"\",0,0, , , ,0,-3,\n"), std::string::npos) << csv;

  test::writeAll(dir / "d.sps", "GET FILE='" + path + "'.\nDISPLAY DICTIONARY.\n");
  std::string dictionary;
  ASSERT_TRUE(test::capture("cd '" + dir.string() + "' && pspp -O format=csv d.sps 2>&1", dictionary)) << dictionary;
  // The variables with their labels and measures, then the value labels.
  for (const char* fact : {"answered_present,3,Số nhận định đã trả lời,Scale,",
                           "ray1_present_pct,5,\"Cung 1, hiện tại: phần trăm\",Scale,Input,8,Right,F8.2,",
                           "note,10,Ghi chú,Nominal,Input,8,Left,A2103,", "Đã trả lời đủ,0,FALSE\n,1,TRUE\n",
                           "1. Tôi thích,1,Hoàn Toàn Đúng\n,2,Đúng\n,7,Hoàn Toàn Sai\n"}) {
    EXPECT_NE(dictionary.find(fact), std::string::npos) << fact << "\n" << dictionary;
  }
}

TEST_F(TableFormatsTest, XlsxReadByOpenpyxl) {
  const std::string python = test::pythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "Python's openpyxl is not installed (python3-openpyxl)";
  std::ostringstream out;
  const std::string path = write("t.xlsx", makeXlsxPrinter(out), out);
  std::string dump;
  ASSERT_TRUE(test::capture(python + " " + test::readerScript("read_xlsx.py") + " '" + path + "' 2>&1", dump)) << dump;

  std::string expected = "sheets\tscores codebook\nfrozen\tscores\tA2\n";
  for (const Column& c : table.columns) expected += "header\tscores\t" + c.name + "\tTrue\tTrue\n";
  EXPECT_EQ(dump.substr(0, expected.size()), expected);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
      const Cell& cell = table.rows[r][i];
      static constexpr const char* kTypes[] = {"None", "s", "n", "n", "b"};
      const std::string line = "cell\t" + std::to_string(r + 1) + "\t" + table.columns[i].name + "\t" +
                               kTypes[static_cast<int>(cell.kind)] + "\t" + shown(cell, table.columns[i].type, true) +
                               "\n";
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

// A file that cannot be written is a failure with its reason, never a
// table reported as written.
TEST_F(TableFormatsTest, AFailedWriteIsReported) {
  const struct {
    const char* format;
    std::unique_ptr<TablePrinter> (*make)(std::ostream&);
  } cases[] = {
      {"sav", [](std::ostream& o) { return makeStatsPrinter(StatsFormat::Sav, o); }},
      {"dta", [](std::ostream& o) { return makeStatsPrinter(StatsFormat::Dta, o); }},
      {"xlsx", makeXlsxPrinter},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    const std::unique_ptr<TablePrinter> printer = c.make(out);
    ASSERT_NE(printer, nullptr) << c.format;
    printer->begin(table.columns);
    for (const auto& r : table.rows) printer->row(r);
    std::string error;
    EXPECT_FALSE(printer->end(error)) << c.format;
    EXPECT_FALSE(error.empty()) << c.format;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// A text longer than SPSS's strings or an Excel cell hold is refused, never
// cut; Stata keeps it as a long string.
TEST_F(TableFormatsTest, ATextTooLongForTheFormatIsRefused) {
  const std::string longText(40000, 'x');
  const std::vector<Column> columns = {{"note", ColumnType::Text, "Ghi chú", {}, {}}};
  const struct {
    const char* format;
    std::unique_ptr<TablePrinter> (*make)(std::ostream&);
    bool written;
  } cases[] = {
      {"sav", [](std::ostream& o) { return makeStatsPrinter(StatsFormat::Sav, o); }, false},
      {"dta", [](std::ostream& o) { return makeStatsPrinter(StatsFormat::Dta, o); }, true},
      {"xlsx", makeXlsxPrinter, false},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    const std::unique_ptr<TablePrinter> printer = c.make(out);
    ASSERT_NE(printer, nullptr) << c.format;
    printer->begin(columns);
    printer->row({text(longText.c_str())});
    std::string error;
    EXPECT_EQ(printer->end(error), c.written) << c.format << ": " << error;
    EXPECT_EQ(error.empty(), c.written) << c.format;
    if (!c.written) {
      EXPECT_EQ(out.str(), "") << c.format;
    }
  }
}

}  // namespace
}  // namespace kav3
