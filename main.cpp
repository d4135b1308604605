// kav3: the console questionnaire. Everything but the real platform lives in
// the core library; see interview/interview.h.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "interview/interview.h"
#include "platform/real_platform.h"
#include "settings.h"
#ifdef _WIN32
#include "platform/windows_console.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  // UTF-8 in and out of the console, whatever its code page.
  const kav3::WindowsConsole console;
  const std::vector<std::string> args = kav3::windowsArguments();
  (void)argc, (void)argv;
#else
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
#endif
  const kav3::Edition edition = kav3::chooseEdition(
      std::getenv("KAV3_DAU"), kav3::settings::kDiacriticsByDefault ? kav3::Edition::Diacritics : kav3::Edition::Ascii);
  auto platform = kav3::makeRealPlatform();
  return kav3::run(args, *platform, std::cin, std::cout, edition);
}
