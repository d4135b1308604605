// Cost of one accepted answer and its autosave, of the mail body and of the
// content listing. The autosave is timed against the real file system, with
// the flush to disk, for an empty and for a complete sheet: the save file has
// a fixed size, so the two must cost the same.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "interview/commands.h"
#include "interview/line_reader.h"
#include "interview/listing.h"
#include "platform/real_platform.h"
#include "report/deliver.h"
#include "savefile/savefile.h"

namespace {

// Takes output and keeps only its length, like a buffered console would.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return traits_type::not_eof(c);
  }

 private:
  std::array<char, 4096> buffer_{};
};

kav3::AnswerSheet filledSheet(bool complete) {
  kav3::AnswerSheet sheet;
  if (complete) {
    kav3::RandomGenerator rng(12345);
    kav3::randomFill(sheet, rng, kav3::Edition::Ascii);
  }
  return sheet;
}

// A scratch directory for the duration of one benchmark.
struct ScratchDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("kav3_bench_" + std::to_string(::getpid()));
  ScratchDir() { std::filesystem::create_directories(path); }
  ~ScratchDir() { std::filesystem::remove_all(path); }
};

void BM_AutosaveToDisk(benchmark::State& state) {
  const kav3::AnswerSheet sheet = filledSheet(state.range(0) != 0);
  ScratchDir dir;
  const auto platform = kav3::makeRealPlatform();
  const std::string path = (dir.path / kav3::kSaveFileName).string();
  for (auto _ : state) {
    if (!platform->writeFileAtomic(path, kav3::saveSheetText(sheet))) state.SkipWithError("save failed");
  }
  state.SetLabel(state.range(0) != 0 ? "complete sheet" : "empty sheet");
}
BENCHMARK(BM_AutosaveToDisk)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The in-memory part of one accepted answer: the line is read and cleaned,
// checked for commands, stored, and the save text built.
void BM_AnswerAccepted(benchmark::State& state) {
  kav3::AnswerSheet sheet = filledSheet(state.range(0) != 0);
  kav3::RandomGenerator rng;
  NullBuffer sink;
  std::ostream console(&sink);
  const std::string typed = "Nguyen Van A, Ha Noi, Viet Nam\n";
  std::istringstream in;
  std::size_t bytes = 0;
  for (auto _ : state) {
    in.clear();
    in.str(typed);
    auto line = kav3::readLine(in);
    if (kav3::interpretLine(line->text, sheet, rng, kav3::Edition::Ascii).command.kind != kav3::CommandKind::Answer)
      state.SkipWithError("not an answer");
    sheet.introAnswers[0] = std::move(line->text);
    const std::string saved = kav3::saveSheetText(sheet);
    bytes += saved.size();
    benchmark::DoNotOptimize(saved.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_AnswerAccepted)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MailBody(benchmark::State& state) {
  kav3::AnswerSheet sheet = filledSheet(true);
  // Long answers make the body overflow, which is the costly case.
  if (state.range(0) != 0) {
    for (std::string& a : sheet.introAnswers) a.assign(kav3::kMaxAnswerBytes, 'x');
  }
  for (auto _ : state) {
    bool shortened = false;
    const std::string body = kav3::mailBody(sheet, shortened);
    benchmark::DoNotOptimize(body.data());
  }
  state.SetLabel(state.range(0) != 0 ? "shortened" : "fits");
}
BENCHMARK(BM_MailBody)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ContentListing(benchmark::State& state) {
  NullBuffer sink;
  std::ostream out(&sink);
  for (auto _ : state) kav3::printContentListing(out, kav3::Edition::Ascii);
}
BENCHMARK(BM_ContentListing)->Unit(benchmark::kMicrosecond);

}  // namespace
