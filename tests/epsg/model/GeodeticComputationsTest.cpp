#include "epsg/model/GeodeticComputations.h"

#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Domain::EPSG::EllipsoidConstants;

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

const EllipsoidConstants& wgs84()
{
    static const EllipsoidConstants c =
        EllipsoidConstants::fromInverseFlattening(6378137.0, 298.257223563);
    return c;
}

// Smallest difference of two angles in degrees, modulo 360.
double angleDiffDeg(double a, double b)
{
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return std::fabs(d);
}

struct GeodSolveRow {
    char kind = 'I';  // I: solved inverse, D: solved direct
    double lat1, lon1, azi1, lat2, lon2, azi2, s12, m12;
    int line;
};

// An azimuth agrees within 1e-8 degrees, or, where the azimuth is
// ill-conditioned (nearly antipodal points, points beside a pole), its error
// moves the far end of the line sideways by less than 0.1 mm: the reduced
// length m12 turns an azimuth error into that offset.
testing::AssertionResult azimuthAgrees(double actualRad, double expectedDeg, double m12)
{
    const double diff = angleDiffDeg(actualRad / kDeg, expectedDeg);
    const double offset = std::fabs(m12) * diff * kDeg;
    if (diff < 1e-8 || offset < 1e-4)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "azimuth off by " << diff << " degrees, " << offset << " m at the far end";
}

// The distance in metres between two nearby points, near enough for
// tolerances.
double offsetMetres(double lat1Deg, double lon1Deg, double lat2Deg, double lon2Deg)
{
    const double north = (lat1Deg - lat2Deg) * kDeg * 6378137.0;
    const double east = angleDiffDeg(lon1Deg, lon2Deg) * kDeg * 6378137.0 *
                        std::cos(lat2Deg * kDeg);
    return std::hypot(north, east);
}

// The rows of a GeodSolve table in tests/data/geodesic.
std::vector<GeodSolveRow> readGeodSolveRows(const std::string& name = "geodsolve_wgs84.txt")
{
    std::ifstream in(TestSupport::testDataDir() + "/geodesic/" + name);
    EXPECT_TRUE(in) << "missing " << name;
    std::vector<GeodSolveRow> rows;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (text.empty() || text[0] == '#')
            continue;
        std::istringstream fields(text);
        fields.imbue(std::locale::classic());
        GeodSolveRow r;
        r.line = line;
        fields >> r.kind >> r.lat1 >> r.lon1 >> r.azi1 >> r.lat2 >> r.lon2 >> r.azi2 >> r.s12 >>
            r.m12;
        if (fields)
            rows.push_back(r);
    }
    return rows;
}

TEST(GeodesicInverse, AgreesWithGeodSolveOnWgs84)
{
    const auto rows = readGeodSolveRows();
    ASSERT_GT(rows.size(), 300u);
    int checked = 0;
    for (const auto& r : rows) {
        if (r.kind != 'I')
            continue;
        ++checked;
        double s = -1.0, azi1 = 0.0, azi2 = 0.0;
        ASSERT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), r.lat1 * kDeg, r.lon1 * kDeg,
                                                  r.lat2 * kDeg, r.lon2 * kDeg, s, azi1, azi2))
            << "line " << r.line;
        EXPECT_NEAR(s, r.s12, 1e-4) << "line " << r.line;
        EXPECT_GE(azi1, -kPi);
        EXPECT_LE(azi1, kPi);
        EXPECT_GE(azi2, 0.0);
        EXPECT_LE(azi2, 2.0 * kPi);
        EXPECT_TRUE(azimuthAgrees(azi1, r.azi1, r.m12)) << "line " << r.line;
        EXPECT_TRUE(azimuthAgrees(azi2, r.azi2 + 180.0, r.m12)) << "line " << r.line;
    }
    EXPECT_GT(checked, 150);
}

