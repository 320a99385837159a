/*
 * Converts one known point from latitude, longitude and height to X, Y, Z and back, then checks
 * that a point is refused when the datum has no prime meridian or the operation is of conversion
 * type. Both tests build their CRSs and operations in a local EntityStore and hand the operation
 * to create, whose second argument picks the direction. safeTransform takes both coordinate
 * triples by reference, so one call reads one triple and fills the other.
 */
#include "geodesy/transformations/GeogGeocen_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

// The geographic/geocentric example of the EPSG guidance: WGS 84,
// 53°48'33.820"N 2°07'46.380"E, 73 m.
TEST(GeogGeocenTransformation, GuidanceExampleBothWays)
{
    EntityStore store;
    Datum* datum = store.geodeticDatum("WGS 84", WGS84);
    CoordOp* op = store.operation(15592, "WGS 84 geographic to geocentric", 9602,
                                  "Geographic/geocentric conversions",
                                  store.geographicCRS(4979, "WGS 84", datum, true),
                                  store.geocentricCRS(4978, "WGS 84 geocentric", datum), {});
    // One operation serves both directions: source and target stay as defined, and only the flag
    // swaps their roles.
    auto forward = create(op, false);
    auto reversed = create(op, true);
    ASSERT_TRUE(forward && reversed);

    // The angles go in as radians: dms gives 53 + 48/60 + 33.82/3600 = 53.8093944 degrees, which
    // rad converts.
    double lat = rad(dms(53, 48, 33.82));
    double lon = rad(dms(2, 7, 46.38));
    double h = 73.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    ASSERT_TRUE(forward->safeTransform(lat, lon, h, x, y, z));
    // PROJ's cart; the guidance prints 3771793.968, 140253.342, 5124304.349.
    EXPECT_NEAR(x, 3771793.967642, kMetreTolerance);
    EXPECT_NEAR(y, 140253.341900, kMetreTolerance);
    EXPECT_NEAR(z, 5124304.349351, kMetreTolerance);

    // Starting from zeros shows that the angles and height come from X, Y and Z alone.
    double lat2 = 0.0;
    double lon2 = 0.0;
    double h2 = 0.0;
    ASSERT_TRUE(reversed->safeTransform(lat2, lon2, h2, x, y, z));
    EXPECT_NEAR(deg(lat2), dms(53, 48, 33.82), kDegreeTolerance);
    EXPECT_NEAR(deg(lon2), dms(2, 7, 46.38), kDegreeTolerance);
    EXPECT_NEAR(h2, 73.0, kMetreTolerance);
}

TEST(GeogGeocenTransformation, FailsWithoutDatumParts)
{
    EntityStore store;
    Datum* noMeridian = store.geodeticDatum("No meridian", WGS84);
    // Both CRSs below share this datum, so clearing the pointer removes the meridian at either
    // end.
    noMeridian->primeMeridian = nullptr;
    CoordRefSys* geographic = store.geographicCRS(9001, "Broken", noMeridian);
    CoordRefSys* geocentric = store.geocentricCRS(9002, "Broken geocentric", noMeridian);
    auto t = create(store.operation(1, "Broken", 9602, "Geographic/geocentric conversions",
                                    geographic, geocentric, {}),
                    false);
    // Creation still succeeds; the missing meridian only shows when a point is transformed.
    ASSERT_TRUE(t);
    double lat = 0.5;
    double lon = 0.5;
    double h = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    EXPECT_FALSE(t->safeTransform(lat, lon, h, x, y, z));

    // A conversion-type operation resolves no datum: every point fails.
    Datum* good = store.geodeticDatum("WGS 84", WGS84);
    // The datum is complete this time, so the failure comes from the operation type.
    auto conversion = create(store.operation(2, "As conversion", 9602,
                                             "Geographic/geocentric conversions",
                                             store.geographicCRS(4326, "WGS 84", good),
                                             store.geocentricCRS(4978, "WGS 84", good), {},
                                             Domain::EPSG::CoordOpType::Conversion),
                             false);
    ASSERT_TRUE(conversion);
    EXPECT_FALSE(conversion->safeTransform(lat, lon, h, x, y, z));
}

}  // namespace
