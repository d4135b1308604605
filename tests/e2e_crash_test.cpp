// End-to-end fault tests of the kav3 binary: killed at random points of a
// scripted run, working directories where saving fails, and standard input
// that ends, is closed or is noise.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "common/format.h"
#include "content/content.h"
#include "content/sheet.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::Child;
using test::ChildSetup;
using test::kResumeNotice;
using test::readAll;
using test::runKav3;
using test::TempDir;
using test::twoAnswerSave;

constexpr std::string_view kAutosaveError = "LOI: Khong the tao tep tu dong luu kav3.sav!\n";

// A complete run as typed answers, one line per saved answer, and the sheet
// after each prefix of it.
struct Script {
  // Held without the line end; whoever types a line adds "\n".
  std::vector<std::string> lines;
  // One entry longer than lines: sheets[0] is the blank sheet, so an index here is also a number
  // of saved answers.
  std::vector<AnswerSheet> sheets;  // sheets[j]: after the first j lines
};

// Builds one sheet step by step. The add lambda copies the sheet as it stands, so each answer must
// be stored in the sheet before add is called for it.
Script makeScript(unsigned seed) {
  std::mt19937 rng(seed);
  Script s;
  AnswerSheet sheet;
  s.sheets.push_back(sheet);
  auto add = [&](std::string line) {
    s.lines.push_back(std::move(line));
    s.sheets.push_back(sheet);
  };
  for (int i = 0; i < kIntroCount; ++i) {
    // The number i + 1 makes each answer distinct, while the UTF-8 letter and the tab must survive
    // saving and loading for the later comparison to match.
    sheet.introAnswers[i] =
        strprintf("Tra loi %d: Vi\xe1\xbb\x87t\tNam %u", i + 1, static_cast<unsigned>(rng() % 1000));
    add(sheet.introAnswers[i]);
  }
  std::uniform_int_distribution<int> scale(1, kScaleMax);
  for (AnswerPair& p : sheet.statementAnswers) {
    // Both ratings go on one line as two digits, so 3 and 5 are typed as "35" and count as a
    // single answer.
    p = {scale(rng), scale(rng)};
    add(strprintf("%d%d", p.present, p.past));
  }
  // Ranks are typed for all present places first, then for all past ones. Taking the first entries
  // of a shuffled 1..items means no item is ranked twice within one time. The snapshots of the
  // present round therefore hold pairs whose past half is not yet set.
  auto rank = [&](std::span<AnswerPair> ranks, int items) {
    for (Time t : {Time::Present, Time::Past}) {
      std::vector<int> order(static_cast<std::size_t>(items));
      for (int i = 0; i < items; ++i) order[i] = i + 1;
      std::shuffle(order.begin(), order.end(), rng);
      for (std::size_t k = 0; k < ranks.size(); ++k) {
        ranks[k].at(t) = order[k];
        add(std::to_string(order[k]));
      }
    }
  };
  rank(sheet.aspirationRanks, kAspirationCount);
  rank(sheet.traitRanks, kTraitCount);
  return s;
}

// The page header and prompt start of answer `j` (0-based) of the script.
std::string expectedPage(int j) {
  if (j < kIntroCount) return strprintf("Cau hoi khoi dau #%d/%d:\n", j + 1, kIntroCount);
  // From here j counts within the next section: with 27 intro answers, answer 27 becomes 0 and
  // gives "Nhan dinh #1".
  j -= kIntroCount;
  if (j < kStatementCount) return strprintf("Nhan dinh #%d/%d:\n", j + 1, kStatementCount);
  j -= kStatementCount;
  if (j < 2 * kAspirationRankCount) {
    // The present and past rounds show the same numbered headers, so the prompt after the "|" is
    // what tells them apart. With 13 ranks, j = 13 gives #1 again, but with the past prompt.
    const bool past = j >= kAspirationRankCount;
    return strprintf("NHUNG DAO TAM CAO NHAT #%d/%d:\n", j % kAspirationRankCount + 1, kAspirationRankCount) + "|" +
           (past ? "Doi voi ban trong qua khu TRUOC KIA, dao tam" : "Doi voi ban HIEN TAI, dao tam");
  }
  j -= 2 * kAspirationRankCount;
  const bool past = j >= kTraitRankCount;
  return strprintf("Cac dac tinh can chuyen hoa #%d/%d:\n", j % kTraitRankCount + 1, kTraitRankCount) + "|" +
         (past ? "Doi voi ban trong qua khu TRUOC KIA, dac tinh" : "Doi voi ban HIEN TAI, dac tinh");
}

