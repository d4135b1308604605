// End-to-end tests of what a user meets first: the banner's advice, the
// command-line options, what a restart keeps and the clean-up at start-up.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "common/format.h"
#include "interview/literals.h"
#include "interview/usage.h"
#include "savefile/literals.h"
#include "settings.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::kResumeNotice;
using test::readAll;
using test::runKav3;
using test::TempDir;
using test::twoAnswerSave;
using test::writeAll;

const std::string kRestartLine = kRestartNotice.ascii();
// The tests start the program by its full path, which the notices name.
std::string keptNotice(const std::string& backup, const std::string& command = commandAsStarted(KAV3_BINARY)) {
  return fill(kBackupNotice.ascii(), {backup, command, backup});
}
const std::string kKeptNotice = keptNotice("kav3.bak");
const std::string kKeptBesideNotice = keptNotice("kav3-2.bak");

// Every name in `dir` with its content ("<dir>" for a directory).
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    // Directories are marked, not entered, so readAll only gets other entries. The map orders by
    // name, which makes two snapshots comparable whatever order the iterator yields.
    files[e.path().filename().string()] = e.is_directory() ? "<dir>" : readAll(e.path());
  }
  return files;
}

// The save file's second line: the first introductory answer.
std::string firstAnswer(const fs::path& saveFile) {
  std::istringstream in(readAll(saveFile));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  return line;
}

