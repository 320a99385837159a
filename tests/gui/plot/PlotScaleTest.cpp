/*
 * Works through the arithmetic that divides a scale of a given pixel length into equal blocks,
 * with a label value for each and shorter partial blocks at the ends, and compares it with results
 * worked out by hand. A calculateScale call takes the length, the start and end of the range and
 * the number of blocks wanted. The last test turns to the status texts and the table of plot
 * names.
 */
#include "gui/plot/PlotScale.h"
#include "gui/plot/PlotImageDefinitions.h"

#include <gtest/gtest.h>

using Gui::calculateScale;

TEST(PlotScaleTest, WholeGridRange)
{
    const Gui::ScaleCalculatorResult r = calculateScale({500.0, 0.0, 1000.0, 10});
    EXPECT_DOUBLE_EQ(r.divisionLength, 50.0);
    EXPECT_EQ(r.startPartialLength, 0.0);
    EXPECT_EQ(r.endPartialLength, 0.0);
    ASSERT_EQ(r.labels.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_DOUBLE_EQ(r.labels[i], 50.0 + 100.0 * i);
}

TEST(PlotScaleTest, PartialBlocksAtBothEnds)
{
    const Gui::ScaleCalculatorResult r = calculateScale({500.0, 5.0, 995.0, 10});
    // lo 10, hi 990, step 98; partials 5 / 98 of a 50-pixel division.
    EXPECT_DOUBLE_EQ(r.startPartialLength, 5.0 / 98.0 * 50.0);
    EXPECT_DOUBLE_EQ(r.endPartialLength, 5.0 / 98.0 * 50.0);
    // The partials are sized against 500 / 10 = 50 pixels, about 2.55 each, and the whole blocks
    // share the rest: (500 - 5.10) / 10 = 49.49.
    EXPECT_NEAR(r.startPartialLength + r.endPartialLength + 10.0 * r.divisionLength, 500.0, 1e-9);
    ASSERT_EQ(r.labels.size(), 10u);
    EXPECT_DOUBLE_EQ(r.labels[0], 60.0);   // 10 + 49 on the 10 grid
    EXPECT_DOUBLE_EQ(r.labels[9], 940.0);  // 10 + 9 * 98 + 49 = 941
    EXPECT_DOUBLE_EQ(r.startPartialLabel, -40.0);  // nearest to 10 - 49
    EXPECT_DOUBLE_EQ(r.endPartialLabel, 1040.0);
}

TEST(PlotScaleTest, CountOneZeroAndFineRanges)
{
    Gui::ScaleCalculatorResult r = calculateScale({300.0, 17.0, 99999.0, 1});
    EXPECT_DOUBLE_EQ(r.divisionLength, 300.0);
    ASSERT_EQ(r.labels.size(), 1u);
    // When one block is asked for, its label is the start of the range; when the count is reduced
    // to one, as below, it is the middle: 0.4 for 0 to 0.8.
    EXPECT_DOUBLE_EQ(r.labels[0], 17.0);
    EXPECT_EQ(r.startPartialLength, 0.0);

    for (const int n : {0, -3}) {
        r = calculateScale({300.0, 0.0, 1000.0, n});
        EXPECT_TRUE(r.labels.empty());
        EXPECT_EQ(r.divisionLength, 0.0);
    }

    // The count drops to 1 and the grid becomes 0.1 with one decimal.
    r = calculateScale({300.0, 0.0, 0.8, 10});
    EXPECT_DOUBLE_EQ(r.divisionLength, 300.0);
    ASSERT_EQ(r.labels.size(), 1u);
    EXPECT_DOUBLE_EQ(r.labels[0], 0.4);
}

TEST(StatusTextTest, MeasurementOnlyWithADifference)
{
    Gui::StatusText t;
    EXPECT_FALSE(t.hasMeasurement());
    t.distance = "Dist: 12.0";
    t.azimuth = "Az: 090";
    EXPECT_FALSE(t.hasMeasurement());
    t.deltaNorthing = "dN: 3.0";
    EXPECT_TRUE(t.hasMeasurement());
    t.easting = "E: 1.0";
    t.clear();
    EXPECT_FALSE(t.hasMeasurement());
    EXPECT_TRUE(t.easting.empty());
    EXPECT_TRUE(t.distance.empty());
    EXPECT_EQ(Gui::PlotNames::ALL.size(), 56u);
    EXPECT_STREQ(Gui::PlotNames::ALL[25], "Labels");
    // The same text stands at two indexes, so a name alone does not identify an entry.
    EXPECT_STREQ(Gui::PlotNames::ALL[46], "Labels");
}
