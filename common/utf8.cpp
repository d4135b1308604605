#include "common/utf8.h"

namespace kav3::utf8 {

void append(std::string& out, char32_t character) {
  const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

namespace {

// Appends `text` character by character, each well-formed one through `keep`
// (which appends what stands for it), each ill-formed subpart as U+FFFD.
template <class Keep>
void rewrite(std::string& out, std::string_view text, Keep keep) {
  out.reserve(out.size() + text.size());
  while (!text.empty()) {
    // Printable ASCII, nearly every byte of an answer, is copied in runs.
    std::size_t run = 0;
    while (run < text.size() && text[run] >= ' ' && text[run] < '\x7F') ++run;
    out.append(text.substr(0, run));
    text.remove_prefix(run);
    if (text.empty()) break;
    const Decoded d = decode(text);
    if (d.wellFormed) {
      keep(out, d.character, text.substr(0, d.length));
    } else {
      out += kReplacement;
    }
    text.remove_prefix(d.length);
  }
}

const auto keepBytes = [](std::string& out, char32_t /*character*/, std::string_view bytes) { out += bytes; };

const auto disarmControls = [](std::string& out, char32_t character, std::string_view bytes) {
  if (character != '\t' && isControl(character)) {
    out += ' ';
  } else {
    out += bytes;
  }
};

}  // namespace

std::string replaceInvalid(std::string_view text) {
  std::string out;
  rewrite(out, text, keepBytes);
  return out;
}

std::string makeInert(std::string_view text) {
  std::string out;
  appendInert(out, text);
  return out;
}

void appendInert(std::string& out, std::string_view text) { rewrite(out, text, disarmControls); }

}  // namespace kav3::utf8
