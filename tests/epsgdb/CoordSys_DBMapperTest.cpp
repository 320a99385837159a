/*
 * Checks that CoordSys_DBMapper writes a coordinate system to its row and reads it back unchanged,
 * and what becomes of a type text it does not know.
 */
#include "epsgdb/CoordSys_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

auto fields(const CoordSys& c)
{
    // The tied members are references, so c must stay alive while the tuple is compared.
    return std::tuple_cat(std::tie(c.code, c.name, c.coordSysType, c.dimension),
                          metaFields(c.metaData));
}

TEST(CoordSys_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    CoordSys_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordSys first;
    first.code = 4400;
    first.name = "Cartesian 2D CS. Axes: easting, northing (E,N).";
    first.coordSysType = static_cast<int>(CoordSysType::Cartesian);
    first.dimension = 2;
    first.metaData = sampleMeta(0);
    CoordSys second;
    // The code stays 4400, so the one select finds the row in either state, while name, type,
    // dimension and metadata all differ.
    second.code = 4400;
    second.name = quotedName;
    second.coordSysType = static_cast<int>(CoordSysType::ObliqueCartesian);
    second.dimension = 3;
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper, "select * from epsg_coordinatesystem where coord_sys_code = 4400",
                    first, joined({"4400", first.name, "cartesian", "2"}, sampleMetaTexts(0)), second,
                    joined({"4400", quotedName, "oblique cartesian", "3"}, sampleMetaTexts(1)),
                    [](const CoordSys& c) { return fields(c); });
}

TEST(CoordSys_DBMapperTest, UnknownTypeReadsAsMinusOneAndIsWrittenAsEmptyText)
{
    auto db = schemaDb();
    db->executeStatement("insert into epsg_coordinatesystem values (4499, 'odd', 'foo', 2, null,"
                         " null, 'EPSG', '2009-01-01', null, 0);");
    CoordSys_DBMapper mapper(*db, DBMapper::CurrentLayout);
    CoordSys odd = readOne<CoordSys>(*db, mapper, "select * from epsg_coordinatesystem");
    // The text 'foo' cannot be kept in the number: it reads as -1, and the update then replaces it
    // with empty text.
    EXPECT_EQ(odd.coordSysType, -1);
    ASSERT_TRUE(mapper.update(odd));
    // Were the column null, joining it with || would give null, so "text:" proves an empty text.
    EXPECT_EQ(scalarText(*db, "select typeof(coord_sys_type) || ':' || coord_sys_type"
                              " from epsg_coordinatesystem"),
              "text:");
    // Nulls in the other columns are gone too: the update writes every one of them with a value.
    EXPECT_EQ(nullColumns(*db, "epsg_coordinatesystem", "coord_sys_code = 4499"),
              std::vector<std::string>{});
}

}  // namespace
