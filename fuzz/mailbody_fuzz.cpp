// Finding the answers in a received mail. Any bytes, read as a whole input
// (save file, mail body, MIME message or mbox, fed in pieces of any size):
// the reading never fails, keeps bounded layouts and loads values in range.
// And a sheet made from the input, saved and put into a message (other
// lines around it, CR LF or LF, the answer digits wrapped as the report or a
// mail program breaks them, the version line lost, quoted as a reply, sent
// in quoted-printable or base64, as the plain part of a multipart message,
// inside an mbox) comes back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8.h"
#include "content/sheet.h"
#include "platform/platform.h"
#include "publisher/extract.h"
#include "publisher/input.h"
#include "result_rows.h"
#include "savefile/savefile.h"

namespace {

using namespace kav3;

void checkAt(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}
// The line of a failed check is printed: clang's library here has no
// std::source_location.
#define check(ok) checkAt((ok), __LINE__)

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

std::string quotedPrintable(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  std::size_t column = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is a line break
    if (c == '\n') {
      out += "\r\n";
      column = 0;
      continue;
    }
    if (column >= 72) {
      out += "=\r\n";
      column = 0;
    }
    if (byte == '=' || byte < 0x20 || byte >= 0x7F || c == ' ') {
      out += '=';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      column += 3;
    } else {
      out += c;
      ++column;
    }
  }
  return out;
}

std::string base64(std::string_view text) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    std::uint32_t group = 0;
    const std::size_t n = std::min<std::size_t>(3, text.size() - i);
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(text[i + k]) : 0);
    }
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    if ((i / 3 + 1) % 19 == 0) out += "\r\n";
  }
  return out;
}

AnswerSheet loadExtracted(std::string_view data, ExtractedLayout& found) {
  found = extractLayout(data);
  AnswerSheet sheet;
  loadSheet(found.layout, sheet);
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
  check(found.layout.empty() || (found.problem == LayoutProblem::None &&
                                 (found.kind == InputKind::SaveFile || found.kind == InputKind::MailBody)));

  // The whole input as the tool reads it, in pieces of a size the input
  // chooses: the same results whatever the pieces.
  const std::size_t piece = size > 0 ? 1 + static_cast<unsigned char>(data[size - 1]) % 64 : 1;
  const std::vector<FoundResult> whole = test::resultsOf(data, size + 1);
  const std::vector<FoundResult> pieces = test::resultsOf(data, piece);
  check(whole.size() == pieces.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    check(whole[i].layout == pieces[i].layout && whole[i].problem == pieces[i].problem);
    check(whole[i].layout.size() <= std::max(kMaxLayout, kMaxReadBytes));
    if (whole[i].usable()) {
      AnswerSheet sheet;
      loadSheet(whole[i].layout, sheet);
      checkLoaded(sheet);
    }
  }

  if (size < 2) return 0;
  const auto flags = static_cast<unsigned char>(data[0]);
  // Lines before a body without its version line leave its answers
  // nowhere certain: that body is refused, so none are written.
  const int before = (flags & 2) ? 0 : static_cast<unsigned char>(data[1]) % 40;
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
  // A tail of the input's bytes, without digits or a "N" that could begin a
  // second result.
  std::string tail(data.substr(2, 64));
  std::erase_if(tail, [](char c) { return (c >= '0' && c <= '9') || c == 'N'; });
  message += body + "\n-- \n2021 4 6\n" + tail;
  if (flags & 4) {
    std::string crlf;
    for (char c : message) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    message = crlf;
  }
  const AnswerSheet loaded = loadExtracted(message, found);
  check(found.kind == InputKind::SaveFile || found.kind == InputKind::MailBody);
  check(found.problem == LayoutProblem::None);
  check(loaded == sheet);

  // The same body sent by a mail program: quoted as a reply, encoded, as
  // the plain part of a multipart message, in an mbox.
  std::string text = message;
  if ((flags & 16) && !(flags & 2)) {  // a lost version line is found unquoted only
    std::string quoted;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
      quoted += "> ";
      quoted.append(text, at, end - at);
      at = end;
    }
    text = "Cam on.\n" + quoted;
  }
  const bool qp = flags & 32;
  std::string mail = "From: a@example.org\r\nDate: Tue, 6 Apr 2021\r\nMIME-Version: 1.0\r\n";
  const std::string part = std::string("Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: ") +
                           (qp ? "quoted-printable" : "base64") + "\r\n\r\n" +
                           (qp ? quotedPrintable(text) : base64(text));
  if (flags & 64) {
    mail += "Content-Type: multipart/alternative; boundary=\"=b=\"\r\n\r\n--=b=\r\n" + part +
            "\r\n--=b=\r\nContent-Type: text/html\r\n\r\n<p>x</p>\r\n--=b=--\r\n";
  } else {
    mail += part;
  }
  // In an mbox, a line that begins with "From " (after any ">") gets one
  // ">" more.
  std::string escaped;
  for (std::size_t at = 0; at < mail.size();) {
    const std::size_t end = std::min(mail.find('\n', at), mail.size() - 1) + 1;
    const std::size_t marks = std::min(mail.find_first_not_of('>', at), end) - at;
    if (mail.compare(at + marks, 5, "From ") == 0) escaped += '>';
    escaped.append(mail, at, end - at);
    at = end;
  }
  const std::string mbox = "From a@example.org Tue Apr  6 00:00:00 2021\n" + escaped + "\nFrom b Tue\n" + escaped;
  const std::vector<FoundResult> results =
      test::resultsOf(flags & 128 ? std::string_view(mbox) : std::string_view(mail), piece);
  check(results.size() == (flags & 128 ? 2u : 1u));
  for (const FoundResult& r : results) {
    check(r.usable());
    AnswerSheet fromMail;
    loadSheet(r.layout, fromMail);
    check(fromMail == sheet);
  }
  return 0;
}
