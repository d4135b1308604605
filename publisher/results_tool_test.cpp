/*
 * Runs the whole tool against a fake platform whose files live in a map, and checks the exit
 * status, both output streams, the files left behind and the number of writes to each. A test
 * plants inputs in platform.files, calls run() and compares the result with texts built by the
 * helpers below. Expected reports and table rows come from the program's own textReport,
 * htmlReport and appendScoresRow, so these tests mostly pin order, names, duplicates, counts and
 * status, while the fixture table is compared with checked-in bytes. The platform keeps its files,
 * write counts and planned failures from one run to the next within a test, and several tests
 * build on that.
 */
#include "publisher/results_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "filled_sheet.h"
#include "interview/commands.h"
#include "publisher/messages.h"
#include "publisher/report_names.h"
#include "publisher/scores.h"
#include "report/documents.h"
#include "savefile/savefile.h"
#include "test_files.h"
#include "test_text.h"

namespace kav3 {
namespace {

namespace text = results_text;

// Tests that need distinct results give each sheet a seed of its own: sheets with the same answers
// would be taken for one result and its repeat, which changes both the rows and the summary.
AnswerSheet filled(unsigned seed, const std::string& name) { return test::filledSheet(seed, name); }

// GoogleTest builds a new fixture for each test, so nothing leaks between tests. Within one test
// only the two streams are emptied between runs; write counts, planted files and failures stay
// until the test changes them.
class ResultsToolTest : public ::testing::Test {
 protected:
  // Emptying the streams first makes every check see this run alone. The pointers borrow from the
  // strings in `args`, which live until the call returns, as runResultsTool requires. str("")
  // drops the text but not the error flags of a stream, and platform.writes is not touched.
  int run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    std::vector<const char*> pointers;
    pointers.reserve(args.size());
    for (const std::string& a : args) pointers.push_back(a.c_str());
    return runResultsTool(pointers, platform, out, err, Edition::Ascii);
  }
  // The form of an error about one input or output. `name` may carry more than a path, such as
  // "in/hop.mbox (thu 2)" for the second message of an mbox.
  std::string line(const std::string& name, std::string_view reason) const {
    return "kav3-results: " + name + ": " + std::string(reason) + "\n";
  }

  // Inputs and outputs share one map of paths to bytes, so a test can read back or alter a report
  // before the next run. Looking up an absent path with [] adds an empty file, hence count() where
  // absence is checked.
  FakePlatform platform;
  std::ostringstream out, err;
  const AnswerSheet an = filled(1, "An");
  const AnswerSheet binh = filled(2, "Binh");
};

TEST_F(ResultsToolTest, UsageErrorsGoToStandardErrorWithStatusTwo) {
  // A good input, so that status 2 can only come from the arguments.
  platform.files["a.sav"] = saveSheetText(an);
  // `firstLine` has no line end; the loop adds it and expects the whole usage text after it.
  struct Case {
    std::vector<std::string> args;
    std::string firstLine;
  } cases[] = {
      {{}, "kav3-results: thieu TEP"},
      {{"report"}, "kav3-results: thieu TEP"},
      {{"scores", "--format", "csv"}, "kav3-results: thieu TEP"},
      {{"frobnicate", "a.sav"}, "kav3-results: lenh khong ro: frobnicate"},
      {{"--bogus"}, "kav3-results: tuy chon khong ro: --bogus"},
      {{"report", "--format", "csv", "a.sav"}, "kav3-results: tuy chon khong ro: --format"},
      {{"scores", "--format", "sav", "a.sav"}, "kav3-results: dinh dang nhi phan can -o TEP_RA: sav"},
      {{"scores", "a.sav", "-o"}, "kav3-results: thieu gia tri sau -o"},
      {{"scores", "-o", "", "a.sav"}, "kav3-results: thieu gia tri sau -o"},
      {{"scores", "--force", "a.sav"}, "kav3-results: tuy chon khong ro: --force"},
      {{"report", "a.sav", "-o"}, "kav3-results: thieu gia tri sau -o"},
      {{"scores", "a.sav", "--format"}, "kav3-results: thieu gia tri sau --format"},
      {{"scores", "--format=xml", "a.sav"}, "kav3-results: dinh dang khong ro (csv, jsonl, sav, dta hoac xlsx): xml"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.args), 2) << c.firstLine;
    EXPECT_EQ(err.str(), c.firstLine + "\n" + std::string(text::kUsage.ascii()));
    EXPECT_EQ(out.str(), "") << c.firstLine;
  }
  // Checked once after the loop: the count covers all the cases together, so none of them wrote a
  // file.
  EXPECT_EQ(platform.writes.size(), 0u);
}

TEST_F(ResultsToolTest, HelpAndVersionGoToStandardOutput) {
  // The last case names a command but no input: asking for help wins over the missing file, which
  // would otherwise be a usage error.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"scores", "--help"}}) {
    EXPECT_EQ(run(args), 0);
    EXPECT_EQ(out.str(), std::string(text::kUsage.ascii()) + std::string(text::kHelp.ascii()));
    EXPECT_EQ(err.str(), "");
  }
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(out.str(), "kav3-results (KAV III: VARDELIN phien ban 3) Ngay 06 thang Tu nam 2021\n");
}

