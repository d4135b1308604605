// The columns of the scores table, in their order: what each is called and
// means (publisher/table.h), and the function that reads its cell from one
// result. Every table format and the codebook print this one list;
// docs/scores.md describes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "content/sheet.h"
#include "publisher/table.h"
#include "report/scoring.h"

namespace kav3 {

// Where a row's answers came from.
struct RowSource {
  std::string_view file = {};  // the input as named on the command line
  int message = 0;             // its number in an mbox, from 1; 0 for any other input
  std::string_view date = {};  // the mail's Date and Message-ID; empty for a save file
  std::string_view messageId = {};
  bool bodyShortened = false;         // the mail body fills kav3's mail capacity, so long answers were cut
  std::string_view sender = {};       // the address of the mail's From; empty for a save file
  std::string_view dateIso = {};      // the Date in UTC, ISO 8601; empty when there is none or it does not parse
  std::string_view report = {};       // the base name of its report pair; empty for a duplicate
  std::string_view duplicateOf = {};  // the report of the earlier result it repeats; empty for a first
};

// One result as its row reads it; every part outlives the reading.
struct ResultRow {
  const RowSource& source;
  const AnswerSheet& sheet;
  const Figures& figures;  // computeFigures of `sheet`
};

// Reads one cell. A text it makes (a number's decimal form) goes into
// `room`, which is the column's own and kept until its next cell is read.
using CellReader = std::function<Cell(const ResultRow& row, std::string& room)>;

// The columns in their order, labelled in `edition`.
const std::vector<Column>& scoresTableColumns(Edition edition);

// Reads rows: their cells, in the order of the columns.
class RowCells {
 public:
  RowCells();
  // The cells of `row`, valid until the next call; their texts point into
  // `row` or into this object.
  const std::vector<Cell>& read(const ResultRow& row);

 private:
  std::vector<std::string> rooms_;
  std::vector<Cell> cells_;
};

// The column name of intro answer `index` (0-based): its label in ASCII,
// lower case, every run of other characters one "_" ("Nơi ở hiện tại" gives
// "noi_o_hien_tai").
std::string introColumn(int index);

}  // namespace kav3
