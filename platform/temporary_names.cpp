/*
 * Builds the names of temporary files and reads the process id back out of them. Building and
 * matching cut the target's name at the same limit, so a shortened name still matches its target.
 * Both temporaryOwner overloads pass what follows the marker to one strict parser, which takes
 * numbers only in the form std::to_string gives them.
 */
#include "platform/temporary_names.h"

#include <charconv>

#include "common/utf8.h"

namespace kav3 {
namespace {

constexpr std::string_view kMarker = ".tmp-";

// Reads a run of decimal digits without a sign or a leading zero.
std::optional<unsigned long> readNumber(std::string_view& s) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Overflow arrives as an error, and a sign stops the parse at once. A lone "0" passes, "00" and
  // "01" do not.
  if (error != std::errc() || end == s.data() || (s.front() == '0' && end - s.data() > 1)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

// "<pid>-<counter>" after the marker: the pid, or nullopt.
std::optional<unsigned long> ownerAfterMarker(std::string_view rest) {
  const auto pid = readNumber(rest);
  if (!pid || *pid == 0 || rest.empty() || rest.front() != '-') return std::nullopt;
  rest.remove_prefix(1);
  // Nothing may follow the counter: "1-0x" leaves "x" and is refused.
  if (!readNumber(rest) || !rest.empty()) return std::nullopt;
  return pid;
}

}  // namespace

std::string temporaryPrefix(std::string_view fileName, unsigned long pid) {
  std::string prefix(1, '.');
  prefix.append(utf8::cut(fileName, kMaxTemporaryStem)).append(kMarker).append(std::to_string(pid)).append(1, '-');
  return prefix;
}

std::optional<unsigned long> temporaryOwner(std::string_view entry, std::string_view fileName) {
  fileName = utf8::cut(fileName, kMaxTemporaryStem);
  if (fileName.empty() || entry.size() <= 1 + fileName.size() + kMarker.size() || entry.front() != '.') {
    return std::nullopt;
  }
  entry.remove_prefix(1);
  if (!entry.starts_with(fileName)) return std::nullopt;
  entry.remove_prefix(fileName.size());
  if (!entry.starts_with(kMarker)) return std::nullopt;
  return ownerAfterMarker(entry.substr(kMarker.size()));
}

std::optional<unsigned long> temporaryOwner(std::string_view entry) {
  // The last marker counts, since the target's own name may contain one. An index below 2 leaves
  // no name after the dot, as in "..tmp-42-0".
  const std::size_t marker = entry.rfind(kMarker);
  if (entry.empty() || entry.front() != '.' || marker == std::string_view::npos || marker < 2) return std::nullopt;
  return ownerAfterMarker(entry.substr(marker + kMarker.size()));
}

}  // namespace kav3
