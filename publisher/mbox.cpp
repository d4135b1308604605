/*
 * Cuts an mbox stream into messages while holding at most one message and one unfinished line.
 * feed() first completes the line left by the last piece, then scans whole lines; complete
 * messages go to the sink when the next "From " line comes. finish() must follow the last feed(),
 * or the last message is not delivered.
 */
#include "publisher/mbox.h"

#include <algorithm>

namespace kav3 {
namespace {

constexpr std::string_view kFromLine = "From ";

}  // namespace

bool looksLikeMbox(std::string_view data) { return data.starts_with(kFromLine); }

void MboxSplitter::feed(std::string_view piece) {
  // The rest of a line begun in the last piece.
  if (!partial_.empty() || partialOverlong_) {
    const std::size_t end = piece.find('\n');
    const std::size_t take = end == std::string_view::npos ? piece.size() : end + 1;
    // Bytes past the limit plus five are dropped but remembered as overlong; the test before the
    // subtraction keeps it from wrapping below zero.
    const std::size_t room = max_ + kFromLine.size() > partial_.size() ? max_ + kFromLine.size() - partial_.size() : 0;
    partial_.append(piece.substr(0, std::min(take, room)));
    partialOverlong_ = partialOverlong_ || take > room;
    piece.remove_prefix(take);
    if (end == std::string_view::npos) return;
    line(partial_, partialOverlong_);
    partial_.clear();
    partialOverlong_ = false;
  }
  // Whole lines: the plain ones are kept in runs, a line that begins a
  // message or may be escaped alone.
  std::size_t run = 0;
  std::size_t at = 0;
  while (at < piece.size()) {
    const std::size_t end = piece.find('\n', at);
    if (end == std::string_view::npos) break;
    const std::string_view whole = piece.substr(at, end + 1 - at);
    if (whole.starts_with(kFromLine) || whole.front() == '>') {
      // The run goes first, since line() may flush the message it belongs to.
      keep(piece.substr(run, at - run));
      line(whole, false);
      run = end + 1;
    }
    at = end + 1;
  }
  keep(piece.substr(run, at - run));
  const std::string_view rest = piece.substr(at);
  partial_.assign(rest.substr(0, max_ + kFromLine.size()));
  partialOverlong_ = rest.size() > partial_.size();
}

void MboxSplitter::finish() {
  if (!partial_.empty() || partialOverlong_) line(partial_, partialOverlong_);
  partial_.clear();
  partialOverlong_ = false;
  flush();
}

void MboxSplitter::line(std::string_view line, bool overlong) {
  if (line.starts_with(kFromLine)) {
    flush();
    inMessage_ = true;
    return;
  }
  const std::size_t quotes = std::min(line.find_first_not_of('>'), line.size());
  if (quotes > 0 && line.substr(quotes).starts_with(kFromLine)) line.remove_prefix(1);
  if (overlong) cut_ = true;
  keep(line);
}

void MboxSplitter::keep(std::string_view lines) {
  if (!inMessage_ || lines.empty()) return;
  if (message_.size() + lines.size() > max_) cut_ = true;
  // A run that does not fit is left out whole: with a limit of 1000 and 990 bytes held, 20 more
  // set cut_. Later short lines are then refused too, so no gap arises.
  if (!cut_) message_.append(lines);
}

void MboxSplitter::flush() {
  if (inMessage_) sink_(message_, ++number_, cut_);
  message_.clear();
  inMessage_ = false;
  cut_ = false;
}

}  // namespace kav3
