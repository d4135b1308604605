/*
 * Checks summarize against the chart rows and against the written report. expectAgreesWithCharts
 * works the figures out again with its own loops over the rows, and the tests run it on random,
 * tied, half-finished and past-less sheets, adding exact values where the sheet fixes them. The
 * last tests render the text report, cut the summary out with summaryText and flatten it with
 * joined before searching it for phrases. Random sheets come from fixed seeds, so a failing case
 * can be run again.
 */
#include "report/summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "interview/commands.h"
#include "report/literals.h"
#include "report/ray_guess.h"
#include "report/report.h"

namespace kav3 {
namespace {

float present(const Results& r, int ray) {
  return r.row(ChartFamily::General, ChartView::Present, ray, 0, Time::Present).percent;
}
// The difference row is looked up under Time::Present, as summarize does, although it compares
// both times.
float change(const Results& r, int ray) {
  return r.row(ChartFamily::General, ChartView::Difference, ray, 0, Time::Present).percent;
}
// As the charts print it.
std::string shown(float percent) { return percentText(percent); }
double value(float percent) { return std::stod(shown(percent)); }

// Tests start from this filled sheet and then clear the parts whose absence they examine.
AnswerSheet randomSheet(std::uint32_t seed) {
  AnswerSheet sheet;
  RandomGenerator rng(seed);
  randomFill(sheet, rng, Edition::Ascii);
  return sheet;
}

// Whatever the sheet, the summary shows what the charts show: the three
// strongest rays of the present chart, strongest first and equal ones in ray
// order; the largest change of the difference chart; each guess beside its
// ray's row and place.
void expectAgreesWithCharts(const AnswerSheet& sheet) {
  // One Results serves both sides, so a mismatch comes from the summary and not from a second
  // computation.
  const Results r = computeResults(sheet);
  const Summary s = summarize(r, sheet);
  for (std::size_t i = 0; i < s.strongest.size(); ++i) {
    const RayFigure& f = s.strongest[i];
    EXPECT_EQ(shown(f.percent), shown(present(r, f.ray))) << "place " << i;
    for (int ray = 1; ray <= 7; ++ray) {
      // Rays in earlier places may well be stronger, so they are exempt. At place 2 the rays of
      // places 0 and 1 are skipped and the other rays must not outrank the one listed.
      const bool listedBefore = std::any_of(s.strongest.begin(), s.strongest.begin() + static_cast<long>(i),
                                            [&](const RayFigure& g) { return g.ray == ray; });
      if (listedBefore || ray == f.ray) continue;
      // No ray left out is stronger, nor as strong and before it.
      EXPECT_TRUE(value(present(r, ray)) < value(f.percent) ||
                  (value(present(r, ray)) == value(f.percent) && ray > f.ray))
          << "ray " << ray << " beside place " << i << " (ray " << f.ray << ")";
    }
  }
  for (int ray = 1; ray <= 7; ++ray) {
    const double magnitude = std::abs(value(change(r, ray)));
    // Ray 0 claims that nothing changed, so each ray's change must print as zero.
    if (s.largestChange.ray == 0) {
      EXPECT_EQ(magnitude, 0.0) << ray;
    } else {
      EXPECT_EQ(shown(s.largestChange.percent), shown(change(r, s.largestChange.ray)));
      // Equal magnitudes go to the lower ray whatever their signs: with +5.00 for ray 2 and -5.00
      // for ray 6, ray 2 must be the one reported.
      EXPECT_TRUE(magnitude < std::abs(value(s.largestChange.percent)) ||
                  (magnitude == std::abs(value(s.largestChange.percent)) && ray >= s.largestChange.ray))
          << ray;
    }
  }
  // Walks s.guesses in step with the intro answers, moving on only when an answer names a ray. A
  // guess that is missing or out of order therefore shows up at its intro.
  std::size_t g = 0;
  for (int intro : kRayGuessIntros) {
    const auto ray = guessedRay(sheet.introAnswers[static_cast<std::size_t>(intro)]);
    if (!ray) continue;
    // An assertion, since the next line would otherwise index past the end. It leaves this helper,
    // not the calling test.
    ASSERT_LT(g, s.guesses.size());
    const GuessFigure& guess = s.guesses[g++];
    EXPECT_EQ(guess.intro, intro);
    EXPECT_EQ(guess.ray, *ray);
    EXPECT_EQ(shown(guess.percent), shown(present(r, *ray)));
    // The place counts the strictly stronger rays: with 60, 60 and 40 the places are 1, 1 and 3.
    int stronger = 0;
    for (int other = 1; other <= 7; ++other) stronger += value(present(r, other)) > value(guess.percent) ? 1 : 0;
    EXPECT_EQ(guess.place, stronger + 1) << intro;
  }
  // Catches guesses left over that no intro answer accounts for.
  EXPECT_EQ(g, s.guesses.size());
  EXPECT_EQ(s.statements, r.answered);
  EXPECT_EQ(s.complete, r.complete);
}

TEST(SummaryTest, AgreesWithTheChartsOfCompleteSheets) {
  for (std::uint32_t seed : {1u, 7u, 12345u, 99u}) {
    // Failures are reported from inside the helper, so the trace is what tells the seed.
    SCOPED_TRACE(seed);
    expectAgreesWithCharts(randomSheet(seed));
  }
}

TEST(SummaryTest, CompleteSheet) {
  const AnswerSheet sheet = randomSheet(12345);
  const Summary s = summarize(computeResults(sheet), sheet);
  EXPECT_TRUE(s.complete);
  EXPECT_TRUE(s.measured);
  EXPECT_EQ(s.statements, (std::array{141, 141}));
  // The sheet has more aspiration positions than are counted, so a full one gives 13 and not 14.
  EXPECT_EQ(s.aspirations, (std::array{13, 13}));
  EXPECT_EQ(s.traits, (std::array{5, 5}));
  EXPECT_EQ(s.firstAspiration, sheet.aspirationRanks[0].present);
  EXPECT_EQ(s.firstTrait, sheet.traitRanks[0].present);
  // The sample answers guess a ray in each of the six answers.
  EXPECT_EQ(s.guesses.size(), kRayGuessIntros.size());
}

// Every statement answered alike: all rays tie, so they are listed in ray
// order, share the first place, and none changed.
TEST(SummaryTest, TiedRaysKeepTheirOrderAndShareTheirPlace) {
  AnswerSheet sheet;
  fixedFill(sheet, 4, Edition::Ascii);
  const Summary s = summarize(computeResults(sheet), sheet);
  EXPECT_EQ(s.strongest[0].ray, 1);
  EXPECT_EQ(s.strongest[1].ray, 2);
  EXPECT_EQ(s.strongest[2].ray, 3);
  EXPECT_EQ(s.largestChange.ray, 0);
  for (const GuessFigure& g : s.guesses) EXPECT_EQ(g.place, 1) << g.intro;
  expectAgreesWithCharts(sheet);
}

// Without past answers no ray has a maximum, so nothing is measured.
TEST(SummaryTest, SheetWithoutPastAnswers) {
  AnswerSheet sheet = randomSheet(3);
  // Zero stands for an unanswered statement; the present answers stay, hence 141 and 0 below.
  for (AnswerPair& a : sheet.statementAnswers) a.past = 0;
  const Summary s = summarize(computeResults(sheet), sheet);
  EXPECT_EQ(s.statements, (std::array{141, 0}));
  EXPECT_FALSE(s.complete);
  EXPECT_FALSE(s.measured);
  // With every chart at 0.00% the helper still demands rays 1, 2 and 3 as the strongest and place
  // 1 for each guess.
  expectAgreesWithCharts(sheet);
}

TEST(SummaryTest, HalfFinishedSheet) {
  AnswerSheet sheet = randomSheet(5);
  // Statements 0 to 51 keep both their answers, which gives the 52 expected for each time.
  for (int k = 52; k < kStatementCount; ++k) sheet.statementAnswers[static_cast<std::size_t>(k)] = {};
  for (AnswerPair& rank : sheet.aspirationRanks) rank = {};
  for (AnswerPair& rank : sheet.traitRanks) rank = {};
  // A past rank without a present one shows that the two times are counted apart: traits become 0
  // and 1, while firstTrait, which reads the present, stays 0.
  sheet.traitRanks[0].past = 4;
  const Summary s = summarize(computeResults(sheet), sheet);
  EXPECT_EQ(s.statements, (std::array{52, 52}));
  EXPECT_EQ(s.aspirations, (std::array{0, 0}));
  EXPECT_EQ(s.traits, (std::array{0, 1}));
  EXPECT_FALSE(s.complete);
  EXPECT_TRUE(s.measured);
  EXPECT_EQ(s.firstAspiration, 0);
  EXPECT_EQ(s.firstTrait, 0);
  expectAgreesWithCharts(sheet);
}

// The summary's lines in the text report, between its heading and the introduction.
std::string summaryText(const AnswerSheet& sheet) {
  std::ostringstream out;
  const auto writer = makeWriter(OutputFormat::Text, out, Edition::Ascii);
  writeReport(*writer, computeResults(sheet), sheet);
  const std::string report = out.str();
  // Both headings are searched from the start of the report, so the summary has to come before the
  // personal data. If its heading is missing, substr throws and the test fails.
  const std::size_t start = report.find(kSummaryTitle.ascii());
  return report.substr(start, report.find(kPersonalDataTitle.ascii()) - start);
}

// Line breaks become single spaces, so a phrase broken over two lines still matches its literal.
std::string joined(const std::string& text) {
  std::string s = text;
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

TEST(SummaryTest, SaysWhatIsMissingAndHowToGoOn) {
  AnswerSheet sheet = randomSheet(5);
  EXPECT_EQ(joined(summaryText(sheet)).find(kSummaryPartial.ascii()), std::string::npos);
  // Clears one rank for both times, which turns 13 into 12 in each count but leaves the
  // statements, and so the percentages, as they were.
  sheet.aspirationRanks[4] = {};
  const std::string text = joined(summaryText(sheet));
  EXPECT_NE(text.find(kSummaryPartial.ascii()), std::string::npos) << text;
  EXPECT_NE(text.find("Dao tam da xep hang: 12/13 cho HIEN TAI, 12/13 cho TRUOC KIA."), std::string::npos) << text;

  // Adds to the gap made above: without past answers there are no percentages to rank, and without
  // the first rank there is no first aspiration to name.
  for (AnswerPair& a : sheet.statementAnswers) a.past = 0;
  sheet.aspirationRanks[0] = {};
  const std::string unmeasured = joined(summaryText(sheet));
  EXPECT_NE(unmeasured.find(kSummaryNotMeasured.ascii()), std::string::npos) << unmeasured;
  EXPECT_EQ(unmeasured.find(kSummaryStrongest.ascii()), std::string::npos) << unmeasured;
  EXPECT_NE(unmeasured.find(kSummaryFirstAspiration.ascii() + kSummaryNotChosen.ascii()), std::string::npos)
      << unmeasured;
}

// The change is written with its sign and in words, either way.
TEST(SummaryTest, ChangeHasItsSignAndWords) {
  std::array<bool, 2> seen{};  // rose, fell
  for (std::uint32_t seed = 1; seed < 40; ++seed) {
    const AnswerSheet sheet = randomSheet(seed);
    const Summary s = summarize(computeResults(sheet), sheet);
    // No change means no sign to check, so such a sheet counts for neither direction.
    if (s.largestChange.ray == 0) continue;
    const bool rose = s.largestChange.percent > 0;
    seen[rose ? 0 : 1] = true;
    // percentText writes the minus itself, so just the plus is added: ray 3 gives "Cung 3
    // (+16.67%)" or "Cung 3 (-16.67%)".
    const std::string figure = "Cung " + std::to_string(s.largestChange.ray) + " (" + (rose ? "+" : "") +
                               percentText(s.largestChange.percent) + "%)";
    const std::string line = kSummaryChange.ascii() + figure + (rose ? kSummaryRose : kSummaryFell).ascii();
    EXPECT_NE(joined(summaryText(sheet)).find(line), std::string::npos) << seed << ": " << line;
  }
  // Guards against a hollow pass: the seeds must have produced both a rise and a fall.
  EXPECT_EQ(seen, (std::array{true, true}));
}

}  // namespace
}  // namespace kav3
