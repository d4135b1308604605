// Ray scoring: every number the results report shows, computed from the
// answer sheet and the statement table. Pure computation; nothing is written
// and the sheet is never changed.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "content/content.h"
#include "content/sheet.h"

namespace kav3 {

// Sums of statement scores of one ray. A statement flagged general and A (or
// general and B) adds to both fields, and to `total` once.
struct RayTally {
  int typeA = 0;
  int typeB = 0;
  int general = 0;
  int total = 0;
  friend bool operator==(const RayTally&, const RayTally&) = default;
};

// Indexed by ray 1..7; slot 0 stays zero. `maximum` counts 6 per statement
// whose past answer is given, so present and past share one maximum.
struct RayScores {
  std::array<RayTally, 8> present{};
  std::array<RayTally, 8> past{};
  std::array<RayTally, 8> maximum{};
};

// How often each scale value 0..7 was given, per column (0: all rays, 1..7:
// that ray) and per time. Value 0 (no answer) is counted too.
struct ResponseCounts {
  std::array<std::array<std::array<int, 2>, 8>, kScaleMax + 1> cells{};

  int& at(int value, int column, Time t) { return cells[value][column][static_cast<int>(t)]; }
  int at(int value, int column, Time t) const { return cells[value][column][static_cast<int>(t)]; }
};

enum class ChartFamily { General = 0, Types = 1, Lines = 2 };
enum class ChartView { Present = 0, Past = 1, Combined = 2, Compared = 3, Difference = 4 };

inline constexpr int kChartFamilyCount = 3;
inline constexpr int kChartViewCount = 5;
inline constexpr std::array<ChartFamily, kChartFamilyCount> kChartFamilies = {ChartFamily::General, ChartFamily::Types,
                                                                              ChartFamily::Lines};
inline constexpr std::array<ChartView, kChartViewCount> kChartViews = {
    ChartView::Present, ChartView::Past, ChartView::Combined, ChartView::Compared, ChartView::Difference};

// One row of one chart. `variant` (0 A, 1 B) counts only for Types, `time`
// only for Compared; for Lines, ray 1 is the hard and ray 2 the soft line.
struct ChartRowId {
  ChartFamily family = ChartFamily::General;
  ChartView view = ChartView::Present;
  int ray = 1;
  int variant = 0;
  Time time = Time::Present;
};

// Calls visit(const ChartRowId&) for every row of one chart, in the order
// the report shows them: ray by ray (Lines: the hard line, then the soft),
// within a ray the past row before the present one in Compared, and
// variant A before B in Types.
template <class Visit>
void forEachChartRow(ChartFamily family, ChartView view, Visit&& visit) {
  const int rays = family == ChartFamily::Lines ? 2 : 7;
  const int variants = family == ChartFamily::Types ? 2 : 1;
  constexpr std::array<Time, 2> kComparedTimes = {Time::Past, Time::Present};
  const std::size_t firstTime = view == ChartView::Compared ? 0 : 1;
  for (int ray = 1; ray <= rays; ++ray) {
    for (std::size_t t = firstTime; t < kComparedTimes.size(); ++t) {
      for (int variant = 0; variant < variants; ++variant)
        visit(ChartRowId{family, view, ray, variant, kComparedTimes[t]});
    }
  }
}

// The two integers one chart row shows.
struct ChartFigure {
  int value = 0;
  int maximum = 0;
  friend bool operator==(const ChartFigure&, const ChartFigure&) = default;
};

// 0..6: 6 for "entirely true" on a plain statement, 0 on a reversed one.
// `answer` must be 1..7.
constexpr int statementScore(int answer, int reversed) {
  const int a = reversed ? 8 - answer : answer;
  return 7 - a;
}

// Tallies and maxima of all seven rays; skipped statements count nowhere.
RayScores scoreSheet(const AnswerSheet& sheet);

// Folds the line rays into ray 1 (hard line: 1, 3, 5, 7) and ray 2 (soft
// line: 2, 4, 6), `total` only, in all three tables. Call it once.
void addLineSums(RayScores& scores);

// The value and maximum of one row. `variant` (0 A, 1 B) counts only for
// Types, `time` only for Compared. Lines rows read `total`, so they are
// meaningful only after addLineSums and only for rays 1 and 2.
ChartFigure chartFigure(const RayScores& scores, ChartFamily family, ChartView view, int ray, int variant, Time time);

// value / maximum in single precision, widened, times 100.0, narrowed back;
// 0 for a maximum of 0. May be negative or above 100. Inline: a sheet has
// 138 chart rows, and the divisions of one row need not wait for the last.
inline float chartPercent(int value, int maximum) {
  if (maximum == 0) return 0.0f;
  // The printed digits depend on this exact mix of precisions.
  const float quotient = static_cast<float>(value) / static_cast<float>(maximum);
  return static_cast<float>(static_cast<double>(quotient) * 100.0);
}

ResponseCounts countResponses(const AnswerSheet& sheet);

// The aspiration taken to stand at rank 14: 105 minus the 13 stored ranks of
// that time; 0 when that is not an aspiration number (above 14, or below 1
// when ranks repeat).
int inferredLastAspiration(const AnswerSheet& sheet, Time time);

// One chart row as shown: its two integers and the percentage drawn from them.
struct ChartRow {
  int value = 0;
  int maximum = 0;
  float percent = 0.0f;
  friend bool operator==(const ChartRow&, const ChartRow&) = default;
};

// What the scores table shows of one sheet, computed once: every row of the
// fifteen charts, the number of statements answered, whether the sheet is
// complete, and both rankings.
struct Figures {
  // [family][view][ray 1..7][variant][time]; see row().
  using ViewRows = std::array<std::array<std::array<ChartRow, 2>, 2>, 8>;
  std::array<std::array<ViewRows, kChartViewCount>, kChartFamilyCount> charts{};
  std::array<int, 2> answered{};  // statements answered, per time
  bool complete = false;
  // Aspiration numbers of ranks 1..14 (0: none); rank 14 is inferred.
  std::array<AnswerPair, kAspirationCount> aspirationRanks{};
  std::array<AnswerPair, kTraitRankCount> traitRanks{};

