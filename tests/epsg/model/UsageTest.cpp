/*
 * Checks a usage record, which ties an object in a named table to an extent and a scope by their
 * codes. It has no name of its own; describing lists its five columns, and a copy has to describe
 * itself identically.
 */
#include "epsg/model/Usage.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(UsageTest, NoNameDescribeAndCopy) {
    Usage u;
    EXPECT_EQ(u.entityType(), EntityType::Usage);
    u.code = 7;
    u.objectTableName = "epsg_datum";
    u.objectCode = 6326;
    u.extentCode = 1262;
    u.scopeCode = 1027;
    // Setting a name is accepted but has no effect, so code handling entities in general can call
    // it here too.
    u.setName("anything");
    EXPECT_EQ(u.getName(), "");

    std::vector<std::string> lines;
    u.describe(lines, 0);
    const std::vector<std::string> expected = {
        "0,Usage,usage code,7",
        "0,Usage,object table name,epsg_datum",
        "0,Usage,object code,6326",
        "0,Usage,extent code,1262",
        "0,Usage,scope code,1027",
    };
    EXPECT_EQ(lines, expected);

    Usage copy;
    copy.copyFrom(u);
    std::vector<std::string> copied;
    copy.describe(copied, 0);
    EXPECT_EQ(copied, expected);
    // Validation passes with the bare codes; no linked extent or scope is required.
    copy.validate();
    EXPECT_FALSE(copy.hasIntegrityErrors());
}
