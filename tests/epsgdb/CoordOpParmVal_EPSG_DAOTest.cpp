/*
 * Reads, replaces and deletes the parameter values of coordinate operations as whole sets. A value
 * is identified by its operation and parameter together, so the DAO caches it under a combined key
 * and refuses the calls that work with a single code. Storing a set replaces the previous one or,
 * when it fails, leaves the rows as they were. The tests also hold on to pointers from before a
 * store, to show that cached values and the operation owning them follow the change.
 */
#include "epsgdb/CoordOpParmVal_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "db/SQLiteTransaction.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

// Keeps the order of the list and shows a null entry as 0, so both order and gaps count in a
// comparison.
std::vector<int> codesOf(const std::vector<CoordOpParmVal*>& list)
{
    std::vector<int> codes;
    for (const CoordOpParmVal* value : list)
        codes.push_back(value ? value->parameterCode : 0);
    return codes;
}

TEST(CoordOpParmVal_EPSG_DAO, KeysSeparateOperationsAndParameters)
{
    // The key is the operation code times 1,000,000 plus the parameter code: 1133 * 1,000,000 +
    // 8605 = 1133008605. Keys stay distinct as long as parameter codes are below 1,000,000.
    EXPECT_EQ(CoordOpParmVal_EPSG_DAO::valueKey(1133, 8605), 1133008605);
    EXPECT_NE(CoordOpParmVal_EPSG_DAO::valueKey(1133, 8605), CoordOpParmVal_EPSG_DAO::valueKey(1100, 8605));
    // Beyond the 32-bit range.
    EXPECT_EQ(CoordOpParmVal_EPSG_DAO::valueKey(59999999, 8605), 59999999008605LL);

    auto db = fixtureDB();
    std::vector<CoordOpParmVal*> a;
    std::vector<CoordOpParmVal*> b;
    db->coordOpParmValDAO().valuesOfOperation(1133, 9603, a);
    db->coordOpParmValDAO().valuesOfOperation(1100, 9603, b);
    ASSERT_EQ(a.size(), 3u);
    ASSERT_EQ(b.size(), 3u);
    // Both operations use method 9603, yet each has its own value object. Cached by parameter code
    // alone, -87 and 87 would share one entry.
    EXPECT_NE(a[0], b[0]);
    EXPECT_DOUBLE_EQ(a[0]->value, -87);
    EXPECT_DOUBLE_EQ(b[0]->value, 87);
    std::vector<CoordOpParmVal*> again;
    db->coordOpParmValDAO().valuesOfOperation(1133, 9603, again);
    // Compares addresses, so the second read has to return the cached objects.
    EXPECT_EQ(again, a);
}

