#include "publisher/mbox.h"

#include <algorithm>

namespace kav3 {
namespace {

constexpr std::string_view kFromLine = "From ";

}  // namespace

bool looksLikeMbox(std::string_view data) { return data.starts_with(kFromLine); }

void MboxSplitter::feed(std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t end = piece.find('\n');
    const std::size_t take = end == std::string_view::npos ? piece.size() : end + 1;
    const std::string_view chunk = piece.substr(0, take);
    piece.remove_prefix(take);
    if (partial_.empty() && !partialOverlong_ && end != std::string_view::npos) {
      line(chunk, false);
      continue;
    }
    // A line that goes on in the next piece: only what a message can hold
    // of it is kept.
    const std::size_t room = max_ + kFromLine.size() > partial_.size() ? max_ + kFromLine.size() - partial_.size() : 0;
    partial_.append(chunk.substr(0, room));
    partialOverlong_ = partialOverlong_ || chunk.size() > room;
    if (end != std::string_view::npos) {
      line(partial_, partialOverlong_);
      partial_.clear();
      partialOverlong_ = false;
    }
  }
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
  if (!inMessage_) return;
  const std::size_t quotes = std::min(line.find_first_not_of('>'), line.size());
  if (quotes > 0 && line.substr(quotes).starts_with(kFromLine)) line.remove_prefix(1);
  if (overlong || message_.size() + line.size() > max_) {
    cut_ = true;
    return;
  }
  if (!cut_) message_.append(line);
}

void MboxSplitter::flush() {
  if (inMessage_) sink_(message_, ++number_, cut_);
  message_.clear();
  inMessage_ = false;
  cut_ = false;
}

}  // namespace kav3
