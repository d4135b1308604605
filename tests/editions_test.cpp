// The two editions of every fixed text. Each is written once, with
// diacritics, and its ASCII edition is derived from it; the few that keep a
// typo of their own in ASCII are named.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "content/content.h"
#include "interview/literals.h"
#include "report/literals.h"
#include "savefile/literals.h"

namespace kav3 {
namespace {

struct Literal {
  const char* name;
  Text text;
};

// Every fixed text of the program.
const Literal kLiterals[] = {
    {"kWelcome", kWelcome},
    {"kCreditRights", kCreditRights},
    {"kCreditRelease", kCreditRelease},
    {"kCreditTranslation", kCreditTranslation},
    {"kInstructions", kInstructions},
    {"kCompletedNotice", kCompletedNotice},
    {"kInProgressNotice", kInProgressNotice},
    {"kPart1Title", kPart1Title},
    {"kPart2Title", kPart2Title},
    {"kPart3Title", kPart3Title},
    {"kPart4Title", kPart4Title},
    {"kBeyondPart4", kBeyondPart4},
    {"kBeforeFirstQuestion", kBeforeFirstQuestion},
    {"kAfterLastQuestion", kAfterLastQuestion},
    {"kAutosaveFailed", kAutosaveFailed},
    {"kUnfinishedNotice", kUnfinishedNotice},
    {"kReviewPrompt", kReviewPrompt},
    {"kIntroHeader", kIntroHeader},
    {"kIntroAnsweredBefore", kIntroAnsweredBefore},
    {"kIntroPrompt", kIntroPrompt},
    {"kIntroEmpty", kIntroEmpty},
    {"kIntroRetain", kIntroRetain},
    {"kStatementHeader", kStatementHeader},
    {"kInfoLine", kInfoLine},
    {"kWordReversed", kWordReversed},
    {"kWordPlain", kWordPlain},
    {"kWordSkipped", kWordSkipped},
    {"kWordScored", kWordScored},
    {"kScaleLead", kScaleLead},
    {"kStatementAnsweredBefore", kStatementAnsweredBefore},
    {"kStatementPrompt", kStatementPrompt},
    {"kPresentWords", kPresentWords},
    {"kPastWords", kPastWords},
    {"kStatementRetain", kStatementRetain},
    {"kShortcutNotice", kShortcutNotice},
    {"kAnswerError", kAnswerError},
    {"kAspirationHeader", kAspirationHeader},
    {"kAspirationRankedHeading", kAspirationRankedHeading},
    {"kAspirationUnrankedHeading", kAspirationUnrankedHeading},
    {"kAspirationAnsweredBefore", kAspirationAnsweredBefore},
    {"kAspirationPrompt", kAspirationPrompt},
    {"kAspirationRetain", kAspirationRetain},
    {"kAspirationOutOfRange", kAspirationOutOfRange},
    {"kAspirationTaken", kAspirationTaken},
    {"kTraitHeader", kTraitHeader},
    {"kTraitRankedHeading", kTraitRankedHeading},
    {"kTraitUnrankedHeading", kTraitUnrankedHeading},
    {"kTraitAnsweredBefore", kTraitAnsweredBefore},
    {"kTraitPrompt", kTraitPrompt},
    {"kTraitRetain", kTraitRetain},
    {"kTraitOutOfRange", kTraitOutOfRange},
    {"kTraitTaken", kTraitTaken},
    {"kHelpParagraph", kHelpParagraph},
    {"kBackMany", kBackMany},
    {"kBackOne", kBackOne},
    {"kNextMany", kNextMany},
    {"kNextOne", kNextOne},
    {"kGotoNotice", kGotoNotice},
    {"kPartNotice", kPartNotice},
    {"kLatestNotice", kLatestNotice},
    {"kRestartNotice", kRestartNotice},
    {"kInfoNotice", kInfoNotice},
    {"kEndOfPartNotice", kEndOfPartNotice},
    {"kResultsNotice", kResultsNotice},
    {"kExitNotice", kExitNotice},
    {"kRandomFillNotice", kRandomFillNotice},
    {"kFixedFillNotice", kFixedFillNotice},
    {"kAnswerTooLong", kAnswerTooLong},
    {"kReportTitle", kReportTitle},
    {"kProgramLine", kProgramLine},
    {"kReleaseLine", kReleaseLine},
    {"kWebLeadHtml", kWebLeadHtml},
    {"kWebLeadText", kWebLeadText},
    {"kPersonalDataTitle", kPersonalDataTitle},
    {"kGeneralTitle", kGeneralTitle},
    {"kTypesTitle", kTypesTitle},
    {"kLinesTitle", kLinesTitle},
    {"kPresentTitle", kPresentTitle},
    {"kPastTitle", kPastTitle},
    {"kCombinedTitle", kCombinedTitle},
    {"kComparedTitle", kComparedTitle},
    {"kDifferenceTitle", kDifferenceTitle},
    {"kLineLabel", kLineLabel},
    {"kCombinedLineLabel", kCombinedLineLabel},
    {"kHardLine", kHardLine},
    {"kSoftLine", kSoftLine},
    {"kPastRow", kPastRow},
    {"kPresentRow", kPresentRow},
    {"kAspirationsTitle", kAspirationsTitle},
    {"kAspirationItem", kAspirationItem},
    {"kAspirationColumns", kAspirationColumns},
    {"kAspirationRank", kAspirationRank},
    {"kTraitsTitle", kTraitsTitle},
    {"kTraitItem", kTraitItem},
    {"kTraitColumns", kTraitColumns},
    {"kTraitRank", kTraitRank},
    {"kResponsePatternsTitle", kResponsePatternsTitle},
    {"kAllRaysColumn", kAllRaysColumn},
    {"kStatementResponsesTitle", kStatementResponsesTitle},
    {"kStatementItem", kStatementItem},
    {"kClosingTitle", kClosingTitle},
    {"kMailBlockStart", kMailBlockStart},
    {"kMailBlockEnd", kMailBlockEnd},
    {"kDonationLead", kDonationLead},
    {"kDonationTail", kDonationTail},
    {"kResultsAnnounced", kResultsAnnounced},
    {"kTextReportWritten", kTextReportWritten},
    {"kTextReportFailed", kTextReportFailed},
    {"kHtmlReportFailed", kHtmlReportFailed},
    {"kHtmlReportWritten", kHtmlReportWritten},
    {"kBrowserStarted", kBrowserStarted},
    {"kBrowserFailed", kBrowserFailed},
    {"kViewerStarted", kViewerStarted},
    {"kViewerFailed", kViewerFailed},
    {"kFinalSaveWritten", kFinalSaveWritten},
    {"kFinalSaveFailed", kFinalSaveFailed},
    {"kMailShortened", kMailShortened},
    {"kMailComposed", kMailComposed},
    {"kMailFailed", kMailFailed},
    {"kVersionWarning", kVersionWarning},
    {"kValueBelowRange", kValueBelowRange},
    {"kValueAboveRange", kValueAboveRange},
    {"kHelpCommands", kHelpCommands},
};

// The texts whose ASCII edition keeps a plain typo (asciiKeeps) that the
// edition with diacritics corrects: users, their scripts and the publisher
// know them so.
const std::string_view kKeptTypos[] = {
    "kShortcutNotice",
    "kAspirationRetain",
    "kTraitRetain",
    "kTextReportFailed",
    // The limit is in bytes; the ASCII edition says "characters".
    "kAnswerTooLong",
};

// Every other ASCII edition is made from the text with diacritics.
TEST(EditionsTest, AsciiEditionIsDerivedButForTheKeptTypos) {
  for (const Literal& l : kLiterals) {
    const bool kept = std::find(std::begin(kKeptTypos), std::end(kKeptTypos), l.name) != std::end(kKeptTypos);
    EXPECT_EQ(l.text.ascii() == asciiEdition(l.text.diacritics()), !kept) << l.name;
  }
}

// The date the banner and the report show is the one every save file starts with.
TEST(EditionsTest, VersionDateShownIsTheSavedOne) { EXPECT_EQ(kVersionDateShown.ascii(), kVersionDate); }

// The edition with diacritics spells each term one way, though the ASCII
// prompts keep "Chan Than" beside "Chan than".
TEST(EditionsTest, EditionWithDiacriticsSpellsTheMonadOneWay) {
  for (std::size_t i = 0; i < introPrompts.size(); ++i) {
    EXPECT_EQ(introPrompts[i].diacritics().find("Chân Thần"), std::string_view::npos) << i + 1;
    EXPECT_EQ(introLabels[i].diacritics().find("Chân Thần"), std::string_view::npos) << i + 1;
  }
}

}  // namespace
}  // namespace kav3
