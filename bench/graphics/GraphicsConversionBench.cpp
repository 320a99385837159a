// Background graphics files read into the display CRS.
//
// Goals (Release, one core):
// - a 1,000,000-vertex WGS 84 polyline shapefile read into ED50 / UTM zone
//   31N (through "ED50 to WGS 84 (1)", EPSG:1133) at 500,000 vertices/s or
//   more (BM_ReadShapefileIntoED50), the conversion loop alone
//   (BM_ConvertVertices) within 1.5x of PROJ's proj_trans_generic on the
//   same pipeline in the same run (BM_ProjSamePipeline);
// - a 100 MB DXF file into graphics objects under 2.5 s (BM_ReadDXFObjects);
// - the coastlines of a 3 degree window from a 2,000,000-vertex level-1
//   file under 1 s (BM_CoastlineWindow).
//
// Measured on the development machine (RelWithDebInfo, one core, shared
// and noisy): BM_ReadShapefileIntoED50 ~ 1.0 s (1.05M vertices/s),
// BM_ConvertVertices ~ 0.8 s against BM_ProjSamePipeline ~ 1.1 s (0.75x),
// BM_ReadDXFObjects 99 MB ~ 0.7 s, BM_CoastlineWindow ~ 66 ms.
#include "dxf/DXFFileWriter.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "graphics/CoastlineReader.h"
#include "graphics/GraphicsFileReaders.h"
#include "graphicsbase/EPSGGraphicsFileCoordConverter.h"

#ifdef MARVOLEN_BENCH_WITH_PROJ
#include "../geodesy/ProjPipeline.h"
#endif

#include <benchmark/benchmark.h>
#include <shapefil.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The two counts multiply to the 1,000,000 vertices reported as items. Raising either one makes
// the grid denser but leaves the area the same, because lineVertices divides by both.
constexpr int SHAPE_LINES = 1000;
constexpr int SHAPE_VERTICES = 1000;  // per line

// BM_ConvertVertices sets the same names and ellipsoid figures by hand, so a change here has to be
// repeated there or the two benchmarks stop converting from the same CRS.
const char* const WGS84_PRJ =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Scratch files and folders, removed when the benchmark ends.
struct ScratchFiles {
    std::vector<std::string> paths;
    ~ScratchFiles()
    {
        // The error_code overload reports a failed removal instead of throwing. An exception
        // leaving a destructor would end the program, and here the loop simply goes on to the next
        // path. A path that was never created is no error.
        std::error_code ec;
        for (const std::string& p : paths)
            std::filesystem::remove_all(p, ec);
    }
};

// Registers a path for removal and returns it, creating nothing on disk. The process id in the
// name keeps two runs at the same time apart, and the static list is cleared away at normal
// program exit.
std::string benchScratch(const std::string& name)
{
    static ScratchFiles scratch;
    const std::string path = (std::filesystem::temp_directory_path()
                              / ("marvolen-conversion-bench-" + std::to_string(getpid()) + "-" + name))
                                 .string();
    scratch.paths.push_back(path);
    return path;
}

void writePrj(const std::string& base)
{
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader can open it.
    std::ofstream(base + ".prj", std::ios::binary) << WGS84_PRJ;
}

// Writes one row per shape, numbered from 0 in the order the shapes were appended, so that row i
// belongs to shape i. The records argument must therefore equal the number of shapes written to
// the .shp file.
void writeIds(const std::string& base, int records)
{
    DBFHandle dbf = DBFCreate((base + ".dbf").c_str());
    DBFAddField(dbf, "id", FTInteger, 10, 0);
    for (int i = 0; i < records; ++i)
        DBFWriteIntegerAttribute(dbf, i, 0, i);
    DBFClose(dbf);
}

// 1,000 depth contours of 1,000 vertices over 2-4 E, 53-56 N.
void lineVertices(int line, std::vector<double>& lon, std::vector<double>& lat)
{
    // Callers pass the same vectors for line after line. They are resized once and then
    // overwritten in full, so nothing of the previous line remains.
    lon.resize(SHAPE_VERTICES);
    lat.resize(SHAPE_VERTICES);
    for (int v = 0; v < SHAPE_VERTICES; ++v) {
        lon[v] = 2.0 + 2.0 * v / SHAPE_VERTICES;
        lat[v] = 53.0 + 3.0 * line / SHAPE_LINES + 0.001 * std::sin(v * 0.1);
    }
}

