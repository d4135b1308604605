#include "publisher/results_tool.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "content/content.h"
#include "content/sheet.h"
#include "publisher/extract.h"
#include "publisher/messages.h"
#include "publisher/scores.h"
#include "report/documents.h"
#include "report/scoring.h"
#include "savefile/savefile.h"

namespace kav3 {
namespace {

namespace text = results_text;

// Rows are handed to the output stream in blocks of about this size.
constexpr std::size_t kOutputBlock = std::size_t{64} * 1024;

enum class Command { Report, Scores };

struct Options {
  Command command = Command::Report;
  std::string outputDir;  // empty: the current directory
  bool force = false;
  ScoresFormat format = ScoresFormat::Csv;
  // The inputs, as marks on the arguments: a batch of many thousand files
  // costs no copy of their names.
  std::span<const char* const> args;
  std::vector<bool> isInput;

  template <class F>
  void forEachInput(F&& f) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (isInput[i]) f(std::string(args[i]));
    }
  }
};

#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

// A name as the file system compares it: on Windows, names that differ only
// in ASCII case are one file.
std::string sameFileKey(std::string name) {
#ifdef _WIN32
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
#endif
  return name;
}

// A path spelled without "." segments and repeated separators, so that
// "./in//a.txt" and "in/a.txt" compare equal.
std::string pathKey(std::string_view path) {
  std::string key;
  if (!path.empty() && kSeparators.find(path.front()) != std::string_view::npos) key = "/";
  while (!path.empty()) {
    const std::size_t end = std::min(path.find_first_of(kSeparators), path.size());
    const std::string_view segment = path.substr(0, end);
    if (!segment.empty() && segment != ".") {
      if (!key.empty() && key.back() != '/') key += '/';
      key += segment;
    }
    path.remove_prefix(std::min(end + 1, path.size()));
  }
  return sameFileKey(key);
}

class ResultsTool {
 public:
  ResultsTool(Platform& platform, std::ostream& out, std::ostream& err, Edition edition)
      : platform_(platform), out_(out), err_(err), edition_(edition) {}

  int report(const Options& options);
  int scores(const Options& options);

 private:
  bool reportOne(const Options& options, const std::string& path, const std::set<std::string>& inputs,
                 std::set<std::string>& written);

  // Reads one input into sheet_; false (with its line on err_) when it
  // gives no answers.
  bool load(const std::string& path);
  void forwardLoaderLines(const std::string& path);
  void note(std::string_view name, std::string_view reason) {
    err_ << text::kProgram << ": " << name << ": " << reason << "\n";
  }
  void note(std::string_view name, const Text& reason) { note(name, reason(edition_)); }

  Platform& platform_;
  std::ostream& out_;
  std::ostream& err_;
  Edition edition_;
  AnswerSheet sheet_;  // reused: loadSheet overwrites every answer
  std::ostringstream loaderLines_;
};

bool ResultsTool::load(const std::string& path) {
  // Only a bounded prefix is read, whatever the file's size: a mail may carry
  // other lines before the layout, so more than a save file's own prefix.
  const std::optional<std::string> data = platform_.readFile(path, kMaxInputBytes);
  if (!data) {
    note(path, platform_.probeFile(path) != FileState::Missing ? text::kUnreadable : text::kNotFound);
    return false;
  }
  const ExtractedLayout found = extractLayout(*data);
  loaderLines_.str("");
  loaderLines_.clear();
  switch (found.kind) {
    case InputKind::Binary:
      note(path, text::kBinary);
      return false;
    case InputKind::Foreign:
      note(path, text::kForeign);
      return false;
    case InputKind::SaveFile:
      // Exactly the prefix kav3 itself reads of a save file.
      loadSheet(std::string_view(*data).substr(0, kMaxReadBytes), sheet_, loaderLines_, edition_);
      break;
    case InputKind::MailBody:
      loadSheet(found.layout, sheet_, loaderLines_, edition_);
      if (found.truncated) note(path, text::kTruncated);
      break;
  }
  forwardLoaderLines(path);
  return true;
}

void ResultsTool::forwardLoaderLines(const std::string& path) {
  const std::string lines = loaderLines_.str();
  int shown = 0;
  int more = 0;
  for (std::size_t start = 0; start < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', start), lines.size());
    if (shown < text::kLoaderLinesShown) {
      note(path, std::string_view(lines).substr(start, end - start));
      ++shown;
    } else {
      ++more;
    }
    start = end + 1;
  }
  if (more > 0) {
    note(path, std::string(text::kMoreLoaderLinesLead(edition_)) + std::to_string(more) +
                   std::string(text::kMoreLoaderLinesTail(edition_)));
  }
}

