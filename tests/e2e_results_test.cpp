// kav3-results against kav3 itself: the report files of one save file are
// the bytes kav3's results step writes for it, and a damaged one is
// refused; the
// tool's command line through the real binary; its inputs never written
// over, however they are spelled; a run killed at any moment completed by
// the next; and mail written by a real mail program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "content/sheet.h"
#include "interview/commands.h"
#include "result_rows.h"
#include "savefile/savefile.h"
#include "test_text.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::lineStart;
using test::readAll;
using test::withCrLf;
using test::writeAll;

// Any name other than "fixed4" gives the random sheet. The seed is fixed, so repeated calls return
// the same bytes and the results can be compared between runs.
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

// GoogleTest builds a new fixture object for each test, so every test starts in an empty directory
// of its own.
class ResultsE2ETest : public ::testing::Test {
 protected:
  ResultsE2ETest() : dir("e2e_results") {}
  test::TempDir dir;
};

TEST_F(ResultsE2ETest, ReportsAreTheBytesOfKav3sResultsStep) {
  const std::string random = saveOf("random12345");
  std::string longAnswer = std::string(507, 'a') + "\xE1\xBB\x85" + std::string(600, 'b');
  struct Case {
    const char* name;
    std::string save;
  } cases[] = {
      {"golden fixed4", saveOf("fixed4")},
      {"golden random12345", random},
      {"another version", replaceLine(random, 1, "Ngay 01 thang Mot nam 2020")},
      {"CR LF", withCrLf(random)},
      {"long answer with UTF-8 at the cut", replaceLine(random, 2, longAnswer)},
      {"markup and HTML typed into the file", replaceLine(random, 2, "~Ten~ `nghieng` <b>&amp;</b> \"x\"")},
      {"text after the last line", random + "mot dong them\n 1 2 3\n"},
      {"NUL bytes in an answer", replaceLine(random, 3, std::string("Ha\0Noi", 6))},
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
    ASSERT_TRUE(
        tool.err.ends_with("kav3-results: 1 tep da doc, 1 ket qua, 1 bao cao da ghi, 0 giu nguyen, 0 bi tu choi\n"))
        << tool.err;
    std::istringstream notes(tool.err.substr(0, tool.err.rfind('\n', tool.err.size() - 2) + 1));
    for (std::string line; std::getline(notes, line);) {
      const std::string prefix = "kav3-results: input.sav: ";
      ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
      EXPECT_NE(kav3.output.find(line.substr(prefix.size()) + "\n"), std::string::npos) << line;
    }
  }
}

