/*
 * Writes parameter values to one table and reads them from a join with a second one, because the
 * sign reversal is kept with the method's usage of the parameter and not with the value. An insert
 * therefore binds six values while a read takes seven columns. The tests cover the column order of
 * both directions, a value without a usage, and the texts that count as a sign reversal.
 */
#include "epsgdb/CoordOpParmVal_DBMapper.h"

#include "MapperTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// The values of an operation with the sign reversal of their usage, columns
// in the order the mapper reads them (the table's, then the usage's).
const char* const kJoin =
    "select v.coord_op_code, v.coord_op_method_code, v.parameter_code, v.parameter_value,"
    " v.param_value_file_ref, v.uom_code, u.param_sign_reversal"
    " from epsg_coordoperationparamvalue v left join epsg_coordoperationparamusage u"
    " on u.coord_op_method_code = v.coord_op_method_code and u.parameter_code = v.parameter_code"
    " where v.coord_op_code = 1173 and v.parameter_code = ";

TEST(CoordOpParmVal_DBMapperTest, InsertsInTableOrderAndReadsTheJoin)
{
    auto db = schemaDb();
    CoordOpParmVal_DBMapper mapper(*db, DBMapper::CurrentLayout);

    CoordOpParmVal shift;
    shift.parameterCode = 8605;
    shift.coordOpCode = 1173;
    shift.methodCode = 9603;
    shift.value = -8.5;
    shift.fileRef = "";
    shift.uomCode = 9001;
    // The grid parameter carries a file name in place of a number; its value is left unset and is
    // expected back as 0.0.
    CoordOpParmVal grid;
    grid.parameterCode = 8656;
    grid.coordOpCode = 1173;
    grid.methodCode = 9603;
    grid.fileRef = quotedName;
    grid.uomCode = 0;

    // The sign reversal is not bound, as the value table has no column for it. Bound values and
    // placeholders have to match, since SQLite treats an unbound placeholder as null.
    const BindCount count = bindCount(*db, mapper, shift, false);
    EXPECT_EQ(count.bound, 6);
    EXPECT_EQ(count.placeholders, 6);
    ASSERT_TRUE(mapper.insert(shift));
    ASSERT_TRUE(mapper.insert(grid));
    // Operation, method, parameter.
    EXPECT_EQ(storedRow(*db, "select * from epsg_coordoperationparamvalue where parameter_code = 8605"),
              (std::vector<std::string>{"1173", "9603", "8605", "-8.5", "", "9001"}));
    // The condition 1 holds for every row, so the empty file name of the shift and the zero unit
    // of the grid are both covered.
    EXPECT_EQ(nullColumns(*db, "epsg_coordoperationparamvalue", "1"), std::vector<std::string>{});

    // No usage was inserted for 8656, so the left join supplies null for the sign reversal, which
    // reads as false. An inner join would drop the row.
    CoordOpParmVal read = readOne<CoordOpParmVal>(*db, mapper, std::string(kJoin) + "8656");
    EXPECT_EQ(std::tie(read.parameterCode, read.coordOpCode, read.methodCode, read.value,
                       read.fileRef, read.uomCode, read.signReversal),
              std::make_tuple(8656, 1173, 9603, 0.0, quotedName, 0, false));
}

TEST(CoordOpParmVal_DBMapperTest, SignReversalOnlyForYes)
{
    struct Case {
        const char* stored;  // SQL literal
        bool expected;
    };
    // The comparison is exact, including case: 'yes' does not count.
    const Case cases[] = {{"'Yes'", true}, {"'yes'", false}, {"'No'", false}, {"''", false},
                          {"null", false}};
    for (const Case& c : cases) {
        auto db = schemaDb();
        db->executeStatement("insert into epsg_coordoperationparamvalue values"
                             " (1173, 9603, 8605, -8, null, 9001);");
        // Method 9603 and parameter 8605 have to match the value row above. Otherwise the join
        // would give null and even 'Yes' would read as false.
        db->executeStatement(std::string("insert into epsg_coordoperationparamusage values"
                                         " (9603, 8605, 1, ")
                             + c.stored + ");");
        CoordOpParmVal_DBMapper mapper(*db, DBMapper::CurrentLayout);
        CoordOpParmVal read = readOne<CoordOpParmVal>(*db, mapper, std::string(kJoin) + "8605");
        EXPECT_EQ(read.signReversal, c.expected) << c.stored;
        EXPECT_EQ(read.fileRef, "");
    }
}

}  // namespace
