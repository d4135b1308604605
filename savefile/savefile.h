// The save file: the whole answer sheet as 31 text lines (version, 27 intro
// answers, the 282-digit statement run, the aspiration and trait ranks), its
// writer and its reader. Opening, writing and deleting the file belong to the
// callers; these functions work on streams and strings only.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "content/sheet.h"
#include "writer/writer.h"

namespace kav3 {

inline constexpr std::string_view kSaveFileName = "kav3.sav";

// Writes the whole sheet in the save-file layout to writer.stream() in the
// writer's current mode: text, or HTML where every line end is "<br>\n" and
// the intro lines carry the user-text escapes. "~" and "`" never reach a text
// file. wrap breaks the statement run after the 39th, 78th and 117th pair
// (the report's e-mail block); a wrapped form is not loadable as it stands.
void saveSheet(OutputWriter& writer, const AnswerSheet& sheet, bool wrap);

// The unwrapped text form, as written to kav3.sav ("\n" line ends).
std::string saveSheetText(const AnswerSheet& sheet);

// Reads a save file into the sheet. Every answer field is overwritten (a
// missing or unreadable field loads as 0 or an empty answer); infoMode and
// navArgument are untouched. Never fails: a foreign version line, and every
// value clamped into its range, is reported to `console` in one line each,
// in the given edition.
// An intro line longer than kMaxAnswerBytes is cut (never inside a UTF-8
// character) and the rest of it skipped, so later lines keep their place.
void loadSheet(std::string_view data, AnswerSheet& sheet, std::ostream& console, Edition edition);

}  // namespace kav3