// The last line of a `scores` run. `inputs` counts the files that could be read, not those named,
// while `refused` also counts the unreadable ones: six names of which one is missing and one
// locked give 4 read. `results` includes the repeats, and their number is shown only when it is
// above zero.
std::string summary(int inputs, int results, int refused, int duplicates = 0) {
  const std::string repeated = duplicates > 0 ? " (" + std::to_string(duplicates) + " trung lap)" : "";
  return "kav3-results: " + std::to_string(inputs) + " tep da doc, " + std::to_string(results) + " ket qua" + repeated +
         ", " + std::to_string(refused) + " bi tu choi\n";
}

// The name of the report of a result named after the person.
std::string personReport(const AnswerSheet& sheet) {
  // Sixteen digits and the terminating NUL. The zero padding keeps leading zeros, so the first
  // eight characters are the upper 32 bits of the digest whatever its value.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(answersDigest(sheet)));
  return asciiName(sheet.introAnswers[0]) + "-" + std::string(hex, 8);
}

// The last line of a `report` run. `written` and `kept` count pairs, not files, and a pair of
// which one half was missing counts as written. A report that would replace an input adds to
// `refused`, whereas one that fails to be written adds to none of these counts and shows only in
// its error lines and the status.
std::string reportSummary(int inputs, int results, int written, int kept, int refused, int different = 0) {
  std::string line = "kav3-results: " + std::to_string(inputs) + " tep da doc, " + std::to_string(results) +
                     " ket qua, " + std::to_string(written) + " bao cao da ghi, " + std::to_string(kept) +
                     " giu nguyen, " + std::to_string(refused) + " bi tu choi";
  // The differing reports are a part of `kept`, not a further group: with 2 kept and 1 different,
  // one pair was the same and one was not.
  if (different > 0) line += " (" + std::to_string(different) + " bao cao khac da co, dung --force de ghi de)";
  return line + "\n";
}

// Good inputs among every kind of bad one: each bad input gets its one line,
// every good one is processed, in order, and the status is 1.
TEST_F(ResultsToolTest, BadInputsNeverStopTheBatch) {
  platform.files["in/an.sav"] = saveSheetText(an);
  // The contents are good, so only the failure to read can refuse this input.
  platform.files["in/locked.sav"] = saveSheetText(an);
  platform.unreadable.insert("in/locked.sav");
  // The length is given because the data holds NULs: without it the string would end after 8 bytes
  // instead of 16.
  platform.files["in/photo.png"] = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  platform.files["in/letter.txt"] = "Xin chao,\nday la thu cua toi.\n";
  // A save inside a mail body, with CRLF line ends and a signature after it, still counts as a
  // good input.
  platform.files["in/binh.txt"] = test::withCrLf("Subject: Ket qua KAV3\n\n" + saveSheetText(binh) + "\n-- \nBinh\n");
  const std::vector<std::string> inputs = {"in/an.sav",    "in/missing.sav", "in/locked.sav",
                                           "in/photo.png", "in/letter.txt",  "in/binh.txt"};
  // In the order of the inputs, which is also the order the tool must report them in.
  const std::string errors =
      line("in/missing.sav", text::kNotFound.ascii()) + line("in/locked.sav", text::kUnreadable.ascii()) +
      line("in/photo.png", text::kBinary.ascii()) + line("in/letter.txt", text::kForeign.ascii());

  std::vector<std::string> args = {"report", "-o", "out"};
  args.insert(args.end(), inputs.begin(), inputs.end());
  EXPECT_EQ(run(args), 1);
  // Six inputs are named but 4 read, since the missing and the locked file do not count; all four
  // bad ones count as refused.
  EXPECT_EQ(err.str(), errors + reportSummary(4, 2, 2, 0, 4));
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(platform.files["out/an.txt"], textReport(computeResults(an), an, Edition::Ascii));
  EXPECT_EQ(platform.files["out/an.htm"], htmlReport(computeResults(an), an, Edition::Ascii));
  EXPECT_EQ(platform.files["out/binh.txt"], textReport(computeResults(binh), binh, Edition::Ascii));
  EXPECT_EQ(platform.files["out/binh.htm"], htmlReport(computeResults(binh), binh, Edition::Ascii));
  // `writes` maps a path to its number of writes, so its size counts distinct files: two .txt, two
  // .htm and index.htm.
  EXPECT_EQ(platform.writes.size(), 5u) << "two report pairs and the overview";
  EXPECT_EQ(platform.directories, std::set<std::string>{"out"});
  EXPECT_EQ(platform.scanned, std::vector<std::string>{"out"}) << "for temporaries of a killed run";

  for (ScoresFormat format : {ScoresFormat::Csv, ScoresFormat::JsonLines}) {
    args = {"scores", "--format", format == ScoresFormat::Csv ? "csv" : "jsonl"};
    args.insert(args.end(), inputs.begin(), inputs.end());
    EXPECT_EQ(run(args), 1);
    EXPECT_EQ(err.str(), errors + summary(4, 2, 4));
    std::string expected = scoresHeader(format);
    // The row carries the name that `report` would give the result, although `scores` writes no
    // report.
    appendScoresRow(expected, format, {.file = "in/an.sav", .report = "an"}, an, computeResults(an));
    appendScoresRow(expected, format, {.file = "in/binh.txt", .report = "binh"}, binh, computeResults(binh));
    EXPECT_EQ(out.str(), expected);
  }

  EXPECT_EQ(run({"scores", "in/an.sav", "in/binh.txt"}), 0);
  EXPECT_EQ(err.str(), summary(2, 2, 0));

  // In an mbox, the line names the message; the messages after it still count.
  const std::string save = saveSheetText(an);
  // Keeps the first two lines: the inner find gives the end of the first line, the outer one the
  // end of the second, and the last + 1 keeps that line end.
  const std::string cut = save.substr(0, save.find('\n', save.find('\n') + 1) + 1);
  platform.files["in/hop.mbox"] = "From a\nSubject: 1\n\n" + save + "From b\nSubject: 2\n\n" + cut +
                                  "\nFrom c\nSubject: 3\n\n" + saveSheetText(binh);
  EXPECT_EQ(run({"scores", "in/hop.mbox"}), 1);
  EXPECT_EQ(err.str(), line("in/hop.mbox (thu 2)", text::kTruncated.ascii()) + summary(1, 2, 1));
  // CSV rows end in CRLF, so a match from "\r\n" on proves that the text starts a row and is not
  // found in the middle of one.
  EXPECT_NE(out.str().find("\r\nin/hop.mbox,Binh,"), std::string::npos) << out.str();
}

