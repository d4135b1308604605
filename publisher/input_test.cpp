#include "publisher/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "publisher/messages.h"
#include "publisher/results_tool.h"
#include "publisher/scores.h"
#include "result_rows.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

namespace text = results_text;

std::string fixture(const std::string& name) {
  // Binary mode keeps the line ends as stored. A missing fixture fails the EXPECT but the function
  // still returns an empty string, since an ASSERT cannot be used in a function that returns a
  // value.
  std::ifstream in(std::string(KAV3_SOURCE_DIR) + "/tests/data/mail/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

// Messages as an mbox holds them: each after its "From " line, a line of it
// that begins with "From " written as ">From ".
std::string mboxOf(const std::vector<std::string>& messages) {
  std::string mbox;
  for (const std::string& m : messages) {
    mbox += "From kav3@example.org Tue Apr  6 00:00:00 2021\n";
    for (std::size_t at = 0; at < m.size();) {
      // For a last line without a line end, find gives npos, so the minimum is size - 1 and end
      // becomes m.size(), which ends the loop.
      const std::size_t end = std::min(m.find('\n', at), m.size() - 1) + 1;
      if (m.compare(at, 5, "From ") == 0) mbox += '>';
      mbox.append(m, at, end - at);
      at = end;
    }
    mbox += '\n';
  }
  return mbox;
}

TEST(InputTest, AnMboxGivesEachMessageWhateverThePieces) {
  const std::string save = fixture("a.sav");
  const std::string body = "Subject: x\n\n" + save;
  // The second message has a body line beginning "From ", which mboxOf() must escape, or it would
  // count as the start of a fourth message.
  const std::string mbox = mboxOf({body, "Subject: y\n\nFrom here on\n", body});
  // "From " is five bytes: pieces of 4 split it, pieces of 5 just hold it, and pieces of 1 make
  // every line arrive in parts.
  for (std::size_t piece : {std::size_t{1}, std::size_t{4}, std::size_t{5}, std::size_t{64}, mbox.size()}) {
    const std::vector<FoundResult> found = test::resultsOf(mbox, piece);
    // Fatal, because the checks below index three results.
    ASSERT_EQ(found.size(), 3u) << piece;
    EXPECT_EQ(found[0].message, 1);
    EXPECT_TRUE(found[0].usable());
    EXPECT_EQ(found[1].message, 2);
    EXPECT_EQ(found[1].kind, InputKind::Foreign);
    EXPECT_EQ(found[2].message, 3);
    EXPECT_TRUE(found[2].usable());
    EXPECT_EQ(found[0].layout, found[2].layout);
  }
  // ">From" lines lose one mark, as the mboxrd rule writes them.
  std::string unescaped;
  // The sink copies the text, because the view points into a buffer that the splitter clears after
  // the call.
  MboxSplitter splitter(1000, [&](std::string_view message, int, bool) { unescaped = message; });
  splitter.feed("From a\nSubject: y\n\n>From here\n>>From there\n> From not\n");
  // No further "From " line follows, so only this call hands the message over.
  splitter.finish();
  EXPECT_EQ(unescaped, "Subject: y\n\nFrom here\n>From there\n> From not\n");
}

TEST(InputTest, AMessageLongerThanTheLimitIsCutAndTheNextStillRead) {
  const std::string body = "Subject: x\n\n" + fixture("a.sav");
  const std::string huge(kMaxMessageBytes, 'x');
  // The save text comes first and the filler after it, so the cut falls behind the answers. The
  // second message shows that the cut state does not carry over.
  const std::string mbox = mboxOf({body + "\n" + huge + "\n" + huge, body});
  const std::vector<FoundResult> found = test::resultsOf(mbox, std::size_t{1} << 20);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0].cut);
  EXPECT_TRUE(found[0].usable()) << "the layout stands before the cut";
  EXPECT_FALSE(found[1].cut);
  EXPECT_TRUE(found[1].usable());

  // One input that is not an mbox: its first bytes, and no more is read.
  std::size_t fed = 0;
  // The loop below ends only when feed() returns false; the refused piece is not added to fed.
  InputReader reader([](FoundResult&&) {});
  const std::string piece(std::size_t{1} << 20, 'y');
  while (reader.feed(piece)) fed += piece.size();
  EXPECT_LE(fed, kMaxMessageBytes);
}

