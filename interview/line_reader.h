// Reading one answer line from the user.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace kav3 {

// A line as read: its text, and whether bytes past kMaxAnswerBytes were
// dropped (which the person is then told).
struct TypedLine {
  std::string text;
  bool cut = false;
  friend bool operator==(const TypedLine&, const TypedLine&) = default;
};

// Reads the next line from `in`. Returns nullopt at end of input (or on a
// read error) when nothing at all could be read. The line is made safe to
// store and show: what ends it and is no text is removed (control characters,
// C1 ones too, and bytes that do not end a well-formed UTF-8 character); then
// it is made inert (utf8::makeInert: the controls inside become spaces, and
// ill-formed bytes U+FFFD); and at most kMaxAnswerBytes bytes are kept, never
// half a character. So an answer can neither spill into the next question,
// nor break the save file, nor act on a terminal.
std::optional<TypedLine> readLine(std::istream& in);

// The trimming and inert form of readLine, on its own.
std::string cleanLine(std::string_view line);

}  // namespace kav3
