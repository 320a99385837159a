// A regional 3D marine preplot computed and stored through the pass into a
// fresh project database: WGS 84 / UTM 31N, ellipsoid distances, a 30 km x
// 50 km survey perimeter of 200 vertices with a wavy east side, an interior
// exclusion of 40 vertices and one crossing the west boundary; 6 streamers
// 100 m apart and two sources at +-25 m (12 CMP offsets, sail lines 300 m
// apart), bins 25 m x 6.25 m, P 25 m: about 100 sail lines of 2,000 shots,
// 1,200 CMP lines and the full-fold polygons. Goal (Release, 2 cores): at
// most 5 s.
//
// The large survey, its cancel and an OBN grid are further cases below.
// Also the across-line spacing estimate of 10,000 OBN nodes: well under a
// second.
//
// Measured (Release, taskset to 2 cores of the shared, loaded development
// machine, wall time): regional 3.4-3.8 s; large 19.2 s, abort to return
// under 1 ms; OBN grid 2.6-3.9 s; spacing estimate 0.26 s.

#include "PreplotBenchProject.h"
#include "db/SQLite.h"
#include "obn/OBNModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotProcess.h"
#include "preplot/PreplotProcessor3D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using PreplotBench::BenchProject;

constexpr double E0 = 470000.0;
constexpr double N0 = 5500000.0;

std::vector<coord_struct> circle(double E, double N, double radius, int count)
{
    std::vector<coord_struct> nodes;
    for (int k = 0; k < count; ++k) {
        const double a = 2.0 * std::numbers::pi * k / count;
        nodes.push_back({E + radius * std::sin(a), N + radius * std::cos(a)});
    }
    return nodes;
}

struct Regional : BenchProject {
    explicit Regional(double width = 30000.0, double height = 50000.0) : BenchProject("marvolen_preplot3d_bench", 0)
    {
        project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
        project.vessel.streamers.clear();
        for (int k = 0; k < 6; ++k)
            project.vessel.streamers.push_back({k + 1, 0, -250.0 + 100.0 * k, 0.0});
        project.vessel.streamer_sep = 100.0;
        project.bin_grid.bin_len = 6.25;
        project.line_name.numbering_mode = 3;

        // South and north sides straight, the east side wavy.
        std::vector<coord_struct> perimeter = {{E0, N0}};
        for (int k = 0; k < 198; ++k) {
            const double N = N0 + height * k / 197.0;
            perimeter.push_back({E0 + width + 1000.0 * std::sin(N / 3000.0), N});
        }
        perimeter.push_back({E0, N0 + height});
        project.geometry.polyfile_parms = ringFile("perimeter.csv", perimeter);
        const std::vector<std::pair<const char*, std::vector<coord_struct>>> exclusions = {
            {"platform.csv", circle(E0 + width / 2.0, N0 + height / 2.0, 2000.0, 40)},
            {"coast.csv", circle(E0, N0 + 10000.0, 1500.0, 40)}};
        for (const auto& [name, ring] : exclusions) {
            PreplotPolygonParms exclusion;
            static_cast<Domain::ExdatParms&>(exclusion) = ringFile(name, ring);
            exclusion.type = 3;
            project.geometry.excl_polyfile_parms.push_back(exclusion);
        }
    }
};

// One pass per iteration into a fresh project database, timed from the
// pass's construction to its return; fill adjusts the prepared snapshot
// before the clock runs, done reads it after.
template <typename Fill, typename Done>
void timePasses(benchmark::State& state, const BenchProject& survey, Fill fill, Done done)
{
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        survey.freshDatabase();
        Domain::PreplotData data(survey.project.project_file_path);
        data.setProject(survey.project);
        fill(data);
        state.ResumeTiming();
        Domain::PreplotProcess pass(&data, nullptr, {false, false, true, survey.project.databasePath()}, nullptr);
        if (!pass.run()) {
            state.SkipWithError(pass.errorsText().c_str());
            return;
        }
        state.PauseTiming();
        done(data);
        state.ResumeTiming();
    }
}

