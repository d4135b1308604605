// The lines of a text held in memory, one at a time: a save file, a mail.
#pragma once

#include <cstddef>
#include <string_view>

namespace kav3 {

// Lines ended by LF, CR LF, CR or the end of the text. A copy remembers its
// place, so lines can be looked ahead.
class LineCursor {
 public:
  explicit LineCursor(std::string_view data, std::size_t offset = 0) : data_(data), pos_(offset) {}

  // The next line, without its line end; false at the end of the text.
  bool next(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    // Two searches for one byte each (memchr, many bytes a step) rather than
    // one loop over the bytes: lines are tens to hundreds of bytes long.
    // find_first_of would search its set once per byte.
    std::string_view rest = data_.substr(pos_);
    rest = rest.substr(0, rest.find('\n'));
    rest = rest.substr(0, rest.find('\r'));
    line = rest;
    pos_ += rest.size();
    if (pos_ < data_.size() && data_[pos_++] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    return true;
  }

  bool atEnd() const { return pos_ >= data_.size(); }

  // Where the next line starts.
  std::size_t offset() const { return pos_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

}  // namespace kav3
