/*
 * Exercises the functions that classify bare EPSG codes: whether a number lies in the ranges
 * treated as EPSG's own, whether a CRS is WGS 84 by code or by name, whether an operation
 * parameter is a latitude or longitude, and which unit it has by default. The functions keep no
 * state, so the tests are tables of inputs and answers, chosen mostly around the edges of ranges
 * and lists.
 */
#include "epsg/model/EPSGCodes.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Domain::EPSG;

// Codes below 33000 count, negative ones included, with 0 as the exception. A second range runs
// from 60000001 to 69999999, with both round numbers beside it excluded.
TEST(EPSGCodes, CodeRangeBoundaries)
{
    struct Case {
        int code;
        bool epsg;
    };
    const Case cases[] = {
        {0, false},        {1, true},         {4326, true},      {32999, true},
        {33000, false},    {100001, false},   {60000000, false}, {60000001, true},
        {69999999, true},  {70000000, false}, {-1, true},        {INT_MIN, true},
        {INT_MAX, false},
    };
    for (const auto& c : cases) EXPECT_EQ(isEPSGCode(c.code), c.epsg) << c.code;
}

TEST(EPSGCodes, WGS84ByCode)
{
    // The name is empty here, so the code alone has to give the answer. The second loop passes a
    // name that is not WGS 84 for the same reason.
    for (int code : {4326, 8888, 9053, 9054, 9055, 9056, 9057, 9755, 4979, 7657, 7659, 7661,
                     7663, 7665, 7816, 9754}) {
        EXPECT_TRUE(isWGS84(code, "")) << code;
    }
    for (int code : {0, 4258, 4978, 9052, 9058, 7658, 32631}) {
        EXPECT_FALSE(isWGS84(code, "ETRS89")) << code;
    }
}

TEST(EPSGCodes, WGS84ByName)
{
    struct Case {
        const char* name;
        bool wgs84;
    };
    // Code 0 is in no list, which leaves the decision to the name. Case is ignored, and a blank,
    // dash, underscore, slash, backslash or nothing may stand before 84. One digit in parentheses
    // may follow after a blank, so "WGS 84 (0)" passes while "(10)" and "84(1)" fail.
    const Case cases[] = {
        {"WGS 84", true},       {"wgs 84", true},       {"WGS84", true},
        {"WGS-84", true},       {"wgs_84", true},       {"WGS/84", true},
        {"WGS\\84", true},      {"WGS84 (9)", true},    {"WGS 84 (0)", true},
        {" WGS 84", false},     {"WGS 84 ", false},     {"WGS 84 (10)", false},
        {"WGS 84(1)", false},   {"WGS 84 (x)", false},  {"WGS 84 / UTM zone 31N", false},
        {"WGS 72", false},      {"", false},            {"WGS 84 (1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWGS84(0, c.name), c.wgs84) << c.name;
}

TEST(EPSGCodes, LatitudeAndLongitudeParameters)
{
    for (int code : {8601, 8801, 8811, 8818, 8821, 8823, 8824, 8828}) {
        EXPECT_TRUE(isLatitudeParameterCode(code)) << code;
        EXPECT_FALSE(isLongitudeParameterCode(code)) << code;
    }
    for (int code : {8602, 8802, 8812, 8822, 8829, 8830}) {
        EXPECT_TRUE(isLongitudeParameterCode(code)) << code;
        EXPECT_FALSE(isLatitudeParameterCode(code)) << code;
    }
    for (int code : {0, 8603, 8805, 8813, 8832, 8833}) {
        EXPECT_FALSE(isLatitudeParameterCode(code)) << code;
        EXPECT_FALSE(isLongitudeParameterCode(code)) << code;
    }
}

// A result of 0 means that the parameter has no default unit. Neighbouring codes can differ, as
// 8653 gives 9203 and 8654 gives 9001, so an edit to one range needs its borders checked.
TEST(EPSGCodes, DefaultParameterUnits)
{
    struct Case {
        int parameter;
        int unit;
    };
    const Case cases[] = {
        {1026, 9203}, {1035, 9203}, {8623, 9203}, {8653, 9203}, {8639, 9203},
        {1025, 0},    {1036, 0},    {8622, 0},    {8654, 9001},
        {8601, 9108}, {8602, 9108}, {8801, 9108}, {8802, 9108}, {8818, 9108},
        {8821, 9108}, {8824, 9108}, {8828, 9108}, {8830, 9108},
        {8603, 9001}, {8607, 9001}, {8655, 9001}, {8735, 9001}, {8739, 9001},
        {8806, 9001}, {8807, 9001}, {8816, 9001}, {8827, 9001},
        {8608, 9104}, {8610, 9104}, {8614, 9104}, {8616, 9104},
        {8611, 9202},
        {8612, 9201}, {8663, 9201}, {8737, 9201}, {8805, 9201}, {8815, 9201}, {8819, 9201},
        {8733, 1024}, {8734, 1024}, {8741, 1024}, {8742, 1024},
        {8740, 9102},
        {8813, 9107}, {8814, 9107},
        {0, 0},       {-1, 0},      {8617, 0},    {8832, 0},    {8833, 0},    {8825, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(parameterUnitCode(c.parameter), c.unit) << c.parameter;
}
