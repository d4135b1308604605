#include "publisher/results_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "interview/commands.h"
#include "publisher/messages.h"
#include "publisher/scores.h"
#include "report/documents.h"
#include "savefile/savefile.h"
#include "test_text.h"

namespace kav3 {
namespace {

namespace text = results_text;

AnswerSheet filled(unsigned seed, const std::string& name) {
  AnswerSheet sheet;
  RandomGenerator rng(seed);
  randomFill(sheet, rng, Edition::Ascii);
  sheet.introAnswers[0] = name;
  return sheet;
}

class ResultsToolTest : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    std::vector<const char*> pointers;
    pointers.reserve(args.size());
    for (const std::string& a : args) pointers.push_back(a.c_str());
    return runResultsTool(pointers, platform, out, err, Edition::Ascii);
  }
  std::string line(const std::string& name, std::string_view reason) const {
    return "kav3-results: " + name + ": " + std::string(reason) + "\n";
  }

  FakePlatform platform;
  std::ostringstream out, err;
  const AnswerSheet an = filled(1, "An");
  const AnswerSheet binh = filled(2, "Binh");
};

TEST_F(ResultsToolTest, UsageErrorsGoToStandardErrorWithStatusTwo) {
  platform.files["a.sav"] = saveSheetText(an);
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;
  } cases[] = {
      {{}, "kav3-results: thieu TEP"},
      {{"report"}, "kav3-results: thieu TEP"},
      {{"scores", "--format", "csv"}, "kav3-results: thieu TEP"},
      {{"frobnicate", "a.sav"}, "kav3-results: lenh khong ro: frobnicate"},
      {{"--bogus"}, "kav3-results: tuy chon khong ro: --bogus"},
      {{"report", "--format", "csv", "a.sav"}, "kav3-results: tuy chon khong ro: --format"},
      {{"scores", "-o", "out", "a.sav"}, "kav3-results: tuy chon khong ro: -o"},
      {{"scores", "--force", "a.sav"}, "kav3-results: tuy chon khong ro: --force"},
      {{"report", "a.sav", "-o"}, "kav3-results: thieu gia tri sau -o"},
      {{"scores", "a.sav", "--format"}, "kav3-results: thieu gia tri sau --format"},
      {{"scores", "--format=xml", "a.sav"}, "kav3-results: dinh dang khong ro (csv hoac jsonl): xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 2) << c.firstLine;
    EXPECT_EQ(err.str(), c.firstLine + "\n" + std::string(text::kUsage.ascii()));
    EXPECT_EQ(out.str(), "") << c.firstLine;
  }
  EXPECT_EQ(platform.writes.size(), 0u);
}

TEST_F(ResultsToolTest, HelpAndVersionGoToStandardOutput) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"scores", "--help"}}) {
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(out.str(), std::string(text::kUsage.ascii()) + std::string(text::kHelp.ascii()));
    EXPECT_EQ(err.str(), "");
  }
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(out.str(), "kav3-results (KAV III: VARDELIN phien ban 3) Ngay 06 thang Tu nam 2021\n");
}

