/*
 * Checks the results step against a fake platform: which files it writes, what it tries to open,
 * which console lines it prints, and that a failure in one step leaves the later ones running. The
 * expected lines are built once from the report's own texts, and the cases join them in the order
 * of the steps. The remaining tests call mailBody and mailAddress directly on sheets of their own
 * and check the encoding, the shortening and the size bounds. One of them decodes a body and loads
 * it as a save file, which ties the mail format to that of kav3.sav.
 */
#include "report/deliver.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/format.h"
#include "common/utf8.h"
#include "fake_platform.h"
#include "interview/commands.h"
#include "report/documents.h"
#include "report/literals.h"
#include "savefile/savefile.h"
#include "settings.h"
#include "test_text.h"

namespace kav3 {
namespace {

using test::repeat;

// The strings from here down are built at start-up in the order of their definitions, so one that
// uses another must stand below it.
const std::string kLineEnd = "%0D%0A";
const std::string kDateLine = "Ngay%2006%20thang%20Tu%20nam%202021" + kLineEnd;
const std::string kMailPrefix = "mailto:" + std::string(settings::kResultsRecipient) +
                                "?subject=Ket%20qua%20KAV3%20(Vui%20long%20gui%20cho%20chung%20toi%20thu%20nay!)&body=";

// Undoes the percent-encoding; an escape that is cut short is an error.
std::string decode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') {
      out += s[i];
      continue;
    }
    EXPECT_LE(i + 2, s.size() - 1) << "escape cut at the end of " << s.substr(s.size() > 20 ? s.size() - 20 : 0);
    // The check above does not end the function, so the loop is left here: with nothing after the
    // "%", std::stoi would throw on an empty string.
    if (i + 2 >= s.size()) break;
    // Two hex digits give one byte: "%E1" becomes 0xE1, which is only the first byte of a
    // three-byte UTF-8 character.
    out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
    i += 2;
  }
  return out;
}

// The body's 27 encoded answers, split at their line ends.
std::vector<std::string> bodyAnswers(const std::string& body) {
  std::vector<std::string> answers;
  // The date line comes first and is skipped. Each turn then takes one field and steps over its
  // line end; an empty answer gives an empty string, so positions match those in introAnswers. The
  // body must hold the 27 line ends, because a failed find is not caught here.
  std::size_t at = kDateLine.size();
  for (int i = 0; i < kIntroCount; ++i) {
    const std::size_t end = body.find(kLineEnd, at);
    answers.push_back(body.substr(at, end - at));
    at = end + kLineEnd.size();
  }
  return answers;
}

// The save file as the mail carries it: CR LF line ends, none after the
// last line.
std::string mailedSaveFile(const AnswerSheet& sheet) {
  std::string out;
  for (char c : saveSheetText(sheet)) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The last line's CR LF is the two characters cut off, so the save text has to end with a line
  // feed.
  return out.substr(0, out.size() - 2);
}

// ---- the results step ----

// The console lines of the step, in the ASCII edition.
const std::string kDone = kResultsAnnounced.ascii();
const std::string kTxtOk = kTextReportWritten.ascii();
const std::string kTxtFail = kTextReportFailed.ascii();
const std::string kHtmOk = kHtmlReportWritten.ascii();
const std::string kHtmFail = kHtmlReportFailed.ascii();
const std::string kBrowserOk = kBrowserStarted.ascii();
// The failure, then what to open, its full path alone on a line.
const std::string kBrowserFail = kBrowserFailed.ascii() + kOpenReportYourself.ascii() + "  /home/an/kav3.htm\n";
const std::string kViewerOk = kViewerStarted.ascii();
const std::string kViewerFail = kViewerFailed.ascii();
const std::string kSavOk = fill(kFinalSaveWritten.ascii(), {"kav3.sav"});
const std::string kSavFail = fill(kFinalSaveFailed.ascii(), {"kav3.sav"});
// The failure, then what to send where: the address and the full path, each
// alone on a line.
const std::string kMailFail = kMailFailed.ascii() + kSendYourself.ascii() + "  " +
                              std::string(settings::kResultsRecipient) + "\n  /home/an/kav3.sav\n";
