// What the publisher's tool finds in an input, for tests: every result of
// an input read in pieces of a given size, and rows of the scores table
// compared without the columns that tell where a row came from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "publisher/input.h"

namespace kav3::test {

// Every result of `data` read as one input, in pieces of `piece` bytes.
inline std::vector<FoundResult> resultsOf(std::string_view data, std::size_t piece) {
  std::vector<FoundResult> found;
  InputReader reader([&](FoundResult&& r) { found.push_back(std::move(r)); });
  for (std::size_t at = 0; at < data.size(); at += piece) {
    if (!reader.feed(data.substr(at, piece))) break;
  }
  reader.finish();
  return found;
}

// A JSON Lines row without the input, the message in it, the mail's
// headers and the report's name, which differ between a save file and a
// mail of the same answers.
inline std::string withoutSource(std::string row) {
  for (const char* column : {"\"file\"", "\"message\"", "\"mail_date\"", "\"mail_message_id\"", "\"sender\"",
                             "\"mail_date_iso\"", "\"report\"", "\"duplicate_of\""}) {
    const std::size_t key = row.find(std::string(column) + ":");
    if (key == std::string::npos) continue;
    // The field with the comma before it (or, for the first, after it).
    const std::size_t end = row.find(",\"", key);
    if (row[key - 1] == ',') {
      row.erase(key - 1, end - key + 1);
    } else {
      row.erase(key, end + 1 - key);
    }
  }
  return row;
}

}  // namespace kav3::test
