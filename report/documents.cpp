#include "report/documents.h"

#include <sstream>
#include <string_view>

#include "report/literals.h"
#include "report/report.h"
#include "report/style.h"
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

// The page's own texts.
constexpr std::string_view kPageTitleNameSeparator = ": ";
// Alternative text of the logo, shown when the image cannot be. It is written unescaped between
// double quotes, so it must stay free of quotes and markup characters.
constexpr std::string_view kLogoText = "KAV III";

}  // namespace

// Runs the same writeReport as the HTML document, so both hold the same sections in the same
// order; differences in layout come from the writer and from the format checks in report.cpp. The
// optional mail-block argument is left at its default here and in htmlReport.
std::string textReport(const Results& results, const AnswerSheet& sheet, Edition edition) {
  std::ostringstream text;
  // The writer writes into `text`, so the stream is declared first: locals are destroyed in
  // reverse order, and the stream therefore outlives its writer.
  const auto writer = makeWriter(OutputFormat::Text, text, edition);
  writeReport(*writer, results, sheet);
  // On an rvalue stream str() hands over the buffer instead of copying the whole report. The
  // writer still exists at this point, so the result holds just what has reached the stream by
  // now, and nothing may use the stream afterwards.
  return std::move(text).str();
}

std::string htmlReport(const Results& results, const AnswerSheet& sheet, Edition edition) {
  std::ostringstream html;
  const auto htmlWriter = makeWriter(OutputFormat::Html, html, edition);
  OutputWriter& writer = *htmlWriter;
  // The answers are UTF-8; without the declaration a browser may guess
  // another encoding and garble every name typed with diacritics.
  writer.writeRaw("<!DOCTYPE html>\n<html lang=\"vi\"><head><meta charset=\"utf-8\">\n");
  writer.writeRaw("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
  writer.writeRaw(writer(kPageTitle));
  // The person's name, escaped like every answer; the bold and italic
  // toggles mean nothing in a title and are left out.
  std::string name = sheet.introAnswers[0];
  std::erase_if(name, [](char c) { return c == '~' || c == '`'; });
  if (name.find_first_not_of(' ') != std::string::npos) {
    writer.writeRaw(kPageTitleNameSeparator);
    writer.writeUserText(name);
  }
  writer.writeRaw("</title>\n<style>");
  writer.writeRaw(reportStyle());
  writer.writeRaw("</style>\n</head><body><font face=\"Times\">\n");
  const std::string_view logo = settings::kLogoUrl.empty() ? kInlineLogo : settings::kLogoUrl;
  // The address is a build setting: escaped like any text, so that a quote in
  // it cannot end the attribute and add another.
  writer.writeRaw("<img alt=\"" + std::string(kLogoText) + "\" src=\"" + htmlEscaped(logo) + "\">\n");
  writer.endLine();
  // The report is the page's content; the logo stays outside.
  writer.writeRaw("<main>\n");
  writeReport(writer, results, sheet);
  writer.writeRaw("</main>\n</font></body></html>\n");
  return std::move(html).str();
}

std::string_view reportSuffix(OutputFormat format) {
  for (const ReportFile& file : kReportFiles) {
    if (file.format == format) return file.suffix;
  }
  return {};
}

std::string reportDocument(OutputFormat format, const Results& results, const AnswerSheet& sheet, Edition edition) {
  return format == OutputFormat::Html ? htmlReport(results, sheet, edition) : textReport(results, sheet, edition);
}

}  // namespace kav3
