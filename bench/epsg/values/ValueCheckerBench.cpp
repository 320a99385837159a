// Value look-ups of the header checks: 1,000,000 isEPSGValue calls against a
// synthetic history the size of the dataset's full one (15,642 rows, pairs
// over 37 version steps) must take under 0.5 s, i.e. 500 ns a call.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "epsg/values/EPSG_ValueChecker.h"

namespace {

using Domain::EPSG::EPSG_ValueChecker;
using Domain::EPSG::ValueBaseline;

// Keep this even: rows are made two at a time, here 7,821 pairs.
constexpr std::size_t historyRows = 15642;

// Listed oldest first; neighbours form the 37 steps, so the order matters.
constexpr std::array<std::string_view, 38> versions = {
    "8.1",    "8.2",    "8.3",    "8.4",    "8.5",    "8.6",    "8.7",    "8.8",    "8.9",    "9.0",
    "9.1",    "9.2",    "9.3",    "9.4",    "9.5",    "9.6",    "9.7",    "9.8.2",  "9.8.3",  "9.8.6",
    "9.8.9",  "9.8.11", "9.8.12", "9.8.13", "9.8.15", "9.9.1",  "10.003", "10.011", "10.026", "10.047",
    "10.066", "10.081", "10.091", "11.002", "11.009", "11.029", "12.014", "12.047"};

constexpr std::array<std::string_view, 4> tables = {"epsg_coordinatereferencesystem", "epsg_coordoperation",
                                                    "epsg_datum", "epsg_coordoperationparamvalue"};

struct SyntheticHistory {
    std::vector<std::string> values;
    std::vector<ValueBaseline> rows;

    SyntheticHistory() {
        // All texts are in place before a row is built from them, so no string moves afterwards.
        values.reserve(historyRows);
        for (std::size_t i = 0; i < historyRows; ++i)
            values.push_back("value " + std::to_string(i));
        rows.reserve(historyRows);
        for (std::size_t pair = 0; pair < historyRows / 2; ++pair) {
            // Spreads the pairs evenly over the steps, about 211 each: pair 212 gives 7844 / 7821
            // = 1, and the last, 7820, gives 36, so step + 1 stays within the list.
            const std::size_t step = pair * (versions.size() - 1) / (historyRows / 2);
            const std::string_view table = tables[pair % tables.size()];
            const bool parameter = table == "epsg_coordoperationparamvalue";
            // Codes repeat after 3,000 pairs, and 3,000 is a multiple of the four tables, so pairs
            // 0, 3000 and 6000 share one key at steps 0, 14 and 28.
            const int code = 2000 + static_cast<int>(pair % 3000);
            // Side 0 is the older version, side 1 the next: pair 212 holds "value 424" at 8.2 and
            // "value 425" at 8.3.
            for (std::size_t side = 0; side < 2; ++side)
                rows.push_back({table, "name", code, parameter ? 9603 : 0, parameter ? 8605 : 0,
                                versions[step + side], values[pair * 2 + side]});
        }
    }
};

void BM_IsEPSGValue(benchmark::State& state) {
    // Static, so the history is built once even if the function is entered again.
    static const SyntheticHistory history;
    const EPSG_ValueChecker checker("10.076", history.rows);
    std::string expected;
    const std::string recordVersions[] = {"8.5", "9.8.15", "10.047", "12.047"};
    std::size_t i = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 15,642, so the look-ups jump about (0, 7919, 196) yet reach
        // every row before one repeats.
        const std::size_t row = (i * 7919) % history.rows.size();
        const ValueBaseline& key = history.rows[row];
        const bool parameter = key.code2 != 0;
        // For parameter rows code3 takes the main code's place and code moves to the end; other
        // rows pass zeros there.
        benchmark::DoNotOptimize(checker.isEPSGValue(recordVersions[i % 4], key.table, key.field,
                                                     parameter ? key.code3 : key.code, "value", "default",
                                                     expected, parameter ? key.code : 0,
                                                     parameter ? key.code2 : 0));
        ++i;
    }
}
BENCHMARK(BM_IsEPSGValue)->Iterations(1000000)->Unit(benchmark::kNanosecond);

}  // namespace
