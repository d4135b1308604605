/*
 * Turns an input that arrives in pieces into results for a sink. InputReader holds back the first
 * bytes until it can tell an mbox, which it passes on to be split into messages, from a single
 * file, which it collects in head_. Callers feed the pieces in order and then call finish once, as
 * a single file reaches the sink only there. readResult then looks for the layout in the data, or
 * in the text parts if the data is a message.
 */
#include "publisher/input.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "publisher/mime.h"

namespace kav3 {
namespace {

// Bytes that tell an mbox from anything else.
constexpr std::size_t kDecidingBytes = 5;

void take(FoundResult& result, ExtractedLayout&& found) {
  result.kind = found.kind;
  result.problem = found.problem;
  result.layout = std::move(found.layout);
}

}  // namespace

FoundResult readResult(std::string_view data, int number) {
  FoundResult result;
  result.message = number;
  if (!looksLikeMessage(data)) {
    // A whole file may be a save file; the text of a message never is one.
    take(result, number == 0 ? extractLayout(data) : extractMailLayout(data));
    return result;
  }
  MailMessage message = readMessage(data);
  result.date = std::move(message.date);
  result.messageId = std::move(message.messageId);
  result.from = std::move(message.from);
  bool found = false;
  bool htmlUnread = false;
  // Plain text parts come first; the HTML ones are tried only if no plain part held a layout, so
  // two forms of one mail are not compared with each other.
  for (const bool html : {false, true}) {
    for (const TextPart& part : message.texts) {
      if (part.html != html) continue;
      const std::optional<std::string> text = decodeText(part);
      if (!text) {
        htmlUnread = true;
        continue;
      }
      ExtractedLayout layout = extractMailLayout(*text);
      // Skipped before the charset is looked at: an unreadable charset matters only in a part that
      // holds a layout.
      if (layout.kind != InputKind::MailBody) continue;
      // HTML is judged by its own bytes: a reference such as "&#7877;"
      // reads the same in any charset.
      if (!readableCharset(part.charset, part.html ? decodeBody(part) : *text)) {
        result.kind = InputKind::MailBody;
        result.unreadableCharset = part.charset;
        return result;
      }
      if (!found) {
        take(result, std::move(layout));
        found = true;
      } else if (layout.problem != LayoutProblem::None || layout.layout != result.layout) {
        result.problem = LayoutProblem::TwoResults;
      }
      if (result.problem != LayoutProblem::None) {
        result.layout.clear();
        return result;
      }
    }
    if (found) return result;
  }
  result.kind = data.find('\0') == std::string_view::npos ? InputKind::Foreign : InputKind::Binary;
  // The kind stays Foreign or Binary here; the problem adds that a layout may stand in HTML that
  // was not read.
  if (htmlUnread) result.problem = LayoutProblem::HtmlUnread;
  return result;
}

InputReader::InputReader(Sink sink)
    : sink_([sink = std::move(sink)](std::string_view data, int number, bool cut) {
        FoundResult found = readResult(data, number);
        found.cut = cut;
        sink(std::move(found));
      }) {}

InputReader::InputReader(PartSink sink) : sink_(std::move(sink)) {}

bool InputReader::feed(std::string_view piece) {
  if (!decided_) {
    const std::size_t need = std::min(kDecidingBytes - head_.size(), piece.size());
    head_.append(piece.substr(0, need));
    piece.remove_prefix(need);
    // An input that ends before 5 bytes stays undecided, and finish treats it as a single file.
    if (head_.size() < kDecidingBytes) return true;
    decided_ = true;
    if (looksLikeMbox(head_)) {
      mbox_.emplace(kMaxMessageBytes, sink_);
      mbox_->feed(head_);
      head_.clear();
    }
  }
  if (mbox_) {
    mbox_->feed(piece);
    return true;
  }
  // head_ never grows beyond kMaxMessageBytes, so this cannot wrap. A piece that fills the room
  // exactly is not a cut; one byte more is, and feed then returns false.
  const std::size_t room = kMaxMessageBytes - head_.size();
  head_.append(piece.substr(0, room));
  cut_ = cut_ || piece.size() > room;
  return !cut_;
}

void InputReader::finish() {
  if (mbox_) {
    mbox_->finish();
    return;
  }
  // Runs for an input of no bytes too, so a single file gives the sink one call.
  sink_(head_, 0, cut_);
  head_.clear();
}

}  // namespace kav3
