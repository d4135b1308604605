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

// Why a layout found in a message is not taken: a row from it could be
// wrong.
enum class LayoutProblem {
  None,
  Truncated,   // the message (or its quoted part) ends before the layout does
  IntroLines,  // not 27 lines between the version line and the answer digits: an answer was wrapped
  Digits,      // the answer digits are not one run of 282 digits 0..7, nor lines that join into one
  Ranks,       // the rank lines do not hold 26 aspiration and 10 trait numbers in range
};

struct ExtractedLayout {
  InputKind kind = InputKind::Foreign;
  // MailBody: the layout rebuilt as a save file ("\n" line ends), to be
  // loaded with loadSheet when `problem` is None. Empty for the other kinds.
  std::string layout;
  LayoutProblem problem = LayoutProblem::None;
};

// Classifies `data` and, for a mail body, rebuilds its layout:
// - A save file: its first line is the version date, or its 29th line is an
//   unbroken run of 282 answer digits (a save file of another version).
// - A mail body (lines ended by LF, CR LF or CR): the layout starts at the
//   first line that reads the version date (surrounding blanks, a
//   byte-order mark and the "> " marks of a quoted reply ignored; the
//   layout's lines are then those with as many marks), or, when the version
//   line was lost and a run
//   of 282 answer digits comes first, 27 lines before that run; those 27
//   lines are then the introductory answers (the run must then be one line,
//   or the lines of 78, 78, 78 and 48 digits of the report's e-mail block).
//   The run may be broken over lines of digits (a mail program's line
//   breaks, blanks at their ends included), which are joined when they make
//   exactly 282 digits; the rank lines that follow are taken while they hold
//   only numbers, up to the 36 ranks. Everything else is ignored. The layout
//   is checked whole: 27 answer lines, 282 digits 0..7 and 26 + 10 rank
//   numbers in range, or `problem` says what is wrong.
// Works in time proportional to data.size() and memory bounded by the
// layout's own size (every line kept is cut at 1024 bytes).
ExtractedLayout extractLayout(std::string_view data);

// The same for the text of a mail, which is never taken for a save file:
// only a mail body, checked whole, or nothing.
ExtractedLayout extractMailLayout(std::string_view data);

}  // namespace kav3