// The number of script answers that kav3.sav holds; -1 when the file is not
// a complete, clean save of some prefix of the script.
int savedPrefix(const fs::path& dir, const Script& script, std::string& why) {
  // No file yet is a valid state and means that no answer has been saved.
  if (!fs::exists(dir / "kav3.sav")) return 0;
  const std::string data = readAll(dir / "kav3.sav");
  // An empty file has no line ends, so the first test already rejects it and back() is not called
  // on an empty string.
  if (std::count(data.begin(), data.end(), '\n') != 31 || data.back() != '\n') {
    why = "not a complete 31-line file:\n" + data;
    return -1;
  }
  AnswerSheet loaded;
  // A save that loads only with corrections counts as damaged, even if the corrected sheet would
  // match a prefix.
  const std::vector<LoadCorrection> corrections = loadSheet(data, loaded);
  if (!corrections.empty()) {
    why = "load messages: " + loadNotice(corrections.front(), Edition::Ascii);
    return -1;
  }
  // Searches from the full script down to the blank sheet. The test j-- > 0 compares before it
  // decrements, so index 0 is still tried and the unsigned counter ends the loop without being
  // used after it wraps.
  for (std::size_t j = script.sheets.size(); j-- > 0;) {
    if (loaded == script.sheets[j]) return static_cast<int>(j);
  }
  why = "not a prefix of the script:\n" + data;
  return -1;
}

// Matches ".tmp" anywhere in a name, and looks at the top level of the directory only.
std::vector<fs::path> leftoverTemporaries(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().find(".tmp") != std::string::npos) found.push_back(entry.path());
  }
  return found;
}

// One directory serves all rounds, so the save grows from one killed process to the next. Each
// round types up to the kill point, waits for the save, types one more answer, kills, checks the
// file and checks that a new process resumes at the right page.
TEST(CrashE2ETest, KilledAnywhereKeepsEveryAnswerButTheLastAndResumes) {
  const Script script = makeScript(20210406);
  const int total = static_cast<int>(script.lines.size());
  std::mt19937 rng(4242);
  std::vector<int> killPoints;  // the kill comes while answer k is being handled
  // Shuffling 1..total and keeping 60 gives distinct kill points; this needs at least 60 script
  // lines. They are sorted because the interview only moves forward.
  for (int k = 1; k <= total; ++k) killPoints.push_back(k);
  std::shuffle(killPoints.begin(), killPoints.end(), rng);
  killPoints.resize(60);
  std::sort(killPoints.begin(), killPoints.end());
  std::uniform_int_distribution<int> delayMicros(0, 20000);

  const TempDir dir("crash");
  int saved = 0;
  int lostLast = 0;
  auto child = std::make_unique<Child>(dir);
  for (const int k : killPoints) {
    // Everything up to answer k-1 is typed and known to be saved...
    std::string why;
    // Starts from what the last kill left behind. If 5 answers were saved and k is 9, this types
    // lines[5] to lines[7], answers 6 to 8; an answer lost in the kill is typed again.
    for (int j = saved; j < k - 1; ++j) child->write(script.lines[j] + "\n");
    ASSERT_TRUE(child->waitUntil([&] { return savedPrefix(dir, script, why) == k - 1; }))
        << "kill point " << k << ": " << why << child->output();
    // ...then answer k is typed and the program killed at a random moment.
    child->write(script.lines[k - 1] + "\n");
    // A busy loop keeps the wait, 0 to 20 ms, close to the drawn value; a sleep could overrun it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayMicros(rng));
    while (std::chrono::steady_clock::now() < until) {
    }
    child->killNow();

    // A kill before the save took effect leaves k - 1 answers, one after it leaves k. A torn file
    // gives -1 and an older save a smaller number, and both fail.
    saved = savedPrefix(dir, script, why);
    ASSERT_TRUE(saved == k - 1 || saved == k) << "kill point " << k << ": " << why;
    lostLast += saved == k - 1;

    child = std::make_unique<Child>(dir);
    // With everything saved there is no next question for expectedPage to name. The new process
    // stays running for the checks after the loop.
    if (saved == total) break;
    const std::string expected = expectedPage(saved);
    const std::string header = expected.substr(0, expected.find('|'));
    // Intro and statement pages have no "|", so their prompt is empty and the search below finds
    // it at once.
    const std::string prompt = expected.find('|') == std::string::npos ? "" : expected.substr(expected.find('|') + 1);
    // The notice and the header are searched as one string, so the page must follow the notice
    // directly. A start without saved answers expects no notice.
    const std::string start = saved == 0 ? "" : std::string(kResumeNotice);
    ASSERT_TRUE(child->waitUntil([&] {
      const auto at = child->output().find(start + header);
      return at != std::string::npos && child->output().find(prompt, at) != std::string::npos;
    })) << "restart after kill point "
        << k << " with " << saved << " answers saved:\n"
        << child->output();
  }
  // Finishes the script if the last kill came before its end, and waits for the final save message
  // before the input is closed.
  if (saved < total) {
    for (int j = saved; j < total; ++j) child->write(script.lines[j] + "\n");
    ASSERT_TRUE(child->waitUntil([&] {
      return child->output().find("LUU Y: Da tao tep luu kav3.sav\n") != std::string::npos;
    })) << child->output();
  }
  child->closeInput();
  EXPECT_EQ(child->waitForExit(), 0);
  std::string why;
  EXPECT_EQ(savedPrefix(dir, script, why), total) << why;
  // A kill in the middle of a save leaves a temporary file; the next start
  // removes it.
  EXPECT_TRUE(leftoverTemporaries(dir).empty());
  // Recorded in the test report for information; no value of it fails the test.
  RecordProperty("kills_that_lost_the_answer_in_flight", lostLast);
}

