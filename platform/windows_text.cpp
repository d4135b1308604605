/*
 * Converts text one character at a time through the shared UTF-8 decoder and encoder, with
 * surrogate pairs split and joined by hand. The two console buffers build on these conversions and
 * keep state between calls. Input holds back a trailing CR or high surrogate until the next chunk
 * shows what follows; output holds back the bytes of an unfinished character until a later write
 * completes it or the destructor sends them.
 */
#include "platform/windows_text.h"

#include <algorithm>

#include "common/utf8.h"

namespace kav3 {
namespace {

// U+1F600 leaves 0xF600 after the subtraction: its top bits 0x3D give 0xD83D, its low ten bits
// 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const utf8::Decoded d = utf8::decode(text);
    appendUtf16(out, d.character);
    // The loop ends only because d.length is at least 1, for invalid bytes too.
    text.remove_prefix(d.length);
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  // Three bytes per unit is the upper bound: a surrogate pair takes four bytes for its two units.
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t c = utf16[i];
    if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      utf8::append(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      utf8::append(out, utf8::kReplacementCharacter);
    } else {
      utf8::append(out, c);
    }
  }
  return out;
}

std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks back in the input, not in the output: "\n\n" becomes two CR LF pairs, while an
    // existing CR LF stays as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// For a\"b the one backslash before the quote becomes 1 * 2 + 1 = 3, while in a\b it is copied
// unchanged. An empty argument gives a pair of quotes, so it is not lost.
std::string quoteWindowsArgument(std::string_view arg) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each must be doubled, and
    // the quote itself escaped.
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  // The closing quote follows: trailing backslashes must not escape it.
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

ConsoleInputBuf::int_type ConsoleInputBuf::underflow() {
  // A chunk may yield nothing to deliver, such as a lone CR that is held back. The loop then reads
  // on, since returning would need a character or a false end of input.
  while (gptr() == egptr()) {
    if (ended_) return traits_type::eof();
    std::optional<std::u16string> chunk = read_();
    std::u16string text;
    if (pendingCr_) {
      // The held CR is dropped only if an LF follows; otherwise, also at the end of input, it is
      // delivered.
      if (!chunk || chunk->empty() || chunk->front() != u'\n') text += u'\r';
      pendingCr_ = false;
    }
    text += pending_;
    pending_.clear();
    if (!chunk) {
      ended_ = true;
    } else {
      text += *chunk;
    }
    if (const auto z = text.find(u'\x1A'); z != std::u16string::npos) {
      text.resize(z);
      ended_ = true;
    }
    // Once the input has ended no partner can come, so the surrogate stays in the text and becomes
    // U+FFFD.
    if (!ended_ && !text.empty() && isHighSurrogate(text.back())) {
      pending_ = text.back();
      text.pop_back();
    }
    if (!ended_ && !text.empty() && text.back() == u'\r') {
      pendingCr_ = true;
      text.pop_back();
    }
    std::u16string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) lines += text[i];
    }
    // The get area points into this member, so it must stay unchanged until the next refill.
    buffer_ = utf16ToUtf8(lines);
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
  }
  return traits_type::to_int_type(*gptr());
}

ConsoleOutputBuf::~ConsoleOutputBuf() {
  flushComplete();
  // What is left here is an unfinished character; it is sent anyway and shows as a replacement
  // character.
  if (!buffer_.empty()) write_(utf8ToUtf16(buffer_));
}

bool ConsoleOutputBuf::flushComplete() {
  // Hold back a character whose last bytes have not been written yet.
  std::size_t end = buffer_.size();
  // Three bytes back are enough, as a UTF-8 character has at most four. With 'a', 0xE1, 0xBB the
  // search stops at 0xE1, so 'a' is written and two bytes stay.
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, buffer_.size()); ++back) {
    const std::size_t start = buffer_.size() - back;
    if (utf8::isContinuation(buffer_[start])) continue;
    if (utf8::decode(std::string_view(buffer_).substr(start)).truncated) end = start;
    break;
  }
  if (end == 0) return true;
  const bool ok = write_(utf8ToUtf16(std::string_view(buffer_).substr(0, end)));
  // Removed even if the write failed, so the same text is not sent again.
  buffer_.erase(0, end);
  return ok;
}

ConsoleOutputBuf::int_type ConsoleOutputBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  buffer_ += traits_type::to_char_type(c);
  if (buffer_.size() >= kFlushAt && !flushComplete()) return traits_type::eof();
  return c;
}

std::streamsize ConsoleOutputBuf::xsputn(const char* s, std::streamsize n) {
  buffer_.append(s, static_cast<std::size_t>(n));
  if (buffer_.size() >= kFlushAt && !flushComplete()) return 0;
  return n;
}

int ConsoleOutputBuf::sync() { return flushComplete() ? 0 : -1; }

}  // namespace kav3
