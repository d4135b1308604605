/*
 * Pins the text form of an answer sheet from both sides: the exact bytes that saving gives, and
 * the sheet and list of corrections that loading gives. Most tests start from one complete sheet
 * with known text, damage or reshape that text, load it into a fresh sheet and compare the result
 * with hand-worked values. Loading does not reject a file: a bad value is moved to the nearer end
 * of its range and noted, and zero marks an answer still to be given. The damaged files are
 * therefore also checked for where the interview would resume. A last test feeds in random bytes
 * and checks only what must hold for every file.
 */
#include "savefile/savefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "interview/commands.h"
#include "savefile/literals.h"
#include "test_text.h"
#include "value_printers.h"

namespace kav3 {

namespace {

using test::repeat;

// Thirteen pairs, present rank before past rank, each number led by a space: the first pair is 14
// and 1, the last 2 and 13. The tests below cut this text at fixed offsets, such as substr(5) to
// drop " 14 1", so a change of spacing or digits shifts those cases too.
const std::string kFixedAspirations = " 14 1 13 2 12 3 11 4 10 5 9 6 8 7 7 8 6 9 5 10 4 11 3 12 2 13\n";
const std::string kFixedTraits = " 28 1 27 2 26 3 25 4 24 5\n";

// A sheet with nothing missing: the 4 passed here is what every statement holds, present and past,
// hence the repeat("44", 141) in the expected texts.
AnswerSheet fixedSheet() {
  AnswerSheet sheet;
  fixedFill(sheet, 4, Edition::Ascii);
  return sheet;
}

// Version line and the 27 intro lines of the fixed fill, line ends included.
std::string fixedHead() {
  std::string head = std::string(kVersionDate) + "\n";
  // ascii() has to match the Edition::Ascii used in fixedSheet(), or the expected intro lines
  // would differ from the saved ones.
  for (const Text& answer : sampleAnswers) head += std::string(answer.ascii()) + "\n";
  return head;
}

// The search goes on behind the inserted text. Turning "\n" into "\r\n" would otherwise find the
// new "\n" again and never end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

using Kind = LoadCorrection::Kind;

struct Loaded {
  AnswerSheet sheet;
  std::vector<LoadCorrection> corrections;
};

// Loads into a default sheet, so whatever the data does not supply stays unanswered.
Loaded load(std::string_view data) {
  Loaded out;
  out.corrections = loadSheet(data, out.sheet);
  return out;
}

LoadCorrection foreignVersion(std::string version) { return {Kind::ForeignVersion, 1, 0, 0, 0, std::move(version)}; }
// Low is 0 for every range in the file; only the upper end differs: 7 for statements, 14 for
// aspiration ranks, 28 for trait ranks.
LoadCorrection below(int line, int value, int high) { return {Kind::BelowRange, line, value, 0, high, {}}; }
LoadCorrection above(int line, int value, int high) { return {Kind::AboveRange, line, value, 0, high, {}}; }

// What a file brings is inert, as typed text is: ill-formed bytes load as
// U+FFFD, control characters (an escape sequence, C1) as spaces.
TEST(SaveFileTest, RoundTripKeepsEveryAnswerButMarkupAndControls) {
  AnswerSheet sheet = fixedSheet();
  sheet.introAnswers[0] = "Nguy\xE1\xBB\x85n Th\xE1\xBB\x8B Minh Thu";  // UTF-8
  // The tab is the control character that survives: this answer is expected back unchanged.
  sheet.introAnswers[1] = "Da Lat,\tLam Dong";
  sheet.introAnswers[2] = "~Hue~ la `que`";
  sheet.introAnswers[3] = "";
  sheet.introAnswers[4] = "\x80\xFF raw bytes";
  sheet.introAnswers[5] = std::string(507, 'a') + "\xC3\xA9";  // exactly the limit, ending in a 2-byte character
  // The literal is split because a hex escape takes every hex digit that follows: "\x9B31m" in one
  // piece would be read as the single escape 9B31. The two bytes C2 9B are one C1 character and so
  // become one space, which with the BEL and the typed space makes the three spaces before "31m".
  sheet.introAnswers[6] =
      "\x1B[2J\x1B]0;title\x07 \xC2\x9B"
      "31m";
  // Zeros and the upper ends are both within range, so these half-answered pairs must come back
  // without a correction.
  sheet.statementAnswers[7] = {0, 7};
  sheet.statementAnswers[8] = {1, 0};
  sheet.aspirationRanks[2] = {0, 14};
  sheet.traitRanks[4] = {28, 0};

  Loaded loaded;
  // Set before loading and expected to be still set afterwards: loadSheet must leave this field of
  // the caller's sheet alone.
  loaded.sheet.infoMode = true;
  loaded.corrections = loadSheet(saveSheetText(sheet), loaded.sheet);

  AnswerSheet expected = sheet;
  expected.introAnswers[2] = "Hue la que";
  expected.introAnswers[4] = "\xEF\xBF\xBD\xEF\xBF\xBD raw bytes";
  expected.introAnswers[6] = " [2J ]0;title   31m";
  expected.infoMode = true;
  EXPECT_EQ(loaded.sheet, expected);
  EXPECT_TRUE(loaded.corrections.empty());
}

TEST(SaveFileTest, FixedFillSavesAsTheKnownBytes) {
  EXPECT_EQ(saveSheetText(fixedSheet()), fixedHead() + repeat("44", 141) + "\n" + kFixedAspirations + kFixedTraits);
}

TEST(SaveFileTest, FirstAnswerOnlySavesAsTheKnownBytes) {
  AnswerSheet sheet;
  sheet.introAnswers[0] = "Nguyen Van A";
  // Unanswered parts are still written: 26 empty lines keep the other intro answers in place, 282
  // zeros stand for 141 statement pairs, and each missing rank pair is " 0 0".
  EXPECT_EQ(saveSheetText(sheet), "Ngay 06 thang Tu nam 2021\nNguyen Van A\n" + std::string(26, '\n') +
                                      std::string(282, '0') + "\n" + repeat(" 0 0", 13) + "\n" + repeat(" 0 0", 5) +
                                      "\n");
}

TEST(SaveFileTest, WrappedFormBreaksTheStatementRunIntoFourLines) {
  const std::vector<SaveLine> lines = saveSheetLines(fixedSheet(), true);
  // One version line, 27 intro lines, four pieces of the run and two rank lines make 34. The check
  // is an ASSERT because the lines below index into the vector.
  ASSERT_EQ(lines.size(), 34u);
  // 39 pairs are 78 digits a line; three such lines and one of 24 pairs give the 141 statements.
  EXPECT_EQ(lines[28].text, repeat("44", 39));
  EXPECT_EQ(lines[29].text, repeat("44", 39));
  EXPECT_EQ(lines[30].text, repeat("44", 39));
  EXPECT_EQ(lines[31].text, repeat("44", 24));
  EXPECT_EQ(lines[32].text + "\n", kFixedAspirations);
  // Only the intro lines, at indexes 1 to 27, are flagged as answers; the version line, the run
  // and the ranks are not.
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].answer, i >= 1 && i <= 27) << i;
}

