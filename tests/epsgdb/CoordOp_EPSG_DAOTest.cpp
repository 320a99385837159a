/*
 * Runs the coordinate operation DAO against a fixture database: loading by code, searching by CRS,
 * storing and deleting. An operation is spread over its own row, its parameter values and, if
 * concatenated, its path rows, and the tests check that these change together or not at all.
 * Loaded operations are shared objects, so pointer comparisons show whether two routes lead to the
 * same one. What was written is read back with direct SQL, past the DAO. Each test gets a fresh
 * fixture, so changed rows do not reach the next one.
 */
#include "epsgdb/CoordOp_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Extent.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

std::vector<int> codesOf(const std::vector<CoordOp*>& operations)
{
    // A null entry becomes code 0, so a list with a gap can still be compared.
    std::vector<int> codes;
    for (const CoordOp* operation : operations)
        codes.push_back(operation ? operation->code : 0);
    return codes;
}

std::vector<int> codesOf(const std::vector<EntitySummary>& list)
{
    std::vector<int> codes;
    for (const EntitySummary& summary : list)
        codes.push_back(summary.code);
    return codes;
}

// The path rows of an operation as (step code, op_path_step) in step order.
std::vector<std::pair<int, int>> pathRows(EPSG_DB& db, int code)
{
    std::vector<std::pair<int, int>> rows;
    auto row = db.connection().query("select single_operation_code, op_path_step from epsg_coordoperationpath "
                                     "where concat_operation_code = " +
                                     std::to_string(code) + " order by op_path_step");
    // The result already stands on its first row, hence the do-while: calling next() first would
    // skip that row. A result that tests false gives an empty list.
    if (row) {
        do {
            rows.emplace_back(row->columnInt(0), row->columnInt(1));
        } while (row->next());
    }
    return rows;
}

TEST(CoordOp_EPSG_DAO, TransformationComesWithItsCRSsMethodValuesAndUsage)
{
    auto db = fixtureDB();
    CoordOp* operation = db->coordOpDAO().getByCode(1133);
    ASSERT_NE(operation, nullptr);
    ASSERT_NE(operation->sourceCRS, nullptr);
    ASSERT_NE(operation->targetCRS, nullptr);
    EXPECT_EQ(operation->sourceCRS->name, "ED50");
    // The target CRS is the very object the CRS DAO hands out, not a copy made for this operation.
    EXPECT_EQ(operation->targetCRS, db->coordRefSysDAO().getByCode(4326));
    ASSERT_NE(operation->method, nullptr);
    EXPECT_EQ(operation->method->code, 9603);
    // The value without a usage of the method (8801) is left out.
    ASSERT_EQ(operation->parameterValues.size(), 3u);
    EXPECT_EQ(operation->parameterValues[0]->parameterCode, 8605);
    EXPECT_DOUBLE_EQ(operation->parameterValues[0]->value, -87);
    EXPECT_EQ(operation->parameterValues[2]->parameterCode, 8607);
    EXPECT_TRUE(operation->parameterValues[0]->signReversal);
    ASSERT_NE(operation->parameterValues[0]->uom, nullptr);
    EXPECT_EQ(operation->parameterValues[0]->uom->code, 9001);
    ASSERT_NE(operation->extent, nullptr);
    EXPECT_EQ(operation->extent->code, 1297);
    // Path rows of an operation that is not concatenated are not followed.
    EXPECT_TRUE(operation->steps.empty());
}

TEST(CoordOp_EPSG_DAO, ConcatenatedOperationHasItsStepsInPathOrder)
{
    auto db = fixtureDB();
    CoordOp* chain = db->coordOpDAO().getByCode(8047);
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->isConcatenated());
    // The path order is not the code order: sorted by code, 1100 would come first.
    EXPECT_EQ(codesOf(chain->steps), (std::vector<int>{1133, 1100}));
    EXPECT_EQ(chain->steps[0], db->coordOpDAO().getByCode(1133));
    ASSERT_NE(chain->steps[1]->method, nullptr);
    EXPECT_TRUE(chain->isReversible());
}

TEST(CoordOp_EPSG_DAO, OperationsBetweenTwoCRSs)
{
    auto db = fixtureDB();
    std::vector<CoordOp*> list;
    // From ED50: every one from ED50; from WGS 84 back only the reversible
    // one (1101's method cannot run backwards).
    db->coordOpDAO().operationsBetween(4230, 4326, list);
    // The codes come in rising order. 1102 is included although it is deprecated, as this search
    // has no switch for that.
    EXPECT_EQ(codesOf(list), (std::vector<int>{1100, 1102, 1133, 8047}));
    db->coordOpDAO().operationsBetween(4326, 4230, list);
    // The same list is passed again and holds just the new result, so a call replaces the old
    // contents instead of adding to them. 1101 appears in this direction only.
    EXPECT_EQ(codesOf(list), (std::vector<int>{1100, 1101, 1102, 1133, 8047}));
    db->coordOpDAO().operationsBetween(4326, 32631, list);
    // No match leaves the list empty, even though it held five entries before the call.
    EXPECT_TRUE(list.empty());
}

