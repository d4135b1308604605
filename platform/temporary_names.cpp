/*
 * Writes the names of temporaries and takes them apart again. The two directions must stay in
 * step: what temporaryPrefix writes, with a decimal counter after it, is what parseTemporaryName
 * accepts, and namesFile repeats the cut that temporaryPrefix makes. The small readers eat the
 * view they are given from its front, so the parser has to call them in the order in which the
 * parts are written.
 */
#include "platform/temporary_names.h"

#include <charconv>

#include "common/utf8.h"

namespace kav3 {
namespace {

constexpr std::string_view kMarker = ".kav3.tmp-";

// Reads a run of decimal digits without a sign or a leading zero.
template <class Number>
std::optional<Number> readNumber(std::string_view& s) {
  Number value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end == s.data() || (s.front() == '0' && end - s.data() > 1)) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

bool readHyphen(std::string_view& s) {
  if (s.empty() || s.front() != '-') return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

std::string temporaryPrefix(std::string_view fileName, TemporaryOwner owner) {
  std::string prefix(1, '.');
  prefix.append(utf8::cut(fileName, kMaxTemporaryStem))
      .append(kMarker)
      .append(std::to_string(owner.space))
      .append(1, '-')
      .append(std::to_string(owner.pid))
      .append(1, '-');
  return prefix;
}

std::optional<TemporaryName> parseTemporaryName(std::string_view entry) {
  // The last marker counts, because a target's own name may hold the same text; a marker at 1
  // would leave no name after the dot.
  const std::size_t marker = entry.rfind(kMarker);
  if (entry.empty() || entry.front() != '.' || marker == std::string_view::npos || marker < 2) return std::nullopt;
  std::string_view rest = entry.substr(marker + kMarker.size());
  const auto space = readNumber<std::uint64_t>(rest);
  if (!space || !readHyphen(rest)) return std::nullopt;
  const auto pid = readNumber<unsigned long>(rest);
  if (!pid || *pid == 0 || !readHyphen(rest) || !readNumber<std::uint64_t>(rest) || !rest.empty()) {
    return std::nullopt;
  }
  return TemporaryName{entry.substr(1, marker - 1), {*space, *pid}};
}

bool namesFile(std::string_view held, std::string_view fileName) {
  return held == utf8::cut(fileName, kMaxTemporaryStem);
}

}  // namespace kav3
