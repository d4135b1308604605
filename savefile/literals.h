// What loading and keeping save files reports, in both editions
// (common/text.h).
#pragma once

#include "common/text.h"

namespace kav3 {

inline constexpr Text kVersionWarning = "CẢNH BÁO: Lưu tệp ngày (%s) không bằng ngày chương trình (%s).\n"_vi;
inline constexpr Text kValueBelowRange = "LỖI: Lưu biến tệp %d dưới phạm vi từ %d đến %d! Giả sử %d.\n"_vi;
inline constexpr Text kValueAboveRange = "LỖI: Lưu biến tệp %d trên phạm vi từ %d đến %d! Giả sử %d.\n"_vi;

// The name of the backup just written, then the command that goes on from
// it: the program as started, and the backup's name.
inline constexpr Text kBackupNotice =
    "LƯU Ý: Các câu trả lời cũ được giữ trong tệp %s. Gõ \"%s %s\" để tiếp tục từ đó.\n"_vi;

}  // namespace kav3
