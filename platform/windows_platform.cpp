#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h must come before the other Windows headers.
#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/real_platform.h"
#include "platform/windows_text.h"

namespace kav3 {
namespace {

// How long a configured opener may take to report, as on the other systems.
constexpr DWORD kOpenerWaitMs = 2000;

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

 private:
  HANDLE h_;
};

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

bool runOpener(const std::wstring& program, const std::string& target) {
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
  const DWORD waited = ::WaitForSingleObject(process.get(), kOpenerWaitMs);
  // Still running: it has launched the application and stays with it.
  if (waited == WAIT_TIMEOUT) return true;
  DWORD exitCode = 1;
  return waited == WAIT_OBJECT_0 && ::GetExitCodeProcess(process.get(), &exitCode) && exitCode == 0;
}

class WindowsPlatform final : public Platform {
 public:
  WindowsPlatform() {
    // Some shell handlers behind ShellExecute are COM objects.
    comReady_ = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }
  ~WindowsPlatform() override {
    if (comReady_) ::CoUninitialize();
  }
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  std::optional<std::string> readFile(const std::string& path) override {
    Handle file(::CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // Only a file on disk: not a directory, a pipe or a device such as CON.
    if (!file.valid() || ::GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    std::string data;
    char buffer[65536];
    for (;;) {
      DWORD n = 0;
      if (!::ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
      if (n == 0) break;
      data.append(buffer, n);
    }
    return data;
  }

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = dir + "." + base + ".tmp-" + std::to_string(::GetCurrentProcessId()) + "-";

    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
      temp = wide(prefix + std::to_string(tempCounter_++));
      h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return false;
    }
    Handle file(h);
    if (!file.valid()) return false;

    // Text files, with the line ends every Windows program expects.
    bool ok = writeAll(file.get(), withCrLf(data)) && ::FlushFileBuffers(file.get());
    ok = file.close() && ok;
    ok = ok && ::MoveFileExW(temp.c_str(), wide(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) ::DeleteFileW(temp.c_str());
    return ok;
  }

  bool removeFile(const std::string& path) override { return ::DeleteFileW(wide(path).c_str()) != 0; }

  bool openDocument(const std::string& target) override {
    if (const auto opener = environmentVariable(L"KAV3_OPEN"); opener && !opener->empty()) {
      return runOpener(*opener, target);
    }
    // The shell's own opener: no owner window, the default verb, no
    // parameters, no directory, SW_SHOW; above 32 is success.
    const auto result =
        reinterpret_cast<INT_PTR>(::ShellExecuteW(nullptr, nullptr, wide(target).c_str(), nullptr, nullptr, SW_SHOW));
    return result > 32;
  }

  bool exists(const std::string& path) override {
    return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

 private:
  unsigned long tempCounter_ = 0;
  bool comReady_ = false;
};

}  // namespace

std::unique_ptr<Platform> makeRealPlatform() { return std::make_unique<WindowsPlatform>(); }

}  // namespace kav3

#endif  // _WIN32
