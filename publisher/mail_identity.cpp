/*
 * Reduces two mail header values to one normal form each: a single address out of a list of
 * mailboxes, and a date moved to UTC. Both public functions first pass the value through
 * withoutComments, which leaves quoted strings and their escapes in place, so senderAddress can
 * still tell a quoted comma or bracket from a real one. isoDate then cuts the value into words and
 * checks them in the fixed order day, month, year, time, zone.
 */
#include "publisher/mail_identity.h"

#include <array>
#include <charconv>
#include <chrono>
#include <vector>

#include "common/format.h"

namespace kav3 {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The value with its comments (nested parentheses, outside quoted strings)
// taken out, each as a space.
std::string withoutComments(std::string_view value) {
  // depth and quoted are never both set: a quote counts only at depth 0, a parenthesis only
  // outside quotes. A comment left open swallows the rest of the value.
  std::string out;
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    // An escaped character must not open or close anything, so both bytes go together: kept in a
    // quoted string for the caller's own scan, dropped in a comment.
    if (c == '\\' && i + 1 < value.size() && (quoted || depth > 0)) {
      if (depth == 0) out.append(value.substr(i, 2));
      ++i;
    } else if (depth == 0 && c == '"') {
      quoted = !quoted;
      out += c;
    } else if (!quoted && c == '(') {
      ++depth;
    } else if (!quoted && depth > 0 && c == ')') {
      // Only the outermost closing parenthesis leaves a space, which keeps the words on either
      // side apart: "2021(x)00:00" becomes "2021 00:00".
      if (--depth == 0) out += ' ';
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

std::optional<int> number(std::string_view s) {
  int n = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // from_chars stops at the first byte that is no digit and accepts a minus, so "12a" and "-5" are
  // refused here, as is a value too large for int.
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty() || s.front() == '-') return std::nullopt;
  return n;
}

// The zone's offset from UTC in minutes.
std::optional<int> zoneOffset(std::string_view zone) {
  if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
    const auto hhmm = number(zone.substr(1));
    if (!hhmm || *hhmm % 100 > 59) return std::nullopt;
    // The four digits were read as one number and are split again: "0530" gives 530, so 5 * 60 +
    // 30 = 330 minutes.
    const int minutes = *hhmm / 100 * 60 + *hhmm % 100;
    return zone[0] == '-' ? -minutes : minutes;
  }
  static constexpr std::array<std::pair<std::string_view, int>, 11> kNamed = {{
      {"UT", 0},
      {"GMT", 0},
      {"Z", 0},
      {"EST", -5},
      {"EDT", -4},
      {"CST", -6},
      {"CDT", -5},
      {"MST", -7},
      {"MDT", -6},
      {"PST", -8},
      {"PDT", -7},
  }};
  for (const auto& [name, hours] : kNamed) {
    if (sameLetters(zone, name)) return hours * 60;
  }
  // Other military letters: their meaning was never agreed, so RFC 5322
  // reads them as "-0000", UTC with no local zone known.
  if (zone.size() == 1 && ((zone[0] >= 'a' && zone[0] <= 'z') || (zone[0] >= 'A' && zone[0] <= 'Z'))) return 0;
  return std::nullopt;
}

}  // namespace

std::string senderAddress(std::string_view from) {
  const std::string value = withoutComments(from);
  bool quoted = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\' && quoted) {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '<') {
      const std::size_t close = value.find('>', i);
      if (close == std::string::npos) return {};
      return std::string(trimmed(std::string_view(value).substr(i + 1, close - i - 1)));
    } else if (!quoted && c == ',') {
      // The next mailbox of a list: the first had no angle brackets.
      return std::string(trimmed(std::string_view(value).substr(start, i - start)));
    }
  }
  return std::string(trimmed(value));
}

std::optional<std::string> isoDate(std::string_view date) {
  const std::string value = withoutComments(date);
  std::vector<std::string_view> words;
  std::string_view rest = value;
  while (true) {
    while (!rest.empty() && (isSpace(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
    if (rest.empty()) break;
    std::size_t n = 0;
    while (n < rest.size() && !isSpace(rest[n]) && rest[n] != ',') ++n;
    words.push_back(rest.substr(0, n));
    rest.remove_prefix(n);
  }
  // An optional day of the week first.
  if (!words.empty() && !words.front().empty() && !(words.front()[0] >= '0' && words.front()[0] <= '9')) {
    // The word is dropped without comparing it to the date, so a wrong weekday does not refuse the
    // header.
    words.erase(words.begin());
  }
  if (words.size() != 5) return std::nullopt;
  static constexpr std::array<std::string_view, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                               "jul", "aug", "sep", "oct", "nov", "dec"};
  unsigned month = 0;
  for (unsigned m = 0; m < kMonths.size(); ++m) {
    if (sameLetters(words[1], kMonths[m])) month = m + 1;
  }
  const auto day = number(words[0]);
  auto year = number(words[2]);
  const auto offset = zoneOffset(words[4]);
  if (!day || month == 0 || !year || words[2].size() < 2 || !offset) return std::nullopt;
  // Two-digit years as RFC 5322 reads them, three-digit ones from 1900.
  if (words[2].size() == 2) *year += *year < 50 ? 2000 : 1900;
  // The length of the text decides, not its value: "99" gives 1999 and "121" gives 2021, but
  // "0021" stays 21.
  if (words[2].size() == 3) *year += 1900;
  std::array<int, 3> hms{0, 0, 0};
  std::string_view time = words[3];
  for (std::size_t i = 0; i < hms.size() && !time.empty(); ++i) {
    const std::size_t colon = time.find(':');
    const std::string_view part = time.substr(0, colon);
    const auto n = number(part);
    if (!n || part.size() != 2) return std::nullopt;
    hms[i] = *n;
    time = colon == std::string_view::npos ? std::string_view() : time.substr(colon + 1);
    if (colon != std::string_view::npos && time.empty()) return std::nullopt;
  }
  // Text left over means a fourth field, and fewer than five characters means no minutes; missing
  // seconds stay 0. A leap second, 60, passes and rolls into the next minute in the sum below.
  if (!time.empty() || words[3].size() < 5 || hms[0] > 23 || hms[1] > 59 || hms[2] > 60) return std::nullopt;
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year(*year), std::chrono::month(month),
                           std::chrono::day(static_cast<unsigned>(*day))};
  // A year_month_day can hold 31 Feb 2026, which sys_days would turn into 3 March, so ok() has to
  // be asked first.
  if (!ymd.ok() || *year > 9999) return std::nullopt;
  // Local time is UTC plus the offset, so the offset is subtracted: 10:00 at +0700 loses 420
  // minutes and becomes 03:00.
  const sys_seconds utc = sys_days(ymd) + hours(hms[0]) + minutes(hms[1]) + seconds(hms[2]) - minutes(*offset);
  // floor, because a cast rounds toward zero and would give a negative time of day for moments
  // before 1970.
  const sys_days utcDay = floor<days>(utc);
  const year_month_day d(utcDay);
  const hh_mm_ss clock(utc - utcDay);
  return strprintf("%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                   static_cast<unsigned>(d.day()), static_cast<int>(clock.hours().count()),
                   static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count()));
}

}  // namespace kav3
