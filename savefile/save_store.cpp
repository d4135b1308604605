#include "savefile/save_store.h"

#include <string>

#include "common/format.h"
#include "savefile/literals.h"
#include "savefile/savefile.h"

namespace kav3 {

namespace {

// Far more backups than anyone keeps; the search for a free name ends there.
constexpr int kMaxBackups = 9999;

std::string saveFilePath() { return std::string(kSaveFileName); }

// The n-th backup name: kav3.bak, kav3-2.bak, kav3-3.bak, ...
std::string backupName(int n) { return n == 1 ? "kav3.bak" : "kav3-" + std::to_string(n) + ".bak"; }

// `text` with CR LF line ends made LF: the same save file to the loader.
std::string withLf(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Puts a file at the first free backup name with `put`, which never replaces
// anything; the name, or nullopt when it could not be done.
template <class Put>
std::optional<std::string> atFreeBackupName(Platform& platform, Put put) {
  for (int n = 1; n <= kMaxBackups; ++n) {
    std::string name = backupName(n);
    if (platform.probeFile(name) != FileState::Missing) continue;
    if (put(name)) return name;
    // Taken meanwhile: the next name. Otherwise it cannot be done at all.
    if (platform.probeFile(name) == FileState::Missing) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveStore::load() {
  const std::string path = saveFilePath();
  // Looked at before it is read: a change in between then shows as a change.
  const auto before = platform_.identifyFile(path);
  auto data = platform_.readFile(path);
  if (data) {
    known_ = before;
    // A file longer than what is read is not held whole.
    held_ = before && before->size == data->size();
  } else {
    known_.reset();
    held_ = platform_.probeFile(path) == FileState::Missing;
  }
  return data;
}

std::optional<std::string> SaveStore::loadNamed(const std::string& path) {
  const auto named = platform_.identifyFile(path);
  auto data = platform_.readFile(path);
  if (!data) return data;
  known_ = platform_.identifyFile(saveFilePath());
  if (known_) {
    held_ = named && *named == *known_ && known_->size == data->size();
  } else {
    held_ = platform_.probeFile(saveFilePath()) == FileState::Missing;
  }
  return data;
}

bool SaveStore::unreadable() { return platform_.probeFile(saveFilePath()) == FileState::Unreadable; }

bool SaveStore::save(const AnswerSheet& sheet) {
  const std::string path = saveFilePath();
  switch (platform_.probeFile(path)) {
    case FileState::Unreadable:
      return false;
    case FileState::Readable:
      if ((!held_ || platform_.identifyFile(path) != known_) && !moveAside()) return false;
      break;
    case FileState::Missing:
      break;
  }
  const std::string text = saveSheetText(sheet);
  if (!platform_.writeFileAtomic(path, text)) return false;
  // Held only when it is still what was written: another program may have
  // written it right after, before it could be looked at.
  known_ = platform_.identifyFile(path);
  const auto onDisk = platform_.readFile(path);
  held_ = known_ && onDisk && withLf(*onDisk) == text;
  return true;
}

bool SaveStore::setAsideForRestart(const AnswerSheet& sheet) {
  const std::string text = saveSheetText(sheet);
  if (text != saveSheetText(AnswerSheet{})) {
    const auto backup =
        atFreeBackupName(platform_, [&](const std::string& name) { return platform_.createFile(name, text); });
    if (!backup) return false;
    announce(*backup);
  }
  const std::string path = saveFilePath();
  switch (platform_.probeFile(path)) {
    case FileState::Unreadable:
      return true;
    case FileState::Missing:
      break;
    case FileState::Readable: {
      // Deleted only when the backup (or an empty sheet) holds its very
      // answers; anything else gets a backup of its own.
      const auto onDisk = platform_.readFile(path);
      const bool kept = onDisk && withLf(*onDisk) == text;
      if (kept ? !platform_.removeFile(path) : !moveAside()) return false;
      break;
    }
  }
  held_ = true;
  known_.reset();
  return true;
}

bool SaveStore::moveAside() {
  const std::string path = saveFilePath();
  const auto backup =
      atFreeBackupName(platform_, [&](const std::string& name) { return platform_.renameFileNoReplace(path, name); });
  if (!backup) return false;
  announce(*backup);
  held_ = true;
  known_.reset();
  return true;
}

void SaveStore::announce(const std::string& backup) {
  console_ << fill(kBackupNotice(edition_), {backup, command_, backup});
}

}  // namespace kav3
