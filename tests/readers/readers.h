// The readers of the SPSS, Stata and Excel tables for tests: the scripts
// beside this file, run through R and Python where they are installed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace kav3::test {

// The path of a reader script in this folder.
inline std::string readerScript(const char* name) { return std::string(KAV3_SOURCE_DIR) + "/tests/readers/" + name; }

// Whether `program` runs with `args` to a 0 exit (a program that is not
// there cannot).
inline bool runsCleanly(const std::string& program, const std::vector<std::string>& args) {
  return test::runToEnd(std::filesystem::temp_directory_path(), {.args = args, .binary = program}).exitStatus == 0;
}

// Whether R is installed with the library `package`.
inline bool rWith(const std::string& package) {
  const std::string rscript = installedProgram("Rscript");
  return !rscript.empty() && runsCleanly(rscript, {"-e", "library(" + package + ")"});
}

inline bool havenInstalled() { return rWith("haven"); }

// Debian's Python, which python3-openpyxl serves (another may stand
// before it on the PATH); empty when it lacks openpyxl.
inline std::string pythonWithOpenpyxl() {
  const std::string python = "/usr/bin/python3";
  return runsCleanly(python, {"-c", "import openpyxl"}) ? python : std::string();
}

}  // namespace kav3::test
