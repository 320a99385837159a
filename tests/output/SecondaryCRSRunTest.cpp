// The bundled example run with a secondary CRS, in this process as the main
// window's Run runs it: every position of every file of the secondary pass
// is PROJ's conversion (cs2cs for the map projections, cct for the datum
// step) of the same position in the primary pass's file, and every bin of
// it the primary's bin. A transformation the run cannot apply leaves no file
// of the secondary CRS and says which operation failed and why.

#include "RealRunFixture.h"
#include "RunComparison.h"
#include "crsservices/CRSManager.h"
#include "db/SQLite.h"
#include "dxf/DxfPairs.h"
#include "epsg/model/CRSOptions.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/TransformationOptions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/StringUtils.h"
#include "geodesy/support/GridShiftTestSupport.h"
#include "output/PreplotReport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace secondary_crs_run_test {

namespace fs = std::filesystem;
using Domain::EPSG::EntitySource;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;
using Domain::EPSG::ParmOptions;

// The survey's start date, and the epoch PROJ is given for it: 2026-07-02
// is day 183 of 365.
constexpr int START_YEAR = 2026;
constexpr double EPOCH = 2026.0 + 182.0 / 365.0;

// The parameters of the time-dependent Helmert (position vector) from WGS 84
// to ED50 the tests store: translations (m), rotations (arc-seconds) and
// scale (ppm) at 2000.0, with rates large enough (mm, mas and ppb a year)
// that an epoch off by years moves a position by decimetres.
constexpr const char* HELMERT_PROJ =
    "+proj=helmert +x=87 +y=98 +z=121 +rx=0.1 +ry=0.15 +rz=-0.2 +s=0.5 +dx=0.010 +dy=-0.008 +dz=0.012 "
    "+drx=0.001 +dry=0.002 +drz=-0.001 +ds=0.0005 +t_epoch=2000.0 +convention=position_vector";

// A position read from a file, with half its last digit; with the
// latitude and longitude the file gives beside it (degrees) and half their
// last digit.
struct Position {
    double E = 0.0;
    double N = 0.0;
    double half = 0.0;
    std::string where;
    double lat = NAN;
    double lon = NAN;
    double angleHalf = 0.0;
};

// Half a hundredth of an arc-second: the P1/90's latitudes and longitudes.
constexpr double P190_ANGLE_HALF = 0.005 / 3600.0;

// Half the last digit of a number's text.
double halfStep(const std::string& text)
{
    const std::string t = Utils::trim(text);
    const std::size_t dot = t.find('.');
    return dot == std::string::npos ? 0.5 : 0.5 * std::pow(10.0, -static_cast<double>(t.size() - dot - 1));
}

Position position(const std::string& E, const std::string& N, const std::string& where)
{
    return {std::stod(E), std::stod(N), std::max(halfStep(E), halfStep(N)), where};
}

Position withAngles(Position p, const std::string& lat, const std::string& lon)
{
    p.lat = std::stod(lat);
    p.lon = std::stod(lon);
    p.angleHalf = std::max(halfStep(lat), halfStep(lon));
    return p;
}

// Each argument of a PROJ string, for a command line.
std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The pipeline of a geographic step in PROJ's units, given in latitude,
// longitude (degrees) as cs2cs and cct's EPSG operations take them.
std::vector<std::string> latLonPipeline(const std::string& steps)
{
    return words("+proj=pipeline +step +proj=axisswap +order=2,1 +step +proj=unitconvert +xy_in=deg +xy_out=rad " +
                 steps + " +step +proj=unitconvert +xy_in=rad +xy_out=deg +step +proj=axisswap +order=2,1");
}

class SecondaryCRSRunTest;

// A secondary CRS the example is run into, and PROJ's way there.
struct Secondary {
    std::string name;
    // The example's grid and where its south-west corner goes.
    std::int32_t primaryCRS = 32631;
    std::int32_t primaryGeographic = 4326;
    coord_struct corner{500000, 6000000};
    // Chooses the secondary CRS and its transformation in the project and
    // its EPSG file.
    std::function<void(SecondaryCRSRunTest&)> choose;
    // cct's datum step from the primary's geographic CRS to the
    // secondary's, latitude and longitude in degrees, the epoch the fourth
    // coordinate.
    std::vector<std::string> datumStep;
    // The map projection of the secondary CRS from its latitude and
    // longitude: cs2cs between EPSG codes or cct with a pipeline.
    std::vector<std::string> projection;
    // A grid file PROJ and the run must both find: PROJ's copy.
    std::string gridFile;
    // Why the check tool cannot recompute the P1/11-family files' example
    // points (the files give no epoch for a time-dependent
    // transformation); empty when it recomputes every one.
    std::string exampleFinding = {};
    // The secondary CRS's map projection distorts otherwise than the
    // primary's: no grid of it holds the survey's bins to their last digit,
    // which the run warns of, and the P6/11's definition there departs from
    // the positions it gives.
    bool binGridDeparts = false;
};

inline void PrintTo(const Secondary& row, std::ostream* out) { *out << row.name; }

