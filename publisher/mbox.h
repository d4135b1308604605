// An mbox file: messages one after another, each begun by a line "From "
// (the envelope line, which is not part of the message). A line of a
// message that began with "From " was written as ">From ", and one that
// began with ">From " as ">>From " (the mboxrd rule); one ">" is taken off
// again. Fed in pieces, so a file of any size is read in bounded memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kav3 {

// Whether `data`, the start of a file, is an mbox.
bool looksLikeMbox(std::string_view data);

class MboxSplitter {
 public:
  // Receives each message in order, numbered from 1; `cut` when it was
  // longer than the limit and only its first bytes are given.
  using Sink = std::function<void(std::string_view message, int number, bool cut)>;

  MboxSplitter(std::size_t maxMessageBytes, Sink sink) : max_(maxMessageBytes), sink_(std::move(sink)) {}

  // The next piece of the file.
  void feed(std::string_view piece);
  // The end of the file: hands over the last message.
  void finish();

 private:
  void line(std::string_view line, bool overlong);
  // Appends whole lines of the current message while it has room.
  void keep(std::string_view lines);
  void flush();

  std::size_t max_;
  Sink sink_;
  std::string partial_;  // the start of a line not yet ended
  bool partialOverlong_ = false;
  std::string message_;
  bool inMessage_ = false;
  bool cut_ = false;
  int number_ = 0;
};

}  // namespace kav3
