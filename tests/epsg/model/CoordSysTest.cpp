/*
 * Checks how a CoordSys treats its three axis slots when it is validated, described, walked for
 * integrity errors and copied. The dimension says which slots must be filled, while description
 * and walk follow the pointers that are set. Each test attaches axes from a local set to a
 * coordinate system made without any.
 */
#include "epsg/model/CoordSys.h"

#include <gtest/gtest.h>

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"

using namespace Domain::EPSG;

namespace {

// The axes point at names in the same object, so it must outlive the coordinate systems that use
// it and should not be copied.
struct Axes {
    CoordAxisName easting, northing, up;
    CoordAxis e, n, h;
    Axes() {
        easting.name = "Easting";
        northing.name = "Northing";
        up.name = "Gravity-related height";
        e.code = 1;
        e.abbreviation = "E";
        e.orientation = "east";
        e.axisName = &easting;
        n.code = 2;
        n.abbreviation = "N";
        n.orientation = "north";
        n.axisName = &northing;
        h.code = 3;
        h.abbreviation = "H";
        h.orientation = "up";
        h.axisName = &up;
    }
};

// The name stays the same for any dimension, and attaching axes is left to the caller.
CoordSys cartesian(int dimension) {
    CoordSys cs;
    cs.code = 4400;
    cs.name = "Cartesian 2D CS. Axes: easting, northing (E,N).";
    cs.coordSysType = static_cast<int>(CoordSysType::Cartesian);
    cs.dimension = dimension;
    return cs;
}

}  // namespace

// Slots are checked up to the dimension, with three as the ceiling, so 4 and 5 ask for the same
// axes as 3. With dimension 2, a filled third slot does not make up for the first two.
TEST(CoordSysTest, ValidateChecksTheAxesTheDimensionCallsFor) {
    Axes axes;
    struct Case {
        int dimension;
        bool a1, a2, a3;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {0, false, false, false, {}},
        {1, false, false, false, {"axis 1 is missing"}},
        {2, true, false, false, {"axis 2 is missing"}},
        {2, false, false, true, {"axis 1 is missing", "axis 2 is missing"}},
        {3, false, false, false, {"axis 1 is missing", "axis 2 is missing", "axis 3 is missing"}},
        {3, true, true, true, {}},
        {4, true, true, true, {}},
        {5, true, false, true, {"axis 2 is missing"}},
    };
    for (const auto& c : cases) {
        CoordSys cs = cartesian(c.dimension);
        cs.axis1 = c.a1 ? &axes.e : nullptr;
        cs.axis2 = c.a2 ? &axes.n : nullptr;
        cs.axis3 = c.a3 ? &axes.h : nullptr;
        cs.validate();
        EXPECT_EQ(cs.integrityErrors(), c.errors) << "dimension " << c.dimension;
    }
}

TEST(CoordSysTest, DescribeOwnLinesThenAttachedAxes) {
    Axes axes;
    CoordSys cs = cartesian(2);
    cs.axis1 = &axes.e;
    cs.axis2 = &axes.n;
    std::vector<std::string> lines;
    cs.describe(lines, 1);
    // The name is not among the lines. The space that ends each axis line belongs to the expected
    // text.
    const std::vector<std::string> expected = {
        "1,Coordinate System,code,4400",
        "1,Coordinate System,type,cartesian",
        "1,Coordinate System,dimension,2",
        "2,Coordinate Axis,description,E Easting east ",
        "2,Coordinate Axis,description,N Northing north ",
    };
    EXPECT_EQ(lines, expected);

    // Without axes the three own lines are still written.
    CoordSys empty;
    lines.clear();
    empty.describe(lines, 0);
    EXPECT_EQ(lines.size(), 3u);
}

TEST(CoordSysTest, VisitReferencesTakesTheAxesInOrder) {
    Axes axes;
    CoordSys cs = cartesian(3);
    // The second slot stays empty and is skipped, leaving five entries: the system, two axes and
    // their two names. Each name directly follows its axis, so index 3 is the height axis.
    cs.axis1 = &axes.e;
    cs.axis3 = &axes.h;
    std::vector<IntegrityError> list;
    cs.collectIntegrityErrors(list, 0);
    ASSERT_EQ(list.size(), 5u);  // the axes visit their axis names
    EXPECT_EQ(list[0].summary.code, 4400);
    EXPECT_EQ(list[1].summary.code, 1);
    EXPECT_EQ(list[1].depth, 1);
    EXPECT_EQ(list[2].summary.name, "Easting");
    EXPECT_EQ(list[2].depth, 2);
    EXPECT_EQ(list[3].summary.code, 3);
}

// The source's axis pointers are set, so null in the target shows that assign() leaves them behind
// even between objects of the same class.
TEST(CoordSysTest, CopyHasNoAxes) {
    Axes axes;
    CoordSys src = cartesian(2);
    src.axis1 = &axes.e;
    src.axis2 = &axes.n;
    CoordSys dst;
    dst.assign(src);
    EXPECT_EQ(dst.code, 4400);
    EXPECT_EQ(dst.name, src.name);
    EXPECT_EQ(dst.coordSysType, 0);
    EXPECT_EQ(dst.dimension, 2);
    EXPECT_EQ(dst.axis1, nullptr);
    EXPECT_EQ(dst.axis2, nullptr);
    EXPECT_EQ(dst.axis3, nullptr);
}
