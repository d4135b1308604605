/*
 * Turns computed results and an answer sheet into the report through calls on an OutputWriter,
 * which gives them the form of text or HTML. writeReport walks kReportSections, prints each
 * heading from kSectionInfo and hands over to the function that writes the section's body. The
 * chart sections go from writeChartFamily through writeChart down to writeChartRow, one row at a
 * time. The functions share no state but the writer, so each begin call must meet its end call,
 * innermost first, before the function returns.
 */
#include "report/report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/format.h"
#include "content/content.h"
#include "report/literals.h"
#include "report/report_text.h"
#include "report/summary.h"
#include "savefile/savefile.h"
#include "settings.h"

namespace kav3 {

namespace {

constexpr std::array<Time, 2> kTimes = {Time::Present, Time::Past};

// Titles by ChartView and by ChartFamily, in the order of their values.
constexpr std::array<Text, kChartViewCount> kViewTitles = {kPresentTitle, kPastTitle, kCombinedTitle, kComparedTitle,
                                                           kDifferenceTitle};
constexpr std::array<Text, kChartFamilyCount> kFamilyTitles = {kGeneralTitle, kTypesTitle, kLinesTitle};

const Text& viewTitle(ChartView view) { return kViewTitles[static_cast<std::size_t>(view)]; }
const Text& familyTitle(ChartFamily family) { return kFamilyTitles[static_cast<std::size_t>(family)]; }

constexpr const Text& timeTitle(Time t) { return t == Time::Present ? kPresentTitle : kPastTitle; }

// A decimal right-aligned in `width` columns, as "%*d" prints it. The
// per-statement loops use it: formatting through printf there was most of
// the report's cost.
std::string decimal(int value, int width = 0) {
  // Sixteen characters hold any 32-bit int with its sign, so to_chars cannot run out of room and
  // its error code is not read.
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<int>(end - digits.data());
  // A number wider than `width` gets no blanks and is not cut.
  std::string s(length < width ? static_cast<std::size_t>(width - length) : 0, ' ');
  s.append(digits.data(), end);
  return s;
}

std::string concat(std::string_view a, std::string_view b) {
  std::string s(a);
  s += b;
  return s;
}

// Each section's heading (none for the introduction, which follows the
// title's) and its anchor, which HTML links to.
struct SectionInfo {
  ReportSection section;
  const Text* heading;
  std::string_view anchor;
};
// Needs an entry for each ReportSection, because sectionInfo uses what it finds without a test for
// a miss. The order counts as well: writeSummary links to the entries after Summary in the order
// they have here.
constexpr std::array<SectionInfo, kReportSections.size()> kSectionInfo = {{
    {ReportSection::Title, &kReportTitle, ""},
    {ReportSection::Summary, &kSummaryTitle, "tom-tat"},
    {ReportSection::Introduction, nullptr, ""},
    {ReportSection::PersonalData, &kPersonalDataTitle, "thong-tin"},
    {ReportSection::RayCharts, &kGeneralTitle, "cung"},
    {ReportSection::TypeCharts, &kTypesTitle, "kieu-mau-cung"},
    {ReportSection::LineCharts, &kLinesTitle, "duong-loi-cung"},
    {ReportSection::Aspirations, &kAspirationsTitle, "dao-tam"},
    {ReportSection::Traits, &kTraitsTitle, "dac-tinh"},
    {ReportSection::ResponsePatterns, &kResponsePatternsTitle, "mo-hinh-dap-ung"},
    {ReportSection::StatementResponses, &kStatementResponsesTitle, "dap-ung-nhan-dinh"},
    {ReportSection::Closing, &kClosingTitle, "ket-qua-cuoi-cung"},
}};

const SectionInfo& sectionInfo(ReportSection section) {
  return *std::find_if(kSectionInfo.begin(), kSectionInfo.end(),
                       [&](const SectionInfo& info) { return info.section == section; });
}

void writeTitleBlock(OutputWriter& w) {
  w.writeLine(kProgramLine);
  w.writeLine(report_text::rightsNotice);
  w.writeLine(fill(w(kReleaseLine), {w(kVersionDateShown)}));
  w.writeWebLine(kWebLeadText, kWebLeadHtml, settings::kInfoUrl);
  w.endLine();
}

// "Cung 3 (70.37%)", as the charts print the percentage; with `sign` a
// positive one is written "+5.56".
Piece rayFigure(const OutputWriter& w, const RayFigure& figure, bool sign = false) {
  // The sign is read off the finished text, so a negative figure keeps its own minus and gets no
  // second sign.
  std::string percent = percentText(figure.percent);
  if (sign && percent[0] != '-') percent.insert(percent.begin(), '+');
  return {fill(w(kSummaryRay), {decimal(figure.ray), percent}), figure.ray};
}

void writeSummaryItem(OutputWriter& w, std::initializer_list<Piece> pieces) {
  // The span views the temporary array behind the braces, which lives until the caller's full
  // expression ends.
  w.writeListItem(std::span(pieces.begin(), pieces.size()));
}

void writeCounts(OutputWriter& w, const Text& format, const std::array<int, 2>& counts, int of) {
  // The total is passed twice, once after each of the two counts.
  writeSummaryItem(w, {{fill(w(format), {decimal(counts[0]), decimal(of), decimal(counts[1]), decimal(of)}), {}}});
}

// The item of a ranking chosen first, as the ranking's list shows it.
Piece firstChoice(const OutputWriter& w, std::span<const RankedItem> items, const Text& format, int chosen) {
  // Choices count from 1, so 0 or a number past the end of the list gives the "not chosen" text
  // instead of an index outside the span.
  if (chosen < 1 || chosen > static_cast<int>(items.size())) return {w(kSummaryNotChosen), {}};
  const RankedItem& item = items[static_cast<std::size_t>(chosen - 1)];
  return {fill(w(format), {decimal(chosen), decimal(item.ray), w(item.text)}), item.ray};
}

// Writes one list: the counts of answers, the measured figures, then the first choices of both
// rankings. The links to the sections below follow the list. All figures come from summarize, so
// this function only decides which items appear.
void writeSummary(OutputWriter& w, const Results& results, const AnswerSheet& sheet) {
  const Summary s = summarize(results, sheet);
  w.writeParagraph(kSummaryLead);
  w.beginList();
  writeCounts(w, kSummaryStatements, s.statements, kStatementCount);
  writeCounts(w, kSummaryAspirations, s.aspirations, kAspirationRankCount);
  writeCounts(w, kSummaryTraits, s.traits, kTraitRankCount);
  if (!s.complete) writeSummaryItem(w, {{w(kSummaryPartial), {}}});
  // Without measured figures one item stands in for the strongest rays, the largest change and the
  // guesses together.
  if (!s.measured) {
    writeSummaryItem(w, {{w(kSummaryNotMeasured), {}}});
  } else {
    // Each ray is a piece of its own that carries its ray number; the commas and the lead carry
    // none.
    const auto& top = s.strongest;
    writeSummaryItem(w, {{w(kSummaryStrongest), {}},
                         rayFigure(w, top[0]),
                         {", ", {}},
                         rayFigure(w, top[1]),
                         {", ", {}},
                         rayFigure(w, top[2]),
                         {".", {}}});
    // Ray 0 means that there is no change to name, as real rays run from 1 to 7.
    if (s.largestChange.ray == 0) {
      writeSummaryItem(w, {{w(kSummaryNoChange), {}}});
    } else {
      writeSummaryItem(w, {{w(kSummaryChange), {}},
                           rayFigure(w, s.largestChange, /*sign=*/true),
                           {w(s.largestChange.percent > 0 ? kSummaryRose : kSummaryFell), {}}});
    }
    // g.intro is a 0-based index into introLabels, so the item opens with the question that was
    // answered.
    for (const GuessFigure& g : s.guesses) {
      writeSummaryItem(w, {{w(introLabels[static_cast<std::size_t>(g.intro)]) + ": ", {}},
                           {fill(w(kSummaryGuessRay), {decimal(g.ray)}), g.ray},
                           {fill(w(kSummaryGuessFigure), {percentText(g.percent), decimal(g.place)}), {}}});
    }
  }
  writeSummaryItem(w,
                   {{w(kSummaryFirstAspiration), {}}, firstChoice(w, aspirations, kAspirationItem, s.firstAspiration)});
  writeSummaryItem(w, {{w(kSummaryFirstTrait), {}}, firstChoice(w, traits, kTraitItem, s.firstTrait)});
  w.endList();

  std::vector<SectionLink> links;
  bool below = false;
  for (const SectionInfo& info : kSectionInfo) {
    // `below` is still false when the Summary entry itself is tested and turns true right after,
    // so the links start with the section that follows. The introduction has no heading and is
    // passed over.
    if (below && info.heading != nullptr) links.push_back({w(*info.heading), info.anchor});
    below = below || info.section == ReportSection::Summary;
  }
  w.writeSectionLinks(w(kSummaryLinks), links);
}

void writeIntroduction(OutputWriter& w) {
  for (const Text& paragraph : report_text::introduction) w.writeParagraphGap(paragraph);
}

void writePersonalData(OutputWriter& w, const AnswerSheet& sheet) {
  // Each question gets its line, even an unanswered one, which then ends after the colon and
  // blank.
  for (int i = 0; i < kIntroCount; ++i) {
    std::string line(w(introLabels[i]));
    line += ": ";
    line += sheet.introAnswers[i];
    // The line holds typed text, so it goes through writeUserLine, which keeps markup in it from
    // acting as HTML.
    w.writeUserLine(line);
  }
  w.endLine();
}

// Wraps the single texts of four views as spans of one, so that the same loop serves them and the
// present view's list.
void writeViewParagraphs(OutputWriter& w, ChartView view) {
  // By ChartView, in the order of its values.
  const std::array<std::span<const Text>, kChartViewCount> paragraphs = {
      report_text::generalPresent, std::span(&report_text::generalPast, 1), std::span(&report_text::generalCombined, 1),
      std::span(&report_text::generalCompared, 1), std::span(&report_text::generalDifference, 1)};
  for (const Text& paragraph : paragraphs[static_cast<std::size_t>(view)]) w.writeParagraphGap(paragraph);
}

// Writes the bold title, the explanation and the rows of one chart. The title joins family and
// view between blanks and ends in a colon.
void writeChart(OutputWriter& w, const Results& results, ChartFamily family, ChartView view, bool infoMode) {
  w.beginBold();
  w.writeText(" ");
  w.writeText(familyTitle(family));
  w.writeText(" ");
  w.writeText(viewTitle(view));
  w.writeText(":");
  w.endBold();
  w.endLine();
  // Only the general charts explain each view; the other two families have their text once, ahead
  // of their five charts.
  if (family == ChartFamily::General) writeViewParagraphs(w, view);

  // forEachChartRow settles which rows the chart has and in what order, and results.row finds the
  // figure by the same id.
  forEachChartRow(family, view, [&](const ChartRowId& id) { writeChartRow(w, id, results.row(id), infoMode); });
  w.endLine();
}

// What one chart family's charts show, and its five charts.
void writeChartFamily(OutputWriter& w, const Results& results, ChartFamily family, bool infoMode) {
  if (family == ChartFamily::Types) {
    for (const Text& paragraph : report_text::typesParagraphs) w.writeParagraphGap(paragraph);
    w.writeParagraph(report_text::typesListLead);
    w.beginList();
    // Two descriptions belong to each ray: by integer division i = 0 and 1 give ray 1, and i = 12
    // and 13 give ray 7.
    for (int i = 0; i < 14; ++i) w.writeListItem(i / 2 + 1, report_text::rayTypeDescriptions[i]);
    w.endList();
  } else if (family == ChartFamily::Lines) {
    w.writeParagraphGap(report_text::linesParagraph);
  }
  for (ChartView view : kChartViews) writeChart(w, results, family, view, infoMode);
}

// A number right-aligned in two columns, so that the rank rows line up.
std::string inTwoColumns(int n) {
  // 5 becomes " 5", while 14 stays as it is.
  const std::string digits = std::to_string(n);
  return digits.size() < 2 ? " " + digits : digits;
}

// One ranking row: the rank lead, then the present and the past choice in their rays' colours.
void writeRankRow(OutputWriter& w, const std::string& lead, const Text& format, int present, int presentRay, int past,
                  int pastRay) {
  w.beginFixed();
  w.writeRaw(lead);
  // Each choice opens and closes its own colour, which leaves the comma between them in the plain
  // one.
  w.beginColour(presentRay);
  w.writeRaw(fill(w(format), {inTwoColumns(present), std::to_string(presentRay)}));
  w.endColour();
  w.writeText(", ");
  w.beginColour(pastRay);
  w.writeRaw(fill(w(format), {inTwoColumns(past), std::to_string(pastRay)}));
  w.endColour();
  w.endFixed();
  w.endLine();
}

// The texts of a ranking section.
struct RankingSection {
  // Holds references and a span, not copies, so the texts must outlive it. Both callers build it
  // for the length of one writeRanking call.
  const Text& paragraph;
  std::span<const RankedItem> items;
  const Text& itemFormat;
  const Text& columns;
  const Text& rankFormat;
  int rankWidth;  // columns of the rank number in the row lead
};

// A ranking section: paragraph, every item in its ray's colour, the bold
// column header, and a row for each rank chosen for both times.
void writeRanking(OutputWriter& w, const RankingSection& section, std::span<const AnswerPair> ranks) {
  w.writeParagraph(section.paragraph);
  w.beginList();
  // k is the printed item number, which is also what a rank's answer holds, so the item itself is
  // at k - 1.
  for (int k = 1; k <= static_cast<int>(section.items.size()); ++k) {
    const RankedItem& item = section.items[static_cast<std::size_t>(k - 1)];
    w.writeListItem(item.ray, fill(w(section.itemFormat), {decimal(k), decimal(item.ray), w(item.text)}));
  }
  w.endList();
  w.beginFixed();
  w.beginBold();
  w.writeLine(section.columns);
  w.endBold();
  w.endFixed();
  for (std::size_t r = 0; r < ranks.size(); ++r) {
    const int p = ranks[r].present;
    const int q = ranks[r].past;
    // A choice below 1 means that none was made, and `ray` would then look up index -1. One
    // missing time is enough to drop the row; the ranks after it keep their own numbers, since r
    // counts the dropped ones too.
    if (p < 1 || q < 1) continue;
    const auto ray = [&](int item) { return section.items[static_cast<std::size_t>(item - 1)].ray; };
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "#" + ... + ": ".
    std::string lead = "#";
    // Width 2 gives "# 1: " and keeps the colons in line up to rank 14; width 0 gives "#1: ".
    lead += decimal(static_cast<int>(r) + 1, section.rankWidth);
    lead += ": ";
    writeRankRow(w, lead, section.rankFormat, p, ray(p), q, ray(q));
  }
  w.endLine();
}

void writeAspirations(OutputWriter& w, const Results& results) {
  writeRanking(
      w, {report_text::aspirationsParagraph, aspirations, kAspirationItem, kAspirationColumns, kAspirationRank, 2},
      results.aspirationRanks);
}

void writeTraits(OutputWriter& w, const Results& results) {
  writeRanking(w, {report_text::traitsParagraph, traits, kTraitItem, kTraitColumns, kTraitRank, 0}, results.traitRanks);
}

// Returns a std::string because the callers need c_str() for strprintf or join it with +. Index 0
// is in use as well: it is the mark for a statement without an answer.
std::string abbreviation(const OutputWriter& w, int value) { return std::string(w(scaleAbbreviations[value])); }

// Writes one table for each time, with a row for each scale value. A row holds the count for each
// ray, the count over all rays, its share of the statements and a bar.
void writeResponsePatterns(OutputWriter& w, const Results& results, bool infoMode) {
  for (const Text& paragraph : report_text::responsePatterns) w.writeParagraphGap(paragraph);
  const ResponseCounts& counts = results.responses;
  for (Time t : kTimes) {
    w.writeBoldLine(timeTitle(t));
    w.beginFixed();
    // A row's lead such as "1) HD:" takes six columns and each count three, so seven blanks put
    // the R of each ray above the last digit of its counts.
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
        w.writeText(decimal(counts.at(v, s, t), 3));
        w.endColour();
      }
      // Ray 0 holds the count over all seven rays: 3, 2, 4, 1, 0, 2 and 1 answers show as 13.
      const int c = counts.at(v, 0, t);
      w.writeText(decimal(c, 4));
      if (infoMode) w.writeRaw(strprintf("/%d", kStatementCount));
      w.writeRaw(strprintf("=%5.2f%%", results.responsePercents[v][static_cast<int>(t)]));
      w.writeText(": ");
      w.endFixed();
      // A negative colour is a grey level with its sign turned: value 4 gives -96, which HTML
      // writes as #606060. Higher scale values give lighter bars.
      const int grey = (1 - v) * 32;
      w.beginColour(grey);
      w.beginBackground(grey);
      // Multiplying first keeps whole percentage points in the integer division: 13 of 141 gives
      // 1300 / 141 = 9. That makes 9 cells in HTML and 4 in text, where a cell stands for two
      // points.
      w.writeBarCells('+', w.barCells(c * 100 / kStatementCount));
      w.endBackground();
      w.endColour();
      w.endLine();
    }
    w.endLine();
  }
}