TEST(SaveFileTest, MarkupCharactersNeverReachTheFile) {
  AnswerSheet sheet;
  sheet.introAnswers[0] = "<b> & ~dam~ `nghieng`";
  const std::vector<SaveLine> lines = saveSheetLines(sheet, false);
  ASSERT_EQ(lines.size(), 31u);
  // Only the tilde and the backquote are dropped; angle brackets and the ampersand stay.
  EXPECT_EQ(lines[1].text, "<b> & dam nghieng");
  std::string joined;
  for (const SaveLine& line : lines) joined += line.text + "\n";
  EXPECT_EQ(joined, saveSheetText(sheet));
}

// Line-end conventions and trailing text do not change what is loaded.
TEST(SaveFileTest, LineEndVariantsLoadTheSameSheet) {
  const std::string text = saveSheetText(fixedSheet());
  // CR LF and a lone CR each count as one line end. In the last case every rank stands on a line
  // of its own after a blank one, which works because ranks are read as numbers parted by any
  // white space, not line by line.
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"CR LF", replaceAll(text, "\n", "\r\n")},
      {"lone CR", replaceAll(text, "\n", "\r")},
      {"no final line end", text.substr(0, text.size() - 1)},
      {"text after line 31", text + "Ngay khac\n 99 -5\n"},
      {"rank numbers on other lines",
       fixedHead() + repeat("44", 141) + "\n\n" + replaceAll(kFixedAspirations + kFixedTraits, " ", "\n")},
  };
  for (const auto& c : cases) {
    const Loaded loaded = load(c.data);
    EXPECT_EQ(loaded.sheet, fixedSheet()) << c.name;
    EXPECT_TRUE(loaded.corrections.empty()) << c.name;
  }
}

