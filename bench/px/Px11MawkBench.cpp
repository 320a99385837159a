// The reader beside mawk on the same generated file, one core: each
// iteration runs `mawk -F, '{n+=NF} END{print n}' FILE` as a child process
// before and after the reading, and the counters give the reader's speed
// as a share of mawk's (mawk's CPU time, the mean of its two runs, over the
// reading's CPU time), the reading's time a point and its peak resident
// memory a record (without the pages of the program's own files that the
// reading made resident); mawk's time a point beside the reading's shows
// how much of a point's time a line's own fields and end cost mawk. Shapes, each of MARVOLEN_PX11_MAWK_LINES body lines
// (default 500,000):
//  - BM_MawkPreplot/L: N1,1 records of 1 to 8 points with 2 to 9 decimals
//    whose lines are about L characters long (60 to 400), no data record,
//    so that every record waits for the header's end. Goals: speed_vs_mawk
//    at least 0.5; ns_per_point within 1.3 times across the lengths;
//    peak_B_per_record at most goal_B_per_record (64 bytes and 48 a point);
//  - BM_MawkPreplotDecimals/P/D: N1,1 records of P points at D decimals
//    each, lines of 49 to 570 characters. Goals: ns_per_point within 1.3
//    times across the decimals of the same P (four points at 7 decimals
//    pass 255 characters once the point numbers have six digits); speed
//    and memory as BM_MawkPreplot's;
//  - BM_MawkPreplotWest/L: the same as BM_MawkPreplot with the eastings and
//    longitudes negative, a survey west of its grid's origin and of
//    Greenwich;
//  - BM_MawkMixed: preplot lines, their N1,1 records and segments, survey
//    perimeter positions and comments taking turns;
//  - BM_MawkP1Positions: P1 positions whose coordinates vary from record to
//    record, checked against the reference EPSG database;
//  - BM_MawkP2Events: P2/11 events whose numbers and times vary, after a
//    header that defines all they refer to;
//  - BM_MawkShape/NAME: the shapes bench/px/px11_shapes.py writes (see
//    there), each read beside its twin where it has one, the same records
//    without what the shape is about: blanks (text extension values with
//    blanks inside; twin underscores, '_' for the blanks), comments (a
//    comment after every record; twin nocomments), allkinds (every kind a
//    preplot file holds taking turns), padded (fields padded with blanks
//    at their edges) and crlf (text extension values, CR LF line ends).
//    Goals: speed_vs_mawk at least 0.5; peak_B_per_record at most
//    goal_B_per_record, the twin's peak and, for comments, the comments'
//    own bytes a record (64 bytes and 48 a point without a twin).
// The speed goal is 0.5 on every shape. Figures: docs/development.md.

#include "ReaderBenchFiles.h"
#include "px/reader/Px11Reader.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace Px11MawkBench {

using Px11ReaderBench::peakResidentMB;
using Px11ReaderBench::resetPeak;

std::int64_t bodyLines()
{
    const char* text = std::getenv("MARVOLEN_PX11_MAWK_LINES");
    return text ? std::atoll(text) : 500000;
}

// A generated file: its lines and what its records hold.
struct ShapeFile {
    std::string path;
    std::int64_t lines = 0;
    std::int64_t records = 0;  // of the kind the shape is about
    std::int64_t points = 0;
    std::int64_t characters = 0;  // of those records' lines
};

using Writer = void (*)(std::ofstream& out, ShapeFile& file, int parameter);

// Where a generated file goes: a folder removed at the run's end, unless
// MARVOLEN_PX11_BENCH_DIR names a folder to write them into and keep them
// (to read them again with marvolen_px11check, say).
std::string generatedPath(const std::string& name)
{
    static TestSupport::TempFolder folder;
    static const char* const keep = std::getenv("MARVOLEN_PX11_BENCH_DIR");
    return keep && *keep ? (std::filesystem::path(keep) / name).string() : folder.path(name);
}

// Written once a run, as STEM PARAMETER EXTENSION.
const ShapeFile& shapeFile(const std::string& stem, const std::string& extension, int parameter, Writer write)
{
    static std::map<std::string, ShapeFile> files;
    const std::string name = stem + std::to_string(parameter) + extension;
    ShapeFile& file = files[name];
    if (file.path.empty()) {
        file.path = generatedPath(name);
        std::ofstream out(file.path, std::ios::binary);
        write(out, file, parameter);
    }
    return file;
}