// The table and the notes follow the inputs and the messages in them, a
// refused message or a missing input in its place.
TEST_F(ResultsToolTest, ManyResultsKeepTheirOrder) {
  const std::string save = saveSheetText(an);
  // Cuts after the first line end at or beyond offset 300, so the refused messages end with a
  // whole line but lack the rest of the save.
  const std::string cut = save.substr(0, save.find('\n', 300) + 1);
  std::vector<AnswerSheet> people;
  std::string box;
  std::string notes;
  for (int i = 1; i <= 300; ++i) {
    // The seeds run from 101 to 400 and so stay clear of the seed 1 of `an`. The sheet is stored
    // for the cut messages too, which keeps message i at people[i - 1].
    people.push_back(filled(100 + i, "Nguoi " + std::to_string(i)));
    box += "From x\nSubject: " + std::to_string(i) + "\n\n" + (i % 7 == 0 ? cut : saveSheetText(people.back()));
    if (i % 7 == 0) notes += line("big.mbox (thu " + std::to_string(i) + ")", text::kTruncated.ascii());
  }
  platform.files["big.mbox"] = box;
  platform.files["an.sav"] = saveSheetText(an);
  for (const ScoresFormat format : {ScoresFormat::Csv, ScoresFormat::JsonLines}) {
    // The same mbox is named twice, with a missing file and a good one between, so that the order
    // across inputs shows as well as the order within one.
    EXPECT_EQ(run({"scores", "--format", format == ScoresFormat::Csv ? "csv" : "jsonl", "big.mbox", "missing.sav",
                   "an.sav", "big.mbox"}),
              1);
    // The second reading of the mbox repeats the first: its rows name the
    // first rows' reports.
    std::string rows;
    std::string again;
    for (int i = 1; i <= 300; ++i) {
      if (i % 7 == 0) continue;
      const AnswerSheet& p = people[i - 1];
      const std::string name = personReport(p);
      appendScoresRow(rows, format, {.file = "big.mbox", .message = i, .report = name}, p, computeResults(p));
      // A repeat leaves `report` empty and names the earlier result's report in `duplicateOf`; its
      // scores are still given in full.
      appendScoresRow(again, format, {.file = "big.mbox", .message = i, .duplicateOf = name}, p, computeResults(p));
    }
    std::string expected = scoresHeader(format) + rows;
    appendScoresRow(expected, format, {.file = "an.sav", .report = "an"}, an, computeResults(an));
    expected += again;
    EXPECT_EQ(out.str(), expected);
    std::string errors = notes;
    errors += line("missing.sav", text::kNotFound.ascii());
    errors += notes;
    // Of 300 messages every seventh is cut, 42 in all, which leaves 258. Two readings and an.sav
    // give 517 results, the two readings and the missing file 85 refusals, and the whole second
    // reading 258 repeats. The mbox counts twice among the 3 files read.
    errors += summary(3, 2 * 258 + 1, 2 * 42 + 1, 258);
    EXPECT_EQ(err.str(), errors);
  }
}

