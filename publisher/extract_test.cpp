#include "publisher/extract.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "interview/commands.h"
#include "report/documents.h"
#include "savefile/savefile.h"
#include "test_text.h"

namespace kav3 {
namespace {

using test::lineStart;
using test::withCrLf;

AnswerSheet sampleSheet() {
  AnswerSheet sheet;
  RandomGenerator rng(2024);
  randomFill(sheet, rng, Edition::Ascii);
  sheet.introAnswers[0] = "Nguy\xE1\xBB\x85n V\xC4\x83n An";
  sheet.introAnswers[5] = "";
  sheet.introAnswers[26] = "";  // the line just before the answer digits
  return sheet;
}

std::string withoutFirstLine(const std::string& text) { return text.substr(text.find('\n') + 1); }

// The answer digits broken every 76 characters as a mail program may break
// them, with the blank that marks a soft line break.
std::string withRunBrokenAt76(std::string save) {
  const std::size_t run = lineStart(save, 29);
  for (std::size_t at = run + 76; at < run + 282; at += 78) save.insert(at, " \n");
  return save;
}

// The save layout as the report's e-mail block shows it: the answer digits
// wrapped after every 39 pairs.
std::string reportBlock(const AnswerSheet& sheet) {
  const std::string report = textReport(computeResults(sheet), sheet, Edition::Ascii);
  const std::string begin = "[Bat dau phan van ban de gui E-mail cho chung toi.]\n";
  const std::size_t from = report.find(begin) + begin.size();
  return report.substr(from, report.find("[Ket thuc phan van ban") - from);
}

struct Loaded {
  ExtractedLayout found;
  AnswerSheet sheet;
  std::string loaderLines;
};

Loaded load(const std::string& input) {
  Loaded l;
  l.found = extractLayout(input);
  std::ostringstream lines;
  loadSheet(l.found.kind == InputKind::SaveFile ? std::string_view(input) : std::string_view(l.found.layout), l.sheet,
            lines, Edition::Ascii);
  l.loaderLines = lines.str();
  return l;
}

const std::string kHeaders =
    "From: Nguoi Lam Bai <a@example.org>\n"
    "Subject: Ket qua KAV3 (Vui long gui cho chung toi thu nay!)\n"
    "\n";
const std::string kSignature = "\n-- \nGui tu dien thoai\n2021 4 6\n";

TEST(ExtractTest, WholeLayoutsAreFoundWhereverTheyStand) {
  const AnswerSheet sheet = sampleSheet();
  const std::string save = saveSheetText(sheet);
  struct Case {
    const char* name;
    std::string input;
    InputKind kind;
  } cases[] = {
      {"save file", save, InputKind::SaveFile},
      {"save file with CR LF", withCrLf(save), InputKind::SaveFile},
      {"body in a message", kHeaders + save + kSignature, InputKind::MailBody},
      {"body in a message, CR LF", withCrLf(kHeaders + save + kSignature), InputKind::MailBody},
      {"body without a line end at its end", kHeaders + save.substr(0, save.size() - 1), InputKind::MailBody},
      {"version line with blanks and a byte-order mark",
       kHeaders + "\xEF\xBB\xBF  " + save.substr(0, 25) + " \t" + save.substr(25) + kSignature, InputKind::MailBody},
      {"no version line", kHeaders + withoutFirstLine(save) + kSignature, InputKind::MailBody},
      {"no version line, nothing before", withoutFirstLine(save), InputKind::MailBody},
      {"no version line, the date further down", kHeaders + withoutFirstLine(save) + std::string(kVersionDate) + "\n",
       InputKind::MailBody},
      {"no version line, CR LF", withCrLf(kHeaders + withoutFirstLine(save)), InputKind::MailBody},
      {"the report's block pasted", kHeaders + reportBlock(sheet) + kSignature, InputKind::MailBody},
      {"the report's block alone", reportBlock(sheet), InputKind::MailBody},
      {"digits broken by a mail program", kHeaders + withCrLf(withRunBrokenAt76(save)), InputKind::MailBody},
      {"digits broken by a mail program, nothing before", withRunBrokenAt76(save), InputKind::MailBody},
      {"the report's block, no version line", withoutFirstLine(reportBlock(sheet)), InputKind::MailBody},
  };
  for (const Case& c : cases) {
    const Loaded l = load(c.input);
    EXPECT_EQ(l.found.kind, c.kind) << c.name;
    EXPECT_FALSE(l.found.truncated) << c.name;
    EXPECT_EQ(saveSheetText(l.sheet), saveSheetText(sheet)) << c.name;
    EXPECT_EQ(l.loaderLines, "") << c.name;
  }
}

TEST(ExtractTest, ATruncatedBodyKeepsWhatItHas) {
  const AnswerSheet sheet = sampleSheet();
  const std::string save = saveSheetText(sheet);
  const std::size_t run = lineStart(save, 29);

  struct Case {
    const char* name;
    std::size_t keep;  // bytes of the save text the message still has
    int introKept;     // intro answers that arrived
    int digitsKept;    // answer digits that arrived
  } cases[] = {
      {"inside the intro answers", save.find(sheet.introAnswers[10]), 10, 0},
      {"inside the answer digits", run + 101, 27, 101},
      {"before the ranks", run + 283, 27, 282},
  };
  for (const Case& c : cases) {
    const Loaded l = load(kHeaders + save.substr(0, c.keep));
    EXPECT_EQ(l.found.kind, InputKind::MailBody) << c.name;
    EXPECT_TRUE(l.found.truncated) << c.name;
    EXPECT_EQ(l.loaderLines, "") << c.name;  // the missing part is not damage
    AnswerSheet expected;
    for (int i = 0; i < c.introKept; ++i) expected.introAnswers[i] = sheet.introAnswers[i];
    for (int d = 0; d < c.digitsKept; ++d) {
      const Time t = d % 2 == 0 ? Time::Present : Time::Past;
      expected.statementAnswers[d / 2].at(t) = sheet.statementAnswers[d / 2].at(t);
    }
    EXPECT_EQ(saveSheetText(l.sheet), saveSheetText(expected)) << c.name;
  }
}

TEST(ExtractTest, SaveFilesLoadAsTheyStandDamageIncluded) {
  const std::string save = saveSheetText(sampleSheet());
  std::string outOfRange = save;
  outOfRange[lineStart(save, 29) + 7] = '9';
  struct Case {
    const char* name;
    std::string input;
  } cases[] = {
      {"another version", "Ngay 01 thang Mot nam 2020" + save.substr(save.find('\n'))},
      {"ends early", save.substr(0, 300)},
      {"digit out of range", outOfRange},
  };
  for (const Case& c : cases) {
    const ExtractedLayout found = extractLayout(c.input);
    EXPECT_EQ(found.kind, InputKind::SaveFile) << c.name;
    EXPECT_EQ(found.layout, "") << c.name;
  }
}

TEST(ExtractTest, InputsWithoutALayoutAreRefused) {
  const std::string save = saveSheetText(sampleSheet());
  struct Case {
    const char* name;
    std::string input;
    InputKind kind;
  } cases[] = {
      {"empty", "", InputKind::Foreign},
      {"a letter", kHeaders + "Xin chao,\nday la ket qua cua toi.\n", InputKind::Foreign},
      {"answer digits with too few lines before", save.substr(lineStart(save, 20)), InputKind::Foreign},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), InputKind::Binary},
      {"another version, ends early", "Ngay 01 thang Mot nam 2020\nTen\n", InputKind::Foreign},
  };
  for (const Case& c : cases) {
    const ExtractedLayout found = extractLayout(c.input);
    EXPECT_EQ(found.kind, c.kind) << c.name;
    EXPECT_EQ(found.layout, "") << c.name;
  }
}

TEST(ExtractTest, LongLinesAreCutBeforeTheyAreKept) {
  AnswerSheet sheet = sampleSheet();
  std::string save = saveSheetText(sheet);
  const std::string huge(200000, 'x');
  save.insert(save.find('\n') + 1, huge);  // the first answer, 200,000 bytes longer
  const Loaded l = load(kHeaders + save);
  EXPECT_EQ(l.found.kind, InputKind::MailBody);
  EXPECT_LT(l.found.layout.size(), 40000u);
  sheet.introAnswers[0] = std::string(kMaxAnswerBytes, 'x');
  EXPECT_EQ(saveSheetText(l.sheet), saveSheetText(sheet));
}

}  // namespace
}  // namespace kav3
