#include "publisher/results_tool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "common/utf8.h"
#include "content/content.h"
#include "content/sheet.h"
#include "platform/temporary_names.h"
#include "publisher/codebook.h"
#include "publisher/columns.h"
#include "publisher/input.h"
#include "publisher/mail_identity.h"
#include "publisher/messages.h"
#include "publisher/overview.h"
#include "publisher/report_names.h"
#include "publisher/scores.h"
#include "publisher/table_sav.h"
#include "publisher/table_xlsx.h"
#include "report/deliver.h"
#include "report/documents.h"
#include "report/scoring.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

namespace text = results_text;

// Inputs are read in pieces of this size: an mbox of any length costs no
// more memory than a piece and its largest message.
constexpr std::size_t kInputPiece = std::size_t{1} << 20;
// The longest a character of a mail body takes, percent-encoded: a body
// that kav3 had to shorten stops within this of its capacity.
constexpr std::size_t kLongestEncodedCharacter = 12;

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

enum class Command { Report, Scores, Codebook };

struct Options {
  Command command = Command::Report;
  std::string outputDir;   // report: empty for the current directory
  std::string outputFile;  // scores: empty for standard output
  bool force = false;
  ScoresFormat format = ScoresFormat::Csv;
  // The inputs, as marks on the arguments: a batch of many thousand files
  // costs no copy of their names, which live as long as the run.
  std::span<const char* const> args;
  std::vector<bool> isInput;

  template <class F>
  void forEachInput(F&& f) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (isInput[i]) f(std::string_view(args[i]));
    }
  }
};

// Whether a report file holds `data`, with LF or with CR LF line ends (as
// written on Windows): the report is then the same.
bool sameReport(std::string_view file, std::string_view data) {
  std::size_t i = 0;
  for (char c : data) {
    if (c == '\n' && i < file.size() && file[i] == '\r') ++i;
    if (i >= file.size() || file[i] != c) return false;
    ++i;
  }
  return i == file.size();
}

struct Counts {
  int inputs = 0;      // inputs read
  int results = 0;     // results found in them
  int duplicates = 0;  // of those, results that repeat an earlier one
  int written = 0;     // report pairs written or completed
  int kept = 0;        // pairs left as they were: the same, or different and not forced
  int different = 0;   // of those, pairs that differ
  int refused = 0;     // inputs, messages and report pairs that gave nothing
};

// Whether kav3's mail body of these answers stops within a character of its
// capacity: then kav3 had to shorten the longest answers to fit them. Most
// bodies are far shorter, which a bound on their encoding tells at once: a
// byte of a loaded answer (inert, well-formed UTF-8) takes three characters
// at most.
bool fillsMailCapacity(const AnswerSheet& sheet) {
  std::size_t answerBytes = 0;
  for (const std::string& answer : sheet.introAnswers) answerBytes += answer.size();
  if (kMailFixedAtMost + 3 * answerBytes + kLongestEncodedCharacter <= kMailBodyCapacity) return false;
  bool shortened = false;
  return mailBody(sheet, shortened).size() + kLongestEncodedCharacter > kMailBodyCapacity || shortened;
}

// One line on stderr about an input (or a message in it).
void appendNote(std::string& out, std::string_view name, std::string_view reason) {
  out.append(text::kProgram).append(": ").append(shownOnTerminal(name)).append(": ");
  out.append(shownOnTerminal(reason)).append("\n");
}

// The reason a result gives no row, as shown.
std::string refusal(const FoundResult& found, Edition edition) {
  std::string reason;
  if (!found.unreadableCharset.empty()) {
    reason = std::string(text::kCharsetLead(edition)) + found.unreadableCharset;
  } else {
    switch (found.problem) {
      case LayoutProblem::Truncated:
        reason = text::kTruncated(edition);
        break;
      case LayoutProblem::IntroLines:
        reason = text::kIntroLines(edition);
        break;
      case LayoutProblem::Digits:
        reason = text::kDigits(edition);
        break;
      case LayoutProblem::Ranks:
        reason = text::kRanks(edition);
        break;
      case LayoutProblem::NoVersionLine:
        reason = text::kNoVersionLine(edition);
        break;
      case LayoutProblem::TwoResults:
        reason = text::kTwoResults(edition);
        break;
      case LayoutProblem::HtmlUnread:
        reason = text::kHtmlUnread(edition);
        break;
      case LayoutProblem::None:
        reason = found.kind == InputKind::Binary ? text::kBinary(edition) : text::kForeign(edition);
        break;
    }
  }
  if (found.cut) reason += text::kCutTail(edition);
  return reason;
}

