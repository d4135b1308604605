// The figures of the summary that leads the report, taken from the same
// Results the charts and rankings print, so the two cannot disagree.
// Percentages are compared as the charts print them (two decimals): rays
// the reader sees as equal are equal here too, and keep their ray order.
#pragma once

#include <array>
#include <vector>

#include "content/sheet.h"
#include "report/scoring.h"

namespace kav3 {

// A ray and a percentage of it, as one row of the ray charts shows them.
struct RayFigure {
  int ray = 0;
  float percent = 0.0f;
  friend bool operator==(const RayFigure&, const RayFigure&) = default;
};

// One of the person's guesses that names a single ray, beside that ray's
// present percentage and its place among the seven (1: the strongest;
// rays of equal percentage share a place).
struct GuessFigure {
  int intro = 0;  // the intro answer (0-based) that holds the guess
  int ray = 0;
  float percent = 0.0f;
  int place = 0;
  friend bool operator==(const GuessFigure&, const GuessFigure&) = default;
};

struct Summary {
  // Answered, per time (present, past): statements of 141, aspiration
  // ranks of 13 (the fourteenth is inferred) and trait ranks of 5.
  std::array<int, 2> statements{};
  std::array<int, 2> aspirations{};
  std::array<int, 2> traits{};
  // Nothing is missing, the intro answers included.
  bool complete = false;
  // Some ray has a percentage: only statements answered for the past count
  // towards the maxima, so without them every chart shows 0.00%.
  bool measured = false;
  // The three rays of the highest present percentage, strongest first.
  std::array<RayFigure, 3> strongest{};
  // The ray of the difference chart's largest magnitude, with its signed
  // percentage; ray 0 when no ray changed.
  RayFigure largestChange;
  // In the order of the intro answers.
  std::vector<GuessFigure> guesses;
  // Aspiration and trait numbers ranked first for the present; 0: none.
  int firstAspiration = 0;
  int firstTrait = 0;
};

Summary summarize(const Results& results, const AnswerSheet& sheet);

}  // namespace kav3