class SecondaryCRSRunTest : public real_run_test::RealRunTest {
public:
    void SetUp() override
    {
        RealRunTest::SetUp();
        // The report's contents in a text file, as the program's text
        // report lays them out.
        Domain::PreplotDocumentWriters::setReportWriter(
            [](Domain::PreplotDocumentWriters::Snapshot snapshot, Logger*, const std::string& root, bool pdf,
               App::ModuleErrorHandler&) {
                if (pdf)
                    return;
                Domain::PreplotReport report(*snapshot);
                std::ofstream out(root + ".txt", std::ios::binary);
                for (const auto* lines : {&report.preplotParameterLines(), &report.polygonLines()})
                    for (const std::string& line : *lines)
                        out << line << "\r\n";
            });
    }
    void TearDown() override { Domain::PreplotDocumentWriters::setReportWriter({}); }

    // The example in the subfolder with every output but the PDF files on,
    // its perimeter's south-west corner at corner on the primary grid, its
    // EPSG file holding that CRS, its survey starting on 2 July 2026.
    void makeExample(const std::string& subfolder, std::int32_t primaryCRS, coord_struct corner)
    {
        copyExample(subfolder);
        if (HasFatalFailure())
            return;
        const fs::path input = folder.path(subfolder) / fs::path("Input");
        for (const char* name : {"perimeter.csv", "platform.csv"}) {
            std::string moved;
            std::ifstream in((input / name).string());
            for (std::string line; std::getline(in, line);) {
                const std::vector<std::string> f = Utils::split(line, ',');
                if (f.size() == 2)
                    moved += Utils::formatFixed(std::stod(f[0]) - 500000 + corner.x, 3) + "," +
                             Utils::formatFixed(std::stod(f[1]) - 6000000 + corner.y, 3) + "\n";
            }
            std::ofstream((input / name).string(), std::ios::binary) << moved;
        }
        crsCode = primaryCRS;
        project.geodetic.selected_crs_code = primaryCRS;
        project.geodetic.second_crs_active = false;
        project.geodetic.selected_op_code = 0;
        project.info.start_date = Utils::encodeDate(START_YEAR, 7, 2);
        allOutputsOn();
        project.output.output_report_pdf = project.output.output_map_pdf = false;
        project.output.kml_zip = false;
        project.shot_points.output_interval = 1;
        writeGeodeticFile(primaryCRS, 0);
    }

