// Arbitrary answers through the mail body and the HTML report: the body stays
// within its capacity, carries no raw character that would end or break the
// address (nor a "+" that a handler may read as a space), decodes to the save
// file with CR LF line ends when nothing was shortened, and text the user
// typed never becomes markup (not even "~" or "`").
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "common/utf8.h"
#include "content/sheet.h"
#include "report/deliver.h"
#include "report/report.h"
#include "savefile/savefile.h"
#include "writer/writer.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

// The body with its escapes undone; the caller has checked every escape.
std::string decode(std::string_view body) {
  std::string out;
  for (std::size_t k = 0; k < body.size(); ++k) {
    if (body[k] == '%') {
      out += static_cast<char>(hexValue(body[k + 1]) * 16 + hexValue(body[k + 2]));
      k += 2;
    } else {
      out += body[k];
    }
  }
  return out;
}

// The save file as the mail carries it: CR LF line ends, none at the end.
std::string mailedSaveFile(const kav3::AnswerSheet& sheet) {
  std::string out;
  for (char c : kav3::saveSheetText(sheet)) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out.substr(0, out.size() - 2);
}

// The input: the intro answers separated by NUL bytes, then one byte per
// value for the statements and ranks (any value, in range or not).
kav3::AnswerSheet sheetFrom(std::string_view data) {
  using namespace kav3;
  AnswerSheet sheet;
  std::size_t i = 0;
  for (std::string& answer : sheet.introAnswers) {
    const std::size_t end = std::min(data.find('\0', i), data.size());
    answer = std::string(data.substr(i, std::min(end - i, kMaxAnswerBytes)));
    i = std::min(end + 1, data.size());
  }
  auto next = [&](int high) {
    const int v = i < data.size() ? static_cast<unsigned char>(data[i++]) % (high + 1) : 0;
    return v;
  };
  for (AnswerPair& p : sheet.statementAnswers) p = {next(kScaleMax), next(kScaleMax)};
  for (AnswerPair& p : sheet.aspirationRanks) p = {next(kAspirationCount), next(kAspirationCount)};
  for (AnswerPair& p : sheet.traitRanks) p = {next(kTraitCount), next(kTraitCount)};
  return sheet;
}

// Removes the toggles that "~" and "`" stand for; whatever markup is left
// came from somewhere else.
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kav3;
  const AnswerSheet sheet = sheetFrom(std::string_view(reinterpret_cast<const char*>(data), size));

  bool shortened = false;
  const std::string body = mailBody(sheet, shortened);
  check(body.size() <= kMailBodyCapacity);
  for (std::size_t k = 0; k < body.size(); ++k) {
    const char c = body[k];
    check(c > ' ' && c < 127 && c != '<' && c != '>' && c != '#' && c != '"' && c != '&' && c != '+' && c != '/' &&
          c != '?');
    if (c == '%') check(k + 2 < body.size() && isHex(body[k + 1]) && isHex(body[k + 2]));
  }
  // The save file drops the markup characters "~" and "`" that the body
  // keeps, and the body carries the inert form of an answer, as typed and
  // loaded answers are; other answers must match.
  bool comparable = true;
  for (const std::string& answer : sheet.introAnswers) {
    comparable = comparable && answer.find_first_of("~`") == std::string::npos && utf8::makeInert(answer) == answer;
  }
  if (!shortened && comparable) check(decode(body) == mailedSaveFile(sheet));

  for (const std::string& answer : sheet.introAnswers) {
    std::ostringstream html;
    const auto writer = makeWriter(OutputFormat::Html, html, Edition::Ascii);
    writer->writeUserText(answer);
    check(html.str().find_first_of("<>") == std::string::npos);
  }

  std::ostringstream report;
  const auto writer = makeWriter(OutputFormat::Html, report, Edition::Ascii);
  writeReport(*writer, computeResults(sheet), sheet);
  check(!report.str().empty());
  return 0;
}