// Loads the answers of the results found, one after another, into one
// sheet; what refuses a result or what the loader says about it becomes
// notes.
class ResultLoader {
 public:
  explicit ResultLoader(Edition edition) : edition_(edition) {}

  // Loads a usable result of the input `path`; otherwise appends why it
  // gives none to `notes` and returns false.
  bool load(const FoundResult& found, std::string_view path, std::string& notes) {
    // Made only for a note: most results have none.
    const auto label = [&] {
      std::string l(path);
      if (found.message != 0) {
        // Who sent it and when, which tell the publisher which mail it is.
        l.append(text::kMessageLead(edition_)).append(std::to_string(found.message));
        const std::string sender = senderAddress(found.from);
        if (!sender.empty()) l.append(text::kSenderLead(edition_)).append(sender);
        if (!found.date.empty()) l.append(text::kDateLead(edition_)).append(found.date);
        l += ')';
      }
      return l;
    };
    if (!found.usable()) {
      appendNote(notes, label(), refusal(found, edition_));
      return false;
    }
    const std::vector<LoadCorrection> corrections = loadSheet(found.layout, sheet_);
    if (!corrections.empty()) noteCorrections(corrections, label(), notes);
    return true;
  }

  const AnswerSheet& sheet() const { return sheet_; }

 private:
  // The first corrections one note each, then how many more there were.
  void noteCorrections(const std::vector<LoadCorrection>& corrections, const std::string& label,
                       std::string& notes) const {
    const std::size_t shown = std::min(corrections.size(), static_cast<std::size_t>(text::kLoaderLinesShown));
    for (std::size_t i = 0; i < shown; ++i) {
      std::string line = loadNotice(corrections[i], edition_);
      line.pop_back();  // the note ends the line itself
      appendNote(notes, label, line);
    }
    if (const std::size_t more = corrections.size() - shown; more > 0) {
      appendNote(notes, label,
                 std::string(text::kMoreLoaderLinesLead(edition_)) + std::to_string(more) +
                     std::string(text::kMoreLoaderLinesTail(edition_)));
    }
  }

  Edition edition_;
  AnswerSheet sheet_;  // reused: loadSheet overwrites every answer
};

class ResultsTool {
 public:
  ResultsTool(Platform& platform, std::ostream& out, std::ostream& err, Edition edition)
      : platform_(platform), out_(out), err_(err), edition_(edition), loader_(edition) {}

  int report(const Options& options);
  int scores(const Options& options);

 private:
  // Reads every result in one input, calling `use` with each result whose
  // answers are in loader_.sheet(); what gives none is noted and counted.
  template <class Use>
  void readInput(const std::string& path, Use&& use);
  // The reason an input could not be read.
  std::string readFailure(std::string_view path);
  // The sender, date, report name and the earlier result it repeats of the
  // result whose answers are in loader_.sheet(); recorded with seen().
  RunRecord identify(const std::string& path, const FoundResult& found);
  void seen(const RunRecord& record, const FoundResult& found);
  void writeReports(const Options& options, RunRecord& record);
  // Keeps what the overview page shows of a result (whose answers are in
  // loader_.sheet()) or of a refusal; only a report run has the page.
  void keep(RunRecord&& record);
  void writeOverview(const Options& options);
  void removeStaleTemporariesOf(std::span<const std::string> targets);
  bool isInput(const std::string& path);
  void summary(bool report);

  void note(std::string_view name, std::string_view reason) {
    std::string line;
    appendNote(line, name, reason);
    err_ << line;
  }
  void note(std::string_view name, const Text& reason) { note(name, reason(edition_)); }

  Platform& platform_;
  std::ostream& out_;
  std::ostream& err_;
  Edition edition_;
  ResultLoader loader_;
  Counts counts_;
  bool writeFailed_ = false;
  std::vector<FileIdentity> inputs_;        // every input that exists
  std::vector<FileIdentity> writtenByRun_;  // every report file this run wrote
  std::vector<StaleTemporary> stale_;       // left in the output directory by killed runs
  std::optional<ReportNames> names_;
  SeenResults seen_;
  std::uint64_t digest_ = 0;  // of the answers identify() saw last
  // What the overview page of a report run shows.
  bool overview_ = false;
  OverviewRun run_;
  CohortBuilder cohort_;
};

