/*
 * Adds fixed latitude and longitude offsets, with or without a height offset, to points between
 * two geographic CRSs and takes them off again with the reversed transformation. The fixture
 * supplies the CRSs, and each test adds an operation whose parameter list carries the offsets in
 * arc-seconds and metres. A list too short for its method must be refused with a message that
 * gives both counts.
 */
#include "geodesy/transformations/Geographic2DOffsets_CoordinateTransformation.h"

#include "geodesy/support/TransformationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace TransformationTest;

// GoogleTest builds a new fixture for each test, so operations stored by one test are not seen by
// the other.
class GeographicOffsetsTest : public testing::Test {
protected:
    GeographicOffsetsTest()
    {
        Datum* greek = store.geodeticDatum("Greek", BESSEL);
        Datum* ggrs87 = store.geodeticDatum("GGRS87", GRS80);
        source = store.geographicCRS(4120, "Greek", greek);
        target = store.geographicCRS(4121, "GGRS87", ggrs87);
    }

    EntityStore store;
    CoordRefSys* source = nullptr;
    CoordRefSys* target = nullptr;
};

// Greek to GGRS87 (1): the geographic offsets example of the EPSG guidance,
// -5.86" and +0.28".
TEST_F(GeographicOffsetsTest, GuidanceExampleLeavesTheHeight)
{
    CoordOp* op = store.operation(1891, "Greek to GGRS87 (1)", 9619, "Geographic2D offsets",
                                  source, target,
                                  {{8601, -5.86, ARC_SECOND}, {8602, 0.28, ARC_SECOND}});
    auto t = create(op, false);
    ASSERT_TRUE(t);
    // In seconds, the latitude goes from 36.565 - 5.86 to 30.705 and the longitude from 16.235 +
    // 0.28 to 16.515.
    const Geographic greek{dms(38, 8, 36.565), dms(23, 48, 16.235), 12.5};
    const Geographic ggrs87{dms(38, 8, 30.705), dms(23, 48, 16.515), 12.5};
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*t, greek, out));
    // The last argument is the height tolerance; zero demands that 12.5 comes through exactly.
    expectGeographicNear(out, ggrs87, 1e-9, 0.0);

    auto back = create(op, true);
    ASSERT_TRUE(back);
    ASSERT_TRUE(transformGeographic(*back, ggrs87, out));
    expectGeographicNear(out, greek, 1e-9, 0.0);
}

TEST_F(GeographicOffsetsTest, HeightOffsetNeedsItsThirdValue)
{
    const std::vector<Param> offsets = {
        {8601, 1.0, ARC_SECOND}, {8602, -2.0, ARC_SECOND}, {8604, 47.5, METRE}};
    CoordOp* op = store.operation(15000, "With height", 9618,
                                  "Geographic2D with Height Offsets", source, target, offsets);
    auto t = create(op, false);
    ASSERT_TRUE(t);
    Geographic out{};
    ASSERT_TRUE(transformGeographic(*t, {50.0, 10.0, 100.0}, out));
    expectGeographicNear(out, {50.0 + 1.0 / 3600.0, 10.0 - 2.0 / 3600.0, 147.5});
    auto back = create(op, true);
    ASSERT_TRUE(back);
    // The forward result is the input here, so the height must go back from 147.5 - 47.5 to 100.
    ASSERT_TRUE(transformGeographic(*back, out, out));
    expectGeographicNear(out, {50.0, 10.0, 100.0});

    // Same method with the height offset left out: it must be refused, not run with a height
    // offset of zero.
    CoordOp* two = store.operation(15001, "Missing height", 9618,
                                   "Geographic2D with Height Offsets", source, target,
                                   {offsets[0], offsets[1]});
    EXPECT_EQ(refusal(two), "Missing height\nGeographic2D with Height Offsets\n\n"
                            "Parameters required: 3\nParameters found: 2");
}

}  // namespace
