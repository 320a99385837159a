// Importing a large Kestine preplot project: 20 design versions, each with
// 50 exclusion polygon files and 100 background graphics files, every
// version saved into the project file. Goal: under 2 s per import.

#include "import/kestine/KestineProjectImporter.h"
#include "project/MarvolenProject.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes a synthetic project of 20 versions into a temporary folder and times its import into a
// project file. The folder object creates all input in its constructor and deletes it in its
// destructor, so it has to outlive the timing loop. Each iteration starts without a target file,
// and that preparation is kept off the clock.
struct KestineBenchFolder {
    KestineBenchFolder()
    {
        folder = fs::temp_directory_path() / ("marvolen_bench_kestine_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // All 20 * 50 = 1,000 polygon entries name this one file, as the 2,000 graphics entries do
        // the next.
        std::ofstream(folder / "poly.txt") << "1,2\n";
        std::ofstream(folder / "coast.shp") << "";
        // Closed when the constructor returns, so the text is flushed before the first import.
        std::ofstream ppf(folder / "big.ppf");
        ppf << "[VERSION]\nVersion=20\nMaxVersion=20\n";
        for (int v = 1; v <= 20; ++v) {
            // From version 2 on the section names carry the number, as in [2_General] or
            // [2_ExclusionPolyFiles_0].
            const std::string prefix = v > 1 ? std::to_string(v) + "_" : "";
            ppf << "[" << prefix << "General]\nSurveyType=0\nBinLen=12.5\nLineName=<<L" << v << ">>\n";
            ppf << "[" << prefix << "ExclusionPolyFiles]\nExclusionPolyFileCount=50\n";
            for (int i = 0; i < 50; ++i)
                ppf << "[" << prefix << "ExclusionPolyFiles_" << i << "]\nFormat=<<xy>>\nDatafile=poly.txt\n"
                    << "Delimited=1\nDelimiter=,\n";
            ppf << "[" << prefix << "Graphics]\nGraphicsFilesCount=100\n";
            for (int i = 0; i < 100; ++i)
                ppf << "GraphicsFileName_" << i << "=coast.shp\nGraphicsFileColour_" << i << "=" << i << "\n";
        }
    }
    ~KestineBenchFolder()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

void BM_KestineImport20Versions(benchmark::State& state)
{
    const KestineBenchFolder files;
    for (auto _ : state) {
        state.PauseTiming();
        // In the first iteration there is nothing to remove; remove then returns false and does
        // not throw.
        fs::remove(files.folder / "target.mvprj");
        MarvolenProject project;
        project.project_file_path = (files.folder / "target.mvprj").string();
        state.ResumeTiming();
        // Constructing the importer, and destroying it and the project, count towards the time.
        App::KestineProjectImporter importer;
        benchmark::DoNotOptimize(importer.importProject((files.folder / "big.ppf").string(), project));
    }
}
BENCHMARK(BM_KestineImport20Versions)->Unit(benchmark::kMillisecond);

}  // namespace