// A publisher runs the same command again: reports that are there already
// are left alone, a pair cut in half is completed, different reports are
// kept unless forced, and none of it is an error.
TEST_F(ResultsToolTest, ARerunCompletesWhatIsMissingAndKeepsWhatDiffers) {
  platform.files["an.sav"] = saveSheetText(an);
  platform.files["binh.sav"] = saveSheetText(binh);
  platform.files["chi.sav"] = saveSheetText(filled(3, "Chi"));
  EXPECT_EQ(run({"report", "-o", "out", "an.sav", "binh.sav", "chi.sav"}), 0);
  EXPECT_EQ(err.str(), reportSummary(3, 3, 3, 0, 0));
  // Taken before the page is altered, to show below that the altered one is what stays.
  const std::string binhHtml = platform.files["out/binh.htm"];

  platform.files.erase("out/an.htm");                                             // a run killed between the two files
  platform.files["out/binh.htm"] += "\n";                                         // changed since
  platform.files["out/chi.txt"] = test::withCrLf(platform.files["out/chi.txt"]);  // as written on Windows
  // run() does not reset the counts; without this the writes of the first run would hide what the
  // second one did.
  platform.writes.clear();
  EXPECT_EQ(run({"report", "-o", "out", "an.sav", "binh.sav", "chi.sav"}), 0);
  // An's pair is completed and counts as the 1 written. Binh's and Chi's are the 2 kept, and only
  // Binh's differs: a text that has merely gained CRLF line ends counts as the same.
  EXPECT_EQ(err.str(), reportSummary(3, 3, 1, 2, 0, 1)) << "binh's changed page is kept beside its same text";
  EXPECT_EQ(platform.files["out/an.htm"], htmlReport(computeResults(an), an, Edition::Ascii));
  EXPECT_EQ(platform.files["out/binh.htm"], binhHtml + "\n");
  // Only the missing half is written, so an.txt, which was there, stays untouched. The overview is
  // written again on every run.
  EXPECT_EQ(platform.writes, (std::map<std::string, int>{{"out/an.htm", 1}, {"out/index.htm", 1}}));

  // Reports of other answers under the same names.
  const AnswerSheet other = filled(9, "An");
  // The same input name gives the same report name, an, but the reports on disk hold the earlier
  // answers.
  platform.files["an.sav"] = saveSheetText(other);
  platform.writes.clear();
  EXPECT_EQ(run({"report", "-o", "out", "an.sav", "binh.sav"}), 0);
  EXPECT_EQ(err.str(), reportSummary(2, 2, 0, 2, 0, 2)) << "binh's changed page too";
  EXPECT_EQ(platform.writes, (std::map<std::string, int>{{"out/index.htm", 1}})) << "the overview of this run";
  // With --force both pairs count as written, and the note about differing reports is gone.
  EXPECT_EQ(run({"report", "--force", "-o", "out", "an.sav", "binh.sav"}), 0);
  EXPECT_EQ(err.str(), reportSummary(2, 2, 2, 0, 0));
  EXPECT_EQ(platform.files["out/an.htm"], htmlReport(computeResults(other), other, Edition::Ascii));
}

// Inputs are known by their identity: a report file that is an input under
// another name (a hard link here; the spellings of a path and symbolic
// links in the end-to-end tests) is never written, not even with --force.
TEST_F(ResultsToolTest, AReportNeverReplacesAnInput) {
  // Here the clash needs no link: the report of in/an.txt, written into in/, would have the path
  // of the input itself.
  const std::string body = "Subject: Ket qua\n\n" + saveSheetText(an);
  platform.files["in/an.txt"] = body;
  platform.files["in/binh.sav"] = saveSheetText(binh);
  platform.files["out/binh.htm"] = "a link to the input";
  platform.identifyFile("in/binh.sav");
  // Giving both paths the same inode makes them one file under two names, which comparing paths
  // would not reveal.
  platform.inodes["out/binh.htm"] = platform.inodes["in/binh.sav"];
  EXPECT_EQ(run({"report", "--force", "-o", "in", "in/an.txt"}), 1);
  EXPECT_EQ(run({"report", "--force", "-o", "out", "in/binh.sav"}), 1);
  // The result itself is counted, but its report is refused. One clashing file holds back the
  // pair: out/binh.txt is not written either, as the write counts below show.
  EXPECT_EQ(err.str(), line("out/binh.htm", text::kOutputIsInput.ascii()) + reportSummary(1, 1, 0, 0, 1));
  EXPECT_EQ(platform.files["in/an.txt"], body);
  // The counts cover both runs, since nothing cleared them in between.
  EXPECT_EQ(platform.writes, (std::map<std::string, int>{{"in/index.htm", 1}, {"out/index.htm", 1}}))
      << "only the runs' overviews";
}

