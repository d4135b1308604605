// The codebook of the scores table: one row per column of the table, in
// the table's order, telling what the column holds and, for a statement's
// answer, how it scores. Its keys rescore the table: the score of an
// answer a is 7 - a (a - 1 where `reversed`), and the scores of the answers
// whose `charts` name a chart family sum to that family's _value columns.
#pragma once

#include <memory>

#include "publisher/table.h"

namespace kav3 {

// A printer that prints the codebook of the columns it is given, through
// `table` (a CSV or JSON Lines printer); the table's rows are no concern of
// it.
std::unique_ptr<TablePrinter> makeCodebookPrinter(std::unique_ptr<TablePrinter> table);

}  // namespace kav3
