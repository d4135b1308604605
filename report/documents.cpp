#include "report/documents.h"

#include <sstream>
#include <string_view>

#include "report/report.h"
#include "settings.h"
#include "writer/writer.h"

namespace kav3 {
namespace {

// Used when no logo address is configured, so the report also shows its logo
// offline: seven bars in the ray colours with the test's name (SVG, base64).
constexpr std::string_view kInlineLogo =
    "data:image/svg+xml;base64,"
    "PHN2ZyB4bWxucz0iaHR0cDovL3d3dy53My5vcmcvMjAwMC9zdmciIHdpZHRoPSIxNjgiIGhlaWdo"
    "dD0iNDAiPjxyZWN0IHg9IjAiIHdpZHRoPSIyNCIgaGVpZ2h0PSI0MCIgZmlsbD0icmVkIi8+PHJl"
    "Y3QgeD0iMjQiIHdpZHRoPSIyNCIgaGVpZ2h0PSI0MCIgZmlsbD0iIzE5MTk3MCIvPjxyZWN0IHg9"
    "IjQ4IiB3aWR0aD0iMjQiIGhlaWdodD0iNDAiIGZpbGw9IiMwMDgwMDAiLz48cmVjdCB4PSI3MiIg"
    "d2lkdGg9IjI0IiBoZWlnaHQ9IjQwIiBmaWxsPSIjYzBjMDAwIi8+PHJlY3QgeD0iOTYiIHdpZHRo"
    "PSIyNCIgaGVpZ2h0PSI0MCIgZmlsbD0iI2ZmYTUwMCIvPjxyZWN0IHg9IjEyMCIgd2lkdGg9IjI0"
    "IiBoZWlnaHQ9IjQwIiBmaWxsPSIjZmYzZWRmIi8+PHJlY3QgeD0iMTQ0IiB3aWR0aD0iMjQiIGhl"
    "aWdodD0iNDAiIGZpbGw9IiM5OTAwY2MiLz48dGV4dCB4PSI4NCIgeT0iMjciIGZvbnQtZmFtaWx5"
    "PSJzZXJpZiIgZm9udC1zaXplPSIxOCIgZm9udC13ZWlnaHQ9ImJvbGQiIGZpbGw9IndoaXRlIiB0"
    "ZXh0LWFuY2hvcj0ibWlkZGxlIj5LQVYgSUlJPC90ZXh0Pjwvc3ZnPg==";

}  // namespace

std::string textReport(const Results& results, const AnswerSheet& sheet) {
  std::ostringstream text;
  OutputWriter writer(text);
  writeReport(writer, results, sheet);
  return std::move(text).str();
}

std::string htmlReport(const Results& results, const AnswerSheet& sheet) {
  std::ostringstream html;
  OutputWriter writer(html, true);
  // The answers are UTF-8; without the declaration a browser may guess
  // another encoding and garble every name typed with diacritics.
  writer.writeRaw("<html><head><meta charset=\"utf-8\"></head><body><font face=\"Times\">\n");
  const std::string_view logo = settings::kLogoUrl.empty() ? kInlineLogo : settings::kLogoUrl;
  writer.writeRaw("<img src=\"" + std::string(logo) + "\">\n");
  writer.endLine();
  writeReport(writer, results, sheet);
  writer.writeRaw("</font></body></html>\n");
  return std::move(html).str();
}

}  // namespace kav3
