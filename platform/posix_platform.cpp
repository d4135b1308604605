#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/real_platform.h"
#include "platform/temporary_names.h"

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

// A path cut at its last slash.
struct PathParts {
  std::string dir;     // for opening the directory: "." when there is none
  std::string prefix;  // the directory as written, with its slash, or empty
  std::string name;
};

PathParts splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", "", path};
  return {path.substr(0, slash == 0 ? 1 : slash), path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Makes a rename in `dir` durable; a file system that cannot sync a
// directory still has the renamed file in place.
void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    closeOnce(fd);
  }
}

// True when no process with this id runs. Our own id counts as gone: the
// program writes one file at a time, so no temporary of ours is in use
// while this is asked, and one bearing our id was left by an earlier
// process that had the same id.
bool processGone(unsigned long id) {
  if (id > static_cast<unsigned long>(INT_MAX)) return false;
  const auto pid = static_cast<pid_t>(id);
  if (pid == ::getpid()) return true;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The space in which this process's id names it: on Linux its PID
// namespace, told by the inode of /proc/self/ns/pid (0 when /proc cannot be
// read); elsewhere the system has one space.
std::uint64_t processIdSpace() {
#ifdef __linux__
  struct stat st {};
  if (::stat("/proc/self/ns/pid", &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_ino);
#else
  return 1;
#endif
}

// An open descriptor of `path` when it is a regular file (through a symbolic
// link too) that opens for reading; -1 otherwise. Anything else is refused
// before it is opened, so a device is never touched, and the open does not
// block, so a FIFO put in the file's place meanwhile cannot hang it. `st`
// receives what the descriptor's fstat tells.
int openRegularFile(const std::string& path, struct stat& st) {
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    closeOnce(fd);
    return -1;
  }
  return fd;
}

// Renames without ever replacing `to`, and makes the rename durable. Where
// the file system cannot say "no replace" in the rename itself, a hard link
// does the same: it fails when `to` exists.
bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    syncDirectory(splitPath(to).dir);
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  syncDirectory(splitPath(to).dir);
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
  explicit PosixPlatform(Clock& clock) : clock_(clock) {
    // Under a file-size limit (ulimit -f) a long write would otherwise kill
    // the program with SIGXFSZ, answers in memory and all; ignored, the write
    // fails with EFBIG and the save is reported and retried like any other
    // failure.
    std::signal(SIGXFSZ, SIG_IGN);
    // A parent may start the program with SIGCHLD ignored, which the program
    // inherits; waitpid would then never see the opener's exit status and
    // every launch would count as failed.
    std::signal(SIGCHLD, SIG_DFL);
    // Output to a pipe whose reader has gone (a pager that was quit) would
    // otherwise kill the program; ignored, the writes fail quietly and the
    // test goes on, saving every answer, until its input ends.
    std::signal(SIGPIPE, SIG_IGN);
  }
  ~PosixPlatform() override {
    // An opener still running then is left to the system, which adopts it.
    reapLingering();
    if (lockFd_ >= 0) closeOnce(lockFd_);
  }
  PosixPlatform(const PosixPlatform&) = delete;
  PosixPlatform& operator=(const PosixPlatform&) = delete;

  bool readFileInPieces(const std::string& path, std::size_t pieceBytes,
                        const std::function<bool(std::string_view)>& consume) override {
    struct stat st {};
    const int fd = openRegularFile(path, st);
    if (fd < 0) return false;
    // No larger than the file (and one byte to see its end in one read): a
    // batch of thousands of small files costs no large buffer each.
    std::size_t size = pieceBytes;
    if (st.st_size >= 0) size = static_cast<std::size_t>(st.st_size) + 1;
    size = std::clamp<std::size_t>(size, 1, std::max<std::size_t>(pieceBytes, 1));
    const std::unique_ptr<char[]> buffer(new char[size]);
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, buffer.get(), size);
      if (n < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      if (n == 0 || !consume(std::string_view(buffer.get(), static_cast<std::size_t>(n)))) break;
    }
    closeOnce(fd);
    return ok;
  }

  FileState probeFile(const std::string& path) override {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    }
    const int fd = openRegularFile(path, st);
    if (fd < 0) return FileState::Unreadable;
    closeOnce(fd);
    return FileState::Readable;
  }

  bool isSymbolicLink(const std::string& path) override {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }

  LockResult lockWorkingDirectory() override {
    if (lockFd_ >= 0) return LockResult::Acquired;
    // The directory itself is locked, so no lock file is ever left behind.
    // Close-on-exec: an opener that outlives the program must not hold it.
    const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return LockResult::Unsupported;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      const bool busy = errno == EWOULDBLOCK;
      closeOnce(fd);
      return busy ? LockResult::Busy : LockResult::Unsupported;
    }
    lockFd_ = fd;
    return LockResult::Acquired;
  }

  std::optional<FileIdentity> identifyFile(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    const auto nanoseconds = [](const timespec& t) {
      return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino),
                        static_cast<std::uint64_t>(st.st_size),
                        nanoseconds(st.st_mtim),
                        nanoseconds(st.st_ctim),
                        static_cast<unsigned>(st.st_mode & 07777)};
  }

  ReplaceResult replaceFile(const std::string& path, std::string_view data, const std::optional<FileIdentity>& expected,
                            const std::string& keep, unsigned permissions) override {
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const auto temp = writeTemporary(path, data, replacing ? &old : nullptr, permissions);
    if (!temp) return ReplaceResult::Failed;
    const auto giveUp = [&](ReplaceResult result) {
      ::unlink(temp->c_str());
      return result;
    };
    if (!expected) {
      // Nothing may stand there: a file that appeared meanwhile stays.
      if (renameNoReplace(*temp, path)) return ReplaceResult::Replaced;
      return giveUp(errno == EEXIST ? ReplaceResult::Changed : ReplaceResult::Failed);
    }
    // The last look, now that the temporary is written and flushed.
    const auto before = identifyFile(path);
    const std::string dir = splitPath(path).dir;
#ifdef RENAME_EXCHANGE
    if (::renameat2(AT_FDCWD, temp->c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
      // What was swapped out is what stood at the path: nothing can slip in
      // between any more. The swap set its change time, so that of the last
      // look stands in for it.
      auto out = identifyFile(*temp);
      if (out && before) out->changed = before->changed;
      if (out == expected) {
        ::unlink(temp->c_str());
        syncDirectory(dir);
        return ReplaceResult::Replaced;
      }
      if (renameNoReplace(*temp, keep)) return ReplaceResult::Kept;
      // No place to keep it: the changed file goes back; should even that
      // fail, it stays where it is rather than be deleted.
      if (::renameat2(AT_FDCWD, temp->c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
        return ReplaceResult::Failed;
      }
      syncDirectory(dir);
      return giveUp(ReplaceResult::Changed);
    }
    // Gone since the caller looked: then nothing may stand there.
    if (errno == ENOENT) return giveUp(ReplaceResult::Changed);
    if (errno != EINVAL && errno != ENOSYS) return giveUp(ReplaceResult::Failed);
#endif
    if (before != expected) return giveUp(ReplaceResult::Changed);
    if (::rename(temp->c_str(), path.c_str()) != 0) return giveUp(ReplaceResult::Failed);
    syncDirectory(dir);
    return ReplaceResult::Replaced;
  }

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    const FileContent file{path, data};
    return writeFilesAtomic(std::span(&file, 1));
  }

  bool writeFilesAtomic(std::span<const FileContent> files) override {
    std::vector<std::string> temps;
    for (const FileContent& file : files) {
      // A file made private stays private: the replacement is created
      // readable by its owner only, then given the mode of the file it
      // replaces.
      struct stat old {};
      const bool replacing = ::stat(file.path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
      auto temp = writeTemporary(file.path, file.data, replacing ? &old : nullptr, 0777);
      if (!temp) {
        for (const std::string& t : temps) ::unlink(t.c_str());
        return false;
      }
      temps.push_back(std::move(*temp));
    }
    bool ok = true;
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (::rename(temps[i].c_str(), files[i].path.c_str()) != 0) {
        ::unlink(temps[i].c_str());
        ok = false;
      }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
      const std::string dir = splitPath(files[i].path).dir;
      if (i == 0 || dir != splitPath(files[i - 1].path).dir) syncDirectory(dir);
    }
    return ok;
  }

  bool createDirectories(const std::string& path) override {
    // Each missing directory on the way, parents first; what already stands
    // is left as it is, and the last look decides.
    for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
      const std::string part = path.substr(0, at);
      if (!part.empty()) static_cast<void>(::mkdir(part.c_str(), 0777));
      if (at == std::string::npos) break;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }

  bool createFile(const std::string& path, std::string_view data, unsigned permissions) override {
    const auto temp = writeTemporary(path, data, nullptr, permissions);
    if (!temp) return false;
    if (!renameNoReplace(*temp, path)) {
      ::unlink(temp->c_str());
      return false;
    }
    return true;
  }

  bool removeFile(const std::string& path) override { return ::unlink(path.c_str()) == 0; }

  bool renameFile(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncDirectory(splitPath(to).dir);
    return true;
  }

  bool renameFileNoReplace(const std::string& from, const std::string& to) override {
    return renameNoReplace(from, to);
  }

  std::string absolutePath(const std::string& path) override {
    if (path.starts_with('/')) return path;
    std::string dir(PATH_MAX, '\0');
    if (::getcwd(dir.data(), dir.size()) == nullptr) return path;
    dir.resize(std::char_traits<char>::length(dir.c_str()));
    return dir == "/" ? dir + path : dir + "/" + path;
  }

  std::vector<StaleTemporary> staleTemporaries(const std::string& dir) override {
    std::vector<StaleTemporary> stale;
    // Without a space of our own no id proves anything.
    if (space_ == 0) return stale;
    const PathParts parts = splitPath(dir.empty() ? std::string("x") : dir + "/x");
    DIR* d = ::opendir(parts.dir.c_str());
    if (d == nullptr) return stale;
    while (const dirent* entry = ::readdir(d)) {
      const auto temp = parseTemporaryName(entry->d_name);
      if (temp && temp->owner.space == space_ && processGone(temp->owner.pid)) {
        stale.push_back({parts.prefix + entry->d_name, std::string(temp->fileName)});
      }
    }
    ::closedir(d);
    return stale;
  }

  bool inputIsTerminal() override { return ::isatty(STDIN_FILENO) == 1; }

  bool openDocument(const std::string& target) override {
    reapLingering();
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
    // The opener starts with the default dispositions of the signals this
    // program ignores for its own sake.
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return false;
    }
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGXFSZ);
    ready = ready && posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF) == 0;
    ready = ready && posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (!ready) return false;

    const auto deadline = clock_.now() + kOpenerWait;
    for (;;) {
      int status = 0;
      const pid_t r = waitForChild(pid, status, WNOHANG);
      if (r == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
      if (r < 0) return false;
      if (clock_.now() >= deadline) break;
      clock_.sleepFor(kOpenerPoll);
    }
    // Still running: it has launched the application and stays with it. Its
    // exit status is collected at a later call or when the program ends, so
    // that it does not linger as a zombie.
    lingering_.push_back(pid);
    return true;
  }

  Clock& clock() override { return clock_; }

 private:
  // Collects the exit status of each opener that outlived its wait and has
  // ended since, without waiting for any that still runs.
  void reapLingering() {
    std::erase_if(lingering_, [](pid_t pid) {
      int status = 0;
      return waitForChild(pid, status, WNOHANG) != 0;  // reaped, or no longer ours
    });
  }

  // Writes `data` to a new temporary file beside `path`, flushed to disk;
  // its name, or nullopt when it could not be written (and then nothing is
  // left behind). With `like`, the file gets that file's mode, and its group
  // where permitted; without, the default mode (the umask's) less what
  // `permissions` lacks.
  std::optional<std::string> writeTemporary(const std::string& path, std::string_view data, const struct stat* like,
                                            unsigned permissions) {
    const PathParts parts = splitPath(path);
    const std::string prefix =
        parts.prefix + temporaryPrefix(parts.name, {space_, static_cast<unsigned long>(::getpid())});
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temp = prefix + std::to_string(tempCounter_++);
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                  like != nullptr ? 0600 : static_cast<mode_t>(0666 & permissions));
      if (fd < 0 && errno != EEXIST && errno != EINTR) return std::nullopt;
    }
    if (fd < 0) return std::nullopt;
    if (like != nullptr) {
      // The group is kept where the system permits (root, or a member of the
      // group); otherwise the group permissions are dropped rather than
      // granted to the user's own group. A file system without modes refuses
      // both, which costs nothing.
      mode_t mode = like->st_mode & 0777;
      if (::fchown(fd, static_cast<uid_t>(-1), like->st_gid) != 0) mode &= ~static_cast<mode_t>(S_IRWXG);
      static_cast<void>(::fchmod(fd, mode));
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = closeOnce(fd) == 0 && ok;
    if (!ok) {
      ::unlink(temp.c_str());
      return std::nullopt;
    }
    return temp;
  }

  const std::uint64_t space_ = processIdSpace();
  Clock& clock_;
  unsigned long tempCounter_ = 0;
  int lockFd_ = -1;
  std::vector<pid_t> lingering_;  // openers still running when their wait ended
};

}  // namespace

std::unique_ptr<Platform> makeRealPlatform() {
  static SystemClock systemClock;  // keeps no state
  return makeRealPlatform(systemClock);
}
std::unique_ptr<Platform> makeRealPlatform(Clock& clock) { return std::make_unique<PosixPlatform>(clock); }

}  // namespace kav3
