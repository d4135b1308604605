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

void removeSaveFile(Platform& platform) {
  if (!saveFileIsUnreadable(platform)) platform.removeFile(std::string(kSaveFileName));
}

}  // namespace kav3