    EPSG_DB* reference()
    {
        if (!reference_)
            reference_ = EPSG_DB::openReferenceDB(
                Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder()), "");
        return reference_.get();
    }
    std::unique_ptr<EPSG_DB> openGeodeticFile()
    {
        Domain::EPSG::installBuiltInRowsPopulator();
        return EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
    }

    // A Transverse Mercator CRS on ED50 made as the CRS manager's projected
    // wizard makes it, with a code of the user's; its code.
    std::int32_t storeTransverseMercator()
    {
        std::unique_ptr<EPSG_DB> gpf = openGeodeticFile();
        Domain::EPSG::CRSOptions o;
        o.kind = static_cast<int>(Domain::EPSG::CRSKind::Projected);
        o.name = "ED50 / North Sea TM";
        o.coordSys = EntitySource(4400, gpf.get());
        o.baseCRS = EntitySource(4230, gpf.get());
        o.newProjection = true;
        o.projectionOptions.name = "North Sea TM";
        o.projectionOptions.method = EntitySource(9807, reference());
        o.projectionOptions.parameters = {{8801, ParmOptions("0", 9102)},      {8802, ParmOptions("3", 9102)},
                                          {8805, ParmOptions("1", 9201)},      {8806, ParmOptions("200000", 9001)},
                                          {8807, ParmOptions("-5000000", 9001)}};
        Domain::EPSG::CRSManager manager;
        EXPECT_TRUE(manager.saveNewCRS(gpf.get(), o)) << manager.getLastError();
        return o.createdCRS != nullptr ? o.createdCRS->getCode() : 0;
    }

    // The time-dependent Helmert of HELMERT_PROJ from WGS 84 to ED50 stored
    // as the Create Transformation wizard stores it, every value with its
    // unit, or with rateUnit for the seven rates and the epoch (0: none
    // given); its code.
    std::int32_t storeTimeDependentHelmert(const std::string& name, int rateUnit = -1)
    {
        std::unique_ptr<EPSG_DB> gpf = openGeodeticFile();
        Domain::EPSG::TransformationOptions t;
        t.name = name;
        t.sourceCRS = EntitySource(4326, gpf.get());
        t.targetCRS = EntitySource(4230, gpf.get());
        t.method = EntitySource(1054, reference());
        const auto unit = [rateUnit](int proper) { return rateUnit < 0 ? proper : rateUnit; };
        t.parameters = {{8605, ParmOptions("87", 9001)},       {8606, ParmOptions("98", 9001)},
                        {8607, ParmOptions("121", 9001)},      {8608, ParmOptions("0.1", 9104)},
                        {8609, ParmOptions("0.15", 9104)},     {8610, ParmOptions("-0.2", 9104)},
                        {8611, ParmOptions("0.5", 9202)},      {1040, ParmOptions("10", unit(1027))},
                        {1041, ParmOptions("-8", unit(1027))}, {1042, ParmOptions("12", unit(1027))},
                        {1043, ParmOptions("1", unit(1032))},  {1044, ParmOptions("2", unit(1032))},
                        {1045, ParmOptions("-1", unit(1032))}, {1046, ParmOptions("0.5", unit(1030))},
                        {1047, ParmOptions("2000.0", unit(1029))}};
        Domain::EPSG::CRSManager manager;
        EXPECT_TRUE(manager.saveNewTransformation(gpf.get(), t)) << manager.getLastError();
        return t.createdOperation != nullptr ? t.createdOperation->getCode() : 0;
    }

    // The secondary files of the run: its output root.
    std::string secondaryRoot() const
    {
        MarvolenProject secondary = project;
        secondary.secondary_crs_pass = true;
        return secondary.outputPathPattern();
    }
    std::string primaryRoot() const { return project.outputPathPattern(); }
    // The secondary pass's files by name, their dates masked.
    std::map<std::string, std::string> secondaryFiles() const
    {
        std::map<std::string, std::string> files;
        const fs::path root = secondaryRoot();
        for (const auto& entry : fs::directory_iterator(root.parent_path()))
            if (entry.path().filename().string().rfind(root.filename().string(), 0) == 0)
                files[entry.path().filename().string()] = real_run_test::comparedBytes(entry.path());
        return files;
    }

    // PROJ's secondary-CRS position (E, N, then latitude and longitude in
    // degrees) of each primary grid position, along the row's chain.
    std::vector<std::vector<double>> converted(const Secondary& row, const std::vector<Position>& primary)
    {
        std::string grid;
        for (const Position& p : primary)
            grid += Utils::formatFixed(p.E, 6) + " " + Utils::formatFixed(p.N, 6) + "\n";
        const auto geographic = real_run_test::runPROJ(
            {TestSupport::systemTool("cs2cs"), "-f", "%.12f", "EPSG:" + std::to_string(row.primaryCRS),
             "EPSG:" + std::to_string(row.primaryGeographic)},
            grid);
        std::string latLon;
        for (const auto& r : geographic)
            latLon += Utils::formatFixed(r.at(0), 12) + " " + Utils::formatFixed(r.at(1), 12) + " 0 " +
                      Utils::formatFixed(EPOCH, 6) + "\n";
        std::vector<std::string> datum = {TestSupport::systemTool("cct"), "-d", "12"};
        datum.insert(datum.end(), row.datumStep.begin(), row.datumStep.end());
        const auto shifted = real_run_test::runPROJ(datum, latLon);
        std::string secondaryLatLon;
        for (const auto& r : shifted)
            secondaryLatLon += Utils::formatFixed(r.at(0), 12) + " " + Utils::formatFixed(r.at(1), 12) + " 0 " +
                               Utils::formatFixed(EPOCH, 6) + "\n";
        const auto projected = real_run_test::runPROJ(row.projection, secondaryLatLon);
        std::vector<std::vector<double>> out;
        for (std::size_t k = 0; k < projected.size() && k < shifted.size(); ++k)
            out.push_back({projected[k].at(0), projected[k].at(1), shifted[k].at(0), shifted[k].at(1)});
        EXPECT_EQ(out.size(), primary.size());
        return out;
    }

    // Each secondary position is PROJ's of the primary one to the digits
    // both files give, and to 1 mm beyond: a Helmert run backwards with its
    // parameters negated, as the program runs it, departs from PROJ's exact
    // inverse by a few 0.1 mm here. The first few that are not are named.
    void expectConverted(const Secondary& row, const std::string& what, const std::vector<Position>& primary,
                         const std::vector<Position>& secondary, double tolerance = 0.001)
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(primary.empty());
        ASSERT_EQ(primary.size(), secondary.size());
        const std::vector<std::vector<double>> reference = converted(row, primary);
        ASSERT_EQ(reference.size(), secondary.size());
        constexpr double METRES_PER_DEGREE = 111000.0;
        std::size_t far = 0;
        for (std::size_t k = 0; k < secondary.size(); ++k) {
            const Position& q = secondary[k];
            const double allowed = primary[k].half + q.half + tolerance;
            bool near = std::fabs(q.E - reference[k][0]) <= allowed && std::fabs(q.N - reference[k][1]) <= allowed;
            if (!std::isnan(q.lat)) {
                // The primary's rounding moves the point PROJ converts.
                const double moved = 1.5 * (primary[k].half + tolerance) / METRES_PER_DEGREE;
                near = near && std::fabs(q.lat - reference[k][2]) <= q.angleHalf + moved + 1e-9 &&
                       std::fabs(q.lon - reference[k][3]) <=
                           q.angleHalf + moved / std::cos(q.lat * M_PI / 180.0) + 1e-9;
            }
            if (!near && ++far <= 3)
                ADD_FAILURE() << q.where << ": " << Utils::formatFixed(q.E, 3) << " " << Utils::formatFixed(q.N, 3)
                              << " " << q.lat << " " << q.lon << " where PROJ gives "
                              << Utils::formatFixed(reference[k][0], 3) << " " << Utils::formatFixed(reference[k][1], 3)
                              << " " << Utils::formatFixed(reference[k][2], 9) << " "
                              << Utils::formatFixed(reference[k][3], 9) << " for " << primary[k].where;
        }
        EXPECT_EQ(far, 0u) << "of " << secondary.size();
    }

    std::unique_ptr<EPSG_DB> reference_;
};

// --- What the files hold ----------------------------------------------------

// The P1/90 and SPS records of shots and points: their easting and
// northing columns, and a P1/90's latitude and longitude.
std::vector<Position> recordPositions(const std::string& path, const std::string& letters, int northingWidth)
{
    std::vector<Position> out;
    const bool p190 = northingWidth == 9;
    for (const std::string& r : OutputTest::recordsOf(OutputTest::readLines(path), letters)) {
        out.push_back(position(r.substr(46, 9), r.substr(55, northingWidth), r.substr(0, 25)));
        if (p190) {
            out.back().lat = real_run_test::p190Angle(r.substr(25, 10), 2);
            out.back().lon = real_run_test::p190Angle(r.substr(35, 11), 3);
            out.back().angleHalf = P190_ANGLE_HALF;
        }
    }
    return out;
}