TEST(GeodesicDirect, AgreesWithGeodSolveOnWgs84)
{
    // Both kinds of row serve: an inverse row gives start, azimuth and
    // distance of a geodesic whose end point GeodSolve knows.
    for (const auto& r : readGeodSolveRows()) {
        double lat2 = 0.0, lon2 = 0.0, azi2 = 0.0;
        ASSERT_TRUE(Domain::EPSG::geodesicDirect(wgs84(), r.lat1 * kDeg, r.lon1 * kDeg,
                                                 r.s12, r.azi1 * kDeg, lat2, lon2, azi2))
            << "line " << r.line;
        EXPECT_LT(offsetMetres(lat2 / kDeg, lon2 / kDeg, r.lat2, r.lon2), 1e-4)
            << "line " << r.line;
        EXPECT_GE(lon2, -kPi);
        EXPECT_LE(lon2, kPi);
        EXPECT_TRUE(azimuthAgrees(azi2, r.azi2 + 180.0, r.m12)) << "line " << r.line;
    }
}

// A short line's azimuth agrees within 1e-8 degrees. Below about 10 m
// GeodSolve's own rounding (a nanometre in position, on double coordinates)
// turns its azimuth by more than that; there the far end may move sideways
// by at most 1 nm.
testing::AssertionResult shortLineAzimuthAgrees(double actualRad, double expectedDeg, double s)
{
    const double diff = angleDiffDeg(actualRad / kDeg, expectedDeg);
    if (diff < 1e-8 || s * diff * kDeg < 1e-9)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "azimuth off by " << diff << " degrees on " << s << " m";
}

TEST(GeodesicInverse, ShortLinesAgreeWithGeodSolve)
{
    // 1 m to 5 km, the distance within 0.1 mm.
    const auto rows = readGeodSolveRows("geodsolve_short.txt");
    ASSERT_EQ(rows.size(), 120u);
    for (const auto& r : rows) {
        double s = -1.0, azi1 = 0.0, azi2 = 0.0;
        ASSERT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), r.lat1 * kDeg, r.lon1 * kDeg,
                                                  r.lat2 * kDeg, r.lon2 * kDeg, s, azi1, azi2))
            << "line " << r.line;
        EXPECT_NEAR(s, r.s12, 1e-4) << "line " << r.line;
        EXPECT_TRUE(shortLineAzimuthAgrees(azi1, r.azi1, r.s12)) << "line " << r.line;
        EXPECT_TRUE(shortLineAzimuthAgrees(azi2, r.azi2 + 180.0, r.s12)) << "line " << r.line;
    }
}

TEST(GeodesicDirect, LinesPastTheAntipodeAgreeWithGeodSolve)
{
    // 19,000 to 30,000 km: the end point within 0.1 mm.
    const auto rows = readGeodSolveRows("geodsolve_long.txt");
    ASSERT_EQ(rows.size(), 100u);
    for (const auto& r : rows) {
        double lat2 = 0.0, lon2 = 0.0, azi2 = 0.0;
        ASSERT_TRUE(Domain::EPSG::geodesicDirect(wgs84(), r.lat1 * kDeg, r.lon1 * kDeg, r.s12,
                                                 r.azi1 * kDeg, lat2, lon2, azi2))
            << "line " << r.line;
        EXPECT_LT(offsetMetres(lat2 / kDeg, lon2 / kDeg, r.lat2, r.lon2), 1e-4)
            << "line " << r.line;
        EXPECT_GE(lon2, -kPi);
        EXPECT_LE(lon2, kPi);
        EXPECT_GE(azi2, 0.0);
        EXPECT_LE(azi2, 2.0 * kPi);
        EXPECT_TRUE(azimuthAgrees(azi2, r.azi2 + 180.0, r.m12)) << "line " << r.line;
    }
}

