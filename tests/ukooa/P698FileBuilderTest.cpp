/*
 * Checks what a builder of kind 4 writes for geodetics whose objects the tests fill by hand.
 * BuilderFile wraps the builder and gives back the written lines, which are compared column by
 * column. The geodetics and the operation hold plain pointers, so the objects they point to have
 * to outlive the write call.
 */
#include "UkooaTestSupport.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using UkooaTest::BuilderFile;

TEST(P698FileBuilder, EPSGRecordsOnlyForAnEPSGCode)
{
    Domain::EPSG::CoordRefSys crs;
    crs.code = 35000;
    crs.name = "User CRS";
    Domain::UkooaGeodeticsEPSG g;
    g.projectedCRS = &crs;
    BuilderFile user(4);
    user.builder().writeEPSGRecords(g);
    EXPECT_TRUE(user.lines().empty());

    crs.code = 62000000;  // above 60,000,000: an EPSG code
    crs.metaData.data_source = "EPSG 12.047";
    BuilderFile epsg(4);
    epsg.builder().writeEPSGRecords(g);
    const auto lines = epsg.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 40), "H8002 EPSG Projected CS Name    User CRS");
    EXPECT_EQ(lines[1].substr(0, 40), "H8003 EPSG Projected CS Code    62000000");
    EXPECT_EQ(lines[2].substr(0, 38), "H8006 EPSG Database Version     12.047");
}

TEST(P698FileBuilder, BinGridParametersThatAreMissingCountAsZero)
{
    Domain::EPSG::CoordOp op;
    std::vector<std::unique_ptr<Domain::EPSG::CoordOpParmVal>> values;
    for (int code : {8733, 8734, 8735, 8736, 8738, 8739, 8740}) {  // no 8737, 8741, 8742
        values.push_back(std::make_unique<Domain::EPSG::CoordOpParmVal>());
        values.back()->parameterCode = code;
        // 359.99999999 degrees is 359 degrees 59 minutes 59.999964 seconds, which three decimals
        // turn into 60.000, so the carry has to run through the minutes into the degrees.
        values.back()->value = code == 8740 ? 359.99999999 : 1.5;
        op.parameterValues.push_back(values.back().get());
    }
    Domain::UkooaGeodeticsEPSG g;
    g.binGridOperation = &op;
    BuilderFile file(4);
    file.builder().writeGeodeticRecords(g);
    std::map<std::string, std::string> records;
    // Keyed by the five-character id, so a repeated id would keep its last line; the value starts
    // at column 33.
    for (const std::string& line : file.lines())
        records[line.substr(0, 5)] = line.substr(32);
    EXPECT_EQ(records["H1000"].substr(0, 36), "0.0000000000      1.0000      1.0000");
    EXPECT_EQ(records["H1300"].substr(0, 10), "    0.000 ");
    // 359.99999999 degrees: the seconds round up into 360 degrees.
    EXPECT_EQ(records["H1200"].substr(0, 13), " 360 0 0.000 ");
    EXPECT_EQ(records["H0500"].substr(0, 10), "012 Other ");
    EXPECT_EQ(records["H0510"].substr(0, 4), "N/A ");
    // count() is used because operator[] would add the missing key.
    EXPECT_EQ(records.count("H0560"), 0u);
}

}  // namespace