// Lists the statements, explains the scale, then shows the answers twice for each time: as a grid
// in statement order, and as the statement numbers gathered under each scale value.
void writeStatementResponses(OutputWriter& w, const AnswerSheet& sheet) {
  w.writeParagraph(report_text::statementResponses);
  w.beginList();
  for (int k = 1; k <= kStatementCount; ++k) {
    const StatementInfo& info = statements[k - 1];
    w.writeListItem(info.ray, fill(w(kStatementItem), {decimal(k), decimal(info.ray), typeLetter(info), w(info.text)}));
  }
  w.endList();
  w.beginFixed();
  for (int v = 1; v <= kScaleMax; ++v) {
    // strprintf needs a terminated string, which a view does not promise, hence the copy.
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
      // Each entry takes seven columns, as in "   1:HD", so the rows of ten line up. An unanswered
      // statement has value 0 and prints as "KT".
      w.writeText(decimal(k, 4) + ":" + abbreviation(w, sheet.statementAnswers[k - 1].at(t)));
      w.endColour();
      // One condition ends both full and short lines, so a count that divides by ten would not add
      // an empty line. 141 statements make 14 full lines and one with a single entry.
      if (k % 10 == 0 || k == kStatementCount) w.endLine();
    }
    w.endFixed();
    w.endLine();
    // Goes through the sheet once for each value. An unanswered statement matches none of them,
    // since the values start at 1. A value without statements still gets its line, with nothing
    // after the colon.
    for (int v = 1; v <= kScaleMax; ++v) {
      w.writeRaw(strprintf("%d) %s:", v, abbreviation(w, v).c_str()));
      for (int k = 1; k <= kStatementCount; ++k) {
        if (sheet.statementAnswers[k - 1].at(t) != v) continue;
        w.beginColour(statements[k - 1].ray);
        std::string entry = " ";
        entry += decimal(k);
        w.writeText(entry);
        w.endColour();
      }
      w.endLine();
    }
    // The past table gets its closing blank line from the call after the loop, so each of the two
    // ends with exactly one.
    if (t == Time::Present) w.endLine();
  }
  w.endLine();
}

