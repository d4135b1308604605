/*
 * Builds a single HTML page about a run of questionnaire results: counts and arrivals, the
 * cohort's distributions and guesses, the quality of the scales, and an index linking to the
 * reports. describeResult reduces an answer sheet and its figures to the entry that the counts and
 * the index read. overviewPage then has a Page append its sections in order to one string, which
 * is handed out at the end. Text from outside passes through esc before it enters the markup,
 * while helpers such as contentHtml and dateShown return finished markup that must not be escaped
 * again.
 */
#include "publisher/overview.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>
#include <string_view>
#include <tuple>

#include "common/format.h"
#include "common/utf8.h"
#include "content/content.h"
#include "publisher/overview_messages.h"
#include "publisher/report_names.h"
#include "report/scoring.h"
#include "writer/writer.h"

namespace kav3 {
namespace {

namespace text = overview_text;

// Ray colours as the report's text shows them: at least 4.5:1 on white,
// which bars need only 3:1 of.
constexpr std::array<std::string_view, 8> kRayColours = {"#1b1b1b", "#db0000", "#191970", "#008000",
                                                         "#707000", "#ad5700", "#c4009f", "#9900cc"};

// The class names are the ones Page writes, so a rename has to be made in both places. Exact
// colour adjustment matters in print: the arrival bars are nothing but a background colour, which
// browsers may otherwise leave out. The narrow-screen rules of the index are in indexStyle,
// because they contain labels in the page's edition.
constexpr std::string_view kStyle = R"css(
:root {
  --text: system-ui, -apple-system, "Segoe UI", Roboto, "Noto Sans", "Helvetica Neue", Arial, Times, serif;
  -webkit-text-size-adjust: 100%;
  text-size-adjust: 100%;
  -webkit-print-color-adjust: exact;
  print-color-adjust: exact;
}
body {
  max-width: 64rem;
  margin: 0 auto;
  padding: 1.25rem 1rem 3rem;
  background: #fff;
  color: #1b1b1b;
  font: 1rem/1.5 var(--text);
}
h1 { font-size: 1.4rem; line-height: 1.3; margin: 0.5rem 0 1rem; }
h2 { font-size: 1.2rem; margin: 2.25rem 0 0.75rem; padding-top: 1rem; border-top: 1px solid #d4d4d4; }
h3 { font-size: 1rem; margin: 1.5rem 0 0.5rem; }
h2, h3 { break-after: avoid; }
p { max-width: 45em; margin: 0.5rem 0; }
a { color: #0b57d0; }
nav ul { padding-left: 1.4rem; margin: 0; }
table { border-collapse: collapse; margin: 0.5rem 0 1rem; }
caption { text-align: left; font-weight: bold; padding: 0.25rem 0; }
th, td { padding: 0.2rem 0.6rem 0.2rem 0; border-bottom: 1px solid #d4d4d4; text-align: left; vertical-align: top; }
th { font-weight: 600; }
.n { text-align: right; }
/* Numbers, dates and figures never break across lines. */
.n, .nb, time { white-space: nowrap; font-variant-numeric: tabular-nums; }
/* A wide table scrolls on its own on a narrow screen, never the page. */
.scroll { overflow-x: auto; max-width: 100%; }
.rays { display: grid; grid-template-columns: repeat(auto-fill, minmax(18rem, 1fr)); gap: 0 1.5rem; }
figure { margin: 0 0 1rem; break-inside: avoid; }
figure h3 { margin-top: 0.75rem; }
.charts { display: flex; gap: 1rem; }
.charts > div { flex: 1; }
.charts svg { display: block; width: 100%; height: 3rem; }
.index td:first-child { min-width: 12em; }
.bar { display: inline-block; height: 0.8rem; background: #0b57d0; vertical-align: middle; }
.muted { color: #595959; }
@media print {
  body { max-width: none; padding: 0; }
  .scroll { overflow: visible; }
  tr, figure { break-inside: avoid; }
  a { color: inherit; }
}
)css";

// Any text as page text: names, paths and senders come from outside, so a
// control character or an ill-formed byte is made inert first.
std::string esc(std::string_view s) { return htmlEscaped(utf8::makeInert(s)); }

// Content text (with its bold and italic marks) as HTML.
std::string contentHtml(const Text& t, Edition edition) {
  // The writer's output is already HTML, with tags for the bold and italic marks. Passing it
  // through esc would show those tags as text.
  std::ostringstream out;
  makeWriter(OutputFormat::Html, out, edition)->writeText(t(edition));
  return out.str();
}

std::string twoDecimals(double v) { return strprintf("%.2f", v); }
std::string percentShown(double v) { return twoDecimals(v) + "%"; }
// The factor 100.0 comes first so that the division is not done in integers: 1 of 3 gives
// "33.33%". An empty group shows "-" rather than dividing by zero.
std::string share(int part, int whole) { return whole > 0 ? percentShown(100.0 * part / whole) : "-"; }

// A report file's name in a link: every byte but letters, digits and
// "-._~" percent-encoded, so that a space or a "#" in a name cannot change
// where it leads.
std::string href(std::string_view name) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    // A plain char may be signed, and shifting a negative value would index outside kHex. As
    // unsigned, the byte 0xE1 splits into 14 and 1 and gives "%E1".
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      out.append("%").append(1, kHex[b >> 4]).append(1, kHex[b & 0xf]);
    }
  }
  return out;
}

std::string rayName(int ray, Edition edition) { return text::kRay(edition) + " " + std::to_string(ray); }

std::string scaleName(const ScaleId& id, Edition edition) {
  std::string name = rayName(id.ray, edition);
  // A negative variant marks a scale that is not divided into types, so only the ray is named.
  // Zero is type A and anything above it type B.
  if (id.variant >= 0) name += " " + text::kType(edition) + " " + (id.variant == 0 ? "A" : "B");
  return name;
}

std::string inputShown(std::string_view input, int message, Edition edition) {
  std::string s(input);
  // The bracket closed here is not opened in this function, so the lead text has to bring the
  // opening one. A message number of zero or less leaves the input's name alone.
  if (message > 0) s += text::kMessageLead(edition) + std::to_string(message) + ")";
  return s;
}

std::string dateShown(std::string_view iso) {
  if (iso.empty()) return "-";
  // "2026-12-15T03:00:00Z" shown as "2026-12-15 03:00".
  std::string shown(iso.substr(0, 16));
  // A bare date has ten characters and thus nothing at index 10, hence the test. The datetime
  // attribute keeps the full value, with the seconds and zone that the shown text drops.
  if (shown.size() > 10) shown[10] = ' ';
  return R"(<time datetime=")" + esc(iso) + R"(">)" + esc(shown) + "</time>";
}

class Page {
 public:
  // Keeps a reference to the run, so the run must outlive the page.
  Page(const OverviewRun& run, Edition edition) : run_(run), e_(edition) {}

  std::string write() {
    const std::string title = text::kTitle(e_);
    out_ += "<!DOCTYPE html>\n<html lang=\"vi\"><head><meta charset=\"utf-8\">\n";
    out_ += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    out_ += esc(title) + "</title>\n<style>" + std::string(kStyle) + indexStyle() + "</style>\n</head><body><main>\n";
    out_ += "<h1>" + esc(title) + "</h1>\n<nav><ul>";
    // The ids must match those the section methods pass to heading(), or the links lead nowhere.
    // Within this loop `heading` is the text of the pair and hides the method of that name.
    for (const auto& [id, heading] : {std::pair{"lan-doc", &text::kRunHeading},
                                      {"ca-nhom", &text::kCohortHeading},
                                      {"chat-luong", &text::kQualityHeading},
                                      {"danh-sach", &text::kIndexHeading}}) {
      out_ += R"(<li><a href="#)" + std::string(id) + R"(">)" + esc((*heading)(e_)) + "</a></li>";
    }
    out_ += "</ul></nav>\n";
    runSection();
    cohortSection();
    qualitySection();
    indexSection();
    out_ += "</main></body></html>\n";
    // A member is not moved by a plain return, so the move is spelled out to save a copy of the
    // whole page. It also means write() can be called only once on a Page.
    return std::move(out_);
  }

 private:
  // On a narrow screen each result of the index is a block of its own, its
  // figures named by the column they stand in.
  std::string indexStyle() const {
    std::string css = "@media (max-width: 40rem) {\n  .index thead { display: none; }\n";
    css += "  .index, .index tbody, .index tr, .index td { display: block; }\n";
    css += "  .index tr { padding: 0.4rem 0; border-bottom: 1px solid #d4d4d4; }\n";
    css += "  .index td { border: 0; padding: 0; }\n  .index td:empty { display: none; }\n";
    // Counting starts at 2 because the name in the first column needs no label. The list below
    // must keep the order of the columns in indexSection, or a figure gets the wrong name on a
    // narrow screen.
    int column = 2;
    for (const Text* label :
         {&text::kDate, &text::kAnswered, &text::kStrongest, &text::kGuesses, &text::kDuplicate, &text::kReport}) {
      // The label goes unescaped into a quoted CSS string, so it must contain no double quote or
      // backslash. It is joined on after formatting, which leaves a percent sign in it harmless.
      css += strprintf(R"(  .index td:nth-child(%d)::before { content: ")", column++) + (*label)(e_) + ": \"; }\n";
    }
    return css + "}\n";
  }

  void heading(int level, const Text& t, std::string_view id = {}) {
    out_ += "<h" + std::to_string(level);
    if (!id.empty()) out_.append(R"( id=")").append(id).append(R"(")");
    out_ += ">" + esc(t(e_)) + "</h" + std::to_string(level) + ">\n";
  }
  void paragraph(const Text& t, std::string_view cls = {}) {
    out_ += cls.empty() ? "<p>" : R"(<p class=")" + std::string(cls) + R"(">)";
    out_ += esc(t(e_)) + "</p>\n";
  }
  // A table that scrolls on its own where the screen is too narrow.
  void beginTable(const std::string& label, std::string_view cls = {}) {
    // Opens the scrolling box and the table but no table body: the caller goes on with headerRow
    // or a head of its own that ends by opening tbody. The tabindex lets a keyboard user focus the
    // box and scroll it.
    out_ += R"(<div class="scroll" role="region" tabindex="0" aria-label=")" + esc(label) + R"("><table)";
    if (!cls.empty()) out_.append(R"( class=")").append(cls).append(R"(")");
    out_ += ">";
  }
  // Closes the body, the table and the box of beginTable, in that order. Tables written without
  // beginTable, such as the facts of the run, end themselves, since they have no box to close.
  void endTable() { out_ += "</tbody></table></div>\n"; }
  // Columns from index `numericFrom` on are aligned right. Callers with text columns only pass 9,
  // which is beyond their last column, so none of their headings is.
  void headerRow(std::initializer_list<std::string> cells, std::size_t numericFrom = 1) {
    out_ += "<thead><tr>";
    std::size_t i = 0;
    for (const std::string& c : cells) {
      out_ += i++ >= numericFrom ? R"(<th scope="col" class="n">)" : R"(<th scope="col">)";
      out_ += esc(c) + "</th>";
    }
    out_ += "</tr></thead><tbody>\n";
  }
  // Takes finished markup and does not escape it, because guesses() passes bold tags. A caller
  // with text from outside would have to escape it first.
  void numberCell(const std::string& v) { out_ += R"(<td class="n">)" + v + "</td>"; }
  void numberCell(int v) { numberCell(std::to_string(v)); }

  void runSection() {
    heading(2, text::kRunHeading, "lan-doc");
    const auto& entries = run_.entries;
    const int complete =
        static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& x) { return x.complete; }));
    const int duplicates = static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const auto& x) { return !x.duplicateOf.empty(); }));
    out_ += "<table><tbody>\n";
    const auto fact = [&](const Text& label, int value) {
      out_ += R"(<tr><th scope="row">)" + esc(label(e_)) + "</th>";
      numberCell(value);
      out_ += "</tr>\n";
    };
    fact(text::kInputs, run_.inputs);
    fact(text::kResults, static_cast<int>(entries.size()));
    fact(text::kComplete, complete);
    // Taken as the remainder, so complete and incomplete results add up to the number of results.
    fact(text::kIncomplete, static_cast<int>(entries.size()) - complete);
    fact(text::kDuplicates, duplicates);
    fact(text::kRefused, static_cast<int>(run_.refusals.size()));
    out_ += "</tbody></table>\n";

    // Arrivals per day, by the mails' dates.
    std::map<std::string, int> days;
    int undated = 0;
    // Ten characters are a whole day such as "2026-12-15"; anything shorter counts as undated.
    // Written year first, the days sort by time in the map without being parsed. Refused mails
    // count as arrivals too, so the total exceeds the number of results by the refusals.
    const auto arrive = [&](const std::string& date) {
      if (date.size() >= 10) {
        ++days[date.substr(0, 10)];
      } else {
        ++undated;
      }
    };
    for (const OverviewEntry& x : entries) arrive(x.date);
    for (const OverviewRefusal& r : run_.refusals) arrive(r.date);
    heading(3, text::kArrivalsHeading);
    // Starting from the undated count puts that row on the same scale as the days. A row is drawn
    // only for a count of at least one, so the division by `most` never meets zero, even for an
    // empty run.
    int most = undated;
    for (const auto& [day, n] : days) most = std::max(most, n);
    beginTable(text::kArrivalsHeading(e_));
    headerRow({text::kDay(e_), text::kArrivals(e_), ""});
    // The label is inserted as markup, so callers escape it themselves. The busiest row gets a bar
    // of 12em, and a day with 3 arrivals against 6 gets 6.0em.
    const auto dayRow = [&](const std::string& label, int n) {
      out_ += "<tr><td>" + label + "</td>";
      numberCell(n);
      out_ += strprintf("<td><span class=\"bar\" style=\"width:%.1fem\"></span></td></tr>\n", 12.0 * n / most);
    };
    for (const auto& [day, n] : days) dayRow(R"(<span class="nb">)" + esc(day) + "</span>", n);
    if (undated > 0) dayRow(esc(text::kNoDate(e_)), undated);
    endTable();

    // The refusals come last in this section, so returning here skips nothing but their table.
    // Anything added for every run belongs above this line.
    if (run_.refusals.empty()) return;
    heading(3, text::kRefusalsHeading);
    beginTable(text::kRefusalsHeading(e_));
    headerRow({text::kInput(e_), text::kSender(e_), text::kDate(e_), text::kReason(e_)}, 9);
    for (const OverviewRefusal& r : run_.refusals) {
      out_ += "<tr><td>" + esc(inputShown(r.input, r.message, e_)) + "</td><td>" +
              (r.sender.empty() ? "-" : esc(r.sender)) + "</td><td>" + dateShown(r.date) + "</td><td>" + esc(r.reason) +
              "</td></tr>\n";
    }
    endTable();
  }

  // A histogram of one percentage, drawn small, its counts in its text
  // alternative and in the table beside it.
  void histogram(const Distribution& d, int ray, const Text& time) {
    const std::string label = rayName(ray, e_) + ", " + time(e_);
    std::string alt = label + ": " + text::kHistogramLead(e_);
    // Spells out the bins for readers who cannot see the drawing. A comma sets the first one off
    // from the lead and semicolons separate the rest, as in ", 0-10: 3; 10-20: 5".
    for (int b = 0; b < kHistogramBins; ++b) {
      alt += strprintf("%s %d-%d: %d", b == 0 ? "," : ";", 10 * b, 10 * (b + 1), d.histogram[b]);
    }
    // Each chart is scaled to its own fullest bin, so heights compare within a chart but not
    // between two charts. The floor of 1 keeps the divisor above zero for a distribution without
    // data.
    const int most = std::max(1, *std::max_element(d.histogram.begin(), d.histogram.end()));
    // The svg refers to its title by this id, which must therefore be unique in the page. Ray 3
    // gets "h3p" for the present and "h3q" for the past; the time is recognised by comparing its
    // text.
    const std::string id = strprintf("h%d%c", ray, time.diacritics() == text::kPresent.diacritics() ? 'p' : 'q');
    out_ += R"(<div><svg viewBox="0 0 100 40" preserveAspectRatio="none" role="img" aria-labelledby=")" + id +
            R"("><title id=")" + id + R"(">)" + esc(alt) + "</title>";
    for (int b = 0; b < kHistogramBins; ++b) {
      if (d.histogram[b] == 0) continue;
      // The fullest bin takes 38 of the 40 units, leaving a little room at the top. With 2 against
      // a fullest bin of 4 the height is 19, and as SVG counts downwards the bar starts at y = 21
      // to end at the bottom.
      const double h = 38.0 * d.histogram[b] / most;
      // Bars lie 10 units apart and are 9 wide, so a gap of 1 remains. The colour is copied to a
      // string because %s needs a terminated one, which a string_view does not promise; the copy
      // lives until the call is done.
      out_ += strprintf(R"(<rect x="%d.5" y="%.2f" width="9" height="%.2f" fill="%s"/>)", 10 * b, 40 - h, h,
                        std::string(kRayColours[ray]).c_str());
    }
    out_ += R"(<rect x="0" y="39.5" width="100" height="0.5" fill="#595959"/></svg>)" + esc(time(e_)) + "</div>";
  }

  void cohortSection() {
    const Cohort& c = run_.cohort;
    heading(2, text::kCohortHeading, "ca-nhom");
    paragraph(text::kCohortNote);
    heading(3, text::kDistributionsHeading);
    out_ += "<div class=\"rays\">\n";
    // Rays are numbered from 1, so index 0 of these arrays is passed over. The first index of
    // `percents` is the time, 0 for the present and 1 for the past.
    for (int ray = 1; ray <= 7; ++ray) {
      out_ +=
          R"(<figure><h3 style="color:)" + std::string(kRayColours[ray]) + R"(">)" + esc(rayName(ray, e_)) + "</h3>";
      out_ += R"(<div class="charts">)";
      histogram(c.percents[0][ray], ray, text::kPresent);
      histogram(c.percents[1][ray], ray, text::kPast);
      out_ += "</div><table>";
      headerRow({"", text::kPresent(e_), text::kPast(e_)});
      // `value` turns one distribution into its cell text and is applied to the present and then
      // the past, which keeps the order of the header. Figures that do not exist show as "-"
      // instead of a misleading zero.
      const auto row = [&](const std::string& label, const auto& value) {
        out_ += R"(<tr><th scope="row">)" + esc(label) + "</th>";
        for (int t = 0; t < 2; ++t) numberCell(value(c.percents[t][ray]));
        out_ += "</tr>";
      };
      row("n", [](const Distribution& d) { return std::to_string(d.n); });
      row(text::kMean(e_), [](const Distribution& d) { return d.n > 0 ? percentShown(d.mean) : "-"; });
      row(text::kSd(e_), [](const Distribution& d) { return d.sd ? twoDecimals(*d.sd) : "-"; });
      row(text::kMedian(e_), [](const Distribution& d) { return d.n > 0 ? percentShown(d.median) : "-"; });
      // A rise gets an explicit plus sign, while a fall brings its own minus from the formatting.
      // A ray without a mean change shows "-".
      out_ += "</tbody></table><p>" + esc(text::kChange(e_)) + R"(: <span class="nb">)" +
              (c.meanChange[ray] ? (*c.meanChange[ray] > 0 ? "+" : "") + twoDecimals(*c.meanChange[ray]) : "-") +
              "</span></p></figure>\n";
    }
    out_ += "</div>\n";
    for (int t = 0; t < 2; ++t) {
      const std::string label = text::kBins(e_) + ", " + (t == 0 ? text::kPresent : text::kPast)(e_);
      beginTable(label);
      out_ += "<caption>" + esc(label) + "</caption>";
      // This head is written by hand because headerRow takes a list fixed in the code, while these
      // columns come from a loop. It must therefore open tbody itself, which endTable closes.
      out_ += R"(<thead><tr><th scope="col">)" + esc(text::kRay(e_)) + "</th>";
      for (int b = 0; b < kHistogramBins; ++b)
        out_ += strprintf(R"(<th scope="col" class="n">%d-%d</th>)", 10 * b, 10 * (b + 1));
      out_ += "</tr></thead><tbody>\n";
      for (int ray = 1; ray <= 7; ++ray) {
        out_ += R"(<tr><th scope="row" class="nb">)" + esc(rayName(ray, e_)) + "</th>";
        for (int count : c.percents[t][ray].histogram) numberCell(count);
        out_ += "</tr>\n";
      }
      endTable();
    }

    heading(3, text::kStrongestHeading);
    paragraph(text::kStrongestNote);
    beginTable(text::kStrongestHeading(e_));
    headerRow({text::kRay(e_), text::kPeople(e_), text::kShare(e_)});
    for (int ray = 1; ray <= 7; ++ray) {
      out_ += R"(<tr><td class="nb">)" + esc(rayName(ray, e_)) + "</td>";
      numberCell(c.strongest[ray]);
      numberCell(share(c.strongest[ray], c.results));
      out_ += "</tr>\n";
    }
    // Index 0 counts the results without a strongest ray. The row appears only when there are
    // some, with its share taken of the same total as the rows above.
    if (c.strongest[0] > 0) {
      out_ += "<tr><td>" + esc(text::kNoStrongest(e_)) + "</td>";
      numberCell(c.strongest[0]);
      numberCell(share(c.strongest[0], c.results));
      out_ += "</tr>\n";
    }
    endTable();

    guesses(c);
    firstRanks(c);
  }

  void guesses(const Cohort& c) {
    heading(3, text::kGuessHeading);
    paragraph(text::kGuessNote);
    beginTable(text::kGuessHeading(e_));
    headerRow({text::kQuestion(e_), text::kBoth(e_), text::kHits(e_), text::kShare(e_), text::kChance(e_)});
    // `q` is the position in the list of guess questions and also the index into c.guesses. The
    // introduction's own label is found through kRayGuessIntros[q], so the two indexes must not be
    // exchanged.
    for (std::size_t q = 0; q < kRayGuessIntros.size(); ++q) {
      const GuessTable& g = c.guesses[q];
      out_ += "<tr><td>" + esc(introLabels[kRayGuessIntros[q]](e_)) + "</td>";
      numberCell(g.n);
      numberCell(g.hits);
      numberCell(share(g.hits, g.n));
      // The hits that blind guessing among seven rays would bring: 21 people give 3.00. It is a
      // count, to be read against the hits and not against the share.
      numberCell(g.n > 0 ? twoDecimals(g.n / 7.0) : "-");
      out_ += "</tr>\n";
    }
    endTable();
    for (std::size_t q = 0; q < kRayGuessIntros.size(); ++q) {
      const GuessTable& g = c.guesses[q];
      // A question nobody can be counted for keeps its row in the summary above but gets no cross
      // table, which would hold only zeros.
      if (g.n == 0) continue;
      const std::string label = text::kGuessTableLead(e_) + introLabels[kRayGuessIntros[q]](e_);
      beginTable(label);
      out_ += "<caption>" + esc(label) + R"(</caption><thead><tr><th scope="col">)" + esc(text::kGuessed(e_)) + "</th>";
      for (int m = 1; m <= 7; ++m) out_ += R"(<th scope="col" class="n">)" + esc(rayName(m, e_)) + "</th>";
      out_ += "</tr></thead><tbody>\n";
      for (int guessed = 1; guessed <= 7; ++guessed) {
        out_ += R"(<tr><th scope="row" class="nb">)" + esc(rayName(guessed, e_)) + "</th>";
        for (int m = 1; m <= 7; ++m) {
          const int n = g.counts[guessed][m];
          // Rows are the guessed ray and columns the ray it is set against, so the diagonal holds
          // the guesses that agree and is made bold.
          numberCell(guessed == m ? "<b>" + std::to_string(n) + "</b>" : std::to_string(n));
        }
        out_ += "</tr>\n";
      }
      endTable();
    }
  }

  template <std::size_t N, std::size_t M>
  void firstTable(const Text& title, const std::array<RankedItem, N>& items,
                  const std::array<std::array<int, 2>, M>& counts) {
    beginTable(title(e_));
    headerRow({title(e_), text::kPresent(e_), text::kPast(e_)});
    // Counts are numbered from 1 like the items people see, while `items` starts at 0, hence
    // items[i - 1]. `M` may be at most N + 1, or the last rows would read past the items.
    for (std::size_t i = 1; i < M; ++i) {
      // An item is left out only when both times are zero; with a count in one of them, the other
      // shows its 0.
      if (counts[i][0] == 0 && counts[i][1] == 0) continue;
      out_ += strprintf(R"(<tr><td><span class="nb">#%d (%s):</span> )", static_cast<int>(i),
                        rayName(items[i - 1].ray, e_).c_str()) +
              contentHtml(items[i - 1].text, e_) + "</td>";
      numberCell(counts[i][0]);
      numberCell(counts[i][1]);
      out_ += "</tr>\n";
    }
    endTable();
  }

  void firstRanks(const Cohort& c) {
    heading(3, text::kFirstHeading);
    paragraph(text::kFirstNote);
    firstTable(text::kAspiration, aspirations, c.firstAspiration);
    firstTable(text::kTrait, traits, c.firstTrait);
  }

  void qualitySection() {
    const Cohort& c = run_.cohort;
    heading(2, text::kQualityHeading, "chat-luong");
    paragraph(text::kAlphaSentence);
    paragraph(text::kScalesNote);
    beginTable(text::kQualityHeading(e_));
    headerRow({text::kScale(e_), text::kItems(e_), "n", text::kAlpha(e_)});
    for (const ScaleQuality& s : c.scales) {
      out_ += R"(<tr><td class="nb">)" + esc(scaleName(s.id, e_)) + "</td>";
      numberCell(static_cast<int>(s.statements.size()));
      numberCell(s.n);
      if (s.alpha) {
        numberCell(twoDecimals(*s.alpha));
      } else {
        // A missing alpha has its reason chosen by the size of the cohort: below the minimum there
        // are too few complete results, otherwise the answers do not vary.
        out_ += R"(<td class="muted">)" +
                esc((c.complete < kMinCompleteForQuality ? text::kTooFew : text::kNoVariance)(e_)) + "</td>";
      }
      out_ += "</tr>\n";
    }
    endTable();
    // Returning early keeps the heading and gives the reason under it. It also guards the end of
    // this method, which reads c.oneAnswer and c.onlyEnds without testing them, so the cohort must
    // have both set once `complete` reaches the minimum.
    if (c.complete < kMinCompleteForQuality) {
      heading(3, text::kCarelessHeading);
      paragraph(text::kTooFew, "muted");
      return;
    }

    heading(3, text::kLowHeading);
    paragraph(text::kLowNote);
    // The table is opened at the first low item, so that a cohort without any gets a sentence
    // instead of an empty table. The same flag later decides whether there is a table to close.
    bool any = false;
    for (const ScaleQuality& s : c.scales) {
      for (const ItemRest& r : s.itemRest) {
        // Items without a correlation are passed over, not treated as low. Negative values are
        // listed, as is 0.05, but exactly 0.1 is not.
        if (!r.correlation || *r.correlation >= 0.1) continue;
        if (!any) {
          beginTable(text::kLowHeading(e_));
          headerRow({text::kStatement(e_), text::kScale(e_), text::kCorrelation(e_)}, 2);
          any = true;
        }
        // Statement numbers start at 1 and the array at 0, hence the subtraction.
        out_ += strprintf(R"(<tr><td><span class="nb">#%d:</span> )", r.statement) +
                contentHtml(statements[r.statement - 1].text, e_) + R"(</td><td class="nb">)" +
                esc(scaleName(s.id, e_)) + "</td>";
        numberCell(twoDecimals(*r.correlation));
        out_ += "</tr>\n";
      }
    }
    if (any) {
      endTable();
    } else {
      paragraph(text::kNoLow);
    }

    heading(3, text::kAllItemsHeading);
    beginTable(text::kAllItemsHeading(e_));
    headerRow({text::kScale(e_), text::kCorrelation(e_)}, 9);
    for (const ScaleQuality& s : c.scales) {
      out_ += R"(<tr><td class="nb">)" + esc(scaleName(s.id, e_)) + "</td><td>";
      for (const ItemRest& r : s.itemRest) {
        // The items of a scale share one cell. A span keeps a number with its figure, and the
        // blank after it is where the line may break.
        out_ += strprintf(R"(<span class="nb">#%d: %s</span> )", r.statement,
                          r.correlation ? twoDecimals(*r.correlation).c_str() : "-");
      }
      out_ += "</td></tr>\n";
    }
    endTable();

    heading(3, text::kCarelessHeading);
    paragraph(text::kCarelessNote);
    beginTable(text::kCarelessHeading(e_));
    headerRow({"", text::kPeople(e_), text::kShare(e_)});
    for (const auto& [label, count] : {std::pair{&text::kOneAnswer, *c.oneAnswer}, {&text::kOnlyEnds, *c.onlyEnds}}) {
      out_ += "<tr><td>" + esc((*label)(e_)) + "</td>";
      numberCell(count);
      numberCell(share(count, c.complete));
      out_ += "</tr>\n";
    }
    endTable();
  }

  void indexSection() {
    heading(2, text::kIndexHeading, "danh-sach");
    paragraph(text::kGuessesNote);
    // By name as a person reads it (without marks or case), then by date.
    std::vector<std::size_t> order(run_.entries.size());
    // `order` holds positions in run_.entries, which is const and stays as it is; only the
    // positions are sorted.
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::string> keys;
    keys.reserve(order.size());
    for (const OverviewEntry& x : run_.entries) {
      std::string key = asciiName(x.name);
      // Lowers ASCII letters by hand, so the order does not depend on the locale of the machine.
      // keys[i] belongs to entries[i] and is made once, not at each comparison.
      std::transform(key.begin(), key.end(), key.begin(),
                     [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; });
      keys.push_back(std::move(key));
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      const OverviewEntry& x = run_.entries[a];
      const OverviewEntry& y = run_.entries[b];
      // The name itself breaks ties between equal keys, so "AN" and "an" have a fixed order, then
      // the date and the report do. Entries equal in all four keep the order of the run, as the
      // sort is stable.
      return std::tie(keys[a], x.name, x.date, x.report) < std::tie(keys[b], y.name, y.date, y.report);
    });
    beginTable(text::kIndexHeading(e_), "index");
    headerRow({text::kName(e_), text::kDate(e_), text::kAnswered(e_), text::kStrongest(e_), text::kGuesses(e_),
               text::kDuplicate(e_), text::kReport(e_)},
              9);
    for (std::size_t i : order) indexRow(run_.entries[i]);
    endTable();
  }

  void indexRow(const OverviewEntry& x) {
    const std::string name = esc(x.name.empty() ? text::kNoName(e_) : x.name);
    out_ += "<tr><td>";
    // Without a report there is no file to link to, so the name stands alone. It is already
    // escaped at this point, while the link's target is percent-encoded by href instead.
    out_ += x.report.empty() ? name : R"(<a href=")" + href(x.report + ".htm") + R"(">)" + name + "</a>";
    out_ += "</td><td>" + dateShown(x.date) + "</td><td>";
    if (x.complete) {
      out_ += esc(text::kComplete(e_));
    } else {
      // The gap's index counts from 0 and is shown from 1, so index 0 reads as the first question
      // of its part. This text is reached only for incomplete results, so the gap of a complete
      // one is never shown.
      out_ += esc(text::kIncomplete(e_)) + ": " +
              esc(fill(text::kStoppedAt(e_), {std::to_string(x.firstGap.part), std::to_string(x.firstGap.index + 1),
                                              std::to_string(x.answered)}));
    }
    out_ += R"(</td><td class="nb">)";
    out_ += x.strongestRay == 0 ? esc(text::kNoStrongest(e_))
                                : esc(rayName(x.strongestRay, e_)) + ": " + percentText(x.strongestPercent) + "%";
    out_ += R"(</td><td class="nb">)";
    for (std::size_t q = 0; q < x.guesses.size(); ++q) {
      // A guess of 0 means none was recognised and shows as "-", which keeps the later ones in
      // place: 3, 0 and 5 read "3 - 5".
      out_ += (q ? " " : "") + (x.guesses[q] == 0 ? std::string("-") : std::to_string(x.guesses[q]));
    }
    out_ += "</td><td>";
    // A result that is no duplicate leaves this cell truly empty, without even a blank. The
    // td:empty rule in indexStyle relies on that to hide the cell and its label on a narrow
    // screen.
    if (!x.duplicateOf.empty()) {
      out_ += esc(text::kDuplicateOf(e_)) + R"(<a href=")" + href(x.duplicateOf + ".htm") + R"(">)" +
              esc(x.duplicateOf) + "</a>";
    }
    out_ += "</td><td>";
    if (!x.report.empty()) out_ += R"(<a href=")" + href(x.report + ".txt") + R"(">txt</a>)";
    out_ += "</td></tr>\n";
  }

  const OverviewRun& run_;
  Edition e_;
  std::string out_;
};

}  // namespace

