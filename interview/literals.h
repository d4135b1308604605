// The interview's own texts: banner, page lines, prompts, notices and errors,
// in both editions (common/text.h). Numbers and texts are filled in where the
// text has %d or %s.
#pragma once

#include "common/text.h"

namespace kav3 {

// Banner and start-up.
inline constexpr Text kWelcome = "CHÀO MỪNG ĐẾN VỚI KAV III: VARDELIN PHIÊN BẢN 3.\n"_vi;
inline constexpr Text kCreditRights = "Bản quyền bài kiểm tra thuộc về nhóm tác giả KAV III.\n"_vi;
// Two %s in a fixed order: who released the program, then how to reach them. Both are strings, so
// swapping the arguments would still print, only with the wrong words after each label.
inline constexpr Text kCreditRelease = "Phát hành chương trình: %s. Liên hệ: %s\n"_vi;
// Ends in two line ends, so an empty line closes the credits.
inline constexpr Text kCreditTranslation = "Bản dịch tiếng Việt: %s\n\n"_vi;
// One unbroken paragraph with no line end of its own, unlike the notices below: the code that
// prints it has to break it to the window's width and end the line. The quoted "undo" and "help"
// are typed commands, so renaming a command means changing this text too.
inline constexpr Text kInstructions =
    "Hãy gõ câu trả lời cho mỗi Câu, sau đó nhấn \"ENTER\". Sau khi trả lời xong Câu cuối cùng, "
    "một cửa sổ sẽ hiển thị kết quả. Nếu trả lời sai câu nào đó, hãy gõ \"undo\" để quay trở lại "
    "Câu hỏi đó và trả lời lại. Bạn cũng có thể gõ \"help\" (trợ giúp) để có danh sách các câu "
    "lệnh khác, hỗ trợ bạn xem lại các câu trả lời trước đó."_vi;
// "latest" is named here because, as kHelpCommands puts it, that command shows the results once
// nothing is left unanswered.
inline constexpr Text kCompletedNotice =
    "LƯU Ý: Bạn đã hoàn thành tất cả các câu trả lời. Gõ \"latest\" để hiển thị kết quả cuối cùng.\n"_vi;
inline constexpr Text kInProgressNotice =
    "LƯU Ý: Bạn có một bài kiểm tra đang được tiến hành. Gõ \"restart\" nếu bạn muốn bắt đầu lại.\n"_vi;
// This is a promise as well as an error: after it the program must leave kav3.sav alone and hold
// new answers in memory, until the file is repaired or renamed.
inline constexpr Text kSaveFileUnreadable =
    "LỖI: Không đọc được tệp kav3.sav, nên chương trình sẽ không ghi đè lên tệp đó. Các câu trả lời "
    "mới chỉ được giữ trong bộ nhớ cho đến khi tệp được sửa lại hoặc đổi tên.\n"_vi;
// Promises more than kSaveFileUnreadable: a symbolic link is not read or copied either, so no
// backup of it may be made. Here the way out is to delete or rename the link.
inline constexpr Text kSaveFileIsLink =
    "LỖI: Tệp kav3.sav là một liên kết tượng trưng, nên chương trình sẽ không đọc, không sao chép và không ghi đè "
    "lên tệp đó. Các câu trả lời mới chỉ được giữ trong bộ nhớ cho đến khi liên kết được xóa hoặc đổi tên.\n"_vi;
// Refuses a second test in the same directory, where both would write the same kav3.sav. The user
// can finish the other one or start in another directory.
inline constexpr Text kDirectoryBusy =
    "LỖI: Một bài kiểm tra khác đang chạy trong thư mục này. Hãy kết thúc nó trước, hoặc chạy "
    "chương trình ở một thư mục khác.\n"_vi;
// Sends the user back to the last save, so it holds only for answers that had reached kav3.sav;
// those kept in memory alone are gone after a new start.
inline constexpr Text kCannotGoOn =
    "LỖI: Chương trình không thể tiếp tục vì thiếu bộ nhớ hoặc tài nguyên hệ thống. Hãy chạy lại "
    "chương trình để tiếp tục từ lần lưu cuối cùng.\n"_vi;

// What a restart says about the answers it would otherwise delete.
inline constexpr Text kRestartRefused =
    "LỖI: Không thể giữ các câu trả lời trong một tệp sao lưu, nên bài kiểm tra không được bắt đầu lại. "
    "Các câu trả lời vẫn còn nguyên.\n"_vi;
// The step after kRestartRefused: there no backup could be made, here kav3.sav could not be
// deleted or moved. Both tell the user that the answers are intact, so a restart may clear nothing
// before these steps have succeeded.
inline constexpr Text kRestartBlocked =
    "LỖI: Không thể xóa hay di chuyển tệp kav3.sav, nên bài kiểm tra không được bắt đầu lại. "
    "Các câu trả lời vẫn còn nguyên.\n"_vi;
// A warning, not an error: the test goes on without the lock. In place of the lock it promises
// that a kav3.sav changed from outside is kept in a backup file, so that check must come before
// the file is replaced.
inline constexpr Text kLockUnsupported =
    "CẢNH BÁO: Không khóa được thư mục này, nên không biết có bài kiểm tra nào khác đang chạy ở đây "
    "không. Nếu tệp kav3.sav bị thay đổi từ bên ngoài, bản đó sẽ được giữ trong một tệp sao lưu.\n"_vi;

// What `kav3 --help` prints: at most 79 columns a line, for an 80-column
// terminal. %s is the edition the program starts in without KAV3_DAU.
inline constexpr Text kUsage =
    "Cách dùng: kav3 [TỆP]\n"
    "           kav3 --help | --version\n"
    "\n"
    "KAV III: VARDELIN, bài kiểm tra về bảy Cung của tâm lý học huyền bí. Bạn trả\n"
    "lời 27 câu hỏi mở đầu, 141 nhận định và hai bảng xếp hạng ngay tại cửa sổ\n"
    "dòng lệnh. Sau câu cuối cùng, chương trình viết kết quả, mở kết quả trong\n"
    "trình duyệt và soạn sẵn một E-mail chứa các câu trả lời gửi nhà phát hành.\n"
    "Gõ câu trả lời rồi nhấn Enter; gõ \"help\" để xem các lệnh.\n"
    "\n"
    "Đối số:\n"
    "  (không có)   bắt đầu, hoặc tiếp tục bài kiểm tra đang lưu trong kav3.sav\n"
    "  TỆP          tiếp tục từ các câu trả lời trong TỆP; TỆP chỉ được đọc, câu\n"
    "               trả lời mới được lưu vào kav3.sav. Nếu không mở được TỆP,\n"
    "               chương trình in tất cả câu hỏi và nhận định rồi thoát.\n"
    "  -h, --help   in hướng dẫn này rồi thoát\n"
    "  --version    in phiên bản rồi thoát\n"
    "\n"
    "Các tệp trong thư mục hiện hành:\n"
    "  kav3.sav     các câu trả lời, lưu lại sau mỗi câu\n"
    "  kav3.bak     các câu trả lời cũ, giữ lại khi gõ \"restart\" hoặc trước khi\n"
    "               thay kav3.sav (rồi kav3-2.bak, kav3-3.bak, ...); gõ\n"
    "               \"kav3 kav3.bak\" để tiếp tục từ đó\n"
    "  kav3.txt     kết quả dạng văn bản\n"
    "  kav3.htm     kết quả dạng trang web\n"
    "\n"
    "Biến môi trường:\n"
    "  KAV3_DAU     1: tiếng Việt có dấu; 0: không dấu (mặc định: %s)\n"
    "  KAV3_OPEN    chương trình mở trang kết quả và E-mail (mặc định: xdg-open\n"
    "               trên Linux, open trên macOS, trình mở của Windows)\n"
    "\n"
    "Tài liệu: \"man kav3\"; README.md trong /usr/share/doc/kav3 hoặc trong mã\n"
    "nguồn; trên Windows: DOC-TRUOC.txt cạnh kav3.exe.\n"_vi;
// This and the next text are the two values for the %s in kUsage. The longer, "không dấu", brings
// that line to 71 columns, within the 79 allowed; a longer wording has to be counted again.
inline constexpr Text kWithDiacritics = "có dấu"_vi;
inline constexpr Text kWithoutDiacritics = "không dấu"_vi;
// `kav3 --version`: the version and the release date.
inline constexpr Text kVersionLine = "kav3 %s (%s)\n"_vi;

// The walk.
inline constexpr Text kPart1Title = "Phần 1/4: NHỮNG CÂU HỎI MỞ ĐẦU"_vi;
// The number and the total are part of each title, not filled in: adding or removing a part means
// editing all four titles and kBeyondPart4. The titles carry no line end.
inline constexpr Text kPart2Title = "Phần 2/4: NHỮNG NHẬN ĐỊNH"_vi;
inline constexpr Text kPart3Title = "Phần 3/4: NHỮNG ĐẠO TÂM CAO NHẤT"_vi;
inline constexpr Text kPart4Title = "Phần 4/4: NHỮNG ĐẶC TÍNH CẦN CHUYỂN HÓA"_vi;
inline constexpr Text kBeyondPart4 = "LỖI: Không thể vượt quá Phần 4.\n"_vi;
// The first number is fixed in the text, while kAfterLastQuestion takes the last one as an
// argument.
inline constexpr Text kBeforeFirstQuestion = "LỖI: Không thể sao lưu trước câu hỏi số #1.\n"_vi;
inline constexpr Text kAfterLastQuestion = "LỖI: Không thể chuyển tiếp sau câu hỏi #%d.\n"_vi;
inline constexpr Text kAutosaveFailed = "LỖI: Không thể tạo tệp tự động lưu %s!\n"_vi;
// The test can end with gaps because "next", "goto" and "part" move past questions without
// answering them.
inline constexpr Text kUnfinishedNotice = "LƯU Ý: Đã kết thúc kiểm tra nhưng một số câu hỏi chưa được trả lời.\n"_vi;
// At a terminal, when input ends: %s is the program as started.
inline constexpr Text kEndOfInputSaved =
    "LƯU Ý: Các câu trả lời của bạn đã được lưu trong tệp kav3.sav. Để làm tiếp, hãy chạy lại \"%s\" trong "
    "thư mục này.\n"_vi;
// Like kInstructions, a paragraph without a line end, left for the printing code to break and
// finish.
inline constexpr Text kReviewPrompt =
    "Nhấn <Enter> để xem lại câu trả lời của bạn từ đầu bài kiểm tra. Bạn cũng có thể đóng cửa "
    "sổ này để thoát khỏi chương trình."_vi;

// The introductory question page.
inline constexpr Text kIntroHeader = "Câu hỏi khởi đầu #%d/%d:\n"_vi;
inline constexpr Text kIntroAnsweredBefore = "LƯU Ý: Bạn đã trả lời câu hỏi này trước đây. Bạn đã nói: %s\n"_vi;
// The %s continues the sentence after "Nhập" (enter), so what is filled in must read as its
// object. There is no line end: the answer is typed on the same line.
inline constexpr Text kIntroPrompt = "Nhập %s: "_vi;
inline constexpr Text kIntroEmpty =
    "LỖI: Vui lòng nhập thông tin nào đó (ngay cả \"anonymous\" hoặc \"unknown\").\n"_vi;
// The %s is the old answer itself, shown so that the user sees what stays in force.
inline constexpr Text kIntroRetain = "LƯU Ý: Giữ câu trả lời cũ cho câu hỏi này: %s\n"_vi;

// The statement page.
inline constexpr Text kStatementHeader = "Nhận định #%d/%d:\n"_vi;
// The first two %s follow the number with no space or comma between, so each must bring its own
// separator or be empty. With 4, two empty strings, "thường" and "tính cả" the line reads "THÔNG
// TIN: Cung 4, thường, tính cả".
inline constexpr Text kInfoLine = "THÔNG TIN: Cung %d%s%s, %s, %s\n"_vi;
inline constexpr Text kWordReversed = "ĐẢO NGƯỢC"_vi;
inline constexpr Text kWordPlain = "thường"_vi;
inline constexpr Text kWordSkipped = "NHẢY"_vi;
inline constexpr Text kWordScored = "tính cả"_vi;
inline constexpr Text kScaleLead = "Nhận định trên có thể là:\n"_vi;
// Number first, then the words of that choice in brackets; kStatementRetain takes its arguments in
// the same order.
inline constexpr Text kStatementAnsweredBefore =
    "LƯU Ý: Bạn đã trả lời nhận định này trước đây. Bạn đã nói: %d (%s)\n"_vi;
// The %s is the period, kPresentWords or kPastWords, and the %d the highest choice. The lower
// bound 1 is fixed in the text here, in kAnswerError and in the ranking prompts, so choices must
// be numbered from 1.
inline constexpr Text kStatementPrompt = "Nhập cách nhận định áp dụng cho bạn %s (1-%d): "_vi;
inline constexpr Text kPresentWords = "HIỆN TẠI"_vi;
inline constexpr Text kPastWords = "trong quá khứ TRƯỚC KIA"_vi;
inline constexpr Text kStatementRetain = "LƯU Ý: Giữ câu trả lời cũ cho nhận định này: #%d (%s)\n"_vi;
// One reply sets both periods: the first number and words are for the present, the second pair for
// the past. The periods are written out here, so a change to kPresentWords or kPastWords does not
// reach this notice. Both editions must keep the same %d and %s in the same order, since one set
// of arguments serves either.
inline constexpr Text kShortcutNotice =
    asciiKeeps("LƯU Ý: Chỉ định phản hồi %d (%s) cho HIỆN TẠI và phản hồi %d (%s) cho TRƯỚC KIA.\n"_vi,
               "LUU Y: Chi dinh phan ho %d (%s) cho HIEN TAI va phan hoi %d (%s) cho TRUOC KIA.\n");
inline constexpr Text kAnswerError = "LỖI: Phản hồi sai. Vui lòng nhập một số từ 1 đến %d.\n"_vi;

// The aspiration ranking page.
inline constexpr Text kAspirationHeader = "NHỮNG ĐẠO TÂM CAO NHẤT #%d/%d:\n"_vi;
inline constexpr Text kAspirationRankedHeading = " Những đạo tâm bạn đã xếp hạng:\n"_vi;
// The leading line end puts an empty line between the ranked list and this one.
inline constexpr Text kAspirationUnrankedHeading = "\n Những đạo tâm bạn CHƯA xếp hạng:\n"_vi;
inline constexpr Text kAspirationAnsweredBefore = "LƯU Ý: Bạn đã trả lời đạo tâm này trước đây. Bạn đã chọn: #%d\n"_vi;
inline constexpr Text kAspirationPrompt = "Đối với bạn %s, đạo tâm nào ở trên được áp dụng nhiều nhất (1-%d): "_vi;
// The ASCII wording is given on its own and begins with a space, so a change to the first text
// does not carry over to it.
inline constexpr Text kAspirationRetain = asciiKeeps("LƯU Ý: Giữ nguyên câu trả lời cũ cho đạo tâm này: #%d\n"_vi,
                                                     " LUU Y: Giu nguyen cau tra loi cu cho dao tam nay: #%d\n");
inline constexpr Text kAspirationOutOfRange = "LỖI: Nguyện vọng sai. Vui lòng nhập một số từ 1 đến %d.\n"_vi;
// The %d is the number just typed, not the limit as in kAspirationOutOfRange: typing 3 when 3 is
// already ranked names 3. An item can hold only one rank.
inline constexpr Text kAspirationTaken = "LỖI: Nguyện vọng %d đã được chọn. Vui lòng nhập một số mới.\n"_vi;

// The trait ranking page.
inline constexpr Text kTraitHeader = "Các đặc tính cần chuyển hóa #%d/%d:\n"_vi;
inline constexpr Text kTraitRankedHeading = " Các đặc tính bạn đã xếp hạng:\n"_vi;
inline constexpr Text kTraitUnrankedHeading = "\n Các đặc tính bạn CHƯA xếp hạng:\n"_vi;
inline constexpr Text kTraitAnsweredBefore = "LƯU Ý: Bạn đã trả lời đặc tính này trước đây. Bạn đã chọn: #%d\n"_vi;
// Takes the period and then the highest number, the same order as kAspirationPrompt.
inline constexpr Text kTraitPrompt = "Đối với bạn %s, đặc tính nào ở trên áp dụng nhiều nhất (1-%d): "_vi;
inline constexpr Text kTraitRetain = asciiKeeps("LƯU Ý: Giữ câu trả lời cũ cho đặc tính này: #%d\n"_vi,
                                                "NLUU Y: Giu cau tra loi cu cho dac tinh nay: #%d\n");
inline constexpr Text kTraitOutOfRange = "LỖI: Đặc tính sai. Vui lòng nhập một số từ 1 đến %d.\n"_vi;
// Names the rejected number, as kAspirationTaken does; kTraitOutOfRange names the upper limit.
inline constexpr Text kTraitTaken = "LỖI: Đặc tính %d đã được chọn. Vui lòng nhập một số mới.\n"_vi;

// Commands.
inline constexpr Text kHelpParagraph =
    "Chào mừng đến sự giúp đỡ KAV III. Nhập câu trả lời của bạn cho mỗi câu hỏi và sau đó nhấn "
    "<Enter>. Bạn cũng có thể nhập bất kỳ lệnh nào sau đây:"_vi;
inline constexpr Text kBackMany = "LƯU Ý: Đang sao lưu %d câu hỏi.\n\n"_vi;
// A step of one has its own wording with the number spelled out, so it takes no argument, unlike
// kBackMany; the two "next" notices are split the same way. The double line end in these moving
// notices leaves an empty line before what is printed next.
inline constexpr Text kBackOne = "LƯU Ý: Đang sao lưu một câu hỏi.\n\n"_vi;
inline constexpr Text kNextMany = "LƯU Ý: Chuyển tiếp đến %d câu hỏi.\n\n"_vi;
inline constexpr Text kNextOne = "LƯU Ý: Chuyển tiếp một câu hỏi.\n\n"_vi;
inline constexpr Text kGotoNotice = "LƯU Ý: Chuyển tiếp đến câu hỏi #%d.\n\n"_vi;
inline constexpr Text kPartNotice = "LƯU Ý: Chuyển tiếp đến Phần %d.\n\n"_vi;
inline constexpr Text kLatestNotice = "LƯU Ý: Chuyển đến câu hỏi đã trả lời mới nhất.\n\n"_vi;
inline constexpr Text kRestartNotice = "LƯU Ý: Bắt đầu lại kiểm tra từ đầu!\n\n"_vi;
// A single line end, since this notice reports a setting and not a move. The %s is the word for
// the new state.
inline constexpr Text kInfoNotice = "LƯU Ý: Chế độ thông tin %s.\n"_vi;
inline constexpr Text kEndOfPartNotice = "LƯU Ý: Chuyển đến câu hỏi cuối cùng trong phần hiện tại.\n\n"_vi;
inline constexpr Text kResultsNotice = "LƯU Ý: Đang hiển thị kết quả.\n\n"_vi;
inline constexpr Text kExitNotice = "LƯU Ý: Đang thoát chương trình.\n"_vi;
// Points to "latest" because a filled test has no unanswered question left, so that command leads
// to the results.
inline constexpr Text kRandomFillNotice =
    "LƯU Ý: Tất cả các câu trả lời được ngẫu nhiên hóa. Nhập \"latest\" để hiển thị kết quả ngay "
    "bây giờ.\n"_vi;
// The %d is the one choice given to every answer.
inline constexpr Text kFixedFillNotice =
    "LƯU Ý: Tất cả các câu trả lời được đặt thành lựa chọn #%d. Nhập \"latest\" để hiển thị kết "
    "quả ngay bây giờ.\n"_vi;

// The commands of the help list, one line each.
inline constexpr Text kHelpCommands =
    "  undo : Nếu bạn trả lời sai, hãy nhập \"undo\" để sao lưu một câu hỏi.\n  back <#>: Chẳng "
    "hạn, \"back 7\" để quay lại 7 câu hỏi trước.\n  next <#>: Chẳng hạn, \"next 3\" để nhảy đến "
    "3 câu hỏi sau đó.\n  goto <#>: Chẳng hạn, \"goto 109\" để nhảy tới câu hỏi #109.\n  part "
    "<#>: Chẳng hạn, \"part 2\" để nhảy tới Phần 2: mục Nhận Định.\n  latest: Chuyển đến câu hỏi "
    "chưa được trả lời đầu tiên hoặc hiển thị kết quả nếu hoàn thành.\n  restart: Khởi động lại "
    "bài kiểm tra từ đầu; các câu trả lời cũ được giữ trong một tệp sao lưu.\n  help: Hiển thị danh sách giúp "
    "đỡ.\n\n"_vi;

// Reading an answer line.
// The limit is in bytes, which the edition with diacritics says; the ASCII
// edition keeps its known words, true of every ASCII answer.
inline constexpr Text kAnswerTooLong =
    asciiKeeps("CẢNH BÁO: Câu trả lời quá dài nên chỉ giữ lại %d byte đầu tiên.\n"_vi,
               "CANH BAO: Cau tra loi qua dai nen chi giu lai %d ky tu dau tien.\n");

}  // namespace kav3
