// The readers of the SPSS, Stata and Excel tables for tests: the scripts
// beside this file, run through R and Python where they are installed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kav3::test {

// The path of a reader script in this folder.
inline std::string readerScript(const char* name) { return std::string(KAV3_SOURCE_DIR) + "/tests/readers/" + name; }

// Runs a shell command; its standard output goes to `output`. True when it
// exited 0.
inline bool capture(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  return ::pclose(pipe) == 0;
}

// Whether a shell command that checks for a tool succeeds.
inline bool installed(const std::string& check) { return std::system((check + " > /dev/null 2>&1").c_str()) == 0; }

inline bool havenInstalled() { return installed("Rscript -e 'library(haven)'"); }

// Debian's Python, which python3-openpyxl serves (another may stand
// before it on the PATH); empty when it lacks openpyxl.
inline std::string pythonWithOpenpyxl() {
  const std::string python = "/usr/bin/python3";
  return installed(python + " -c 'import openpyxl'") ? python : std::string();
}

}  // namespace kav3::test