// A file whose lines do not all check out would give answers kav3 had to
// guess (clamped values, lines read from the wrong place): kav3-results
// refuses it in one line and writes nothing for it.
TEST_F(ResultsE2ETest, DamagedSaveFilesAreRefused) {
  const std::string random = saveOf("random12345");
  const std::size_t run = lineStart(random, 29);
  std::string badDigits = random;
  badDigits[run] = '9';
  badDigits[run + 10] = 'x';
  badDigits[run + 281] = ' ';
  const std::string wrapped = replaceLine(
      random, 5, "Mot cau tra loi rat dai ma chuong trinh thu da ngat thanh hai dong o cot bay muoi sau\nva day");
  struct Case {
    const char* name;
    std::string save;
    const char* reason;
  } cases[] = {
      {"ends inside the answers", random.substr(0, 400), "noi dung thu bi cat ngan, thieu mot phan cau tra loi"},
      {"ends inside the digits", random.substr(0, run + 150), "noi dung thu bi cat ngan, thieu mot phan cau tra loi"},
      {"no rank lines", random.substr(0, lineStart(random, 30)),
       "noi dung thu bi cat ngan, thieu mot phan cau tra loi"},
      {"digits out of range", badDigits, "dong 282 chu so tra loi khong nguyen ven"},
      {"one digit short", replaceLine(random, 29, random.substr(run, 281)), "dong 282 chu so tra loi khong nguyen ven"},
      {"ranks out of range and signed", replaceLine(random, 30, " 15 -3 +2 99 0 1 x 4"),
       "dong xep hang khong du hoac sai (can 26 va 10 so)"},
      {"an answer wrapped", wrapped, "mot cau tra loi bi ngat thanh nhieu dong, khong ghep lai chac chan duoc"},
      {"a greeting in place of the version line", "Ket qua cua toi:" + random.substr(random.find('\n')),
       "thieu dong ngay phien ban, khong xac dinh chac chan duoc cho cua cac cau tra loi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    writeAll(dir / "input.sav", c.save);
    const auto tool = test::runResultsTool(dir, {"report", "-o", "out", "input.sav"});
    EXPECT_EQ(tool.exitStatus, 1);
    EXPECT_EQ(tool.err, std::string("kav3-results: input.sav: ") + c.reason +
                            "\nkav3-results: 1 tep da doc, 0 ket qua, 0 bao cao da ghi, 0 giu nguyen, 1 bi tu choi\n");
    // No report; the run's overview lists the refusal.
    std::vector<std::string> written;
    for (const auto& e : fs::directory_iterator(dir / "out")) written.push_back(e.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{"index.htm"});
    EXPECT_NE(readAll(dir / "out/index.htm").find(c.reason), std::string::npos);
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
            "kav3-results: 3 tep da doc, 2 ket qua (1 trung lap), 3 bi tu choi\n");
  std::vector<std::string> rows;
  std::istringstream table(r.out);
  for (std::string row; std::getline(table, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].rfind("file,name,answered_present,answered_past,complete,ray1_present_value,", 0), 0u);
  EXPECT_EQ(rows[1].rfind("an.sav,Nguyen Thi Minh Thu,141,141,TRUE,", 0), 0u);
  // The mail gives the save file's row, but that it repeats it: no report
  // of its own, the save file's named instead.
  std::string repeated = "thu.txt" + rows[1].substr(rows[1].find(','));
  const std::size_t report = repeated.rfind(",an,,");
  ASSERT_NE(report, std::string::npos) << rows[1];
  repeated.replace(report, 5, ",,an,");
  EXPECT_EQ(rows[2], repeated);

  // Other answers, whose report would be the input itself.
  writeAll(dir / "thu.txt", withCrLf("Subject: Ket qua KAV3\n\n" + saveOf("random12345") + "\n-- \n"));

  r = test::runResultsTool(dir, {"report", "an.sav", "--force", "thu.txt"});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err,
            "kav3-results: thu.txt: la mot TEP dau vao, khong ghi de\n"
            "kav3-results: 2 tep da doc, 2 ket qua, 1 bao cao da ghi, 0 giu nguyen, 1 bi tu choi\n");
  r = test::runResultsTool(dir, {"report", "-o", "folder.sav/new/dir", "thu.txt"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_TRUE(fs::exists(dir / "folder.sav/new/dir/thu.htm"));
  r = test::runResultsTool(dir, {"report", "an.sav"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "kav3-results: 1 tep da doc, 1 ket qua, 0 bao cao da ghi, 1 giu nguyen, 0 bi tu choi\n");
  // A changed file of the pair is kept, beside its unchanged other half too.
  writeAll(dir / "an.txt", "changed");
  for (bool bothChanged : {false, true}) {
    if (bothChanged) writeAll(dir / "an.htm", "changed");
    r = test::runResultsTool(dir, {"report", "an.sav"});
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(r.err,
              "kav3-results: 1 tep da doc, 1 ket qua, 0 bao cao da ghi, 1 giu nguyen, 0 bi tu choi"
              " (1 bao cao khac da co, dung --force de ghi de)\n");
    EXPECT_EQ(readAll(dir / "an.txt"), "changed");
  }
  r = test::runResultsTool(dir, {"report", "--force", "an.sav"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // Atomic writes leave no temporary file behind.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"an.htm", "an.sav", "an.txt", "folder.sav", "index.htm", "letter.txt",
                                             "thu.txt"}));

  r = test::runResultsTool(dir, {});
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("kav3-results: thieu TEP\nCach dung: kav3-results report", 0), 0u) << r.err;
  r = test::runResultsTool(dir, {"--help"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.out.rfind("Cach dung: ", 0), 0u);
}

std::string mailFixture(const std::string& name) {
  return readAll(fs::path(KAV3_SOURCE_DIR) / "tests/data/mail" / name);
}

// Every spelling of the input's own directory, a symbolic link to it, an
// input reached through one, a hard link and a symbolic link in the place
// of a report: the input is never written, even with --force.
TEST_F(ResultsE2ETest, ForceNeverWritesOverAnInputWhateverItsSpelling) {
  const std::string mail = mailFixture("a-qp.eml");
  fs::create_directories(dir / "in");
  fs::create_directories(dir / "hard");
  fs::create_directories(dir / "soft");
  // The input ends in .txt so that its own text report, written to the same directory, would have
  // exactly its name.
  writeAll(dir / "in/x.txt", mail);
  fs::create_directory_symlink("in", dir / "link");
  // The same file under a second name: no comparison of paths can show this, only one of the files
  // themselves.
  fs::create_hard_link(dir / "in/x.txt", dir / "hard/x.txt");
  // A link target that is not absolute is resolved from the directory of the link, so "in/x.txt"
  // would be looked for below soft.
  fs::create_symlink(fs::absolute(dir / "in/x.txt"), dir / "soft/x.txt");
  const std::string abs = fs::absolute(dir.path()).string();
  // cwd is relative to the test directory, and empty means that directory itself. The arguments
  // follow "report --force".
  struct Case {
    std::string cwd;
    std::vector<std::string> args;
  } cases[] = {
      {"", {"-o", abs + "/in", "in/x.txt"}},
      {"", {"-o", "in/../in", "in/x.txt"}},
      {"", {"-o", "./in//", "in/x.txt"}},
      {"", {"-o", "link", "in/x.txt"}},
      {"", {"-o", "in", "link/x.txt"}},
      {"", {"-o", "in", abs + "/in/x.txt"}},
      {"in", {"-o", "../in", "x.txt"}},
      {"in", {"-o", ".", "x.txt"}},
      {"in", {"x.txt"}},
      {"in", {"-o", abs + "/link", "../link/./x.txt"}},
      {"", {"-o", "hard", "in/x.txt"}},
      {"", {"-o", "soft", "in/x.txt"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"report", "--force"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = test::runResultsTool(dir / c.cwd, args);
    std::string shown = "in ./" + c.cwd + ":";
    for (const std::string& a : c.args) shown.append(" ").append(a);
    SCOPED_TRACE(shown);
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_NE(r.err.find(": la mot TEP dau vao, khong ghi de\n"), std::string::npos) << r.err;
    EXPECT_TRUE(readAll(dir / "in/x.txt") == mail);
    // The link must still be a link: replacing it with a regular file would spare the input but
    // destroy what stood there.
    EXPECT_TRUE(fs::is_symlink(dir / "soft/x.txt"));
    EXPECT_FALSE(fs::exists(dir / "in/x.htm")) << "nor the other file of its pair";
  }
}

// Collected kav3.sav files, which all share that name, and the messages of
// an mbox are named after the person and their answers; a result that
// repeats another (the mails here hold the two save files' answers) gets no
// report of its own.
TEST_F(ResultsE2ETest, CollectedSaveFilesAndAnMboxGiveAReportPerResult) {
  for (const char* d : {"a", "b", "c"}) {
    fs::create_directory(dir / d);
    writeAll(dir / d / "kav3.sav", mailFixture(std::string(d) == "b" ? "dau.sav" : "a.sav"));
  }
  writeAll(dir / "hop.mbox", mailFixture("results.mbox"));
  const auto r =
      test::runResultsTool(dir, {"report", "-o", "out/new", "a/kav3.sav", "b/kav3.sav", "c/kav3.sav", "hop.mbox"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.err,
            "kav3-results: 4 tep da doc, 8 ket qua (6 trung lap), 2 bao cao da ghi, 0 giu nguyen, 0 bi tu choi\n");
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "out/new")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names.back(), "index.htm");
  names.pop_back();
  const std::regex person(R"(Nguyen-Van-An-[0-9a-f]{8}\.(htm|txt))");
  for (const std::string& n : names) EXPECT_TRUE(std::regex_match(n, person)) << n;
  // The rerun finds every report in place.
  EXPECT_EQ(
      test::runResultsTool(dir, {"report", "-o", "out/new", "a/kav3.sav", "b/kav3.sav", "c/kav3.sav", "hop.mbox"}).err,
      "kav3-results: 4 tep da doc, 8 ket qua (6 trung lap), 0 bao cao da ghi, 2 giu nguyen, 0 bi tu choi\n");
}

// Killed at any moment, a run leaves whole files and temporaries; the next
// run removes the temporaries and completes every pair, without a word
// about the reports that are there.
TEST_F(ResultsE2ETest, AKilledRunIsCompletedByARerun) {
  const std::string save = saveOf("random12345");
  fs::create_directory(dir / "in");
  std::vector<std::string> args = {"report", "-o", "out"};
  constexpr int kInputs = 80;
  for (int i = 0; i < kInputs; ++i) {
    // People of their own: the same answers would be one report.
    const std::string name = "in/p" + std::to_string(i) + ".sav";
    const std::size_t nameLine = save.find('\n') + 1;
    writeAll(dir / name,
             save.substr(0, nameLine) + "Nguoi " + std::to_string(i) + save.substr(save.find('\n', nameLine)));
    args.push_back(name);
  }
  std::vector<std::string> once = args;
  once[2] = "once";
  EXPECT_EQ(test::runResultsTool(dir, once).exitStatus, 0);
  const auto expectedTxt = [&](const std::string& name) { return readAll(dir / "once" / name); };
  bool cut = false;  // some run was killed before its end
  for (int delayMs : {10, 60}) {
    fs::remove_all(dir / "out");
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.string().c_str()) != 0) ::_exit(127);
      std::vector<char*> argv = {const_cast<char*>(KAV3_RESULTS_BINARY)};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      const int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 2);
      ::execv(KAV3_RESULTS_BINARY, argv.data());
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    SCOPED_TRACE(delayMs);
    // Whatever stands is whole.
    std::size_t before = 0;
    if (fs::exists(dir / "out")) {
      for (const auto& e : fs::directory_iterator(dir / "out")) {
        const std::string name = e.path().filename().string();
        if (name.front() == '.') continue;
        ++before;
        if (name.ends_with(".txt")) {
          EXPECT_TRUE(readAll(e.path()) == expectedTxt(name)) << name;
        }
      }
    }
    cut = cut || before < std::size_t{2} * kInputs;
    const auto r = test::runResultsTool(dir, args);
    EXPECT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err.find("bi tu choi"), r.err.rfind("0 bi tu choi") + 2) << r.err;
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir / "out")) {
      const std::string name = e.path().filename().string();
      EXPECT_NE(name.front(), '.') << "a temporary is left: " << name;
      if (name.ends_with(".txt")) {
        EXPECT_TRUE(readAll(e.path()) == expectedTxt(name)) << name;
      }
      ++files;
    }
    EXPECT_EQ(files, std::size_t{2} * kInputs + 1) << "the pairs and the overview";
  }
  EXPECT_TRUE(cut) << "no run was killed before its end";
}

