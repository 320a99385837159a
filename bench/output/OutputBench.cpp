// The line files of a large 3D preplot: 1,200 sail lines of 1,000 shots
// (1.2 million shots) written as an SPS 2.1 shot file, a P1/90 file and a
// CSV file, beside a bare snprintf loop over the same records. The model
// has no geodetic context, so the times are those of walking the shots,
// collecting and sorting them and formatting and writing the records.
// Targets on one core (Release): SPS 3 s and 250 MB, P1/90 3 s, CSV 2 s.
//
// The P1/11 2.0 sail-line file needs the project CRS: the same survey on
// ED50 / UTM zone 31N (from the reference EPSG database, skipped without
// it), every shot also converted to latitude and longitude. Target: 4 s,
// peak memory within 150 MB of the model's ("model_MB" is the resident size
// before writing). It runs first, so the process's peak is its own.
// Measured on the development machine (RelWithDebInfo, one core, load
// average 20 on 8 cores): 3.5 s (2.9 s CPU), peak 13 MB beside 11 MB.
//
// The map and GIS files of the same survey on WGS 84 / UTM 31N (from the
// reference EPSG database, skipped without it): point M shapefile with
// every tenth point labelled 7 s, polyline M with legs 1 s, KML with every
// tenth shot 2 s, the DXF map with numbers and ticks every tenth shot 4 s;
// one driver run writing the SPS 2.1, P1/11 2.0, point M and polyline M
// files 16 s and 400 MB. GDAL's ogr2ogr copying the point M set to a new shapefile is the
// outside yardstick of the shapefile times.
//
// Beside them the bare floors: shapelib's own SHPWriteObject/DBFWrite loop
// over the point M rows, and an fwrite of the bytes of each text file. One
// driver run of the line files on one worker and on one per core shows the
// pool's gain. RelWithDebInfo, two pinned cores of the loaded machine (load
// 16-22 on 15 cores): point M 4.3 s beside 21.0 s for bare shapelib (its
// default hooks write each row through stdio seeks); SPS 2.5 s, P1/90
// 1.9 s, CSV 0.9 s beside 1.2 s, 0.8 s and 0.5 s to fwrite their bytes;
// the driver run 18.4 s on one worker, 12.1 s on two (peak 243 -> 325 MB).
//
// The text files again from shots walked beforehand (as a run's writers
// read them) beside an fwrite of their bytes that is flushed and synced,
// as a writer puts its file in place (RelWithDebInfo, one pinned core,
// load 10-13 on 15 cores): SPS 0.87-0.88 s beside 0.32-0.36 s, P1/90
// 1.31-1.44 s beside 0.42-0.46 s, CSV 0.40-0.44 s beside 0.24-0.31 s.
//
// Release, one pinned core of the loaded machine, before and after the
// number texts were written in place and text files in blocks: P1/11 4.2 s
// -> 3.5 s, SPS 2.8 s -> 1.9 s, P1/90 3.5 s -> 1.6 s, CSV 1.7 s -> 0.8 s,
// point M 5.7 s -> 4.9 s, the driver run 12.8 s -> 9.3 s (the bare
// snprintf loop 4.0-4.5 s in both).
//
// The UKOOA data records built in one reused line buffer (RelWithDebInfo,
// one pinned core, medians of 5, before and after in the same session):
// P1/90 walked 0.92-1.15 s -> 0.77-0.93 s (CPU 0.68-0.88 s -> 0.55-0.67 s)
// beside 0.30-0.44 s for the synced fwrite; SPS walked 0.65-0.68 s ->
// 0.60-0.67 s beside 0.36-0.41 s. What is left is number formatting (the
// fixed-decimal digits, the DMS rounding) and small appends.
//
// The fixed decimals and the DMS split in integer arithmetic, one ASCII
// check a record line, one P1/90 record for every shot (RelWithDebInfo,
// one pinned core, load 6-8 on 15 cores, five runs each beside the main
// build's in the same minutes, medians with CPU times): SPS walked 0.68 s
// (CPU 0.44 s) -> 0.49 s (0.27 s) beside 0.29 s for the synced fwrite;
// P1/90 walked 1.11 s (0.89 s) -> 0.86 s (0.62 s) beside 0.40 s; CSV
// walked 0.38 s (0.26 s) -> 0.35 s (0.23 s) beside 0.25 s; P1/11 walked
// 1.56 s (1.26 s) beside 0.29 s. Point M 4.1 s beside 19-21 s for bare
// shapelib.
//
// The P1/11 N1,1 records made straight from the walked shots in one
// buffer instead of through the entities' Variants (RelWithDebInfo, one
// pinned core, load 6-12 on 15 cores, five runs each beside the main
// build's in the same minutes, medians with ranges): P1/11 walked 1.47 s
// (1.33-1.50, CPU 1.15-1.31 s) -> 0.51 s (0.49-0.57, CPU 0.30-0.35 s)
// beside 0.25 s (0.23-0.27) for the synced fwrite, 2.1 times. About half
// the writer's CPU time is Utils::fixedChars (five numbers a record), a
// fifth the write calls the bare loop makes as well.
//
// Each record written in place in the text writer's block, its name
// columns kept while they stay the same, whole point numbers by their
// digits and the P1/90 angles in one step (RelWithDebInfo, one pinned core,
// load 3-10 on 15 cores, ten runs each beside the main build's in the same
// minutes; writer over synced fwrite, range and median): SPS 0.97-1.51
// (1.27, main 1.59), P1/90 0.84-1.59 (1.19, main 1.45), P1/11 0.83-1.53
// (1.32, main 1.29); the rotated lines (no whole coordinate) SPS 1.29 and
// P1/90 1.20 (main 1.66 and 1.59). The counters user_ms and system_ms
// split each run's CPU time: the bare write's is the kernel's alone.
//
// The point M rows made as whole records in blocks on helper threads,
// each row from the one before, and the KMZ deflated in 1 MiB blocks on
// helper threads (RelWithDebInfo, two pinned cores, load 12 on 15
// cores): point M from walked shots 0.76-0.83 s (CPU 1.05-1.10 s, helpers
// included) where one thread took 1.47 s; the KMZ of every shot 3.4 s
// (CPU 5.5 s) beside 5.5 s for the bare one-stream deflate of its KML
// alone. Instructions (callgrind, the example project, 81,966 point M
// rows over the sail and CMP files): point M 907 M -> 625 M, the KMZ
// 590 M -> 614 M (the deflate itself the same at the default level).
// The KML's placemark texts made in blocks on helper threads and every
// deflate thread compressing while the next block gathers (two pinned
// cores, load 9 to 12 on 15): the KMZ of every shot 3.65-3.78 s (CPU
// 5.2 s) where it took 4.8-5.4 s in the same minutes; the KML of every
// tenth shot 75 ms of the writer's own thread where it took 101-103 ms
// (160-220 ms elapsed either way).

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "crsservices/Importer.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "output/PreplotCSVFileWriter.h"
#include "output/PreplotDXFFileWriter.h"
#include "output/PreplotKMLFileWriter.h"
#include "output/PreplotOutputDriver.h"
#include "output/PreplotP111FileWriter.h"
#include "output/PreplotP190FileWriter.h"
#include "output/PreplotSPSFileWriter.h"
#include "output/PreplotSeisintelFileWriter.h"
#include "output/PreplotShapeFileWriter.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotShotWalks.h"

