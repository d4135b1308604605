// Text conversions of the Windows side, kept free of Windows headers so that
// they are tested on every platform: UTF-8 <-> UTF-16, CR LF line ends, the
// quoting of a command-line argument, and the console stream buffers that
// turn the wide-character console into the UTF-8 streams the program uses.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace kav3 {

// Invalid input (a stray byte, a lone surrogate) becomes U+FFFD; nothing is
// dropped silently.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Every LF that is not already part of a CR LF becomes CR LF, as the Windows
// runtime writes text files.
std::string withCrLf(std::string_view text);

// `arg` quoted so that the runtime's command-line parser of the started
// program gives back exactly `arg` as one argument, whatever it contains.
std::string quoteWindowsArgument(std::string_view arg);

// Reads UTF-16 chunks from a console (as ReadConsoleW gives them: lines ending
// in CR LF) and delivers UTF-8 with LF line ends. A Ctrl+Z in a line ends the
// input there, as the console convention for end of input wants. `read`
// returns nullopt at end of input or on an error.
class ConsoleInputBuf final : public std::streambuf {
 public:
  using Reader = std::function<std::optional<std::u16string>()>;
  explicit ConsoleInputBuf(Reader read) : read_(std::move(read)) {}

 protected:
  int_type underflow() override;

 private:
  Reader read_;
  std::string buffer_;
  std::u16string pending_;  // a high surrogate whose partner comes in the next chunk
  bool pendingCr_ = false;  // a CR at the end of the last chunk
  bool ended_ = false;
};

// Collects UTF-8 output and hands it to a console as UTF-16 (WriteConsoleW)
// on flush; a character split between two writes is held until it is whole.
// `write` returns false when the console refused the text.
class ConsoleOutputBuf final : public std::streambuf {
 public:
  using Writer = std::function<bool(std::u16string_view)>;
  explicit ConsoleOutputBuf(Writer write) : write_(std::move(write)) {}
  ~ConsoleOutputBuf() override;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool flushComplete();

  static constexpr std::size_t kFlushAt = 4096;
  Writer write_;
  std::string buffer_;
};

}  // namespace kav3