TEST(CoordOpParmVal_EPSG_DAO, ValuesComeInTheMethodsOrderAndOnlyOfThatMethod)
{
    auto db = fixtureDB();
    std::vector<CoordOpParmVal*> list;
    db->coordOpParmValDAO().valuesOfOperation(16031, 9807, list);
    EXPECT_EQ(codesOf(list), (std::vector<int>{8801, 8802, 8805, 8806, 8807}));
    ASSERT_NE(list[1]->uom, nullptr);
    EXPECT_EQ(list[1]->uom->name, "degree");
    // The list still holds five values from the call before; a method that does not match has to
    // leave it empty, not untouched.
    db->coordOpParmValDAO().valuesOfOperation(16031, 9603, list);
    EXPECT_TRUE(list.empty());
    db->coordOpParmValDAO().valuesOfOperation(8047, 0, list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(db->coordOpParmValDAO().hasValuesOfOperation(16031));
    EXPECT_FALSE(db->coordOpParmValDAO().hasValuesOfOperation(8047));
}

TEST(CoordOpParmVal_EPSG_DAO, StoringAnEmptyListRemovesTheValues)
{
    auto db = fixtureDB();
    std::vector<CoordOpParmVal*> none;
    EXPECT_TRUE(db->coordOpParmValDAO().storeValuesOfOperation(16031, 9807, none));
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 16031"), 0);
    EXPECT_FALSE(db->coordOpParmValDAO().hasValuesOfOperation(16031));
}

TEST(CoordOpParmVal_EPSG_DAO, NullEntryFailsAndTheOldValuesStay)
{
    auto db = fixtureDB();
    CoordOpParmVal value;
    value.parameterCode = 8801;
    // The null follows a good entry, so a refusal also has to undo whatever was done before the
    // null was met.
    std::vector<CoordOpParmVal*> list = {&value, nullptr};
    EXPECT_FALSE(db->coordOpParmValDAO().storeValuesOfOperation(16031, 9807, list));
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 16031"), 5);
    // After a failure the list still points at the caller's own objects; a successful store
    // replaces the entries with the DAO's.
    EXPECT_EQ(list[0], &value);

    // Inside a caller's transaction only the refused write is taken back.
    {
        // The depth has to be 1 again after the refusal. Rolling back the outer transaction as
        // well would take the caller's other writes with it.
        DB::SQLiteTransaction transaction(db->connection());
        EXPECT_FALSE(db->coordOpParmValDAO().storeValuesOfOperation(16031, 9807, list));
        EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 16031"), 5);
        EXPECT_EQ(db->connection().transactionDepth(), 1);
        transaction.commit();
    }
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 16031"), 5);
    std::vector<CoordOpParmVal*> read;
    db->coordOpParmValDAO().valuesOfOperation(16031, 9807, read);
    EXPECT_EQ(read.size(), 5u);
}

TEST(CoordOpParmVal_EPSG_DAO, StoredValuesTakeTheOperationAndFollowIntoTheCachedOperation)
{
    auto db = fixtureDB();
    // Loading the operation first puts it and its values in the cache, so the store has something
    // to update.
    CoordOp* operation = db->coordOpDAO().getByCode(16031);
    ASSERT_NE(operation, nullptr);
    // Index 3 is the fourth parameter in the method's order: 8801, 8802, 8805, 8806.
    CoordOpParmVal* falseEasting = operation->parameterValues[3];
    ASSERT_EQ(falseEasting->parameterCode, 8806);

    CoordOpParmVal mine;
    mine.parameterCode = 8806;
    mine.coordOpCode = 99;  // overwritten by the store
    mine.value = 400000;
    mine.uomCode = 9002;
    std::vector<CoordOpParmVal*> list = {&mine};
    ASSERT_TRUE(db->coordOpParmValDAO().storeValuesOfOperation(16031, 9807, list));
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue",
                       "coord_op_code = 16031 and coord_op_method_code = 9807 and parameter_value = 400000"),
              1);
    // The same cached object, now with the stored value.
    EXPECT_EQ(list[0], falseEasting);
    EXPECT_DOUBLE_EQ(falseEasting->value, 400000);
    // The unit pointer has to follow the new unit code 9002, not just the number beside it.
    ASSERT_NE(falseEasting->uom, nullptr);
    EXPECT_EQ(falseEasting->uom->name, "foot");
    // The operation code is set on the DAO's side only; the caller's entity is left unchanged.
    EXPECT_EQ(mine.coordOpCode, 99);
    // The set is replaced, not merged: the four parameters missing from the list disappear from
    // the cached operation too.
    EXPECT_EQ(codesOf(operation->parameterValues), (std::vector<int>{8806}));

    ASSERT_TRUE(db->coordOpParmValDAO().deleteValuesOfOperation(16031));
    EXPECT_TRUE(operation->parameterValues.empty());
}

TEST(CoordOpParmVal_EPSG_DAO, ValuesAreNotWrittenThroughStore)
{
    auto db = fixtureDB();
    auto value = std::make_unique<CoordOpParmVal>();
    value->parameterCode = 8801;
    value->coordOpCode = 16031;
    // Refused even though both codes are filled in; sets go through storeValuesOfOperation()
    // instead.
    EXPECT_FALSE(db->coordOpParmValDAO().store(std::move(value)));
    EXPECT_EQ(db->coordOpParmValDAO().getByCode(8801), nullptr);
}

}  // namespace