void putHeader(std::ofstream& out, ShapeFile& file, const std::string& header)
{
    out << header;
    file.lines += static_cast<std::int64_t>(std::count(header.begin(), header.end(), '\n'));
}

void putLine(std::ofstream& out, ShapeFile& file, const std::string& line, int points)
{
    out << line << '\n';
    ++file.lines;
    ++file.records;
    file.points += points;
    file.characters += static_cast<std::int64_t>(line.size());
}

std::string fixed(double value, int decimals)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return std::string(text, static_cast<std::size_t>(n));
}

// One point of an N1,1 record: number, easting, northing, latitude and
// longitude with the same decimals; west: the easting and longitude
// negative (west of the grid's origin and of Greenwich).
std::string preplotPoint(std::int64_t number, int decimals, bool west = false)
{
    const double k = static_cast<double>(number % 997);
    const double x = west ? -1.0 : 1.0;
    return "," + std::to_string(number) + "," + fixed(x * (500000.0 + 12.5 * k + 0.123456789), decimals) + ","
         + fixed(6000000.0 + 0.25 * k + 0.987654321, decimals) + ",," + fixed(54.1 + k * 1e-5, decimals) + ","
         + fixed(x * (3.0 + k * 1e-4), decimals) + ",,";
}

std::string preplotHeader()
{
    return Px11ReaderBench::ed50Header()
         + "H1,4,0,0,Preplot Record Type Definition,1,2,1,2,3D,1,2,1,1,1,3,0\r\n"
           "N1,0,1,1,L1001,1,99999999,\r\n";
}

// N1,1 records after the preplot header, each line's points and decimals
// given by shape(line); west as preplotPoint's.
template <class Shape>
void writePreplotRecords(std::ofstream& out, ShapeFile& file, bool west, Shape shape)
{
    putHeader(out, file, preplotHeader());
    std::int64_t number = 1;
    std::string line;
    for (std::int64_t i = 0; i < bodyLines(); ++i) {
        const auto [points, decimals] = shape(i);
        line = "N1,1,1,1";
        for (int p = 0; p < points; ++p)
            line += preplotPoint(number++, decimals, west);
        putLine(out, file, line, points);
    }
}

// Records of 1 to 8 points, the decimals 2 to 9 taking turns, as many points
// as make a line of about the length asked for.
void writePreplotPoints(std::ofstream& out, ShapeFile& file, int length, bool west)
{
    writePreplotRecords(out, file, west, [length](std::int64_t i) {
        const int decimals = 2 + static_cast<int>(i % 8);
        const int perPoint = 32 + 4 * decimals;
        const int points = std::clamp(static_cast<int>(std::lround(double(length - 8) / perPoint)), 1, 8);
        return std::pair{points, decimals};
    });
}

void writePreplot(std::ofstream& out, ShapeFile& file, int length)
{
    writePreplotPoints(out, file, length, false);
}

void writePreplotWest(std::ofstream& out, ShapeFile& file, int length)
{
    writePreplotPoints(out, file, length, true);
}

// Every record of the same points at the same decimals, given as
// points * 100 + decimals.
void writePreplotDecimals(std::ofstream& out, ShapeFile& file, int pointsAndDecimals)
{
    writePreplotRecords(out, file, false,
                        [pointsAndDecimals](std::int64_t) { return std::pair{pointsAndDecimals / 100, pointsAndDecimals % 100}; });
}

// The header of the kept-kinds fixture (its preplot type with two extension
// fields, two survey perimeters), then preplot lines, each with its N1,1
// records of 1 to 3 points and a segment, survey perimeter positions and
// a comment now and then.
void writeMixed(std::ofstream& out, ShapeFile& file, int)
{
    std::ifstream in(TestSupport::testDataDir() + "/px/reader/kept_kinds.p111", std::ios::binary);
    std::string header;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("HC,", 0) == 0 || line.rfind("H1,", 0) == 0 || line.rfind("IOGP,", 0) == 0)
            header += line + "\n";
    putHeader(out, file, header);
    std::int64_t perimeterPoint = 1;
    for (std::int64_t preplotLine = 1001; file.records < bodyLines(); ++preplotLine) {
        const std::string ref = std::to_string(preplotLine);
        putLine(out, file, "N1,0,1," + ref + ",L" + ref + ",1001,1040,0.5;S1", 0);
        std::int64_t number = 1001;
        for (int r = 0; r < 8; ++r) {
            const int points = 1 + r % 3;
            std::string line = "N1,1," + ref + ",1";
            for (int p = 0; p < points; ++p) {
                line += preplotPoint(number++, 1 + r % 4);
                line += "0.5;S1";
            }
            putLine(out, file, line, points);
        }
        putLine(out, file,
                "N1,2," + ref + ",1,1,12.5,1,1001,500000.0,6000000.0,,54.14694587,3.00000000,,1008,"
                    + fixed(500087.5 + double(preplotLine % 100), 1) + ",6000000.0,,54.14694700,3.00134000,,0.5;S1",
                2);
        for (int m = 0; m < 3; ++m, ++perimeterPoint) {
            const double k = static_cast<double>(perimeterPoint % 1000);
            putLine(out, file,
                    "M1,1,1,1," + std::to_string(perimeterPoint) + ",1," + fixed(500000.0 + k * 3.25, 2) + ","
                        + fixed(6000000.0 + k * 1.5, 2) + ",," + fixed(54.1 + k * 1e-5, 8) + ","
                        + fixed(3.0 + k * 1e-5, 8) + ",,",
                    1);
        }
        if (preplotLine % 4 == 0)
            putLine(out, file, "CC,0,0,0,line " + ref + " done", 0);
    }
}

