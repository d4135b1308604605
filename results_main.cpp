// kav3-results: the publisher's tool over many results. Everything but the
// real platform lives in the core library; see publisher/results_tool.h.
#include <iostream>
#include <span>
#include <string>
#include <vector>

#include "platform/real_platform.h"
#include "publisher/results_tool.h"
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/windows_console.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  const kav3::WindowsConsole console;
  const std::vector<std::string> arguments = kav3::windowsArguments();
  std::vector<const char*> args;
  args.reserve(arguments.size());
  for (const std::string& a : arguments) args.push_back(a.c_str());
  (void)argc, (void)argv;
  // The table's bytes, CR LF record ends included, as on every system.
  _setmode(_fileno(stdout), _O_BINARY);
#else
  // Used in place: thousands of file names are not copied.
  const std::span<const char* const> args(argv + (argc > 0 ? 1 : 0), argc > 0 ? argc - 1 : 0);
#endif
  std::ios::sync_with_stdio(false);
  const kav3::Edition edition = kav3::startingEdition();
  auto platform = kav3::makeRealPlatform();
  return kav3::runResultsTool(args, *platform, std::cout, std::cerr, edition);
}
