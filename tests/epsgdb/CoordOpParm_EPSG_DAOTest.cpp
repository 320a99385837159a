/*
 * Follows parameters through the methods that use them. A parameter is one cached object shared by
 * its methods, while its place in a method and its sign reversal are stored in usage rows. Storing
 * a method's parameters rewrites those usages, adds parameter rows that are missing, leaves
 * existing ones alone, and refreshes the cached method. The tests compare rows, cached objects,
 * the caller's list and the observer's notices after each kind of change, including a store that
 * fails halfway.
 */
#include "epsgdb/CoordOpParm_EPSG_DAO.h"

#include "EPSGTestDatabase.h"
#include "db/SQLiteException.h"
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

// Shows a null entry as 0 and keeps the order, so the lists can be compared as plain numbers.
std::vector<int> codesOf(const std::vector<CoordOpParm*>& list)
{
    std::vector<int> codes;
    for (const CoordOpParm* parm : list)
        codes.push_back(parm ? parm->code : 0);
    return codes;
}

using UsageRow = std::tuple<int, int, std::string>;

// The usage rows of a method as (parameter, sort order, sign reversal).
std::vector<UsageRow> usageRows(EPSG_DB& db, int methodCode)
{
    std::vector<UsageRow> rows;
    auto row = db.connection().query("select parameter_code, sort_order, param_sign_reversal from "
                                     "epsg_coordoperationparamusage where coord_op_method_code = " +
                                     std::to_string(methodCode) + " order by sort_order");
    // The row returned by query() already stands on the first result, and is null when there is
    // none. Hence the do-while: calling next() first would skip a row.
    if (row) {
        do {
            rows.emplace_back(row->columnInt(0), row->columnInt(1), row->columnText(2));
        } while (row->next());
    }
    return rows;
}

// The caller owns the result. The stores below take raw pointers, so the returned object has to
// stay alive during the call.
std::unique_ptr<CoordOpParm> newParameter(int code, const std::string& name, bool signReversal)
{
    auto parm = std::make_unique<CoordOpParm>();
    parm->code = code;
    parm->name = name;
    parm->signReversal = signReversal;
    return parm;
}

TEST(CoordOpMethod_EPSG_DAO, MethodHasItsParametersInUsageOrder)
{
    auto db = fixtureDB();
    CoordOpMethod* method = db->coordOpMethodDAO().getByCode(9807);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(codesOf(method->parameters), (std::vector<int>{8801, 8802, 8805, 8806, 8807}));
    EXPECT_EQ(method->parameters[0]->name, "Latitude of natural origin");
    // The method's list points at the parameter DAO's cached objects, not at copies.
    EXPECT_EQ(method->parameters[0], db->coordOpParmDAO().getByCode(8801));
    EXPECT_TRUE(method->reverseOp);

    db->connection().executeStatement("insert into epsg_coordoperationmethod values (9999, 'No usages', 0, null, "
                                      "null, null, null, 'EPSG', '2020-01-01', null, 0)");
    CoordOpMethod* bare = db->coordOpMethodDAO().getByCode(9999);
    ASSERT_NE(bare, nullptr);
    // A method without usages is still returned, with an empty list.
    EXPECT_TRUE(bare->parameters.empty());
}

TEST(CoordOpParm_EPSG_DAO, ParameterSharedByTwoMethodsIsOneObject)
{
    auto db = fixtureDB();
    // 9603 says "Yes" for 8605, 1099 "No": the flag read first stays.
    CoordOpMethod* translations = db->coordOpMethodDAO().getByCode(9603);
    CoordOpMethod* oneWay = db->coordOpMethodDAO().getByCode(1099);
    ASSERT_NE(translations, nullptr);
    ASSERT_NE(oneWay, nullptr);
    ASSERT_EQ(oneWay->parameters.size(), 1u);
    EXPECT_EQ(oneWay->parameters[0], translations->parameters[0]);
    // One shared object can hold only one flag. The usage of 1099 says "No", but 9603 was loaded
    // first, so the order of the two lookups matters here. What a single method says has to be
    // read from its usage row.
    EXPECT_TRUE(oneWay->parameters[0]->signReversal);
    EXPECT_EQ(oneWay->parameters[0]->metaData.data_source, "EPSG");
}