template <class Use>
void ResultsTool::readInput(const std::string& path, Use&& use) {
  InputReader reader([&](FoundResult&& found) {
    std::string notes;
    const bool loaded = loader_.load(found, path, notes);
    err_ << notes;
    if (!loaded) {
      ++counts_.refused;
      RunRecord record = identify(path, found);
      record.refused = true;
      record.reason = refusal(found, edition_);
      record.report.clear();
      keep(std::move(record));
      return;
    }
    ++counts_.results;
    use(found);
  });
  const bool read =
      platform_.readFileInPieces(path, kInputPiece, [&](std::string_view piece) { return reader.feed(piece); });
  if (!read) {
    const std::string reason = readFailure(path);
    note(path, reason);
    ++counts_.refused;
    keep({.input = path, .refused = true, .reason = reason});
    return;
  }
  ++counts_.inputs;
  reader.finish();
}

RunRecord ResultsTool::identify(const std::string& path, const FoundResult& found) {
  RunRecord record{.input = path, .message = found.message};
  record.sender = senderAddress(found.from);
  record.date = found.date;
  record.dateIso = isoDate(found.date).value_or("");
  if (!found.usable()) return record;
  const AnswerSheet& sheet = loader_.sheet();
  digest_ = answersDigest(sheet);
  if (const auto earlier = seen_.earlier(digest_, found.messageId)) {
    record.duplicateOf = *earlier;
    ++counts_.duplicates;
  } else {
    record.report = names_->next(path, found.message == 0, sheet.introAnswers[0], digest_);
  }
  return record;
}

void ResultsTool::seen(const RunRecord& record, const FoundResult& found) {
  seen_.add(digest_, found.messageId, record.duplicateOf.empty() ? record.report : record.duplicateOf);
}

std::string ResultsTool::readFailure(std::string_view path) {
  const std::string p(path);
  return (platform_.probeFile(p) != FileState::Missing ? text::kUnreadable : text::kNotFound)(edition_);
}

bool ResultsTool::isInput(const std::string& path) {
  const auto id = platform_.identifyFile(path);
  return id && std::any_of(inputs_.begin(), inputs_.end(), [&](const FileIdentity& in) { return sameFile(in, *id); });
}

int ResultsTool::report(const Options& options) {
  const std::string& dir = options.outputDir;
  if (!dir.empty() && !platform_.createDirectories(dir)) {
    note(dir, text::kCannotCreateDirectory);
    // Even a run that could read nothing ends with its summary line.
    summary(true);
    return 1;
  }
  // Temporaries left by a run that was killed; each is removed only when
  // this run writes the report it was meant for.
  stale_ = platform_.staleTemporaries(dir);
  // A report never replaces an input, not even with --force, whatever the
  // spelling of its path: inputs are known by their identity.
  std::vector<std::string_view> paths;
  options.forEachInput([&](std::string_view path) {
    paths.push_back(path);
    if (auto id = platform_.identifyFile(std::string(path))) inputs_.push_back(*id);
  });
  names_.emplace(paths);
  overview_ = true;
  options.forEachInput([&](std::string_view name) {
    const std::string path(name);
    readInput(path, [&](const FoundResult& found) {
      RunRecord record = identify(path, found);
      record.complete = computeFigures(loader_.sheet()).complete;
      // A result sent again gets no report of its own.
      if (record.duplicateOf.empty()) writeReports(options, record);
      seen(record, found);
      keep(std::move(record));
    });
  });
  writeOverview(options);
  summary(true);
  return counts_.refused > 0 || writeFailed_ ? 1 : 0;
}

void ResultsTool::keep(RunRecord&& record) {
  if (!overview_) return;
  if (record.refused) {
    run_.refusals.push_back({std::move(record.input), record.message, std::move(record.reason),
                             std::move(record.sender), std::move(record.dateIso)});
    return;
  }
  OverviewEntry& entry = run_.entries.emplace_back();
  const AnswerSheet& sheet = loader_.sheet();
  const Figures figures = computeFigures(sheet);
  describeResult(entry, sheet, figures);
  entry.input = std::move(record.input);
  entry.message = record.message;
  entry.sender = std::move(record.sender);
  entry.date = std::move(record.dateIso);
  entry.report = std::move(record.report);
  entry.duplicateOf = std::move(record.duplicateOf);
  // A result sent again counts once in the cohort.
  if (entry.duplicateOf.empty()) cohort_.add(sheet, figures);
}

