// The scores table as one list of columns and a printer per format: CSV,
// JSON Lines, SPSS, Stata, Excel and the codebook all print the same model,
// so a new column is one entry and no format can disagree with another.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kav3 {

enum class ColumnType { Text, Integer, Number, Boolean };

struct ValueLabel {
  int value = 0;
  std::string label;
};

// How a statement column's answer is scored (empty for other columns).
struct StatementKey {
  int statement = 0;  // 1..141
  int ray = 0;        // 1..7
  std::string kind;   // "general", "A", "B", "general+A", "general+B"
  bool scored = false;
  bool reversed = false;
  std::string charts;  // the families its score adds to, space-separated ("ray5 type5b line_hard")
};

struct Column {
  std::string name;
  ColumnType type = ColumnType::Text;
  std::string label;               // in the edition the table is printed in
  std::vector<ValueLabel> values;  // value labels, where the column has any
  std::optional<StatementKey> key;
};

// One cell of a row: missing, or a value of its column's type. A Number
// carries the decimal text the CSV prints ("12.34") and that text's value,
// so every format holds the same figure. Texts are valid during the call
// that receives the cell.
struct Cell {
  enum class Kind { Missing, Text, Integer, Number, Boolean };
  Kind kind = Kind::Missing;
  std::string_view text = {};  // Text, and the decimal form of a Number
  long long integer = 0;
  double number = 0;
  bool boolean = false;
};

// Receives the table: the columns once, then each row's cells in column
// order.
class TablePrinter {
 public:
  virtual ~TablePrinter() = default;
  virtual void begin(const std::vector<Column>& columns) = 0;
  virtual void row(const std::vector<Cell>& cells) = 0;
  // Ends the table; false with `error` set (one line) when it could not be
  // written.
  virtual bool end(std::string& error) = 0;
};

// The names of `columns` in order, none longer than `limit` characters: a
// longer name keeps its first `limit`, and where that is another column's
// name (in any case) its end gives way to "_2", "_3", ... until it is
// unique. SPSS allows 64 characters, Stata 32.
std::vector<std::string> shortenedNames(const std::vector<Column>& columns, std::size_t limit);

// The names in a Stata file, which the codebook gives beside each column.
inline std::vector<std::string> stataNames(const std::vector<Column>& columns) { return shortenedNames(columns, 32); }

}  // namespace kav3