// The nodes of the polygon listings of a UKOOA or SPS header, and the bin
// grid origin it gives.
std::vector<Position> headerPositions(const std::string& path, const std::string& id)
{
    std::vector<Position> out;
    const std::regex node("^" + id + R"(\s+(\d+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)\s)");
    const std::regex origin("^" + id + R"( Bin origin ([EN]):\s+(-?\d+\.\d+))");
    std::string originE;
    std::smatch m;
    for (const std::string& line : OutputTest::readLines(path)) {
        // Only header records can match; the data records are the most.
        if (line.rfind(id, 0) != 0)
            continue;
        if (std::regex_search(line, m, node))
            out.push_back(position(m[2], m[3], line.substr(0, 40)));
        else if (std::regex_search(line, m, origin) && m[1] == "E")
            originE = m[2];
        else if (std::regex_search(line, m, origin))
            out.push_back(position(originE, m[2], "bin origin"));
    }
    return out;
}

// The rows of the CSV shot file: its last two fields.
std::vector<Position> csvPositions(const std::string& path)
{
    std::vector<Position> out;
    const std::vector<std::string> lines = OutputTest::readLines(path);
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::vector<std::string> f = Utils::split(lines[k], ',');
        if (f.size() >= 2)
            out.push_back(position(f[f.size() - 2], f.back(), lines[k]));
    }
    return out;
}

// The M6 kinds of a P6/11 file whose first pair of coordinates is the
// map grid's (5) or geographic (7); the others give the bins first.
bool binsLast(const std::vector<std::string>& m6) { return m6[2] == "5" || m6[2] == "7"; }

// The records of a P1/11-family file that hold a position in the
// projected CRS: fields 6 and 7 (N1,1, with the latitude and longitude in 9
// and 10), 7 and 8 (M1, with 10 and 11) and the map grid pair of M6.
std::vector<Position> px11Positions(const std::string& path)
{
    std::vector<Position> out;
    for (const std::string& line : OutputTest::readLines(path)) {
        const std::vector<std::string> f = Utils::split(line, ',');
        if (line.rfind("N1,1,", 0) == 0 && f.size() > 9)
            out.push_back(withAngles(position(f[5], f[6], line.substr(0, 30)), f[8], f[9]));
        else if (line.rfind("M1,", 0) == 0 && f.size() > 10)
            out.push_back(withAngles(position(f[6], f[7], line.substr(0, 30)), f[9], f[10]));
        else if (line.rfind("M6,", 0) == 0 && f.size() > 10 && !binsLast(f))
            out.push_back(position(f[9], f[10], line.substr(0, 30)));
    }
    return out;
}

// The bin coordinates of the P6/98 nodes, extents and counts.
std::vector<std::string> p698Bins(const std::string& path)
{
    std::vector<std::string> out;
    for (const std::string& line : OutputTest::readLines(path))
        if ((line.rfind("H14", 0) == 0 && line[4] != '1') || line.rfind("H3", 0) == 0 || line.rfind("H2300", 0) == 0)
            out.push_back(line.substr(0, 56));
    return out;
}

// The bin coordinates of the M6 records, with how far rounding the map or
// geographic position they come from moves them: half a millimetre, or
// 1e-8 degrees (a millimetre and more), on a 6.25 m bin. The corners of
// the extent on the map grid (kind 5) are the secondary grid's own.
struct M6Bins {
    double I = 0.0;
    double J = 0.0;
    double moved = 0.0;
};
std::vector<M6Bins> m6Bins(const std::string& path)
{
    std::vector<M6Bins> out;
    for (const std::string& line : OutputTest::readLines(path)) {
        const std::vector<std::string> f = Utils::split(line, ',');
        if (line.rfind("M6,", 0) == 0 && f.size() > 10 && f[2] != "5")
            out.push_back({std::stod(binsLast(f) ? f[9] : f[6]), std::stod(binsLast(f) ? f[10] : f[7]),
                           f[2] == "7" ? 5e-4 : 1e-4});
    }
    return out;
}

// The P6/98's data extent on the map grid (H2400): minimum and maximum
// easting, then northing.
std::array<double, 4> p698Extent(const std::string& path)
{
    for (const std::string& line : OutputTest::readLines(path))
        if (line.rfind("H2400", 0) == 0)
            return {std::stod(line.substr(68, 12)), std::stod(line.substr(56, 12)), std::stod(line.substr(44, 12)),
                    std::stod(line.substr(32, 12))};
    return {};
}

// The P6/98 records with I, J, E, N: the bin grid's nodes and the
// full-fold outlines.
std::vector<Position> p698Positions(const std::string& path)
{
    std::vector<Position> out;
    for (const std::string& line : OutputTest::readLines(path))
        if ((line.rfind("H14", 0) == 0 && line[4] != '1') || line.rfind("H32", 0) == 0 || line.rfind("H35", 0) == 0)
            out.push_back(position(line.substr(56, 12), line.substr(68, 12), line.substr(0, 56)));
    return out;
}

// Every vertex of every shape of a shapefile, in file order.
std::vector<Position> shapePositions(const std::string& path)
{
    std::vector<Position> out;
    for (const auto& [point, shape] : real_run_test::shapeVertices(path))
        out.push_back({point.x, point.y, 0.0, "shape " + std::to_string(shape)});
    return out;
}

