/*
 * Answers questions about a sheet by linear scans in which 0, or an empty string for an intro
 * answer, counts as unanswered. The gap search and the duplicate check only read the sheet.
 */
#include "content/sheet.h"

namespace kav3 {

void clearSheet(AnswerSheet& sheet) {
  for (auto& a : sheet.introAnswers) a.clear();
  sheet.statementAnswers.fill({});
  sheet.aspirationRanks.fill({});
  sheet.traitRanks.fill({});
}

namespace {

// Writes `pos` only when a gap is found, so chained calls leave the first hit intact.
bool firstGapInRanks(std::span<const AnswerPair> ranks, int part, Time t, Position& pos) {
  for (int i = 0; i < static_cast<int>(ranks.size()); ++i) {
    if (ranks[i].at(t) == 0) {
      pos = {part, i, t};
      return true;
    }
  }
  return false;
}

}  // namespace

bool findFirstUnanswered(const AnswerSheet& sheet, Position& pos) {
  for (int i = 0; i < kIntroCount; ++i) {
    if (sheet.introAnswers[i].empty()) {
      pos = {1, i, Time::Present};
      return false;
    }
  }
  for (int i = 0; i < kStatementCount; ++i) {
    const AnswerPair& p = sheet.statementAnswers[i];
    if (p.present == 0 || p.past == 0) {
      pos = {2, i, Time::Present};
      return false;
    }
  }
  // Short-circuiting keeps the asking order: a gap in the last present rank is reported before one
  // in the first past rank.
  if (firstGapInRanks(sheet.aspirationRanks, 3, Time::Present, pos) ||
      firstGapInRanks(sheet.aspirationRanks, 3, Time::Past, pos) ||
      firstGapInRanks(sheet.traitRanks, 4, Time::Present, pos) ||
      firstGapInRanks(sheet.traitRanks, 4, Time::Past, pos)) {
    return false;
  }
  pos = {};
  return true;
}

// A `value` of 0 matches a rank still empty.
bool isRankTaken(std::span<const AnswerPair> ranks, int count, int value, Time t) {
  for (int i = 0; i < count && i < static_cast<int>(ranks.size()); ++i) {
    if (ranks[i].at(t) == value) return true;
  }
  return false;
}

}  // namespace kav3
