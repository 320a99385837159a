/*
 * Checks the defaults of an entity summary, its WGS 84 test and the short labels for kinds of
 * coordinate reference system.
 */
#include "epsg/model/EntitySummary.h"

#include <gtest/gtest.h>

using namespace Domain::EPSG;

TEST(EntitySummary, StartsEmpty)
{
    const EntitySummary s;
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.name, "");
    EXPECT_EQ(s.kindText, "");
    EXPECT_FALSE(s.deprecated);
    EXPECT_EQ(s.number, 0);
    EXPECT_EQ(s.integrityState, 0);
}

TEST(EntitySummary, WGS84TestUsesCodeAndName)
{
    EntitySummary s;
    s.code = 4326;
    EXPECT_TRUE(s.isWGS84());
    // With another code the name alone must decide, and it matches in lower case and with a
    // suffix.
    s.code = 100001;
    s.name = "wgs84 (2)";
    EXPECT_TRUE(s.isWGS84());
    s.name = "ED50";
    EXPECT_FALSE(s.isWGS84());
}

TEST(EntitySummary, CrsKindLabels)
{
    struct Case {
        const char* kind;
        const char* label;
    };
    // Known kinds match in either case. Unknown ones come back unchanged, and a leading space is
    // enough to prevent a match.
    const Case cases[] = {
        {"projected", "proj"},   {"Geographic 2D", "2D"}, {"geographic 3D", "3D"},
        {"GEOCENTRIC", "geoc"},  {"vertical", "vert"},    {"compound", "comp"},
        {"engineering", "eng"},  {"image", "image"},      {"Derived", "Derived"},
        {"", ""},                {" projected", " projected"},
    };
    for (const auto& c : cases) {
        EntitySummary s;
        s.kindText = c.kind;
        EXPECT_EQ(crsKindLabel(s), c.label) << c.kind;
    }
}
