#include "publisher/table_xlsx.h"

#ifdef KAV3_HAVE_XLSXWRITER

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "common/utf8.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;

// The rows and the characters of a cell that Excel holds.
constexpr std::size_t kMaxRows = 1048576;
constexpr std::size_t kMaxCellChars = 32767;

std::string_view typeName(ColumnType type) {
  switch (type) {
    case ColumnType::Text:
      return "text";
    case ColumnType::Integer:
      return "integer";
    case ColumnType::Number:
      return "number";
    case ColumnType::Boolean:
      return "boolean";
  }
  return {};
}

// A file of our own in the system's temporary folder: this libxlsxwriter
// writes a workbook only to a named file, which is then copied to `out`.
fs::path scratchPath(std::error_code& error) {
  const fs::path dir = fs::temp_directory_path(error);
  std::random_device entropy;
  return dir / ("kav3-workbook-" + std::to_string(entropy()) + std::to_string(entropy()) + ".xlsx");
}

class XlsxPrinter : public TablePrinter {
 public:
  explicit XlsxPrinter(std::ostream& out) : out_(out) {}

  ~XlsxPrinter() override {
    // A table that was never ended leaves no file behind.
    if (workbook_ != nullptr) {
      workbook_close(workbook_);
      removeScratch();
    }
  }

  XlsxPrinter(const XlsxPrinter&) = delete;
  XlsxPrinter& operator=(const XlsxPrinter&) = delete;

  void begin(const std::vector<Column>& columns) override {
    columns_ = columns;
    std::error_code fsError;
    path_ = scratchPath(fsError);
    if (fsError) {
      fail("no temporary folder: " + fsError.message());
      return;
    }
    tmpdir_ = path_.parent_path().string();
    lxw_workbook_options options = {};
    // Each row goes to a temporary file as it comes, so a large table costs
    // no memory; texts are then kept in their cells, not in a shared table.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tmpdir_.data();
    options.use_zip64 = LXW_TRUE;
    workbook_ = workbook_new_opt(path_.string().c_str(), &options);
    if (workbook_ == nullptr) {
      fail("cannot create " + path_.string());
      return;
    }
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
    table_ = workbook_add_worksheet(workbook_, "scores");
    codebook_ = workbook_add_worksheet(workbook_, "codebook");
    header(table_, [&] {
      std::vector<std::string> names;
      for (const Column& c : columns_) names.push_back(c.name);
      return names;
    }());
  }

  void row(const std::vector<Cell>& cells) override {
    if (workbook_ == nullptr || !error_.empty()) return;
    if (++rows_ >= kMaxRows) {
      fail("more rows than a worksheet holds");
      return;
    }
    const auto r = static_cast<lxw_row_t>(rows_);
    for (std::size_t i = 0; i < cells.size() && i < columns_.size(); ++i) {
      const Cell& cell = cells[i];
      const auto c = static_cast<lxw_col_t>(i);
      switch (cell.kind) {
        case Cell::Kind::Missing:
          break;
        case Cell::Kind::Text:
          text(table_, r, c, cell.text);
          break;
        case Cell::Kind::Integer:
          check(worksheet_write_number(table_, r, c, static_cast<double>(cell.integer), nullptr));
          break;
        case Cell::Kind::Number:
          check(worksheet_write_number(table_, r, c, cell.number, nullptr));
          break;
        case Cell::Kind::Boolean:
          check(worksheet_write_boolean(table_, r, c, cell.boolean ? 1 : 0, nullptr));
          break;
      }
    }
  }

  bool end(std::string& error) override {
    if (workbook_ != nullptr && error_.empty()) writeCodebook();
    if (workbook_ != nullptr) {
      check(workbook_close(workbook_));
      workbook_ = nullptr;
      if (error_.empty()) copyScratch();
      removeScratch();
    }
    error = error_;
    return error_.empty();
  }

 private:
  void writeCodebook() {
    const std::vector<std::string> stata = stataNames(columns_);
    header(codebook_, {"column", "type", "label", "statement", "ray", "kind", "scored", "reversed", "charts", "values",
                       "stata_name"});
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const Column& column = columns_[i];
      const auto r = static_cast<lxw_row_t>(i + 1);
      text(codebook_, r, 0, column.name);
      text(codebook_, r, 1, typeName(column.type));
      text(codebook_, r, 2, column.label);
      if (column.key) {
        const StatementKey& key = *column.key;
        check(worksheet_write_number(codebook_, r, 3, key.statement, nullptr));
        check(worksheet_write_number(codebook_, r, 4, key.ray, nullptr));
        text(codebook_, r, 5, key.kind);
        check(worksheet_write_boolean(codebook_, r, 6, key.scored, nullptr));
        check(worksheet_write_boolean(codebook_, r, 7, key.reversed, nullptr));
        text(codebook_, r, 8, key.charts);
      }
      std::string values;
      for (const ValueLabel& v : column.values) {
        if (!values.empty()) values += ';';
        values.append(std::to_string(v.value)).append("=").append(v.label);
      }
      text(codebook_, r, 9, values);
      text(codebook_, r, 10, stata[i]);
    }
  }

  // The bold, frozen first row, each column as wide as its name.
  void header(lxw_worksheet* sheet, const std::vector<std::string>& names) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto c = static_cast<lxw_col_t>(i);
      check(worksheet_write_string(sheet, 0, c, names[i].c_str(), bold_));
      // In widths of a digit, with room for the bold face and the filter.
      const double width = std::max<double>(8.43, static_cast<double>(names[i].size()) + 2);
      check(worksheet_set_column(sheet, c, c, width, nullptr));
    }
    worksheet_freeze_panes(sheet, 1, 0);
  }

  void text(lxw_worksheet* sheet, lxw_row_t r, lxw_col_t c, std::string_view value) {
    if (value.empty()) return;
    if (value.size() > kMaxCellChars && utf8::countCharacters(value) > kMaxCellChars) {
      fail("a text longer than a cell holds (" + std::to_string(kMaxCellChars) + " characters)");
      return;
    }
    scratch_.assign(value);
    check(worksheet_write_string(sheet, r, c, scratch_.c_str(), nullptr));
  }

  void check(lxw_error status) {
    if (status != LXW_NO_ERROR) fail(lxw_strerror(status));
  }

  void fail(const std::string& reason) {
    if (error_.empty()) error_ = "libxlsxwriter: " + reason;
  }

  void copyScratch() {
    std::ifstream in(path_, std::ios::binary);
    if (!(out_ << in.rdbuf()) || !in) fail("cannot read back " + path_.string());
    out_.flush();
    if (!out_) fail("write failed");
  }

  void removeScratch() {
    std::error_code ignored;
    fs::remove(path_, ignored);
  }

  std::ostream& out_;
  std::vector<Column> columns_;
  fs::path path_;
  std::string tmpdir_;
  lxw_workbook* workbook_ = nullptr;
  lxw_worksheet* table_ = nullptr;
  lxw_worksheet* codebook_ = nullptr;
  lxw_format* bold_ = nullptr;
  std::size_t rows_ = 0;
  std::string scratch_;
  std::string error_;
};

}  // namespace

bool xlsxFormatAvailable() { return true; }

std::unique_ptr<TablePrinter> makeXlsxPrinter(std::ostream& out) { return std::make_unique<XlsxPrinter>(out); }

}  // namespace kav3

#else

namespace kav3 {

bool xlsxFormatAvailable() { return false; }

std::unique_ptr<TablePrinter> makeXlsxPrinter(std::ostream& /*out*/) { return nullptr; }

}  // namespace kav3

#endif
