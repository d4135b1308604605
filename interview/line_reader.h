// Reading one answer line from the user.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "common/text.h"

namespace kav3 {

// Reads the next line from `in`. Returns nullopt at end of input (or on a
// read error) when nothing at all could be read. The line is made safe to
// store: at most kMaxAnswerBytes bytes are kept (never half a UTF-8
// character; the rest of the line is skipped with one "CANH BAO: " line on
// `console`), trailing control bytes and a tail that is not valid UTF-8
// (broken, overlong, a surrogate, beyond U+10FFFF) are removed, and control
// bytes inside the line (except tabs) become spaces, so an answer can neither
// spill into the next question nor break the save file.
std::optional<std::string> readLine(std::istream& in, std::ostream& console, Edition edition);

// The trailing trim and control-byte cleaning of readLine, on its own.
void cleanLine(std::string& line);

}  // namespace kav3
