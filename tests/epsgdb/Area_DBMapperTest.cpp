/*
 * Creates the area table by hand, inserts two rows by plain SQL and reads them back through a
 * mapper set to the version-9 layout. One row has a value in every column and shows which field
 * each column lands in; the other is null wherever the table allows it and shows what a null turns
 * into. The mapper writes nothing here, so the values in the insert have to follow the column
 * order of the table definition.
 */
#include "epsgdb/Area_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// epsg_area of the version-9 layout.
const char* const kAreaTable =
    "create table epsg_area (area_code integer not null, area_name text not null,"
    " area_of_use text not null, area_south_bound_lat real, area_north_bound_lat real,"
    " area_west_bound_lon real, area_east_bound_lon real, area_polygon_file_ref text,"
    " iso_a2_code text, iso_a3_code text, iso_n_code integer, remarks text,"
    " information_source text, data_source text not null, revision_date date not null,"
    " change_id text, deprecated integer not null, primary key (area_code));";

TEST(Area_DBMapperTest, ReadsTheBoundsInSouthNorthWestEastOrder)
{
    auto db = emptyDb(kAreaTable);
    db->executeStatement(
        "insert into epsg_area values (1075, 'Côte d''Ivoire', 'Ivory Coast - onshore.', 1.02,"
        " 10.74, -8.61, -2.48, 'Polygons/1075.kml', 'CI', 'CIV', 384, 'none', 'IOGP', 'EPSG',"
        " '2019-05-07', '2019.024', 1),"
        " (1262, 'World', 'World.', null, null, null, null, null, null, null, null, null,"
        " null, 'EPSG', '', null, 0);");
    Area_DBMapper mapper(*db, DBMapper::V9Layout);

    Area area = readOne<Area>(*db, mapper, "select * from epsg_area where area_code = 1075");
    // The numeric country code is an integer column but a text field, so 384 comes back as "384".
    // The doubled quote is SQL escaping for one apostrophe.
    EXPECT_EQ(std::tie(area.code, area.name, area.areaOfUse, area.polygonFileRef, area.isoA2Code,
                       area.isoA3Code, area.isoNCode),
              std::make_tuple(1075, std::string("Côte d'Ivoire"),
                              std::string("Ivory Coast - onshore."),
                              std::string("Polygons/1075.kml"), std::string("CI"),
                              std::string("CIV"), std::string("384")));
    // Four different numbers, so a swap of any two columns would show.
    EXPECT_EQ(std::tie(area.southBoundLat, area.northBoundLat, area.westBoundLon, area.eastBoundLon),
              std::make_tuple(1.02, 10.74, -8.61, -2.48));
    EXPECT_EQ(metaFields(area.metaData),
              std::make_tuple(std::string("none"), std::string("IOGP"), std::string("EPSG"),
                              date(2019, 5, 7), std::string("2019.024"), true));

    Area world = readOne<Area>(*db, mapper, "select * from epsg_area where area_code = 1262");
    // A null bound reads as 0.0, so the entity alone cannot tell a missing bound from one on the
    // equator.
    EXPECT_EQ(world.southBoundLat, 0.0);
    EXPECT_EQ(world.isoNCode, "");
    // The date column may not be null, so the row holds an empty text, which reads as 1 January of
    // year 1.
    EXPECT_EQ(world.metaData.revision_date, date(1, 1, 1));
    EXPECT_FALSE(world.metaData.deprecated);
}

}  // namespace
