#include "report/style.h"

#include <string>
#include <string_view>

#include "report/report.h"
#include "report/scoring.h"

namespace kav3 {
namespace {

// What the style calls a chart row: a colour element that starts with the
// fixed-font label (see report/report.css).
constexpr std::string_view kChartRow = R"(font[color]:has(> font[face="Courier"]:first-child))";

// The bars of the compared charts' past rows, one selector each, by the
// row's number among all chart rows of the page in the order the report
// writes them.
std::string comparedPastBars() {
  std::string selectors;
  int number = 0;
  for (ChartFamily family : kChartFamilies) {
    for (ChartView view : kChartViews) {
      forEachChartRow(family, view, [&](const ChartRowId& id) {
        ++number;
        if (id.view != ChartView::Compared || id.time != Time::Past) return;
        if (!selectors.empty()) selectors += ",\n";
        selectors += ":nth-child(" + std::to_string(number) + " of " + std::string(kChartRow) + ") > span";
      });
    }
  }
  return selectors;
}

void replace(std::string& text, std::string_view name, const std::string& value) {
  std::string token = "%";
  token.append(name).append("%");
  for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
    text.replace(at, token.size(), value);
  }
}

}  // namespace

std::string reportStyle() {
  std::string css(kReportCss);
  replace(css, "SUMMARY", std::string(sectionAnchor(ReportSection::Summary)));
  replace(css, "LINE_CHARTS", std::string(sectionAnchor(ReportSection::LineCharts)));
  replace(css, "TRAITS", std::string(sectionAnchor(ReportSection::Traits)));
  replace(css, "COMPARED_PAST_ROWS", comparedPastBars());
  return css;
}

}  // namespace kav3
