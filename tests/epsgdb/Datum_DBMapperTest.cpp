/*
 * Tests the datum mapper in the three table layouts it can be given. Two sample datums with the
 * same code are written and compared as stored text and as entities, and the number of bound
 * values is compared with the placeholders in each statement. Older layouts have fewer columns, so
 * the tests also check that fields without a column come back empty. The last test covers the
 * translation between the datum type number and its stored word.
 */
#include "epsgdb/Datum_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// epsg_datum of the older layouts: version 9 ends with the metadata, version
// 10 adds four columns behind it (the current layout adds anchor_epoch).
const std::string kV9Columns =
    "datum_code integer not null, datum_name text not null, datum_type text not null,"
    " origin_description text, realization_epoch text, ellipsoid_code integer,"
    " prime_meridian_code integer, area_of_use_code integer not null,"
    " datum_scope text not null, remarks text, information_source text,"
    " data_source text not null, revision_date date not null, change_id text,"
    " deprecated integer not null";
// The primary key is added here and not in the shared column list, because a table constraint must
// come after all columns and version 10 still has four to add.
const std::string kV9Table =
    "create table epsg_datum (" + kV9Columns + ", primary key (datum_code));";
const std::string kV10Table = "create table epsg_datum (" + kV9Columns
                              + ", conventional_rs_code integer, publication_date text,"
                                " frame_reference_epoch real, realization_method_code integer,"
                                " primary key (datum_code));";

// Puts all compared fields into one tuple, so that a single comparison covers the entity. std::tie
// holds references, so the datum must outlive the result. A new field of Datum has to be added
// here, or the round trip won't notice it.
auto fields(const Datum& d)
{
    return std::tuple_cat(
        std::tie(d.code, d.name, d.datumType, d.originDescription, d.realizationEpoch,
                 d.ellipsoidCode, d.primeMeridianCode, d.areaOfUseCode, d.scope,
                 d.conventionalRSCode, d.publicationDate, d.frameReferenceEpoch,
                 d.realizationMethodCode, d.anchorEpoch),
        metaFields(d.metaData));
}

// Each field of the datum's own is filled with something other than zero or empty text, so a
// column that isn't written or read shows up.
Datum dynamicDatum()
{
    Datum d;
    d.code = 1165;
    d.name = "International Terrestrial Reference Frame 2014";
    d.datumType = static_cast<int>(DatumType::DynamicGeodetic);
    d.originDescription = "Origin at geocentre.";
    d.realizationEpoch = "2014";
    d.ellipsoidCode = 7019;
    d.primeMeridianCode = 8901;
    d.areaOfUseCode = 1262;
    d.scope = "Geodesy.";
    d.conventionalRSCode = 1027;
    d.publicationDate = "2016-01-21";
    d.frameReferenceEpoch = 2010.0;
    d.realizationMethodCode = 1;
    d.anchorEpoch = 2010.5;
    d.metaData = sampleMeta(0);
    return d;
}

// Has the same code as dynamicDatum, so an update with it hits the row that the other one
// inserted. Several fields are zero or empty on purpose: the update must overwrite the old values
// with them and not skip them.
Datum staticDatum()
{
    Datum d;
    d.code = 1165;
    d.name = quotedName;
    d.datumType = static_cast<int>(DatumType::Geodetic);
    d.originDescription = "";
    d.realizationEpoch = "1980";
    d.ellipsoidCode = 7012;
    d.primeMeridianCode = 8903;
    d.areaOfUseCode = 1075;
    d.scope = "Topographic mapping.";
    d.conventionalRSCode = 0;
    d.publicationDate = "";
    d.frameReferenceEpoch = 0.0;
    d.realizationMethodCode = 0;
    d.anchorEpoch = 0.0;
    d.metaData = sampleMeta(1);
    return d;
}

TEST(Datum_DBMapperTest, RoundTripInTheCurrentLayout)
{
    auto db = schemaDb();
    Datum_DBMapper mapper(*db, DBMapper::CurrentLayout);
    // The version-10 columns follow the metadata.
    EXPECT_NE(mapper.updateSql().find("deprecated = ?, conventional_rs_code = ?, "),
              std::string::npos);

    const Datum first = dynamicDatum();
    const Datum second = staticDatum();
    // The expected texts are in table order, with the metadata between scope and the version-10
    // columns. The type is stored as a word such as "dynamic geodetic", and whole reals keep their
    // decimal, as in "2010.0".
    expectRoundTrip(
        *db, mapper, "select * from epsg_datum where datum_code = 1165", first,
        joined({"1165", first.name, "dynamic geodetic", "Origin at geocentre.", "2014", "7019",
                "8901", "1262", "Geodesy."},
               sampleMetaTexts(0), {"1027", "2016-01-21", "2010.0", "1", "2010.5"}),
        second,
        joined({"1165", quotedName, "geodetic", "", "1980", "7012", "8903", "1075",
                "Topographic mapping."},
               sampleMetaTexts(1), {"0", "", "0.0", "0", "0.0"}),
        [](const Datum& d) { return fields(d); });

    const BindCount update = bindCount(*db, mapper, second, true);
    EXPECT_EQ(update.bound, 20);  // 19 values, then the code
}

