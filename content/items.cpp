// Aspirations, traits to transform, the sample person's intro answers and the
// introductions of the two ranking parts.
#include "content/content.h"

namespace kav3 {

// An entry's position plus one is the aspiration number kept in AnswerSheet::aspirationRanks,
// where 0 means no answer; reordering the table would make stored numbers point to other texts.
// Rays run from 1 to 7 twice, so number k belongs to ray (k - 1) % 7 + 1: number 10 gives 9 % 7 +
// 1 = 3. Thirteen different picks out of these 14 leave one ray picked once and the other six
// twice. The quoted pieces of a text are joined as they stand, so each piece but the last must
// keep its closing space.
const std::array<RankedItem, kAspirationCount> aspirations = {{
    {1,
     "Trở thành người dẫn dắt dám nhận trách nhiệm: quyết định dứt khoát khi người khác còn do "
     "dự, khởi xướng những thay đổi lớn và đưa công việc thẳng tới đích dù gặp bất kỳ trở ngại "
     "nào."_vi},
    {2,
     "Trở thành người thầy kiên nhẫn, biết lắng nghe và dìu dắt từng người bằng tình thương, "
     "giúp họ hàn gắn những tổn thương cũ và tự tin bước tiếp trên con đường của mình."_vi},
    {3,
     "Rèn một trí óc linh hoạt và sắc bén, đủ sức nắm bắt những vấn đề phức tạp, nhìn xa nhiều "
     "nước đi và tìm ra lối thoát ở nơi người khác chỉ thấy bế tắc."_vi},
    {4,
     "Tạo ra cái đẹp có sức lay động lòng người qua nghệ thuật, màu sắc và hình ảnh, đồng thời "
     "làm cầu nối hòa giải những người đang bất đồng với nhau."_vi},
    {5,
     "Vận dụng kiến thức chính xác và tay nghề kỹ thuật vào những vấn đề thực tế: đo đạc, thử "
     "nghiệm, kiểm chứng đến nơi đến chốn rồi đưa ra những giải pháp đáng tin cậy cho mọi người."_vi},
    {6,
     "Hiến dâng trọn vẹn cuộc đời cho một lý tưởng cao đẹp, dấn thân phục vụ \"chính nghĩa\" mà "
     "mình tin và sẵn sàng hy sinh quyền lợi riêng vì nó."_vi},
    {7,
     "Xây dựng những tổ chức và quy trình vận hành nhịp nhàng \"như một dàn nhạc\", biến những ý "
     "tưởng cao đẹp thành hình thức cụ thể, bền vững và có ích cho nhiều người."_vi},
    {1,
     "Đạt tới sức mạnh nội tâm không gì lay chuyển: làm chủ hoàn toàn bản thân, tự chọn con "
     "đường của mình và đủ can đảm buông bỏ những gì đã không còn ý nghĩa."_vi},
    {2,
     "Có một tấm lòng đủ rộng để thấu hiểu từng người từ bên trong, cảm được nỗi đau của họ như "
     "của chính mình và bao dung cả với những ai đã làm mình tổn thương."_vi},
    {3,
     "Trở thành một nhà hoạch định nhạy bén: điều hành song song nhiều dự án, kết nối "
     "con người, nguồn lực và cơ hội thành một mạng lưới hoạt động hiệu quả."_vi},
    {4,
     "Tìm được sự bình an bền vững sau bao giằng xé bên trong, giữ được \"điểm cân bằng\" giữa "
     "những mặt đối lập trong mình và sống mỗi ngày như một tác phẩm nghệ thuật."_vi},
    {5,
     "Hiểu thật thấu đáo một lĩnh vực tri thức, tìm ra những quy luật chính xác ẩn sau các hiện "
     "tượng và phân biệt rạch ròi điều đã được chứng minh với điều chỉ là phỏng đoán."_vi},
    {6,
     "Tìm được một người thầy hay một con đường xứng đáng để đi theo trọn đời, giữ \"ngọn lửa\" "
     "niềm tin ấy luôn rực cháy trong tim dù gặp bao thử thách."_vi},
    {7,
     "Làm mọi việc đúng lúc, đúng cách và trọn vẹn đến từng chi tiết, biến đời sống hằng ngày "
     "thành một \"nghi lễ\" có ý nghĩa, nơi tinh thần được thể hiện qua từng hình thức."_vi},
}};

// Numbered like the aspirations, from 1: a 4 in traitRanks means traits[3], which belongs to ray
// 4. The rays follow no formula here, so the ray must be read from the entry, and the list in the
// content test must follow any move. Each ray has four traits; five different picks therefore
// reach at least two rays and at most five. A ray given one trait more or fewer would have a
// different chance of being picked than the others.
const std::array<RankedItem, kTraitCount> traits = {{
    {7, "Rập khuôn, cứ làm theo lối cũ dù hoàn cảnh đã đổi khác"_vi},
    {6, "Cực đoan, khó chấp nhận những ai có niềm tin khác mình"_vi},
    {5, "Lạnh lùng, phân tích mọi thứ mà bỏ qua cảm xúc"_vi},
    {4, "Tâm trạng thất thường, lúc thì \"lên mây\", lúc lại chán nản"_vi},
    {7, "Quá chú trọng vẻ bề ngoài, từ cách ăn mặc đến cách bày biện"_vi},
    {6, "Ghen tuông, muốn chiếm giữ riêng người mình yêu thương"_vi},
    {7, "Mê tín về nghi thức, tin rằng làm sai một bước sẽ gặp điều xấu"_vi},
    {5, "Coi nhẹ mọi điều nằm ngoài chuyên môn của mình"_vi},
    {3, "Hay lèo lái người khác theo ý mình mà không nói rõ mục đích"_vi},
    {2, "Quá nhạy cảm, dễ bị tổn thương bởi lời nói của người khác"_vi},
    {1, "Hay áp đặt, muốn người khác cứ \"làm theo\" ý mình"_vi},
    {1, "Nóng nảy, thiếu kiên nhẫn với sự chậm chạp của người khác"_vi},
    {2, "Sợ hãi, né tránh và thụ động trước khó khăn"_vi},
    {3, "Ôm đồm, nhận nhiều việc một lúc rồi chẳng làm xong việc nào cho trọn"_vi},
    {4, "Do dự, giằng co mãi giữa hai lựa chọn mà không quyết được"_vi},
    {5, "Hoài nghi mọi điều không thể đo lường hay chứng minh"_vi},
    {6, "Thiên vị phe nhóm mình, khó nhìn ra cái đúng của người ngoài"_vi},
    {7, "Chủ nghĩa hình thức, giữ đủ lễ nghi mà quên ý nghĩa bên trong"_vi},
    {4, "Phóng đại, biến chuyện nhỏ thành một \"tấn bi kịch\""_vi},
    {6, "Tin theo một người hay một học thuyết mà không còn tự xét lại"_vi},
    {3, "Mưu mẹo, hay đi đường tắt và lách quy định cho được việc"_vi},
    {3, "Thiếu chính xác về sự việc, hay nói qua loa đại khái"_vi},
    {2, "Bám víu, quá phụ thuộc vào tình cảm của người khác"_vi},
    {1, "Tự cao, khó chấp nhận rằng mình đã sai"_vi},
    {1, "Tự cô lập, tách mình khỏi mọi người vì cho rằng mình không cần ai"_vi},
    {2, "Hay tủi thân, cho rằng mình luôn bị đối xử bất công"_vi},
    {5, "Câu nệ, bắt bẻ từng chữ, sa lầy vào chi tiết vụn vặt"_vi},
    {4, "Trì trệ, lần lữa mãi, chỉ làm khi có cảm hứng"_vi},
}};

// One coherent person: an English teacher born in Vinh who lives in Da Lat.
const std::array<Text, kIntroCount> sampleAnswers = {
    "Nguyễn Thị Minh Thư"_vi,
    "Đà Lạt, Lâm Đồng, Việt Nam"_vi,
    "Vinh, Nghệ An, Việt Nam"_vi,
    "Tháng 3, ngày 21, 1978, 14:35"_vi,
    "Giáo viên tiếng Anh"_vi,
    "Thư ký văn phòng"_vi,
    "Sư phạm Anh; văn học, triết"_vi,
    "Ngồi thiền, vẽ tranh màu nước"_vi,
    "Dạy học và giúp đỡ người khác"_vi,
    "Một cuốn sách về tâm linh"_vi,
    "Khoảng 12 năm"_vi,
    "5 năm"_vi,
    "7 năm"_vi,
    "2 năm"_vi,
    "Chưa nghiên cứu"_vi,
    "2"_vi,
    "Chỉ đoán thôi"_vi,
    "2"_vi,
    "Khá chắc chắn"_vi,
    "4"_vi,
    "Rất chắc chắn"_vi,
    "5"_vi,
    "Còn phân vân"_vi,
    "6"_vi,
    "Khá chắc"_vi,
    "7"_vi,
    "Không chắc lắm"_vi,
};

// The 14 and the 13 in the text are typed by hand and must follow kAspirationCount and
// kAspirationRankCount. It announces the present first and the past second, the order in which the
// interview asks the ranks. The content test expects exactly 499 characters in the ASCII edition,
// so a rewording usually means a new number there. The text holds no line break of its own. The
// header's extern declaration is what makes this constant visible to other sources, since a const
// at namespace scope is otherwise local to its own.
const Text part3Introduction =
    "Những đạo tâm cao nhất của một người thường nảy sinh từ năng lượng các Cung đang chi phối "
    "linh hồn và phàm ngã, tức tính cách thường ngày. Có khi chúng xuất phát từ những phẩm chất ta "
    "còn thiếu: ta khao khát điều mình chưa có để tự hoàn thiện. Theo thời gian, có đạo tâm lớn dần, "
    "có đạo tâm nhạt đi khi nhu cầu cũ đã được đáp ứng. Dưới đây là 14 đạo tâm. Hãy chọn đạo tâm đúng "
    "với bạn nhất, rồi đến đạo tâm kế tiếp, cho đủ 13 hạng: trước hết cho bạn HIỆN TẠI, sau đó cho "
    "bạn trong quá khứ TRƯỚC KIA."_vi;

// The 28 and the 5 must follow kTraitCount and kTraitRankCount. The reader is told to put the
// clearest trait first, so traitRanks[0] holds the strongest pick and traitRanks[4] the weakest,
// once for the present and once for the past. The content test expects 675 characters in the ASCII
// edition and four quotation marks, the two pairs around the quoted phrases; adding or dropping a
// quoted phrase changes both figures.
const Text part4Introduction =
    "Mỗi Cung là một dòng năng lượng, và mỗi dòng đều có thể biểu hiện theo chiều tích cực "
    "hoặc tiêu cực. Khi năng lượng của một Cung chưa được làm chủ, nó biến thành những \"đặc tính cần "
    "chuyển hóa\": ý chí trở thành sự độc đoán, tình thương trở thành sự bám víu, còn lòng tận tâm trở "
    "thành sự cuồng tín. Những đặc tính này không phải lỗi lầm để tự trách, mà là dấu hiệu cho biết năng "
    "lượng nào đang mạnh trong bạn và cần được hướng về \"mặt sáng\" của nó. Nhận ra chúng một cách trung "
    "thực là bước đầu để chuyển hóa. Dưới đây là 28 đặc tính. Hãy chọn 5 đặc tính đúng với bạn nhất, đặc "
    "tính rõ nhất xếp đầu: trước hết đối với bạn HIỆN TẠI, sau đó đối với bạn trong quá khứ TRƯỚC KIA."_vi;

}  // namespace kav3
