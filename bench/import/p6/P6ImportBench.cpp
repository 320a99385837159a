// Importing the perimeters of large P6 files: 500,000 P6/98 perimeter
// positions read from a file, and 200,000 P6/11 perimeter positions taken
// from a header in memory (the part after the P6/11 reader). Goal: under
// 2 s each.

#include "import/p6/P6Importer.h"
#include "px/header/Px11HeaderRecords.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Times the perimeter import by two routes, from a generated text file and from a header filled in
// memory. Both prepare their input before the loop and make a new importer in each iteration, so
// no perimeters carry over. The first includes reading the file in its time and deletes it after
// the loop.
void BM_P698Perimeters500k(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("marvolen_bench_" + std::to_string(::getpid()) + ".p698"))
                                 .string();
    {
        // Binary mode writes the \r\n endings unchanged. The enclosing scope closes the file
        // before the first import reads it.
        std::ofstream out(path, std::ios::binary);
        out << "H0100 3D Survey Name            BENCH\r\n";
        out << "H2300 Data Extent Bin Grid        2400.0000      1.0000   1800.0000      1.0000\r\n";
        // A record takes 78 characters with its line end, plus the terminating null.
        char line[96];
        // 50 null-coverage perimeters of 10,000 positions each.
        for (int k = 0; k < 500000; ++k) {
            // Positions 0 to 9,999 give perimeter 1 and the last, 499,999, gives 50. The number
            // must stay below 100 to fit its two columns.
            const int perimeter = 1 + k / 10000;
            std::snprintf(line, sizeof line, "H38%02d Null Coverage (I,J,E,N)%11.4f%12.4f%12.2f%12.2f\r\n",
                          perimeter, 1.0 + k % 1800, 1.0 + k % 2400, 456789.25 + (k % 10000) * 0.5,
                          6123456.75 + (k % 7) * 3.0);
            out << line;
        }
    }
    for (auto _ : state) {
        Domain::P6Importer importer(path);
        benchmark::DoNotOptimize(importer.importFile());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_P698Perimeters500k)->Unit(benchmark::kMillisecond);

void BM_P611Perimeters200k(benchmark::State& state)
{
    Domain::Px11Header header;
    Domain::Px11::HC_CoordinateReferenceSystemDetails_ExplicitDefinition projected;
    // The perimeter definitions refer to the two systems by these numbers: their A coordinates
    // belong to system 1, their B coordinates to system 2.
    projected.crsNumber = 1;
    projected.crsTypeCode = 1;
    header.hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(projected);
    Domain::Px11::HC_CoordinateReferenceSystemDetails_ExplicitDefinition grid;
    grid.crsNumber = 2;
    grid.crsTypeCode = 6;
    header.hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(grid);
    // 200 perimeters of 1,000 positions, the first the data extent.
    for (int p = 1; p <= 200; ++p) {
        Domain::Px11::P6_M6SurveyPerimeterDefinition definition;
        definition.perimeterNumber = p;
        definition.perimeterType = p == 1 ? 1 : 5;
        definition.name = "Perimeter " + std::to_string(p);
        definition.crsANumber = 1;
        definition.crsBNumber = 2;
        header.p6.m6SurveyPerimeterDefinition.push_back(definition);
    }
    for (int k = 0; k < 200000; ++k) {
        Domain::Px11::P6_SurveyPerimeterPositions position;
        // Must yield the numbers defined above: k = 999 is point 1000 of perimeter 1, k = 1000 is
        // point 1 of perimeter 2, and the last falls in perimeter 200.
        position.perimeterNumber = 1 + k / 1000;
        position.pointNumber = 1 + k % 1000;
        position.crsACoordinate1 = Domain::Px11::Variant(456789.25 + (k % 1000) * 0.5, 0);
        position.crsACoordinate2 = Domain::Px11::Variant(6123456.75 + (k % 7) * 3.0, 0);
        position.crsBCoordinate1 = Domain::Px11::Variant(1.0 + k % 1800, 0);
        position.crsBCoordinate2 = Domain::Px11::Variant(1.0 + k % 2400, 0);
        header.p6.surveyPerimeterPositions.push_back(position);
    }
    for (auto _ : state) {
        // No file of this name is written here; the perimeters come from the header, which is
        // filled once and passed again in each iteration.
        Domain::P6Importer importer("bench.p611");
        importer.importPx11Header(header);
        benchmark::DoNotOptimize(importer.getPerimeters().size());
    }
}
BENCHMARK(BM_P611Perimeters200k)->Unit(benchmark::kMillisecond);

}  // namespace
