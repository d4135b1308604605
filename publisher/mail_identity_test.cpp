/*
 * Runs senderAddress and isoDate over tables of header values, each with the exact result it must
 * give. A new case is a new row; a mismatch prints the input, so rows need no names.
 */
#include "publisher/mail_identity.h"

#include <gtest/gtest.h>

namespace kav3 {
namespace {

// Commas and brackets inside quotes or a comment must not end the scan early. An encoded display
// name is passed over undecoded, and an unclosed bracket gives an empty address, not the name
// before it.
TEST(MailIdentityTest, SenderAddress) {
  const struct {
    std::string_view from, address;
  } cases[] = {
      {"an@example.org", "an@example.org"},
      {"Nguyen Van An <an@example.org>", "an@example.org"},
      {"\"Nguyen, Van An\" <an@example.org>", "an@example.org"},
      {"\"a <b@c>\" <an@example.org>", "an@example.org"},
      {"=?utf-8?b?Tmd1eeG7hW4gVsSDbiDDgm4=?= <an@example.org>", "an@example.org"},
      {"an@example.org (Nguyen Van An)", "an@example.org"},
      {"(An <x@y>) an@example.org", "an@example.org"},
      {"an@example.org, binh@example.org", "an@example.org"},
      {"An <an@example.org>, Binh <binh@example.org>", "an@example.org"},
      {"", ""},
      {"An <an@example.org", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(senderAddress(c.from), c.address) << c.from;
}

// 6 April 2021 was a Tuesday, so the rows that call it a Monday also show that the weekday is not
// checked. Two rows cross the turn of the year, one in each direction.
TEST(MailIdentityTest, DateInUtc) {
  const struct {
    std::string_view date;
    std::optional<std::string> iso;
  } cases[] = {
      {"Tue, 15 Dec 2026 10:00:00 +0700", "2026-12-15T03:00:00Z"},
      {"15 Dec 2026 10:00:00 +0700", "2026-12-15T03:00:00Z"},
      {"Thu, 31 Dec 2026 20:30:15 -0500", "2027-01-01T01:30:15Z"},
      {"Fri, 1 Jan 2027 00:15 +0530", "2026-12-31T18:45:00Z"},
      {"Sat, 29 Feb 2020 23:59:59 +0000", "2020-02-29T23:59:59Z"},
      {"Mon, 06 Apr 2021 00:00:00 GMT", "2021-04-06T00:00:00Z"},
      {"Mon, 06 Apr 2021 00:00:00 PDT", "2021-04-06T07:00:00Z"},
      {"Mon, 06 Apr 2021 00:00:00 EST", "2021-04-06T05:00:00Z"},
      {"Mon, 06 apr 21 00:00:00 -0000 (UTC)", "2021-04-06T00:00:00Z"},
      {"6 Apr 99 12:00 UT", "1999-04-06T12:00:00Z"},
      {"Mon, 06 Apr 2021 (a comment) 00:00:00 +0100", "2021-04-05T23:00:00Z"},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"Tue, 31 Feb 2026 10:00:00 +0700", std::nullopt},
      {"Tue, 15 Dec 2026 24:00:00 +0700", std::nullopt},
      {"Tue, 15 Dec 2026 10:00:00", std::nullopt},
      {"Tue, 15 Dec 2026 10:00:00 +07", std::nullopt},
      {"Tue, 15 Foo 2026 10:00:00 +0700", std::nullopt},
      {"2026-12-15T03:00:00Z", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(isoDate(c.date), c.iso) << c.date;
}

}  // namespace
}  // namespace kav3