// The vertices of the map's data layers: its lines, perimeters and bin
// grid. Marks and labels stand a length of the map sheet (a text height,
// an arrow's barb) off their point, which is kept: a shot point mark's
// first vertex, a bin grid axis's tip.
std::vector<Position> dxfPositions(const std::string& path)
{
    std::vector<Position> out;
    const std::vector<DxfTest::Entity> entities = DxfTest::entitiesOf(OutputTest::readBytes(path));
    std::vector<double> heights;
    for (const DxfTest::Entity& e : entities)
        if (e.kind() == "TEXT")
            heights.push_back(e.real(40));
    const auto isLayer = [](const std::string& layer) {
        return layer == "Sail Lines" || layer == "CMP Lines" || layer == "Polygon" || layer == "Binning_Grid";
    };
    for (std::size_t k = 0; k < entities.size(); ++k) {
        const DxfTest::Entity& e = entities[k];
        const std::string layer = e.value(8);
        if (!isLayer(layer) || e.kind() != "POLYLINE")
            continue;
        // A POLYLINE's own point is no vertex.
        int count = 0;
        while (e.value(10, count + 1) != "<none>")
            ++count;
        bool mark = false;
        if (count == 2) {
            const double length = std::hypot(e.real(10, 2) - e.real(10, 1), e.real(20, 2) - e.real(20, 1));
            const bool barb = layer == "Binning_Grid" && k + 1 < entities.size() && entities[k + 1].kind() == "TEXT";
            mark = barb || std::any_of(heights.begin(), heights.end(),
                                       [length](double h) { return std::fabs(length - h) < 0.01; });
        }
        for (int nth = 1; nth <= (mark ? 1 : count); ++nth)
            out.push_back(position(e.value(10, nth), e.value(20, nth), layer + " " + e.kind()));
    }
    return out;
}

// The polygon listings of the report: easting, northing, and the bins.
std::vector<Position> reportPositions(const std::string& path, std::vector<std::string>* bins = nullptr)
{
    std::vector<Position> out;
    const std::regex node(R"(^\s*\d+\s+(-?\d+\.\d{3})\s+(-?\d+\.\d{3})\s.*\s(-?\d+\.\d{2})\s+(-?\d+\.\d{2})$)");
    const std::regex origin(R"(^Bin origin ([EN]):\s+(-?\d+\.\d+))");
    std::string originE;
    std::smatch m;
    for (const std::string& line : OutputTest::readLines(path)) {
        if (std::regex_search(line, m, node)) {
            out.push_back(position(m[1], m[2], line));
            if (bins != nullptr)
                bins->push_back(m[3].str() + " " + m[4].str());
        } else if (std::regex_search(line, m, origin) && m[1] == "E") {
            originE = m[2];
        } else if (std::regex_search(line, m, origin)) {
            out.push_back(position(originE, m[2], "bin origin"));
        }
    }
    return out;
}

// Every number of the lines that do not start with "#".
std::vector<double> numbersOf(const std::string& path)
{
    std::vector<double> out;
    for (const std::string& line : OutputTest::readLines(path)) {
        if (line.rfind('#', 0) == 0)
            continue;
        for (const std::string& field : Utils::split(line, ',')) {
            char* end = nullptr;
            const double v = std::strtod(field.c_str(), &end);
            if (!field.empty() && end == field.c_str() + field.size())
                out.push_back(v);
        }
    }
    return out;
}

// --- The table ----------------------------------------------------------------

const std::vector<Secondary>& secondaries()
{
    static const std::vector<Secondary> table = {
        // A seven-parameter Helmert, run backwards.
        {"ED50_PositionVector_1311", 32631, 4326, {500000, 6000000},
         [](SecondaryCRSRunTest& t) {
             t.importIntoGeodeticFile({{23031, EntityType::CRS}, {1311, EntityType::CoordOp}});
             t.chooseSecondaryCRS(23031, 1311);
         },
         {"-I", "EPSG:1311"},
         {"cs2cs", "-f", "%.6f", "EPSG:4230", "EPSG:23031"},
         ""},
        // A time-dependent Helmert of the user's, at the survey's start.
        {"ED50_TimeDependentHelmert", 32631, 4326, {500000, 6000000},
         [](SecondaryCRSRunTest& t) {
             t.importIntoGeodeticFile({{23031, EntityType::CRS}});
             t.chooseSecondaryCRS(23031, t.storeTimeDependentHelmert("WGS 84 to ED50 (time-dependent)"));
         },
         latLonPipeline("+step +proj=cart +ellps=WGS84 +step " + std::string(HELMERT_PROJ) +
                        " +step +inv +proj=cart +ellps=intl"),
         {"cs2cs", "-f", "%.6f", "EPSG:4230", "EPSG:23031"},
         "",
         "No coordinate epoch given for this time-dependent transformation"},
        // An NTv2 grid shift, run backwards, the example moved to Cook
        // Strait on WGS 84 / UTM zone 60S.
        {"NZGD49_NTv2_1670", 32760, 4326, {291000, 5402000},
         [](SecondaryCRSRunTest& t) {
             t.importIntoGeodeticFile({{27200, EntityType::CRS}, {1670, EntityType::CoordOp}});
             t.chooseSecondaryCRS(27200, 1670);
         },
         latLonPipeline("+step +inv +proj=hgridshift +grids=/usr/share/proj/nzgd2kgrid0005.gsb"),
         {"cs2cs", "-f", "%.6f", "EPSG:4272", "EPSG:27200"},
         "/usr/share/proj/nzgd2kgrid0005.gsb",
         "",
         true},
        // A projected CRS of the user's on the zone's meridian at scale 1
        // (400 ppm beside the zone's), through ED50 to WGS 84 (1).
        {"UserTransverseMercator_ED50_1133", 32631, 4326, {500000, 6000000},
         [](SecondaryCRSRunTest& t) {
             t.importIntoGeodeticFile({{1133, EntityType::CoordOp}});
             t.chooseSecondaryCRS(t.storeTransverseMercator(), 1133);
         },
         {"-I", "EPSG:1133"},
         {"cct", "-d", "6", "+proj=pipeline", "+step", "+proj=axisswap", "+order=2,1", "+step", "+proj=unitconvert",
          "+xy_in=deg", "+xy_out=rad", "+step", "+proj=tmerc", "+lat_0=0", "+lon_0=3", "+k=1", "+x_0=200000",
          "+y_0=-5000000", "+ellps=intl"},
         ""},
    };
    return table;
}

