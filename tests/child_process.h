// The built kav3 and kav3-results binaries as child processes, started
// directly (fork and exec, no shell) in a working directory of the test's
// choosing: a Child that a test drives answer by answer and may kill at any
// moment, its standard input a pipe the test writes into, its output a pipe
// the test drains; and runKav3 and runResultsTool, which run one to its end.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/sheet.h"
#include "interview/literals.h"
#include "savefile/savefile.h"
#include "temp_dir.h"
#include "test_files.h"

namespace kav3::test {

using namespace std::chrono_literals;

// What the child does between fork and exec.
struct ChildSetup {
  bool closeStdin = false;
  bool removeWorkingDirectory = false;  // the directory must be empty
  std::optional<rlim_t> fileSizeLimit = {};
  std::optional<rlim_t> addressSpaceLimit = {};  // ulimit -v, in bytes
  bool ignoreSigchld = false;                    // as a careless parent may leave it
  std::vector<std::string> args = {};
  std::string opener = "true";                                // KAV3_OPEN
  std::vector<std::pair<std::string, std::string>> env = {};  // more of the environment, or other values
  bool separateErrors = false;  // standard error in a pipe of its own (errors()), not with the output
  std::string binary = KAV3_BINARY;
  std::optional<std::string> argv0 = {};             // the program's name as started, when not `binary`
  std::optional<std::pair<uid_t, gid_t>> user = {};  // root becomes this user
};

// Drops root's rights for good, between fork and exec.
inline bool becomeUser(const std::pair<uid_t, gid_t>& user) {
  return ::setgroups(0, nullptr) == 0 && ::setgid(user.second) == 0 && ::setuid(user.first) == 0;
}

class Child {
 public:
  explicit Child(const std::filesystem::path& dir, const ChildSetup& setup = {}) {
    int in[2];
    int out[2];
    int err[2] = {-1, -1};
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 ||
        (setup.separateErrors && ::pipe2(err, O_CLOEXEC) != 0)) {
      throw std::runtime_error("pipe");
    }
    // Everything the child needs is prepared here: between fork and exec only
    // async-signal-safe calls are allowed.
    const std::string dirName = dir.string();
    const std::string binaryName = setup.binary;
    std::vector<std::string> env = {"KAV3_OPEN=" + setup.opener, "PATH=/usr/bin:/bin", "LANG=C"};
    for (const auto& setting : setup.env) {
      std::string entry = setting.first;
      entry += '=';
      std::erase_if(env, [&](const std::string& e) { return e.starts_with(entry); });
      env.push_back(entry + setting.second);
    }
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {setup.argv0.value_or(setup.binary)};
    args.insert(args.end(), setup.args.begin(), setup.args.end());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      if (setup.user && !becomeUser(*setup.user)) ::_exit(126);
      if (::chdir(dirName.c_str()) != 0) ::_exit(126);
      if (setup.removeWorkingDirectory && ::rmdir(dirName.c_str()) != 0) ::_exit(126);
      if (setup.fileSizeLimit) {
        const rlimit limit{*setup.fileSizeLimit, *setup.fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      }
      if (setup.addressSpaceLimit) {
        const rlimit limit{*setup.addressSpaceLimit, *setup.addressSpaceLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
      }
      // An ignored signal stays ignored across exec.
      if (setup.ignoreSigchld) ::signal(SIGCHLD, SIG_IGN);
      if (setup.closeStdin) {
        ::close(0);
      } else {
        ::dup2(in[0], 0);
      }
      ::dup2(out[1], 1);
      ::dup2(setup.separateErrors ? err[1] : out[1], 2);
      ::execve(binaryName.c_str(), argv.data(), envp.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    // Neither end blocks: a program that writes more than a pipe holds
    // before it reads on is drained while its input waits.
    ::fcntl(in_, F_SETFL, O_NONBLOCK);
    ::fcntl(out_, F_SETFL, O_NONBLOCK);
    if (setup.separateErrors) {
      ::close(err[1]);
      err_ = err[0];
      ::fcntl(err_, F_SETFL, O_NONBLOCK);
    }
    if (setup.closeStdin) closeInput();
  }

  ~Child() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      reap();
    }
    closeInput();
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // A program that ended without reading everything (one that refused to
  // start) is judged by its output and status, not here: the SIGPIPE of its
  // closed input is held back and taken, so it cannot end the test binary.
  void write(std::string_view data) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    while (!data.empty()) {
      const ssize_t n = ::write(in_, data.data(), data.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno == EAGAIN) {
        drain(1ms);
        continue;
      }
      if (n < 0 && errno == EPIPE) {
        const timespec none{};
        while (::sigtimedwait(&pipeSignal, nullptr, &none) < 0 && errno == EINTR) {
        }
        break;
      }
      EXPECT_GT(n, 0) << "writing to the program failed";
      if (n <= 0) break;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }

  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }

  // Drains the output (and the errors), waiting at most `wait` for more to
  // arrive.
  void drain(std::chrono::milliseconds wait = 0ms) {
    pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};  // poll skips a negative descriptor
    if (::poll(p, 2, static_cast<int>(wait.count())) <= 0) return;
    readAvailable(out_, output_);
    if (err_ >= 0) readAvailable(err_, errors_);
  }

