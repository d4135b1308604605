// The report's explanatory paragraphs and the fourteen ray-type descriptions.
// Markup: a pair of "~" is bold and a pair of "`" italics in HTML; text mode
// drops both characters.
#pragma once

#include <array>

#include "common/text.h"

namespace kav3::report_text {

// Title block: the notice of the test's rights holders.
extern const Text rightsNotice;

// Introduction: what the profile describes (~1030 chars) and that this form
// of the test deals only with the seven rays (~460 chars); both with quotes.
extern const std::array<Text, 2> introduction;

// Ray charts, General family, per view.
extern const std::array<Text, 5> generalPresent;  // ~430, 330, 850, 820, 630
extern const Text generalPast;                    // ~810
extern const Text generalCombined;                // ~520
extern const Text generalCompared;                // ~205, one "~" pair
extern const Text generalDifference;              // ~865, one "~" pair

// Types family: three gap paragraphs (~580, 450, 550), the lead-in of the
// type list (~210, ends with a colon) and the descriptions R1A, R1B .. R7B
// (140..370 chars, each beginning "~R1A:~" etc.).
extern const std::array<Text, 3> typesParagraphs;
extern const Text typesListLead;
extern const std::array<Text, 14> rayTypeDescriptions;

// Lines family: the hard and the soft line (~830).
extern const Text linesParagraph;

extern const Text aspirationsParagraph;  // ~640
extern const Text traitsParagraph;       // ~1060, with quotes
// The response patterns: what the table counts, why its columns differ in
// size, answering styles, temperament, and a ray with many answers of 1.
extern const std::array<Text, 5> responsePatterns;
extern const Text statementResponses;  // ~450, one "`" pair

// The thanks paragraph of the closing is written as
// thanksLead + <recipient, linked in HTML> + thanksTail.
extern const Text thanksLead;
extern const Text thanksTail;

}  // namespace kav3::report_text