  // A row as chartFigure names it: `variant` counts only for Types, `time`
  // only for Compared. Lines rows are the folded totals, rays 1 and 2 only.
  const ChartRow& row(ChartFamily family, ChartView view, int ray, int variant, Time time) const {
    return charts[static_cast<int>(family)][static_cast<int>(view)][ray][variantSlot(family, variant)]
                 [timeSlot(view, time)];
  }
  ChartRow& row(ChartFamily family, ChartView view, int ray, int variant, Time time) {
    return charts[static_cast<int>(family)][static_cast<int>(view)][ray][variantSlot(family, variant)]
                 [timeSlot(view, time)];
  }
  const ChartRow& row(const ChartRowId& id) const { return row(id.family, id.view, id.ray, id.variant, id.time); }
  ChartRow& row(const ChartRowId& id) { return row(id.family, id.view, id.ray, id.variant, id.time); }

 private:
  static int variantSlot(ChartFamily family, int variant) { return family == ChartFamily::Types ? variant : 0; }
  static int timeSlot(ChartView view, Time time) { return view == ChartView::Compared ? static_cast<int>(time) : 0; }
};

// Everything the report shows of one sheet: the figures, and how often each
// scale value was given.
struct Results : Figures {
  ResponseCounts responses;
  // Share of all 141 statements answered with each value 1..7, per time, in
  // percent: single-precision quotient, double product.
  std::array<std::array<double, 2>, kScaleMax + 1> responsePercents{};
};

Figures computeFigures(const AnswerSheet& sheet);
// The figures, and the responses on top of them.
Results computeResults(const AnswerSheet& sheet);

// A percentage as the report prints it: two decimals, no padding ("70.37",
// "-16.67", "0.00"), from the single-precision value widened to double.
std::string percentText(float percent);
// The same appended to `out`; for the percentages chartPercent gives (a
// few thousand at most).
void appendPercentText(std::string& out, float percent);
// The value of that text: the double nearest the decimal it shows.
double percentValue(float percent);

}  // namespace kav3
