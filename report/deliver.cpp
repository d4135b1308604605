#include "report/deliver.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/format.h"
#include "common/utf8.h"
#include "report/documents.h"
#include "report/literals.h"
#include "savefile/save_store.h"
#include "savefile/savefile.h"
#include "settings.h"

namespace kav3 {
namespace {

// RFC 6068 asks for CR LF line breaks in a mailto body; the decoded body is
// then the save file as Windows writes it, which the save-file reader takes.
constexpr std::string_view kLineEnd = "%0D%0A";

// Bytes that may stand unencoded in a mailto header value (RFC 6068): "/"
// and "?" may not. Nor is "+", although the RFC allows it: some mail
// handlers decode it as a space, which would turn a phone number "+84 ..."
// into " 84 ...".
bool keepsInMail(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-._~!$'()*,;:@").find(static_cast<char>(c)) != std::string_view::npos;
}

void appendEncodedByte(std::string& out, unsigned char c) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  if (keepsInMail(c)) {
    out += static_cast<char>(c);
  } else {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xf];
  }
}

// An encoded answer with the places where it may be cut: after every whole
// character, so that no escape and no UTF-8 sequence is split.
struct EncodedAnswer {
  std::string text;
  std::vector<std::size_t> cuts;  // end offsets of the characters, ascending
  std::size_t kept = 0;           // characters that stay in the body

  std::size_t length() const { return kept == 0 ? 0 : cuts[kept - 1]; }
};

// The answer is encoded in its inert form: whatever the sheet holds, no
// control character and no ill-formed byte reaches the mail program.
EncodedAnswer encodeAnswer(std::string_view answer) {
  EncodedAnswer e;
  const std::string inert = utf8::makeInert(answer);
  for (std::string_view rest = inert; !rest.empty();) {
    const std::size_t n = utf8::decode(rest).length;
    for (char c : rest.substr(0, n)) appendEncodedByte(e.text, static_cast<unsigned char>(c));
    e.cuts.push_back(e.text.size());
    rest.remove_prefix(n);
  }
  e.kept = e.cuts.size();
  return e;
}

std::string encode(std::string_view text) { return encodeAnswer(text).text; }

void appendRanks(std::string& out, std::span<const AnswerPair> ranks) {
  for (const AnswerPair& r : ranks) {
    out += "%20" + std::to_string(r.present) + "%20" + std::to_string(r.past);
  }
}

bool writeFile(Platform& platform, std::string_view name, const std::string& data) {
  return platform.writeFileAtomic(std::string(name), data);
}

}  // namespace

std::string reportFileName(OutputFormat format) { return std::string(kReportBaseName).append(reportSuffix(format)); }

std::string mailBody(const AnswerSheet& sheet, bool& shortened) {
  std::array<EncodedAnswer, kIntroCount> answers;
  for (std::size_t i = 0; i < answers.size(); ++i) answers[i] = encodeAnswer(sheet.introAnswers[i]);

  std::string tail;  // everything after the intro answers
  for (const AnswerPair& s : sheet.statementAnswers) {
    tail += std::to_string(s.present);
    tail += std::to_string(s.past);
  }
  tail += kLineEnd;
  appendRanks(tail, sheet.aspirationRanks);
  tail += kLineEnd;
  appendRanks(tail, sheet.traitRanks);

  const std::string head = encode(kVersionDate) + std::string(kLineEnd);
  const std::size_t fixed = head.size() + tail.size() + kIntroCount * kLineEnd.size();
  // The fixed pieces take at most kMailFixedAtMost, far below the capacity,
  // so the budget is never negative.
  const std::size_t budget = kMailBodyCapacity - fixed;

  std::size_t total = 0;
  for (const auto& a : answers) total += a.length();
  shortened = total > budget;
  // Drop the last whole character of the currently longest answer until the
  // answers fit; short answers thus stay whole as long as possible.
  while (total > budget) {
    EncodedAnswer* longest = &answers[0];
    for (auto& a : answers) {
      if (a.length() > longest->length()) longest = &a;
    }
    const std::size_t before = longest->length();
    --longest->kept;
    total -= before - longest->length();
  }

  std::string body = head;
  body.reserve(kMailBodyCapacity);
  for (const auto& a : answers) {
    body.append(a.text, 0, a.length());
    body += kLineEnd;
  }
  body += tail;
  return body;
}

std::string mailAddress(const AnswerSheet& sheet, std::ostream& console, Edition edition) {
  bool shortened = false;
  const std::string body = mailBody(sheet, shortened);
  if (shortened) console << kMailShortened(edition);
  return "mailto:" + std::string(settings::kResultsRecipient) +
         "?subject=Ket%20qua%20KAV3%20(Vui%20long%20gui%20cho%20chung%20toi%20thu%20nay!)&body=" + body;
}

void deliverResults(const AnswerSheet& sheet, Platform& platform, SaveStore& store, std::ostream& console,
                    Edition edition) {
  auto say = [&](const Text& text) { console << text(edition); };
  // A path or an address on a line of its own, so no terminal cuts it.
  auto showAlone = [&](std::string_view what) { console << "  " << what << "\n"; };
  say(kResultsAnnounced);

  const Results results = computeResults(sheet);
  const std::string textFile = reportFileName(OutputFormat::Text);
  const std::string htmlFile = reportFileName(OutputFormat::Html);
  const bool textWritten = writeFile(platform, textFile, textReport(results, sheet, edition));
  say(textWritten ? kTextReportWritten : kTextReportFailed);

  if (!writeFile(platform, htmlFile, htmlReport(results, sheet, edition))) {
    // Without the HTML file no viewer is started, not even for kav3.txt.
    say(kHtmlReportFailed);
  } else {
    say(kHtmlReportWritten);
    if (platform.openDocument(htmlFile)) {
      say(kBrowserStarted);
    } else {
      say(kBrowserFailed);
      say(kOpenReportYourself);
      showAlone(platform.absolutePath(htmlFile));
      say(platform.openDocument(textFile) ? kViewerStarted : kViewerFailed);
    }
  }

  const SaveOutcome outcome = store.save(sheet);
  console << backupNotices(outcome.backups, store.command(), edition);
  const bool saved = outcome.saved;
  console << fill((saved ? kFinalSaveWritten : kFinalSaveFailed)(edition), {kSaveFileName});

  if (platform.openDocument(mailAddress(sheet, console, edition))) {
    console << fill(kMailComposed(edition), {settings::kResultsRecipient});
  } else {
    say(kMailFailed);
    // Only a file that holds these very answers is named: after a failed
    // save kav3.sav may hold older ones, and kav3.txt has them in its
    // e-mail block.
    if (saved || textWritten) {
      say(kSendYourself);
      showAlone(settings::kResultsRecipient);
      showAlone(platform.absolutePath(saved ? std::string(kSaveFileName) : textFile));
    } else {
      say(kNoFileHoldsAnswers);
    }
  }
}

}  // namespace kav3