// Collected kav3.sav files share one file name; the messages of an mbox
// have none of their own: their reports are named after the person and a
// digest of the answers. So namesakes are told apart by their answers, and
// the same inputs in another order (the mbox reversed too) give every
// result the same name.
TEST_F(ResultsToolTest, ReportNamesBelongToTheirResults) {
  // Names that are hard to turn into file names: one name in three spellings, a device name
  // reserved by Windows, an empty one, one made only of slashes and one of 300 letters. Each sheet
  // has its own seed, so the digests keep them apart.
  const std::vector<AnswerSheet> people = {filled(7, "Nguy\xE1\xBB\x85n V\xC4\x83n An"),
                                           filled(8, "nguyen van an"),
                                           filled(9, "Con"),
                                           filled(10, "x"),
                                           filled(11, ""),
                                           filled(12, "///"),
                                           filled(13, std::string(300, 'A')),
                                           filled(14, "Nguyen Van An")};
  platform.files["a/kav3.sav"] = saveSheetText(people[0]);
  platform.files["b/kav3.sav"] = saveSheetText(people[1]);
  platform.files["c/kav3.sav"] = saveSheetText(people[2]);
  // A file name of its own names the report, whoever is inside: this one holds the person "x" but
  // looks like a numbered namesake of the others.
  platform.files["d/Nguyen-Van-An-2.sav"] = saveSheetText(people[3]);
  std::string box;
  std::string reversed;
  // The first four people came in files of their own; the rest go into the mboxes. Inserting at
  // the front gives the second mbox the opposite order.
  for (std::size_t i = 4; i < people.size(); ++i) {
    const std::string message = "From x\nSubject: " + std::to_string(i) + "\n\n" + saveSheetText(people[i]);
    box += message;
    reversed.insert(0, message);
  }
  platform.files["hop.mbox"] = box;
  platform.files["pob.mbox"] = reversed;
  // Each report's name and the name in it, which tells whose it is.
  const auto reports = [&](const std::string& dir) {
    std::map<std::string, std::string> byName;
    for (const auto& [path, data] : platform.files) {
      if (!path.starts_with(dir + "/") || !path.ends_with(".txt")) continue;
      // The 5 stands for the slash and ".txt": "one/ab.txt" has 10 characters, so with a directory
      // of 3 the name starts at 4 and is 10 - 3 - 5 = 2 long.
      byName[path.substr(dir.size() + 1, path.size() - dir.size() - 5)] = data;
    }
    return byName;
  };
  EXPECT_EQ(run({"report", "-o", "one", "a/kav3.sav", "b/kav3.sav", "c/kav3.sav", "d/Nguyen-Van-An-2.sav", "hop.mbox"}),
            0)
      << err.str();
  EXPECT_EQ(run({"report", "-o", "two", "pob.mbox", "d/Nguyen-Van-An-2.sav", "c/kav3.sav", "b/kav3.sav", "a/kav3.sav"}),
            0)
      << err.str();
  const std::map<std::string, std::string> one = reports("one");
  // Compares the names and the texts under them, so two results that swapped names between the
  // runs would fail too.
  EXPECT_EQ(one, reports("two"));
  std::vector<std::string> names;
  names.reserve(one.size());
  for (const auto& [name, data] : one) names.push_back(name);
  std::vector<std::string> expected = {"Nguyen-Van-An-2"};
  for (std::size_t i = 0; i < people.size(); ++i) {
    // Person 3 is left out because that report is named after its file, already in the list.
    if (i != 3) expected.push_back(personReport(people[i]));
  }
  // The names come out of a std::map and are therefore sorted; the expected list needs the same
  // order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // 80 characters of the name, the hyphen and 8 digits of the digest.
  EXPECT_EQ(personReport(people[6]).size(), 89u) << "a long name is cut, its digest kept";
  // With no name to use, a fixed word takes its place before the digest.
  EXPECT_EQ(personReport(people[4]).substr(0, 8), "ket-qua-");
}

// Control characters from inputs never reach a terminal, a table or a
// file name raw.
TEST_F(ResultsToolTest, ControlCharactersAreShownEscapedAndWrittenInert) {
  // Terminal sequences that would set the window title and then clear the screen if they were
  // printed raw.
  const std::string esc = "\x1b]0;owned\x07\x1b[2J";
  platform.files["x" + esc + ".txt"] = "Xin chao\n";
  platform.files["y" + esc + ".sav"] = saveSheetText(filled(4, "An" + esc));
  EXPECT_EQ(run({"scores", "x" + esc + ".txt", "y" + esc + ".sav"}), 1);
  EXPECT_EQ(err.str(), line("x\\x1B]0;owned\\x07\\x1B[2J.txt", text::kForeign.ascii()) + summary(2, 1, 1));
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
  // In the table each control character becomes one space, not an escape: BEL and ESC after
  // "owned" leave two. The file name of the report below follows the same rule.
  EXPECT_NE(out.str().find("y ]0;owned  [2J.sav,An ]0;owned  [2J,"), std::string::npos);

  EXPECT_EQ(run({"report", "-o", "out", "y" + esc + ".sav"}), 0);
  EXPECT_EQ(platform.files.count("out/y ]0;owned  [2J.txt"), 1u);
  // An option is echoed in its error message, so it has to be escaped like an input's name.
  EXPECT_EQ(run({"report", "--bogus\x1b"}), 2);
  EXPECT_EQ(err.str().find('\x1b'), std::string::npos);
}

TEST_F(ResultsToolTest, FailuresToWriteAreReported) {
  platform.files["an.sav"] = saveSheetText(an);
  platform.failWrites.insert("out/an.htm");
  EXPECT_EQ(run({"report", "-o", "out", "an.sav"}), 1);
  // Only the page fails, yet both files are named, as neither is left behind. The result is still
  // counted and nothing is refused, so the status alone tells a script of the failure.
  EXPECT_EQ(err.str(), line("out/an.txt", text::kCannotWrite.ascii()) + line("out/an.htm", text::kCannotWrite.ascii()) +
                           reportSummary(1, 1, 0, 0, 0));
  EXPECT_EQ(platform.files.count("out/an.txt"), 0u) << "the pair is written whole or not at all";

  platform.failDirectories.insert("new/dir");
  EXPECT_EQ(run({"report", "-o", "new/dir", "an.sav"}), 1);
  // The directory is made before any input is read, so this failure ends the run with every count
  // at zero.
  EXPECT_EQ(err.str(), line("new/dir", text::kCannotCreateDirectory.ascii()) + reportSummary(0, 0, 0, 0, 0));
}

