// Any bytes as a save file: the loader never crashes, keeps every answer
// within its bounds and inert, and what it loaded saves and loads back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "content/sheet.h"
#include "savefile/savefile.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

template <std::size_t N>
void checkRange(const std::array<kav3::AnswerPair, N>& pairs, int high) {
  for (const auto& p : pairs) check(p.present >= 0 && p.present <= high && p.past >= 0 && p.past <= high);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kav3;
  AnswerSheet sheet;
  const std::vector<LoadCorrection> corrections =
      loadSheet(std::string_view(reinterpret_cast<const char*>(data), size), sheet);

  for (const std::string& answer : sheet.introAnswers) {
    check(answer.size() <= kMaxAnswerBytes);
    check(utf8::makeInert(answer) == answer);  // so no line end either
  }
  checkRange(sheet.statementAnswers, kScaleMax);
  checkRange(sheet.aspirationRanks, kAspirationCount);
  checkRange(sheet.traitRanks, kTraitCount);
  // Each correction is told in one inert line.
  for (const LoadCorrection& correction : corrections) {
    std::string notice = loadNotice(correction, Edition::Diacritics);
    check(!notice.empty() && notice.back() == '\n');
    notice.pop_back();
    check(utf8::makeInert(notice) == notice);
  }

  // The markup toggles are not written, so compare against a sheet without them.
  AnswerSheet expected = sheet;
  for (std::string& answer : expected.introAnswers) std::erase_if(answer, [](char c) { return c == '~' || c == '`'; });
  AnswerSheet reloaded;
  check(loadSheet(saveSheetText(sheet), reloaded).empty());
  check(reloaded == expected);
  return 0;
}
