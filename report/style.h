// The report page's style sheet: report/report.css, embedded at build time,
// with the numbers its selectors need taken from the report's layout, so
// that a moved section or chart cannot leave a rule selecting the wrong
// element.
#pragma once

#include <string>
#include <string_view>

namespace kav3 {

// report/report.css as it stands in the source tree (generated at build time).
extern const std::string_view kReportCss;

// The style sheet for the page's head.
std::string reportStyle();

}  // namespace kav3