const std::string kMailFailSendText = kMailFail.substr(0, kMailFail.size() - 4) + "txt\n";
const std::string kMailOk = fill(kMailComposed.ascii(), {settings::kResultsRecipient});

// Gives each test a filled sheet, a fresh fake platform and a save store on that platform. Members
// are constructed in the order they are declared, so `platform` must stay above `store`.
class DeliverTest : public ::testing::Test {
 protected:
  DeliverTest() { fixedFill(sheet, 4, Edition::Ascii); }

  std::string deliver() {
    // Emptied first, so that a second call returns only the lines of its own run.
    console.str("");
    deliverResults(sheet, platform, store, console, Edition::Ascii);
    return console.str();
  }
  std::string mail() {
    // The flag is required by mailBody but not looked at. The address is built from the sheet as
    // it is now, so a test that changes the sheet must call this after the change.
    bool shortened = false;
    return kMailPrefix + mailBody(sheet, shortened);
  }

  AnswerSheet sheet;
  FakePlatform platform;
  std::ostringstream console;
  SaveStore store{platform};
};

TEST_F(DeliverTest, WritesBothReportsOpensTheBrowserSavesAndComposesTheMail) {
  EXPECT_EQ(deliver(), kDone + kTxtOk + kHtmOk + kBrowserOk + kSavOk + kMailOk);
  // The text report is absent from the list: it is offered to a viewer only when the browser does
  // not start.
  EXPECT_EQ(platform.opened, (std::vector<std::string>{"kav3.htm", mail()}));
  EXPECT_EQ(platform.files["kav3.sav"], saveSheetText(sheet));

  // The page as htmlReport frames it (its frame is tested there).
  EXPECT_EQ(platform.files["kav3.htm"], htmlReport(computeResults(sheet), sheet, Edition::Ascii));
  const std::string& htm = platform.files["kav3.htm"];
  // The report itself sits between frame and close, in HTML; the text file
  // carries the same report without markup.
  EXPECT_NE(htm.find("Nguyen Thi Minh Thu"), std::string::npos);
  EXPECT_NE(platform.files["kav3.txt"].find("Nguyen Thi Minh Thu"), std::string::npos);
  EXPECT_EQ(platform.files["kav3.txt"].find("<br>"), std::string::npos);
}