int ResultsTool::report(const Options& options) {
  // A report never replaces an input, not even with --force: a mail body
  // saved as NAME.txt would otherwise become its own report.
  std::set<std::string> inputs;
  options.forEachInput([&](const std::string& path) { inputs.insert(pathKey(path)); });
  std::set<std::string> written;  // report names used by earlier inputs
  bool failed = false;
  options.forEachInput([&](const std::string& path) {
    if (!reportOne(options, path, inputs, written)) failed = true;
  });
  return failed ? 1 : 0;
}

bool ResultsTool::reportOne(const Options& options, const std::string& path, const std::set<std::string>& inputs,
                            std::set<std::string>& written) {
  const std::string name = reportName(path);
  if (name.empty()) {
    note(path, text::kNoOutputName);
    return false;
  }
  if (written.count(sameFileKey(name)) > 0) {
    note(path, text::kSameOutputName);
    return false;
  }
  std::string base = options.outputDir;
  if (!base.empty() && kSeparators.find(base.back()) == std::string_view::npos) base += '/';
  base += name;
  const std::string textPath = base + ".txt";
  const std::string htmlPath = base + ".htm";
  bool refused = false;
  for (const std::string& target : {textPath, htmlPath}) {
    if (inputs.count(pathKey(target)) > 0) {
      note(target, text::kOutputIsInput);
      refused = true;
    } else if (!options.force && platform_.probeFile(target) != FileState::Missing) {
      note(target, text::kOutputExists);
      refused = true;
    }
  }
  if (refused || !load(path)) return false;

  written.insert(sameFileKey(name));
  const Results results = computeResults(sheet_);
  bool ok = true;
  if (!platform_.writeFileAtomic(textPath, textReport(results, sheet_, edition_))) {
    note(textPath, text::kCannotWrite);
    ok = false;
  }
  if (!platform_.writeFileAtomic(htmlPath, htmlReport(results, sheet_, edition_))) {
    note(htmlPath, text::kCannotWrite);
    ok = false;
  }
  return ok;
}

int ResultsTool::scores(const Options& options) {
  bool failed = false;
  std::string block = scoresHeader(options.format);
  options.forEachInput([&](const std::string& path) {
    if (!load(path)) {
      failed = true;
      return;
    }
    appendScoresRow(block, options.format, path, sheet_, computeResults(sheet_));
    if (block.size() >= kOutputBlock) {
      out_ << block;
      block.clear();
    }
  });
  out_ << block;
  out_.flush();
  if (!out_) {
    err_ << text::kProgram << ": " << text::kOutputFailed(edition_) << "\n";
    return 1;
  }
  return failed ? 1 : 0;
}

int usageError(std::ostream& err, Edition edition, const Text& reason, std::string_view what = {}) {
  err << text::kProgram << ": " << reason(edition) << what << "\n" << text::kUsage(edition);
  return 2;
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

std::string reportName(std::string_view path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.rfind('.');
  if (dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return std::string(path);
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
  } else if (!first.empty() && first[0] == '-') {
    return usageError(err, edition, text::kUnknownOption, first);
  } else {
    return usageError(err, edition, text::kUnknownCommand, first);
  }

  const bool report = options.command == Command::Report;
  bool onlyInputs = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string arg = args[i];
    if (onlyInputs || arg.size() < 2 || arg[0] != '-') {
      options.isInput[i] = true;
    } else if (arg == "--") {
      onlyInputs = true;
    } else if (printsInformation(arg, out, edition)) {
      return 0;
    } else if (report && arg == "--force") {
      options.force = true;
    } else if (report && arg == "-o") {
      if (++i == args.size()) return usageError(err, edition, text::kMissingValue, arg);
      options.outputDir = args[i];
    } else if (!report && (arg == "--format" || arg.rfind("--format=", 0) == 0)) {
      std::string value;
      if (arg == "--format") {
        if (++i == args.size()) return usageError(err, edition, text::kMissingValue, arg);
        value = args[i];
      } else {
        value = arg.substr(arg.find('=') + 1);
      }
      if (value == "csv") {
        options.format = ScoresFormat::Csv;
      } else if (value == "jsonl") {
        options.format = ScoresFormat::JsonLines;
      } else {
        return usageError(err, edition, text::kUnknownFormat, value);
      }
    } else {
      return usageError(err, edition, text::kUnknownOption, arg);
    }
  }
  if (std::find(options.isInput.begin(), options.isInput.end(), true) == options.isInput.end()) {
    return usageError(err, edition, text::kNoInput);
  }

  ResultsTool tool(platform, out, err, edition);
  return report ? tool.report(options) : tool.scores(options);
}

}  // namespace kav3
