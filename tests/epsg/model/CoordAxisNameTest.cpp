/*
 * Checks that a CoordAxisName copies its code, name and description, refuses a source of another
 * class, and writes no describe lines.
 */
#include "epsg/model/CoordAxisName.h"

#include <gtest/gtest.h>

#include "epsg/model/Area.h"

using namespace Domain::EPSG;

TEST(CoordAxisNameTest, NameAndCopy) {
    CoordAxisName src;
    src.setCode(9906);
    src.setName("Easting");
    src.description = "East pointing axis";
    EXPECT_EQ(src.entityType(), EntityType::CoordAxisName);
    EXPECT_EQ(src.getName(), "Easting");

    CoordAxisName dst;
    dst.copyFrom(src);
    EXPECT_EQ(dst.getCode(), 9906);
    EXPECT_EQ(dst.getName(), "Easting");
    EXPECT_EQ(dst.description, "East pointing axis");

    // A source of another entity class ends in std::bad_cast, the exception a failed dynamic_cast
    // to a reference throws.
    Area area;
    EXPECT_THROW(dst.copyFrom(area), std::bad_cast);
}

TEST(CoordAxisNameTest, DescribeAddsNothing) {
    CoordAxisName n;
    n.setName("Northing");
    std::vector<std::string> lines{"kept"};
    n.describe(lines, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}
