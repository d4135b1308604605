/*
 * Tests the two editions of a text: the ASCII form of single characters, whole literals turned
 * into ASCII, and the choice of edition from a setting's value. The literals are constexpr, so
 * their check for well-formed UTF-8 and known letters already happens when this is compiled.
 */
#include "common/text.h"

#include <gtest/gtest.h>

namespace kav3 {
namespace {

TEST(TextTest, AsciiEditionDropsEveryMark) {
  // Each marked letter must give exactly one base letter, so the 17 forms of "a" come out as 17
  // times "a"; the spaces keep the groups apart.
  constexpr Text kAll = "àáảãạăằắẳẵặâầấẩẫậ èéẻẽẹêềếểễệ ìíỉĩị òóỏõọôồốổỗộơờớởỡợ ùúủũụưừứửữự ỳýỷỹỵ đ"_vi;
  EXPECT_EQ(kAll.ascii(), "aaaaaaaaaaaaaaaaa eeeeeeeeeee iiiii ooooooooooooooooo uuuuuuuuuuu yyyyy d");
  constexpr Text kCapitals = "ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ ÈÉẺẼẸÊỀẾỂỄỆ ÌÍỈĨỊ ÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ ÙÚỦŨỤƯỪỨỬỮỰ ỲÝỶỸỴ Đ"_vi;
  EXPECT_EQ(kCapitals.ascii(), "AAAAAAAAAAAAAAAAA EEEEEEEEEEE IIIII OOOOOOOOOOOOOOOOO UUUUUUUUUUU YYYYY D");
}

TEST(TextTest, EditionsOfOneLiteral) {
  constexpr Text kNotice = "LƯU Ý: Đang sao lưu %d câu hỏi.\n\n"_vi;
  EXPECT_EQ(kNotice(Edition::Ascii), "LUU Y: Dang sao luu %d cau hoi.\n\n");
  EXPECT_EQ(kNotice(Edition::Diacritics), "LƯU Ý: Đang sao lưu %d câu hỏi.\n\n");
  // An empty literal has no kept ASCII form either, so it goes through asciiEdition, whose loop
  // then never runs.
  EXPECT_EQ(""_vi.ascii(), "");
  EXPECT_EQ(asciiKeeps(kNotice, "NLUU Y")(Edition::Ascii), "NLUU Y");
  // asciiKeeps replaces only the ASCII side; the text with diacritics must come through unchanged.
  EXPECT_EQ(asciiKeeps(kNotice, "NLUU Y")(Edition::Diacritics), kNotice.diacritics());
}

// Only the letters of Vietnamese have a form without marks; their neighbours
// in the same Unicode blocks have none.
TEST(TextTest, AsciiFormOfACharacter) {
  // The zeros cover both ways to have no form: 'ç' and 'ỻ' lie inside the two blocks but their
  // slots were never filled, while 0xBF, just below 0xC0, and '€' lie outside them.
  const struct {
    char32_t character;
    char form;
  } cases[] = {
      {U'a', 'a'}, {U'~', '~'}, {U'\n', '\n'}, {U'À', 'A'}, {U'ý', 'y'}, {U'Đ', 'D'}, {U'ư', 'u'},
      {U'Ơ', 'O'}, {U'ạ', 'a'}, {U'ỹ', 'y'},   {U'Ỵ', 'Y'}, {U'ç', 0},   {U'ß', 0},   {U'ǿ', 0},
      {U'Ḁ', 0},   {U'ỻ', 0},   {U'€', 0},     {U'…', 0},   {0x80, 0},   {0xBF, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(asciiForm(c.character), c.form) << static_cast<unsigned>(c.character);
}

TEST(TextTest, KavDauChoosesTheEdition) {
  // The rows for "1" and "0" carry the opposite edition as fallback, so they pass only if the
  // value itself decides. In the other rows the result must equal the fallback.
  const struct {
    const char* value;
    Edition fallback;
    Edition chosen;
  } cases[] = {
      {"1", Edition::Ascii, Edition::Diacritics},
      {"0", Edition::Diacritics, Edition::Ascii},
      {nullptr, Edition::Diacritics, Edition::Diacritics},
      {"", Edition::Ascii, Edition::Ascii},
      {"yes", Edition::Ascii, Edition::Ascii},
      {"10", Edition::Diacritics, Edition::Diacritics},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chooseEdition(c.value, c.fallback), c.chosen) << (c.value ? c.value : "(unset)");
  }
}

}  // namespace
}  // namespace kav3
