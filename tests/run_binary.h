// Runs the built kav3 and kav3-results binaries for end-to-end tests: in a
// working directory of the test's choosing, with a given standard input and
// extra environment.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/sheet.h"
#include "savefile/savefile.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav3::test {

struct RunResult {
  int exitStatus = -1;  // -1 when the process did not exit normally
  std::string output;   // standard output
};

// What the program says when it resumes a test in progress.
inline constexpr std::string_view kResumeNotice =
    "LUU Y: Ban co mot bai kiem tra dang duoc tien hanh. Go \"restart\" neu ban muon bat dau lai.\n";

// A save file of a test in progress, with its first two answers.
inline std::string twoAnswerSave() {
  AnswerSheet sheet;
  sheet.introAnswers[0] = "Tran Thi B";
  sheet.introAnswers[1] = "Hue";
  return saveSheetText(sheet);
}

inline std::string shellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A shell command that runs `binary` with `args` in `dir`, with `env` set.
// Built by appending: "literal" + std::string trips a false -Wrestrict
// warning of GCC 12 in optimised builds.
inline std::string commandIn(const std::filesystem::path& dir, const std::string& binary,
                             const std::vector<std::string>& args,
                             const std::vector<std::pair<std::string, std::string>>& env) {
  std::string cmd = "cd ";
  cmd.append(shellQuote(dir.string())).append(" && env");
  for (const auto& [key, value] : env) cmd.append(" ").append(key).append("=").append(shellQuote(value));
  cmd.append(" ").append(shellQuote(binary));
  for (const auto& a : args) cmd.append(" ").append(shellQuote(a));
  return cmd;
}

// The exit status of a std::system call; -1 when it did not exit normally.
inline int exitStatusOf(int status) { return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Runs KAV3_BINARY in `dir` with `input` on stdin. KAV3_OPEN defaults to
// `true` so that no test ever starts a real browser.
inline RunResult runKav3(const std::filesystem::path& dir, const std::string& input,
                         const std::vector<std::string>& args = {},
                         const std::vector<std::pair<std::string, std::string>>& env = {}) {
  writeAll(dir / ".stdin", input);
  std::vector<std::pair<std::string, std::string>> all = {{"KAV3_OPEN", "true"}};
  all.insert(all.end(), env.begin(), env.end());
  RunResult r;
  r.exitStatus =
      exitStatusOf(std::system((commandIn(dir, KAV3_BINARY, args, all) + " < .stdin > .stdout 2>&1").c_str()));
  r.output = readAll(dir / ".stdout");
  std::filesystem::remove(dir / ".stdin");
  std::filesystem::remove(dir / ".stdout");
  return r;
}

struct ToolResult {
  int exitStatus = -1;  // -1 when the process did not exit normally
  std::string out;      // standard output
  std::string err;      // standard error
};

// Runs KAV3_RESULTS_BINARY in `dir` with the given arguments and no input.
inline ToolResult runResultsTool(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  ToolResult r;
  r.exitStatus = exitStatusOf(
      std::system((commandIn(dir, KAV3_RESULTS_BINARY, args, {}) + " < /dev/null > .stdout 2> .stderr").c_str()));
  r.out = readAll(dir / ".stdout");
  r.err = readAll(dir / ".stderr");
  std::filesystem::remove(dir / ".stdout");
  std::filesystem::remove(dir / ".stderr");
  return r;
}

}  // namespace kav3::test
