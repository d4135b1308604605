// Every text the program shows exists in two editions: Vietnamese with
// diacritics, and the same text without them in plain ASCII. Each is written
// once, with diacritics, as a "..."_vi literal, and its ASCII edition is made
// from it whenever it is asked for, so the two can never drift apart. The
// literal is checked when it is compiled: a character that is neither ASCII
// nor a Vietnamese letter, or bytes that are not well-formed UTF-8, stop the
// build with one error line that names the code point or the byte.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/utf8.h"

namespace kav3 {

enum class Edition { Ascii, Diacritics };

namespace text_detail {

// The ASCII form of every Vietnamese letter with marks, in both cases, by
// base letter.
inline constexpr std::array<std::u32string_view, 14> kLetters = {
    U"aàáảãạăằắẳẵặâầấẩẫậ", U"eèéẻẽẹêềếểễệ", U"iìíỉĩị", U"oòóỏõọôồốổỗộơờớởỡợ", U"uùúủũụưừứửữự", U"yỳýỷỹỵ", U"dđ",
    U"AÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ", U"EÈÉẺẼẸÊỀẾỂỄỆ", U"IÌÍỈĨỊ", U"OÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ", U"UÙÚỦŨỤƯỪỨỬỮỰ", U"YỲÝỶỸỴ", U"DĐ",
};

// The letters lie in two blocks: Latin-1 Supplement to Latin Extended-B
// (U+00C0..U+01BF) and Latin Extended Additional (U+1EA0..U+1EFF).
inline constexpr char32_t kLowBlock = 0xC0;
inline constexpr char32_t kHighBlock = 0x1EA0;
struct AsciiForms {
  std::array<char, 0x100> low{};
  std::array<char, 0x60> high{};
};

inline constexpr AsciiForms kAsciiForms = [] {
  AsciiForms forms;
  for (std::u32string_view letters : kLetters) {
    for (char32_t c : letters.substr(1)) {
      char* slot = c >= kLowBlock && c < kLowBlock + forms.low.size()      ? &forms.low[c - kLowBlock]
                   : c >= kHighBlock && c < kHighBlock + forms.high.size() ? &forms.high[c - kHighBlock]
                                                                           : nullptr;
      if (slot == nullptr) throw "a letter outside the two blocks";  // stops the build
      *slot = static_cast<char>(letters[0]);
    }
  }
  return forms;
}();

// Read at a code point or at a byte's number in the literal (the first is
// 1), these stop the constant evaluation of a faulty literal with one error
// that names both: "array subscript value '8364' is outside the bounds of
// array 'kav3::text_detail::no_ascii_form_for_code_point'".
// NOLINTBEGIN(modernize-avoid-c-arrays): a std::array would name its member instead
inline constexpr char no_ascii_form_for_code_point[1] = {};
inline constexpr char ill_formed_utf8_at_byte_number[1] = {};
// NOLINTEND(modernize-avoid-c-arrays)

}  // namespace text_detail

// The ASCII form of a character: itself when it is ASCII, the base letter of
// a Vietnamese letter with marks; 0 for any other character (and for NUL).
constexpr char asciiForm(char32_t c) {
  using namespace text_detail;
  if (c < 0x80) return static_cast<char>(c);
  if (c >= kLowBlock && c - kLowBlock < kAsciiForms.low.size()) return kAsciiForms.low[c - kLowBlock];
  if (c >= kHighBlock && c - kHighBlock < kAsciiForms.high.size()) return kAsciiForms.high[c - kHighBlock];
  return 0;
}

// The ASCII edition of a text: every letter with marks replaced by its base
// letter. For a text made of characters that have an ASCII form.
std::string asciiEdition(std::string_view diacritics);

class Text;
consteval Text operator""_vi(const char* text, std::size_t size);

// A text of the program in both editions. Made only by a "..."_vi literal
// (or asciiKeeps), so it refers to the literal's bytes, which live as long as
// the program.
class Text {
 public:
  constexpr Text() = default;

  // The text in edition `e`.
  std::string operator()(Edition e) const { return e == Edition::Diacritics ? std::string(diacritics_) : ascii(); }
  std::string ascii() const {
    return keptAscii_.data() != nullptr ? std::string(keptAscii_) : asciiEdition(diacritics_);
  }
  constexpr std::string_view diacritics() const { return diacritics_; }

 private:
  friend consteval Text operator""_vi(const char* text, std::size_t size);
  friend constexpr Text asciiKeeps(Text text, std::string_view ascii);
  constexpr explicit Text(std::string_view diacritics) : diacritics_(diacritics) {}

  std::string_view diacritics_;
  // The ASCII edition when it is not made from the other (asciiKeeps); else
  // it has no data.
  std::string_view keptAscii_;
};

// "Lưu ý"_vi: the text with diacritics, and "Luu y" as its ASCII edition.
consteval Text operator""_vi(const char* text, std::size_t size) {
  const std::string_view s(text, size);
  for (std::size_t i = 0; i < size;) {
    const utf8::Decoded d = utf8::decode(s.substr(i));
    if (!d.wellFormed) return Text(s.substr(text_detail::ill_formed_utf8_at_byte_number[i + 1]));
    if (d.character != 0 && asciiForm(d.character) == 0) {
      return Text(s.substr(text_detail::no_ascii_form_for_code_point[d.character]));
    }
    i += d.length;
  }
  return Text(s);
}

// A text whose ASCII edition keeps a form of its own: for the few fixed
// literals whose plain typo ("NLUU Y: ") the edition with diacritics
// corrects while the ASCII edition keeps it as users and tests know it.
constexpr Text asciiKeeps(Text text, std::string_view ascii) {
  text.keptAscii_ = ascii.data() != nullptr ? ascii : "";
  return text;
}

// The edition chosen by the value of KAV3_DAU: "1" with diacritics, "0"
// without; anything else (or unset, nullptr) leaves `fallback`.
constexpr Edition chooseEdition(const char* kav3Dau, Edition fallback) {
  const std::string_view value = kav3Dau == nullptr ? std::string_view() : std::string_view(kav3Dau);
  if (value == "1") return Edition::Diacritics;
  if (value == "0") return Edition::Ascii;
  return fallback;
}

// The edition a program starts in: KAV3_DAU from the environment, else the
// edition the build was configured with.
Edition startingEdition();

}  // namespace kav3
