/*
 * Pins the defaults and value behaviour of the plain structs passed between parts of the program.
 * Summaries start out empty, a bin grid starts with usable non-zero sizes and compares by all its
 * values, and copies own their nested lists.
 */
#include "epsg/model/SharedDomainTypes.h"

#include <gtest/gtest.h>

using namespace Domain;

TEST(SharedDomainTypes, SummariesStartEmpty)
{
    const ProjectionSummary p;
    // The two read flags start false, so a summary nobody has filled can be told from one whose
    // values happen to be zero.
    EXPECT_FALSE(p.geographicRead);
    EXPECT_FALSE(p.projectionRead);
    EXPECT_EQ(p.crs.code, 0);
    EXPECT_EQ(p.crs.name, "");
    EXPECT_EQ(p.spheroid.semiMajorAxis, 0.0);
    EXPECT_EQ(p.spheroid.inverseFlattening, 0.0);
    EXPECT_EQ(p.primeMeridian.longitude, 0.0);
    EXPECT_EQ(p.toWgs84.dX, 0.0);
    EXPECT_EQ(p.toWgs84.dS, 0.0);
    EXPECT_TRUE(p.parameters.empty());
    // Starts at 1 where the other numbers start at 0, since a factor of 0 would wipe out whatever
    // it multiplies.
    EXPECT_EQ(p.gridUnitFactor, 1.0);

    const ParmSummary parm;
    EXPECT_EQ(parm.parameter.code, 0);
    EXPECT_EQ(parm.value, "");
    EXPECT_EQ(parm.unitCode, 0);

    // Checks that both arrays of 15 are zeroed by default initialization; the loop would otherwise
    // read indeterminate values.
    const PolynomialCoefficients c;
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(c.A[i], 0.0);
        EXPECT_EQ(c.B[i], 0.0);
    }
}

TEST(SharedDomainTypes, BinGridDefaultsAndEquality)
{
    const BinGridDefinition d;
    EXPECT_EQ(d.originI, 1.0);
    EXPECT_EQ(d.originJ, 1.0);
    EXPECT_EQ(d.originEasting, 0.0);
    EXPECT_EQ(d.originNorthing, 0.0);
    EXPECT_EQ(d.scaleFactor, 1.0);
    EXPECT_EQ(d.binWidthI, 10.0);
    EXPECT_EQ(d.binWidthJ, 10.0);
    EXPECT_EQ(d.bearingJ, 0.0);
    EXPECT_EQ(d.nodeIncrementI, 1.0);
    EXPECT_EQ(d.nodeIncrementJ, 1.0);

    EXPECT_TRUE(d == BinGridDefinition{});
    EXPECT_FALSE(d != BinGridDefinition{});
    // Each of the ten values takes part in the comparison.
    double BinGridDefinition::*const fields[] = {
        &BinGridDefinition::originI,        &BinGridDefinition::originJ,
        &BinGridDefinition::originEasting,  &BinGridDefinition::originNorthing,
        &BinGridDefinition::scaleFactor,    &BinGridDefinition::binWidthI,
        &BinGridDefinition::binWidthJ,      &BinGridDefinition::bearingJ,
        &BinGridDefinition::nodeIncrementI, &BinGridDefinition::nodeIncrementJ};
    for (auto field : fields) {
        // A fresh object per round keeps the change to one field, so an inequality can come from
        // that field alone.
        BinGridDefinition other;
        other.*field += 2.5;
        EXPECT_TRUE(d != other);
        EXPECT_FALSE(d == other);
    }
    // Covers the operator through the assertion macro as well, with a realistic width of 12.5
    // against the default 10.
    BinGridDefinition wide;
    wide.binWidthI = 12.5;
    EXPECT_NE(d, wide);
}

TEST(SharedDomainTypes, CopiesAreDeep)
{
    TransformationSummary t;
    t.operation = {1613, "ED50 to WGS 84 (24)"};
    t.method = {9603, "Geocentric translations (geog2D domain)"};
    t.parameters.push_back({{8605, "X-axis translation"}, "-90.365", 9001});
    TransformationSummary copy = t;
    // Changed after the copy was taken; a shared parameter list would show "0" in the copy too.
    t.parameters[0].value = "0";
    EXPECT_EQ(copy.parameters.size(), 1u);
    EXPECT_EQ(copy.parameters[0].value, "-90.365");
    EXPECT_EQ(copy.parameters[0].parameter.code, 8605);
}
