#include "publisher/extract.h"

#include <gtest/gtest.h>

#include <string>

#include "interview/commands.h"
#include "report/documents.h"
#include "savefile/savefile.h"
#include "test_text.h"
#include "value_printers.h"

namespace kav3 {
namespace {

using test::lineStart;
using test::withCrLf;

// The three answers are set after randomFill, which could otherwise overwrite them. An empty
// answer still takes up a line: a reader that passed over blank lines would count at most 25 of
// the 27 and miss the place of the digits. The first answer brings in UTF-8 bytes beyond ASCII.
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
  // Each break pushes the remaining digits 2 bytes on, hence the step of 76 + 2. Breaks go in at
  // run + 76, + 154 and + 232, which leaves lines of 76, 76, 76 and 54 digits, 282 in all.
  for (std::size_t at = run + 76; at < run + 282; at += 78) save.insert(at, " \n");
  return save;
}

// The save layout as the report's e-mail block shows it: the answer digits
// wrapped after every 39 pairs.
std::string reportBlock(const AnswerSheet& sheet) {
  const std::string report = textReport(computeResults(sheet), sheet, Edition::Ascii);
  const std::string begin = "[Bat dau phan van ban de gui E-mail cho chung toi.]\n";
  // The marker is searched together with its line end, so the block begins at the first line of
  // the layout itself. The text has to match the wording of textReport byte for byte.
  const std::size_t from = report.find(begin) + begin.size();
  return report.substr(from, report.find("[Ket thuc phan van ban") - from);
}

// Every line of `text` longer than `width` broken as a mail program that
// hard-wraps does: at the last blank before the width, or at the width.
std::string hardWrapped(const std::string& text, std::size_t width) {
  std::string out;
  for (std::string line : test::splitLines(text)) {
    // `width` must be at least 1: at 0 a line that does not begin with a blank would never get
    // shorter, and the loop would not end.
    while (line.size() > width) {
      std::size_t at = line.rfind(' ', width);
      // A blank at position 0 is no use as a break, since it would give an empty piece. The cut at
      // the width counts bytes, so the digits, which hold no blank, become lines of 76, 76, 76 and
      // 54 at width 76.
      if (at == std::string::npos || at == 0) at = width;
      out += line.substr(0, at) + "\n";
      // The blank at a break is dropped, as the line end takes its place; a cut at the width loses
      // no byte.
      line.erase(0, line[at] == ' ' ? at + 1 : at);
    }
    out += line + "\n";
  }
  return out;
}

struct Loaded {
  ExtractedLayout found;
  AnswerSheet sheet;
  std::vector<LoadCorrection> corrections;
};

// The layout is loaded even when `problem` is set, so a test has to check found.problem before the
// sheet tells it anything.
Loaded load(const std::string& input) {
  Loaded l;
  l.found = extractLayout(input);
  l.corrections = loadSheet(l.found.layout, l.sheet);
  return l;
}

// The extractors get these lines as plain text, not parsed as a message. They stand for other
// lines before the layout, and they also keep a body that lost its version line from being the
// text's first 27 lines.
const std::string kHeaders =
    "From: Nguoi Lam Bai <a@example.org>\n"
    "Subject: Ket qua KAV3 (Vui long gui cho chung toi thu nay!)\n"
    "\n";
// The last line holds only numbers, as a rank line does. It must stay out of the layout, which is
// complete once 36 ranks are read.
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
      {"save file with blank lines after it", save + "\n \n", InputKind::SaveFile},
      {"save file with a signature after it", save + kSignature, InputKind::MailBody},
      {"body in a message", kHeaders + save + kSignature, InputKind::MailBody},
      {"body in a message, CR LF", withCrLf(kHeaders + save + kSignature), InputKind::MailBody},
      {"body without a line end at its end", kHeaders + save.substr(0, save.size() - 1), InputKind::MailBody},
      {"version line with blanks and a byte-order mark",
       kHeaders + "\xEF\xBB\xBF  " + save.substr(0, 25) + " \t" + save.substr(25) + kSignature, InputKind::MailBody},
      {"the same body twice", kHeaders + save + kSignature + save, InputKind::MailBody},
      {"a date above the body", "Ngay 12 thang 3 nam 2021\n" + save, InputKind::MailBody},
      {"no version line, nothing before", withoutFirstLine(save) + kSignature, InputKind::MailBody},
      {"no version line, CR LF", withCrLf(withoutFirstLine(save)), InputKind::MailBody},
      {"the report's block pasted", kHeaders + reportBlock(sheet) + kSignature, InputKind::MailBody},
      {"the report's block alone", reportBlock(sheet), InputKind::MailBody},
      {"digits broken by a mail program", kHeaders + withCrLf(withRunBrokenAt76(save)), InputKind::MailBody},
      {"digits broken by a mail program, no version line", withoutFirstLine(withRunBrokenAt76(save)),
       InputKind::MailBody},
      {"the report's block, no version line", withoutFirstLine(reportBlock(sheet)), InputKind::MailBody},
  };
  for (const Case& c : cases) {
    const Loaded l = load(c.input);
    EXPECT_EQ(l.found.kind, c.kind) << c.name;
    EXPECT_EQ(l.found.problem, LayoutProblem::None) << c.name;
    // Comparing the save texts covers the answers, digits and ranks in one go; the empty list of
    // corrections shows that the loader did not have to mend a value to get there.
    EXPECT_EQ(saveSheetText(l.sheet), saveSheetText(sheet)) << c.name;
    EXPECT_TRUE(l.corrections.empty()) << c.name;
  }
}

