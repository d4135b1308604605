/*
 * Turns one result into a text row of the scores table and picks the printer that writes a whole
 * table. The column names, the CSV header and the JSON rows all draw on the same Ascii column
 * list, so they share one order. Rows are appended, leaving what the string already holds.
 */
#include "publisher/scores.h"

#include "publisher/messages.h"
#include "publisher/table_sav.h"
#include "publisher/table_text.h"
#include "publisher/table_xlsx.h"

namespace kav3 {

// The edition affects only the failure text handed to the CSV and JSON Lines printers; the binary
// ones receive just the stream.
std::unique_ptr<TablePrinter> makeScoresPrinter(ScoresFormat format, std::ostream& out, Edition edition) {
  std::string failure = results_text::kOutputFailed(edition);
  switch (format) {
    case ScoresFormat::Csv:
      break;
    case ScoresFormat::JsonLines:
      return makeJsonLinesPrinter(out, std::move(failure));
    case ScoresFormat::Sav:
      return makeStatsPrinter(StatsFormat::Sav, out);
    case ScoresFormat::Dta:
      return makeStatsPrinter(StatsFormat::Dta, out);
    case ScoresFormat::Xlsx:
      return makeXlsxPrinter(out);
  }
  return makeCsvPrinter(out, std::move(failure));
}

std::vector<std::string> scoresColumns() {
  std::vector<std::string> names;
  for (const Column& column : scoresTableColumns(Edition::Ascii)) names.push_back(column.name);
  return names;
}

std::string scoresHeader(ScoresFormat format) {
  return format == ScoresFormat::Csv ? csvHeader(scoresTableColumns(Edition::Ascii)) : std::string();
}

void appendScoresRow(std::string& out, ScoresFormat format, const RowSource& source, const AnswerSheet& sheet,
                     const Figures& figures) {
  RowCells cells;
  const std::vector<Cell>& row = cells.read({source, sheet, figures});
  if (format == ScoresFormat::Csv) {
    appendCsvRecord(out, row);
  } else {
    // Every format but Csv lands here, a binary one included.
    appendJsonLine(out, scoresTableColumns(Edition::Ascii), row);
  }
}

}  // namespace kav3
