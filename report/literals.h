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

// The summary that leads the report. Its items: how much is answered
// (statements, then both rankings, each for the present and the past), a
// sentence when anything is missing, the three strongest rays of the
// present, the largest change, each guess of one ray beside its measured
// figure, and the first choices of both rankings.
inline constexpr Text kSummaryTitle = "TÓM TẮT KẾT QUẢ"_vi;
inline constexpr Text kSummaryLead = "Những điểm chính của kết quả, lấy từ các biểu đồ và bảng xếp hạng bên dưới:"_vi;
inline constexpr Text kSummaryStatements = "Nhận định đã trả lời: %s/%s cho HIỆN TẠI, %s/%s cho TRƯỚC KIA."_vi;
inline constexpr Text kSummaryAspirations = "Đạo tâm đã xếp hạng: %s/%s cho HIỆN TẠI, %s/%s cho TRƯỚC KIA."_vi;
inline constexpr Text kSummaryTraits = "Đặc tính đã xếp hạng: %s/%s cho HIỆN TẠI, %s/%s cho TRƯỚC KIA."_vi;
inline constexpr Text kSummaryPartial =
    "Bài kiểm tra chưa xong, nên các con số bên dưới chỉ tính những câu đã trả lời. Để trả lời tiếp, hãy "
    "chạy lại chương trình trong cùng thư mục có tệp kav3.sav: bài kiểm tra sẽ tiếp tục từ câu còn thiếu."_vi;
inline constexpr Text kSummaryNotMeasured =
    "Chưa tính được tỷ lệ của Cung nào: các tỷ lệ chỉ tính những nhận định đã được trả lời cho TRƯỚC KIA."_vi;
// Followed by the three rays, each as kSummaryRay, joined by ", ", and ".".
inline constexpr Text kSummaryStrongest = "Ba Cung mạnh nhất HIỆN TẠI: "_vi;
inline constexpr Text kSummaryRay = "Cung %s (%s%%)"_vi;
// Followed by kSummaryRay with the signed change, then kSummaryRose or kSummaryFell.
inline constexpr Text kSummaryChange = "Thay đổi nhiều nhất từ TRƯỚC KIA đến HIỆN TẠI: "_vi;
inline constexpr Text kSummaryRose = ", tăng lên."_vi;
inline constexpr Text kSummaryFell = ", giảm xuống."_vi;
inline constexpr Text kSummaryNoChange = "Không Cung nào thay đổi từ TRƯỚC KIA đến HIỆN TẠI."_vi;
// The guess's label (the intro label) and ": ", the guessed ray as "Cung %s",
// then this with its present percentage and place.
inline constexpr Text kSummaryGuessRay = "Cung %s"_vi;
inline constexpr Text kSummaryGuessFigure = "; đo được %s%% cho HIỆN TẠI, hạng %s/7."_vi;
// Each followed by the item as the ranking's list shows it, or kSummaryNotChosen.
inline constexpr Text kSummaryFirstAspiration = "Đạo tâm xếp đầu tiên cho HIỆN TẠI: "_vi;
inline constexpr Text kSummaryFirstTrait = "Đặc tính xếp đầu tiên cho HIỆN TẠI: "_vi;
inline constexpr Text kSummaryNotChosen = "chưa chọn."_vi;
// Before the links to the sections (HTML only).
inline constexpr Text kSummaryLinks = "Các phần bên dưới: "_vi;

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