TEST(CoordOpParm_EPSG_DAO, ParametersAreNotWrittenThroughStore)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    // The observer is declared after the database and so destroyed before it; it has to be removed
    // before the test ends, or the database would keep a dangling pointer.
    db->addObserver(&observer);
    // Refused both for a parameter that is already cached and for a new one with code 0, and
    // neither attempt may notify the observer.
    EXPECT_FALSE(db->coordOpParmDAO().store(db->coordOpParmDAO().getByCode(8801)));
    EXPECT_FALSE(db->coordOpParmDAO().storeNew(newParameter(0, "new", false)));
    EXPECT_TRUE(observer.heard.empty());
    db->removeObserver(&observer);
}

TEST(CoordOpParm_EPSG_DAO, StoringMethodParametersRewritesItsUsages)
{
    auto db = fixtureDB();
    RecordingDBObserver observer;
    db->addObserver(&observer);
    CoordOpMethod* method = db->coordOpMethodDAO().getByCode(9807);
    ASSERT_NE(method, nullptr);
    // Fetched before the store, so that the address can be compared afterwards.
    CoordOpParm* cached = db->coordOpParmDAO().getByCode(8802);

    // A cached parameter, a parameter whose row exists but is not cached,
    // and a new one.
    auto cachedCopy = newParameter(8802, "renamed", true);
    auto existing = newParameter(8606, "renamed too", true);
    auto added = newParameter(37000, "User scale", false);
    std::vector<CoordOpParm*> list = {cachedCopy.get(), nullptr, existing.get(), added.get()};
    ASSERT_TRUE(db->coordOpParmDAO().storeMethodParameters(9807, list));

    // The null entry takes no sort order: the entries at indexes 0, 2 and 3 are numbered 1, 2 and
    // 3 without a gap.
    EXPECT_EQ(usageRows(*db, 9807),
              (std::vector<UsageRow>{{8802, 1, "Yes"}, {8606, 2, "Yes"}, {37000, 3, "No"}}));
    // Only the missing parameter row is written; existing rows keep their names.
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparam", "parameter_code = 37000 and parameter_name = 'User scale'"),
              1);
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparam", "parameter_name like 'renamed%'"), 0);

    // The list points at the DAO's objects, which carry the entries' flags.
    EXPECT_EQ(list[0], cached);
    // Of the entry for 8802 only the sign reversal is taken over; the name "renamed" is ignored in
    // the cached object as well as in the row.
    EXPECT_TRUE(cached->signReversal);
    EXPECT_EQ(cached->name, "Longitude of natural origin");
    // The null keeps its place, so the indexes of the caller's list still match.
    EXPECT_EQ(list[1], nullptr);
    EXPECT_EQ(list[2], db->coordOpParmDAO().getByCode(8606));
    EXPECT_EQ(list[2]->name, "Y-axis translation");
    EXPECT_EQ(list[3], db->coordOpParmDAO().getByCode(37000));
    // The new parameter lives on as the DAO's own object, and the caller keeps ownership of the
    // one passed in.
    EXPECT_NE(list[3], added.get());

    // The cached method follows its new usages.
    EXPECT_EQ(codesOf(method->parameters), (std::vector<int>{8802, 8606, 37000}));
    // Three usages were written, yet each kind is reported once, parameters before the method.
    EXPECT_EQ(observer.heard, (std::vector<std::string>{"CoordOpParm", "CoordOpMethod"}));
    db->removeObserver(&observer);
}

TEST(CoordOpParm_EPSG_DAO, FailingParameterStoreKeepsTheOldUsages)
{
    auto db = fixtureDB();
    auto a = newParameter(8801, "a", false);
    auto b = newParameter(8801, "a again", false);
    auto fresh = newParameter(37001, "never written", false);
    // The new parameter comes first and the repeated 8801 last, so work done for the earlier
    // entries has to be undone with the failure.
    std::vector<CoordOpParm*> list = {fresh.get(), a.get(), b.get()};
    EXPECT_THROW(db->coordOpParmDAO().storeMethodParameters(9807, list), DB::SQLiteException);
    EXPECT_EQ(usageRows(*db, 9807).size(), 5u);
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparam", "parameter_code = 37001"), 0);
    // The failed parameter may not linger in the cache either, where it would be found without
    // having a row.
    EXPECT_EQ(db->coordOpParmDAO().getByCode(37001), nullptr);
    // The exception has to close the transaction it passes through. One left open would swallow
    // later writes into it.
    EXPECT_EQ(db->connection().transactionDepth(), 0);
}