TEST(StartupE2ETest, TheBannersAdviceForGoingBackWorks) {
  const TempDir dir("banner");
  // The command exactly as the banner spells it, wherever it wraps the line.
  std::string banner = runKav3(dir, "").output;
  std::replace(banner.begin(), banner.end(), '\n', ' ');
  const std::string lead = "go \"";
  const std::size_t end = banner.find("\" de quay tro lai");
  ASSERT_NE(end, std::string::npos) << banner;
  const std::size_t start = banner.rfind(lead, end);
  ASSERT_NE(start, std::string::npos) << banner;
  const std::string advice = banner.substr(start + lead.size(), end - start - lead.size());

  const auto run = runKav3(dir, "Nguyen Van A\n" + advice + "\n");
  EXPECT_NE(run.output.find("LUU Y: Dang sao luu mot cau hoi.\n\nCau hoi khoi dau #1/27:\n"
                            "LUU Y: Ban da tra loi cau hoi nay truoc day. Ban da noi: Nguyen Van A\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("Cau hoi khoi dau #3/27"), std::string::npos) << "the advice was taken as an answer";
}

TEST(StartupE2ETest, HelpAndVersionAnswerOnlyWhenNoSuchFileExists) {
  const TempDir dir("options");
  writeAll(dir / "kav3.sav", "kept as it is\n");
  writeAll(dir / test::temporaryOf("kav3.sav", test::deadProcessId()), "stale");
  const auto before = snapshot(dir);

  const auto help = runKav3(dir, "", {"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(help.output.starts_with("Cach dung: kav3 [TEP]\n")) << help.output;
  for (const char* mentioned : {"kav3.sav", "kav3.bak", "kav3.txt", "kav3.htm", "KAV3_OPEN", "README.md", "man kav3"}) {
    EXPECT_NE(help.output.find(mentioned), std::string::npos) << mentioned;
  }
  std::istringstream lines(help.output);
  for (std::string line; std::getline(lines, line);) EXPECT_LT(line.size(), 80u) << line;

  const auto version = runKav3(dir, "", {"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, "kav3 " + std::string(settings::kVersion) + " (Ngay 06 thang Tu nam 2021)\n");

  struct Case {
    std::vector<std::string> args;
    std::string output;
  };
  const Case cases[] = {
      {{"-h"}, help.output},        {{"--help", "--version"}, help.output}, {{"--version", "--help"}, version.output},
      {{"--Help"}, "#1: Ho Ten\n"},  // any other word keeps meaning the content listing
      {{"-help"}, "#1: Ho Ten\n"},  {{"--version=1"}, "#1: Ho Ten\n"},
  };
  for (const Case& c : cases) {
    const auto run = runKav3(dir, "", c.args);
    EXPECT_EQ(run.exitStatus, 0) << c.args[0];
    EXPECT_TRUE(run.output.starts_with(c.output)) << c.args[0] << ":\n" << run.output.substr(0, 200);
  }
  EXPECT_EQ(snapshot(dir), before) << "a file was touched";

  // A file of that name is a save file like any other.
  for (const char* name : {"--help", "-h", "--version"}) {
    writeAll(dir / name, twoAnswerSave());
    const auto run = runKav3(dir, "", {name});
    EXPECT_TRUE(run.output.starts_with(kResumeNotice)) << name << ":\n" << run.output.substr(0, 200);
  }
}

TEST(StartupE2ETest, RestartKeepsThePreviousAnswersInANewBackup) {
  struct Case {
    std::string name;
    bool answered;     // a first answer was saved before the restart
    bool backupIsDir;  // kav3.bak is a directory
    std::string notice;
  };
  const Case cases[] = {
      {"beside an older backup", true, false, kKeptBesideNotice},
      {"beside a directory named kav3.bak", true, true, kKeptBesideNotice},
      {"nothing saved yet", false, false, ""},
  };
  for (const Case& c : cases) {
    const TempDir dir("restart");
    writeAll(dir / "kav3.bak", "an older copy\n");
    if (c.backupIsDir) {
      fs::remove(dir / "kav3.bak");
      fs::create_directories(dir / "kav3.bak" / "inside");
    }
    if (c.answered) {
      ASSERT_EQ(runKav3(dir, "Nguyen Van A\n").exitStatus, 0);
    }
    const std::string saved = c.answered ? readAll(dir / "kav3.sav") : "";

    const auto run = runKav3(dir, "restart\n");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.output.find(kRestartLine + c.notice + "CHAO MUNG"), std::string::npos) << c.name << ":\n"
                                                                                         << run.output;
    // The fresh start found no save file: the restart went through.
    EXPECT_FALSE(fs::exists(dir / "kav3.sav")) << c.name;
    EXPECT_EQ(run.output.find(kResumeNotice, run.output.find(kRestartLine)), std::string::npos) << c.name;
    // An earlier backup is never replaced.
    if (c.backupIsDir) {
      EXPECT_TRUE(fs::exists(dir / "kav3.bak" / "inside")) << c.name;
    } else {
      EXPECT_EQ(readAll(dir / "kav3.bak"), "an older copy\n") << c.name;
    }
    EXPECT_EQ(fs::exists(dir / "kav3-2.bak"), c.answered) << c.name;
    if (c.answered) {
      EXPECT_EQ(readAll(dir / "kav3-2.bak"), saved) << c.name;
    }
  }
}

TEST(StartupE2ETest, TheBackupResumesAndRestartAtTheReviewWaitKeepsEverything) {
  const TempDir dir("backup");
  ASSERT_EQ(runKav3(dir, "Nguyen Van A\nrestart\n").exitStatus, 0);

  // As the notice says: the backup is only read, new answers go to kav3.sav.
  const std::string backup = readAll(dir / "kav3.bak");
  const auto resumed = runKav3(dir, "Ha Noi\n", {"kav3.bak"});
  EXPECT_TRUE(resumed.output.starts_with(std::string(kResumeNotice) + "Cau hoi khoi dau #2/27:\n")) << resumed.output;
  EXPECT_EQ(readAll(dir / "kav3.bak"), backup);
  EXPECT_EQ(firstAnswer(dir / "kav3.sav"), "Nguyen Van A");

  const std::string saved = readAll(dir / "kav3.sav");
  const auto review = runKav3(dir, "~x\nrestart\n");
  EXPECT_EQ(review.output.find(kRestartLine), std::string::npos) << "nothing restarts at the review wait";
  EXPECT_EQ(review.output.find(kKeptNotice), std::string::npos);
  EXPECT_EQ(readAll(dir / "kav3.sav"), saved);
  EXPECT_EQ(readAll(dir / "kav3.bak"), backup);
}

// The backup notice names the program as the shell was asked for it: by a
// path, or by its name found on the PATH.
TEST(StartupE2ETest, BackupNoticeNamesTheProgramAsStarted) {
  const fs::path binary(KAV3_BINARY);
  for (const bool onPath : {false, true}) {
    const TempDir dir("started");
    ASSERT_EQ(runKav3(dir, "Nguyen Van A\n").exitStatus, 0);
    const std::string relative = fs::relative(binary, dir.path()).string();
    // As a shell starts it: by the path typed, or by the name it found on
    // the PATH.
    const test::ToolResult run = test::runToEnd(
        dir, {.binary = onPath ? binary.string() : relative, .argv0 = onPath ? "kav3" : relative}, "restart\n");
    ASSERT_EQ(run.exitStatus, 0) << run.out;
    EXPECT_NE(run.out.find(keptNotice("kav3.bak", onPath ? "kav3" : relative)), std::string::npos) << run.out;
  }
}

// Runs kav3 in `dir` with a pseudo-terminal as its standard input and
// output, types `typed`, then ends the input as Ctrl-D does at the start of
// a line; returns all it wrote to the terminal (with CR LF line ends and the
// typed echo).
std::string runAtTerminal(const fs::path& dir, const std::string& typed) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return "<no pseudo-terminal>";
  const std::string slave = ::ptsname(master);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int fd = ::open(slave.c_str(), O_RDWR);
    if (fd < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
    for (int target = 0; target <= 2; ++target) ::dup2(fd, target);
    ::setenv("KAV3_OPEN", "true", 1);
    ::execl(KAV3_BINARY, KAV3_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string input = typed + "\x04";
  if (::write(master, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return "<not typed>";
  std::string output;
  char buffer[4096];
  for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 20000) > 0;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO: the program ended and closed the terminal
    output.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output += "<exit status " + std::to_string(status) + ">";
  return output;
}

// At a terminal, end of input ends the question's line and says where the
// answers are and how to go on; a pipe gets nothing more.
TEST(StartupE2ETest, EndOfInputAtATerminalSaysTheAnswersAreSaved) {
  const TempDir dir("terminal");
  const std::string output = runAtTerminal(dir, "Nguyen Van A\n");
  const std::string saved =
      "LUU Y: Cac cau tra loi cua ban da duoc luu trong tep kav3.sav. De lam tiep, hay chay lai \"" +
      commandAsStarted(KAV3_BINARY) + "\" trong thu muc nay.\r\n";
  EXPECT_TRUE(output.ends_with(": \r\n" + saved)) << output;
  EXPECT_EQ(firstAnswer(dir / "kav3.sav"), "Nguyen Van A");

  const TempDir piped("piped");
  EXPECT_TRUE(runKav3(piped, "Nguyen Van A\n").output.ends_with(": ")) << "the question's line, as it was";
}

TEST(StartupE2ETest, StaleTemporaryFilesAreRemovedAtStartUp) {
  const TempDir dir("stale");
  const pid_t dead = test::deadProcessId();
  // Those of the program's own files (backups included) whose process is
  // gone; never another file's, nor one of a process seen from another PID
  // namespace (it may still be writing it).
  const std::vector<std::string> stale = {test::temporaryOf("kav3.sav", dead), test::temporaryOf("kav3.txt", dead),
                                          test::temporaryOf("kav3.htm", dead), test::temporaryOf("kav3.bak", dead),
                                          test::temporaryOf("kav3-12.bak", dead)};
  const std::vector<std::string> kept = {test::temporaryOf("kav3.sav", ::getpid()),
                                         test::temporaryOf("kav3.htm", ::getpid()),
                                         test::temporaryOf("kav3.sav", dead, "4026531835"),
                                         test::temporaryOf("kav3-012.bak", dead),
                                         test::temporaryOf("other.bak", dead),
                                         test::temporaryOf("other", dead),
                                         ".kav3.sav.tmp-" + std::to_string(dead) + "-0",
                                         ".vimrc.tmp-" + std::to_string(dead) + "-1"};
  writeAll(dir / "mine.sav", twoAnswerSave());
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"mine.sav"}}) {
    for (const auto& name : stale) writeAll(dir / name, "x");
    for (const auto& name : kept) writeAll(dir / name, "x");
    ASSERT_EQ(runKav3(dir, "", args).exitStatus, 0);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
}

// A program in a container (a PID namespace of its own) cannot see the
// processes outside: an id that names no process there proves nothing of a
// temporary written outside, which it keeps. Outside, the same temporary is
// a dead process's and goes.
TEST(StartupTest, ATemporaryFromAnotherPidNamespaceIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "a PID namespace of its own needs root here";
  if (!fs::exists("/usr/bin/unshare")) GTEST_SKIP() << "no unshare (util-linux)";
  const TempDir dir("namespace");
  const std::string temporary = test::temporaryOf("kav3.sav", test::deadProcessId());
  writeAll(dir / temporary, "x");
  test::Child inside(dir, {.args = {"--pid", "--fork", "--mount-proc", KAV3_BINARY}, .binary = "/usr/bin/unshare"});
  inside.closeInput();
  ASSERT_EQ(inside.waitForExit(), 0) << inside.output();
  ASSERT_NE(inside.output().find("Cau hoi khoi dau #1/27:"), std::string::npos) << inside.output();
  EXPECT_TRUE(fs::exists(dir / temporary));
  ASSERT_EQ(runKav3(dir, "").exitStatus, 0);
  EXPECT_FALSE(fs::exists(dir / temporary));
}

}  // namespace
}  // namespace kav3