// P1 positions of ED50 / UTM zone 31N on its central meridian, a few metres
// apart, with their latitude and longitude worked out to well below a
// millimetre (the first order of the projection about 54.15 N, 3 E on the
// International 1924 ellipsoid), their time and error ellipse.
void writeP1Positions(std::ofstream& out, ShapeFile& file, int)
{
    putHeader(out, file, Px11ReaderBench::definedP1Header());
    const double a = 6378388.0;
    const double f = 1.0 / 297.0;
    const double e2 = f * (2.0 - f);
    const double pi = std::acos(-1.0);
    const double phi = 54.146945870 * pi / 180.0;
    const double w = 1.0 - e2 * std::sin(phi) * std::sin(phi);
    const double metresPerDegreeNorth = 0.9996 * a * (1.0 - e2) / (w * std::sqrt(w)) * pi / 180.0;
    const double metresPerDegreeEast = 0.9996 * a / std::sqrt(w) * std::cos(phi) * pi / 180.0;
    char line[320];
    for (std::int64_t i = 0; i < bodyLines(); ++i) {
        const double de = static_cast<double>((i * 37) % 1000 - 500) / 100.0;
        const double dn = static_cast<double>((i * 53) % 1000 - 500) / 100.0;
        const long long point = 1001 + i;
        const int n = std::snprintf(line, sizeof line,
                                    "P1,1,L1001,PL1001,%lld,%lld,1,2024:05:17:%02d:%02d:%04.1f,1,V1,1,,%.2f,%.2f,,%.9f,"
                                    "%.9f,,,,,%.1f,%.1f,%.1f,1.0,,",
                                    point, point, static_cast<int>(10 + i / 36000 % 10), static_cast<int>(i / 600 % 60),
                                    static_cast<double>(i % 600) / 10.0, 500000.0 + de, 6000000.0 + dn,
                                    54.146945870 + dn / metresPerDegreeNorth, 3.0 + de / metresPerDegreeEast,
                                    0.3 + static_cast<double>(i % 7) / 10.0, 0.2 + static_cast<double>(i % 5) / 10.0,
                                    static_cast<double>(i % 360));
        putLine(out, file, std::string(line, static_cast<std::size_t>(n)), 1);
    }
}

