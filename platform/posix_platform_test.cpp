/*
 * Exercises the real platform layer against a live POSIX file system and real child processes,
 * from atomic writes, probing, locking and renames to guarded replacement, stale temporaries and
 * the document opener. Each test acts through a fresh platform object in its own temp directory
 * and checks the outcome by other means, often by listing the whole directory so that a leftover
 * temporary shows. Several tests change state that belongs to the whole process, such as the
 * working directory, umask, a resource limit or KAV3_OPEN, and put it back at their end. Tests in
 * one process must therefore run one after another.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "manual_clock.h"
#include "platform/real_platform.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::readAll;
using test::writeAll;

// Members are destroyed in reverse order, so the platform goes before the directory it worked in.
class PosixPlatformTest : public ::testing::Test {
 protected:
  PosixPlatformTest() : dir("posix"), platform(makeRealPlatform()) {
    // The value is copied because a later setenv may invalidate the pointer. An unset variable
    // leaves savedOpener empty, which differs from one set to an empty string.
    if (const char* old = std::getenv("KAV3_OPEN")) savedOpener = old;
  }
  ~PosixPlatformTest() override {
    if (savedOpener) {
      ::setenv("KAV3_OPEN", savedOpener->c_str(), 1);
    } else {
      ::unsetenv("KAV3_OPEN");
    }
  }

  // Directory iteration has no fixed order, so the names are sorted to compare with a literal
  // list. Hidden files are listed too, which is how a forgotten temporary beginning with a dot
  // would be noticed.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A shell script in the temp dir, used as the opener.
  std::string script(const std::string& name, const std::string& body) {
    const fs::path path = dir / name;
    writeAll(path, "#!/bin/sh\n" + body + "\n");
    // Without the execute bit the kernel would refuse to start the script.
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }

  // The variable is set after the platform was built and changes between calls, so the tests count
  // on openDocument seeing its current value each time.
  bool openWith(const std::string& opener, const std::string& target) {
    ::setenv("KAV3_OPEN", opener.c_str(), 1);
    return platform->openDocument(target);
  }

  test::TempDir dir;
  std::unique_ptr<Platform> platform;
  std::optional<std::string> savedOpener;
};

TEST_F(PosixPlatformTest, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
  const std::string path = (dir / "kav3.sav").string();
  ASSERT_TRUE(platform->writeFileAtomic(path, "old\n"));
  // The explicit length 6 counts the NUL; built from the literal alone, the string would end at
  // "new".
  const std::string data("new\0\xff\n", 6);
  ASSERT_TRUE(platform->writeFileAtomic(path, data));
  EXPECT_EQ(readAll(path), data);
  EXPECT_EQ(entries(), std::vector<std::string>{"kav3.sav"});
}

TEST_F(PosixPlatformTest, FailedAtomicWriteKeepsTheOldStateAndRemovesTheTempFile) {
  // A regular file cannot be renamed over a directory, so this write has to fail although its
  // parent exists. In the second case below the parent is missing, and no file can be created at
  // all.
  fs::create_directory(dir / "target");
  EXPECT_FALSE(platform->writeFileAtomic((dir / "target").string(), "data"));
  EXPECT_TRUE(fs::is_directory(dir / "target"));
  EXPECT_FALSE(platform->writeFileAtomic((dir / "missing" / "kav3.sav").string(), "data"));
  EXPECT_EQ(entries(), std::vector<std::string>{"target"});
}

TEST_F(PosixPlatformTest, WriteErrorMidwayKeepsTheOldContent) {
  const std::string path = (dir / "kav3.sav").string();
  ASSERT_TRUE(platform->writeFileAtomic(path, "old\n"));
  // A file size limit makes the write itself fail, even when running as root.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, write returns an error instead.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so an unprivileged process can raise it again. The 4096 bytes
  // written below cannot fit into 16.
  small.rlim_cur = 16;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is stored and checked only once the limit is lifted, because a test report written
  // to a file would run into the same limit.
  const bool written = platform->writeFileAtomic(path, std::string(4096, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_EQ(readAll(path), "old\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"kav3.sav"});
}

TEST_F(PosixPlatformTest, ReadFileGivesOnlyRegularFiles) {
  // Five bytes with a NUL and a CRLF: the content must come back without being cut at the NUL or
  // having its line ending converted.
  writeAll(dir / "file", std::string("a\0b\r\n", 5));
  fs::create_directory(dir / "subdir");
  // A plain open of a FIFO for reading blocks until someone opens it for writing, and nobody does
  // here.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(platform->readFile((dir / "file").string()), std::string("a\0b\r\n", 5));
  EXPECT_EQ(platform->readFile((dir / "subdir").string()), std::nullopt);
  EXPECT_EQ(platform->readFile((dir / "fifo").string()), std::nullopt) << "and does not hang";
  EXPECT_EQ(platform->readFile((dir / "missing").string()), std::nullopt);
}

TEST_F(PosixPlatformTest, ReadFileStopsAtItsLimit) {
  const std::string path = (dir / "big").string();
  writeAll(path, "head\n");
  // The file grows to 1 GiB, with the hole reading as zeros. The size check below needs
  // kMaxReadBytes to be no larger than that.
  fs::resize_file(path, std::uintmax_t{1} << 30);  // sparse: costs no disk
  // A file over the limit yields its beginning, not nullopt, so a caller cannot tell from success
  // alone that it has the whole file.
  const auto prefix = platform->readFile(path);
  ASSERT_TRUE(prefix.has_value());
  EXPECT_EQ(prefix->size(), kMaxReadBytes);
  EXPECT_EQ(prefix->substr(0, 5), "head\n");
  EXPECT_EQ(platform->readFile(path, 3), "hea");
}

TEST_F(PosixPlatformTest, ReadingInPiecesGivesTheWholeFileOrStopsWhenAsked) {
  const std::string path = (dir / "mbox").string();
  std::string data;
  // The pattern repeats every 26 bytes and 4096 leaves a remainder of 14 when divided by 26, so
  // neighbouring pieces differ and a swapped or repeated one would show.
  for (int i = 0; i < 100000; ++i) data += static_cast<char>('a' + i % 26);
  writeAll(path, data);
  std::string read;
  std::size_t largest = 0;
  EXPECT_TRUE(platform->readFileInPieces(path, 4096, [&](std::string_view piece) {
    largest = std::max(largest, piece.size());
    read += piece;
    return true;
  }));
  EXPECT_EQ(read, data);
  // 100000 bytes make 24 full pieces and one of 1696 bytes, so the largest must be exactly the
  // size asked for.
  EXPECT_EQ(largest, 4096u);
  int pieces = 0;
  // The callback returns true for pieces 1 and 2 and false for piece 3, which ends the reading
  // after at most 30 bytes. Stopping on request still counts as success; false is for a file that
  // could not be read.
  EXPECT_TRUE(platform->readFileInPieces(path, 10, [&](std::string_view) { return ++pieces < 3; }));
  EXPECT_EQ(pieces, 3);
  fs::create_directory(dir / "subdir");
  EXPECT_FALSE(platform->readFileInPieces((dir / "subdir").string(), 10, [](std::string_view) { return true; }));
  EXPECT_FALSE(platform->readFileInPieces((dir / "missing").string(), 10, [](std::string_view) { return true; }));
}

TEST_F(PosixPlatformTest, ProbeTellsMissingReadableAndUnreadableApart) {
  writeAll(dir / "file", "x");
  writeAll(dir / "locked", "x");
  fs::permissions(dir / "locked", fs::perms::none);
  fs::create_directory(dir / "subdir");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("file", dir / "link");
  // The link itself exists, so the probe must not answer Missing: the name is taken even though
  // nothing stands behind it.
  fs::create_symlink("nowhere", dir / "dangling");
  // Anyone may read /dev/null, yet it is no regular file, so permission alone does not make a path
  // Readable.
  fs::create_symlink("/dev/null", dir / "device");
  struct Case {
    const char* name;
    FileState state;
  };
  const Case cases[] = {
      {"missing", FileState::Missing},
      {"file", FileState::Readable},
      {"link", FileState::Readable},
      // Root reads a file without read permission all the same.
      {"locked", ::geteuid() == 0 ? FileState::Readable : FileState::Unreadable},
      {"subdir", FileState::Unreadable},
      {"fifo", FileState::Unreadable},  // and does not hang
      {"dangling", FileState::Unreadable},
      {"device", FileState::Unreadable},
  };
  for (const Case& c : cases) EXPECT_EQ(platform->probeFile((dir / c.name).string()), c.state) << c.name;
}

TEST_F(PosixPlatformTest, WorkingDirectoryLockIsExclusiveAndEndsWithItsHolder) {
  // The working directory is shared by the whole process, so it is put back for the tests that
  // follow.
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  // The rival lives in the same process. Classic fcntl record locks never conflict within one
  // process, so the Busy below shows that the lock belongs to the platform object.
  auto second = makeRealPlatform();
  EXPECT_EQ(platform->lockWorkingDirectory(), LockResult::Acquired);
  EXPECT_EQ(platform->lockWorkingDirectory(), LockResult::Acquired) << "taking it again is harmless";
  EXPECT_EQ(second->lockWorkingDirectory(), LockResult::Busy);
  // Destroying the holder is what releases the lock; there is no unlock call in this test.
  platform.reset();
  EXPECT_EQ(second->lockWorkingDirectory(), LockResult::Acquired);
  EXPECT_TRUE(entries().empty()) << "no lock file";
  fs::current_path(saved);
}

TEST_F(PosixPlatformTest, RemoveFileReportsWhetherAFileWasDeleted) {
  writeAll(dir / "kav3.sav", "x");
  EXPECT_TRUE(platform->removeFile((dir / "kav3.sav").string()));
  EXPECT_FALSE(fs::exists(dir / "kav3.sav"));
  // Removing a file that is already gone returns false, so the result means "deleted now", not
  // "absent now".
  EXPECT_FALSE(platform->removeFile((dir / "kav3.sav").string()));
}

TEST_F(PosixPlatformTest, RenameReplacesTheTargetOrLeavesBothAlone) {
  writeAll(dir / "kav3.sav", "answers");
  writeAll(dir / "kav3.bak", "older");
  ASSERT_TRUE(platform->renameFile((dir / "kav3.sav").string(), (dir / "kav3.bak").string()));
  EXPECT_EQ(entries(), std::vector<std::string>{"kav3.bak"});
  EXPECT_EQ(readAll(dir / "kav3.bak"), "answers");

  // The source was moved away above, so this fails, and the content check at the end shows that
  // the target survived it.
  EXPECT_FALSE(platform->renameFile((dir / "kav3.sav").string(), (dir / "kav3.bak").string()));
  // A directory with something in it cannot be replaced by a rename, which gives a failure with
  // both source and target present.
  fs::create_directories(dir / "full" / "x");
  writeAll(dir / "kav3.sav", "new");
  EXPECT_FALSE(platform->renameFile((dir / "kav3.sav").string(), (dir / "full").string()));
  EXPECT_EQ(readAll(dir / "kav3.sav"), "new");
  EXPECT_EQ(readAll(dir / "kav3.bak"), "answers");
}

TEST_F(PosixPlatformTest, NoReplaceRenameAndCreateNeverTouchAnExistingFile) {
  const auto at = [&](const char* name) { return (dir / name).string(); };
  writeAll(dir / "kav3.sav", "answers");
  writeAll(dir / "kav3.bak", "older");
  // A dangling link counts as a taken name. An implementation that followed it would find nothing
  // there and could create "nowhere", which the final listing would reveal.
  fs::create_symlink("nowhere", dir / "dangling");
  for (const char* taken : {"kav3.bak", "dangling"}) {
    EXPECT_FALSE(platform->renameFileNoReplace(at("kav3.sav"), at(taken))) << taken;
    EXPECT_FALSE(platform->createFile(at(taken), "new", 0777)) << taken;
  }
  EXPECT_EQ(readAll(dir / "kav3.bak"), "older");
  EXPECT_EQ(fs::read_symlink(dir / "dangling"), "nowhere");

  ASSERT_TRUE(platform->renameFileNoReplace(at("kav3.sav"), at("kav3-2.bak")));
  ASSERT_TRUE(platform->createFile(at("kav3-3.bak"), "from memory\n", 0777));
  EXPECT_EQ(readAll(dir / "kav3-2.bak"), "answers");
  EXPECT_EQ(readAll(dir / "kav3-3.bak"), "from memory\n");
  EXPECT_FALSE(platform->renameFileNoReplace(at("kav3.sav"), at("kav3-4.bak"))) << "nothing to rename";
  EXPECT_FALSE(platform->createFile(at("missing/kav3.bak"), "x", 0777));
  // The extra parentheses keep the commas in the braces from splitting the macro's arguments. In
  // the sorted order '-' comes before '.', so kav3-2.bak precedes kav3.bak.
  EXPECT_EQ(entries(), (std::vector<std::string>{"dangling", "kav3-2.bak", "kav3-3.bak", "kav3.bak"}));
}

TEST_F(PosixPlatformTest, IdentityFollowsTheFileNotItsName) {
  const std::string path = (dir / "kav3.sav").string();
  EXPECT_EQ(platform->identifyFile(path), std::nullopt);
  ASSERT_TRUE(platform->writeFileAtomic(path, "one\n"));
  const auto first = platform->identifyFile(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 4u);
  EXPECT_EQ(platform->identifyFile(path), first) << "nothing changed";

  ASSERT_TRUE(platform->renameFile(path, (dir / "moved").string()));
  const auto moved = platform->identifyFile((dir / "moved").string());
  ASSERT_TRUE(moved.has_value());
  FileIdentity renamed = *moved;
  // The change time is copied over so that the comparison covers the other fields only, whatever
  // the rename did to this one.
  renamed.changed = first->changed;
  EXPECT_EQ(renamed, *first) << "a rename keeps the file, and sets only its change time";

  ASSERT_TRUE(platform->writeFileAtomic(path, "one\n"));
  const auto replaced = platform->identifyFile(path);
  ASSERT_TRUE(replaced.has_value());
  // Both files hold the same four bytes, so equal content and size do not make them the same file.
  EXPECT_FALSE(sameFile(*replaced, *first)) << "a replacement is another file";

  // The temporary stream is flushed and closed at the end of the statement, so the next look sees
  // all 4 + 4 = 8 bytes.
  std::ofstream(path, std::ios::app) << "two\n";  // edited in place
  const auto edited = platform->identifyFile(path);
  ASSERT_TRUE(edited.has_value());
  // sameFile ignores what an edit changes, while the full comparison in the next check notices it.
  // The two answer different questions and are not interchangeable.
  EXPECT_TRUE(sameFile(*edited, *replaced));
  EXPECT_NE(edited, replaced);
  EXPECT_EQ(edited->size, 8u);

  fs::create_symlink("kav3.sav", dir / "link");
  EXPECT_EQ(platform->identifyFile((dir / "link").string()), edited) << "through a link";

  // Rewritten in place at the same size, its old time put back: the change
  // time tells.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Opening for both input and output does not truncate, so "one\ntwo\n" becomes "ONE\ntwo\n" and
  // stays 8 bytes long. The pause before it lets the change time move on even where timestamps
  // advance in coarse steps.
  std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << "ONE\n";
  // The access time is left alone. The modification time is split from nanoseconds into seconds
  // and a rest: 5'000'000'007 would give 5 s and 7 ns. utimensat cannot set the change time, which
  // moves on by itself.
  const timespec times[2] = {{0, UTIME_OMIT},
                             {static_cast<time_t>(edited->modified / 1'000'000'000), edited->modified % 1'000'000'000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  const auto rewritten = platform->identifyFile(path);
  ASSERT_TRUE(rewritten.has_value());
  EXPECT_EQ(rewritten->modified, edited->modified);
  EXPECT_NE(rewritten, edited);
}

TEST_F(PosixPlatformTest, AReplacementNeverTakesTheFileOfAnotherProgram) {
  const std::string path = (dir / "kav3.sav").string();
  const std::string keep = (dir / "kav3.bak").string();
  // Where the path can be swapped with the temporary, a changed file is kept
  // and the replacement stands; elsewhere the path stays as it is.
#ifdef __linux__
  const ReplaceResult kChanged = ReplaceResult::Kept;
  // After the swap the new text is at the path and the other program's file has gone to the keep
  // name, so neither is lost.
  const std::string kChangedAtPath = "new\n", kChangedAtKeep = "other\n";
#else
  const ReplaceResult kChanged = ReplaceResult::Changed;
  const std::string kChangedAtPath = "other\n", kChangedAtKeep;
#endif
  // Opening the stream truncates and refills the existing file, so it stays the same file with
  // other content.
  const auto rewrite = [&](const std::string& data) { std::ofstream(path, std::ios::binary) << data; };
  struct Case {
    const char* name;
    const char* before;  // what stands at the path when the caller looks; nullptr: nothing
    // Runs between identifyFile and replaceFile, in the place where another program could
    // interfere.
    std::function<void()> meanwhile;
    ReplaceResult result;
    std::string atPath;  // "": nothing there
    std::string atKeep;
  };
  const Case cases[] = {
      {"unchanged", "old\n", [] {}, ReplaceResult::Replaced, "new\n", ""},
      {"nothing there, as expected", nullptr, [] {}, ReplaceResult::Replaced, "new\n", ""},
      {"rewritten in place", "old\n", [&] { rewrite("other\n"); }, kChanged, kChangedAtPath, kChangedAtKeep},
      {"replaced", "old\n", [&] { writeAll(dir / "x", "other\n"), fs::rename(dir / "x", path); }, kChanged,
       kChangedAtPath, kChangedAtKeep},
      {"rewritten at the same size, its time put back", "old\n",
       [&] {
         // Only the modification time can be put back; the change time still gives the rewrite
         // away.
         const auto was = fs::last_write_time(path);
         std::this_thread::sleep_for(std::chrono::milliseconds(10));
         rewrite("OLD\n");
         fs::last_write_time(path, was);
       },
       kChanged, kChangedAtPath, kChangedAtPath == "new\n" ? "OLD\n" : ""},
      {"created meanwhile", nullptr, [&] { writeAll(path, "other\n"); }, ReplaceResult::Changed, "other\n", ""},
      {"deleted meanwhile", "old\n", [&] { fs::remove(path); }, ReplaceResult::Changed, "", ""},
  };
  // The content at a path; "" for nothing there.
  const auto at = [](const std::string& p) { return fs::exists(p) ? readAll(p) : std::string(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with both names free. Removing a file that is not there is no error, so the
    // first round needs no special treatment.
    fs::remove(path);
    fs::remove(keep);
    if (c.before != nullptr) writeAll(path, c.before);
    // With nothing at the path this is nullopt, and replaceFile then takes an absent file as the
    // expected state. A file created meanwhile therefore gives Changed.
    const auto expected = platform->identifyFile(path);
    c.meanwhile();
    EXPECT_EQ(platform->replaceFile(path, "new\n", expected, keep, 0777), c.result);
    EXPECT_EQ(at(path), c.atPath);
    EXPECT_EQ(at(keep), c.atKeep);
    for (const std::string& name : entries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }

  // No free name to keep it at: the changed file stays in place.
  writeAll(path, "old\n");
  // The keep name is already taken, and its older content must not be sacrificed to make room for
  // the changed file.
  writeAll(keep, "older\n");
  const auto stale = platform->identifyFile(path);
  rewrite("other\n");
  EXPECT_EQ(platform->replaceFile(path, "new\n", stale, keep, 0777), ReplaceResult::Changed);
  EXPECT_EQ(at(path), "other\n");
  EXPECT_EQ(at(keep), "older\n");

  // Another program replaces the file at any moment, before the last look,
  // between it and the swap or after: its file is at the path or kept.
  const std::string other = (dir / "other").string();
  // The delay runs from 0 to 49 microseconds twice over, to spread the rename across different
  // moments of the replacement.
  for (int i = 0; i < 100; ++i) {
    writeAll(path, "ours\n");
    // The keep name must be free again in each round, or a file kept earlier would block it.
    fs::remove(keep);
    const auto expected = platform->identifyFile(path);
    // The round number makes the text unique, so content left over from an earlier round cannot
    // pass the check.
    const std::string theirs = "other " + std::to_string(i) + "\n";
    writeAll(other, theirs);
    // The thread is joined within the same round, so the captured references stay valid and i does
    // not change under it.
    std::thread writer([&] {
      std::this_thread::sleep_for(std::chrono::microseconds(i % 50));
      fs::rename(other, path);
    });
    const ReplaceResult result = platform->replaceFile(path, "new\n", expected, keep, 0777);
    // The writer may still be waiting when replaceFile returns. Only after the join is its rename
    // certain to have happened.
    writer.join();
    // With Kept, the other program's file was swapped out and is at the keep name. With Changed it
    // was left at the path, and with Replaced its rename came afterwards and landed there.
    EXPECT_EQ(result == ReplaceResult::Kept ? at(keep) : at(path), theirs) << static_cast<int>(result);
  }
}

TEST_F(PosixPlatformTest, ANewFileHasNoPermissionBeyondThoseAskedFor) {
  // A fixed umask makes the modes independent of the environment. 022 clears write permission for
  // group and others, which neither 0600 nor 0640 grants, so both must come out exactly as asked.
  const ::mode_t umask = ::umask(022);
  const std::string path = (dir / "kav3.sav").string();
  ASSERT_TRUE(platform->createFile((dir / "kav3.bak").string(), "x", 0600));
  EXPECT_EQ(fs::status(dir / "kav3.bak").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(platform->replaceFile(path, "x", std::nullopt, "", 0640), ReplaceResult::Replaced);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A file that is replaced keeps its own mode.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // The 0600 passed here applies only to a new file; the existing one had 0604 and must keep it.
  ASSERT_EQ(platform->replaceFile(path, "y", platform->identifyFile(path), "", 0600), ReplaceResult::Replaced);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ::umask(umask);
}

TEST_F(PosixPlatformTest, AbsolutePathStartsAtTheRoot) {
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  // The system reports the working directory with its links resolved, so the expected path needs
  // canonical where the temp directory is reached through a link.
  EXPECT_EQ(platform->absolutePath("kav3.sav"), (fs::canonical(dir) / "kav3.sav").string());
  EXPECT_EQ(platform->absolutePath("/etc/hosts"), "/etc/hosts");
  fs::current_path(saved);
}

TEST_F(PosixPlatformTest, AGroupOfFilesIsReplacedWholeOrNotAtAll) {
  const std::string txt = (dir / "an.txt").string();
  const std::string htm = (dir / "an.htm").string();
  ASSERT_TRUE(platform->writeFileAtomic(txt, "old text"));
  // A restrictive mode is set first so that a replacement created with ordinary default
  // permissions would be noticed.
  ASSERT_EQ(::chmod(txt.c_str(), 0600), 0);
  const std::array<FileContent, 2> pair = {FileContent{txt, "new text"}, FileContent{htm, "new page"}};
  ASSERT_TRUE(platform->writeFilesAtomic(pair));
  EXPECT_EQ(readAll(txt), "new text");
  EXPECT_EQ(readAll(htm), "new page");
  EXPECT_EQ(fs::status(txt).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(entries(), (std::vector<std::string>{"an.htm", "an.txt"}));

  // The second cannot be written: the first stays as it was.
  fs::create_directory(dir / "sub");
  // The directory "none" does not exist, so the second file must fail. The first is writable by
  // itself, which shows that nothing is put in place until the whole group can be.
  const std::array<FileContent, 2> broken = {FileContent{txt, "newer"}, FileContent{(dir / "none/x").string(), "x"}};
  EXPECT_FALSE(platform->writeFilesAtomic(broken));
  EXPECT_EQ(readAll(txt), "new text");
  EXPECT_EQ(entries(), (std::vector<std::string>{"an.htm", "an.txt", "sub"}));
}

TEST_F(PosixPlatformTest, ANameNear255BytesStillHasATemporary) {
  // 240 + 4 = 244 bytes fit the usual limit of 255 for a name, but adding more than 11 bytes to it
  // for a temporary would not.
  const std::string name = std::string(240, 'x') + ".htm";
  ASSERT_TRUE(platform->writeFileAtomic((dir / name).string(), "data"));
  EXPECT_EQ(readAll(dir / name), "data");
  EXPECT_EQ(entries(), std::vector<std::string>{name});
}

TEST_F(PosixPlatformTest, DirectoriesAreCreatedWithTheirParents) {
  EXPECT_TRUE(platform->createDirectories((dir / "a/b/c").string()));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
  // A directory that already exists is a success, with or without a trailing slash, so callers
  // need not check first.
  EXPECT_TRUE(platform->createDirectories((dir / "a/b/c/").string()));
  EXPECT_TRUE(platform->createDirectories((dir / "a").string()));
  writeAll(dir / "file", "x");
  // An existing file is not accepted in place of a directory, neither as the last component nor,
  // in the next check, as a parent.
  EXPECT_FALSE(platform->createDirectories((dir / "file").string()));
  EXPECT_FALSE(platform->createDirectories((dir / "file/sub").string()));
  const fs::path saved = fs::current_path();
  fs::current_path(dir);
  EXPECT_TRUE(platform->createDirectories("rel/dir"));
  fs::current_path(saved);
  EXPECT_TRUE(fs::is_directory(dir / "rel/dir"));
}

TEST_F(PosixPlatformTest, OnlyTemporariesOfDeadProcessesOfThisNamespaceAreStale) {
  const pid_t dead = test::deadProcessId();
  struct Case {
    std::string name;
    bool stale;
  };
  const std::vector<Case> cases = {
      {test::temporaryOf("kav3.sav", dead), true},
      {test::temporaryOf("an.htm", dead), true},
      {test::temporaryOf("kav3.sav", ::getpid()), true},  // an earlier process with our id
      {test::temporaryOf("kav3.sav", ::getppid()), false},
      {test::temporaryOf("kav3.sav", 1), false},  // init runs
      // Seen from another PID namespace, or from one that could not be told,
      // an id proves nothing.
      {test::temporaryOf("kav3.sav", dead, "4026531835"), false},
      {test::temporaryOf("kav3.sav", dead, "0"), false},
      {test::temporaryOf("kav3.sav", dead) + ".part", false},
      {".kav3.sav.tmp-" + std::to_string(dead) + "-0", false},
      {"kav3.sav", false},
  };
  fs::create_directory(dir / "sub");
  for (const Case& c : cases) writeAll(dir / "sub" / c.name, "x");
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.stale) expected.push_back((dir / "sub" / c.name).string());
  }
  std::vector<std::string> found;
  for (const StaleTemporary& t : platform->staleTemporaries((dir / "sub").string())) {
    // fileName is the name of the file the temporary was made for, recovered from the temporary's
    // own name.
    EXPECT_EQ(t.fileName, t.path.find("an.htm") != std::string::npos ? "an.htm" : "kav3.sav");
    found.push_back(t.path);
  }
  // Both lists are sorted because the test does not depend on the order in which the directory is
  // read.
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  for (const Case& c : cases) EXPECT_TRUE(fs::exists(dir / "sub" / c.name)) << "nothing is removed: " << c.name;

  // An empty directory means the working directory.
  const fs::path saved = fs::current_path();
  fs::current_path(dir / "sub");
  // Only the number is compared, since paths found this way need not start with the same directory
  // as the expected ones.
  EXPECT_EQ(platform->staleTemporaries("").size(), expected.size());
  fs::current_path(saved);
  EXPECT_TRUE(platform->staleTemporaries((dir / "missing").string()).empty());
}

TEST_F(PosixPlatformTest, OpenerGetsTheTargetAsItsOneArgumentAndNoConsole) {
  const std::string log = (dir / "log").string();
  // The script inspects its own shell through $$, because inside the command substitution standard
  // output is a pipe. It does so before the redirection to the log, and then prints the argument
  // count, the first argument and the three links.
  const std::string opener = script("opener",
                                    "fds=\"$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\"\n"
                                    "printf '%s\\n' \"$#\" \"$1\" \"$fds\" > '" +
                                        log + "'");
  // The target is full of shell syntax. Were it ever passed through a shell, it would be split or
  // altered, or one of the touch commands would leave a file behind.
  const std::string target = "mailto:a@b?body=x%20y; touch " + (dir / "pwned").string() + " $(touch " +
                             (dir / "pwned2").string() + ") `id` \"q\" 'r' | & > <";
  ASSERT_TRUE(openWith(opener, target));
  EXPECT_EQ(readAll(log), "1\n" + target + "\n/dev/null\n/dev/null\n/dev/null\n");
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists(dir / "pwned2"));
}

// The program ignores SIGPIPE and SIGXFSZ for its own sake; the opener and
// the application it starts must not inherit that.
TEST_F(PosixPlatformTest, OpenerStartsWithDefaultSignals) {
  const std::string log = (dir / "log").string();
  // Ignored signals stay ignored across exec, whereas handlers are reset. The kernel lists them as
  // a hexadecimal mask after "SigIgn:", and sed keeps just the digits.
  const std::string opener = script("opener", "sed -n 's/^SigIgn:\\t//p' /proc/$$/status > '" + log + "'");
  ASSERT_TRUE(openWith(opener, "kav3.htm"));
  const unsigned long long ignored = std::stoull(readAll(log), nullptr, 16);
  // Signal n has bit n - 1 in the mask: SIGPIPE is 13 on Linux, so bit 12, or 0x1000, must be
  // clear.
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u);
  EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u);
}

TEST_F(PosixPlatformTest, OpenerSucceedsOnlyWithExitStatusZero) {
  struct Case {
    std::string opener;
    bool launched;
  };
  // Death by a signal counts as a failure just like a nonzero status, and so does an opener that
  // cannot be found, whether given by path or by bare name.
  const Case cases[] = {
      {script("ok", "exit 0"), true},
      {script("fails", "exit 1"), false},
      {script("killed", "kill -9 $$"), false},
      {"true", true},  // found on PATH
      {"false", false},
      {(dir / "no-such-opener").string(), false},
      {"kav3-no-such-opener", false},
  };
  for (const Case& c : cases) EXPECT_EQ(openWith(c.opener, "kav3.htm"), c.launched) << c.opener;
}

// Whether process `pid` has ended and waits to be reaped by its parent.
bool isZombie(pid_t pid) {
  // The line looks like "4242 (sleep) Z 1 ...", with the process name in parentheses. Searching
  // from the end finds the closing one even if the name contains another.
  const std::string stat = readAll("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name = stat.rfind(')');  // the state follows the name, which may hold anything
  return name != std::string::npos && stat.compare(name, 3, ") Z") == 0;
}

// Signal 0 delivers nothing and only checks that the process exists. A zombie still exists, so
// ESRCH means it has been reaped; EPERM would mean that it is there but belongs to someone else.
bool isGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

// Polls `done` for up to three seconds.
template <class Done>
bool eventually(Done done) {
  // 300 rounds of 10 milliseconds make the three seconds, and one last look follows the final
  // sleep.
  for (int i = 0; i < 300; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST_F(PosixPlatformTest, OpenerStillRunningCountsAsLaunchedAndIsReapedLater) {
  // The two seconds' wait, on a clock that runs them at once.
  ManualClock clock;
  platform = makeRealPlatform(clock);
  // Opens a document with an opener that stays; its process id.
  const auto openWithOneThatStays = [&](const std::string& name) {
    const fs::path pidFile = dir / name;
    // The id is written under another name and then moved, so the polling below never sees a file
    // that is still empty. exec keeps the shell's process id, so the recorded id is that of sleep
    // and the signal sent later reaches it.
    const std::string opener =
        script(name + ".sh", "echo $$ > '" + pidFile.string() + ".new'; mv '" + pidFile.string() + ".new' '" +
                                 pidFile.string() + "'; exec sleep 10");
    // Two clocks are compared: the manual one must advance by 2 to 2.1 seconds, while less than
    // one second of real time passes.
    const auto start = std::chrono::steady_clock::now();
    const ManualClock::Duration before = clock.elapsed();
    EXPECT_TRUE(openWith(opener, "kav3.htm"));
    EXPECT_GE(clock.elapsed() - before, std::chrono::seconds(2));
    EXPECT_LT(clock.elapsed() - before, std::chrono::milliseconds(2100));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Since the wait takes hardly any real time, openDocument can return before the script has
    // written its id.
    EXPECT_TRUE(eventually([&] { return fs::exists(pidFile); }));
    return static_cast<pid_t>(std::stoi(readAll(pidFile)));
  };
  // No thread waits for it: once ended it stays a zombie until the program
  // next opens a document, or until the platform goes.
  const pid_t first = openWithOneThatStays("first");
  ASSERT_EQ(::kill(first, SIGTERM), 0);
  // The opener must have ended before the next document is opened, or there would be nothing to
  // reap yet.
  ASSERT_TRUE(eventually([&] { return isZombie(first); }));
  EXPECT_TRUE(openWith("true", "kav3.htm"));
  EXPECT_TRUE(isGone(first)) << "the opener was left a zombie at the next opening";

  const pid_t second = openWithOneThatStays("second");
  ASSERT_EQ(::kill(second, SIGTERM), 0);
  ASSERT_TRUE(eventually([&] { return isZombie(second); }));
  // Destroying the platform must also reap an opener that ended with no further document opened
  // after it.
  platform.reset();
  EXPECT_TRUE(isGone(second)) << "the opener was left a zombie at the end";
}

}  // namespace
}  // namespace kav3
