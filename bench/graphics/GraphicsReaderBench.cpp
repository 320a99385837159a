// The background-graphics reader's searches on a large loaded file.
//
// Goal (Release, one core): describeNearestVertex over 1,000,000 vertices
// under 10 ms.
//
// Measured on the development machine (RelWithDebInfo, shared and noisy):
// 21.7 ms while every distance joined the running minimum, 6.8 ms with
// squared distances and only the nearest joining it.
#include "foundation/SeriesStats.h"
#include "graphicsbase/GraphicsFileReader.h"

#include <benchmark/benchmark.h>

namespace {

class LoadedReader : public App::GraphicsFileReader {
public:
    LoadedReader() : App::GraphicsFileReader("loaded")
    {
        // 250 polylines of 4,000 vertices.
        for (int l = 0; l < 250; ++l) {
            App::GR_Line part;
            part.points.reserve(4000);
            for (int v = 0; v < 4000; ++v)
                part.points.emplace_back(400000.0 + 25.0 * v, 6000000.0 + 400.0 * l);
            App::GR_PolyLine polyline;
            polyline.parts.push_back(std::move(part));
            polylines.push_back(std::move(polyline));
        }
    }

protected:
    bool readFile() override { return true; }
};

void BM_DescribeNearestVertex(benchmark::State& state)
{
    const LoadedReader reader;
    for (auto _ : state) {
        Utils::SeriesStats minimum;
        App::GR_ObjectSummary summary;
        benchmark::DoNotOptimize(reader.describeNearestVertex(450012.0, 6050010.0, minimum, summary));
        benchmark::DoNotOptimize(summary.point.x);
    }
}
BENCHMARK(BM_DescribeNearestVertex)->Unit(benchmark::kMillisecond);

}  // namespace
