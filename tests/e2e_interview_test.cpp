// End-to-end tests of the kav3 binary: answers on a pipe, files in a scratch
// directory.
#include <gtest/gtest.h>

#include <sstream>

#include "child_process.h"
#include "common/text.h"
#include "common/utf8.h"
#include "content/content.h"
#include "test_text.h"

namespace kav3 {
namespace {

using test::readAll;
using test::runKav3;
using test::splitLines;
using test::TempDir;

// The second run gets no input, so whatever it prints about progress must come from the save file
// that the first run left when its input ended after two answers.
TEST(InterviewE2ETest, InterruptedTestResumesAtTheNextQuestion) {
  const TempDir dir("resume");
  auto first = runKav3(dir, "Nguyen Van A\nHa Noi\n");
  EXPECT_EQ(first.exitStatus, 0);
  const auto saved = splitLines(readAll(dir / "kav3.sav"));
  // One version line, 27 introductory answers, one line of digits and two rank lines make 31. The
  // check is fatal because the indexing below needs those lines.
  ASSERT_EQ(saved.size(), 31u);
  EXPECT_EQ(saved[0], kVersionDate);
  EXPECT_EQ(saved[1], "Nguyen Van A");
  EXPECT_EQ(saved[2], "Ha Noi");

  auto second = runKav3(dir, "");
  EXPECT_EQ(second.exitStatus, 0);
  // Two answers are stored, so the next question is 3 of 27.
  EXPECT_NE(second.output.find(test::kResumeNotice + "Cau hoi khoi dau #3/27:\nNhap noi sinh"), std::string::npos);
  EXPECT_EQ(second.output.find("Phan 1/4"), std::string::npos);
}

TEST(InterviewE2ETest, CompleteSaveFileShowsTheCompletedNotice) {
  const TempDir dir("complete");
  // A fixed fill, saved by the end-of-part command.
  ASSERT_EQ(runKav3(dir, "~/3\n~z\n").exitStatus, 0);
  // A new process with empty input has only kav3.sav to tell it that the test is complete.
  auto again = runKav3(dir, "");
  EXPECT_NE(again.output.find("LUU Y: Ban da hoan thanh tat ca cac cau tra loi. Go \"latest\" de hien thi ket qua "
                              "cuoi cung.\n*******"),
            std::string::npos);
  EXPECT_NE(again.output.find("Phan 1/4: NHUNG CAU HOI MO DAU"), std::string::npos);
}

TEST(InterviewE2ETest, EndOfInputAtAnyReadExitsWithZero) {
  const TempDir dir("eof");
  // The inputs end before any answer, inside a line, after a blank line and after a command. The
  // runs share one directory, so a save file left by one is what the next starts from.
  for (const char* input : {"", "a", "a\nb\nc\n\n", "~x\n", "\x01\xff\x00\n"}) {
    EXPECT_EQ(runKav3(dir, input).exitStatus, 0) << input;
  }
}

TEST(InterviewE2ETest, UnopenableArgumentPrintsTheContentListing) {
  const TempDir dir("listing");
  std::filesystem::create_directory(dir / "a_directory");
  for (const char* arg : {"no-such-file.sav", "a_directory"}) {
    // The second argument must make no difference to the listing.
    auto run = runKav3(dir, "", {arg, "ignored"});
    EXPECT_EQ(run.exitStatus, 0);
    const auto lines = splitLines(run.output);
    // 27 labels, a blank, 141 statements, a blank, 14 lines, a blank and 28 lines:
    // 27+1+141+1+14+1+28 = 213. The fixed indexes below depend on this layout.
    ASSERT_EQ(lines.size(), 213u) << arg;
    EXPECT_EQ(lines[0], "#1: Ho Ten");
    EXPECT_EQ(lines[27], "");
    EXPECT_EQ(lines[169], "");
    EXPECT_EQ(lines[184], "");
    const std::pair<int, std::string_view> starts[] = {
        {1, "#1: Ray 3a, thuong, tinh ca: "},      {2, "#2: Ray 6b chung, thuong, tinh ca: "},
        {7, "#7: Ray 7 chung, thuong, tinh ca: "}, {69, "#69: Ray 5a chung, thuong, tinh ca: "},
        {97, "#97: Ray 1 chung, thuong, SKIP: "},  {109, "#109: Ray 7 chung, DAO NGUOC, tinh ca: "},
    };
    for (const auto& [n, start] : starts) {
      // Statement numbers start at 1 and indexes 0 to 27 hold the labels and a blank, so statement
      // 1 is at index 28 and statement 109 at 136.
      const std::string& line = lines[27 + n];
      EXPECT_EQ(line.substr(0, start.size()), start);
      EXPECT_EQ(line.substr(start.size()), statements[n - 1].text.ascii());
    }
    // Statement 10 shows its italic tags as plain text in the listing.
    EXPECT_NE(lines[27 + 10].find("<i>"), std::string::npos);
    EXPECT_NE(lines[27 + 10].find("</i>"), std::string::npos);
    EXPECT_EQ(lines[170].substr(0, 10), "#1: Cung 1");
    EXPECT_EQ(lines[212].substr(0, 11), "#28: Cung 4");
    EXPECT_FALSE(std::filesystem::exists(dir / "kav3.sav"));
  }
}

TEST(InterviewE2ETest, NamedSaveFileIsLoadedAndOnlyRead) {
  const TempDir dir("named");
  ASSERT_EQ(runKav3(dir, "Ten\n").exitStatus, 0);
  // With kav3.sav renamed away, the first answer can only come from the named file.
  std::filesystem::rename(dir / "kav3.sav", dir / "mine.sav");
  const std::string before = readAll(dir / "mine.sav");
  auto run = runKav3(dir, "Noi o\n", {"mine.sav"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output.find("CHAO MUNG"), std::string::npos);
  EXPECT_EQ(readAll(dir / "mine.sav"), before);
  const auto saved = splitLines(readAll(dir / "kav3.sav"));
  ASSERT_EQ(saved.size(), 31u);
  EXPECT_EQ(saved[1], "Ten");
  // The typed line lands in the second answer, which shows that the run resumed after the loaded
  // one and saved both to a new kav3.sav.
  EXPECT_EQ(saved[2], "Noi o");
}

TEST(InterviewE2ETest, ContentListingInTheEditionWithDiacritics) {
  const TempDir dir("listing_dau");
  const auto run = runKav3(dir, "", {"no-such-file.sav"}, {{"KAV3_DAU", "1"}});
  EXPECT_EQ(run.exitStatus, 0);
  const auto lines = splitLines(run.output);
  ASSERT_EQ(lines.size(), 213u);
  EXPECT_EQ(lines[0], "#1: " + std::string(introLabels[0].diacritics()));
  EXPECT_EQ(lines[28], "#1: Ray 3a, th\xC6\xB0\xE1\xBB\x9Dng, t\xC3\xADnh c\xE1\xBA\xA3: " +
                           std::string(statements[0].text.diacritics()));
  EXPECT_EQ(lines[212], "#28: Cung 4: " + std::string(traits[27].text.diacritics()));
}

// KAV3_DAU chooses the edition the program speaks in; the answers it keeps
// are data and identical in both. The scale rows show how the abbreviations
// and labels change, the prompts how the wrap counts characters.
TEST(InterviewE2ETest, BothEditionsSaveTheSameAnswers) {
  // The name and place carry diacritics in both runs, so an edition that altered typed text would
  // make the saves differ. The ~f command writes the report read below.
  const std::string answers =
      "Nguy\xE1\xBB\x85n V\xC4\x83n B\xC3\xACnh\nH\xC3\xA0 N\xE1\xBB\x99i\n"
      "part 2\n34\n5\n2\n~f\n\n";
  std::string saves[2];
  for (const char* dau : {"0", "1"}) {
    SCOPED_TRACE(std::string("KAV3_DAU=") + dau);
    // Each edition gets its own directory; otherwise the second run would resume from the first
    // one's answers.
    const TempDir dir(std::string("edition") + dau);
    const auto run = runKav3(dir, answers, {}, {{"KAV3_DAU", dau}});
    EXPECT_EQ(run.exitStatus, 0);
    const bool marks = dau[0] == '1';
    EXPECT_NE(run.output.find(marks ? "Nh\xE1\xBA\xAD"
                                      "p \xC4\x91\xE1\xBA\xA7y \xC4\x91\xE1\xBB\xA7 h\xE1\xBB\x8D t\xC3\xAAn: "
                                    : "Nhap day du ho ten: "),
              std::string::npos);
    EXPECT_NE(run.output.find(marks ? "  1) H\xC4\x90: Ho\xC3\xA0n To\xC3\xA0n \xC4\x90\xC3\xBAng.\n"
                                    : "  1) HD: Hoan Toan Dung.\n"),
              std::string::npos);
    const std::string report = readAll(dir / "kav3.txt");
    // Comparing with marks checks both ways: the accented heading must be present in one edition
    // and absent in the other.
    EXPECT_EQ(report.find("K\xE1\xBA\xBET QU\xE1\xBA\xA2 KAV III") != std::string::npos, marks);
    for (const auto& line : splitLines(report)) {
      // The wrapped paragraphs fit 79 columns on screen in both editions.
      if (line.find(':') == std::string::npos) {
        // Characters are counted, not bytes, since an accented letter such as \xE1\xBB\x85 takes
        // three bytes but one column.
        EXPECT_LE(utf8::countCharacters(line), 79u) << line;
      }
    }
    saves[marks ? 1 : 0] = readAll(dir / "kav3.sav");
  }
  EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
}  // namespace kav3
