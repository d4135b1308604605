// No test is ever lost: sequences of the kav3 binary that once replaced or
// dropped a whole test (a restart from a backup, two restarts, a save file
// repaired, renamed or rewritten meanwhile, a directory that cannot be locked
// or written, a save file that is no file). After each, every earlier test
// is still in some file of the directory, and every backup the program
// announced is there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "child_process.h"
#include "content/sheet.h"
#include "interview/literals.h"
#include "savefile/savefile.h"
#include "temp_dir.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::readAll;
using test::TempDir;
using test::writeAll;

constexpr std::string_view kNoticeStart = "LUU Y: Cac cau tra loi cu duoc giu trong tep ";
const std::string kRestartRefusedLine = kRestartRefused.ascii();
const std::string kRestartBlockedLine = kRestartBlocked.ascii();
const std::string kLinkRefused = kSaveFileIsLink.ascii();
constexpr std::string_view kLockWarning = "CANH BAO: Khong khoa duoc thu muc nay";

AnswerSheet testOf(std::initializer_list<std::string> answers) {
  AnswerSheet sheet;
  std::copy(answers.begin(), answers.end(), sheet.introAnswers.begin());
  return sheet;
}

// A complete test, as the fixed fill leaves it.
AnswerSheet completeTest() {
  AnswerSheet sheet = testOf({"Tran Thi B", "Hue"});
  sheet.statementAnswers.fill({4, 4});
  for (int j = 0; j < kAspirationRankCount; ++j) sheet.aspirationRanks[j] = {kAspirationCount - j, j + 1};
  for (int j = 0; j < kTraitRankCount; ++j) sheet.traitRanks[j] = {kTraitCount - j, j + 1};
  return sheet;
}

// Whether some regular file of `dir` holds `test`.
::testing::AssertionResult keptIn(const fs::path& dir, const AnswerSheet& test) {
  std::string seen;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    AnswerSheet loaded;
    loadSheet(readAll(e.path()), loaded);
    if (loaded == test) return ::testing::AssertionSuccess();
    seen += " " + e.path().filename().string();
  }
  return ::testing::AssertionFailure() << "the test of \"" << test.introAnswers[0] << "\" is in none of:" << seen;
}

// The backup names the program announced.
std::vector<std::string> announced(const std::string& output) {
  std::vector<std::string> names;
  for (auto at = output.find(kNoticeStart); at != std::string::npos; at = output.find(kNoticeStart, at + 1)) {
    const std::size_t start = at + kNoticeStart.size();
    names.push_back(output.substr(start, output.find(". Go ", start) - start));
  }
  return names;
}

// Runs the program in `dir` on `input` to its end.
std::string runToEnd(const fs::path& dir, const std::string& input, const test::ChildSetup& setup = {}) {
  Child child(dir, setup);
  child.write(input);
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0);
  return child.output();
}

// Writes a line and waits until the program has saved it.
void answerAndWaitForSave(Child& child, const fs::path& dir, const std::string& answer) {
  child.write(answer + "\n");
  ASSERT_TRUE(child.waitUntil([&] { return readAll(dir / "kav3.sav").find(answer) != std::string::npos; }))
      << child.output();
}

// Answers "Pham Thi D", lets `change` act on the directory once that is
// saved, then answers "Ha Noi" and ends; the program's output.
std::string changedBetweenTwoAnswers(const fs::path& dir, const std::function<void()>& change) {
  Child child(dir);
  answerAndWaitForSave(child, dir, "Pham Thi D");
  change();
  answerAndWaitForSave(child, dir, "Ha Noi");
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0);
  return child.output();
}

struct Row {
  const char* name;
  std::size_t backups;  // announced, each under a name of its own
  // Runs the sequence in the directory; returns the program's output, and
  // names every test that must survive in `earlier`.
  std::function<std::string(const fs::path& dir, std::vector<AnswerSheet>& earlier)> sequence;
  // When set: the permissions of the file the answers came from, which no
  // backup and no kav3.sav may exceed.
  std::optional<fs::perms> source = {};
};

constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;

// Bits of `file` beyond `allowed`.
fs::perms beyond(const fs::path& file, fs::perms allowed) { return fs::status(file).permissions() & ~allowed; }

// Runs each row in a directory of its own and checks the invariant.
void runRows(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TempDir dir("backup");
    std::vector<AnswerSheet> earlier;
    const std::string output = row.sequence(dir, earlier);
    for (const AnswerSheet& test : earlier) EXPECT_TRUE(keptIn(dir, test));
    const std::vector<std::string> backups = announced(output);
    EXPECT_EQ(backups.size(), row.backups) << output;
    EXPECT_EQ(std::set<std::string>(backups.begin(), backups.end()).size(), backups.size()) << "a backup replaced";
    for (const std::string& name : backups) {
      EXPECT_TRUE(fs::is_regular_file(dir / name)) << name << " announced but not there";
      if (row.source) {
        EXPECT_EQ(beyond(dir / name, *row.source), fs::perms::none) << name;
      }
    }
    if (row.source && fs::exists(dir / "kav3.sav")) {
      EXPECT_EQ(beyond(dir / "kav3.sav", *row.source), fs::perms::none) << "kav3.sav";
    }
  }
}

TEST(BackupE2ETest, EveryEarlierTestIsStillInSomeFile) {
  const AnswerSheet a = completeTest();
  const AnswerSheet b = testOf({"Le Van C", "Da Nang"});
  runRows({
      {"resumed from kav3.bak, then restart", 2,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "kav3.bak", saveSheetText(a));
         writeAll(dir / "kav3.sav", saveSheetText(b));
         earlier = {a, b};
         return runToEnd(dir, "restart\n", {.args = {"kav3.bak"}});
       }},
      {"two restarts with an answer in between", 2,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "kav3.sav", saveSheetText(a));
         earlier = {a, testOf({"Pham Thi D"})};
         return runToEnd(dir, "restart\nPham Thi D\nrestart\n");
       }},
      {"a wrong file named, then one answer", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "kav3.sav", saveSheetText(a));
         writeAll(dir / "kav3.txt", "KET QUA KAV III\nTen: Tran Thi B\n");
         earlier = {a};
         return runToEnd(dir, "Pham Thi D\n", {.args = {"kav3.txt"}});
       }},
      {"another program writes kav3.sav meanwhile", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         earlier = {b, testOf({"Pham Thi D", "Ha Noi"})};
         // Rewritten in place.
         return changedBetweenTwoAnswers(dir, [&] { writeAll(dir / "kav3.sav", saveSheetText(b)); });
       }},
      {"another program rewrites kav3.sav at its size and puts its time back", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         earlier = {testOf({"Pham Thi E"}), testOf({"Pham Thi D", "Ha Noi"})};
         return changedBetweenTwoAnswers(dir, [&] {
           const auto time = fs::last_write_time(dir / "kav3.sav");
           std::this_thread::sleep_for(std::chrono::milliseconds(10));
           std::fstream(dir / "kav3.sav", std::ios::in | std::ios::out | std::ios::binary)
               << saveSheetText(testOf({"Pham Thi E"}));
           fs::last_write_time(dir / "kav3.sav", time);
         });
       }},
      {"kav3.sav made private, then restart and one answer", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "kav3.sav", saveSheetText(a));
         fs::permissions(dir / "kav3.sav", kPrivate);
         earlier = {a, testOf({"Pham Thi D"})};
         return runToEnd(dir, "restart\nPham Thi D\n");
       },
       kPrivate},
      {"kav3.sav made private, rewritten by another program, then one answer", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         earlier = {b, testOf({"Pham Thi D", "Ha Noi"})};
         return changedBetweenTwoAnswers(dir, [&] {
           fs::permissions(dir / "kav3.sav", kPrivate);
           writeAll(dir / "kav3.sav", saveSheetText(b));
         });
       },
       kPrivate},
      {"a private file named, kav3.sav another test", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "kav3.sav", saveSheetText(b));
         writeAll(dir / "mine.sav", saveSheetText(a));
         fs::permissions(dir / "mine.sav", kPrivate);
         // kav3.sav keeps its own mode in its backup: it is not checked here.
         earlier = {a, b};
         std::string output = runToEnd(dir, "Pham Thi D\n", {.args = {"mine.sav"}});
         EXPECT_EQ(beyond(dir / "kav3.sav", kPrivate), fs::perms::none);
         return output;
       }},
      {"kav3.sav a directory, answers in memory, then restart", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         fs::create_directories(dir / "kav3.sav" / "inside");
         earlier = {testOf({"Pham Thi D"})};
         return runToEnd(dir, "Pham Thi D\nrestart\n");
       }},
      {"kav3.sav a FIFO, answers in memory, then restart", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         EXPECT_EQ(::mkfifo((dir / "kav3.sav").c_str(), 0600), 0);
         earlier = {testOf({"Pham Thi D"})};
         return runToEnd(dir, "Pham Thi D\nrestart\n");
       }},
      {"kav3.sav one's own symbolic link, answered, then restart", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "mine.sav", saveSheetText(a));
         fs::create_symlink("mine.sav", dir / "kav3.sav");
         earlier = {a, testOf({"Pham Thi D"})};
         std::string output = runToEnd(dir, "Pham Thi D\nrestart\n");
         // Never followed: neither loaded nor replaced, the link stays.
         EXPECT_NE(output.find(kLinkRefused), std::string::npos) << output;
         EXPECT_EQ(output.find("Tran Thi B"), std::string::npos) << output;
         EXPECT_TRUE(fs::is_symlink(dir / "kav3.sav"));
         EXPECT_EQ(readAll(dir / "mine.sav"), saveSheetText(a));
         return output;
       }},
      {"kav3.sav a device, answers in memory, then restart", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         fs::create_symlink("/dev/null", dir / "kav3.sav");
         earlier = {testOf({"Pham Thi D"})};
         return runToEnd(dir, "Pham Thi D\nrestart\n");
       }},
  });
}