TEST(CoordOpParm_EPSG_DAO, DeletingUsagesEmptiesTheCachedMethod)
{
    auto db = fixtureDB();
    CoordOpMethod* method = db->coordOpMethodDAO().getByCode(9603);
    ASSERT_NE(method, nullptr);
    ASSERT_EQ(method->parameters.size(), 3u);
    ASSERT_TRUE(db->coordOpParmDAO().deleteParameterUsages(9603));
    EXPECT_TRUE(usageRows(*db, 9603).empty());
    // The pointer was taken before the delete, so the cached method itself has been emptied, not
    // replaced.
    EXPECT_TRUE(method->parameters.empty());
    // Deleting a method leaves its usages to the caller.
    ASSERT_TRUE(db->coordOpMethodDAO().deleteByCode(9807));
    EXPECT_EQ(usageRows(*db, 9807).size(), 5u);
}

// A usage reads its parameter's whole row, and a parameter stored with its
// usages writes every column: description and metadata included.
TEST(CoordOpParm_EPSG_DAO, UsagesReadAndWriteWholeParameterRows)
{
    auto db = fixtureDB();
    db->connection().executeScript(
        "insert into epsg_coordoperationparam values (37003, 'Read', 'Read whole.', 'Survey', 'USER', "
        "'2003-04-05', '2003.1', 1);"
        "insert into epsg_coordoperationparamusage values (1099, 37003, 2, 'Yes');");
    std::vector<CoordOpParm*> read;
    // The added usage has sort order 2, which places 37003 after 8605.
    db->coordOpParmDAO().parametersOfMethod(1099, read);
    ASSERT_EQ(codesOf(read), (std::vector<int>{8605, 37003}));
    const CoordOpParm& r = *read[1];
    EXPECT_EQ(std::tie(r.name, r.description, r.signReversal), std::make_tuple("Read", "Read whole.", true));
    EXPECT_EQ(std::tie(r.metaData.information_source, r.metaData.data_source, r.metaData.change_id,
                       r.metaData.deprecated),
              std::make_tuple("Survey", "USER", "2003.1", true));
    EXPECT_EQ(r.metaData.revision_date, Utils::encodeDate(2003, 4, 5));

    auto written = newParameter(37004, "Written", false);
    written->description = "Written whole.";
    // The data source is not set here, although the row is expected to hold 'USER'; the caller
    // does not have to supply it.
    written->metaData.information_source = "Planner";
    written->metaData.change_id = "2024.7";
    written->metaData.deprecated = true;
    written->metaData.revision_date = Utils::encodeDate(2024, 7, 8);
    std::vector<CoordOpParm*> list = {written.get()};
    ASSERT_TRUE(db->coordOpParmDAO().storeMethodParameters(9807, list));
    EXPECT_EQ(rowCount(*db, "epsg_coordoperationparam",
                       "parameter_code = 37004 and parameter_name = 'Written' and description = 'Written whole.' "
                       "and information_source = 'Planner' and data_source = 'USER' and revision_date = "
                       "'2024-07-08' and change_id = '2024.7' and deprecated = 1"),
              1);
}

// A method stored before its parameters (as a copy from another database
// does) must not keep the empty list it was read with.
TEST(CoordOpParm_EPSG_DAO, MethodStoredBeforeItsParametersGetsThem)
{
    auto db = fixtureDB();
    auto method = std::make_unique<CoordOpMethod>();
    method->code = 36000;
    method->name = "User method";
    // Ownership moves to the DAO, so from here on the method is reached through the stored result.
    StoredEntity<CoordOpMethod> stored = db->coordOpMethodDAO().store(std::move(method));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->parameters.empty());
    auto p = newParameter(8605, "X-axis translation", true);
    std::vector<CoordOpParm*> list = {p.get()};
    // The method is cached with an empty list by now. Unless this store refreshes it, later
    // lookups would keep returning it without parameters.
    ASSERT_TRUE(db->coordOpParmDAO().storeMethodParameters(36000, list));
    EXPECT_EQ(codesOf(stored->parameters), (std::vector<int>{8605}));
    // Still the same object, so its list was filled in place and pointers held by callers see the
    // change.
    EXPECT_EQ(stored.entity, db->coordOpMethodDAO().getByCode(36000));
}

}  // namespace
