#include "report/report_text.h"

namespace kav3::report_text {

const std::string_view rightsNotice = "Ban quyen (c) thuoc ve cac tac gia cua KAV III. Moi quyen duoc bao luu.";

const std::array<std::string_view, 2> introduction = {
    "Ho so nay mo ta ban nhu mot to hop cua nhung nang luong vi te. Theo tam ly hoc huyen mon, "
    "con nguoi khong chi la than xac va tam tri ma con la mot \"linh hon\" dang tu bieu hien "
    "qua mot \"phan nga\", tuc la tinh cach gom co the vat ly, the cam duc va the tri. Ca linh "
    "hon lan phan nga deu duoc to thanh va nhuom mau boi nhung dong nang luong tinh te, va moi "
    "dong mang mot phong cach rieng trong cach nghi, cach cam va cach hanh dong. Truyen thong "
    "nay goi chung la bay Cung, tu Cung 1 den Cung 7. Bay nang luong ay duoc xem la bay dong "
    "chay phat ra tu mot Nguon duy nhat, giong nhu anh sang trang di qua lang kinh tach thanh "
    "bay mau. Chung tuon xuong qua cac tang cua vu tru, qua he mat troi va cac hanh tinh, roi "
    "den voi con nguoi, noi moi nguoi tiep nhan chung theo mot ty le cua rieng minh. Vi vay ai "
    "cung mang du bay Cung, nhung voi muc do manh yeu khac nhau, va mot vai Cung chiem uu the "
    "trong tung phan cua con nguoi ho. Bai trac nghiem nay co gang do luong muc do ma moi nang "
    "luong dang bieu hien trong doi song cua ban, dua tren chinh nhung cau tra loi cua ban.",
    "Mot ho so day du theo truyen thong nay con xet den nhieu yeu to khac, nhu trinh do tien "
    "hoa, su hoi nhap cua phan nga va anh huong cua chiem tinh. Hinh thuc hien tai cua bai "
    "trac nghiem chi de cap den bay Cung, tuc la \"chat lieu\" nang luong cua tinh cach, ma "
    "khong co gang xac dinh nhung yeu to kia. Vi the hay xem ket qua duoi day nhu mot \"ban "
    "do\" goi y ve nhung nang luong dang hoat dong trong ban, de doi chieu voi kinh nghiem "
    "song cua minh, chu khong phai mot phan quyet cuoi cung.",
};

const std::array<std::string_view, 5> generalPresent = {
    "Bieu do dau tien cho thay muc do manh cua tung Cung trong ban o thoi diem hien tai. Moi "
    "thanh ngang ung voi mot Cung va duoc tinh tu nhung cau tra loi cua ban cho cac nhan dinh "
    "thuoc Cung do: con so phan tram cho biet ban da dong y den dau voi nhung dieu ma Cung ay "
    "mo ta, so voi muc toi da co the dat duoc. Thanh cang dai, nang luong cua Cung do cang "
    "hien ro trong cach ban suy nghi, cam nhan va hanh dong hang ngay.",
    "Bieu do nay nen duoc doc cung voi cac bieu do kieu mau Cung o phan sau, vi chung cho thay "
    "moi Cung dang bieu hien theo huong huong ngoai hay huong noi. Neu ban biet la so chiem "
    "tinh cua minh, hay doi chieu ca hai: su trung khop giua ket qua trac nghiem va la so se "
    "giup ban nhan ra Cung nao that su dang tac dong manh nhat.",
    "Hay nho rang bieu do chi ghi lai mot khoanh khac. No phan anh cach ban nhin nhan ban than "
    "vao luc lam bai, trong hoan canh song hien nay, voi cong viec, cac moi quan he va nhung "
    "moi quan tam dang chiem cho trong tam tri ban. Mot giai doan nhieu ap luc co the lam noi "
    "bat Cung 1 hay Cung 3; mot thoi gian chuyen tam hoc hoi co the day Cung 5 len cao; mot "
    "moi tinh hay mot su mat mat co the danh thuc Cung 2 hoac Cung 6. Tinh cach con nguoi "
    "khong dung yen ma luon chuyen dong, va cac Cung cua phan nga thuong doi thay trong suot "
    "cuoc doi khi con nguoi truong thanh. Vi vay, neu ban lam lai bai trac nghiem sau vai nam, "
    "ket qua co the khac di, va chinh su khac biet do la dieu dang suy ngam. Dung xem nhung "
    "con so nay nhu mot nhan dan co dinh gan len ban, ma nhu mot buc anh chup lai doan duong "
    "ban dang di qua.",
    "Thanh cao nhat khong nhat thiet la Cung linh hon cua ban. Bai trac nghiem do nhung gi "
    "duoc bieu hien trong doi song thuong ngay, ma doi song ay chu yeu do phan nga dieu khien: "
    "Cung cua the tri, cua the cam duc va cua co the vat ly, cung voi Cung phan nga tong hop "
    "chung, thuong noi len ro hon Cung linh hon. Voi phan lon chung ta, nang luong cua linh "
    "hon chi moi thap thoang, nhat la trong nhung luc lang dong, trong nhung quyet dinh quan "
    "trong hay khi phung su nguoi khac mot cach vo ky. Vi vay mot Cung chi dat muc trung binh "
    "trong bieu do van co the la Cung linh hon, neu no tuong ung voi dieu ban cam nhan la muc "
    "dich sau xa nhat cua doi minh. Hay tu hoi: nang luong nao khien ban cam thay dung la "
    "chinh minh, ngay ca khi no chua hien ro trong hanh vi hang ngay?",
    "Ket qua cung chiu anh huong cua chiem tinh. Moi cung hoang dao va moi hanh tinh truyen "
    "tai nang luong cua mot hay vai Cung, nen mot dau hieu manh trong la so, chang han Mat "
    "Troi, Mat Trang hay cung Moc cung nam trong mot cung hoang dao, co the lam tang diem cua "
    "nhung Cung lien quan du chung khong phai la Cung cua linh hon hay phan nga. Nhung qua "
    "canh hanh tinh trong thoi gian lam bai cung co the tam thoi khuech dai mot so nang luong. "
    "Khi thay mot Cung cao bat ngo, hay xem no co trung voi mot anh huong chiem tinh ro rang "
    "trong la so cua ban hay khong, truoc khi ket luan rang do la Cung cua ban.",
};

const std::string_view generalPast =
    "Bieu do nay duoc tinh tu nhung cau tra loi cua ban ve qua khu. Bai trac nghiem da yeu cau "
    "ban nho lai con nguoi minh cua nhieu nam truoc, thuong la vao tuoi thieu nien hay nhung "
    "nam dau tuoi truong thanh, truoc khi nhung vai tro, nghe nghiep va su tu ren luyen hien "
    "nay dinh hinh ban. Nhung Cung noi bat trong thoi ky do thuong gan voi cac the ben duoi "
    "nhu the cam duc va co the vat ly, hoac voi Cung phan nga ma ban mang theo tu dau. Vi tri "
    "nho luon co phan chon loc, bieu do nay kem chinh xac hon bieu do hien tai, nhung no cho "
    "thay ban da khoi hanh tu dau. Mot Cung manh trong qua khu ma nay da yeu di co the la mot "
    "nang luong ban da vuot qua hoac de lai phia sau; mot Cung yeu trong qua khu nay lai manh "
    "len co the la dau hieu cua mot nang luong moi, co khi la cua linh hon, dang dan hien lo.";

const std::string_view generalCombined =
    "Bieu do ket hop cong diem hien tai va diem truoc kia cua moi Cung, nen moi thanh la trung "
    "binh cua hai thoi ky. Nhung nang luong chi xuat hien thoang qua trong mot giai doan se bi "
    "lam diu di, con nhung nang luong ben vung, co mat ca truoc kia lan bay gio, se noi len ro "
    "rang. Vi the bieu do nay thuong gan voi cau truc Cung lau dai cua ban hon tung bieu do "
    "rieng le, va la diem xuat phat tot de uoc doan Cung linh hon va Cung phan nga cua ban. "
    "Neu mot Cung dung dau o ca hai thoi ky, rat co the do la mot nang luong nen tang trong "
    "cau truc cua ban.";

const std::string_view generalCompared =
    "Trong bieu do so sanh, moi Cung co hai dong: dong tren la ~truoc kia~, dong duoi la hien "
    "tai. Dat hai dong canh nhau giup ban thay ngay Cung nao da manh len va Cung nao da yeu di "
    "theo nam thang.";

const std::string_view generalDifference =
    "Bieu do khac biet cho thay su thay doi cua suc manh tung Cung theo thoi gian: moi thanh "
    "la diem hien tai tru di diem truoc kia, tinh theo phan tram cua muc toi da. Duong dung o "
    "giua la diem khong. ~Thanh nam ben phai duong giua cho biet Cung do da manh len, thanh "
    "nam ben trai cho biet no da yeu di.~ Thanh cang dai, su thay doi cang lon. Nhung thay doi "
    "lon thuong ke lai cau chuyen phat trien cua ban: mot Cung tang manh co the la ket qua cua "
    "nhieu nam ren luyen co y thuc, cua mot nghe nghiep doi hoi nhung pham chat moi, hay cua "
    "linh hon dang bat dau nam quyen dieu khien phan nga. Mot Cung giam manh co the la mot "
    "khuynh huong cu ban da chuyen hoa, hoac mot kha nang bi bo quen can duoc danh thuc lai. "
    "Neu hau het cac thanh deu ngan, tinh cach cua ban kha on dinh qua thoi gian, hoac ban da "
    "tra loi cho qua khu va hien tai gan nhu giong nhau; khi do hay chu y den nhung khac biet "
    "nho nhung nhat quan.";

const std::array<std::string_view, 3> typesParagraphs = {
    "Moi Cung co the bieu hien theo nhieu cach, va truyen thong nay mo ta nhieu kieu mau khac "
    "nhau cho tung Cung. De bai trac nghiem gon gang va de doc, o day moi Cung chi duoc chia "
    "thanh hai kieu mau: kieu A la cach bieu hien huong ngoai, chu dong, tac dong len the gioi "
    "ben ngoai; kieu B la cach bieu hien huong noi, tiep nhan va suy ngam, the hien qua thai "
    "do va su hieu biet ben trong. Hai kieu nay khong bao quat het moi sac thai cua mot Cung, "
    "nhung chung cho thay nang luong cua Cung do chu yeu chay ra ngoai thanh hanh dong hay "
    "lang xuong ben trong thanh y thuc.",
    "Diem cua hai kieu mau trong cung mot Cung co the rat khac nhau. Mot nguoi co the dat diem "
    "cao o kieu 2B, rat thau hieu va cam thong trong long, nhung lai thap o kieu 2A, it khi "
    "dung ra giang day hay cham soc nguoi khac mot cach cong khai. Dieu do khong co gi mau "
    "thuan: no cho biet nang luong cua Cung ay dang tim loi di nao trong ban, va nhieu khi chi "
    "ra mat con lai ma ban co the phat trien them de Cung do bieu hien tron ven.",
    "Mot diem rat cao o mot kieu mau thuong la dau hieu cho thay ca Cung do deu manh trong "
    "ban, ngay ca khi diem chung cua Cung trong bieu do dau tien chi o muc vua phai. Ngoai le "
    "la kieu R1A: nhieu nguoi dat diem cao o kieu nay vi xa hoi hien dai khuyen khich su quyet "
    "doan, tinh canh tranh va kha nang tu lam chu, nen nhung nhan dinh ve hanh dong manh me de "
    "duoc dong y ma khong can mot Cung 1 thuc su manh. Vi vay, voi R1A, hay chi coi diem cao "
    "la co y nghia khi kieu R1B va bieu do Cung chung cung cho thay Cung 1 noi bat.",
};

const std::string_view typesListLead =
    "Duoi day la mo ta ngan gon cua muoi bon kieu mau Cung duoc do trong bai trac nghiem nay. "
    "Hay doc chung cung voi cac bieu do o tren va tu hoi mo ta nao giong ban nhat, ca trong "
    "hien tai lan truoc kia:";

// Type A is the outgoing, active side of a ray; type B its inward, reflective side.
const std::array<std::string_view, 14> rayTypeDescriptions = {
    "~R1A:~ Y chi huong ra ngoai: nguoi lanh dao, ra quyet dinh nhanh va di thang toi muc "
    "tieu. Ban dam nhan trach nhiem, dam doi dau voi tro ngai, dam cham dut nhung gi da het "
    "thoi va khong ngai dung mot minh de bao ve dieu ban cho la dung.",
    "~R1B:~ Y chi huong vao trong: suc manh tinh lang cua nguoi tu lam chu ban than. Ban giu "
    "vung lap truong truoc ap luc, doc lap trong suy nghi, kien tri theo mot muc dich lau dai "
    "va co the buong bo nhung gi khong con phuc vu muc dich ay.",
    "~R2A:~ Bac ai huong ra ngoai: nguoi chua lanh, nguoi thay kien nhan. Ban tu nhien den voi "
    "nhung ai dang kho khan, chia se hieu biet mot cach am ap, nang do nguoi khac truong thanh "
    "va tao ra quanh minh mot bau khong khi an toan, bao dung.",
    "~R2B:~ Minh triet huong vao trong: su thau hieu sau sac va long cam thong. Ban cam nhan "
    "duoc dieu nguoi khac khong noi ra, lang nghe ma khong phan xet, nhin thay ca buc tranh "
    "toan the va tim kiem su hieu biet chan that hon la kien thuc be ngoai.",
    "~R3A:~ Tri tue hoat dong huong ra ngoai: nguoi hoach dinh va thuc thi. Ban dieu hanh "
    "nhieu viec cung luc, nhanh chong tim ra loi di trong moi tinh huong, giao tiep linh hoat "
    "va biet dung nguoi, dung phuong tien dung luc de dat ket qua.",
    "~R3B:~ Tri tue hoat dong huong vao trong: nha tu tuong truu tuong. Ban thich suy luan, "
    "lap chien luoc va xoay chuyen y tuong tu moi goc nhin; tam tri ban hiem khi ngoi yen, "
    "luon tim nhung moi lien he va kha nang moi giua cac khai niem.",
    "~R4A:~ Hai hoa qua xung dot huong ra ngoai: nghe si va nguoi hoa giai. Ban the hien cam "
    "xuc bang mau sac, am thanh, loi noi va kich tinh, mang su hai huoc vao nhung luc cang "
    "thang va biet dung ve dep de hoa giai xung dot giua nguoi voi nguoi.",
    "~R4B:~ Hai hoa qua xung dot huong vao trong: ve dep duoc cam nhan tu ben trong. Ban song "
    "voi tri tuong tuong phong phu, nhay cam voi nhip dieu va su can doi, va tu trai nghiem "
    "cua chinh minh tim cach dung hoa nhung mat doi lap dang giang co trong tam hon.",
    "~R5A:~ Kien thuc cu the huong ra ngoai: nha nghien cuu va nguoi ky thuat. Ban quan sat, "
    "do luong, thu nghiem va kiem chung, ua thich su chinh xac, lam chu cong cu va giai quyet "
    "van de bang su kien cung voi bang chung ro rang.",
    "~R5B:~ Kien thuc cu the huong vao trong: tri oc phan tich. Ban can hieu ro tung chi tiet "
    "truoc khi tin, phan biet sac sao giua dieu da duoc chung minh va dieu chi la gia dinh, va "
    "tim thay niem vui trong su sang ro cua mot y tuong duoc suy xet ky luong.",
    "~R6A:~ Tan tam huong ra ngoai: nguoi chien si cua ly tuong. Ban hien minh het long cho "
    "mot muc dich, mot niem tin hay mot con nguoi, nhiet thanh co vu nguoi khac, trung thanh "
    "den cung va san sang hy sinh loi ich rieng vi dieu minh tin.",
    "~R6B:~ Tan tam huong vao trong: long suy ton va khat vong. Ban huong tam tri ve mot ly "
    "tuong cao ca, nuoi duong niem tin qua cau nguyen, chiem nghiem hay suy ngam, va chi thay "
    "doi minh co y nghia khi no huong ve dieu thieng lieng hon ban than.",
    "~R7A:~ Trat tu huong ra ngoai: nguoi to chuc va kien tao. Ban dua y tuong vao hinh thuc "
    "cu the, xay dung cau truc, quy trinh va nhip do lam viec, chu y den chi tiet va biet dieu "
    "phoi con nguoi, thoi gian cung vat chat de cong viec van hanh tron tru.",
    "~R7B:~ Trat tu huong vao trong: cam thuc ve nhip dieu va nghi thuc. Ban can mot nep song "
    "co quy cu, tran trong nhung nghi le va thoi quen co y nghia, cam nhan su thieng lieng cua "
    "trat tu va tin rang tinh than chi bieu hien tron ven qua mot hinh thuc dung dan.",
};

const std::string_view linesParagraph =
    "Bay Cung duoc chia thanh hai duong loi. Duong loi cung gom Cung 1 cung voi cac Cung 3, 5 "
    "va 7; duong loi mem gom Cung 2 cung voi cac Cung 4 va 6. Trong cac bieu do duoi day, "
    "duong loi cung duoc ve bang mau do va duong loi mem bang mau xanh lam; diem cua moi duong "
    "loi duoc tinh tu diem cua cac Cung thuoc ve no. Duong loi cung la con duong cua y chi, "
    "tri tue va hanh dong: no huong ve muc tieu, cau truc, su hieu biet khach quan va kha nang "
    "tac dong len the gioi. Duong loi mem la con duong cua tinh thuong, cam nhan va long tan "
    "tam: no huong ve con nguoi, ve cai dep va nhung gia tri cua tam hon. Neu mot duong loi "
    "vuot troi ro ret, ban co khuynh huong tiep can cuoc song chu yeu theo cach cua no, va "
    "viec phat trien nhung pham chat cua duong loi con lai se mang lai cho ban su can bang. "
    "Neu hai duong loi gan bang nhau, ban co the de dang chuyen qua lai giua hai cach tiep "
    "can.";

const std::string_view aspirationsParagraph =
    "Dao tam la nhung khat vong cao nhat cua mot nguoi, dieu ma ho mong muon tro thanh hay dat "
    "duoc tu sau tham. Chung phat sinh tu nhung nang luong Cung dang hoat dong trong ban, nhat "
    "la Cung linh hon, vi linh hon keo phan nga huong ve nhung pham chat ma no mang. Tuy nhien "
    "mot dao tam cung co the bu dap cho mot pham chat ban chua co: nguoi thieu quyet doan co "
    "the khao khat suc manh cua Cung 1. Thu tu xep hang cua ban vi the nen phu hop voi phan "
    "con lai cua ho so; neu no khac han cac bieu do Cung, hay suy ngam xem dao tam ay the hien "
    "dieu ban dang co hay dieu ban dang tim kiem, va ca hai cach hieu deu co gia tri cho con "
    "duong phia truoc.";

const std::string_view traitsParagraph =
    "Moi nang luong Cung deu co mat sang va mat toi. Khi nang luong cua mot Cung di qua mot "
    "phan nga chua duoc tinh luyen, no thuong bieu hien thanh nhung dac tinh tieu cuc: Cung 1 "
    "tro thanh su doc doan hay kieu ngao, Cung 2 thanh su qua nhay cam va so hai, Cung 3 thanh "
    "su xao tra va ban ron tan man, Cung 4 thanh su that thuong va do du, Cung 5 thanh su lanh "
    "lung va hay chi trich, Cung 6 thanh su cuong tin va ghen tuong, Cung 7 thanh su cung nhac "
    "va qua xem trong hinh thuc. Day la nhung \"dac tinh can chuyen hoa\": chung khong phai la "
    "khuyet diem vinh vien ma la nang luong dang bi dung sai huong, va moi dac tinh deu chua "
    "san mot pham chat tot dang cho duoc giai phong. Nhung dac tinh ban xep hang cao nhat "
    "thuong cho biet Cung nao dang manh trong ban, vi chinh Cung manh nhat cung de tao ra "
    "nhung van de ro nhat. Neu nhieu dac tinh ban chon thuoc ve cung mot Cung, dieu do cung co "
    "them cho ket qua cua cac bieu do. So sanh thu tu hien tai va truoc kia cho thay ban da "
    "\"chuyen hoa\" duoc nhung gi va dieu gi van con la thu thach cho cong viec tu ren luyen "
    "sap toi.";

const std::array<std::string_view, 2> responsePatterns = {
    "Cach ban su dung thang diem cung noi len nhieu dieu. Bang duoi day dem, cho tung Cung, so "
    "lan ban chon moi muc tra loi, tu 1 (\"Hoan Toan Dung\") den 7 (\"Hoan Toan Sai\"), va cot "
    "cuoi cho biet tong so cua moi muc tren ca 141 nhan dinh. Mot nguoi tra loi co tinh phe "
    "phan se dung nhieu muc o nua sai cua thang diem: ho chi dong y khi that chac chan, nen "
    "diem cua moi Cung se thap hon thuc te, va hay so sanh cac Cung voi nhau hon la nhin con "
    "so tuyet doi. Nguoi tra loi cuc doan chon chu yeu muc 1 va muc 7; bieu do cua ho co nhung "
    "thanh rat dai va rat ngan, va khoang cach giua cac Cung co the bi phong dai. Nguoi tra "
    "loi do du lai don nhieu cau vao muc 4, \"O Giua - Vua Dung Vua Sai\", hay gan do; cac "
    "thanh khi ay gan bang nhau, va kho phan biet Cung nao noi troi. Kieu tra loi cung phan "
    "anh khuynh huong huong ngoai hay huong noi, mot net tinh cach rieng biet voi cac Cung "
    "nhung anh huong den cach ban tu danh gia. Nguoi huong ngoai de dang dong y voi nhung nhan "
    "dinh ve hanh dong, giao tiep va anh huong len nguoi khac, nen cac kieu mau A cua ho "
    "thuong cao; nguoi huong noi de nhan ra minh trong nhung nhan dinh ve suy ngam va doi song "
    "ben trong, nen cac kieu mau B noi len. Hay nhin ca hai bang hien tai va truoc kia: neu "
    "kieu tra loi thay doi nhieu, co the chinh cach ban nhin nhan ban than da thay doi, chu "
    "khong chi nhung nang luong ben trong. Khong co kieu tra loi nao dung hay sai; bang nay "
    "chi giup ban doc ket qua voi con mat tinh tao hon, co tinh den thoi quen danh gia cua "
    "chinh ban.",
    "Hay dac biet chu y mot Cung co nhieu cau tra loi o muc cuc doan 1, \"Hoan Toan Dung\". "
    "Khi ban khang dinh khong chut do du nhieu nhan dinh cua cung mot Cung, nang luong do "
    "thuong la mot phan cot loi trong con nguoi ban, co the la Cung linh hon hay Cung phan "
    "nga, ngay ca khi diem tong cua no khong cao nhat vi nhung cau tra loi khac keo xuong.",
};

const std::string_view statementResponses =
    "Bang duoi day liet ke tat ca cac nhan dinh cua bai trac nghiem, moi nhan dinh kem so thu "
    "tu, Cung va kieu mau cua no. Tiep theo la cau tra loi cua ban cho tung nhan dinh, truoc "
    "het cho hien tai roi cho truoc kia, sau do la danh sach cac nhan dinh xep theo tung muc "
    "tra loi. Muon biet ban da tra loi the nao cho mot nhan dinh bat ky, hay tim `so thu tu "
    "cua no` trong bang va doc ky hieu hai chu cai ben canh, doi chieu voi bang chu giai.";

// Both halves go out raw into HTML, so they carry no quotes and no markup.
const std::string_view thanksLead =
    "Xin chan thanh cam on ban da danh thoi gian hoan thanh bai trac nghiem KAV III. Ngay sau "
    "day, mot cua so E-mail chua toan bo ket qua cua ban se hien ra; xin vui long gui thu do "
    "den dia chi ";

const std::string_view thanksTail =
    ". Ket qua cua ban se duoc giu kin hoan toan va chi duoc dung cho muc dich nghien cuu, "
    "thong ke va de hoan thien nhung phien ban sau cua bai trac nghiem. Neu khong co cua so "
    "E-mail nao mo ra, ban co the tu gui tap tin ket qua nay qua E-mail, hoac sao chep va dan "
    "phan van ban ben duoi vao mot thu gui den dia chi tren. Su dong gop cua ban giup chung "
    "toi hieu ro hon ve bay Cung.";

}  // namespace kav3::report_text
