/*
 * Checks the scoring functions on answer sheets and tallies whose results can be worked out by
 * hand or from one another. The first group calls the steps one at a time: a sheet goes through
 * scoreSheet, the tallies optionally through addLineSums, and chartFigure and chartPercent turn
 * them into the numbers of a row. The second group mostly runs computeResults as a whole and
 * compares its charts, counts and rankings with each other and with the sheet. Sheets are filled
 * by fixedFill or randomFill, or start empty with a few answers set, so that a wrong sum can be
 * traced to them.
 */
#include "report/scoring.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/format.h"
#include "interview/commands.h"

namespace kav3 {
namespace {

AnswerSheet completeSheet(int value) {
  AnswerSheet sheet;
  fixedFill(sheet, value, Edition::Ascii);
  return sheet;
}

TEST(ScoringTest, StatementScoreRunsBothWaysOverTheScale) {
  struct Case {
    int answer, reversed, score;
  } cases[] = {{1, 0, 6}, {4, 0, 3}, {7, 0, 0}, {1, 1, 0}, {4, 1, 3}, {7, 1, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(statementScore(c.answer, c.reversed), c.score) << c.answer << " reversed " << c.reversed;
  }
}

// Every statement that is not skipped adds 6 to the maximum of its ray, in
// the total and in each of its types.
TEST(ScoringTest, CompleteSheetMaximaPerRay) {
  // Slot 0 is never written below, and the comparison includes it, so a score that strayed into
  // ray 0 would show.
  RayTally expected[8] = {};
  for (const StatementInfo& s : statements) {
    if (s.skipped) continue;
    RayTally& t = expected[s.ray];
    // A statement flagged general and A gives 6 to each of those two fields but 6, not 12, to the
    // total.
    t.typeA += (s.typeFlags & kFlagTypeA) ? 6 : 0;
    t.typeB += (s.typeFlags & kFlagTypeB) ? 6 : 0;
    t.general += (s.typeFlags & kFlagGeneral) ? 6 : 0;
    t.total += 6;
  }
  // The value 4 has no bearing here: each past answer other than 0 adds 6 to the maximum, whatever
  // it scores.
  const RayScores scores = scoreSheet(completeSheet(4));
  for (int ray = 0; ray <= 7; ++ray) EXPECT_EQ(scores.maximum[ray], expected[ray]) << "ray " << ray;
}

TEST(ScoringTest, EntirelyTrueScoresFullExceptTheReversedStatement) {
  const RayScores scores = scoreSheet(completeSheet(1));
  // The expectations below rest on index 108, statement 109, being reversed: answer 1 becomes 8 -
  // 1 = 7 and scores 7 - 7 = 0. If the table changes there, the test stops here.
  ASSERT_EQ(statements[108].ray, 7);
  ASSERT_EQ(statements[108].reversed, 1);
  // A plain answer of 1 scores 7 - 1 = 6, the full amount, so a reversed statement in one of these
  // rays would break the equality.
  for (int ray = 1; ray <= 6; ++ray) {
    EXPECT_EQ(scores.present[ray], scores.maximum[ray]) << "ray " << ray;
    EXPECT_EQ(scores.past[ray], scores.maximum[ray]) << "ray " << ray;
  }
  // Statement 109 (ray 7, general) scores 0 instead of 6.
  EXPECT_EQ(scores.present[7].general, scores.maximum[7].general - 6);
  EXPECT_EQ(scores.present[7].total, scores.maximum[7].total - 6);
  EXPECT_EQ(scores.present[7].typeA, scores.maximum[7].typeA);
}

TEST(ScoringTest, SkippedStatementsScoreNothingButAreCounted) {
  AnswerSheet sheet;
  ASSERT_EQ(statements[96].skipped, 1);
  ASSERT_EQ(statements[97].skipped, 1);
  // These are the sheet's only answers, so a tally that isn't zero must come from a skipped
  // statement. Differing values keep the two apart in the counts.
  sheet.statementAnswers[96] = {1, 1};
  sheet.statementAnswers[97] = {2, 3};
  const RayScores scores = scoreSheet(sheet);
  for (int ray = 1; ray <= 7; ++ray) {
    EXPECT_EQ(scores.present[ray], RayTally{});
    EXPECT_EQ(scores.past[ray], RayTally{});
    EXPECT_EQ(scores.maximum[ray], RayTally{});
  }
  const ResponseCounts counts = countResponses(sheet);
  EXPECT_EQ(counts.at(1, 0, Time::Present), 1);
  EXPECT_EQ(counts.at(1, statements[96].ray, Time::Past), 1);
  EXPECT_EQ(counts.at(3, statements[97].ray, Time::Past), 1);
  // Unanswered statements are counted under value 0, which leaves 141 - 2 = 139 here.
  EXPECT_EQ(counts.at(0, 0, Time::Present), kStatementCount - 2);
}

TEST(ScoringTest, PresentWithoutPastAddsNoMaximum) {
  // Statement 1 is ray 3, type A.
  AnswerSheet sheet;
  // The pair is present, then past. The maximum grows only with a past answer, so the 6 points
  // scored in the present have nothing to be measured against.
  sheet.statementAnswers[0] = {1, 0};
  RayScores scores = scoreSheet(sheet);
  EXPECT_EQ(scores.present[3], (RayTally{6, 0, 0, 6}));
  EXPECT_EQ(scores.maximum[3], RayTally{});
  const ChartFigure figure = chartFigure(scores, ChartFamily::Types, ChartView::Present, 3, 0, Time::Present);
  EXPECT_EQ(figure, (ChartFigure{6, 0}));
  // A maximum of 0 gives 0 percent instead of a division by zero, even though the value is 6.
  EXPECT_EQ(chartPercent(figure.value, figure.maximum), 0.0f);

  // With one past answer on another type-A statement of ray 3 the present
  // share goes above 100: results shown before the past is complete.
  int other = -1;
  // Looks for a partner in the table, starting after the statement already used. The flags must
  // equal type A exactly, so that no other field changes with it.
  for (int k = 1; k < kStatementCount && other < 0; ++k) {
    if (statements[k].ray == 3 && statements[k].typeFlags == kFlagTypeA && !statements[k].skipped) other = k;
  }
  ASSERT_GE(other, 0);
  // The present adds another 6 and reaches 12. The past answer 7 scores 0 but still brings its
  // maximum of 6, and 12 / 6 is 200 percent.
  sheet.statementAnswers[other] = {1, 7};
  scores = scoreSheet(sheet);
  EXPECT_FLOAT_EQ(chartPercent(scores.present[3].typeA, scores.maximum[3].typeA), 200.0f);
}

TEST(ScoringTest, EmptySheetGivesZeroEverywhere) {
  RayScores scores = scoreSheet(AnswerSheet{});
  addLineSums(scores);
  for (int ray = 1; ray <= 7; ++ray) {
    for (ChartView view : {ChartView::Present, ChartView::Combined, ChartView::Difference}) {
      const ChartFigure f = chartFigure(scores, ChartFamily::General, view, ray, 0, Time::Present);
      EXPECT_EQ(f, ChartFigure{});
      EXPECT_EQ(chartPercent(f.value, f.maximum), 0.0f);
    }
  }
}

TEST(ScoringTest, LineSumsFoldTotalsOnly) {
  RayScores scores;
  // Distinct totals 10 to 70 show which rays were added: 10 + 30 + 50 + 70 = 160 for the hard line
  // and 20 + 40 + 60 = 120 for the soft one.
  for (int ray = 1; ray <= 7; ++ray) scores.present[ray] = {ray, ray, ray, 10 * ray};
  addLineSums(scores);
  EXPECT_EQ(scores.present[1], (RayTally{1, 1, 1, 160}));
  EXPECT_EQ(scores.present[2], (RayTally{2, 2, 2, 120}));
  // Rays 3 to 7 keep their own totals after the fold, which is why a second call would add them
  // again.
  EXPECT_EQ(scores.present[3].total, 30);
}

TEST(ScoringTest, ChartFigurePicksFieldAndView) {
  RayScores scores;
  // The tens digit tells the table (1 present, 2 past, 3 maximum) and the units digit the field (1
  // A, 2 B, 3 general, 4 total), so a wrong pick can be read from the number. Combined for Lines,
  // for instance, is 14 + 24 = 38 over 2 x 34 = 68.
  scores.present[2] = {11, 12, 13, 14};
  scores.past[2] = {21, 22, 23, 24};
  scores.maximum[2] = {31, 32, 33, 34};
  struct Case {
    ChartFamily family;
    ChartView view;
    int variant;
    Time time;
    ChartFigure expected;
  } cases[] = {
      {ChartFamily::General, ChartView::Present, 0, Time::Present, {13, 33}},
      {ChartFamily::General, ChartView::Past, 0, Time::Present, {23, 33}},
      {ChartFamily::General, ChartView::Combined, 0, Time::Present, {36, 66}},
      {ChartFamily::Types, ChartView::Compared, 0, Time::Past, {21, 31}},
      {ChartFamily::Types, ChartView::Compared, 1, Time::Present, {12, 32}},
      {ChartFamily::Types, ChartView::Difference, 1, Time::Present, {-10, 32}},
      {ChartFamily::Lines, ChartView::Combined, 0, Time::Present, {38, 68}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(chartFigure(scores, c.family, c.view, 2, c.variant, c.time), c.expected)
        << static_cast<int>(c.family) << "/" << static_cast<int>(c.view) << "/" << c.variant;
  }
}

TEST(ScoringTest, ChartPercentKeepsItsSinglePrecisionQuotient) {
  // Exact arithmetic gives 105 and 57.99..; the float quotient lands the
  // other side of the integer, and the bar length follows it.
  EXPECT_EQ(static_cast<int>(chartPercent(21, 20)), 104);
  // As a float 0.58 is slightly too small and the product is about 57.9999983, but narrowing that
  // to float rounds it up to 58. Without the last narrowing the cast would give 57.
  EXPECT_EQ(static_cast<int>(chartPercent(29, 50)), 58);
  EXPECT_EQ(static_cast<int>(chartPercent(-29, 50)), -58);
  EXPECT_EQ(chartPercent(5, 0), 0.0f);
  EXPECT_FLOAT_EQ(chartPercent(38, 54), 70.370369f);
}

TEST(ScoringTest, ResponseCountsAddUpPerTime) {
  AnswerSheet sheet;
  RandomGenerator rng(7);
  randomFill(sheet, rng, Edition::Ascii);
  // The fill answers everything, so this one gap must be the only count under value 0, and only in
  // the past.
  sheet.statementAnswers[5].past = 0;
  const ResponseCounts counts = countResponses(sheet);
  for (Time t : {Time::Present, Time::Past}) {
    int all = 0;
    for (int v = 0; v <= kScaleMax; ++v) {
      int rays = 0;
      for (int ray = 1; ray <= 7; ++ray) rays += counts.at(v, ray, t);
      // Each answer is counted once in its ray's column and once in column 0, skipped statements
      // included, so the seven rays must add up to column 0 for every value.
      EXPECT_EQ(rays, counts.at(v, 0, t)) << "value " << v;
      all += counts.at(v, 0, t);
    }
    EXPECT_EQ(all, kStatementCount);
  }
  EXPECT_EQ(counts.at(0, 0, Time::Past), 1);
  EXPECT_EQ(counts.at(0, 0, Time::Present), 0);
}

TEST(ScoringTest, InferredLastAspiration) {
  // Sets past ranks from the front and leaves the others 0. The index isn't checked, so a list may
  // hold at most the 13 stored ranks.
  auto withRanks = [](std::initializer_list<int> ranks) {
    AnswerSheet sheet;
    int i = 0;
    for (int r : ranks) sheet.aspirationRanks[i++].past = r;
    return sheet;
  };
  // Sums behind the cases: 105 - 99 = 6; 105 - 0 is above 14, so 0; 105 - 102 = 3, in range
  // although two are missing; 105 - 78 = 27, so 0; 105 - 182 is negative, so 0.
  struct Case {
    const char* name;
    AnswerSheet sheet;
    int expected;
  } cases[] = {
      {"all but 6", withRanks({1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}), 6},
      {"none chosen", withRanks({}), 0},
      {"1 and 2 left out", withRanks({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}), 3},
      {"13 and 14 left out", withRanks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 0},
      {"repeated ranks", withRanks({14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14}), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(inferredLastAspiration(c.sheet, Time::Past), c.expected) << c.name;
    // No present rank is set, so 105 remains and gives 0; past ranks must not leak into the other
    // time.
    EXPECT_EQ(inferredLastAspiration(c.sheet, Time::Present), 0) << c.name;
  }
}

// Sheets the invariants below must hold for: complete ones, and one whose
// missing past answer leaves a present above its maximum.
std::vector<std::pair<std::string, AnswerSheet>> invariantSheets() {
  std::vector<std::pair<std::string, AnswerSheet>> sheets;
  for (int value : {1, 4, 7}) {
    AnswerSheet sheet;
    fixedFill(sheet, value, Edition::Ascii);
    sheets.emplace_back("fixed " + std::to_string(value), sheet);
  }
  for (unsigned seed : {3u, 12345u}) {
    AnswerSheet sheet;
    RandomGenerator rng(seed);
    randomFill(sheet, rng, Edition::Ascii);
    sheets.emplace_back("random " + std::to_string(seed), sheet);
  }
  // Must follow the loop, since it alters the last random sheet. Its rankings stay complete, which
  // the ranking checks further down depend on.
  sheets.back().second.statementAnswers[10].past = 0;
  sheets.back().first += " without one past answer";
  return sheets;
}

TEST(ScoringResultsTest, ChartViewsAgreeWithEachOther) {
  for (const auto& [name, sheet] : invariantSheets()) {
    SCOPED_TRACE(name);
    const Results results = computeResults(sheet);
    for (ChartFamily family : {ChartFamily::General, ChartFamily::Types, ChartFamily::Lines}) {
      for (int ray = 1; ray <= (family == ChartFamily::Lines ? 2 : 7); ++ray) {
        for (int variant = 0; variant < (family == ChartFamily::Types ? 2 : 1); ++variant) {
          SCOPED_TRACE(testing::Message()
                       << "family " << static_cast<int>(family) << " ray " << ray << " variant " << variant);
          // The default time matters only for Compared; the other views keep a single slot and
          // ignore it.
          auto row = [&](ChartView view, Time t = Time::Present) { return results.row(family, view, ray, variant, t); };
          const ChartRow present = row(ChartView::Present);
          const ChartRow past = row(ChartView::Past);
          EXPECT_GT(present.maximum, 0);
          EXPECT_EQ(past.maximum, present.maximum);
          EXPECT_EQ(row(ChartView::Combined).value, present.value + past.value);
          EXPECT_EQ(row(ChartView::Combined).maximum, 2 * present.maximum);
          EXPECT_EQ(row(ChartView::Difference).value, present.value - past.value);
          EXPECT_EQ(row(ChartView::Difference).maximum, present.maximum);
          // Whole rows are compared, percentage included, because the Compared rows are copies of
          // the Present and Past ones.
          EXPECT_EQ(row(ChartView::Compared, Time::Present), present);
          EXPECT_EQ(row(ChartView::Compared, Time::Past), past);
          for (int view = 0; view < kChartViewCount; ++view) {
            const ChartRow r = row(static_cast<ChartView>(view));
            // The percentage carries single-precision rounding while the expected value is
            // computed in double, hence a tolerance instead of equality.
            EXPECT_NEAR(r.percent, 100.0 * r.value / r.maximum, 1e-4) << "view " << view;
          }
        }
      }
    }
  }
}

TEST(ScoringResultsTest, MiddleAnswerScoresHalfOfEveryMaximum) {
  // Answer 4 scores 3 of 6 on plain and reversed statements alike.
  AnswerSheet sheet;
  fixedFill(sheet, 4, Edition::Ascii);
  const Results results = computeResults(sheet);
  for (ChartFamily family : {ChartFamily::General, ChartFamily::Types, ChartFamily::Lines}) {
    for (int ray = 1; ray <= (family == ChartFamily::Lines ? 2 : 7); ++ray) {
      // Only Types has a second variant. For the other families row() maps variant 1 to slot 0, so
      // the same row is simply checked twice.
      for (int variant = 0; variant < 2; ++variant) {
        for (ChartView view : {ChartView::Present, ChartView::Past}) {
          const ChartRow r = results.row(family, view, ray, variant, Time::Present);
          EXPECT_EQ(2 * r.value, r.maximum) << static_cast<int>(family) << " ray " << ray << " variant " << variant;
          // Exact equality is fine here, since 0.5 and 50 have no rounding error in binary.
          EXPECT_EQ(r.percent, 50.0f);
        }
      }
    }
  }
  // 486 is 81 statements of 6 points and 348 is 58. Together they make 139, the 141 statements
  // less the two skipped ones.
  EXPECT_EQ(results.row(ChartFamily::Lines, ChartView::Present, 1, 0, Time::Present).maximum, 486);
  EXPECT_EQ(results.row(ChartFamily::Lines, ChartView::Present, 2, 0, Time::Present).maximum, 348);
}

TEST(ScoringResultsTest, ResponseSharesAndRankingsHoldTogether) {
  for (const auto& [name, sheet] : invariantSheets()) {
    SCOPED_TRACE(name);
    const Results results = computeResults(sheet);
    for (Time t : {Time::Present, Time::Past}) {
      const int slot = static_cast<int>(t);
      int given = 0;
      for (int v = 1; v <= kScaleMax; ++v) {
        given += results.responses.at(v, 0, t);
        // The divisor stays at 141 even for the sheet with a gap, so its past shares add up to
        // less than 100.
        EXPECT_NEAR(results.responsePercents[v][slot], 100.0 * results.responses.at(v, 0, t) / kStatementCount, 1e-4);
      }
      EXPECT_EQ(given, results.answered[slot]);
      // Complete sheets rank each aspiration once, and five different traits.
      std::set<int> aspirationsRanked, traitsRanked;
      for (const AnswerPair& a : results.aspirationRanks) aspirationsRanked.insert(a.at(t));
      for (const AnswerPair& a : results.traitRanks) traitsRanked.insert(a.at(t));
      // Fourteen distinct numbers with 1 as the lowest and 14 as the highest can only be each
      // aspiration once, the inferred last rank included.
      EXPECT_EQ(aspirationsRanked.size(), static_cast<std::size_t>(kAspirationCount));
      EXPECT_EQ(*aspirationsRanked.begin(), 1);
      EXPECT_EQ(*aspirationsRanked.rbegin(), kAspirationCount);
      EXPECT_EQ(traitsRanked.size(), static_cast<std::size_t>(kTraitRankCount));
      EXPECT_GE(*traitsRanked.begin(), 1);
      EXPECT_LE(*traitsRanked.rbegin(), kTraitCount);
    }
  }
}

TEST(ScoringResultsTest, CountsRanksAndCompleteness) {
  AnswerSheet sheet;
  fixedFill(sheet, 4, Edition::Ascii);
  Results results = computeResults(sheet);
  EXPECT_TRUE(results.complete);
  // Slot 0 is the present and slot 1 the past. Skipped statements count as answered too, hence 141
  // and not 139.
  EXPECT_EQ(results.answered, (std::array<int, 2>{141, 141}));
  EXPECT_EQ(results.responses.at(4, 0, Time::Past), 141);
  EXPECT_EQ(results.responsePercents[4][1], 100.0);
  EXPECT_EQ(results.aspirationRanks[0], (AnswerPair{14, 1}));
  // The fill leaves aspiration 1 out of the present and 14 out of the past.
  EXPECT_EQ(results.aspirationRanks[13], (AnswerPair{1, 14}));
  EXPECT_EQ(results.traitRanks, sheet.traitRanks);

  sheet.statementAnswers[0].present = 0;
  sheet.aspirationRanks[2].past = 0;
  // Results holds its own copies and doesn't follow later changes to the sheet, so it has to be
  // computed again.
  results = computeResults(sheet);
  EXPECT_FALSE(results.complete);
  EXPECT_EQ(results.answered, (std::array<int, 2>{140, 141}));
  EXPECT_EQ(results.aspirationRanks[13].past, 0);  // 14 + 3 left out: no single aspiration
}

TEST(ScoringResultsTest, PercentTextPrintsLikeTwoDecimals) {
  // Every percentage a chart can show: maxima are multiples of 6 up to the
  // doubled hard line (972), values run from -972 to 2 x 972.
  for (int maximum = 6; maximum <= 972; maximum += 6) {
    for (int value = -972; value <= 1944; ++value) {
      const float p = chartPercent(value, maximum);
      // percentText builds its digits from whole hundredths, so the printf form serves as an
      // independent reference. The sweep makes over 470,000 comparisons, and ASSERT ends it at the
      // first mismatch.
      ASSERT_EQ(percentText(p), strprintf("%.2f", static_cast<double>(p))) << value << "/" << maximum;
    }
  }
  EXPECT_EQ(percentText(0.0f), "0.00");
  EXPECT_EQ(percentText(chartPercent(-6, 36)), "-16.67");
}

}  // namespace
}  // namespace kav3