// Lines out of their places would give answers from the wrong lines: the
// input is refused, whatever kind it seems to be.
TEST(ExtractTest, LinesOutOfPlaceAreRefused) {
  AnswerSheet sheet = sampleSheet();
  // These are 85 bytes: at width 76 the break falls on the blank before "Viet Nam", which becomes
  // a line of its own, so the digits no longer come after 27 lines.
  sheet.introAnswers[3] = "Sinh luc 6 gio sang ngay 12 thang 3 nam 1985 tai benh vien Bach Mai, Ha Noi, Viet Nam";
  sheet.introAnswers[13] = "";
  const std::string save = saveSheetText(sheet);
  const std::string body = withoutFirstLine(save);
  const std::string greeting = "Xin chao,\nDay la ket qua cua toi.\n";
  std::string blankDropped = body;
  blankDropped.erase(lineStart(body, 14), 1);
  AnswerSheet other = sheet;
  // Gives a different value that stays a valid digit: 1 becomes 2, 6 becomes 7, and both 0 and 7
  // become 1.
  other.statementAnswers[0].present = other.statementAnswers[0].present % 7 + 1;
  // A second copy that is cut short counts as another result even though its lines agree as far as
  // they go, and so does a lone version line after a complete body.
  struct Case {
    const char* name;
    std::string input;
    LayoutProblem problem;
  } cases[] = {
      {"saved from its version line, hard-wrapped at 76 columns", hardWrapped(save, 76), LayoutProblem::IntroLines},
      {"an answer wrapped after the version line",
       hardWrapped(save.substr(0, lineStart(save, 29)), 76) + save.substr(lineStart(save, 29)),
       LayoutProblem::IntroLines},
      {"the version line lost, one answer wrapped", hardWrapped(body, 76), LayoutProblem::NoVersionLine},
      {"two greeting lines, the version line lost, a blank answer dropped", greeting + blankDropped,
       LayoutProblem::NoVersionLine},
      {"the version line lost in a message", kHeaders + body, LayoutProblem::NoVersionLine},
      {"answer digits with too few lines before", save.substr(lineStart(save, 20)), LayoutProblem::NoVersionLine},
      {"two different results", save + "\n" + saveSheetText(other), LayoutProblem::TwoResults},
      {"a second copy cut short", save + "\n" + save.substr(0, lineStart(save, 20)), LayoutProblem::TwoResults},
      {"a version line after a body without one", body + std::string(kVersionDate) + "\n", LayoutProblem::TwoResults},
  };
  for (const Case& c : cases) {
    const ExtractedLayout found = extractLayout(c.input);
    EXPECT_EQ(found.problem, c.problem) << c.name;
    // A refused layout is handed out empty, so a caller that overlooks `problem` has no answers to
    // load.
    EXPECT_EQ(found.layout, "") << c.name;
  }
}

