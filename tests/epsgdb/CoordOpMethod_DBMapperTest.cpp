/*
 * Sends operation methods through the mapper and looks closely at the reverse flag, which is a
 * number in the table and a bool in the entity. The round trip covers both flag values along with
 * empty and quoted texts. A second test stores numbers other than 0 and 1 by SQL, reads them, and
 * writes the entity back to see what the column then holds.
 */
#include "epsgdb/CoordOpMethod_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// Joins the method's own fields with its metadata for comparison. The result refers to m, so m has
// to outlive it.
auto fields(const CoordOpMethod& m)
{
    return std::tuple_cat(std::tie(m.code, m.name, m.reverseOp, m.formula, m.example),
                          metaFields(m.metaData));
}

TEST(CoordOpMethod_DBMapperTest, RoundTrip)
{
    auto db = schemaDb();
    CoordOpMethod_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordOpMethod first;
    first.code = 9603;
    first.name = "Geocentric translations (geog2D domain)";
    first.reverseOp = true;
    first.formula = "Xt = Xs + tX";
    first.example = "";
    first.metaData = sampleMeta(0);
    CoordOpMethod second;
    second.code = 9603;
    second.name = quotedName;
    second.reverseOp = false;
    second.formula = "";
    second.example = "See Guidance Note 7-2.";
    second.metaData = sampleMeta(1);

    expectRoundTrip(*db, mapper,
                    "select * from epsg_coordoperationmethod where coord_op_method_code = 9603",
                    first, joined({"9603", first.name, "1", "Xt = Xs + tX", ""}, sampleMetaTexts(0)),
                    second,
                    joined({"9603", quotedName, "0", "", "See Guidance Note 7-2."},
                           sampleMetaTexts(1)),
                    [](const CoordOpMethod& m) { return fields(m); });
}

TEST(CoordOpMethod_DBMapperTest, ReverseFlagAboveZeroIsTrue)
{
    struct Case {
        const char* stored;
        bool expected;
    };
    // Each value gets a database of its own, so the selects without a where clause meet a single
    // row.
    for (const Case& c : {Case{"2", true}, Case{"1", true}, Case{"0", false}, Case{"-1", false}}) {
        auto db = schemaDb();
        db->executeStatement(std::string("insert into epsg_coordoperationmethod values (9607,"
                                         " 'Coordinate Frame rotation', ")
                             + c.stored + ", null, null, null, null, 'EPSG', '2008-06-13', null, 0);");
        CoordOpMethod_DBMapper mapper(*db, DBMapper::CurrentLayout);
        CoordOpMethod read =
            readOne<CoordOpMethod>(*db, mapper, "select * from epsg_coordoperationmethod");
        EXPECT_EQ(read.reverseOp, c.expected) << c.stored;
        // The formula was inserted as null and reads as empty text.
        EXPECT_EQ(read.formula, "");
        // Writing back an entity nobody changed can still alter the column: a stored 2 reads as
        // true and is written as 1, and -1 reads as false and is written as 0.
        ASSERT_TRUE(mapper.update(read));
        EXPECT_EQ(scalarText(*db, "select reverse_op from epsg_coordoperationmethod"),
                  c.expected ? "1" : "0");
    }
}

}  // namespace
