// Every text the program shows exists in two editions: Vietnamese with
// diacritics, and the same text without them in plain ASCII. Each is written
// once, with diacritics, as a "..."_vi literal; its ASCII edition is derived
// from it at compile time, so the two can never drift apart. A character
// that is neither ASCII nor a Vietnamese letter (or a literal that is not
// well-formed, precomposed UTF-8) stops the build.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "common/utf8.h"

namespace kav3 {

enum class Edition { Ascii, Diacritics };

class Text {
 public:
  constexpr Text() = default;
  // Both views must end just before a NUL, so that data() is a C string.
  constexpr Text(std::string_view diacritics, std::string_view ascii) : diacritics_(diacritics), ascii_(ascii) {}

  constexpr std::string_view operator()(Edition e) const { return e == Edition::Diacritics ? diacritics_ : ascii_; }
  // A C string, for format strings.
  constexpr const char* c_str(Edition e) const { return (*this)(e).data(); }
  constexpr std::string_view ascii() const { return ascii_; }
  constexpr std::string_view diacritics() const { return diacritics_; }

 private:
  std::string_view diacritics_ = "";
  std::string_view ascii_ = "";
};

namespace text_detail {

// The base letter of a Vietnamese letter with marks, in both cases; 0 for a
// code point that is not one.
constexpr char baseLetter(char32_t c) {
  constexpr std::array<std::pair<char, std::u32string_view>, 7> kLetters = {{
      {'a', U"àáảãạăằắẳẵặâầấẩẫậ"},
      {'e', U"èéẻẽẹêềếểễệ"},
      {'i', U"ìíỉĩị"},
      {'o', U"òóỏõọôồốổỗộơờớởỡợ"},
      {'u', U"ùúủũụưừứửữự"},
      {'y', U"ỳýỷỹỵ"},
      {'d', U"đ"},
  }};
  constexpr std::array<std::pair<char, std::u32string_view>, 7> kCapitals = {{
      {'A', U"ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ"},
      {'E', U"ÈÉẺẼẸÊỀẾỂỄỆ"},
      {'I', U"ÌÍỈĨỊ"},
      {'O', U"ÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ"},
      {'U', U"ÙÚỦŨỤƯỪỨỬỮỰ"},
      {'Y', U"ỲÝỶỸỴ"},
      {'D', U"Đ"},
  }};
  for (const auto& table : {kLetters, kCapitals}) {
    for (const auto& [base, forms] : table) {
      if (forms.find(c) != std::u32string_view::npos) return base;
    }
  }
  return 0;
}

// The ASCII edition of a Vietnamese text, into `out` (which may be null to
// count only); returns its length, or -1 when the text holds a character
// that has no ASCII edition.
constexpr long strip(std::string_view s, char* out) {
  long n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const utf8::Decoded d = utf8::decode(s.substr(i));
    i += d.length;
    const char32_t c = d.character;
    const char base = !d.wellFormed ? 0 : c < 0x80 ? static_cast<char>(c) : baseLetter(c);
    if (base == 0) return -1;  // malformed, or no ASCII edition
    if (out != nullptr) out[n] = base;
    ++n;
  }
  return n;
}

template <std::size_t N>
struct Source {
  char chars[N]{};
  // NOLINTNEXTLINE(google-explicit-constructor): made from a string literal by the compiler
  consteval Source(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return std::string_view(chars, N - 1); }
};

consteval std::size_t strippedLength(std::string_view s) {
  const long n = strip(s, nullptr);
  if (n < 0) throw "a character without an ASCII edition";  // stops the build
  return static_cast<std::size_t>(n);
}

template <Source S>
struct Derived {
  static constexpr std::size_t kLength = strippedLength(S.view());
  static constexpr std::array<char, kLength + 1> kChars = [] {
    std::array<char, kLength + 1> a{};
    strip(S.view(), a.data());
    return a;
  }();
};

}  // namespace text_detail

// "Lưu ý"_vi: the text with diacritics, and "Luu y" as its ASCII edition.
template <text_detail::Source S>
consteval Text operator""_vi() {
  using D = text_detail::Derived<S>;
  return Text(S.view(), std::string_view(D::kChars.data(), D::kLength));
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

// A text whose ASCII edition keeps a form of its own: for the few fixed
// literals whose plain typo ("NLUU Y: ") the edition with diacritics
// corrects while the ASCII edition keeps it as users and tests know it.
constexpr Text asciiKeeps(Text text, std::string_view ascii) { return {text.diacritics(), ascii}; }

}  // namespace kav3