// A layout that does not check out whole gives no answers: a row from it
// could be wrong.
TEST(ExtractTest, ALayoutThatDoesNotCheckOutIsRefused) {
  AnswerSheet sheet = sampleSheet();
  // A reader that simply gathered lines of digits would join this one to the run and get 283
  // digits.
  sheet.introAnswers[26] = "4";  // a digit just before the answer digits
  const std::string save = saveSheetText(sheet);
  const std::size_t run = lineStart(save, 29);
  const std::string mail = kHeaders + save;
  // An answer broken over two lines, as a mail program wraps a long line.
  std::string wrapped = withRunBrokenAt76(save);
  wrapped.insert(lineStart(wrapped, 10) + 5, "\n");
  std::string badDigit = save;
  badDigit[run + 7] = '8';
  // What follows the ranks decides between two problems: 35 ranks with a signature line after them
  // are Ranks, while a text that simply stops among the ranks is Truncated. The cut at run + 283
  // keeps the 282 digits and their line end, so not one rank is left.
  struct Case {
    const char* name;
    std::string input;
    LayoutProblem problem;
  } cases[] = {
      {"cut inside the intro answers", mail.substr(0, kHeaders.size() + lineStart(save, 12) + 3),
       LayoutProblem::Truncated},
      {"cut inside the answer digits", kHeaders + save.substr(0, run + 101), LayoutProblem::Truncated},
      {"cut before the ranks", kHeaders + save.substr(0, run + 283), LayoutProblem::Truncated},
      {"cut inside the ranks", kHeaders + save.substr(0, lineStart(save, 31) + 6), LayoutProblem::Truncated},
      {"an answer wrapped, the digits too", kHeaders + wrapped, LayoutProblem::IntroLines},
      {"an answer wrapped, the digits whole",
       kHeaders + save.substr(0, lineStart(save, 4)) + "\n" + save.substr(lineStart(save, 4)),
       LayoutProblem::IntroLines},
      {"one digit short", kHeaders + save.substr(0, run + 281) + save.substr(run + 282), LayoutProblem::Digits},
      {"one digit more", kHeaders + save.substr(0, run) + "1" + save.substr(run), LayoutProblem::Digits},
      {"a digit out of range", kHeaders + badDigit, LayoutProblem::Digits},
      {"a rank missing", kHeaders + save.substr(0, save.rfind(' ')) + "\n-- \n", LayoutProblem::Ranks},
      {"a rank too many", kHeaders + save.substr(0, save.size() - 1) + " 3\n", LayoutProblem::Ranks},
      {"a rank out of range", kHeaders + save.substr(0, save.size() - 1) + "99\n", LayoutProblem::Ranks},
      {"a sign in the ranks",
       kHeaders + save.substr(0, lineStart(save, 30)) + " -1" + save.substr(lineStart(save, 30) + 2),
       LayoutProblem::Ranks},
  };
  for (const Case& c : cases) {
    const ExtractedLayout found = extractMailLayout(c.input);
    // A refused layout is still reported as found: the kind says where it stood, the problem why
    // it is not taken.
    EXPECT_EQ(found.kind, InputKind::MailBody) << c.name;
    EXPECT_EQ(found.problem, c.problem) << c.name;
  }
}

// The "> " marks of a reply, at any depth, with or without their blank;
// the layout is read from the lines quoted as deeply as its version line.
TEST(ExtractTest, AQuotedReplyIsReadWithoutItsMarks) {
  const AnswerSheet sheet = sampleSheet();
  const std::string save = saveSheetText(sheet);
  // Empty lines get marks of their own, because some mail programs leave out the blank after ">"
  // when nothing follows it.
  const auto quoted = [&](const std::string& marks, const std::string& emptyMarks) {
    std::string out = "Cam on ban.\n\nNgay 6/4, An viet:\n";
    // The walk relies on the save text ending with a line end. Without one, find would give npos,
    // end + 1 would wrap to 0, and the loop would start over.
    for (std::size_t at = 0; at < save.size();) {
      const std::size_t end = save.find('\n', at);
      const std::string line = save.substr(at, end - at);
      out += (line.empty() ? emptyMarks : marks) + line + "\n";
      at = end + 1;
    }
    return out + "\n-- \nBinh\n";
  };
  for (const auto& [marks, emptyMarks] :
       {std::pair<std::string, std::string>{"> ", ">"}, {"> ", "> "}, {">", ">"}, {"> > ", "> >"}, {">> ", ">>"}}) {
    const Loaded l = load(quoted(marks, emptyMarks));
    EXPECT_EQ(l.found.problem, LayoutProblem::None) << marks;
    EXPECT_EQ(saveSheetText(l.sheet), save) << marks;
  }
  // The quoted text ends before the layout does.
  std::string cut = quoted("> ", ">");
  // Neither the added line nor the rest of the line it splits carries a mark. Quoted lines go on
  // after them, yet the layout must not be picked up again beyond the gap.
  cut.insert(cut.find(std::string(kVersionDate)) + 300, "\nmy own line\n");
  EXPECT_EQ(extractMailLayout(cut).problem, LayoutProblem::Truncated);
}

