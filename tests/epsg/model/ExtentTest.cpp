#include "epsg/model/Extent.h"

#include <gtest/gtest.h>

#include "epsg/model/Usage.h"

using namespace Domain::EPSG;

TEST(ExtentTest, NewExtentDescribesFifteenLines) {
    Extent e;
    EXPECT_EQ(e.entityType(), EntityType::Extent);
    std::vector<std::string> lines;
    e.describe(lines, 0);
    const std::vector<std::string> expected = {
        "0,Extent,code,0",
        "0,Extent,name,",
        "0,Extent,description,",
        "0,Extent,bbox south lat,0",
        "0,Extent,bbox west lon,0",
        "0,Extent,bbox north lat,0",
        "0,Extent,bound east lon,0",
        "0,Extent,ISO a2 code,",
        "0,Extent,ISO a3 code,",
        "0,Extent,ISO n code,",
        "0,Extent,vertical min,0",
        "0,Extent,vertical max,0",
        "0,Extent,vertical crs code,0",
        "0,Extent,temporal begin,",
        "0,Extent,temporal end,",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ExtentTest, DescribeAndCopyOfAFilledExtent) {
    Extent src;
    src.code = 1262;
    src.name = "World";
    src.description = "World.";
    src.southBoundLat = -90;
    src.westBoundLon = -180;
    src.northBoundLat = 90;
    src.eastBoundLon = 180;
    src.polygonFileRef = "1262.gml";
    src.isoA2Code = "XX";
    src.isoA3Code = "XXX";
    src.isoNCode = "999";
    src.verticalExtentMin = -10000.5;
    src.verticalExtentMax = 1e15;
    src.verticalExtentCRSCode = 5773;
    src.temporalExtentBegin = "2000-01-01";
    src.temporalExtentEnd = "2099-12-31";

    Extent dst;
    dst.copyFrom(src);
    std::vector<std::string> lines;
    dst.describe(lines, 3);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "3,Extent,code,1262");
    EXPECT_EQ(lines[3], "3,Extent,bbox south lat,-90");
    EXPECT_EQ(lines[6], "3,Extent,bound east lon,180");
    EXPECT_EQ(lines[10], "3,Extent,vertical min,-10000.5");
    EXPECT_EQ(lines[11], "3,Extent,vertical max,1E15");
    EXPECT_EQ(lines[12], "3,Extent,vertical crs code,5773");
    EXPECT_EQ(lines[14], "3,Extent,temporal end,2099-12-31");
    // The polygon file reference is copied but not described.
    EXPECT_EQ(dst.polygonFileRef, "1262.gml");
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("1262.gml"), std::string::npos) << line;
    }

    dst.validate();
    EXPECT_FALSE(dst.hasIntegrityErrors());
    Usage usage;
    EXPECT_THROW(dst.copyFrom(usage), std::bad_cast);
}
