// In-memory Platform for tests: files live in a map, opened targets are
// recorded, and each operation can be made to fail. A file's identity is
// its inode, new at every write through the platform and kept by a rename,
// with its size and, for a time, a hash of its content: a test that changes
// `files` directly changes the identity as an editor would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "manual_clock.h"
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

  // Pieces as small as asked, so that readers meet every boundary.
  bool readFileInPieces(const std::string& path, std::size_t pieceBytes,
                        const std::function<bool(std::string_view)>& consume) override {
    const std::optional<std::string> data = readFile(path, std::string::npos);
    if (!data) return false;
    const std::size_t piece = std::min(std::max<std::size_t>(pieceBytes, 1), maxPiece);
    for (std::size_t at = 0; at < data->size(); at += piece) {
      if (!consume(std::string_view(*data).substr(at, piece))) break;
    }
    return true;
  }

  FileState probeFile(const std::string& path) override {
    if (unreadable.count(path)) return FileState::Unreadable;
    return files.count(path) ? FileState::Readable : FileState::Missing;
  }

  std::optional<FileIdentity> identifyFile(const std::string& path) override {
    const auto it = files.find(path);
    if (it == files.end() && !unreadable.count(path)) return std::nullopt;
    const std::string content = it == files.end() ? std::string() : it->second;
    const auto inode = inodes.try_emplace(path, nextInode).first->second;
    if (inode == nextInode) ++nextInode;
    const auto mode = modes.find(path);
    return FileIdentity{1,
                        inode,
                        content.size(),
                        static_cast<std::int64_t>(std::hash<std::string>{}(content)),
                        0,
                        mode == modes.end() ? 0644U : mode->second};
  }

  LockResult lockWorkingDirectory() override {
    ++locks;
    return lockResult;
  }

  bool writeFileAtomic(const std::string& path, std::string_view data) override {
    ++writes[path];
    if (failWrites.count(path)) return false;
    files[path] = std::string(data);
    inodes[path] = nextInode++;
    return true;
  }

  bool writeFilesAtomic(std::span<const FileContent> group) override {
    for (const FileContent& f : group) {
      if (failWrites.count(f.path)) return false;
    }
    for (const FileContent& f : group) writeFileAtomic(f.path, f.data);
    return true;
  }

  bool createDirectories(const std::string& path) override {
    directories.insert(path);
    return !failDirectories.count(path);
  }

  // Compares at once: a test changes `files` before or after, never between.
  ReplaceResult replaceFile(const std::string& path, std::string_view data, const std::optional<FileIdentity>& expected,
                            const std::string&, unsigned permissions) override {
    newPermissions[path] = permissions;
    if (identifyFile(path) != expected) return ReplaceResult::Changed;
    return writeFileAtomic(path, data) ? ReplaceResult::Replaced : ReplaceResult::Failed;
  }

  bool createFile(const std::string& path, std::string_view data, unsigned permissions) override {
    newPermissions[path] = permissions;
    created.push_back(path);
    if (files.count(path) || unreadable.count(path)) return false;
    return writeFileAtomic(path, data);
  }

  bool removeFile(const std::string& path) override {
    removed.push_back(path);
    if (failRemoves.count(path)) return false;
    inodes.erase(path);
    return files.erase(path) > 0;
  }

  bool renameFile(const std::string& from, const std::string& to) override {
    renamed.push_back(from + " -> " + to);
    auto it = files.find(from);
    if (it == files.end() || failRenames.count(from)) return false;
    files[to] = std::move(it->second);
    files.erase(from);
    inodes[to] = inodes.try_emplace(from, nextInode++).first->second;
    inodes.erase(from);
    return true;
  }

  bool renameFileNoReplace(const std::string& from, const std::string& to) override {
    if (files.count(to) || unreadable.count(to)) {
      renamed.push_back(from + " -> " + to);
      return false;
    }
    return renameFile(from, to);
  }

  std::string absolutePath(const std::string& path) override { return directory + path; }

  bool isSymbolicLink(const std::string& path) override { return links.count(path) > 0; }

  // Those of `stale` in `dir`.
  std::vector<StaleTemporary> staleTemporaries(const std::string& dir) override {
    scanned.push_back(dir);
    std::vector<StaleTemporary> found;
    for (const StaleTemporary& t : stale) {
      const std::size_t slash = t.path.rfind('/');
      if ((slash == std::string::npos ? std::string() : t.path.substr(0, slash)) == dir) found.push_back(t);
    }
    return found;
  }

  Clock& clock() override { return manualClock; }
  bool inputIsTerminal() override { return terminal; }

  bool openDocument(const std::string& target) override {
    opened.push_back(target);
    return !failOpens.count(target.substr(0, target.find(':') == 6 ? 7 : target.size()));
  }

  bool terminal = false;  // stdin a pipe or a file
  std::map<std::string, std::string> files;
  std::map<std::string, std::uint64_t> inodes;
  std::uint64_t nextInode = 1;
  std::string directory = "/home/an/";  // what absolutePath puts before a name
  std::map<std::string, int> reads;
  std::map<std::string, int> writes;
  std::set<std::string> failWrites;       // paths whose atomic write fails
  std::set<std::string> unreadable;       // paths that exist but cannot be read (need no entry in files)
  std::set<std::string> failRenames;      // sources whose rename fails
  std::set<std::string> failRemoves;      // paths that cannot be deleted
  std::map<std::string, unsigned> modes;  // permission bits of a path (0644 when not given)
  std::set<std::string> links;            // paths that are symbolic links (to what `files` holds there)
  std::set<std::string> directories;      // directories createDirectories was asked for
  std::set<std::string> failDirectories;  // directories that cannot be created
  std::size_t maxPiece = 7;               // the largest piece readFileInPieces hands over
  LockResult lockResult = LockResult::Acquired;
  int locks = 0;
  std::set<std::string> failOpens;  // targets that fail to open; "mailto:" fails every mail address
  std::vector<std::string> opened;
  std::vector<std::string> removed;
  std::vector<std::string> renamed;                // "from -> to", tried or done
  std::vector<std::string> created;                // paths createFile was asked for
  std::map<std::string, unsigned> newPermissions;  // the permissions last asked for a new file at each path
  std::vector<StaleTemporary> stale;               // what staleTemporaries lists (the files are put in `files` too)
  std::vector<std::string> scanned;                // directories whose stale temporaries were asked for
  ManualClock manualClock;
};

}  // namespace kav3
