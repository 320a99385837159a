// Reading whole files with the Px11 reader, default switches, one core:
//  - a P2/11 file of MARVOLEN_PX11_BENCH_BYTES bytes (default 2 GiB):
//    header, then E2,1,0,0, T2,3,3,1 with two guns, T2,5,4,0 with four
//    observations and T2,5,5,0 lines. Goal: 600,000 lines per second, peak
//    resident memory under 200 MB and within 20 MB of a 200 MB file's;
//  - a P1/11 file of 1,000,000 P1 records with position checks (when the
//    set-up's reference EPSG database is there): 200,000 lines per second;
//  - a P1/11 file of 1,000,000 N1,1 lines and no data record: at most
//    1.2 KB of memory per line.
// Counters: lines per second and the peak resident memory in MB.

#include "epsg/builtin/EPSG_DB_Populator.h"
#include "epsg/db/EPSGDataPaths.h"
#include "foundation/AppDefinitions.h"
#include "px/reader/Px11Reader.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace Px11ReaderBench {

double peakResidentMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::int64_t benchBytes()
{
    const char* text = std::getenv("MARVOLEN_PX11_BENCH_BYTES");
    return text ? std::atoll(text) : (std::int64_t{2} << 30);
}

const char* const P2_HEADER =
    "IOGP,IOGP P2,2,2.0,1,2024:05:17,10:20:30,bench.p211,ZELK Limited\n"
    "HC,0,1,0,Project Name,NS-24,bench,2024:05:17,\n"
    "HC,0,4,0,Client,Client Co\n";

// Writes the P2/11 file; returns the number of lines.
std::int64_t writeP2(const std::string& path, std::int64_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << P2_HEADER;
    std::int64_t written = 0;
    std::int64_t lines = 3;
    char buffer[512];
    for (int point = 1001; written < bytes; ++point) {
        const int n = std::snprintf(
            buffer, sizeof buffer,
            "E2,1,0,0,1,1,%d,%d,12:00:00.5,\n"
            "T2,3,3,1,1,7,7,%d,%d,1,1234.5,1,A,N,Y,0.0,1.5,10.2,0.1,,2,A,N,Y,0.0,1.5,10.3,0.2,\n"
            "T2,5,4,0,101,1523.4,12:00:00.5,,102,1530.1,12:00:00.6,,103,1541.7,12:00:00.7,,104,1552.0,12:00:00.8,\n"
            "T2,5,5,0,401,500000.0,6000000.0,,0.5,0.3,45.0,1&2&5,,1,12:00:00,\n",
            point, point, point, point);
        out.write(buffer, n);
        written += n;
        lines += 4;
    }
    return lines;
}

void readFile(benchmark::State& state, const std::string& path, std::int64_t lines, const std::string& databases)
{
    for (auto _ : state) {
        Domain::Px11Reader reader(path, Domain::Px11CheckSwitches(), databases);
        reader.start();
        while (!reader.isFinished())
            reader.step();
        reader.finish();
        benchmark::DoNotOptimize(reader.statistics().validRecords);
    }
    state.counters["lines_per_s"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = peakResidentMB();
}

void BM_ReadP2File(benchmark::State& state)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("bench.p211");
    const std::int64_t bytes = state.range(0) > 0 ? state.range(0) : benchBytes();
    const std::int64_t lines = writeP2(path, bytes);
    readFile(state, path, lines, std::string());
    state.counters["MB_file"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
// The 200 MB file first: the peak of the larger file is read after it.
BENCHMARK(BM_ReadP2File)->Arg(200000000)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

std::string databasesFolder()
{
    Domain::EPSG::installBuiltInRowsPopulator();
    const std::string dir = App::defaultDatabasesDir();
    std::error_code ec;
    return std::filesystem::is_regular_file(Domain::EPSG::referenceDBPath(dir), ec) ? dir : std::string();
}

std::string ed50Header()
{
    std::ifstream in(TestSupport::testDataDir() + "/px/ed50_utm31_rev20.p111", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    text.replace(text.find(",*,*,"), 5, ",2024:05:17,10:20:30,");
    return text + "H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,0\r\n";
}

void BM_ReadP1PositionsChecked(benchmark::State& state)
{
    const std::string databases = databasesFolder();
    if (databases.empty()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    TestSupport::TempFolder folder;
    const std::string path = folder.path("bench.p111");
    {
        std::ofstream out(path, std::ios::binary);
        out << ed50Header();
        char line[256];
        for (int i = 0; i < 1000000; ++i) {
            const int n = std::snprintf(line, sizeof line,
                                        "P1,1,L1001,PL1001,%d,%d,1,1234.5,1,V1,1,,%.2f,6000000.00,,54.146945870,"
                                        "3.000000000,,,,,,,,,,\n",
                                        1001 + i, 1001 + i, 500000.0);
            out.write(line, n);
        }
    }
    readFile(state, path, 1000000, databases);
}
BENCHMARK(BM_ReadP1PositionsChecked)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ReadP1PreplotOnly(benchmark::State& state)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("preplot.p111");
    {
        std::ofstream out(path, std::ios::binary);
        // The preplot record type and line the N1,1 records refer to.
        out << ed50Header() << "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0\r\n"
            << "N1,0,1,1,L1001,1001,1240,\r\n";
        char line[256];
        for (int i = 0; i < 1000000; ++i) {
            const int n = std::snprintf(line, sizeof line, "N1,1,1,1,%d,%.1f,6000000.0,,54.1,3.0,,\n", 1001 + i,
                                        500000.0 + i * 0.5);
            out.write(line, n);
        }
    }
    const double before = peakResidentMB();
    readFile(state, path, 1000000, std::string());
    state.counters["KB_per_line"] = (peakResidentMB() - before) * 1024.0 / 1e6;
}
BENCHMARK(BM_ReadP1PreplotOnly)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace Px11ReaderBench
