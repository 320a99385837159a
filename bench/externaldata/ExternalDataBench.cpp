// Reading and writing a large coordinate file (a node file of a big OBN
// survey or a dense line file).

#include "externaldata/ExternalDataReader.h"
#include "externaldata/ExternalDataWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Times the reader and the writer on node records built in memory, in a fixed-width and a
// delimited layout. The read benchmarks write their file once, outside the timed loop, then read
// it back in each iteration, while the write benchmark fits the fields and rewrites the same path
// each time. File names carry the process id, so two runs side by side do not touch each other's
// files.
std::string benchPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / ("marvolen_bench_" + std::to_string(::getpid()) + name))
        .string();
}

// Lines of 500 points, 12.5 apart in X and 25 apart in Y, named from 1000 upwards. Record 1234 is
// point 234 of the third line: name 1002, X 515270.25, Y 6123506.5.
std::vector<Domain::ExdatData> nodeRecords(int count)
{
    std::vector<Domain::ExdatData> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Domain::ExdatData& r = records[static_cast<std::size_t>(i)];
        r.Name = std::to_string(1000 + i / 500);
        r.X = 512345.25 + 12.5 * (i % 500);
        r.Y = 6123456.5 + 25.0 * (i / 500);
    }
    return records;
}

Domain::ExdatParms description(bool delimited, const std::string& path)
{
    Domain::ExdatParms p;
    p.Type = 2;
    p.Delimited = delimited;
    p.Format = delimited ? "nxy" : "nnnnnn xxxxxxxxxxx yyyyyyyyyyy";
    p.DataFilePath = path;
    return p;
}

void readFile(benchmark::State& state, bool delimited)
{
    const int count = static_cast<int>(state.range(0));
    const std::string path = benchPath(delimited ? "_d.txt" : "_f.txt");
    const std::vector<Domain::ExdatData> records = nodeRecords(count);
    Domain::ExternalDataWriter writer(description(delimited, path));
    writer.fitFieldWidths(records, 6);
    // Without the file there is nothing to time, so the run ends before the loop starts.
    if (!writer.write(records)) {
        state.SkipWithError("file not written");
        return;
    }
    for (auto _ : state) {
        Domain::ExternalDataReader reader(description(delimited, path));
        // A new vector for each pass, so its growth is part of the measured time.
        std::vector<Domain::ExdatData> read;
        benchmark::DoNotOptimize(reader.read(read));
        benchmark::DoNotOptimize(read.data());
    }
    std::filesystem::remove(path);
    // Counts records, not files, so the reported rate is records per second.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_ReadFixedWidth(benchmark::State& state)
{
    readFile(state, false);
}
void BM_ReadDelimited(benchmark::State& state)
{
    readFile(state, true);
}
BENCHMARK(BM_ReadFixedWidth)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDelimited)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WriteFixedWidth(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const std::string path = benchPath("_w.txt");
    const std::vector<Domain::ExdatData> records = nodeRecords(count);
    for (auto _ : state) {
        // The writer is made anew in each pass, so fitting starts from the same description and is
        // timed along with the write.
        Domain::ExternalDataWriter writer(description(false, path));
        writer.fitFieldWidths(records, 6);
        benchmark::DoNotOptimize(writer.write(records));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WriteFixedWidth)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
