#include "interview/usage.h"

#include <string>
#include <string_view>

#include "common/format.h"
#include "content/content.h"
#include "settings.h"

namespace kav3 {
namespace {

// At most 79 columns a line, for an 80-column terminal.
constexpr std::string_view kUsage =
    "Cach dung: kav3 [TEP]\n"
    "           kav3 --help | --version\n"
    "\n"
    "KAV III: VARDELIN, bai kiem tra ve bay Cung (ray) cua tam ly hoc huyen bi.\n"
    "Ban tra loi 27 cau hoi mo dau, 141 nhan dinh va hai bang xep hang ngay tai\n"
    "cua so dong lenh. Sau cau cuoi cung, chuong trinh viet ket qua, mo ket qua\n"
    "trong trinh duyet va soan san mot E-mail chua cac cau tra loi gui nha phat\n"
    "hanh. Go cau tra loi roi nhan Enter; go \"help\" de xem cac lenh.\n"
    "\n"
    "Doi so:\n"
    "  (khong co)   bat dau, hoac tiep tuc bai kiem tra dang luu trong kav3.sav\n"
    "  TEP          tiep tuc tu cac cau tra loi trong TEP; TEP chi duoc doc, cau\n"
    "               tra loi moi duoc luu vao kav3.sav. Neu khong mo duoc TEP,\n"
    "               chuong trinh in tat ca cau hoi va nhan dinh roi thoat.\n"
    "  -h, --help   in huong dan nay roi thoat\n"
    "  --version    in phien ban roi thoat\n"
    "\n"
    "Cac tep trong thu muc hien hanh:\n"
    "  kav3.sav     cac cau tra loi, luu lai sau moi cau\n"
    "  kav3.bak     cac cau tra loi cu, giu lai khi go \"restart\"; go\n"
    "               \"kav3 kav3.bak\" de tiep tuc tu do\n"
    "  kav3.txt     ket qua dang van ban\n"
    "  kav3.htm     ket qua dang trang web\n"
    "\n"
    "Bien moi truong:\n"
    "  KAV3_OPEN    chuong trinh mo trang ket qua va E-mail (mac dinh: xdg-open\n"
    "               tren Linux, open tren macOS, trinh mo cua Windows)\n"
    "\n"
    "Tai lieu: \"man kav3\"; README.md trong /usr/share/doc/kav3 hoac trong ma\n"
    "nguon; tren Windows: DOC-TRUOC.txt canh kav3.exe.\n";

constexpr const char* kVersionLine = "kav3 %s (%s)\n";

}  // namespace

void printUsage(std::ostream& out) { out << kUsage; }

void printVersion(std::ostream& out) {
  out << strprintf(kVersionLine, std::string(settings::kVersion).c_str(), std::string(kVersionDate).c_str());
}

}  // namespace kav3
