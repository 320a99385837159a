/*
 * Checks the area entity through its text description, its integrity check and its copying, with
 * northSea supplying an area whose fields are all set to distinct values.
 */
#include "epsg/model/Area.h"

#include <gtest/gtest.h>

#include "epsg/model/Scope.h"

using namespace Domain::EPSG;

namespace {

Area northSea() {
    Area a;
    a.code = 1629;
    a.name = "North Sea";
    a.areaOfUse = "Offshore";
    a.southBoundLat = -90.0;
    a.northBoundLat = 62.5;
    // Small enough to be written with an exponent, so the describe test also fixes the number
    // format: -1E-6, next to -90 without decimals.
    a.westBoundLon = -0.000001;
    a.eastBoundLon = 10.25;
    a.polygonFileRef = "1629.gml";
    a.isoA2Code = "NO";
    a.isoA3Code = "NOR";
    a.isoNCode = "578";
    return a;
}

}  // namespace

TEST(AreaTest, DescribeWritesEveryFieldInOrder) {
    const Area a = northSea();
    std::vector<std::string> lines;
    a.describe(lines, 2);
    const std::vector<std::string> expected = {
        "2,Area,code,1629",
        "2,Area,name,North Sea",
        "2,Area,area of use,Offshore",
        "2,Area,area bound south lat,-90",
        "2,Area,area bound north lat,62.5",
        "2,Area,area bound west lon,-1E-6",
        "2,Area,area bound east lon,10.25",
        "2,Area,polygon file ref,1629.gml",
        "2,Area,ISO a2 code,NO",
        "2,Area,ISO a3 code,NOR",
        "2,Area,ISO n code,578",
    };
    EXPECT_EQ(lines, expected);
}

TEST(AreaTest, NewAreaIsEmptyAndHasNoReferences) {
    Area a;
    EXPECT_EQ(a.entityType(), EntityType::Area);
    EXPECT_EQ(a.typeName(), "Area");
    a.validate();
    EXPECT_FALSE(a.hasIntegrityErrors());
    std::vector<IntegrityError> list;
    a.collectIntegrityErrors(list, 0);
    // One entry is collected even though the area has no errors, so the list size alone does not
    // tell whether something is wrong.
    EXPECT_EQ(list.size(), 1u);
}

TEST(AreaTest, CopyFromCopiesAllElevenFields) {
    const Area src = northSea();
    Area dst;
    dst.copyFrom(src);
    // The descriptions list all eleven fields, so equal lines mean equal fields.
    std::vector<std::string> a, b;
    src.describe(a, 0);
    dst.describe(b, 0);
    EXPECT_EQ(a, b);

    Scope other;
    // A source of another entity type is refused with an exception.
    EXPECT_THROW(dst.copyFrom(other), std::bad_cast);
}