// Beside the reports, index.htm: every result linked, every refusal
// listed; no report takes its name, and it never replaces an input.
TEST_F(ResultsToolTest, TheOverviewPageListsTheRunBesideItsReports) {
  // Named after its file, this report would be index.htm, the name kept for the overview, so it
  // must take the person's name and digest instead.
  platform.files["in/index.sav"] = saveSheetText(an);
  platform.files["in/binh.sav"] = saveSheetText(binh);
  platform.files["in/letter.txt"] = "Xin chao,\nday la thu cua toi.\n";
  EXPECT_EQ(run({"report", "-o", "out", "in/index.sav", "in/binh.sav", "in/letter.txt", "in/missing.sav"}), 1);
  const std::string page = platform.files["out/index.htm"];
  EXPECT_NE(page.find("<td>in/letter.txt</td><td>-</td><td>-</td><td>" + text::kForeign.ascii() + "</td>"),
            std::string::npos);
  EXPECT_NE(page.find("<td>in/missing.sav</td><td>-</td><td>-</td><td>" + text::kNotFound.ascii() + "</td>"),
            std::string::npos);
  std::set<std::string> links;
  // Each step moves past the six characters of href=" and reads up to the closing quote. Targets
  // that begin with # lead within the page itself and are not files.
  for (std::size_t at = 0; (at = page.find("href=\"", at)) != std::string::npos;) {
    at += 6;
    const std::string target = page.substr(at, page.find('"', at) - at);
    if (target[0] != '#') links.insert(target);
  }
  // Two results with a text and a page each; the refused inputs have no links.
  EXPECT_EQ(links.size(), 4u);
  EXPECT_EQ(links.count("binh.htm") + links.count("binh.txt"), 2u);
  // The set is sorted by bytes and capitals come before small letters, so An's report is first,
  // ahead of binh.
  EXPECT_EQ(links.begin()->rfind("An-", 0), 0u) << "index.sav gives no report named index";
  for (const std::string& link : links) EXPECT_EQ(platform.files.count("out/" + link), 1u) << link;

  platform.failWrites.insert("out/index.htm");
  EXPECT_EQ(run({"report", "-o", "out", "in/binh.sav"}), 1);
  // Binh's pair is there from the first run and counts as kept; the failed overview alone makes
  // the status 1.
  EXPECT_EQ(err.str(), line("out/index.htm", text::kCannotWrite.ascii()) + reportSummary(1, 1, 0, 1, 0));
  EXPECT_EQ(platform.files["out/index.htm"], page) << "the last page stays whole";

  platform.files["in/index.htm"] = "an input";
  EXPECT_EQ(run({"report", "-o", "in", "in/binh.sav", "in/index.htm"}), 1);
  EXPECT_EQ(platform.files["in/index.htm"], "an input");
  // Searched for rather than compared whole, as this run may report more than this one line.
  EXPECT_NE(err.str().find(line("in/index.htm", text::kOutputIsInput.ascii())), std::string::npos);
}

// The same result mailed twice is marked and counted once in the cohort; a
// refused message names its sender; arrivals are counted by the mails' days
// in UTC.
TEST_F(ResultsToolTest, TheOverviewMarksRepeatsAndNamesSendersAndDays) {
  // The first line only separates messages in the mbox; the sender is taken from the From header
  // after it.
  const auto mail = [](const std::string& from, const std::string& date, const std::string& body) {
    return "From x\nFrom: " + from + "\nDate: " + date + "\nSubject: Ket qua\n\n" + body;
  };
  // The first two mails carry the same answers on different days, and the third holds no result.
  // In UTC they arrive on the 15th at 03:00 and on the 16th at 01:00 and 02:00.
  platform.files["hop.mbox"] = mail("An <an@example.org>", "Tue, 15 Dec 2026 10:00:00 +0700", saveSheetText(an)) +
                               mail("An <an@example.org>", "Wed, 16 Dec 2026 01:00:00 +0000", saveSheetText(an)) +
                               mail("Chi <chi@example.org>", "Wed, 16 Dec 2026 02:00:00 +0000", "Xin chao\n");
  EXPECT_EQ(run({"report", "-o", "out", "hop.mbox"}), 1);
  const std::string page = platform.files["out/index.htm"];
  const std::size_t first = page.find("<time datetime=\"2026-12-15T03:00:00Z\">2026-12-15 03:00</time>");
  ASSERT_NE(first, std::string::npos);
  // Goes back from the date to the start of its row, then on to the first link there, whose target
  // up to ".htm" is the report's name. This relies on the page being linked before the text.
  const std::size_t link = page.find("href=\"", page.rfind("<tr>", first)) + 6;
  const std::string report = page.substr(link, page.find(".htm", link) - link);
  EXPECT_NE(page.find("trung voi <a href=\"" + report + ".htm\">" + report + "</a>"), std::string::npos);
  EXPECT_NE(page.find("<td>hop.mbox (thu 3)</td><td>chi@example.org</td>"), std::string::npos);
  EXPECT_NE(page.find("<td><span class=\"nb\">2026-12-15</span></td><td class=\"n\">1</td>"), std::string::npos);
  // Arrivals count mails, not results: the 2 are the repeat and the refused message.
  EXPECT_NE(page.find("<td><span class=\"nb\">2026-12-16</span></td><td class=\"n\">2</td>"), std::string::npos);
  // One of the two in the cohort: every ray's n is 1.
  EXPECT_NE(page.find("<tr><th scope=\"row\">n</th><td class=\"n\">1</td><td class=\"n\">1</td></tr>"),
            std::string::npos);
  EXPECT_EQ(page.find("<tr><th scope=\"row\">n</th><td class=\"n\">2</td>"), std::string::npos);
}