TEST(Datum_DBMapperTest, StatementsMatchTheColumnsOfEachLayout)
{
    struct Case {
        int state;
        std::string table;  // empty: the current schema
        int columns;
    };
    // The counts add up from the layouts: nine datum columns and six of metadata make 15, four
    // more make 19, and anchor_epoch makes 20.
    const Case cases[] = {
        {DBMapper::V9Layout, kV9Table, 15},
        {DBMapper::V10Layout, kV10Table, 19},
        {DBMapper::CurrentLayout, "", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        auto db = c.table.empty() ? schemaDb() : emptyDb(c.table);
        Datum_DBMapper mapper(*db, c.state);
        const Datum datum = dynamicDatum();
        const BindCount insert = bindCount(*db, mapper, datum, false);
        EXPECT_EQ(insert.bound, c.columns);
        EXPECT_EQ(insert.placeholders, c.columns);
        // An update binds as many values as an insert, since the code only moves from the set list
        // to the condition: in version 9, 14 values and then the code.
        const BindCount update = bindCount(*db, mapper, datum, true);
        EXPECT_EQ(update.bound, c.columns);
        EXPECT_EQ(update.placeholders, c.columns);
        // The texts are those of the layout: a table of that layout takes them.
        EXPECT_TRUE(mapper.insert(datum));
        // This finds the inserted row because both samples have code 1165; the changed name proves
        // that the row was really updated.
        EXPECT_TRUE(mapper.update(staticDatum()));
        EXPECT_EQ(scalarText(*db, "select datum_name from epsg_datum"), quotedName);
    }
}

TEST(Datum_DBMapperTest, OlderLayoutsReadWhatTheyHave)
{
    // The statement is left open after the 15 version-9 values, so each use below can either close
    // it or add the four later values first.
    const std::string v9Row =
        "insert into epsg_datum values (6326, 'World Geodetic System 1984', 'geodetic', 'origin',"
        " '1984', 7030, 8901, 1262, 'Satellite navigation.', null, 'NIMA', 'EPSG',"
        " '2004-04-27', '2004.080', 0";

    auto v10 = emptyDb(kV10Table);
    v10->executeStatement(v9Row + ", 1027, '1987-01-01', 1987.5, 2);");
    Datum_DBMapper v10Mapper(*v10, DBMapper::V10Layout);
    Datum fromV10 = readOne<Datum>(*v10, v10Mapper, "select * from epsg_datum");
    // The four version-10 values arrive, while the anchor epoch stays 0.0 because this layout has
    // no column for it.
    EXPECT_EQ(std::tie(fromV10.conventionalRSCode, fromV10.publicationDate,
                       fromV10.frameReferenceEpoch, fromV10.realizationMethodCode,
                       fromV10.anchorEpoch),
              std::make_tuple(1027, std::string("1987-01-01"), 1987.5, 2, 0.0));
    EXPECT_EQ(fromV10.metaData.revision_date, date(2004, 4, 27));
    EXPECT_EQ(fromV10.metaData.change_id, "2004.080");

    auto v9 = emptyDb(kV9Table);
    v9->executeStatement(v9Row + ");");
    Datum_DBMapper v9Mapper(*v9, DBMapper::V9Layout);
    // Whatever the entity held before, the later fields come back empty.
    Datum fromV9 = dynamicDatum();
    auto row = v9->query("select * from epsg_datum");
    ASSERT_NE(row, nullptr);
    // readRow fills an entity that already exists, so it must also reset the fields that the row
    // can't supply. A fresh entity would hide a missing reset.
    v9Mapper.readRow(*row, fromV9);
    EXPECT_EQ(fromV9.code, 6326);
    EXPECT_EQ(fromV9.datumType, static_cast<int>(DatumType::Geodetic));
    EXPECT_EQ(fromV9.scope, "Satellite navigation.");
    EXPECT_EQ(fromV9.metaData.information_source, "NIMA");
    EXPECT_FALSE(fromV9.metaData.deprecated);
    // Before the read these held 1027, "2016-01-21", 2010.0, 1 and 2010.5.
    EXPECT_EQ(std::tie(fromV9.conventionalRSCode, fromV9.publicationDate,
                       fromV9.frameReferenceEpoch, fromV9.realizationMethodCode,
                       fromV9.anchorEpoch),
              std::make_tuple(0, std::string(), 0.0, 0, 0.0));
}

TEST(Datum_DBMapperTest, UnknownDatumTypeIsWrittenAsEmptyText)
{
    auto db = schemaDb();
    Datum_DBMapper mapper(*db, DBMapper::CurrentLayout);
    Datum odd = staticDatum();
    // -1 stands for a type without a word of its own, both when writing and when reading.
    odd.datumType = -1;
    ASSERT_TRUE(mapper.insert(odd));
    // Joining with null would make the whole result null, so "text:" proves that the column holds
    // empty text.
    EXPECT_EQ(scalarText(*db, "select typeof(datum_type) || ':' || datum_type from epsg_datum"),
              "text:");
    // The word is set by SQL, past the mapper, to get one into the table that it doesn't know.
    db->executeStatement("update epsg_datum set datum_type = 'temporal';");
    EXPECT_EQ(readOne<Datum>(*db, mapper, "select * from epsg_datum").datumType, -1);
}

}  // namespace
