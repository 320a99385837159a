// Windows-1252 encoding of output lines, as the exchange-file writers do it.
#include "foundation/TextEncoding.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ToAnsiRecordLine(benchmark::State& state)
{
    const std::string line =
        "S  1001       1011.0  1 0   0.0   0 0.0 512345.6 6123456.7   0.0  0 12\xC2\xB0" "30'";
    for (auto _ : state)
        benchmark::DoNotOptimize(Utils::toAnsi(line));
}
BENCHMARK(BM_ToAnsiRecordLine);

}  // namespace