TEST_F(ResultsToolTest, NotesOnDamagedInputsThatAreStillProcessed) {
  const std::string save = saveSheetText(an);
  // A save file that ends inside its intro answers gives no row.
  platform.files["short.sav"] = save.substr(0, 200);
  // Replaces the first line, which holds the version's date, and keeps the rest from its line end
  // on.
  platform.files["old.sav"] = "Ngay 01 thang Mot nam 2020" + save.substr(save.find('\n'));
  platform.files["cut.txt"] = "Subject: x\n\n" + save.substr(0, save.size() / 2);
  EXPECT_EQ(run({"scores", "short.sav", "old.sav", "cut.txt"}), 1);
  std::string expected = line("short.sav", text::kTruncated.ascii());
  // The loader's correction, without its line end, which the note gives.
  const std::string told =
      loadNotice({LoadCorrection::Kind::ForeignVersion, 1, 0, 0, 0, "Ngay 01 thang Mot nam 2020"}, Edition::Ascii);
  expected += line("old.sav", std::string_view(told).substr(0, told.size() - 1));
  expected += line("cut.txt", text::kTruncated.ascii());
  // A correction is a note, not a refusal: old.sav prints its line and still counts as the 1
  // result.
  EXPECT_EQ(err.str(), expected + summary(3, 1, 2));
  const std::string table = out.str();
  // The header and the row of old.sav.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 2);
}

TEST_F(ResultsToolTest, ATableThatCannotBeWrittenFails) {
  platform.files["an.sav"] = saveSheetText(an);
  // A stream with badbit set drops whatever is written to it, much like a closed pipe or a full
  // disk behind standard output.
  out.setstate(std::ios::badbit);
  const std::vector<const char*> args = {"scores", "an.sav"};
  EXPECT_EQ(runResultsTool(args, platform, out, err, Edition::Ascii), 1);
  // The result was read and scored, so the summary still counts it; only the status and the extra
  // line tell that the table was lost.
  EXPECT_EQ(err.str(), "kav3-results: " + std::string(text::kOutputFailed.ascii()) + "\n" + summary(1, 1, 0));
}

// -o FILE holds the table that standard output would, or, when it cannot
// be written, nothing, with the reason and status 1.
TEST_F(ResultsToolTest, ATableIntoAFile) {
  platform.files["an.sav"] = saveSheetText(an);
  ASSERT_EQ(run({"scores", "an.sav"}), 0);
  const std::string table = out.str();
  out.str("");
  err.str("");
  EXPECT_EQ(run({"scores", "-o", "t.csv", "an.sav"}), 0);
  EXPECT_EQ(out.str(), "");
  // Without --format the file holds CSV, the same default as on standard output.
  EXPECT_EQ(platform.files["t.csv"], table);

  err.str("");
  platform.failWrites.insert("t.xlsx");
  EXPECT_EQ(run({"scores", "--format", "xlsx", "-o", "t.xlsx", "an.sav"}), 1);
  EXPECT_EQ(err.str(), line("t.xlsx", text::kCannotWrite.ascii()) + summary(1, 1, 0));
  EXPECT_EQ(platform.files.count("t.xlsx"), 0u);
}

TEST_F(ResultsToolTest, DoubleDashEndsTheOptions) {
  // The leading hyphen would make this name an unknown option if "--" did not come before it.
  platform.files["-x.sav"] = saveSheetText(an);
  EXPECT_EQ(run({"report", "--", "-x.sav"}), 0);
  EXPECT_EQ(platform.files.count("-x.txt"), 1u);
}

