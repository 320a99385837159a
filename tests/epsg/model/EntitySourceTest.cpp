/*
 * Checks that an EntitySource holds a label or a code with a database pointer, and that copying
 * carries over whatever the source has.
 */
#include "epsg/model/EntitySource.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(EntitySource, ConstructorsAndAssignment)
{
    const EntitySource labelled("CRS extent");
    EXPECT_EQ(labelled.code, 0);
    EXPECT_EQ(labelled.db, nullptr);
    EXPECT_EQ(labelled.label(), "CRS extent");

    // Any non-null value will do, since only pointer equality is tested.
    auto* db = reinterpret_cast<EPSG_DB*>(0x1000);  // never dereferenced
    const EntitySource byCode(4326, db);
    EXPECT_EQ(byCode.code, 4326);
    EXPECT_EQ(byCode.db, db);
    EXPECT_EQ(byCode.label(), "");

    // Assignment copies all three fields: the label is lost.
    EntitySource field("CRS base crs");
    field = byCode;
    EXPECT_EQ(field.code, 4326);
    EXPECT_EQ(field.db, db);
    EXPECT_EQ(field.label(), "");

    EntitySource copy = labelled;
    EXPECT_EQ(copy.label(), "CRS extent");
}
