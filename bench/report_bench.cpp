// CPU cost of writing one complete report, per mode. The report goes into a
// stream that only counts bytes, much as a buffered result file takes it, so
// the figure is the report's own work and not the growth of a string buffer.
// Build with -DKAV3_BUILD_BENCHMARKS=ON (Release) and run ./build/kav3_bench.
#include <benchmark/benchmark.h>

#include <array>
#include <ostream>
#include <streambuf>

#include "interview/commands.h"
#include "report/report.h"

namespace {

class CountingBuffer : public std::streambuf {
 public:
  CountingBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  std::size_t bytes() const { return flushed_ + static_cast<std::size_t>(pptr() - pbase()); }

 protected:
  int_type overflow(int_type c) override {
    flushed_ += static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

 private:
  std::array<char, 4096> buffer_{};
  std::size_t flushed_ = 0;
};

void BM_WriteReport(benchmark::State& state) {
  kav3::AnswerSheet sheet;
  kav3::RandomGenerator rng(12345);
  kav3::randomFill(sheet, rng, kav3::Edition::Ascii);
  const bool html = state.range(0) != 0;
  CountingBuffer buffer;
  std::ostream out(&buffer);
  const auto writer =
      kav3::makeWriter(html ? kav3::OutputFormat::Html : kav3::OutputFormat::Text, out, kav3::Edition::Ascii);
  for (auto _ : state) kav3::writeReport(*writer, kav3::computeResults(sheet), sheet);
  state.SetBytesProcessed(static_cast<int64_t>(buffer.bytes()));
  state.SetLabel(html ? "html" : "text");
}
BENCHMARK(BM_WriteReport)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
