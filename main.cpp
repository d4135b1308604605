// kav3: the console questionnaire. Everything but the real platform lives in
// the core library; see interview/interview.h.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "interview/interview.h"
#include "interview/usage.h"
#include "platform/real_platform.h"
#ifdef _WIN32
#include "platform/windows_console.h"
#endif

int main(int argc, char** argv) {
  const kav3::Edition edition = kav3::startingEdition();
  try {
#ifdef _WIN32
    // UTF-8 in and out of the console, whatever its code page.
    const kav3::WindowsConsole console;
    const std::vector<std::string> args = kav3::windowsArguments();
    (void)argc, (void)argv;
    // Typed at a Windows prompt, "kav3" starts kav3.exe from its own folder.
    const std::string command = "kav3";
#else
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const std::string command = kav3::commandAsStarted(argc > 0 ? argv[0] : "");
#endif
    auto platform = kav3::makeRealPlatform();
    return kav3::run(args, *platform, std::cin, std::cout, edition, command);
  } catch (const std::exception&) {
    // Out of memory before the interview could even start.
    return kav3::cannotGoOn(std::cout, edition);
  }
}