// Two answers typed where no save can succeed: each gets the error line, the
// interview goes on to question 3, and the program ends normally.
void expectInterviewGoesOnWithoutSaving(Child& child) {
  child.write("Nguyen Van A\nHa Noi\n");
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0) << child.output();
  const std::string& out = child.output();
  const auto firstError = out.find(kAutosaveError);
  ASSERT_NE(firstError, std::string::npos) << out;
  // Starting one past the first hit makes this a second error line, one for each typed answer.
  EXPECT_NE(out.find(kAutosaveError, firstError + 1), std::string::npos) << out;
  EXPECT_NE(out.find("Cau hoi khoi dau #3/27:\n"), std::string::npos) << out;
}

TEST(CrashE2ETest, SaveFileThatIsADirectoryReportsAndGoesOn) {
  const TempDir dir("savedir");
  fs::create_directory(dir / "kav3.sav");
  // The entry makes the directory non-empty, so a plain remove cannot clear it out of the way of a
  // save.
  fs::create_directory(dir / "kav3.sav" / "inside");
  Child child(dir);
  expectInterviewGoesOnWithoutSaving(child);
  EXPECT_TRUE(fs::is_directory(dir / "kav3.sav" / "inside"));
  EXPECT_TRUE(leftoverTemporaries(dir).empty());
}

TEST(CrashE2ETest, DeletedWorkingDirectoryReportsAndGoesOn) {
  const TempDir dir("gonedir");
  Child child(dir, {.removeWorkingDirectory = true, .fileSizeLimit = {}});
  expectInterviewGoesOnWithoutSaving(child);
  // Also shows that no failed save brought the directory back.
  EXPECT_FALSE(fs::exists(dir));
}

// Resumes from a two-answer save, types answers 3 and 4 and expects both saves to fail while
// question 5 still appears. The old file must stay the same byte for byte, so a save may not touch
// it before the new content is completely written.
void expectFullDiskKeepsTheSave(const fs::path& dir, const ChildSetup& setup) {
  const std::string before = twoAnswerSave();
  test::writeAll(dir / "kav3.sav", before);
  Child child(dir, setup);
  child.write("1990\n12\n");
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0) << child.output();
  const std::string& out = child.output();
  EXPECT_NE(out.find(std::string(kResumeNotice) + "Cau hoi khoi dau #3/27:\n"), std::string::npos) << out;
  const auto firstError = out.find(kAutosaveError);
  ASSERT_NE(firstError, std::string::npos) << out;
  EXPECT_NE(out.find(kAutosaveError, firstError + 1), std::string::npos) << out;
  EXPECT_NE(out.find("Cau hoi khoi dau #5/27:\n"), std::string::npos) << out;
  EXPECT_EQ(readAll(dir / "kav3.sav"), before);
  EXPECT_TRUE(leftoverTemporaries(dir).empty());
}

TEST(CrashE2ETest, FileSizeLimitKeepsTheSaveAndGoesOn) {
  const TempDir dir("fsize");
  // Smaller than a save file: every save fails part way through its write.
  expectFullDiskKeepsTheSave(dir, {.fileSizeLimit = 64});
}

