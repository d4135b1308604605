// The scores table: one row per result with everything its report's charts
// and rankings show, as CSV or JSON Lines (publisher/table_text.h), over the
// column model of publisher/columns.h. docs/scores.md describes every
// column.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/text.h"
#include "publisher/columns.h"
#include "publisher/table.h"

namespace kav3 {

enum class ScoresFormat { Csv, JsonLines, Sav, Dta, Xlsx };

// Whether `format` is a binary file (SPSS, Stata, Excel), which is only
// ever written to a file.
inline bool isBinaryFormat(ScoresFormat format) {
  return format != ScoresFormat::Csv && format != ScoresFormat::JsonLines;
}

// The printer of `format` onto `out`, which must outlive it; its one-line
// error, should the stream fail, is in `edition`. Null for a binary format
// whose library this build lacks.
std::unique_ptr<TablePrinter> makeScoresPrinter(ScoresFormat format, std::ostream& out, Edition edition);

// The column names, in the order of every row.
std::vector<std::string> scoresColumns();

// What opens the table: the CSV header row; nothing for JSON Lines.
std::string scoresHeader(ScoresFormat format);

// Appends the row of one result as the text formats print it: the source as
// given, the answers from `sheet`, every figure from `figures`
// (computeFigures of that sheet).
void appendScoresRow(std::string& out, ScoresFormat format, const RowSource& source, const AnswerSheet& sheet,
                     const Figures& figures);

}  // namespace kav3
