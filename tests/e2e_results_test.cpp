// kav3-results against kav3 itself: the report files of one save file are
// the bytes kav3's results step writes for it, damaged files included; and
// the tool's command line through the real binary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content/sheet.h"
#include "interview/commands.h"
#include "run_binary.h"
#include "savefile/savefile.h"
#include "test_text.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::lineStart;
using test::readAll;
using test::withCrLf;
using test::writeAll;

std::string saveOf(const std::string& sheetName) {
  AnswerSheet sheet;
  if (sheetName == "fixed4") {
    fixedFill(sheet, 4, Edition::Ascii);
  } else {
    RandomGenerator rng(12345);
    randomFill(sheet, rng, Edition::Ascii);
  }
  return saveSheetText(sheet);
}

std::string replaceLine(std::string text, int n, const std::string& line) {
  const std::size_t from = lineStart(text, n);
  return text.replace(from, text.find('\n', from) - from, line);
}

class ResultsE2ETest : public ::testing::Test {
 protected:
  ResultsE2ETest() : dir("e2e_results") {}
  test::TempDir dir;
};

TEST_F(ResultsE2ETest, ReportsAreTheBytesOfKav3sResultsStep) {
  const std::string random = saveOf("random12345");
  std::string badDigits = random;
  const std::size_t run = lineStart(random, 29);
  badDigits[run] = '9';
  badDigits[run + 10] = 'x';
  badDigits[run + 281] = ' ';
  std::string longAnswer = std::string(507, 'a') + "\xE1\xBB\x85" + std::string(600, 'b');
  struct Case {
    const char* name;
    std::string save;
  } cases[] = {
      {"golden fixed4", saveOf("fixed4")},
      {"golden random12345", random},
      {"ends inside the answers", random.substr(0, 400)},
      {"ends inside the digits", random.substr(0, run + 150)},
      {"another version", replaceLine(random, 1, "Ngay 01 thang Mot nam 2020")},
      {"digits out of range", badDigits},
      {"ranks out of range and signed", replaceLine(random, 30, " 15 -3 +2 99 0 1 x 4")},
      {"no rank lines", random.substr(0, lineStart(random, 30))},
      {"CR LF", withCrLf(random)},
      {"long answer with UTF-8 at the cut", replaceLine(random, 2, longAnswer)},
      {"markup and HTML typed into the file", replaceLine(random, 2, "~Ten~ `nghieng` <b>&amp;</b> \"x\"")},
      {"text after the last line", random + "mot dong them\n 1 2 3\n"},
      {"NUL bytes in an answer", replaceLine(random, 3, std::string("Ha\0Noi", 6))},
      {"one digit short", replaceLine(random, 29, random.substr(run, 281))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    writeAll(dir / "kav3.sav", c.save);
    writeAll(dir / "input.sav", c.save);
    // kav3 loads kav3.sav, and the hidden command writes the results now.
    const auto kav3 = test::runKav3(dir, "~f\n");
    ASSERT_EQ(kav3.exitStatus, 0);
    ASSERT_TRUE(fs::exists(dir / "kav3.htm")) << kav3.output;

    const auto tool = test::runResultsTool(dir, {"report", "-o", "out", "input.sav"});
    EXPECT_EQ(tool.exitStatus, 0) << tool.err;
    EXPECT_EQ(tool.out, "");
    EXPECT_TRUE(readAll(dir / "out/input.txt") == readAll(dir / "kav3.txt"));
    EXPECT_TRUE(readAll(dir / "out/input.htm") == readAll(dir / "kav3.htm"));
    // What the loader says reaches standard error, as kav3 prints it.
    // The last line is the run's summary.
    ASSERT_TRUE(tool.err.ends_with("kav3-results: 1 tep da doc, 1 ket qua, 1 bao cao da ghi, 0 giu nguyen, 0 bi tu choi\n"))
        << tool.err;
    std::istringstream notes(tool.err.substr(0, tool.err.rfind('\n', tool.err.size() - 2) + 1));
    for (std::string line; std::getline(notes, line);) {
      const std::string prefix = "kav3-results: input.sav: ";
      ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
      if (line.find("... va them ") != std::string::npos) continue;
      EXPECT_NE(kav3.output.find(line.substr(prefix.size()) + "\n"), std::string::npos) << line;
    }
  }
}

TEST_F(ResultsE2ETest, CommandLineOfTheBinary) {
  const std::string save = saveOf("fixed4");
  writeAll(dir / "an.sav", save);
  writeAll(dir / "thu.txt", withCrLf("Subject: Ket qua KAV3\n\n" + save + "\n-- \n"));
  writeAll(dir / "letter.txt", "Xin chao\n");
  fs::create_directory(dir / "folder.sav");

  auto r = test::runResultsTool(dir, {"scores", "an.sav", "missing.sav", "folder.sav", "letter.txt", "thu.txt"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err,
            "kav3-results: missing.sav: khong tim thay tep\n"
            "kav3-results: folder.sav: khong doc duoc tep\n"
            "kav3-results: letter.txt: khong phai tep luu hay noi dung thu ket qua kav3\n"
            "kav3-results: 3 tep da doc, 2 ket qua, 3 bi tu choi\n");
  std::vector<std::string> rows;
  std::istringstream table(r.out);
  for (std::string row; std::getline(table, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rfind("file,name,answered_present,answered_past,complete,ray1_present_value,", 0), 0u);
  EXPECT_EQ(rows[1].rfind("an.sav,Nguyen Thi Minh Thu,141,141,true,", 0), 0u);
  EXPECT_EQ(rows[2].substr(rows[2].find(',')), rows[1].substr(rows[1].find(',')));

  r = test::runResultsTool(dir, {"report", "an.sav", "--force", "thu.txt"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err,
            "kav3-results: thu.txt: la mot TEP dau vao, khong ghi de\n"
            "kav3-results: 2 tep da doc, 2 ket qua, 1 bao cao da ghi, 0 giu nguyen, 1 bi tu choi\n");
  r = test::runResultsTool(dir, {"report", "-o", "folder.sav/new/dir", "thu.txt"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_TRUE(readAll(dir / "an.htm") == readAll(dir / "folder.sav/new/dir/thu.htm"));
  r = test::runResultsTool(dir, {"report", "an.sav"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "kav3-results: 1 tep da doc, 1 ket qua, 0 bao cao da ghi, 1 giu nguyen, 0 bi tu choi\n");
  writeAll(dir / "an.txt", "changed");
  r = test::runResultsTool(dir, {"report", "an.sav"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "kav3-results: 1 tep da doc, 1 ket qua, 1 bao cao da ghi, 0 giu nguyen, 0 bi tu choi\n")
      << "the same .htm tells that the pair is this result's";
  writeAll(dir / "an.htm", "changed");
  writeAll(dir / "an.txt", "changed");
  r = test::runResultsTool(dir, {"report", "an.sav"});
  EXPECT_EQ(r.err,
            "kav3-results: 1 tep da doc, 1 ket qua, 0 bao cao da ghi, 1 giu nguyen, 0 bi tu choi"
            " (1 bao cao khac da co, dung --force de ghi de)\n");
  r = test::runResultsTool(dir, {"report", "--force", "an.sav"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // Atomic writes leave no temporary file behind.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"an.htm", "an.sav", "an.txt", "folder.sav", "letter.txt", "thu.txt"}));

  r = test::runResultsTool(dir, {});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("kav3-results: thieu TEP\nCach dung: kav3-results report", 0), 0u) << r.err;
  r = test::runResultsTool(dir, {"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.out.rfind("Cach dung: ", 0), 0u);
}

}  // namespace
}  // namespace kav3
