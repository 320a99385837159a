// The plot editors on survey-sized inputs, on the identity bin grid of the
// editor tests: the object under the mouse (objectSummaryAt through the
// shot-point index, then the OBN node test) over 1,000,000 shot points and
// 100,000 nodes, and the index's build after a reload; one detour
// preview (computeDetour over 100,000 working nodes) and the pipeline after
// an edit on a 2,000-node cable. Goals: under 10 ms per mouse position,
// 15 ms per preview and 20 ms per pipeline run.

#include "obn/EditorTestSupport.h"

#include "foundation/SeriesStats.h"
#include "obn/OBNModuleData.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "plotedit/PlotObjectSummary.h"
#include "plotedit/ShotPointIndex.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An OBN project of lines of nodes running east, 100 apart, lines 100
// apart, numbered consecutively.
OBNTest::IdentityGridProject& obnProject(int lines, int nodesPerLine)
{
    static std::unique_ptr<OBNTest::IdentityGridProject> project;
    static int madeFor = -1;
    if (!project)
        project = std::make_unique<OBNTest::IdentityGridProject>();
    Domain::CommonModuleData& m = *project->model;
    if (madeFor != lines * 100000 + nodesPerLine) {
        madeFor = lines * 100000 + nodesPerLine;
        OBNTest::layEastNodeLines(m, lines, nodesPerLine);
        m.obnData->detourOptions.clear();
    }
    return *project;
}

// 1,000 sail lines of 1,000 shot points.
void makeSailLines(Domain::CommonModuleData& m)
{
    m.sailLines.assign(1000, PreplotLine());
    for (int i = 0; i < 1000; ++i) {
        PreplotLine& line = m.sailLines[static_cast<std::size_t>(i)];
        line.num = 1001 + i;
        line.points.resize(1000);
        for (int k = 0; k < 1000; ++k) {
            PreplotPoint& p = line.points[static_cast<std::size_t>(k)];
            p.E = 25.0 * k;
            p.N = 12.5 * i;
            p.num = 1001 + k;
        }
    }
}

// The OBN project of 100,000 nodes with 1,000 sail lines of 1,000 shot
// points; none (the run skipped) without the reference database.
Domain::CommonModuleData* surveyWithShotPoints(benchmark::State& state)
{
    if (!OBNTest::GeodesyProject::available()) {
        state.SkipWithError("no reference EPSG database");
        return nullptr;
    }
    Domain::CommonModuleData& m = *obnProject(100, 1000).model;
    makeSailLines(m);
    return &m;
}

void BM_ObjectUnderTheMouse(benchmark::State& state)
{
    Domain::CommonModuleData* survey = surveyWithShotPoints(state);
    if (!survey)
        return;
    Domain::CommonModuleData& m = *survey;
    // Built once after the lines are read, as the plot window does.
    Domain::ShotPointIndex index;
    index.build(m.sailLines);
    Domain::PlotEditorOBN obnEditor(m);
    Domain::PlotObjectFilter filter;
    for (int k = 0; k < Domain::PLOT_OBJECT_KIND_COUNT; ++k)
        filter.set(k);
    double E = 1234.5;
    for (auto _ : state) {
        Domain::PlotObjectSummary summary;
        Utils::SeriesStats minimum;
        Domain::PlotEditor::objectSummaryAt(m, E, 4321.0, filter, minimum, summary, &index);
        obnEditor.hitTestObjects(E, 4321.0, filter, minimum, summary);
        benchmark::DoNotOptimize(summary.kind);
        E += 0.5;
    }
    m.sailLines.clear();
}
BENCHMARK(BM_ObjectUnderTheMouse)->Unit(benchmark::kMillisecond);

// Once a reload, at the first mouse move after it.
void BM_ShotPointIndexBuild(benchmark::State& state)
{
    Domain::CommonModuleData* survey = surveyWithShotPoints(state);
    if (!survey)
        return;
    Domain::CommonModuleData& m = *survey;
    for (auto _ : state) {
        Domain::ShotPointIndex index;
        index.build(m.sailLines);
        benchmark::DoNotOptimize(index.isBuilt());
    }
    m.sailLines.clear();
}
BENCHMARK(BM_ShotPointIndexBuild)->Unit(benchmark::kMillisecond);

void BM_DetourPreview(benchmark::State& state)
{
    if (!OBNTest::GeodesyProject::available()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    Domain::CommonModuleData& m = *obnProject(100, 1000).model;
    Domain::PlotEditorOBN editor(m);
    Domain::NodeDetourOptions detour;
    detour.mode = Domain::DETOUR_MODE_RADIAL;
    detour.line_num = 50;
    detour.addCircle(50000, 5000);
    PreplotOBNNodeVec result;
    PreplotOBNNodeVec detoured;
    for (auto _ : state) {
        editor.computeDetour(detour, m.obnData->workingNodes, result, detoured);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["detoured"] = static_cast<double>(detoured.size());
}
BENCHMARK(BM_DetourPreview)->Unit(benchmark::kMillisecond);

void BM_PostProcessEdit(benchmark::State& state)
{
    if (!OBNTest::GeodesyProject::available()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    Domain::CommonModuleData& m = *obnProject(1, 2000).model;
    Domain::PlotEditorOBN editor(m);
    Domain::PostProcessRange range;
    range.line_num = 1;
    range.valid = true;
    range.low_num = 99.9;
    range.high_num = 100;
    for (auto _ : state) {
        PreplotOBNNodeVec edited = m.obnData->initialNodes;
        edited[100].E += 30.0;
        editor.postProcessEdit(range, edited, m.obnData->initialNodes);
        benchmark::DoNotOptimize(m.obnData->workingNodes.data());
    }
}
BENCHMARK(BM_PostProcessEdit)->Unit(benchmark::kMillisecond);

}  // namespace
