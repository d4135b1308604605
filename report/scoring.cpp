#include "report/scoring.h"

#include <charconv>
#include <cmath>

namespace kav3 {

namespace {

// Adds `amount` to each field whose flag is in `flags`, and to the total.
void addToTally(RayTally& tally, int flags, int amount) {
  const auto share = [&](int flag) { return (flags & flag) != 0 ? amount : 0; };
  tally.typeA += share(kFlagTypeA);
  tally.typeB += share(kFlagTypeB);
  tally.general += share(kFlagGeneral);
  tally.total += amount;
}

int field(const RayTally& tally, ChartFamily family, int variant) {
  switch (family) {
    case ChartFamily::General:
      return tally.general;
    case ChartFamily::Types:
      return variant == 0 ? tally.typeA : tally.typeB;
    case ChartFamily::Lines:
      return tally.total;
  }
  return 0;
}

void foldLines(std::array<RayTally, 8>& table) {
  table[1].total += table[3].total + table[5].total + table[7].total;
  table[2].total += table[4].total + table[6].total;
}

// chartFigure, here where the rows are filled: inlined, with a view known
// where it is called.
ChartFigure figureOf(const RayScores& scores, ChartFamily family, ChartView view, int ray, int variant, Time time) {
  const int present = field(scores.present[ray], family, variant);
  const int past = field(scores.past[ray], family, variant);
  const int maximum = field(scores.maximum[ray], family, variant);
  switch (view) {
    case ChartView::Present:
      return {present, maximum};
    case ChartView::Past:
      return {past, maximum};
    case ChartView::Combined:
      return {present + past, 2 * maximum};
    case ChartView::Compared:
      return {time == Time::Past ? past : present, maximum};
    case ChartView::Difference:
      return {present - past, maximum};
  }
  return {};
}

// The rows of one family's charts, ray by ray: each view of a ray from the
// same three sums, the view known where it is used, so no row asks which it
// is.
void fillFamily(Figures& figures, const RayScores& scores, ChartFamily family) {
  forEachChartRow(family, ChartView::Present, [&](const ChartRowId& id) {
    for (ChartView view : {ChartView::Present, ChartView::Past, ChartView::Combined, ChartView::Difference}) {
      const ChartFigure f = figureOf(scores, family, view, id.ray, id.variant, id.time);
      figures.row(family, view, id.ray, id.variant, id.time) = {f.value, f.maximum, chartPercent(f.value, f.maximum)};
    }
    // The Compared rows are the Past and Present rows: a third of a sheet's
    // divisions spared.
    for (Time t : {Time::Past, Time::Present}) {
      const ChartView same = t == Time::Past ? ChartView::Past : ChartView::Present;
      figures.row(family, ChartView::Compared, id.ray, id.variant, t) =
          figures.row(family, same, id.ray, id.variant, t);
    }
  });
}

void fillFigures(const AnswerSheet& sheet, Figures& figures) {
  RayScores scores = scoreSheet(sheet);
  fillFamily(figures, scores, ChartFamily::General);
  fillFamily(figures, scores, ChartFamily::Types);
  // Lines rows read the folded totals; General and Types never read `total`.
  addLineSums(scores);
  fillFamily(figures, scores, ChartFamily::Lines);
  for (const AnswerPair& answer : sheet.statementAnswers) {
    for (Time t : {Time::Present, Time::Past}) figures.answered[static_cast<int>(t)] += answer.at(t) != 0 ? 1 : 0;
  }
  Position first;
  figures.complete = findFirstUnanswered(sheet, first);
  for (int r = 0; r < kAspirationRankCount; ++r) figures.aspirationRanks[r] = sheet.aspirationRanks[r];
  figures.aspirationRanks[kAspirationRankCount] = {inferredLastAspiration(sheet, Time::Present),
                                                   inferredLastAspiration(sheet, Time::Past)};
  figures.traitRanks = sheet.traitRanks;
}

}  // namespace

RayScores scoreSheet(const AnswerSheet& sheet) {
  // Sums per ray and combination of flags first, one addition per statement
  // and table; each tally then adds the sums whose flags it counts.
  using FlagSums = std::array<std::array<int, 8>, 8>;  // [ray][typeFlags]
  FlagSums present{};
  FlagSums past{};
  FlagSums maximum{};
  for (int k = 0; k < kStatementCount; ++k) {
    const StatementInfo& info = statements[k];
    if (info.skipped) continue;
    const AnswerPair& answer = sheet.statementAnswers[k];
    if (answer.present != 0) present[info.ray][info.typeFlags] += statementScore(answer.present, info.reversed);
    if (answer.past != 0) {
      past[info.ray][info.typeFlags] += statementScore(answer.past, info.reversed);
      maximum[info.ray][info.typeFlags] += 6;
    }
  }
  const auto fold = [](const FlagSums& sums, std::array<RayTally, 8>& tallies) {
    for (int ray = 1; ray <= 7; ++ray) {
      for (int flags = 0; flags < 8; ++flags) addToTally(tallies[ray], flags, sums[ray][flags]);
    }
  };
  RayScores scores;
  fold(present, scores.present);
  fold(past, scores.past);
  fold(maximum, scores.maximum);
  return scores;
}

void addLineSums(RayScores& scores) {
  foldLines(scores.present);
  foldLines(scores.past);
  foldLines(scores.maximum);
}

ChartFigure chartFigure(const RayScores& scores, ChartFamily family, ChartView view, int ray, int variant, Time time) {
  return figureOf(scores, family, view, ray, variant, time);
}

ResponseCounts countResponses(const AnswerSheet& sheet) {
  ResponseCounts counts;
  for (Time t : {Time::Present, Time::Past}) {
    for (int k = 0; k < kStatementCount; ++k) {
      const int a = sheet.statementAnswers[k].at(t);
      ++counts.at(a, statements[k].ray, t);
      ++counts.at(a, 0, t);
    }
  }
  return counts;
}

int inferredLastAspiration(const AnswerSheet& sheet, Time time) {
  constexpr int kAllRanks = kAspirationCount * (kAspirationCount + 1) / 2;  // 105
  int sum = 0;
  for (const AnswerPair& rank : sheet.aspirationRanks) sum += rank.at(time);
  const int last = kAllRanks - sum;
  // Repeated ranks from an edited save file can push the sum past 105.
  return last < 0 || last > kAspirationCount ? 0 : last;
}

Figures computeFigures(const AnswerSheet& sheet) {
  Figures figures;
  fillFigures(sheet, figures);
  return figures;
}

Results computeResults(const AnswerSheet& sheet) {
  Results results;
  fillFigures(sheet, results);
  results.responses = countResponses(sheet);
  for (Time t : {Time::Present, Time::Past}) {
    const int slot = static_cast<int>(t);
    for (int v = 1; v <= kScaleMax; ++v) {
      // The divisor is every statement, whatever was answered.
      const float share = static_cast<float>(results.responses.at(v, 0, t)) / static_cast<float>(kStatementCount);
      results.responsePercents[v][slot] = static_cast<double>(share) * 100.0;
    }
  }
  return results;
}

namespace {

// A percentage in hundredths, rounded as "%.2f" rounds it: the float's
// product with 100 is exact in double (24 significant bits), and rounding
// that to a whole number, ties to even, is what printf does with the exact
// value of the float widened to double. Without its sign.
long long hundredthsOf(float percent) {
  return static_cast<long long>(std::nearbyint(std::fabs(static_cast<double>(percent) * 100.0)));
}

}  // namespace

void appendPercentText(std::string& out, float percent) {
  const long long hundredths = hundredthsOf(percent);
  if (std::signbit(percent)) out += '-';
  std::array<char, 24> whole{};
  out.append(whole.data(), std::to_chars(whole.data(), whole.data() + whole.size(), hundredths / 100).ptr);
  out += '.';
  out += static_cast<char>('0' + hundredths % 100 / 10);
  out += static_cast<char>('0' + hundredths % 10);
}

double percentValue(float percent) {
  // The quotient of two exact integers is the double nearest the decimal.
  const double value = static_cast<double>(hundredthsOf(percent)) / 100.0;
  return std::signbit(percent) ? -value : value;
}

std::string percentText(float percent) {
  std::string text;
  appendPercentText(text, percent);
  return text;
}

}  // namespace kav3
