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
//   Văn An" gives "Nguyen-Van-An"), "ket-qua" when nothing is left, and
//   "-2", "-3" ... added where a name is taken.
// - "index" is never given: the overview page of the run takes it.
// Names are compared as Windows and macOS compare them, without regard to
// ASCII case.
#pragma once

#include <cstddef>
#include <set>
#include <span>
#include <string>
#include <string_view>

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

class ReportNames {
 public:
  // `inputs`: every input of the run, whose file stems are thus known
  // before any is read.
  explicit ReportNames(std::span<const std::string_view> inputs);

  // The name of the next result: from `path`'s file stem when `single`
  // (the input is not an mbox) and that stem is unique, else from `person`.
  std::string next(std::string_view path, bool single, std::string_view person);

  // A name from `person` alone, for when the name given turned out to be
  // taken by a file of this run after all (a system that folds more case).
  std::string fromPerson(std::string_view person);

 private:
  static std::string key(std::string_view name);
  bool taken(const std::string& name) const;

  std::set<std::string> uniqueStems_;  // keys of stems that one input alone has
  std::set<std::string> reserved_;     // keys of every unique stem, kept for its input
  std::set<std::string> used_;         // keys of the names given
};

}  // namespace kav3