// The file is written on the first call and reused after that. Callers ask for it before their
// timing loop, which keeps the writing out of the measurement.
const std::string& contourShapefile()
{
    static const std::string path = [] {
        const std::string base = benchScratch("contours");
        // Removal works on exact paths, not on prefixes, so each file of the set is registered
        // under its own name. The bare base path registered above matches no file.
        for (const char* ext : {".shp", ".shx", ".dbf", ".prj"})
            benchScratch(std::string("contours") + ext);
        SHPHandle h = SHPCreate((base + ".shp").c_str(), SHPT_ARC);
        std::vector<double> lon;
        std::vector<double> lat;
        for (int l = 0; l < SHAPE_LINES; ++l) {
            lineVertices(l, lon, lat);
            SHPObject* obj = SHPCreateSimpleObject(SHPT_ARC, SHAPE_VERTICES, lon.data(), lat.data(), nullptr);
            // Shape number -1 appends a new shape. The library does not take over the object,
            // hence the destroy call that follows.
            SHPWriteObject(h, -1, obj);
            SHPDestroyObject(obj);
        }
        // Closing completes the file headers, so it has to happen before the path is handed to a
        // reader.
        SHPClose(h);
        writeIds(base, SHAPE_LINES);
        writePrj(base);
        return base + ".shp";
    }();
    return path;
}

// ED50 / UTM zone 31N and 1133 run from WGS 84, from the reference database.
struct ConversionDisplay {
    // Null means that no conversion is possible, and it is the one field the benchmarks test. The
    // constructor clears it on every failure, so a non-null module also guarantees a non-null
    // fromWGS84.
    std::unique_ptr<Domain::EPSG::EPSG_ModuleData> module;
    std::shared_ptr<Domain::EPSG::CoordinateTransformation> fromWGS84;

    ConversionDisplay()
    {
        const std::string folder = App::defaultDatabasesDir();
        if (!std::filesystem::exists(Domain::EPSG::referenceDBPath(folder)))
            return;
        module = Domain::EPSG::EPSG_ModuleData::onReference(23031, folder);
        if (!module->ready()) {
            module.reset();
            return;
        }
        std::string reason;
        // The operation is looked up through the module's own reference database, so this must
        // come after the ready check.
        fromWGS84 = Domain::EPSG::CoordinateTransformation::create(
            module->referenceDB->coordOpDAO().getByCode(1133), true, reason, folder);
        if (!fromWGS84)
            module.reset();
    }

    // Call this only when module is set, since it is dereferenced here. The converter receives a
    // plain pointer to the module's projection, which stays valid because display() keeps the
    // module until the program ends.
    std::unique_ptr<App::EPSGGraphicsFileCoordConverter> converter() const
    {
        return std::make_unique<App::EPSGGraphicsFileCoordConverter>(module->projection.get(), fromWGS84,
                                                                     App::defaultDatabasesDir());
    }
};

ConversionDisplay& display()
{
    // Built once, on the first call. A failed set-up is kept as well and is not tried again in the
    // same run.
    static ConversionDisplay d;
    return d;
}

void BM_ReadShapefileIntoED50(benchmark::State& state)
{
    if (!display().module) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    App::installGraphicsReaders();
    const std::string& path = contourShapefile();
    for (auto _ : state) {
        // A new reader for each iteration makes every pass read the whole file. Creating the
        // reader and its converter is part of the measured time.
        auto reader = App::createGraphicsFileReader(path);
        reader->setCoordConverter(display().converter());
        if (!reader->read()) {
            // SkipWithError does not leave the function, so the return is needed. Leaving the loop
            // early is allowed only once the state is marked as skipped.
            state.SkipWithError(reader->errorsText().c_str());
            return;
        }
        // Relies on a successful read giving at least one polyline with a part and a point, as the
        // generated file does.
        benchmark::DoNotOptimize(reader->polylines.back().parts.back().points.back().x);
    }
    state.SetItemsProcessed(state.iterations() * SHAPE_LINES * SHAPE_VERTICES);
}
BENCHMARK(BM_ReadShapefileIntoED50)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same vertices, degrees.
void allVertices(std::vector<double>& lon, std::vector<double>& lat)
{
    std::vector<double> lineLon;
    std::vector<double> lineLat;
    for (int l = 0; l < SHAPE_LINES; ++l) {
        lineVertices(l, lineLon, lineLat);
        lon.insert(lon.end(), lineLon.begin(), lineLon.end());
        lat.insert(lat.end(), lineLat.begin(), lineLat.end());
    }
}