TEST(SaveFileTest, OverlongIntroLineIsCutAndLaterLinesKeepTheirPlace) {
  // The limit is 509 bytes and a character is never split: 508 letters and a 2-byte character
  // would make 510, so only the 508 letters are kept.
  const struct {
    const char* name;
    std::string line;
    std::string stored;
  } cases[] = {
      {"2000 bytes", std::string(2000, 'x'), std::string(509, 'x')},
      {"510 bytes", std::string(510, 'x'), std::string(509, 'x')},
      {"2-byte character across the limit", std::string(508, 'a') + "\xC3\xA9" + std::string(1000, 'b'),
       std::string(508, 'a')},
      {"3-byte character across the limit", std::string(507, 'a') + "\xE2\x82\xAC" + "b", std::string(507, 'a')},
      {"character ending at the limit", std::string(507, 'a') + "\xC3\xA9" + "b", std::string(507, 'a') + "\xC3\xA9"},
      // Each stray byte becomes U+FFFD, three bytes: 169 of them fit.
      {"stray continuation bytes", std::string(520, '\x80'), repeat("\xEF\xBF\xBD", 169)},
  };
  for (const auto& c : cases) {
    const std::string text = saveSheetText(fixedSheet());
    const std::size_t line2 = text.find('\n') + 1;
    const std::string data = text.substr(0, line2) + c.line + text.substr(text.find('\n', line2));
    const Loaded loaded = load(data);
    AnswerSheet expected = fixedSheet();
    expected.introAnswers[0] = c.stored;
    EXPECT_EQ(loaded.sheet, expected) << c.name;
    EXPECT_TRUE(loaded.corrections.empty()) << c.name;
  }
}

