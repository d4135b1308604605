// Aspirations, traits to transform, the sample person's intro answers and the
// introductions of the two ranking parts.
#include "content/content.h"

namespace kav3 {

const std::array<RankedItem, kAspirationCount> aspirations = {{
    {1,
     "Tro thanh nguoi dan dat co du suc manh va y chi de khoi xuong nhung thay doi lon, dung vung truoc "
     "moi tro ngai va dua cong viec den dich cuoi cung."},
    {2,
     "Thau hieu sau sac long nguoi, yeu thuong va nang do nhung nguoi xung quanh, giup ho chua lanh "
     "nhung vet thuong va tim lai su binh an trong chinh minh."},
    {3,
     "Van dung tri tue mot cach linh hoat, lap nhung ke hoach sang suot va tim ra loi di cho nhung van de "
     "phuc tap ma nguoi khac cho la be tac."},
    {4,
     "Mang cai dep va su hai hoa vao cuoc song, sang tao nghe thuat va hoa giai xung dot giua con nguoi "
     "bang tri tuong tuong va su nhay cam cua minh."},
    {5,
     "Kham pha su that ve the gioi bang nghien cuu chinh xac, kiem chung va thuc nghiem, roi dong gop "
     "nhung hieu biet vung chac va huu ich cho moi nguoi."},
    {6,
     "Hien dang tron ven cuoc doi cho mot ly tuong cao dep, trung thanh tuyet doi voi dieu minh coi la "
     "\"thieng lieng\" va san sang hy sinh vi no."},
    {7,
     "Dem trat tu va nhip dieu vao the gioi, bien nhung y tuong cao dep thanh hinh thuc ben vung va xay "
     "dung mot to chuc van hanh \"nhu mot co the song\"."},
    {1,
     "Lam chu hoan toan ban than, doc lap trong suy nghi va hanh dong, du can dam cham dut nhung gi da "
     "loi thoi de mo duong cho cai moi ra doi."},
    {2,
     "Dat toi minh triet that su, tro thanh nguoi thay kien nhan, biet lang nghe va dan dat nguoi khac "
     "bang tinh thuong bao dung chu khong bang su ap dat."},
    {3,
     "Tao anh huong rong lon trong doi song hoat dong, ket noi nhieu linh vuc, y tuong va con nguoi "
     "thanh mot mang luoi hieu qua va giau suc song."},
    {4,
     "Dat den su binh an noi tam sau khi vuot qua moi giang co, tim ra \"diem can bang\" giua nhung mat "
     "doi lap trong minh va song cuoc doi nhu mot tac pham nghe thuat."},
    {5,
     "Tro thanh chuyen gia hang dau trong linh vuc cua minh, hieu thau dao tung chi tiet ky thuat va tim "
     "ra nhung quy luat chinh xac an sau cac hien tuong."},
    {6,
     "Tim thay mot nguoi thay hay mot con duong xung dang de di theo den cung, song tron ven voi niem tin "
     "ay va truyen ngon lua \"nhiet huyet\" sang nguoi khac."},
    {7,
     "Lam moi viec mot cach hoan hao, dung luc va dung cach, bien doi song hang ngay thanh mot "
     "\"nghi le\" co y nghia va dua tinh than vao tung hinh thuc vat chat."},
}};

const std::array<RankedItem, kTraitCount> traits = {{
    {7, "Cung nhac, bam chat vao thu tuc va quy tac"},
    {6, "Cuong tin, khong chap nhan niem tin nao khac voi minh"},
    {5, "Lanh lung, phan tich moi thu ma thieu tinh cam"},
    {4, "Tam trang that thuong, luc thi \"len may\" luc thi chan nan"},
    {7, "Qua chu trong hinh thuc va ve be ngoai"},
    {6, "Ghen tuong, muon chiem giu rieng nguoi minh yeu men"},
    {7, "Me tin vao nghi thuc, so hai khi lam sai quy trinh"},
    {5, "Hay phe phan hep hoi, soi moi tung loi nho"},
    {3, "Thao tung nguoi khac de dat muc dich rieng"},
    {2, "Qua nhay cam, de bi ton thuong boi loi noi cua nguoi khac"},
    {1, "Doc doan, ap dat y minh va muon moi nguoi phai \"nghe lenh\""},
    {1, "Nong nay, thieu kien nhan voi su cham chap cua nguoi khac"},
    {2, "So hai, ne tranh va thu dong truoc kho khan"},
    {3, "Ban ron tan man, lam nhieu viec ma khong xong viec nao"},
    {4, "Do du, khong the quyet dinh giua hai lua chon"},
    {5, "Hoai nghi moi dieu khong the do luong hay chung minh"},
    {6, "Cuc doan bao ve phe nhom, coi nguoi khac chinh kien la ke thu"},
    {7, "Hinh thuc chu nghia, coi trong nghi le hon y nghia ben trong"},
    {4, "Phong dai, bien chuyen nho thanh mot \"tan bi kich\""},
    {6, "Mu quang di theo mot ca nhan hay mot hoc thuyet"},
    {3, "Xao quyet, dung mau meo va loi noi vong vo"},
    {3, "Thieu chinh xac ve su kien, hay noi qua loa dai khai"},
    {2, "Bam viu, qua phu thuoc vao tinh cam cua nguoi khac"},
    {1, "Kieu ngao, coi thuong nhung ai yeu kem hon minh"},
    {1, "Co lap, tach minh khoi moi nguoi vi cho rang minh tu du"},
    {2, "Hay tu thuong than, cho rang minh luon bi doi xu bat cong"},
    {5, "Cau ne, cho chap tung chu, sa lay vao chi tiet vun vat"},
    {4, "Xung dot noi tam, giang xe mai giua nhung mong muon trai nguoc"},
}};

// One coherent person: a teacher from Hue living in Da Lat.
const std::array<std::string_view, kIntroCount> sampleAnswers = {
    "Nguyen Thi Minh Thu",
    "Da Lat, Lam Dong, Viet Nam",
    "Hue, Viet Nam",
    "3, 21, 1978, 14 gio 35",
    "Giao vien tieng Anh",
    "Thu ky van phong",
    "Ngon ngu hoc, van hoc",
    "Doc sach, thien, ve mau nuoc",
    "Day hoc va giup do nguoi khac",
    "Mot cuon sach ve tam linh",
    "Khoang 12 nam",
    "5 nam",
    "7 nam",
    "2 nam",
    "Chua nghien cuu",
    "2",
    "Khong chac chan",
    "2",
    "Kha chac chan",
    "4",
    "Chac chan",
    "5",
    "Phan van",
    "6",
    "Kha chac chan",
    "7",
    "Khong chac lam",
};

const std::string_view part3Introduction =
    "Nhung dao tam cao nhat cua mot nguoi thuong nay sinh tu nang luong cua cac Cung dang chi phoi linh "
    "hon va pham nga. Doi khi chung lai bat nguon tu chinh nhung pham chat ma ta con thieu: ta khao khat "
    "dieu minh chua co de bu dap va hoan thien ban than. Theo thoi gian, co dao tam ngay cang lon, co "
    "dao tam phai nhat di khi nhu cau xua da duoc dap ung. Duoi day la 14 dao tam. Hay chon, lan luot "
    "theo tung hang, dao tam ap dung cho ban nhieu nhat, truoc tien cho HIEN TAI, sau do cho qua khu "
    "TRUOC KIA.";

const std::string_view part4Introduction =
    "Moi Cung la mot dong nang luong, va nang luong nao cung co the bieu hien theo chieu tich cuc lan "
    "tieu cuc. Khi nang luong cua mot Cung chua duoc lam chu, no hien thanh nhung \"dac tinh can chuyen "
    "hoa\": y chi tro thanh su doc doan, tinh thuong tro thanh su bam viu, con long tan tam tro thanh su "
    "cuong tin. Nhung dac tinh nay khong phai la loi lam de tu trach, ma la dau hieu cho thay nang luong "
    "nao dang manh trong ban va can duoc huong ve \"mat sang\" cua no. Nhan ra chung mot cach trung thuc "
    "la buoc dau tien de chuyen hoa. Duoi day la 28 dac tinh. Hay chon nam dac tinh ap dung cho ban "
    "nhieu nhat, xep tu cao xuong thap, truoc het cho HIEN TAI, sau do cho qua khu TRUOC KIA.";

}  // namespace kav3
