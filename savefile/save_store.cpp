#include "savefile/save_store.h"

#include <charconv>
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

// The first backup name at which nothing stands; "" when all are taken.
std::string firstFreeBackupName(Platform& platform) {
  return atFreeBackupName(platform, [](const std::string&) { return true; }).value_or("");
}

}  // namespace

std::string backupNotices(const std::vector<std::string>& backups, std::string_view command, Edition edition) {
  std::string notices;
  for (const std::string& backup : backups) notices += fill(kBackupNotice(edition), {backup, command, backup});
  return notices;
}

bool isBackupName(std::string_view fileName) {
  if (fileName == backupName(1)) return true;
  if (!fileName.starts_with("kav3-") || !fileName.ends_with(".bak")) return false;
  const std::string_view digits = fileName.substr(5, fileName.size() - 9);
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return error == std::errc() && end == digits.data() + digits.size() && n >= 2 && n <= kMaxBackups &&
         fileName == backupName(n);
}

std::optional<std::string> SaveStore::load() {
  const std::string path = saveFilePath();
  // A link may lead to another user's file: it is never read.
  if (state() == SaveFileState::Link) {
    known_.reset();
    held_ = false;
    return std::nullopt;
  }
  // Looked at before it is read: a change in between then shows as a change.
  const auto before = platform_.identifyFile(path);
  auto data = platform_.readFile(path);
  if (data) {
    narrowPermissions(before);
    known_ = before;
    // A file longer than what is read is not held whole.
    held_ = before && before->size == data->size();
  } else {
    known_.reset();
    held_ = state() == SaveFileState::Missing;
  }
  return data;
}

std::optional<std::string> SaveStore::loadNamed(const std::string& path) {
  const auto named = platform_.identifyFile(path);
  auto data = platform_.readFile(path);
  if (!data) return data;
  narrowPermissions(named);
  known_ = platform_.identifyFile(saveFilePath());
  if (known_) {
    held_ = named && *named == *known_ && known_->size == data->size();
  } else {
    held_ = state() == SaveFileState::Missing;
  }
  return data;
}

SaveFileState SaveStore::state() {
  const std::string path = saveFilePath();
  switch (platform_.probeFile(path)) {
    case FileState::Missing:
      return SaveFileState::Missing;
    case FileState::Readable:
      // A link to what cannot be read (a device, nothing) is unreadable.
      return platform_.isSymbolicLink(path) ? SaveFileState::Link : SaveFileState::Readable;
    case FileState::Unreadable:
      break;
  }
  return SaveFileState::Unreadable;
}

SaveOutcome SaveStore::save(const AnswerSheet& sheet) {
  const std::string path = saveFilePath();
  const std::string text = saveSheetText(sheet);
  SaveOutcome outcome;
  // A second look only when another program changed the file in the moment
  // before the rename; a third change in a row is a failed save.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<FileIdentity> expected;
    switch (state()) {
      case SaveFileState::Unreadable:
      case SaveFileState::Link:
        return outcome;
      case SaveFileState::Readable:
        expected = platform_.identifyFile(path);
        narrowPermissions(expected);
        if (!held_ || expected != known_) {
          const auto backup = moveToBackup();
          if (!backup) return outcome;
          outcome.backups.push_back(*backup);
          expected.reset();
        }
        break;
      case SaveFileState::Missing:
        break;
    }
    // Where the file goes should another program change it at the last moment.
    const std::string keep = firstFreeBackupName(platform_);
    const ReplaceResult result = platform_.replaceFile(path, text, expected, keep, permissions_);
    if (result == ReplaceResult::Failed) return outcome;
    if (result == ReplaceResult::Changed) {
      held_ = false;
      continue;
    }
    if (result == ReplaceResult::Kept) outcome.backups.push_back(keep);
    // Held only when it is still what was written: another program may have
    // written it right after, before it could be looked at.
    known_ = platform_.identifyFile(path);
    const auto onDisk = platform_.readFile(path);
    held_ = known_ && onDisk && withLf(*onDisk) == text;
    outcome.saved = true;
    return outcome;
  }
  return outcome;
}

RestartOutcome SaveStore::setAsideForRestart(const AnswerSheet& sheet) {
  const std::string text = saveSheetText(sheet);
  if (state() == SaveFileState::Readable) narrowPermissions(platform_.identifyFile(saveFilePath()));
  std::optional<std::string> backup;
  if (text != saveSheetText(AnswerSheet{})) {
    backup = atFreeBackupName(platform_,
                              [&](const std::string& name) { return platform_.createFile(name, text, permissions_); });
    if (!backup) return {RestartResult::NoBackup, {}};
  }
  RestartOutcome outcome;
  if (backup) outcome.backups.push_back(*backup);
  const std::string path = saveFilePath();
  switch (state()) {
    case SaveFileState::Unreadable:
    case SaveFileState::Link:
      // Left alone, and still not held.
      return outcome;
    case SaveFileState::Missing:
      break;
    case SaveFileState::Readable: {
      // Deleted only when the backup (or an empty sheet) holds its very
      // answers; anything else gets a backup of its own.
      const auto onDisk = platform_.readFile(path);
      const bool same = onDisk && withLf(*onDisk) == text;
      if (same) {
        if (platform_.removeFile(path)) break;
        // kav3.sav stays and holds these very answers: the backup would be a
        // needless copy.
        if (backup && platform_.removeFile(*backup)) outcome.backups.clear();
        outcome.result = RestartResult::SaveFileStays;
        return outcome;
      }
      const auto movedTo = moveToBackup();
      // Otherwise the backup alone keeps these answers on disk.
      if (!movedTo) {
        outcome.result = RestartResult::SaveFileStays;
        return outcome;
      }
      outcome.backups.push_back(*movedTo);
      break;
    }
  }
  held_ = true;
  known_.reset();
  return outcome;
}

std::optional<std::string> SaveStore::moveToBackup() {
  const std::string path = saveFilePath();
  auto backup =
      atFreeBackupName(platform_, [&](const std::string& name) { return platform_.renameFileNoReplace(path, name); });
  if (backup) {
    held_ = true;
    known_.reset();
  }
  return backup;
}

void SaveStore::narrowPermissions(const std::optional<FileIdentity>& file) {
  // Only what others may do is taken in: the program's own user always
  // reads and writes its files.
  if (file) permissions_ &= file->permissions | 0700U;
}

}  // namespace kav3
