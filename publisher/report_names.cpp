/*
 * Turns input paths, personal names and answer digests into report file names that are unique
 * within a run, and remembers earlier results so that a repeat can be told. The ReportNames
 * constructor counts the inputs' cleaned stems; next() then gives an input its own stem if no
 * other shares it, or builds a name from asciiName and the digest, leaving the last clashes to
 * another(). SeenResults stands apart: earlier() has to be asked before add() records the same
 * result, or it would find that result itself.
 */
#include "publisher/report_names.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "common/utf8.h"

namespace kav3 {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

// Room for "-", a digest of 16 hex digits and "-" with a number after a
// name made from a person's name.
constexpr std::size_t kMaxPersonName = kMaxReportName - 20;
constexpr std::string_view kNoName = "ket-qua";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The combining diacritical marks (U+0300..U+036F) and their supplement
// and extensions.
bool isCombiningMark(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool isAsciiAlnum(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string_view trimmedEnds(std::string_view s) {
  while (!s.empty() && (s.front() == '.' || s.front() == ' ')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '.' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string_view fileStem(std::string_view path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return path;
}

std::string cleanedStem(std::string_view stem) {
  std::string inert = utf8::makeInert(stem);
  for (char& c : inert) {
    if (std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos) c = '-';
  }
  std::string_view s = trimmedEnds(inert);
  // The cut can leave a dot or blank at the new end: 99 letters, a dot and more letters come out
  // as the 99 letters.
  s = trimmedEnds(utf8::cut(s, kMaxReportName));
  // Checked last, since trimming can produce such a name: .nul becomes nul. The empty result sends
  // next() to the person's name.
  return isDeviceName(s) ? std::string() : std::string(s);
}

std::string asciiName(std::string_view name) {
  std::string out;
  bool gap = false;
  while (!name.empty() && out.size() < kMaxPersonName) {
    const utf8::Decoded d = utf8::decode(name);
    name.remove_prefix(d.length);
    // A letter written decomposed (NFD, as macOS keeps names) is its base
    // letter and marks: the marks are dropped, as they are from "\xE1\xBB\x85".
    if (d.wellFormed && isCombiningMark(d.character)) continue;
    const char base = !d.wellFormed               ? 0
                      : isAsciiAlnum(d.character) ? static_cast<char>(d.character)
                      : d.character >= 0x80       ? asciiForm(d.character)
                                                  : 0;
    if (base == 0) {
      // A gap is only remembered here and written before the next letter, so hyphens neither lead
      // nor trail: " a, b!" gives a-b.
      gap = !out.empty();
      continue;
    }
    if (gap) out += '-';
    gap = false;
    out += base;
  }
  return out.empty() ? std::string(kNoName) : out;
}

bool isDeviceName(std::string_view name) {
  std::string base(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::transform(base.begin(), base.end(), base.begin(), lower);
  static constexpr std::array<std::string_view, 6> kPlain = {"con", "prn", "aux", "nul", "conin$", "conout$"};
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  if (!base.starts_with("com") && !base.starts_with("lpt")) return false;
  // A digit, or one of the superscripts Windows also takes for one.
  const std::string_view number = std::string_view(base).substr(3);
  return (number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\xC2\xB9" || number == "\xC2\xB2" ||
         number == "\xC2\xB3";
}

ReportNames::ReportNames(std::span<const std::string_view> inputs) {
  for (std::string_view path : inputs) {
    const std::string stem = cleanedStem(fileStem(path));
    // The count is per key: a/an.sav and b/AN.eml make it 2, and then neither input gives its
    // stem.
    if (!stem.empty()) ++stems_[key(stem)];
  }
  // index.htm is the run's overview page, beside the reports: an input
  // named index never gives its stem (a person's name always has a digest).
  stems_[key(kOverviewName)] += 2;
}

std::uint64_t ReportNames::key(std::string_view name) {
  // Two names that differ only in case could be one file; Vietnamese
  // letters are taken without their marks, which covers their case too.
  std::string k;
  while (!name.empty()) {
    const utf8::Decoded d = utf8::decode(name);
    // Zero keeps the character's own bytes, so names without an ASCII form stay apart, while Ân
    // and an share a key.
    const char base = d.wellFormed && d.character >= 0x80 ? asciiForm(d.character) : 0;
    if (base != 0) {
      k += lower(base);
    } else {
      for (char c : name.substr(0, d.length)) k += lower(c);
    }
    name.remove_prefix(d.length);
  }
  return digestOf(k);
}

std::uint64_t digestOf(std::string_view data) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (char c : data) {
    // Where char is signed, a byte from 0x80 up would be sign-extended without the cast and give
    // another digest than on other systems.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3;
  }
  return hash;
}

std::uint64_t answersDigest(const AnswerSheet& sheet) {
  std::string bytes;
  // The line feed marks where an answer ends, so that ab, c and a, bc give different bytes.
  for (const std::string& answer : sheet.introAnswers) (bytes += answer) += '\n';
  const auto add = [&](const AnswerPair& p) {
    bytes += static_cast<char>(p.present);
    bytes += static_cast<char>(p.past);
  };
  // The order is part of the digest: another one would change the names built from it, and a rerun
  // would not find the reports written before.
  for (const AnswerPair& p : sheet.statementAnswers) add(p);
  for (const AnswerPair& p : sheet.aspirationRanks) add(p);
  for (const AnswerPair& p : sheet.traitRanks) add(p);
  return digestOf(bytes);
}

bool ReportNames::taken(const std::string& name) const {
  const std::uint64_t k = key(name);
  // stems_ is asked even for stems not given yet, so that a built name cannot take one that a
  // later input will get.
  return used_.count(k) > 0 || stems_.count(k) > 0 || isDeviceName(name);
}

std::string ReportNames::next(std::string_view path, bool single, std::string_view person, std::uint64_t digest) {
  std::string stem = cleanedStem(fileStem(path));
  if (single && !stem.empty()) {
    // One input has it, and that input holds this one result.
    const auto it = stems_.find(key(stem));
    // The stem is not entered in used_: taken() finds it in stems_ anyway.
    if (it != stems_.end() && it->second == 1) return stem;
  }
  std::array<char, 16> hex{};
  constexpr std::string_view kHex = "0123456789abcdef";
  for (std::size_t i = 0; i < hex.size(); ++i) hex[i] = kHex[(digest >> (60 - 4 * i)) & 0xf];
  const std::string base = asciiName(person) + "-";
  std::string name = base + std::string(hex.data(), 8);
  if (taken(name)) name = base + std::string(hex.data(), hex.size());
  if (taken(name)) return another(name);
  used_.insert(key(name));
  return name;
}

std::string ReportNames::another(const std::string& name) {
  std::string other = name;
  // The name itself is tried first, and -2 follows if it is taken. Numbers go after the name
  // passed in: a taken an-2 leads to an-2-2.
  for (int n = 2; taken(other); ++n) other = name + "-" + std::to_string(n);
  used_.insert(key(other));
  return other;
}

std::optional<std::string_view> SeenResults::earlier(std::uint64_t digest, std::string_view messageId) const {
  // The number after the last result stands for none found; a match can only lower it, so the
  // earlier of two matches wins.
  auto first = static_cast<std::uint32_t>(ends_.size());
  if (const auto it = byAnswers_.find(digest); it != byAnswers_.end()) first = it->second;
  if (!messageId.empty()) {
    if (const auto it = byMessageId_.find(digestOf(messageId)); it != byMessageId_.end()) {
      first = std::min(first, it->second);
    }
  }
  if (first == ends_.size()) return std::nullopt;
  // Reports ab and cde give the ends 2 and 5: number 1 starts at 2 and is 3 bytes long.
  const std::uint32_t start = first == 0 ? 0 : ends_[first - 1];
  return std::string_view(reports_).substr(start, ends_[first] - start);
}

void SeenResults::add(std::uint64_t digest, std::string_view messageId, std::string_view report) {
  const auto number = static_cast<std::uint32_t>(ends_.size());
  reports_ += report;
  ends_.push_back(static_cast<std::uint32_t>(reports_.size()));
  // emplace leaves an existing entry alone, so a digest keeps pointing to its first result.
  byAnswers_.emplace(digest, number);
  if (!messageId.empty()) byMessageId_.emplace(digestOf(messageId), number);
}

}  // namespace kav3
