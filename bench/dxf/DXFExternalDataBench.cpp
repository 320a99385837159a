// A large DXF read as a line file and as a point file through the
// external-data reader, side by side with the DXF reader alone on the same
// file: the outside reference of this pair is the DXF reader itself.
//
// Goal: through the external-data reader, at most twice the DXF reader's
// own peak memory and time, for one LWPOLYLINE of 5,000,000 vertices (about
// 105 MB) and for 3,000,000 LINEs (about 200 MB).
//
// Each read runs in a child process of its own, so the peak resident size
// it reports (peak_MB) is that read's alone; seconds is the child's time
// for the read, cpu_seconds its processor time. The reads through the
// external-data reader also give their figures as multiples of the DXF
// reader's on the same file (peak_x, cpu_x), which runs just before them.
// Iterations are single: the files are large.
//
// Measured on the development machine (Release, machine shared and
// heavily loaded; processor seconds), before and after the records of a
// graphics file took their compact form (ExdatRecords: the vertices of all
// lines in one array, no object per vertex or per segment, the DXF reader
// handing its segments straight to that array):
//                                   before                      now
//   LWPOLYLINE, 5,000,000 vertices
//     DXF reader                      156 MB  1.6 s               156 MB  1.7 s
//     as a line file                1,872 MB  5.6 s  12.0x 3.4x     195 MB  1.8 s  1.25x 1.04x
//     as a point file               1,872 MB  5.4 s  12.0x 3.3x     195 MB  1.7 s  1.25x 0.97x
//   3,000,000 LINEs
//     DXF reader                      185 MB  3.3 s               185 MB  2.9 s
//     as a line file                1,124 MB  5.7 s   6.1x 1.7x     209 MB  3.1 s  1.12x 1.04x
//     as a point file               1,124 MB  4.9 s   6.1x 1.5x     209 MB  3.7 s  1.12x 1.26x
//
// Before, every segment end was a whole record (120 bytes; 1.2 GB for the
// polyline) and every segment a line object with its own list of two
// points (0.7 GB), held while the records were made. Now a segment takes
// 40 bytes (its two vertices and where its run ends), against the DXF
// reader's 32.
#include "dxf/DXFFileReader.h"
#include "graphics/GraphicsFileReaders.h"
#include "externaldata/ExternalDataReader.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

std::string scratchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("marvolen-dxf-exdata-" + std::to_string(getpid()) + "-" + name))
        .string();
}

// A minimal R2000 drawing: one LWPOLYLINE of n vertices along a zigzag.
const std::string& polylineFile()
{
    static const std::string path = [] {
        const std::string p = scratchPath("lwpolyline.dxf");
        std::ofstream out(p, std::ios::binary);
        out << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        constexpr int vertices = 5000000;
        out << "0\nLWPOLYLINE\n8\nLines\n90\n" << vertices << "\n70\n0\n";
        char line[96];
        for (int i = 0; i < vertices; ++i) {
            const int n = std::snprintf(line, sizeof line, "10\n%d\n20\n%d\n", 1000000 + i, 6100000 + (i % 2) * 25);
            out.write(line, n);
        }
        out << "0\nENDSEC\n0\nEOF\n";
        return p;
    }();
    return path;
}

// 3,000,000 LINE entities, as a drawing of many short sail lines.
const std::string& linesFile()
{
    static const std::string path = [] {
        const std::string p = scratchPath("lines.dxf");
        std::ofstream out(p, std::ios::binary);
        out << "0\nSECTION\n2\nENTITIES\n";
        char line[192];
        for (int i = 0; i < 3000000; ++i) {
            const double x = 400000.0 + 12.5 * (i % 1000);
            const double y = 6100000.0 + 25.0 * (i / 1000);
            const int n = std::snprintf(line, sizeof line,
                                        "0\nLINE\n8\nLines\n10\n%.3f\n20\n%.3f\n30\n0.0\n11\n%.3f\n21\n%.3f\n31\n0.0\n", x,
                                        y, x + 10.0, y + 5.0);
            out.write(line, n);
        }
        out << "0\nENDSEC\n0\nEOF\n";
        return p;
    }();
    return path;
}