// Good inputs among every kind of bad one: each bad input gets its one line,
// every good one is processed, in order, and the status is 1.
TEST_F(ResultsToolTest, BadInputsNeverStopTheBatch) {
  platform.files["in/an.sav"] = saveSheetText(an);
  platform.files["in/locked.sav"] = saveSheetText(an);
  platform.unreadable.insert("in/locked.sav");
  platform.files["in/photo.png"] = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  platform.files["in/letter.txt"] = "Xin chao,\nday la thu cua toi.\n";
  platform.files["in/binh.txt"] = test::withCrLf("Subject: Ket qua KAV3\n\n" + saveSheetText(binh) + "\n-- \nBinh\n");
  const std::vector<std::string> inputs = {"in/an.sav",    "in/missing.sav", "in/locked.sav",
                                           "in/photo.png", "in/letter.txt",  "in/binh.txt"};
  const std::string errors =
      line("in/missing.sav", text::kNotFound.ascii()) + line("in/locked.sav", text::kUnreadable.ascii()) +
      line("in/photo.png", text::kBinary.ascii()) + line("in/letter.txt", text::kForeign.ascii());

  std::vector<std::string> args = {"report", "-o", "out"};
  args.insert(args.end(), inputs.begin(), inputs.end());
  EXPECT_EQ(run(args), 1);
  EXPECT_EQ(err.str(), errors);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(platform.files["out/an.txt"], textReport(computeResults(an), an, Edition::Ascii));
  EXPECT_EQ(platform.files["out/an.htm"], htmlReport(computeResults(an), an, Edition::Ascii));
  EXPECT_EQ(platform.files["out/binh.txt"], textReport(computeResults(binh), binh, Edition::Ascii));
  EXPECT_EQ(platform.files["out/binh.htm"], htmlReport(computeResults(binh), binh, Edition::Ascii));
  EXPECT_EQ(platform.writes.size(), 4u);

  for (ScoresFormat format : {ScoresFormat::Csv, ScoresFormat::JsonLines}) {
    args = {"scores", "--format", format == ScoresFormat::Csv ? "csv" : "jsonl"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    EXPECT_EQ(run(args), 1);
    EXPECT_EQ(err.str(), errors);
    std::string expected = scoresHeader(format);
    appendScoresRow(expected, format, "in/an.sav", an, computeResults(an));
    appendScoresRow(expected, format, "in/binh.txt", binh, computeResults(binh));
    EXPECT_EQ(out.str(), expected);
  }

  EXPECT_EQ(run({"scores", "in/an.sav", "in/binh.txt"}), 0);
  EXPECT_EQ(err.str(), "");
}

TEST_F(ResultsToolTest, ExistingReportsAreKeptUnlessForced) {
  platform.files["an.sav"] = saveSheetText(an);
  platform.files["binh.sav"] = saveSheetText(binh);
  platform.files["an.htm"] = "mine";
  EXPECT_EQ(run({"report", "an.sav", "binh.sav"}), 1);
  EXPECT_EQ(err.str(), line("an.htm", text::kOutputExists.ascii()));
  EXPECT_EQ(platform.files["an.htm"], "mine");
  EXPECT_EQ(platform.files.count("an.txt"), 0u) << "neither file of the pair is written";
  EXPECT_EQ(platform.files["binh.txt"], textReport(computeResults(binh), binh, Edition::Ascii));

  EXPECT_EQ(run({"report", "an.sav", "binh.sav"}), 1);
  EXPECT_EQ(err.str(), line("an.htm", text::kOutputExists.ascii()) + line("binh.txt", text::kOutputExists.ascii()) +
                           line("binh.htm", text::kOutputExists.ascii()));

  EXPECT_EQ(run({"report", "--force", "an.sav", "binh.sav"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(platform.files["an.htm"], htmlReport(computeResults(an), an, Edition::Ascii));
}

TEST_F(ResultsToolTest, AReportNeverReplacesAnInput) {
  const std::string body = "Subject: Ket qua\n\n" + saveSheetText(an);
  platform.files["in/an.txt"] = body;
  platform.files["in/binh.sav"] = saveSheetText(binh);
  platform.files["in/binh.txt"] = body;
  EXPECT_EQ(run({"report", "--force", "-o", "in", "./in//an.txt", "in/binh.sav", "in/binh.txt"}), 1);
  EXPECT_EQ(err.str(), line("in/an.txt", text::kOutputIsInput.ascii()) +
                           line("in/binh.txt", text::kOutputIsInput.ascii()) +
                           line("in/binh.txt", text::kOutputIsInput.ascii()));
  EXPECT_EQ(platform.files["in/an.txt"], body);
  EXPECT_EQ(platform.files["in/binh.txt"], body);
  EXPECT_EQ(platform.writes.size(), 0u);
}

TEST_F(ResultsToolTest, TwoInputsOfOneReportNameWriteOnce) {
  platform.files["a/an.sav"] = saveSheetText(an);
  platform.files["b/an.txt"] = saveSheetText(binh);
  EXPECT_EQ(run({"report", "--force", "-o", "out/", "a/an.sav", "b/an.txt"}), 1);
  EXPECT_EQ(err.str(), line("b/an.txt", text::kSameOutputName.ascii()));
  EXPECT_EQ(platform.files["out/an.txt"], textReport(computeResults(an), an, Edition::Ascii));
}

TEST_F(ResultsToolTest, WriteFailuresAreReported) {
  platform.files["an.sav"] = saveSheetText(an);
  platform.failWrites.insert("out/an.htm");
  EXPECT_EQ(run({"report", "-o", "out", "an.sav"}), 1);
  EXPECT_EQ(err.str(), line("out/an.htm", text::kCannotWrite.ascii()));
  EXPECT_EQ(platform.files.count("out/an.txt"), 1u);
}

TEST_F(ResultsToolTest, NotesOnDamagedInputsThatAreStillProcessed) {
  const std::string save = saveSheetText(an);
  // A save file that ends inside its intro answers: the loader reports 282
  // answer digits; five lines are shown, the rest counted.
  platform.files["short.sav"] = save.substr(0, 200);
  platform.files["old.sav"] = "Ngay 01 thang Mot nam 2020" + save.substr(save.find('\n'));
  platform.files["cut.txt"] = "Subject: x\n\n" + save.substr(0, save.size() / 2);
  EXPECT_EQ(run({"scores", "short.sav", "old.sav", "cut.txt"}), 0);
  std::string expected;
  for (int i = 0; i < 5; ++i) expected += line("short.sav", "LOI: Luu bien tep -49 duoi pham vi tu 0 den 7! Gia su 0.");
  expected += line("short.sav", "... va them 277 thong bao");
  expected += line("old.sav",
                   "CANH BAO: Luu tep ngay (Ngay 01 thang Mot nam 2020) khong bang ngay chuong trinh (Ngay 06 thang "
                   "Tu nam 2021).");
  expected += line("cut.txt", text::kTruncated.ascii());
  EXPECT_EQ(err.str(), expected);
  const std::string table = out.str();
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4);
}

TEST_F(ResultsToolTest, ATableThatCannotBeWrittenFails) {
  platform.files["an.sav"] = saveSheetText(an);
  out.setstate(std::ios::badbit);
  const std::vector<const char*> args = {"scores", "an.sav"};
  EXPECT_EQ(runResultsTool(args, platform, out, err, Edition::Ascii), 1);
  EXPECT_EQ(err.str(), "kav3-results: " + std::string(text::kOutputFailed.ascii()) + "\n");
}

TEST_F(ResultsToolTest, DoubleDashEndsTheOptions) {
  platform.files["-x.sav"] = saveSheetText(an);
  EXPECT_EQ(run({"report", "--", "-x.sav"}), 0);
  EXPECT_EQ(platform.files.count("-x.txt"), 1u);
}

TEST(ReportNameTest, FileNameWithoutDirectoryAndLastExtension) {
  struct Case {
    std::string path, name;
  } cases[] = {
      {"an.sav", "an"},
      {"in/an.sav", "an"},
      {"/tmp/in/an.mail.txt", "an.mail"},
      {"an", "an"},
      {".sav", ".sav"},
      {"in.d/an", "an"},
      {"in/", ""},
      {"an.", "an"},
      {"Nguy\xE1\xBB\x85n.sav", "Nguy\xE1\xBB\x85n"},
#ifdef _WIN32
      {"C:\\in\\an.sav", "an"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(reportName(c.path), c.name) << c.path;
}

}  // namespace
}  // namespace kav3
