#include "interview/commands.h"

#include <algorithm>
#include <climits>

#include "common/format.h"

namespace kav3 {

int RandomGenerator::next() {
  state_ = state_ * 214013u + 2531011u;
  return static_cast<int>((state_ >> 16) & 0x7fffu);
}

int RandomGenerator::below(int n) { return n * (next() % 16384) / 16384; }

int leadingInteger(std::string_view text) {
  std::size_t i = 0;
  auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

namespace {

void copySamples(AnswerSheet& sheet) {
  for (int i = 0; i < kIntroCount; ++i) sheet.introAnswers[i] = std::string(sampleAnswers[i]);
}

template <std::size_t N>
void drawDistinctRanks(std::array<AnswerPair, N>& ranks, int items, RandomGenerator& rng) {
  for (int j = 0; j < static_cast<int>(N); ++j) {
    for (Time t : {Time::Present, Time::Past}) {
      int value;
      do {
        value = rng.below(items) + 1;
      } while (isRankTaken(ranks, j, value, t));
      ranks[j].at(t) = value;
    }
  }
}

void printHelp(OutputWriter& console) {
  std::ostream& out = console.stream();
  out << "\n";
  console.writeParagraph(
      "Chao mung den su giup do KAV III. Nhap cau tra loi cua ban cho moi cau hoi va sau do nhan <Enter>. "
      "Ban cung co the nhap bat ky lenh nao sau day:");
  out << "  undo : Neu ban tra loi sai, hay nhap \"undo\" de sao luu mot cau hoi.\n"
         "  back <#>: Chang han, \"back 7\" de quay lai 7 cau hoi truoc.\n"
         "  next <#>: Chang han, \"next 3\" de nhay den 3 cau hoi sau do.\n"
         "  goto <#>: Chang han, \"goto 109\" de nhay toi cau hoi #109.\n"
         "  part <#>: Chang han, \"part 2\" de nhay toi Phan 2: muc Nhan Dinh.\n"
         "  latest: Chuyen den cau hoi chua duoc tra loi dau tien hoac hien thi ket qua neu hoan thanh.\n"
         "  restart: Khoi dong lai bai kiem tra tu dau, xoa tat ca cac phan hoi truoc do.\n"
         "  help: Hien thi danh sach giup do.\n\n";
}

InputCode interpretHidden(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, std::ostream& out) {
  switch (line[1]) {
    case 'i':
      sheet.infoMode = !sheet.infoMode;
      out << "LUU Y: Che do thong tin " << (sheet.infoMode ? "ON" : "OFF") << ".\n";
      return InputCode::Redisplay;
    case 'z':
      out << "LUU Y: Chuyen den cau hoi cuoi cung trong phan hien tai.\n\n";
      return InputCode::EndOfPart;
    case 'f':
      out << "LUU Y: Dang hien thi ket qua.\n\n";
      return InputCode::ShowResults;
    case 'x':
      out << "LUU Y: Dang thoat chuong trinh.\n";
      return InputCode::Exit;
    case '?':
      if (line.size() > 2) rng.seed(static_cast<std::uint32_t>(leadingInteger(line.substr(2))));
      randomFill(sheet, rng);
      out << "LUU Y: Tat ca cac cau tra loi duoc ngau nhien hoa. Nhap \"latest\" de hien thi ket qua ngay bay "
             "gio.\n";
      return InputCode::Redisplay;
    case '/': {
      int value = line.size() > 2 ? static_cast<unsigned char>(line[2]) - '0' : 0;
      value = value < 1 ? 1 : value > kScaleMax ? kScaleMax : value;
      fixedFill(sheet, value);
      out << strprintf(
          "LUU Y: Tat ca cac cau tra loi duoc dat thanh lua chon #%d. Nhap \"latest\" de hien thi ket qua ngay bay "
          "gio.\n",
          value);
      return InputCode::Redisplay;
    }
    default:
      return InputCode::Answer;
  }
}

}  // namespace

void randomFill(AnswerSheet& sheet, RandomGenerator& rng) {
  copySamples(sheet);
  for (AnswerPair& p : sheet.statementAnswers) {
    p.present = rng.below(kScaleMax) + 1;
    p.past = rng.below(kScaleMax) + 1;
  }
  drawDistinctRanks(sheet.aspirationRanks, kAspirationCount, rng);
  drawDistinctRanks(sheet.traitRanks, kTraitCount, rng);
}

void fixedFill(AnswerSheet& sheet, int value) {
  copySamples(sheet);
  sheet.statementAnswers.fill({value, value});
  for (int j = 0; j < kAspirationRankCount; ++j) sheet.aspirationRanks[j] = {kAspirationCount - j, j + 1};
  for (int j = 0; j < kTraitRankCount; ++j) sheet.traitRanks[j] = {kTraitCount - j, j + 1};
}

InputCode interpretLine(std::string_view line, AnswerSheet& sheet, RandomGenerator& rng, OutputWriter& console) {
  std::ostream& out = console.stream();
  auto startsWith = [&](std::string_view word) { return line.substr(0, word.size()) == word; };
  auto argument = [&] { return line.size() > 4 ? leadingInteger(line.substr(4)) : 0; };

  if (line == "help") {
    printHelp(console);
    return InputCode::Redisplay;
  }
  if (startsWith("undo") || startsWith("back")) {
    const int n = argument();
    if (n >= 2) {
      sheet.navArgument = -n;
      out << strprintf("LUU Y: Dang sao luu %d cau hoi.\n\n", n);
    } else {
      sheet.navArgument = -1;
      out << "LUU Y: Dang sao luu mot cau hoi.\n\n";
    }
    return InputCode::Move;
  }
  if (startsWith("next")) {
    const int n = argument();
    if (n >= 2) {
      sheet.navArgument = n;
      out << strprintf("LUU Y: Chuyen tiep den %d cau hoi.\n\n", n);
    } else {
      sheet.navArgument = 1;
      out << "LUU Y: Chuyen tiep mot cau hoi.\n\n";
    }
    return InputCode::Move;
  }
  if (startsWith("goto")) {
    const int n = std::max(argument(), 1);
    sheet.navArgument = n - 1;
    out << strprintf("LUU Y: Chuyen tiep den cau hoi #%d.\n\n", n);
    return InputCode::Goto;
  }
  if (startsWith("part")) {
    const int n = std::max(argument(), 1);
    sheet.navArgument = n;
    out << strprintf("LUU Y: Chuyen tiep den Phan %d.\n\n", n);
    return InputCode::GotoPart;
  }
  if (line == "latest") {
    out << "LUU Y: Chuyen den cau hoi da tra loi moi nhat.\n\n";
    return InputCode::Latest;
  }
  if (line == "restart") {
    out << "LUU Y: Bat dau lai kiem tra tu dau!\n\n";
    return InputCode::Restart;
  }
  if (line.size() >= 2 && line[0] == '~') return interpretHidden(line, sheet, rng, out);
  return InputCode::Answer;
}

}  // namespace kav3
