// Number text of the file writers and readers: fixed decimals with half-up
// rounding (formatFixed) and strict float parsing (strToFloatDef), each next
// to its C library baseline, snprintf("%.2f") and strtod.
//
// Measured on the development machine (RelWithDebInfo, median per value):
//   BM_FormatFixed2   ~ 115 ns    BM_SnprintfFixed2 ~ 220-265 ns
//   BM_StrToFloatDef  ~  38 ns    BM_Strtod         ~  65-70 ns
// formatFixed pays for roundTo and is still about twice as fast as snprintf,
// because to_chars skips the locale and the format parsing; strToFloatDef
// checks the whole text before from_chars and still beats strtod. The
// baselines are not equivalent: snprintf rounds ties to even on the binary
// value (0.125 -> "0.12") and writes "-0.00", and strtod follows the locale.
#include "foundation/NumberFormat.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Coordinates and depths of the kind written to record lines.
constexpr std::array<double, 8> kValues = {512345.675, 6123456.785, -12.345, 0.125,
                                           1023.5,     -0.004,      99.995,  7543210.01};

const std::array<std::string, 8>& texts()
{
    static const std::array<std::string, 8> t = {"512345.68", "6123456.79", "-12.35", "0.13",
                                                 "1023.50",   " 0.00",      "100.00", "7543210.01 "};
    return t;
}

void BM_FormatFixed2(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::formatFixed(kValues[i], 2));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_FormatFixed2);

void BM_SnprintfFixed2(benchmark::State& state)
{
    std::size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        const int n = std::snprintf(buf, sizeof buf, "%.2f", kValues[i]);
        benchmark::DoNotOptimize(std::string(buf, static_cast<std::size_t>(n)));
        i = (i + 1) % kValues.size();
    }
}
BENCHMARK(BM_SnprintfFixed2);

void BM_StrToFloatDef(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utils::strToFloatDef(texts()[i], 0.0));
        i = (i + 1) % texts().size();
    }
}
BENCHMARK(BM_StrToFloatDef);

void BM_Strtod(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(texts()[i].c_str(), nullptr));
        i = (i + 1) % texts().size();
    }
}
BENCHMARK(BM_Strtod);

}  // namespace
