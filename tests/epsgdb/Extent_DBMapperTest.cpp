/*
 * Checks how an extent's bounds, texts and limits travel between the object and its row. Beyond
 * the full round trip, the tests pin two conversions that change the data: a numeric country code
 * loses its leading zeros, and nulls turn into zeros, empty texts and a default date that the next
 * update stores.
 */
#include "epsgdb/Extent_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

auto fields(const Extent& e)
{
    // Members missing from this list would escape the comparisons in the tests. The bounds stand
    // in the order south, west, north, east, as in the expected texts below.
    return std::tuple_cat(
        std::tie(e.code, e.name, e.description, e.southBoundLat, e.westBoundLon, e.northBoundLat,
                 e.eastBoundLon, e.polygonFileRef, e.isoA2Code, e.isoA3Code, e.isoNCode,
                 e.verticalExtentMin, e.verticalExtentMax, e.verticalExtentCRSCode,
                 e.temporalExtentBegin, e.temporalExtentEnd),
        metaFields(e.metaData));
}

TEST(Extent_DBMapperTest, RoundTripKeepsTheBoundsInSouthWestNorthEastOrder)
{
    auto db = schemaDb();
    Extent_DBMapper mapper(*db, DBMapper::CurrentLayout);

    Extent first;
    first.code = 1075;
    first.name = quotedName;
    first.description = "Côte d'Ivoire (Ivory Coast) - onshore and offshore.";
    // All four bounds differ, so a mapper that swapped two of them, say west -8.61 and north
    // 10.74, would fail the comparison.
    first.southBoundLat = 1.02;
    first.westBoundLon = -8.61;
    first.northBoundLat = 10.74;
    first.eastBoundLon = -2.48;
    first.polygonFileRef = "Polygons/1075.kml";
    first.isoA2Code = "CI";
    first.isoA3Code = "CIV";
    first.isoNCode = "384";
    first.verticalExtentMin = -100.5;
    first.verticalExtentMax = 250.5;
    first.verticalExtentCRSCode = 5773;
    first.temporalExtentBegin = "1950";
    first.temporalExtentEnd = "2020-06-30";
    first.metaData = sampleMeta(0);

    Extent second;  // empty texts and zeros are written as such
    second.code = 1075;
    second.name = "World";
    second.southBoundLat = -90.0;
    second.westBoundLon = -180.0;
    second.northBoundLat = 90.0;
    second.eastBoundLon = 180.0;
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper, "select * from epsg_extent where extent_code = 1075", first,
                    joined({"1075", quotedName, first.description, "1.02", "-8.61", "10.74",
                            "-2.48", "Polygons/1075.kml", "CI", "CIV", "384", "-100.5", "250.5",
                            "5773", "1950", "2020-06-30"},
                           sampleMetaTexts(0)),
                    second,
                    joined({"1075", "World", "", "-90.0", "-180.0", "90.0", "180.0", "", "", "",
                            "", "0.0", "0.0", "0", "", ""},
                           sampleMetaTexts(1)),
                    [](const Extent& e) { return fields(e); });
    // The second sample leaves most texts unset, so this also shows that empty texts are stored as
    // empty and not as null.
    EXPECT_EQ(nullColumns(*db, "epsg_extent", "extent_code = 1075"), std::vector<std::string>{});
}

TEST(Extent_DBMapperTest, NumericCountryCodeTextInAnIntegerColumn)
{
    auto db = schemaDb();
    Extent_DBMapper mapper(*db, DBMapper::CurrentLayout);
    Extent australia;
    australia.code = 1036;
    australia.name = "Australia";
    // The leading zero matters here: "384" in the round trip reads back the same, while "036" does
    // not.
    australia.isoNCode = "036";
    ASSERT_TRUE(mapper.insert(australia));
    // The column's integer affinity stores the text as the number 36.
    EXPECT_EQ(scalarText(*db, "select typeof(iso_n_code) || ':' || iso_n_code from epsg_extent"),
              "integer:36");
    // The mapper returns the stored number as text without padding, so code that compares country
    // codes must not expect "036" back.
    Extent read = readOne<Extent>(*db, mapper, "select * from epsg_extent");
    EXPECT_EQ(read.isoNCode, "36");
}

TEST(Extent_DBMapperTest, NullColumnsReadAsZeroAndEmpty)
{
    auto db = schemaDb();
    // Only three columns are given; those checked below for zero or empty text are among the ones
    // left out.
    db->executeStatement("insert into epsg_extent (extent_code, extent_name, extent_description)"
                         " values (1262, 'World', 'World.');");
    Extent_DBMapper mapper(*db, DBMapper::CurrentLayout);
    Extent world = readOne<Extent>(*db, mapper, "select * from epsg_extent");
    EXPECT_EQ(world.code, 1262);
    EXPECT_EQ(world.southBoundLat, 0.0);
    EXPECT_EQ(world.isoNCode, "");
    EXPECT_EQ(world.verticalExtentCRSCode, 0);
    EXPECT_EQ(world.metaData.data_source, "");
    // A null date reads as 1 January of year 1, so that value can mean that no date was stored.
    EXPECT_EQ(world.metaData.revision_date, date(1, 1, 1));
    ASSERT_TRUE(mapper.update(world));
    EXPECT_EQ(nullColumns(*db, "epsg_extent", "extent_code = 1262"), std::vector<std::string>{});
    Extent again = readOne<Extent>(*db, mapper, "select * from epsg_extent");
    // Once the defaults are stored, a second read gives the same object: the nulls are gone from
    // the row, but the values seen by callers stay the same.
    EXPECT_EQ(fields(again), fields(world));
}

}  // namespace