void BM_ConvertVertices(benchmark::State& state)
{
    if (!display().module) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    auto converter = display().converter();
    // No file is read here, so the source CRS that a .prj file would describe is filled in by
    // hand. All of it has to be in place before prepare(), and ready is tested after that.
    converter->summary.geographicRead = true;
    converter->summary.baseCrs.name = "GCS_WGS_1984";
    converter->summary.datum.name = "D_WGS_1984";
    converter->summary.spheroid.ellipsoid.name = "WGS_1984";
    converter->summary.spheroid.semiMajorAxis = 6378137.0;
    converter->summary.spheroid.inverseFlattening = 298.257223563;
    converter->summary.primeMeridian.primeMeridian.name = "Greenwich";
    converter->angularUnitFactor = DEG_TO_RAD;
    converter->prepare();
    if (!converter->ready) {
        state.SkipWithError(converter->notReadyReason().c_str());
        return;
    }
    std::vector<double> lon;
    std::vector<double> lat;
    allVertices(lon, lat);
    std::vector<double> x;
    std::vector<double> y;
    for (auto _ : state) {
        // The converter is given elements of x and y, so lon and lat keep their degrees and every
        // pass starts from the same input. The copying, about 16 MB, is timed too.
        x = lon;
        y = lat;
        for (std::size_t i = 0; i < x.size(); ++i)
            converter->convertPoint(x[i], y[i]);
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(lon.size()));
}
BENCHMARK(BM_ConvertVertices)->Unit(benchmark::kMillisecond)->Iterations(3);

#ifdef MARVOLEN_BENCH_WITH_PROJ
// Degrees in, the inverse of 1133 and UTM zone 31N on the International
// ellipsoid: the steps the converter runs.
void BM_ProjSamePipeline(benchmark::State& state)
{
    // The shift is positive because the operation runs backwards: 1133 goes from ED50 to WGS 84
    // with -87, -98, -121. It applies to geocentric coordinates, hence the cart step before it and
    // the inverse one, on the other ellipsoid, after it.
    const BenchProj::Pipeline pipeline("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                                       "+step +proj=cart +ellps=WGS84 +step +proj=helmert +x=87 +y=98 +z=121 "
                                       "+step +inv +proj=cart +ellps=intl +step +proj=utm +zone=31 +ellps=intl");
    std::vector<double> lon;
    std::vector<double> lat;
    allVertices(lon, lat);
    pipeline.measure(state, lon, lat);
}
BENCHMARK(BM_ProjSamePipeline)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

// About 100 MB: 190,000 two-point lines and 127,000 texts.
const std::string& hundredMegabyteDxf()
{
    static const std::string path = [] {
        const std::string p = benchScratch("drawing.dxf");
        App::DXFFileWriter w;
        w.addLayer({"Lines", 5});
        // The two points enclose everything drawn below, which reaches x 424987.5 and y 6109462.5
        // at most.
        w.open(p, {400000, 6100000, 0}, {500000, 6200000, 0});
        w.setDefaults({"Lines", 5, ""});
        App::DXF_Polyline line;
        line.vertices.resize(2);
        for (int i = 0; i < 190000; ++i) {
            // A grid of 1,000 lines per row: i = 12345 is column 345 of row 12, which starts at x
            // 408625, y 6100600. The integer division in y picks the row.
            const double x = 400000.0 + (i % 1000) * 25.0;
            const double y = 6100000.0 + (i / 1000) * 50.0;
            line.vertices[0] = {x, y, 0};
            line.vertices[1] = {x + 12.5, y + 12.5, 0};
            w.writePolyline(line);
        }
        App::DXF_Text t;
        t.height = 12;
        t.rotation = 90.0;
        for (int i = 0; i < 127000; ++i) {
            // Labels run from 1000 to 5999 and then repeat, so each has four digits.
            t.text = std::to_string(1000 + i % 5000);
            t.x = 400000.0 + (i % 1000) * 12.5;
            t.y = 6100000.0 + (i / 1000) * 25.0;
            w.writeText(t);
        }
        // Closed inside the initialiser, so the file is complete before any caller reads it or
        // asks for its size.
        w.close();
        return p;
    }();
    return path;
}

