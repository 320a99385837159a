/*
 * Checks CoordRefSys_DBMapper on both table layouts, which differ in the order of the last two
 * flags. Rows are read by position, so a mapper built for the wrong layout would swap "shown" and
 * "deprecated" without any error. The tests therefore use objects and rows in which the two flags
 * differ, and pair each database with a mapper for its own layout: schemaDb() with CurrentLayout,
 * the version-9 table with V9Layout. The last test covers kinds that have no text of their own in
 * the table.
 */
#include "epsgdb/CoordRefSys_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// epsg_coordinatereferencesystem in the column order of the version-9 layout:
// show_crs stands before deprecated. Rows are read by position; the column
// names are those the statements use.
const char* const kV9Table =
    "create table epsg_coordinatereferencesystem (coord_ref_sys_code integer not null,"
    " coord_ref_sys_name text not null, area_of_use_code integer, coord_ref_sys_kind text not null,"
    " coord_sys_code integer, datum_code integer, base_crs_code integer,"
    " projection_conv_code integer, cmpd_horizcrs_code integer, cmpd_vertcrs_code integer,"
    " crs_scope text, remarks text, information_source text, data_source text not null,"
    " revision_date date not null, change_id text, show_crs integer not null,"
    " deprecated integer not null, primary key (coord_ref_sys_code));";

// Flags 1 and 0 in columns 16 and 17.
const char* const kFlagRow =
    "insert into epsg_coordinatereferencesystem values (27700, 'OSGB36 / British National Grid',"
    " 1264, 'projected', 4400, null, 4277, 19916, null, null, 'Mapping.', null, 'OS', 'EPSG',"
    " '2010-03-01', null, 1, 0);";

auto fields(const CoordRefSys& c)
{
    // The tied part refers to the members of c, so the tuple must not outlive the object it was
    // made from.
    return std::tuple_cat(
        std::tie(c.code, c.name, c.areaOfUseCode, c.crsKind, c.coordSysCode, c.datumCode,
                 c.baseCRSCode, c.projectionCode, c.horizCRSCode, c.vertCRSCode, c.scope,
                 c.showCRS),
        metaFields(c.metaData));
}

CoordRefSys projected()
{
    CoordRefSys c;
    c.code = 27700;
    c.name = "OSGB36 / British National Grid";
    c.areaOfUseCode = 1264;
    c.crsKind = static_cast<int>(CRSKind::Projected);
    c.coordSysCode = 4400;
    c.datumCode = 0;
    c.baseCRSCode = 4277;
    c.projectionCode = 19916;
    c.scope = "Mapping.";
    // Shown and not deprecated, the exact opposite of compound(), so every flag changes when one
    // replaces the other.
    c.showCRS = true;
    c.metaData = sampleMeta(0);  // not deprecated
    return c;
}

CoordRefSys compound()
{
    CoordRefSys c;
    // The code is the same as in projected(), so an update with this object finds and overwrites
    // that row.
    c.code = 27700;
    c.name = quotedName;
    c.areaOfUseCode = 0;
    c.crsKind = static_cast<int>(CRSKind::Compound);
    c.horizCRSCode = 27700;
    c.vertCRSCode = 5701;
    c.showCRS = false;
    c.metaData = sampleMeta(1);  // deprecated
    return c;
}

TEST(CoordRefSys_DBMapperTest, RoundTripInTheCurrentLayout)
{
    auto db = schemaDb();
    CoordRefSys_DBMapper mapper(*db, DBMapper::CurrentLayout);
    const CoordRefSys first = projected();
    const CoordRefSys second = compound();
    const auto meta0 = sampleMetaTexts(0);
    const auto meta1 = sampleMetaTexts(1);
    // In this layout deprecated comes before show_crs. The shown, valid first object thus ends in
    // "0", "1" and the hidden, deprecated second one in "1", "0".
    expectRoundTrip(
        *db, mapper,
        "select * from epsg_coordinatereferencesystem where coord_ref_sys_code = 27700", first,
        joined({"27700", first.name, "1264", "projected", "4400", "0", "4277", "19916", "0", "0",
                "Mapping."},
               {meta0[0], meta0[1], meta0[2], meta0[3], meta0[4], "0", "1"}),
        second,
        joined({"27700", quotedName, "0", "compound", "0", "0", "0", "0", "27700", "5701", ""},
               {meta1[0], meta1[1], meta1[2], meta1[3], meta1[4], "1", "0"}),
        [](const CoordRefSys& c) { return fields(c); });
}

