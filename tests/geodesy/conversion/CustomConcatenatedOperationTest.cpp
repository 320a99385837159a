/*
 * Checks the chain that takes a point from a source CRS to a target CRS: a bin-grid step where one
 * is needed, the inverse projection, the datum steps and the forward projection. The first fixture
 * builds CRSs and operations in memory; a conversion object analyses its candidate operations when
 * constructed, keeps the outcome as an error text, and then converts coordinates passed by
 * reference. Angles go in and out in radians, while the reference tables hold degrees. The second
 * fixture calls the static path search directly on bare links between CRS codes, and holds its
 * choices against a brute-force enumeration.
 */
#include "geodesy/conversion/CustomConcatenatedOperation.h"

#include "geodesy/support/TransformationTestSupport.h"
#include "epsg/model/GeodeticComputations.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace TransformationTest;
using Domain::EPSG::CoordOpType;
using Domain::EPSG::CustomConcatenatedOperation;

using Candidates = std::vector<CoordOp*>;

// 1e-8 degrees is about a millimetre on the ground.
constexpr double kMillimetreInDegrees = 1e-8;

// Builds the seven-parameter list shared by the Helmert operations below: three shifts in metres,
// three rotations in arc-seconds and a scale difference in parts per million. The sign convention
// of the rotations is not part of the list; it follows from the method code of the operation that
// receives it, so the same numbers mean different things under 9606 and 9607.
std::vector<Param> helmert(double tx, double ty, double tz, double rx, double ry, double rz,
                           double ds)
{
    return {{8605, tx, METRE},      {8606, ty, METRE},      {8607, tz, METRE},
            {8608, rx, ARC_SECOND}, {8609, ry, ARC_SECOND}, {8610, rz, ARC_SECOND},
            {8611, ds, PPM}};
}

// ED50 and WGS 84 geographic, ED50 / UTM zones 31N and 32N, a bin grid on
// zone 31N and the operations between them.
class ConversionTest : public testing::Test {
protected:
    // The geographic CRSs come first because the projected ones take a pointer to their base. No
    // operation is created here: a test passes the candidates it wants, so two CRSs are linked
    // only by what that test supplies.
    ConversionTest()
    {
        ed50 = store.geographicCRS(4230, "ED50", store.geodeticDatum("ED50", INTERNATIONAL_1924));
        wgs84 = store.geographicCRS(4326, "WGS 84", store.geodeticDatum("WGS 84", WGS84));
        pulkovo = store.geographicCRS(4284, "Pulkovo 1942",
                                      store.geodeticDatum("Pulkovo 1942", KRASSOWSKY));
        utm31 = utm(23031, "ED50 / UTM zone 31N", ed50, 31);
        utm32 = utm(23032, "ED50 / UTM zone 32N", ed50, 32);
        bins = store.engineeringCRS(9999, "Survey bin grid");
    }

    // A Transverse Mercator CRS of the UTM zone on the base CRS.
    CoordRefSys* utm(int code, const std::string& name, CoordRefSys* base, int zone)
    {
        CoordRefSys* p = store.projectedCRS(code, name, base);
        // The central meridian is derived from the zone number: zone 31 gives 31 * 6 - 183 = 3
        // degrees east and zone 32 gives 9 degrees. The conversion code follows the zone as well,
        // 16031 and 16032, so zones have distinct conversions. Source and target CRS are null,
        // since the projected CRS refers to its conversion and not the other way round.
        CoordOp* conversion =
            store.operation(16000 + zone, "UTM zone " + std::to_string(zone) + "N", 9807,
                            "Transverse Mercator", nullptr, nullptr,
                            {{8801, 0.0, DEGREE},
                             {8802, zone * 6.0 - 183.0, DEGREE},
                             {8805, 0.9996, UNITY},
                             {8806, 500000.0, METRE},
                             {8807, 0.0, METRE}},
                            CoordOpType::Conversion);
        // The conversion is attached after the CRS exists, both as a pointer and as a code, and
        // the two must name the same conversion. Tests that make a foot-based CRS copy both fields
        // for the same reason.
        p->projection = conversion;
        p->projectionCode = conversion->code;
        return p;
    }

    // "ED50 to WGS 84 (18)", position vector.
    CoordOp* ed50ToWgs84()
    {
        // Stored from ED50 to WGS 84, the direction that the tests call forward. A path that needs
        // WGS 84 to ED50 has to use it reversed, which depends on its method being reversible.
        return store.operation(1311, "ED50 to WGS 84 (18)", 9606,
                               "Position Vector transformation (geog2D domain)", ed50, wgs84,
                               helmert(-89.5, -93.8, -123.1, 0, 0, -0.156, -1.2));
    }

    CoordOp* wgs84ToPulkovo()
    {
        // Uses the coordinate frame convention, in which rotations have the opposite sign to the
        // position vector convention of the ED50 operation. Chaining the two therefore also covers
        // a change of convention between neighbouring steps.
        return store.operation(15865, "WGS 84 to Pulkovo 1942", 9607,
                               "Coordinate Frame rotation (geog2D domain)", wgs84, pulkovo,
                               helmert(-23.92, 141.27, 80.9, 0, -0.35, -0.82, 0.12));
    }

    // The P6 example grid, stored from zone 31N to the bin grid.
    CoordOp* binGrid(CoordRefSys* source, CoordRefSys* target)
    {
        // Source and target are arguments so that a test can store the same grid in either
        // direction. The parameters stay the same in both cases; the tests expect the same node to
        // match the same map position whichever way it is stored.
        return store.operation(6918, "Survey bin grid", 9666,
                               "P6 I=J+90 seismic bin grid coordinate operation", source, target,
                               {{8733, 1.0, UNITY},
                                {8734, 1.0, UNITY},
                                {8735, 456781.0, METRE},
                                {8736, 5836723.0, METRE},
                                {8737, 0.99984, UNITY},
                                {8738, 25.0, METRE},
                                {8739, 12.5, METRE},
                                {8740, 20.0, DEGREE},
                                {8741, 1.0, UNITY},
                                {8742, 1.0, UNITY}});
    }

    // The entities come from this store and the tests do not delete them. The pointers below refer
    // to entities obtained from it, so conversions and pointers must not be used beyond the life
    // of the fixture.
    EntityStore store;
    CoordRefSys* ed50 = nullptr;
    CoordRefSys* wgs84 = nullptr;
    CoordRefSys* pulkovo = nullptr;
    CoordRefSys* utm31 = nullptr;
    CoordRefSys* utm32 = nullptr;
    CoordRefSys* bins = nullptr;
};

// One reference point, used in both directions. The height belongs to the result and is computed
// from an input height of zero, so it is a WGS 84 height in the first table and an ED50 height in
// the second.
struct GridToGeographic {
    double easting;
    double northing;
    double lat;  // degrees
    double lon;
    double height;  // metres
};

// ED50 / UTM zone 31N to WGS 84 by "ED50 to WGS 84 (18)", from
//   cs2cs +proj=utm +zone=31 +ellps=intl
//         +towgs84=-89.5,-93.8,-123.1,0,0,-0.156,-1.2 +to +proj=longlat +datum=WGS84
// and the heights from the same pipeline through cct (inv utm, cart intl,
// helmert position_vector, inv cart WGS84).
const GridToGeographic kUtmToWgs84[] = {
    {300000, 5500000, 49.61751696210, 0.22979370657, 38.41946468037},
    {500000, 6000000, 54.14620470980, 2.99859487927, 28.40964864288},
    {650000, 6500000, 58.61248377263, 5.58072277837, 20.61089001875},
    {420000, 7000000, 63.11851613994, 1.41226011865, 19.42799080256},
    {700000, 5600000, 50.51589475532, 5.81988427012, 31.33479921799},
    {550000, 6800000, 61.32895149114, 3.93244504031, 19.15101365652},
};

