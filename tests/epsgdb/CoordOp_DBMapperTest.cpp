/*
 * Takes coordinate operations through CoordOp_DBMapper and compares the objects with the raw texts
 * of their rows in epsg_coordoperation. The round trip gives the mapper two filled objects with
 * one code, while the second test starts from rows entered in SQL, so that it can hold values the
 * mapper itself would not write. Each test opens its own database and builds a mapper on it for
 * the current layout, so no state passes between them.
 */
#include "epsgdb/CoordOp_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

auto fields(const CoordOp& o)
{
    // std::tie holds references into o, so the tuple may be used only while that object lives.
    return std::tuple_cat(
        std::tie(o.code, o.name, o.coordOpType, o.sourceCRSCode, o.targetCRSCode,
                 o.coordTfmVersion, o.coordOpVariant, o.areaOfUseCode, o.scope, o.accuracy,
                 o.methodCode, o.uomCodeSourceCoordDiff, o.uomCodeTargetCoordDiff,
                 o.showOperation),
        metaFields(o.metaData));
}

TEST(CoordOp_DBMapperTest, RoundTripWithShowOperationBeforeDeprecated)
{
    auto db = schemaDb();
    CoordOp_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordOp first;
    first.code = 1173;
    first.name = "NAD27 to WGS 84 (4)";
    first.coordOpType = static_cast<int>(CoordOpType::Transformation);
    first.sourceCRSCode = 4267;
    first.targetCRSCode = 4326;
    first.coordTfmVersion = "NIMA-Usa Conus";
    first.coordOpVariant = 4;
    first.areaOfUseCode = 2374;
    first.scope = "Accuracy 10m.";
    first.accuracy = 10.0;
    first.methodCode = 9603;
    first.uomCodeSourceCoordDiff = 9102;
    first.uomCodeTargetCoordDiff = 9001;
    first.showOperation = true;
    first.metaData = sampleMeta(0);  // not deprecated

    // The CRS codes, variant, area, method and units stay unset here, and the expected row shows
    // them as "0" and the scope as empty text.
    CoordOp second;
    second.code = 1173;
    second.name = quotedName;
    second.coordOpType = static_cast<int>(CoordOpType::ConcatenatedOperation);
    second.coordTfmVersion = "";
    second.accuracy = 0.5;
    second.showOperation = false;
    second.metaData = sampleMeta(1);  // deprecated

    // 20 is 13 values of the operation itself, 5 metadata texts and 2 flags. The flags end the row
    // as show_operation, then deprecated: "1", "0" for first and "0", "1" for second, so swapped
    // columns would fail.
    EXPECT_EQ(bindCount(*db, mapper, first, false).bound, 20);
    const auto meta0 = sampleMetaTexts(0);
    const auto meta1 = sampleMetaTexts(1);
    expectRoundTrip(
        *db, mapper, "select * from epsg_coordoperation where coord_op_code = 1173", first,
        joined({"1173", first.name, "transformation", "4267", "4326", "NIMA-Usa Conus", "4",
                "2374", "Accuracy 10m.", "10.0", "9603", "9102", "9001"},
               {meta0[0], meta0[1], meta0[2], meta0[3], meta0[4], "1", "0"}),
        second,
        joined({"1173", quotedName, "concatenated operation", "0", "0", "", "0", "0", "", "0.5",
                "0", "0", "0"},
               {meta1[0], meta1[1], meta1[2], meta1[3], meta1[4], "0", "1"}),
        [](const CoordOp& o) { return fields(o); });
}

TEST(CoordOp_DBMapperTest, FlagsAreWrittenAsOneAndZeroAndUnknownTypeAsEmptyText)
{
    auto db = schemaDb();
    db->executeStatement(
        "insert into epsg_coordoperation values (19916, 'British National Grid', 'Conversion',"
        " null, null, null, null, null, null, null, 9807, null, null, null, null, 'EPSG',"
        " '2002-06-22', null, 7, -3),"
        " (5000, 'odd', 'point motion operation', null, null, null, null, null, null, null,"
        " null, null, null, null, null, 'EPSG', '2002-06-22', null, 0, 0);");
    CoordOp_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordOp grid = readOne<CoordOp>(*db, mapper,
                                    "select * from epsg_coordoperation where coord_op_code = 19916");
    // 'Conversion' is matched despite its capital, and the update below writes it back as
    // "conversion".
    EXPECT_EQ(grid.coordOpType, static_cast<int>(CoordOpType::Conversion));
    // The stored flags are 7 and -3: 7 reads as true and -3 as false, so a plain test for non-zero
    // would not do.
    EXPECT_TRUE(grid.showOperation);
    EXPECT_FALSE(grid.metaData.deprecated);
    EXPECT_EQ(grid.accuracy, 0.0);
    EXPECT_EQ(grid.sourceCRSCode, 0);
    ASSERT_TRUE(mapper.update(grid));
    EXPECT_EQ(storedRow(*db, "select coord_op_type, show_operation, deprecated, coord_op_accuracy"
                             " from epsg_coordoperation where coord_op_code = 19916"),
              (std::vector<std::string>{"conversion", "1", "0", "0.0"}));
    // Columns that were null hold 0 or empty text after the update.
    EXPECT_EQ(nullColumns(*db, "epsg_coordoperation", "coord_op_code = 19916"),
              std::vector<std::string>{});

    CoordOp odd = readOne<CoordOp>(*db, mapper,
                                   "select * from epsg_coordoperation where coord_op_code = 5000");
    EXPECT_EQ(odd.coordOpType, -1);
    ASSERT_TRUE(mapper.update(odd));
    // typeof tells empty text from null. The unknown type read as -1, so its original text is lost
    // once the object is written.
    EXPECT_EQ(scalarText(*db, "select typeof(coord_op_type) || ':' || coord_op_type"
                              " from epsg_coordoperation where coord_op_code = 5000"),
              "text:");
}

}  // namespace
