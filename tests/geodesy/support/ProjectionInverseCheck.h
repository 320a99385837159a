#pragma once

// Reverse conversions against a table of PROJ's reverse conversions of
// grid positions.

#include "geodesy/support/ProjectionTestSupport.h"

namespace ProjectionTest {

// Grid position in metres; latitude and longitude in degrees.
struct InversePoint {
    double easting;
    double northing;
    double lat;
    double lon;
};

template <std::size_t N>
void checkInverseAgainstReference(const Projection& p, const InversePoint (&table)[N],
                                  double tolerance = kDegreeTolerance)
{
    for (const InversePoint& r : table) {
        SCOPED_TRACE(testing::Message() << "E " << r.easting << " N " << r.northing);
        double lat = 0.0;
        double lon = 0.0;
        ASSERT_TRUE(p.safeInverse(r.easting, r.northing, lat, lon));
        EXPECT_NEAR(deg(lat), r.lat, tolerance);
        EXPECT_NEAR(deg(lon), r.lon, tolerance);
    }
}

}  // namespace ProjectionTest
