// The lines of a text held in memory, one at a time: a save file, a mail.
#pragma once

#include <cstddef>
#include <string_view>

namespace kav3 {

// Where the first LF or CR of `text` stands, or the first `stop` byte; its
// size when there is none.
inline std::size_t lineEndIn(std::string_view text, char stop = '\n') {
  std::size_t i = 0;
  while (i < text.size() && text[i] != '\n' && text[i] != '\r' && text[i] != stop) ++i;
  return i;
}

// Lines ended by LF, CR LF, CR or the end of the text. A copy remembers its
// place, so lines can be looked ahead.
class LineCursor {
 public:
  explicit LineCursor(std::string_view data, std::size_t offset = 0) : data_(data), pos_(offset) {}

  // The next line, without its line end; false at the end of the text.
  bool next(std::string_view& line) {
    if (pos_ >= data_.size()) return false;
    const std::string_view rest = data_.substr(pos_);
    line = rest.substr(0, lineEndIn(rest));
    pos_ += line.size();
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
