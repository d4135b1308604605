// Every text kav3-results shows, in Vietnamese without diacritics like the
// rest of the program. A line about one input reads
// "kav3-results: NAME: " followed by one of the reasons below.
#pragma once

#include <string_view>

namespace kav3::results_text {

inline constexpr std::string_view kProgram = "kav3-results";

inline constexpr std::string_view kUsage =
    "Cach dung: kav3-results report [-o THU_MUC] [--force] TEP...\n"
    "           kav3-results scores [--format csv|jsonl] TEP...\n"
    "           kav3-results --help | --version\n";

inline constexpr std::string_view kHelp =
    "\n"
    "Doc cac ket qua KAV III gui ve cho nguoi phat hanh. Moi TEP la mot tep luu\n"
    "(kav3.sav) hoac mot tep van ban chua noi dung thu ket qua.\n"
    "\n"
    "  report   Voi moi TEP, ghi THU_MUC/TEN.txt va THU_MUC/TEN.htm (TEN: ten tep\n"
    "           bo phan mo rong), giong het kav3.txt va kav3.htm cua kav3.\n"
    "           -o THU_MUC      thu muc ghi (mac dinh: thu muc hien tai)\n"
    "           --force         ghi de tep da co (mac dinh: khong ghi de)\n"
    "  scores   Ghi ra dau ra chuan mot dong cho moi TEP: ten, so nhan dinh da\n"
    "           tra loi, moi so lieu cua 15 bieu do va cac xep hang.\n"
    "           --format csv    CSV (RFC 4180) co mot dong tieu de (mac dinh)\n"
    "           --format jsonl  JSON Lines, cung ten truong\n"
    "\n"
    "Moi TEP loi duoc bao bang mot dong \"kav3-results: TEP: ly do\" tren dau ra\n"
    "loi chuan, roi cac TEP sau van duoc xu ly. Dong co \"CANH BAO: \" hoac\n"
    "\"LOI: \" sau ten TEP chi ghi chu ve mot TEP hu hong van duoc xu ly.\n"
    "Trang thai thoat: 0 thanh cong, 1 co TEP loi, 2 sai cach dung.\n";

// --version: the program and the release date.
inline constexpr std::string_view kVersionLead = "kav3-results (KAV III: VARDELIN phien ban 3) ";

// Command-line errors, each followed by the usage; exit status 2.
inline constexpr std::string_view kUnknownCommand = "lenh khong ro: ";
inline constexpr std::string_view kUnknownOption = "tuy chon khong ro: ";
inline constexpr std::string_view kMissingValue = "thieu gia tri sau ";
inline constexpr std::string_view kUnknownFormat = "dinh dang khong ro (csv hoac jsonl): ";
inline constexpr std::string_view kNoInput = "thieu TEP";

// One input that is not processed; exit status 1.
inline constexpr std::string_view kNotFound = "khong tim thay tep";
inline constexpr std::string_view kUnreadable = "khong doc duoc tep";
inline constexpr std::string_view kBinary = "tep nhi phan, khong phai ket qua kav3";
inline constexpr std::string_view kForeign = "khong phai tep luu hay noi dung thu ket qua kav3";
inline constexpr std::string_view kNoOutputName = "khong lay duoc ten bao cao tu ten tep";
inline constexpr std::string_view kSameOutputName = "trung ten bao cao voi mot TEP truoc, bo qua";
inline constexpr std::string_view kOutputIsInput = "la mot TEP dau vao, khong ghi de (dung -o THU_MUC)";
inline constexpr std::string_view kOutputExists = "tep da co, khong ghi de (dung --force de ghi de)";
inline constexpr std::string_view kCannotWrite = "khong ghi duoc tep";

// Notes on an input that is processed.
inline constexpr std::string_view kTruncated = "CANH BAO: noi dung thu bi cat ngan, phan thieu coi nhu chua tra loi";
// After this many lines of the save-file loader about one input, the rest
// are counted in one line: "... va them N thong bao".
inline constexpr int kLoaderLinesShown = 5;
inline constexpr std::string_view kMoreLoaderLinesLead = "... va them ";
inline constexpr std::string_view kMoreLoaderLinesTail = " thong bao";

// Standard output could not be written (a full disk, a closed pipe).
inline constexpr std::string_view kOutputFailed = "khong ghi duoc dau ra chuan";

}  // namespace kav3::results_text
