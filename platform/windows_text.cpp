#include "platform/windows_text.h"

#include <algorithm>

namespace kav3 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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

// Decodes one UTF-8 character at `s[i]`; returns its length, or 0 when the
// bytes there are not a complete, valid character. `incomplete` tells a valid
// beginning cut off by the end of `s` from an invalid sequence.
std::size_t decodeUtf8(std::string_view s, std::size_t i, char32_t& cp, bool& incomplete) {
  incomplete = false;
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t len;
  char32_t min;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2, min = 0x80, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3, min = 0x800, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    if (i + k >= s.size()) {
      incomplete = true;
      return 0;
    }
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    bool incomplete = false;
    const std::size_t len = decodeUtf8(utf8, i, cp, incomplete);
    appendUtf16(out, len == 0 ? kReplacement : cp);
    i += len == 0 ? 1 : len;
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size() * 3);
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char16_t c = utf16[i];
    if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
      appendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00));
      ++i;
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::string withCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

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
  while (gptr() == egptr()) {
    if (ended_) return traits_type::eof();
    std::optional<std::u16string> chunk = read_();
    std::u16string text;
    if (pendingCr_) {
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
    buffer_ = utf16ToUtf8(lines);
    setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
  }
  return traits_type::to_int_type(*gptr());
}

ConsoleOutputBuf::~ConsoleOutputBuf() {
  flushComplete();
  if (!buffer_.empty()) write_(utf8ToUtf16(buffer_));
}

bool ConsoleOutputBuf::flushComplete() {
  // Hold back a character whose last bytes have not been written yet.
  std::size_t end = buffer_.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, buffer_.size()); ++back) {
    const std::size_t start = buffer_.size() - back;
    const auto c = static_cast<unsigned char>(buffer_[start]);
    if ((c & 0xC0) == 0x80) continue;
    char32_t cp = 0;
    bool incomplete = false;
    if (decodeUtf8(buffer_, start, cp, incomplete) == 0 && incomplete) end = start;
    break;
  }
  if (end == 0) return true;
  const bool ok = write_(utf8ToUtf16(std::string_view(buffer_).substr(0, end)));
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