TEST(CoordRefSys_DBMapperTest, TheLastTwoFlagsFollowTheSchemaState)
{
    auto v9 = emptyDb(kV9Table);
    v9->executeStatement(kFlagRow);
    CoordRefSys_DBMapper v9Mapper(*v9, DBMapper::V9Layout);
    // The row ends in 1, 0. Here column 16 is show_crs and column 17 is deprecated, so the CRS is
    // shown and valid.
    CoordRefSys old = readOne<CoordRefSys>(*v9, v9Mapper,
                                           "select * from epsg_coordinatereferencesystem");
    EXPECT_TRUE(old.showCRS);
    EXPECT_FALSE(old.metaData.deprecated);
    EXPECT_EQ(old.baseCRSCode, 4277);
    // The datum column is null in the row and reads as 0, the same as no code.
    EXPECT_EQ(old.datumCode, 0);

    auto current = schemaDb();
    current->executeStatement(kFlagRow);
    CoordRefSys_DBMapper mapper(*current, DBMapper::CurrentLayout);
    // The same row under the current layout means the reverse: the 1 in column 16 is now
    // deprecated and the 0 in column 17 is show_crs.
    CoordRefSys now = readOne<CoordRefSys>(*current, mapper,
                                           "select * from epsg_coordinatereferencesystem");
    EXPECT_FALSE(now.showCRS);
    EXPECT_TRUE(now.metaData.deprecated);
}

TEST(CoordRefSys_DBMapperTest, VersionNineStatementsRunOnTheirLayout)
{
    auto db = emptyDb(kV9Table);
    CoordRefSys_DBMapper mapper(*db, DBMapper::V9Layout);
    // The placeholders are filled in order, so the statement must name the flags in the same order
    // as the values are bound. The code comes last, for the where clause.
    EXPECT_NE(mapper.updateSql().find(
                  "change_id = ?, show_crs = ?, deprecated = ? where coord_ref_sys_code = ?;"),
              std::string::npos);

    ASSERT_TRUE(mapper.insert(projected()));  // shown, not deprecated
    // The select names its columns, so this result does not depend on their position in the table.
    EXPECT_EQ(storedRow(*db, "select show_crs, deprecated from epsg_coordinatereferencesystem"),
              (std::vector<std::string>{"1", "0"}));
    ASSERT_TRUE(mapper.update(compound()));  // hidden, deprecated
    EXPECT_EQ(storedRow(*db, "select show_crs, deprecated, coord_ref_sys_name from"
                             " epsg_coordinatereferencesystem"),
              (std::vector<std::string>{"0", "1", quotedName}));
    CoordRefSys read = readOne<CoordRefSys>(*db, mapper,
                                            "select * from epsg_coordinatereferencesystem");
    // The temporary from compound() lives until the comparison is done, which keeps the references
    // in its tuple valid.
    EXPECT_EQ(fields(read), fields(compound()));
}

TEST(CoordRefSys_DBMapperTest, DerivedAndUnknownKindsAreWrittenAsEmptyText)
{
    auto db = schemaDb();
    CoordRefSys_DBMapper mapper(*db, DBMapper::CurrentLayout);
    CoordRefSys derived = projected();
    // Derived is a member of CRSKind, yet it has no text in the table: the insert succeeds but the
    // kind is lost.
    derived.crsKind = static_cast<int>(CRSKind::Derived);
    ASSERT_TRUE(mapper.insert(derived));
    EXPECT_EQ(scalarText(*db, "select typeof(coord_ref_sys_kind) || ':' || coord_ref_sys_kind"
                              " from epsg_coordinatereferencesystem"),
              "text:");
    db->executeStatement("update epsg_coordinatereferencesystem set coord_ref_sys_kind = 'derived';");
    // Reading is just as strict: the text 'derived' gives -1 and not CRSKind::Derived, so this
    // kind cannot make a round trip in either direction.
    EXPECT_EQ(readOne<CoordRefSys>(*db, mapper, "select * from epsg_coordinatereferencesystem")
                  .crsKind,
              -1);
}

}  // namespace
