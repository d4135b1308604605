// Rows of the scores table in JSON Lines, compared without the columns that
// tell where a row came from (the input, the message in it, the mail's
// headers), which differ between a save file and a mail of the same answers.
#pragma once

#include <string>

namespace kav3::test {

inline std::string withoutSource(std::string row) {
  for (const char* column : {"\"file\"", "\"message\"", "\"mail_date\"", "\"mail_message_id\""}) {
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
