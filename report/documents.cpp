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
/* Where no fixed-width font of the list below is installed (a Linux system
   with DejaVu only, a phone), the system's own lacks the Vietnamese letters
   with a hook or two marks, and a browser would then stack loose marks on a
   base letter. This family takes those letters from a sans-serif font of the
   same system instead, whole and nearly as wide. */
@font-face {
  font-family: "KAV3 Mono";
  src: local("DejaVu Sans Mono"), local("DejaVuSansMono"), local("Droid Sans Mono"), local("DroidSansMono");
}
@font-face {
  font-family: "KAV3 Mono";
  font-weight: bold;
  src: local("DejaVu Sans Mono Bold"), local("DejaVuSansMono-Bold");
}
@font-face {
  font-family: "KAV3 Mono";
  src: local("DejaVu Sans"), local("DejaVuSans"), local("Roboto"), local("Roboto-Regular"), local("Arial"), local("ArialMT");
  unicode-range: U+1EA0-1EF9;
}
@font-face {
  font-family: "KAV3 Mono";
  font-weight: bold;
  src: local("DejaVu Sans Bold"), local("DejaVuSans-Bold"), local("Roboto Bold"), local("Roboto-Bold"), local("Arial Bold"), local("Arial-BoldMT");
  unicode-range: U+1EA0-1EF9;
}
:root {
  --text: system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", "Helvetica Neue", Arial, Times, serif;
  /* Fixed-width fonts that have every Vietnamese letter: Apple's, Windows',
     then those of Linux packages. Menlo, DejaVu Sans Mono and the first
     Liberation Mono lack some, so they are not named. */
  --mono: ui-monospace, "Cascadia Mono", Consolas, "Noto Sans Mono", "Noto Mono", "Courier New", "KAV3 Mono", monospace;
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
/* The whole report sits in one font element. As a block it holds headings,
   chart rows and text as block siblings, which is what page breaks are
   chosen between. */
body > font[face] { display: block; }
font[face] { font-family: var(--text); }
font[face="Courier"] { font-family: var(--mono); font-size: 0.875rem; }
/* Answers in the mail text may hold a long address or the answer digits. */
blockquote font[face="Courier"] { overflow-wrap: anywhere; }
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

/* Numbers written one to a colour element, joined by non-breaking spaces:
   the statements of each answer level and the cells of the answer grid
   (a number, a colon and the answer). Each is kept whole, so a line breaks
   only between them and the grid keeps its columns. */
body > font > font[color]:not(:has(*)),
font[face="Courier"]:has(> br) > font[color]:not(:has(*)) {
  display: inline-block;
  white-space: pre;
}
/* The grid has ten cells of seven characters to a line; where they do not
   fit, five. */
font[face="Courier"]:has(> br):has(> font[color]) {
  display: block;
  width: calc(round(down, 100%, 35ch) + 0.5ch);
}

/* The titles of the response-pattern tables and of the answer grids: kept
   with their table on paper. */
b:has(+ br + font[face="Courier"]) { display: block; break-after: avoid; }
b:has(+ br + font[face="Courier"]) + br { display: none; }

/* A ranking row: the rank, then the aspiration or trait for the present and
   for the past. A row too long for the screen goes on below the first item,
   which the hanging indent keeps in its column. */
font[face="Courier"]:has(> font[color]:nth-of-type(2):last-of-type) {
  display: block;
  padding-left: var(--rank-label, 5ch);
  text-indent: calc(-1 * var(--rank-label, 5ch));
  break-inside: avoid;
  break-before: avoid;
}
font[face="Courier"]:has(> font[color]:nth-of-type(2):last-of-type) + br { display: none; }
font[face="Courier"]:has(> font[color]:nth-of-type(2):last-of-type) > font { white-space: nowrap; }
/* The trait ranks are one digit: "#1: ". The seventh heading opens them. */
h1:nth-of-type(7) ~ * { --rank-label: 4ch; }

/* A chart row: a colour element that starts with the fixed-font label. As a
   block of its own it keeps label and bar on one line and sets its own line
   height; the line break after it is then not needed. A chart is printed on
   one page, with the line above it. */
font[color]:has(> font[face="Courier"]:first-child) {
  display: block;
  white-space: nowrap;
  font-size: var(--chart-font);
  line-height: 1.5;
  break-inside: avoid;
  break-before: avoid;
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
/* Past rows of the compared charts, their bars striped across (lighter,
   and the same along a ray-6 bar of many cells).
   Counted among all chart rows, the compared ray chart is rows 22-35 (after
   three ray charts of 7), each past row before its present row; the
   compared type chart rows 85-112 (after 42 ray rows and three type charts
   of 14), each ray's two past rows before its two present ones; the
   compared line chart rows 133-136 (after three line charts of 2), as the
   ray chart. */
:nth-child(2n+22 of font[color]:has(> font[face="Courier"]:first-child)):nth-child(-n+34 of font[color]:has(> font[face="Courier"]:first-child)) > span,
:nth-child(4n+85 of font[color]:has(> font[face="Courier"]:first-child)):nth-child(-n+110 of font[color]:has(> font[face="Courier"]:first-child)) > span,
:nth-child(4n+86 of font[color]:has(> font[face="Courier"]:first-child)):nth-child(-n+110 of font[color]:has(> font[face="Courier"]:first-child)) > span,
:nth-child(2n+133 of font[color]:has(> font[face="Courier"]:first-child)):nth-child(-n+135 of font[color]:has(> font[face="Courier"]:first-child)) > span {
  background-image: repeating-linear-gradient(rgb(255 255 255 / 75%) 0 1.5px, transparent 1.5px 3.5px);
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
  const auto writer = makeWriter(OutputFormat::Text, text, edition);
  writeReport(*writer, results, sheet);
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
  writer.writeRaw(kStyle);
  writer.writeRaw("</style>\n</head><body><font face=\"Times\">\n");
  const std::string_view logo = settings::kLogoUrl.empty() ? kInlineLogo : settings::kLogoUrl;
  // The address is a build setting: escaped like any text, so that a quote in
  // it cannot end the attribute and add another.
  writer.writeRaw("<img alt=\"" + std::string(kLogoText) + "\" src=\"" + htmlEscaped(logo) + "\">\n");
  writer.endLine();
  writeReport(writer, results, sheet);
  writer.writeRaw("</font></body></html>\n");
  return std::move(html).str();
}

}  // namespace kav3
