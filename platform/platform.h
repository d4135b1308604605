// The program's one seam to the outside world: files in the working
// directory and the opener of documents and mailto addresses. Tests use the
// in-memory fake in tests/fake_platform.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kav3 {

// The most that is ever read of a file: far more than the longest save file
// (about 14 KB), and small enough that a huge file costs no memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} * 1024;

// What stands at a path: nothing at all, a regular file that opens for
// reading (also through a symbolic link), or anything else (a file without
// read permission, a FIFO, a device, a directory, a dangling link).
enum class FileState { Missing, Readable, Unreadable };

// Which file stands at a path, and how it stood when it was looked at: the
// file (device and inode; the volume and file index on Windows), its size,
// its modification and status change times in nanoseconds, and its
// permission bits. A file rewritten in place keeps its device and inode but
// changes its size or times (the change time even when the old modification
// time is put back); a file replaced by another (as writeFileAtomic does)
// changes its inode. Windows gives no permission bits (all set), and a
// change time only where the file system keeps one (else 0).
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  unsigned permissions = 0777;

  bool operator==(const FileIdentity&) const = default;
};

// What replaceFile did.
enum class ReplaceResult {
  Replaced,  // the path holds the new data
  Kept,      // the path holds the new data; what stood there had changed and is now at `keep`
  Changed,   // what stands at the path had changed and is left as it is; nothing was written
  Failed,    // nothing was replaced
};

// Whether two identities name the same file, whatever its size and time.
inline bool sameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode;
}

// One file of writeFilesAtomic: where, and what.
struct FileContent {
  std::string path;
  std::string_view data;
};

// A temporary file left by a process that died: its path, and the name of
// the file it was written for, as the temporary's name holds it (see
// platform/temporary_names.h).
struct StaleTemporary {
  std::string path;
  std::string fileName;
};

// The passing of time, for the waits that have a limit (the opener's).
class Clock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  virtual ~Clock() = default;
  virtual TimePoint now() = 0;
  // Returns once `duration` has passed on this clock.
  virtual void sleepFor(Duration duration) = 0;
};

// The system's steady clock, which really waits.
class SystemClock final : public Clock {
 public:
  TimePoint now() override { return std::chrono::steady_clock::now(); }
  void sleepFor(Duration duration) override { std::this_thread::sleep_for(duration); }
};

// The outcome of taking the working directory for this process alone.
enum class LockResult { Acquired, Busy, Unsupported };

class Platform {
 public:
  virtual ~Platform() = default;

  // The first `limit` bytes (all of a shorter file) of a readable regular
  // file; nullopt when it cannot be opened for reading (missing, unreadable,
  // a directory, a FIFO). Memory use is bounded by `limit`, whatever the
  // file's size. Read through readFileInPieces.
  virtual std::optional<std::string> readFile(const std::string& path, std::size_t limit = kMaxReadBytes) {
    constexpr std::size_t kPiece = std::size_t{64} * 1024;
    std::string data;
    const bool ok = readFileInPieces(path, limit < kPiece ? limit : kPiece, [&](std::string_view piece) {
      data.append(piece.substr(0, limit - data.size()));
      return data.size() < limit;
    });
    if (!ok) return std::nullopt;
    return data;
  }

  // Reads a readable regular file from its start in pieces of at most
  // `pieceBytes`, handing each to `consume` until it returns false or the
  // file ends; memory use is one piece, whatever the file's size. False
  // when the file cannot be opened for reading (as readFile) or a read
  // fails.
  virtual bool readFileInPieces(const std::string& path, std::size_t pieceBytes,
                                const std::function<bool(std::string_view)>& consume) = 0;

  // Looks at `path` without reading it and without ever blocking (a FIFO is
  // not waited on).
  virtual FileState probeFile(const std::string& path) = 0;

  // Whether `path` itself is a symbolic link (whatever it leads to).
  virtual bool isSymbolicLink(const std::string& path) = 0;

  // The identity of what `path` leads to (through symbolic links); nullopt
  // when nothing stands there or it cannot be looked at. Never opens or
  // blocks on it.
  virtual std::optional<FileIdentity> identifyFile(const std::string& path) = 0;

