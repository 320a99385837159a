/*
 * Checks how the usage rows link an object, named by table and code, to its extent and scope. The
 * usage DAO returns an existing usage as a pointer to its own object, or a new owned one that
 * reaches the table when it is passed to store. The extent and scope DAOs find their rows through
 * the usages, and referencesOfUsage is compared with their separate reads. Each test opens the
 * fixture database anew and relies on its codes.
 */
#include "epsgdb/Usage_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/Scope_EPSG_DAO.h"
#include "epsg/model/Extent.h"
#include "epsg/model/Scope.h"
#include "epsg/model/Usage.h"

#include <gtest/gtest.h>

#include <string>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

TEST(Usage_EPSG_DAO, UsageOfAnObjectIsItsLowestUsage)
{
    auto db = fixtureDB();
    StoredEntity<Usage> usage = db->usageDAO().crsUsage(4230);
    ASSERT_TRUE(usage);
    // owned is empty because the DAO keeps this object; a fetch by code gives the same address.
    EXPECT_FALSE(usage.owned);
    EXPECT_EQ(usage->code, 200);
    EXPECT_EQ(usage->extentCode, 1262);
    EXPECT_EQ(usage.entity, db->usageDAO().getByCode(200));
    EXPECT_EQ(db->usageDAO().datumUsage(6230)->code, 300);
    EXPECT_EQ(db->usageDAO().operationUsage(1133)->code, 400);
}

TEST(Usage_EPSG_DAO, ObjectWithoutUsageGetsANewOneToStore)
{
    auto db = fixtureDB();
    StoredEntity<Usage> usage = db->usageDAO().crsUsage(32631 + 1);
    ASSERT_TRUE(usage);
    ASSERT_TRUE(usage.owned);
    EXPECT_EQ(usage->code, 49000);
    EXPECT_EQ(usage->objectTableName, "epsg_coordinatereferencesystem");
    EXPECT_EQ(usage->objectCode, 32632);
    EXPECT_EQ(usage->extentCode, 0);
    EXPECT_EQ(usage->scopeCode, 0);
    // Code 49000 is handed out before a row exists; the usage is stored further down, once its
    // extent and scope are set.
    EXPECT_EQ(rowCount(*db, "epsg_usage", "usage_code = 49000"), 0);

    usage->extentCode = 2060;
    usage->scopeCode = 1024;
    // Ownership passes to the DAO here, and later lookups return the object it stored rather than
    // another new usage.
    StoredEntity<Usage> stored = db->usageDAO().store(std::move(usage.owned));
    ASSERT_TRUE(stored);
    EXPECT_EQ(db->usageDAO().crsUsage(32632).entity, stored.entity);
    Extent* extent = db->extentDAO().extentOfUsage("epsg_coordinatereferencesystem", 32632);
    ASSERT_NE(extent, nullptr);
    EXPECT_EQ(extent->code, 2060);
}

TEST(Extent_EPSG_DAO, ExtentAndScopeOfUsage)
{
    auto db = fixtureDB();
    Extent* extent = db->extentDAO().extentOfUsage("epsg_coordinatereferencesystem", 4230);
    ASSERT_NE(extent, nullptr);
    EXPECT_EQ(extent->code, 1262);
    EXPECT_EQ(extent, db->extentDAO().getByCode(1262));
    Scope* scope = db->scopeDAO().scopeOfUsage("epsg_coordinatereferencesystem", 4230);
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->scope, "Not known.");
    EXPECT_EQ(scope, db->scopeDAO().scopeOfUsage("epsg_coordinatereferencesystem", 4230));

    // Another table's object of the same code, or none at all.
    EXPECT_EQ(db->extentDAO().extentOfUsage("epsg_datum", 4230), nullptr);
    EXPECT_EQ(db->scopeDAO().scopeOfUsage("epsg_coordinatereferencesystem", 5000), nullptr);
    // The table name is a value, never SQL.
    EXPECT_EQ(db->extentDAO().extentOfUsage("x' or '1'='1", 4230), nullptr);
}

// Both in one statement: the same extent and scope as the separate reads,
// including the fall-back past usages whose extent or scope row is missing.
TEST(Extent_EPSG_DAO, ReferencesOfUsageAgreeWithTheSeparateReads)
{
    auto db = fixtureDB();
    // Usage 150 comes before the fixture's 200 for CRS 4230, but its extent 99999 and scope 99998
    // have no rows, so both lookups go on to 200. Usage 160 has an extent row, 2060, and no scope
    // row.
    db->connection().executeStatement("insert into epsg_usage values "
                                      "(150, 'epsg_coordinatereferencesystem', 4230, 99999, 99998), "
                                      "(160, 'epsg_coordinatereferencesystem', 32632, 2060, 99998)");
    struct Case {
        const char* table;
        std::int32_t code;
        // Stated apart from the comparison with the separate reads, which would also hold if both
        // ways wrongly gave null.
        bool hasExtent;
        bool hasScope;
    };
    const Case cases[] = {
        {"epsg_coordinatereferencesystem", 4230, true, true},    // past usage 150
        {"epsg_coordinatereferencesystem", 32632, true, false},  // extent, no scope row
        {"epsg_datum", 6230, true, true},
        {"epsg_coordoperation", 1133, true, true},
        {"epsg_datum", 4230, false, false},
        {"x' or '1'='1", 4230, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.code));
        const UsageReferences both = db->extentDAO().referencesOfUsage(c.table, c.code, db->scopeDAO());
        EXPECT_EQ(both.extent != nullptr, c.hasExtent);
        EXPECT_EQ(both.scope != nullptr, c.hasScope);
        EXPECT_EQ(both.extent, db->extentDAO().extentOfUsage(c.table, c.code));
        EXPECT_EQ(both.scope, db->scopeDAO().scopeOfUsage(c.table, c.code));
    }
    EXPECT_EQ(db->extentDAO().referencesOfUsage("epsg_coordinatereferencesystem", 4230, db->scopeDAO()).extent->code,
              1262);
}

}  // namespace