// The whole table of a few results (complete, half-finished, with no past,
// received in several mail forms and an mbox), byte for byte in both
// formats. After a deliberate change to the table, rewrite the files with
//   KAV3_UPDATE_GOLDEN=1 ./build/kav3_tests --gtest_filter='*CheckedInTable*'
// and review the diff before committing it.
TEST_F(ResultsToolTest, TheTableOfTheFixturesIsTheCheckedInTable) {
  const std::vector<std::string> inputs = {"mail/a.sav",        "mail/dau.sav",  "scores/half.sav",
                                           "scores/nopast.sav", "mail/a-qp.eml", "mail/dau-html.eml",
                                           "mail/results.mbox"};
  const std::string data = std::string(KAV3_TEST_DATA_DIR) + "/";
  // The files are planted under their relative names, so the file column of the table does not
  // depend on where the sources lie.
  for (const std::string& input : inputs) platform.files[input] = test::readAll(data + input);
  for (const std::string format : {"csv", "jsonl"}) {
    std::vector<std::string> args = {"scores", "--format", format};
    args.insert(args.end(), inputs.begin(), inputs.end());
    EXPECT_EQ(run(args), 0) << err.str();
    std::string golden = data + "scores/table.";
    golden += format;
    // Only the exact value 1 rewrites the files. The comparison is then skipped, so such a run
    // checks nothing but the status.
    if (const char* update = std::getenv("KAV3_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      test::writeAll(golden, out.str());
      continue;
    }
    EXPECT_EQ(out.str(), test::readAll(golden)) << golden;
  }
}

// Who sent each result and when, from messages made by Python's mail
// producer (tests/data/scores/make_identity.py): the sender's address
// whatever the form of From, the Date in UTC from any zone, repeats by their
// answers or Message-ID, and the refused message named by its sender and
// Date. The mbox reversed names every result alike.
TEST_F(ResultsToolTest, IdentityColumnsOfRealMail) {
  const std::string mbox = test::readAll(std::string(KAV3_TEST_DATA_DIR) + "/scores/identity.mbox");
  platform.files["identity.mbox"] = mbox;
  // Reads one value from a JSON line without a parser: a quoted value gives group 2 without its
  // quotes, a number or other bare word gives group 1, and an absent field gives "?". It does not
  // handle escaped quotes, so it suits only values that have none.
  const auto field = [](const std::string& row, const std::string& name) {
    const std::regex pattern("\"" + name + "\":(\"([^\"]*)\"|[^,}]*)");
    std::smatch m;
    return std::regex_search(row, m, pattern) ? std::string(m[2].matched ? m[2] : m[1]) : std::string("?");
  };
  // Reads the output of the latest run, so it must be called before the next one.
  const auto rows = [&] {
    std::vector<std::map<std::string, std::string>> table;
    std::istringstream lines(out.str());
    for (std::string row; std::getline(lines, row);) {
      std::map<std::string, std::string>& r = table.emplace_back();
      for (const char* name : {"message", "sender", "mail_date_iso", "report", "duplicate_of", "name"}) {
        r[name] = field(row, name);
      }
    }
    return table;
  };
  EXPECT_EQ(run({"scores", "--format", "jsonl", "identity.mbox"}), 1);
  // Seven messages give 6 results, of which 2 are repeats, and 1 refusal, whose line adds the
  // sender and the Date header as it stands.
  EXPECT_EQ(err.str(), line("identity.mbox (thu 7, tu chi@example.org, ngay Thu, 17 Dec 2026 12:00:00 +0000)",
                            text::kDigits.ascii()) +
                           summary(1, 6, 1, 2));
  const auto table = rows();
  // The loop below indexes `expected` and `table` side by side, so another number of rows must
  // stop the test here.
  ASSERT_EQ(table.size(), 6u);
  // Message 4 repeats message 1 with the same date, and message 5 repeats message 2 sent a day
  // later. The last one has a result but no date that could be given in UTC.
  const struct {
    std::string sender, date;
    int repeats;  // the message whose report it repeats, 0 for none
  } expected[] = {
      {"an1@example.org", "2026-12-15T03:00:00Z", 0}, {"an2@example.org", "2026-12-15T08:00:00Z", 0},
      {"an3@example.org", "2026-12-15T18:00:00Z", 0}, {"an1@example.org", "2026-12-15T03:00:00Z", 1},
      {"an2@example.org", "2026-12-16T08:00:00Z", 2}, {"binh@example.org", "", 0},
  };
  const std::regex person("(Nguyen-Van-An|Tran-Binh)-[0-9a-f]{8}");
  std::map<std::string, std::string> reportOfAnswers;  // by name and sender
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& r = table[i];
    SCOPED_TRACE(i + 1);
    // Holds because the refused message is the seventh and last, so no number is skipped among the
    // rows.
    EXPECT_EQ(r.at("message"), std::to_string(i + 1));
    EXPECT_EQ(r.at("sender"), expected[i].sender);
    EXPECT_EQ(r.at("mail_date_iso"), expected[i].date);
    if (expected[i].repeats == 0) {
      EXPECT_TRUE(std::regex_match(r.at("report"), person)) << r.at("report");
      EXPECT_EQ(r.at("duplicate_of"), "");
    } else {
      EXPECT_EQ(r.at("report"), "");
      EXPECT_EQ(r.at("duplicate_of"), table[static_cast<std::size_t>(expected[i].repeats - 1)].at("report"));
    }
    // The sender is the key. A repeat stores the same report name as the message it repeats, so it
    // does not matter which of the two is stored last.
    reportOfAnswers[r.at("sender")] = r.at("report").empty() ? r.at("duplicate_of") : r.at("report");
  }
  EXPECT_NE(table[0].at("report"), table[1].at("report")) << "namesakes are told apart";

  // The same messages in the other order.
  std::vector<std::string> messages;
  // Splits before each "From " that starts a line; the line end found stays with the message
  // before it. Searching from the start of a message cannot find its own first line, as no line
  // end precedes it there. The last message runs to the end.
  for (std::size_t at = 0; at < mbox.size();) {
    const std::size_t next = mbox.find("\nFrom ", at);
    const std::size_t end = next == std::string::npos ? mbox.size() : next + 1;
    messages.push_back(mbox.substr(at, end - at));
    at = end;
  }
  std::reverse(messages.begin(), messages.end());
  std::string reversed;
  for (const std::string& message : messages) reversed += message;
  platform.files["identity.mbox"] = reversed;
  EXPECT_EQ(run({"scores", "--format", "jsonl", "identity.mbox"}), 1);
  for (const auto& r : rows()) {
    // Reversed, messages 4 and 5 come before 1 and 2, so those that had the report are now the
    // repeats. The names must stay the same, as they depend on the person and the answers and not
    // on which copy came first.
    EXPECT_EQ(r.at("report").empty() ? r.at("duplicate_of") : r.at("report"), reportOfAnswers.at(r.at("sender")));
  }
}

}  // namespace
}  // namespace kav3