// Where permissions matter the program runs as another user, since root
// reads and writes everything.
TEST(BackupE2ETest, EveryEarlierTestIsStillInSomeFileWhenPermissionsMatter) {
  const AnswerSheet a = completeTest();
  // Made for the program's own user, and for a scratch directory it may write.
  const TempDir scratch("backup_user");
  fs::permissions(scratch, fs::perms::all);
  const test::Unprivileged nobody(scratch);
  if (!nobody.skipReason().empty()) GTEST_SKIP() << nobody.skipReason();
  runRows({
      {"unreadable at start, answered, then repaired", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         fs::permissions(dir, fs::perms::all);
         writeAll(dir / "kav3.sav", saveSheetText(a));
         fs::permissions(dir / "kav3.sav", fs::perms::none);
         earlier = {a, testOf({"Pham Thi D", "Ha Noi"})};
         Child child(dir, nobody.apply({}));
         child.write("Pham Thi D\n");
         EXPECT_TRUE(child.waitForOutput("LOI: Khong the tao tep tu dong luu kav3.sav!\n")) << child.output();
         fs::permissions(dir / "kav3.sav", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         answerAndWaitForSave(child, dir, "Ha Noi");
         child.closeInput();
         EXPECT_EQ(child.waitForExit(), 0);
         return child.output();
       }},
      {"two programs where the directory cannot be locked", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         // Without read permission on the directory no lock can be taken.
         fs::permissions(dir, fs::perms::owner_write | fs::perms::owner_exec | fs::perms::group_write |
                                  fs::perms::group_exec | fs::perms::others_write | fs::perms::others_exec);
         earlier = {testOf({"Pham Thi D", "Hue"}), testOf({"Pham Thi D", "Ha Noi"})};
         Child first(dir, nobody.apply({}));
         answerAndWaitForSave(first, dir, "Pham Thi D");
         std::string output = runToEnd(dir, "Ha Noi\n", nobody.apply({}));
         EXPECT_NE(output.find(kLockWarning), std::string::npos) << output;
         answerAndWaitForSave(first, dir, "Hue");
         first.closeInput();
         EXPECT_EQ(first.waitForExit(), 0);
         EXPECT_NE(first.output().find(kLockWarning), std::string::npos) << first.output();
         fs::permissions(dir, fs::perms::owner_all);
         return output + first.output();
       }},
      {"restart in a sticky directory, kav3.sav another user's", 0,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
         writeAll(dir / "kav3.sav", saveSheetText(a));
         earlier = {a};
         std::string output = runToEnd(dir, "restart\n", nobody.apply({}));
         // kav3.sav holds these answers and cannot be deleted: no restart,
         // and no copy of them left under a name nobody was told.
         EXPECT_NE(output.find(kRestartBlockedLine), std::string::npos) << output;
         EXPECT_FALSE(fs::exists(dir / "kav3.bak"));
         return output;
       }},
      {"restart in a read-only directory", 0,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         writeAll(dir / "kav3.sav", saveSheetText(testOf({"Tran Thi B", "Hue"})));
         fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         earlier = {testOf({"Tran Thi B", "Hue"})};
         std::string output = runToEnd(dir, "1990\nrestart\n", nobody.apply({}));
         // The answer in memory stays there: no restart, the next question.
         EXPECT_NE(output.find(kRestartRefusedLine + "Cau hoi khoi dau #4/27:"), std::string::npos) << output;
         EXPECT_EQ(output.find("CHAO MUNG", output.find("CHAO MUNG") + 1), std::string::npos) << "no fresh start";
         fs::permissions(dir, fs::perms::owner_all);
         return output;
       }},
  });
}

