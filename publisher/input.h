// What one input of the publisher's tool holds, told by its content alone:
// a save file, a saved mail body, a raw mail message (MIME), or an mbox of
// any number of messages, each one result. Fed in pieces, so an mbox of
// any size is read in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "publisher/extract.h"
#include "publisher/mbox.h"

namespace kav3 {

// The most that is read of one message (or of an input that is not an
// mbox): a result's mail takes some 20 KB, and a mail program puts its text
// before any attachment. The rest of a longer message is not read.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{4} << 20;

// One result found in an input, or the reason there is none.
struct FoundResult {
  int message = 0;  // the message's number in an mbox, from 1; 0 for any other input
  InputKind kind = InputKind::Foreign;
  LayoutProblem problem = LayoutProblem::None;
  // The text's charset when it cannot be read as UTF-8; empty otherwise.
  std::string unreadableCharset;
  bool cut = false;  // the message was longer than kMaxMessageBytes
  // The layout rebuilt by extractLayout, to load with loadSheet.
  std::string layout;
  // The mail's Date, Message-ID and From headers; empty when there are none.
  std::string date;
  std::string messageId;
  std::string from;

  // Whether the answers can be loaded.
  bool usable() const {
    return (kind == InputKind::SaveFile || kind == InputKind::MailBody) && problem == LayoutProblem::None &&
           unreadableCharset.empty();
  }
};

class InputReader {
 public:
  using Sink = std::function<void(FoundResult&&)>;
  // Each message of an mbox (numbered from 1) or the whole of any other
  // input (0), its bytes valid during the call; `cut` when only its first
  // kMaxMessageBytes are given. readResult finds its result.
  using PartSink = std::function<void(std::string_view data, int number, bool cut)>;
  // Hands over what readResult finds in each part.
  explicit InputReader(Sink sink);
  explicit InputReader(PartSink sink);

  // The next piece of the input; false when the rest is not needed.
  bool feed(std::string_view piece);
  // The end of the input: every result not yet handed over.
  void finish();

 private:
  std::optional<MboxSplitter> mbox_;
  std::string head_;  // an input that is not an mbox, up to kMaxMessageBytes
  bool cut_ = false;
  bool decided_ = false;
  PartSink sink_;
};

// The result in one message (number > 0) or in a whole input that is not
// an mbox (number 0). In a message, the plain texts are read (every one, so
// that a second result is found: attached messages included); its HTML
// texts only when no plain text holds a result.
FoundResult readResult(std::string_view data, int number);

}  // namespace kav3
