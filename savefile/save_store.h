// kav3.sav in the working directory, reached through the platform: the one
// place that decides whether it may be written, moved or deleted. Its rule:
// a file is replaced or deleted only when its content is held in memory, or
// after a copy was kept. So
// - a kav3.sav that exists but cannot be read (no read permission, a FIFO, a
//   device, a directory), or is a symbolic link, is never touched: it may
//   hold the answers of an earlier test, or lead to another user's file, and
//   the answers live in memory only until the user repairs or renames it;
// - a kav3.sav whose content the program does not hold (it could not be read
//   at start and can be now, another file was named on the command line, or
//   it changed on disk since the program last read or wrote it) is first
//   moved to a backup of its own;
// - a backup never replaces anything: it takes the first free name of
//   kav3.bak, kav3-2.bak, kav3-3.bak, ...
// Each method returns what it did, the backups it made included; the caller
// tells the user (backupNotices).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text.h"
#include "content/sheet.h"
#include "platform/platform.h"

namespace kav3 {

// Whether `fileName` is one of the backup names: kav3.bak, kav3-2.bak, ...
bool isBackupName(std::string_view fileName);

// kav3.sav as the store sees it. A symbolic link to a readable file is
// treated like a file that cannot be read (never read, copied, moved or
// replaced): it may lead to another user's file, which must not end up in a
// backup of ours. A link to what cannot be read is Unreadable.
enum class SaveFileState { Missing, Readable, Unreadable, Link };

// What setAsideForRestart did.
enum class RestartResult {
  Done,           // the answers are kept, kav3.sav is cleared away
  NoBackup,       // no backup could be written; nothing changed
  SaveFileStays,  // kav3.sav could be neither deleted nor moved
};

// What save did: whether the sheet is in kav3.sav, and the backups made on
// the way, in order.
struct SaveOutcome {
  bool saved = false;
  std::vector<std::string> backups;
};

// What setAsideForRestart did, and the backups that stay, in order.
struct RestartOutcome {
  RestartResult result = RestartResult::Done;
  std::vector<std::string> backups;
};

// The notice of each backup, in the edition; `command` is the program as
// started (SaveStore::command).
std::string backupNotices(const std::vector<std::string>& backups, std::string_view command, Edition edition);

class SaveStore {
 public:
  // The platform must outlive the store. `command` starts the program in
  // the notices that say how to go on from a backup (backupNotices).
  explicit SaveStore(Platform& platform, std::string command = "kav3")
      : platform_(platform), command_(std::move(command)) {}

  // The program as the person started it.
  const std::string& command() const { return command_; }

  // Reads kav3.sav (at start-up, and at the fresh start after a restart);
  // nullopt when it is missing or cannot be read. What is read whole is held.
  std::optional<std::string> load();

  // Reads another save file named on the command line; nullopt when it
  // cannot be read. kav3.sav is then not held, unless it is that very file.
  std::optional<std::string> loadNamed(const std::string& path);

  // What stands at kav3.sav. Unreadable and Link are left alone.
  SaveFileState state();

  // Writes the sheet to kav3.sav atomically, after moving a kav3.sav that is
  // not held to a backup. Not saved when the file is left alone, it could not
  // be moved aside, or the write failed.
  SaveOutcome save(const AnswerSheet& sheet);

  // Before a restart: keeps the sheet, when it holds any answer, in a new
  // backup, and clears kav3.sav away (deleted when the backup holds its very
  // bytes, else moved to a backup of its own), so that the fresh start
  // begins empty. A kav3.sav that cannot be read stays. Unless Done, the
  // test must not restart; only backups that stay are named.
  RestartOutcome setAsideForRestart(const AnswerSheet& sheet);

 private:
  // Moves kav3.sav to the next free backup name; the name, or nullopt when
  // it could not.
  std::optional<std::string> moveToBackup();
  // Takes in the permissions of a file whose answers the store reads or
  // keeps: no file it creates grants the group or others more than that one.
  void narrowPermissions(const std::optional<FileIdentity>& file);

  Platform& platform_;
  std::string command_;
  // Whether the program holds what kav3.sav is: its content (as `known_`
  // identifies it) is in memory, or it was missing (`known_` empty).
  bool held_ = false;
  std::optional<FileIdentity> known_;
  // The permission bits every new file of the store is limited to (the
  // umask applies as well).
  unsigned permissions_ = 0777;
};

}  // namespace kav3