// Each damaged file loads with exactly these corrections (then `pastEnd`
// present and past values missing at the end of the file, on line
// `endLine`) and resumes where expected.
TEST(SaveFileTest, DamagedFilesLoadWithTheirCorrectionsAndResumeAtTheGap) {
  const std::string head = fixedHead();
  const std::string run = repeat("44", 141) + "\n";
  const std::string ranks = kFixedAspirations + kFixedTraits;
  std::string wrapped;
  // The loader takes 282 characters for the run whatever they are. Here these are three lines of
  // 78 digits, their three line ends (10 - 48 = -38 each) and 45 digits of the fourth line,
  // leaving "444" to be read as a rank. The first line end falls on the present value of statement
  // 39, which becomes 0, hence the resume position.
  for (const SaveLine& line : saveSheetLines(fixedSheet(), true)) wrapped += line.text + "\n";

  const struct {
    const char* name;
    std::string data;
    std::vector<LoadCorrection> corrections;
    // Counts single digits, not pairs: with 10 of the 282 digits there, 272 are missing and the
    // interview resumes at statement index 5.
    int pastEnd;
    int endLine;
    // A value that is too high becomes the upper end and counts as answered, while one that is too
    // low becomes 0 and leaves a gap. In the run starting "8x/", statement 0 ends as 7 and 7 but
    // statement 1 starts with 0, so the position is {2, 1}.
    Position resume;  // {1, 0, Present} with complete set: nothing missing
    bool complete;
  } cases[] = {
      {"empty file", "", {foreignVersion("")}, 282, 1, {1, 0}, false},
      {"wrong version line",
       "Ngay 01 thang Mot nam 2020\n" + head.substr(head.find('\n') + 1) + run + ranks,
       {foreignVersion("Ngay 01 thang Mot nam 2020")},
       0,
       0,
       {1, 0},
       true},
      {"ends after line 5", "Ngay 06 thang Tu nam 2021\na\nb\nc\nd\n", {}, 282, 6, {1, 4}, false},
      {"ends in line 29", head + "4444444444", {}, 272, 29, {2, 5}, false},
      {"ends after line 29", head + run, {}, 0, 0, {3, 0, Time::Present}, false},
      // 'x', '/', ' ' and the byte E9 (-23 as a signed code) are read as
      // their codes less the code of '0'.
      {"non-digits in the run",
       head + "8x/ \xE9" + run.substr(5) + ranks,
       {above(29, 8, 7), above(29, 72, 7), below(29, -1, 7), below(29, -16, 7), below(29, -71, 7)},
       0,
       0,
       {2, 1},
       false},
      {"ranks out of range",
       head + run + " 15 1" + kFixedAspirations.substr(5) + " 29 100" + kFixedTraits.substr(5),
       {above(30, 15, 14), above(31, 29, 28), above(31, 100, 28)},
       0,
       0,
       {1, 0},
       true},
      {"ranks with signs",
       head + run + " +14 -1" + kFixedAspirations.substr(5) + kFixedTraits,
       {below(30, -1, 14)},
       0,
       0,
       {3, 0, Time::Past},
       false},
      {"overflowing ranks",
       head + run + " 99999999999 -99999999999" + kFixedAspirations.substr(5) + kFixedTraits,
       {above(30, 2147483647, 14), below(30, -2147483648, 14)},
       0,
       0,
       {3, 0, Time::Past},
       false},
      // The "x" stops every later number, the trait line included.
      {"non-number in the ranks",
       head + run + " 14 1 x 2" + kFixedAspirations.substr(10) + kFixedTraits,
       {},
       0,
       0,
       {3, 1, Time::Present},
       false},
      {"sign without digits",
       head + run + " 14 1 13 - 12 3" + kFixedAspirations.substr(15) + kFixedTraits,
       {},
       0,
       0,
       {3, 2, Time::Present},
       false},
      {"trait line missing", head + run + kFixedAspirations, {}, 0, 0, {4, 0, Time::Present}, false},
      // The report's wrapped form: each line end in the run is read as a
      // value and the run's last three digits become the first rank.
      {"wrapped form",
       wrapped,
       {below(29, -38, 7), below(30, -38, 7), below(31, -38, 7), above(32, 444, 14)},
       0,
       0,
       {2, 39},
       false},
      // CR LF ends one line; the data ends inside line 4.
      {"binary garbage",
       std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\x01\xFF", 19),
       {foreignVersion("\xEF\xBF\xBDPNG")},  // kept inert
       282,
       4,
       {1, 3},
       false},
  };
  for (const auto& c : cases) {
    const Loaded loaded = load(c.data);
    std::vector<LoadCorrection> expected = c.corrections;
    // -49 is -1, the usual end-of-file value, less 48, the code of '0'. These corrections come
    // last, in file order; with pastEnd 0 nothing is added and endLine does not matter.
    expected.insert(expected.end(), c.pastEnd, below(c.endLine, -49, 7));
    EXPECT_EQ(loaded.corrections.size(), expected.size()) << c.name;
    EXPECT_EQ(loaded.corrections, expected) << c.name;
    // Starts at a position no row expects, so a search that leaves it untouched fails. A complete
    // sheet has to set it back to {1, 0}.
    Position pos{4, 4, Time::Past};
    EXPECT_EQ(findFirstUnanswered(loaded.sheet, pos), c.complete) << c.name;
    EXPECT_EQ(pos, c.resume) << c.name;
  }
}

