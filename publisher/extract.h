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
// - A mail body (lines ended by LF, CR LF or CR): the layout starts at the
//   first line that reads the version date (surrounding blanks and a
//   byte-order mark ignored), or, when the version line was lost and a run
//   of 282 answer digits comes first, 27 lines before that run; those 27
//   lines are then the introductory answers (the run must then be one line,
//   or the lines of 78, 78, 78 and 48 digits of the report's e-mail block).
//   After a version line the run may be broken over any lines of digits (a
//   mail program's line breaks, blanks at their ends included), which are
//   joined; the rank lines that follow are taken while they hold only
//   numbers, up to the 36 ranks. Everything else is ignored.
// Works in time proportional to data.size() and memory bounded by the
// layout's own size (every line kept is cut at 1024 bytes).
ExtractedLayout extractLayout(std::string_view data);

}  // namespace kav3
