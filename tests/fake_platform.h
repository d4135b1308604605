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
  std::optional<std::string> readFile(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end() || unreadable.count(path)) return std::nullopt;
    return it->second;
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

  bool openDocument(const std::string& target) override {
    opened.push_back(target);
    return !failOpens.count(target.substr(0, target.find(':') == 6 ? 7 : target.size()));
  }

  bool exists(const std::string& path) override { return files.count(path) > 0; }

  std::map<std::string, std::string> files;
  std::map<std::string, int> writes;
  std::set<std::string> failWrites;  // paths whose atomic write fails
  std::set<std::string> unreadable;  // paths that exist but cannot be read
  std::set<std::string> failOpens;   // targets that fail to open; "mailto:" fails every mail address
  std::vector<std::string> opened;
  std::vector<std::string> removed;
};

}  // namespace kav3
