#include "savefile/save_store.h"

#include <string>

#include "savefile/savefile.h"

namespace kav3 {

bool saveFileIsUnreadable(Platform& platform) {
  return platform.probeFile(std::string(kSaveFileName)) == FileState::Unreadable;
}

bool storeSaveFile(Platform& platform, const AnswerSheet& sheet) {
  return !saveFileIsUnreadable(platform) && platform.writeFileAtomic(std::string(kSaveFileName), saveSheetText(sheet));
}

SetAside setSaveFileAside(Platform& platform) {
  if (saveFileIsUnreadable(platform)) return SetAside::Untouched;
  const std::string saveFile(kSaveFileName);
  if (platform.renameFile(saveFile, std::string(kBackupFileName))) return SetAside::Kept;
  return platform.removeFile(saveFile) ? SetAside::Deleted : SetAside::Untouched;
}

}  // namespace kav3
