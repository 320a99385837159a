/*
 * Sends coordinate operation parameters through a mapper whose table, unlike the others with
 * metadata, has no remarks column. The round trip therefore compares the metadata without remarks,
 * and a separate read shows that the mapper does not touch that field.
 */
#include "epsgdb/CoordOpParm_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// Lists the metadata fields one by one instead of using metaFields(). The result refers to p and
// is valid only while p lives.
auto fields(const CoordOpParm& p)
{
    const EntityMetaData& m = p.metaData;
    // No remarks: the table has no such column.
    return std::tie(p.code, p.name, p.description, m.information_source, m.data_source,
                    m.revision_date, m.change_id, m.deprecated);
}

TEST(CoordOpParm_DBMapperTest, RoundTripWithoutRemarks)
{
    auto db = schemaDb();
    CoordOpParm_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordOpParm first;
    first.code = 8605;
    first.name = "X-axis translation";
    first.description = "The difference between the X values of a point.";
    first.metaData = sampleMeta(0);
    CoordOpParm second;
    second.code = 8605;
    second.name = quotedName;
    second.description = "";
    second.metaData = sampleMeta(1);

    // The false passed to sampleMetaTexts() leaves the remarks out of the expected texts, to match
    // the table's columns.
    expectRoundTrip(*db, mapper, "select * from epsg_coordoperationparam where parameter_code = 8605",
                    first, joined({"8605", first.name, first.description}, sampleMetaTexts(0, false)),
                    second, joined({"8605", quotedName, ""}, sampleMetaTexts(1, false)),
                    [](const CoordOpParm& p) { return fields(p); });

    // The revision date is column 5; the entity's remarks are left alone.
    db->executeStatement("update epsg_coordoperationparam set revision_date = '2001-02-03';");
    CoordOpParm read;
    // Set before the read, because an assignment of even an empty text would wipe it out. That is
    // why readRow() is called directly on a prepared entity.
    read.metaData.remarks = "kept";
    auto row = db->query("select * from epsg_coordoperationparam");
    ASSERT_NE(row, nullptr);
    mapper.readRow(*row, read);
    EXPECT_EQ(read.metaData.revision_date, date(2001, 2, 3));
    EXPECT_EQ(read.metaData.remarks, "kept");
}

}  // namespace
