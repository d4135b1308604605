/*
 * Condenses many answer sheets into statistics of the group. The constructor settles which
 * statements belong to each scale, add() takes in one sheet at a time, and cohort() computes the
 * results from the running totals. For the scales only sums and products of scores are kept, so no
 * sheet has to be stored. cohort() leaves the totals as they are, so more sheets can be added
 * after it.
 */
#include "publisher/cohort.h"

#include <algorithm>
#include <cmath>

namespace kav3 {
namespace {

// A negative variant means the general scale, 0 type A and any other value type B. Skipped
// statements belong to no scale.
bool inScale(const StatementInfo& s, const ScaleId& id) {
  if (s.skipped || s.ray != id.ray) return false;
  const int flag = id.variant < 0 ? kFlagGeneral : id.variant == 0 ? kFlagTypeA : kFlagTypeB;
  return (s.typeFlags & flag) != 0;
}

// Takes its values by copy because the median needs them sorted. An empty list returns early with
// n = 0, before the division by n.
Distribution distribution(std::vector<float> values) {
  Distribution d;
  d.n = static_cast<int>(values.size());
  if (values.empty()) return d;
  double sum = 0;
  for (float v : values) {
    sum += v;
    // Bins are ten wide: 37.5 gives floor(3.75) = 3. The clamp keeps a value beyond the last edge
    // in the last bin.
    const int bin = std::clamp(static_cast<int>(std::floor(v / 10.0)), 0, kHistogramBins - 1);
    ++d.histogram[bin];
  }
  d.mean = sum / d.n;
  // The sample deviation divides by n - 1, so a single value leaves `sd` at its default.
  if (d.n >= 2) {
    double squares = 0;
    for (float v : values) squares += (v - d.mean) * (v - d.mean);
    d.sd = std::sqrt(squares / (d.n - 1));
  }
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  // With 10, 20, 30, 40 `mid` is 2, and the median is (20 + 30) / 2 = 25.
  d.median = values.size() % 2 == 1 ? values[mid] : (static_cast<double>(values[mid - 1]) + values[mid]) / 2;
  return d;
}

}  // namespace

// Returns 0 when no ray has a maximum above zero. The strict comparison lets the lowest ray win a
// tie: 60, 80, 80 for rays 1 to 3 gives 2.
int strongestRay(const Figures& figures, Time time) {
  const ChartView view = time == Time::Present ? ChartView::Present : ChartView::Past;
  int best = 0;
  for (int ray = 1; ray <= 7; ++ray) {
    const ChartRow& row = figures.row(ChartFamily::General, view, ray, 0, time);
    if (row.maximum == 0) continue;
    if (best == 0 || row.percent > figures.row(ChartFamily::General, view, best, 0, time).percent) best = ray;
  }
  return best;
}

CohortBuilder::CohortBuilder() {
  std::vector<ScaleId> ids;
  for (int ray = 1; ray <= 7; ++ray) ids.push_back({ray, -1});
  for (int ray = 1; ray <= 7; ++ray) {
    for (int variant = 0; variant < 2; ++variant) ids.push_back({ray, variant});
  }
  for (const ScaleId& id : ids) {
    ScaleSums s;
    s.id = id;
    for (int k = 0; k < kStatementCount; ++k) {
      if (inScale(statements[k], id)) s.statements.push_back(k);
    }
    s.sums.assign(s.statements.size(), 0);
    // A k by k matrix stored row by row: the pair (i, j) is at i * k + j.
    s.products.assign(s.statements.size() * s.statements.size(), 0);
    scales_.push_back(std::move(s));
  }
}

// `figures` must be those computed from `sheet`, since the two are combined here. An incomplete
// sheet still counts in everything before the early return.
void CohortBuilder::add(const AnswerSheet& sheet, const Figures& figures) {
  ++counts_.results;
  for (Time t : {Time::Present, Time::Past}) {
    const int slot = static_cast<int>(t);
    const ChartView view = t == Time::Present ? ChartView::Present : ChartView::Past;
    for (int ray = 1; ray <= 7; ++ray) {
      const ChartRow& row = figures.row(ChartFamily::General, view, ray, 0, t);
      if (row.maximum > 0) percents_[slot][ray].push_back(row.percent);
    }
    const int first = figures.aspirationRanks[0].at(t);
    // The range check also guards the array index; a value outside it is not counted.
    if (first >= 1 && first <= kAspirationCount) ++counts_.firstAspiration[first][slot];
    const int trait = figures.traitRanks[0].at(t);
    if (trait >= 1 && trait <= kTraitCount) ++counts_.firstTrait[trait][slot];
  }
  for (int ray = 1; ray <= 7; ++ray) {
    const ChartRow& now = figures.row(ChartFamily::General, ChartView::Present, ray, 0, Time::Present);
    const ChartRow& then = figures.row(ChartFamily::General, ChartView::Past, ray, 0, Time::Past);
    if (now.maximum == 0) continue;
    changeSums_[ray] += static_cast<double>(now.percent) - then.percent;
    ++changeCounts_[ray];
  }

  const int strongest = strongestRay(figures, Time::Present);
  // Slot 0 collects the sheets without a strongest ray.
  ++counts_.strongest[strongest];
  for (std::size_t q = 0; q < kRayGuessIntros.size(); ++q) {
    const std::optional<int> guess = guessedRay(sheet.introAnswers[kRayGuessIntros[q]]);
    if (!guess || strongest == 0) continue;
    GuessTable& table = counts_.guesses[q];
    ++table.n;
    table.hits += *guess == strongest ? 1 : 0;
    ++table.counts[*guess][strongest];
  }

  // From here on only complete sheets count, which makes `complete` the n that belongs to all the
  // score sums.
  if (!figures.complete) return;
  ++counts_.complete;
  const int firstAnswer = sheet.statementAnswers[0].present;
  bool alike = true;
  bool ends = true;
  for (const AnswerPair& a : sheet.statementAnswers) {
    for (int v : {a.present, a.past}) {
      alike = alike && v == firstAnswer;
      ends = ends && (v == 1 || v == kScaleMax);
    }
  }
  oneAnswer_ += alike ? 1 : 0;
  onlyEnds_ += ends ? 1 : 0;
  for (ScaleSums& s : scales_) {
    const std::size_t k = s.statements.size();
    std::array<int, kStatementCount> scores{};
    for (std::size_t i = 0; i < k; ++i) {
      const int statement = s.statements[i];
      scores[i] = statementScore(sheet.statementAnswers[statement].present, statements[statement].reversed);
      s.sums[i] += scores[i];
    }
    for (std::size_t i = 0; i < k; ++i) {
      // Widened before multiplying; i == j gives the sums of squares that the variances need.
      for (std::size_t j = 0; j < k; ++j) s.products[i * k + j] += std::int64_t{scores[i]} * scores[j];
    }
  }
}

Cohort CohortBuilder::cohort() const {
  Cohort c = counts_;
  for (int t = 0; t < 2; ++t) {
    for (int ray = 1; ray <= 7; ++ray) c.percents[t][ray] = distribution(percents_[t][ray]);
  }
  for (int ray = 1; ray <= 7; ++ray) {
    if (changeCounts_[ray] > 0) c.meanChange[ray] = changeSums_[ray] / changeCounts_[ray];
  }
  const bool enough = c.complete >= kMinCompleteForQuality;
  // With too few complete sheets the quality figures stay unset, though each scale is still listed
  // with its statements.
  if (enough) {
    c.oneAnswer = oneAnswer_;
    c.onlyEnds = onlyEnds_;
  }
  const std::int64_t n = c.complete;
  for (const ScaleSums& s : scales_) {
    ScaleQuality q;
    q.id = s.id;
    q.n = c.complete;
    for (int statement : s.statements) q.statements.push_back(statement + 1);
    const std::size_t k = s.statements.size();
    if (enough && k >= 2) {
      // n^2 times the covariances, exact in integers: the sums are small.
      std::vector<double> cov(k * k);
      for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = 0; j < k; ++j) {
          // n * sum(xy) - sum(x) * sum(y). Scores 1, 3 and 2, 4 from two sheets give 2 * 14 - 4 *
          // 6 = 4, which is n^2 = 4 times the covariance 1. The factor cancels in the ratios
          // below.
          cov[i * k + j] = static_cast<double>(n * s.products[i * k + j] - s.sums[i] * s.sums[j]);
        }
      }
      double total = 0;
      double items = 0;
      std::vector<double> withTotal(k, 0.0);  // each item's covariance with the total
      for (std::size_t i = 0; i < k; ++i) {
        items += cov[i * k + i];
        for (std::size_t j = 0; j < k; ++j) withTotal[i] += cov[i * k + j];
        total += withTotal[i];
      }
      const auto kd = static_cast<double>(k);
      // Cronbach's alpha. Two items with variance 4 and covariance 2 have items = 8 and total =
      // 12, so alpha is 2 * (1 - 8 / 12) = 0.67. It stays unset when the total score does not
      // vary.
      if (total > 0) q.alpha = kd / (kd - 1) * (1 - items / total);
      for (std::size_t i = 0; i < k; ++i) {
        const double item = cov[i * k + i];
        // Variance of the total without this item, so that the item is not correlated with itself.
        // In the same example it is 12 - 2 * 6 + 4 = 4, and the correlation is (6 - 4) / sqrt(4 *
        // 4) = 0.5.
        const double rest = total - 2 * withTotal[i] + item;
        ItemRest r{q.statements[i], std::nullopt};
        // An item or a rest without variance has no correlation, but the item keeps its entry.
        if (item > 0 && rest > 0) r.correlation = (withTotal[i] - item) / std::sqrt(item * rest);
        q.itemRest.push_back(r);
      }
    }
    c.scales.push_back(std::move(q));
  }
  return c;
}

}  // namespace kav3
