/*
 * Swaps the buffers of std::cin and std::cout for converting ones where the standard handle is a
 * console, and reads the command line as UTF-8. GetConsoleMode fails for a file or a pipe, which
 * tells the cases apart. The destructor puts the old buffers back before the members holding the
 * new ones are freed.
 */
#include "platform/windows_console.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h must come before the other Windows headers.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/windows_text.h"

namespace kav3 {
namespace {

bool isConsole(HANDLE h) {
  DWORD mode = 0;
  return h != INVALID_HANDLE_VALUE && h != nullptr && ::GetConsoleMode(h, &mode);
}

}  // namespace

WindowsConsole::WindowsConsole() {
  const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (isConsole(in)) {
    input_ = std::make_unique<ConsoleInputBuf>([in]() -> std::optional<std::u16string> {
      std::u16string chunk(4096, u'\0');
      DWORD n = 0;
      // Zero characters: the console was closed or the read failed.
      if (!::ReadConsoleW(in, chunk.data(), static_cast<DWORD>(chunk.size()), &n, nullptr) || n == 0) {
        return std::nullopt;
      }
      // Only the n units that were read are passed on, not the rest of the 4096.
      chunk.resize(n);
      return chunk;
    });
    savedIn_ = std::cin.rdbuf(input_.get());
  } else {
    _setmode(_fileno(stdin), _O_BINARY);
  }
  if (isConsole(out)) {
    output_ = std::make_unique<ConsoleOutputBuf>([out](std::u16string_view text) {
      while (!text.empty()) {
        DWORD written = 0;
        // At most 8192 units go out in a call: 20000 are sent as 8192, 8192 and 3616 if each call
        // takes its whole chunk.
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (!::WriteConsoleW(out, text.data(), chunk, &written, nullptr) || written == 0) return false;
        text.remove_prefix(written);
      }
      return true;
    });
    // Text still in the old buffer must come out before anything written through the new one.
    std::cout.flush();
    savedOut_ = std::cout.rdbuf(output_.get());
  }
}

WindowsConsole::~WindowsConsole() {
  // A null pointer means that this stream was never switched.
  if (savedOut_ != nullptr) {
    std::cout.flush();
    std::cout.rdbuf(savedOut_);
  }
  if (savedIn_ != nullptr) std::cin.rdbuf(savedIn_);
}

std::vector<std::string> windowsArguments() {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (argv == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    const std::wstring_view arg(argv[i]);
    args.push_back(utf16ToUtf8(std::u16string(arg.begin(), arg.end())));
  }
  ::LocalFree(argv);
  return args;
}

}  // namespace kav3
