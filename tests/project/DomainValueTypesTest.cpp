/*
 * Pins the default values, comparisons and display texts of the project's small value types, along
 * with the lookups that turn codes into names, including codes outside their ranges.
 */
#include "project/DomainValueTypes.h"

#include <gtest/gtest.h>

namespace {

// Any code other than 0 counts as true, negative ones included.
TEST(DomainValueTypes, ToBool)
{
    for (std::int32_t code : {-1, 0, 1, 2, 3})
        EXPECT_EQ(Domain::toBool(code), code != 0) << code;
}

TEST(DomainValueTypes, BinGridDefinitionDefaultsAndEquality)
{
    const Domain::BinGridDefinitionEx a;
    EXPECT_EQ(a.methodCode, 9666);
    EXPECT_EQ(a.maxI, 100.0);
    EXPECT_EQ(a.maxJ, 100.0);
    EXPECT_EQ(a.originI, 1.0);
    EXPECT_EQ(a.binWidthI, 10.0);

    // Each changed object differs from the default in a single field, so the comparison has to
    // cover that field to tell them apart.
    Domain::BinGridDefinitionEx b;
    EXPECT_EQ(a, b);
    b.maxJ = 101.0;
    EXPECT_NE(a, b);
    Domain::BinGridDefinitionEx c;
    c.binWidthI = 12.5;
    EXPECT_NE(a, c);
}

TEST(DomainValueTypes, Texts)
{
    EXPECT_EQ(Domain::navigationSystemName(0), "SPECTRA/ORCA");
    EXPECT_EQ(Domain::navigationSystemName(11), "Q-SEABED OBS RECEIVER");
    EXPECT_EQ(Domain::navigationSystemName(22), "QINSY ROV");
    // Codes just outside 0 to 22 give an empty text instead of an error, and so does perimeter
    // kind 7 below.
    EXPECT_EQ(Domain::navigationSystemName(23), "");
    EXPECT_EQ(Domain::navigationSystemName(-1), "");

    EXPECT_EQ(Domain::surveyPerimeterKindName(0), "None");
    EXPECT_EQ(Domain::surveyPerimeterKindName(3), "Full Fold Coverage");
    EXPECT_EQ(Domain::surveyPerimeterKindName(6), "Merged Survey Outline");
    EXPECT_EQ(Domain::surveyPerimeterKindName(7), "");

    Domain::BinGridDefinitionEx definition;
    EXPECT_EQ(Domain::binGridMethodText(definition), "I = J + 90\u00B0");
    definition.methodCode = 1049;
    EXPECT_EQ(Domain::binGridMethodText(definition), "I = J - 90\u00B0");
    definition.methodCode = 9667;
    EXPECT_EQ(Domain::binGridMethodText(definition), "");
}

TEST(DomainValueTypes, Defaults)
{
    const Domain::PlotBookmark bookmark;
    EXPECT_TRUE(bookmark.trueScale);
    EXPECT_EQ(bookmark.orientation, 0);
    EXPECT_TRUE(bookmark.view.equals(App::MapExtent()));

    const Domain::SurveyPerimeter perimeter;
    EXPECT_TRUE(perimeter.import);
    // Kind 0 is the one that surveyPerimeterKindName shows as "None".
    EXPECT_EQ(perimeter.kind, 0);
    EXPECT_TRUE(perimeter.nodes.empty());
}

// Code and name must belong together: letter case is ignored, but 38 with the name for 37 fails,
// as does the shortened name "air gun".
TEST(DomainValueTypes, SeismicSourceCodes)
{
    EXPECT_TRUE(Domain::isSeismicSourceCode(37, "Air Gun Source"));
    EXPECT_TRUE(Domain::isSeismicSourceCode(38, "SPARKER SOURCE"));
    EXPECT_TRUE(Domain::isSeismicSourceCode(39, "boomer source"));
    EXPECT_FALSE(Domain::isSeismicSourceCode(38, "air gun source"));
    EXPECT_FALSE(Domain::isSeismicSourceCode(37, "air gun"));
    EXPECT_FALSE(Domain::isSeismicSourceCode(40, "boomer source"));
}

}  // namespace