// Root stands for the other user, who owns the link.
TEST(BackupE2ETest, AnotherUsersLinkIsNeverFollowed) {
  const AnswerSheet a = completeTest();
  const TempDir scratch("backup_link");
  fs::permissions(scratch, fs::perms::all);
  const test::Unprivileged nobody(scratch);
  if (!nobody.skipReason().empty()) GTEST_SKIP() << nobody.skipReason();
  if (!nobody.user()) GTEST_SKIP() << "not running as root: no other user to own the link";
  runRows({
      {"another user's kav3.sav link to one's private file, in a sticky directory", 1,
       [&](const fs::path& dir, std::vector<AnswerSheet>& earlier) {
         fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
         writeAll(dir / "private.sav", saveSheetText(a));
         fs::permissions(dir / "private.sav", fs::perms::owner_read | fs::perms::owner_write);
         EXPECT_EQ(::chown((dir / "private.sav").c_str(), nobody.user()->first, nobody.user()->second), 0);
         fs::create_symlink("private.sav", dir / "kav3.sav");  // made by root: another user
         earlier = {a, testOf({"Pham Thi D"})};
         std::string output = runToEnd(dir, "Pham Thi D\nrestart\n", nobody.apply({}));
         // Never loaded, copied, moved or replaced.
         EXPECT_NE(output.find(kLinkRefused), std::string::npos) << output;
         EXPECT_EQ(output.find("Tran Thi B"), std::string::npos) << output;
         EXPECT_TRUE(fs::is_symlink(dir / "kav3.sav"));
         EXPECT_EQ(readAll(dir / "private.sav"), saveSheetText(a));
         for (const auto& e : fs::directory_iterator(dir)) {
           if (!e.is_symlink() && e.path().filename() != "private.sav") {
             EXPECT_EQ(readAll(e.path()).find("Tran Thi B"), std::string::npos) << e.path();
           }
         }
         return output;
       }},
  });
}

}  // namespace
}  // namespace kav3
