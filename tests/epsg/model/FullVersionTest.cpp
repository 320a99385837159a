#include "epsg/model/FullVersion.h"

#include <gtest/gtest.h>

using Domain::EPSG::FullVersion;

TEST(FullVersion, Parsing)
{
    struct Case {
        const char* text;
        int major, minor, patch;
    };
    const Case cases[] = {
        {"12.047", 12, 47, 0},
        {"9.8.15", 9, 8, 15},
        {"1.0", 1, 0, 0},
        {"", 0, 0, 0},
        {"no digits", 0, 0, 0},
        {"9.8.15 (2019)", 9, 8, 15},       // a fourth number is ignored
        {"v10.076", 10, 76, 0},
        {"EPSG 12.047", 12, 47, 0},
        {"[8] 9-1", 8, 9, 1},
        {"2147483648.1", 0, 1, 0},          // does not fit 32 bits
        {"2147483647.1", 2147483647, 1, 0},
        {"00000000002147483647", 2147483647, 0, 0},  // leading zeros do not count
        {"99999999999999999999999.5.6", 0, 5, 6},
    };
    for (const auto& c : cases) {
        const FullVersion v(c.text);
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
        EXPECT_EQ(v.patch, c.patch) << c.text;
        EXPECT_EQ(v.text, c.text);
    }
}

TEST(FullVersion, Ordering)
{
    const FullVersion v9_8_15("9.8.15"), v10_076("10.076"), v10_1("10.1"), v10_10("10.10");
    EXPECT_TRUE(v9_8_15 < v10_076);
    EXPECT_TRUE(v10_076 > v9_8_15);
    EXPECT_FALSE(v10_076 < v9_8_15);
    EXPECT_TRUE(v10_1 < v10_10);
    EXPECT_TRUE(v10_1 == FullVersion("10.001"));
    EXPECT_TRUE(FullVersion("12.047") == FullVersion("12.47"));

    const FullVersion v12("12.047");
    EXPECT_TRUE(v12 >= v12);
    EXPECT_FALSE(v12 > v12);
    EXPECT_TRUE(v12 <= v12);
    EXPECT_FALSE(v12 < v12);

    EXPECT_TRUE(FullVersion("9.8") <= FullVersion("9.8.0"));
    EXPECT_TRUE(FullVersion("9.8") == FullVersion("9.8.0"));
    EXPECT_TRUE(FullVersion("9.8") < FullVersion("9.8.1"));
    EXPECT_TRUE(FullVersion("") < FullVersion("0.0.1"));
    EXPECT_TRUE(FullVersion("9.9.0") > FullVersion("9.8.99"));
    EXPECT_FALSE(FullVersion("9.9.0") <= FullVersion("9.8.99"));
    EXPECT_TRUE(FullVersion("9.9.0") >= FullVersion("9.8.99"));
}

// The value checker's rule: a recorded value holds up to the file's version.
TEST(FullVersion, CheckerComparisons)
{
    const FullVersion file("9.8.15"), current("12.047"), lastChange("10.076");
    EXPECT_FALSE(file >= current);
    EXPECT_FALSE(file > lastChange);
    EXPECT_TRUE(FullVersion("9.5") <= file);
    EXPECT_FALSE(FullVersion("10.001") <= file);
}
