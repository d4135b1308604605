/*
 * Turns the computed results and the answer sheet into the figures of the summary. summarize reads
 * chart rows through rayRow and compares their percentages through shown, as whole hundredths, so
 * the ranking, the largest change and the places of the guesses follow the printed digits, while
 * the unrounded float is what gets stored. The sheet supplies just the intro answers, so it must
 * be the one the results were computed from.
 */
#include "report/summary.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

#include "report/ray_guess.h"

namespace kav3 {
namespace {

// A percentage in hundredths as the report prints it ("-16.67" is -1667).
long long shown(float percent) {
  // Without its point "-0.50" reads "-050", which parses to -50, so the sign and the order of
  // values survive.
  std::string digits = percentText(percent);
  std::erase(digits, '.');
  return std::stoll(digits);
}

const ChartRow& rayRow(const Results& results, ChartView view, int ray) {
  return results.row(ChartFamily::General, view, ray, 0, Time::Present);
}

// Ranks from `positions` on are left out of the count, even when filled.
template <std::size_t N>
int chosen(const std::array<AnswerPair, N>& ranks, std::size_t positions, Time t) {
  int n = 0;
  for (std::size_t r = 0; r < positions; ++r) n += ranks[r].at(t) >= 1 ? 1 : 0;
  return n;
}

}  // namespace

Summary summarize(const Results& results, const AnswerSheet& sheet) {
  Summary s;
  s.statements = results.answered;
  for (Time t : {Time::Present, Time::Past}) {
    const auto i = static_cast<std::size_t>(t);
    s.aspirations[i] = chosen(results.aspirationRanks, kAspirationRankCount, t);
    s.traits[i] = chosen(results.traitRanks, kTraitRankCount, t);
  }
  s.complete = results.complete;

  std::array<int, 7> rays{};
  std::iota(rays.begin(), rays.end(), 1);
  const auto present = [&](int ray) { return shown(rayRow(results, ChartView::Present, ray).percent); };
  s.measured = std::any_of(rays.begin(), rays.end(),
                           [&](int ray) { return rayRow(results, ChartView::Present, ray).maximum > 0; });
  std::array<int, 7> order = rays;
  // A stable sort keeps tied rays in ascending order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return present(a) > present(b); });
  for (std::size_t i = 0; i < s.strongest.size(); ++i) {
    s.strongest[i] = {order[i], rayRow(results, ChartView::Present, order[i]).percent};
  }

  long long largest = 0;
  for (int ray : rays) {
    const float change = rayRow(results, ChartView::Difference, ray).percent;
    // Strictly greater: the first ray wins a tie, and changes printed as zero leave ray 0.
    if (std::abs(shown(change)) > largest) {
      largest = std::abs(shown(change));
      s.largestChange = {ray, change};
    }
  }

  for (int intro : kRayGuessIntros) {
    const std::optional<int> ray = guessedRay(sheet.introAnswers[static_cast<std::size_t>(intro)]);
    if (!ray) continue;
    const int stronger =
        static_cast<int>(std::count_if(rays.begin(), rays.end(), [&](int r) { return present(r) > present(*ray); }));
    s.guesses.push_back({intro, *ray, rayRow(results, ChartView::Present, *ray).percent, stronger + 1});
  }

  s.firstAspiration = results.aspirationRanks[0].present;
  s.firstTrait = results.traitRanks[0].present;
  return s;
}

}  // namespace kav3
