// kav3.sav in the working directory, reached through the platform: the one
// place that decides whether it may be written, moved or deleted. Its rule:
// a file is replaced or deleted only when its content is held in memory, or
// after a copy was kept. So
// - a kav3.sav that exists but cannot be read (no read permission, a FIFO, a
//   device, a directory, a dangling link) is never touched: it may hold the
//   answers of an earlier test, and the answers live in memory only until
//   the user repairs or renames it;
// - a kav3.sav whose content the program does not hold (it could not be read
//   at start and can be now, another file was named on the command line, or
//   it changed on disk since the program last read or wrote it) is first
//   moved to a backup of its own;
// - a backup never replaces anything: it takes the first free name of
//   kav3.bak, kav3-2.bak, kav3-3.bak, ...
// Each backup is announced on the console with its name.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "common/text.h"
#include "content/sheet.h"
#include "platform/platform.h"

namespace kav3 {

class SaveStore {
 public:
  // All three must outlive the store; notices go to `console` in `edition`.
  // `command` starts the program in the notices that say how to go on from
  // a backup.
  SaveStore(Platform& platform, std::ostream& console, Edition edition, std::string command = "kav3")
      : platform_(platform), console_(console), edition_(edition), command_(std::move(command)) {}

  // Reads kav3.sav (at start-up, and at the fresh start after a restart);
  // nullopt when it is missing or cannot be read. What is read whole is held.
  std::optional<std::string> load();

  // Reads another save file named on the command line; nullopt when it
  // cannot be read. kav3.sav is then not held, unless it is that very file.
  std::optional<std::string> loadNamed(const std::string& path);

  // Whether kav3.sav exists but cannot be read, and is therefore left alone.
  bool unreadable();

  // Writes the sheet to kav3.sav atomically, after moving a kav3.sav that is
  // not held to a backup. False when it was not saved: the file is left
  // alone, it could not be moved aside, or the write failed.
  bool save(const AnswerSheet& sheet);

  // Before a restart: keeps the sheet, when it holds any answer, in a new
  // backup, and clears kav3.sav away (deleted when the backup holds its very
  // bytes, else moved to a backup of its own), so that the fresh start
  // begins empty. A kav3.sav that cannot be read stays. False when the
  // answers could not be kept or kav3.sav could not be cleared away: the
  // test must then not restart.
  bool setAsideForRestart(const AnswerSheet& sheet);

 private:
  // Moves kav3.sav to the next free backup name; false when it could not.
  bool moveAside();
  void announce(const std::string& backup);

  Platform& platform_;
  std::ostream& console_;
  Edition edition_;
  std::string command_;
  // Whether the program holds what kav3.sav is: its content (as `known_`
  // identifies it) is in memory, or it was missing (`known_` empty).
  bool held_ = false;
  std::optional<FileIdentity> known_;
};

}  // namespace kav3