TEST(GeodesicInverse, PublishedExamples)
{
    struct Case {
        double lat1, lon1, lat2, lon2;
        double s, azi1, azi2;  // metres, radians
        double angleTol;
    };
    const Case cases[] = {
        // one degree along the equator
        {0.0, 0.0, 0.0, 1.0, 111319.4908, kPi / 2.0, 3.0 * kPi / 2.0, 1e-12},
        {10.0, 20.0, 10.001, 20.001, 155.7396, 0.7809990, 3.9225947, 1e-7},
    };
    for (const auto& c : cases) {
        double s = 0.0, azi1 = 0.0, azi2 = 0.0;
        EXPECT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), c.lat1 * kDeg, c.lon1 * kDeg,
                                                  c.lat2 * kDeg, c.lon2 * kDeg, s, azi1, azi2));
        EXPECT_NEAR(s, c.s, 1e-4);
        EXPECT_NEAR(azi1, c.azi1, c.angleTol);
        EXPECT_NEAR(azi2, c.azi2, c.angleTol);
    }
}

TEST(GeodesicDirect, CrossingTheAntimeridianWrapsTheLongitude)
{
    double lat2 = 0.0, lon2 = 0.0, azi2 = 0.0;
    ASSERT_TRUE(Domain::EPSG::geodesicDirect(wgs84(), 30.0 * kDeg, 179.0 * kDeg, 200000.0,
                                             kPi / 2.0, lat2, lon2, azi2));
    EXPECT_NEAR(lat2 / kDeg, 29.983685, 1e-6);
    EXPECT_NEAR(lon2 / kDeg, -178.927392, 1e-6);
    EXPECT_NEAR(azi2 / kDeg, 271.036133, 1e-6);
}

TEST(GeodesicDirect, ZeroDistanceReturnsTheStartPoint)
{
    for (double azi1 : {-kPi + 1e-9, -2.0, -0.3, 0.0, 0.7, kPi / 2.0, 3.0, kPi}) {
        for (double lat1 : {-89.0, -30.0, 0.0, 45.5, 89.5}) {
            double lat2 = 0.0, lon2 = 0.0, azi2 = 0.0;
            ASSERT_TRUE(Domain::EPSG::geodesicDirect(wgs84(), lat1 * kDeg, 0.4, 0.0, azi1, lat2,
                                                     lon2, azi2));
            EXPECT_NEAR(lat2, lat1 * kDeg, 1e-15);
            EXPECT_DOUBLE_EQ(lon2, 0.4);
            EXPECT_NEAR(azi2, azi1 + kPi, 1e-14);
        }
    }
}

TEST(GeodesicInverse, RoundTripsThroughTheDirectProblem)
{
    const double points[][4] = {
        {52.0, 4.0, 51.5, 5.25},    {-33.9, 18.4, 40.7, -74.0}, {0.0, 0.0, 0.5, 0.5},
        {60.0, -150.0, 61.0, 170.0}, {-70.0, 10.0, -70.0, 12.0},
    };
    for (const auto& p : points) {
        double s = 0.0, azi1 = 0.0, azi2 = 0.0;
        ASSERT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), p[0] * kDeg, p[1] * kDeg,
                                                  p[2] * kDeg, p[3] * kDeg, s, azi1, azi2));
        double lat2 = 0.0, lon2 = 0.0, back = 0.0;
        ASSERT_TRUE(Domain::EPSG::geodesicDirect(wgs84(), p[0] * kDeg, p[1] * kDeg, s, azi1,
                                                 lat2, lon2, back));
        EXPECT_NEAR(lat2 / kDeg, p[2], 1e-9);
        EXPECT_LT(angleDiffDeg(lon2 / kDeg, p[3]), 1e-9);
        EXPECT_NEAR(back, azi2, 1e-10);
    }
}

