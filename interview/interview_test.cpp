/*
 * Runs the whole interview on scripted input and a fake platform that keeps its files in memory,
 * then checks the printed text, the files and where the interview stopped. A test usually stores a
 * partly filled sheet as kav3.sav, so that the interview resumes at the page it wants, and then
 * feeds lines until the input runs out. The fixture copies the sheet and position out of each
 * finished run, so the position is the question that was waiting at that moment. Expected texts
 * are those of the plain ASCII edition.
 */
#include "interview/interview.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <sstream>

#include "common/format.h"
#include "fake_platform.h"
#include "interview/literals.h"
#include "interview/usage.h"
#include "savefile/savefile.h"
#include "value_printers.h"

namespace kav3 {
namespace {

// Ends each item with a line break, so one item is one typed line.
std::string lines(std::initializer_list<std::string_view> items) {
  std::string s;
  for (auto item : items) (s += item) += '\n';
  return s;
}

// Every answer of a complete test, typed one per line: 27 intro answers, the
// present and past value of each statement, then the two ranking passes.
std::string completeScript() {
  std::string s;
  for (int i = 1; i <= kIntroCount; ++i) s += "Tra loi " + std::to_string(i) + "\n";
  // The two values of a statement add up to 8: statement 1 gets 1 and 7, statement 2 gets 2 and 6,
  // and the pattern repeats every seven. Each value has its own line, so the two-digit shortcut is
  // not used here.
  for (int i = 0; i < kStatementCount; ++i) s += std::to_string(i % 7 + 1) + "\n" + std::to_string(7 - i % 7) + "\n";
  for (int i = 1; i <= 13; ++i) s += std::to_string(i) + "\n";
  // Counts down from 14 to 2, which is 13 values for 13 places and leaves item 1 over. The present
  // pass above counts up and leaves 14 over, so a mix-up of the two passes would show.
  for (int i = 14; i >= 2; --i) s += std::to_string(i) + "\n";
  // Present traits are 3, 6, 9, 12 and 15, past traits 1 to 5. An item may appear in both passes,
  // because it is only taken within one of them.
  for (int i = 1; i <= 5; ++i) s += std::to_string(i * 3) + "\n";
  for (int i = 1; i <= 5; ++i) s += std::to_string(i) + "\n";
  return s;
}

// Each run builds a new Interview on the same platform, so a file written by one run is found by
// the next unless the test clears it.
class InterviewTest : public ::testing::Test {
 protected:
  // Runs the program on `input` until it ends; remembers the sheet and the
  // position the interview was at when the input ran out.
  std::string run(const std::string& input, const std::vector<std::string>& args = {},
                  const std::string& command = "kav3") {
    std::istringstream in(input);
    std::ostringstream out;
    Interview interview(platform, in, out, Edition::Ascii, command);
    EXPECT_EQ(interview.run(args), 0);
    // Copied out here because the interview is gone when the function returns.
    sheet = interview.sheet();
    pos = interview.position();
    return out.str();
  }

  // Starts from a save file holding `saved`.
  void saved(const AnswerSheet& s) { platform.files["kav3.sav"] = saveSheetText(s); }

  // Fills everything before the given part and pass, so the first gap is the first question there.
  // For part 3 past, the intro answers, the statements and the present aspirations are set; for
  // part 4 present, the past aspirations as well.
  static AnswerSheet filledUpTo(int part, Time time = Time::Present) {
    AnswerSheet s;
    for (int i = 0; i < kIntroCount && part > 1; ++i)
      s.introAnswers[i].assign(1, 'x');  // assign(): GCC 12 warns falsely on = "x" here
    // 4 is in range for both times, so loading has nothing to correct.
    if (part > 2) s.statementAnswers.fill({4, 4});
    for (int j = 0; j < 13 && (part > 3 || (part == 3 && time == Time::Past)); ++j)
      s.aspirationRanks[j].present = j + 1;
    for (int j = 0; j < 13 && part > 3; ++j) s.aspirationRanks[j].past = j + 1;
    for (int j = 0; j < 5 && part == 4 && time == Time::Past; ++j) s.traitRanks[j].present = j + 1;
    return s;
  }

