/*
 * Checks the frame that htmlReport puts around the report and the title it makes from the person's
 * name. The report body is rendered a second time through a writer of its own and must appear
 * unchanged inside the frame, so these tests do not depend on the report's wording. The head is
 * examined apart from the body for its declarations, its single style block and the absence of
 * external references.
 */
#include "report/documents.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "interview/commands.h"
#include "report/report.h"
#include "settings.h"
#include "writer/writer.h"

namespace kav3 {
namespace {

// Returns the text after the first `from` up to the next `to`. A missing `from` gives a visible
// marker instead of an exception, so the comparison in the caller fails with a readable message; a
// missing `to` gives the rest of the text.
std::string between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return "<missing " + from + ">";
  const std::size_t end = text.find(to, start + from.size());
  return text.substr(start + from.size(), end - start - from.size());
}

TEST(DocumentsTest, FramesTheReportBodyUnchanged) {
  AnswerSheet sheet;
  fixedFill(sheet, 4, Edition::Ascii);
  std::ostringstream body;
  const auto writer = makeWriter(OutputFormat::Html, body, Edition::Ascii);
  writeReport(*writer, computeResults(sheet), sheet);

  const std::string html = htmlReport(computeResults(sheet), sheet, Edition::Ascii);
  // For the built-in logo only the start of the data address is compared; the search for the end
  // of the tag below skips the rest.
  const std::string logo = settings::kLogoUrl.empty() ? "data:image/svg+xml;base64," : htmlEscaped(settings::kLogoUrl);
  const std::string open = "</head><body><font face=\"Times\">\n<img alt=\"KAV III\" src=\"" + logo;
  // The 8 is the length of the searched text, so `bodyStart` is the first character after the logo
  // line. If `open` is missing the sum is meaningless, but the assertion below stops the test
  // before it is used.
  const std::size_t bodyStart = html.find("\">\n<br>\n", html.find(open)) + 8;
  ASSERT_NE(html.find(open), std::string::npos) << html.substr(0, 400);
  // The report is the page's one main landmark.
  EXPECT_EQ(html.substr(bodyStart), "<main>\n" + body.str() + "</main>\n</font></body></html>\n");

  // Ends before the logo, whose configured address may contain "http" and would trip the check for
  // external references.
  const std::string head = html.substr(0, html.find(open));
  EXPECT_EQ(head.rfind("<!DOCTYPE html>\n<html lang=\"vi\"><head><meta charset=\"utf-8\">\n", 0), 0u) << head;
  EXPECT_NE(head.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"), std::string::npos);
  // One style block and nothing fetched or run: the page works offline and
  // from an e-mail attachment.
  const std::string style = between(head, "<style>", "</style>");
  EXPECT_EQ(head.find("<style", head.find("</style>")), std::string::npos);
  for (const char* external : {"url(", "@import", "http", "<script", "<link"}) {
    EXPECT_EQ(head.find(external), std::string::npos) << external;
  }
  for (const char* rule : {"print-color-adjust: exact", "-webkit-print-color-adjust: exact", "@media print"}) {
    EXPECT_NE(style.find(rule), std::string::npos) << rule;
  }
}

TEST(DocumentsTest, TitleCarriesTheEscapedName) {
  struct Case {
    std::string name;
    std::string title;
  };
  // Of two spaces in a row the first becomes a non-breaking one, as does a leading space. A name
  // that is empty, blank or made only of toggles must leave the title without its ": ".
  const Case cases[] = {
      {"Nguyen Thi Minh Thu", "Ket qua KAV III: Nguyen Thi Minh Thu"},
      {"Nguy\xE1\xBB\x85n An", "Ket qua KAV III: Nguy\xE1\xBB\x85n An"},
      {"</title><script>x()</script> & \"Co\"",
       "Ket qua KAV III: &lt;/title&gt;&lt;script&gt;x()&lt;/script&gt; &amp; &quot;Co&quot;"},
      {"~Binh~ `An`", "Ket qua KAV III: Binh An"},
      {" An  Binh", "Ket qua KAV III: &nbsp;An&nbsp; Binh"},
      {"", "Ket qua KAV III"},
      {"   ", "Ket qua KAV III"},
      {"~~", "Ket qua KAV III"},
  };
  for (const Case& c : cases) {
    AnswerSheet sheet;
    sheet.introAnswers[0] = c.name;
    EXPECT_EQ(between(htmlReport(computeResults(sheet), sheet, Edition::Ascii), "<title>", "</title>"), c.title)
        << c.name;
  }
}

}  // namespace
}  // namespace kav3
