#include "platform/temporary_names.h"

#include <charconv>

namespace kav3 {
namespace {

constexpr std::string_view kMarker = ".tmp-";

// Reads a run of decimal digits without a sign or a leading zero.
std::optional<unsigned long> readNumber(std::string_view& s) {
  unsigned long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end == s.data() || (s.front() == '0' && end - s.data() > 1)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

}  // namespace

std::string temporaryPrefix(std::string_view fileName, unsigned long pid) {
  std::string prefix(1, '.');
  prefix.append(fileName).append(kMarker).append(std::to_string(pid)).append(1, '-');
  return prefix;
}

std::optional<unsigned long> temporaryOwner(std::string_view entry, std::string_view fileName) {
  if (fileName.empty() || entry.size() <= 1 + fileName.size() + kMarker.size() || entry.front() != '.') {
    return std::nullopt;
  }
  entry.remove_prefix(1);
  if (!entry.starts_with(fileName)) return std::nullopt;
  entry.remove_prefix(fileName.size());
  if (!entry.starts_with(kMarker)) return std::nullopt;
  entry.remove_prefix(kMarker.size());
  const auto pid = readNumber(entry);
  if (!pid || *pid == 0 || entry.empty() || entry.front() != '-') return std::nullopt;
  entry.remove_prefix(1);
  if (!readNumber(entry) || !entry.empty()) return std::nullopt;
  return pid;
}

}  // namespace kav3
