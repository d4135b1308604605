#include "interview/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace kav3 {
namespace {

struct MatchCase {
  std::string_view line;
  Command command;
  std::string_view notice;
};

TEST(CommandsTest, MatchesEveryCommandInOrder) {
  const MatchCase cases[] = {
      {"undo", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
      {"undo 2", {CommandKind::Move, -2}, "LUU Y: Dang sao luu 2 cau hoi.\n\n"},
      {"back", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
      {"back 1", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
      {"back 0", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
      {"back -3", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
      {"back 7", {CommandKind::Move, -7}, "LUU Y: Dang sao luu 7 cau hoi.\n\n"},
      {"back7", {CommandKind::Move, -7}, "LUU Y: Dang sao luu 7 cau hoi.\n\n"},
      {"back-3", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},
      {"back\t2", {CommandKind::Move, -2}, "LUU Y: Dang sao luu 2 cau hoi.\n\n"},
      {"back to 5", {CommandKind::Move, -1}, "LUU Y: Dang sao luu mot cau hoi.\n\n"},  // a blank makes it a command
      {"back 99999999999999999999", {CommandKind::Move, -2147483647}, "LUU Y: Dang sao luu 2147483647 cau hoi.\n\n"},
      {"next", {CommandKind::Move, 1}, "LUU Y: Chuyen tiep mot cau hoi.\n\n"},
      {"next 0", {CommandKind::Move, 1}, "LUU Y: Chuyen tiep mot cau hoi.\n\n"},
      {"next 3", {CommandKind::Move, 3}, "LUU Y: Chuyen tiep den 3 cau hoi.\n\n"},
      {"next +2", {CommandKind::Move, 2}, "LUU Y: Chuyen tiep den 2 cau hoi.\n\n"},
      {"next+2", {CommandKind::Move, 2}, "LUU Y: Chuyen tiep den 2 cau hoi.\n\n"},
      {"goto", {CommandKind::Goto, 1}, "LUU Y: Chuyen tiep den cau hoi #1.\n\n"},
      {"goto 0", {CommandKind::Goto, 1}, "LUU Y: Chuyen tiep den cau hoi #1.\n\n"},
      {"goto -5", {CommandKind::Goto, 1}, "LUU Y: Chuyen tiep den cau hoi #1.\n\n"},
      {"goto 109", {CommandKind::Goto, 109}, "LUU Y: Chuyen tiep den cau hoi #109.\n\n"},
      {"goto  +12x", {CommandKind::Goto, 12}, "LUU Y: Chuyen tiep den cau hoi #12.\n\n"},
      {"goto -99999999999999999999", {CommandKind::Goto, 1}, "LUU Y: Chuyen tiep den cau hoi #1.\n\n"},
      {"part 0", {CommandKind::GotoPart, 1}, "LUU Y: Chuyen tiep den Phan 1.\n\n"},
      {"part 7", {CommandKind::GotoPart, 7}, "LUU Y: Chuyen tiep den Phan 7.\n\n"},
      {"part2", {CommandKind::GotoPart, 2}, "LUU Y: Chuyen tiep den Phan 2.\n\n"},
      {"latest", {CommandKind::Latest}, "LUU Y: Chuyen den cau hoi da tra loi moi nhat.\n\n"},
      // The interview prints the notice where it restarts.
      {"restart", {CommandKind::Restart}, ""},
      {"~z", {CommandKind::EndOfPart}, "LUU Y: Chuyen den cau hoi cuoi cung trong phan hien tai.\n\n"},
      {"~f", {CommandKind::ShowResults}, "LUU Y: Dang hien thi ket qua.\n\n"},
      {"~x", {CommandKind::Exit}, "LUU Y: Dang thoat chuong trinh.\n"},
      {"~xyz", {CommandKind::Exit}, "LUU Y: Dang thoat chuong trinh.\n"},
      // Answers, not commands.
      {"Help", {CommandKind::Answer}, ""},
      {"HELP", {CommandKind::Answer}, ""},
      {"help ", {CommandKind::Answer}, ""},
      {" help", {CommandKind::Answer}, ""},
      {"latest now", {CommandKind::Answer}, ""},
      {"restartx", {CommandKind::Answer}, ""},
      // A prefix word followed by a letter or a lone sign begins an answer.
      {"backend developer", {CommandKind::Answer}, ""},
      {"background", {CommandKind::Answer}, ""},
      {"backup", {CommandKind::Answer}, ""},
      {"undone", {CommandKind::Answer}, ""},
      {"nextday", {CommandKind::Answer}, ""},
      {"partner", {CommandKind::Answer}, ""},
      {"part-time giao vien", {CommandKind::Answer}, ""},
      {"gotoX", {CommandKind::Answer}, ""},
      {"back-", {CommandKind::Answer}, ""},
      {"next+x", {CommandKind::Answer}, ""},
      {"~", {CommandKind::Answer}, ""},
      {"~q", {CommandKind::Answer}, ""},
      {"~ i", {CommandKind::Answer}, ""},
      {"", {CommandKind::Answer}, ""},
  };
  for (const auto& c : cases) {
    AnswerSheet sheet;
    RandomGenerator rng;
    std::ostringstream out;
    const auto console = makeWriter(OutputFormat::Text, out, Edition::Ascii);
    EXPECT_EQ(interpretLine(c.line, sheet, rng, *console), c.command) << c.line;
    EXPECT_EQ(out.str(), c.notice) << c.line;
    EXPECT_EQ(sheet.statementAnswers[0], AnswerPair{}) << c.line;
  }
}

TEST(CommandsTest, HelpListAndInfoToggle) {
  AnswerSheet sheet;
  RandomGenerator rng;
  std::ostringstream out;
  const auto console = makeWriter(OutputFormat::Text, out, Edition::Ascii);
  EXPECT_EQ(interpretLine("help", sheet, rng, *console).kind, CommandKind::Redisplay);
  EXPECT_EQ(out.str(),
            "\nChao mung den su giup do KAV III. Nhap cau tra loi cua ban cho moi cau hoi va\n"
            "sau do nhan <Enter>. Ban cung co the nhap bat ky lenh nao sau day:\n"
            "  undo : Neu ban tra loi sai, hay nhap \"undo\" de sao luu mot cau hoi.\n"
            "  back <#>: Chang han, \"back 7\" de quay lai 7 cau hoi truoc.\n"
            "  next <#>: Chang han, \"next 3\" de nhay den 3 cau hoi sau do.\n"
            "  goto <#>: Chang han, \"goto 109\" de nhay toi cau hoi #109.\n"
            "  part <#>: Chang han, \"part 2\" de nhay toi Phan 2: muc Nhan Dinh.\n"
            "  latest: Chuyen den cau hoi chua duoc tra loi dau tien hoac hien thi ket qua neu hoan thanh.\n"
            "  restart: Khoi dong lai bai kiem tra tu dau; cac cau tra loi cu duoc giu trong mot tep sao luu.\n"
            "  help: Hien thi danh sach giup do.\n\n");
  out.str("");
  EXPECT_EQ(interpretLine("~info", sheet, rng, *console).kind, CommandKind::Redisplay);
  EXPECT_TRUE(sheet.infoMode);
  EXPECT_EQ(interpretLine("~i", sheet, rng, *console).kind, CommandKind::Redisplay);
  EXPECT_FALSE(sheet.infoMode);
  EXPECT_EQ(out.str(), "LUU Y: Che do thong tin ON.\nLUU Y: Che do thong tin OFF.\n");
}

TEST(CommandsTest, FixedFill) {
  const std::pair<std::string_view, int> cases[] = {
      {"~/", 1}, {"~/0", 1}, {"~/5", 5}, {"~/9", 7}, {"~/a", 7}, {"~/ ", 1},
  };
  for (const auto& [line, value] : cases) {
    AnswerSheet sheet;
    RandomGenerator rng;
    std::ostringstream out;
    const auto console = makeWriter(OutputFormat::Text, out, Edition::Ascii);
    EXPECT_EQ(interpretLine(line, sheet, rng, *console).kind, CommandKind::Redisplay);
    EXPECT_EQ(out.str(), "LUU Y: Tat ca cac cau tra loi duoc dat thanh lua chon #" + std::to_string(value) +
                             ". Nhap \"latest\" de hien thi ket qua ngay bay gio.\n");
    for (const AnswerPair& p : sheet.statementAnswers) EXPECT_EQ(p, (AnswerPair{value, value})) << line;
    EXPECT_EQ(sheet.aspirationRanks.front(), (AnswerPair{14, 1}));
    EXPECT_EQ(sheet.aspirationRanks.back(), (AnswerPair{2, 13}));
    EXPECT_EQ(sheet.traitRanks.front(), (AnswerPair{28, 1}));
    EXPECT_EQ(sheet.traitRanks.back(), (AnswerPair{24, 5}));
    EXPECT_EQ(sheet.introAnswers[0], sampleAnswers[0].ascii());
    Position pos;
    EXPECT_TRUE(findFirstUnanswered(sheet, pos));
  }
}

TEST(CommandsTest, RandomFillIsTheSameOnEveryPlatform) {
  RandomGenerator g;
  EXPECT_EQ(g.next(), 41);
  EXPECT_EQ(g.next(), 18467);
  EXPECT_EQ(g.next(), 6334);

  auto fill = [](std::initializer_list<std::string_view> lines) {
    AnswerSheet sheet;
    RandomGenerator rng;
    std::ostringstream out;
    const auto console = makeWriter(OutputFormat::Text, out, Edition::Ascii);
    for (auto line : lines) EXPECT_EQ(interpretLine(line, sheet, rng, *console).kind, CommandKind::Redisplay);
    return sheet;
  };
  const AnswerSheet plain = fill({"~?"});
  EXPECT_EQ(plain.statementAnswers[0], (AnswerPair{1, 1}));
  EXPECT_EQ(plain.statementAnswers[1], (AnswerPair{3, 5}));
  EXPECT_EQ(plain.statementAnswers[2], (AnswerPair{2, 7}));
  EXPECT_EQ(fill({"~?1"}), plain);
  EXPECT_EQ(fill({"~?42"}), fill({"~?", "~?42"}));
  EXPECT_NE(fill({"~?"}), fill({"~?", "~?"}));

  for (const AnswerSheet& sheet : {plain, fill({"~?-7"})}) {
    Position pos;
    EXPECT_TRUE(findFirstUnanswered(sheet, pos));
    for (Time t : {Time::Present, Time::Past}) {
      std::set<int> aspirationsSeen, traitsSeen;
      for (const auto& r : sheet.aspirationRanks) aspirationsSeen.insert(r.at(t));
      for (const auto& r : sheet.traitRanks) traitsSeen.insert(r.at(t));
      EXPECT_EQ(aspirationsSeen.size(), 13u);
      EXPECT_EQ(traitsSeen.size(), 5u);
      EXPECT_GE(*aspirationsSeen.begin(), 1);
      EXPECT_LE(*aspirationsSeen.rbegin(), 14);
      EXPECT_GE(*traitsSeen.begin(), 1);
      EXPECT_LE(*traitsSeen.rbegin(), 28);
    }
  }
}

}  // namespace
}  // namespace kav3
