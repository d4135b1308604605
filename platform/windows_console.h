// The Windows console as UTF-8 streams. The program keeps every text in
// UTF-8; the console speaks UTF-16 whatever its code page. While a
// WindowsConsole lives, std::cin reads the console with ReadConsoleW and
// std::cout writes it with WriteConsoleW, both converted from and to UTF-8, so
// the code page never matters. Redirected input and output are left alone:
// standard input is switched to binary so that its bytes pass unchanged (the
// line reader drops a CR before the LF), standard output stays in text mode.
#pragma once

#ifdef _WIN32

#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace kav3 {

class WindowsConsole {
 public:
  WindowsConsole();
  // Flushes and gives std::cin and std::cout their own buffers back.
  ~WindowsConsole();
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

 private:
  std::unique_ptr<std::streambuf> input_, output_;
  std::streambuf* savedIn_ = nullptr;
  std::streambuf* savedOut_ = nullptr;
};

// The command-line arguments after the program name, in UTF-8: `argv` holds
// them in the ANSI code page, which cannot spell every file name.
std::vector<std::string> windowsArguments();

}  // namespace kav3

#endif  // _WIN32
