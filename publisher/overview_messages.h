// Every text of the overview page (publisher/overview.h), in both editions
// like the rest of the program (common/text.h).
#pragma once

#include "common/text.h"

namespace kav3::overview_text {

// Holds the page's wording as compile-time constants, each one _vi literal that serves both
// editions: the tests find "Tệp đã đọc" as "Tep da doc" on the ASCII page. They are grouped by the
// run, the index of results, the cohort and the quality of the scales. Some are whole sentences or
// labels, others are fragments that are continued by a number or a link, so their spaces and
// brackets are part of the layout. A few repeat limits and totals that the program also computes
// with, and these have to be kept in step by hand.
inline constexpr Text kTitle = "Tổng quan các kết quả KAV III"_vi;

// The run.
inline constexpr Text kRunHeading = "Lần đọc này"_vi;
// The page tests look up a count by its label in the ASCII edition, so rewording this or one of
// the count labels below also means changing the strings given to fact().
inline constexpr Text kInputs = "Tệp đã đọc"_vi;
inline constexpr Text kResults = "Kết quả"_vi;
inline constexpr Text kComplete = "Đầy đủ"_vi;
inline constexpr Text kIncomplete = "Chưa xong"_vi;
inline constexpr Text kDuplicates = "Bản trùng (không tính vào các số liệu của nhóm)"_vi;
inline constexpr Text kRefused = "Bị từ chối"_vi;
// The day is the UTC one: a mail sent at 01:00 on the 16th in a UTC+7 zone is dated 18:00 on the
// 15th and belongs to the 15th.
inline constexpr Text kArrivalsHeading = "Số thư đến theo ngày (giờ UTC)"_vi;
inline constexpr Text kDay = "Ngày"_vi;
inline constexpr Text kArrivals = "Số thư"_vi;
inline constexpr Text kNoDate = "Không có ngày (tệp lưu, hoặc thư không ghi ngày)"_vi;
inline constexpr Text kRefusalsHeading = "Đầu vào bị từ chối"_vi;
inline constexpr Text kInput = "Đầu vào"_vi;
inline constexpr Text kSender = "Người gửi"_vi;
inline constexpr Text kDate = "Ngày"_vi;
inline constexpr Text kReason = "Lý do"_vi;
// Starts with the space that parts it from the input's name and opens a bracket, which has to be
// closed after the message number.
inline constexpr Text kMessageLead = " (thư "_vi;  // "hop-thu.mbox (thu 3)"
inline constexpr Text kNone = "không có"_vi;

// The index.
inline constexpr Text kIndexHeading = "Danh sách kết quả"_vi;
inline constexpr Text kName = "Họ tên"_vi;
inline constexpr Text kAnswered = "Trả lời"_vi;
inline constexpr Text kStrongest = "Cung mạnh nhất hiện tại"_vi;
inline constexpr Text kGuesses = "Cung tự ước đoán"_vi;
// The six names explain the guesses by position, so their order has to agree with the order in
// which the guesses are shown.
inline constexpr Text kGuessesNote =
    "Cung tự ước đoán: Chân thần, Linh hồn, Phàm ngã, Thể trí, Thể cảm dục, Cơ thể vật lý; "
    "dấu - khi câu trả lời không nêu đúng một cung."_vi;
inline constexpr Text kDuplicate = "Trùng"_vi;
// Keeps its trailing space because the link to the earlier report follows directly.
inline constexpr Text kDuplicateOf = "trùng với "_vi;
inline constexpr Text kReport = "Báo cáo"_vi;
inline constexpr Text kNoName = "(không có tên)"_vi;
// "chua xong: phan 2, cau 57; 150/282 nhan dinh"
inline constexpr Text kStoppedAt = "phần %d, câu %d; %d/282 nhận định"_vi;
inline constexpr Text kNoStrongest = "chưa có"_vi;

// The cohort.
inline constexpr Text kCohortHeading = "Cả nhóm"_vi;
inline constexpr Text kCohortNote =
    "Các số liệu dưới đây tính trên mọi kết quả không trùng; n là số kết quả có số liệu đó."_vi;
inline constexpr Text kDistributionsHeading = "Phần trăm từng cung"_vi;
inline constexpr Text kRay = "Cung"_vi;
inline constexpr Text kPresent = "Hiện tại"_vi;
inline constexpr Text kPast = "Trước kia"_vi;
inline constexpr Text kMean = "Trung bình"_vi;
inline constexpr Text kSd = "Độ lệch chuẩn"_vi;
inline constexpr Text kMedian = "Trung vị"_vi;
// The sign matters: 18% in the past and 22% at present is a change of +4, so a positive mean is a
// ray that grew.
inline constexpr Text kChange = "Thay đổi trung bình (hiện tại trừ trước kia)"_vi;
// The text alternative of a histogram: "Cung 3, hien tai: so nguoi theo phan tram, 0-10: 2; ..."
inline constexpr Text kHistogramLead = "số kết quả theo khoảng phần trăm"_vi;
inline constexpr Text kBins = "Khoảng phần trăm"_vi;
inline constexpr Text kStrongestHeading = "Cung mạnh nhất ở hiện tại"_vi;
// Tells the reader how ties fall: with rays 2 and 5 level at the top, ray 2 is named.
inline constexpr Text kStrongestNote = "Cung có phần trăm cao nhất; khi bằng nhau, cung có số nhỏ hơn."_vi;
inline constexpr Text kPeople = "Số kết quả"_vi;
inline constexpr Text kShare = "Tỷ lệ"_vi;
inline constexpr Text kGuessHeading = "Cung tự ước đoán so với cung mạnh nhất đo được"_vi;
// Contains a bare percent sign, so it has to be output as plain text and not passed as a printf
// format.
inline constexpr Text kGuessNote =
    "Với mỗi câu hỏi ước đoán: trong số kết quả có cả một cung ước đoán và một cung mạnh nhất hiện tại, "
    "bao nhiêu lần hai cung trùng nhau; nếu chỉ là may rủi thì khoảng 1 trên 7 lần (14.29%)."_vi;
inline constexpr Text kQuestion = "Câu hỏi"_vi;
inline constexpr Text kBoth = "Có cả hai"_vi;
inline constexpr Text kHits = "Trùng nhau"_vi;
// The hits expected if guesses were random over seven rays: 21 results with both values give 21/7
// = 3.
inline constexpr Text kChance = "Số trùng theo may rủi (n/7)"_vi;
// With guesses as rows and measured rays as columns, the hits lie on the diagonal.
inline constexpr Text kGuessTableLead = "Ước đoán (hàng) theo đo được (cột): "_vi;
inline constexpr Text kGuessed = "Ước đoán"_vi;
inline constexpr Text kFirstHeading = "Xếp hạng đầu tiên"_vi;
inline constexpr Text kAspiration = "Đạo tâm"_vi;
inline constexpr Text kTrait = "Đặc tính cần chuyển hóa"_vi;
// Warns that an item missing from the table was ranked first by nobody.
inline constexpr Text kFirstNote = "Số kết quả xếp mục đó ở hạng 1; chỉ liệt kê mục được chọn ít nhất một lần."_vi;

// The test's quality.
inline constexpr Text kQualityHeading = "Chất lượng của bài trắc nghiệm trên nhóm này"_vi;
inline constexpr Text kAlphaSentence =
    "Hệ số alpha của Cronbach cho biết các nhận định của một thang đo được trả lời nhất quán với nhau "
    "đến mức nào (gần 1: rất nhất quán, gần 0 hay âm: không); bài trắc nghiệm này chưa có chuẩn nào "
    "để so sánh, nên các số ở đây chỉ mô tả nhóm người này."_vi;
inline constexpr Text kScalesNote =
    "Mỗi thang đo là các nhận định mà một biểu đồ hiện tại tính (nhận định đảo ngược được tính "
    "đảo ngược), trên các câu trả lời hiện tại của những kết quả đầy đủ."_vi;
inline constexpr Text kScale = "Thang đo"_vi;
inline constexpr Text kItems = "Số nhận định"_vi;
inline constexpr Text kAlpha = "Alpha"_vi;
// The 10 is fixed wording and does not follow kMinCompleteForQuality; change both together.
inline constexpr Text kTooFew = "quá ít kết quả đầy đủ (cần ít nhất 10)"_vi;
// Alpha divides by the variance of the total scores, so it has no value when that variance is
// zero.
inline constexpr Text kNoVariance = "không tính được (không biến thiên)"_vi;
inline constexpr Text kType = "Kiểu"_vi;  // "Cung 3 kieu A"
inline constexpr Text kLowHeading = "Nhận định kéo ngược thang đo của nó"_vi;
// The statement is left out of the sum it is compared with, since it would otherwise correlate
// partly with itself.
inline constexpr Text kLowNote =
    "Tương quan giữa một nhận định và tổng các nhận định còn lại của thang đo (tương quan "
    "item-rest); dưới 0.1 hoặc âm là nhận định không đi cùng thang đo trên nhóm này."_vi;
// Repeats the 0.1 limit of the note above; the two must name the same limit.
inline constexpr Text kNoLow = "Không có nhận định nào dưới 0.1."_vi;
inline constexpr Text kStatement = "Nhận định"_vi;
inline constexpr Text kCorrelation = "Tương quan"_vi;
inline constexpr Text kAllItemsHeading = "Tương quan của mọi nhận định với phần còn lại của thang đo"_vi;
inline constexpr Text kCarelessHeading = "Trả lời đồng loạt"_vi;
// 282 is two answers, present and past, for each of 141 statements.
inline constexpr Text kCarelessNote = "Trong số các kết quả đầy đủ, trên cả 282 câu trả lời hiện tại và trước kia."_vi;
inline constexpr Text kOneAnswer = "Một câu trả lời cho mọi nhận định"_vi;
inline constexpr Text kOnlyEnds = "Chỉ dùng hai đầu thang đo (1 và 7)"_vi;

}  // namespace kav3::overview_text
