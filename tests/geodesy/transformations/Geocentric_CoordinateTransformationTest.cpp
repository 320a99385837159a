#include "geodesy/transformations/Geocentric_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace TransformationTest;

// WGS 84 to ED50 in the North Sea: the geocentric translations example of
// the EPSG guidance (84.87, 96.49, 116.95 m).
class GeocentricTranslationsTest : public testing::Test {
protected:
    GeocentricTranslationsTest()
    {
        wgs84Datum = store.geodeticDatum("WGS 84", WGS84);
        ed50Datum = store.geodeticDatum("ED50", INTERNATIONAL_1924);
        wgs84 = store.geographicCRS(4979, "WGS 84", wgs84Datum, true);
        ed50 = store.geographicCRS(4230, "ED50", ed50Datum);
        wgs84Geocentric = store.geocentricCRS(4978, "WGS 84 geocentric", wgs84Datum);
        ed50Geocentric = store.geocentricCRS(4080, "ED50 geocentric", ed50Datum);
    }

    CoordOp* translations(CoordRefSys* source, CoordRefSys* target, int method = 9603)
    {
        return store.operation(1311, "WGS 84 to ED50 (North Sea)", method,
                               "Geocentric translations (geog2D domain)", source, target,
                               {{8605, 84.87, METRE}, {8606, 96.49, METRE}, {8607, 116.95, METRE}});
    }

    EntityStore store;
    Datum* wgs84Datum = nullptr;
    Datum* ed50Datum = nullptr;
    CoordRefSys* wgs84 = nullptr;
    CoordRefSys* ed50 = nullptr;
    CoordRefSys* wgs84Geocentric = nullptr;
    CoordRefSys* ed50Geocentric = nullptr;
};

const Geographic kNorthSeaWGS84{dms(53, 48, 33.82), dms(2, 7, 46.38), 73.0};
// PROJ: cart (WGS84), helmert +x=84.87 +y=96.49 +z=116.95, inverse cart (intl).
const Geographic kNorthSeaED50{53.810157060106, 2.130965809700, 28.024771393277};

TEST_F(GeocentricTranslationsTest, GuidanceExampleGeographic)
{
    auto t = create(translations(wgs84, ed50), false);
    ASSERT_TRUE(t);
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*t, kNorthSeaWGS84, out));
    expectGeographicNear(out, kNorthSeaED50);
    // As printed: 53°48'36.565"N 2°07'51.477"E, 28.02 m.
    EXPECT_NEAR(out.lat, dms(53, 48, 36.565), 0.0005 / 3600.0);
    EXPECT_NEAR(out.lon, dms(2, 7, 51.477), 0.0005 / 3600.0);
    EXPECT_NEAR(out.h, 28.02, 0.005);

    // Reversed: the negated translations invert the shift exactly.
    auto back = create(translations(wgs84, ed50), true);
    ASSERT_TRUE(back);
    Geographic again{};
    ASSERT_TRUE(transformGeographic(*back, out, again));
    expectGeographicNear(again, kNorthSeaWGS84, 1e-11, 1e-6);
}

TEST_F(GeocentricTranslationsTest, GeocentricEndsUseXYZ)
{
    // Geocentric domain (1031): X, Y, Z in and out; the geographic triple
    // is neither read nor written.
    auto t = create(translations(wgs84Geocentric, ed50Geocentric, 1031), false);
    ASSERT_TRUE(t);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double lat = 0.25;
    double lon = 0.5;
    double h = 7.0;
    double x = 3771793.97;
    double y = 140253.34;
    double z = 5124304.35;
    ASSERT_TRUE(t->transform(lat, lon, h, x, y, z));
    EXPECT_NEAR(x, 3771878.84, 1e-6);
    EXPECT_NEAR(y, 140349.83, 1e-6);
    EXPECT_NEAR(z, 5124421.30, 1e-6);
    EXPECT_EQ(lat, 0.25);
    EXPECT_EQ(lon, 0.5);
    EXPECT_EQ(h, 7.0);

    // Geocentric source, geographic target: latitude, longitude and height
    // are outputs only.
    auto mixed = create(translations(wgs84Geocentric, ed50), false);
    ASSERT_TRUE(mixed);
    lat = lon = h = nan;
    x = 3771793.967642;
    y = 140253.341900;
    z = 5124304.349351;
    ASSERT_TRUE(mixed->transform(lat, lon, h, x, y, z));
    expectGeographicNear({deg(lat), deg(lon), h}, kNorthSeaED50);

    // Geographic source, geocentric target: the result stays in X, Y, Z and
    // the geographic triple keeps its input.
    auto toXYZ = create(translations(wgs84, ed50Geocentric), false);
    ASSERT_TRUE(toXYZ);
    lat = rad(kNorthSeaWGS84.lat);
    lon = rad(kNorthSeaWGS84.lon);
    h = kNorthSeaWGS84.h;
    x = y = z = 0.0;
    ASSERT_TRUE(toXYZ->safeTransform(lat, lon, h, x, y, z));
    EXPECT_NEAR(x, 3771793.967642 + 84.87, kMetreTolerance);
    EXPECT_NEAR(y, 140253.341900 + 96.49, kMetreTolerance);
    EXPECT_NEAR(z, 5124304.349351 + 116.95, kMetreTolerance);
    EXPECT_EQ(lat, rad(kNorthSeaWGS84.lat));
    EXPECT_EQ(h, 73.0);
}

TEST_F(GeocentricTranslationsTest, FailedGeocentricConversionFailsThePoint)
{
    // No prime meridian at the source: the point is refused, not passed on
    // unshifted.
    Datum* noMeridian = store.geodeticDatum("No meridian", WGS84);
    noMeridian->primeMeridian = nullptr;
    auto t = create(translations(store.geographicCRS(9001, "Broken", noMeridian), ed50), false);
    ASSERT_TRUE(t);
    Geographic out{1.0, 2.0, 3.0};
    EXPECT_FALSE(transformGeographic(*t, kNorthSeaWGS84, out));
    EXPECT_EQ(out.lat, 1.0);

    // The same at the target end.
    auto u = create(translations(wgs84, store.geographicCRS(9002, "Broken", noMeridian)), false);
    ASSERT_TRUE(u);
    EXPECT_FALSE(transformGeographic(*u, kNorthSeaWGS84, out));
}

TEST_F(GeocentricTranslationsTest, OperationWithoutCRSIsRefused)
{
    CoordOp* op = translations(wgs84, ed50);
    op->coordOpType = static_cast<int>(Domain::EPSG::CoordOpType::Conversion);
    EXPECT_EQ(refusal(op), "WGS 84 to ED50 (North Sea)\n\nSource and target CRS required");
}

}  // namespace
