/*
 * Keeps the wording of part 1 and of the answer scale in tables looked up by position, and turns a
 * statement's flag bits into short text. One question index finds the prompt, the label, the
 * sample answer and the slot in AnswerSheet::introAnswers, so all four must keep the same order.
 * An answer value finds its name and its abbreviation in the scale tables. The two functions
 * return views of string literals, which stay valid for the whole run.
 */
#include "content/content.h"

namespace kav3 {

// From index 15 on, the entries go in pairs, a ray guess and then the confidence in it: 15 and 16
// for the first, 25 and 26 for the sixth. A question put between the two would split a pair.
const std::array<Text, kIntroCount> introPrompts = {
    "đầy đủ họ tên"_vi,
    "chỗ ở hiện tại của bạn (thành phố, tỉnh, quốc gia)"_vi,
    "nơi sinh (thành phố, tỉnh, quốc gia)"_vi,
    "ngày sinh (tháng, ngày, năm, phút)"_vi,
    "nghề nghiệp hiện nay"_vi,
    "nghề nghiệp trước đây"_vi,
    "chuyên ngành học và các môn học yêu thích"_vi,
    "sở thích và thiên hướng"_vi,
    "các mục tiêu lớn trong cuộc sống"_vi,
    "các nhân tố dẫn bạn đến việc tìm hiểu huyền bí học"_vi,
    "thời gian bạn đã tìm hiểu về huyền bí học"_vi,
    "thời gian bạn đã nghiên cứu về Orvenna"_vi,
    "thời gian bạn đã nghiên cứu về 7 Cung"_vi,
    "thời gian bạn đã nghiên cứu về Chiêm tinh học Ngoại môn"_vi,
    "thời gian bạn đã nghiên cứu về Chiêm tinh học Nội môn"_vi,
    // The ASCII edition keeps the capital of "Than" that users and the
    // publisher know; the other edition writes the term as it does elsewhere.
    asciiKeeps("Cung Chân thần ước đoán của bạn (1-7)"_vi, "Cung Chan Than uoc doan cua ban (1-7)"),
    "Mức độ tự tin vào ước đoán Cung Chân thần của bạn"_vi,
    "Cung Linh hồn ước đoán của bạn (1-7)"_vi,
    "Mức độ tự tin của bạn vào Cung Linh hồn ước đoán"_vi,
    "Cung Phàm ngã ước đoán của bạn (1-7)"_vi,
    "Mức độ tự tin của bạn vào Cung Phàm ngã ước đoán"_vi,
    "Cung Thể trí ước đoán của bạn (1-7)"_vi,
    "Mức độ tự tin của bạn vào Cung Thể trí ước đoán"_vi,
    "Cung thể cảm dục ước đoán của bạn (1-7)"_vi,
    "Mức độ tự tin của bạn vào Cung thể cảm dục ước đoán"_vi,
    "Cung cơ thể vật lý ước đoán của bạn (1-7)"_vi,
    "Mức độ tự tin của bạn vào Cung cơ thể vật lý ước đoán"_vi,
};

const std::array<Text, kIntroCount> introLabels = {
    "Họ Tên"_vi,
    "Nơi ở hiện tại"_vi,
    "Nơi sinh"_vi,
    "Thời gian sinh"_vi,
    "Nghề nghiệp hiện nay"_vi,
    "Nghề nghiệp trước đây"_vi,
    "Những chủ đề ưa thích"_vi,
    "Thiên hướng"_vi,
    "Các mục tiêu lớn trong cuộc sống"_vi,
    "Các nhân tố dẫn bạn đến việc tìm hiểu huyền bí học"_vi,
    "Nghiên cứu huyền bí học trong bao lâu"_vi,
    "Nghiên cứu Orvenna trong bao lâu"_vi,
    "Nghiên cứu Bảy Cung trong bao lâu"_vi,
    "Nghiên cứu Chiêm tinh ngoại môn trong bao lâu"_vi,
    "Nghiên cứu Chiêm tinh học Nội môn trong bao lâu"_vi,
    asciiKeeps("Cung Chân thần ước đoán"_vi, "Cung Chan Than uoc doan"),
    "Mức độ tự tin vào ước đoán Cung Chân thần"_vi,
    "Cung Linh hồn ước đoán"_vi,
    "Mức độ tự tin của bạn vào Cung Linh hồn"_vi,
    "Cung Phàm ngã ước đoán"_vi,
    "Mức độ tự tin vào Cung Phàm ngã ước đoán"_vi,
    "Cung Thể trí ước đoán"_vi,
    "Mức độ tự tin vào Cung Thể trí ước đoán"_vi,
    "Cung thể cảm dục ước đoán"_vi,
    "Mức độ tự tin vào Cung thể cảm dục ước đoán"_vi,
    "Cung cơ thể vật lý ước đoán"_vi,
    "Mức độ tự tin vào Cung cơ thể vật lý ước đoán"_vi,
};

// The index is the stored answer: 0 for none, 1 for wholly true, 7 for wholly false, so a lower
// value means stronger agreement. The scoring rule 8 - v for reversed statements relies on this
// symmetry: 2 becomes 6, and 4 stays in the middle.
const std::array<Text, kScaleMax + 1> scaleLabels = {
    "Không có câu trả lời"_vi,      "Hoàn Toàn Đúng"_vi,     "Thường Là Đúng"_vi, "Đúng Nhiều Hơn Sai"_vi,
    "Ở Giữa - Vừa Đúng Vừa Sai"_vi, "Sai Nhiều Hơn Đúng"_vi, "Thường Là Sai"_vi,  "Hoàn Toàn Sai"_vi,
};

// Each is two characters and stays distinct without its diacritics. Đ takes two bytes in UTF-8, so
// "HĐ" is three bytes long; columns must be aligned by characters.
const std::array<Text, kScaleMax + 1> scaleAbbreviations = {
    "KT"_vi, "HĐ"_vi, "TĐ"_vi, "ĐH"_vi, "OG"_vi, "SH"_vi, "TS"_vi, "HS"_vi,
};

// Type A is tested first and wins if both type bits are set. Flags 5 (general and type B) give "b"
// here and " chung" from generalSuffix.
std::string_view typeLetter(const StatementInfo& s) {
  if (s.typeFlags & kFlagTypeA) return "a";
  if (s.typeFlags & kFlagTypeB) return "b";
  return "";
}

// The leading space lets the result be appended directly to what precedes it.
std::string_view generalSuffix(const StatementInfo& s) { return (s.typeFlags & kFlagGeneral) ? " chung" : ""; }

}  // namespace kav3