TEST(CrashE2ETest, FullDiskKeepsTheSaveAndGoesOn) {
  const TempDir dir("fulldisk");
  // Mounting needs privileges that a normal test run may lack, hence the skip.
  if (::mount("kav3test", dir.path().c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  // Declared after dir, so it is destroyed first and the mount is gone before TempDir cleans up.
  // MNT_DETACH lets the unmount succeed even while something still uses it.
  struct Unmount {
    fs::path dir;
    ~Unmount() { ::umount2(dir.c_str(), MNT_DETACH); }
  } unmount{dir};
  // Reserves the room of one save before the filler takes the rest. Removing it afterwards lets
  // the helper write its starting save, with no space left for a second copy beside it.
  test::writeAll(dir / "kav3.sav", twoAnswerSave());
  {
    // Fills every block that is left.
    std::ofstream filler(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Offers 64 blocks of 4 KiB, 256 KiB in all, to a 64 KiB mount, so the writes run out of space
    // before the loop does. Flushing each block makes the failure show in the stream and stop the
    // loop.
    for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }
  fs::remove(dir / "kav3.sav");
  expectFullDiskKeepsTheSave(dir, {});
}

struct StdinCase {
  const char* name;
  std::string input;
  std::string outputEnd;  // the prompt that was waiting when input ended
};

TEST(CrashE2ETest, EndOfInputAtEveryKindOfPromptExitsWithZero) {
  // Each input stops while a prompt is waiting, and the output must end with exactly that prompt.
  // "Nguyen" without a line end still counts as an answer, so the second intro prompt is the one
  // expected.
  const StdinCase cases[] = {
      {"intro", "", "Nhap day du ho ten: "},
      {"intro after a partial line", "Nguyen", "Nhap " + std::string(introPrompts[1].ascii()) + ": "},
      {"statement present", "part 2\n", "Nhap cach nhan dinh ap dung cho ban HIEN TAI (1-7): "},
      {"statement past", "part 2\n3\n", "Nhap cach nhan dinh ap dung cho ban trong qua khu TRUOC KIA (1-7): "},
      {"aspiration present", "part 3\n", "Doi voi ban HIEN TAI, dao tam nao o tren duoc ap dung nhieu nhat (1-14): "},
      {"aspiration past", "part 3\n~z\n1\n",
       "Doi voi ban trong qua khu TRUOC KIA, dao tam nao o tren duoc ap dung nhieu nhat (1-14): "},
      {"trait present", "part 4\n", "Doi voi ban HIEN TAI, dac tinh nao o tren ap dung nhieu nhat (1-28): "},
      {"trait past", "part 4\n~z\n1\n",
       "Doi voi ban trong qua khu TRUOC KIA, dac tinh nao o tren ap dung nhieu nhat (1-28): "},
      {"review wait after the results", "~/4\nlatest\n", "khoi chuong trinh.\n"},
      {"review wait after exit", "~x\n", "khoi chuong trinh.\n"},
      {"after help", "help\n", "Nhap day du ho ten: "},
      {"after restart", "Ten\nrestart\n", "Nhap day du ho ten: "},
  };
  for (const auto& c : cases) {
    // A new directory for each case, or a save left by one would make the next resume instead of
    // starting at the first question.
    const TempDir dir("eofkinds");
    const auto run = runKav3(dir, c.input);
    EXPECT_EQ(run.exitStatus, 0) << c.name;
    EXPECT_TRUE(run.output.ends_with(c.outputEnd)) << c.name << ":\n" << run.output.substr(run.output.size() - 300);
  }
}

TEST(CrashE2ETest, ClosedStandardInputExitsWithZero) {
  const TempDir dir("closedstdin");
  // Both passes share the directory: the first starts without a save and waits at prompt 0, the
  // second resumes after two answers and waits at prompt 2.
  for (const bool withSave : {false, true}) {
    if (withSave) test::writeAll(dir / "kav3.sav", twoAnswerSave());
    Child child(dir, {.closeStdin = true, .removeWorkingDirectory = false, .fileSizeLimit = {}});
    EXPECT_EQ(child.waitForExit(), 0) << child.output();
    EXPECT_TRUE(child.output().ends_with("Nhap " + std::string(introPrompts[withSave ? 2 : 0].ascii()) + ": "))
        << child.output();
  }
  EXPECT_EQ(readAll(dir / "kav3.sav"), twoAnswerSave());
}

TEST(CrashE2ETest, RandomBinaryInputExitsWithZero) {
  // The fixed seed repeats the same noise on every execution, while the generator runs on between
  // rounds so that each gets different bytes.
  std::mt19937 rng(99);
  for (int run = 0; run < 6; ++run) {
    std::string noise(16384, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    const TempDir dir("noise");
    const auto result = runKav3(dir, noise);
    EXPECT_EQ(result.exitStatus, 0) << "run " << run;
    // Noise may happen to be accepted as answers and saved. Whatever was saved must then load
    // without corrections.
    if (fs::exists(dir / "kav3.sav")) {
      AnswerSheet loaded;
      const std::vector<LoadCorrection> corrections = loadSheet(readAll(dir / "kav3.sav"), loaded);
      EXPECT_TRUE(corrections.empty()) << "run " << run << ": " << loadNotice(corrections.front(), Edition::Ascii);
    }
  }
}

}  // namespace
}  // namespace kav3
