/*
 * Holds the fixed Vietnamese prose of a questionnaire report as constant data, with no logic. The
 * texts run in reading order: background first, then how to read the charts, the rankings and the
 * answer tables, and last a thank-you with mailing instructions. Much of the prose states facts
 * about the scoring and the drawing, such as point values, statement counts, row order and
 * colours, so a change to those must be matched here. Later paragraphs lean on terms and formulas
 * explained in earlier ones. The header has to come first, because a namespace-scope const gets
 * internal linkage unless an earlier declaration makes it extern.
 */
#include "report/report_text.h"

namespace kav3::report_text {

// The _vi suffix is a user-defined literal operator that turns the characters into a Text. The
// literal has no encoding prefix, so the accented letters come out right only if the compiler
// reads this source in the encoding it was saved in. Re-saving the file in another encoding would
// garble the letters here and in the texts below without changing any code.
const Text rightsNotice = "Bản quyền (c) thuộc về các tác giả của KAV III. Mọi quyền được bảo lưu."_vi;

// Adjacent literals are joined before _vi applies, so one suffix at the end covers a whole
// paragraph. Nothing is inserted at the joins: each piece needs its own trailing space, or two
// words run together. The comma after _vi is what separates paragraphs. Without it the two would
// merge into one element, and the array would still accept the shorter list, leaving its last
// element value-initialized if Text permits that. These paragraphs also define soul, personality,
// its three bodies and the seven rays, which later texts use without explaining again.
const std::array<Text, 2> introduction = {
    "Bài trắc nghiệm này là một công cụ giúp bạn tự suy ngẫm về bản thân, không phải một chẩn đoán "
    "tâm lý. Hồ sơ dưới đây mô tả bạn như một tổ hợp của những năng lượng vi tế, tức là những năng "
    "lượng quá tinh tế để mắt thấy hay máy móc đo được. Theo tâm lý học huyền bí, con người không chỉ "
    "là một thân thể biết suy nghĩ mà còn là một \"linh hồn\", phần sâu xa và bền lâu nhất của mỗi "
    "người, đang tự biểu hiện qua một \"phàm ngã\", tức là tính cách thường ngày. Phàm ngã gồm ba "
    "thể: cơ thể vật lý; thể cảm dục, tức đời sống cảm xúc và ham muốn; và thể trí, tức đời sống suy "
    "nghĩ. Cả linh hồn lẫn phàm ngã đều được tạo thành và nhuộm màu bởi những dòng năng lượng vi tế, "
    "và mỗi dòng "
    "mang một phong cách riêng trong cách nghĩ, cách cảm và cách hành động. Truyền thống này gọi "
    "chúng là bảy Cung, đánh số từ Cung 1 đến Cung 7. Bảy năng lượng ấy được xem là bảy dòng chảy "
    "phát ra từ một Nguồn duy nhất, giống như ánh sáng trắng đi qua lăng kính tách thành bảy màu. "
    "Chúng tuôn xuống qua các tầng của vũ trụ, qua hệ Mặt Trời và các hành tinh, rồi đến với con "
    "người, nơi mỗi người tiếp nhận chúng theo một tỷ lệ của riêng mình. Vì vậy mỗi người đều mang "
    "đủ bảy Cung, nhưng với mức độ mạnh yếu khác nhau, và một vài Cung chiếm ưu thế trong từng phần "
    "của con người họ, từ Chân thần, tức cội nguồn tinh thần còn sâu xa hơn cả linh hồn, cho đến cơ "
    "thể vật lý. Qua chính những câu trả lời của bạn, bài trắc nghiệm cố gắng đo lường mức độ "
    "mà mỗi năng lượng đang biểu hiện trong đời sống của bạn."_vi,
    "Một hồ sơ đầy đủ theo truyền thống này còn xét đến nhiều yếu tố khác: trình độ tiến hóa, tức "
    "chặng đường phát triển tinh thần mà một người đã đi qua; mức độ hội nhập của phàm ngã, tức cơ "
    "thể, cảm xúc và suy nghĩ đã hòa hợp thành một khối đến đâu; và ảnh hưởng của chiêm tinh. Hình thức hiện tại của "
    "bài trắc "
    "nghiệm chỉ đề cập đến bảy Cung, tức là \"chất liệu\" năng lượng của tính cách, mà không cố gắng "
    "xác định những yếu tố kia. Vì thế, kết quả dưới đây nên được xem như một \"bức phác họa\" gợi ý "
    "về những năng lượng đang hoạt động trong bạn, để đối chiếu với kinh nghiệm sống của mình."_vi,
};

// The first paragraph fixes the scoring contract: answer level n earns 7 - n points, so level 1
// gives 6 and level 7 gives 0, while reversed statement 109 earns n - 1. With four general
// statements the maximum is 24, and 18 points show as 75 percent. The maximum counts just those
// statements that have an answer for the past. If two of the four have one, it is 12, and the same
// 18 points read 150 percent, which is why the text explains values above 100. The other
// paragraphs are advice on interpretation and carry no further formulas.
const std::array<Text, 5> generalPresent = {
    "Biểu đồ đầu tiên cho biết mức độ mạnh của từng Cung trong bạn hiện nay. Thanh của mỗi Cung chỉ "
    "tính các nhận định chung của Cung ấy, tức những nhận định mô tả Cung như một toàn thể. Mỗi câu "
    "trả lời được chấm từ 6 điểm (Hoàn Toàn Đúng) xuống 0 điểm (Hoàn Toàn Sai); riêng nhận định đảo "
    "ngược số 109 thì chấm ngược lại. Con số phần trăm là tổng điểm của bạn so với mức tối đa của "
    "Cung ấy, tức 6 điểm nhân với số nhận định chung của nó: 100 phần trăm nghĩa là mọi nhận định chung "
    "của Cung đều đạt đủ 6 điểm. Biểu đồ CUNG TRƯỚC KIA, lập từ những câu trả lời cho quá khứ, dùng "
    "cùng mức tối đa này. Mức tối đa chỉ tính những nhận định đã có câu trả lời cho quá khứ TRƯỚC "
    "KIA, nên một con số trên 100 phần trăm chỉ xuất hiện khi kết quả được hiển thị trước lúc trả lời "
    "xong phần quá khứ."_vi,
    "Nên đọc biểu đồ này song song với các biểu đồ KIỂU MẪU CUNG ở phần sau: chúng cho thấy "
    "mỗi Cung chủ yếu hướng ra ngoài thành hành động (kiểu A) hay lắng vào trong thành thái độ và hiểu "
    "biết (kiểu B). Nếu bạn biết lá số chiêm tinh của mình, hãy đối chiếu thêm: những Cung mà cả kết quả "
    "trắc nghiệm lẫn lá số đều làm nổi bật là những Cung đáng chú ý nhất."_vi,
    "Hãy nhớ rằng biểu đồ này chỉ ghi lại một khoảnh khắc. Nó phản ánh cách bạn nhìn nhận bản "
    "thân vào lúc làm bài, trong hoàn cảnh sống hiện nay, với công việc, các mối quan hệ và những mối "
    "quan tâm đang chiếm chỗ trong tâm trí bạn. Một giai đoạn nhiều áp lực có thể làm nổi bật Cung 1 "
    "hoặc Cung 3; một thời gian chuyên tâm học hỏi có thể đẩy Cung 5 lên cao; một mối tình hoặc một sự "
    "mất mát có thể đánh thức Cung 2 hoặc Cung 6. Tính cách con người không đứng yên mà luôn chuyển "
    "động, và theo truyền thống này, các Cung của phàm ngã thường đổi thay trong suốt cuộc đời khi con "
    "người trưởng thành. Vì vậy, nếu bạn làm lại bài trắc nghiệm sau vài năm, kết quả có thể khác đi, và "
    "chính sự khác biệt đó là điều đáng suy ngẫm. Những con số này không đóng khung bạn mãi mãi, mà "
    "giống một bức ảnh chụp lại đoạn đường bạn đang đi qua."_vi,
    "Thanh cao nhất không nhất thiết là Cung linh hồn của bạn. Bài trắc nghiệm đo lường những "
    "gì được biểu hiện trong đời sống thường ngày, mà đời sống ấy chủ yếu do phàm ngã điều khiển: các "
    "Cung của thể trí, thể cảm dục và cơ thể vật lý, và Cung phàm ngã bao trùm cả ba, thường nổi lên rõ hơn "
    "Cung linh hồn. Với phần lớn chúng ta, năng lượng của linh hồn chỉ mới thấp thoáng, nhất là trong "
    "những lúc lắng đọng, trong những quyết định quan trọng hoặc khi phụng sự người khác một cách vô kỷ, tức là quên "
    "mình và "
    "không mong được đáp đền. "
    "Vì vậy một Cung chỉ đạt mức trung bình trong biểu đồ vẫn có thể là Cung linh hồn, nếu nó tương ứng "
    "với điều bạn cảm nhận là mục đích sâu xa nhất của đời mình. Hãy tự hỏi: năng lượng nào khiến bạn "
    "cảm thấy đúng là chính mình, ngay cả khi nó chưa hiện rõ trong hành vi hằng ngày?"_vi,
    "Truyền thống này còn cho rằng chiêm tinh ảnh hưởng đến cách các năng lượng biểu hiện. Theo đó, "
    "mỗi chòm sao hoàng đạo và mỗi hành tinh truyền tải năng lượng của một hay vài Cung. Điểm Mọc "
    "(Ascendant) là chòm sao hoàng đạo đang mọc ở chân trời phía đông vào lúc một người chào đời. Ở "
    "một người có Mặt Trời, Mặt Trăng và điểm Mọc cùng nằm trong một chòm sao, những Cung liên quan "
    "có thể nổi lên dù chúng không phải là Cung của linh hồn hay phàm ngã. Các hành tinh đang quá "
    "cảnh, tức đang đi qua những vị trí quan trọng trong lá số vào thời gian này, cũng được cho là có "
    "thể tạm thời khuếch đại một số năng lượng. Bài trắc nghiệm không biết lá số của bạn và không "
    "tính đến những ảnh hưởng ấy. Nếu bạn quan tâm đến chiêm tinh và thấy một Cung cao bất ngờ, hãy "
    "tự đối chiếu với lá số của mình trước khi kết luận rằng đó là Cung của bạn."_vi,
};

// Relies on the first paragraph of generalPresent for the formula and says merely that the
// statements and the maximum are the same, so it must be shown after that text. The sameness
// matters: the combined, compared and difference charts put both periods on one scale, and their
// explanations would be false if the past had its own maximum. The past has no fixed age or year,
// since the reader picks the period, so the wording must not promise a date.
const Text generalPast =
    "Biểu đồ này được tính giống hệt biểu đồ HIỆN TẠI, với các nhận định chung và mức tối đa "
    "như nhau, nhưng từ những câu trả lời bạn đã chọn cho quá khứ TRƯỚC KIA. Bài trắc nghiệm không hỏi "
    "về một độ tuổi hay một năm nào: chính bạn đã chọn quãng đời để nhìn lại, có thể là thời đi học, "
    "những năm đầu đi làm hoặc một giai đoạn trước một bước ngoặt lớn. Theo truyền thống này, những Cung "
    "nổi bật trong một thời kỳ đã qua thường gắn với thể cảm dục và cơ thể vật lý, hoặc với Cung phàm ngã mà "
    "bạn mang theo từ đầu. Do ký ức luôn có phần chọn lọc, biểu đồ này kém chính xác hơn biểu đồ HIỆN "
    "TẠI, nhưng nó cho thấy bạn đã khởi hành từ đâu. Một Cung mạnh trong quá khứ mà nay đã giảm có thể "
    "là một năng lượng bạn đã vượt qua hoặc để lại phía sau; một Cung còn mờ nhạt trong quá khứ nay lại "
    "tăng lên có thể là dấu hiệu của một năng lượng mới, có khi là của linh hồn, đang dần hiện lộ."_vi;

// Adding both scores and dividing by twice the maximum equals averaging the two percentages, but
// only because both periods share one maximum. With a maximum of 24, a present score of 18 (75
// percent) and a past score of 6 (25 percent) give 24 out of 48, or 50 percent. The advice that
// lasting energies stand out follows from this: a ray that is high in one period alone is pulled
// toward the middle, while one high in both stays high.
const Text generalCombined =
    "Biểu đồ kết hợp cộng điểm HIỆN TẠI và điểm TRƯỚC KIA của mỗi Cung rồi so với hai lần mức "
    "tối đa, nên mỗi thanh bằng trung bình của hai con số phần trăm. Những năng lượng chỉ thoáng qua "
    "trong một giai đoạn sẽ bị làm dịu đi, còn những năng lượng bền vững, có mặt cả trước kia lẫn bây "
    "giờ, sẽ nổi lên rõ ràng. Vì thế biểu đồ này thường gần với cấu trúc Cung lâu dài của bạn hơn từng "
    "biểu đồ riêng lẻ, và là điểm xuất phát tốt để ước đoán Cung linh hồn và Cung phàm ngã. Một Cung dẫn "
    "đầu ở cả hai thời kỳ rất có thể là một năng lượng nền tảng của bạn."_vi;

// The row order is spelled out here, past above and present below, so swapping the rows in the
// chart would make readers take a rise for a fall. The two tildes mark off that phrase and belong
// together. The phrase is split across two source pieces, which does no harm because they are
// joined before _vi sees them, but an edit that drops one tilde leaves the other unpaired.
const Text generalCompared =
    "Trong biểu đồ so sánh, mỗi Cung có hai dòng, tính trên một mức tối đa chung: ~dòng Trước "
    "Kia ở trên, dòng Hiện Tại ở dưới~. Đặt hai dòng sát nhau giúp bạn thấy ngay Cung nào đã tăng lên và "
    "Cung nào đã giảm xuống theo năm tháng."_vi;

// The sign convention is present minus past, as a percentage of the maximum. With a maximum of 24,
// going from 18 in the past to 6 now gives -12, or -50 percent, drawn to the left of the middle,
// while the opposite change gives +50 to the right. Reversing the subtraction would contradict
// both the remark about negative numbers and the left and right sentence between the tildes. The |
// is literal text naming the middle mark of the plain-text version, so it must match the character
// drawn there.
const Text generalDifference =
    "Biểu đồ khác biệt cho thấy sức mạnh của từng Cung đã thay đổi thế nào theo thời gian: mỗi "
    "dòng là điểm HIỆN TẠI trừ đi điểm TRƯỚC KIA, tính theo phần trăm của mức tối đa, nên con số là "
    "số âm khi điểm TRƯỚC KIA cao hơn. Các thanh đều xuất phát từ một điểm giữa chung, trong phiên bản văn "
    "bản được đánh dấu bằng ký hiệu |. ~Thanh ở bên phải điểm giữa cho biết Cung đó đã tăng lên, thanh ở "
    "bên trái cho biết Cung đó đã giảm xuống.~ Thanh càng dài, sự thay đổi càng lớn. Một Cung tăng mạnh "
    "có thể là kết quả của nhiều năm rèn luyện có ý thức, của một nghề nghiệp đòi hỏi những phẩm chất "
    "mới, hoặc của linh hồn đang bắt đầu nắm quyền điều khiển phàm ngã. Một Cung giảm mạnh có thể là một "
    "khuynh hướng cũ bạn đã chuyển hóa, hoặc một khả năng bị bỏ quên cần được đánh thức lại. Nếu hầu hết "
    "các thanh đều ngắn, tính cách của bạn khá ổn định, hoặc bạn đã trả lời cho quá khứ và hiện tại gần "
    "như giống nhau; khi đó hãy chú ý đến những khác biệt nhỏ nhưng nhất quán."_vi;

// The second paragraph illustrates a split between 5B and 5A with traits taken from the R5B and
// R5A entries of rayTypeDescriptions, so rewording those entries can leave this example out of
// step. The third ties the list label R1A to the chart row label Cung 1A, because the two places
// write it differently. It also sets a reading rule: a high R1A counts as meaningful only when R1B
// and the general ray chart point to ray 1 as well, since people may answer those statements as
// they wish to be.
const std::array<Text, 3> typesParagraphs = {
    "Mỗi Cung có thể biểu hiện theo nhiều cách, và truyền thống này mô tả nhiều kiểu mẫu cho "
    "từng Cung. Cho gọn và dễ đọc, bài trắc nghiệm này chỉ chia mỗi Cung thành hai kiểu mẫu: kiểu A là "
    "cách biểu hiện hướng ngoại, chủ động, tác động lên thế giới bên ngoài; kiểu B là cách biểu hiện "
    "hướng nội, tiếp nhận và suy ngẫm, thể hiện qua thái độ và sự hiểu biết bên trong. Mỗi dòng của các "
    "biểu đồ dưới đây chỉ tính những nhận định thuộc kiểu A hoặc kiểu B của Cung ấy. Hai kiểu này không "
    "bao quát hết mọi sắc thái của một Cung, nhưng cho thấy năng lượng của Cung đó chủ yếu chảy ra ngoài "
    "thành hành động hay lắng xuống bên trong thành ý thức."_vi,
    "Hai kiểu mẫu của một Cung có thể cho điểm rất khác nhau. Một người có thể đạt điểm cao ở kiểu "
    "5B, thích gom dữ liệu, tìm lời giải thích khoa học cho hiện tượng lạ và chỉ yên tâm khi một khái niệm đã "
    "được định nghĩa rõ, nhưng lại thấp ở kiểu 5A, ít khi tự tay đo đếm, sửa chữa hay làm thử. Điều đó không có gì mâu "
    "thuẫn: nó cho biết năng lượng của Cung ấy đang tìm lối đi nào "
    "trong bạn, và nhiều khi chỉ ra mặt còn lại mà bạn có thể phát triển thêm để Cung đó biểu hiện "
    "trọn vẹn."_vi,
    "Một điểm rất cao ở một kiểu mẫu thường là dấu hiệu cho thấy Cung ấy nói chung đang mạnh trong "
    "bạn, ngay cả khi thanh của nó trong biểu đồ CUNG chỉ ở mức vừa phải. Ngoại lệ là kiểu R1A (dòng "
    "Cung 1A): các nhận định của nó mô tả sự quyết đoán và hành động mạnh mẽ, những phẩm chất mà "
    "nhiều người mong thấy ở mình, nên điểm cao ở đây có thể phản ánh hình ảnh bạn muốn có hơn là "
    "cách bạn thường hành động. Bài trắc nghiệm không có số liệu của những người khác để cho biết "
    "điểm nào là cao so với mức thông thường. Vì vậy, với R1A, chỉ nên coi điểm cao là có ý nghĩa "
    "khi cả kiểu R1B lẫn biểu đồ CUNG đều cho thấy Cung 1 nổi bật."_vi,
};

// Leads straight into rayTypeDescriptions and says that the charts come right after the list, so
// the order has to be this sentence, the list, then the charts. The number fourteen is written out
// in words and must agree with the array size, seven rays times two types. The entries go ray by
// ray with A before B, so the zero-based index is 2 * (ray - 1), plus 1 for type B: R5B sits at 2
// * 4 + 1 = 9.
const Text typesListLead =
    "Dưới đây là mô tả ngắn gọn của mười bốn kiểu mẫu Cung được đo trong bài trắc nghiệm này. "
    "Hãy đọc chúng song song với các biểu đồ ngay sau danh sách và tự hỏi mô tả nào giống bạn nhất, cả "
    "trong hiện tại lẫn trước kia:"_vi;

// Type A is the outgoing, active side of a ray; type B its inward, reflective side.
const std::array<Text, 14> rayTypeDescriptions = {
    "~R1A:~ Ý chí hướng ra ngoài, người cầm quân: tự nhiên nắm lấy vai trò chỉ huy, dồn sức vào "
    "con đường ngắn nhất tới mục tiêu, giao việc bằng giọng ra lệnh, hành động ngay khi khủng "
    "hoảng ập đến, càng bị chống đối càng làm tới, chủ động nhận những việc khó nhất và thích phá "
    "bỏ lề lối cũ để làm lại từ đầu."_vi,
    "~R1B:~ Ý chí hướng vào trong, sức mạnh lặng lẽ của người tự làm chủ mình: giữ kín dự định "
    "cho đến lúc hành động, tự đánh giá mình theo thước đo riêng, giữ quyết định dù người thân "
    "buồn lòng, tự mình vượt qua khó khăn, dập tắt ham muốn trái với mục đích và dễ dàng dứt bỏ "
    "những gì đã hết ý nghĩa."_vi,
    "~R2A:~ Bác ái hướng ra ngoài, người chăm sóc và người thầy kiên nhẫn: kèm cặp người mới, chủ "
    "động giúp người gặp hoạn nạn, dành ngày nghỉ để chăm lo cho người khác, góp ý bằng những lời "
    "nhẹ nhàng, là nơi bạn bè tìm đến để tâm sự, đến bắt chuyện với người đang lạc lõng, và có "
    "khi lo toan thay người mình thương quá mức họ cần."_vi,
    "~R2B:~ Minh triết hướng vào trong, sự thấu hiểu lặng lẽ: hiểu người qua quan sát, thấy nỗi "
    "buồn của người khác như của chính mình, cảm được bầu không khí giữa mọi người ngay khi bước "
    "vào, hiểu vì sao một người cư xử như vậy trước khi kịp giận, và dễ buồn lâu vì một lời phê "
    "bình nhỏ."_vi,
    "~R3A:~ Trí tuệ hoạt động hướng ra ngoài, người hoạch định và xoay xở: cùng lúc lo liệu nhiều "
    "việc, chuẩn bị sẵn phương án dự phòng, tính trước nhiều nước đi như một kỳ thủ, dẫn dắt cuộc "
    "thương lượng về phía mình, làm người khác đổi ý bằng lý lẽ, nối những người quen có thể giúp "
    "việc cho nhau và chớp lấy những cơ hội người khác bỏ qua."_vi,
    "~R3B:~ Trí tuệ hoạt động hướng vào trong, nhà tư tưởng: suy ngẫm về mối liên hệ giữa các sự "
    "kiện và ý tưởng, thử lật ngược điều ai cũng tin, tự đặt ra giả thuyết để giải thích mọi "
    "việc, phác ra cấu trúc của một lập luận, thích suy luận vì chính nó, nhìn kinh tế, xã hội "
    "như những bài toán, và hay tự hỏi người khác đang toan tính gì sau lời nói."_vi,
    "~R4A:~ Hài hòa qua xung đột hướng ra ngoài, nghệ sĩ và người hòa giải: giúp hai bên bất hòa "
    "tìm tiếng nói chung, phối những thứ tưởng như chẳng hợp nhau thành một tổng thể hài hòa, "
    "mang màu sắc và kịch tính đến nơi mình có mặt, dùng câu đùa làm dịu căng thẳng, thích biểu "
    "diễn, thường xuyên sáng tác, và có khi khơi ra tranh luận chỉ để khuấy động không khí."_vi,
    "~R4B:~ Hài hòa qua xung đột hướng vào trong, cái đẹp cảm nhận từ bên trong: hay chìm vào thế "
    "giới tưởng tượng, đổi tâm trạng theo âm nhạc và khung cảnh, khó chịu trước những gì lạc "
    "điệu, thấy vẻ đẹp ở nơi người khác thấy tầm thường, cảm rõ lúc cảm hứng đến và đi, tìm ra ý "
    "hay sau những lúc giằng xé trong lòng, và khó đứng hẳn về một bên khi bên nào cũng có lý."_vi,
    "~R5A:~ Kiến thức cụ thể hướng ra ngoài, nhà thực nghiệm và người kỹ thuật: tự làm thử thay "
    "vì nghe nói rồi tin, mày mò thiết bị mới đến khi dùng thạo, tự sửa đồ đạc bị hỏng, đo đếm "
    "nhiều mặt của đời sống, ưa công việc chính xác đến từng li, đem khoa học vào việc nhà, và "
    "hay chỉnh lại ngay khi nghe ai dùng sai một con số."_vi,
    "~R5B:~ Kiến thức cụ thể hướng vào trong, trí óc phân tích: xem xét thật kỹ một chi tiết nhỏ, "
    "tìm lời giải thích khoa học cho một hiện tượng lạ, dễ nhận ra lập luận lỏng lẻo, tự gom một "
    "kho dữ liệu riêng, chỉ yên tâm khi một khái niệm đã được định nghĩa rõ, thích đi sâu vào một "
    "chuyên ngành hẹp, và phân tích cả chuyện tình cảm bằng lý trí."_vi,
    "~R6A:~ Tận tâm hướng ra ngoài, chiến sĩ của niềm tin: dành phần lớn sức lực cho một phong "
    "trào hay lý tưởng, nhiệt thành bênh vực điều mình tin, làm cả việc nặng nhọc chẳng ai biết "
    "đến, lên tiếng trước bất công dù thiệt thòi, khơi lửa bằng tấm gương anh hùng, chịu vất vả "
    "để theo học một người thầy, và cố thuyết phục người khác tin theo cả khi họ chẳng muốn nghe."_vi,
    "~R6B:~ Tận tâm hướng vào trong, lòng sùng kính và khát vọng: nuôi khát vọng hướng thượng "
    "giữa những bận rộn hằng ngày, giữ hình ảnh một người mình kính phục làm chuẩn mực, có lúc "
    "như tan hòa trong sùng kính, sẵn lòng hy sinh vì điều mình tin là cao cả, đau lòng khi thực "
    "tế không đẹp như mơ ước, và giữ một niềm tin mà lý lẽ không lay chuyển nổi."_vi,
    "~R7A:~ Trật tự hướng ra ngoài, người tổ chức và kiến tạo: biến ý tưởng thành kế hoạch có "
    "từng bước, sắp xếp người, thời gian và vật dụng thành một guồng máy, phân công rõ ai làm gì, "
    "chủ trì buổi lễ đúng kịch bản, đưa một nhóm vào nề nếp, giữ sổ sách chung, gây dựng những tổ "
    "chức bền lâu, và có khi đặt ra quy tắc cả ở chỗ chưa cần."_vi,
    "~R7B:~ Trật tự hướng vào trong, cảm thức về nhịp điệu và nghi thức: thấy nghi lễ là cách tôn "
    "kính điều thiêng liêng, cảm được ý nghĩa ẩn sau một hình thức, làm cả việc thường ngày một "
    "cách chỉn chu, thấy đẹp một quy trình chặt chẽ, nhận ra ngay chỗ lệch lạc, sống theo nhịp "
    "các mùa, và bứt rứt khi nếp sinh hoạt quen bị xáo trộn."_vi,
};

const Text linesParagraph =
    "Bảy Cung được chia thành hai đường lối: đường lối cứng rắn gồm Cung 1 với các Cung 3, 5 "
    "và 7, đường lối mềm mỏng gồm Cung 2 với các Cung 4 và 6. Điểm của mỗi đường lối là tổng điểm mọi "
    "nhận định được tính điểm của các Cung thuộc về nó, không riêng các nhận định chung. Trong các biểu "
    "đồ dưới đây, các dòng của đường lối cứng rắn đứng trên, màu đỏ (ký tự x trong phiên bản văn "
    "bản), và nhãn của chúng có chữ Cứng, tức cứng rắn, ở chỗ mà nhãn của đường lối mềm mỏng có chữ "
    "Mềm. Các dòng của đường lối mềm mỏng đứng dưới, màu xanh lam đậm (ký tự o). Đường lối cứng rắn là con "
    "đường của ý chí, trí tuệ và hành động, hướng về mục tiêu, cấu trúc và sự hiểu biết khách quan. "
    "Đường lối mềm mỏng là con đường của tình thương, cảm nhận và lòng tận tâm, hướng về con người, cái "
    "đẹp và những giá trị của tâm hồn. Nếu một đường lối vượt trội rõ rệt, bạn thường tiếp cận cuộc sống "
    "theo cách của nó, và phát triển những phẩm chất của đường lối kia sẽ giúp bạn cân bằng; nếu hai "
    "đường lối gần bằng nhau, bạn dễ dàng chuyển qua lại giữa hai cách."_vi;

// Rank 14 is derived, not chosen: thirteen different picks out of fourteen leave exactly one
// aspiration over. With one rank still blank, two are left and neither can be singled out, so the
// text tells the reader to ignore rank 14 in that case. Present and past are judged separately, so
// one may have a valid rank 14 while the other does not. A change in the number of aspirations
// would touch both 13 and 14 in this wording.
const Text aspirationsParagraph =
    "Đạo tâm là những khát vọng cao nhất của một người, điều mà họ mong muốn trở thành hoặc "
    "đạt được từ sâu thẳm. Theo truyền thống này, chúng nảy sinh từ những năng lượng Cung đang hoạt động "
    "trong bạn, nhất là Cung linh hồn, vì linh hồn kéo phàm ngã hướng về những phẩm chất mà nó mang. Tuy "
    "nhiên, có khi một đạo tâm lại bù đắp cho một phẩm chất bạn chưa có: người thiếu quyết đoán có thể "
    "khao khát sức mạnh của Cung 1. Thứ tự xếp hạng của bạn nói chung nên phù hợp với phần còn lại của "
    "hồ sơ; nếu nó khác hẳn các biểu đồ Cung, hãy suy ngẫm xem đạo tâm ấy thể hiện điều bạn đang có hay "
    "điều bạn đang tìm kiếm. Bạn chỉ xếp 13 hạng; hạng 14 trong bảng được suy ra từ 13 lựa chọn ấy. "
    "Khi bạn đã xếp đủ 13 hạng cho HIỆN TẠI hay cho TRƯỚC KIA, hạng 14 của phần ấy là đạo tâm duy "
    "nhất còn lại; khi còn hạng bỏ trống, hạng 14 không có ý nghĩa."_vi;

// Pairs each of the seven rays with its negative traits so that the reader can trace a ranked
// trait back to a ray. Those pairs should stay in line with how the traits are assigned to rays,
// or the advice about several traits pointing to one ray misleads. The text compares the ranking
// with the charts and the present with the past, so it makes sense only once the charts have been
// shown and both rankings are at hand.
const Text traitsParagraph =
    "Mỗi năng lượng Cung đều có mặt sáng và mặt tối. Khi năng lượng của một Cung đi qua một phàm ngã "
    "chưa được tinh luyện, nó thường biểu hiện thành những đặc tính tiêu cực: Cung 1 trở thành sự áp "
    "đặt hoặc tự cao, Cung 2 thành sự quá nhạy cảm và sợ hãi, Cung 3 thành sự mưu mẹo và ôm đồm, "
    "Cung 4 thành sự thất thường và do dự, Cung 5 thành sự lạnh lùng và hoài nghi, Cung 6 thành sự "
    "cực đoan và ghen tuông, Cung 7 thành sự rập khuôn và quá coi trọng hình thức. Đây là những "
    "\"đặc tính cần chuyển hóa\": chúng không phải là khuyết điểm vĩnh viễn mà là năng lượng đang bị "
    "dùng sai hướng, và mỗi đặc tính đều chứa sẵn một phẩm chất tốt đang chờ được giải phóng. Những "
    "đặc tính bạn xếp hạng cao nhất thường cho biết Cung nào đang mạnh trong bạn, vì chính Cung mạnh "
    "nhất thường tạo ra những vấn đề rõ nhất. Nếu nhiều đặc tính bạn chọn thuộc về một Cung duy "
    "nhất, điều đó càng khẳng định thêm kết quả của các biểu đồ, hoặc chỉ ra một Cung mà các biểu đồ "
    "chưa cho thấy. So sánh thứ tự HIỆN TẠI và TRƯỚC KIA cho thấy bạn đã \"chuyển hóa\" được những "
    "gì và điều gì vẫn còn là thử thách cho công việc tự rèn luyện sắp tới."_vi;

// The column counts must add up to the stated total: 22 + 18 + 21 + 22 + 19 + 19 + 20 = 141. The
// table counts raw answers, so 97 and 98 are included although they are not scored, and a level 1
// answer to 109 lands in row 1 even though it earns 0 points. Unanswered statements appear in no
// row, yet percentages are still taken of 141: with 14 left open, the rows add up to 127 of 141,
// about 90 percent. Adding or moving a statement means updating these figures.
const std::array<Text, 5> responsePatterns = {
    "Cách bạn sử dụng thang điểm tự nó đã nói lên nhiều điều. Bảng dưới đây, lập riêng cho hiện tại "
    "và cho trước kia, đếm số lần bạn chọn mỗi mức trả lời, từ 1 (\"Hoàn Toàn Đúng\") đến 7 (\"Hoàn "
    "Toàn Sai\"), trong từng Cung (các cột R1 đến R7); cột Toàn bộ cộng tất cả các Cung, kèm tỷ lệ "
    "phần trăm trên tổng số 141 nhận định và một thanh vẽ tỷ lệ ấy. Câu chưa trả lời không được đếm "
    "ở dòng nào. Bảng này không phân biệt kiểu mẫu A hay B và không đo lường một nét tính cách nào: "
    "nó chỉ cho thấy thói quen trả lời của bạn."_vi,
    "Các cột không có cùng số nhận định, vì bảng đếm mọi nhận định, cả những nhận định không được "
    "tính điểm: cột R1 và cột R4 mỗi cột có 22 nhận định (trong đó nhận định số 97 của R1 và số 98 "
    "của R4 không được tính điểm), R2 có 18, R3 có 21, R5 và R6 mỗi cột có 19, R7 có 20. Cột R7 còn "
    "gồm nhận định đảo ngược số 109, nơi câu trả lời \"Hoàn Toàn Đúng\" lại nói lên điều ngược với "
    "Cung 7. Vì vậy không nên so sánh trực tiếp số đếm giữa các cột: Cung nào có nhiều nhận định hơn "
    "thì tự nhiên có số đếm lớn hơn. Hãy xem mỗi mức trả lời chiếm bao nhiêu phần trong cột của "
    "chính Cung ấy; chẳng hạn, một Cung mà phần lớn câu trả lời nằm ở mức 1 và 2 là Cung mà bạn dễ "
    "dàng nhận ra mình trong đó."_vi,
    "Một người trả lời có tính phê phán sẽ dùng nhiều mức ở nửa Sai của thang: họ chỉ đồng ý khi "
    "thật chắc chắn, nên điểm của mọi Cung sẽ thấp hơn thực tế; với họ, nên so sánh các Cung với "
    "nhau thay vì nhìn con số tuyệt đối. Người trả lời cực đoan chọn chủ yếu mức 1 và mức 7; biểu đồ "
    "của họ có những thanh rất dài và rất ngắn, và khoảng cách giữa các Cung có thể bị phóng đại. "
    "Người trả lời do dự lại dồn nhiều câu vào mức 4, \"Ở Giữa - Vừa Đúng Vừa Sai\", hoặc gần đó; "
    "các thanh khi ấy gần bằng nhau, và khó phân biệt Cung nào nổi trội."_vi,
    "Tính khí riêng của mỗi người còn có thể tô màu cho mức độ sẵn lòng đồng ý: người cởi mở thường "
    "đồng ý nhanh hơn, người kín đáo thận trọng hơn với mọi lời khẳng định về mình; bảng này không "
    "đo lường điều ấy, nhưng nên nhớ đến nó khi đọc các con số. Hãy nhìn cả hai bảng HIỆN TẠI và "
    "TRƯỚC KIA: nếu kiểu trả lời thay đổi nhiều, có thể chính cách bạn nhìn nhận bản thân đã thay "
    "đổi, chứ không chỉ những năng lượng bên trong. Không có kiểu trả lời nào đúng hay sai; bảng này "
    "chỉ giúp bạn đọc kết quả với con mắt tỉnh táo hơn."_vi,
    "Hãy đặc biệt chú ý đến một Cung mà phần lớn câu trả lời nằm ở mức cực đoan 1, \"Hoàn Toàn "
    "Đúng\" (dòng 1 của bảng, ở cột của Cung ấy). Khi bạn khẳng định "
    "không chút do dự nhiều nhận định của một Cung, năng lượng đó thường là một phần cốt lõi trong "
    "con người bạn, có thể là Cung linh hồn hoặc Cung phàm ngã, ngay cả khi điểm của nó không cao "
    "nhất vì những câu trả lời khác kéo xuống."_vi,
};

// Fixes the layout the reader is told to expect: first the statements with number, ray and an
// optional a or b, then the present answers, then the past ones, each part followed by the numbers
// grouped by answer level. The letter is optional because general statements belong to neither
// type. KT has to match the code printed for an unanswered statement, and a legend for the
// two-letter codes must be nearby. The backticks are a second kind of marker beside the tildes and
// also need to stay paired.
const Text statementResponses =
    "Phần dưới đây liệt kê mọi nhận định của bài trắc nghiệm, mỗi nhận định kèm số thứ tự, "
    "Cung và chữ a hoặc b chỉ kiểu mẫu nếu có. Tiếp theo là câu trả lời của bạn cho từng nhận định, viết "
    "bằng ký hiệu hai chữ cái, trước hết cho hiện tại rồi cho trước kia; sau mỗi phần là số thứ tự các "
    "nhận định xếp theo từng mức trả lời. Muốn biết bạn đã trả lời thế nào cho một nhận định bất kỳ, hãy "
    "tìm `số thứ tự của nó` rồi đối chiếu ký hiệu bên cạnh với bảng chú giải; KT nghĩa là chưa trả lời."_vi;

// Both halves go out raw into HTML, so they carry no quotes and no markup.
const Text thanksLead =
    "Xin chân thành cảm ơn bạn đã dành thời gian hoàn thành bài trắc nghiệm KAV III. Ngay sau đây, "
    "một cửa sổ E-mail sẽ hiện ra, chứa sẵn mọi câu trả lời của bạn, kể cả họ tên, ngày sinh và nơi "
    "sinh ở phần đầu; nếu thư quá dài, những câu trả lời dài nhất của phần đầu được rút ngắn. Xin "
    "vui lòng gửi thư ấy đến địa chỉ "_vi;

// Completes the sentence begun in thanksLead: the lead ends with a space, the mail address goes
// between, and this half opens with the full stop, so the three join without extra spacing or
// punctuation. Since the text goes out raw, an ampersand or angle bracket added here would be read
// as HTML. It mentions the address above and a passage below to copy, so the answer text has to
// follow it. The remark that ordinary mail is unencrypted lets readers decide before sending
// personal details, so keep it with the request.
const Text thanksTail =
    ". Những câu trả lời này chỉ được dùng cho việc nghiên cứu, thống kê và hoàn thiện những phiên "
    "bản sau của bài trắc nghiệm. E-mail thông thường không được mã hóa, nên hãy chỉ gửi nếu "
    "bạn đồng ý để những thông tin ấy đi qua E-mail. Nếu không có cửa sổ E-mail nào mở ra, bạn có "
    "thể tự gửi tệp kết quả này qua E-mail, hoặc sao chép đoạn văn bản bên dưới rồi dán vào một thư "
    "gửi đến địa chỉ trên. Sự đóng góp của bạn giúp chúng tôi hiểu rõ hơn về bảy Cung."_vi;

}  // namespace kav3::report_text