class SecondaryCRSTableTest : public SecondaryCRSRunTest, public ::testing::WithParamInterface<Secondary> {};

// The example with the secondary CRS, run twice: the run ends clean, and
// both runs write the same files. Every position of every secondary file
// (the UKOOA and SPS records and header listings, the P1/11 and P6/11
// records, the P6/98 nodes, the CSV rows, the shapefiles' vertices, the
// map's data layers, the report's listings) is PROJ's of the primary file's
// same position, and every bin the primary's; the files in WGS 84 (KML,
// SeisIntel) give the primary's positions; the P1/11 and P6/11 files pass
// the check tool.
TEST_P(SecondaryCRSTableTest, EverySecondaryFileHoldsThePrimaryConverted)
{
    const Secondary& row = GetParam();
    if (!row.gridFile.empty() && !fs::exists(row.gridFile))
        GTEST_SKIP() << "the NTv2 grid " << row.gridFile << " is not installed (proj-data)";
    std::vector<std::string> projection = row.projection;
    projection.front() = TestSupport::systemTool(projection.front());
    Secondary proj = row;
    proj.projection = projection;

    makeExample(row.name, row.primaryCRS, row.corner);
    ASSERT_FALSE(HasFatalFailure());
    if (!row.gridFile.empty()) {
        // The program's databases folder with the grid in its NTv2 folder.
        const fs::path databases = folder.path("databases");
        fs::create_directories(databases / "EPSG");
        fs::create_directories(databases / "NTv2");
        fs::copy_file(Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder()),
                      databases / "EPSG" / "epsg.db");
        fs::copy_file(row.gridFile, databases / "NTv2" / fs::path(row.gridFile).filename());
        dataFolder = databases.string();
    }
    row.choose(*this);
    ASSERT_FALSE(HasFatalFailure());
    const auto expectRunEnds = [&](const std::string& messages) {
        if (!row.binGridDeparts) {
            EXPECT_EQ(messages, "") << log;
            return;
        }
        const std::regex departs(R"(Secondary CRS: the survey's bin grid is no grid of [^:]+: the definition its )"
                                 R"(P6/98 and P6/11 files give there departs from the survey's bins by up to )"
                                 R"(\d+\.\d{3} metre in the survey; their positions and bins are the survey CRS's, )"
                                 R"(converted\.\n)");
        EXPECT_TRUE(std::regex_match(messages, departs)) << messages;
    };
    expectRunEnds(runSecondaryJob());
    const std::map<std::string, std::string> first = secondaryFiles();
    expectRunEnds(runSecondaryJob());
    const std::map<std::string, std::string> second = secondaryFiles();
    EXPECT_GT(first.size(), 40u);
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [file, bytes] : first)
        if (second.count(file) == 0 || second.at(file) != bytes)
            ADD_FAILURE() << file << " differs in the second run";

    if (const char* keep = std::getenv("OUTPUT_TEST_KEEP"))
        fs::copy(folder.str(), keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const std::string p = primaryRoot();
    const std::string s = secondaryRoot();
    ASSERT_NE(p, s);
    for (const char* suffix : {".P190", ".CMP.P190"}) {
        expectConverted(proj, suffix, recordPositions(p + suffix, "CSVZ", 9), recordPositions(s + suffix, "CSVZ", 9));
        expectConverted(proj, std::string(suffix) + " header", headerPositions(p + suffix, "H2600"),
                        headerPositions(s + suffix, "H2600"));
    }
    for (const char* suffix : {".S", "_gam.S", ".CMP.R"}) {
        expectConverted(proj, suffix, recordPositions(p + suffix, "SR", 10), recordPositions(s + suffix, "SR", 10));
        expectConverted(proj, std::string(suffix) + " header", headerPositions(p + suffix, "H26"),
                        headerPositions(s + suffix, "H26"));
    }
    expectConverted(proj, ".S.csv", csvPositions(p + ".S.csv"), csvPositions(s + ".S.csv"));
    for (const char* suffix : {".P111", ".CMP.P111", ".P611"})
        expectConverted(proj, suffix, px11Positions(p + suffix), px11Positions(s + suffix));
    expectConverted(proj, ".P698", p698Positions(p + ".P698"), p698Positions(s + ".P698"));
    EXPECT_EQ(p698Bins(s + ".P698"), p698Bins(p + ".P698"));
    {
        // The P6/11's bins to their last digit, beyond it by what
        // rounding the map position moves them (half a millimetre).
        const auto a = m6Bins(p + ".P611");
        const auto b = m6Bins(s + ".P611");
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            const double allowed = 5e-5 + b[k].moved + 1e-9;
            EXPECT_TRUE(std::fabs(a[k].I - b[k].I) <= allowed && std::fabs(a[k].J - b[k].J) <= allowed)
                << "M6 " << k << ": " << b[k].I << " " << b[k].J << " where the primary has " << a[k].I << " "
                << a[k].J;
        }
    }
    for (const char* shp : {".pointm.shp", ".polylinem.shp", ".CMP.pointm.shp", ".CMP.polylinem.shp", ".polygon.shp",
                            ".ff_polygon.shp"})
        expectConverted(proj, shp, shapePositions(p + shp), shapePositions(s + shp));
    expectConverted(proj, ".dxf", dxfPositions(p + ".dxf"), dxfPositions(s + ".dxf"));
    std::vector<std::string> primaryBins;
    std::vector<std::string> secondaryBins;
    expectConverted(proj, ".txt", reportPositions(p + ".txt", &primaryBins), reportPositions(s + ".txt", &secondaryBins));
    EXPECT_EQ(secondaryBins, primaryBins);

    // The P6/98's data extent spans the four corners of the primary's
    // (its bin grid lies along the primary's axes, so that its extent's
    // corners are the bin range's), converted.
    {
        const std::array<double, 4> a = p698Extent(p + ".P698");
        std::vector<Position> corners;
        for (const double E : {a[0], a[1]})
            for (const double N : {a[2], a[3]})
                corners.push_back({E, N, 0.005, "corner"});
        const std::vector<std::vector<double>> moved = converted(proj, corners);
        ASSERT_EQ(moved.size(), 4u);
        std::array<double, 4> expected = {INFINITY, -INFINITY, INFINITY, -INFINITY};
        for (const std::vector<double>& c : moved)
            expected = {std::min(expected[0], c[0]), std::max(expected[1], c[0]), std::min(expected[2], c[1]),
                        std::max(expected[3], c[1])};
        const std::array<double, 4> b = p698Extent(s + ".P698");
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(b[k], expected[k], 0.011) << "H2400 value " << k;
    }

    // WGS 84 positions: those of the primary pass, to their last digit
    // (1e-8 degrees).
    const auto expectSame = [](const std::string& what, const std::vector<double>& a, const std::vector<double>& b) {
        ASSERT_EQ(a.size(), b.size()) << what;
        ASSERT_FALSE(a.empty()) << what;
        std::size_t far = 0;
        for (std::size_t k = 0; k < a.size(); ++k)
            if (std::fabs(a[k] - b[k]) > 1.01e-8 && ++far <= 3)
                ADD_FAILURE() << what << " number " << k << ": " << b[k] << " where the primary file has " << a[k];
        EXPECT_EQ(far, 0u) << what;
    };
    const auto kml = [](const std::string& path) {
        std::vector<double> out;
        for (const coord_struct& c : real_run_test::kmlPoints(OutputTest::readBytes(path))) {
            out.push_back(c.x);
            out.push_back(c.y);
        }
        return out;
    };
    expectSame(".kml", kml(p + ".kml"), kml(s + ".kml"));
    expectSame(".seisintel.txt", numbersOf(p + ".seisintel.txt"), numbersOf(s + ".seisintel.txt"));
    for (const char* suffix : {".P111", ".CMP.P111", ".P611"}) {
        if (row.binGridDeparts && std::string(suffix) == ".P611")
            continue;
        const TestSupport::ToolResult check = TestSupport::runTool(
            {TestSupport::testPath("px11check-tool"), s + suffix, "--databases", databasesFolder()});
        EXPECT_NE(check.out.find("\nRecords with messages: 0\n"), std::string::npos) << suffix << "\n" << check.out;
        if (row.exampleFinding.empty()) {
            EXPECT_EQ(check.exitCode, 0) << suffix << "\n" << check.out;
            continue;
        }
        // Every finding is an example point the tool cannot recompute, and
        // why.
        std::size_t findings = 0;
        std::size_t examples = 0;
        for (std::size_t at = check.out.find("Finding: "); at != std::string::npos;
             at = check.out.find("Finding: ", at + 1)) {
            ++findings;
            examples += check.out.compare(at, 41, "Finding: Example point conversion number ") == 0 ? 1 : 0;
        }
        EXPECT_EQ(findings, examples) << suffix << "\n" << check.out;
        EXPECT_NE(check.out.find(row.exampleFinding), std::string::npos) << suffix << "\n" << check.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Secondaries, SecondaryCRSTableTest, ::testing::ValuesIn(secondaries()),
                         [](const ::testing::TestParamInfo<Secondary>& info) { return info.param.name; });

}  // namespace secondary_crs_run_test

