// The scores table: one row per result with everything its report's charts
// and rankings show, as CSV (RFC 4180, one header row) or as JSON Lines with
// the same field names. docs/scores.md describes every column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/sheet.h"
#include "report/scoring.h"

namespace kav3 {

enum class ScoresFormat { Csv, JsonLines };

// The column names, in the order of every row.
const std::vector<std::string>& scoresColumns();

// What opens the table: the CSV header row; nothing for JSON Lines.
std::string scoresHeader(ScoresFormat format);

// Where a row's answers came from.
struct RowSource {
  std::string_view file = {};  // the input as named on the command line
  int message = 0;             // its number in an mbox, from 1; 0 for any other input
  std::string_view date = {};  // the mail's Date and Message-ID; empty for a save file
  std::string_view messageId = {};
  bool bodyShortened = false;  // the mail body fills kav3's mail capacity, so long answers were cut
};

// Appends the row of one result: the source as given, the answers from
// `sheet`, every figure from `figures` (computeFigures of that sheet).
// Records end in CR LF in CSV and in LF in JSON Lines.
void appendScoresRow(std::string& out, ScoresFormat format, const RowSource& source, const AnswerSheet& sheet,
                     const Figures& figures);

// The column name of intro answer `index` (0-based): its label in ASCII,
// lower case, every run of other characters one "_" ("Nơi ở hiện tại" gives
// "noi_o_hien_tai").
std::string introColumn(int index);

}  // namespace kav3