// Real messages, as Python's email and mailbox packages write them: each
// gives the row that the same answers give from a save file, in both
// editions' characters. tests/data/mail/make_fixtures.py made them.
TEST(InputTest, RealMessagesGiveTheRowsOfTheirSaveFiles) {
  FakePlatform platform;
  platform.maxPiece = 4096;
  const auto rowOf = [&](const std::string& name) {
    platform.files[name] = fixture(name);
    std::ostringstream out, err;
    const std::vector<const char*> args = {"scores", "--format", "jsonl", name.c_str()};
    EXPECT_EQ(runResultsTool(args, platform, out, err, Edition::Ascii), 0) << name << err.str();
    return out.str();
  };
  std::map<std::string, std::string> expected;
  for (const std::string edition : {"a", "dau"}) {
    expected[edition] = test::withoutSource(rowOf(edition + ".sav"));
    for (const std::string form : {"qp", "base64", edition == "a" ? "7bit" : "8bit", "alternative", "html",
                                   "forward-attached", "forward-inline", "reply"}) {
      std::string name = edition;
      name.append("-").append(form).append(".eml");
#ifndef KAV3_HAVE_GUMBO
      if (form == "html") continue;  // refused without the HTML parser
#endif
      EXPECT_EQ(test::withoutSource(rowOf(name)), expected[edition]) << name;
    }
  }
  // The same result twice in one message is one row.
  EXPECT_EQ(test::withoutSource(rowOf("a-twice.eml")), expected["a"]);
#ifdef KAV3_HAVE_GUMBO
  // HTML in iso-8859-1, the letters of Vietnamese as character references.
  EXPECT_EQ(test::withoutSource(rowOf("dau-html-latin1.eml")), expected["dau"]);
  // Spaces that HTML folds, kept as the HTML keeps them: no-break spaces,
  // pre, white-space: pre-wrap; an answer of spaces only among them.
  const std::string spaced = test::withoutSource(rowOf("sp.sav"));
  for (const std::string name : {"sp-html-nbsp.eml", "sp-html-pre.eml", "sp-html-pre-wrap.eml"}) {
    EXPECT_EQ(test::withoutSource(rowOf(name)), spaced) << name;
  }
#endif
  // The mbox holds a-qp, dau-8bit, a-alternative, dau-base64 and a-7bit.
  const std::string mbox = rowOf("results.mbox");
  std::istringstream rows(mbox);
  std::vector<std::string> editions;
  for (std::string row; std::getline(rows, row);) {
    const std::string plain = test::withoutSource(row + "\n");
    editions.emplace_back(plain == expected["a"] ? "a" : plain == expected["dau"] ? "dau" : "neither");
  }
  EXPECT_EQ(editions, (std::vector<std::string>{"a", "dau", "a", "dau", "a"}));
  EXPECT_NE(mbox.find("\"message\":5,\"mail_date\":\"Tue, 06 Apr 2021 00:00:00 -0000\","
                      "\"mail_message_id\":\"<kav3-a-7bit@example.org>\",\"body_shortened\":false"),
            std::string::npos)
      << mbox;
}

TEST(InputTest, RealMessagesThatCannotGiveARightRowAreRefused) {
  FakePlatform platform;
  struct Case {
    std::string name;
    std::string reason;
  } cases[] = {
      {"refused-charset.eml", std::string(text::kCharsetLead.ascii()) + "iso-8859-1"},
      {"refused-truncated.eml", std::string(text::kTruncated.ascii())},
      {"refused-wrapped.eml", std::string(text::kIntroLines.ascii())},
      {"refused-hard-wrapped.txt", std::string(text::kIntroLines.ascii())},
      {"refused-no-version.eml", std::string(text::kNoVersionLine.ascii())},
      {"refused-two-bodies.eml", std::string(text::kTwoResults.ascii())},
      {"refused-two-attached.eml", std::string(text::kTwoResults.ascii())},
  };
  for (const Case& c : cases) {
    platform.files[c.name] = fixture(c.name);
    std::ostringstream out, err;
    const std::vector<const char*> args = {"scores", c.name.c_str()};
    EXPECT_EQ(runResultsTool(args, platform, out, err, Edition::Ascii), 1);
    EXPECT_EQ(err.str(),
              "kav3-results: " + c.name + ": " + c.reason + "\nkav3-results: 1 tep da doc, 0 ket qua, 1 bi tu choi\n");
    EXPECT_EQ(out.str(), scoresHeader(ScoresFormat::Csv));
  }
}

}  // namespace
}  // namespace kav3
