/*
 * Exercises CoordAxis, which reaches its name and unit through pointers to a CoordAxisName and a
 * UOM. The tests build those objects on the stack, attach them, and then read the axis kind,
 * description, integrity errors and copies. The axis works on the attached object itself, so it
 * must stay alive while the axis is used, and one name object may serve several axes.
 */
#include "epsg/model/CoordAxis.h"

#include <gtest/gtest.h>

#include "epsg/model/CoordAxisName.h"
#include "epsg/model/UOM.h"

using namespace Domain::EPSG;

namespace {

CoordAxisName axisName(int code, const std::string& name) {
    CoordAxisName n;
    n.code = code;
    n.name = name;
    return n;
}

}  // namespace

TEST(CoordAxisTest, NorthAndLongitudeAxesByName) {
    struct Case {
        const char* name;
        bool north;
        bool longitude;
    };
    // The second row shows that letter case is ignored. The last three rows are neither kind, so a
    // new north or longitude rule must still leave "Southing" and "Geodetic latitude" out.
    const Case cases[] = {
        {"Northing", true, false},
        {"NORTHING", true, false},
        {"Geodetic longitude", false, true},
        {"Southing", false, false},
        {"Easting", false, false},
        {"Geodetic latitude", false, false},
    };
    for (const auto& c : cases) {
        CoordAxisName n = axisName(1, c.name);
        CoordAxis axis;
        axis.axisName = &n;
        EXPECT_EQ(axis.isNorthAxis(), c.north) << c.name;
        EXPECT_EQ(axis.isLongitudeAxis(), c.longitude) << c.name;
    }
}

TEST(CoordAxisTest, WithoutAxisNameHasNoNameAndIsNeither) {
    CoordAxis axis;
    // The stored code alone gives the axis no name. Name and axis kind come through the axisName
    // pointer, which is still unset here.
    axis.axisNameCode = 9906;
    EXPECT_EQ(axis.entityType(), EntityType::CoordAxis);
    EXPECT_EQ(axis.getName(), "");
    EXPECT_FALSE(axis.isNorthAxis());
    EXPECT_FALSE(axis.isLongitudeAxis());
    axis.setName("Northing");  // nothing to rename
    EXPECT_EQ(axis.getName(), "");
    EXPECT_FALSE(axis.isNorthAxis());
}

TEST(CoordAxisTest, SetNameRenamesTheSharedAxisName) {
    CoordAxisName shared = axisName(9906, "Easting");
    CoordAxis a;
    CoordAxis b;
    a.axisName = &shared;
    b.axisName = &shared;
    // The rename writes through a's pointer into the shared object, so b changes its name too.
    a.setName("Westing");
    EXPECT_EQ(shared.name, "Westing");
    EXPECT_EQ(b.getName(), "Westing");
}

TEST(CoordAxisTest, DescribeIsOneLine) {
    CoordAxisName easting = axisName(9906, "Easting");
    UOM metre;
    metre.setCode(9001);
    metre.setName("metre");
    CoordAxis axis;
    axis.abbreviation = "E";
    axis.orientation = "east";
    axis.axisName = &easting;
    axis.uom = &metre;

    std::vector<std::string> lines;
    axis.describe(lines, 2);
    EXPECT_EQ(lines, std::vector<std::string>{"2,Coordinate Axis,description,E Easting east metre"});

    // Without references the name and unit stay empty; the blanks remain.
    CoordAxis bare;
    bare.abbreviation = "N";
    bare.orientation = "north";
    lines.clear();
    bare.describe(lines, 0);
    // Four parts are joined by three blanks whatever their content: "N", empty name, "north",
    // empty unit. That gives two blanks after N and one at the end.
    EXPECT_EQ(lines, std::vector<std::string>{"0,Coordinate Axis,description,N  north "});
}

TEST(CoordAxisTest, ValidateAndVisitReferences) {
    CoordAxis axis;
    axis.code = 1;
    axis.validate();
    EXPECT_EQ(axis.integrityErrors(),
              (std::vector<std::string>{"coordinate axis name is missing", "uom is missing"}));

    CoordAxisName name = axisName(9907, "Northing");
    UOM metre;
    metre.setCode(9001);
    CoordAxis full;
    full.code = 2;
    full.axisName = &name;
    full.uom = &metre;
    full.validate();
    EXPECT_FALSE(full.hasIntegrityErrors());

    // The walk lists entities without errors too: the axis at the starting depth 1, then name and
    // unit at depth 2.
    std::vector<IntegrityError> list;
    full.collectIntegrityErrors(list, 1);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].summary.code, 2);
    EXPECT_EQ(list[1].summary.code, 9907);
    EXPECT_EQ(list[1].depth, 2);
    EXPECT_EQ(list[2].summary.code, 9001);
    EXPECT_EQ(list[2].depth, 2);
}

TEST(CoordAxisTest, CopyFromCopiesColumnsNotReferences) {
    CoordAxisName name = axisName(9907, "Northing");
    CoordAxis src;
    src.code = 1;
    src.coordSysCode = 4400;
    src.axisNameCode = 9907;
    src.orientation = "north";
    src.abbreviation = "N";
    src.uomCode = 9001;
    src.order = 2;
    src.axisName = &name;

    CoordAxis dst;
    dst.copyFrom(src);
    EXPECT_EQ(dst.code, 1);
    EXPECT_EQ(dst.coordSysCode, 4400);
    EXPECT_EQ(dst.axisNameCode, 9907);
    EXPECT_EQ(dst.orientation, "north");
    EXPECT_EQ(dst.abbreviation, "N");
    EXPECT_EQ(dst.uomCode, 9001);
    EXPECT_EQ(dst.order, 2);
    // Codes are copied while pointers are not, so a copy has no name or unit until they are
    // attached again.
    EXPECT_EQ(dst.axisName, nullptr);
    EXPECT_EQ(dst.uom, nullptr);

    EXPECT_THROW(dst.copyFrom(name), std::bad_cast);
}
