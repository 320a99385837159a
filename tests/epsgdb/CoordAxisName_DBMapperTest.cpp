/*
 * Sends two versions of one axis name through the mapper, the second with a quoted name and an
 * empty description, and compares both the stored texts and the entity read back. Both use code
 * 9906, so one select serves for either.
 */
#include "epsgdb/CoordAxisName_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

TEST(CoordAxisName_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    CoordAxisName_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordAxisName first;
    first.code = 9906;
    first.name = "Easting";
    first.description = "East pointing axis used in 2D projected coordinate systems.";
    first.metaData = sampleMeta(0);
    CoordAxisName second;
    second.code = 9906;
    second.name = quotedName;
    second.description = "";
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper,
                    "select * from epsg_coordinateaxisname where coord_axis_name_code = 9906",
                    first, joined({"9906", "Easting", first.description}, sampleMetaTexts(0)),
                    second, joined({"9906", quotedName, ""}, sampleMetaTexts(1)),
                    [](const CoordAxisName& n) {
                        // The tuple refers to the fields of n instead of copying them, so it is
                        // good only while n lives.
                        return std::tuple_cat(std::tie(n.code, n.name, n.description),
                                              metaFields(n.metaData));
                    });
    // The revision date is column 6.
    db->executeStatement("update epsg_coordinateaxisname set revision_date = '2001-02-03';");
    // This date was set by SQL, so the check covers reading without relying on the mapper's own
    // writing.
    EXPECT_EQ(readOne<CoordAxisName>(*db, mapper, "select * from epsg_coordinateaxisname")
                  .metaData.revision_date,
              date(2001, 2, 3));
}

}  // namespace
