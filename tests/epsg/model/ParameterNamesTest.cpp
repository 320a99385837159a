/*
 * Checks the lookup from EPSG parameter code to name from two sides: a count over a wide code
 * range shows rows gained or lost, and literal spot values pin the exact spelling.
 */
#include "epsg/model/ParameterNames.h"

#include <gtest/gtest.h>

using Domain::EPSG::parameterName;

TEST(ParameterNames, TableHas85RowsAmongTheCodes)
{
    int count = 0;
    // Starting below zero makes the scan also prove that negative and unknown codes return an
    // empty name instead of failing.
    for (int code = -10; code < 10000; ++code) {
        if (!parameterName(code).empty()) ++count;
    }
    EXPECT_EQ(count, 85);
}

TEST(ParameterNames, SpotValues)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {1040, "Rate of change of X-axis translation"},
        {1047, "Parameter reference epoch"},
        {8604, "Geoid undulation"},
        {8611, "scale factor difference"},
        {8623, "A0"},
        {8639, "B0"},
        {8653, "Bu0v4"},
        {8657, "latitude difference file"},
        {8658, "longitude difference  file"},  // two blanks
        {8696, "Scaling factor for coord differences"},
        {8726, "Bu2v0"},
        {8741, "Bin node increment on I-axis"},
        {8742, "Bin node increment on J-axis"},
        {8813, "Azimuth of initial line"},
        {8815, "Scale factor on initial line"},
        {8833, "Longitude of origin"},
        {8603, ""},
        {0, ""},
        {-1, ""},
        {1039, ""},
        {8834, ""},
    };
    // Names are compared as stored, so the doubled blank of 8658 and the lower-case initial of
    // 8611 must survive any tidying of the table.
    for (const auto& c : cases) EXPECT_EQ(parameterName(c.code), c.name) << c.code;
}
