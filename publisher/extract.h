// Finding the answers in an input of the publisher's tool: a save file as
// kav3 writes it, or a received mail whose body carries the same layout among
// other lines of the message.
#pragma once

#include <string>
#include <string_view>

namespace kav3 {

enum class InputKind {
  SaveFile,  // a whole save file, every line in its place
  MailBody,  // a layout among the other lines of a mail
  Binary,    // no layout found, and the input holds NUL bytes
  Foreign,   // no layout found
};

// Why a layout found in an input is not taken: a row from it could be
// wrong.
enum class LayoutProblem {
  None,
  Truncated,      // the message (or its quoted part) ends before the layout does
  IntroLines,     // not 27 lines between the version line and the answer digits: an answer was wrapped
  Digits,         // the answer digits are not one run of 282 digits 0..7, nor lines that join into one
  Ranks,          // the rank lines do not hold 26 aspiration and 10 trait numbers in range
  NoVersionLine,  // answer digits without a version line, and not 27 lines after the text's start
  TwoResults,     // more than one result, with different answers, in one message
  HtmlUnread,     // the only text is HTML that this build cannot read (see htmlToText)
};

struct ExtractedLayout {
  InputKind kind = InputKind::Foreign;
  // SaveFile and MailBody: the layout rebuilt as a save file ("\n" line
  // ends), to be loaded with loadSheet when `problem` is None. Empty for the
  // other kinds.
  std::string layout;
  LayoutProblem problem = LayoutProblem::None;
};

// Finds the one result in the whole of an input that is not a message.
// A result is known by its whole structure only, so that no answer is ever
// read from the wrong line:
// - A save file: 31 lines, each in its place: the version date (or a line
//   of its shape, "Ngay .. thang .. nam ....": a save file of another
//   version), 27 answers, one line of 282 digits 0..7, the 26 aspiration and
//   the 10 trait numbers in range; nothing after them but blank lines.
// - Otherwise the input is read as the text of a mail (extractMailLayout).
ExtractedLayout extractLayout(std::string_view data);

// The result in the text of a mail (lines ended by LF, CR LF or CR), which
// is never taken for a save file. The layout starts at a line that reads
// the version date (surrounding blanks, a byte-order mark and the "> "
// marks of a quoted reply ignored; the layout's lines are then those with
// as many marks); the 27 lines after it are the answers, then the answer
// digits, which may be broken over lines of digits (the report's e-mail
// block, a mail program's line breaks) that join into exactly 282, then the
// rank lines, taken while they hold only numbers, up to the 36 ranks.
// Without a version line, the answers are accepted only as the text's first
// 27 lines, with the digits right after them. Everything else is ignored.
// A second layout after the first with other answers (or one that does not
// check out) makes `problem` TwoResults; the same answers again are one
// result.
// Works in time proportional to data.size() and memory bounded by the
// layout's own size (every line kept is cut at 1024 bytes).
ExtractedLayout extractMailLayout(std::string_view data);

}  // namespace kav3