void BM_Regional3DPreplot(benchmark::State& state)
{
    Regional survey;
    timePasses(
        state, survey, [](Domain::PreplotData&) {},
        [&state](Domain::PreplotData& data) {
            state.counters["sail_lines"] = static_cast<double>(data.sailLines.size());
            state.counters["cmp_lines"] = static_cast<double>(data.cmpLines.size());
        });
}
BENCHMARK(BM_Regional3DPreplot)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same survey over 90 km x 100 km: about 300 sail lines of 4,000 shots
// (1.2 M shots) and 3,600 CMP lines. Goal: at most 30 s and 1 GB peak
// memory. The cancel case aborts the pass 300 ms into the sail-line walk
// and times the way from the abort to the pass's return: at most 1 s.
void BM_Large3DPreplot(benchmark::State& state)
{
    Regional survey(90000.0, 100000.0);
    if (!survey.ok) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    const bool cancel = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        survey.freshDatabase();
        Domain::PreplotData data(survey.project.project_file_path);
        data.setProject(survey.project);
        state.ResumeTiming();
        Domain::PreplotProcess pass(&data, nullptr, {false, false, true, survey.project.databasePath()}, nullptr);
        if (!cancel) {
            if (!pass.run())
                state.SkipWithError(pass.errorsText().c_str());
            continue;
        }
        std::chrono::steady_clock::time_point aborted;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            aborted = std::chrono::steady_clock::now();
            pass.abort();
        });
        pass.run();
        const auto returned = std::chrono::steady_clock::now();
        canceller.join();
        state.counters["abort_to_return_ms"] =
            std::chrono::duration<double, std::milli>(returned - aborted).count();
    }
}
BENCHMARK(BM_Large3DPreplot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// An OBN grid: a 20 km x 20 km source perimeter, shot lines 50 m apart
// (separation set manually), P 25 m (about 400 lines of 800 shots), and
// 2,601 nodes on a 400 m grid in 51 receiver lines handed to the snapshot's
// OBN model directly. Goal (Release, 2 cores): at most 6 s.
struct OBNGrid : BenchProject {
    PreplotOBNNodeVec nodes;

    OBNGrid() : BenchProject("marvolen_preplot_obn_bench", 2)
    {
        project.vessel.sources = {{1, 0.0, 0.0}};
        project.vessel.streamers.clear();
        project.geometry.sail_line_separation_mode = 1;
        project.geometry.sail_line_separation = 50.0;
        project.bin_grid.bin_wid_calc_mode = 1;
        project.bin_grid.bin_wid = 25.0;
        project.bin_grid.bin_len = 25.0;
        project.obn.source_polygon_mode = 1;
        project.obn.source_poly_file_parms =
            ringFile("source.csv", {{E0, N0}, {E0 + 20000.0, N0}, {E0 + 20000.0, N0 + 20000.0}, {E0, N0 + 20000.0}});
        // Receiver lines north, one after the other.
        for (int line = 0; line <= 50; ++line)
            for (int k = 0; k <= 50; ++k) {
                PreplotOBNNode node(E0 + 400.0 * line, N0 + 400.0 * k);
                node.line_num = 1001 + line;
                node.num = 1001 + k;
                nodes.push_back(node);
            }
    }
};

void BM_OBNGridPreplot(benchmark::State& state)
{
    OBNGrid survey;
    timePasses(
        state, survey,
        [&survey](Domain::PreplotData& data) {
            data.obnData->workingNodes = survey.nodes;
            for (PreplotOBNNode& node : data.obnData->workingNodes)
                data.gridToBinGrid(node.E, node.N, node.I, node.J, 4);
        },
        [&state, &survey](Domain::PreplotData& data) {
            DB::SQLite db(survey.project.databasePath(), DB::SQLite::ReadOnly);
            state.counters["sail_lines"] = static_cast<double>(data.sailLines.size());
            state.counters["receiver_lines"] = static_cast<double>(data.receiverLines.size());
            state.counters["points"] = static_cast<double>(db.executeScalar("select count(*) from preplot_point"));
            state.counters["streamer_sep"] = data.project.vessel.streamer_sep;
        });
}
BENCHMARK(BM_OBNGridPreplot)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OBNNodeSpacing(benchmark::State& state)
{
    std::vector<coord_struct> nodes;
    for (int line = 0; line < 100; ++line)
        for (int k = 0; k < 100; ++k)
            nodes.push_back({E0 + 400.0 * line, N0 + 50.0 * k});
    for (auto _ : state)
        benchmark::DoNotOptimize(Domain::PreplotProcessor3D::estimateNodeSpacing(nodes, 0.0));
}
BENCHMARK(BM_OBNNodeSpacing)->Unit(benchmark::kMillisecond);

}  // namespace