// Fills only what follows from the answers and figures. The date, report name and duplicate mark
// of the entry are left untouched, so the caller has to supply them.
void describeResult(OverviewEntry& entry, const AnswerSheet& sheet, const Figures& figures) {
  entry.name = sheet.introAnswers[0];
  entry.complete = figures.complete;
  findFirstUnanswered(sheet, entry.firstGap);
  entry.answered = figures.answered[0] + figures.answered[1];
  entry.strongestRay = strongestRay(figures, Time::Present);
  entry.strongestPercent =
      entry.strongestRay == 0
          ? 0.0f
          : figures.row(ChartFamily::General, ChartView::Present, entry.strongestRay, 0, Time::Present).percent;
  for (std::size_t q = 0; q < kRayGuessIntros.size(); ++q) {
    // An answer that names no ray is stored as 0, the value indexRow turns into "-". The positions
    // follow kRayGuessIntros, as they do in the cohort's guess tables.
    entry.guesses[q] = guessedRay(sheet.introAnswers[kRayGuessIntros[q]]).value_or(0);
  }
}

// The Page is a temporary used for this one call, so its reference to `run` cannot outlast the
// argument. The returned string owns its text.
std::string overviewPage(const OverviewRun& run, Edition edition) { return Page(run, edition).write(); }

}  // namespace kav3
