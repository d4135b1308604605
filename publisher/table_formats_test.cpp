// The SPSS, Stata and Excel printers on what they must refuse: a stream that
// fails and a text too long for the format. (What readers make of their
// files is tested end to end.)
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "publisher/table.h"
#include "publisher/table_sav.h"
#include "publisher/table_xlsx.h"
#include "sample_table.h"

namespace kav3 {
namespace {

class TableFormatsTest : public ::testing::Test {
 protected:
  test::SampleTable table;
};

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
    printer->row({test::text(longText.c_str())});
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