// Events of four lines each, their point numbers, times, depths, ranges and
// positions varying.
void writeP2Events(std::ofstream& out, ShapeFile& file, int)
{
    putHeader(out, file, Px11ReaderBench::definedP2Header());
    char line[400];
    for (std::int64_t i = 0; file.records < bodyLines(); ++i) {
        const int point = 1001 + static_cast<int>(i);
        char time[32];
        std::snprintf(time, sizeof time, "2024:05:17:%02d:%02d:%04.1f", static_cast<int>(10 + i / 36000 % 10),
                      static_cast<int>(i / 600 % 60), static_cast<double>(i % 600) / 10.0);
        const double v = static_cast<double>(i % 113);
        const auto put = [&](int n) { putLine(out, file, std::string(line, static_cast<std::size_t>(n)), 1); };
        put(std::snprintf(line, sizeof line, "E2,1,0,0,1,1,%d,%d,%s,", point, point, time));
        put(std::snprintf(line, sizeof line,
                          "T2,3,3,1,2,1,1,%d,%d,1,%s,1,A,N,Y,0.0,1.5,%.1f,%.1f,,2,A,N,Y,0.0,1.5,%.1f,%.1f,", point,
                          point, time, 10.0 + v / 100.0, v / 1000.0, 10.1 + v / 100.0, v / 900.0));
        put(std::snprintf(line, sizeof line, "T2,5,4,0,101,%.1f,%s,,102,%.1f,%s,,103,%.1f,%s,,104,%.1f,%s,",
                          1500.0 + v, time, 1510.0 + v, time, 1520.0 + v, time, 1530.0 + v, time));
        put(std::snprintf(line, sizeof line, "T2,5,5,0,401,%.2f,%.2f,,0.5,0.3,45.0,1&2&5,,1,%s,",
                          500000.0 + 12.5 * v, 6000000.0 + 25.0 * static_cast<double>(i % 71), time));
    }
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// mawk's CPU time over the file, or a negative number when it did not run.
double mawkSeconds(const std::string& path)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string program = "mawk";
    std::string separator = "-F,";
    std::string script = "{n+=NF} END{print n}";
    std::string file = path;
    char* argv[] = {program.data(), separator.data(), script.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "mawk", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A figure of /proc/self/status in kB (FIELD: its name and colon), in MB.
double statusMB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0)
            return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;
    return 0.0;
}

// One reading beside mawk's two runs: their CPU times and the reading's peak
// resident memory above what it found, in MB.
struct Measure {
    double mawk = -1.0;
    double reading = 0.0;
    double peakMB = 0.0;
};

Measure measure(const ShapeFile& file, const std::string& databases)
{
    Measure m;
    const double mawkBefore = mawkSeconds(file.path);
    // The room earlier readings left to the allocator is given back, so
    // that the peak above today's resident memory is this reading's.
    malloc_trim(0);
    const double residentBefore = statusMB("VmRSS:");
    const double fileBefore = statusMB("RssFile:");
    resetPeak();
    const double start = cpuSeconds();
    {
        Domain::Px11Reader reader(file.path, Domain::Px11CheckSwitches(), databases);
        reader.start();
        while (!reader.isFinished())
            reader.step();
        reader.finish();
        benchmark::DoNotOptimize(reader.statistics().validRecords);
        // Less the pages of the program's files made resident (its code
        // and read-only data, 3 MB on the first reading of a run, whatever
        // the file's length; the file read is not mapped): they only grow,
        // so none of them came after the peak.
        m.peakMB = peakResidentMB() - residentBefore - (statusMB("RssFile:") - fileBefore);
    }
    m.reading = cpuSeconds() - start;
    const double mawkAfter = mawkSeconds(file.path);
    if (mawkBefore >= 0.0 && mawkAfter >= 0.0)
        m.mawk = (mawkBefore + mawkAfter) / 2.0;
    return m;
}

void readBesideMawk(benchmark::State& state, const ShapeFile& file, const std::string& databases)
{
    double mawk = 0.0;
    double reading = 0.0;
    double peakMB = 0.0;
    for (auto _ : state) {
        const Measure m = measure(file, databases);
        if (m.mawk < 0.0) {
            state.SkipWithError("mawk did not run (apt-get install mawk)");
            return;
        }
        mawk = m.mawk;
        reading = m.reading;
        peakMB = m.peakMB;
    }
    const double records = static_cast<double>(file.records);
    const double points = static_cast<double>(file.points);
    state.counters["speed_vs_mawk"] = mawk / reading;
    state.counters["mawk_s"] = mawk;
    state.counters["reader_s"] = reading;
    state.counters["ns_per_point"] = points > 0 ? reading * 1e9 / points : 0.0;
    state.counters["mawk_ns_per_point"] = points > 0 ? mawk * 1e9 / points : 0.0;
    state.counters["line_chars"] = records > 0 ? static_cast<double>(file.characters) / records : 0.0;
    state.counters["points_per_record"] = records > 0 ? points / records : 0.0;
    state.counters["peak_B_per_record"] = peakMB * 1024.0 * 1024.0 / records;
    state.counters["goal_B_per_record"] = 64.0 + 48.0 * points / records;
}

