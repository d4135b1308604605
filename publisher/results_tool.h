// kav3-results, the publisher's tool over many results: `report` writes the
// two report files of each input, `scores` one table row per input. Inputs
// are save files or received mail bodies (publisher/extract.h); what cannot
// be read is reported in one line and the next input goes on. All texts are
// in publisher/messages.h.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"
#include "platform/platform.h"

namespace kav3 {

// Bytes of an input that are looked at: a save file needs some 15 KB, and a
// mail may carry other lines before the layout. The rest is ignored.
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 20;

// Runs the tool with its arguments (without the program name), which must
// outlive the call; the table and help go to `out`, every error and note to
// `err`. Returns the exit status: 0, 1 when any input failed, 2 on a usage
// error.
// Reports and messages are in the given edition.
int runResultsTool(std::span<const char* const> args, Platform& platform, std::ostream& out, std::ostream& err,
                   Edition edition);

// The name of an input's report files: its file name without the directory
// and without the last extension ("in/anh.sav" gives "anh"; ".sav" stays).
std::string reportName(std::string_view path);

}  // namespace kav3
