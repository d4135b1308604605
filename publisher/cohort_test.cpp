/*
 * Checks the cohort figures against an independent calculation and against small cohorts whose
 * results can be worked out by hand. The helpers below recompute alpha and item-rest correlations
 * straight from a matrix of scores, one row per person and one column per item, and the first test
 * compares them with what the cohort reports. The other tests take model sheets, overwrite some
 * answers, ranks or guesses, and check the counts, distributions and absent figures that must
 * follow.
 */
#include "publisher/cohort.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "model_cohort.h"

namespace kav3 {
namespace {

using test::cohortOf;
using test::kNoiseStatement;
using test::modelCohort;
using test::scoreMatrix;

double mean(const std::vector<double>& x) {
  return std::accumulate(x.begin(), x.end(), 0.0) / static_cast<double>(x.size());
}

// Divides by n - 1, so it needs at least two values: one value gives 0 / 0, and for none the
// unsigned size wraps.
double sampleVariance(const std::vector<double>& x) {
  const double m = mean(x);
  double sum = 0;
  for (double v : x) sum += (v - m) * (v - m);
  return sum / static_cast<double>(x.size() - 1);
}

// Uses plain sums of squares and products, since the n - 1 of the covariance and of both
// deviations cancel out. A series that does not vary gives 0 / 0, so callers first make sure that
// a correlation exists.
double pearson(const std::vector<double>& x, const std::vector<double>& y) {
  const double mx = mean(x);
  const double my = mean(y);
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
    syy += (y[i] - my) * (y[i] - my);
  }
  return sxy / std::sqrt(sxx * syy);
}

std::vector<double> column(const std::vector<std::vector<double>>& m, std::size_t j) {
  std::vector<double> c;
  c.reserve(m.size());
  for (const auto& row : m) c.push_back(row[j]);
  return c;
}

// alpha = k / (k - 1) * (1 - sum of item variances / variance of the total).
double textbookAlpha(const std::vector<std::vector<double>>& m) {
  const std::size_t k = m[0].size();
  double items = 0;
  for (std::size_t j = 0; j < k; ++j) items += sampleVariance(column(m, j));
  std::vector<double> total;
  total.reserve(m.size());
  for (const auto& row : m) total.push_back(std::accumulate(row.begin(), row.end(), 0.0));
  const auto kd = static_cast<double>(k);
  return kd / (kd - 1) * (1 - items / sampleVariance(total));
}

// The item's own score is taken out of the total; left in, it would correlate with itself and
// raise the figure.
double textbookItemRest(const std::vector<std::vector<double>>& m, std::size_t j) {
  std::vector<double> rest;
  rest.reserve(m.size());
  for (const auto& row : m) rest.push_back(std::accumulate(row.begin(), row.end(), 0.0) - row[j]);
  return pearson(column(m, j), rest);
}

TEST(CohortTest, AlphaAndItemRestEqualTheTextbookFormulas) {
  const std::vector<AnswerSheet> sheets = modelCohort(300, 7);
  const Cohort c = cohortOf(sheets);
  // 7 rays and 14 types, two for each ray.
  ASSERT_EQ(c.scales.size(), 21U);
  for (const ScaleQuality& scale : c.scales) {
    SCOPED_TRACE(testing::Message() << "ray " << scale.id.ray << " variant " << scale.id.variant);
    const auto m = scoreMatrix(sheets, scale);
    ASSERT_TRUE(scale.alpha);
    EXPECT_NEAR(*scale.alpha, textbookAlpha(m), 1e-9);
    ASSERT_EQ(scale.itemRest.size(), scale.statements.size());
    // Column j of the matrix must be the item of itemRest[j]; the comparison relies on both
    // following the order of scale.statements.
    for (std::size_t j = 0; j < scale.itemRest.size(); ++j) {
      ASSERT_TRUE(scale.itemRest[j].correlation);
      EXPECT_NEAR(*scale.itemRest[j].correlation, textbookItemRest(m, j), 1e-9);
    }
  }
}

TEST(CohortTest, TheModelsStructureShows) {
  const Cohort c = cohortOf(modelCohort(300, 11));
  // A strong level per ray: every scale of more than two items holds
  // together, and only the noise statement falls below 0.1.
  for (const ScaleQuality& scale : c.scales) {
    if (scale.statements.size() > 2) {
      EXPECT_GT(*scale.alpha, 0.7) << scale.id.ray << " " << scale.id.variant;
    }
    for (const ItemRest& r : scale.itemRest) {
      // Comparing two truth values checks both directions: the noise statement must fall below 0.1
      // and no other statement may. The constant is 0-based and r.statement counts from 1, hence
      // the + 1.
      EXPECT_EQ(*r.correlation < 0.1, r.statement == kNoiseStatement + 1) << r.statement << ": " << *r.correlation;
    }
  }
}

TEST(CohortTest, TooFewCompleteResultsGiveNoScaleFigures) {
  std::vector<AnswerSheet> sheets = modelCohort(kMinCompleteForQuality, 3);
  // A single unanswered half makes the last sheet incomplete, which leaves 9 complete results, one
  // short of the minimum of 10.
  sheets.back().statementAnswers[5].past = 0;
  const Cohort c = cohortOf(sheets);
  EXPECT_EQ(c.results, kMinCompleteForQuality);
  EXPECT_EQ(c.complete, kMinCompleteForQuality - 1);
  for (const ScaleQuality& scale : c.scales) {
    EXPECT_FALSE(scale.alpha);
    EXPECT_TRUE(scale.itemRest.empty());
  }
  EXPECT_FALSE(c.oneAnswer);
  EXPECT_FALSE(c.onlyEnds);
  // The incomplete result still counts in the distributions.
  EXPECT_EQ(c.percents[0][1].n, kMinCompleteForQuality);
}

TEST(CohortTest, AnswersAllAlikeAndOnlyTheEnds) {
  // Twelve sheets keep the cohort above the minimum, so both counts are present. Sheet 0 (all 4)
  // counts only as one answer, sheet 2 (1 and 7 mixed) only as ends, and sheet 1 (all 7) as both:
  // 2 and 2.
  std::vector<AnswerSheet> sheets = modelCohort(12, 5);
  for (AnswerPair& a : sheets[0].statementAnswers) a = {4, 4};
  for (AnswerPair& a : sheets[1].statementAnswers) a = {7, 7};
  for (std::size_t k = 0; k < sheets[2].statementAnswers.size(); ++k)
    sheets[2].statementAnswers[k] = {1, k % 2 ? 1 : 7};
  const Cohort c = cohortOf(sheets);
  EXPECT_EQ(c.oneAnswer, 2);
  EXPECT_EQ(c.onlyEnds, 2);
}

TEST(CohortTest, DistributionsStrongestRaysGuessesAndFirstRanks) {
  // Three sheets whose ray 2 answers alone are "entirely true".
  std::vector<AnswerSheet> sheets = modelCohort(3, 1);
  for (AnswerSheet& s : sheets) {
    for (int k = 0; k < kStatementCount; ++k) {
      // A reversed statement scores 8 - a, so its 7 is worth the same as a plain 1. Ray 2 thus
      // stands at 100 % in the present, and the 4s put it at 50 % in the past.
      const int a = statements[k].ray == 2 ? (statements[k].reversed ? 7 : 1) : 4;
      s.statementAnswers[k] = {a, 4};
    }
  }
  sheets[0].introAnswers[kRayGuessIntros[1]] = "Cung 2";
  sheets[1].introAnswers[kRayGuessIntros[1]] = "5";
  sheets[2].introAnswers[kRayGuessIntros[1]] = "2 hoac 6";  // names two rays: no guess
  sheets[2].aspirationRanks[0].present = 9;
  const Cohort c = cohortOf(sheets);

  EXPECT_EQ(c.strongest[2], 3);
  const Distribution& ray2 = c.percents[0][2];
  EXPECT_EQ(ray2.n, 3);
  EXPECT_DOUBLE_EQ(ray2.mean, 100.0);
  EXPECT_DOUBLE_EQ(*ray2.sd, 0.0);
  EXPECT_DOUBLE_EQ(ray2.median, 100.0);
  EXPECT_EQ(ray2.histogram[kHistogramBins - 1], 3);
  EXPECT_EQ(c.percents[1][2].histogram[5], 3);  // 50 % in the past
  EXPECT_DOUBLE_EQ(*c.meanChange[2], 50.0);

  const GuessTable& soul = c.guesses[1];
  EXPECT_EQ(soul.n, 2);
  EXPECT_EQ(soul.hits, 1);
  EXPECT_EQ(soul.counts[2][2], 1);
  // Guessed ray first, measured ray second: the answer "5" is a miss against the measured ray 2.
  EXPECT_EQ(soul.counts[5][2], 1);
  EXPECT_EQ(c.guesses[0].n, 0);

  EXPECT_EQ(c.firstAspiration[1][0], 2);
  EXPECT_EQ(c.firstAspiration[9][0], 1);
  EXPECT_EQ(c.firstAspiration[kAspirationRankCount][1], 3);
  EXPECT_EQ(c.firstTrait[1][0], 3);
  EXPECT_EQ(c.firstTrait[2][1], 3);
}

TEST(CohortTest, MedianAndSpreadOfAnEvenCount) {
  std::vector<AnswerSheet> sheets = modelCohort(4, 2);
  const std::array<int, 4> answers = {1, 3, 4, 7};  // ray 1 at 100, 66.67, 50 and 0 %
  for (std::size_t p = 0; p < sheets.size(); ++p) {
    for (int k = 0; k < kStatementCount; ++k) {
      const int a = statements[k].reversed ? 8 - answers[p] : answers[p];
      sheets[p].statementAnswers[k] = {a, a};
    }
  }
  const Distribution d = cohortOf(sheets).percents[0][1];
  // Of the sorted 0, 50, 66.67 and 100 the middle two average 58.33. The tolerance leaves room for
  // percentages held as float.
  EXPECT_NEAR(d.median, (200.0 / 3 + 50) / 2, 1e-4);
  EXPECT_NEAR(d.mean, (100 + 200.0 / 3 + 50) / 4, 1e-4);
  EXPECT_NEAR(*d.sd, 41.667, 1e-3);
  // 0 falls in bin 0, 50 in bin 5 because a bin includes its lower bound, 66.67 in bin 6, and 100
  // in the last bin.
  EXPECT_EQ(d.histogram, (std::array<int, kHistogramBins>{1, 0, 0, 0, 0, 1, 1, 0, 0, 1}));
}

}  // namespace
}  // namespace kav3
