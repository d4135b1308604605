// A cohort of made-up people for the tests of the cohort figures: a level
// per ray, and answers that follow it with noise, the same on every system.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "publisher/cohort.h"

namespace kav3::test {

// A small deterministic generator (splitmix64): the same people on every
// system, which the standard distributions do not promise.
class Generator {
 public:
  explicit Generator(std::uint64_t seed) : state_(seed) {}
  double uniform() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1p-53;
  }
  double normal() {  // Box-Muller
    const double u = 1.0 - uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * uniform());
  }

 private:
  std::uint64_t state_;
};

// The statement whose answers are noise alone: it pulls against its ray.
inline const int kNoiseStatement = [] {
  for (int k = 0; k < kStatementCount; ++k) {
    if (statements[k].ray == 3 && (statements[k].typeFlags & kFlagGeneral) != 0 && statements[k].skipped == 0) return k;
  }
  return -1;
}();

// People with a level per ray; each answer is the level (turned for a
// reversed statement) plus noise, on the 1..7 scale. Complete sheets.
inline std::vector<AnswerSheet> modelCohort(int people, std::uint64_t seed) {
  Generator g(seed);
  std::vector<AnswerSheet> sheets(people);
  for (AnswerSheet& s : sheets) {
    std::array<double, 8> level{};
    for (int r = 1; r <= 7; ++r) level[r] = g.normal();
    for (int i = 0; i < kIntroCount; ++i) s.introAnswers[i] = "a";
    for (int k = 0; k < kStatementCount; ++k) {
      const StatementInfo& info = statements[k];
      for (Time t : {Time::Present, Time::Past}) {
        const double signal = k == kNoiseStatement ? 0.0 : (info.reversed ? 1.5 : -1.5) * level[info.ray];
        const double x = 4.0 + signal + 1.2 * g.normal();
        s.statementAnswers[k].at(t) = static_cast<int>(std::clamp(std::lround(x), 1L, 7L));
      }
    }
    for (int r = 0; r < kAspirationRankCount; ++r) s.aspirationRanks[r] = {r + 1, kAspirationRankCount - r};
    for (int r = 0; r < kTraitRankCount; ++r) s.traitRanks[r] = {r + 1, r + 2};
  }
  return sheets;
}

inline Cohort cohortOf(const std::vector<AnswerSheet>& sheets) {
  CohortBuilder builder;
  for (const AnswerSheet& s : sheets) builder.add(s, computeFigures(s));
  return builder.cohort();
}

// The item scores of one scale, one row per person, as the textbook takes them.
inline std::vector<std::vector<double>> scoreMatrix(const std::vector<AnswerSheet>& sheets, const ScaleQuality& scale) {
  std::vector<std::vector<double>> m;
  for (const AnswerSheet& s : sheets) {
    std::vector<double> row;
    for (int statement : scale.statements) {
      const StatementInfo& info = statements[statement - 1];
      const int a = s.statementAnswers[statement - 1].present;
      row.push_back(info.reversed != 0 ? a - 1 : 7 - a);
    }
    m.push_back(row);
  }
  return m;
}

}  // namespace kav3::test