  // Waits until `done` holds, draining the output meanwhile.
  bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      drain(1ms);
    }
    return true;
  }

  // Waits until the output holds `text` `times` times.
  bool waitForOutput(std::string_view text, int times = 1, std::chrono::seconds limit = 20s) {
    return waitUntil([&] { return countOf(text) >= times; }, limit);
  }

  int countOf(std::string_view text) const {
    int n = 0;
    for (auto at = output_.find(text); at != std::string::npos; at = output_.find(text, at + text.size())) ++n;
    return n;
  }

  void killNow() {
    ::kill(pid_, SIGKILL);
    reap();
  }

  // The exit status after the program ended by itself; -1 when a signal
  // ended it or it did not end within the limit.
  int waitForExit(std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      drain(1ms);
      int status = 0;
      const pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        drain();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
    }
    return -1;
  }

  const std::string& output() const { return output_; }
  // Standard error, with separateErrors.
  const std::string& errors() const { return errors_; }

 private:
  static void readAvailable(int fd, std::string& to) {
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n <= 0) return;
      to.append(buffer, static_cast<std::size_t>(n));
    }
  }

  void reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string output_;
  std::string errors_;
};

struct ToolResult {
  int exitStatus = -1;  // -1 when the process did not exit by itself in time
  std::string out;      // standard output
  std::string err;      // standard error
};

// Runs the program of `setup` in `dir` to its end, with `input` as the whole
// of its standard input; with separateErrors its standard error is `err`,
// otherwise it is part of `out`.
inline ToolResult runToEnd(const std::filesystem::path& dir, const ChildSetup& setup, std::string_view input = {}) {
  Child child(dir, setup);
  child.write(input);
  child.closeInput();
  ToolResult r;
  r.exitStatus = child.waitForExit(120s);
  r.out = child.output();
  r.err = child.errors();
  return r;
}

struct RunResult {
  int exitStatus = -1;  // -1 when the process did not exit by itself in time
  std::string output;   // standard output and standard error
};

// Runs kav3 in `dir` to its end, with `input` as the whole of its standard
// input. KAV3_OPEN is `true`, so that no test ever starts a real browser,
// unless `env` says otherwise.
inline RunResult runKav3(const std::filesystem::path& dir, std::string_view input,
                         const std::vector<std::string>& args = {},
                         const std::vector<std::pair<std::string, std::string>>& env = {}) {
  ToolResult r = runToEnd(dir, {.args = args, .env = env}, input);
  return {r.exitStatus, std::move(r.out)};
}

// Runs kav3-results in `dir` with the given arguments and no input.
inline ToolResult runResultsTool(const std::filesystem::path& dir, const std::vector<std::string>& args) {
  return runToEnd(dir, {.args = args, .separateErrors = true, .binary = KAV3_RESULTS_BINARY});
}

// The path of an installed program, looked up in PATH; empty when there is none.
inline std::string installedProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    std::string candidate(dirs.substr(0, colon));
    candidate += '/';
    candidate += name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
  }
  return "";
}

// What the program says when it resumes a test in progress.
inline const std::string kResumeNotice = kInProgressNotice.ascii();

// A save file of a test in progress, with its first two answers.
inline std::string twoAnswerSave() {
  AnswerSheet sheet;
  sheet.introAnswers[0] = "Tran Thi B";
  sheet.introAnswers[1] = "Hue";
  return saveSheetText(sheet);
}

// How to run the program without root's rights, for tests of what root
// would get past (it reads a file without read permission all the same).
// Under root the program runs as `nobody`, from a copy of the binary in a
// directory that user can reach: the checkout may lie in a private one
// (mode 0700, as `mktemp -d` and /root are). Any other user runs it as is.
class Unprivileged {
 public:
  // `workDir`: where the program will run; `nobody` must be able to write
  // there.
  explicit Unprivileged(const std::filesystem::path& workDir) {
    if (::geteuid() != 0) return;
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
      skipReason_ = "running as root, and there is no user \"nobody\" to run the program as";
      return;
    }
    user_ = std::pair{nobody->pw_uid, nobody->pw_gid};
    namespace fs = std::filesystem;
    copy_.emplace("binary");
    const auto readAndRun = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(*copy_, readAndRun);
    binary_ = (*copy_ / "kav3").string();
    fs::copy_file(KAV3_BINARY, binary_);
    fs::permissions(binary_, readAndRun);
    skipReason_ = reachable(workDir);
  }

  // The user the program runs as; nullopt when it runs as the test's own.
  const std::optional<std::pair<uid_t, gid_t>>& user() const { return user_; }

  // Empty when the program can run so; otherwise why it cannot.
  const std::string& skipReason() const { return skipReason_; }

  // `setup` changed to run the program so.
  ChildSetup apply(ChildSetup setup) const {
    if (user_) {
      setup.binary = binary_;
      setup.user = user_;
    }
    return setup;
  }

 private:
  // Asks a child that has become `nobody` whether it can run the copy and
  // write in `workDir`.
  std::string reachable(const std::filesystem::path& workDir) const {
    const std::string dir = workDir.string();
    const pid_t pid = ::fork();
    if (pid < 0) return "cannot fork";
    if (pid == 0) {
      if (!becomeUser(*user_)) ::_exit(2);
      if (::access(binary_.c_str(), X_OK) != 0) ::_exit(3);
      ::_exit(::access(dir.c_str(), W_OK | X_OK) == 0 ? 0 : 4);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
      case 0:
        return "";
      case 2:
        return "running as root, and cannot become \"nobody\"";
      case 3:
        return "\"nobody\" cannot run " + binary_ + ": set TMPDIR to a directory others can enter";
      case 4:
        return "\"nobody\" cannot write in " + dir + ": set TMPDIR to a directory others can enter";
      default:
        return "the check whether \"nobody\" can run the program failed";
    }
  }

  std::optional<TempDir> copy_;
  std::string binary_;
  std::optional<std::pair<uid_t, gid_t>> user_;
  std::string skipReason_;
};

}  // namespace kav3::test