  // Takes an advisory lock on the working directory that lasts as long as
  // this Platform (or the process) lives, and that the system drops when the
  // process dies, so no stale lock is ever left behind. Busy when another
  // process holds it; Unsupported when the file system cannot lock.
  virtual LockResult lockWorkingDirectory() = 0;

  // Replaces `path` with `data` atomically: a temporary file in the same
  // directory is written, flushed to disk and renamed over `path`. On any
  // failure returns false, removes the temporary file and leaves the old
  // content of `path` untouched. On POSIX systems the new file keeps the
  // mode of the file it replaces (and its group where permitted), so a file
  // made private stays private; a new file gets the default mode. On Windows
  // it takes the directory's inherited permissions, like any new file there.
  virtual bool writeFileAtomic(const std::string& path, std::string_view data) = 0;

  // The same for a file that is not text: its bytes are written as they
  // are, where writeFileAtomic gives a text file its line ends of Windows.
  virtual bool writeBinaryFileAtomic(const std::string& path, std::string_view data) {
    return writeFileAtomic(path, data);
  }

  // Replaces `path` with `data` as writeFileAtomic does, but only while what
  // stands there is still `expected` (nullopt: nothing): the last look is
  // taken after the temporary is written and flushed, right before the
  // rename. Where the system swaps two names in one step (Linux renameat2
  // with RENAME_EXCHANGE), the two are swapped and what was swapped out is
  // compared instead (its change time, which the swap sets, as the last
  // look saw it); if it is not `expected`, it is moved to `keep` (never
  // replacing anything there), or, failing that, swapped back. A new file
  // gets no permission bits beyond `permissions` (POSIX).
  virtual ReplaceResult replaceFile(const std::string& path, std::string_view data,
                                    const std::optional<FileIdentity>& expected, const std::string& keep,
                                    unsigned permissions) = 0;

  // Creates `path` holding `data` only where nothing stands at `path`: what
  // is there is never replaced, not even by a process that creates it at the
  // same moment. The file appears whole, flushed to disk, or not at all;
  // false when `path` is taken or the file could not be written. It gets no
  // permission bits beyond `permissions` (POSIX).
  virtual bool createFile(const std::string& path, std::string_view data, unsigned permissions) = 0;

  // Replaces several files as writeFileAtomic replaces one, as a group:
  // every new content is written to its temporary and flushed before the
  // first is renamed, and the renames follow one another at once, so a
  // process killed while writing leaves every file as it was. False when
  // any could not be written (then none is replaced) or renamed.
  virtual bool writeFilesAtomic(std::span<const FileContent> files) = 0;

  // Creates the directory `path` and the parents it lacks; true when `path`
  // is a directory afterwards.
  virtual bool createDirectories(const std::string& path) = 0;

  // Deletes `path`; false when it could not be deleted (or did not exist).
  virtual bool removeFile(const std::string& path) = 0;

  // Renames `from` to `to` in one step, replacing an existing `to`; false
  // when it could not be done, and then both are as they were.
  virtual bool renameFile(const std::string& from, const std::string& to) = 0;

  // Renames `from` to `to` in one step only where nothing stands at `to`;
  // false when `to` is taken or the rename could not be done, and then both
  // are as they were.
  virtual bool renameFileNoReplace(const std::string& from, const std::string& to) = 0;

  // The full path of `path`, for telling the user where a file is.
  virtual std::string absolutePath(const std::string& path) = 0;

  // The temporary files that writeFileAtomic, writeFilesAtomic and
  // createFile left in the directory `dir` ("" for the working directory)
  // when their process died mid-write: only those whose process provably no
  // longer runs. A process id proves that only in the space it was given in
  // (the PID namespace on Linux): the temporaries of a process of another
  // space (another container) are never listed, for it may still be writing
  // them. Nothing is removed here; the caller picks what is its own.
  virtual std::vector<StaleTemporary> staleTemporaries(const std::string& dir) = 0;

  // Asks the system to open a document or a URL with its associated
  // application; true when the launch succeeded. Never goes through a shell.
  virtual bool openDocument(const std::string& target) = 0;

  // The clock that times the platform's waits.
  virtual Clock& clock() = 0;

  // Whether standard input is a terminal (a person typing), not a pipe or a file.
  virtual bool inputIsTerminal() = 0;
};

}  // namespace kav3
