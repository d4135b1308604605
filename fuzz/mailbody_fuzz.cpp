// Finding the answers in a received mail. Any bytes: the extraction never
// fails, keeps a bounded layout and loads values in range. And a sheet made
// from the input, saved and put into a message (other lines around it, CR LF
// or LF, the answer digits wrapped as the report or a mail program breaks
// them, the version line lost) comes back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "common/utf8.h"
#include "content/sheet.h"
#include "publisher/extract.h"
#include "savefile/savefile.h"

namespace {

using namespace kav3;

void check(bool ok) {
  if (!ok) std::abort();
}

// 28 kept lines of at most 1024 bytes, the run (joined lines: less than two
// such lines), 36 rank lines.
constexpr std::size_t kMaxLayout = (28 + 2 + 36) * 1025;

void checkLoaded(const AnswerSheet& sheet) {
  for (const AnswerPair& p : sheet.statementAnswers)
    check(p.present >= 0 && p.present <= 7 && p.past >= 0 && p.past <= 7);
  for (const AnswerPair& p : sheet.aspirationRanks)
    check(p.present >= 0 && p.present <= 14 && p.past >= 0 && p.past <= 14);
  for (const AnswerPair& p : sheet.traitRanks) check(p.present >= 0 && p.present <= 28 && p.past >= 0 && p.past <= 28);
  for (const std::string& a : sheet.introAnswers) check(a.size() <= kMaxAnswerBytes);
}

AnswerSheet loadExtracted(std::string_view data, ExtractedLayout& found) {
  found = extractLayout(data);
  AnswerSheet sheet;
  std::ostringstream notes;
  if (found.kind == InputKind::SaveFile) loadSheet(data, sheet, notes, Edition::Ascii);
  if (found.kind == InputKind::MailBody) loadSheet(found.layout, sheet, notes, Edition::Ascii);
  return sheet;
}

// A sheet from the input: answers separated by NUL bytes, then one byte per
// value. Answers are made inert (so one line each) and never to look like the
// version line or a run of answer digits, which a message cannot tell apart.
AnswerSheet sheetFrom(std::string_view data) {
  AnswerSheet sheet;
  std::size_t i = 0;
  for (std::string& answer : sheet.introAnswers) {
    const std::size_t end = std::min(data.find('\0', i), data.size());
    for (char c : data.substr(i, std::min(end - i, kMaxAnswerBytes - 1))) {
      if (c != '~' && c != '`') answer += c;
    }
    // Inert, as every typed and loaded answer is.
    answer = std::string(utf8::cut(utf8::makeInert(answer), kMaxAnswerBytes - 1));
    if (!answer.empty() && answer.find_first_not_of("0123456789") == std::string::npos) answer += 'a';
    if (answer.find(kVersionDate) != std::string::npos) answer += 'x';
    i = std::min(end + 1, data.size());
  }
  auto next = [&](int high) { return i < data.size() ? static_cast<unsigned char>(data[i++]) % (high + 1) : 0; };
  for (AnswerPair& p : sheet.statementAnswers) p = {next(kScaleMax), next(kScaleMax)};
  for (AnswerPair& p : sheet.aspirationRanks) p = {next(kAspirationCount), next(kAspirationCount)};
  for (AnswerPair& p : sheet.traitRanks) p = {next(kTraitCount), next(kTraitCount)};
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  ExtractedLayout found;
  checkLoaded(loadExtracted(data, found));
  check(found.layout.size() <= kMaxLayout);
  check(found.kind == InputKind::MailBody || found.layout.empty());

  if (size < 2) return 0;
  const auto flags = static_cast<unsigned char>(data[0]);
  const int before = static_cast<unsigned char>(data[1]) % 40;
  const AnswerSheet sheet = sheetFrom(data.substr(2));
  std::string body = saveSheetText(sheet);
  std::size_t run = 0;
  for (int line = 0; line < 28; ++line) run = body.find('\n', run) + 1;
  if (flags & 1) {
    // The answer digits as the report's e-mail block wraps them.
    for (std::size_t at : {78, 157, 236}) body.insert(run + at, "\n");
  } else if ((flags & 8) && !(flags & 2)) {
    // As a mail program may break them, with its soft-break blank; found
    // only after a version line.
    for (std::size_t at = run + 76; at < run + 282; at += 78) body.insert(at, " \n");
  }
  if (flags & 2) body.erase(0, body.find('\n') + 1);  // the version line lost
  std::string message;
  for (int k = 0; k < before; ++k) message += "> dong " + std::to_string(k) + " cua thu\n";
  message += body + "\n-- \n2021 4 6\n" + std::string(data.substr(2, 64));
  if (flags & 4) {
    std::string crlf;
    for (char c : message) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    message = crlf;
  }
  const AnswerSheet loaded = loadExtracted(message, found);
  check(found.kind == InputKind::SaveFile || found.kind == InputKind::MailBody);
  check(found.problem == LayoutProblem::None);
  check(loaded == sheet);
  return 0;
}
