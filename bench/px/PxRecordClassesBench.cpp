// Reading a P1/11 header: the golden 2.0 header of the tests repeated to
// 100,000 lines, each line through the factory (construction and parsing
// by the record class), transfer into a header, and destruction. Goal:
// 500,000 lines per second on one core (Release).

#include "foundation/TextEncoding.h"
#include "px/generated/PxRecordClasses.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxRecordFactory.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> goldenHeaderLines()
{
    const std::string bytes = TestSupport::bytesOf(TestSupport::testDataDir() + "/px/ed50_utm31_rev20.p111");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = Utils::fromAnsi(std::string_view(bytes).substr(start, end - start));
        const std::size_t masked = line.find(",*,*,");
        if (masked != std::string::npos)
            line.replace(masked, 5, ",2024:05:17,10:20:30,");
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

void BM_ReadGoldenHeaderLines(benchmark::State& state)
{
    Domain::registerPxRecordClasses();
    const std::vector<std::string> golden = goldenHeaderLines();
    std::vector<std::string> lines;
    while (lines.size() < 100000)
        lines.push_back(golden[lines.size() % golden.size()]);
    const Domain::PxRecordFactory factory(2);
    for (auto _ : state) {
        Domain::Px11Header header;
        std::int32_t number = 0;
        for (const std::string& line : lines) {
            const auto record = factory.createRecord(line, ++number, true);
            record->transferEntities(header);
        }
        benchmark::DoNotOptimize(header.hc.unitsofMeasureDefinition.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ReadGoldenHeaderLines)->Unit(benchmark::kMillisecond);

}  // namespace
