// The report's fixed titles, labels and lines, and the console lines of the
// results step, in both editions (common/text.h). Numbers and texts are
// filled in where the text has %d or %s.
#pragma once

#include "common/text.h"

namespace kav3 {

// The page's title in the browser (the person's name follows).
inline constexpr Text kPageTitle = "Kết quả KAV III"_vi;

// Title block and personal data.
inline constexpr Text kReportTitle = "KẾT QUẢ KAV III"_vi;
inline constexpr Text kProgramLine = "KAV III: VARDELIN phiên bản 3."_vi;
inline constexpr Text kReleaseLine = "Phát hành chương trình PC: %s"_vi;
inline constexpr Text kWebLeadHtml = "Để biết thêm thông tin, hãy truy cập: "_vi;
inline constexpr Text kWebLeadText = "Web: "_vi;
inline constexpr Text kPersonalDataTitle = "THÔNG TIN NHÂN KHẨU HỌC"_vi;

// Charts.
inline constexpr Text kGeneralTitle = "CUNG"_vi;
inline constexpr Text kTypesTitle = "KIỂU MẪU CUNG"_vi;
inline constexpr Text kLinesTitle = "ĐƯỜNG LỐI CUNG"_vi;
inline constexpr Text kPresentTitle = "HIỆN TẠI"_vi;
inline constexpr Text kPastTitle = "TRƯỚC KIA"_vi;
inline constexpr Text kCombinedTitle = "HIỆN TẠI và TRƯỚC KIA kết hợp"_vi;
inline constexpr Text kComparedTitle = "TRƯỚC KIA so sánh với HIỆN TẠI"_vi;
inline constexpr Text kDifferenceTitle = "TRƯỚC KIA khác biệt với HIỆN TẠI"_vi;
inline constexpr Text kLineLabel = "%s đường lối Cung"_vi;
inline constexpr Text kCombinedLineLabel = "Đường lối cung %s"_vi;
inline constexpr Text kHardLine = "Cứng"_vi;
inline constexpr Text kSoftLine = "Mềm "_vi;
inline constexpr Text kPastRow = " Trước Kia:"_vi;
inline constexpr Text kPresentRow = " Hiện Tại :"_vi;

// Rankings, response patterns and statement responses.
inline constexpr Text kAspirationsTitle = "NHỮNG ĐẠO TÂM CAO NHẤT"_vi;
inline constexpr Text kAspirationItem = "Đạo Tâm #%d (Cung %d): %s"_vi;
inline constexpr Text kAspirationColumns = "XẾP HẠNG    HIỆN TẠI           TRƯỚC KIA"_vi;
// In the rank rows %s is the item's number, right-aligned in two columns.
inline constexpr Text kAspirationRank = "Đạo tâm #%s (Cung %d)"_vi;
inline constexpr Text kTraitsTitle = "NHỮNG ĐẶC TÍNH CẦN CHUYỂN HÓA"_vi;
inline constexpr Text kTraitItem = "Đặc tính #%d (Cung %d): %s"_vi;
inline constexpr Text kTraitColumns = "XẾP HẠNG    HIỆN TẠI            TRƯỚC KIA"_vi;
inline constexpr Text kTraitRank = "Đặc tính #%s (Cung %d)"_vi;
inline constexpr Text kResponsePatternsTitle = "NHỮNG MÔ HÌNH ĐÁP ỨNG"_vi;
inline constexpr Text kAllRaysColumn = " Toàn bộ"_vi;
inline constexpr Text kStatementResponsesTitle = "ĐÁP ỨNG NHẬN ĐỊNH"_vi;
inline constexpr Text kStatementItem = "Nhận định #%d (Cung %d%s): %s"_vi;

// Closing.
inline constexpr Text kClosingTitle = "KẾT QUẢ CUỐI CÙNG"_vi;
inline constexpr Text kMailBlockStart = "[Bắt đầu phần văn bản để gửi E-mail cho chúng tôi.]"_vi;
inline constexpr Text kMailBlockEnd = "[Kết thúc phần văn bản để gửi E-mail cho chúng tôi.]"_vi;
inline constexpr Text kDonationLead =
    "KAV III được cung cấp miễn phí và được hỗ trợ bởi các khoản đóng góp tự nguyện. Nếu bạn "
    "muốn đóng góp và giúp công việc tiếp tục, vui lòng truy cập "_vi;
inline constexpr Text kDonationTail = ". Xin cảm ơn!"_vi;

// The results step on the console.
inline constexpr Text kResultsAnnounced = "THÔNG BÁO: Đã kết thúc bài kiểm tra. Đã trả lời tất cả các câu hỏi!\n"_vi;
inline constexpr Text kTextReportWritten = "LƯU Ý: Đã tạo tệp kết quả văn bản thuần túy kav3.txt\n"_vi;
inline constexpr Text kTextReportFailed = asciiKeeps("LỖI: Không thể tạo tệp kết quả văn bản thuần túy kav3.txt!\n"_vi,
                                                     " LOI: Khong the tao tep ket qua van ban thuan tuy kav3.txt!\n");
inline constexpr Text kHtmlReportFailed = "LỖI: Không thể tạo tệp kết quả HTML kav3.htm!\n"_vi;
inline constexpr Text kHtmlReportWritten = "LƯU Ý: Tệp kết quả HTML đã tạo kav3.htm\n"_vi;
inline constexpr Text kBrowserStarted = "LƯU Ý: Trình duyệt khởi chạy để hiển thị tệp kết quả HTML kav3.htm\n"_vi;
inline constexpr Text kBrowserFailed = "LỖI: Không thể khởi chạy trình duyệt!\n"_vi;
// Followed by the full path of kav3.htm on a line of its own.
inline constexpr Text kOpenReportYourself = "LƯU Ý: Hãy tự mở tệp kết quả này bằng trình duyệt:\n"_vi;
inline constexpr Text kViewerStarted =
    "LƯU Ý: Đã khởi chạy trình xem để hiển thị tệp kết quả văn bản thuần túy kav3.txt\n"_vi;
inline constexpr Text kViewerFailed = "LỖI: Không thể khởi chạy trình xem văn bản!\n"_vi;
inline constexpr Text kFinalSaveWritten = "LƯU Ý: Đã tạo tệp lưu %s\n"_vi;
inline constexpr Text kFinalSaveFailed = "LỖI: Không thể tạo tệp lưu %s!\n"_vi;
inline constexpr Text kMailShortened =
    "CẢNH BÁO: Các câu trả lời dài đã được rút ngắn trong E-mail; câu trả lời đầy đủ nằm trong "
    "tệp kav3.txt.\n"_vi;
inline constexpr Text kMailComposed = "THÔNG BÁO: Đã soạn tin nhắn E-mail. Vui lòng gửi kết quả của bạn tới: %s\n"_vi;
inline constexpr Text kMailFailed = "LỖI: Không thể khởi chạy chương trình E-mail!\n"_vi;
// Followed by the recipient's address and the full path of a file that holds
// these answers (kav3.sav, or kav3.txt in its e-mail block), each on a line
// of its own.
inline constexpr Text kSendYourself =
    "LƯU Ý: Hãy tự gửi E-mail đến địa chỉ sau, kèm theo tệp các câu trả lời của bạn:\n"_vi;
// When neither file could be written.
inline constexpr Text kNoFileHoldsAnswers =
    "LỖI: Không có tệp nào giữ các câu trả lời này; chúng chỉ còn trong bộ nhớ của chương trình.\n"_vi;

}  // namespace kav3
