// End-to-end tests of the kav3 binary in hostile surroundings: a save file
// that cannot be read, huge files under a memory limit, files made private,
// a parent that ignores SIGCHLD, output nobody reads, answers that end in
// invalid UTF-8, and a second program started in the same directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "common/format.h"
#include "content/content.h"
#include "content/sheet.h"
#include "interview/commands.h"
#include "interview/literals.h"
#include "report/literals.h"
#include "savefile/savefile.h"
#include "settings.h"
#include "test_text.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::Child;
using test::kResumeNotice;
using test::readAll;
using test::splitLines;
using test::TempDir;
using test::writeAll;

// GCC and Clang each tell of AddressSanitizer in their own way.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAV3_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(KAV3_ADDRESS_SANITIZER)
// A constant, not just a macro, so the memory limit test can test it in a plain if and its body is
// still compiled in both kinds of build.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

const std::string kUnreadableSave = kSaveFileUnreadable.ascii();
const std::string kBusy = kDirectoryBusy.ascii();
const std::string kAutosaveError = fill(kAutosaveFailed.ascii(), {"kav3.sav"});
const std::string kFinalSaveError = fill(kFinalSaveFailed.ascii(), {"kav3.sav"});
constexpr std::string_view kReviewWait = "Nhan <Enter> de xem lai";

// Questions count from 1 as the user sees them, the array from 0: prompt(3) reads introPrompts[2].
// A question below 1 would index before the array.
std::string prompt(int question) { return "Nhap " + std::string(introPrompts[question - 1].ascii()) + ": "; }

// A save file with the given intro answers and nothing else.
std::string savedAnswers(std::initializer_list<std::string> answers) {
  AnswerSheet sheet;
  // The copy has no bound of its own, so a caller may not pass more answers than introAnswers
  // holds. Two answers fill entries 0 and 1; the rest stay as a new AnswerSheet has them.
  std::copy(answers.begin(), answers.end(), sheet.introAnswers.begin());
  return saveSheetText(sheet);
}

// Every entry of a directory with what would show any change to it: type,
// mode, owner, inode, modification time, and the link target or content.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // Keyed by name, because directory_iterator gives entries in no fixed order and two snapshots
  // are compared with ==.
  std::map<std::string, std::string> entries;
  for (const auto& e : fs::directory_iterator(dir)) {
    struct stat st {};
    // lstat describes a symbolic link itself, so a dangling one is recorded too; stat would fail
    // on it and drop it from the snapshot.
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    std::string& d = entries[e.path().filename().string()];
    // Inode and modification time betray a file that was rewritten with the very same content. The
    // access time is left out, since a mere read may change it.
    d = strprintf("%o %d:%d %lu %ld.%ld ", static_cast<unsigned>(st.st_mode), static_cast<int>(st.st_uid),
                  static_cast<int>(st.st_gid), static_cast<unsigned long>(st.st_ino),
                  static_cast<long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) d += fs::read_symlink(e.path()).string();
    // Only regular files are read: opening a FIFO for reading would block until a writer came. A
    // directory's entries are not listed, but adding or removing one changes its modification
    // time.
    if (S_ISREG(st.st_mode)) d += readAll(e.path());
  }
  return entries;
}

// A kav3.sav in `dir` that cannot be read: the autosave and the results step
// both leave it alone, the answers live on in memory, and the reports are
// written as usual; once the user moves it away, the next answer saves them
// all.
void expectUnreadableSaveLeftAloneUntilMovedAway(const fs::path& dir, const test::ChildSetup& setup) {
  const auto before = snapshot(dir);
  Child child(dir, setup);
  // The input stays open after this, so the child waits at the review prompt while the directory
  // is inspected and the save file moved.
  child.write("Nguyen Van A\n~f\n");
  ASSERT_TRUE(child.waitForOutput(kReviewWait)) << child.output();
  EXPECT_EQ(child.countOf(kUnreadableSave), 1) << child.output();
  EXPECT_LT(child.output().find(kUnreadableSave), child.output().find(prompt(1)));
  EXPECT_EQ(child.countOf(kAutosaveError), 1);
  EXPECT_EQ(child.countOf(kFinalSaveError), 1);
  auto after = snapshot(dir);
  // erase returns how many entries it removed, so a sum of 2 proves that both reports were
  // written. It also takes them out, leaving a map that must equal the one from before the start.
  EXPECT_EQ(after.erase("kav3.txt") + after.erase("kav3.htm"), 2u);
  EXPECT_EQ(after, before);

  // A rename moves the directory entry itself, so the same call serves a FIFO, a directory, a link
  // and a file without read permission.
  fs::rename(dir / "kav3.sav", dir / "moved.sav");
  // The empty line answers the review prompt; "Ha Noi" is then the second intro answer.
  child.write("\nHa Noi\n");
  // Waiting for the file before closing the input shows that the answer itself caused the save,
  // not the end of the input.
  ASSERT_TRUE(child.waitUntil([&] { return fs::exists(dir / "kav3.sav"); })) << child.output();
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0);
  // The output is counted from the start of the run, so still 1 means that no autosave failed
  // after the move.
  EXPECT_EQ(child.countOf(kAutosaveError), 1) << child.output();
  EXPECT_EQ(readAll(dir / "kav3.sav"), savedAnswers({"Nguyen Van A", "Ha Noi"}));
}