// The overview page of the run beside its reports, replaced at every run.
void ResultsTool::writeOverview(const Options& options) {
  std::string path = options.outputDir;
  if (!path.empty() && kSeparators.find(path.back()) == std::string_view::npos) path += '/';
  path += std::string(kOverviewName) + ".htm";
  if (isInput(path)) {
    note(path, text::kOutputIsInput);
    writeFailed_ = true;
    return;
  }
  removeStaleTemporariesOf(std::span(&path, 1));
  run_.inputs = counts_.inputs;
  run_.cohort = cohort_.cohort();
  if (!platform_.writeFileAtomic(path, overviewPage(run_, edition_))) {
    note(path, text::kCannotWrite);
    writeFailed_ = true;
  }
}

void ResultsTool::writeReports(const Options& options, RunRecord& record) {
  std::string dir = options.outputDir;
  if (!dir.empty() && kSeparators.find(dir.back()) == std::string_view::npos) dir += '/';
  std::string& name = record.report;
  const auto pathsOf = [&](const std::string& n) {
    std::array<std::string, kReportFiles.size()> paths;
    for (std::size_t i = 0; i < paths.size(); ++i) paths[i] = dir + n + std::string(kReportFiles[i].suffix);
    return paths;
  };
  // A system that folds more case than the names do may find a file of
  // this run under another spelling.
  const auto ours = [&](const std::string& p) {
    const auto id = platform_.identifyFile(p);
    return id && std::any_of(writtenByRun_.begin(), writtenByRun_.end(),
                             [&](const FileIdentity& w) { return sameFile(w, *id); });
  };
  while (ours(pathsOf(name)[0]) || ours(pathsOf(name)[1])) name = names_->another(name);
  const auto targets = pathsOf(name);

  for (const std::string& target : targets) {
    if (isInput(target)) {
      note(target, text::kOutputIsInput);
      ++counts_.refused;
      record.refused = true;
      record.reason = target + ": " + text::kOutputIsInput(edition_);
      record.report.clear();
      return;
    }
  }
  removeStaleTemporariesOf(targets);
  const AnswerSheet& sheet = loader_.sheet();
  const Results results = computeResults(sheet);
  std::array<std::string, kReportFiles.size()> contents;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    contents[i] = reportDocument(kReportFiles[i].format, results, sheet, edition_);
  }
  // What stands there now: the same report, another file, or nothing.
  std::array<bool, kReportFiles.size()> same{};
  std::array<bool, kReportFiles.size()> present{};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    present[i] = platform_.probeFile(targets[i]) != FileState::Missing;
    if (!present[i]) continue;
    const auto held = platform_.readFile(targets[i], 2 * contents[i].size() + 1);
    same[i] = held && sameReport(*held, contents[i]);
  }
  // A report of other content is kept unless forced, even beside a file of
  // the pair that is the same: it may hold what the publisher changed.
  const bool differs = (present[0] && !same[0]) || (present[1] && !same[1]);
  if (differs && !options.force) {
    ++counts_.kept;
    ++counts_.different;
    return;
  }
  // What is missing (half a pair cut by a kill included) or forced.
  std::vector<FileContent> toWrite;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!same[i]) toWrite.push_back({targets[i], contents[i]});
  }
  if (toWrite.empty()) {
    ++counts_.kept;
    return;
  }
  if (!platform_.writeFilesAtomic(toWrite)) {
    for (const FileContent& f : toWrite) note(f.path, text::kCannotWrite);
    writeFailed_ = true;
    return;
  }
  for (const FileContent& f : toWrite) {
    if (auto id = platform_.identifyFile(f.path)) writtenByRun_.push_back(*id);
  }
  ++counts_.written;
}

void ResultsTool::removeStaleTemporariesOf(std::span<const std::string> targets) {
  std::erase_if(stale_, [&](const StaleTemporary& temp) {
    const bool mine = std::any_of(targets.begin(), targets.end(), [&](const std::string& target) {
      return namesFile(temp.fileName, target.substr(target.find_last_of(kSeparators) + 1));
    });
    // A temporary named on the command line is an input, never a leftover.
    if (mine && !isInput(temp.path)) platform_.removeFile(temp.path);
    return mine;
  });
}

