// The fixed questionnaire: counts, the content tables and the answer scale.
// Every table is read-only and built into the program; no content file is read.
// Every text has both editions (with and without diacritics, common/text.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/text.h"

namespace kav3 {

inline constexpr int kIntroCount = 27;
inline constexpr int kStatementCount = 141;
inline constexpr int kAspirationCount = 14;
inline constexpr int kAspirationRankCount = 13;
inline constexpr int kTraitCount = 28;
inline constexpr int kTraitRankCount = 5;
inline constexpr int kScaleMax = 7;

// Longest answer the sheet stores, in bytes.
inline constexpr std::size_t kMaxAnswerBytes = 509;

// Release date: the first line of every save file and the first piece of the
// mail body, where it is data and always ASCII.
inline constexpr std::string_view kVersionDate = "Ngay 06 thang Tu nam 2021";
// The same date as the banner and the report's title block show it.
inline constexpr Text kVersionDateShown = "Ngày 06 tháng Tư năm 2021"_vi;

// Bits of StatementInfo::typeFlags; they are independent.
inline constexpr int kFlagGeneral = 1;
inline constexpr int kFlagTypeA = 2;
inline constexpr int kFlagTypeB = 4;

struct StatementInfo {
  int ray;        // 1..7
  int typeFlags;  // kFlagGeneral | kFlagTypeA | kFlagTypeB
  int reversed;   // 1: value v scores as 8 - v would
  int skipped;    // 1: asked, but left out of every score
  Text text;
};

struct RankedItem {
  int ray;  // 1..7
  Text text;
};

// Questions per part, looked up by part number 1..4 (slot 0 unused).
inline constexpr std::array<int, 5> kPartSizes = {0, kIntroCount, kStatementCount, kAspirationRankCount,
                                                  kTraitRankCount};

extern const std::array<Text, kIntroCount> introPrompts;
extern const std::array<Text, kIntroCount> introLabels;
extern const std::array<Text, kIntroCount> sampleAnswers;
extern const std::array<Text, kScaleMax + 1> scaleLabels;
extern const std::array<Text, kScaleMax + 1> scaleAbbreviations;
extern const std::array<StatementInfo, kStatementCount> statements;
extern const std::array<RankedItem, kAspirationCount> aspirations;
extern const std::array<RankedItem, kTraitCount> traits;

// Introduction paragraphs printed at the start of parts 3 and 4.
extern const Text part3Introduction;
extern const Text part4Introduction;

// "a" for type A, "b" for type B, "" for a general-only statement.
std::string_view typeLetter(const StatementInfo& s);
// " chung" when the statement counts in its ray's general sum, else "".
std::string_view generalSuffix(const StatementInfo& s);

}  // namespace kav3
