// A stand-in for the Windows shell's opener in tests. It appends its argument
// count and each argument, as UTF-8, one per line, to the file named by
// KAV3_STUB_LOG, and exits with 1 when its first argument contains the text
// in KAV3_STUB_FAIL (when set), or stays running for KAV3_STUB_SLEEP_MS.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/windows_text.h"

namespace {

std::string utf8(const wchar_t* s) {
  const std::wstring_view w(s);
  return kav3::utf16ToUtf8(std::u16string(w.begin(), w.end()));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string entry = std::to_string(argc - 1) + "\n";
  for (int i = 1; i < argc; ++i) entry += utf8(argv[i]) + "\n";
  if (const wchar_t* log = _wgetenv(L"KAV3_STUB_LOG")) {
    if (FILE* f = _wfopen(log, L"ab")) {
      std::fwrite(entry.data(), 1, entry.size(), f);
      std::fclose(f);
    }
  }
  if (const wchar_t* sleep = _wgetenv(L"KAV3_STUB_SLEEP_MS"))
    ::Sleep(static_cast<DWORD>(std::wcstoul(sleep, nullptr, 10)));
  const wchar_t* fail = _wgetenv(L"KAV3_STUB_FAIL");
  if (fail != nullptr && *fail != L'\0' && argc > 1 && std::wcsstr(argv[1], fail) != nullptr) return 1;
  return 0;
}