namespace secondary_crs_run_test {

// The files of the output folder whose names start with the root's name,
// temporaries included.
std::vector<std::string> filesOfRoot(const std::string& root)
{
    std::vector<std::string> names;
    const fs::path path = root;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(path.parent_path(), ec))
        if (entry.path().filename().string().rfind(path.filename().string(), 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// A time-dependent Helmert the run cannot apply: stored with its rates and
// epoch without a unit (as the Create Transformation wizard stored them),
// or well stored for a survey without a start date, which gives no epoch.
// The run ends with an error naming the operation and why; the primary
// pass's files are written, no file of the secondary CRS is.
TEST_F(SecondaryCRSRunTest, ATransformationTheRunCannotApplyWritesNoSecondaryFile)
{
    struct Case {
        std::string name;
        bool unitsGiven;
        bool startDate;
        std::string reason;  // what the run says of the operation
    };
    const std::vector<Case> cases = {
        {"rates_without_unit", false, true,
         "gives the parameter \"Rate of change of X-axis translation\" (EPSG 1040) without a unit"},
        {"no_start_date", true, false,
         "cannot convert the bin grid's J axis: Unable to compute coordinate transformation: WGS 84 to ED50 "
         "(time-dependent): No coordinate epoch given for this time-dependent transformation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeExample(c.name, 32631, {500000, 6000000});
        ASSERT_FALSE(HasFatalFailure());
        if (!c.startDate)
            project.info.start_date = 0.0;
        importIntoGeodeticFile({{23031, EntityType::CRS}});
        const std::int32_t code = storeTimeDependentHelmert("WGS 84 to ED50 (time-dependent)");
        ASSERT_NE(code, 0);
        if (!c.unitsGiven) {
            DB::SQLite gpf(project.gpfPath(), DB::SQLite::ReadWrite);
            gpf.executeStatement("update epsg_coordoperationparamvalue set uom_code = 0 where coord_op_code = " +
                                 std::to_string(code) + " and parameter_code between 1040 and 1047");
        }
        chooseSecondaryCRS(23031, code);
        const std::string messages = runSecondaryJob();
        // The errors come first: then, without a start date, the files'
        // warnings of a blank survey date.
        const std::string error = "Unable to output secondary CRS: \"WGS 84 to ED50 (time-dependent)\" (code " +
                                  std::to_string(code) + ") " + c.reason + "\n";
        EXPECT_EQ(messages.substr(0, error.size()), error) << messages;
        EXPECT_NE(log.find("Unable to output secondary CRS:"), std::string::npos) << log;
        EXPECT_EQ(filesOfRoot(secondaryRoot()), std::vector<std::string>{});
        for (const char* suffix : {".P190", ".S", ".P698", ".P611", ".kml", ".pointm.shp"})
            EXPECT_TRUE(fs::exists(primaryRoot() + suffix)) << suffix;
    }
}

// A transformation that fails on a position while the secondary files are
// written: an NTv2 grid of the user's that holds the 2D line but not the
// shots of the source 25 m east of it. The secondary pass leaves no file
// (nor a temporary one) and says which operation could not convert which
// position; the primary pass's files stay.
TEST_F(SecondaryCRSRunTest, APositionThatFailsWhileWritingLeavesNoSecondaryFile)
{
    set2DLines("L1,450000,5500000,0\nL1,450000,5504010,0\n");
    project.shot_points.record_type = static_cast<std::int32_t>(App::RecordType::Source);
    project.output.output_seisintel = false;
    // The databases with the grid in their NTv2 folder: ED50 to ETRS89,
    // 1" north and 2" east everywhere, in half-second cells, from 2.30 E to
    // 2.3075 E (8.5 m east of the line's start; the source is 25 m east).
    const fs::path databases = folder.path("databases");
    fs::create_directories(databases / "EPSG");
    fs::create_directories(databases / "NTv2");
    fs::copy_file(Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder()), databases / "EPSG" / "epsg.db");
    GridShiftTest::GenFile grid;
    grid.subFiles.push_back(GridShiftTest::makeSubFile("PARTIAL", "NONE", 49.64 * 3600, 49.69 * 3600, -2.3075 * 3600,
                                                       -2.30 * 3600, 0.5, 0.5,
                                                       [](double, double) { return GridShiftTest::NodeValues{1, -2, 0, 0}; }));
    std::ofstream((databases / "NTv2" / "partial.gsb").string(), std::ios::binary) << GridShiftTest::binaryNTv2(grid);
    dataFolder = databases.string();

    writeGeodeticFile();
    importIntoGeodeticFile({{25831, EntityType::CRS}});
    std::int32_t code = 0;
    {
        std::unique_ptr<EPSG_DB> gpf = openGeodeticFile();
        Domain::EPSG::TransformationOptions t;
        t.name = "ED50 to ETRS89 (partial grid)";
        t.sourceCRS = EntitySource(4230, gpf.get());
        t.targetCRS = EntitySource(4258, gpf.get());
        t.method = EntitySource(9615, reference());
        t.parameters = {{8656, ParmOptions("partial.gsb", 0)}};
        Domain::EPSG::CRSManager manager;
        ASSERT_TRUE(manager.saveNewTransformation(gpf.get(), t)) << manager.getLastError();
        code = t.createdOperation->getCode();
    }
    chooseSecondaryCRS(25831, code);
    const std::string messages = runSecondaryJob();
    EXPECT_NE(messages.find("No file of the secondary CRS was written: \"ED50 to ETRS89 (partial grid)\" (code " +
                            std::to_string(code) + ") cannot convert the position "),
              std::string::npos)
        << messages;
    EXPECT_EQ(filesOfRoot(secondaryRoot()), std::vector<std::string>{});
    for (const char* suffix : {".P190", ".S", ".S.csv"})
        EXPECT_TRUE(fs::exists(primaryRoot() + suffix)) << suffix;
    // The shots of the source west of the line lie in the grid: the pass did
    // write before the first one that failed.
    EXPECT_NE(log.find("Writing sail line P190 file:"), log.rfind("Writing sail line P190 file:")) << log;
}

}  // namespace secondary_crs_run_test
