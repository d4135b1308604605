/*
 * Turns the column list of one table into the rows of another. The work happens in begin(): it
 * starts the wrapped printer with the codebook's own columns and sends it a row for each column
 * received. Data rows are then ignored, and end() passes the closing and its error on to the
 * wrapped printer.
 */
#include "publisher/codebook.h"

#include <string>
#include <utility>
#include <vector>

namespace kav3 {
namespace {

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

// "1=Hoan Toan Dung;2=Thuong La Dung;..."
std::string valuesText(const std::vector<ValueLabel>& values) {
  std::string text;
  for (const ValueLabel& v : values) {
    // Labels go in unescaped, so they must hold neither ';' nor '='.
    if (!text.empty()) text += ';';
    text += std::to_string(v.value) + "=" + v.label;
  }
  return text;
}

// Built on the first call and kept for the whole run. The order here must match the order in which
// begin() fills its cells.
const std::vector<Column>& codebookColumns() {
  static const std::vector<Column> columns = [] {
    std::vector<Column> list;
    const std::pair<const char*, ColumnType> fields[] = {
        {"column", ColumnType::Text},       {"type", ColumnType::Text},        {"label", ColumnType::Text},
        {"statement", ColumnType::Integer}, {"ray", ColumnType::Integer},      {"kind", ColumnType::Text},
        {"scored", ColumnType::Boolean},    {"reversed", ColumnType::Boolean}, {"charts", ColumnType::Text},
        {"values", ColumnType::Text},       {"stata_name", ColumnType::Text}};
    for (const auto& [name, type] : fields) list.push_back({name, type, {}, {}, std::nullopt});
    return list;
  }();
  return columns;
}

class CodebookPrinter : public TablePrinter {
 public:
  explicit CodebookPrinter(std::unique_ptr<TablePrinter> table) : table_(std::move(table)) {}

  void begin(const std::vector<Column>& columns) override {
    table_->begin(codebookColumns());
    // Read by index below, so it has to run parallel to `columns`.
    const std::vector<std::string> stata = stataNames(columns);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Column& c = columns[i];
      const std::string values = valuesText(c.values);
      std::vector<Cell> cells = {text(c.name), text(typeName(c.type)), text(c.label)};
      if (c.key) {
        const StatementKey& k = *c.key;
        cells.insert(cells.end(), {integer(k.statement), integer(k.ray), text(k.kind), boolean(k.scored),
                                   boolean(k.reversed), text(k.charts)});
      } else {
        // Six empty cells stand in for statement to charts. Without them the values and the Stata
        // name would slip under the wrong headings: 3 + 6 + 2 makes the eleven columns.
        cells.resize(cells.size() + 6);
      }
      // A column without value labels gets a default cell like the ones above, not an empty text.
      cells.push_back(values.empty() ? Cell{} : text(values));
      cells.push_back(text(stata[i]));
      table_->row(cells);
    }
  }
  void row(const std::vector<Cell>& /*cells*/) override {}
  bool end(std::string& error) override { return table_->end(error); }

 private:
  static Cell text(std::string_view s) { return {.kind = Cell::Kind::Text, .text = s}; }
  static Cell integer(long long n) { return {.kind = Cell::Kind::Integer, .integer = n}; }
  static Cell boolean(bool b) { return {.kind = Cell::Kind::Boolean, .boolean = b}; }

  std::unique_ptr<TablePrinter> table_;
};

}  // namespace

// Takes ownership of `table`, which lives as long as the returned printer.
std::unique_ptr<TablePrinter> makeCodebookPrinter(std::unique_ptr<TablePrinter> table) {
  return std::make_unique<CodebookPrinter>(std::move(table));
}

}  // namespace kav3
