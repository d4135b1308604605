// The lines of a text held in memory, one at a time: a save file, a mail.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kav3 {

// Where the first LF or CR of `text` stands, or the first `stop` byte; its
// size when there is none. Eight bytes a step, with the bit trick that marks
// the zero bytes of a word (exact for the first of them): lines are tens of
// bytes long, too short for a library search to make up for its start, of
// which a line needs two.
inline std::size_t lineEndIn(std::string_view text, char stop = '\n') {
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101U;
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    const auto zeroBytes = [&](std::uint64_t v) { return (v - kOnes) & ~v & kHighBits; };
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, sizeof word);
      const std::uint64_t ends = zeroBytes(word ^ ('\n' * kOnes)) | zeroBytes(word ^ ('\r' * kOnes)) |
                                 zeroBytes(word ^ (static_cast<unsigned char>(stop) * kOnes));
      if (ends != 0) return i + static_cast<std::size_t>(std::countr_zero(ends)) / 8;
    }
  }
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
