// The program's one seam to the outside world: files in the working
// directory and the opener of documents and mailto addresses. Tests use the
// in-memory fake in tests/fake_platform.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kav3 {

class Platform {
 public:
  virtual ~Platform() = default;

  // The whole content of a readable regular file; nullopt when it cannot be
  // opened for reading (missing, unreadable, a directory).
  virtual std::optional<std::string> readFile(const std::string& path) = 0;

  // Replaces `path` with `data` atomically: a temporary file in the same
  // directory is written, flushed to disk and renamed over `path`. On any
  // failure returns false, removes the temporary file and leaves the old
  // content of `path` untouched.
  virtual bool writeFileAtomic(const std::string& path, std::string_view data) = 0;

  // Deletes `path`; false when it could not be deleted (or did not exist).
  virtual bool removeFile(const std::string& path) = 0;

  // Asks the system to open a document or a URL with its associated
  // application; true when the launch succeeded. Never goes through a shell.
  virtual bool openDocument(const std::string& target) = 0;

  // Whether `path` names any directory entry: a file, a directory, a
  // dangling symbolic link. Lets a caller refuse to replace what is there.
  virtual bool exists(const std::string& path) = 0;
};

}  // namespace kav3
