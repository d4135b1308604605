// kav3.sav in the working directory, reached through the platform: the one
// place that decides whether it may be written or deleted. A kav3.sav that
// exists but cannot be read (no read permission, a FIFO, a device, a
// directory, a dangling link) is never replaced and never deleted: it may
// hold the answers of an earlier test. The answers then live in memory only,
// until the user repairs or renames the file.
#pragma once

#include "content/sheet.h"
#include "platform/platform.h"

namespace kav3 {

// Whether kav3.sav exists but cannot be read, and is therefore left alone.
bool saveFileIsUnreadable(Platform& platform);

// Writes the sheet to kav3.sav atomically; false when it was not saved,
// because the file is left alone or the write failed.
bool storeSaveFile(Platform& platform, const AnswerSheet& sheet);

// Deletes kav3.sav unless it is left alone; a failure is ignored.
void removeSaveFile(Platform& platform);

}  // namespace kav3
