// The results step of the real binary: report files, the opener started with
// each target, the final save, the mail address and the review wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "common/format.h"
#include "content/sheet.h"
#include "interview/commands.h"
#include "report/literals.h"
#include "savefile/savefile.h"
#include "settings.h"
#include "test_text.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::readAll;
using test::splitLines;

// The mail address up to its body. A target that begins with this text carries nothing but the
// encoded answers after it.
const std::string kMailPrefix = "mailto:" + std::string(settings::kResultsRecipient) +
                                "?subject=Ket%20qua%20KAV3%20(Vui%20long%20gui%20cho%20chung%20toi%20thu%20nay!)&body=";
const std::string kHtmlFrame = "<!DOCTYPE html>\n<html lang=\"vi\"><head><meta charset=\"utf-8\">\n";
const std::string kHtmlClose = "</font></body></html>\n";
// Starts with a line break because the tests append it to resultLines and search for both as one
// block, so no other output may come between them.
const std::string kReviewWait = "\nNhan <Enter> de xem lai cau tra loi cua ban tu dau bai kiem tra.";

// Turns "%0D%0A" into CR LF. A "%" with fewer than two characters after it is copied as it is, and
// so is "+", which is not read as a space.
std::string percentDecode(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The console lines of one results step in `dir`; the browser (kav3.htm) or
// the mail program may fail, every other target opens. A failure tells what
// to open, or what to send where, each path and the address on a line of its
// own.
std::string resultLines(const fs::path& dir, bool browserFails, bool mailFails = false) {
  const std::string full = fs::canonical(dir).string() + "/";
  std::string s = kResultsAnnounced.ascii() + kTextReportWritten.ascii() + kHtmlReportWritten.ascii();
  s += browserFails
           ? kBrowserFailed.ascii() + kOpenReportYourself.ascii() + "  " + full + "kav3.htm\n" + kViewerStarted.ascii()
           : kBrowserStarted.ascii();
  s += fill(kFinalSaveWritten.ascii(), {"kav3.sav"});
  const std::string recipient(settings::kResultsRecipient);
  s += mailFails ? kMailFailed.ascii() + kSendYourself.ascii() + "  " + recipient + "\n  " + full + "kav3.sav\n"
                 : fill(kMailComposed.ascii(), {recipient});
  return s;
}

// A complete test typed line by line: 27 intro answers, 141 statements, 13 +
// 13 aspiration ranks and 5 + 5 trait ranks. The answers carry UTF-8, markup
// and every character the mail address must encode.
struct FullInterview {
  // The same answers in two forms: `sheet` is what the save must hold, `input` is what is typed to
  // get there. The lines of `input` must follow the order in which the program asks.
  AnswerSheet sheet;
  std::string input;

  FullInterview() {
    for (int i = 0; i < kIntroCount; ++i) sheet.introAnswers[i] = "Tra loi so " + std::to_string(i + 1);
    sheet.introAnswers[0] = "Nguy\xE1\xBB\x85n V\xC4\x83n An";
    sheet.introAnswers[1] = "<script>document.title='pwned'</script> Da Lat";
    sheet.introAnswers[2] = "<img src=x onerror=\"document.title='pwned'\"> Hue";
    sheet.introAnswers[3] = "Tom & Jerry 100% \"ok\" #1 = a+b";
    for (auto& s : sheet.statementAnswers) s = {3, 4};
    for (int i = 0; i < kAspirationRankCount; ++i) sheet.aspirationRanks[i] = {i + 1, kAspirationCount - i};
    for (int i = 0; i < kTraitRankCount; ++i) sheet.traitRanks[i] = {i + 1, kTraitCount - i};

    for (const auto& a : sheet.introAnswers) input += a + "\n";
    // Typed "~" and "`" are dropped as the answer is taken, so every copy
    // holds the same text; a line of nothing else is no answer.
    const std::string& fourth = sheet.introAnswers[3];
    input.replace(input.find(fourth), fourth.size(), "Tom & ~Jerry~ 100% `\"ok\"` #1 = a+b");
    input.insert(input.find(sheet.introAnswers[4]), "`\n~\n");
    for (int i = 0; i < kStatementCount; ++i) input += "34\n";
    for (Time t : {Time::Present, Time::Past}) {
      for (const auto& r : sheet.aspirationRanks) input += std::to_string(r.at(t)) + "\n";
    }
    for (Time t : {Time::Present, Time::Past}) {
      for (const auto& r : sheet.traitRanks) input += std::to_string(r.at(t)) + "\n";
    }
  }
};

// Runs the program in `work` with a stub as its opener. The stub and its log lie in `tools`, away
// from the files the program writes, and opened() reads back which targets were started in which
// order.
class DeliveryE2ETest : public ::testing::Test {
 protected:
  DeliveryE2ETest() : work("e2e_delivery"), tools("e2e_delivery_tools") {
    // Logs each target and fails for those that begin with KAV3_STUB_FAIL.
    opener = (tools / "opener").string();
    // The target is logged before the stub decides to fail, so failed starts are listed too. The
    // quoted variable before the "*" is matched literally as a prefix, and an empty one lets every
    // target open.
    test::writeAll(opener, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (tools / "log").string() +
                               "'\n[ -n \"$KAV3_STUB_FAIL\" ] && case \"$1\" in \"$KAV3_STUB_FAIL\"*) exit 1;; esac\n"
                               "exit 0\n");
    // Without the execute permission the script could not be started at all.
    fs::permissions(opener, fs::perms::owner_all);
  }

  // Both variables are set on each run; the empty default of `failTarget` means that no target
  // fails.
  test::RunResult run(const std::string& input, const std::string& failTarget = "") {
    return test::runKav3(work, input, {}, {{"KAV3_OPEN", opener}, {"KAV3_STUB_FAIL", failTarget}});
  }
  // The stub appends, so the log lists the targets of every run since the file was last removed.
  std::vector<std::string> opened() const { return splitLines(readAll(tools / "log")); }

  test::TempDir work;
  test::TempDir tools;
  std::string opener;
};

TEST_F(DeliveryE2ETest, FilledSheetAndLatestDeliverTheResults) {
  for (bool browserFails : {false, true}) {
    SCOPED_TRACE(browserFails ? "browser fails" : "browser opens");
    // Both passes share the directories, and without this the second would also count the targets
    // of the first.
    fs::remove(tools / "log");
    // "~/4" fills the sheet, "latest" starts the results step, and the empty line answers the
    // review wait.
    const auto r = run("~/4\nlatest\n\n", browserFails ? "kav3.htm" : "");
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_NE(r.output.find(resultLines(work, browserFails) + kReviewWait), std::string::npos) << r.output;
    // Enter at the review wait leads back to the first question.
    EXPECT_NE(r.output.find("Cau hoi khoi dau #1/27:", r.output.find(kReviewWait)), std::string::npos);

    AnswerSheet expected;
    fixedFill(expected, 4, Edition::Ascii);
    EXPECT_EQ(readAll(work / "kav3.sav"), saveSheetText(expected));
    const std::vector<std::string> targets = opened();
    // A browser that opens gives the HTML report and the mail; one that fails adds the text report
    // between them.
    ASSERT_EQ(targets.size(), browserFails ? 3u : 2u);
    EXPECT_EQ(targets[0], "kav3.htm");
    if (browserFails) {
      EXPECT_EQ(targets[1], "kav3.txt");
    }
    // rfind from position 0 can match at the start alone, so this tests how the target begins.
    EXPECT_EQ(targets.back().rfind(kMailPrefix, 0), 0u);
    EXPECT_TRUE(fs::file_size(work / "kav3.txt") > 0);
    EXPECT_EQ(readAll(work / "kav3.htm").rfind(kHtmlFrame, 0), 0u);
  }
}

TEST_F(DeliveryE2ETest, CompleteInterviewDeliversAndLatestDeliversAgain) {
  const FullInterview interview;
  const auto r = run(interview.input + "\nlatest\n", "kav3.htm");
  EXPECT_EQ(r.exitStatus, 0);
  const std::string block = resultLines(work, true) + kReviewWait;
  const std::size_t first = r.output.find(block);
  ASSERT_NE(first, std::string::npos) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  EXPECT_NE(r.output.find(block, first + 1), std::string::npos) << "latest after the review wait";

  const std::string save = readAll(work / "kav3.sav");
  EXPECT_EQ(save, saveSheetText(interview.sheet));
  const std::vector<std::string> targets = opened();
  ASSERT_EQ(targets.size(), 6u);
  for (std::size_t run = 0; run < 2; ++run) {
    EXPECT_EQ(targets[3 * run], "kav3.htm");
    EXPECT_EQ(targets[3 * run + 1], "kav3.txt");
    const std::string& mail = targets[3 * run + 2];
    ASSERT_EQ(mail.rfind(kMailPrefix, 0), 0u) << mail;
    // The mail carries exactly the saved answers, with CR LF line ends and
    // no raw "+" that a mail handler could read as a space.
    const std::string body = mail.substr(kMailPrefix.size());
    EXPECT_EQ(body.find('+'), std::string::npos) << body;
    std::string crlf;
    for (char c : save.substr(0, save.size() - 1)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(percentDecode(body), crlf);
  }
  const std::string refused = "LOI: Vui long nhap thong tin nao do";
  std::size_t refusals = 0;
  for (auto at = r.output.find(refused); at != std::string::npos; at = r.output.find(refused, at + 1)) ++refusals;
  EXPECT_EQ(refusals, 2u) << "the lines of markup only, at the first results step";
  EXPECT_NE(readAll(work / "kav3.txt").find(interview.sheet.introAnswers[3] + "\n"), std::string::npos);
  const std::string htm = readAll(work / "kav3.htm");
  EXPECT_NE(htm.find("Tom &amp; Jerry 100% &quot;ok&quot; #1"), std::string::npos);
  EXPECT_EQ(htm.rfind(kHtmlFrame, 0), 0u);
  EXPECT_NE(htm.find("<title>Ket qua KAV III: " + interview.sheet.introAnswers[0] + "</title>"), std::string::npos);
  EXPECT_EQ(htm.substr(htm.size() - kHtmlClose.size()), kHtmlClose);
}

TEST_F(DeliveryE2ETest, FailedMailProgramTellsWhatToSendWhere) {
  const auto r = run("~/4\nlatest\n", "mailto:");
  EXPECT_NE(r.output.find(resultLines(work, false, true) + kReviewWait), std::string::npos) << r.output;
  EXPECT_EQ(opened().size(), 2u);

  // kav3.sav a directory: the final save fails, and the file named is
  // kav3.txt, whose e-mail block holds these answers.
  fs::remove(work / "kav3.sav");
  fs::create_directory(work / "kav3.sav");
  const auto unsaved = run("~/4\nlatest\n", "mailto:");
  std::string expected = resultLines(work, false, true);
  const std::string saved = fill(kFinalSaveWritten.ascii(), {"kav3.sav"});
  expected.replace(expected.find(saved), saved.size(), fill(kFinalSaveFailed.ascii(), {"kav3.sav"}));
  expected.replace(expected.rfind("kav3.sav"), 8, "kav3.txt");
  EXPECT_NE(unsaved.output.find(expected + kReviewWait), std::string::npos) << unsaved.output;
  AnswerSheet filled;
  fixedFill(filled, 4, Edition::Ascii);
  std::string block;
  for (const SaveLine& line : saveSheetLines(filled, true)) block += line.text + "\n";
  EXPECT_NE(readAll(work / "kav3.txt").find(block), std::string::npos);
}

// Renders the produced report in a real browser: the document parses, the
// report's headings are elements, UTF-8 reads back intact and the typed
// markup stays text.
TEST_F(DeliveryE2ETest, BrowserRendersTheHtmlReportWithAnswersAsText) {
  const std::string chromium = test::installedProgram("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  const FullInterview interview;
  ASSERT_EQ(run(interview.input).exitStatus, 0);
  ASSERT_TRUE(fs::exists(work / "kav3.htm"));

  const auto browser = test::runToEnd(tools, {.args = {"--headless", "--no-sandbox", "--disable-gpu", "--dump-dom",
                                                       "file://" + (work / "kav3.htm").string()},
                                              .env = {{"HOME", tools.string()}},
                                              .separateErrors = true,
                                              .binary = chromium});
  ASSERT_EQ(browser.exitStatus, 0) << browser.err;
  const std::string& text = browser.out;

  for (const char* heading :
       {"<h1>KET QUA KAV III</h1>", "<h1 id=\"thong-tin\">THONG TIN NHAN KHAU HOC</h1>",
        "<h1 id=\"dao-tam\">NHUNG DAO TAM CAO NHAT</h1>", "<h1 id=\"ket-qua-cuoi-cung\">KET QUA CUOI CUNG</h1>"}) {
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  }
  EXPECT_NE(text.find("Nguy\xE1\xBB\x85n V\xC4\x83n An"), std::string::npos) << "UTF-8 answer";
  EXPECT_NE(text.find("&lt;script&gt;document.title='pwned'&lt;/script&gt; Da Lat"), std::string::npos);
  EXPECT_NE(text.find("&lt;img src=x onerror=\"document.title='pwned'\"&gt; Hue"), std::string::npos);
  const std::size_t script = text.find("<script");
  EXPECT_EQ(script, std::string::npos) << text.substr(script == std::string::npos ? 0 : script, 200);
  EXPECT_EQ(text.find("<img src=\"x\""), std::string::npos);
  EXPECT_EQ(text.find("<title>pwned"), std::string::npos);
}

}  // namespace
}  // namespace kav3
