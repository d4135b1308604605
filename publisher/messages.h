// Every text kav3-results shows, in both editions like the rest of the
// program (common/text.h). A line about one input reads
// "kav3-results: NAME: " followed by one of the reasons below.
#pragma once

#include <string_view>

#include "common/text.h"

namespace kav3::results_text {

inline constexpr std::string_view kProgram = "kav3-results";

inline constexpr Text kUsage =
    "Cách dùng: kav3-results report [-o THƯ_MỤC] [--force] TỆP...\n"
    "           kav3-results scores [--format csv|jsonl|sav|dta|xlsx] [-o TỆP_RA] TỆP...\n"
    "           kav3-results codebook [--format csv|jsonl]\n"
    "           kav3-results --help | --version\n"_vi;

inline constexpr Text kHelp =
    "\n"
    "Đọc các kết quả KAV III gửi về cho người phát hành. Mỗi TỆP là một tệp lưu\n"
    "(kav3.sav), một thư lưu nguyên dạng (.eml: mọi kiểu mã hóa, nhiều phần, thư\n"
    "chuyển tiếp hay trả lời), nội dung một thư, hoặc một hộp thư mbox (mỗi thư\n"
    "một kết quả). Kết quả nào không kiểm tra được trọn vẹn thì bị từ chối.\n"
    "\n"
    "  report   Với mỗi kết quả, ghi THƯ_MỤC/TÊN.txt và THƯ_MỤC/TÊN.htm, giống hệt\n"
    "           kav3.txt và kav3.htm của kav3. TÊN: tên tệp bỏ phần mở rộng nếu\n"
    "           không trùng; nếu trùng hoặc là thư trong mbox: họ tên không dấu\n"
    "           và 8 chữ số hệ 16 lấy từ câu trả lời. Kết quả trùng lặp (cùng câu\n"
    "           trả lời hoặc cùng Message-ID) không có báo cáo riêng.\n"
    "           THƯ_MỤC/index.htm: tổng quan lần đọc, ghi lại mỗi lần chạy.\n"
    "           -o THƯ_MỤC      thư mục ghi, tạo nếu chưa có (mặc định: hiện tại)\n"
    "           --force         ghi đè báo cáo đã có mà khác (mặc định: giữ nguyên)\n"
    "  scores   Ghi ra đầu ra chuẩn một dòng cho mỗi kết quả: tên, số nhận định\n"
    "           đã trả lời, mọi số liệu của 15 biểu đồ, các xếp hạng, nguồn (thư\n"
    "           số mấy, ngày gửi, Message-ID, người gửi), mọi câu trả lời, tên báo\n"
    "           cáo và kết quả trước mà nó trùng lặp.\n"
    "           --format csv    CSV (RFC 4180) có một dòng tiêu đề (mặc định)\n"
    "           --format jsonl  JSON Lines, cùng tên trường\n"
    "           --format sav    tệp SPSS (cần -o), --format dta: Stata, xlsx: Excel\n"
    "           -o TỆP_RA       ghi bảng vào TỆP_RA (thay cả tệp) thay vì đầu ra chuẩn\n"
    "  codebook Ghi ra đầu ra chuẩn một dòng cho mỗi cột của bảng scores: tên,\n"
    "           kiểu, nhãn, và với câu trả lời nhận định: cung, loại, cách tính\n"
    "           điểm và các biểu đồ mà điểm được cộng vào.\n"
    "\n"
    "Mỗi TỆP hay thư lỗi được báo bằng một dòng \"kav3-results: TỆP: lý do\" trên\n"
    "đầu ra lỗi chuẩn, rồi các TỆP sau vẫn được xử lý; dòng cuối đếm tệp, kết\n"
    "quả, báo cáo đã ghi, giữ nguyên và bị từ chối. Dòng có \"CẢNH BÁO: \" sau\n"
    "tên TỆP chỉ ghi chú về một tệp lưu của phiên bản khác vẫn được xử lý.\n"
    "Trạng thái thoát: 0 thành công, 1 có kết quả bị từ chối hoặc không ghi\n"
    "được, 2 sai cách dùng. Biến môi trường KAV3_DAU: 1 có dấu, 0 không dấu.\n"_vi;

// --version: the program and the release date.
inline constexpr Text kVersionLead = "kav3-results (KAV III: VARDELIN phiên bản 3) "_vi;

// Command-line errors, each followed by the usage; exit status 2.
inline constexpr Text kUnknownCommand = "lệnh không rõ: "_vi;
inline constexpr Text kUnknownOption = "tùy chọn không rõ: "_vi;
inline constexpr Text kMissingValue = "thiếu giá trị sau "_vi;
inline constexpr Text kUnknownFormat = "định dạng không rõ (csv, jsonl, sav, dta hoặc xlsx): "_vi;
// A binary table format without -o FILE.
inline constexpr Text kNeedsOutputFile = "định dạng nhị phân cần -o TỆP_RA: "_vi;
inline constexpr Text kNoInput = "thiếu TỆP"_vi;
inline constexpr Text kCodebookInput = "codebook không nhận TỆP: "_vi;

// One input, or one message in it, that gives no result; exit status 1.
inline constexpr Text kNotFound = "không tìm thấy tệp"_vi;
inline constexpr Text kUnreadable = "không đọc được tệp"_vi;
inline constexpr Text kBinary = "tệp nhị phân, không phải kết quả kav3"_vi;
inline constexpr Text kForeign = "không phải tệp lưu hay nội dung thư kết quả kav3"_vi;
inline constexpr Text kTruncated = "nội dung thư bị cắt ngắn, thiếu một phần câu trả lời"_vi;
inline constexpr Text kIntroLines = "một câu trả lời bị ngắt thành nhiều dòng, không ghép lại chắc chắn được"_vi;
inline constexpr Text kDigits = "dòng 282 chữ số trả lời không nguyên vẹn"_vi;
inline constexpr Text kRanks = "dòng xếp hạng không đủ hoặc sai (cần 26 và 10 số)"_vi;
inline constexpr Text kNoVersionLine =
    "thiếu dòng ngày phiên bản, không xác định chắc chắn được chỗ của các câu trả lời"_vi;
inline constexpr Text kTwoResults = "thư chứa hơn một kết quả khác nhau, cần gửi riêng từng kết quả"_vi;
inline constexpr Text kHtmlUnread =
    "thư chỉ có phần HTML mà không đọc được (quá nhiều thẻ, hoặc bản dựng không có gumbo)"_vi;
inline constexpr Text kCharsetLead = "bảng mã không đọc được (chỉ UTF-8 hoặc US-ASCII): "_vi;
// After the reason, when the message was longer than what is read of it.
inline constexpr Text kCutTail = " (thư dài hơn 4 MiB, chỉ đọc phần đầu)"_vi;
// The place of a message in an mbox: "NAME (thu 3): ..."
inline constexpr Text kMessageLead = " (thư "_vi;
// Then its sender and Date, where it has them: "NAME (thu 3, tu a@b, ngay ...)".
inline constexpr Text kSenderLead = ", từ "_vi;
inline constexpr Text kDateLead = ", ngày "_vi;

// A report pair that is not written; exit status 1.
inline constexpr Text kOutputIsInput = "là một TỆP đầu vào, không ghi đè"_vi;
inline constexpr Text kCannotWrite = "không ghi được tệp"_vi;
inline constexpr Text kCannotCreateDirectory = "không tạo được thư mục"_vi;

// The one line that ends every run: "kav3-results: 3 tep da doc, ..."
inline constexpr Text kSummaryInputs = " tệp đã đọc, "_vi;
inline constexpr Text kSummaryResults = " kết quả, "_vi;
// In its place, when results repeat earlier ones: "8 ket qua (2 trung lap), ".
inline constexpr Text kSummaryDuplicatesLead = " kết quả ("_vi;
inline constexpr Text kSummaryDuplicatesTail = " trùng lặp), "_vi;
inline constexpr Text kSummaryWritten = " báo cáo đã ghi, "_vi;
inline constexpr Text kSummaryKept = " giữ nguyên, "_vi;
inline constexpr Text kSummaryRefused = " bị từ chối"_vi;
// After the summary, when reports that differ were kept.
inline constexpr Text kSummaryDifferentLead = " ("_vi;
inline constexpr Text kSummaryDifferentTail = " báo cáo khác đã có, dùng --force để ghi đè)"_vi;

// Notes on an input that is processed: after this many lines of the
// save-file loader about one input, the rest are counted in one line:
// "... va them N thong bao".
inline constexpr int kLoaderLinesShown = 5;
inline constexpr Text kMoreLoaderLinesLead = "... và thêm "_vi;
inline constexpr Text kMoreLoaderLinesTail = " thông báo"_vi;

// A table format this build cannot write: "kav3-results: dinh dang sav:
// ban kav3-results nay duoc dung khong co thu vien ReadStat"
inline constexpr Text kFormatLead = "định dạng "_vi;
inline constexpr Text kFormatUnavailable = ": bản kav3-results này được dựng không có thư viện "_vi;

// Standard output could not be written (a full disk, a closed pipe).
inline constexpr Text kOutputFailed = "không ghi được đầu ra chuẩn"_vi;

}  // namespace kav3::results_text
