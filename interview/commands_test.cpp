/*
 * Pins what each typed line means and what the console then shows. One table pairs lines with
 * their exact command and notice, another compares written notices with their texts in both
 * editions, and the fill tests look at the sheet that interpretLine changed. The numbers expected
 * of the random fill depend on the generator's constants and on the order of the draws, so a
 * change to either breaks them even when the sheet is still valid.
 */
#include "interview/commands.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "interview/literals.h"
#include "value_printers.h"

namespace kav3 {
namespace {

struct MatchCase {
  std::string_view line;
  Interpretation interpretation;
};

// The rows mark the border between command and answer: "back-3" is a command whose negative count
// becomes 1, while "back-" has no digit after the sign and stays an answer.
TEST(CommandsTest, MatchesEveryCommandInOrder) {
  const MatchCase cases[] = {
      {"undo", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},
      {"undo 2", {{CommandKind::Move, -2}, {NoticeKind::Back, 2}}},
      {"back", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},
      {"back 1", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},
      {"back 0", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},
      {"back -3", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},
      {"back 7", {{CommandKind::Move, -7}, {NoticeKind::Back, 7}}},
      {"back7", {{CommandKind::Move, -7}, {NoticeKind::Back, 7}}},
      {"back-3", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},
      {"back\t2", {{CommandKind::Move, -2}, {NoticeKind::Back, 2}}},
      {"back to 5", {{CommandKind::Move, -1}, {NoticeKind::Back, 1}}},  // a blank makes it a command
      {"back 99999999999999999999", {{CommandKind::Move, -2147483647}, {NoticeKind::Back, 2147483647}}},
      {"next", {{CommandKind::Move, 1}, {NoticeKind::Next, 1}}},
      {"next 0", {{CommandKind::Move, 1}, {NoticeKind::Next, 1}}},
      {"next 3", {{CommandKind::Move, 3}, {NoticeKind::Next, 3}}},
      {"next +2", {{CommandKind::Move, 2}, {NoticeKind::Next, 2}}},
      {"next+2", {{CommandKind::Move, 2}, {NoticeKind::Next, 2}}},
      {"goto", {{CommandKind::Goto, 1}, {NoticeKind::Goto, 1}}},
      {"goto 0", {{CommandKind::Goto, 1}, {NoticeKind::Goto, 1}}},
      {"goto -5", {{CommandKind::Goto, 1}, {NoticeKind::Goto, 1}}},
      {"goto 109", {{CommandKind::Goto, 109}, {NoticeKind::Goto, 109}}},
      {"goto  +12x", {{CommandKind::Goto, 12}, {NoticeKind::Goto, 12}}},
      {"goto -99999999999999999999", {{CommandKind::Goto, 1}, {NoticeKind::Goto, 1}}},
      {"part 0", {{CommandKind::GotoPart, 1}, {NoticeKind::Part, 1}}},
      {"part 7", {{CommandKind::GotoPart, 7}, {NoticeKind::Part, 7}}},
      {"part2", {{CommandKind::GotoPart, 2}, {NoticeKind::Part, 2}}},
      {"latest", {{CommandKind::Latest}, {NoticeKind::Latest}}},
      // The interview tells of a restart where it restarts.
      {"restart", {{CommandKind::Restart}, {}}},
      {"~z", {{CommandKind::EndOfPart}, {NoticeKind::EndOfPart}}},
      {"~f", {{CommandKind::ShowResults}, {NoticeKind::Results}}},
      {"~x", {{CommandKind::Exit}, {NoticeKind::Exit}}},
      {"~xyz", {{CommandKind::Exit}, {NoticeKind::Exit}}},
      // Answers, not commands.
      {"Help", {{CommandKind::Answer}, {}}},
      {"HELP", {{CommandKind::Answer}, {}}},
      {"help ", {{CommandKind::Answer}, {}}},
      {" help", {{CommandKind::Answer}, {}}},
      {"latest now", {{CommandKind::Answer}, {}}},
      {"restartx", {{CommandKind::Answer}, {}}},
      // A prefix word followed by a letter or a lone sign begins an answer.
      {"backend developer", {{CommandKind::Answer}, {}}},
      {"background", {{CommandKind::Answer}, {}}},
      {"backup", {{CommandKind::Answer}, {}}},
      {"undone", {{CommandKind::Answer}, {}}},
      {"nextday", {{CommandKind::Answer}, {}}},
      {"partner", {{CommandKind::Answer}, {}}},
      {"part-time giao vien", {{CommandKind::Answer}, {}}},
      {"gotoX", {{CommandKind::Answer}, {}}},
      {"back-", {{CommandKind::Answer}, {}}},
      {"next+x", {{CommandKind::Answer}, {}}},
      {"~", {{CommandKind::Answer}, {}}},
      {"~q", {{CommandKind::Answer}, {}}},
      {"~ i", {{CommandKind::Answer}, {}}},
      {"", {{CommandKind::Answer}, {}}},
  };
  for (const auto& c : cases) {
    // A new sheet and generator for each row, so that no row depends on the ones before it.
    AnswerSheet sheet;
    RandomGenerator rng;
    EXPECT_EQ(interpretLine(c.line, sheet, rng, Edition::Ascii), c.interpretation) << c.line;
    // No row is a fill, so the statements must still be as a new sheet has them.
    EXPECT_EQ(sheet.statementAnswers[0], AnswerPair{}) << c.line;
  }
}

TEST(CommandsTest, HelpListAndInfoToggle) {
  AnswerSheet sheet;
  RandomGenerator rng;
  std::ostringstream out;
  const auto console = makeWriter(OutputFormat::Text, out, Edition::Ascii);
  const Interpretation help = interpretLine("help", sheet, rng, Edition::Ascii);
  EXPECT_EQ(help, (Interpretation{{CommandKind::Redisplay}, {NoticeKind::Help}}));
  writeNotice(help.notice, *console);
  // The line break at the start comes from writeNotice itself, ahead of the paragraph; the list of
  // commands follows in the same stream.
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
  // The rest of the word is ignored, so "~info" acts as "~i". The "~i" below uses the same sheet
  // and must undo this toggle.
  EXPECT_EQ(interpretLine("~info", sheet, rng, Edition::Ascii),
            (Interpretation{{CommandKind::Redisplay}, {NoticeKind::InfoOn}}));
  EXPECT_TRUE(sheet.infoMode);
  EXPECT_EQ(interpretLine("~i", sheet, rng, Edition::Ascii),
            (Interpretation{{CommandKind::Redisplay}, {NoticeKind::InfoOff}}));
  EXPECT_FALSE(sheet.infoMode);
}

constexpr Text kNothing = ""_vi;

// Each notice is its text in the edition, with the number or the mode in it;
// moving by one question has a text of its own.
TEST(CommandsTest, NoticesAreWrittenInTheEdition) {
  const struct {
    Notice notice;
    // Refers to the literal itself, so rewording a notice does not break the test; what is checked
    // is the choice of text and the filling.
    const Text& text;
    std::string_view filled;  // what takes the place of %d or %s
  } cases[] = {
      {{NoticeKind::None}, kNothing, ""},
      {{NoticeKind::Back, 1}, kBackOne, ""},
      {{NoticeKind::Back, 7}, kBackMany, "7"},
      {{NoticeKind::Next, 1}, kNextOne, ""},
      {{NoticeKind::Next, 3}, kNextMany, "3"},
      {{NoticeKind::Goto, 109}, kGotoNotice, "109"},
      {{NoticeKind::Part, 2}, kPartNotice, "2"},
      {{NoticeKind::Latest}, kLatestNotice, ""},
      {{NoticeKind::InfoOn}, kInfoNotice, "ON"},
      {{NoticeKind::InfoOff}, kInfoNotice, "OFF"},
      {{NoticeKind::EndOfPart}, kEndOfPartNotice, ""},
      {{NoticeKind::Results}, kResultsNotice, ""},
      {{NoticeKind::Exit}, kExitNotice, ""},
      {{NoticeKind::RandomFill}, kRandomFillNotice, ""},
      {{NoticeKind::FixedFill, 5}, kFixedFillNotice, "5"},
  };
  for (const auto& c : cases) {
    for (Edition edition : {Edition::Ascii, Edition::Diacritics}) {
      std::ostringstream out;
      const auto console = makeWriter(OutputFormat::Text, out, edition);
      writeNotice(c.notice, *console);
      std::string expected(c.text(edition));
      // The placeholder is two characters long, a percent sign and a letter, hence the 2. Only the
      // first one is replaced.
      if (const std::size_t at = expected.find('%'); at != std::string::npos) expected.replace(at, 2, c.filled);
      EXPECT_EQ(out.str(), expected) << static_cast<int>(c.notice.kind) << " " << c.notice.number;
    }
  }
}

TEST(CommandsTest, FixedFill) {
  // The character after the slash counts as its distance from '0', clamped to 1..7. None counts as
  // 0 and gives 1, "9" gives 9 and then 7, "a" gives 49 and then 7, and a blank gives -16 and then
  // 1.
  const std::pair<std::string_view, int> cases[] = {
      {"~/", 1}, {"~/0", 1}, {"~/5", 5}, {"~/9", 7}, {"~/a", 7}, {"~/ ", 1},
  };
  for (const auto& [line, value] : cases) {
    AnswerSheet sheet;
    RandomGenerator rng;
    EXPECT_EQ(interpretLine(line, sheet, rng, Edition::Ascii),
              (Interpretation{{CommandKind::Redisplay}, {NoticeKind::FixedFill, value}}));
    for (const AnswerPair& p : sheet.statementAnswers) EXPECT_EQ(p, (AnswerPair{value, value})) << line;
    // Present is the item count minus j and past is j + 1. The last of the 13 aspiration ranks, j
    // = 12, holds 2 and 13; the last of the 5 trait ranks, j = 4, holds 24 and 5.
    EXPECT_EQ(sheet.aspirationRanks.front(), (AnswerPair{14, 1}));
    EXPECT_EQ(sheet.aspirationRanks.back(), (AnswerPair{2, 13}));
    EXPECT_EQ(sheet.traitRanks.front(), (AnswerPair{28, 1}));
    EXPECT_EQ(sheet.traitRanks.back(), (AnswerPair{24, 5}));
    EXPECT_EQ(sheet.introAnswers[0], sampleAnswers[0].ascii());
    Position pos;
    // The fill has written every intro answer, statement and rank, and true is the result expected
    // for such a sheet.
    EXPECT_TRUE(findFirstUnanswered(sheet, pos));
  }
}

TEST(CommandsTest, RandomFillIsTheSameOnEveryPlatform) {
  // Starts from the default seed 1; a change to the multiplier, the increment or the shift would
  // show in these three values.
  RandomGenerator g;
  EXPECT_EQ(g.next(), 41);
  EXPECT_EQ(g.next(), 18467);
  EXPECT_EQ(g.next(), 6334);

  // Runs all the lines on one sheet and one generator, so that a second fill without a seed
  // continues where the first stopped.
  auto fill = [](std::initializer_list<std::string_view> lines) {
    AnswerSheet sheet;
    RandomGenerator rng;
    for (auto line : lines) {
      EXPECT_EQ(interpretLine(line, sheet, rng, Edition::Ascii),
                (Interpretation{{CommandKind::Redisplay}, {NoticeKind::RandomFill}}));
    }
    return sheet;
  };
  const AnswerSheet plain = fill({"~?"});
  // The first draws, 41 and 18467, are reduced modulo 16384 to 41 and 2083. Times 7 both stay
  // below 16384, so each scales to 0 and becomes 1. The third draw, 6334, scales to 2 and gives
  // the 3 in the next pair.
  EXPECT_EQ(plain.statementAnswers[0], (AnswerPair{1, 1}));
  EXPECT_EQ(plain.statementAnswers[1], (AnswerPair{3, 5}));
  EXPECT_EQ(plain.statementAnswers[2], (AnswerPair{2, 7}));
  EXPECT_EQ(fill({"~?1"}), plain);
  // The seed resets the generator, so neither the earlier draws nor the ranks already in the sheet
  // may show in the result.
  EXPECT_EQ(fill({"~?42"}), fill({"~?", "~?42"}));
  EXPECT_NE(fill({"~?"}), fill({"~?", "~?"}));

  // A negative seed is converted to unsigned, so -7 becomes 4294967289 and still has to give a
  // full sheet.
  for (const AnswerSheet& sheet : {plain, fill({"~?-7"})}) {
    Position pos;
    EXPECT_TRUE(findFirstUnanswered(sheet, pos));
    for (Time t : {Time::Present, Time::Past}) {
      // A set drops duplicates, so its size equals the number of ranks only if the values within
      // one time all differ. Present and past may share values, hence new sets for each time.
      std::set<int> aspirationsSeen, traitsSeen;
      for (const auto& r : sheet.aspirationRanks) aspirationsSeen.insert(r.at(t));
      for (const auto& r : sheet.traitRanks) traitsSeen.insert(r.at(t));
      EXPECT_EQ(aspirationsSeen.size(), 13u);
      EXPECT_EQ(traitsSeen.size(), 5u);
      // The set is ordered, so its first and last elements bound all the values in it.
      EXPECT_GE(*aspirationsSeen.begin(), 1);
      EXPECT_LE(*aspirationsSeen.rbegin(), 14);
      EXPECT_GE(*traitsSeen.begin(), 1);
      EXPECT_LE(*traitsSeen.rbegin(), 28);
    }
  }
}

}  // namespace
}  // namespace kav3
