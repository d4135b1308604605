// The save file: the whole answer sheet as 31 text lines (version, 27 intro
// answers, the 282-digit statement run, the aspiration and trait ranks), its
// serializer and its reader. Opening, writing and deleting the file belong to
// the callers; these functions work on strings only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "content/sheet.h"

namespace kav3 {

inline constexpr std::string_view kSaveFileName = "kav3.sav";

// One line of the layout, without its line end. An answer line holds what a
// person typed ("~" and "`" dropped, so they never reach a file); every other
// line is fixed text, digits and spaces.
struct SaveLine {
  std::string text;
  bool answer = false;
};

// The layout of the sheet, line by line. `wrapped` breaks the statement run
// after the 39th, 78th and 117th pair, as the report's e-mail block shows it;
// that form is not loadable as it stands.
std::vector<SaveLine> saveSheetLines(const AnswerSheet& sheet, bool wrapped);

// An answer as it is kept: typed text without "~" and "`", which would
// toggle bold and italics in a report. The save file never holds them, so
// the sheet, the save file, the mail body and both reports agree.
std::string withoutMarkup(std::string_view typed);

// The unwrapped layout with "\n" line ends, as written to kav3.sav.
std::string saveSheetText(const AnswerSheet& sheet);

// What loading a save file corrected, with the line of the file it read the
// value from, from 1. A value missing at the end of the file is on the line
// where the file ends: its last line, or after a final line end the next.
struct LoadCorrection {
  enum class Kind {
    ForeignVersion,  // the version line is not ours; `version` holds it
    BelowRange,      // `value` was below low..high and loads as `low`
    AboveRange,      // `value` was above low..high and loads as `high`
  };
  Kind kind = Kind::BelowRange;
  int line = 1;
  int value = 0;
  int low = 0;
  int high = 0;
  // The version line as read: inert, and cut to a length worth showing.
  std::string version;
  friend bool operator==(const LoadCorrection&, const LoadCorrection&) = default;
};

// Reads a save file into the sheet. Every answer field is overwritten (a
// missing or unreadable field loads as 0 or an empty answer); infoMode is
// untouched. Never fails: it returns, in the order read, a foreign version
// line and every value clamped into its range (an unreadable rank is no
// answer and no correction).
// Loaded text is made inert as typed text is (control characters to spaces,
// ill-formed UTF-8 to U+FFFD), so nothing in a file can act on the terminal
// or a report. An intro line longer than kMaxAnswerBytes is then cut (never
// inside a UTF-8 character) and the rest of it skipped, so later lines keep
// their place.
std::vector<LoadCorrection> loadSheet(std::string_view data, AnswerSheet& sheet);

// A correction as the person is told it: one line, its line end included.
std::string loadNotice(const LoadCorrection& correction, Edition edition);

}  // namespace kav3
