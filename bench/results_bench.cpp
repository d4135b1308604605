// CPU cost of kav3-results per input, without the file system: finding and
// loading the answers of a received mail, the scores row of a sheet, and the
// overview page of a run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "interview/commands.h"
#include "publisher/columns.h"
#include "publisher/extract.h"
#include "publisher/overview.h"
#include "publisher/table_text.h"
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

void BM_ExtractAndLoadMailBody(benchmark::State& state) {
  std::string mail = "From: a@example.org\r\nSubject: Ket qua KAV3\r\n\r\n";
  for (char c : kav3::saveSheetText(randomSheet())) mail += c == '\n' ? std::string("\r\n") : std::string(1, c);
  mail += "\r\n-- \r\nGui tu dien thoai\r\n";
  kav3::AnswerSheet sheet;
  for (auto _ : state) {
    const kav3::ExtractedLayout found = kav3::extractLayout(mail);
    benchmark::DoNotOptimize(kav3::loadSheet(found.layout, sheet));
    benchmark::DoNotOptimize(sheet);
  }
}
BENCHMARK(BM_ExtractAndLoadMailBody)->Unit(benchmark::kMicrosecond);

void BM_ScoresRow(benchmark::State& state) {
  const kav3::AnswerSheet sheet = randomSheet();
  const bool csv = state.range(0) == 0;
  const std::vector<kav3::Column>& columns = kav3::scoresTableColumns(kav3::Edition::Ascii);
  kav3::RowCells cells;
  const kav3::RowSource source{.file = "ket-qua/nguoi.sav"};
  std::string out;
  for (auto _ : state) {
    out.clear();
    const kav3::Figures figures = kav3::computeFigures(sheet);
    const std::vector<kav3::Cell>& row = cells.read({source, sheet, figures});
    if (csv) {
      kav3::appendCsvRecord(out, row);
    } else {
      kav3::appendJsonLine(out, columns, row);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel(csv ? "csv" : "jsonl");
}
BENCHMARK(BM_ScoresRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the overview page adds to `kav3-results report` for N results: each
// result described and added to the cohort, then the page written. The
// sheets and their figures, which the reports need anyway, are made before.
void BM_OverviewPage(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<kav3::AnswerSheet> sheets(n);
  std::vector<kav3::Figures> figures;
  for (std::size_t i = 0; i < n; ++i) {
    kav3::RandomGenerator rng(static_cast<unsigned>(i + 1));
    kav3::randomFill(sheets[i], rng, kav3::Edition::Ascii);
    sheets[i].introAnswers[0] = "Nguoi so " + std::to_string(i);
    figures.push_back(kav3::computeFigures(sheets[i]));
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    kav3::OverviewRun run;
    kav3::CohortBuilder cohort;
    for (std::size_t i = 0; i < n; ++i) {
      kav3::OverviewEntry& entry = run.entries.emplace_back();
      kav3::describeResult(entry, sheets[i], figures[i]);
      entry.input = "hop-thu.mbox";
      entry.message = static_cast<int>(i + 1);
      entry.report = "Nguoi-so-" + std::to_string(i);
      cohort.add(sheets[i], figures[i]);
    }
    run.cohort = cohort.cohort();
    const std::string page = kav3::overviewPage(run, kav3::Edition::Ascii);
    bytes = page.size();
    benchmark::DoNotOptimize(page.data());
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_OverviewPage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