// Every point of kUtmToWgs84 converted by op with its height, the grid pair
// left as it was given.
void expectConvertsUtmToWgs84(CustomConcatenatedOperation& op)
{
    for (const GridToGeographic& p : kUtmToWgs84) {
        SCOPED_TRACE(testing::Message() << p.easting << " " << p.northing);
        // Latitude and longitude are pure outputs here, but the zero height is a real input: the
        // datum step works in three dimensions, and a different start value would move the
        // expected height.
        double lat = 0.0;
        double lon = 0.0;
        double h = 0.0;
        // The conversion takes its coordinates by reference, so it gets copies and the table entry
        // stays available for the comparison afterwards. That comparison is exact, because a
        // source pair that is merely read keeps its bits.
        double e = p.easting;
        double n = p.northing;
        ASSERT_TRUE(op.convertWithHeight(lat, lon, h, e, n)) << op.errorText();
        EXPECT_NEAR(deg(lat), p.lat, kMillimetreInDegrees);
        EXPECT_NEAR(deg(lon), p.lon, kMillimetreInDegrees);
        EXPECT_NEAR(h, p.height, kMetreTolerance);
        // The grid pair is input only.
        EXPECT_EQ(e, p.easting);
        EXPECT_EQ(n, p.northing);
    }
}

// WGS 84 to ED50 / UTM zone 31N with the operation reversed (every parameter
// negated), from cct:
//   +proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad
//   +step +proj=cart +ellps=WGS84 +step +proj=helmert +x=89.5 +y=93.8
//   +z=123.1 +rz=0.156 +s=1.2 +convention=position_vector
//   +step +inv +proj=cart +ellps=intl +step +proj=utm +zone=31 +ellps=intl
const GridToGeographic kWgs84ToUtm[] = {
    {297775.741894, 5498132.610597, 49.6, 0.2, -38.482192},
    {500091.785868, 5994859.106255, 54.1, 3.0, -28.475155},
    {651173.276288, 6498653.892204, 58.6, 5.6, -20.609676},
    {419330.269402, 6997952.766945, 63.1, 1.4, -19.452438},
    {698657.269116, 5598179.591392, 50.5, 5.8, -31.379100},
    {548307.914006, 6796750.933643, 61.3, 3.9, -19.201348},
};

