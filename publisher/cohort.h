// The figures of a whole run of results, for the publisher's overview page:
// how the rays are spread over the people, how their own guesses compare
// with what was measured, and how well the questionnaire's scales hold
// together on these people (Cronbach's alpha, item-rest correlations,
// answers all alike). Pure computation over the sheets and their Figures.
//
// Memory: a few figures per result (its percentages, for the medians) and,
// per scale, running sums of the answers and of their products, bounded by
// the content; no answer of a person is kept.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "content/content.h"
#include "content/sheet.h"
#include "report/ray_guess.h"
#include "report/scoring.h"

namespace kav3 {

// Below this many complete results the scale figures are not given: they
// would say more about chance than about the scales.
inline constexpr int kMinCompleteForQuality = 10;

inline constexpr int kHistogramBins = 10;  // 0-10, 10-20, ... 90-100 percent

// The ray with the highest percentage in the general chart of `time`, the
// lowest number among equals; 0 when no ray has a maximum.
int strongestRay(const Figures& figures, Time time);

// One percentage over the results that have it (a maximum above 0).
struct Distribution {
  int n = 0;
  double mean = 0;
  std::optional<double> sd;  // sample standard deviation; from 2 results
  double median = 0;
  // Bin b counts percentages from 10b up to below 10(b + 1); the last bin
  // takes 100 too.
  std::array<int, kHistogramBins> histogram{};
};

// A scale: the statements that one chart row of the present counts.
struct ScaleId {
  int ray = 1;       // 1..7
  int variant = -1;  // -1: the ray's general statements; 0 type A, 1 type B
  friend bool operator==(const ScaleId&, const ScaleId&) = default;
};

struct ItemRest {
  int statement = 0;                  // 1..141
  std::optional<double> correlation;  // absent where the item or the rest does not vary
};

struct ScaleQuality {
  ScaleId id;
  std::vector<int> statements;  // 1..141, in content order
  int n = 0;                    // complete results
  // Both absent below kMinCompleteForQuality complete results; alpha also
  // where the scale's total does not vary.
  std::optional<double> alpha;
  std::vector<ItemRest> itemRest;  // empty below kMinCompleteForQuality
};

// Guesses of one intro question against the strongest present ray.
struct GuessTable {
  int n = 0;                                   // results with a guess that names one ray and a strongest ray
  int hits = 0;                                // of those, where the two are the same
  std::array<std::array<int, 8>, 8> counts{};  // [guessed 1..7][measured 1..7]
};

struct Cohort {
  int results = 0;
  int complete = 0;
  // [time][ray 1..7]: the general chart's percentages.
  std::array<std::array<Distribution, 8>, 2> percents{};
  // Present minus past, per ray, over the results that have both; absent
  // where none has.
  std::array<std::optional<double>, 8> meanChange{};
  std::array<int, 8> strongest{};  // [ray]; slot 0: results with no strongest ray
  std::array<GuessTable, kRayGuessIntros.size()> guesses{};
  // How often each item was ranked first: [item][time], items from 1.
  std::array<std::array<int, 2>, kAspirationCount + 1> firstAspiration{};
  std::array<std::array<int, 2>, kTraitCount + 1> firstTrait{};
  // Rays 1..7, then the types 1A, 1B, 2A ... 7B.
  std::vector<ScaleQuality> scales;
  // Of the complete results, how many gave one answer to all 282
  // statement answers, and how many answered only 1 or 7; both absent below
  // kMinCompleteForQuality.
  std::optional<int> oneAnswer;
  std::optional<int> onlyEnds;
};

class CohortBuilder {
 public:
  CohortBuilder();

  // Adds one result; `figures` must be computeFigures(sheet).
  void add(const AnswerSheet& sheet, const Figures& figures);

  Cohort cohort() const;

 private:
  // Running sums of one scale's item scores over the complete results.
  struct ScaleSums {
    ScaleId id;
    std::vector<int> statements;         // 0-based
    std::vector<std::int64_t> sums;      // per item
    std::vector<std::int64_t> products;  // [i * k + j], both i and j
  };

  Cohort counts_;  // everything but the distributions and the scales
  std::array<std::array<std::vector<float>, 8>, 2> percents_;
  std::array<double, 8> changeSums_{};
  std::array<int, 8> changeCounts_{};
  std::vector<ScaleSums> scales_;
  int oneAnswer_ = 0;
  int onlyEnds_ = 0;
};

}  // namespace kav3
