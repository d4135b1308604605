/*
 * Checks the conversion functions against fixed strings, and runs the two console buffers behind
 * an ordinary std::istream and std::ostream. Lambdas take the place of the console: one hands out
 * prepared UTF-16 chunks, the others collect the written text or refuse it. Text split at awkward
 * places shows what the buffers must carry over from one read or flush to the next.
 */
#include "platform/windows_text.h"

#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "interview/line_reader.h"

namespace kav3 {
namespace {

// The last character lies above U+FFFF, so it takes four bytes in UTF-8 and a surrogate pair in
// UTF-16.
const std::string kName = "Nguy\xE1\xBB\x85n Th\xE1\xBB\x8B Ho\xC3\xA0ng \xF0\x9F\x98\x80";  // Nguyễn Thị Hoàng 😀
const std::u16string kNameWide = u"Nguy\u1EC5n Th\u1ECB Ho\u00E0ng \U0001F600";

TEST(WindowsTextTest, Utf8AndUtf16RoundTripAndReplaceWhatIsInvalid) {
  EXPECT_EQ(utf8ToUtf16(kName), kNameWide);
  EXPECT_EQ(utf16ToUtf8(kNameWide), kName);
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  // Each rejected byte gives its own U+FFFD here, hence two for the overlong pair and three for
  // the encoded surrogate. The first literal is split because `b` is a hex digit and would join
  // the escape.
  const Case invalid[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},                      // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate encoded
  };
  for (const Case& c : invalid) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(utf16ToUtf8(u"x\xD800y\xDC00"), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

TEST(WindowsTextTest, LineEndsBecomeCrLfOnce) {
  EXPECT_EQ(withCrLf("a\nb\r\n\nc"), "a\r\nb\r\n\r\nc");
  EXPECT_EQ(withCrLf("\n"), "\r\n");
}

TEST(WindowsTextTest, QuotedArgumentsFollowTheRuntimeRules) {
  struct Case {
    std::string arg, quoted;
  };
  // Backslashes are doubled only in front of a quote: in the sixth case the two before it become
  // four, and a fifth escapes the quote itself. The last backslash of a path counts too, as the
  // closing quote follows it.
  const Case cases[] = {
      {"kav3.htm", "\"kav3.htm\""},
      {"", "\"\""},
      {"a b&c|d", "\"a b&c|d\""},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(C:\dir\)", R"("C:\dir\\")"},
      {R"(a\\"b)", R"("a\\\\\"b")"},
      {"x%22y %PATH% ^", "\"x%22y %PATH% ^\""},
  };
  for (const Case& c : cases) EXPECT_EQ(quoteWindowsArgument(c.arg), c.quoted) << c.arg;
}

// A console that hands out the given chunks, then end of input.
ConsoleInputBuf::Reader chunks(std::vector<std::u16string> parts) {
  return [parts = std::move(parts), i = std::size_t{0}]() mutable -> std::optional<std::u16string> {
    if (i == parts.size()) return std::nullopt;
    return parts[i++];
  };
}

std::string readAllFrom(std::vector<std::u16string> parts) {
  ConsoleInputBuf buf(chunks(std::move(parts)));
  std::istream in(&buf);
  // Stream buffer iterators skip no whitespace, so line ends reach the comparison.
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(WindowsTextTest, ConsoleInputArrivesAsUtf8Lines) {
  EXPECT_EQ(readAllFrom({kNameWide + u"\r\n", u"2\r\n"}), kName + "\n2\n");
  // A surrogate pair and a CR LF split between reads.
  EXPECT_EQ(readAllFrom({u"a\xD83D", u"\xDE00\r", u"\nb\r", u"c"}), "a\xF0\x9F\x98\x80\nb\rc");
  // Ctrl+Z ends the input; what came before it still counts.
  EXPECT_EQ(readAllFrom({u"x\r\n", u"ab\x1A\r\n", u"never\r\n"}), "x\nab");
  EXPECT_EQ(readAllFrom({u"\xD83D"}), "\xEF\xBF\xBD");
}

TEST(WindowsTextTest, ConsoleNameReachesTheLineReaderUnchanged) {
  ConsoleInputBuf buf(chunks({kNameWide + u"\r\n"}));
  std::istream in(&buf);
  EXPECT_EQ(readLine(in), (TypedLine{kName}));
  EXPECT_EQ(readLine(in), std::nullopt);
}

TEST(WindowsTextTest, ConsoleOutputIsWrittenWideAndNeverSplitsACharacter) {
  // Declared outside the block because the destructor of `buf` still calls the writer, for the
  // byte left incomplete.
  std::vector<std::u16string> written;
  {
    ConsoleOutputBuf buf([&](std::u16string_view s) {
      written.emplace_back(s);
      return true;
    });
    std::ostream out(&buf);
    out << "Ten: " << kName.substr(0, 5) << std::flush;  // ends in the first byte of a three-byte character
    out << "\xBB\x85n\n" << std::flush;
    out << "\xE1";  // left incomplete at the end
  }
  std::u16string all;
  for (const auto& s : written) all += s;
  EXPECT_EQ(all, u"Ten: Nguy\u1EC5n\n\uFFFD");
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written[0], u"Ten: Nguy");
}

TEST(WindowsTextTest, RefusedConsoleOutputFailsTheStream) {
  ConsoleOutputBuf buf([](std::u16string_view) { return false; });
  std::ostream out(&buf);
  // The flush calls sync(), and a result of -1 from it sets badbit on the stream.
  out << "x" << std::flush;
  EXPECT_TRUE(out.bad());
}

}  // namespace
}  // namespace kav3