void BM_ReadDXFObjects(benchmark::State& state)
{
    App::installGraphicsReaders();
    const std::string& path = hundredMegabyteDxf();
    std::size_t objects = 0;
    for (auto _ : state) {
        auto reader = App::createGraphicsFileReader(path);
        if (!reader->read()) {
            state.SkipWithError("the DXF file was not read");
            return;
        }
        objects = reader->lines.size() + reader->texts.size() + reader->points.size();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ReadDXFObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

// A level-1 file of 2,000,000 vertices: 2,000 rings of 1,000 vertices
// spread over the world, 50 of them near 2-5 E, 53-56 N.
const std::string& coastlineFolder()
{
    static const std::string folder = [] {
        // Registering the root is enough, since removal is recursive and takes the Maps folder
        // with it.
        const std::string root = benchScratch("databases");
        std::filesystem::create_directories(root + "/Maps");
        const std::string base = root + "/Maps/GSHHS_i_L1";
        SHPHandle h = SHPCreate((base + ".shp").c_str(), SHPT_POLYGON);
        std::vector<double> lon(1000);
        std::vector<double> lat(1000);
        for (int r = 0; r < 2000; ++r) {
            const bool near = r % 40 == 0;
            // Ring 440 is the near ring number 11, centred at 2.66 E, 53.3 N. The other centres
            // stay within 170 W to 169 E and 60 S to 69 N, so with a reach of 2.2 degrees no ring
            // crosses the 180 degree meridian.
            const double cLon = near ? 2.0 + 3.0 * (r / 40) / 50.0 : -170.0 + (r * 37 % 340);
            const double cLat = near ? 53.0 + 3.0 * ((r / 40) % 10) / 10.0 : -60.0 + (r * 17 % 130);
            const double radius = near ? 0.2 : 2.0;
            for (int v = 0; v < 999; ++v) {
                // Shapefile outer rings run clockwise, hence the negative angle. Only 999 vertices
                // are computed, because the last of the 1,000 must repeat the first to close the
                // ring.
                const double a = -2.0 * PI * v / 999.0;  // clockwise
                // The factor varies the radius between 0.9 and 1.1 times its value. Seven whole
                // waves fit the circle, so the outline meets itself without a step.
                lon[v] = cLon + radius * std::cos(a) * (1.0 + 0.1 * std::sin(7.0 * a));
                lat[v] = cLat + radius * std::sin(a) * (1.0 + 0.1 * std::sin(7.0 * a));
            }
            lon[999] = lon[0];
            lat[999] = lat[0];
            SHPObject* obj = SHPCreateSimpleObject(SHPT_POLYGON, 1000, lon.data(), lat.data(), nullptr);
            SHPWriteObject(h, -1, obj);
            SHPDestroyObject(obj);
        }
        SHPClose(h);
        writeIds(base, 2000);
        writePrj(base);
        return root;
    }();
    return folder;
}

void BM_CoastlineWindow(benchmark::State& state)
{
    if (!display().module) {
        state.SkipWithError("no reference EPSG database");
        return;
    }
    App::installGraphicsReaders();
    App::Coastlines::parms_struct options;
    // The coastlines come from the generated folder, while the projection and the transformation
    // still come from the reference database.
    options.databaseFolder = coastlineFolder();
    options.detailLevel = 0;
    options.projection = display().module->projection.get();
    options.transformation = display().fromWGS84;
    // The window in degrees: west, east, south, north. It matches the area where coastlineFolder
    // places its 50 small rings.
    options.extent = App::MapExtent(2.0, 5.0, 53.0, 56.0);
    std::size_t rings = 0;
    for (auto _ : state) {
        auto reader = App::createCoastlinesReader(options);
        if (!reader->read()) {
            state.SkipWithError(reader->errorsText().c_str());
            return;
        }
        rings = reader->polygons.size();
        benchmark::DoNotOptimize(rings);
    }
    state.counters["rings"] = static_cast<double>(rings);
}
BENCHMARK(BM_CoastlineWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
