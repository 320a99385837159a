// The OBN node model on survey-sized inputs: a node grid over 10 km x 10 km
// at 50 m by 50 m (about 40,000 nodes) checked against 200 exclusion
// polygons, the receiver perimeter walked around a 20,000-node file, and the
// removal of co-located nodes among 50,000. Goals: under 1 s, 1 s and
// 0.2 s. The co-located removal is also timed with the pairwise comparison
// it replaces, on 5,000 nodes.

#include "obn/OBNTestSupport.h"

#include "obn/ColocatedNodes.h"
#include "obn/OBNModuleData.h"
#include "obn/OBNNodeGrid.h"
#include "obn/OBNPerimeters.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

namespace {

using OBNTest::square;

// Times grid generation and the exclusion check together. The inputs are built once per call,
// ahead of the loop, so their cost stays out of the figure.
void BM_NodeGridWithExclusionCheck(benchmark::State& state)
{
    if (!OBNTest::GeodesyProject::available()) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    // Static, because the library may call this function several times while it settles the
    // iteration count; the project is then set up just once, and not at all when the database
    // check above has returned.
    static OBNTest::GeodesyProject project;
    Domain::CommonModuleData& model = *project.model;
    OBNParms parms;
    OBNReceiverFileParms row;
    row.node_line_direction = 30.0;
    row.node_alongline_interval = 50.0;
    row.node_acrossline_interval = 50.0;
    parms.receiver_file_parms = {row};
    const PreplotPolygon perimeter = square(500000, 6000000, 10000);

    Domain::OBNModuleData obn(nullptr, nullptr);
    OBNExclusionPolygonSet set;
    set.parms.action = 1;
    set.parms.target = POLYGON_TARGET_RECEIVER;
    // Lays the squares out 14 to a row, 700 m apart, with k / 14 as an integer row number: k = 15
    // gives column 1, row 1, so 501000, 6001000.
    for (int k = 0; k < 200; ++k)
        set.polygons.push_back(square(500300 + 700.0 * (k % 14), 6000300 + 700.0 * (k / 14), 120));
    set.setPolygons(set.polygons);
    obn.exclusionSets = {set};
    obn.receiverPerimeters = {perimeter};

    std::size_t count = 0;
    for (auto _ : state) {
        std::string error;
        // The nodes are generated afresh in each iteration, so the check never starts from a
        // vector that an earlier pass has already been through.
        PreplotOBNNodeVec nodes = Domain::generateOBNNodeGrid(0, perimeter, parms, model.project.bin_grid,
                                                              model.surveyExtents, model.epsgModuleData.get(), error);
        obn.checkNodeExclusions(parms, nodes);
        count = nodes.size();
        benchmark::DoNotOptimize(nodes.data());
    }
    state.counters["nodes"] = static_cast<double>(count);
}
BENCHMARK(BM_NodeGridWithExclusionCheck)->Unit(benchmark::kMillisecond);

void BM_ReceiverPerimeterWalk(benchmark::State& state)
{
    PreplotOBNNodeVec nodes;
    // 142 rows of 141 nodes make 20,022, spanning 7,000 m by 7,050 m.
    for (int j = 0; j < 142; ++j)
        for (int i = 0; i < 141; ++i)
            nodes.emplace_back(500000.0 + 50.0 * i, 6000000.0 + 50.0 * j);
    for (auto _ : state) {
        PreplotPolygon out;
        std::string error;
        benchmark::DoNotOptimize(Domain::computeOBNReceiverPerimeter(out, nodes, 75.0, error));
    }
    state.counters["nodes"] = static_cast<double>(nodes.size());
}
BENCHMARK(BM_ReceiverPerimeterWalk)->Unit(benchmark::kMillisecond);

PreplotOBNNodeVec clusteredNodes(int count)
{
    // The fixed seed gives the same nodes on each call within a build, so runs stay comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(0.0, 10000.0);
    std::normal_distribution<double> jitter(0.0, 0.7);
    PreplotOBNNodeVec nodes;
    while (static_cast<int>(nodes.size()) < count) {
        const double E = 500000.0 + spread(random);
        const double N = 6000000.0 + spread(random);
        nodes.emplace_back(E, N);
        // A companion follows whenever the spread node brings the size to a multiple of ten: the
        // 10th node gets an 11th, the 20th a 21st. A count divisible by ten therefore ends one
        // over, 50,001 for 50,000. With 0.7 m deviation on each axis, about 64% of companions fall
        // within 1 m of their partner.
        if (nodes.size() % 10 == 0)
            nodes.emplace_back(E + jitter(random), N + jitter(random));
    }
    return nodes;
}

void BM_ColocatedNodes(benchmark::State& state)
{
    const PreplotOBNNodeVec nodes = clusteredNodes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Domain::markColocatedNodes(nodes, 1.0));
}
BENCHMARK(BM_ColocatedNodes)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ColocatedNodesPairwise(benchmark::State& state)
{
    const PreplotOBNNodeVec nodes = clusteredNodes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<bool> marked(nodes.size(), false);
        // Visits each pair once and marks the later node, so the first of a cluster stays. A
        // marked node still marks others, so a chain can reach beyond 1 m from its first node.
        for (std::size_t i = 0; i < nodes.size(); ++i)
            for (std::size_t j = i + 1; j < nodes.size(); ++j)
                if (std::hypot(nodes[i].E - nodes[j].E, nodes[i].N - nodes[j].N) <= 1.0)
                    marked[j] = true;
        benchmark::DoNotOptimize(marked);
    }
}
// The work grows with the square of the count: 5,001 nodes make about 12.5 million pairs, 50,001
// would make 1.25 billion.
BENCHMARK(BM_ColocatedNodesPairwise)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