TEST_F(ResultsE2ETest, AHalfPairAndATemporaryOfADeadRunAreMended) {
  writeAll(dir / "an.sav", mailFixture("a.sav"));
  ASSERT_EQ(test::runResultsTool(dir, {"report", "-o", "out", "an.sav"}).exitStatus, 0);
  const std::string html = readAll(dir / "out/an.htm");
  fs::remove(dir / "out/an.htm");
  const std::string temporary = test::temporaryOf("an.htm", test::deadProcessId());
  writeAll(dir / "out" / temporary, html.substr(0, 100));
  const auto r = test::runResultsTool(dir, {"report", "-o", "out", "an.sav"});
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.err, "kav3-results: 1 tep da doc, 1 ket qua, 1 bao cao da ghi, 0 giu nguyen, 0 bi tu choi\n");
  EXPECT_TRUE(readAll(dir / "out/an.htm") == html);
  EXPECT_FALSE(fs::exists(dir / "out" / temporary));
}

// A run removes a temporary only when it writes the report it was meant
// for, and never one of its inputs or another program's file.
TEST_F(ResultsE2ETest, OnlyTemporariesOfTheReportsWrittenAreRemoved) {
  const pid_t dead = test::deadProcessId();
  const std::string save = saveOf("random12345");
  fs::create_directory(dir / "out");
  writeAll(dir / "an.sav", save);
  const std::string mine = "out/" + test::temporaryOf("an.htm", dead);
  const std::vector<std::string> kept = {
      "out/" + test::temporaryOf("other.htm", dead),             // no report of that name in this run
      "out/" + test::temporaryOf("an.txt", dead, "4026531835"),  // seen from another PID namespace
      "out/.vimrc.tmp-" + std::to_string(dead) + "-1",           // another program's
      "out/" + test::temporaryOf("binh.txt", dead),              // an input itself
      ".a.sav.tmp-" + std::to_string(dead) + "-0",               // an input of the old pattern
  };
  writeAll(dir / mine, "half a report");
  for (const std::string& name : kept) writeAll(dir / name, save);
  test::Child run(
      dir, {.args = {"report", "-o", "out", "an.sav", "binh.sav", kept[3], kept[4]}, .binary = KAV3_RESULTS_BINARY});
  run.closeInput();
  EXPECT_EQ(run.waitForExit(), 1) << run.output();  // binh.sav does not exist
  EXPECT_NE(run.output().find("3 tep da doc, 3 ket qua"), std::string::npos) << run.output();
  EXPECT_FALSE(fs::exists(dir / mine));
  for (const std::string& name : kept) EXPECT_EQ(readAll(dir / name), save) << name;
}

