/*
 * Writes the whole report through an OutputWriter, the same code serving text and HTML.
 * writeReport calls the section writers in reading order; they take figures from Results, typed
 * answers from the AnswerSheet and fixed texts from the content tables. Colours, swatches and
 * fixed-width stretches are opened and closed in pairs around the text they cover. Where the
 * formats need different output, mainly bar lengths and characters, the code asks isHtml. The HTML
 * page's stylesheet recognises rows by this nesting and counts headings and chart rows, so changes
 * to structure or order affect it too.
 */
#include "report/report.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "common/format.h"
#include "content/content.h"
#include "report/literals.h"
#include "report/report_text.h"
#include "savefile/savefile.h"
#include "settings.h"

namespace kav3 {

namespace {

// Sets the order of the present and past blocks in the response patterns and statement responses.
constexpr std::array<Time, 2> kTimes = {Time::Present, Time::Past};

// The switch has no default, so that a compiler can warn when a new view lacks a title. The return
// after it serves only a value outside the enumeration.
constexpr const Text& viewTitle(ChartView view) {
  switch (view) {
    case ChartView::Present:
      return kPresentTitle;
    case ChartView::Past:
      return kPastTitle;
    case ChartView::Combined:
      return kCombinedTitle;
    case ChartView::Compared:
      return kComparedTitle;
    case ChartView::Difference:
      return kDifferenceTitle;
  }
  return kPresentTitle;
}

constexpr const Text& familyTitle(ChartFamily family) {
  switch (family) {
    case ChartFamily::General:
      return kGeneralTitle;
    case ChartFamily::Types:
      return kTypesTitle;
    case ChartFamily::Lines:
      return kLinesTitle;
  }
  return kGeneralTitle;
}

constexpr const Text& timeTitle(Time t) { return t == Time::Present ? kPresentTitle : kPastTitle; }

// A decimal right-aligned in `width` columns, as "%*d" prints it. The
// per-statement loops use it: formatting through printf there was most of
// the report's cost.
std::string decimal(int value, int width = 0) {
  // Sixteen characters hold any 32-bit int, whose longest form, "-2147483648", has 11. to_chars
  // adds no terminating zero, so the digits are appended by their end pointer. Width 3 turns 7
  // into "  7"; a number wider than `width` is kept whole.
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<int>(end - digits.data());
  std::string s(length < width ? static_cast<std::size_t>(width - length) : 0, ' ');
  s.append(digits.data(), end);
  return s;
}

// Joins two views, for which the standard library long had no "+".
std::string concat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

bool isHtml(const OutputWriter& w) { return w.format() == OutputFormat::Html; }

// The centre of a Difference chart: a black "|" in text, an empty swatch in HTML.
void writeCentreMarker(OutputWriter& w) {
  // The stylesheet recognises the HTML marker by its being empty and draws the centre line in its
  // place, so no character may be written into it.
  w.beginSwatch(kColourBlack);
  w.writeText(isHtml(w) ? "" : "|");
  w.endSwatch();
}

void writeTitleBlock(OutputWriter& w) {
  w.writeHeading(kReportTitle);
  w.writeLine(kProgramLine);
  w.writeLine(report_text::rightsNotice);
  w.writeLine(fill(w(kReleaseLine), {w(kVersionDateShown)}));
  // The two middle arguments are the link's visible text and its target, here the same address;
  // writeClosing passes a "mailto:" target instead.
  w.writeLinkedParagraph(w(isHtml(w) ? kWebLeadHtml : kWebLeadText), settings::kInfoUrl, settings::kInfoUrl, "");
  w.endLine();
}

void writeIntroduction(OutputWriter& w) {
  for (const Text& paragraph : report_text::introduction) w.writeParagraphGap(paragraph);
}

void writePersonalData(OutputWriter& w, const AnswerSheet& sheet) {
  w.writeHeading(kPersonalDataTitle);
  for (int i = 0; i < kIntroCount; ++i) {
    // Label and answer are joined first and written as one user line, so the typed part gets the
    // treatment of user text. introLabels and introAnswers are parallel: the same index must mean
    // the same question.
    std::string line(w(introLabels[i]));
    line += ": ";
    line += sheet.introAnswers[i];
    w.writeUserLine(line);
  }
  w.endLine();
}

void writeViewParagraphs(OutputWriter& w, ChartView view) {
  switch (view) {
    case ChartView::Present:
      for (const Text& paragraph : report_text::generalPresent) w.writeParagraphGap(paragraph);
      break;
    case ChartView::Past:
      w.writeParagraphGap(report_text::generalPast);
      break;
    case ChartView::Combined:
      w.writeParagraphGap(report_text::generalCombined);
      break;
    case ChartView::Compared:
      w.writeParagraphGap(report_text::generalCompared);
      break;
    case ChartView::Difference:
      w.writeParagraphGap(report_text::generalDifference);
      break;
  }
}

// Writes one chart: a bold title made of family and view, then its rows. forEachChartRow decides
// which rows the chart has and in what order, and each id is also the key to its figures in the
// results, so label and figure cannot drift apart.
void writeChart(OutputWriter& w, const Results& results, ChartFamily family, ChartView view, bool infoMode) {
  w.beginBold();
  w.writeText(" ");
  w.writeText(familyTitle(family));
  w.writeText(" ");
  w.writeText(viewTitle(view));
  w.writeText(":");
  w.endBold();
  w.endLine();
  // The view is explained only in the first family; the type and line charts that follow show the
  // same views without repeating it.
  if (family == ChartFamily::General) writeViewParagraphs(w, view);

  forEachChartRow(family, view, [&](const ChartRowId& id) { writeChartRow(w, id, results.row(id), infoMode); });
  w.endLine();
}

void writeCharts(OutputWriter& w, const Results& results, bool infoMode) {
  w.writeHeading(familyTitle(ChartFamily::General));
  for (ChartView view : kChartViews) writeChart(w, results, ChartFamily::General, view, infoMode);

  w.writeHeading(familyTitle(ChartFamily::Types));
  for (const Text& paragraph : report_text::typesParagraphs) w.writeParagraphGap(paragraph);
  w.writeParagraph(report_text::typesListLead);
  w.beginList();
  // Two descriptions belong to each ray, so i / 2 + 1 gives the ray for the colour: 0 and 1 give
  // ray 1, 12 and 13 give ray 7.
  for (int i = 0; i < 14; ++i) w.writeListItem(i / 2 + 1, report_text::rayTypeDescriptions[i]);
  w.endList();
  for (ChartView view : kChartViews) writeChart(w, results, ChartFamily::Types, view, infoMode);

  w.writeHeading(familyTitle(ChartFamily::Lines));
  w.writeParagraphGap(report_text::linesParagraph);
  for (ChartView view : kChartViews) writeChart(w, results, ChartFamily::Lines, view, infoMode);
}

// One ranking row: the rank lead, then the present and the past choice in their rays' colours.
void writeRankRow(OutputWriter& w, const std::string& lead, const Text& format, int present, int presentRay, int past,
                  int pastRay) {
  // The stylesheet knows a ranking row by its exactly two colour elements inside one fixed-width
  // element. A third one, or another element around them, would lose the hanging indent.
  w.beginFixed();
  w.writeRaw(lead);
  w.beginColour(presentRay);
  // The format must take the item's number and then its ray: item 5 of ray 2 ends in "# 5 (Cung
  // 2)".
  w.writeRaw(strprintf(w(format).c_str(), present, presentRay));
  w.endColour();
  w.writeText(", ");
  w.beginColour(pastRay);
  w.writeRaw(strprintf(w(format).c_str(), past, pastRay));
  w.endColour();
  w.endFixed();
  w.endLine();
}

// The opening of a ranking section: heading, paragraph, every item in its
// ray's colour, and the bold column header of the ranking rows.
void writeRankedItems(OutputWriter& w, const Text& heading, const Text& paragraph, std::span<const RankedItem> items,
                      const Text& itemFormat, const Text& columns) {
  w.writeHeading(heading);
  w.writeParagraph(paragraph);
  w.beginList();
  // k is the printed number and starts at 1, hence the shift for the index. The ranks refer to
  // items by the same number.
  for (int k = 1; k <= static_cast<int>(items.size()); ++k) {
    const RankedItem& item = items[static_cast<std::size_t>(k - 1)];
    w.writeListItem(item.ray, fill(w(itemFormat), {decimal(k), decimal(item.ray), w(item.text)}));
  }
  w.endList();
  w.beginFixed();
  w.beginBold();
  w.writeLine(columns);
  w.endBold();
  w.endFixed();
}

void writeAspirations(OutputWriter& w, const Results& results) {
  writeRankedItems(w, kAspirationsTitle, report_text::aspirationsParagraph, aspirations, kAspirationItem,
                   kAspirationColumns);
  for (int r = 1; r <= kAspirationCount; ++r) {
    const int p = results.aspirationRanks[r - 1].present;
    const int q = results.aspirationRanks[r - 1].past;
    // Item numbers start at 1, so a lower one means there is no item to show, and it would index
    // before the start of the table. A row needs both choices; if either is absent the row is left
    // out, and later rows keep their own rank number.
    if (p < 1 || q < 1) continue;
    // The lead is always five characters wide, "# 1: " or "#10: ", which the stylesheet's indent
    // of 5ch matches. The trait ranks use one digit and 4ch.
    writeRankRow(w, strprintf("#%2d: ", r), kAspirationRank, p, aspirations[p - 1].ray, q, aspirations[q - 1].ray);
  }
  w.endLine();
}

void writeTraits(OutputWriter& w, const Results& results) {
  writeRankedItems(w, kTraitsTitle, report_text::traitsParagraph, traits, kTraitItem, kTraitColumns);
  for (int r = 1; r <= kTraitRankCount; ++r) {
    const int p = results.traitRanks[r - 1].present;
    const int q = results.traitRanks[r - 1].past;
    if (p < 1 || q < 1) continue;
    writeRankRow(w, strprintf("#%d: ", r), kTraitRank, p, traits[p - 1].ray, q, traits[q - 1].ray);
  }
  w.endLine();
}

// The table is indexed by the answer value itself, without the shift by one that the statement
// table needs.
std::string abbreviation(const OutputWriter& w, int value) { return std::string(w(scaleAbbreviations[value])); }

// Writes one table for the present and one for the past: a header of rays, then for each scale
// value its count per ray, the total, the percentage and a bar.
void writeResponsePatterns(OutputWriter& w, const Results& results, bool infoMode) {
  w.writeHeading(kResponsePatternsTitle);
  for (const Text& paragraph : report_text::responsePatterns) w.writeParagraphGap(paragraph);
  const ResponseCounts& counts = results.responses;
  for (Time t : kTimes) {
    w.writeBoldLine(timeTitle(t));
    w.beginFixed();
    w.writeRepeat(' ', 7);
    for (int s = 1; s <= 7; ++s) {
      w.beginColour(s);
      w.writeText(strprintf(" R%d", s));
      w.endColour();
    }
    w.writeText(kAllRaysColumn);
    w.endFixed();
    w.endLine();
    for (int v = 1; v <= kScaleMax; ++v) {
      w.beginFixed();
      w.writeRaw(strprintf("%d) %s:", v, abbreviation(w, v).c_str()));
      for (int s = 1; s <= 7; ++s) {
        w.beginColour(s);
        // Three columns, the width of the " R1" headers, so the counts line up under each other.
        w.writeText(decimal(counts.at(v, s, t), 3));
        w.endColour();
      }
      // Ray index 0 holds the count over all rays.
      const int c = counts.at(v, 0, t);
      w.writeText(decimal(c, 4));
      if (infoMode) w.writeRaw(strprintf("/%d", kStatementCount));
      w.writeRaw(strprintf("=%5.2f%%", results.responsePercents[v][static_cast<int>(t)]));
      w.writeText(": ");
      w.endFixed();
      // Gives each scale value its own shade: 0 for value 1, -32 for value 2, -64 for value 3.
      // Being zero or negative, the numbers cannot be mistaken for rays 1 to 7.
      const int grey = (1 - v) * 32;
      w.beginColour(grey);
      w.beginBackground(grey);
      if (isHtml(w)) {
        // Multiplies before dividing, since c / kStatementCount alone would be cut to 0 for nearly
        // every count. An answer given to half of the statements gets a bar of 50 cells here, or
        // 25 characters in text.
        w.writeRepeat(' ', c * 100 / kStatementCount);
      } else {
        w.writeRepeat('+', c * 50 / kStatementCount);
      }
      w.endBackground();
      w.endColour();
      w.endLine();
    }
    w.endLine();
  }
}

// Lists every statement, then the legend of the scale, then the answers twice for each time: as a
// grid in statement order and as lists of statement numbers grouped by answer.
void writeStatementResponses(OutputWriter& w, const AnswerSheet& sheet) {
  w.writeHeading(kStatementResponsesTitle);
  w.writeParagraph(report_text::statementResponses);
  w.beginList();
  for (int k = 1; k <= kStatementCount; ++k) {
    const StatementInfo& info = statements[k - 1];
    w.writeListItem(info.ray, fill(w(kStatementItem), {decimal(k), decimal(info.ray), typeLetter(info), w(info.text)}));
  }
  w.endList();
  w.beginFixed();
  for (int v = 1; v <= kScaleMax; ++v) {
    const std::string label(w(scaleLabels[v]));
    w.writeLine(strprintf("%d) %s = %s.", v, abbreviation(w, v).c_str(), label.c_str()));
  }
  w.endFixed();
  w.endLine();

  for (Time t : kTimes) {
    w.writeBoldLine(timeTitle(t));
    w.beginFixed();
    for (int k = 1; k <= kStatementCount; ++k) {
      w.beginColour(statements[k - 1].ray);
      // A right-aligned number, a colon and the answer make cells of equal width. The stylesheet
      // computes the width of the grid from these cells, so a change here has to be made there
      // too.
      w.writeText(decimal(k, 4) + ":" + abbreviation(w, sheet.statementAnswers[k - 1].at(t)));
      w.endColour();
      // Ends the line after ten cells and after the last statement. The single condition avoids an
      // extra blank line when the last statement also fills a row.
      if (k % 10 == 0 || k == kStatementCount) w.endLine();
    }
    w.endFixed();
    w.endLine();
    for (int v = 1; v <= kScaleMax; ++v) {
      w.writeRaw(strprintf("%d) %s:", v, abbreviation(w, v).c_str()));
      for (int k = 1; k <= kStatementCount; ++k) {
        // Goes through all statements once per scale value, which keeps the numbers in each list
        // ascending. An answer outside 1 to kScaleMax appears in no list.
        if (sheet.statementAnswers[k - 1].at(t) != v) continue;
        w.beginColour(statements[k - 1].ray);
        std::string entry = " ";
        entry += decimal(k);
        w.writeText(entry);
        w.endColour();
      }
      w.endLine();
    }
    // Separates the two blocks; after the past block the call below the loop does this.
    if (t == Time::Present) w.endLine();
  }
  w.endLine();
}

void writeClosing(OutputWriter& w, const AnswerSheet& sheet, bool withMailBlock) {
  w.writeHeading(kClosingTitle);
  const std::string_view recipient = settings::kResultsRecipient;
  w.writeLinkedParagraph(w(report_text::thanksLead), recipient, concat("mailto:", recipient),
                         w(report_text::thanksTail));
  // Text sets the paragraph apart with a blank line; HTML's quote block needs none.
  if (!isHtml(w)) w.endLine();

  if (withMailBlock) {
    w.beginQuote();
    w.beginFixed();
    // A negative colour is a grey, as in the response bars, and sets the mail text apart from the
    // report.
    w.beginColour(-128);
    w.writeParagraph(kMailBlockStart);
    // Lines marked as answers hold typed text and are written as user text; the others are the
    // save format's own lines and go out unchanged.
    for (const SaveLine& line : saveSheetLines(sheet, /*wrapped=*/true)) {
      if (line.answer) {
        w.writeUserLine(line.text);
      } else {
        w.writeRaw(line.text);
        w.endLine();
      }
    }
    w.writeParagraph(kMailBlockEnd);
    w.endColour();
    w.endFixed();
    w.endQuote();
  }

  w.writeLinkedParagraph(w(kDonationLead), settings::kDonationUrl, settings::kDonationUrl, w(kDonationTail));
}

}  // namespace

// Writes one row: label, optional raw figures, percentage and bar, all in the row's colour. Label
// and figures share one fixed-width element at the start of the colour element, which is how the
// stylesheet recognises a chart row.
void writeChartRow(OutputWriter& w, const ChartRowId& id, const ChartRow& figure, bool infoMode) {
  // Binds by position, so the names must follow the order of the fields in ChartRowId.
  const auto [family, view, ray, variant, time] = id;
  const float percent = figure.percent;
  w.beginColour(ray);
  w.beginFixed();
  if (family == ChartFamily::Lines) {
    // In the line charts `ray` is the number of the line: 1 is the hard line, anything else the
    // soft one.
    const std::string line = w(ray == 1 ? kHardLine : kSoftLine);
    w.writeText(fill(w(view == ChartView::Combined ? kCombinedLineLabel : kLineLabel), {line}));
  } else {
    const std::string_view suffix = family == ChartFamily::Types ? (variant == 0 ? "A" : "B") : "";
    w.writeRaw(concat("Cung " + decimal(ray), suffix));
  }
  // A compared chart has two rows with otherwise equal labels, so the time is added; both time
  // texts bring their own colon and are equally wide.
  w.writeText(view == ChartView::Compared ? w(time == Time::Past ? kPastRow : kPresentRow) : ":");
  if (infoMode) w.writeText(decimal(figure.value, 4) + "/" + decimal(figure.maximum, 2) + " =");
  std::string shown = percentText(percent);
  // Pads the figure to six characters so that the bars of a chart start in the same column.
  if (shown.size() < 6) shown.insert(0, 6 - shown.size(), ' ');
  w.writeText(shown + "%: ");
  w.endFixed();

  // One HTML cell per percentage point, one text character per two.
  int n = static_cast<int>(percent);
  // Both steps cut toward zero: 37.9 gives 37 cells or 18 characters, and -7.5 gives -7 cells or
  // -3 characters.
  if (!isHtml(w)) n /= 2;
  if (view == ChartView::Difference) {
    // Keeps the centre in one column for every row. At +20 the HTML row has 50 blanks, the marker
    // and 20 cells; at -20 it has 30 blanks, 20 cells and then the marker, again after 50. This
    // holds for differences down to -50.
    const int leadIn = (isHtml(w) ? 50 : 25) + (n < 0 ? n : 0);
    w.beginColour(kColourWhite);
    w.writeRepeat(' ', leadIn);
    w.endColour();
    if (n >= 0) writeCentreMarker(w);
  }
  const int cells = std::abs(n);
  if (isHtml(w) && family != ChartFamily::Lines && ray == 6) {
    // Ray 6 shades from its own colour at the first cell to a deep blue.
    for (int m = 0; m < cells; ++m) {
      // The colours have blue in the high byte and red in the low one: 0xdf3eff is the #ff3edf of
      // the stylesheet. Dividing by cells - 1 lets the last cell reach the second colour in full.
      w.beginSwatch(OutputWriter::blendColour(0xdf3eff, 0xff3a00, m, cells - 1));
      w.writeRaw("&nbsp;");
      w.endSwatch();
    }
  } else {
    w.beginSwatch(ray);
    // HTML bars are blanks on a coloured background. Text has no such background, so odd and even
    // numbers get different letters, which tells neighbouring rows apart.
    w.writeRepeat(isHtml(w) ? ' ' : (ray % 2 == 1 ? 'x' : 'o'), cells);
    w.endSwatch();
  }
  if (view == ChartView::Difference && n < 0) writeCentreMarker(w);
  w.endColour();
  w.endLine();
}

// The information mode comes from the sheet and adds the raw counts to the charts and response
// patterns. The sheet must be the one the results were computed from, since figures and answers
// are printed side by side.
void writeReport(OutputWriter& writer, const Results& results, const AnswerSheet& sheet, bool withMailBlock) {
  writeTitleBlock(writer);
  writeIntroduction(writer);
  writePersonalData(writer, sheet);
  writeCharts(writer, results, sheet.infoMode);
  writeAspirations(writer, results);
  writeTraits(writer, results);
  writeResponsePatterns(writer, results, sheet.infoMode);
  writeStatementResponses(writer, sheet);
  writeClosing(writer, sheet, withMailBlock);
}

}  // namespace kav3
