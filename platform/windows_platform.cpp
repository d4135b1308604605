#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h must come before the other Windows headers.
#include <windows.h>

#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/real_platform.h"
#include "platform/temporary_names.h"
#include "platform/windows_text.h"

namespace kav3 {
namespace {

// How long a configured opener may take to report, as on the other systems.
constexpr auto kOpenerWait = std::chrono::seconds(2);
constexpr auto kOpenerPoll = std::chrono::milliseconds(10);

// Held open, exclusively, for as long as an interview runs in the directory.
constexpr const wchar_t* kLockFileName = L"kav3.lock";

// Paths and arguments are UTF-8 inside the program; the wide API takes them
// whole, where the ANSI one would garble every character outside the code page.
std::wstring wide(std::string_view utf8) {
  const std::u16string s = utf8ToUtf16(utf8);
  return std::wstring(s.begin(), s.end());
}

std::string narrow(std::wstring_view utf16) { return utf16ToUtf8(std::u16string(utf16.begin(), utf16.end())); }

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) ::CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }
  bool close() {
    const bool ok = ::CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }
  void reset(HANDLE h) {
    if (valid()) ::CloseHandle(h_);
    h_ = h;
  }

 private:
  HANDLE h_;
};

// A handle for reading `path` when it is a file on disk: not a directory
// (which does not open without backup semantics), a pipe or a device such
// as CON.
HANDLE openFileOnDisk(const std::string& path) {
  const HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_DISK) {
    ::CloseHandle(h);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

bool writeAll(HANDLE h, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(h, data.data(), chunk, &written, nullptr) || written == 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

std::optional<std::wstring> environmentVariable(const wchar_t* name) {
  std::wstring value(256, L'\0');
  for (;;) {
    const DWORD n = ::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) return std::nullopt;
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);
  }
}

// CreateProcess hands a batch file to cmd.exe, whose own parsing would see
// the answers carried in a mail address; such an opener is refused.
bool isBatchFile(std::wstring program) {
  std::transform(program.begin(), program.end(), program.begin(), [](wchar_t c) { return std::towlower(c); });
  for (const std::wstring_view ext : {L".bat", L".cmd"}) {
    if (program.size() >= ext.size() && std::wstring_view(program).substr(program.size() - ext.size()) == ext) {
      return true;
    }
  }
  return false;
}

bool runOpener(const std::wstring& program, const std::string& target, Clock& clock) {
  if (isBatchFile(program)) return false;
  std::wstring commandLine = wide(quoteWindowsArgument(narrow(program)) + " " + quoteWindowsArgument(target));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // No console and no inherited handles: the opener must not read answers
  // typed ahead, and its chatter must not garble the interview.
  if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &info)) {
    return false;
  }
  Handle process(info.hProcess);
  Handle thread(info.hThread);
  const auto deadline = clock.now() + kOpenerWait;
  DWORD waited = WAIT_TIMEOUT;
  for (;;) {
    waited = ::WaitForSingleObject(process.get(), 0);
    if (waited != WAIT_TIMEOUT) break;
    // Still running: it has launched the application and stays with it.
    if (clock.now() >= deadline) return true;
    clock.sleepFor(kOpenerPoll);
  }
  DWORD exitCode = 1;
  return waited == WAIT_OBJECT_0 && ::GetExitCodeProcess(process.get(), &exitCode) && exitCode == 0;
}

// A path cut at its last slash or backslash.
struct PathParts {
  std::string prefix;  // the directory with its separator, or empty
  std::string name;
};

PathParts splitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Process ids on Windows name processes in one space.
constexpr std::uint64_t kSpace = 1;

