// What loading a save file reports, in both editions (common/text.h).
#pragma once

#include "common/text.h"

namespace kav3 {

inline constexpr Text kVersionWarning = "CẢNH BÁO: Lưu tệp ngày (%s) không bằng ngày chương trình (%s).\n"_vi;
inline constexpr Text kValueBelowRange = "LỖI: Lưu biến tệp %d dưới phạm vi từ %d đến %d! Giả sử %d.\n"_vi;
inline constexpr Text kValueAboveRange = "LỖI: Lưu biến tệp %d trên phạm vi từ %d đến %d! Giả sử %d.\n"_vi;

}  // namespace kav3
