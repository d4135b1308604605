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

// Appends the row of one result: `file` as given, the person's name from
// `sheet`, every other field from `results` (computeResults of that sheet).
// Records end in CR LF in CSV and in LF in JSON Lines.
void appendScoresRow(std::string& out, ScoresFormat format, std::string_view file, const AnswerSheet& sheet,
                     const Results& results);

// `text` as well-formed UTF-8: every ill-formed sequence (each maximal
// subpart, as the Unicode standard recommends) and every NUL byte becomes
// U+FFFD; everything else is kept byte for byte.
std::string wellFormedUtf8(std::string_view text);

}  // namespace kav3