TEST(GeodesicInverse, CoincidentPointsGiveZeroDistance)
{
    const double points[][2] = {{0.0, 0.0}, {0.0, 1.2}, {0.7, -2.0}, {-1.2, 3.1}, {kPi / 2, 0.3}};
    for (const auto& p : points) {
        double s = -1.0, azi1 = 99.0, azi2 = 99.0;
        EXPECT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), p[0], p[1], p[0], p[1], s, azi1, azi2));
        EXPECT_EQ(s, 0.0);
        EXPECT_TRUE(std::isfinite(azi1));
        EXPECT_TRUE(std::isfinite(azi2));
    }
    // Same point reached by a longitude one turn apart.
    double s = -1.0, azi1 = 0.0, azi2 = 0.0;
    EXPECT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), 0.3, -kPi, 0.3, kPi, s, azi1, azi2));
    EXPECT_LT(s, 1e-6);
}

TEST(GeodesicInverse, AntipodalPointsAnswerFiniteAndExact)
{
    // Where Vincenty's iteration does not settle the answer must still be
    // the shortest line; its length is half the meridian for exact
    // antipodes.
    const double halfMeridian = 20003931.4586255;  // GeodSolve -i: 0 0 0 180
    struct Case {
        double lat1, lon1, lat2, lon2;
    };
    const Case cases[] = {{0.0, 0.0, 0.0, 180.0}, {10.0, 0.0, -10.0, 180.0}, {-45.0, 30.0, 45.0, -150.0},
                          {90.0, 0.0, -90.0, 0.0}};
    for (const auto& c : cases) {
        double s = -1.0, azi1 = 0.0, azi2 = 0.0;
        EXPECT_TRUE(Domain::EPSG::geodesicInverse(wgs84(), c.lat1 * kDeg, c.lon1 * kDeg,
                                                  c.lat2 * kDeg, c.lon2 * kDeg, s, azi1, azi2));
        EXPECT_NEAR(s, halfMeridian, 1e-4) << c.lat1;
        EXPECT_TRUE(std::isfinite(azi1));
        EXPECT_TRUE(std::isfinite(azi2));
    }
}

TEST(GeodesicProblems, RefuseNonFiniteInputAndUnusableEllipsoids)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EllipsoidConstants none;  // a = 0
    double s = -1.0, azi1 = -1.0, azi2 = -1.0;
    EXPECT_FALSE(Domain::EPSG::geodesicInverse(wgs84(), nan, 0.0, 0.1, 0.1, s, azi1, azi2));
    EXPECT_EQ(s, 0.0);
    EXPECT_TRUE(std::isfinite(azi1) && std::isfinite(azi2));
    EXPECT_FALSE(Domain::EPSG::geodesicInverse(none, 0.0, 0.0, 0.1, 0.1, s, azi1, azi2));
    EXPECT_EQ(s, 0.0);

    double lat2 = 7.0, lon2 = 7.0, back = 7.0;
    EXPECT_FALSE(Domain::EPSG::geodesicDirect(wgs84(), 0.1, 0.1, inf, 0.0, lat2, lon2, back));
    EXPECT_FALSE(Domain::EPSG::geodesicDirect(none, 0.1, 0.1, 10.0, 0.0, lat2, lon2, back));
    EXPECT_EQ(lat2, 7.0);
    EXPECT_EQ(lon2, 7.0);
    EXPECT_EQ(back, 7.0);
}

TEST(GeodesicProblems, WorkOnASphere)
{
    const auto sphere = EllipsoidConstants::fromInverseFlattening(6371000.0, 0.0);
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    ASSERT_TRUE(Domain::EPSG::geodesicInverse(sphere, 0.0, 0.0, kPi / 2.0, 0.0, s, azi1, azi2));
    EXPECT_NEAR(s, 6371000.0 * kPi / 2.0, 1e-6);
    EXPECT_NEAR(azi1, 0.0, 1e-15);
}

// --- geocentric conversions ---------------------------------------------

