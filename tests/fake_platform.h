// In-memory Platform for tests: files live in a map, opened targets are
// recorded, and each operation can be made to fail.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kav3 {

class FakePlatform : public Platform {
 public:
  std::optional<std::string> readFile(const std::string& path, std::size_t limit) override {
    ++reads[path];
    auto it = files.find(path);
    if (it == files.end() || unreadable.count(path)) return std::nullopt;
    return it->second.substr(0, limit);
  }

  FileState probeFile(const std::string& path) override {
    if (unreadable.count(path)) return FileState::Unreadable;
    return files.count(path) ? FileState::Readable : FileState::Missing;
  }

  LockResult lockWorkingDirectory() override {
    ++locks;
    return lockResult;
  }

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    ++writes[path];
    if (failWrites.count(path)) return false;
    files[path] = std::string(data);
    return true;
  }

  bool removeFile(const std::string& path) override {
    removed.push_back(path);
    return files.erase(path) > 0;
  }

  bool renameFile(const std::string& from, const std::string& to) override {
    renamed.push_back(from + " -> " + to);
    auto it = files.find(from);
    if (it == files.end() || failRenames.count(from)) return false;
    files[to] = std::move(it->second);
    files.erase(from);
    return true;
  }

  void removeStaleTemporaries(const std::string& path) override { cleaned.push_back(path); }

  bool openDocument(const std::string& target) override {
    opened.push_back(target);
    return !failOpens.count(target.substr(0, target.find(':') == 6 ? 7 : target.size()));
  }

  std::map<std::string, std::string> files;
  std::map<std::string, int> reads;
  std::map<std::string, int> writes;
  std::set<std::string> failWrites;   // paths whose atomic write fails
  std::set<std::string> unreadable;   // paths that exist but cannot be read (need no entry in files)
  std::set<std::string> failRenames;  // sources whose rename fails
  LockResult lockResult = LockResult::Acquired;
  int locks = 0;
  std::set<std::string> failOpens;  // targets that fail to open; "mailto:" fails every mail address
  std::vector<std::string> opened;
  std::vector<std::string> removed;
  std::vector<std::string> renamed;  // "from -> to", tried or done
  std::vector<std::string> cleaned;  // paths whose stale temporaries were removed
};

}  // namespace kav3
