// The two result documents of one answer sheet, byte for byte as the results
// step writes them to kav3.txt and kav3.htm.
#pragma once

#include <string>

#include "content/sheet.h"
#include "report/scoring.h"

namespace kav3 {

// Both take the Results that computeResults gives for `sheet`; the sheet
// supplies the answers the report lists.

// The text report.
std::string textReport(const Results& results, const AnswerSheet& sheet, Edition edition);

// The HTML report inside its frame: head, logo line, report, closing tags.
std::string htmlReport(const Results& results, const AnswerSheet& sheet, Edition edition);

}  // namespace kav3
