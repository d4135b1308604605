// kav3-results, the publisher's tool over many results: `report` writes the
// two report files of each result, `scores` one table row per result.
// Inputs are save files, saved mail bodies, raw mail messages or mboxes of
// any number of messages (publisher/input.h); what gives no result is
// reported in one line and the next goes on, and one summary line ends
// every run. All texts are in publisher/messages.h.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"
#include "platform/platform.h"

namespace kav3 {

// What a `report` run made of one result, or of an input or message that
// gave none, in the order of the inputs: for a page over the whole run.
struct RunRecord {
  std::string input = {};  // as named on the command line
  int message = 0;         // its number in an mbox, from 1; 0 for any other input
  bool refused = false;
  std::string reason = {};       // why it gave no result, as shown; empty when it gave one
  std::string sender = {};       // the address of the mail's From; empty for a save file
  std::string date = {};         // the mail's Date header, as it stands
  std::string dateIso = {};      // that date in UTC, ISO 8601; empty when it does not parse
  std::string report = {};       // the base name of its report pair; empty for a duplicate or a refusal
  std::string duplicateOf = {};  // the report of the earlier result it repeats
  bool complete = false;         // every question answered
};

// Runs the tool with its arguments (without the program name), which must
// outlive the call; the table and help go to `out`, every error and note to
// `err`. Returns the exit status: 0, 1 when a result was refused or a
// report could not be written, 2 on a usage error.
// Reports and messages are in the given edition.
int runResultsTool(std::span<const char* const> args, Platform& platform, std::ostream& out, std::ostream& err,
                   Edition edition);

// `text` as it may be shown at a terminal: each control character (C0, DEL,
// C1) and each ill-formed byte as "\xHH", the rest as it is.
std::string shownOnTerminal(std::string_view text);

}  // namespace kav3