// The person reads each correction in the edition: the value found, its
// range and the value assumed, or the version line found and ours.
TEST(SaveFileTest, CorrectionsAreToldInOneLineEach) {
  const struct {
    LoadCorrection correction;
    const Text& text;
    // In the order the notice shows them: for a range, the value found, low, high and the value
    // assumed, which is low for one below and high for one above.
    std::vector<std::string> values;
  } cases[] = {
      {foreignVersion("Ngay 01"), kVersionWarning, {"Ngay 01", std::string(kVersionDate)}},
      {below(30, -1, 14), kValueBelowRange, {"-1", "0", "14", "0"}},
      {above(31, 100, 28), kValueAboveRange, {"100", "0", "28", "28"}},
  };
  for (const auto& c : cases) {
    for (Edition edition : {Edition::Ascii, Edition::Diacritics}) {
      std::string expected(c.text(edition));
      for (const std::string& value : c.values) {
        const std::size_t at = expected.find_first_of('%');
        ASSERT_NE(at, std::string::npos);
        // Fills the leftmost two-character placeholder each time. This relies on no value
        // containing a percent sign, which would be taken for the next placeholder.
        expected.replace(at, 2, value);
      }
      EXPECT_EQ(loadNotice(c.correction, edition), expected) << c.values[0];
    }
  }
}

TEST(SaveFileTest, RandomBytesNeverBreakTheLoader) {
  // The fixed seed repeats the same sequence of numbers in each run, so a failure is not lost.
  std::mt19937 rng(20210406);
  const std::string valid = saveSheetText(fixedSheet());
  // Gives 0 to n - 1 and hides the function of the same name within this test; n must not be 0.
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  for (int round = 0; round < 3000; ++round) {
    std::string data;
    // Even rounds are pure noise of up to 2999 bytes, sometimes none. Odd rounds stay close to a
    // valid file, so that damage also reaches the run and the ranks.
    if (round % 2 == 0) {
      data.resize(below(3000));
      for (char& c : data) c = static_cast<char>(rng());
    } else {
      // A valid file with a few bytes changed and a long run put in somewhere.
      data = valid;
      for (std::size_t n = below(8); n > 0; --n) data[below(data.size())] = static_cast<char>(rng());
      data.insert(below(data.size()), std::string(below(1500), static_cast<char>(rng())));
    }
    SCOPED_TRACE(round);
    const Loaded loaded = load(data);
    for (const std::string& answer : loaded.sheet.introAnswers) {
      ASSERT_LE(answer.size(), kMaxAnswerBytes);
      // Making an answer inert a second time must change nothing, which shows the loader already
      // did it, and did not cut a character in half afterwards.
      ASSERT_EQ(utf8::makeInert(answer), answer) << "inert, well-formed UTF-8";
    }
    for (const AnswerPair& p : loaded.sheet.statementAnswers) {
      ASSERT_TRUE(p.present >= 0 && p.present <= 7 && p.past >= 0 && p.past <= 7);
    }
    for (const AnswerPair& p : loaded.sheet.aspirationRanks) {
      ASSERT_TRUE(p.present >= 0 && p.present <= 14 && p.past >= 0 && p.past <= 14);
    }
    for (const AnswerPair& p : loaded.sheet.traitRanks) {
      ASSERT_TRUE(p.present >= 0 && p.present <= 28 && p.past >= 0 && p.past <= 28);
    }
    // A foreign version line is noted first; every other correction is of
    // a value outside its range, on a line of the file.
    const auto lineEnds = std::count_if(data.begin(), data.end(), [](char c) { return c == '\n' || c == '\r'; });
    for (std::size_t i = 0; i < loaded.corrections.size(); ++i) {
      const LoadCorrection& c = loaded.corrections[i];
      // CR LF is counted twice in lineEnds, so this is an upper bound and not the exact number of
      // lines; the 1 added is for text after the last line end.
      ASSERT_TRUE(c.line >= 1 && c.line <= lineEnds + 1) << c.line;
      if (c.kind == Kind::ForeignVersion) {
        ASSERT_EQ(i, 0u);
        ASSERT_EQ(utf8::makeInert(c.version), c.version);
      } else {
        ASSERT_TRUE(c.kind == Kind::BelowRange ? c.value < c.low : c.value > c.high) << c.value;
      }
    }
  }
}

}  // namespace
}  // namespace kav3
