/*
 * Exercises a prime meridian together with the unit its longitude is given in. The unit is held
 * twice, as a stored code and as a pointer linked afterwards, and the tests show which operations
 * depend on the pointer: describing, validating and collecting errors. Copying moves the stored
 * columns and leaves the pointer alone.
 */
#include "epsg/model/PrimeMeridian.h"

#include "epsg/model/Area.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Domain::EPSG::PrimeMeridian;

namespace {

// Sets the unit code but leaves the unit pointer unlinked, the state in which validation reports a
// missing UOM.
PrimeMeridian paris()
{
    PrimeMeridian pm;
    pm.code = 8903;
    pm.name = "Paris";
    pm.greenwichLongitude = 2.5969213;
    pm.uomCode = 9105;
    return pm;
}

Domain::EPSG::UOM grad()
{
    Domain::EPSG::UOM u;
    u.code = 9105;
    u.name = "grad";
    u.type = 1;
    u.targetUOMCode = 9101;
    u.factorB = 3.14159265358979;
    u.factorC = 200.0;
    return u;
}

TEST(PrimeMeridianTest, DescribeValidateAndReferences)
{
    PrimeMeridian pm = paris();
    EXPECT_EQ(pm.entityType(), Domain::EPSG::EntityType::PM);
    EXPECT_EQ(pm.typeName(), "Prime Meridian");
    std::vector<std::string> lines;
    pm.describe(lines, 2);
    EXPECT_EQ(lines, (std::vector<std::string>{"2,Prime Meridian,code,8903",
                                               "2,Prime Meridian,name,Paris",
                                               "2,Prime Meridian,longitude,2.5969213"}));
    pm.validate();
    EXPECT_EQ(pm.integrityErrors(), std::vector<std::string>{"UOM is missing"});

    Domain::EPSG::UOM unit = grad();
    // The meridian points at this local unit, which therefore has to outlive the calls below.
    pm.uom = &unit;
    // Without clearing, the earlier message could still be there and hide whether the second
    // validation passes.
    pm.clearIntegrityErrors();
    pm.validate();
    EXPECT_FALSE(pm.hasIntegrityErrors());
    lines.clear();
    pm.describe(lines, 0);
    // Linking the unit adds a fourth line; unlinked, the description above stopped after the
    // longitude.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "0,Prime Meridian,UOM,9105,grad");
    std::vector<Domain::EPSG::IntegrityError> found;
    pm.collectIntegrityErrors(found, 1);
    // Collecting yields an entry per visited entity, with or without errors: the meridian at the
    // given depth 1, then its unit one level deeper.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].summary.code, 9105);
    EXPECT_EQ(found[1].depth, 2);
    // Paris is 2 deg 20 min 14.025 sec east of Greenwich.
    EXPECT_NEAR(unit.toBase(pm.greenwichLongitude) * 57.29577951308232, 2.33722917, 1e-8);
}

TEST(PrimeMeridianTest, CopyTakesTheStoredColumnsOnly)
{
    const PrimeMeridian source = paris();
    Domain::EPSG::UOM unit = grad();
    PrimeMeridian copy;
    // Linked before the copy to prove that copyFrom keeps the target's own pointer, although the
    // source has none.
    copy.uom = &unit;
    copy.copyFrom(source);
    EXPECT_EQ(copy.code, 8903);
    EXPECT_EQ(copy.name, "Paris");
    EXPECT_EQ(copy.greenwichLongitude, 2.5969213);
    EXPECT_EQ(copy.uomCode, 9105);
    EXPECT_EQ(copy.uom, &unit);

    Domain::EPSG::Area area;
    // An entity of another type is refused with an exception rather than partly copied.
    EXPECT_THROW(copy.copyFrom(area), std::bad_cast);
}

}  // namespace
