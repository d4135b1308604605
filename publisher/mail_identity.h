// Who sent a mail and when, as the scores table shows them: the address of
// its From header and its Date header in UTC.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kav3 {

// The address of the first mailbox of a From header (RFC 5322): the part
// in angle brackets ("An <an@example.org>"), or the whole value without its
// comments ("an@example.org (An)"); empty when there is none.
std::string senderAddress(std::string_view from);

// A Date header (RFC 5322, with the obsolete zone names and two-digit
// years it allows) in UTC as ISO 8601: "2026-12-15T03:00:00Z". None when
// it does not parse or names no real day.
std::optional<std::string> isoDate(std::string_view date);

}  // namespace kav3
