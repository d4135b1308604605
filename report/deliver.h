// The results step: the two report files, the viewer, the final save and the
// pre-filled e-mail message.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "content/sheet.h"
#include "platform/platform.h"
#include "savefile/save_store.h"
#include "writer/writer.h"

namespace kav3 {

// The report files in the working directory: "kav3" and the suffix of
// their format (report/documents.h).
inline constexpr std::string_view kReportBaseName = "kav3";
std::string reportFileName(OutputFormat format);

// Longest mail body handed to the mail program, in characters.
inline constexpr std::size_t kMailBodyCapacity = 5099;
// The most that the mail body takes besides the intro answers: the version
// date, the line ends, the statement digits and the ranks, encoded.
inline constexpr std::size_t kMailFixedAtMost = 700;

// Writes kav3.txt (text report) and kav3.htm (HTML frame + report), opens
// kav3.htm (or kav3.txt when no browser starts), saves kav3.sav through
// `store` (see savefile/save_store.h) and opens the mail message, printing
// one console line per step to `console`. When the browser or the mail
// program cannot be started, the person is told what to open, or what to send
// where, with each full path and the address on a line of its own. The
// reports and the console lines are in the given edition; the files' names,
// the save file and the mail body are data and the same in both. Every file
// is replaced atomically; no failure stops the sequence. The review wait
// that follows belongs to the caller.
void deliverResults(const AnswerSheet& sheet, Platform& platform, SaveStore& store, std::ostream& console,
                    Edition edition);

// The percent-encoded mail body: the save-file fields with "%0D%0A" line
// ends, at most kMailBodyCapacity characters. When the encoded intro answers
// do not fit, the longest are shortened (never inside an escape or a UTF-8
// character) and `shortened` is set; statement digits and ranks stay whole.
std::string mailBody(const AnswerSheet& sheet, bool& shortened);

// The whole mailto address for the results recipient; prints a "CANH BAO: "
// line to `console` when the body had to be shortened.
std::string mailAddress(const AnswerSheet& sheet, std::ostream& console, Edition edition);

}  // namespace kav3
