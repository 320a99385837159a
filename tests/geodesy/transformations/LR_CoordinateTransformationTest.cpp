/*
 * Rotates longitudes between two prime meridians using offsets given in different units, then
 * checks that the reversed transformation restores the start. Each case gets its own datum, CRSs
 * and operation, and is run both on full points and on bare latitude and longitude.
 */
#include "geodesy/transformations/LR_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

TEST(LongitudeRotation, GuidanceExamplesAndReversal)
{
    EntityStore store;
    struct Case {
        const char* what;
        Param offset;
        Geographic in;
        Geographic out;
    };
    // The offset is added to the longitude after unit conversion. In sexagesimal form -17.4 means
    // 17°40' west, not 17.4 degrees, so 30° - 17°40' = 12°20'. A grad is 0.9 degree, so 2.5969213
    // grads become 2.3372292 degrees.
    const Case cases[] = {
        // MGI (Ferro) to MGI (1): 30°E of Ferro is 12°20'E of Greenwich.
        {"Ferro, sexagesimal", {8602, -17.4, SEXAGESIMAL_DMS}, {47.0, 30.0, 10.0},
         {47.0, dms(12, 20, 0), 10.0}},
        // NTF (Paris) to NTF (1): the Paris meridian is 2.5969213 grads east.
        {"Paris, grads", {8602, 2.5969213, GRAD}, {48.0, 0.0, 0.0},
         {48.0, 2.5969213 * 0.9, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Datum* datum = store.geodeticDatum("Datum", BESSEL);
        CoordOp* op = store.operation(3895, "Rotation", 9601, "Longitude rotation",
                                      store.geographicCRS(4805, "Source", datum),
                                      store.geographicCRS(4312, "Target", datum), {c.offset});
        auto forward = create(op, false);
        auto reversed = create(op, true);
        ASSERT_TRUE(forward && reversed);
        Geographic out{};
        ASSERT_TRUE(transformGeographic(*forward, c.in, out));
        expectGeographicNear(out, c.out, 1e-9, 0.0);

        // Forward then reversed returns the longitude.
        double lat = rad(c.in.lat);
        double lon = rad(c.in.lon);
        const double lon0 = lon;
        ASSERT_TRUE(forward->transformXY(lat, lon));
        ASSERT_TRUE(reversed->transformXY(lat, lon));
        // Adding and then subtracting the offset may round in the last bits, so the longitude gets
        // a few units of leeway; the latitude is not touched and must match exactly.
        EXPECT_DOUBLE_EQ(lon, lon0);
        EXPECT_EQ(lat, rad(c.in.lat));
    }
}

}  // namespace
