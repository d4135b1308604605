// The scores table as text: CSV (RFC 4180, one header row, records ended
// by CR LF) and JSON Lines (one object a line, the column names as its
// fields). Both write the cells of the column model (publisher/columns.h)
// as docs/scores.md describes.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "publisher/table.h"

namespace kav3 {

// The CSV header row, CR LF included.
std::string csvHeader(const std::vector<Column>& columns);
// One record of `cells`, CR LF included.
void appendCsvRecord(std::string& out, const std::vector<Cell>& cells);
// One JSON object of `cells` under the names of `columns`, LF included.
void appendJsonLine(std::string& out, const std::vector<Column>& columns, const std::vector<Cell>& cells);

// Printers onto `out`, which must outlive them; the table is handed to it
// in blocks. end() fails when the stream does, with `failure` as its error.
std::unique_ptr<TablePrinter> makeCsvPrinter(std::ostream& out, std::string failure);
std::unique_ptr<TablePrinter> makeJsonLinesPrinter(std::ostream& out, std::string failure);

}  // namespace kav3
