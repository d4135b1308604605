// kav3.sav in the working directory, reached through the platform: the one
// place that decides whether it may be written, moved or deleted. A kav3.sav
// that exists but cannot be read (no read permission, a FIFO, a device, a
// directory, a dangling link) is never replaced, moved or deleted: it may
// hold the answers of an earlier test. The answers then live in memory only,
// until the user repairs or renames the file.
#pragma once

#include <string_view>

#include "content/sheet.h"
#include "platform/platform.h"

namespace kav3 {

// Whether kav3.sav exists but cannot be read, and is therefore left alone.
bool saveFileIsUnreadable(Platform& platform);

// Writes the sheet to kav3.sav atomically; false when it was not saved,
// because the file is left alone or the write failed.
bool storeSaveFile(Platform& platform, const AnswerSheet& sheet);

// Where a restart keeps the answers it would otherwise delete.
inline constexpr std::string_view kBackupFileName = "kav3.bak";

// What a restart did with kav3.sav.
enum class SetAside {
  Kept,      // moved to kav3.bak, replacing an older one
  Deleted,   // could not be moved, and was deleted
  Untouched  // missing, left alone, or neither movable nor deletable
};

// Moves kav3.sav to kav3.bak; when that fails, deletes it, as a restart
// promises. A kav3.sav that is left alone stays where it is.
SetAside setSaveFileAside(Platform& platform);

}  // namespace kav3
