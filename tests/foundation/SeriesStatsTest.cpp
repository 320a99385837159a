/*
 * These tests feed short series of numbers to the statistics types and compare count, extremes,
 * mean and sums with values worked out by hand. The single series skips the null value and, with
 * wrapping on, shifts later values by whole periods to lie near the one before. The XY type holds
 * one such series per axis and builds its extent and points from both.
 */
#include "foundation/SeriesStats.h"

#include <gtest/gtest.h>

namespace {

TEST(SeriesStats, EmptySeries)
{
    const Utils::SeriesStats s;
    EXPECT_FALSE(s.hasValues());
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.mean(), 0);
    EXPECT_EQ(s.minimum(), 0);
    EXPECT_EQ(s.maximum(), 0);
    EXPECT_FALSE(s.wrapEnabled);
}

// The sums are checked as fields because a wrong total could hide behind a rounded mean: 5 + 3 + 9
// = 17 and 25 + 9 + 81 = 115.
TEST(SeriesStats, CountsSumsAndSkipsTheNullValue)
{
    Utils::SeriesStats s;
    s.add(NULL_VALUE);
    EXPECT_FALSE(s.hasValues());
    for (const double v : {5.0, NULL_VALUE, 3.0, 9.0})
        s.add(v);
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(s.minimum(), 3);
    EXPECT_EQ(s.maximum(), 9);
    EXPECT_DOUBLE_EQ(s.mean(), 17.0 / 3);
    EXPECT_EQ(s.valueSum, 17);
    EXPECT_EQ(s.sumOfSquares, 115);

    s.add(-999999999.8);  // not the null value
    EXPECT_EQ(s.count(), 4);
    EXPECT_EQ(s.minimum(), -999999999.8);

    Utils::SeriesStats negative;
    negative.add(-4);
    negative.add(-2);
    EXPECT_EQ(negative.maximum(), -2);  // not the initial 0
}

TEST(SeriesStats, WrappedSeriesFollowsTheAngle)
{
    // After 350, a 10 is taken as 10 + 360 = 370, 20 away instead of 340. From 10 to 730 two
    // periods come off, giving 10 again.
    struct Case {
        double first;
        double second;
        double min;
        double max;
        double mean;
    };
    const Case cases[] = {
        {350, 10, 350, 370, 360},
        {10, 350, -10, 10, 0},
        {-30, 20, -30, 20, -5},  // the first value is taken unchanged
        {10, 730, 10, 10, 10},
    };
    for (const auto& c : cases) {
        Utils::SeriesStats s;
        s.wrapEnabled = true;
        s.wrapPeriod = 360;
        s.add(c.first);
        s.add(c.second);
        EXPECT_EQ(s.minimum(), c.min) << c.first << " then " << c.second;
        EXPECT_EQ(s.maximum(), c.max) << c.first << " then " << c.second;
        EXPECT_EQ(s.mean(), c.mean) << c.first << " then " << c.second;
    }

    Utils::SeriesStats s;
    s.wrapEnabled = true;
    s.wrapPeriod = 360;
    for (const double v : {350.0, 10.0, 30.0})  // 350, 370, 390
        s.add(v);
    EXPECT_EQ(s.maximum(), 390);
    EXPECT_EQ(s.previousValue, 390);

    s.clearValues();
    EXPECT_FALSE(s.hasValues());
    EXPECT_TRUE(s.wrapEnabled);
    EXPECT_EQ(s.wrapPeriod, 360);
    EXPECT_EQ(s.previousValue, 0);
    // clearValues keeps the wrap settings but drops the previous value, while reset drops both.
    s.add(10);  // a first value again: not unwrapped against the old 390
    EXPECT_EQ(s.maximum(), 10);

    s.reset();
    EXPECT_FALSE(s.wrapEnabled);
    EXPECT_EQ(s.wrapPeriod, 0);
}

TEST(XYSeriesStats, ExtentAndPoints)
{
    Utils::XYSeriesStats s;
    EXPECT_FALSE(s.hasValues());
    s.add(1, 5);
    s.addPoint({3, 2});
    EXPECT_TRUE(s.hasValues());
    // The extent is given as x minimum, x maximum, y minimum, y maximum.
    EXPECT_TRUE(s.extent().equals({1, 3, 2, 5}));
    EXPECT_EQ(s.minPoint().x, 1);
    EXPECT_EQ(s.minPoint().y, 2);
    EXPECT_EQ(s.maxPoint().x, 3);
    EXPECT_EQ(s.maxPoint().y, 5);
    EXPECT_EQ(s.meanPoint().x, 2);
    EXPECT_EQ(s.meanPoint().y, 3.5);
}

TEST(XYSeriesStats, NullCoordinatesAreSkippedOneByOne)
{
    Utils::XYSeriesStats s;
    s.add(NULL_VALUE, 7);
    EXPECT_FALSE(s.hasValues());  // only y has a value
    EXPECT_EQ(s.yStats.count(), 1);
    s.addPoint({4, NULL_VALUE});
    EXPECT_TRUE(s.hasValues());
    EXPECT_EQ(s.xStats.count(), 1);
    EXPECT_EQ(s.yStats.count(), 1);
    EXPECT_TRUE(s.extent().equals({4, 4, 7, 7}));

    s.reset();
    EXPECT_FALSE(s.hasValues());
    EXPECT_TRUE(s.extent().equals({}));
}

}  // namespace
