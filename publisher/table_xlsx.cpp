#include "publisher/table_xlsx.h"

#ifdef KAV3_HAVE_XLSXWRITER

#include <xlsxwriter.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "common/utf8.h"
#include "publisher/codebook.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;

// The rows and the characters of a cell that Excel holds.
constexpr std::size_t kMaxRows = 1048576;
constexpr std::size_t kMaxCellChars = 32767;

// A file of our own in the system's temporary folder: this libxlsxwriter
// writes a workbook only to a named file, which is then copied to `out`.
fs::path scratchPath(std::error_code& error) {
  const fs::path dir = fs::temp_directory_path(error);
  std::random_device entropy;
  return dir / ("kav3-workbook-" + std::to_string(entropy()) + std::to_string(entropy()) + ".xlsx");
}

// The first error of a workbook, kept for the end.
struct Failure {
  std::string reason;
  void set(const std::string& r) {
    if (reason.empty()) reason = "libxlsxwriter: " + r;
  }
  void check(lxw_error status) {
    if (status != LXW_NO_ERROR) set(lxw_strerror(status));
  }
};

// One worksheet as a table: the bold, frozen header row of the column
// names, each column as wide as its name, then a row of cells for each row.
class SheetPrinter : public TablePrinter {
 public:
  SheetPrinter(lxw_worksheet* sheet, lxw_format* bold, Failure& failure)
      : sheet_(sheet), bold_(bold), failure_(failure) {}

  void begin(const std::vector<Column>& columns) override {
    columns_ = columns.size();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const auto c = static_cast<lxw_col_t>(i);
      failure_.check(worksheet_write_string(sheet_, 0, c, columns[i].name.c_str(), bold_));
      // In widths of a digit, with room for the bold face.
      const double width = std::max<double>(8.43, static_cast<double>(columns[i].name.size()) + 2);
      failure_.check(worksheet_set_column(sheet_, c, c, width, nullptr));
    }
    worksheet_freeze_panes(sheet_, 1, 0);
  }

  void row(const std::vector<Cell>& cells) override {
    if (!failure_.reason.empty()) return;
    if (++rows_ >= kMaxRows) {
      failure_.set("more rows than a worksheet holds");
      return;
    }
    const auto r = static_cast<lxw_row_t>(rows_);
    for (std::size_t i = 0; i < cells.size() && i < columns_; ++i) {
      const Cell& cell = cells[i];
      const auto c = static_cast<lxw_col_t>(i);
      switch (cell.kind) {
        case Cell::Kind::Missing:
          break;
        case Cell::Kind::Text:
          text(r, c, cell.text);
          break;
        case Cell::Kind::Integer:
          failure_.check(worksheet_write_number(sheet_, r, c, static_cast<double>(cell.integer), nullptr));
          break;
        case Cell::Kind::Number:
          failure_.check(worksheet_write_number(sheet_, r, c, cell.number, nullptr));
          break;
        case Cell::Kind::Boolean:
          failure_.check(worksheet_write_boolean(sheet_, r, c, cell.boolean ? 1 : 0, nullptr));
          break;
      }
    }
  }

  bool end(std::string& error) override {
    error = failure_.reason;
    return error.empty();
  }

 private:
  // A text cell, never a formula, whatever it begins with.
  void text(lxw_row_t r, lxw_col_t c, std::string_view value) {
    if (value.empty()) return;
    if (value.size() > kMaxCellChars && utf8::countCharacters(value) > kMaxCellChars) {
      failure_.set("a text longer than a cell holds (" + std::to_string(kMaxCellChars) + " characters)");
      return;
    }
    scratch_.assign(value);
    failure_.check(worksheet_write_string(sheet_, r, c, scratch_.c_str(), nullptr));
  }

  lxw_worksheet* sheet_;
  lxw_format* bold_;
  Failure& failure_;
  std::size_t columns_ = 0;
  std::size_t rows_ = 0;
  std::string scratch_;
};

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
      failure_.set("no temporary folder: " + fsError.message());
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
      failure_.set("cannot create " + path_.string());
      return;
    }
    bold_ = workbook_add_format(workbook_);
    format_set_bold(bold_);
    table_.emplace(workbook_add_worksheet(workbook_, "scores"), bold_, failure_);
    codebookSheet_ = workbook_add_worksheet(workbook_, "codebook");
    table_->begin(columns);
  }

  void row(const std::vector<Cell>& cells) override {
    if (table_) table_->row(cells);
  }

  bool end(std::string& error) override {
    if (workbook_ != nullptr) {
      if (failure_.reason.empty()) {
        const auto codebook = makeCodebookPrinter(std::make_unique<SheetPrinter>(codebookSheet_, bold_, failure_));
        codebook->begin(columns_);
        codebook->end(error);
      }
      failure_.check(workbook_close(workbook_));
      workbook_ = nullptr;
      if (failure_.reason.empty()) copyScratch();
      removeScratch();
    }
    error = failure_.reason;
    return error.empty();
  }

 private:
  void copyScratch() {
    std::ifstream in(path_, std::ios::binary);
    if (!(out_ << in.rdbuf()) || !in) failure_.set("cannot read back " + path_.string());
    out_.flush();
    if (!out_) failure_.set("write failed");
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
  lxw_format* bold_ = nullptr;
  std::optional<SheetPrinter> table_;
  lxw_worksheet* codebookSheet_ = nullptr;
  Failure failure_;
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
