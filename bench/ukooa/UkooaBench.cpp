// The UKOOA builders and the P6/98 reader at survey sizes.
//
// Goals (Release, one core): 1,000,000 P1/90 data records with the line
// writers' options, and as many SPS 2.1 preplot records, written through
// the builder into a file at 500,000 records per second or more each, shown
// beside a bare snprintf loop writing the same columns (BM_Bare...); a
// 500,000-line P6/98 perimeter file read at 500,000 lines per second or
// more. items_per_second is the rate.
//
// Measured on the development machine (Release, pinned to one core, the
// machine shared and loaded at about 14 on 8 cores; the bare loops show the
// load):
//   BM_P190DataRecords      ~ 550k/s    BM_BareSnprintfP190   ~ 310k/s
//   BM_SPS21PreplotRecords  ~ 950k/s    BM_BareSnprintfSPS21  ~ 485k/s
//   BM_ReadP698Perimeters   ~ 1.8M lines/s
// Most of the builders' time is the Windows-1252 conversion of each line in
// the stream writer and the DMS splitting of the positions.

#include "foundation/StreamWriter.h"
#include "ukooa/P698Reader.h"
#include "ukooa/UkooaFileBuilder.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kRecords = 1000000;
constexpr double kDegree = M_PI / 180.0;

std::string scratchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("marvolen-ukooa-bench-" + std::to_string(getpid()) + "-" + name))
        .string();
}

Domain::UkooaDataRecord record(int i)
{
    Domain::UkooaDataRecord r;
    r.recordType = 'S';
    r.lineName = "L" + std::to_string(1000 + i / 2000);
    r.vesselId = '1';
    r.sourceId = '1';
    r.pointNumber = 1000 + i % 2000;
    r.latitude = (56.0 + (i % 2000) * 1e-4) * kDegree;
    r.longitude = (2.0 + (i / 2000) * 1e-3) * kDegree;
    r.easting = 400000.0 + (i / 2000) * 50.0;
    r.northing = 6200000.0 + (i % 2000) * 12.5;
    return r;
}

void writeRecords(benchmark::State& state, int kind, Domain::UkooaFileBuilderParms parms)
{
    const std::string path = scratchPath("records.txt");
    std::vector<Domain::UkooaDataRecord> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        records.push_back(record(i));
    for (auto _ : state) {
        auto writer = App::newTextStreamWriter(path);
        auto builder = Domain::createUkooaFileBuilder(kind, *writer, parms);
        for (const Domain::UkooaDataRecord& r : records)
            builder->writeDataRecord(r);
        if (!writer->close())
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove(path);
}

void BM_P190DataRecords(benchmark::State& state)
{
    Domain::UkooaFileBuilderParms parms;
    parms.appendDepth = false;
    parms.appendTime = false;
    parms.coordinatePrecision = 1;
    writeRecords(state, Domain::UkooaP190, parms);
}
BENCHMARK(BM_P190DataRecords)->Unit(benchmark::kMillisecond);

void BM_SPS21PreplotRecords(benchmark::State& state)
{
    Domain::UkooaFileBuilderParms parms;
    parms.preplotPoints = true;
    parms.coordinatePrecision = 1;
    writeRecords(state, Domain::UkooaSPS21, parms);
}
BENCHMARK(BM_SPS21PreplotRecords)->Unit(benchmark::kMillisecond);

// The same P1/90 columns with snprintf (printf rounding, no checks).
void BM_BareSnprintfP190(benchmark::State& state)
{
    const std::string path = scratchPath("bare.txt");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        char line[128];
        for (int i = 0; i < kRecords; ++i) {
            const Domain::UkooaDataRecord r = record(i);
            const double lat = r.latitude / kDegree;
            const double lon = r.longitude / kDegree;
            const int n = std::snprintf(
                line, sizeof line, "%c%-12s%3s%c%c%c%6.0f%02d%02d%05.2f%c%03d%02d%05.2f%c%9.1f%9.1f%16s\r\n",
                r.recordType, r.lineName.c_str(), r.spare.c_str(), r.vesselId, r.sourceId, r.otherId, r.pointNumber,
                static_cast<int>(lat), static_cast<int>(lat * 60) % 60, std::fmod(lat * 3600, 60.0), 'N',
                static_cast<int>(lon), static_cast<int>(lon * 60) % 60, std::fmod(lon * 3600, 60.0), 'E', r.easting,
                r.northing, "");
            std::fwrite(line, 1, static_cast<std::size_t>(n), f);
        }
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove(path);
}
BENCHMARK(BM_BareSnprintfP190)->Unit(benchmark::kMillisecond);

void BM_BareSnprintfSPS21(benchmark::State& state)
{
    const std::string path = scratchPath("bare.txt");
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        char line[128];
        for (int i = 0; i < kRecords; ++i) {
            const Domain::UkooaDataRecord r = record(i);
            const int n = std::snprintf(line, sizeof line, "%c%-10s%10.2f  1%c%c        %4s        %9.1f%10.1f%15s\r\n",
                                        r.recordType, r.lineName.c_str(), r.pointNumber, r.pointCode[0],
                                        r.pointCode[1], "", r.easting, r.northing, "");
            std::fwrite(line, 1, static_cast<std::size_t>(n), f);
        }
        std::fclose(f);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    std::filesystem::remove(path);
}
BENCHMARK(BM_BareSnprintfSPS21)->Unit(benchmark::kMillisecond);

// A header and 500,000 perimeter coordinate lines.
void BM_ReadP698Perimeters(benchmark::State& state)
{
    constexpr int kLines = 500000;
    const std::string path = scratchPath("perimeters.p6");
    {
        std::ofstream out(path, std::ios::binary);
        out << "H0100 3D Survey Name            BENCH\r\n";
        char line[96];
        for (int i = 0; i < kLines; ++i) {
            std::snprintf(line, sizeof line, "H32%02d Node                      %11.4f %11.4f %12.2f%12.2f\r\n",
                          1 + i / 100000, 1.0 + i % 4000, 1.0 + i / 4000, 400000.0 + i * 0.5, 6200000.0 + i * 0.25);
            out << line;
        }
    }
    for (auto _ : state) {
        Domain::P698Reader reader(path);
        if (!reader.read())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(reader.perimeterNodes[1].size());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadP698Perimeters)->Unit(benchmark::kMillisecond);

}  // namespace