  FakePlatform platform;
  AnswerSheet sheet;
  Position pos;
};

TEST_F(InterviewTest, CompleteScriptedInterviewFillsTheSheet) {
  const std::string out = run(completeScript());
  // Only needed for the call; the true result says that no question is left open.
  Position gap;
  ASSERT_TRUE(findFirstUnanswered(sheet, gap));
  EXPECT_EQ(sheet.introAnswers[26], "Tra loi 27");
  EXPECT_EQ(sheet.statementAnswers[0], (AnswerPair{1, 7}));
  // The last statement has index 140, a multiple of 7, so it gets the same pair as the first.
  EXPECT_EQ(sheet.statementAnswers[140], (AnswerPair{1, 7}));
  // The thirteenth place got 13 on the way up and 2 on the way down.
  EXPECT_EQ(sheet.aspirationRanks[12], (AnswerPair{13, 2}));
  // The fifth trait is 5 * 3 = 15 for the present and 5 for the past.
  EXPECT_EQ(sheet.traitRanks[4], (AnswerPair{15, 5}));
  // Every accepted answer was saved, and the last save holds the whole sheet.
  EXPECT_GE(platform.writes["kav3.sav"], kIntroCount + kStatementCount + 26 + 10);
  AnswerSheet reloaded;
  // No corrections means that the text written is read back exactly as it stands.
  EXPECT_TRUE(loadSheet(platform.files["kav3.sav"], reloaded).empty());
  EXPECT_EQ(reloaded, sheet);
  // The results were delivered and the review wait met the end of input.
  EXPECT_NE(out.find("THONG BAO: Da ket thuc bai kiem tra. Da tra loi tat ca cac cau hoi!\n"), std::string::npos);
  EXPECT_NE(out.find("Nhan <Enter> de xem lai cau tra loi"), std::string::npos);
  EXPECT_TRUE(platform.files.count("kav3.htm"));
  // The past pass follows the present one without a heading.
  EXPECT_EQ(out.find("Phan 3/4"), out.rfind("Phan 3/4"));
}

TEST_F(InterviewTest, StartUpBannerAndFirstQuestion) {
  const std::string out = run("");
  // rfind from position 0 can match only at the start, so the banner must be the first thing
  // printed.
  EXPECT_EQ(out.rfind("CHAO MUNG DEN VOI KAV III: VARDELIN PHIEN BAN 3.\n", 0), 0u);
  EXPECT_NE(out.find("Phan 1/4: NHUNG CAU HOI MO DAU"), std::string::npos);
  const std::string tail = "*\n\nCau hoi khoi dau #1/27:\nNhap day du ho ten: ";
  // The output stops right behind the prompt: with no terminal, no line end is added.
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

// One script for one page, with the text it must print and a test of the sheet it leaves.
struct PageCase {
  const char* name;
  int part;  // the page the save file resumes at
  std::string input;
  std::string expectedOutput;  // must appear in the output
  std::function<bool(const AnswerSheet&)> check;
};

TEST_F(InterviewTest, PagesAcceptAndRefuse) {
  // The scripts often go on after a refusal, so that a case also shows the next line being
  // accepted. In the overlong case 600 letters are cut to 509 and question 2 follows, so the rest
  // of the line is not taken for another answer.
  const PageCase cases[] = {
      {"empty intro refused", 1, "\n",
       "LOI: Vui long nhap thong tin nao do (ngay ca \"anonymous\" hoac \"unknown\").\nNhap day du ho ten: ",
       [](const AnswerSheet& s) { return s.introAnswers[0].empty(); }},
      {"spaces are an answer", 1, "   \n",
       "Cau hoi khoi dau #2/27:", [](const AnswerSheet& s) { return s.introAnswers[0] == "   "; }},
      {"overlong answer cut", 1, std::string(600, 'a') + "\n",
       fill(kAnswerTooLong.ascii(), {"509"}) + "\nCau hoi khoi dau #2/27:",
       [](const AnswerSheet& s) { return s.introAnswers[0] == std::string(509, 'a'); }},
      {"two-digit shortcut", 2, "34\n",
       "LUU Y: Chi dinh phan ho 3 (DH) cho HIEN TAI va phan hoi 4 (OG) cho TRUOC KIA.\n\nNhan dinh #2/141:",
       [](const AnswerSheet& s) {
         // 34 gives 3 for the present and 4 for the past, and statement 2 follows without a past
         // prompt.
         return s.statementAnswers[0] == AnswerPair{3, 4};
       }},
      {"refused values", 2, "70\n8\n0\nabc\n\n-3\n  5\n34\n+6\n",
       "LOI: Phan hoi sai. Vui long nhap mot so tu 1 den 7.\n",
       [](const AnswerSheet& s) {
         // All lines up to -3 are refused for the present, and 5 is accepted despite the spaces
         // before it. The 34 then meets the past prompt, where two digits are no shortcut, so it
         // is refused too and +6 is stored.
         return s.statementAnswers[0] == AnswerPair{5, 6};
       }},
      {"99999999999 is refused", 2, "99999999999\n", "LOI: Phan hoi sai.",
       [](const AnswerSheet& s) { return s.statementAnswers[0] == AnswerPair{}; }},
      {"rank out of range", 3, "15\n0\nx\n14\n", "LOI: Nguyen vong sai. Vui long nhap mot so tu 1 den 14.\n",
       [](const AnswerSheet& s) { return s.aspirationRanks[0].present == 14; }},
      {"rank taken", 3, "5\n5\n6\n", "LOI: Nguyen vong 5 da duoc chon. Vui long nhap mot so moi.\n",
       [](const AnswerSheet& s) { return s.aspirationRanks[1].present == 6; }},
      {"trait taken", 4, "28\n28\n1\n", "LOI: Dac tinh 28 da duoc chon. Vui long nhap mot so moi.\n",
       [](const AnswerSheet& s) { return s.traitRanks[1].present == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a new platform, the save file and counters of the case before would carry over.
    platform = {};
    saved(filledUpTo(c.part));
    const std::string out = run(c.input);
    // On failure only the last 600 characters are shown, as the start of the output is the same
    // banner and instructions.
    EXPECT_NE(out.find(c.expectedOutput), std::string::npos) << out.substr(out.size() > 600 ? out.size() - 600 : 0);
    EXPECT_TRUE(c.check(sheet));
  }
}

TEST_F(InterviewTest, StoredAnswersAreRetainedOrReplaced) {
  AnswerSheet s = filledUpTo(4);
  s.statementAnswers[0] = {2, 6};
  // The filled ranks would hold item 3 at the third place as well, and typing 3 at the first would
  // then be refused as taken.
  s.aspirationRanks = {};
  s.aspirationRanks[0] = {3, 0};
  s.traitRanks[0] = {9, 0};
  saved(s);
  // Keeping the first aspiration moves on to the second place, so undo is needed to offer 3 to the
  // place that already holds it.
  const std::string out = run(lines({"part 1", "", "part 2", "", "", "part 3", "", "undo", "3", "part 4", ""}));
  EXPECT_NE(out.find("LUU Y: Ban da tra loi cau hoi nay truoc day. Ban da noi: x\n"), std::string::npos);
  EXPECT_NE(out.find("LUU Y: Giu cau tra loi cu cho cau hoi nay: x\n"), std::string::npos);
  EXPECT_NE(out.find("LUU Y: Ban da tra loi nhan dinh nay truoc day. Ban da noi: 2 (TD)\n"), std::string::npos);
  EXPECT_NE(out.find("LUU Y: Giu cau tra loi cu cho nhan dinh nay: #6 (TS)\n"), std::string::npos);
  EXPECT_NE(out.find(" LUU Y: Giu nguyen cau tra loi cu cho dao tam nay: #3\n"), std::string::npos);
  EXPECT_NE(out.find("LUU Y: Ban da tra loi dao tam nay truoc day. Ban da chon: #3\n"), std::string::npos);
  // The value stored at the current position itself is accepted again.
  EXPECT_EQ(sheet.aspirationRanks[0].present, 3);
  EXPECT_NE(out.find("NLUU Y: Giu cau tra loi cu cho dac tinh nay: #9\n"), std::string::npos);
  EXPECT_EQ(sheet.statementAnswers[0], (AnswerPair{2, 6}));
}

// One walk through the questions: where it resumes, what is typed and where it must stop.
struct NavCase {
  const char* name;
  int resumePart;  // 0: fresh start without a save file
  // Used only together with a save file; a fresh start begins in part 1 anyway.
  Time resumeTime;
  std::string input;
  Position expected;
  std::string expectedOutput;
};

TEST_F(InterviewTest, NavigationMovesAndClamps) {
  // Resuming in part 2 puts the index at 0 and next makes it 1. Back 2 then gives -1 and crosses
  // to index 26 of part 1, while back 3 gives -2 and is clamped to statement 1. Undo from the
  // first past question of part 3 lands on index 12 of its present pass. The huge counts must
  // clamp like ordinary ones, in the direction they were typed.
  const NavCase cases[] = {
      {"undo at the first question",
       0,
       Time::Present,
       "undo\n",
       {1, 0, Time::Present},
       "LOI: Khong the sao luu truoc cau hoi so #1.\n"},
      {"undo crosses back into part 1", 2, Time::Present, "undo\n", {1, 26, Time::Present}, ""},
      {"back 2 at statement 2", 2, Time::Present, "next\nback 2\n", {1, 26, Time::Present}, ""},
      {"back 3 at statement 2 clamps",
       2,
       Time::Present,
       "next\nback 3\n",
       {2, 0, Time::Present},
       "LOI: Khong the sao luu truoc cau hoi so #1.\n"},
      {"undo from the past pass", 3, Time::Past, "undo\n", {3, 12, Time::Present}, ""},
      {"undo from part 4", 4, Time::Present, "undo\n", {3, 12, Time::Past}, ""},
      {"next at the last position",
       2,
       Time::Present,
       "goto 141\nnext\n",
       {2, 140, Time::Present},
       "LOI: Khong the chuyen tiep sau cau hoi #141.\n"},
      {"goto 200",
       2,
       Time::Present,
       "goto 200\n",
       {2, 140, Time::Present},
       "LOI: Khong the chuyen tiep sau cau hoi #141.\n"},
      {"goto in the past pass", 3, Time::Past, "goto 5\n", {3, 4, Time::Past}, ""},
      {"part 9",
       0,
       Time::Present,
       "part 9\n",
       {4, 0, Time::Present},
       "LUU Y: Chuyen tiep den Phan 9.\n\nLOI: Khong the vuot qua Phan 4.\n****"},
      {"part 0", 2, Time::Present, "part 0\n", {1, 0, Time::Present}, "Phan 1/4"},
      {"huge back",
       2,
       Time::Present,
       "next\nback 99999999999999999999\n",
       {2, 0, Time::Present},
       "LOI: Khong the sao luu truoc cau hoi so #1.\n"},
      {"huge next",
       2,
       Time::Present,
       "next 99999999999999999999\n",
       {2, 140, Time::Present},
       "LOI: Khong the chuyen tiep sau cau hoi #141.\n"},
      {"huge negative goto", 2, Time::Present, "goto -99999999999999999999\n", {2, 0, Time::Present}, ""},
      {"latest with a gap", 2, Time::Present, "goto 7\nlatest\n", {2, 0, Time::Present}, ""},
      {"end of part in the past pass", 3, Time::Past, "~z\n~z\n", {3, 12, Time::Past}, ""},
      {"exit waits for review", 2, Time::Present, "~x\n\n", {2, 0, Time::Present}, "Nhan <Enter>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform = {};
    // Part 0 stores no file, so the interview takes the path of a first start.
    if (c.resumePart != 0) saved(filledUpTo(c.resumePart, c.resumeTime));
    const std::string out = run(c.input);
    EXPECT_EQ(pos, c.expected) << pos.part << "/" << pos.index << "/" << static_cast<int>(pos.time);
    EXPECT_NE(out.find(c.expectedOutput), std::string::npos);
    // A row of stars belongs to a part heading. Resuming at a gap and stepping across a part
    // border print none, so only fresh starts and jumps to a part are left out of this check.
    if (c.resumePart != 0 && c.expectedOutput.find("****") == std::string::npos &&
        c.expectedOutput.find("Phan") == std::string::npos) {
      EXPECT_EQ(out.find("*****"), std::string::npos) << "no heading expected";
    }
  }
}

TEST_F(InterviewTest, EndOfPartSavesEvenWithoutAnAnswer) {
  saved(filledUpTo(3, Time::Past));
  // The first ~z goes to the last question of the pass, and the second finds itself there already.
  run("~z\n~z\n");
  // Both commands save, although no answer was typed between them.
  EXPECT_EQ(platform.writes["kav3.sav"], 2);
}

TEST_F(InterviewTest, RestartClearsTheSheetButKeepsInfoModeAndAKeptCopy) {
  saved(filledUpTo(2));
  // Taken before the run, so the backup can be compared with the exact text that was there.
  const std::string before = platform.files["kav3.sav"];
  const std::string out = run("~i\nrestart\n");
  // The old file has been set aside, and no answer was typed since, so no new save file exists
  // yet.
  EXPECT_EQ(platform.files.count("kav3.sav"), 0u);
  EXPECT_EQ(platform.files["kav3.bak"], before);
  // The info setting was switched on before the restart and is not an answer, so clearing the
  // sheet leaves it on.
  EXPECT_TRUE(sheet.infoMode);
  EXPECT_TRUE(sheet.introAnswers[0].empty());
  EXPECT_EQ(pos, (Position{1, 0, Time::Present}));
  EXPECT_NE(out.find("LUU Y: Bat dau lai kiem tra tu dau!\n\nLUU Y: Cac cau tra loi cu duoc giu trong tep kav3.bak. "
                     "Go \"kav3 kav3.bak\" de tiep tuc tu do.\nCHAO MUNG"),
            std::string::npos);
}

// The backup notice names the program as it was started.
TEST_F(InterviewTest, BackupNoticeNamesTheProgramAsStarted) {
  saved(filledUpTo(2));
  const std::string out = run("restart\n", {}, "./build/kav3");
  // The path used to start the program must come back in the suggested command, or following the
  // notice would not work from this directory.
  EXPECT_NE(out.find("Go \"./build/kav3 kav3.bak\" de tiep tuc tu do.\n"), std::string::npos) << out;
}

// Plain paths stay as they are, and one with a space is put in single quotes. A quote inside is
// written by closing the quotes, adding an escaped quote and opening them again, which is how a
// POSIX shell reads it back.
TEST(InterviewCommandAsStartedTest, AsTypedAndQuotedForTheShell) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"kav3", "kav3"},
      {"./build/kav3", "./build/kav3"},
      {"/usr/bin/kav3", "/usr/bin/kav3"},
      {"", "kav3"},
      {"/home/an/my tests/kav3", "'/home/an/my tests/kav3'"},
      {"/tmp/it's/kav3", "'/tmp/it'\\''s/kav3'"},
  };
  for (const auto& [argv0, command] : cases) EXPECT_EQ(commandAsStarted(argv0), command) << argv0;
}

// Nothing restarts at the review wait, so nothing says so.
TEST_F(InterviewTest, RestartAtTheReviewWaitSaysNothing) {
  saved(filledUpTo(2));
  // ~x leads to the wait, which then reads restart as its one line and drops it.
  const std::string out = run("~x\nrestart\n");
  // Cut at the wait's prompt, so that notices printed earlier in the run do not count.
  const std::string wait = out.substr(out.find("Nhan <Enter>"));
  EXPECT_EQ(wait.find("LUU Y"), std::string::npos) << wait;
  // A restart that had gone through would have left a backup.
  EXPECT_EQ(platform.files.count("kav3.bak"), 0u);
}

// At a terminal the end of input ends the line, and says where the answers
// are and how to go on when kav3.sav holds them; into a pipe nothing more.
TEST_F(InterviewTest, EndOfTypedInput) {
  const std::string saidSaved =
      "\nLUU Y: Cac cau tra loi cua ban da duoc luu trong tep kav3.sav. De lam tiep, hay chay lai \"./kav3\" trong "
      "thu muc nay.\n";
  const std::string prompt = "Nhap day du ho ten: ";
  // The first three runs act as if typed at a terminal. The last one switches this off to show
  // that the output then ends behind the prompt.
  platform.terminal = true;
  EXPECT_TRUE(run("Nguyen Van A\n", {}, "./kav3").ends_with(saidSaved));
  // Nothing answered yet: nothing saved to speak of.
  platform.files.clear();
  EXPECT_TRUE(run("", {}, "./kav3").ends_with(prompt + "\n"));
  // An answer that could not be saved is not said to be saved.
  platform.failWrites.insert("kav3.sav");
  EXPECT_TRUE(run("Nguyen Van A\n", {}, "./kav3").ends_with(": \n")) << "the question's line ends, nothing more";
  platform.failWrites.clear();
  platform.terminal = false;
  platform.files.clear();
  EXPECT_TRUE(run("", {}, "./kav3").ends_with(prompt));
}

TEST_F(InterviewTest, RestartWithoutABackupKeepsTheTestWhereItWas) {
  saved(filledUpTo(2));
  // Setting the answers aside needs this file, so making its write fail is what turns the restart
  // down.
  platform.failWrites.insert("kav3.bak");
  // The answer before the restart shows that the latest state survives, not just the one loaded.
  const std::string out = run("34\nrestart\n");
  EXPECT_NE(
      out.find("LUU Y: Bat dau lai kiem tra tu dau!\n\nLOI: Khong the giu cac cau tra loi trong mot tep sao "
               "luu, nen bai kiem tra khong duoc bat dau lai. Cac cau tra loi van con nguyen.\nNhan dinh #2/141:"),
      std::string::npos)
      << out;
  EXPECT_EQ(sheet.statementAnswers[0], (AnswerPair{3, 4}));
  // The refused restart has left the save file in place, with the 3 and 4 typed in this run.
  EXPECT_EQ(platform.files["kav3.sav"], saveSheetText(sheet));
  // The banner of the normal start is at position 0, so searching from 1 finds only a second one.
  EXPECT_EQ(out.find("CHAO MUNG", 1), std::string::npos) << "no second banner: no fresh start";
}

TEST_F(InterviewTest, ResumingAndReviewing) {
  AnswerSheet complete;
  // Gives a sheet without gaps, so the interview resumes as completed.
  fixedFill(complete, 3, Edition::Ascii);
  saved(complete);
  std::string out = run("\n");
  EXPECT_NE(out.find("LUU Y: Ban da hoan thanh tat ca cac cau tra loi. Go \"latest\" de hien thi ket qua cuoi "
                     "cung.\n*****"),
            std::string::npos);
  // A plain Enter kept the stored first answer, which counts as an answer and moves on to the
  // second question.
  EXPECT_EQ(pos, (Position{1, 1, Time::Present}));

  // After the results an empty line leads back to question 1, and "restart"
  // at the review wait prints its notice but restarts nothing.
  out = run("latest\nrestart\n");
  EXPECT_NE(out.find("Nhan <Enter>"), std::string::npos);
  // A real restart would have moved or deleted the save file, and either would be recorded here.
  EXPECT_TRUE(platform.removed.empty());
  EXPECT_TRUE(platform.renamed.empty());
  EXPECT_EQ(pos, (Position{1, 0, Time::Present}));

  platform = {};
  saved(filledUpTo(3, Time::Past));
  out = run("");
  // The page follows the notice directly: resuming in the middle of part 3 prints no part heading.
  EXPECT_NE(out.find(kInProgressNotice.ascii() + "NHUNG DAO TAM CAO NHAT #1/13:"), std::string::npos);
}

// What loading corrected is told after the instructions, before the page
// the test resumes at.
TEST_F(InterviewTest, LoadCorrectionsAreToldBeforeResuming) {
  std::string data = saveSheetText(filledUpTo(2));
  // Replaces the whole first line with one that the loader reports as a foreign version.
  data.replace(0, data.find('\n'), "Ngay 01");
  // The search starts before the final line break, so it finds the one that opens the last line.
  // The two characters after it become 29, one above the highest trait.
  data.replace(data.rfind('\n', data.size() - 2) + 1, 2, "29");  // the first trait rank
  platform.files["kav3.sav"] = data;
  const std::string out = run("");
  // Both notices must appear in the order of the lines they concern, with the progress notice
  // directly behind them.
  const std::string told = loadNotice({LoadCorrection::Kind::ForeignVersion, 1, 0, 0, 0, "Ngay 01"}, Edition::Ascii) +
                           loadNotice({LoadCorrection::Kind::AboveRange, 31, 29, 0, 28, {}}, Edition::Ascii) +
                           kInProgressNotice.ascii();
  EXPECT_NE(out.find(told), std::string::npos) << out.substr(0, 1500);
  // 29 is lowered to the highest trait, 28, rather than dropped.
  EXPECT_EQ(sheet.traitRanks[0].present, 28);
}

TEST_F(InterviewTest, ArgumentFileIsLoadedButNeverWritten) {
  AnswerSheet s = filledUpTo(2);
  platform.files["mine.sav"] = saveSheetText(s);
  run("34\n", {"mine.sav"});
  EXPECT_EQ(sheet.statementAnswers[0], (AnswerPair{3, 4}));
  EXPECT_EQ(platform.writes.count("mine.sav"), 0u);
  // The answers move over to kav3.sav with the first save, so the named file stays as it was.
  EXPECT_EQ(platform.writes["kav3.sav"], 1);
}

TEST_F(InterviewTest, FailedAutosaveIsReportedAndRetried) {
  platform.failWrites.insert("kav3.sav");
  const std::string out = run("Ten\nNoi o\n");
  // The fake counts attempts as well, so this shows a second try after the first one failed.
  EXPECT_EQ(platform.writes["kav3.sav"], 2);
  EXPECT_NE(out.find("LOI: Khong the tao tep tu dong luu kav3.sav!\n"), std::string::npos);
  // The second answer is in the sheet even though neither save went through.
  EXPECT_EQ(sheet.introAnswers[1], "Noi o");
}

const std::string kUnreadableSave = kSaveFileUnreadable.ascii();

// Moves on by one character after each match, so overlapping matches would count too.
int occurrences(const std::string& text, std::string_view part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(InterviewTest, UnreadableSaveFileIsNeverWrittenNorDeleted) {
  const std::string autosaveError = fill(kAutosaveFailed.ascii(), {"kav3.sav"});
  platform.unreadable.insert("kav3.sav");
  // Two answers, a restart and one more answer bring three saves. ~/4 then completes the sheet,
  // which latest needs before it delivers results.
  std::string out = run("Ten\nNoi o\nrestart\nTen\n~/4\nlatest\n");
  // Said once at the start and once more at the fresh start of the restart.
  EXPECT_EQ(occurrences(out, kUnreadableSave), 2) << out;
  EXPECT_NE(out.find(std::string("truoc do.\n\n") + std::string(kUnreadableSave) + "*****"), std::string::npos) << out;
  // One for each typed answer. Delivering the results has its own message for the save file,
  // checked next.
  EXPECT_EQ(occurrences(out, autosaveError), 3);
  EXPECT_NE(out.find("LOI: Khong the tao tep luu kav3.sav!\n"), std::string::npos);
  // Not even an attempt is counted, unlike a write that fails: a file that cannot be read is left
  // alone altogether.
  EXPECT_EQ(platform.writes.count("kav3.sav"), 0u);
  EXPECT_TRUE(platform.removed.empty());
  EXPECT_TRUE(platform.renamed.empty());
  // The report is still written, as only the save file is off limits.
  EXPECT_EQ(platform.writes["kav3.txt"], 1);

  // A save file named on the command line is loaded; kav3.sav still stays
  // untouched, and the warning follows the load.
  platform = {};
  platform.unreadable.insert("kav3.sav");
  platform.files["mine.sav"] = saveSheetText(filledUpTo(2));
  out = run("34\n", {"mine.sav"});
  // The output begins with the warning: starting from a named file prints no banner, and this file
  // needed no corrections.
  EXPECT_EQ(out.rfind(std::string(kUnreadableSave) + kInProgressNotice.ascii(), 0), 0u) << out;
  EXPECT_EQ(platform.writes.count("kav3.sav"), 0u);
  EXPECT_EQ(sheet.statementAnswers[0], (AnswerPair{3, 4}));
}

TEST_F(InterviewTest, BusyDirectoryIsRefusedBeforeAnyFileIsRead) {
  const std::string busy =
      "LOI: Mot bai kiem tra khac dang chay trong thu muc nay. Hay ket thuc no truoc, hoac chay chuong trinh o mot "
      "thu muc khac.\n";
  struct Case {
    std::vector<std::string> args;
    LockResult lock;
    std::string outputStart;
    // How often the lock must have been asked for; 0 shows that the argument was answered first.
    int locks;
  };
  const Case cases[] = {
      {{}, LockResult::Busy, busy, 1},
      {{"kav3.sav"}, LockResult::Busy, busy, 1},
      {{"missing.sav"}, LockResult::Busy, "#1: Ho Ten\n", 0},  // the listing needs no lock
      // Where no lock can be taken, the program says so and goes on.
      {{},
       LockResult::Unsupported,
       "CANH BAO: Khong khoa duoc thu muc nay, nen khong biet co bai kiem tra nao khac dang chay o day khong. Neu "
       "tep kav3.sav bi thay doi tu ben ngoai, ban do se duoc giu trong mot tep sao luu.\nCHAO MUNG",
       1},
      {{}, LockResult::Acquired, "CHAO MUNG", 1},
  };
  for (const Case& c : cases) {
    platform = {};
    saved(filledUpTo(2));
    platform.lockResult = c.lock;
    // The same input is offered in each case, so a refused start must also leave typed lines
    // unused.
    const std::string out = run("34\n~/4\nlatest\n", c.args);
    EXPECT_EQ(out.rfind(c.outputStart, 0), 0u) << out.substr(0, 200);
    EXPECT_EQ(platform.locks, c.locks);
    if (c.lock == LockResult::Busy) {
      if (c.outputStart == busy) {
        // Nothing may follow the refusal, so the whole output is compared and not just its start.
        EXPECT_EQ(out, busy);
      }
      EXPECT_TRUE(platform.writes.empty());
      EXPECT_TRUE(platform.removed.empty());
      // Looking for leftover temporaries has to wait for the lock, since a running interview may
      // own them.
      EXPECT_TRUE(platform.scanned.empty());
      EXPECT_TRUE(platform.opened.empty());
      // Only a save file named on the command line has been read.
      EXPECT_EQ(platform.reads["kav3.sav"], c.args == std::vector<std::string>{"kav3.sav"} ? 1 : 0);
    } else {
      // One save follows the answer 34 and the other comes with the delivery of the results.
      EXPECT_EQ(platform.writes["kav3.sav"], 2);
      // The search runs once, and also where locking is unsupported.
      EXPECT_EQ(platform.scanned, std::vector<std::string>{""});
    }
  }
}

TEST_F(InterviewTest, LackOfMemoryEndsWithOneErrorLineAndStatusZero) {
  struct ThrowingPlatform : FakePlatform {
    // The first autosave throws, so the failure comes from deep inside the loop, after an answer
    // has been accepted.
    bool writeFileAtomic(const std::string&, std::string_view) override { throw std::bad_alloc(); }
  } throwing;
  std::istringstream in("Ten\nNoi o\n");
  std::ostringstream out;
  Interview interview(throwing, in, out, Edition::Ascii);
  EXPECT_EQ(interview.run({}), 0);
  const std::string line =
      "LOI: Chuong trinh khong the tiep tuc vi thieu bo nho hoac tai nguyen he thong. Hay chay lai chuong trinh de "
      "tiep tuc tu lan luu cuoi cung.\n";
  // The line break behind the prompt is the blank line printed after the accepted answer. The
  // error follows at once, and the second input line is never asked for.
  EXPECT_TRUE(out.str().ends_with("Nhap day du ho ten: \n" + line)) << out.str();
}

TEST_F(InterviewTest, StatementPageShowsWrappedTextAndInfoLine) {
  saved(filledUpTo(2));
  // ~i is typed when statement 1 is already on screen, and 34 then leads to statement 2, the first
  // page that can show the line.
  const std::string out = run("~i\n34\n");
  EXPECT_NE(out.find("Nhan dinh tren co the la:\n  1) HD: Hoan Toan Dung.\n"), std::string::npos);
  // The info line appears from the next page on.
  EXPECT_NE(out.find("THONG TIN: Cung 6b chung, thuong, tinh ca\n"), std::string::npos);
  // This would be the info line of statement 1, whose page was printed before the switch.
  EXPECT_EQ(out.find("THONG TIN: Cung 3a"), std::string::npos);
  // Wrapped statement lines never exceed 79 columns.
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);) {
    // Two leading spaces mark the indented text of a page, which also takes in the scale lines.
    // Notices and prompts are not wrapped and are passed over.
    if (line.rfind("  ", 0) == 0) {
      EXPECT_LE(line.size(), 79u) << line;
    }
  }
}

}  // namespace
}  // namespace kav3
