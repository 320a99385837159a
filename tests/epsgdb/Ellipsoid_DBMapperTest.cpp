/*
 * Checks that an ellipsoid written through the mapper comes back unchanged, and that the row holds
 * the expected text in each column. One test passes two samples to the shared round-trip helper;
 * the other starts from a hand-written row with nulls and odd flags, then reads, updates and
 * inspects it.
 */
#include "epsgdb/Ellipsoid_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

auto fields(const Ellipsoid& e)
{
    // The tied members are references into e, so e must outlive the tuple.
    return std::tuple_cat(std::tie(e.code, e.name, e.semiMajorAxis, e.uomCode, e.inverseFlattening,
                                   e.semiMinorAxis, e.ellipsoidShape),
                          metaFields(e.metaData));
}

TEST(Ellipsoid_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    Ellipsoid_DBMapper mapper(*db, DBMapper::CurrentLayout);

    Ellipsoid first;
    first.code = 7030;
    first.name = "WGS 84";
    first.semiMajorAxis = 6378137.0;
    first.uomCode = 9001;
    first.inverseFlattening = 298.257223563;
    // The samples take turns in leaving one defining value at zero: here the semi-minor axis, in
    // the second the inverse flattening. Zero must therefore survive as a plain value.
    first.semiMinorAxis = 0.0;
    first.ellipsoidShape = true;
    first.metaData = sampleMeta(0);
    Ellipsoid second;
    second.code = 7030;
    second.name = quotedName;
    second.semiMajorAxis = 20926348.0;
    second.uomCode = 9003;
    second.inverseFlattening = 0.0;
    second.semiMinorAxis = 20855233.0;
    second.ellipsoidShape = false;
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper, "select * from epsg_ellipsoid where ellipsoid_code = 7030", first,
                    joined({"7030", "WGS 84", "6378137.0", "9001", "298.257223563", "0.0", "1"},
                           sampleMetaTexts(0)),
                    second,
                    joined({"7030", quotedName, "20926348.0", "9003", "0.0", "20855233.0", "0"},
                           sampleMetaTexts(1)),
                    [](const Ellipsoid& e) { return fields(e); });
}

TEST(Ellipsoid_DBMapperTest, NullDefiningValuesReadAsZeroAndAreWrittenAsZero)
{
    auto db = schemaDb();
    // The values are positional, so they must follow the table's column order.
    db->executeStatement(
        "insert into epsg_ellipsoid values (7019, 'GRS 1980', 6378137, 9001, 298.257222101,"
        " null, 5, null, null, 'EPSG', '1995-06-02', null, -1);");
    Ellipsoid_DBMapper mapper(*db, DBMapper::CurrentLayout);
    Ellipsoid grs = readOne<Ellipsoid>(*db, mapper, "select * from epsg_ellipsoid");
    EXPECT_EQ(grs.semiMinorAxis, 0.0);
    EXPECT_EQ(grs.inverseFlattening, 298.257222101);
    EXPECT_TRUE(grs.ellipsoidShape);          // 5 is above 0
    EXPECT_FALSE(grs.metaData.deprecated);    // -1 is not
    EXPECT_EQ(grs.metaData.revision_date, date(1995, 6, 2));
    ASSERT_TRUE(mapper.update(grs));
    // After the update no column is null, not even those the insert left null.
    EXPECT_EQ(nullColumns(*db, "epsg_ellipsoid", "ellipsoid_code = 7019"),
              std::vector<std::string>{});
    // Flags are normalised on the way through: 5 was read as true and is stored as 1, -1 was read
    // as false and is stored as 0.
    EXPECT_EQ(storedRow(*db, "select semi_minor_axis, ellipsoid_shape, deprecated from"
                             " epsg_ellipsoid"),
              (std::vector<std::string>{"0.0", "1", "0"}));
}

}  // namespace