TEST(GeocentricConversion, AgreesWithCct)
{
    // cct -d 9 +proj=cart +ellps=WGS84 (PROJ 9.1.1), input lon lat h
    struct Case {
        double lon, lat, h, x, y, z;
        double lonTolDeg = 1e-10;
        double hTol = 2e-5;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 6378137.000000000, 0.000000000, 0.000000000},
        {20.0, 10.0, 0.0, 5903029.542693859, 2148527.045534597, 1100248.547735361},
        {-75.5, 45.25, 1500.0, 1126449.162854583, -4355655.728747536, 4508016.703738696},
        {135.0, -33.75, -200.0, -3753710.483599018, 3753710.483599019, -3523312.454144255},
        {179.9, 89.9, 10000.0, -11186.828415729, 19.524718696, 6366742.551878447},
        {-120.0, -60.0, -10000.0, -1596052.293461973, -2764443.663812971, -5491816.879900794},
        // 1.1 m from the axis: the 1e-9 m steps of the table move the
        // longitude by 3e-8 degrees and the height (X / cos lat) by millimetres.
        {10.0, 89.99999, 100.0, 1.099988160, 0.193957591, 6356852.314245082, 3e-8, 5e-3},
        {-45.0, -89.999, 0.0, 78.979570360, -78.979570360, -6356752.313270465},
    };
    for (const auto& c : cases) {
        double x = 0.0, y = 0.0, z = 0.0;
        ASSERT_TRUE(Domain::EPSG::geographicToGeocentric(wgs84(), 0.0, c.lat * kDeg,
                                                         c.lon * kDeg, c.h, x, y, z));
        EXPECT_NEAR(x, c.x, 2e-6) << c.lat;
        EXPECT_NEAR(y, c.y, 2e-6) << c.lat;
        EXPECT_NEAR(z, c.z, 2e-6) << c.lat;

        double lat = 0.0, lon = 0.0, h = 0.0;
        ASSERT_TRUE(Domain::EPSG::geocentricToGeographic(wgs84(), 0.0, c.x, c.y, c.z, lat, lon, h));
        EXPECT_NEAR(lat / kDeg, c.lat, 1e-10) << c.lat;
        EXPECT_NEAR(lon / kDeg, c.lon, c.lonTolDeg) << c.lat;
        EXPECT_NEAR(h, c.h, c.hTol) << c.lat;
    }
}

TEST(GeocentricConversion, RoundTripsForHeightsWithinTenKilometres)
{
    for (double latDeg : {-89.99999, -89.9, -75.0, -45.3, -12.0, 0.0, 0.004, 33.3, 60.0, 88.0,
                           89.999, 89.99999}) {
        for (double lonDeg : {-179.5, -90.0, -12.3, 0.0, 45.0, 133.3, 180.0}) {
            for (double h : {-10000.0, -250.0, 0.0, 37.5, 10000.0}) {
                double x = 0.0, y = 0.0, z = 0.0;
                ASSERT_TRUE(Domain::EPSG::geographicToGeocentric(wgs84(), 0.0, latDeg * kDeg,
                                                                 lonDeg * kDeg, h, x, y, z));
                double lat = 0.0, lon = 0.0, back = 0.0;
                ASSERT_TRUE(Domain::EPSG::geocentricToGeographic(wgs84(), 0.0, x, y, z, lat,
                                                                 lon, back));
                EXPECT_NEAR(lat, latDeg * kDeg, 1e-12) << latDeg << " " << lonDeg << " " << h;
                EXPECT_NEAR(std::remainder(lon - lonDeg * kDeg, 2.0 * kPi), 0.0, 1e-15);
                EXPECT_NEAR(back, h, 1e-5) << latDeg << " " << lonDeg << " " << h;
            }
        }
    }
}

