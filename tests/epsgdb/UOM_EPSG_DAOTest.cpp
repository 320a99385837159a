/*
 * Checks that units fetched from the fixture database point to their target unit and convert with
 * it, and that a unit whose target has no row can still be stored.
 */
#include "epsgdb/UOM_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

TEST(UOM_EPSG_DAO, UnitsResolveTheirTargetUnit)
{
    auto db = fixtureDB();
    UOM_EPSG_DAO& units = db->uomDAO();
    UOM* metre = units.getByCode(9001);
    ASSERT_NE(metre, nullptr);
    // Comparing pointers shows that the DAO hands out one object for a code: the metre is its own
    // target and the foot's target.
    EXPECT_EQ(metre->targetUOM, metre);
    UOM* foot = units.getByCode(9002);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->targetUOM, metre);
    EXPECT_DOUBLE_EQ(foot->toBase(1000), 304.8);
    UOM* degree = units.getByCode(9102);
    ASSERT_NE(degree, nullptr);
    ASSERT_NE(degree->targetUOM, nullptr);
    EXPECT_EQ(degree->targetUOM->name, "radian");
    EXPECT_NEAR(degree->toBase(180), M_PI, 1e-12);
}

TEST(UOM_EPSG_DAO, MissingTargetLeavesNone)
{
    auto db = fixtureDB();
    auto unit = std::make_unique<UOM>();
    unit->name = "link";
    unit->type = static_cast<int>(UOMType::Length);
    // No unit has code 9098, so the store succeeds with a null targetUOM.
    unit->targetUOMCode = 9098;
    unit->factorB = 0.201168;
    unit->factorC = 1;
    StoredEntity<UOM> stored = db->uomDAO().storeNew(std::move(unit));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->code, 45000);
    EXPECT_EQ(stored->targetUOM, nullptr);
}

}  // namespace
