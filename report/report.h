// The results report: title block, personal data, the fifteen ray charts,
// the aspiration and trait rankings, the response patterns, every statement
// answer and the closing. One set of writer calls renders both the text and
// the HTML report, each in its writer's format.
#pragma once

#include <array>
#include <string_view>

#include "content/sheet.h"
#include "report/scoring.h"
#include "writer/writer.h"

namespace kav3 {

// The report's sections in the order writeReport writes them, each under a
// heading of its own but the introduction, which follows the summary.
enum class ReportSection {
  Title,
  Summary,
  Introduction,
  PersonalData,
  RayCharts,
  TypeCharts,
  LineCharts,
  Aspirations,
  Traits,
  ResponsePatterns,
  StatementResponses,
  Closing,
};
inline constexpr std::array kReportSections = {ReportSection::Title,
                                               ReportSection::Summary,
                                               ReportSection::Introduction,
                                               ReportSection::PersonalData,
                                               ReportSection::RayCharts,
                                               ReportSection::TypeCharts,
                                               ReportSection::LineCharts,
                                               ReportSection::Aspirations,
                                               ReportSection::Traits,
                                               ReportSection::ResponsePatterns,
                                               ReportSection::StatementResponses,
                                               ReportSection::Closing};

// The id of the section's heading in HTML, which links lead to; empty for
// the title and the introduction.
std::string_view sectionAnchor(ReportSection section);

// Writes the whole report to writer.stream() in the writer's format: every
// figure and ranking from `results` (computeResults of the same sheet), the
// answers it lists from `sheet`. It computes nothing itself, so one Results
// serves the text and the HTML report alike.
// withMailBlock: the e-mail block of the closing (the answers in the wrapped
// save layout); the result files always have it. Text the user typed is
// escaped in HTML; stream errors are not looked at.
void writeReport(OutputWriter& writer, const Results& results, const AnswerSheet& sheet, bool withMailBlock = true);

// One chart row ("Cung 1: 70.37%: xxx..."), its colours and line end.
void writeChartRow(OutputWriter& writer, const ChartRowId& id, const ChartRow& figure, bool infoMode);

}  // namespace kav3
