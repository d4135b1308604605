#ifndef _WIN32

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/real_platform.h"

extern char** environ;

namespace kav3 {
namespace {

#ifdef __APPLE__
constexpr const char* kDefaultOpener = "open";
#else
constexpr const char* kDefaultOpener = "xdg-open";
#endif

// How long the opener may take to report; most hand the document over and exit
// at once, but some stay with the application they started.
constexpr auto kOpenerWait = std::chrono::seconds(2);
constexpr auto kOpenerPoll = std::chrono::milliseconds(10);

int closeOnce(int fd) {
  // Linux closes the descriptor even when close reports EINTR; retrying could
  // close a descriptor another part of the program has just opened.
  return ::close(fd);
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

pid_t waitForChild(pid_t pid, int& status, int options) {
  pid_t r;
  do {
    r = ::waitpid(pid, &status, options);
  } while (r == -1 && errno == EINTR);
  return r;
}

class PosixPlatform final : public Platform {
 public:
  // Under a file-size limit (ulimit -f) a long write would otherwise kill the
  // program with SIGXFSZ, answers in memory and all; ignored, the write fails
  // with EFBIG and the save is reported and retried like any other failure.
  PosixPlatform() { std::signal(SIGXFSZ, SIG_IGN); }

  std::optional<std::string> readFile(const std::string& path) override {
    // Non-blocking so that a FIFO cannot hang the open; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      closeOnce(fd);
      return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0) {
        if (errno == EINTR) continue;
        closeOnce(fd);
        return std::nullopt;
      }
      if (n == 0) break;
      data.append(buffer, static_cast<std::size_t>(n));
    }
    closeOnce(fd);
    return data;
  }

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string prefix = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "." + base +
                               ".tmp-" + std::to_string(::getpid()) + "-";

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temp = prefix + std::to_string(tempCounter_++);
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST && errno != EINTR) return false;
    }
    if (fd < 0) return false;

    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = closeOnce(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
      ::unlink(temp.c_str());
      return false;
    }
    // Makes the rename itself durable; a file system that cannot sync a
    // directory still has the new content in place.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      closeOnce(dirFd);
    }
    return true;
  }

  bool removeFile(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  bool openDocument(const std::string& target) override {
    const char* configured = std::getenv("KAV3_OPEN");
    std::string program = configured != nullptr && *configured != '\0' ? configured : kDefaultOpener;
    std::string argument = target;

    // The opener never sees the user's console: it must not read answers
    // typed ahead, and its chatter must not garble the interview.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    bool ready = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
                 posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    pid_t pid = -1;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Started directly, with the target as its one argument: no shell ever
    // sees the answers carried in a mail address.
    ready = ready && posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!ready) return false;

    const auto deadline = std::chrono::steady_clock::now() + kOpenerWait;
    for (;;) {
      int status = 0;
      const pid_t r = waitForChild(pid, status, WNOHANG);
      if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (r < 0) return false;
      if (std::chrono::steady_clock::now() >= deadline) break;
      std::this_thread::sleep_for(kOpenerPoll);
    }
    // Still running: it has launched the application and stays with it.
    // Someone must collect its exit status, or it lingers as a zombie.
    try {
      std::thread([pid] {
        int status = 0;
        waitForChild(pid, status, 0);
      }).detach();
    } catch (const std::system_error&) {
      // No thread to spare: the opener stays a zombie until the program ends.
    }
    return true;
  }

  bool exists(const std::string& path) override {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
  }

 private:
  unsigned long tempCounter_ = 0;
};

}  // namespace

std::unique_ptr<Platform> makeRealPlatform() { return std::make_unique<PosixPlatform>(); }

}  // namespace kav3

#endif  // _WIN32