void BM_MawkPreplot(benchmark::State& state)
{
    readBesideMawk(state, shapeFile("preplot", ".p111", static_cast<int>(state.range(0)), writePreplot), std::string());
}
BENCHMARK(BM_MawkPreplot)
    ->ArgsProduct({{60, 120, 200, 250, 260, 300, 400}})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_MawkPreplotDecimals(benchmark::State& state)
{
    const int pointsAndDecimals = static_cast<int>(state.range(0) * 100 + state.range(1));
    readBesideMawk(state, shapeFile("preplotdecimals", ".p111", pointsAndDecimals, writePreplotDecimals),
                   std::string());
}
BENCHMARK(BM_MawkPreplotDecimals)
    ->Apply([](benchmark::internal::Benchmark* b) {
        const int shapes[][2] = {{1, 2}, {1, 9}, {4, 5}, {4, 6}, {4, 7}, {4, 8}, {5, 9}, {8, 2}, {8, 9}};
        for (const auto& [points, decimals] : shapes)
            b->Args({points, decimals});
    })
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_MawkPreplotWest(benchmark::State& state)
{
    readBesideMawk(state, shapeFile("preplotwest", ".p111", static_cast<int>(state.range(0)), writePreplotWest),
                   std::string());
}
BENCHMARK(BM_MawkPreplotWest)->Arg(200)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MawkMixed(benchmark::State& state)
{
    readBesideMawk(state, shapeFile("mixed", ".p111", 0, writeMixed), std::string());
}
BENCHMARK(BM_MawkMixed)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MawkP1Positions(benchmark::State& state)
{
    const std::string databases = Px11ReaderBench::databasesFolder();
    if (databases.empty()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    readBesideMawk(state, shapeFile("positions", ".p111", 0, writeP1Positions), databases);
}
BENCHMARK(BM_MawkP1Positions)->Unit(benchmark::kSecond)->Iterations(1);

void BM_MawkP2Events(benchmark::State& state)
{
    readBesideMawk(state, shapeFile("events", ".p211", 0, writeP2Events), std::string());
}
BENCHMARK(BM_MawkP2Events)->Unit(benchmark::kSecond)->Iterations(1);

// A shape px11_shapes.py writes, LINES body records, its counts as the
// script prints them.
const ShapeFile& scriptShape(const std::string& name)
{
    static std::map<std::string, ShapeFile> files;
    ShapeFile& file = files[name];
    if (!file.path.empty())
        return file;
    file.path = generatedPath(name + ".p111");
    const std::string command = "python3 '" MARVOLEN_PX_BENCH_SOURCE_DIR "/px11_shapes.py' " + name + " "
                              + std::to_string(bodyLines()) + " '" + file.path + "'";
    std::string printed;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) != 0;)
            printed.append(buffer, n);
        if (pclose(pipe) != 0)
            printed.clear();
    }
    if (std::sscanf(printed.c_str(), "lines %" SCNd64 " records %" SCNd64 " points %" SCNd64 " characters %" SCNd64,
                    &file.lines, &file.records, &file.points, &file.characters)
        != 4)
        file.records = 0;
    return file;
}

// The shapes, each with its twin (empty for none) and whether its goal adds
// the bytes of the lines the twin lacks.
struct ScriptShape {
    const char* name;
    const char* twin;
    bool addsLines;
};
constexpr ScriptShape SCRIPT_SHAPES[] = {
    {"blanks", "underscores", false}, {"comments", "nocomments", true}, {"allkinds", "", false},
    {"padded", "", false},            {"crlf", "", false},
};

void BM_MawkShape(benchmark::State& state)
{
    const ScriptShape& shape = SCRIPT_SHAPES[state.range(0)];
    const ShapeFile& file = scriptShape(shape.name);
    if (file.records == 0) {
        state.SkipWithError("px11_shapes.py did not run (python3)");
        return;
    }
    readBesideMawk(state, file, std::string());
    if (*shape.twin == 0)
        return;
    const ShapeFile& twin = scriptShape(shape.twin);
    const Measure m = measure(twin, std::string());
    const double twinB = m.peakMB * 1024.0 * 1024.0 / static_cast<double>(file.records);
    // The twin holds the same records; the lines it lacks (comments) are
    // allowed their own bytes.
    double goal = twinB;
    if (shape.addsLines)
        goal += static_cast<double>(std::filesystem::file_size(file.path) - std::filesystem::file_size(twin.path))
              / static_cast<double>(file.records);
    state.counters["twin_speed_vs_mawk"] = m.mawk > 0.0 ? m.mawk / m.reading : 0.0;
    state.counters["twin_B_per_record"] = twinB;
    state.counters["goal_B_per_record"] = goal;
}
BENCHMARK(BM_MawkShape)
    ->DenseRange(0, static_cast<int>(std::size(SCRIPT_SHAPES)) - 1)
    ->ArgNames({"shape"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace Px11MawkBench