// A name near the file system's limit of 255 bytes still has its
// temporary, and escape sequences in a name never reach the terminal or the
// name of a report.
TEST_F(ResultsE2ETest, LongNamesAndEscapeSequences) {
  // 251 + 4 is exactly 255 bytes, so a temporary name built by adding to the full name would be
  // too long for the file system.
  const std::string longName = std::string(251, 'n') + ".sav";
  writeAll(dir / longName, mailFixture("a.sav"));
  auto r = test::runResultsTool(dir, {"report", longName});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  // The report keeps only the first 100 characters of the stem, which leaves room for the
  // extension and the marks of a temporary.
  EXPECT_TRUE(fs::exists(dir / (std::string(100, 'n') + ".htm")));

  const std::string esc = "x\x1b]2;owned\x07.eml";
  // A mail without a result is refused, which makes the tool print the file's name in its error
  // message.
  writeAll(dir / esc, "Subject: x\n\nXin chao\n");
  r = test::runResultsTool(dir, {"scores", esc});
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
  // The control bytes appear as readable escapes, so the user can still tell which file is meant.
  EXPECT_NE(r.err.find("x\\x1B]2;owned\\x07.eml: "), std::string::npos) << r.err;

  // In a name: not in the report, nor in the table.
  std::string save = mailFixture("a.sav");
  save.insert(save.find('\n') + 1, "\x1b[2J\x1b]0;owned\x07");
  writeAll(dir / "esc.sav", save);
  r = test::runResultsTool(dir, {"report", "esc.sav"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(readAll(dir / "esc.txt").find('\x1b'), std::string::npos);
  r = test::runResultsTool(dir, {"scores", "esc.sav"});
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
}

// Mail as a real mail program writes it: s-nail sends a result through a
// stand-in for sendmail and keeps a copy in an mbox; both give the row of
// the save file.
TEST_F(ResultsE2ETest, MailWrittenByARealMailProgram) {
  const std::string mailProgram = test::installedProgram("s-nail");
  if (mailProgram.empty()) GTEST_SKIP() << "s-nail is not installed";
  writeAll(dir / "dau.sav", mailFixture("dau.sav"));
  writeAll(dir / "mta", "#!/bin/sh\ncat >> \"$(dirname \"$0\")/sent.eml\"\n");
  fs::permissions(dir / "mta", fs::perms::owner_all);
  const std::string d = fs::absolute(dir.path()).string();
  const auto sent =
      test::runToEnd(dir,
                     {.args = {"-n", "-#", "-S", "v15-compat", "-S", "mta=" + d + "/mta", "-S",
                               "record=" + d + "/record.mbox", "-S", "ttycharset=utf-8", "-S", "sendcharsets=utf-8",
                               "-S", "from=an@example.org", "-s", "Ket qua KAV3", "ketqua@kav3.example.org"},
                      .env = {{"HOME", d}, {"MAILRC", "/dev/null"}},
                      .binary = mailProgram},
                     mailFixture("dau.sav"));
  ASSERT_EQ(sent.exitStatus, 0) << sent.out;
  ASSERT_TRUE(fs::exists(dir / "sent.eml"));
  ASSERT_TRUE(fs::exists(dir / "record.mbox"));
  const auto r = test::runResultsTool(dir, {"scores", "--format", "jsonl", "dau.sav", "sent.eml", "record.mbox"});
  EXPECT_EQ(r.exitStatus, 0) << r.err;
  std::istringstream table(r.out);
  std::vector<std::string> rows;
  for (std::string row; std::getline(table, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 3u) << r.out;
  EXPECT_EQ(test::withoutSource(rows[1]), test::withoutSource(rows[0]));
  EXPECT_EQ(test::withoutSource(rows[2]), test::withoutSource(rows[0]));
  EXPECT_NE(rows[2].find("\"message\":1,"), std::string::npos) << "message 1 of the mbox";
}

}  // namespace
}  // namespace kav3