TEST(EnvironmentE2ETest, SaveFileThatCannotBeReadIsNeverReplacedUntilMovedAway) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  // An ASSERT that fails in one of these lambdas, or in the helper called below, leaves only that
  // function; the loop still goes on to the next case.
  const Case cases[] = {
      {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"directory",
       [](const fs::path& p) {
         fs::create_directory(p);
         fs::create_directory(p / "inside");
       }},
      {"device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
      {"dangling symbolic link", [](const fs::path& p) { fs::create_symlink("elsewhere.sav", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir("unreadable");
    c.make(dir / "kav3.sav");
    expectUnreadableSaveLeftAloneUntilMovedAway(dir, {});
  }
}

TEST(EnvironmentE2ETest, SaveFileWithoutReadPermissionIsNeverReplacedUntilMovedAway) {
  const TempDir dir("noread");
  fs::permissions(dir, fs::perms::all);
  // Root can read a file whatever its mode, so the child has to run without that privilege for a
  // mode of none to have any effect.
  const test::Unprivileged unprivileged(dir);
  if (!unprivileged.skipReason().empty()) GTEST_SKIP() << unprivileged.skipReason();
  writeAll(dir / "kav3.sav", savedAnswers({"Tran Thi B", "Hue"}));
  // The mode is taken away only after the content is written, as an ordinary user could not open
  // the file for writing afterwards.
  fs::permissions(dir / "kav3.sav", fs::perms::none);
  expectUnreadableSaveLeftAloneUntilMovedAway(dir, unprivileged.apply({}));
}

TEST(EnvironmentE2ETest, HugeSaveFileLoadsItsBeginningUnderAMemoryLimit) {
  if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's shadow memory does not fit under a memory limit";
  struct Case {
    const char* name;
    const char* file;
    std::uintmax_t size;
    std::vector<std::string> args;
  };
  // Both sizes, 300 and 500 MiB, exceed the 256 MiB of address space the child gets, so a child
  // that took the whole file into memory would fail.
  const Case cases[] = {
      {"kav3.sav", "kav3.sav", std::uintmax_t{300} << 20, {}},
      {"named on the command line", "big.sav", std::uintmax_t{500} << 20, {"big.sav"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir("huge");
    // A save file of two answers, then zeros up to the size (sparse: no disk).
    writeAll(dir / c.file, savedAnswers({"Tran Thi B", "Hue"}));
    fs::resize_file(dir / c.file, c.size);
    Child child(dir, {.addressSpaceLimit = rlim_t{256} << 20, .args = c.args});
    // Two answers come from the file, so this line answers question 3, the one the resume notice
    // must name.
    child.write("1990\n");
    child.closeInput();
    EXPECT_EQ(child.waitForExit(), 0) << child.output();
    EXPECT_NE(child.output().find(std::string(kResumeNotice) + "Cau hoi khoi dau #3/27:\n"), std::string::npos)
        << child.output();
    // Replaced by a save of the three answers (the huge file is never read whole).
    if (fs::file_size(dir / "kav3.sav") < 65536) {
      // Read only when under 64 KiB, so a save left at its huge size is reported as a failure
      // instead of being loaded here. In the second case the answers come from big.sav, yet
      // kav3.sav is the file written.
      EXPECT_EQ(readAll(dir / "kav3.sav"), savedAnswers({"Tran Thi B", "Hue", "1990"}));
    } else {
      ADD_FAILURE() << "kav3.sav was not saved again";
    }
  }
}

TEST(EnvironmentE2ETest, ReplacedFilesKeepTheirModeAndGroup) {
  // The mask can be read only by setting it: this call returns the old value and the next one puts
  // it back, before any child inherits the temporary 022.
  const mode_t umask = ::umask(022);
  ::umask(umask);
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    std::optional<mode_t> mode;  // of the files before; none: no files yet
  };
  const Case cases[] = {{"private", 0600}, {"group may read", 0640}, {"new files", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDir dir("modes");
    // Root may hand a file to any group; the replacement must keep it.
    const gid_t group = c.mode && root ? 65534 : ::getegid();
    for (const char* file : {"kav3.sav", "kav3.txt", "kav3.htm"}) {
      if (!c.mode) break;
      writeAll(dir / file, "old\n");
      ASSERT_EQ(::chmod((dir / file).c_str(), *c.mode), 0);
      // An owner of -1 leaves the owner as it is and changes the group alone.
      ASSERT_EQ(::chown((dir / file).c_str(), static_cast<uid_t>(-1), group), 0);
    }
    Child child(dir);
    child.write("~/4\nlatest\n");
    child.closeInput();
    EXPECT_EQ(child.waitForExit(), 0);
    ASSERT_NE(child.output().find("LUU Y: Da tao tep luu kav3.sav\n"), std::string::npos) << child.output();
    for (const char* file : {"kav3.sav", "kav3.txt", "kav3.htm"}) {
      struct stat st {};
      ASSERT_EQ(::stat((dir / file).c_str(), &st), 0) << file;
      // Without this check an untouched old file would pass the mode and group checks below.
      EXPECT_NE(readAll(dir / file), "old\n") << file;
      // The conditional binds more loosely than &, so new files are expected at 0666 with the
      // mask's bits cleared: a umask of 022 gives 0644.
      EXPECT_EQ(st.st_mode & 0777, c.mode ? *c.mode : 0666 & ~umask) << file;
      EXPECT_EQ(st.st_gid, group) << file;
    }
  }
}

// An ignored SIGCHLD is inherited through exec, and the kernel then discards the exit status of
// ended children, so waiting for one fails with ECHILD. The program must still tell a launch that
// worked from one that did not.
TEST(EnvironmentE2ETest, SigchldIgnoredByTheParentDoesNotFailTheLaunches) {
  const std::string browserOk = kBrowserStarted.ascii();
  const std::string mailOk = fill(kMailComposed.ascii(), {settings::kResultsRecipient});
  const std::string browserFails = kBrowserFailed.ascii();
  const std::string mailFails = kMailFailed.ascii();
  struct Case {
    bool ignored;
    const char* opener;
    bool launched;
  };
  // The last case keeps the second honest: a program that took every launch for a success once
  // SIGCHLD is ignored would pass with "true" but not with "false".
  const Case cases[] = {{false, "true", true}, {true, "true", true}, {true, "false", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ignored ? "SIGCHLD ignored, " : "SIGCHLD default, ") + c.opener);
    const TempDir dir("sigchld");
    Child child(dir, {.ignoreSigchld = c.ignored, .opener = c.opener});
    child.write("~/4\nlatest\n");
    child.closeInput();
    EXPECT_EQ(child.waitForExit(), 0);
    const std::string& out = child.output();
    EXPECT_EQ(out.find(browserOk) != std::string::npos, c.launched) << out;
    EXPECT_EQ(out.find(mailOk) != std::string::npos, c.launched);
    EXPECT_EQ(out.find(browserFails) != std::string::npos, !c.launched);
    EXPECT_EQ(out.find(mailFails) != std::string::npos, !c.launched);
  }
}

// A pager that was quit leaves the program writing into a pipe without a
// reader: it must neither die of SIGPIPE nor stop saving.
TEST(EnvironmentE2ETest, OutputWithoutAReaderNeitherKillsNorStopsTheTest) {
  const TempDir dir("sigpipe");
  writeAll(dir / ".stdin", "Nguyen Van A\n~/4\nlatest\n\n");
  int out[2];
  // The read end is closed before the fork, so neither process holds it and a write by the child
  // raises SIGPIPE or fails with EPIPE from the very first one.
  ASSERT_EQ(::pipe(out), 0);
  ::close(out[0]);
  const std::string dirName = dir.string();
  const std::string binary = KAV3_BINARY;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Opened before the chdir, so the path is still right if the directory's name is a relative
    // one.
    const int in = ::open((dirName + "/.stdin").c_str(), O_RDONLY);
    // _exit skips the exit handlers and stdio buffers copied from the test process. Status 126
    // means that this setup failed and 127 that the exec did, which the exit status check below
    // tells apart.
    if (::chdir(dirName.c_str()) != 0 || in < 0 || ::dup2(in, 0) < 0 || ::dup2(out[1], 1) < 0) ::_exit(126);
    ::setenv("KAV3_OPEN", "true", 1);
    ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // WTERMSIG is meaningful only if a signal ended the child, hence the inner test; a death by
  // SIGPIPE shows up here by its number.
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  // The answers were saved and the results step ran to its end.
  AnswerSheet filled;
  // The expected save is a blank sheet filled with 4, the digit typed after "~/".
  fixedFill(filled, 4, Edition::Ascii);
  EXPECT_EQ(readAll(dir / "kav3.sav"), saveSheetText(filled));
  EXPECT_TRUE(fs::exists(dir / "kav3.htm"));
}

TEST(EnvironmentE2ETest, AnswerEndingInInvalidUtf8IsSavedWithoutThatTail) {
  struct Case {
    std::string typed;
    std::string saved;
  };
  // The first five rows end in bytes that are not valid UTF-8; in "Truncated" the lead byte asks
  // for two more bytes and only one follows. The last two are valid and must come through whole,
  // so dropping every byte outside ASCII would fail.
  const Case cases[] = {
      {"Overlong\xE0\x80\x80", "Overlong"},
      {"Overlong NUL\xC0\x80", "Overlong NUL"},
      {"Surrogate\xED\xA0\x80", "Surrogate"},
      {"Beyond U+10FFFF\xF4\x90\x80\x80", "Beyond U+10FFFF"},
      {"Truncated\xE1\xBB", "Truncated"},
      {"Vi\xE1\xBB\x87t", "Vi\xE1\xBB\x87t"},
      {"Smile \xF0\x9F\x98\x80", "Smile \xF0\x9F\x98\x80"},
  };
  std::string input;
  for (const Case& c : cases) input += c.typed + "\n";
  const TempDir dir("utf8tail");
  Child child(dir);
  child.write(input);
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0);
  const auto saved = splitLines(readAll(dir / "kav3.sav"));
  ASSERT_EQ(saved.size(), 31u);
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(saved[i + 1], cases[i].saved) << i;
}

// Text typed or loaded from a file reaches no terminal, file or page as
// anything but text: no escape sequence, no C1 control, no markup from "~".
TEST(EnvironmentE2ETest, TypedAndLoadedTextStaysInert) {
  // The third literal is split because a hex escape takes in every hex digit that follows:
  // unsplit, the "31" would become part of the escape.
  const std::string hostile[] = {"~dam~ `nghieng", "\x1B[2J\x1B]0;title\x07xoa",
                                 "C1 \xC2\x9B"
                                 "31m do"};
  // A control character becomes one space. In the third text that space joins the one already
  // after "C1", hence two. The first text has no control characters; its markup signs are dealt
  // with at the checks on the saved lines.
  const std::string inert[] = {"~dam~ `nghieng", " [2J ]0;title xoa", "C1  31m do"};
  const auto isInert = [](const std::string& text) {
    return text.find('\x1B') == std::string::npos && text.find("\xC2\x9B") == std::string::npos &&
           text.find('\x07') == std::string::npos;
  };
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "loaded" : "typed");
    const TempDir dir("inert");
    std::string input;
    if (loaded) {
      AnswerSheet sheet;
      std::copy(std::begin(hostile), std::end(hostile), sheet.introAnswers.begin());
      writeAll(dir / "kav3.sav", "\x1B[31mNgay\xC2\x9B\n" + saveSheetText(sheet).substr(26));
      // Goes back to the first question, then gives one empty line for each of the three loaded
      // answers, which keeps them, as the checks on the saved file confirm.
      input = "goto 1\n\n\n\n~f\n";
    } else {
      for (const std::string& line : hostile) input += line + "\n";
      input += "~f\n";
    }
    Child child(dir);
    child.write(input);
    child.closeInput();
    EXPECT_EQ(child.waitForExit(), 0);
    EXPECT_TRUE(isInert(child.output())) << child.output().substr(0, 400);
    if (loaded) {
      EXPECT_NE(child.output().find("Ban da noi: " + inert[1] + "\n"), std::string::npos);
      // The escape and the C1 control around the loaded date each show as a space inside the
      // parentheses.
      EXPECT_NE(child.output().find("CANH BAO: Luu tep ngay ( [31mNgay )"), std::string::npos);
    }
    const std::vector<std::string> saved = splitLines(readAll(dir / "kav3.sav"));
    ASSERT_GE(saved.size(), 4u);
    // The tildes and the backtick are gone from the save while the words remain.
    EXPECT_EQ(saved[1], "dam nghieng");
    EXPECT_EQ(saved[2], inert[1]);
    EXPECT_EQ(saved[3], inert[2]);
    for (const char* report : {"kav3.txt", "kav3.htm"}) EXPECT_TRUE(isInert(readAll(dir / report))) << report;
    const std::string htm = readAll(dir / "kav3.htm");
    EXPECT_EQ(htm.find("<b>dam"), std::string::npos);
    EXPECT_EQ(htm.find("<i>nghieng"), std::string::npos);
    // The words must be present as well, since a page that had lost the answer would pass the two
    // checks for missing markup.
    EXPECT_NE(htm.find("dam nghieng"), std::string::npos);
  }
}

TEST(EnvironmentE2ETest, OneInterviewPerDirectory) {
  const TempDir dir("lock");
  writeAll(dir / "kav3.sav", savedAnswers({"Tran Thi B", "Hue"}));
  auto first = std::make_unique<Child>(dir);
  // Once question 3 is on screen the first program has started up and loaded the save, so the
  // snapshot that follows is of a directory at rest.
  ASSERT_TRUE(first->waitForOutput(prompt(3))) << first->output();
  const auto before = snapshot(dir);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool refused;
  };
  const Case cases[] = {
      {"no argument", {}, true},
      {"a save file named", {"kav3.sav"}, true},
      {"the content listing", {"no-such-file.sav"}, false},  // needs no lock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Child second(dir, {.args = c.args});
    // Input is sent even to a program that should refuse, so one that wrongly went on would answer
    // and save, and the snapshot would show it.
    second.write("1990\n~/4\nlatest\n");
    second.closeInput();
    EXPECT_EQ(second.waitForExit(), 0);
    if (c.refused) {
      EXPECT_EQ(second.output(), kBusy);
    } else {
      // rfind with position 0 can match only at the start, so this tests for a prefix.
      EXPECT_EQ(second.output().rfind("#1: Ho Ten\n", 0), 0u) << second.output().substr(0, 200);
    }
    EXPECT_EQ(snapshot(dir), before) << "the second program touched a file";
  }

  // Another directory is not affected.
  const TempDir other("lock_other");
  Child elsewhere(other);
  EXPECT_TRUE(elsewhere.waitForOutput(prompt(1))) << elsewhere.output();

  // The first goes on undisturbed; killed, it leaves no lock behind.
  first->write("1990\n");
  // The third answer has to be on disk before the kill; only then must the next program resume at
  // question 4.
  ASSERT_TRUE(first->waitUntil([&] { return readAll(dir / "kav3.sav").find("1990") != std::string::npos; }));
  first->killNow();
  Child next(dir);
  EXPECT_TRUE(next.waitForOutput(std::string(kResumeNotice) + "Cau hoi khoi dau #4/27:\n")) << next.output();
  EXPECT_EQ(next.countOf(kBusy), 0);
  EXPECT_EQ(snapshot(dir).size(), 1u) << "only kav3.sav";
}

TEST(EnvironmentE2ETest, OpenerDoesNotInheritTheLock) {
  const TempDir dir("lock_opener");
  // The script and its list live outside the locked directory, so the open list file cannot be
  // mistaken for it and the directory gets no extra files.
  const TempDir tools("lock_opener_tools");
  // Lists every file the opener holds open.
  const fs::path opener = tools / "opener";
  // The list is appended to, so a second launch of the opener does not wipe out what the first one
  // recorded.
  writeAll(opener,
           "#!/bin/sh\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done >> '" + (tools / "fds").string() + "'\n");
  fs::permissions(opener, fs::perms::owner_all);
  Child child(dir, {.opener = opener.string()});
  child.write("~/4\nlatest\n");
  child.closeInput();
  EXPECT_EQ(child.waitForExit(), 0);
  const auto held = splitLines(readAll(tools / "fds"));
  // An opener that never ran would leave nothing to count, and the next check would pass for the
  // wrong reason.
  EXPECT_FALSE(held.empty());
  // The link in /proc for an open directory gives its absolute path with symbolic links resolved,
  // so the name compared must be canonical too.
  EXPECT_EQ(std::count(held.begin(), held.end(), fs::canonical(dir).string()), 0);
}

}  // namespace
}  // namespace kav3