TEST_F(DeliverTest, EveryFailureIsReportedAndTheStepGoesOn) {
  // One row per combination of failures. `failWrites` and `failOpens` name what the fake platform
  // refuses, and "mailto:" there covers the whole mail address. `opened` lists attempts, not
  // successes: a refused kav3.htm is still in it.
  struct Case {
    const char* name;
    std::set<std::string> failWrites;
    std::set<std::string> failOpens;
    std::string console;
    std::vector<std::string> opened;  // "mail" stands for the mail address
  };
  const Case cases[] = {
      {"browser fails, text viewer starts",
       {},
       {"kav3.htm"},
       kDone + kTxtOk + kHtmOk + kBrowserFail + kViewerOk + kSavOk + kMailOk,
       {"kav3.htm", "kav3.txt", "mail"}},
      {"browser and text viewer fail",
       {},
       {"kav3.htm", "kav3.txt"},
       kDone + kTxtOk + kHtmOk + kBrowserFail + kViewerFail + kSavOk + kMailOk,
       {"kav3.htm", "kav3.txt", "mail"}},
      {"text file missing is still offered",
       {"kav3.txt"},
       {"kav3.htm", "kav3.txt"},
       kDone + kTxtFail + kHtmOk + kBrowserFail + kViewerFail + kSavOk + kMailOk,
       {"kav3.htm", "kav3.txt", "mail"}},
      {"no HTML file, no viewer at all", {"kav3.htm"}, {}, kDone + kTxtOk + kHtmFail + kSavOk + kMailOk, {"mail"}},
      {"no file can be written",
       {"kav3.txt", "kav3.htm", "kav3.sav"},
       {},
       kDone + kTxtFail + kHtmFail + kSavFail + kMailOk,
       {"mail"}},
      {"mail program fails",
       {},
       {"mailto:"},
       kDone + kTxtOk + kHtmOk + kBrowserOk + kSavOk + kMailFail,
       {"kav3.htm", "mail"}},
      // kav3.sav may hold older answers then: kav3.txt holds these.
      {"final save and mail program fail",
       {"kav3.sav"},
       {"mailto:"},
       kDone + kTxtOk + kHtmOk + kBrowserOk + kSavFail + kMailFailSendText,
       {"kav3.htm", "mail"}},
      {"no file written and the mail program fails",
       {"kav3.txt", "kav3.htm", "kav3.sav"},
       {"mailto:"},
       kDone + kTxtFail + kHtmFail + kSavFail + kMailFailed.ascii() + kNoFileHoldsAnswers.ascii(),
       {"mail"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, so `store` goes on with the same platform object while the files and
    // opened targets of the previous case are gone.
    platform = FakePlatform{};
    platform.failWrites = c.failWrites;
    platform.failOpens = c.failOpens;
    EXPECT_EQ(deliver(), c.console);
    std::vector<std::string> expected = c.opened;
    for (auto& target : expected) {
      // The placeholder is swapped for the real address, which is too long to spell out in the
      // table.
      if (target == "mail") target = mail();
    }
    EXPECT_EQ(platform.opened, expected);
    // A refused write must leave no kav3.sav behind, and in the other cases the file must exist
    // even when the browser or the mail program failed.
    EXPECT_EQ(platform.files.count("kav3.sav"), c.failWrites.count("kav3.sav") ? 0u : 1u);
  }
}

// No write is refused here, yet the final save must report failure: a kav3.sav that cannot be read
// is not replaced. The page and the mail are still opened, which makes the two entries.
TEST_F(DeliverTest, SaveFileThatCannotBeReadIsLeftAlone) {
  platform.unreadable.insert("kav3.sav");
  EXPECT_EQ(deliver(), kDone + kTxtOk + kHtmOk + kBrowserOk + kSavFail + kMailOk);
  EXPECT_EQ(platform.writes.count("kav3.sav"), 0u);
  EXPECT_EQ(platform.opened.size(), 2u);
}

TEST_F(DeliverTest, RunningTwiceRewritesTheFilesAndOpensAgain) {
  deliver();
  sheet.introAnswers[0] = "Tran Van B";
  deliver();
  for (const char* file : {"kav3.txt", "kav3.htm", "kav3.sav"}) EXPECT_EQ(platform.writes[file], 2) << file;
  EXPECT_EQ(platform.files["kav3.sav"], saveSheetText(sheet));
  // Two targets per run, the page and then the mail, so index 3 is the second run's mail and must
  // carry the changed answer.
  EXPECT_EQ(platform.opened.size(), 4u);
  EXPECT_EQ(platform.opened[3], mail());
}

// ---- the mail body ----

TEST(DeliverMailBodyTest, EncodesEachIntroAnswerAsAMailtoHeaderValue) {
  struct Case {
    std::string answer;
    std::string encoded;
  };
  // In the row with control characters the tab stays as %09, while 0x01, 0x7F and the two-byte C2
  // 85 become one space each, hence three times %20. In the row after it each invalid byte turns
  // into U+FFFD on its own, encoded as %EF%BF%BD.
  const Case cases[] = {
      {"Tom & Jerry 100% \"ok\"", "Tom%20%26%20Jerry%20100%25%20%22ok%22"},
      {"Tang 3 #12, a=b", "Tang%203%20%2312,%20a%3Db"},
      {"<b>x</b>", "%3Cb%3Ex%3C%2Fb%3E"},
      {"Nguy\xE1\xBB\x85n", "Nguy%E1%BB%85n"},
      // Whatever a sheet holds, the mail carries its inert form.
      {"a\tb\x01\x7F\xC2\x85", "a%09b%20%20%20"},
      {"\xF5\x80\xFFx", "%EF%BF%BD%EF%BF%BD%EF%BF%BDx"},
      {"-._~!$'()*,;:@/?", "-._~!$'()*,;:@%2F%3F"},  // "/" and "?" not allowed in a header value
      {"+84 912 345 678, a+b", "%2B84%20912%20345%20678,%20a%2Bb"},
      {"[x]{y}|\\^`", "%5Bx%5D%7By%7D%7C%5C%5E%60"},
      {"", ""},
  };
  for (const Case& c : cases) {
    AnswerSheet sheet;
    sheet.introAnswers[0] = c.answer;
    // Starts as the opposite of what is expected, so the check fails if mailBody leaves the flag
    // untouched.
    bool shortened = true;
    const std::string body = mailBody(sheet, shortened);
    // The first line end closes the tested answer and the second closes the empty answer after it,
    // so nothing can slip in behind the encoded text.
    const std::string expected = kDateLine + c.encoded + repeat(kLineEnd, 2);
    EXPECT_EQ(body.substr(0, expected.size()), expected) << c.answer;
    EXPECT_FALSE(shortened);
  }
}

TEST(DeliverMailBodyTest, EmptySheetGivesEveryFieldWithZeros) {
  AnswerSheet sheet;
  bool shortened = true;
  // The 282 zeros are 141 statements with two digits each, without separators. Each rank pair is
  // written as " 0 0", encoded "%200%200", 13 times for the aspirations and 5 times for the
  // traits. The last line has no line end.
  EXPECT_EQ(mailBody(sheet, shortened), kDateLine + repeat(kLineEnd, 27) + std::string(282, '0') + kLineEnd +
                                            repeat("%200%200", 13) + kLineEnd + repeat("%200%200", 5));
  EXPECT_FALSE(shortened);
}

// The publisher loads a received body as a save file.
TEST(DeliverMailBodyTest, DecodesToTheSaveFileWithCrLfAndLoadsBack) {
  AnswerSheet filled;
  fixedFill(filled, 4, Edition::Ascii);
  AnswerSheet odd;  // answers with every kind of escape, partial statements and ranks
  odd.introAnswers[0] = "Le \"Ba\" & Co, 50% #1 = <tot> +84 90";
  odd.introAnswers[5] = "Nguy\xE1\xBB\x85n \xC4\x90\xE1\xBA\xA1i\tx";
  odd.introAnswers[26] = std::string(kMaxAnswerBytes, 'z');
  odd.statementAnswers[0] = {7, 1};
  // Only the first half of this pair is answered; the zero has to survive the round trip as
  // unanswered.
  odd.statementAnswers[140] = {3, 0};
  odd.aspirationRanks[12] = {14, 2};
  odd.traitRanks[4] = {28, 9};
  for (const AnswerSheet* sheet : {&filled, &odd}) {
    bool shortened = true;
    const std::string body = mailBody(*sheet, shortened);
    EXPECT_FALSE(shortened);
    const std::string decoded = decode(body);
    // Loading alone could hide a difference that the loader tolerates, so the decoded text is
    // compared with the save file first.
    EXPECT_EQ(decoded, mailedSaveFile(*sheet));
    AnswerSheet loaded;
    EXPECT_TRUE(loadSheet(decoded, loaded).empty());
    EXPECT_EQ(loaded, *sheet);
  }
}

TEST(DeliverMailBodyTest, LongAnswersAreShortenedToFitAndNothingElseIs) {
  AnswerSheet sheet;
  fixedFill(sheet, 6, Edition::Ascii);
  const std::string utf8 = "\xE1\xBB\x85";  // one character, nine encoded bytes
  // With 509 bytes per answer, odd ones hold 84 pieces of six bytes and five "q", 1181 characters
  // encoded; even ones hold 127 pieces of four bytes and one "q", 1525 encoded. The 26 together
  // come to about 35000, far over the capacity, so cuts are needed and can fall next to escapes
  // and multi-byte characters.
  for (int i = 1; i < kIntroCount; ++i) {
    const std::string piece = (i % 2 ? "ab " : "%") + utf8;
    std::string a;
    while (a.size() + piece.size() <= kMaxAnswerBytes) a += piece;
    sheet.introAnswers[i] = a + std::string(kMaxAnswerBytes - a.size(), 'q');
  }
  sheet.introAnswers[0] = "Ngan & gon";

  bool shortened = false;
  const std::string body = mailBody(sheet, shortened);
  EXPECT_TRUE(shortened);
  EXPECT_LE(body.size(), kMailBodyCapacity);
  // Only what did not fit was dropped: the last cut took at most one
  // character (twelve encoded bytes at most).
  EXPECT_GT(body.size() + 12, kMailBodyCapacity);

  // The same sheet without intro answers gives the reference for the tail: past the date line and
  // 27 bare line ends, only statement digits and ranks are left.
  AnswerSheet unanswered = sheet;
  unanswered.introAnswers = {};
  bool ignored = false;
  const std::string fullTail = mailBody(unanswered, ignored).substr(kDateLine.size() + 27 * kLineEnd.size());
  EXPECT_EQ(body.substr(body.size() - fullTail.size()), fullTail) << "statement digits and ranks stay whole";

  const std::vector<std::string> answers = bodyAnswers(body);
  EXPECT_EQ(answers[0], "Ngan%20%26%20gon") << "the short answer stays whole";
  for (int i = 1; i < kIntroCount; ++i) {
    const std::string decoded = decode(answers[i]);
    EXPECT_EQ(sheet.introAnswers[i].compare(0, decoded.size(), decoded), 0) << "answer " << i + 1 << " is a prefix";
    EXPECT_FALSE(decoded.empty());
    // Never inside a UTF-8 character: the cut is not followed by a continuation byte.
    EXPECT_FALSE(utf8::isContinuation(sheet.introAnswers[i][decoded.size()])) << "answer " << i + 1;
  }
}

// The longest ranks (two digits each) and no intro answer: only the fixed part.
TEST(DeliverMailBodyTest, FixedPartStaysWithinItsBound) {
  AnswerSheet sheet;
  fixedFill(sheet, 7, Edition::Ascii);
  sheet.introAnswers = {};
  for (AnswerPair& r : sheet.aspirationRanks) r = {14, 14};
  for (AnswerPair& r : sheet.traitRanks) r = {28, 28};
  bool shortened = false;
  // Added up: 41 for the date line, 162 for 27 line ends, 282 digits, two more line ends of 6, 130
  // for 13 pairs such as "%2014%2014" and 50 for 5 pairs make 677, within the bound of 700.
  EXPECT_LE(mailBody(sheet, shortened).size(), kMailFixedAtMost);
}

TEST(DeliverMailAddressTest, WarnsOnlyWhenAnswersWereShortened) {
  AnswerSheet sheet;
  sheet.introAnswers[0] = std::string(kMaxAnswerBytes, '&');  // 1527 encoded, still fits
  std::ostringstream quiet;
  bool shortened = true;
  EXPECT_EQ(mailAddress(sheet, quiet, Edition::Ascii), kMailPrefix + mailBody(sheet, shortened));
  EXPECT_EQ(quiet.str(), "");

  // Now 27 answers of 1527 encoded characters each, about 41000 in total, so shortening cannot be
  // avoided and the warning must appear exactly once.
  for (auto& a : sheet.introAnswers) a = std::string(kMaxAnswerBytes, '&');
  std::ostringstream warned;
  EXPECT_EQ(mailAddress(sheet, warned, Edition::Ascii), kMailPrefix + mailBody(sheet, shortened));
  EXPECT_EQ(warned.str(), kMailShortened.ascii());
}

}  // namespace
}  // namespace kav3
