// The scores table as an Excel workbook (.xlsx), written through
// libxlsxwriter: the first sheet the table (numbers, booleans and texts as
// cells of those types, so that no text runs as a formula and no regional
// setting changes a value; the header row bold and frozen, each column as
// wide as its name), the second the codebook, one row per column.
#pragma once

#include <memory>
#include <ostream>

#include "publisher/table.h"

namespace kav3 {

// Whether this build can write workbooks (it was built with libxlsxwriter).
bool xlsxFormatAvailable();

// A printer that writes the workbook to `out` when the table ends; `out`
// must outlive it. Null when this build has no libxlsxwriter.
std::unique_ptr<TablePrinter> makeXlsxPrinter(std::ostream& out);

}  // namespace kav3
