// The two result documents of one answer sheet, byte for byte as the results
// step writes them to kav3.txt and kav3.htm.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "content/sheet.h"
#include "report/scoring.h"
#include "writer/writer.h"

namespace kav3 {

// The report files of one sheet, in the order they are written: the suffix
// of each file's name and the format of its document.
struct ReportFile {
  std::string_view suffix;
  OutputFormat format;
};
inline constexpr std::array<ReportFile, 2> kReportFiles = {
    {{".txt", OutputFormat::Text}, {".htm", OutputFormat::Html}}};

// The suffix of the report file of `format`.
std::string_view reportSuffix(OutputFormat format);

// Both take the Results that computeResults gives for `sheet`; the sheet
// supplies the answers the report lists.

// The text report.
std::string textReport(const Results& results, const AnswerSheet& sheet, Edition edition);

// The HTML report inside its frame: head, logo line, report, closing tags.
std::string htmlReport(const Results& results, const AnswerSheet& sheet, Edition edition);

// The document of `format`: textReport or htmlReport.
std::string reportDocument(OutputFormat format, const Results& results, const AnswerSheet& sheet, Edition edition);

}  // namespace kav3