int ResultsTool::scores(const Options& options) {
  // A table for a file is made in memory and replaces the file whole, with
  // the bytes standard output would get; the file is never one of the
  // inputs, however its path is spelled.
  const std::string& file = options.outputFile;
  std::ostringstream buffer;
  if (!file.empty()) {
    options.forEachInput([&](std::string_view path) {
      if (auto id = platform_.identifyFile(std::string(path))) inputs_.push_back(*id);
    });
    if (isInput(file)) {
      note(file, text::kOutputIsInput);
      ++counts_.refused;
      summary(false);
      return 1;
    }
  }
  const std::vector<Column>& columns = scoresTableColumns(edition_);
  const std::unique_ptr<TablePrinter> printer =
      makeScoresPrinter(options.format, file.empty() ? out_ : buffer, edition_);
  printer->begin(columns);
  // The names that `report` gives the same inputs.
  std::vector<std::string_view> paths;
  options.forEachInput([&](std::string_view path) { paths.push_back(path); });
  names_.emplace(paths);
  RowCells cells;
  options.forEachInput([&](std::string_view name) {
    const std::string path(name);
    readInput(path, [&](const FoundResult& found) {
      const RunRecord record = identify(path, found);
      seen(record, found);
      const AnswerSheet& sheet = loader_.sheet();
      RowSource source{path, found.message, found.date, found.messageId, false};
      if (found.kind == InputKind::MailBody) source.bodyShortened = fillsMailCapacity(sheet);
      source.sender = record.sender;
      source.dateIso = record.dateIso;
      source.report = record.report;
      source.duplicateOf = record.duplicateOf;
      const Figures figures = computeFigures(sheet);
      printer->row(cells.read({source, sheet, figures}));
    });
  });
  bool failed = counts_.refused > 0;
  std::string error;
  const bool printed = printer->end(error);
  if (!printed && file.empty()) {
    err_ << text::kProgram << ": " << error << "\n";
    failed = true;
  } else if (!printed) {
    note(file, std::string(text::kCannotWrite(edition_)) + " (" + error + ")");
    failed = true;
  } else if (!file.empty() && !platform_.writeBinaryFileAtomic(file, buffer.view())) {
    note(file, text::kCannotWrite);
    failed = true;
  } else if (!file.empty()) {
    const std::size_t separator = file.find_last_of(kSeparators);
    stale_ = platform_.staleTemporaries(separator == std::string::npos ? std::string() : file.substr(0, separator + 1));
    removeStaleTemporariesOf(std::span(&file, 1));
  }
  summary(false);
  return failed ? 1 : 0;
}

void ResultsTool::summary(bool report) {
  err_ << text::kProgram << ": " << counts_.inputs << text::kSummaryInputs(edition_) << counts_.results;
  if (counts_.duplicates > 0) {
    err_ << text::kSummaryDuplicatesLead(edition_) << counts_.duplicates << text::kSummaryDuplicatesTail(edition_);
  } else {
    err_ << text::kSummaryResults(edition_);
  }
  if (report) {
    err_ << counts_.written << text::kSummaryWritten(edition_) << counts_.kept << text::kSummaryKept(edition_);
  }
  err_ << counts_.refused << text::kSummaryRefused(edition_);
  if (counts_.different > 0) {
    err_ << text::kSummaryDifferentLead(edition_) << counts_.different << text::kSummaryDifferentTail(edition_);
  }
  err_ << "\n";
}

int usageError(std::ostream& err, Edition edition, const Text& reason, std::string_view what = {}) {
  err << text::kProgram << ": " << reason(edition) << shownOnTerminal(what) << "\n" << text::kUsage(edition);
  return 2;
}

int printCodebook(ScoresFormat format, std::ostream& out, std::ostream& err, Edition edition) {
  const std::unique_ptr<TablePrinter> printer = makeCodebookPrinter(makeScoresPrinter(format, out, edition));
  printer->begin(scoresTableColumns(edition));
  std::string error;
  if (printer->end(error)) return 0;
  err << text::kProgram << ": " << error << "\n";
  return 1;
}

