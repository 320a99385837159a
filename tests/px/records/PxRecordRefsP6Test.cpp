/*
 * Checks how the P6 registration functions resolve references and give variant fields their data
 * types. Each test fills record structs by hand, passes them to a registration function together
 * with a reference registry and a variant registry, then compares the messages these collected.
 * The second test keeps one pair of registries throughout, so what its earlier steps define and
 * register decides the later results.
 */
#include "px/header/Px11EntitiesP6.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include "RegistryMessages.h"

#include <gtest/gtest.h>

using namespace Domain;
using namespace Domain::Px11;
using PxTest::Messages;
using PxTest::take;
using PxTest::text;

TEST(PxRecordRefsP6Test, FileContentsAttributeUnits)
{
    PxRecordsRefData refs(6);
    PxRecordsVariantData variants;
    P6_FileContentsAttribute a;
    a.uniqueAttributeNumber = 1;
    a.attributeName = attributeTypeName(1);
    a.attributeValue = text("Survey A");
    std::vector<P6_FileContentsAttribute> blankUnit{a};
    registerRefs_H6020(blankUnit, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    EXPECT_EQ(blankUnit[0].attributeValue.getDataType(), DT_TEXT);

    // The vectors hold copies, so the type given to blankUnit[0] does not reach a, and this case
    // starts with an untyped value.
    a.attributeUnits = 9;
    std::vector<P6_FileContentsAttribute> undefinedUnit{a};
    registerRefs_H6020(undefinedUnit, refs, variants);
    // The comparison is exact: the one undefined unit is reported twice, and merging duplicates
    // would fail here.
    EXPECT_EQ(take(refs), (Messages{"Reference UNITREF value 9 is not defined", "Reference UNITREF value 9 is not defined"}));
    EXPECT_EQ(take(variants), Messages{"Cannot find data type for UNITREF 9"});
}

TEST(PxRecordRefsP6Test, BinNodesAndPerimeterPositions)
{
    PxRecordsRefData refs(6);
    PxRecordsVariantData variants;
    refs.defineRef(CRSREF, 1, true);
    variants.setCRSDimensions(1, 2);
    variants.setCoordinateDataType(1, 1, DT_FLOAT);
    variants.setCoordinateDataType(1, 2, DT_FLOAT);
    P6_BinNodePositionRecordTypeDefinitions type;
    type.recordTypeNumber = 1;
    // Only CRS A is set, so the blank CRS B gives the single message below.
    type.crsANumber = 1;
    std::vector<P6_BinNodePositionRecordTypeDefinitions> types{type};
    registerRefs_H6100(types, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference CRSREF is blank"});

    std::vector<P6_BinNodePositionRecord> nodes(2);
    for (auto& n : nodes) {
        n.recordTypeNumber = 1;
        n.crsACoordinate1 = text("10.5");
        n.crsACoordinate2 = text("20.5");
    }
    // Only the second node has a CRS B coordinate, though type 1 names no CRS B, so one message is
    // expected for two nodes.
    nodes[1].crsBCoordinate1 = text("1");
    registerRefs_B6(nodes, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Field 7 \"CRS B Coordinate 1\"  is given but this CRS is not being used"});
    EXPECT_EQ(nodes[0].crsACoordinate2.getDataType(), DT_FLOAT);
    EXPECT_TRUE(variants.hasMessages());  // the blank CRS B has no dimensions
    // Discards the messages of the nodes, which would otherwise precede those of the perimeter in
    // the last comparison.
    take(variants);

    std::vector<P6_SurveyPerimeterPositions> perimeter(1);
    // Perimeter 4 was never defined, so no CRS is found and the dimension lookups report number 0.
    perimeter[0].perimeterNumber = 4;
    perimeter[0].crsACoordinate1 = text("1");
    registerRefs_M6(perimeter, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Reference PERIMREF value 4 is not defined",
                                    "Field 7 \"CRS A Coordinate 1\"  is given but this CRS is not being used"}));
    EXPECT_EQ(take(variants), (Messages{"Cannot find CRSREF for survey perimeter 4",
                                        "Cannot find CRSREF for survey perimeter 4",
                                        "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                        "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                        "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                        "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0"}));
}
