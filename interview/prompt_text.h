// Prints a content text on the console: tags such as <i> become "*", lines
// are wrapped at 77 columns (75 for the continuation lines of a hanging
// text) and indented by two spaces (three for hanging continuations). The
// widths count characters, not bytes.
#pragma once

#include <ostream>
#include <string_view>

namespace kav3 {

void printPromptText(std::ostream& out, std::string_view text, bool hanging);

}  // namespace kav3