TEST(GeocentricConversion, PrimeMeridianShiftsTheLongitude)
{
    const double pm = 2.33722917 * kDeg;  // Paris
    double x1, y1, z1, x2, y2, z2;
    ASSERT_TRUE(Domain::EPSG::geographicToGeocentric(wgs84(), pm, 0.8, 0.1, 50.0, x1, y1, z1));
    ASSERT_TRUE(Domain::EPSG::geographicToGeocentric(wgs84(), 0.0, 0.8, 0.1 + pm, 50.0, x2, y2, z2));
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
    EXPECT_EQ(z1, z2);
    double lat, lon, h;
    ASSERT_TRUE(Domain::EPSG::geocentricToGeographic(wgs84(), pm, x1, y1, z1, lat, lon, h));
    EXPECT_NEAR(lon, 0.1, 1e-15);
    EXPECT_NEAR(lat, 0.8, 1e-14);
    EXPECT_NEAR(h, 50.0, 1e-6);
}

TEST(GeocentricConversion, PointsOnThePolarAxisArePoles)
{
    const double b = wgs84().b;
    struct Case {
        double z, lat, h;
    };
    const Case cases[] = {{b, kPi / 2.0, 0.0}, {b + 120.0, kPi / 2.0, 120.0},
                          {-b + 5.0, -kPi / 2.0, -5.0}, {0.0, kPi / 2.0, -b}};
    for (const auto& c : cases) {
        double lat = 1.0, lon = 1.0, h = 1.0;
        ASSERT_TRUE(Domain::EPSG::geocentricToGeographic(wgs84(), 0.0, 0.0, 0.0, c.z, lat, lon, h));
        EXPECT_EQ(lat, c.lat);
        EXPECT_EQ(lon, 0.0);
        EXPECT_NEAR(h, c.h, 1e-9);
    }
}

// --- entity forms ---------------------------------------------------------

Domain::EPSG::UOM makeUnit(int code, int type, int target, double b, double c)
{
    Domain::EPSG::UOM u;
    u.code = code;
    u.type = type;
    u.targetUOMCode = target;
    u.factorB = b;
    u.factorC = c;
    return u;
}

// NTF (Paris): Clarke 1880 (IGN) by its axes, Paris meridian in grads.
struct NtfParis : ::testing::Test {
    Domain::EPSG::UOM metre = makeUnit(9001, 0, 9001, 1.0, 1.0);
    Domain::EPSG::UOM grad = makeUnit(9105, 1, 9101, 3.14159265358979, 200.0);
    Domain::EPSG::Ellipsoid ellipsoid;
    Domain::EPSG::PrimeMeridian paris;
    Domain::EPSG::Datum datum;

    void SetUp() override
    {
        ellipsoid.semiMajorAxis = 6378249.2;
        ellipsoid.semiMinorAxis = 6356515.0;
        ellipsoid.uom = &metre;
        ASSERT_TRUE(ellipsoid.computeConstants());
        paris.greenwichLongitude = 2.5969213;
        paris.uom = &grad;
        datum.ellipsoid = &ellipsoid;
        datum.primeMeridian = &paris;
    }
};

TEST_F(NtfParis, GeocentricConversionAppliesThePrimeMeridian)
{
    // cct -d 9 +proj=cart +ellps=clrk80ign on 2.43722917 48 100: the
    // Greenwich longitude of 0.1 degrees east of Paris.
    double x = 0.0, y = 0.0, z = 0.0;
    ASSERT_TRUE(Domain::EPSG::geographicToGeocentric(&datum, 48.0 * kDeg, 0.1 * kDeg, 100.0, x,
                                                     y, z));
    EXPECT_NEAR(x, 4272121.219087926, 1e-6);
    EXPECT_NEAR(y, 181835.785886842, 1e-6);
    EXPECT_NEAR(z, 4716658.127198169, 1e-6);

    double lat = 0.0, lon = 0.0, h = 0.0;
    ASSERT_TRUE(Domain::EPSG::geocentricToGeographic(&datum, x, y, z, lat, lon, h));
    EXPECT_NEAR(lat / kDeg, 48.0, 1e-12);
    EXPECT_NEAR(lon / kDeg, 0.1, 1e-12);
    EXPECT_NEAR(h, 100.0, 1e-6);
}