// Writes the thanks with a mail link, the optional e-mail block and the donation line, in that
// order. The block repeats the answers in the save layout, so it holds typed text a second time.
void writeClosing(OutputWriter& w, const AnswerSheet& sheet, bool withMailBlock) {
  const std::string_view recipient = settings::kResultsRecipient;
  w.writeLinkedParagraph(w(report_text::thanksLead), recipient, concat("mailto:", recipient),
                         w(report_text::thanksTail));
  w.writeTextGap();

  if (withMailBlock) {
    w.beginQuote();
    w.beginFixed();
    // Grey level 128, by the same rule of negative colours as the bars of the response patterns.
    w.beginColour(-128);
    w.writeParagraph(kMailBlockStart);
    for (const SaveLine& line : saveSheetLines(sheet, /*wrapped=*/true)) {
      // Lines marked as answers were typed by the user and must be escaped in HTML. The others
      // come from the save layout and go out as they are.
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

// Writes the label, the value and maximum in information mode, the percentage, and then the bar.
// The fixed type ends before the bar, while the ray's colour stays open until the bar and its
// marker are done.
void writeChartRow(OutputWriter& w, const ChartRowId& id, const ChartRow& figure, bool infoMode) {
  const auto [family, view, ray, variant, time] = id;
  const float percent = figure.percent;
  w.beginColour(ray);
  w.beginFixed();
  if (family == ChartFamily::Lines) {
    // In the Lines family `ray` is no ray of the seven: 1 means the hard line and any other value
    // the soft one.
    const std::string line = w(ray == 1 ? kHardLine : kSoftLine);
    w.writeText(fill(w(view == ChartView::Combined ? kCombinedLineLabel : kLineLabel), {line}));
  } else {
    const std::string_view suffix = family == ChartFamily::Types ? (variant == 0 ? "A" : "B") : "";
    w.writeRaw(concat("Cung " + decimal(ray), suffix));
  }
  w.writeText(view == ChartView::Compared ? w(time == Time::Past ? kPastRow : kPresentRow) : ":");
  if (infoMode) w.writeText(decimal(figure.value, 4) + "/" + decimal(figure.maximum, 2) + " =");
  std::string shown = percentText(percent);
  // Six columns fit "100.00" and "-16.67", so the percent signs line up; longer text is kept
  // whole.
  if (shown.size() < 6) shown.insert(0, 6 - shown.size(), ' ');
  w.writeText(shown + "%: ");
  w.endFixed();

  // The cast drops the fraction before the cells are counted: 70.37 becomes 70 and gives 35 cells
  // in text. A negative percentage gives a negative count, which the difference view uses as its
  // direction.
  const int n = w.barCells(static_cast<int>(percent));
  // The centre stays in one column for both directions. In text it follows 25 cells: -16.67% has n
  // = -8, so 17 blanks and 8 marks come before the marker, while 5.56% has 25 blanks, the marker
  // and then 2 marks.
  if (view == ChartView::Difference) {
    // A decrease ends at the centre, an increase starts there.
    const int leadIn = w.barCells(50) + (n < 0 ? n : 0);
    w.beginColour(kColourWhite);
    w.writeRepeat(' ', leadIn);
    w.endColour();
    if (n >= 0) w.writeCentreMarker();
  }
  const int cells = std::abs(n);
  // Odd and even rays draw different marks, so that neighbouring rays can be told apart in the
  // text report, where colours do not show.
  const char mark = ray % 2 == 1 ? 'x' : 'o';
  // The two colours passed to writeShadedBar have blue in the high byte and red in the low one:
  // 0xdf3eff appears in HTML as #ff3edf.
  if (family != ChartFamily::Lines && ray == 6) {
    // Ray 6 shades from its own colour at the first cell to a deep blue.
    w.writeShadedBar(0xdf3eff, 0xff3a00, mark, cells);
  } else {
    w.beginSwatch(ray);
    w.writeBarCells(mark, cells);
    w.endSwatch();
  }
  // The test above the bar took n >= 0 and this one takes n < 0, so a difference row has exactly
  // one marker, even when its bar is empty.
  if (view == ChartView::Difference && n < 0) w.writeCentreMarker();
  w.endColour();
  w.endLine();
}

std::string_view sectionAnchor(ReportSection section) { return sectionInfo(section).anchor; }

void writeReport(OutputWriter& writer, const Results& results, const AnswerSheet& sheet, bool withMailBlock) {
  // The order of the report is that of kReportSections alone; the order of the cases below has no
  // effect.
  for (ReportSection section : kReportSections) {
    const SectionInfo& info = sectionInfo(section);
    // Headings are written here and not by the section functions, so a section is moved or renamed
    // in the tables only.
    if (info.heading != nullptr) writer.writeHeading(*info.heading, info.anchor);
    // There is no default case, so that a compiler can warn when a new section has no case of its
    // own.
    switch (section) {
      case ReportSection::Title:
        writeTitleBlock(writer);
        break;
      case ReportSection::Summary:
        writeSummary(writer, results, sheet);
        break;
      case ReportSection::Introduction:
        writeIntroduction(writer);
        break;
      case ReportSection::PersonalData:
        writePersonalData(writer, sheet);
        break;
      case ReportSection::RayCharts:
        // Information mode is taken from the sheet and handed down, and it changes only the chart
        // rows and the response patterns.
        writeChartFamily(writer, results, ChartFamily::General, sheet.infoMode);
        break;
      case ReportSection::TypeCharts:
        writeChartFamily(writer, results, ChartFamily::Types, sheet.infoMode);
        break;
      case ReportSection::LineCharts:
        writeChartFamily(writer, results, ChartFamily::Lines, sheet.infoMode);
        break;
      case ReportSection::Aspirations:
        writeAspirations(writer, results);
        break;
      case ReportSection::Traits:
        writeTraits(writer, results);
        break;
      case ReportSection::ResponsePatterns:
        writeResponsePatterns(writer, results, sheet.infoMode);
        break;
      case ReportSection::StatementResponses:
        writeStatementResponses(writer, sheet);
        break;
      case ReportSection::Closing:
        writeClosing(writer, sheet, withMailBlock);
        break;
    }
  }
}

}  // namespace kav3
