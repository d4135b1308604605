#include "report/documents.h"

#include <sstream>
#include <string_view>

#include "report/literals.h"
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

// The page's own texts.
constexpr std::string_view kPageTitleNameSeparator = ": ";
constexpr std::string_view kLogoText = "KAV III";

// The presentation of the report page. The body is written with old
// presentational markup (font elements, background-colour swatches, line
// breaks), so the rules select it by its attributes. Everything is inline:
// the page must work offline and as an e-mail attachment.
constexpr std::string_view kStyle = R"css(
:root {
  --text: system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", "Helvetica Neue", Arial, Times, serif;
  --mono: ui-monospace, "Cascadia Mono", Menlo, Consolas, "DejaVu Sans Mono", "Liberation Mono", "Courier New", Courier, monospace;
  --column: 42rem;
  /* Chart rows never wrap: on a narrow screen their labels shrink and the
     bar cells (one per percentage point) narrow, so that the longest label
     of a chart and a full bar fit the column. The labels of the ray and type
     charts take up to 27 characters, those from the line charts on up to 40
     (--label-chars); a fixed-font character is about 0.6em wide. */
  --chart-font: clamp(10px, 2.8vw, 0.875rem);
  --chart-width: min(100vw - 2rem, var(--column));
  --label-chars: 27;
  -webkit-text-size-adjust: 100%;
  text-size-adjust: 100%;
  /* The charts are drawn with background colours, which printing drops. */
  -webkit-print-color-adjust: exact;
  print-color-adjust: exact;
}
/* The fifth heading opens the line charts. */
h1:nth-of-type(5) ~ * { --label-chars: 40; }
body {
  max-width: var(--column);
  margin: 0 auto;
  padding: 1.25rem 1rem 3rem;
  background: #fff;
  color: #1b1b1b;
  font: 1rem/1.6 var(--text);
  overflow-wrap: break-word;
}
font[face] { font-family: var(--text); }
font[face="Courier"] { font-family: var(--mono); font-size: 0.875rem; overflow-wrap: anywhere; }
img { max-width: 100%; height: auto; vertical-align: middle; }
hr { border: 0; border-top: 1px solid #d4d4d4; margin: 2.25rem 0 0; }
img + br + hr { margin-top: 0.75rem; }
h1 { font-size: 1.3rem; line-height: 1.3; letter-spacing: 0.03em; margin: 0.75rem 0 0.9rem; }
ul { padding-left: 1.4rem; }
li { margin: 0.45rem 0; }
a { color: #0b57d0; }
blockquote { margin: 1rem 0; padding: 0.25rem 0 0.25rem 1rem; border-left: 3px solid #d4d4d4; }

/* Ray colours as text, darkened to a contrast of at least 4.5:1 on white;
   the bars keep the colours the report gives them. */
font[color="Red"] { color: #db0000; }
font[color="#c0c000"] { color: #707000; }
font[color="#ffa500"] { color: #ad5700; }
font[color="#ff3edf"] { color: #c4009f; }
font[color="#808080"] { color: #6e6e6e; }

/* A chart row: a colour element that starts with the fixed-font label. As a
   block of its own it keeps label and bar on one line and sets its own line
   height; the line break after it is then not needed. */
font[color]:has(> font[face="Courier"]:first-child) {
  display: block;
  white-space: nowrap;
  font-size: var(--chart-font);
  line-height: 1.5;
  break-inside: avoid;
  /* Only a row longer than planned for (information mode on a phone)
     scrolls, on its own, instead of the page. */
  overflow-x: auto;
  overflow-y: hidden;
}
font[color]:has(> font[face="Courier"]:first-child) + br { display: none; }
/* Labels of chart rows and of the response-pattern table with its header. */
font[color] > font[face="Courier"]:first-child,
font[face="Courier"]:has(+ font > span[style^="background-color:"]),
font[face="Courier"]:has(+ br + font[face="Courier"] + font > span[style^="background-color:"]) {
  font-size: var(--chart-font);
  white-space: nowrap;
  overflow-wrap: normal;
}

/* Bar cells are blank characters: one fixed width per cell, whatever the
   font, and kept at the end of a line. The white lead-in of the difference
   chart is made of the same cells. */
span[style^="background-color:"],
font[color="White"] {
  --cell: clamp(1px, (var(--chart-width) - var(--label-chars) * 0.6 * var(--chart-font)) / 100, 3.3px);
  font-family: var(--mono);
  font-size: var(--chart-font);
  letter-spacing: calc(var(--cell) - 1ch);
  white-space: pre;
}
/* A thin outline, so that a yellow bar shows on white. The ray-6 bar is one
   swatch per cell (a gradient): only its top and bottom edges. */
span[style^="background-color:"] { box-shadow: inset 0 0 0 1px rgb(0 0 0 / 28%); }
font[color="#ff3edf"] > span[style^="background-color:"] {
  box-shadow: inset 0 1px rgb(0 0 0 / 28%), inset 0 -1px rgb(0 0 0 / 28%);
}
/* The difference chart's centre marker is an empty black swatch: drawn as a
   rule the height of the row, the rows stack it into one centre line. */
span[style="background-color:Black"]:has(> font:empty) {
  display: inline-block;
  width: 2px;
  height: 1.5em;
  vertical-align: top;
  box-shadow: none;
}

@media print {
  :root { --chart-font: 8pt; --chart-width: 170mm; }
  @page { margin: 15mm; }
  body { max-width: none; padding: 0; font-size: 10.5pt; orphans: 3; widows: 3; }
  hr, h1 { break-after: avoid; }
  a { color: inherit; }
}
)css";

}  // namespace

std::string textReport(const Results& results, const AnswerSheet& sheet, Edition edition) {
  std::ostringstream text;
  TextWriter writer(text, edition);
  writeReport(writer, results, sheet);
  return std::move(text).str();
}

std::string htmlReport(const Results& results, const AnswerSheet& sheet, Edition edition) {
  std::ostringstream html;
  HtmlWriter writer(html, edition);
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
  writer.writeRaw(kStyle);
  writer.writeRaw("</style>\n</head><body><font face=\"Times\">\n");
  const std::string_view logo = settings::kLogoUrl.empty() ? kInlineLogo : settings::kLogoUrl;
  writer.writeRaw("<img alt=\"" + std::string(kLogoText) + "\" src=\"" + std::string(logo) + "\">\n");
  writer.endLine();
  writeReport(writer, results, sheet);
  writer.writeRaw("</font></body></html>\n");
  return std::move(html).str();
}

}  // namespace kav3
