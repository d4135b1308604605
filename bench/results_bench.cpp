// CPU cost of kav3-results per input, without the file system: finding and
// loading the answers of a received mail, and the scores row of a sheet.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "interview/commands.h"
#include "publisher/extract.h"
#include "publisher/scores.h"
#include "savefile/savefile.h"

namespace {

// The seed is fixed, so both benchmarks start from the same generated answers and figures from
// separate runs can be compared.
kav3::AnswerSheet randomSheet() {
  kav3::AnswerSheet sheet;
  kav3::RandomGenerator rng(12345);
  kav3::randomFill(sheet, rng, kav3::Edition::Ascii);
  return sheet;
}

// The mail is built once, outside the timed loop; each pass times extraction and loading together,
// since the layout found is handed straight to loadSheet.
void BM_ExtractAndLoadMailBody(benchmark::State& state) {
  std::string mail = "From: a@example.org\r\nSubject: Ket qua KAV3\r\n\r\n";
  // Mail lines end in CR LF, so each LF of the save text is widened: "a\nb" becomes "a\r\nb".
  for (char c : kav3::saveSheetText(randomSheet())) mail += c == '\n' ? std::string("\r\n") : std::string(1, c);
  mail += "\r\n-- \r\nGui tu dien thoai\r\n";
  kav3::AnswerSheet sheet;
  std::ostringstream notes;
  for (auto _ : state) {
    const kav3::ExtractedLayout found = kav3::extractLayout(mail);
    kav3::loadSheet(found.layout, sheet, notes, kav3::Edition::Ascii);
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_ExtractAndLoadMailBody)->Unit(benchmark::kMicrosecond);

void BM_ScoresRow(benchmark::State& state) {
  const kav3::AnswerSheet sheet = randomSheet();
  // Argument 0 measures a CSV row, 1 a JSON Lines row.
  const auto format = state.range(0) == 0 ? kav3::ScoresFormat::Csv : kav3::ScoresFormat::JsonLines;
  std::string out;
  for (auto _ : state) {
    // Clearing keeps the string's capacity, so passes after the first mostly append into room
    // already there. computeFigures runs inside the loop, so its cost counts as part of the row.
    out.clear();
    kav3::appendScoresRow(out, format, {.file = "ket-qua/nguoi.sav"}, sheet, kav3::computeFigures(sheet));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(format == kav3::ScoresFormat::Csv ? "csv" : "jsonl");
}
BENCHMARK(BM_ScoresRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