TEST(CoordOp_EPSG_DAO, SummariesByCRS)
{
    auto db = fixtureDB();
    std::vector<EntitySummary> list;
    db->coordOpDAO().summariesByCRS(4230, list, false);
    // The last argument decides about deprecated operations: with false 1102 is missing, with true
    // it appears below at index 2.
    EXPECT_EQ(codesOf(list), (std::vector<int>{1100, 1101, 1133, 8047}));
    db->coordOpDAO().summariesBySourceOrTargetCRS(4230, list, true);
    EXPECT_EQ(codesOf(list), (std::vector<int>{1100, 1101, 1102, 1133, 8047}));
    EXPECT_TRUE(list[2].deprecated);
    EXPECT_EQ(list[2].name, "ED50 to WGS 84 (deprecated)");
    // Code 0: every transformation, and nothing else.
    db->coordOpDAO().summariesByCRS(0, list, false);
    // The concatenated operation 8047 drops out here, though it was listed for CRS 4230.
    EXPECT_EQ(codesOf(list), (std::vector<int>{1100, 1101, 1133}));
    db->coordOpDAO().summariesByCRS(0, list, true);
    EXPECT_EQ(codesOf(list), (std::vector<int>{1100, 1101, 1102, 1133}));
}

TEST(CoordOp_EPSG_DAO, StoringStepsNumbersThemInListOrder)
{
    auto db = fixtureDB();
    CoordOp* chain = db->coordOpDAO().getByCode(8047);
    ASSERT_NE(chain, nullptr);
    CoordOp* a = db->coordOpDAO().getByCode(1101);
    CoordOp* b = db->coordOpDAO().getByCode(1133);
    CoordOp* c = db->coordOpDAO().getByCode(1100);
    chain->steps = {a, b, c};
    ASSERT_TRUE(db->coordOpDAO().store(chain));
    // The step number is the list index plus one, and the two old path rows are replaced, not
    // added to.
    EXPECT_EQ(pathRows(*db, 8047), (std::vector<std::pair<int, int>>{{1101, 1}, {1133, 2}, {1100, 3}}));
    EXPECT_EQ(codesOf(chain->steps), (std::vector<int>{1101, 1133, 1100}));

    // A missing entry leaves a gap in the numbering.
    chain->steps = {c, nullptr, a};
    // storePath() writes the path alone. The null at index 1 is skipped but still counts, so the
    // entry at index 2 gets step 3.
    ASSERT_TRUE(db->coordOpDAO().storePath(*chain));
    EXPECT_EQ(pathRows(*db, 8047), (std::vector<std::pair<int, int>>{{1100, 1}, {1101, 3}}));

    chain->steps.clear();
    // An empty list is a valid path: storing it removes the rows that were there.
    ASSERT_TRUE(db->coordOpDAO().store(chain));
    EXPECT_TRUE(pathRows(*db, 8047).empty());
}

TEST(CoordOp_EPSG_DAO, RefusedStepKeepsTheOldPath)
{
    auto db = fixtureDB();
    CoordOp* chain = db->coordOpDAO().getByCode(8047);
    ASSERT_NE(chain, nullptr);
    CoordOp* step = db->coordOpDAO().getByCode(1133);
    // The same step twice breaks the path's key.
    chain->steps = {step, step};
    // The first step alone would fit and the second collides with it, so a failure halfway must
    // not leave the new row or lose the old ones.
    EXPECT_FALSE(db->coordOpDAO().storePath(*chain));
    EXPECT_EQ(pathRows(*db, 8047), (std::vector<std::pair<int, int>>{{1133, 1}, {1100, 2}}));
    // store() has to pass the refusal on as its own result, and the path again stays as it was.
    EXPECT_FALSE(db->coordOpDAO().store(chain));
    EXPECT_EQ(pathRows(*db, 8047), (std::vector<std::pair<int, int>>{{1133, 1}, {1100, 2}}));
}

TEST(CoordOp_EPSG_DAO, UpdatedValuesAreWrittenAndTheCachedObjectsKept)
{
    auto db = fixtureDB();
    CoordOp* operation = db->coordOpDAO().getByCode(1133);
    ASSERT_NE(operation, nullptr);
    CoordOpParmVal* tx = operation->parameterValues[0];
    tx->value = -88.5;
    ASSERT_TRUE(db->coordOpDAO().store(operation));
    // The caller's pointer must stay good across a store: the list still holds the same object,
    // not a reloaded one.
    EXPECT_EQ(operation->parameterValues[0], tx);
    EXPECT_DOUBLE_EQ(db->connection().query("select parameter_value from epsg_coordoperationparamvalue where "
                                            "coord_op_code = 1133 and parameter_code = 8605")
                         ->columnDouble(0),
                     -88.5);
    // Only the values of the list remain.
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 1133"), 3);
}

