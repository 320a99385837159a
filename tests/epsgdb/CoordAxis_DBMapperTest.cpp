/*
 * Sends two versions of one axis through the mapper and compares the stored texts, the entity read
 * back and the number of values bound. The second version uses a zero unit, an empty abbreviation
 * and a quoted orientation, the values most easily lost on the way.
 */
#include "epsgdb/CoordAxis_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

TEST(CoordAxis_DBMapperTest, RoundTripBindsSevenValues)
{
    auto db = schemaDb();
    CoordAxis_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordAxis first;
    first.code = 1;
    first.coordSysCode = 4400;
    first.axisNameCode = 9906;
    first.orientation = "east";
    first.abbreviation = "E";
    first.uomCode = 9001;
    first.order = 1;
    CoordAxis second;
    second.code = 1;
    second.coordSysCode = 6422;
    second.axisNameCode = 9901;
    second.orientation = quotedName;
    second.abbreviation = "";
    second.uomCode = 0;
    second.order = 2;

    // One bound value for each of the seven fields filled in above.
    EXPECT_EQ(bindCount(*db, mapper, first, false).bound, 7);
    expectRoundTrip(*db, mapper, "select * from epsg_coordinateaxis where coord_axis_code = 1",
                    first, {"1", "4400", "9906", "east", "E", "9001", "1"}, second,
                    {"1", "6422", "9901", quotedName, "", "0", "2"}, [](const CoordAxis& a) {
                        return std::tie(a.code, a.coordSysCode, a.axisNameCode, a.orientation,
                                        a.abbreviation, a.uomCode, a.order);
                    });
    // A unit code of 0 and an empty abbreviation are stored as they are; turning either into null
    // would list its column here.
    EXPECT_EQ(nullColumns(*db, "epsg_coordinateaxis", "coord_axis_code = 1"),
              std::vector<std::string>{});
}

}  // namespace
