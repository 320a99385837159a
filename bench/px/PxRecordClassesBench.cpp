// Reading a P1/11 header: the golden 2.0 header of the tests repeated to
// 100,000 lines, each line through the factory (construction and parsing
// by the record class), transfer into a header, and destruction. Goal:
// 500,000 lines per second on one core (Release). Then data lines alone.
//
// Measured in Release on the development machine while shared (load
// average 20 to 40 on 8 cores, CPU time, best of several runs): golden
// header 500,000 lines/s, B6 1,300,000, P1 570,000, R1 of four receivers
// 230,000. A line's time is now mostly the entities' own members (texts,
// Variants, copies for group entries) and the allocations of the record.

#include "GoldenHeader.h"
#include "px/recordclasses/PxRecordClasses.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxRecordFactory.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using PxBench::goldenHeaderLines;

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
            const auto record = factory.createRecord(line, ++number);
            record->transfer(header);
        }
        benchmark::DoNotOptimize(header.hc.unitsofMeasureDefinition.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_ReadGoldenHeaderLines)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Data lines through the factory (construction, parsing) and destruction.
// Goals on one core (Release): B6 1,500,000 lines/s, P1 of 27 fields
// 700,000, R1 with four receivers (57 fields) 300,000.
void readDataLines(benchmark::State& state, const std::string& line)
{
    Domain::registerPxRecordClasses();
    const Domain::PxRecordFactory factory(2);
    std::int32_t number = 0;
    for (auto _ : state) {
        const auto record = factory.createRecord(line, ++number);
        benchmark::DoNotOptimize(record->getStatus());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadB6Lines(benchmark::State& state)
{
    readDataLines(state, "B6,1,1,1001,2001,500000.0,6000000.0,54.1,3.0,");
}
BENCHMARK(BM_ReadB6Lines);

void BM_ReadP1Lines(benchmark::State& state)
{
    readDataLines(state, "P1,1,L1001,PL1001,1001,1001,1,1234.5,1&2,V1&S1,1,,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,");
}
BENCHMARK(BM_ReadP1Lines);

void BM_ReadR1LinesOfFourReceivers(benchmark::State& state)
{
    std::string line = "R1,1,L1001,PL1001,1001,1001,1,1234.5,9,STR1,1,1,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,";
    for (int receiver = 2; receiver <= 4; ++receiver)
        line += "," + std::to_string(receiver) + ",500012.5,6000000.0,,,,,,,";
    readDataLines(state, line);
}
BENCHMARK(BM_ReadR1LinesOfFourReceivers);

}  // namespace