TEST_F(NtfParis, GeocentricConversionNeedsEllipsoidMeridianAndUnit)
{
    Domain::EPSG::Datum noEllipsoid = datum;
    noEllipsoid.ellipsoid = nullptr;
    Domain::EPSG::Datum noMeridian = datum;
    noMeridian.primeMeridian = nullptr;
    Domain::EPSG::PrimeMeridian unitless = paris;
    unitless.uom = nullptr;
    Domain::EPSG::Datum noUnit = datum;
    noUnit.primeMeridian = &unitless;

    const std::vector<const Domain::EPSG::Datum*> incomplete = {nullptr, &noEllipsoid,
                                                                &noMeridian, &noUnit};
    for (const Domain::EPSG::Datum* d : incomplete) {
        double a = 7.0, b = 7.0, c = 7.0;
        EXPECT_FALSE(Domain::EPSG::geographicToGeocentric(d, 0.5, 0.1, 0.0, a, b, c));
        EXPECT_FALSE(Domain::EPSG::geocentricToGeographic(d, 6378137.0, 0.0, 0.0, a, b, c));
        EXPECT_EQ(a, 7.0);
        EXPECT_EQ(b, 7.0);
        EXPECT_EQ(c, 7.0);
    }
}

TEST(GeodesicOnEllipsoid, ComputesTheConstantsFirst)
{
    Domain::EPSG::UOM metre = makeUnit(9001, 0, 9001, 1.0, 1.0);
    Domain::EPSG::Ellipsoid wgs;
    wgs.semiMajorAxis = 6378137.0;
    wgs.inverseFlattening = 298.257223563;
    wgs.uom = &metre;
    ASSERT_FALSE(wgs.constantsReady());
    double s = 0.0, azi1 = 0.0, azi2 = 0.0;
    ASSERT_TRUE(Domain::EPSG::geodesicInverse(&wgs, 0.0, 0.0, 0.0, kDeg, s, azi1, azi2));
    EXPECT_TRUE(wgs.constantsReady());
    EXPECT_NEAR(s, 111319.4908, 1e-4);

    // A copy carries the constants without its unit.
    Domain::EPSG::Ellipsoid copy;
    copy.copyFrom(wgs);
    double lat2 = 0.0, lon2 = 0.0, back = 0.0;
    ASSERT_TRUE(Domain::EPSG::geodesicDirect(&copy, 0.0, 0.0, s, azi1, lat2, lon2, back));
    EXPECT_NEAR(lon2, kDeg, 1e-14);
}

TEST(GeodesicOnEllipsoid, RefusesAnEllipsoidWithoutConstants)
{
    Domain::EPSG::UOM metre = makeUnit(9001, 0, 9001, 1.0, 1.0);
    Domain::EPSG::Ellipsoid incomplete;
    incomplete.semiMajorAxis = 6378137.0;  // nothing else
    incomplete.uom = &metre;
    const std::vector<Domain::EPSG::Ellipsoid*> ellipsoids = {&incomplete, nullptr};
    for (Domain::EPSG::Ellipsoid* e : ellipsoids) {
        double s = -1.0, azi1 = -1.0, azi2 = -1.0;
        EXPECT_FALSE(Domain::EPSG::geodesicInverse(e, 0.0, 0.0, 0.1, 0.1, s, azi1, azi2));
        EXPECT_EQ(s, 0.0);
        EXPECT_EQ(azi1, 0.0);
        EXPECT_EQ(azi2, 0.0);
        double lat2 = 7.0, lon2 = 7.0, back = 7.0;
        EXPECT_FALSE(Domain::EPSG::geodesicDirect(e, 0.0, 0.0, 10.0, 0.0, lat2, lon2, back));
        EXPECT_EQ(lat2, 7.0);
    }
}

}  // namespace
