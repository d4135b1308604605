// The two editions of every fixed text. Each is written once, with
// diacritics; the ASCII edition derived from it must be exactly the text that
// users, their scripts and the publisher know. The few exceptions are named.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "content/content.h"
#include "interview/literals.h"
#include "report/literals.h"
#include "savefile/literals.h"

namespace kav3 {
namespace {

struct Literal {
  const char* name;
  Text text;
  std::string_view ascii;
};

// The ASCII edition of every fixed text, as the program has always shown it.
const Literal kLiterals[] = {
    {"kWelcome", kWelcome, "CHAO MUNG DEN VOI KAV III: VARDELIN PHIEN BAN 3.\n"},
    {"kCreditRights", kCreditRights, "Ban quyen bai kiem tra thuoc ve nhom tac gia KAV III.\n"},
    {"kCreditRelease", kCreditRelease, "Phat hanh chuong trinh: %s. Lien he: %s\n"},
    {"kCreditTranslation", kCreditTranslation, "Ban dich tieng Viet: %s\n\n"},
    {"kInstructions", kInstructions,
     "Hay go cau tra loi cho moi Cau, sau do nhan \"ENTER\". Sau khi tra loi xong Cau cuoi cung, mot cua so se hien "
     "thi ket qua. Neu tra loi sai cau nao do, hay go \"Undo\" de quay tro lai Cau hoi do va tra loi lai. Ban cung co "
     "the go \"help\" (tro giup) de co danh sach cac cau lenh khac, ho tro ban xem lai cac cau tra loi truoc do."},
    {"kCompletedNotice", kCompletedNotice,
     "LUU Y: Ban da hoan thanh tat ca cac cau tra loi. Go \"latest\" de hien thi ket qua cuoi cung.\n"},
    {"kInProgressNotice", kInProgressNotice,
     "LUU Y: Ban co mot bai kiem tra dang duoc tien hanh. Go \"restart\" neu ban muon bat dau lai.\n"},
    {"kPart1Title", kPart1Title, "Phan 1/4: NHUNG CAU HOI MO DAU"},
    {"kPart2Title", kPart2Title, "Phan 2/4: NHUNG NHAN DINH"},
    {"kPart3Title", kPart3Title, "Phan 3/4: NHUNG DAO TAM CAO NHAT"},
    {"kPart4Title", kPart4Title, "Phan 4/4: NHUNG DAC TINH CAN CHUYEN HOA"},
    {"kBeyondPart4", kBeyondPart4, "LOI: Khong the vuot qua Phan 4.\n"},
    {"kBeforeFirstQuestion", kBeforeFirstQuestion, "LOI: Khong the sao luu truoc cau hoi so #1.\n"},
    {"kAfterLastQuestion", kAfterLastQuestion, "LOI: Khong the chuyen tiep sau cau hoi #%d.\n"},
    {"kAutosaveFailed", kAutosaveFailed, "LOI: Khong the tao tep tu dong luu %s!\n"},
    {"kUnfinishedNotice", kUnfinishedNotice, "LUU Y: Da ket thuc kiem tra nhung mot so cau hoi chua duoc tra loi.\n"},
    {"kReviewPrompt", kReviewPrompt,
     "Nhan <Enter> de xem lai cau tra loi cua ban tu dau bai kiem tra. Ban cung co the dong cua so nay de thoat khoi "
     "chuong trinh."},
    {"kIntroHeader", kIntroHeader, "Cau hoi khoi dau #%d/%d:\n"},
    {"kIntroAnsweredBefore", kIntroAnsweredBefore, "LUU Y: Ban da tra loi cau hoi nay truoc day. Ban da noi: %s\n"},
    {"kIntroPrompt", kIntroPrompt, "Nhap %s: "},
    {"kIntroEmpty", kIntroEmpty, "LOI: Vui long nhap thong tin nao do (ngay ca \"anonymous\" hoac \"unknown\").\n"},
    {"kIntroRetain", kIntroRetain, "LUU Y: Giu cau tra loi cu cho cau hoi nay: %s\n"},
    {"kStatementHeader", kStatementHeader, "Nhan dinh #%d/%d:\n"},
    {"kInfoLine", kInfoLine, "THONG TIN: Cung %d%s%s, %s, %s\n"},
    {"kWordReversed", kWordReversed, "DAO NGUOC"},
    {"kWordPlain", kWordPlain, "thuong"},
    {"kWordSkipped", kWordSkipped, "NHAY"},
    {"kWordScored", kWordScored, "tinh ca"},
    {"kScaleLead", kScaleLead, "Nhan dinh tren co the la:\n"},
    {"kStatementAnsweredBefore", kStatementAnsweredBefore,
     "LUU Y: Ban da tra loi nhan dinh nay truoc day. Ban da noi: %d (%s)\n"},
    {"kStatementPrompt", kStatementPrompt, "Nhap cach nhan dinh ap dung cho ban %s (1-%d): "},
    {"kPresentWords", kPresentWords, "HIEN TAI"},
    {"kPastWords", kPastWords, "trong qua khu TRUOC KIA"},
    {"kStatementRetain", kStatementRetain, "LUU Y: Giu cau tra loi cu cho nhan dinh nay: #%d (%s)\n"},
    {"kShortcutNotice", kShortcutNotice,
     "LUU Y: Chi dinh phan ho %d (%s) cho HIEN TAI va phan hoi %d (%s) cho TRUOC KIA.\n"},
    {"kAnswerError", kAnswerError, "LOI: Phan hoi sai. Vui long nhap mot so tu 1 den %d.\n"},
    {"kAspirationHeader", kAspirationHeader, "NHUNG DAO TAM CAO NHAT #%d/%d:\n"},
    {"kAspirationRankedHeading", kAspirationRankedHeading, " Nhung dao tam ban da xep hang:\n"},
    {"kAspirationUnrankedHeading", kAspirationUnrankedHeading, "\n Nhung dao tam ban CHUA xep hang:\n"},
    {"kAspirationAnsweredBefore", kAspirationAnsweredBefore,
     "LUU Y: Ban da tra loi dao tam nay truoc day. Ban da chon: #%d\n"},
    {"kAspirationPrompt", kAspirationPrompt, "Doi voi ban %s, dao tam nao o tren duoc ap dung nhieu nhat (1-%d): "},
    {"kAspirationRetain", kAspirationRetain, " LUU Y: Giu nguyen cau tra loi cu cho dao tam nay: #%d\n"},
    {"kAspirationOutOfRange", kAspirationOutOfRange, "LOI: Nguyen vong sai. Vui long nhap mot so tu 1 den %d.\n"},
    {"kAspirationTaken", kAspirationTaken, "LOI: Nguyen vong %d da duoc chon. Vui long nhap mot so moi.\n"},
    {"kTraitHeader", kTraitHeader, "Cac dac tinh can chuyen hoa #%d/%d:\n"},
    {"kTraitRankedHeading", kTraitRankedHeading, " Cac dac tinh ban da xep hang:\n"},
    {"kTraitUnrankedHeading", kTraitUnrankedHeading, "\n Cac dac tinh ban CHUA xep hang:\n"},
    {"kTraitAnsweredBefore", kTraitAnsweredBefore, "LUU Y: Ban da tra loi dac tinh nay truoc day. Ban da chon: #%d\n"},
    {"kTraitPrompt", kTraitPrompt, "Doi voi ban %s, dac tinh nao o tren ap dung nhieu nhat (1-%d): "},
    {"kTraitRetain", kTraitRetain, "NLUU Y: Giu cau tra loi cu cho dac tinh nay: #%d\n"},
    {"kTraitOutOfRange", kTraitOutOfRange, "LOI: Dac tinh sai. Vui long nhap mot so tu 1 den %d.\n"},
    {"kTraitTaken", kTraitTaken, "LOI: Dac tinh %d da duoc chon. Vui long nhap mot so moi.\n"},
    {"kHelpParagraph", kHelpParagraph,
     "Chao mung den su giup do KAV III. Nhap cau tra loi cua ban cho moi cau hoi va sau do nhan <Enter>. Ban cung co "
     "the nhap bat ky lenh nao sau day:"},
    {"kBackMany", kBackMany, "LUU Y: Dang sao luu %d cau hoi.\n\n"},
    {"kBackOne", kBackOne, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
    {"kNextMany", kNextMany, "LUU Y: Chuyen tiep den %d cau hoi.\n\n"},
    {"kNextOne", kNextOne, "LUU Y: Chuyen tiep mot cau hoi.\n\n"},
    {"kGotoNotice", kGotoNotice, "LUU Y: Chuyen tiep den cau hoi #%d.\n\n"},
    {"kPartNotice", kPartNotice, "LUU Y: Chuyen tiep den Phan %d.\n\n"},
    {"kLatestNotice", kLatestNotice, "LUU Y: Chuyen den cau hoi da tra loi moi nhat.\n\n"},
    {"kRestartNotice", kRestartNotice, "LUU Y: Bat dau lai kiem tra tu dau!\n\n"},
    {"kInfoNotice", kInfoNotice, "LUU Y: Che do thong tin %s.\n"},
    {"kEndOfPartNotice", kEndOfPartNotice, "LUU Y: Chuyen den cau hoi cuoi cung trong phan hien tai.\n\n"},
    {"kResultsNotice", kResultsNotice, "LUU Y: Dang hien thi ket qua.\n\n"},
    {"kExitNotice", kExitNotice, "LUU Y: Dang thoat chuong trinh.\n"},
    {"kRandomFillNotice", kRandomFillNotice,
     "LUU Y: Tat ca cac cau tra loi duoc ngau nhien hoa. Nhap \"latest\" de hien thi ket qua ngay bay gio.\n"},
    {"kFixedFillNotice", kFixedFillNotice,
     "LUU Y: Tat ca cac cau tra loi duoc dat thanh lua chon #%d. Nhap \"latest\" de hien thi ket qua ngay bay gio.\n"},
    {"kAnswerTooLong", kAnswerTooLong, "CANH BAO: Cau tra loi qua dai nen chi giu lai %d ky tu dau tien.\n"},
    {"kReportTitle", kReportTitle, "KET QUA KAV III"},
    {"kProgramLine", kProgramLine, "KAV III: VARDELIN phien ban 3."},
    {"kReleaseLine", kReleaseLine, "Phat hanh chuong trinh PC: %s"},
    {"kWebLeadHtml", kWebLeadHtml, "De biet them thong tin, hay truy cap: "},
    {"kWebLeadText", kWebLeadText, "Web: "},
    {"kPersonalDataTitle", kPersonalDataTitle, "THONG TIN NHAN KHAU HOC"},
    {"kGeneralTitle", kGeneralTitle, "CUNG"},
    {"kTypesTitle", kTypesTitle, "KIEU MAU CUNG"},
    {"kLinesTitle", kLinesTitle, "DUONG LOI CUNG"},
    {"kPresentTitle", kPresentTitle, "HIEN TAI"},
    {"kPastTitle", kPastTitle, "TRUOC KIA"},
    {"kCombinedTitle", kCombinedTitle, "HIEN TAI va TRUOC KIA ket hop"},
    {"kComparedTitle", kComparedTitle, "TRUOC KIA so sanh voi HIEN TAI"},
    {"kDifferenceTitle", kDifferenceTitle, "TRUOC KIA khac biet voi HIEN TAI"},
    {"kLineLabel", kLineLabel, "%s duong loi Cung"},
    {"kCombinedLineLabel", kCombinedLineLabel, "Duong loi cung %s"},
    {"kHardLine", kHardLine, "Cung"},
    {"kSoftLine", kSoftLine, "Mem "},
    {"kPastRow", kPastRow, " Truoc Kia:"},
    {"kPresentRow", kPresentRow, " Hien Tai :"},
    {"kAspirationsTitle", kAspirationsTitle, "NHUNG DAO TAM CAO NHAT"},
    {"kAspirationItem", kAspirationItem, "Dao Tam #%d (Cung %d): %s"},
    {"kAspirationColumns", kAspirationColumns, "XEP HANG    HIEN TAI           TRUOC KIA"},
    {"kAspirationRank", kAspirationRank, "Dao tam #%2d (Cung %d)"},
    {"kTraitsTitle", kTraitsTitle, "NHUNG DAC TINH CAN CHUYEN HOA"},
    {"kTraitItem", kTraitItem, "Dac tinh #%d (Cung %d): %s"},
    {"kTraitColumns", kTraitColumns, "XEP HANG    HIEN TAI            TRUOC KIA"},
    {"kTraitRank", kTraitRank, "Dac tinh #%2d (Cung %d)"},
    {"kResponsePatternsTitle", kResponsePatternsTitle, "NHUNG MO HINH DAP UNG"},
    {"kAllRaysColumn", kAllRaysColumn, " Toan bo"},
    {"kStatementResponsesTitle", kStatementResponsesTitle, "DAP UNG NHAN DINH"},
    {"kStatementItem", kStatementItem, "Nhan dinh #%d (Cung %d%s): %s"},
    {"kClosingTitle", kClosingTitle, "KET QUA CUOI CUNG"},
    {"kMailBlockStart", kMailBlockStart, "[Bat dau phan van ban de gui E-mail cho chung toi.]"},
    {"kMailBlockEnd", kMailBlockEnd, "[Ket thuc phan van ban de gui E-mail cho chung toi.]"},
    {"kDonationLead", kDonationLead,
     "KAV III duoc cung cap mien phi va duoc ho tro boi cac khoan dong gop tu nguyen. Neu ban muon dong gop va giup "
     "cong viec tiep tuc, vui long truy cap "},
    {"kDonationTail", kDonationTail, ". Xin cam on!"},
    {"kResultsAnnounced", kResultsAnnounced, "THONG BAO: Da ket thuc bai kiem tra. Da tra loi tat ca cac cau hoi!\n"},
    {"kTextReportWritten", kTextReportWritten, "LUU Y: Da tao tep ket qua van ban thuan tuy kav3.txt\n"},
    {"kTextReportFailed", kTextReportFailed, " LOI: Khong the tao tep ket qua van ban thuan tuy kav3.txt!\n"},
    {"kHtmlReportFailed", kHtmlReportFailed, "LOI: Khong the tao tep ket qua HTML kav3.htm!\n"},
    {"kHtmlReportWritten", kHtmlReportWritten, "LUU Y: Tep ket qua HTML da tao kav3.htm\n"},
    {"kBrowserStarted", kBrowserStarted, "LUU Y: Trinh duyet khoi chay de hien thi tep ket qua HTML kav3.htm\n"},
    {"kBrowserFailed", kBrowserFailed, "LOI: Khong the khoi chay trinh duyet!\n"},
    {"kViewerStarted", kViewerStarted,
     "LUU Y: Da khoi chay trinh xem de hien thi tep ket qua van ban thuan tuy kav3.txt\n"},
    {"kViewerFailed", kViewerFailed, "LOI: Khong the khoi chay trinh xem van ban!\n"},
    {"kFinalSaveWritten", kFinalSaveWritten, "LUU Y: Da tao tep luu %s\n"},
    {"kFinalSaveFailed", kFinalSaveFailed, "LOI: Khong the tao tep luu %s!\n"},
    {"kMailShortened", kMailShortened,
     "CANH BAO: Cac cau tra loi dai da duoc rut ngan trong E-mail; cau tra loi day du nam trong tep kav3.txt.\n"},
    {"kMailComposed", kMailComposed, "THONG BAO: Da soan tin nhan E-mail. Vui long gui ket qua cua ban toi: %s\n"},
    {"kMailFailed", kMailFailed, "LOI: Khong the khoi chay chuong trinh E-mail!\n"},
    {"kVersionWarning", kVersionWarning, "CANH BAO: Luu tep ngay (%s) khong bang ngay chuong trinh (%s).\n"},
    {"kValueBelowRange", kValueBelowRange, "LOI: Luu bien tep %d duoi pham vi tu %d den %d! Gia su %d.\n"},
    {"kValueAboveRange", kValueAboveRange, "LOI: Luu bien tep %d tren pham vi tu %d den %d! Gia su %d.\n"},
    {"kHelpCommands", kHelpCommands,
     "  undo : Neu ban tra loi sai, hay nhap \"undo\" de sao luu mot cau hoi.\n  back <#>: Chang han, \"back 7\" de "
     "quay lai 7 cau hoi truoc.\n  next <#>: Chang han, \"next 3\" de nhay den 3 cau hoi sau do.\n  goto <#>: Chang "
     "han, \"goto 109\" de nhay toi cau hoi #109.\n  part <#>: Chang han, \"part 2\" de nhay toi Phan 2: muc Nhan "
     "Dinh.\n  latest: Chuyen den cau hoi chua duoc tra loi dau tien hoac hien thi ket qua neu hoan thanh.\n  restart: "
     "Khoi dong lai bai kiem tra tu dau; cac cau tra loi cu duoc giu trong mot tep sao luu.\n  help: Hien thi danh "
     "sach giup do.\n\n"},
};

// Where the edition with diacritics corrects a plain typo that the ASCII
// edition keeps: the text the marks are taken from, without them.
struct Correction {
  const char* name;
  Text text;
  std::string_view corrected;
};

const Correction kCorrections[] = {
    {"kShortcutNotice", kShortcutNotice,
     "LUU Y: Chi dinh phan hoi %d (%s) cho HIEN TAI va phan hoi %d (%s) cho TRUOC KIA.\n"},
    {"kAspirationRetain", kAspirationRetain, "LUU Y: Giu nguyen cau tra loi cu cho dao tam nay: #%d\n"},
    {"kTraitRetain", kTraitRetain, "LUU Y: Giu cau tra loi cu cho dac tinh nay: #%d\n"},
    {"kTextReportFailed", kTextReportFailed, "LOI: Khong the tao tep ket qua van ban thuan tuy kav3.txt!\n"},
    // The limit is in bytes; the ASCII edition's "characters" are bytes too.
    {"kAnswerTooLong", kAnswerTooLong, "CANH BAO: Cau tra loi qua dai nen chi giu lai %d byte dau tien.\n"},
};

bool isCorrected(std::string_view name) {
  for (const Correction& c : kCorrections) {
    if (name == c.name) return true;
  }
  return false;
}

TEST(EditionsTest, AsciiEditionOfEveryFixedTextIsTheKnownText) {
  for (const Literal& l : kLiterals) {
    std::string expected(l.ascii);
    // The banner told the user to type "Undo", which is not a command (they
    // are matched case-sensitively); both editions say "undo".
    if (std::string_view(l.name) == "kInstructions") expected.replace(expected.find("\"Undo\""), 6, "\"undo\"");
    EXPECT_EQ(l.text.ascii(), expected) << l.name;
    if (!isCorrected(l.name)) {
      EXPECT_EQ(asciiEdition(l.text.diacritics()), l.text.ascii()) << l.name;
    }
  }
}

TEST(EditionsTest, EditionWithDiacriticsCorrectsOnlyTheNamedTypos) {
  for (const Correction& c : kCorrections) {
    EXPECT_EQ(asciiEdition(c.text.diacritics()), c.corrected) << c.name;
    EXPECT_NE(c.text.ascii(), c.corrected) << c.name << " keeps its known ASCII form";
  }
}

TEST(EditionsTest, ContentTablesOfFixedTexts) {
  const std::array<std::string_view, 27> kIntroPrompts = {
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
  const std::array<std::string_view, 27> kIntroLabels = {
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
  const std::array<std::string_view, 8> kScaleLabels = {
      "Khong co cau tra loi",      "Hoan Toan Dung",     "Thuong La Dung", "Dung Nhieu Hon Sai",
      "O Giua - Vua Dung Vua Sai", "Sai Nhieu Hon Dung", "Thuong La Sai",  "Hoan Toan Sai",
  };
  const std::array<std::string_view, 8> kScaleAbbreviations = {
      "KT", "HD", "TD", "DH", "OG", "SH", "TS", "HS",
  };
  for (std::size_t i = 0; i < kIntroPrompts.size(); ++i) {
    EXPECT_EQ(introPrompts[i].ascii(), kIntroPrompts[i]);
    EXPECT_EQ(introLabels[i].ascii(), kIntroLabels[i]);
  }
  for (std::size_t v = 0; v < kScaleLabels.size(); ++v) {
    EXPECT_EQ(scaleLabels[v].ascii(), kScaleLabels[v]);
    EXPECT_EQ(scaleAbbreviations[v].ascii(), kScaleAbbreviations[v]);
  }
  EXPECT_EQ(kVersionDateShown.ascii(), kVersionDate);
}

}  // namespace
}  // namespace kav3