TEST(CoordOp_EPSG_DAO, NewOperationIsWrittenWithItsValues)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    db->addObserver(&observer);

    // Values the caller made and keeps.
    std::vector<std::unique_ptr<CoordOpParmVal>> mine;
    // The codes are out of the method's order on purpose of the check further down, which expects
    // 8605 first.
    for (int code : {8607, 8605, 8606}) {
        auto value = std::make_unique<CoordOpParmVal>();
        value->parameterCode = code;
        // Gives each value a number of its own: 8605 becomes 5, 8606 becomes 6 and 8607 becomes 7.
        value->value = code - 8600;
        value->uomCode = 9001;
        mine.push_back(std::move(value));
    }
    auto operation = std::make_unique<CoordOp>();
    operation->name = "ED50 to WGS 84 (user)";
    operation->coordOpType = static_cast<int>(CoordOpType::Transformation);
    operation->sourceCRSCode = 4230;
    operation->targetCRSCode = 4326;
    operation->methodCode = 9603;
    // The operation gets plain pointers, while ownership stays with mine, which must therefore
    // outlive the storeNew() call.
    for (auto& value : mine)
        operation->parameterValues.push_back(value.get());
    StoredEntity<CoordOp> stored = db->coordOpDAO().storeNew(std::move(operation));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->code, 35000);
    // The values were made without an operation or method code, so the store must fill in both:
    // the new code 35000 and the operation's method 9603.
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 35000 and coord_op_method_code = 9603"),
              3);
    // The operation now holds the DAO's objects, in the method's order.
    ASSERT_EQ(stored->parameterValues.size(), 3u);
    EXPECT_EQ(stored->parameterValues[0]->parameterCode, 8605);
    EXPECT_EQ(stored->parameterValues[0]->coordOpCode, 35000);
    for (const CoordOpParmVal* value : stored->parameterValues)
        EXPECT_NE(value, mine[0].get());
    // Three values were written but their type is heard once, and before the operation.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"CoordOpParmVal", "CoordOp"}));
    // The observer is declared after db and so is destroyed first. It has to be taken off the list
    // before that.
    db->removeObserver(&observer);
}

TEST(CoordOp_EPSG_DAO, RefusedValueWritesNothing)
{
    auto db = fixtureDB();
    auto operation = std::make_unique<CoordOp>();
    operation->code = 35005;
    operation->name = "broken";
    operation->methodCode = 9603;
    CoordOpParmVal value;
    value.parameterCode = 8605;
    // A null among the values is not skipped as it is among the steps: the whole store is refused,
    // and the row for 8605 may not appear either.
    operation->parameterValues = {&value, nullptr};
    StoredEntity<CoordOp> stored = db->coordOpDAO().store(std::move(operation));
    EXPECT_FALSE(stored);
    // The operation was moved into the call, so on refusal the result hands it back through owned
    // and the caller does not lose it.
    ASSERT_TRUE(stored.owned);
    EXPECT_EQ(rowCount(*db, "epsg_coordoperation", "coord_op_code = 35005"), 0);
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 35005"), 0);
}

TEST(CoordOp_EPSG_DAO, DeletingAnOperationDeletesItsValuesAndSteps)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    db->addObserver(&observer);
    ASSERT_TRUE(db->coordOpDAO().deleteByCode(8047));
    EXPECT_TRUE(pathRows(*db, 8047).empty());
    ASSERT_TRUE(db->coordOpDAO().deleteByCode(1133));
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparamvalue", "coord_op_code = 1133"), 0);
    EXPECT_EQ(rowCount(*db, "epsg_coordoperation", "coord_op_code in (1133, 8047)"), 0);
    // Rows of other tables that name it stay.
    EXPECT_EQ(rowCount(*db, "epsg_usage", "object_code = 1133"), 1);
    // The operation must be gone from the cache as well as from the table, or this would still
    // find the old object.
    EXPECT_EQ(db->coordOpDAO().getByCode(1133), nullptr);
    EXPECT_FALSE(db->coordOpDAO().deleteByCode(1133));
    // Two successful deletes give two pairs of notices. The repeated delete of 1133 returns false
    // and adds none.
    EXPECT_EQ(observer.heard,
              (std::vector<std::string>{"CoordOpParmVal", "CoordOp", "CoordOpParmVal", "CoordOp"}));
    db->removeObserver(&observer);
}

}  // namespace
