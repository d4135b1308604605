// Finding the answers in an input of the publisher's tool: a save file as
// kav3 writes it, or a received mail whose body carries the same layout among
// other lines of the message.
#pragma once

#include <string>
#include <string_view>

namespace kav3 {

enum class InputKind {
  SaveFile,  // load the input itself, exactly as kav3 loads a save file
  MailBody,  // load ExtractedLayout::layout
  Binary,    // no layout found, and the input holds NUL bytes
  Foreign,   // no layout found
};

struct ExtractedLayout {
  InputKind kind = InputKind::Foreign;
  // MailBody: the layout rebuilt as a save file ("\n" line ends), to be
  // loaded with loadSheet. Empty for the other kinds.
  std::string layout;
  // MailBody: the message ended before the layout did; what is missing
  // loads as unanswered.
  bool truncated = false;
};

// Classifies `data` and, for a mail body, rebuilds its layout:
// - A save file: its first line is the version date, or its 29th line is an
//   unbroken run of 282 answer digits (a save file of another version).
// - A mail body: the first line that reads the version date (surrounding
//   blanks and a byte-order mark ignored) starts the layout; lines may end in
//   LF, CR LF or CR. Without such a line, the first run of 282 answer digits
//   with at least 27 lines before it marks the layout, and those 27 lines are
//   the introductory answers. The run may be unbroken or wrapped into lines
//   of 78, 78, 78 and 48 digits as the report's e-mail block shows it; the
//   rank lines that follow are taken while they hold only numbers, up to the
//   36 ranks. Everything else in the message is ignored.
// Works in time proportional to data.size() and memory bounded by the
// layout's own size (every line kept is cut at 1024 bytes).
ExtractedLayout extractLayout(std::string_view data);

}  // namespace kav3
