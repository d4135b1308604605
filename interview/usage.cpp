/*
 * Fills the usage and version texts of an edition with build settings and writes them out, and
 * turns argv[0] into one shell word.
 */
#include "interview/usage.h"

#include <string>

#include "common/format.h"
#include "content/content.h"
#include "interview/literals.h"
#include "settings.h"

namespace kav3 {

void printUsage(std::ostream& out, Edition edition) {
  const Text& byDefault = settings::kDiacriticsByDefault ? kWithDiacritics : kWithoutDiacritics;
  out << fill(kUsage(edition), {byDefault(edition)});
}

std::string commandAsStarted(std::string_view argv0) {
  if (argv0.empty()) return "kav3";
  // Any byte not listed here, such as a space, "~" or part of a non-ASCII character, gets the
  // whole name quoted.
  constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./+,:@%=";
  if (argv0.find_first_not_of(kPlain) == std::string_view::npos) return std::string(argv0);
  std::string quoted = "'";
  // A single-quoted string cannot hold its own quote, so each one closes the string, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : argv0) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

void printVersion(std::ostream& out, Edition edition) {
  out << fill(kVersionLine(edition), {settings::kVersion, kVersionDateShown(edition)});
}

}  // namespace kav3