// True when no process with this id runs any more. Our own id counts as
// gone: the program writes one file at a time, so no temporary of ours is in
// use while this is asked, and one bearing our id was left by an earlier
// process that had the same id.
bool processGone(DWORD pid) {
  if (pid == ::GetCurrentProcessId()) return true;
  const HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  // Refused access means the process exists; an unknown id means it does not.
  if (h == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  Handle process(h);
  DWORD exitCode = 0;
  return ::GetExitCodeProcess(process.get(), &exitCode) && exitCode != STILL_ACTIVE;
}

class WindowsPlatform final : public Platform {
 public:
  explicit WindowsPlatform(Clock& clock) : clock_(clock) {
    // Some shell handlers behind ShellExecute are COM objects.
    comReady_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }
  ~WindowsPlatform() override {
    if (comReady_) ::CoUninitialize();
  }
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  bool readFileInPieces(const std::string& path, std::size_t pieceBytes,
                        const std::function<bool(std::string_view)>& consume) override {
    Handle file(openFileOnDisk(path));
    if (!file.valid()) return false;
    // No larger than the file (and one byte to see its end in one read): a
    // batch of thousands of small files costs no large buffer each.
    std::size_t size = std::clamp<std::size_t>(pieceBytes, 1, std::size_t{1} << 30);
    LARGE_INTEGER fileSize{};
    if (::GetFileSizeEx(file.get(), &fileSize) && static_cast<std::uint64_t>(fileSize.QuadPart) < size) {
      size = static_cast<std::size_t>(fileSize.QuadPart) + 1;
    }
    const std::unique_ptr<char[]> buffer(new char[size]);
    for (;;) {
      DWORD n = 0;
      if (!::ReadFile(file.get(), buffer.get(), static_cast<DWORD>(size), &n, nullptr)) return false;
      if (n == 0 || !consume(std::string_view(buffer.get(), n))) return true;
    }
  }

  // Links on Windows need rights ordinary users rarely have; kav3.sav is
  // taken as the file it leads to.
  bool isSymbolicLink(const std::string&) override { return false; }

  FileState probeFile(const std::string& path) override {
    // The entry itself, not what a link points to.
    if (::GetFileAttributesW(wide(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = ::GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileState::Missing
                                                                            : FileState::Unreadable;
    }
    return Handle(openFileOnDisk(path)).valid() ? FileState::Readable : FileState::Unreadable;
  }

  LockResult lockWorkingDirectory() override {
    if (lock_.valid()) return LockResult::Acquired;
    // A lock file that no other process may open while this one lives, and
    // that the system deletes when the last handle goes, even when the
    // program is killed. Not inherited: an opener never holds it.
    lock_.reset(::CreateFileW(kLockFileName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (lock_.valid()) return LockResult::Acquired;
    return ::GetLastError() == ERROR_SHARING_VIOLATION ? LockResult::Busy : LockResult::Unsupported;
  }

  std::optional<FileIdentity> identifyFile(const std::string& path) override {
    // Neither read nor write access is asked for, so even a file opened
    // exclusively elsewhere can be looked at; backup semantics open a
    // directory too.
    Handle file(::CreateFileW(wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.valid() || !::GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
    // FILETIME counts 100 ns steps since 1601; in nanoseconds that would
    // overflow, so they are counted from 1970 as on other systems.
    constexpr std::int64_t k1601To1970 = 116'444'736'000'000'000;
    const auto steps =
        static_cast<std::int64_t>(join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime));
    const std::int64_t modified = (steps - k1601To1970) * 100;
    // The change time tells a rewrite that put the old modification time
    // back; where the file system keeps none it stays 0.
    FILE_BASIC_INFO basic{};
    const std::int64_t changed =
        ::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &basic, sizeof basic) && basic.ChangeTime.QuadPart > 0
            ? (basic.ChangeTime.QuadPart - k1601To1970) * 100
            : 0;
    return FileIdentity{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                        join(info.nFileSizeHigh, info.nFileSizeLow), modified, changed};
  }

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    return writeThenMove(path, data, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }

  bool writeBinaryFileAtomic(const std::string& path, std::string_view data) override {
    return writeThenMove(path, data, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH, false);
  }

  bool writeFilesAtomic(std::span<const FileContent> files) override {
    std::vector<std::wstring> temps;
    for (const FileContent& file : files) {
      auto temp = writeTemporary(file.path, file.data);
      if (!temp) {
        for (const std::wstring& t : temps) ::DeleteFileW(t.c_str());
        return false;
      }
      temps.push_back(std::move(*temp));
    }
    bool ok = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (!::MoveFileExW(temps[i].c_str(), wide(files[i].path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(temps[i].c_str());
        ok = false;
      }
    }
    return ok;
  }

  bool createDirectories(const std::string& path) override {
    // Each missing directory on the way, parents first; what already stands
    // (a drive, a share) is left as it is, and the last look decides.
    for (std::size_t at = path.find_first_of("/\\", 1);; at = path.find_first_of("/\\", at + 1)) {
      const std::string part = path.substr(0, at);
      if (!part.empty()) ::CreateDirectoryW(wide(part).c_str(), nullptr);
      if (at == std::string::npos) break;
    }
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }

  ReplaceResult replaceFile(const std::string& path, std::string_view data, const std::optional<FileIdentity>& expected,
                            const std::string&, unsigned) override {
    const auto temp = writeTemporary(path, data);
    if (!temp) return ReplaceResult::Failed;
    // The last look, now that the temporary is written and flushed.
    if (identifyFile(path) != expected) {
      ::DeleteFileW(temp->c_str());
      return ReplaceResult::Changed;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails where `path` exists.
    const DWORD flags = expected ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : MOVEFILE_WRITE_THROUGH;
    if (::MoveFileExW(temp->c_str(), wide(path).c_str(), flags)) return ReplaceResult::Replaced;
    const DWORD error = ::GetLastError();
    ::DeleteFileW(temp->c_str());
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? ReplaceResult::Changed : ReplaceResult::Failed;
  }

  bool createFile(const std::string& path, std::string_view data, unsigned) override {
    // Without MOVEFILE_REPLACE_EXISTING the move fails where `path` exists.
    return writeThenMove(path, data, MOVEFILE_WRITE_THROUGH);
  }

  bool removeFile(const std::string& path) override { return ::DeleteFileW(wide(path).c_str()) != 0; }

  bool renameFile(const std::string& from, const std::string& to) override {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  bool renameFileNoReplace(const std::string& from, const std::string& to) override {
    return ::MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH) != 0;
  }

  std::string absolutePath(const std::string& path) override {
    const std::wstring name = wide(path);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
      const DWORD n = ::GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
      if (n == 0) return path;
      if (n < full.size()) {
        full.resize(n);
        return narrow(full);
      }
      full.resize(n);
    }
  }

  std::vector<StaleTemporary> staleTemporaries(const std::string& dir) override {
    const std::string prefix = dir.empty() || dir.back() == '/' || dir.back() == '\\' ? dir : dir + "\\";
    std::vector<StaleTemporary> stale;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wide(prefix + ".*.kav3.tmp-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return stale;
    do {
      const std::string name = narrow(found.cFileName);
      const auto temp = parseTemporaryName(name);
      if (temp && temp->owner.space == kSpace && processGone(static_cast<DWORD>(temp->owner.pid))) {
        stale.push_back({prefix + name, std::string(temp->fileName)});
      }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return stale;
  }

  Clock& clock() override { return clock_; }

  bool inputIsTerminal() override { return ::_isatty(::_fileno(stdin)) != 0; }

  bool openDocument(const std::string& target) override {
    if (const auto opener = environmentVariable(L"KAV3_OPEN"); opener && !opener->empty()) {
      return runOpener(*opener, target, clock_);
    }
    // The shell's own opener: no owner window, the default verb, no
    // parameters, no directory, SW_SHOW; above 32 is success.
    const auto result =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, nullptr, wide(target).c_str(), nullptr, nullptr, SW_SHOW));
    return result > 32;
  }

 private:
  // Writes `data` as a text file (or, when not `text`, byte for byte) to a
  // new temporary beside `path`, flushed to disk; its name, or nullopt when
  // it could not be written (and then nothing is left behind).
  std::optional<std::wstring> writeTemporary(const std::string& path, std::string_view data, bool text = true) {
    const PathParts parts = splitPath(path);
    const std::string prefix = parts.prefix + temporaryPrefix(parts.name, {kSpace, ::GetCurrentProcessId()});

    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
      temp = wide(prefix + std::to_string(tempCounter_++));
      h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return std::nullopt;
    }
    Handle file(h);
    if (!file.valid()) return std::nullopt;

    // Text files, with the line ends every Windows program expects.
    bool ok =
        (text ? writeAll(file.get(), withCrLf(data)) : writeAll(file.get(), data)) && ::FlushFileBuffers(file.get());
    ok = file.close() && ok;
    if (!ok) {
      ::DeleteFileW(temp.c_str());
      return std::nullopt;
    }
    return temp;
  }

  // Writes `data` to a temporary and moves it to `path` with the given
  // MoveFileEx flags; on any failure nothing is left behind.
  bool writeThenMove(const std::string& path, std::string_view data, DWORD moveFlags, bool text = true) {
    const auto temp = writeTemporary(path, data, text);
    if (!temp) return false;
    if (::MoveFileExW(temp->c_str(), wide(path).c_str(), moveFlags)) return true;
    ::DeleteFileW(temp->c_str());
    return false;
  }

  Clock& clock_;
  unsigned long tempCounter_ = 0;
  bool comReady_ = false;
  Handle lock_{INVALID_HANDLE_VALUE};
};

}  // namespace

std::unique_ptr<Platform> makeRealPlatform() {
  static SystemClock systemClock;  // keeps no state
  return makeRealPlatform(systemClock);
}
std::unique_ptr<Platform> makeRealPlatform(Clock& clock) { return std::make_unique<WindowsPlatform>(clock); }

}  // namespace kav3