// The DXF reader's own figures per file, for the ratios of the reads
// through the external-data reader that follow it.
struct ReaderFigures {
    double peakMB = 0.0;
    double cpuSeconds = 0.0;
};
std::map<std::string, ReaderFigures>& readerFigures()
{
    static std::map<std::string, ReaderFigures> figures;
    return figures;
}

// Runs the work in a child process; its peak resident size and time. The
// read of the DXF reader alone (reference true) keeps its figures; any
// other read of the same file reports its own as multiples of them
// (peak_x and cpu_x; the goal is at most 2).
void inChild(benchmark::State& state, const std::string& path, bool reference,
             const std::function<std::size_t()>& work)
{
    for (auto _ : state) {
        int channel[2];
        if (pipe(channel) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            const auto start = std::chrono::steady_clock::now();
            const std::size_t items = work();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double report[2] = {seconds, static_cast<double>(items)};
            const bool sent = write(channel[1], report, sizeof report) == static_cast<ssize_t>(sizeof report);
            _exit(sent ? 0 : 1);
        }
        close(channel[1]);
        double report[2] = {0.0, 0.0};
        const bool got = read(channel[0], report, sizeof report) == static_cast<ssize_t>(sizeof report);
        close(channel[0]);
        int status = 0;
        rusage usage {};
        wait4(child, &status, 0, &usage);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the read failed");
            return;
        }
        state.counters["seconds"] = report[0];
        state.counters["items"] = report[1];
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
        // Processor time of the whole child (reading, then freeing what it
        // read), steadier than the wall time on a shared machine.
        const auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        const double cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
        state.counters["cpu_seconds"] = cpuSeconds;
        const double peakMB = state.counters["peak_MB"];
        if (reference) {
            readerFigures()[path] = {peakMB, cpuSeconds};
        } else if (const auto it = readerFigures().find(path); it != readerFigures().end()) {
            state.counters["peak_x"] = peakMB / it->second.peakMB;
            state.counters["cpu_x"] = cpuSeconds / it->second.cpuSeconds;
        }
    }
}

std::size_t readWithDxfReader(const std::string& path)
{
    App::DXFFileReader reader;
    if (!reader.readEntities(path))
        std::_Exit(1);
    return reader.lines.size() + reader.points.size();
}

std::size_t readAsExternalData(const std::string& path, int type)
{
    App::installGraphicsReaders();
    Domain::ExdatParms parms;
    parms.Type = type;
    parms.DataFilePath = path;
    Domain::ExternalDataReader reader(parms);
    Domain::ExdatRecords records;
    if (!reader.read(records))
        std::_Exit(1);
    return records.size();
}

void BM_PolylineDxfReader(benchmark::State& state)
{
    const std::string& path = polylineFile();
    inChild(state, path, true, [&] { return readWithDxfReader(path); });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_PolylineDxfReader)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PolylineAsLineFile(benchmark::State& state)
{
    const std::string& path = polylineFile();
    inChild(state, path, false, [&] { return readAsExternalData(path, 2); });
}
BENCHMARK(BM_PolylineAsLineFile)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PolylineAsPointFile(benchmark::State& state)
{
    const std::string& path = polylineFile();
    inChild(state, path, false, [&] { return readAsExternalData(path, 1); });
}
BENCHMARK(BM_PolylineAsPointFile)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LinesDxfReader(benchmark::State& state)
{
    const std::string& path = linesFile();
    inChild(state, path, true, [&] { return readWithDxfReader(path); });
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}
BENCHMARK(BM_LinesDxfReader)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LinesAsLineFile(benchmark::State& state)
{
    const std::string& path = linesFile();
    inChild(state, path, false, [&] { return readAsExternalData(path, 2); });
}
BENCHMARK(BM_LinesAsLineFile)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LinesAsPointFile(benchmark::State& state)
{
    const std::string& path = linesFile();
    inChild(state, path, false, [&] { return readAsExternalData(path, 1); });
}
BENCHMARK(BM_LinesAsPointFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The files go when the run ends.
struct Cleanup {
    ~Cleanup()
    {
        std::error_code ec;
        std::filesystem::remove(scratchPath("lwpolyline.dxf"), ec);
        std::filesystem::remove(scratchPath("lines.dxf"), ec);
    }
} cleanup;

}  // namespace
