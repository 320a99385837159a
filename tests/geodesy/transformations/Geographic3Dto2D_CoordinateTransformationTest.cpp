/*
 * Runs one 3D to 2D operation in both directions and expects height and z to become zero while
 * latitude, longitude and x keep their values.
 */
#include "geodesy/transformations/Geographic3Dto2D_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

TEST(Geographic3Dto2D, DropsHeightAndZBothWays)
{
    EntityStore store;
    Datum* datum = store.geodeticDatum("WGS 84", WGS84);
    CoordOp* op = store.operation(15593, "WGS 84 3D to 2D", 9659,
                                  "Geographic3D to 2D conversion",
                                  store.geographicCRS(4979, "WGS 84", datum, true),
                                  store.geographicCRS(4326, "WGS 84", datum), {});
    // A dropped height cannot be recovered, so the reversed run also ends at zero.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        auto t = create(op, reversed);
        ASSERT_TRUE(t);
        double lat = 0.9;
        double lon = -0.3;
        double h = 1234.5;
        double x = 1.0;
        double y = 2.0;
        double z = 3.0;
        ASSERT_TRUE(t->safeTransform(lat, lon, h, x, y, z));
        // Exact comparison is right because these values are passed through without arithmetic; h
        // and z start non-zero, so a zero proves they were written.
        EXPECT_EQ(lat, 0.9);
        EXPECT_EQ(lon, -0.3);
        EXPECT_EQ(h, 0.0);
        EXPECT_EQ(z, 0.0);
        EXPECT_EQ(x, 1.0);
    }
}

}  // namespace