// Only a save file whose every line checks out is read as one; one of
// another version keeps its version line, which the loader notes.
TEST(ExtractTest, SaveFilesAreTakenWholeOnly) {
  const std::string save = saveSheetText(sampleSheet());
  // Only the first line is exchanged, so all the answers are those of `save`. The expected layout
  // below keeps the foreign line as it is instead of putting the current version date there.
  const std::string otherVersion = "Ngay 01 thang Mot nam 2020" + save.substr(save.find('\n'));
  const Loaded l = load(otherVersion);
  EXPECT_EQ(l.found.kind, InputKind::SaveFile);
  EXPECT_EQ(l.found.layout, otherVersion);
  EXPECT_EQ(
      l.corrections,
      (std::vector<LoadCorrection>{{LoadCorrection::Kind::ForeignVersion, 1, 0, 0, 0, "Ngay 01 thang Mot nam 2020"}}));
  // Its lines in place, the signature of a mail after them.
  EXPECT_EQ(load(otherVersion + kSignature).found.layout, otherVersion);

  std::string outOfRange = save;
  outOfRange[lineStart(save, 29) + 7] = '9';
  // In the case of another version followed by `save`, both layouts hold the same answers; the
  // different version lines alone are enough for TwoResults.
  struct Case {
    const char* name;
    std::string input;
    LayoutProblem problem;
  } cases[] = {
      {"ends early", save.substr(0, 300), LayoutProblem::Truncated},
      {"another version, ends early", otherVersion.substr(0, 300), LayoutProblem::Truncated},
      {"digit out of range", outOfRange, LayoutProblem::Digits},
      {"a rank out of range", save.substr(0, save.size() - 2) + "29\n", LayoutProblem::Ranks},
      {"another version, then another result", otherVersion + save, LayoutProblem::TwoResults},
      {"another version, the last rank missing", otherVersion.substr(0, otherVersion.rfind(' ')) + "\n",
       LayoutProblem::Truncated},
  };
  for (const Case& c : cases) {
    const ExtractedLayout found = extractLayout(c.input);
    EXPECT_EQ(found.problem, c.problem) << c.name;
    EXPECT_EQ(found.layout, "") << c.name;
  }
}

TEST(ExtractTest, InputsWithoutALayoutAreRefused) {
  const std::string save = saveSheetText(sampleSheet());
  // The binary sample is built with its length, 16, because a string made from the bare literal
  // would end at the first NUL. The last date fails on its year, which has two characters instead
  // of four.
  struct Case {
    const char* name;
    std::string input;
    InputKind kind;
  } cases[] = {
      {"empty", "", InputKind::Foreign},
      {"a letter", kHeaders + "Xin chao,\nday la ket qua cua toi.\n", InputKind::Foreign},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), InputKind::Binary},
      {"a date that is not a version line", "Ngay 1 thang 2 nam 85\nTen\n", InputKind::Foreign},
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
  // 31 lines of at most 1024 bytes and a line end each come to 31,775 bytes, so the bound holds
  // only if the long line was cut.
  EXPECT_LT(l.found.layout.size(), 40000u);
  sheet.introAnswers[0] = std::string(kMaxAnswerBytes, 'x');
  EXPECT_EQ(saveSheetText(l.sheet), saveSheetText(sheet));
}

}  // namespace
}  // namespace kav3
