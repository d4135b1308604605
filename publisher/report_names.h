// The names of the report files that kav3-results writes, unique in a run
// and safe on every system: never a path separator, a control character, a
// leading dot or a Windows device name, and at most about 100 bytes.
// - An input that holds one result and whose file name (without directory
//   and last extension) is unique among the run's inputs gives that name,
//   cleaned: control characters become spaces, characters Windows forbids
//   in names hyphens, leading and trailing dots and blanks go.
// - Otherwise (several inputs of one file name, such as collected kav3.sav
//   files; the messages of an mbox) the person's name in ASCII gives it:
//   letters and digits, each other run of characters one hyphen ("Nguyễn
//   Văn An" gives "Nguyen-Van-An"), "ket-qua" when nothing is left, then a
//   hyphen and the first 8 hex digits of the answers' digest
//   ("Nguyen-Van-An-3f9c02ab"); all 16 where those 8 are taken.
// - "index" is never given: the overview page of the run takes it.
// So a name belongs to the result: the same inputs in any order, or more
// inputs, give every result the same name, and namesakes get names that
// do not read as copies. Names are compared as Windows and macOS compare
// them, without regard to ASCII case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "content/sheet.h"

namespace kav3 {

inline constexpr std::size_t kMaxReportName = 100;

// The name no report takes: that of the run's overview page (index.htm).
inline constexpr std::string_view kOverviewName = "index";

// The input's file name without its directory and last extension: "in/anh.sav"
// gives "anh"; a name that is all extension (".sav") stays whole.
std::string_view fileStem(std::string_view path);

// A file stem cleaned as above; empty when nothing usable is left.
std::string cleanedStem(std::string_view stem);

// The person's name as letters, digits and hyphens.
std::string asciiName(std::string_view name);

// CON, PRN, AUX, NUL, COM0..9 and LPT0..9, also with an extension.
bool isDeviceName(std::string_view name);

// FNV-1a, 64 bits, of some bytes: the same on every system.
std::uint64_t digestOf(std::string_view data);

// The digest of all answers of a sheet: FNV-1a over each introductory
// answer and a LF, then a byte for each statement answer (present, past)
// and for each rank (present, past). Equal sheets, equal digests.
std::uint64_t answersDigest(const AnswerSheet& sheet);

class ReportNames {
 public:
  // `inputs`: every input of the run, whose file stems are thus known
  // before any is read.
  explicit ReportNames(std::span<const std::string_view> inputs);

  // The name of a result: from `path`'s file stem when `single` (the input
  // is not an mbox) and that stem is unique, else from `person` and
  // `digest` (answersDigest of its answers).
  std::string next(std::string_view path, bool single, std::string_view person, std::uint64_t digest);

  // Another name after `name`, with "-2", "-3" ..., for when the name given
  // turned out to be taken by a file of this run after all (a system that
  // folds more case than the names do).
  std::string another(const std::string& name);

 private:
  // The digest of a name's key: names of one key could be one file.
  static std::uint64_t key(std::string_view name);
  bool taken(const std::string& name) const;

  // Keys of the inputs' stems, with how many inputs have each, and of the
  // names given, by their digests: a digest that two keys share can only
  // make a name longer or one from the person, never give two results one.
  std::unordered_map<std::uint64_t, int> stems_;
  std::unordered_set<std::uint64_t> used_;
};

// The results of a run so far, to tell a result sent again: one with the
// same answers in all 31 lines, or with the same Message-ID.
class SeenResults {
 public:
  // The report of the first earlier result with the answers of `digest`
  // (answersDigest) or with `messageId` (when not empty), valid until the
  // next add; none when there is none.
  std::optional<std::string_view> earlier(std::uint64_t digest, std::string_view messageId) const;
  // Records a result and the report that holds it.
  void add(std::uint64_t digest, std::string_view messageId, std::string_view report);

 private:
  // The reports one after another, and where each ends: a run of many
  // thousand results keeps a few dozen bytes of each.
  std::string reports_;
  std::vector<std::uint32_t> ends_;
  std::unordered_map<std::uint64_t, std::uint32_t> byAnswers_;  // the first result of each, by its number
  std::unordered_map<std::uint64_t, std::uint32_t> byMessageId_;
};

}  // namespace kav3
