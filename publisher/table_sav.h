// The scores table as an SPSS data file (.sav) or a Stata data file (.dta,
// format 118, UTF-8), written through ReadStat: numeric columns numeric,
// booleans 0/1, texts as UTF-8 strings; every variable labelled, value
// labels where the column has them (booleans: FALSE and TRUE when it has
// none), and a missing cell system-missing (an empty string in a text).
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "publisher/table.h"

namespace kav3 {

enum class StatsFormat { Sav, Dta };

// Whether this build can write the format (it was built with ReadStat).
bool statsFormatAvailable();

// A printer that writes the whole file to `out` when the table ends (the
// file needs every row's count and every text's width first, so it holds
// the rows until then); `out` must outlive it. Null when this build has no
// ReadStat.
std::unique_ptr<TablePrinter> makeStatsPrinter(StatsFormat format, std::ostream& out);

}  // namespace kav3
