/*
 * Runs the Windows platform against real files, processes and environment variables, and compares
 * its results with what the standard library or the Windows API sees. The fixture gives a test a
 * directory and a platform; tests of openers and of stale temporaries also start the stub
 * executable, which is steered through its environment and reports through a log file. Environment
 * and working directory belong to the whole test process, so whatever a test changes there has to
 * be put back before the next one runs.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "manual_clock.h"
#include "platform/real_platform.h"
#include "platform/windows_text.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav3 {
namespace {

namespace fs = std::filesystem;
using test::readAll;

// Its two accented letters take three bytes each in UTF-8, so a path that skipped the conversion
// to UTF-16 would appear garbled in the directory.
const std::string kName = "Nguy\xE1\xBB\x85n Th\xE1\xBB\x8B";  // Nguyễn Thị

// A path built straight from a std::string would be read in the ANSI code page on Windows, hence
// the way through UTF-16.
fs::path utf8Path(const std::string& s) {
  const std::u16string w = utf8ToUtf16(s);
  return fs::path(std::wstring(w.begin(), w.end()));
}

std::string pathUtf8(const fs::path& p) {
  const std::wstring w = p.wstring();
  return utf16ToUtf8(std::u16string(w.begin(), w.end()));
}

// An empty value removes the variable, as a null pointer does for SetEnvironmentVariableW. The
// change is seen by the platform in this process and inherited by programs started afterwards, but
// not by those already running.
void setEnv(const char* name, const std::string& value) {
  const std::u16string n = utf8ToUtf16(name), v = utf8ToUtf16(value);
  ::SetEnvironmentVariableW(std::wstring(n.begin(), n.end()).c_str(),
                            value.empty() ? nullptr : std::wstring(v.begin(), v.end()).c_str());
}

class WindowsPlatformTest : public ::testing::Test {
 protected:
  // The stub is looked for beside the test program. Its log goes into the test's directory, where
  // it appears once a stub has run, so tests that start none can compare the whole directory
  // listing.
  WindowsPlatformTest() : dir("windows"), platform(makeRealPlatform()) {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    stub = fs::path(self).parent_path() / "kav3_open_stub.exe";
    setEnv("KAV3_STUB_LOG", pathUtf8(dir / "log"));
  }
  // Without this, an opener or a delay set by one test would still be in force in the next one of
  // the same process.
  ~WindowsPlatformTest() override {
    for (const char* name : {"KAV3_OPEN", "KAV3_STUB_LOG", "KAV3_STUB_FAIL", "KAV3_STUB_SLEEP_MS"}) setEnv(name, "");
  }

  // Sorted because directory_iterator promises no order; the tests compare the whole list, so a
  // forgotten temporary shows up as an extra name.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(pathUtf8(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string at(const std::string& name) const { return pathUtf8(dir) + "\\" + name; }

  test::TempDir dir;
  fs::path stub;
  std::unique_ptr<Platform> platform;
};

TEST_F(WindowsPlatformTest, AtomicWriteReplacesTheFileWithCrLfLinesAndLeavesNothingElse) {
  const std::string path = at(kName + ".sav");
  ASSERT_TRUE(platform->writeFileAtomic(path, "old\nold\n"));
  ASSERT_TRUE(platform->writeFileAtomic(path, kName + "\n1\n"));
  EXPECT_EQ(readAll(utf8Path(path)), kName + "\r\n1\r\n");
  // Reading does not turn CR LF back into LF: the caller gets the bytes as they lie on disk.
  EXPECT_EQ(platform->readFile(path), kName + "\r\n1\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{kName + ".sav"});
}

// A binary file (an SPSS table, a workbook) keeps every byte, LF included.
TEST_F(WindowsPlatformTest, BinaryAtomicWriteKeepsEveryByte) {
  const std::string path = at(kName + ".xlsx");
  // The length is given because the text holds a NUL, which would otherwise end it after five
  // bytes. The lone LFs would gain a CR if this went through the text path.
  const std::string bytes("PK\n\r\n\0\x1A\n", 8);
  ASSERT_TRUE(platform->writeFileAtomic(path, "old\n"));
  ASSERT_TRUE(platform->writeBinaryFileAtomic(path, bytes));
  EXPECT_EQ(readAll(utf8Path(path)), bytes);
  EXPECT_EQ(entries(), std::vector<std::string>{kName + ".xlsx"});
}

TEST_F(WindowsPlatformTest, FailedAtomicWriteKeepsTheOldStateAndRemovesTheTempFile) {
  fs::create_directory(dir / "target");
  // Here the temporary gets written and only the move onto the directory fails, so the clean-up
  // after a failed move is tested; with the missing directory below, not even the temporary can be
  // created.
  EXPECT_FALSE(platform->writeFileAtomic(at("target"), "data"));
  EXPECT_TRUE(fs::is_directory(dir / "target"));
  EXPECT_FALSE(platform->writeFileAtomic(at("missing\\kav3.sav"), "data"));
  EXPECT_EQ(entries(), std::vector<std::string>{"target"});
}

TEST_F(WindowsPlatformTest, ReadFileGivesOnlyFilesOnDisk) {
  // The literal is split before the c, which would otherwise be taken as a further hex digit of
  // \x1A. The NUL, the CR LF and the \x1A must all come back, as a read in text mode would not
  // give them.
  std::ofstream(dir / "file", std::ios::binary) << std::string(
      "a\0b\r\n\x1A"
      "c",
      7);
  fs::create_directory(dir / "subdir");
  EXPECT_EQ(platform->readFile(at("file")), std::string("a\0b\r\n\x1A"
                                                        "c",
                                                        7));
  EXPECT_EQ(platform->readFile(at("subdir")), std::nullopt);
  EXPECT_EQ(platform->readFile(at("missing")), std::nullopt);
  // CON does open, but as a character device, so it is the check of the file type that refuses it.
  EXPECT_EQ(platform->readFile("CON"), std::nullopt);
}

TEST_F(WindowsPlatformTest, ReadFileStopsAtItsLimit) {
  // A file beyond the limit is cut short, not refused: the first kMaxReadBytes bytes come back as
  // a success.
  std::ofstream(dir / "big", std::ios::binary) << "head\n" << std::string(3 * kMaxReadBytes, 'x');
  const auto prefix = platform->readFile(at("big"));
  ASSERT_TRUE(prefix.has_value());
  EXPECT_EQ(prefix->size(), kMaxReadBytes);
  EXPECT_EQ(prefix->substr(0, 5), "head\n");
  EXPECT_EQ(platform->readFile(at("big"), 3), "hea");
}

TEST_F(WindowsPlatformTest, ProbeTellsMissingReadableAndUnreadableApart) {
  std::ofstream(dir / "file") << "x";
  std::ofstream(dir / "held") << "x";
  fs::create_directory(dir / "subdir");
  // Opened by another program that shares it with no one.
  const std::u16string held = utf8ToUtf16(at("held"));
  // Share mode 0 makes the platform's own open fail although the file exists, which has to be told
  // as Unreadable and not as Missing.
  const HANDLE exclusive = ::CreateFileW(std::wstring(held.begin(), held.end()).c_str(), GENERIC_READ, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  EXPECT_EQ(platform->probeFile(at("missing")), FileState::Missing);
  EXPECT_EQ(platform->probeFile(at("file")), FileState::Readable);
  EXPECT_EQ(platform->probeFile(at("subdir")), FileState::Unreadable);
  EXPECT_EQ(platform->probeFile(at("held")), FileState::Unreadable);
  ::CloseHandle(exclusive);
  EXPECT_EQ(platform->probeFile(at("held")), FileState::Readable);
}

TEST_F(WindowsPlatformTest, WorkingDirectoryLockIsExclusiveAndLeavesNoFile) {
  const fs::path saved = fs::current_path();
  // The lock file is named without a directory, so the lock applies to the current directory,
  // which has to be the test's own here.
  fs::current_path(dir);
  // A lock file left behind (say, by a power cut) is no lock.
  std::ofstream(dir / "kav3.lock") << "";
  auto second = makeRealPlatform();
  EXPECT_EQ(platform->lockWorkingDirectory(), LockResult::Acquired);
  // The platform answers from the handle it already holds; opening the file again would collide
  // with that very handle.
  EXPECT_EQ(platform->lockWorkingDirectory(), LockResult::Acquired) << "taking it again is harmless";
  // The share mode works between handles, not processes, so a second platform in this process
  // stands in for a second program.
  EXPECT_EQ(second->lockWorkingDirectory(), LockResult::Busy);
  platform.reset();
  EXPECT_EQ(second->lockWorkingDirectory(), LockResult::Acquired);
  second.reset();
  EXPECT_TRUE(entries().empty()) << "the lock file is deleted with its last handle";
  // Windows does not delete a directory that is a process's current one, so the old one is
  // restored before the fixture goes away.
  fs::current_path(saved);
}

TEST_F(WindowsPlatformTest, RemoveFileReportsWhetherAFileWasDeleted) {
  std::ofstream(dir / "kav3.sav") << "x";
  EXPECT_TRUE(platform->removeFile(at("kav3.sav")));
  EXPECT_FALSE(fs::exists(dir / "kav3.sav"));
  EXPECT_FALSE(platform->removeFile(at("kav3.sav")));
}

TEST_F(WindowsPlatformTest, RenameReplacesTheTargetOrLeavesBothAlone) {
  std::ofstream(dir / "kav3.sav") << "answers";
  std::ofstream(dir / "kav3.bak") << "older";
  ASSERT_TRUE(platform->renameFile(at("kav3.sav"), at("kav3.bak")));
  EXPECT_EQ(entries(), std::vector<std::string>{"kav3.bak"});
  EXPECT_EQ(readAll(dir / "kav3.bak"), "answers");

  // The source went away with the first rename, so this fails, and the backup must keep its
  // content; the next attempt fails at the target instead, a directory that holds something.
  EXPECT_FALSE(platform->renameFile(at("kav3.sav"), at("kav3.bak")));
  fs::create_directories(dir / "full" / "x");
  std::ofstream(dir / "kav3.sav") << "new";
  EXPECT_FALSE(platform->renameFile(at("kav3.sav"), at("full")));
  EXPECT_EQ(readAll(dir / "kav3.sav"), "new");
  EXPECT_EQ(readAll(dir / "kav3.bak"), "answers");
}

TEST_F(WindowsPlatformTest, NoReplaceRenameAndCreateNeverTouchAnExistingFile) {
  std::ofstream(dir / "kav3.sav") << "answers";
  std::ofstream(dir / "kav3.bak") << "older";
  EXPECT_FALSE(platform->renameFileNoReplace(at("kav3.sav"), at("kav3.bak")));
  // The mode is ignored by this platform; it is passed only because the interface asks for one.
  EXPECT_FALSE(platform->createFile(at("kav3.bak"), "new", 0777));
  EXPECT_EQ(readAll(dir / "kav3.bak"), "older");

  ASSERT_TRUE(platform->renameFileNoReplace(at("kav3.sav"), at(kName + ".bak")));
  ASSERT_TRUE(platform->createFile(at("kav3-3.bak"), "from memory\n", 0777));
  EXPECT_EQ(readAll(utf8Path(at(kName + ".bak"))), "answers");
  EXPECT_EQ(readAll(dir / "kav3-3.bak"), "from memory\r\n");
  EXPECT_FALSE(platform->createFile(at("missing\\kav3.bak"), "x", 0777));
  // The order is by byte: N comes before k, and in the other two names the hyphen (0x2D) comes
  // before the dot (0x2E).
  EXPECT_EQ(entries(), (std::vector<std::string>{kName + ".bak", "kav3-3.bak", "kav3.bak"}));
}

TEST_F(WindowsPlatformTest, IdentityFollowsTheFileNotItsName) {
  const std::string path = at(kName + ".sav");
  EXPECT_EQ(platform->identifyFile(path), std::nullopt);
  ASSERT_TRUE(platform->writeFileAtomic(path, "one\n"));
  const auto first = platform->identifyFile(path);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->size, 5u) << "CR LF";
  EXPECT_EQ(platform->identifyFile(path), first);
  ASSERT_TRUE(platform->renameFile(path, at("moved")));
  auto moved = platform->identifyFile(at("moved"));
  ASSERT_TRUE(moved.has_value());
  // The change time is levelled before the comparison, so that the remaining fields must match
  // exactly.
  moved->changed = first->changed;
  EXPECT_EQ(moved, first) << "a rename keeps the file, and at most sets its change time";
  // The first file still exists under the name "moved", so its file index cannot have been given
  // to the new one; same name and same content must still yield a different identity.
  ASSERT_TRUE(platform->writeFileAtomic(path, "one\n"));
  const auto replaced = platform->identifyFile(path);
  ASSERT_TRUE(replaced.has_value());
  EXPECT_FALSE(sameFile(*replaced, *first)) << "a replacement is another file";
  std::ofstream(utf8Path(path), std::ios::app) << "two";
  const auto edited = platform->identifyFile(path);
  ASSERT_TRUE(edited.has_value());
  EXPECT_TRUE(sameFile(*edited, *replaced));
  // Five bytes, "one" with CR LF, and three appended without a line end make eight.
  EXPECT_EQ(edited->size, 8u);
  // Rewritten in place at the same size, its old time put back: the change
  // time tells.
  ::Sleep(20);
  // Opened for reading and writing, the stream does not truncate: three bytes are overwritten and
  // the size stays at 8, so size cannot give the edit away.
  std::fstream(utf8Path(path), std::ios::in | std::ios::out | std::ios::binary) << "ONE";
  const HANDLE h = ::CreateFileW(utf8Path(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  constexpr std::int64_t k1601To1970 = 116'444'736'000'000'000;
  // Reverses the conversion in identifyFile: nanoseconds since 1970 become 100 ns steps since
  // 1601. Nothing is lost, as the value was made by multiplying by 100.
  const std::int64_t steps = edited->modified / 100 + k1601To1970;
  const FILETIME time{static_cast<DWORD>(steps & 0xffffffff), static_cast<DWORD>(steps >> 32)};
  EXPECT_TRUE(::SetFileTime(h, nullptr, nullptr, &time));
  ::CloseHandle(h);
  const auto rewritten = platform->identifyFile(path);
  ASSERT_TRUE(rewritten.has_value());
  EXPECT_EQ(rewritten->modified, edited->modified);
  // Size, index and modification time now agree, so only the change time can make the difference;
  // this needs a file system that keeps one, such as NTFS.
  EXPECT_NE(rewritten, edited);
  // Another spelling and a hard link name the same file.
  ASSERT_TRUE(::CreateDirectoryW(utf8Path(at("sub")).c_str(), nullptr));
  const auto spelled = platform->identifyFile(pathUtf8(dir) + "\\.\\sub\\..\\" + kName + ".sav");
  ASSERT_TRUE(::CreateHardLinkW(utf8Path(at("hard")).c_str(), utf8Path(path).c_str(), nullptr));
  const auto hard = platform->identifyFile(at("hard"));
  ASSERT_TRUE(spelled.has_value() && hard.has_value());
  EXPECT_TRUE(sameFile(*spelled, *edited));
  EXPECT_TRUE(sameFile(*hard, *edited));
  EXPECT_FALSE(sameFile(*hard, *first));
}

TEST_F(WindowsPlatformTest, AbsolutePathNamesTheDrive) {
  const std::string full = platform->absolutePath(kName + ".sav");
  EXPECT_EQ(full, pathUtf8(fs::current_path() / utf8Path(kName + ".sav")));
  // Holds while the tests run from a directory on a drive letter; a network path would start with
  // two backslashes.
  EXPECT_EQ(full.substr(1, 2), ":\\");
}

TEST_F(WindowsPlatformTest, OnlyTemporariesOfEndedProcessesAreStale) {
  ASSERT_TRUE(fs::exists(stub)) << stub;
  // The opener stub twice: once run to its end, once left running.
  auto start = [&](const char* sleepMs) {
    // The child copies the environment when it is created, so the next call can set another delay
    // without touching a stub already started.
    setEnv("KAV3_STUB_SLEEP_MS", sleepMs);
    std::wstring commandLine = L"\"" + stub.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    EXPECT_TRUE(::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                 nullptr, &startup, &info))
        << "error " << ::GetLastError();
    ::CloseHandle(info.hThread);
    return info;
  };
  // Waiting and then closing the handle lets the system drop the process, so that its id can no
  // longer be opened.
  const PROCESS_INFORMATION ended = start("0");
  ::WaitForSingleObject(ended.hProcess, 10000);
  ::CloseHandle(ended.hProcess);
  const PROCESS_INFORMATION running = start("60000");

  // The 1 is the space this platform writes for process ids; with any other number the entry would
  // be passed over, whatever its process does.
  auto temporary = [](const std::string& file, DWORD pid) {
    return "." + file + ".kav3.tmp-1-" + std::to_string(pid) + "-0";
  };
  struct Case {
    std::string name;
    bool stale;
  };
  // The name ending in .part fits the search pattern and is refused only by the parser; the one
  // without .kav3 before .tmp- does not even fit the pattern.
  const std::vector<Case> cases = {
      {temporary("kav3.sav", ended.dwProcessId), true},
      {temporary("kav3.htm", ended.dwProcessId), true},
      {temporary("kav3.sav", ::GetCurrentProcessId()), true},  // an earlier process with our id
      {temporary("kav3.sav", running.dwProcessId), false},
      {temporary("kav3.sav", ended.dwProcessId) + ".part", false},
      {".kav3.sav.tmp-" + std::to_string(ended.dwProcessId) + "-0", false},
      {"kav3.sav", false},
  };
  // A directory of its own keeps these names apart from the log that the two stubs write.
  fs::create_directory(dir / "sub");
  for (const Case& c : cases) std::ofstream(dir / "sub" / c.name) << "x";
  std::vector<std::string> found;
  for (const StaleTemporary& t : platform->staleTemporaries(at("sub"))) found.push_back(t.path);
  ::TerminateProcess(running.hProcess, 0);
  ::WaitForSingleObject(running.hProcess, 10000);
  ::CloseHandle(running.hProcess);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.stale) expected.push_back(at("sub\\" + c.name));
  }
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
  for (const Case& c : cases) EXPECT_TRUE(fs::exists(dir / "sub" / c.name)) << "nothing is removed: " << c.name;
}

TEST_F(WindowsPlatformTest, AGroupOfFilesDirectoriesAndPieces) {
  // Both kinds of separator in one path, with three levels missing, so parents have to be created
  // first.
  ASSERT_TRUE(platform->createDirectories(at("a\\b/c")));
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
  const std::array<FileContent, 2> pair = {FileContent{at("a\\" + kName + ".txt"), "text\n"},
                                           FileContent{at("a\\" + kName + ".htm"), "page\n"}};
  ASSERT_TRUE(platform->writeFilesAtomic(pair));
  EXPECT_EQ(readAll(utf8Path(pair[0].path)), "text\r\n");
  EXPECT_EQ(readAll(utf8Path(pair[1].path)), "page\r\n");
  // The second file's directory is missing. Temporaries for the whole group are written before the
  // first move, so the failure comes while the first target is still untouched.
  const std::array<FileContent, 2> broken = {FileContent{pair[0].path, "new"}, FileContent{at("none\\x"), "x"}};
  EXPECT_FALSE(platform->writeFilesAtomic(broken));
  EXPECT_EQ(readAll(utf8Path(pair[0].path)), "text\r\n");
  std::string read;
  EXPECT_TRUE(platform->readFileInPieces(pair[1].path, 2, [&](std::string_view piece) {
    read += std::string(piece) + "|";
    return true;
  }));
  // Six bytes in pieces of two give three calls; the empty read at the end of the file stops the
  // loop without a call.
  EXPECT_EQ(read, "pa|ge|\r\n|");
}

TEST_F(WindowsPlatformTest, OpenerGetsTheTargetAsItsOneArgumentUnchanged) {
  ASSERT_TRUE(fs::exists(stub)) << stub;
  setEnv("KAV3_OPEN", pathUtf8(stub));
  // Quotes, a backslash before a quote and backslashes at the end are what command-line quoting
  // can get wrong; the percent and ampersand signs would be changed if cmd.exe came between.
  const std::string target = "mailto:a@b?body=" + kName + "%0A\"q\" & del x | %PATH% ^ \\\"\\ end\\";
  ASSERT_TRUE(platform->openDocument(target));
  // The leading 1 is the argument count, which shows that the spaces did not split the target.
  EXPECT_EQ(readAll(dir / "log"), "1\n" + target + "\n");
}

TEST_F(WindowsPlatformTest, OpenerSucceedsOnlyWithExitStatusZeroOrStillRunning) {
  setEnv("KAV3_STUB_FAIL", "kav3.txt");
  struct Case {
    std::string opener, target;
    bool launched;
  };
  const std::string script = pathUtf8(dir / "opener.bat");
  // The script would exit with 0, so a false result can only come from refusing batch files, not
  // from a failing opener.
  std::ofstream(utf8Path(script)) << "@exit 0\r\n";
  const Case cases[] = {
      {pathUtf8(stub), "kav3.htm", true},
      {pathUtf8(stub), "kav3.txt", false},
      {pathUtf8(dir / "no-such-opener.exe"), "kav3.htm", false},
      {script, "kav3.htm", false},  // would go through cmd.exe
  };
  for (const Case& c : cases) {
    setEnv("KAV3_OPEN", c.opener);
    EXPECT_EQ(platform->openDocument(c.target), c.launched) << c.opener << " " << c.target;
  }

  // The two seconds' wait, on a clock that runs them at once.
  setEnv("KAV3_OPEN", pathUtf8(stub));
  // The stub sleeps these ten seconds in real time, so it is still running when the platform's
  // clock reaches its limit of two: 200 polls of 10 ms.
  setEnv("KAV3_STUB_SLEEP_MS", "10000");
  ManualClock clock;
  const auto timed = makeRealPlatform(clock);
  const auto start = std::chrono::steady_clock::now();
  // The target contains the text that makes the stub exit with 1, but that exit lies beyond the
  // wait and does not count.
  EXPECT_TRUE(timed->openDocument("kav3.txt")) << "still running counts as launched";
  EXPECT_GE(clock.elapsed(), std::chrono::seconds(2));
  EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(2100));
  // Shows that the waits really go through the clock handed in: timed by the system they would
  // take two seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(WindowsPlatformTest, ShellOpenerFailsOnAMissingDocument) {
  // With the variable removed the call goes to ShellExecuteW, whose error codes are 32 or less; a
  // missing file gives such a code.
  setEnv("KAV3_OPEN", "");
  EXPECT_FALSE(platform->openDocument(at("no-such-report.htm")));
}

}  // namespace
}  // namespace kav3
