/*
 * Checks how a unit of measure passes between its table and its object: factors and target code as
 * numbers, the type as a number in the object and as lower-case text in the column. Each test
 * opens its own schema database, puts rows in and reads through the mapper; the round trip and the
 * NULL test also write back and compare the stored texts. The last test expects the read itself to
 * throw.
 */
#include "epsgdb/UOM_DBMapper.h"

#include "MapperTestSupport.h"
#include "db/UnreadableValue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// The tied members are references into u, so the tuple is valid while u lives.
auto fields(const UOM& u)
{
    return std::tuple_cat(std::tie(u.code, u.name, u.type, u.targetUOMCode, u.factorB, u.factorC),
                          metaFields(u.metaData));
}

TEST(UOM_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    UOM_DBMapper mapper(*db, DBMapper::CurrentLayout);

    UOM first;
    first.code = 9002;
    first.name = "foot";
    first.type = static_cast<int>(UOMType::Length);
    first.targetUOMCode = 9001;
    first.factorB = 0.3048;
    first.factorC = 1.0;
    first.metaData = sampleMeta(0);

    UOM second;
    second.code = 9002;
    second.name = quotedName;
    second.type = static_cast<int>(UOMType::Angle);
    second.targetUOMCode = 9101;
    second.factorB = 3.5;
    second.factorC = 180.0;
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper, "select * from epsg_unitofmeasure where uom_code = 9002", first,
                    joined({"9002", "foot", "length", "9001", "0.3048", "1.0"}, sampleMetaTexts(0)),
                    second,
                    joined({"9002", quotedName, "angle", "9101", "3.5", "180.0"}, sampleMetaTexts(1)),
                    [](const UOM& u) { return fields(u); });
}

TEST(UOM_DBMapperTest, NullFactorsAndUnknownTypeReadAsZeroAndMinusOne)
{
    auto db = schemaDb();
    // factor_b and factor_c are left out of the insert and so start as NULL; 'ANGLE' tests the
    // case of a known type, 'speed' a type the mapper has no number for.
    db->executeStatement(
        "insert into epsg_unitofmeasure (uom_code, unit_of_meas_name, unit_of_meas_type,"
        " target_uom_code, data_source, revision_date, deprecated)"
        " values (9110, 'sexagesimal DMS', 'ANGLE', 9102, 'EPSG', '2002-11-22', 0),"
        " (9999, 'odd', 'speed', 9999, 'EPSG', '2002-11-22', 0);");
    UOM_DBMapper mapper(*db, DBMapper::CurrentLayout);

    UOM dms = readOne<UOM>(*db, mapper, "select * from epsg_unitofmeasure where uom_code = 9110");
    EXPECT_EQ(dms.type, static_cast<int>(UOMType::Angle));  // names compare without case
    EXPECT_EQ(dms.factorB, 0.0);
    EXPECT_EQ(dms.factorC, 0.0);
    EXPECT_EQ(dms.metaData.remarks, "");
    // Saving writes the values as read, 0.0 and empty text, so the row keeps no NULL afterwards.
    ASSERT_TRUE(mapper.update(dms));
    EXPECT_EQ(nullColumns(*db, "epsg_unitofmeasure", "uom_code = 9110"),
              std::vector<std::string>{});
    EXPECT_EQ(storedRow(*db, "select unit_of_meas_type, factor_b, factor_c from epsg_unitofmeasure"
                             " where uom_code = 9110"),
              (std::vector<std::string>{"angle", "0.0", "0.0"}));

    UOM odd = readOne<UOM>(*db, mapper, "select * from epsg_unitofmeasure where uom_code = 9999");
    EXPECT_EQ(odd.type, -1);
    ASSERT_TRUE(mapper.update(odd));
    // typeof is joined in because an empty text and a NULL must differ: NULL would make the whole
    // concatenation NULL, while empty text gives exactly "text:".
    EXPECT_EQ(scalarText(*db, "select typeof(unit_of_meas_type) || ':' || unit_of_meas_type"
                              " from epsg_unitofmeasure where uom_code = 9999"),
              "text:");
}

// A stored date that is no day fails the read; the unit is not read with
// another date that a save would write back.
TEST(UOM_DBMapperTest, RevisionDateThatIsNoDayFailsTheRead)
{
    auto db = schemaDb();
    db->executeStatement(
        "insert into epsg_unitofmeasure (uom_code, unit_of_meas_name, unit_of_meas_type,"
        " target_uom_code, factor_b, factor_c, data_source, revision_date, deprecated)"
        " values (9001, 'metre', 'length', 9001, 1, 1, 'EPSG', '2019-04-31', 0);");
    UOM_DBMapper mapper(*db, DBMapper::CurrentLayout);
    auto row = db->query("select * from epsg_unitofmeasure where uom_code = 9001");
    ASSERT_NE(row, nullptr);
    // The type and the factors are valid here, so 2019-04-31 is the reason for the throw: April
    // has 30 days.
    UOM unit;
    EXPECT_THROW(mapper.readRow(*row, unit), DB::UnreadableValue);
}

}  // namespace