// --help and --version, wherever they stand; false for any other argument.
bool printsInformation(const std::string& arg, std::ostream& out, Edition edition) {
  if (arg == "--help" || arg == "-h") {
    out << text::kUsage(edition) << text::kHelp(edition);
    return true;
  }
  if (arg == "--version") {
    out << text::kVersionLead(edition) << kVersionDateShown(edition) << "\n";
    return true;
  }
  return false;
}

}  // namespace

std::string shownOnTerminal(std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const utf8::Decoded d = utf8::decode(text);
    if (d.wellFormed && !utf8::isControl(d.character)) {
      out.append(text.substr(0, d.length));
    } else {
      for (char c : text.substr(0, d.length)) {
        const auto byte = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
      }
    }
    text.remove_prefix(d.length);
  }
  return out;
}

int runResultsTool(std::span<const char* const> args, Platform& platform, std::ostream& out, std::ostream& err,
                   Edition edition) {
  if (args.empty()) return usageError(err, edition, text::kNoInput);
  Options options;
  options.args = args;
  options.isInput.assign(args.size(), false);
  const std::string first = args[0];
  if (printsInformation(first, out, edition)) return 0;
  if (first == "report") {
    options.command = Command::Report;
  } else if (first == "scores") {
    options.command = Command::Scores;
  } else if (first == "codebook") {
    options.command = Command::Codebook;
  } else if (!first.empty() && first[0] == '-') {
    return usageError(err, edition, text::kUnknownOption, first);
  } else {
    return usageError(err, edition, text::kUnknownCommand, first);
  }

  const bool report = options.command == Command::Report;
  bool onlyInputs = false;
  std::string formatName;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string arg = args[i];
    if (onlyInputs || arg.size() < 2 || arg[0] != '-') {
      // The codebook is the same for every input: it takes none.
      if (options.command == Command::Codebook) return usageError(err, edition, text::kCodebookInput, arg);
      options.isInput[i] = true;
    } else if (arg == "--") {
      onlyInputs = true;
    } else if (printsInformation(arg, out, edition)) {
      return 0;
    } else if (report && arg == "--force") {
      options.force = true;
    } else if (arg == "-o") {
      // An empty table file would mean standard output; an empty directory
      // is the current one.
      if (++i == args.size() || (!report && *args[i] == '\0')) {
        return usageError(err, edition, text::kMissingValue, arg);
      }
      (report ? options.outputDir : options.outputFile) = args[i];
    } else if (!report && (arg == "--format" || arg.rfind("--format=", 0) == 0)) {
      std::string value;
      if (arg == "--format") {
        if (++i == args.size()) return usageError(err, edition, text::kMissingValue, arg);
        value = args[i];
      } else {
        value = arg.substr(arg.find('=') + 1);
      }
      formatName = value;
      if (value == "csv") {
        options.format = ScoresFormat::Csv;
      } else if (value == "jsonl") {
        options.format = ScoresFormat::JsonLines;
      } else if (value == "sav") {
        options.format = ScoresFormat::Sav;
      } else if (value == "dta") {
        options.format = ScoresFormat::Dta;
      } else if (value == "xlsx") {
        options.format = ScoresFormat::Xlsx;
      } else {
        return usageError(err, edition, text::kUnknownFormat, value);
      }
    } else {
      return usageError(err, edition, text::kUnknownOption, arg);
    }
  }
  if (options.command == Command::Codebook) return printCodebook(options.format, out, err, edition);
  if (std::find(options.isInput.begin(), options.isInput.end(), true) == options.isInput.end()) {
    return usageError(err, edition, text::kNoInput);
  }
  if (isBinaryFormat(options.format) && options.outputFile.empty()) {
    return usageError(err, edition, text::kNeedsOutputFile, formatName);
  }
  const bool xlsx = options.format == ScoresFormat::Xlsx;
  if (isBinaryFormat(options.format) && !(xlsx ? xlsxFormatAvailable() : statsFormatAvailable())) {
    err << text::kProgram << ": " << text::kFormatLead(edition) << formatName << text::kFormatUnavailable(edition)
        << (xlsx ? "libxlsxwriter" : "ReadStat") << "\n";
    return 1;
  }

  ResultsTool tool(platform, out, err, edition);
  return report ? tool.report(options) : tool.scores(options);
}

}  // namespace kav3
