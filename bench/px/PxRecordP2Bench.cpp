// Reading P2/11 data lines: 1,000,000 lines, a quarter each of E2,1,0,0,
// T2,3,3,1 with two guns, T2,5,4,0 with four observations and T2,5,5,0,
// each through the factory (construction, parsing by the record class)
// and destruction. Goal: 1,000,000 lines per second on one core (Release).

#include "px/recordclasses/PxRecordClasses.h"
#include "px/records/PxRecordFactory.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace PxRecordP2Bench {

const std::array<std::string, 4> P2_DATA_LINES = {
    "E2,1,0,0,1,1,1001,1001,12:00:00.5,",
    "T2,3,3,1,1,7,7,1001,1001,1,1234.5,1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,",
    "T2,5,4,0,101,1523.4,12:00:00.5,,102,1530.1,12:00:00.6,,103,1541.7,12:00:00.7,,104,1552.0,12:00:00.8,",
    "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2&5,,1,12:00:00,",
};

void BM_ReadP2DataLines(benchmark::State& state)
{
    Domain::registerPxRecordClasses();
    std::vector<std::string> lines;
    lines.reserve(1000000);
    while (lines.size() < 1000000)
        lines.push_back(P2_DATA_LINES[lines.size() % P2_DATA_LINES.size()]);
    const Domain::PxRecordFactory factory(2);
    for (auto _ : state) {
        std::int32_t number = 0;
        for (const std::string& line : lines) {
            const auto record = factory.createRecord(line, ++number);
            benchmark::DoNotOptimize(record->getStatus());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ReadP2DataLines)->Unit(benchmark::kMillisecond);

}  // namespace PxRecordP2Bench
