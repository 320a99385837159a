// A 2D preplot run with every output file of the core layer on, against the
// same run with the files off: 300 sail lines of 100 km in two legs (1.2 M
// shots) on WGS 84 / UTM 31N, P 25 m on the ellipsoid, two sources 50 m
// apart firing in turn (source-centre records, so every shot is moved and
// converted back to latitude and longitude), computed and stored into a
// fresh project database by the job as the program runs it. The files: P1/90,
// P1/11, SPS (S and the GAM form), CSV, SeisIntel, KML (segment starts and
// line ends, the project's default), the DXF map and the point M and
// polyline M shapefiles. Case 1 writes every shot into every line file,
// case 2 keeps the project's default intervals (line files at segment
// starts and line ends; CSV and point M every shot). The report and the PDF
// map belong to the user-interface layer and are off.
//
// The writers read the walk of the shots the run stored; the GAM file
// (shots on the line, not at their sources) reads the walk on the line made
// in the same pass.
// Goal (Release, 2 cores): the run with every file at most 2x the run
// without ("x_without_files", set when the cases run in one process).
// Measured (RelWithDebInfo, taskset to 2 cores of the shared development
// machine at load average 20): without files 11.5 s; case 2 21.3 s (1.85x);
// case 1 38.1 s (3.3x), where the formatting of the seven files of 1.2 M
// records each, not the walk, takes the time. Release, 2 pinned cores, load
// average 11-13, rounds of the two builds alternating: before the number
// texts were written in place (and the GAM file walked again) without files
// 9.5-11.3 s, case 1 29.0-32.0 s (2.8-3.1x), case 2 14.6-17.1 s; after,
// without files 8.5-11.1 s, case 1 19.7-20.1 s (1.8x, 2.1x by CPU time)
// and 23.8 s in a disturbed round, case 2 14.5-15.1 s. With the writers
// beside the store (RelWithDebInfo, 2 pinned cores, load average 25-39,
// rounds of the two builds alternating): without files 4.2-5.5 s, case 1
// 4.8-8.2 s (1.1-1.6x), case 2 4.6-6.2 s; the build before them in the
// same minutes: without files 4.3-7.2 s, case 1 6.2-10.9 s (1.3-1.9x),
// case 2 6.2-7.6 s.

#include "../preplot/PreplotBenchProject.h"
#include "output/PreplotOutputDriver.h"
#include "preplot/PreplotThreadProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int LINES = 300;

struct TwoDSurvey : PreplotBench::BenchProject {
    Domain::PreplotThreadProcessParms parms;

    // files: 0 none, 1 every shot in every file, 2 the project's default
    // intervals (the line files at segment starts and line ends).
    explicit TwoDSurvey(int files) : BenchProject("marvolen_output_run_bench", 1)
    {
        project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        project.shot_points.record_type = 1;
        project.shot_points.output_interval = files == 2 ? 0 : 1;
        const bool on = files != 0;
        OutputParms& out = project.output;
        out.root_file_name = "run";
        out.output_to_version_folder = false;
        out.output_sail_lines_p190 = out.output_sail_lines_p111 = out.output_sps_s = out.output_sps_s_gam = on;
        out.output_csv = out.output_seisintel = out.output_kml = out.output_dxf = on;
        out.output_shapefile_pointM = out.output_shapefile_polylineM = on;
        out.output_report_pdf = out.output_report_txt = out.output_map_pdf = false;
        out.output_master_write = on;
        parms.projectFilePath = project.project_file_path;
        parms.databasePath = project.databasePath();
        parms.writeOutputFiles = on;
        parms.useEditedModel = true;
        parms.sailLines = twoLegLines(LINES, 430000.0);
    }
};

double secondsWithoutFiles = 0.0;

void BM_Run2DFiles(benchmark::State& state)
{
    const auto files = static_cast<int>(state.range(0));
    Domain::installPreplotOutputDriver();
    TwoDSurvey survey(files);
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        survey.freshDatabase();
        const auto start = std::chrono::steady_clock::now();
        Domain::PreplotThreadProcess job(survey.project, survey.parms, nullptr);
        if (job.hasErrors()) {
            state.SkipWithError(job.errorsText().c_str());
            return;
        }
        job.start();
        job.step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (job.hasErrors()) {
            state.SkipWithError(job.errorsText().c_str());
            return;
        }
        if (files == 0)
            secondsWithoutFiles = seconds;
        else if (secondsWithoutFiles > 0.0)
            state.counters["x_without_files"] = seconds / secondsWithoutFiles;
    }
    state.counters["shots"] = 1.2e6;
}
BENCHMARK(BM_Run2DFiles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace
