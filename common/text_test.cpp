#include "common/text.h"

#include <gtest/gtest.h>

namespace kav3 {
namespace {

TEST(TextTest, AsciiEditionDropsEveryMark) {
  constexpr Text kAll = "àáảãạăằắẳẵặâầấẩẫậ èéẻẽẹêềếểễệ ìíỉĩị òóỏõọôồốổỗộơờớởỡợ ùúủũụưừứửữự ỳýỷỹỵ đ"_vi;
  EXPECT_EQ(kAll.ascii(), "aaaaaaaaaaaaaaaaa eeeeeeeeeee iiiii ooooooooooooooooo uuuuuuuuuuu yyyyy d");
  constexpr Text kCapitals = "ÀÁẢÃẠĂẰẮẲẴẶÂẦẤẨẪẬ ÈÉẺẼẸÊỀẾỂỄỆ ÌÍỈĨỊ ÒÓỎÕỌÔỒỐỔỖỘƠỜỚỞỠỢ ÙÚỦŨỤƯỪỨỬỮỰ ỲÝỶỸỴ Đ"_vi;
  EXPECT_EQ(kCapitals.ascii(), "AAAAAAAAAAAAAAAAA EEEEEEEEEEE IIIII OOOOOOOOOOOOOOOOO UUUUUUUUUUU YYYYY D");
}

TEST(TextTest, EditionsOfOneLiteral) {
  constexpr Text kNotice = "LƯU Ý: Đang sao lưu %d câu hỏi.\n\n"_vi;
  EXPECT_EQ(kNotice(Edition::Ascii), "LUU Y: Dang sao luu %d cau hoi.\n\n");
  EXPECT_EQ(kNotice(Edition::Diacritics), "LƯU Ý: Đang sao lưu %d câu hỏi.\n\n");
  // Format strings: both editions are C strings.
  EXPECT_EQ(std::string_view(kNotice.c_str(Edition::Ascii)), kNotice.ascii());
  EXPECT_EQ(std::string_view(kNotice.c_str(Edition::Diacritics)), kNotice.diacritics());
  EXPECT_EQ(""_vi.ascii(), "");
}

TEST(TextTest, KavDauChoosesTheEdition) {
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
