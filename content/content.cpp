#include "content/content.h"

namespace kav3 {

const std::array<std::string_view, kIntroCount> introPrompts = {
    "day du ho ten",
    "cho o hien tai cua ban (thanh pho, tinh, quoc gia)",
    "noi sinh (thanh pho, tinh, quoc gia)",
    "ngay sinh (thang, ngay, nam, phut)",
    "nghe nghiep hien nay",
    "nghe nghiep truoc day",
    "chuyen nganh hoc va cac mon hoc yeu thich",
    "so thich va thien huong",
    "cac muc tieu lon trong cuoc song",
    "cac nhan to dan ban den viec tim hieu huyen bi hoc",
    "thoi gian ban da tim hieu ve huyen bi hoc",
    "thoi gian ban da nghien cuu ve Orvenna",
    "thoi gian ban da nghien cuu ve 7 Cung",
    "thoi gian ban da nghien cuu ve Chiem tinh hoc Ngoai mon",
    "thoi gian ban da nghien cuu ve Chiem tinh hoc Noi mon",
    "Cung Chan Than uoc doan cua ban (1-7)",
    "Muc do tu tin vao uoc doan Cung Chan than cua ban",
    "Cung Linh hon uoc doan cua ban (1-7)",
    "Muc do tu tin cua ban vao Cung Linh hon uoc doan",
    "Cung Pham nga uoc doan cua ban (1-7)",
    "Muc do tu tin cua ban vao Cung Pham nga uoc doan",
    "Cung The tri uoc doan cua ban (1-7)",
    "Muc do tu tin cua ban vao Cung The tri uoc doan",
    "Cung the cam duc uoc doan cua ban (1-7)",
    "Muc do tu tin cua ban vao Cung the cam duc uoc doan",
    "Cung co the vat ly uoc doan cua ban (1-7)",
    "Muc do tu tin cua ban vao Cung co the vat ly uoc doan",
};

const std::array<std::string_view, kIntroCount> introLabels = {
    "Ho Ten",
    "Noi o hien tai",
    "Noi sinh",
    "Thoi gian sinh",
    "Nghe nghiep hien nay",
    "Nghe nghiep truoc day",
    "Nhung chu de ua thich",
    "Thien huong",
    "Cac muc tieu lon trong cuoc song",
    "Cac nhan to dan ban den viec tim hieu huyen bi hoc",
    "Nghien cuu huyen bi hoc trong bao lau",
    "Nghien cuu Orvenna trong bao lau",
    "Nghien cuu Bay Cung trong bao lau",
    "Nghien cuu Chiem tinh ngoai mon trong bao lau",
    "Nghien cuu Chiem tinh hoc Noi mon trong bao lau",
    "Cung Chan Than uoc doan",
    "Muc do tu tin vao uoc doan Cung Chan than",
    "Cung Linh hon uoc doan",
    "Muc do tu tin cua ban vao Cung Linh hon",
    "Cung Pham nga uoc doan",
    "Muc do tu tin vao Cung Pham nga uoc doan",
    "Cung The tri uoc doan",
    "Muc do tu tin vao Cung The tri uoc doan",
    "Cung the cam duc uoc doan",
    "Muc do tu tin vao Cung the cam duc uoc doan",
    "Cung co the vat ly uoc doan",
    "Muc do tu tin vao Cung co the vat ly uoc doan",
};

const std::array<std::string_view, kScaleMax + 1> scaleLabels = {
    "Khong co cau tra loi",      "Hoan Toan Dung",     "Thuong La Dung", "Dung Nhieu Hon Sai",
    "O Giua - Vua Dung Vua Sai", "Sai Nhieu Hon Dung", "Thuong La Sai",  "Hoan Toan Sai",
};

const std::array<std::string_view, kScaleMax + 1> scaleAbbreviations = {
    "KT", "HD", "TD", "DH", "OG", "SH", "TS", "HS",
};

std::string_view typeLetter(const StatementInfo& s) {
  if (s.typeFlags & kFlagTypeA) return "a";
  if (s.typeFlags & kFlagTypeB) return "b";
  return "";
}

std::string_view generalSuffix(const StatementInfo& s) { return (s.typeFlags & kFlagGeneral) ? " chung" : ""; }

}  // namespace kav3
