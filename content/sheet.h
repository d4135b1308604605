// The user's answer sheet and the small operations on it.
#pragma once

#include <array>
#include <span>
#include <string>

#include "content/content.h"

namespace kav3 {

// Which member of an AnswerPair: the present ("HIEN TAI") or the past ("TRUOC KIA").
enum class Time { Present = 0, Past = 1 };

// 0 always means "no answer".
struct AnswerPair {
  int present = 0;
  int past = 0;

  int& at(Time t) { return t == Time::Present ? present : past; }
  int at(Time t) const { return t == Time::Present ? present : past; }
  friend bool operator==(const AnswerPair&, const AnswerPair&) = default;
};

struct AnswerSheet {
  std::array<std::string, kIntroCount> introAnswers{};             // each at most kMaxAnswerBytes
  std::array<AnswerPair, kStatementCount> statementAnswers{};      // scale values 0..7
  std::array<AnswerPair, kAspirationRankCount> aspirationRanks{};  // aspiration numbers 0..14
  std::array<AnswerPair, kTraitRankCount> traitRanks{};            // trait numbers 0..28
  bool infoMode = false;

  friend bool operator==(const AnswerSheet&, const AnswerSheet&) = default;
};

// A place in the questionnaire: part 1..4, 0-based index within the part, and
// the pass (parts 3 and 4 ask every rank for the present, then for the past).
struct Position {
  int part = 1;
  int index = 0;
  Time time = Time::Present;
  friend bool operator==(const Position&, const Position&) = default;
};

// Empties every answer; infoMode is kept.
void clearSheet(AnswerSheet& sheet);

// True when every answer is present; `pos` is then part 1, index 0, present.
// Otherwise `pos` is the first gap, in the order the interview asks.
bool findFirstUnanswered(const AnswerSheet& sheet, Position& pos);

// Whether `value` stands at time `t` in one of the first `count` ranks.
bool isRankTaken(std::span<const AnswerPair> ranks, int count, int value, Time t);

}  // namespace kav3