#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unzip.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int LINES = 1200;
constexpr int SHOTS = 1000;

struct LargeSurvey {
    // rotated: the lines run at 30 degrees to grid north from corners off
    // the metre, so that no coordinate is a whole number.
    explicit LargeSurvey(bool geodetic = false, const std::string& name = "", bool rotated = false)
    {
        folder = std::filesystem::temp_directory_path() /
                 ("marvolen_output_bench_" + name + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        data = std::make_unique<Domain::PreplotData>((folder / "survey.mvprj").string(), "");
        MarvolenProject& p = data->project;
        p.project_file_path = (folder / "survey.mvprj").string();
        p.general.survey_type = 0;
        p.output.root_file_name = "bench";
        p.output.crs_id_in_file_name = false;
        p.output.output_to_version_folder = false;
        p.shot_points.num_source = 1;
        p.shot_points.first_num = 1001;
        p.shot_points.inc = 1;
        p.shot_points.interval = 25.0;
        p.shot_points.distance_mode = 1;
        p.shot_points.output_interval = 1;
        p.shot_points.record_type = 1;
        p.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        // Lines in reverse name order, so the SPS sort has work to do.
        for (int k = 0; k < LINES; ++k) {
            PreplotLine line;
            line.num = LINES - k;
            line.name = std::to_string(10000 + LINES - k);
            PreplotLineSegment s;
            s.fsp = 1001;
            s.lsp = 1000 + SHOTS;
            s.num_sp = SHOTS;
            s.E1 = 400000.0 + 50.0 * k;
            s.N1 = 5700000.0;
            s.E2 = s.E1;
            s.N2 = s.N1 + 25.0 * (SHOTS - 1);
            if (rotated) {
                const double along = 25.0 * (SHOTS - 1);
                const double a = 30.0 * M_PI / 180.0;
                s.E1 = 400000.0 + 50.0 * k * std::cos(a) + 0.123;
                s.N1 = 5700000.0 - 50.0 * k * std::sin(a) + 0.456;
                s.E2 = s.E1 + along * std::sin(a);
                s.N2 = s.N1 + along * std::cos(a);
                s.grid_az = a;
            }
            s.grid_len = std::hypot(s.E2 - s.E1, s.N2 - s.N1);
            line.segments.push_back(s);
            data->sailLines.push_back(line);
        }
        std::filesystem::create_directories(std::filesystem::path(p.outputPathPattern()).parent_path());
        if (geodetic)
            setUpGeodesy();
    }
    // ED50 / UTM 31N in the project's gpf; false without the reference
    // database.
    bool setUpGeodesy()
    {
        using namespace Domain::EPSG;
        MarvolenProject& p = data->project;
        p.geodetic.selected_crs_code = 23031;
        const std::string dbPath = referenceDBPath(App::defaultDatabasesDir());
        std::error_code ec;
        if (!std::filesystem::is_regular_file(dbPath, ec))
            return false;
        installBuiltInRowsPopulator();
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(dbPath, "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
        if (reference->hasError() || gpf->hasError())
            return false;
        Importer importer(reference.get(), gpf.get());
        if (importer.importEntity(23031, EntityType::CRS) != 23031)
            return false;
        gpf.reset();
        auto geodetic = std::make_unique<Domain::PreplotData>((folder / "survey.mvprj").string());
        geodetic->project = p;
        geodetic->sailLines = std::move(data->sailLines);
        data = std::move(geodetic);
        data->setUpGeodesy(data->project.gpfPath());
        return data->epsgModuleData && data->epsgModuleData->projection;
    }
    // MARVOLEN_BENCH_KEEP names a folder that takes a copy of the written
    // files, for reading them with outside tools or comparing two builds.
    ~LargeSurvey()
    {
        std::error_code ec;
        if (const char* keep = std::getenv("MARVOLEN_BENCH_KEEP"); keep != nullptr && *keep != '\0') {
            std::filesystem::create_directories(keep, ec);
            std::filesystem::copy(folder, keep,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing,
                                  ec);
        }
        std::filesystem::remove_all(folder, ec);
    }
    std::string root() const { return data->project.outputPathPattern(); }

    std::filesystem::path folder;
    std::unique_ptr<Domain::PreplotData> data;
};

LargeSurvey& survey()
{
    static LargeSurvey s;
    return s;
}

// The same lines rotated (BM_...Rotated): the same files from coordinates
// that are not whole numbers.
LargeSurvey& rotatedSurvey()
{
    static LargeSurvey s(false, "rotated_", true);
    return s;
}

LargeSurvey& geodeticSurvey()
{
    static LargeSurvey s(true);
    return s;
}

// The resident set size now, in MB.
double residentMB()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The survey on WGS 84 / UTM 31N; null without the reference database.
LargeSurvey* geoSurvey()
{
    static std::unique_ptr<LargeSurvey> s = [] {
        using namespace Domain::EPSG;
        auto survey = std::make_unique<LargeSurvey>(false, "wgs84_");
        MarvolenProject& p = survey->data->project;
        p.geodetic.selected_crs_code = 32631;
        installBuiltInRowsPopulator();
        const std::string dataFolder = App::defaultDatabasesDir();
        std::unique_ptr<EPSG_DB> reference = EPSG_DB::openReferenceDB(referenceDBPath(dataFolder), "");
        std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(p.gpfPath(), "", false);
        if (reference->hasError() || gpf->hasError())
            return std::unique_ptr<LargeSurvey>();
        Importer importer(reference.get(), gpf.get());
        if (importer.importEntity(32631, EntityType::CRS) != 32631)
            return std::unique_ptr<LargeSurvey>();
        const MarvolenProject project = p;
        // Setting the project reloads the (empty) stored lines.
        PreplotLineVec lines = std::move(survey->data->sailLines);
        survey->data->setProject(project);
        survey->data->sailLines = std::move(lines);
        if (!survey->data->epsgModuleData || !survey->data->epsgModuleData->projection)
            return std::unique_ptr<LargeSurvey>();
        // Positions of the line ends in the base geographic CRS.
        for (PreplotLine& line : survey->data->sailLines)
            survey->data->computeLineLatLon(line);
        std::filesystem::create_directories(std::filesystem::path(p.outputPathPattern()).parent_path());
        return survey;
    }();
    return s.get();
}

// Runs write on the geodetic survey, reporting its errors.
template <class Writer>
void runGeo(benchmark::State& state, const std::function<void(Writer&, LargeSurvey&)>& write)
{
    LargeSurvey* s = geoSurvey();
    if (!s) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        Writer writer(s->data.get(), nullptr);
        write(writer, *s);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
    }
}

// The thread's user and system CPU time of a timed region, as counters
// user_ms and system_ms: the formatting apart from the kernel's copying
// and writing.
class CpuSplit {
public:
    // RUSAGE_SELF: the process's, helper threads included.
    explicit CpuSplit(int who = RUSAGE_THREAD) : who_(who) { getrusage(who_, &start_); }
    void report(benchmark::State& state) const
    {
        rusage end{};
        getrusage(who_, &end);
        const auto ms = [](const timeval& a, const timeval& b) {
            return static_cast<double>(b.tv_sec - a.tv_sec) * 1e3 + static_cast<double>(b.tv_usec - a.tv_usec) / 1e3;
        };
        state.counters["user_ms"] = ms(start_.ru_utime, end.ru_utime);
        state.counters["system_ms"] = ms(start_.ru_stime, end.ru_stime);
    }

private:
    int who_;
    rusage start_{};
};

void peakMemory(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["shots"] = static_cast<double>(LINES) * SHOTS;
}

void BM_P111SailLineFile(benchmark::State& state)
{
    LargeSurvey& s = geodeticSurvey();
    if (!s.data->epsgModuleData || !s.data->epsgModuleData->projection) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    s.data->project.output.output_sail_lines_p111_format_version = 2;
    const double model = residentMB();
    for (auto _ : state) {
        Domain::PreplotP111FileWriter writer(s.data.get(), nullptr);
        writer.write(s.root(), s.data->sailLines, App::LineSet::Sail);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
    }
    peakMemory(state);
    state.counters["model_MB"] = model;
}
BENCHMARK(BM_P111SailLineFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same file from the shots walked (and converted) beforehand, as a
// run's writers read them: the writer's own work, beside
// BM_BareFwriteSyncP111.
void BM_P111SailLineFileWalked(benchmark::State& state)
{
    LargeSurvey& s = geodeticSurvey();
    if (!s.data->epsgModuleData || !s.data->epsgModuleData->projection) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    static Domain::PreplotShotWalks walks(s.data.get());
    static const bool walked = walks.walk(s.data->sailLines, s.data->project.shot_points.output_interval) != nullptr;
    (void)walked;
    for (auto _ : state) {
        const CpuSplit cpu;
        Domain::PreplotP111FileWriter writer(s.data.get(), nullptr);
        writer.shareShotWalks(&walks);
        writer.write(s.root(), s.data->sailLines, App::LineSet::Sail);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
        cpu.report(state);
    }
}
BENCHMARK(BM_P111SailLineFileWalked)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SPSShotFile(benchmark::State& state)
{
    LargeSurvey& s = survey();
    for (auto _ : state) {
        Domain::PreplotSPSFileWriter writer(s.data.get(), nullptr);
        writer.writeLines(s.root(), s.data->sailLines, App::LineSet::Sail, false);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
    }
    peakMemory(state);
}
BENCHMARK(BM_SPSShotFile)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_P190LineFile(benchmark::State& state)
{
    LargeSurvey& s = survey();
    for (auto _ : state) {
        Domain::PreplotP190FileWriter writer(s.data.get(), nullptr);
        writer.writeLines(s.root(), s.data->sailLines, App::LineSet::Sail);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
    }
    peakMemory(state);
}
BENCHMARK(BM_P190LineFile)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CSVFile(benchmark::State& state)
{
    LargeSurvey& s = survey();
    for (auto _ : state) {
        Domain::PreplotCSVFileWriter writer(s.data.get(), nullptr);
        writer.write(s.root(), s.data->sailLines, App::LineSet::Sail);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
    }
    peakMemory(state);
}
BENCHMARK(BM_CSVFile)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same files from the shots walked once before, as in a run, where the
// pass keeps the walk it made while storing the shots: the writers' own
// work, beside the bare fwrite (and fsync) of their bytes.
Domain::PreplotShotWalks& walkedShotsOf(LargeSurvey& s)
{
    const int interval = s.data->project.shot_points.output_interval;
    auto walks = std::make_unique<Domain::PreplotShotWalks>(s.data.get());
    walks->walk(s.data->sailLines, interval);
    walks->walk(s.data->sailLines, interval, true);
    return *walks.release();  // kept for the process
}

Domain::PreplotShotWalks& walkedShots()
{
    static Domain::PreplotShotWalks& walks = walkedShotsOf(survey());
    return walks;
}

Domain::PreplotShotWalks& rotatedWalkedShots()
{
    static Domain::PreplotShotWalks& walks = walkedShotsOf(rotatedSurvey());
    return walks;
}

template <class Writer>
void runWalked(benchmark::State& state, const std::function<void(Writer&, LargeSurvey&)>& write,
               bool rotated = false)
{
    LargeSurvey& s = rotated ? rotatedSurvey() : survey();
    Domain::PreplotShotWalks& walks = rotated ? rotatedWalkedShots() : walkedShots();
    for (auto _ : state) {
        const CpuSplit cpu;
        Writer writer(s.data.get(), nullptr);
        writer.shareShotWalks(&walks);
        write(writer, s);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
        cpu.report(state);
    }
}

void BM_SPSShotFileWalked(benchmark::State& state)
{
    runWalked<Domain::PreplotSPSFileWriter>(
        state, [](auto& writer, LargeSurvey& s) { writer.writeLines(s.root(), s.data->sailLines, App::LineSet::Sail, false); });
}
BENCHMARK(BM_SPSShotFileWalked)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_P190LineFileWalked(benchmark::State& state)
{
    runWalked<Domain::PreplotP190FileWriter>(
        state, [](auto& writer, LargeSurvey& s) { writer.writeLines(s.root(), s.data->sailLines, App::LineSet::Sail); });
}
BENCHMARK(BM_P190LineFileWalked)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SPSShotFileWalkedRotated(benchmark::State& state)
{
    runWalked<Domain::PreplotSPSFileWriter>(
        state, [](auto& writer, LargeSurvey& s) { writer.writeLines(s.root(), s.data->sailLines, App::LineSet::Sail, false); }, true);
}
BENCHMARK(BM_SPSShotFileWalkedRotated)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_P190LineFileWalkedRotated(benchmark::State& state)
{
    runWalked<Domain::PreplotP190FileWriter>(
        state, [](auto& writer, LargeSurvey& s) { writer.writeLines(s.root(), s.data->sailLines, App::LineSet::Sail); }, true);
}
BENCHMARK(BM_P190LineFileWalkedRotated)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CSVFileWalked(benchmark::State& state)
{
    runWalked<Domain::PreplotCSVFileWriter>(
        state, [](auto& writer, LargeSurvey& s) { writer.write(s.root(), s.data->sailLines, App::LineSet::Sail); });
}
BENCHMARK(BM_CSVFileWalked)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShapefilePointM(benchmark::State& state)
{
    runGeo<Domain::PreplotShapeFileWriter>(state, [](auto& writer, LargeSurvey& s) {
        s.data->project.output.shapefile_output_label_interval = 10;
        writer.writePointM(s.root(), s.data->sailLines);
    });
    peakMemory(state);
}
BENCHMARK(BM_ShapefilePointM)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShapefilePolylineMLegs(benchmark::State& state)
{
    runGeo<Domain::PreplotShapeFileWriter>(
        state, [](auto& writer, LargeSurvey& s) { writer.writePolylineM(s.root(), true, s.data->sailLines); });
    peakMemory(state);
}
BENCHMARK(BM_ShapefilePolylineMLegs)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KMLEveryTenthShot(benchmark::State& state)
{
    runGeo<Domain::PreplotKMLFileWriter>(state, [](auto& writer, LargeSurvey& s) {
        s.data->project.output.kml_point_interval = 10;
        s.data->project.output.kml_zip = false;
        writer.write(s.root());
    });
    peakMemory(state);
}
BENCHMARK(BM_KMLEveryTenthShot)->Unit(benchmark::kMillisecond)->Iterations(1);

// The KMZ of every shot (some 290 MB of KML deflated), the writer's CPU
// time as user_ms and system_ms (the deflate's helper threads included):
// deflate at the default level is most of it.
void BM_KMZEveryShot(benchmark::State& state)
{
    LargeSurvey* s = geoSurvey();
    if (!s) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    s->data->project.output.kml_point_interval = 1;
    s->data->project.output.kml_zip = true;
    for (auto _ : state) {
        const CpuSplit cpu(RUSAGE_SELF);
        Domain::PreplotKMLFileWriter writer(s->data.get(), nullptr);
        writer.write(s->root());
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
        cpu.report(state);
    }
    s->data->project.output.kml_zip = false;
    peakMemory(state);
}
BENCHMARK(BM_KMZEveryShot)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The bare floor of the KMZ (run after it): its KML deflated at the
// default level in one stream on one thread, as one minizip entry takes it.
void BM_BareDeflateKMZEntry(benchmark::State& state)
{
    LargeSurvey* s = geoSurvey();
    std::string kml;
    if (unzFile archive = s ? unzOpen64((s->root() + ".kmz").c_str()) : nullptr) {
        if (unzGoToFirstFile(archive) == UNZ_OK && unzOpenCurrentFile(archive) == UNZ_OK) {
            char block[1 << 16];
            for (int n; (n = unzReadCurrentFile(archive, block, sizeof block)) > 0;)
                kml.append(block, static_cast<std::size_t>(n));
            unzCloseCurrentFile(archive);
        }
        unzClose(archive);
    }
    if (kml.empty()) {
        state.SkipWithError("needs the KMZ file");
        return;
    }
    for (auto _ : state) {
        const CpuSplit cpu;
        z_stream stream{};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::vector<char> out(1 << 16);
        std::size_t deflated = 0;
        stream.next_in = reinterpret_cast<Bytef*>(kml.data());
        stream.avail_in = static_cast<uInt>(kml.size());
        int rc = Z_OK;
        while (rc == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            rc = deflate(&stream, Z_FINISH);
            deflated += out.size() - stream.avail_out;
        }
        deflateEnd(&stream);
        cpu.report(state);
        state.counters["deflated_MB"] = static_cast<double>(deflated) / (1024.0 * 1024.0);
    }
    state.counters["MB"] = static_cast<double>(kml.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BareDeflateKMZEntry)->Unit(benchmark::kMillisecond)->Iterations(1);

// The point M file from the shots walked beforehand, as a run's writers
// read them: the writer's own work, its CPU time with that of the threads
// that make its rows.
void BM_ShapefilePointMWalked(benchmark::State& state)
{
    LargeSurvey* s = geoSurvey();
    if (!s) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    s->data->project.output.shapefile_output_label_interval = 10;
    static Domain::PreplotShotWalks walks(s->data.get());
    static const bool walked =
        walks.walk(s->data->sailLines, s->data->project.output.shapefile_output_sp_interval) != nullptr;
    (void)walked;
    for (auto _ : state) {
        const CpuSplit cpu(RUSAGE_SELF);
        Domain::PreplotShapeFileWriter writer(s->data.get(), nullptr);
        writer.shareShotWalks(&walks);
        writer.writePointM(s->root(), s->data->sailLines);
        if (writer.hasErrors())
            state.SkipWithError(writer.errorsText().c_str());
        cpu.report(state);
    }
}
BENCHMARK(BM_ShapefilePointMWalked)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DXFMapNumbersAndTicks(benchmark::State& state)
{
    runGeo<Domain::PreplotDXFFileWriter>(state, [](auto& writer, LargeSurvey& s) {
        MapParms& map = s.data->project.map;
        map.sp = map.tick = true;
        map.sp_interval = 10;
        map.tick_interval = 10;
        writer.write(s.root());
    });
    peakMemory(state);
}
BENCHMARK(BM_DXFMapNumbersAndTicks)->Unit(benchmark::kMillisecond)->Iterations(1);

// One driver run on the geodetic survey with the outputs select leaves on
// (the reports, bin grid files and the DXF map off), on the given number of
// workers (0: one per core).
void runDriver(benchmark::State& state, const std::function<void(OutputParms&)>& select, std::size_t workers)
{
    LargeSurvey* s = geoSurvey();
    if (!s) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    OutputParms& out = s->data->project.output;
    out.output_report_pdf = out.output_report_txt = out.output_sail_lines_p190 = false;
    out.output_bin_definition_p698 = out.output_bin_definition_p611 = false;
    out.output_dxf = false;
    out.output_sail_lines_p111_format_version = 2;
    out.shapefile_output_label_interval = 10;
    select(out);
    for (auto _ : state) {
        Domain::PreplotOutputDriver driver(s->data.get(), nullptr);
        driver.setWorkers(workers);
        state.counters["workers"] = static_cast<double>(driver.workerCount());
        driver.writeAll();
        if (driver.hasErrors())
            state.SkipWithError(driver.errorsText().c_str());
    }
    peakMemory(state);
}

// One driver run: SPS 2.1 shots, the P1/11 2.0 sail-line file, point M and
// polyline M shapefiles, on one worker as the figures above were taken.
void BM_DriverSPSP111AndShapefiles(benchmark::State& state)
{
    runDriver(
        state,
        [](OutputParms& out) {
            out.output_sps_s = out.output_shapefile_pointM = out.output_shapefile_polylineM = true;
            out.output_sail_lines_p111 = true;
        },
        1);
}
BENCHMARK(BM_DriverSPSP111AndShapefiles)->Unit(benchmark::kMillisecond)->Iterations(1);

// GDAL copying the written point M set: the outside yardstick.
void BM_Ogr2ogrPointMCopy(benchmark::State& state)
{
    LargeSurvey* s = geoSurvey();
    const std::string source = s ? s->root() + ".pointm.shp" : std::string();
    if (!s || !std::filesystem::exists(source) || ::access("/usr/bin/ogr2ogr", X_OK) != 0) {
        state.SkipWithError("needs the point M file and ogr2ogr");
        return;
    }
    const std::string target = s->root() + ".copy.shp";
    const std::string command = "/usr/bin/ogr2ogr -f 'ESRI Shapefile' '" + target + "' '" + source + "'";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("ogr2ogr failed");
}
BENCHMARK(BM_Ogr2ogrPointMCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same number of 80-column records formatted with snprintf and written
// with fputs: the floor any writer of these files stands on.
void BM_BareSnprintfRecords(benchmark::State& state)
{
    LargeSurvey& s = survey();
    const std::string path = s.root() + ".bare";
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        char record[128];
        for (int k = 0; k < LINES; ++k)
            for (int j = 0; j < SHOTS; ++j) {
                std::snprintf(record, sizeof record, "S%-10d%10.2f  1A%c        %4s        %9.1f%10.1f%15s\r\n",
                              10000 + k, 1001.0 + j, '1' + j % 2, "", 400000.0 + 50.0 * k, 5700000.0 + 25.0 * j, "");
                std::fputs(record, file);
            }
        std::fclose(file);
    }
}
BENCHMARK(BM_BareSnprintfRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

// shapelib's own loop over the same points and rows as BM_ShapefilePointM
// (the same 13 columns, the DMS texts made with snprintf): the floor of
// the point M writer.
void BM_BareShapelibPointM(benchmark::State& state)
{
    LargeSurvey& s = survey();
    const std::string path = s.root() + ".bare_pointm";
    for (auto _ : state) {
        SHPHandle shp = SHPCreate(path.c_str(), SHPT_POINTM);
        DBFHandle dbf = DBFCreate(path.c_str());
        if (!shp || !dbf) {
            state.SkipWithError("shapelib cannot create the files");
            return;
        }
        DBFAddField(dbf, "Record", FTString, 1, 0);
        DBFAddField(dbf, "LineName", FTString, 12, 0);
        DBFAddField(dbf, "VesselID", FTInteger, 2, 0);
        DBFAddField(dbf, "SourceID", FTInteger, 2, 0);
        DBFAddField(dbf, "OtherID", FTInteger, 2, 0);
        DBFAddField(dbf, "SP", FTDouble, 11, 3);
        DBFAddField(dbf, "Latitude", FTString, 17, 0);
        DBFAddField(dbf, "Longitude", FTString, 18, 0);
        DBFAddField(dbf, "Easting", FTDouble, 11, 1);
        DBFAddField(dbf, "Northing", FTDouble, 11, 1);
        DBFAddField(dbf, "WaterDepth", FTDouble, 6, 1);
        DBFAddField(dbf, "DayofYear", FTInteger, 3, 0);
        DBFAddField(dbf, "Time", FTString, 8, 0);
        int row = 0;
        char text[32];
        for (int k = 0; k < LINES; ++k) {
            const std::string name = std::to_string(10000 + LINES - k);
            for (int j = 0; j < SHOTS; ++j, ++row) {
                double E = 400000.0 + 50.0 * k;
                double N = 5700000.0 + 25.0 * j;
                double M = 1001.0 + j;
                double Z = 0.0;
                SHPObject* point = SHPCreateObject(SHPT_POINTM, row, 0, nullptr, nullptr, 1, &E, &N, &Z, &M);
                SHPWriteObject(shp, -1, point);
                SHPDestroyObject(point);
                DBFWriteStringAttribute(dbf, row, 0, "S");
                DBFWriteStringAttribute(dbf, row, 1, name.c_str());
                DBFWriteIntegerAttribute(dbf, row, 2, 1);
                DBFWriteIntegerAttribute(dbf, row, 3, 1 + j % 2);
                DBFWriteIntegerAttribute(dbf, row, 4, 0);
                DBFWriteDoubleAttribute(dbf, row, 5, M);
                std::snprintf(text, sizeof text, "%02d %02d %06.3f N", 51, j % 60, (j % 60000) / 1000.0);
                DBFWriteStringAttribute(dbf, row, 6, text);
                std::snprintf(text, sizeof text, "%03d %02d %06.3f E", 1, k % 60, (j % 60000) / 1000.0);
                DBFWriteStringAttribute(dbf, row, 7, text);
                DBFWriteDoubleAttribute(dbf, row, 8, E);
                DBFWriteDoubleAttribute(dbf, row, 9, N);
                DBFWriteDoubleAttribute(dbf, row, 10, 0.0);
                DBFWriteIntegerAttribute(dbf, row, 11, 0);
                DBFWriteStringAttribute(dbf, row, 12, "");
            }
        }
        SHPClose(shp);
        DBFClose(dbf);
    }
    peakMemory(state);
}
BENCHMARK(BM_BareShapelibPointM)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bytes of a file written already, fwritten again in 64 KiB blocks: the
// floor of a text writer (run after the writer of that file). With sync,
// flushed and synced before it is closed, as a writer puts its file in
// place.
void bareFwrite(benchmark::State& state, const std::string& suffix, bool sync = false, bool rotated = false)
{
    LargeSurvey& s = rotated ? rotatedSurvey() : survey();
    std::string bytes;
    if (std::FILE* in = std::fopen((s.root() + suffix).c_str(), "rb")) {
        char block[1 << 16];
        for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
            bytes.append(block, n);
        std::fclose(in);
    }
    if (bytes.empty()) {
        state.SkipWithError(("needs the " + suffix + " file").c_str());
        return;
    }
    const std::string path = s.root() + ".bare";
    for (auto _ : state) {
        const CpuSplit cpu;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        for (std::size_t at = 0; at < bytes.size(); at += 1 << 16)
            std::fwrite(bytes.data() + at, 1, std::min<std::size_t>(1 << 16, bytes.size() - at), file);
        if (sync && (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0))
            state.SkipWithError("cannot sync the file");
        std::fclose(file);
        cpu.report(state);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}

void BM_BareFwriteSPS(benchmark::State& state) { bareFwrite(state, ".S"); }
BENCHMARK(BM_BareFwriteSPS)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteP190(benchmark::State& state) { bareFwrite(state, ".P190"); }
BENCHMARK(BM_BareFwriteP190)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteCSV(benchmark::State& state) { bareFwrite(state, ".S.csv"); }
BENCHMARK(BM_BareFwriteCSV)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteSyncSPS(benchmark::State& state) { bareFwrite(state, ".S", true); }
BENCHMARK(BM_BareFwriteSyncSPS)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteSyncP190(benchmark::State& state) { bareFwrite(state, ".P190", true); }
BENCHMARK(BM_BareFwriteSyncP190)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteSyncCSV(benchmark::State& state) { bareFwrite(state, ".S.csv", true); }
BENCHMARK(BM_BareFwriteSyncCSV)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteSyncSPSRotated(benchmark::State& state) { bareFwrite(state, ".S", true, true); }
BENCHMARK(BM_BareFwriteSyncSPSRotated)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_BareFwriteSyncP190Rotated(benchmark::State& state) { bareFwrite(state, ".P190", true, true); }
BENCHMARK(BM_BareFwriteSyncP190Rotated)->Unit(benchmark::kMillisecond)->Iterations(1);
// The P1/11 sail-line file of the geodetic survey (same folder and root).
void BM_BareFwriteSyncP111(benchmark::State& state) { bareFwrite(state, ".P111", true); }
BENCHMARK(BM_BareFwriteSyncP111)->Unit(benchmark::kMillisecond)->Iterations(1);

// One driver run of the line files of the geodetic survey (SPS shots and
// GAM shots, P1/90, P1/11 2.0, CSV, KML, point M and polyline M), on one
// worker (0) and on one worker per core (1): the pool's gain.
void BM_DriverLineFilesWorkers(benchmark::State& state)
{
    runDriver(
        state,
        [](OutputParms& out) {
            out.output_sail_lines_p190 = out.output_sail_lines_p111 = out.output_sps_s = out.output_sps_s_gam = true;
            out.output_csv = out.output_kml = out.output_shapefile_pointM = out.output_shapefile_polylineM = true;
            out.kml_point_interval = 1;
            out.kml_zip = true;
        },
        state.range(0) == 0 ? 1 : 0);
}
BENCHMARK(BM_DriverLineFilesWorkers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A survey perimeter of 100,000 or 1,000,000 vertices (a circle round the
// lines) written by each writer that lists every vertex, the lines left
// out. Each writer runs in a child process, so that its peak is its own:
// growth_MB is the child's peak resident size above that of a child that
// does nothing, perimeter_MB what the perimeter's node list itself takes. A writer
// that streams the vertices grows by a few MB whatever the perimeter, as the
// bare floor beside them does (an fprintf of each vertex as "E,N").
// RelWithDebInfo, 1M vertices (46 MB of nodes), after the writers streamed
// them: P1/11 6.5 MB (6.3 at 100,000), DXF 5.6 (6.5), Seisintel 3.4 (3.4),
// the polygon shapefile 34 (9.0): shapelib's object and its record buffer,
// 16 bytes a vertex each; the bare floor 1.3. Before, a run of the same
// perimeter held 590 MB in the P6/11 writer's records, some 250 MB in each
// P1/11 writer's, 180 MB of copies in the polygon shapefile's, 24 MB in the
// DXF's and 23 MB a line in the Seisintel file's (heaptrack).
void runPerimeter(benchmark::State& state, const std::function<bool(LargeSurvey&)>& write)
{
    LargeSurvey* s = geoSurvey();
    if (!s) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    const auto n = static_cast<std::size_t>(state.range(0));
    PreplotPolygon perimeter;
    perimeter.nodes.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const double a = 2.0 * M_PI * static_cast<double>(k) / static_cast<double>(n);
        perimeter.nodes[k].x = 430000.0 + 40000.0 * std::sin(a);
        perimeter.nodes[k].y = 5712500.0 + 40000.0 * std::cos(a);
    }
    PreplotLineVec lines;
    std::swap(lines, s->data->sailLines);
    std::swap(perimeter, s->data->surveyPolygon);
    s->data->project.map.layer_polygon = true;
    // The peak of a child that does nothing is the floor the growth is
    // measured from.
    const auto childPeakMB = [&](const std::function<bool(LargeSurvey&)>& work) {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(work(*s) ? 0 : 1);
        int status = 0;
        rusage usage{};
        if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            state.SkipWithError("the writer failed");
        return static_cast<double>(usage.ru_maxrss) / 1024.0;
    };
    const double idle = childPeakMB([](LargeSurvey&) { return true; });
    for (auto _ : state)
        state.counters["growth_MB"] = childPeakMB(write) - idle;
    std::swap(perimeter, s->data->surveyPolygon);
    std::swap(lines, s->data->sailLines);
    state.counters["perimeter_MB"] =
        static_cast<double>(n * sizeof(poly_node_struct)) / (1024.0 * 1024.0);
}

template <class Writer>
std::function<bool(LargeSurvey&)> perimeterWriter(const std::function<void(Writer&, LargeSurvey&)>& write)
{
    return [write](LargeSurvey& s) {
        Writer writer(s.data.get(), nullptr);
        write(writer, s);
        return !writer.hasErrors();
    };
}

void BM_PerimeterP111(benchmark::State& state)
{
    runPerimeter(state, perimeterWriter<Domain::PreplotP111FileWriter>([](auto& writer, LargeSurvey& s) {
                     writer.write(s.root(), {}, App::LineSet::Sail);
                 }));
}
BENCHMARK(BM_PerimeterP111)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PerimeterDXF(benchmark::State& state)
{
    runPerimeter(state, perimeterWriter<Domain::PreplotDXFFileWriter>(
                            [](auto& writer, LargeSurvey& s) { writer.write(s.root()); }));
}
BENCHMARK(BM_PerimeterDXF)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PerimeterShapefile(benchmark::State& state)
{
    runPerimeter(state, perimeterWriter<Domain::PreplotShapeFileWriter>(
                            [](auto& writer, LargeSurvey& s) { writer.writeSurveyPolygon(s.root()); }));
}
BENCHMARK(BM_PerimeterShapefile)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PerimeterSeisintel(benchmark::State& state)
{
    runPerimeter(state, perimeterWriter<Domain::PreplotSeisintelFileWriter>(
                            [](auto& writer, LargeSurvey& s) { writer.write(s.root()); }));
}
BENCHMARK(BM_PerimeterSeisintel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The bare floor: each vertex's "E,N" through fprintf.
void BM_PerimeterBareFprintf(benchmark::State& state)
{
    runPerimeter(state, [](LargeSurvey& s) {
        std::FILE* f = std::fopen((s.root() + ".perimeter.csv").c_str(), "w");
        if (f == nullptr)
            return false;
        for (const poly_node_struct& node : s.data->surveyPolygon.nodes)
            std::fprintf(f, "%.3f,%.3f\r\n", node.x, node.y);
        return std::fclose(f) == 0;
    });
}
BENCHMARK(BM_PerimeterBareFprintf)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