TEST_F(ConversionTest, ProjectedToWgs84ThroughHelmertMatchesPROJ)
{
    // The source is projected and the target geographic, so two stages are expected: inverse
    // projection to ED50, then the Helmert step. The geographic codes reported are those at the
    // two ends of the datum stage, 4230 being the base of the UTM zone and not the zone's own
    // code.
    CustomConcatenatedOperation op({ed50ToWgs84()}, utm31, wgs84, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    EXPECT_TRUE(op.hasSourceProjectionStage());
    EXPECT_TRUE(op.hasDatumStage());
    EXPECT_FALSE(op.hasTargetProjectionStage());
    EXPECT_EQ(op.getSourceGeogCode(), 4230);
    EXPECT_EQ(op.getTargetGeogCode(), 4326);

    expectConvertsUtmToWgs84(op);

    // The same operation serves the opposite direction, reversed.
    CustomConcatenatedOperation back({ed50ToWgs84()}, wgs84, utm31, "", false);
    ASSERT_FALSE(back.hasError()) << back.errorText();
    // The path has to lead from 4326 to 4230 while the operation is stored from 4230 to 4326. The
    // search can still use it as a single step, marked as reversed.
    ASSERT_EQ(back.getPath().steps.size(), 1u);
    EXPECT_TRUE(back.getPath().steps[0].reversed);
    // This direction has its own table instead of reusing the first one backwards. Negating the
    // seven parameters is only an approximate inverse of the Helmert formula, so the expected
    // values must come from the same negated parameters.
    for (const GridToGeographic& p : kWgs84ToUtm) {
        SCOPED_TRACE(testing::Message() << p.lat << " " << p.lon);
        double lat = rad(p.lat);
        double lon = rad(p.lon);
        // Height is both input and output: it enters as zero on the WGS 84 ellipsoid and leaves as
        // the height on the ED50 ellipsoid, for example about -38.48 m at the first point.
        double h = 0.0;
        double e = 0.0;
        double n = 0.0;
        ASSERT_TRUE(back.convertWithHeight(lat, lon, h, e, n)) << back.errorText();
        EXPECT_NEAR(e, p.easting, kMetreTolerance);
        EXPECT_NEAR(n, p.northing, kMetreTolerance);
        EXPECT_NEAR(h, p.height, kMetreTolerance);
    }
}

TEST_F(ConversionTest, SameGeographicCRSRunsNoStage)
{
    // A usable operation is offered on purpose. With the same CRS at both ends and the last
    // argument false, it must not be drawn into the path; the round-trip test passes true for that
    // argument and gets two steps.
    CustomConcatenatedOperation op({ed50ToWgs84()}, ed50, ed50, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    EXPECT_FALSE(op.hasDatumStage());
    EXPECT_TRUE(op.getPath().steps.empty());
    double lat = 0.9;
    double lon = 0.05;
    ASSERT_TRUE(op.convertGeographic(lat, lon));
    // Exact comparison is right here: with no stage to run there is no arithmetic, so even the
    // last bit must survive.
    EXPECT_EQ(lat, 0.9);
    EXPECT_EQ(lon, 0.05);

    // A non-finite input is not handed back as a result.
    lat = std::numeric_limits<double>::quiet_NaN();
    // With no stage to run, nothing in a projection or datum step could reject the NaN. The
    // refusal has to come from a check of the coordinates themselves.
    EXPECT_FALSE(op.convertGeographic(lat, lon));
    EXPECT_EQ(op.errorText(), "Unable to compute coordinate transformation");
}

// Geographic CRSs are linked by the codes their operations name: a user
// CRS on ED50's datum that no operation names reaches neither ED50 nor,
// through ED50's operation, WGS 84.
TEST_F(ConversionTest, ACRSNoOperationNamesIsNotLinkedByItsDatum)
{
    // Takes over the very datum object of ED50, so the two CRSs differ in code and name only. That
    // makes it the strongest case for linking by datum, which the search must not do.
    CoordRefSys* onED50 = store.geographicCRS(33001, "ED50 (user)", ed50->datum);
    CoordRefSys* onED50Utm = utm(33002, "ED50 (user) / UTM zone 31N", onED50, 31);
    const Candidates candidates = {ed50ToWgs84()};
    // Covers both directions, and geographic as well as projected ends. The pair of two projected
    // CRSs shares projection and datum, yet still fails because the base codes 33001 and 4230 are
    // not linked.
    const std::pair<const CoordRefSys*, const CoordRefSys*> pairs[] = {
        {onED50, ed50}, {ed50, onED50}, {onED50Utm, utm31}, {onED50Utm, wgs84}, {wgs84, onED50Utm}};
    for (const auto& [source, target] : pairs) {
        SCOPED_TRACE(testing::Message() << source->code << " to " << target->code);
        CustomConcatenatedOperation op(candidates, source, target, "", false);
        // The message names the CRSs given to the constructor, not their geographic bases: for the
        // projected user CRS it says 33002 and not 33001, although the missing link is between the
        // bases.
        EXPECT_EQ(op.errorText(), "Unable to find operations to convert between source CRS " +
                                      std::to_string(source->code) + " and target CRS " +
                                      std::to_string(target->code));
    }
}

TEST_F(ConversionTest, RoundTripThroughWgs84)
{
    // Out by the first operation, back by the second reversed.
    CustomConcatenatedOperation op({ed50ToWgs84(), ed50ToWgs84()}, ed50, ed50, "", true);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    EXPECT_TRUE(op.hasDatumStage());
    // Two candidates that both lead from ED50 to WGS 84 are needed. The first is taken as stored
    // for the way out, the second reversed for the way back, so the order of the candidates
    // decides which does which.
    ASSERT_EQ(op.getPath().steps.size(), 2u);
    EXPECT_FALSE(op.getPath().steps[0].reversed);
    EXPECT_TRUE(op.getPath().steps[1].reversed);
    double lat = rad(57.0);
    double lon = rad(2.0);
    ASSERT_TRUE(op.convertGeographic(lat, lon));
    // Out and back agree to the reversal's approximation (well below 1 mm),
    // but the point did travel through both steps.
    EXPECT_NEAR(deg(lat), 57.0, kMillimetreInDegrees);
    EXPECT_NEAR(deg(lon), 2.0, kMillimetreInDegrees);
    // Negated parameters do not undo the first step to the last bit. A result exactly equal to the
    // input would mean that no step had been run, which the tolerance checks above could not tell
    // apart.
    EXPECT_NE(lat, rad(57.0));

    // The sets hold no, one and three operations, and then two of which the second does not touch
    // ED50. The last one shows that counting candidates is not enough: both must link the CRS to
    // WGS 84.
    const Candidates refused[] = {
        {},
        {ed50ToWgs84()},
        {ed50ToWgs84(), ed50ToWgs84(), ed50ToWgs84()},
        {ed50ToWgs84(), wgs84ToPulkovo()},
    };
    for (const Candidates& candidates : refused) {
        SCOPED_TRACE(candidates.size());
        CustomConcatenatedOperation bad(candidates, ed50, ed50, "", true);
        EXPECT_TRUE(bad.hasError());
        EXPECT_EQ(bad.errorText(), "Must have exactly two WGS84 operations for 4230");
    }

    // The way back against the stored direction needs a reversible operation.
    CoordOp* oneWay = ed50ToWgs84();
    // Reversibility is read from the method, so switching it off there affects the operation
    // without changing its parameters or its stored direction.
    oneWay->method->reverseOp = false;
    // The irreversible operation stands second, in the place that has to run from WGS 84 back to
    // ED50. The error text is the same as for a wrong number of operations.
    CustomConcatenatedOperation notReversible({ed50ToWgs84(), oneWay}, ed50, ed50, "", true);
    EXPECT_EQ(notReversible.errorText(), "Must have exactly two WGS84 operations for 4230");
}

TEST_F(ConversionTest, ProjectedToProjectedOnOneGeographicCRS)
{
    // cs2cs +proj=utm +zone=31 +ellps=intl +to +proj=utm +zone=32 +ellps=intl,
    // and the intermediate position +to +proj=longlat +ellps=intl.
    const struct {
        // The table also holds the ED50 position between the two projections, because the
        // conversion hands it back in the geographic pair along with the final grid pair.
        double e31, n31, e32, n32, lat, lon;
    } points[] = {
        {650000, 6500000, 301486.176604, 6502170.479679, 58.61303705992, 5.58222256866},
        {700000, 5600000, 274641.011268, 5601025.747957, 50.51672109783, 5.82111530701},
        {600000, 6200000, 225240.295357, 6207588.001043, 55.93374864453, 4.60065282745},
    };
    // Both zones have ED50 as their base, so the geographic codes on the two sides are equal and
    // no datum step is needed. The Helmert operation on offer must stay unused.
    CustomConcatenatedOperation op({ed50ToWgs84()}, utm31, utm32, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    EXPECT_FALSE(op.hasDatumStage());
    for (const auto& p : points) {
        SCOPED_TRACE(p.e31);
        double lat = 0.0;
        double lon = 0.0;
        // Easting and northing are read as zone 31 coordinates and overwritten with zone 32 ones,
        // unlike the projected-to-geographic case, where the pair is left alone. The copies keep
        // the table intact.
        double e = p.e31;
        double n = p.n31;
        ASSERT_TRUE(op.convertPoint(lat, lon, e, n)) << op.errorText();
        EXPECT_NEAR(e, p.e32, kMetreTolerance);
        EXPECT_NEAR(n, p.n32, kMetreTolerance);
        EXPECT_NEAR(deg(lat), p.lat, kMillimetreInDegrees);
        EXPECT_NEAR(deg(lon), p.lon, kMillimetreInDegrees);
    }

    double lat = 0.0;
    double lon = 0.0;
    double e = std::numeric_limits<double>::quiet_NaN();
    double n = 6000000.0;
    // The NaN easting is first met by the inverse projection, the first stage of this chain, and
    // the error text names that stage.
    EXPECT_FALSE(op.convertPoint(lat, lon, e, n));
    EXPECT_EQ(op.errorText(), "Unable to compute projection from grid to geog coordinates");
}

TEST_F(ConversionTest, GridPairIsInTheUnitOfTheProjectedCRS)
{
    // Shares the conversion of zone 31, whose false easting is given in metres, while the CRS
    // itself counts in US survey feet. The unit of the CRS must therefore be applied to the
    // finished grid pair, not to the projection parameters.
    CoordRefSys* feet = store.projectedCRS(23099, "ED50 / UTM 31N (ftUS)", ed50, US_FOOT);
    feet->projection = utm31->projection;
    feet->projectionCode = utm31->projectionCode;
    CustomConcatenatedOperation toMetres({ed50ToWgs84()}, wgs84, utm31, "", false);
    CustomConcatenatedOperation toFeet({ed50ToWgs84()}, wgs84, feet, "", false);
    ASSERT_FALSE(toMetres.hasError() || toFeet.hasError());
    double lat = rad(54.1);
    double lon = rad(3.0);
    double e = 0.0;
    double n = 0.0;
    ASSERT_TRUE(toMetres.convertPoint(lat, lon, e, n));
    EXPECT_NEAR(e, kWgs84ToUtm[1].easting, kMetreTolerance);
    // The coordinates are passed by reference and may have been changed by the first conversion,
    // so they are set again to give both conversions the same start.
    lat = rad(54.1);
    lon = rad(3.0);
    double eFeet = 0.0;
    double nFeet = 0.0;
    ASSERT_TRUE(toFeet.convertPoint(lat, lon, eFeet, nFeet));
    // A US survey foot is 12 / 39.37 m, about 0.3048006 m. The easting of 500091.79 m thus appears
    // as roughly 1640717.8 ft and must return to the metre value when multiplied. The
    // international foot would be off by about a metre at this size.
    EXPECT_NEAR(eFeet * 12.0 / 39.37, e, 1e-6);
    EXPECT_NEAR(nFeet * 12.0 / 39.37, n, 1e-6);

    // And back from feet.
    CustomConcatenatedOperation fromFeet({ed50ToWgs84()}, feet, wgs84, "", false);
    // The foot values from the previous conversion are the input now, and latitude and longitude
    // are overwritten. A unit applied in one direction but not in the other would show here.
    ASSERT_TRUE(fromFeet.convertPoint(lat, lon, eFeet, nFeet));
    EXPECT_NEAR(deg(lat), 54.1, kMillimetreInDegrees);
    EXPECT_NEAR(deg(lon), 3.0, kMillimetreInDegrees);
}

// A conversion of one projection and nothing else (grid to its own
// geographic CRS and back) gives, point for point, what the full
// conversion gives: the same result, the same bits, the same error text,
// including points the projection refuses and a grid unit that is no metre.
TEST_F(ConversionTest, OneProjectionAloneIsTheFullConversion)
{
    // The foot-based CRS makes the comparison cover the unit scaling, which is a factor of one,
    // and so invisible, in the metre-based zone.
    CoordRefSys* feet = store.projectedCRS(23098, "ED50 / UTM 31N (ftUS)", ed50, US_FOOT);
    feet->projection = utm31->projection;
    feet->projectionCode = utm31->projectionCode;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Ordinary points are mixed with the zone edges at the equator (both 333978.56 m from the
    // false easting), points far outside the zone, and values that are not finite. The loop below
    // uses one index for this table and the geographic one, so both must keep the same number of
    // entries, twelve at present.
    const double grid[][2] = {{500000, 6000000},  {166021.44, 0},     {833978.56, 0},    {200000, 9300000},
                              {499999.99, 9997964.94}, {-2e6, 5e6},      {4e6, 6e6},        {500000, -9e6},
                              {1e12, 1e12},       {nan, 6e6},         {500000, inf},     {0, 0}};
    // Includes latitudes at and next to the pole, longitudes far from the central meridian, a
    // latitude beyond 90 degrees and values that are not finite. Whether a point is accepted is
    // not stated here; the two calls merely have to agree.
    const double geographic[][2] = {{54.1, 3.0},  {0.0, -3.0},  {-45.5, 8.9},  {89.9999, 3.0},  {-89.99, 177.0},
                                    {60.0, 30.0}, {10.0, -87.0}, {91.0, 3.0},   {nan, 3.0},      {54.0, inf},
                                    {90.0, 3.0},  {1e-12, 9.0}};
    // Compares bit patterns, since the usual comparison fails in both directions: a NaN is not
    // equal to itself, and 0.0 equals -0.0 although the bits differ.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (CoordRefSys* projected : {utm31, feet}) {
        for (const bool inverse : {true, false}) {
            SCOPED_TRACE(projected->name + (inverse ? " inverse" : " forward"));
            // Both objects are built from the same arguments. What differs is the call made on
            // them below: one converts without a height, the other with one. Separate objects keep
            // the error state of one call from reaching the other.
            CustomConcatenatedOperation alone({ed50ToWgs84()}, inverse ? projected : ed50,
                                              inverse ? ed50 : projected, "", false);
            CustomConcatenatedOperation full({ed50ToWgs84()}, inverse ? projected : ed50,
                                             inverse ? ed50 : projected, "", false);
            ASSERT_FALSE(alone.hasError()) << alone.errorText();
            EXPECT_FALSE(alone.hasDatumStage());
            // For two booleans, being unequal means that exactly one is true. This holds for both
            // directions without the test having to know which projection stage is expected.
            EXPECT_NE(alone.hasSourceProjectionStage(), alone.hasTargetProjectionStage());
            for (std::size_t i = 0; i < std::size(grid); ++i) {
                SCOPED_TRACE(i);
                // Index 0 belongs to the call without height and index 1 to the call with height.
                // The start values are arbitrary but nonzero and equal, so that a result left
                // unwritten in one call and written in the other shows up as a difference.
                double lat[2] = {0.25, 0.25};
                double lon[2] = {-0.5, -0.5};
                double e[2] = {grid[i][0], grid[i][0]};
                double n[2] = {grid[i][1], grid[i][1]};
                // In the forward direction the geographic pair is the input, and the grid pair
                // keeps the table values merely as equal start values to be overwritten.
                if (!inverse) {
                    lat[0] = lat[1] = rad(geographic[i][0]);
                    lon[0] = lon[1] = rad(geographic[i][1]);
                }
                double height = 0.0;
                const bool a = alone.convertPoint(lat[0], lon[0], e[0], n[0]);
                const bool b = full.convertWithHeight(lat[1], lon[1], height, e[1], n[1]);
                EXPECT_EQ(a, b);
                // All four values are compared whether or not the point was accepted, so what a
                // refused point leaves behind in the coordinates has to match too.
                EXPECT_TRUE(same(lat[0], lat[1]) && same(lon[0], lon[1]) && same(e[0], e[1]) && same(n[0], n[1]))
                    << lat[0] << " " << lon[0] << " " << e[0] << " " << n[0] << " / " << lat[1] << " " << lon[1]
                    << " " << e[1] << " " << n[1];
                EXPECT_EQ(alone.hasError(), full.hasError());
                EXPECT_EQ(alone.errorText(), full.errorText());
                // Many points are refused by design. Clearing both objects after each one lets the
                // next point be judged by its own error state and not by a leftover.
                alone.clearError();
                full.clearError();
            }
        }
    }
}

TEST_F(ConversionTest, OperationStoredTheOtherWayIsUsedReversedWhenReversible)
{
    // WGS 84 to ED50 with the signs of "ED50 to WGS 84 (18)" turned: reversed
    // it is that operation exactly.
    CoordOp* stored = store.operation(1312, "WGS 84 to ED50", 9606,
                                      "Position Vector transformation (geog2D domain)", wgs84,
                                      ed50, helmert(89.5, 93.8, 123.1, 0, 0, 0.156, 1.2));
    CustomConcatenatedOperation op({stored}, utm31, wgs84, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    // The step is reversed but the path as a whole is not. The first flag says how one operation
    // is used; the second concerns the direction in which the whole path was found, and here the
    // search from source to target succeeded.
    ASSERT_EQ(op.getPath().steps.size(), 1u);
    EXPECT_TRUE(op.getPath().steps[0].reversed);
    EXPECT_FALSE(op.isPathReversed());
    for (const GridToGeographic& p : kUtmToWgs84) {
        double lat = 0.0;
        double lon = 0.0;
        double e = p.easting;
        double n = p.northing;
        ASSERT_TRUE(op.convertPoint(lat, lon, e, n));
        EXPECT_NEAR(deg(lat), p.lat, kMillimetreInDegrees);
        EXPECT_NEAR(deg(lon), p.lon, kMillimetreInDegrees);
    }

    // With the method no longer reversible, the sole candidate runs from WGS 84 to ED50 and the
    // search wants the opposite, so no path is left. The change is made before a new object is
    // built, because the path is chosen during construction.
    stored->method->reverseOp = false;
    CustomConcatenatedOperation oneWay({stored}, utm31, wgs84, "", false);
    EXPECT_TRUE(oneWay.hasError());
    EXPECT_EQ(oneWay.errorText(),
              "Unable to find operations to convert between source CRS 23031 and target CRS 4326");
}

TEST_F(ConversionTest, CompoundSourceUsesItsHorizontalComponentAndDropsHeights)
{
    // Adds a vertical CRS to the UTM zone. The computation uses the horizontal part, while the
    // object goes on reporting the compound CRS it was given as its source.
    CoordRefSys* compound =
        store.compoundCRS(7405, "ED50 / UTM 31N + height", utm31, store.verticalCRS(5701, "ODN"));
    CustomConcatenatedOperation op({ed50ToWgs84()}, compound, wgs84, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    EXPECT_TRUE(op.isHeightCleared());
    EXPECT_EQ(op.getSourceCRS(), compound);
    const GridToGeographic& p = kUtmToWgs84[1];
    double lat = 0.0;
    double lon = 0.0;
    // A height other than zero is needed to tell a height that takes part in the computation from
    // one that is discarded at the start.
    double h = 100.0;
    double e = p.easting;
    double n = p.northing;
    ASSERT_TRUE(op.convertWithHeight(lat, lon, h, e, n));
    // The height still takes part in the datum step (cct as above with a
    // height of 100 m), but none is handed back.
    EXPECT_NEAR(deg(lat), 54.14620472142, kMillimetreInDegrees);
    // The 100 m shift this longitude by about 2.1e-8 degrees against the table row, and the
    // latitude by about 1.2e-8. Both exceed the tolerance of 1e-8, so a conversion that dropped
    // the height before the datum step would fail here.
    EXPECT_NEAR(deg(lon), 2.99859490057, kMillimetreInDegrees);
    EXPECT_EQ(h, 0.0);
}

TEST_F(ConversionTest, BinGridChains)
{
    // Stored from the projected CRS to the bin grid, so the cases below that start at the bin grid
    // run it against its stored direction.
    CoordOp* grid = binGrid(utm31, bins);
    struct Case {
        const char* name;
        CoordRefSys* source;
        CoordRefSys* target;
    };

    // Bin grid to its own projected CRS: the bin-grid step alone.
    {
        CustomConcatenatedOperation op({ed50ToWgs84(), grid}, bins, utm31, "", false);
        ASSERT_FALSE(op.hasError()) << op.errorText();
        EXPECT_TRUE(op.isSourceBinGrid());
        EXPECT_FALSE(op.hasSourceProjectionStage());
        EXPECT_FALSE(op.hasDatumStage());
        EXPECT_EQ(op.getBinGridProjectedCRS(), utm31);
        // Bin coordinates travel in the arguments that otherwise carry latitude and longitude.
        // They are plain bin numbers, so no conversion to radians applies.
        double i = 300.0;
        double j = 247.0;
        double e = 0.0;
        double n = 0.0;
        ASSERT_TRUE(op.convertPoint(i, j, e, n)) << op.errorText();
        EXPECT_NEAR(e, 464855.622135, kMetreTolerance);
        EXPECT_NEAR(n, 5837055.900965, kMetreTolerance);
        EXPECT_EQ(i, 300.0);  // (I, J) stay in the geographic pair
    }

    // Bin grid, inverse projection, Helmert: WGS 84 from
    //   cs2cs +proj=utm +zone=31 +ellps=intl +towgs84=... +to +proj=longlat
    //   +datum=WGS84 of the node's map position.
    {
        // The candidates are given in the opposite order to the block above, with the bin-grid
        // operation first. It has to be recognised wherever it stands in the list.
        CustomConcatenatedOperation op({grid, ed50ToWgs84()}, bins, wgs84, "", false);
        ASSERT_FALSE(op.hasError()) << op.errorText();
        EXPECT_TRUE(op.hasSourceProjectionStage());
        // The bin grid has no geographic CRS of its own. The code comes from two links: bin grid
        // to UTM zone 31N through the operation, then zone 31N to its base ED50.
        EXPECT_EQ(op.getSourceGeogCode(), 4230);
        // The same two variables carry bin numbers in and radians out, so they must not be read as
        // angles before the call or as bins after it.
        double lat = 300.0;
        double lon = 247.0;
        double e = 0.0;
        double n = 0.0;
        ASSERT_TRUE(op.convertPoint(lat, lon, e, n)) << op.errorText();
        EXPECT_NEAR(deg(lat), 52.68039511215, kMillimetreInDegrees);
        EXPECT_NEAR(deg(lon), 2.47879245878, kMillimetreInDegrees);
        // The grid pair returns the intermediate map position, the same one as in the first block,
        // although neither end of this conversion is a projected CRS.
        EXPECT_NEAR(e, 464855.622135, kMetreTolerance);
        EXPECT_NEAR(n, 5837055.900965, kMetreTolerance);
    }

    // Geographic to bin grid: forward projection then the bin-grid step.
    // The position, convergence and scale from
    //   proj -V +proj=utm +zone=31 +ellps=intl (convergence -0.41341640
    //   degrees there, positive west of the central meridian here).
    {
        CustomConcatenatedOperation op({grid}, ed50, bins, "", false);
        ASSERT_FALSE(op.hasError()) << op.errorText();
        EXPECT_TRUE(op.isTargetBinGrid());
        EXPECT_TRUE(op.hasTargetProjectionStage());
        EXPECT_FALSE(op.hasDatumStage());
        // This is the ED50 position of the same node, which is why it differs from the WGS 84
        // position in the block above by roughly 0.0008 degrees in latitude and 0.0014 in
        // longitude.
        double lat = rad(52.681189933391);
        double lon = rad(2.480164140660);
        double h = 0.0;
        double e = 0.0;
        double n = 0.0;
        double convergence = 0.0;
        double scale = 0.0;
        ASSERT_TRUE(op.convert(lat, lon, h, e, n, convergence, scale)) << op.errorText();
        // The tolerance is in bins: 1e-4 of a 25 m bin is 2.5 mm on the ground, and 1.25 mm for
        // the 12.5 m bins of the other axis. The angles are replaced by bin numbers in the same
        // variables.
        EXPECT_NEAR(lat, 300.0, 1e-4);
        EXPECT_NEAR(lon, 247.0, 1e-4);
        EXPECT_NEAR(e, 464855.622135, kMetreTolerance);
        EXPECT_NEAR(n, 5837055.900965, kMetreTolerance);
        EXPECT_NEAR(convergence, rad(0.41341640), 1e-9);
        // The scale is 0.9996 on the central meridian and grows with the distance from it. The
        // node lies about 35 km to the west, which adds about 1.5e-5.
        EXPECT_NEAR(scale, 0.99961516, 1e-8);
    }

    // From the bin grid's own projected CRS, with the operation stored the
    // other way round: no projection, the grid pair goes straight in.
    {
        // The operation leads from the bin grid to the UTM zone and has to be used against that
        // direction. Since the zone is the bin grid's own projected CRS, neither projection stage
        // is needed.
        CustomConcatenatedOperation op({binGrid(bins, utm31)}, utm31, bins, "", false);
        ASSERT_FALSE(op.hasError()) << op.errorText();
        EXPECT_FALSE(op.hasSourceProjectionStage());
        EXPECT_FALSE(op.hasTargetProjectionStage());
        double i = 0.0;
        double j = 0.0;
        double e = 464855.622135;
        double n = 5837055.900965;
        ASSERT_TRUE(op.convertPoint(i, j, e, n)) << op.errorText();
        EXPECT_NEAR(i, 300.0, 1e-6);
        EXPECT_NEAR(j, 247.0, 1e-6);
    }
}

TEST_F(ConversionTest, AnalysisFailures)
{
    // Each CRS made here breaks one condition of the analysis: a projected CRS without a base, a
    // compound CRS without components, a bin grid that no operation mentions and a projection
    // method that is not supported.
    CoordRefSys* noBase = store.projectedCRS(23095, "No base", nullptr);
    CoordRefSys* noHorizontal = store.compoundCRS(7000, "No horizontal", nullptr, nullptr);
    CoordRefSys* otherBins = store.engineeringCRS(9998, "Other bin grid");
    CoordRefSys* unsupported = utm(23033, "Unsupported", ed50, 33);
    // The method code is held both by the method and by the operation, and both are changed so
    // that they agree. The name is changed as well, since the expected error text quotes it.
    unsupported->projection->method->code = 9999;
    unsupported->projection->method->name = "Some projection";
    unsupported->projection->methodCode = 9999;

    const struct {
        const char* name;
        const CoordRefSys* source;
        const CoordRefSys* target;
        std::string text;
    } cases[] = {
        {"no source", nullptr, wgs84, "Invalid source or target CRS"},
        {"no target", ed50, nullptr, "Invalid source or target CRS"},
        {"projected without base", noBase, wgs84, "Invalid source CRS 23095"},
        {"target without base", wgs84, noBase, "Invalid target CRS 23095"},
        {"compound without horizontal", ed50, noHorizontal,
         "Invalid target CRS 7000, invalid compound horizontal component"},
        {"bin grid without operation", otherBins, wgs84,
         "Unable to find projected CRS for bin grid transformation for source CRS 9998"},
        {"projection refused", unsupported, wgs84,
         "Unable to create projection for source CRS 23033: Some projection\n\n"
         "Method not supported - please contact ZELK"},
        {"no operations", ed50, pulkovo,
         "Unable to find operations to convert between source CRS 4230 and target CRS 4284"},
        {"two bin grids", bins, otherBins,
         "Unable to convert between two bin grids: source CRS 9999 and target CRS 9998"},
    };
    // One candidate list serves the whole table. It links ED50 with WGS 84 and zone 31N with one
    // bin grid, so Pulkovo and the second bin grid cannot be reached, and each failure comes from
    // the CRS pair and not from an empty list.
    const Candidates candidates = {ed50ToWgs84(), binGrid(utm31, bins)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CustomConcatenatedOperation op(candidates, c.source, c.target, "", false);
        EXPECT_TRUE(op.hasError());
        EXPECT_EQ(op.errorText(), c.text);
        // A failed object converts nothing.
        double lat = 0.9;
        double lon = 0.05;
        double e = 500000.0;
        double n = 6000000.0;
        EXPECT_FALSE(op.convertPoint(lat, lon, e, n));
        // The reason found during construction is kept and quoted after the general message,
        // separated by a blank line. A caller who checks just the result of a conversion still
        // learns why it failed.
        EXPECT_EQ(op.errorText(), "Unable to compute coordinate transformation\n\n" + c.text);
    }
}

TEST_F(ConversionTest, FailedMiddleStepFailsTheConversion)
{
    // The two extra CRSs stretch the path to three steps, ED50 to WGS 84 to GDA94 to ETRS89. There
    // is no other way between the ends, so the middle step cannot be avoided.
    CoordRefSys* etrs = store.geographicCRS(4258, "ETRS89", store.geodeticDatum("ETRS89", GRS80));
    CoordRefSys* gda = store.geographicCRS(4283, "GDA94", store.geodeticDatum("GDA94", GRS80));
    CoordOp* first = ed50ToWgs84();
    CoordOp* third = store.operation(1150, "GDA94 to ETRS89", 9603, "Geocentric translations",
                                     gda, etrs, {{8605, 1, METRE}, {8606, 2, METRE}, {8607, 3, METRE}});

    // A middle step the factory refuses: construction says why; the chain
    // never lets a point through without it.
    CoordOp* refused = store.operation(1151, "WGS 84 to GDA94", 1033,
                                       "Position Vector transformation (geocentric domain)",
                                       wgs84, gda, helmert(1, 2, 3, 0, 0, 0, 0));
    {
        CustomConcatenatedOperation op({first, refused, third}, ed50, etrs, "", false);
        EXPECT_TRUE(op.hasError());
        EXPECT_EQ(op.errorText(),
                  "Position Vector transformation (geocentric domain)\n\n"
                  "Method not supported - contact ZELK");
        // The path is complete although its middle step could not be created: the search looks at
        // codes and reversibility, and whether a step can be computed is found out afterwards.
        ASSERT_EQ(op.getPath().steps.size(), 3u);
        // Clearing the error text must not make the object usable. The conversion below is still
        // refused and still quotes the reason from construction.
        op.clearError();
        double lat = rad(50.0);
        double lon = rad(5.0);
        EXPECT_FALSE(op.convertGeographic(lat, lon));
        EXPECT_EQ(op.errorText(),
                  "Unable to compute coordinate transformation\n\n"
                  "Position Vector transformation (geocentric domain)\n\n"
                  "Method not supported - contact ZELK");
    }

    // A middle step that refuses the point: time-dependent without epoch.
    CoordOp* timeDependent = store.operation(
        1152, "WGS 84 to GDA94 (time-dependent)", 1057,
        "Time-dependent Coordinate Frame rotation (geog2D)", wgs84, gda,
        {{8605, -84.68, MILLIMETRE}, {8606, -19.42, MILLIMETRE}, {8607, 32.01, MILLIMETRE},
         {8608, -0.4254, MAS},       {8609, 2.2578, MAS},        {8610, 2.4015, MAS},
         {8611, 9.71, PPB},          {1040, 1.42, MM_PER_YEAR},  {1041, 1.34, MM_PER_YEAR},
         {1042, 0.90, MM_PER_YEAR},  {1043, 1.5461, MAS_PER_YEAR},
         {1044, 1.1820, MAS_PER_YEAR}, {1045, 1.1551, MAS_PER_YEAR},
         {1046, 0.109, PPB_PER_YEAR}, {1047, 1994.0, YEAR}});
    CustomConcatenatedOperation op({first, timeDependent, third}, ed50, etrs, "", false);
    // The absence of an epoch is no construction error, because the epoch can be set later on the
    // finished object. It matters when a point is converted.
    ASSERT_FALSE(op.hasError()) << op.errorText();
    double lat = rad(50.0);
    double lon = rad(5.0);
    EXPECT_FALSE(op.convertGeographic(lat, lon));
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks for a prefix. The rest of the text comes from the step, and just its key phrase is
    // required below.
    EXPECT_EQ(op.errorText().rfind("Unable to compute coordinate transformation\n\n", 0), 0u)
        << op.errorText();
    EXPECT_NE(op.errorText().find("No coordinate epoch"), std::string::npos);

    // With the epoch every step runs, in order, as the steps alone do.
    op.clearError();
    // The rates are counted from the reference year 1994.0, so the elapsed time is 19.9 years. The
    // first shift, for example, becomes -84.68 + 1.42 * 19.9 = -56.422 mm. The object has to pass
    // the epoch on to the step that needs it.
    op.setCoordinateEpochYear(2013.9);
    lat = rad(50.0);
    lon = rad(5.0);
    ASSERT_TRUE(op.convertGeographic(lat, lon)) << op.errorText();

    Geographic expected{50.0, 5.0, 0.0};
    // Rebuilds the chain by hand, one transformation at a time. Input and output are the same
    // variable, so each step starts from the result of the one before, height included. A height
    // lost between steps would make the two results differ.
    for (CoordOp* step : {first, timeDependent, third}) {
        auto t = create(step, false);
        ASSERT_TRUE(t);
        t->setCoordinateEpochYear(2013.9);
        ASSERT_TRUE(transformGeographic(*t, expected, expected));
    }
    // Far tighter than the tolerance used for the PROJ values, because both sides run the same
    // formulas in the same order. Steps run in another order or left out would show.
    EXPECT_NEAR(deg(lat), expected.lat, 1e-12);
    EXPECT_NEAR(deg(lon), expected.lon, 1e-12);
}

TEST_F(ConversionTest, GeocentricOperationReturnsTheStepsGeocentricValues)
{
    CustomConcatenatedOperation op({ed50ToWgs84()}, ed50, wgs84, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    double lat = rad(57.0);
    double lon = rad(2.0);
    double h = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Latitude, longitude and height are updated in place to WGS 84, and the geocentric values
    // belong to that same end. This is why the check below can compute them again from the changed
    // variables and the WGS 84 datum.
    ASSERT_TRUE(op.geocentricOperation(lat, lon, h, x, y, z));
    double ex = 0.0;
    double ey = 0.0;
    double ez = 0.0;
    ASSERT_TRUE(Domain::EPSG::geographicToGeocentric(wgs84->datum, lat, lon, h, ex, ey, ez));
    EXPECT_NEAR(x, ex, kMetreTolerance);
    EXPECT_NEAR(y, ey, kMetreTolerance);
    EXPECT_NEAR(z, ez, kMetreTolerance);

    CustomConcatenatedOperation two({ed50ToWgs84(), wgs84ToPulkovo()}, ed50, pulkovo, "", false);
    ASSERT_FALSE(two.hasError()) << two.errorText();
    // With two steps there would be two sets of geocentric values to choose from, so the call is
    // limited to a path of one transformation. Construction itself succeeds, and ordinary
    // conversion is not affected by the limit.
    EXPECT_FALSE(two.geocentricOperation(lat, lon, h, x, y, z));
    EXPECT_EQ(two.errorText(),
              "Must be only one transformation in CC op for geocentric transformation");
}

TEST_F(ConversionTest, DescribePathListsConcatenatedSteps)
{
    CoordOp* first = ed50ToWgs84();
    CoordOp* second = wgs84ToPulkovo();
    CoordOp* chain = store.concatenated(8888, "ED50 to Pulkovo 1942", ed50, pulkovo,
                                        {first, second});
    // The rotated CRS shares the Pulkovo datum and differs by a turn of 1 degree in longitude, an
    // effect that can be checked without outside reference values.
    CoordOp* rotation = store.operation(1763, "Pulkovo rotated", 9601, "Longitude rotation",
                                        pulkovo, store.geographicCRS(4817, "Rotated", pulkovo->datum),
                                        {{8602, 1.0, DEGREE}});
    // The candidates are listed against the order in which they must run. The path has to follow
    // the CRS codes: ED50 to Pulkovo by the concatenated operation, then the rotation.
    CustomConcatenatedOperation op({rotation, chain}, utm31, rotation->targetCRS, "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    const auto summaries = op.describePath();
    // The path has two steps but the description has four entries: the concatenated operation
    // itself, its two members and the rotation. The entry for the concatenated operation has a
    // placeholder as its method name, since it has no single method.
    ASSERT_EQ(summaries.size(), 4u);
    EXPECT_EQ(summaries[0].operation.code, 8888);
    EXPECT_EQ(summaries[0].method.name, "<concatenated>");
    EXPECT_EQ(summaries[1].operation.code, 1311);
    EXPECT_EQ(summaries[2].operation.code, 15865);
    EXPECT_EQ(summaries[3].operation.code, 1763);
    EXPECT_EQ(summaries[3].method.code, 9601);

    // Through the concatenated operation and the rotation, as the steps alone.
    double lat = 0.0;
    double lon = 0.0;
    double e = 500000.0;
    double n = 6000000.0;
    ASSERT_TRUE(op.convertPoint(lat, lon, e, n)) << op.errorText();
    // Runs the path without the final rotation, so that the difference between the two results is
    // the rotation alone.
    CustomConcatenatedOperation toPulkovo({chain}, utm31, pulkovo, "", false);
    double lat2 = 0.0;
    double lon2 = 0.0;
    // The pair is set again before its second use, so both conversions start from the same grid
    // point whatever the first call did to it.
    e = 500000.0;
    n = 6000000.0;
    ASSERT_TRUE(toPulkovo.convertPoint(lat2, lon2, e, n));
    EXPECT_NEAR(lat, lat2, 1e-12);
    // The rotation adds its parameter of 1.0 degree to the longitude and leaves the latitude
    // alone, which is what the comparison above this one checks.
    EXPECT_NEAR(deg(lon), deg(lon2) + 1.0, 1e-10);
}

// --- The path search -------------------------------------------------------

class PathSearchTest : public testing::Test {
protected:
    CoordOp* link(int code, int from, int to, bool reversible = true)
    {
        // Fills in what the path search needs: the code, the two CRS codes and a method that says
        // whether the link may be reversed. There are no parameters and no CRS pointers are set,
        // so these links are meant for the search and not for converting points.
        CoordOp* op = store.own<CoordOp>();
        op->code = code;
        op->name = "Operation " + std::to_string(code);
        op->coordOpType = static_cast<int>(CoordOpType::Transformation);
        op->methodCode = 9603;
        op->method = store.method(9603, "Geocentric translations", reversible);
        op->sourceCRSCode = from;
        op->targetCRSCode = to;
        return op;
    }

    // The operation codes of the chain, negative for a reversed step.
    static std::vector<int> chain(const CustomConcatenatedOperation::ConcatPath& path)
    {
        // The sign can carry the direction because the codes used in these tests are positive. A
        // chain such as 101, -104 then compares in one step and is readable when a test fails.
        std::vector<int> codes;
        for (const auto& step : path.steps)
            codes.push_back(step.reversed ? -step.op->code : step.op->code);
        return codes;
    }

    EntityStore store;
};

TEST_F(PathSearchTest, ShortestThenFirstInCandidateOrderOverCycles)
{
    // A ring 1-2-3-4-5-6-1 with a chord 2-5 and a one-way link 6 -> 3.
    const Candidates candidates = {
        link(101, 1, 2), link(102, 2, 3), link(103, 3, 4),        link(104, 4, 5),
        link(105, 5, 6), link(106, 6, 1), link(107, 2, 5),        link(108, 6, 3, false),
    };
    // From 1 to 4 there are three ways of three steps. The first links decide between them in
    // candidate order: 101 comes before 106, then 102 before 107, which leaves 101, 102, 103. From
    // 1 to 5 the chord gives two steps, 1 to 2 to 5, and length counts before order.
    const struct {
        int from;
        int to;
        std::vector<int> chain;
    } cases[] = {
        {1, 2, {101}},
        {2, 1, {-101}},
        {1, 5, {101, 107}},            // shorter than round the ring
        {1, 4, {101, 102, 103}},       // before -106, -105, -104 and 101, 107, -104
        {4, 1, {-103, -102, -101}},
        {6, 3, {108}},                 // the one-way link forward
        {3, 6, {-102, -101, -106}},    // not against it; first steps first
        {5, 3, {-104, -103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CustomConcatenatedOperation::ConcatPath path;
        // Starts as true so that the check after the call proves the search sets it. The value
        // false, left unwritten, would pass unnoticed.
        bool reversed = true;
        ASSERT_TRUE(CustomConcatenatedOperation::findPath(candidates, c.from, c.to, path,
                                                          reversed));
        EXPECT_FALSE(reversed);
        EXPECT_EQ(path.sourceCode, c.from);
        EXPECT_EQ(path.targetCode, c.to);
        EXPECT_EQ(chain(path), c.chain);
    }

    CustomConcatenatedOperation::ConcatPath path;
    bool reversed = false;
    // No link mentions CRS 7, so the search has to end and report failure in spite of the cycles
    // in the graph.
    EXPECT_FALSE(CustomConcatenatedOperation::findPath(candidates, 1, 7, path, reversed));
}

TEST_F(PathSearchTest, AtMostNineSteps)
{
    // Ten links in a row join CRS 1 to CRS 11, link i leading from i + 1 to i + 2. The number of
    // steps between two CRSs is the difference of their codes, so 1 to 10 is exactly at the limit
    // and 1 to 11 is one beyond it.
    Candidates line;
    for (int i = 0; i < 10; ++i)
        line.push_back(link(200 + i, i + 1, i + 2));
    CustomConcatenatedOperation::ConcatPath path;
    bool reversed = false;
    ASSERT_TRUE(CustomConcatenatedOperation::findPath(line, 1, 10, path, reversed));
    EXPECT_EQ(path.steps.size(), 9u);
    // Walks the line against its stored direction. The limit counts steps alike whether they are
    // reversed or not.
    ASSERT_TRUE(CustomConcatenatedOperation::findPath(line, 10, 1, path, reversed));
    EXPECT_EQ(path.steps.size(), 9u);
    EXPECT_FALSE(CustomConcatenatedOperation::findPath(line, 1, 11, path, reversed));
}

TEST_F(PathSearchTest, DenseGraphsStayFast)
{
    // Thirty CRSs all linked to one another, and a tail of nine links from
    // CRS 30 to CRS 900: unpruned walks through the cluster would be
    // counted in the billions.
    Candidates candidates;
    int code = 1000;
    // Gives 30 * 29 / 2 = 435 links, one for each pair, stored from the lower code to the higher.
    // Being reversible, they can be walked both ways.
    for (int a = 1; a <= 30; ++a) {
        for (int b = a + 1; b <= 30; ++b)
            candidates.push_back(link(code++, a, b));
    }
    // The tail has nine links: 30 to 800, seven more up to 807, and 807 to 900. CRS 30 therefore
    // reaches 900 with no step to spare, and a detour inside the cluster already breaks the limit.
    candidates.push_back(link(code++, 30, 800));
    for (int i = 0; i < 7; ++i)
        candidates.push_back(link(code++, 800 + i, 801 + i));
    candidates.push_back(link(code++, 807, 900));

    // The clock starts once the graph is built, so the time covers the searches and their checks.
    // A steady clock is not disturbed by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    CustomConcatenatedOperation::ConcatPath path;
    bool reversed = false;
    ASSERT_TRUE(CustomConcatenatedOperation::findPath(candidates, 30, 900, path, reversed));
    EXPECT_EQ(path.steps.size(), 9u);
    ASSERT_TRUE(CustomConcatenatedOperation::findPath(candidates, 900, 30, path, reversed));
    EXPECT_EQ(path.steps.size(), 9u);
    // One step inside the cluster from 5 to 30, one to 800 and seven to 807 make nine. Going on to
    // 900 would be the tenth.
    ASSERT_TRUE(CustomConcatenatedOperation::findPath(candidates, 5, 807, path, reversed));
    EXPECT_EQ(path.steps.size(), 9u);
    // One step too far, and a CRS nothing leads to.
    EXPECT_FALSE(CustomConcatenatedOperation::findPath(candidates, 5, 900, path, reversed));
    EXPECT_FALSE(CustomConcatenatedOperation::findPath(candidates, 5, 999, path, reversed));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bound is generous on purpose: it is meant to separate a pruned search from an
    // exponential one, not to measure speed, and leaves room for slow machines.
    EXPECT_LT(seconds, 5.0);
}

// The search as a plain enumeration of every walk (no pruning) followed by
// the choice of the first match, to hold the pruned search against.
struct LetterPath {
    // The walk leads from start to end, and end is where the last step arrives. The flag beside
    // each operation says whether it is used against its stored direction. Walks may visit a CRS
    // more than once, which is what makes the plain enumeration large.
    int start = 0;
    int end = 0;
    std::vector<std::pair<const CoordOp*, bool>> steps;
};

std::vector<LetterPath> enumerateEveryWalk(const Candidates& candidates)
{
    std::vector<LetterPath> list;
    // Starts with the walks of one step, each candidate forward and then, if allowed, reversed.
    // The order of the list is the contract of this function: shorter walks stand before longer
    // ones, and equally long ones follow the candidate order, so the first match is the preferred
    // path.
    for (const CoordOp* op : candidates) {
        if (op->sourceCRSCode == 0 || op->targetCRSCode == 0)
            continue;
        list.push_back({op->sourceCRSCode, op->targetCRSCode, {{op, false}}});
        if (op->isReversible())
            list.push_back({op->targetCRSCode, op->sourceCRSCode, {{op, true}}});
    }
    std::size_t begin = 0;
    // One pass adds one step to the walks of the previous pass. With the single steps from above,
    // eight passes give walks of up to nine steps, the same limit as in the search under test.
    for (int pass = 0; pass < 8; ++pass) {
        // The end is fixed before the pass begins, because the list grows while it is being read.
        // Walks added in this pass are left for the next one, which keeps the list sorted by
        // length.
        const std::size_t end = list.size();
        for (std::size_t k = begin; k < end; ++k) {
            for (const CoordOp* op : candidates) {
                // A copy and not a reference: adding to the list further down may move its
                // elements and leave a reference dangling.
                const LetterPath p = list[k];
                // A walk does not use the same operation twice in a row, which would just go
                // straight back. Operations are told apart by their code, so codes must be unique
                // within a graph.
                if (p.end == 0 || op->sourceCRSCode == 0 || op->targetCRSCode == 0
                    || op->code == p.steps.back().first->code)
                    continue;
                int newEnd = 0;
                bool reversed = false;
                // The stored direction is tried first, and an operation is added at most once to a
                // walk. For a loop, where source and target are equal, this means that it is taken
                // forward.
                if (p.end == op->sourceCRSCode) {
                    newEnd = op->targetCRSCode;
                } else if (op->isReversible() && p.end == op->targetCRSCode) {
                    newEnd = op->sourceCRSCode;
                    reversed = true;
                } else {
                    continue;
                }
                // A walk that comes back to its start is dropped, since it cannot be the beginning
                // of a shortest path. Returns to other CRSs are kept, so the enumeration stays
                // free of further pruning.
                if (newEnd == p.start)
                    continue;
                LetterPath extended = p;
                extended.end = newEnd;
                extended.steps.emplace_back(op, reversed);
                list.push_back(std::move(extended));
            }
        }
        begin = end;
    }
    return list;
}

TEST_F(PathSearchTest, SameChoiceAsTheFullEnumeration)
{
    // The seed is fixed and the generator's sequence is laid down by the C++ standard. Taking
    // remainders instead of using a library distribution, whose results may differ between
    // implementations, gives the same graphs everywhere, so a failing graph number can be
    // reproduced.
    std::mt19937 random(20240611u);
    int code = 5000;
    for (int graph = 0; graph < 60; ++graph) {
        // From 5 to 7 CRSs and 5 to 8 links. The sizes are small because the number of walks grows
        // exponentially with the length, yet large enough for cycles, parallel links and
        // unreachable pairs.
        const int crsCount = 5 + static_cast<int>(random() % 3);
        const int linkCount = 5 + static_cast<int>(random() % 4);
        Candidates candidates;
        for (int i = 0; i < linkCount; ++i) {
            // The two ends are drawn in separate statements, which fixes the order of the draws.
            // As arguments of a single call they could be evaluated in either order, and the
            // graphs would depend on the compiler.
            const int from = 1 + static_cast<int>(random() % crsCount);
            const int to = 1 + static_cast<int>(random() % crsCount);  // loops allowed
            // About three links in four are reversible. The code runs on through all the graphs
            // and is not reset, so no two links share one.
            candidates.push_back(link(code++, from, to, random() % 4 != 0));
        }
        const std::vector<LetterPath> all = enumerateEveryWalk(candidates);
        for (int s = 1; s <= crsCount; ++s) {
            for (int t = 1; t <= crsCount; ++t) {
                if (s == t)
                    continue;
                SCOPED_TRACE(testing::Message() << "graph " << graph << ": " << s << " -> " << t);
                const LetterPath* expected = nullptr;
                bool expectedReversed = false;
                // The list is sorted by preference, so the first walk with the right ends is the
                // expected answer and the search for it can stop there.
                for (const LetterPath& p : all) {
                    if (p.start == s && p.end == t) {
                        expected = &p;
                        break;
                    }
                }
                // Without a walk from source to target, the fallback is one from target to source
                // whose operations can all be reversed. Its steps stay in the order and direction
                // in which they were found, and the flag tells that the whole path is to be run
                // backwards.
                if (expected == nullptr) {
                    for (const LetterPath& p : all) {
                        bool allReversible = true;
                        for (const auto& step : p.steps)
                            allReversible = allReversible && step.first->isReversible();
                        if (p.start == t && p.end == s && allReversible) {
                            expected = &p;
                            expectedReversed = true;
                            break;
                        }
                    }
                }
                CustomConcatenatedOperation::ConcatPath path;
                bool reversed = false;
                const bool found =
                    CustomConcatenatedOperation::findPath(candidates, s, t, path, reversed);
                // Also compares the negative outcome: where the enumeration has no walk, the
                // search must not report one. The expected pointer is null in exactly that case.
                ASSERT_EQ(found, expected != nullptr);
                if (!found)
                    continue;
                EXPECT_EQ(reversed, expectedReversed);
                ASSERT_EQ(path.steps.size(), expected->steps.size());
                for (std::size_t i = 0; i < path.steps.size(); ++i) {
                    // Compares the operations by identity and not by length alone, so a different
                    // path of equal length counts as a failure. This checks the rule for choosing
                    // between equals as well as the rule for the shortest path.
                    EXPECT_EQ(path.steps[i].op, expected->steps[i].first);
                    EXPECT_EQ(path.steps[i].reversed, expected->steps[i].second);
                }
            }
        }
    }
}

TEST_F(ConversionTest, ChainOverCyclesThroughTheConversion)
{
    // Four geographic CRSs in a ring of geocentric translations plus a
    // concatenated shortcut; ED50 to Pulkovo takes the two-step way through
    // WGS 84, not round the ring.
    CoordRefSys* etrs = store.geographicCRS(4258, "ETRS89", store.geodeticDatum("ETRS89", GRS80));
    const std::vector<Param> shift = {{8605, 1, METRE}, {8606, 2, METRE}, {8607, 3, METRE}};
    // The ring runs from ED50 by way of ETRS89 and Pulkovo 1942(58) to Pulkovo 1942 and, by the
    // last operation, back to ED50. That last link, taken against its direction, joins the two
    // ends directly.
    CoordOp* a = store.operation(1, "ED50 to ETRS89", 9603, "Geocentric translations", ed50,
                                 etrs, shift);
    CoordOp* b = store.operation(2, "ETRS89 to Pulkovo", 9603, "Geocentric translations", etrs,
                                 store.geographicCRS(4179, "Pulkovo 1942(58)",
                                                     pulkovo->datum),
                                 shift);
    CoordOp* c = store.operation(3, "Pulkovo 1942(58) to Pulkovo", 9603,
                                 "Geocentric translations", b->targetCRS, pulkovo, shift);
    CoordOp* d = store.operation(4, "Pulkovo to ED50", 9603, "Geocentric translations", pulkovo,
                                 ed50, shift);
    CustomConcatenatedOperation op({a, b, c, d, wgs84ToPulkovo(), ed50ToWgs84()}, ed50, pulkovo,
                                   "", false);
    ASSERT_FALSE(op.hasError()) << op.errorText();
    // d reversed is one step.
    ASSERT_EQ(op.getPath().steps.size(), 1u);
    EXPECT_EQ(op.getPath().steps[0].op, d);
    EXPECT_TRUE(op.getPath().steps[0].reversed);

    // Takes away the single-step way. Two ways remain: the three translations round the ring, and
    // the two operations through WGS 84.
    d->method->reverseOp = false;
    CustomConcatenatedOperation without({a, b, c, d, wgs84ToPulkovo(), ed50ToWgs84()}, ed50,
                                        pulkovo, "", false);
    ASSERT_FALSE(without.hasError()) << without.errorText();
    const auto summaries = without.describePath();
    // The two-step way wins although its operations stand last in the candidate list and in the
    // wrong order, because length is decided before candidate order.
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].operation.code, 1311);
    EXPECT_EQ(summaries[1].operation.code, 15865);
    double lat = rad(57.0);
    double lon = rad(2.0);
    // Shows that the chosen path can be computed as well as found. The value is not checked here;
    // the tests above do that for the operations involved.
    ASSERT_TRUE(without.convertGeographic(lat, lon)) << without.errorText();
}

}  // namespace
