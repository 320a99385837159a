/*
 * Checks the SQL conditions built by the filter classes in two ways: as exact text, and by running
 * them on in-memory SQLite databases. The text tests compare clause, useWhere and whereClause with
 * literal strings, alone and after CombinedFilter has merged several filters. The run tests hand a
 * filter to a TableCase, which lists codes through the entity DAO, and to summaryCodes, which
 * reads the same table through the summary DAO. One run test uses tables without rows and looks
 * for SQL errors; the FilterDataTest fixture fills a few rows and compares the codes that come
 * back.
 */
#include "epsgdb/Filter.h"

#include "DAOTestSupport.h"
#include "db/SQLiteException.h"
#include "epsgdb/Area_DBMapper.h"
#include "epsgdb/CoordOp_DBMapper.h"
#include "epsgdb/CoordRefSys_DBMapper.h"
#include "epsgdb/CoordSys_DBMapper.h"
#include "epsgdb/DatumEnsembleMember_DBMapper.h"
#include "epsgdb/Datum_DBMapper.h"
#include "epsgdb/Extent_DBMapper.h"
#include "epsgdb/UOM_DBMapper.h"
#include "epsgdb/Usage_DBMapper.h"
#include "epsg/model/Area.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/DatumEnsembleMember.h"
#include "epsg/model/Extent.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/SupportedMethods.h"
#include "epsg/model/UOM.h"
#include "epsg/model/Usage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace DAOTestSupport;

namespace {

// The code column named here must match the one the filters write into their clauses:
// FilterCoordOpByExtent, for example, joins on coord_op_code.
const Table opTable{"epsg_coordoperation", "coord_op_code", "coord_op_name", "", true, 35000};
const Table csTable{"epsg_coordinatesystem", "coord_sys_code", "coord_sys_name", "", true, 41000};
const Table datumTable{"epsg_datum", "datum_code", "datum_name", "", true, 42000};
// Ensemble members have no name, so the name column stays empty and datum_code serves as the code.
const Table memberTable{"epsg_datumensemblemember", "datum_code", "", "", false, 50000};
const Table extentTable{"epsg_extent", "extent_code", "extent_name", "", true, 47000};
// A usage row points at its object by table name plus code, so object_table_name takes the place
// of a name column here.
const Table usageTable{"epsg_usage", "usage_code", "object_table_name", "", false, 49000};
const Table areaTable{"epsg_area", "area_code", "area_name", "", true, 46000};

// The version-9 area table, beside the current schema.
const char* const v9AreaTable =
    "create table epsg_area (area_code integer not null, area_name text not null, area_of_use text not null, "
    "area_south_bound_lat real, area_north_bound_lat real, area_west_bound_lon real, area_east_bound_lon real, "
    "area_polygon_file_ref text, iso_a2_code text, iso_a3_code text, iso_n_code integer, remarks text, "
    "information_source text, data_source text not null, revision_date date not null, change_id text, "
    "deprecated integer not null, constraint pk_area primary key (area_code));";

// The codes getAll lists for the filter.
template <class T, class M>
std::vector<int> listCodes(DB::SQLite& db, const Table& table, const Filter& filter)
{
    // The DAO is local to this call, so only plain integers leave the function and no T pointer
    // does. The order of getAll is kept, which lets callers compare whole vectors.
    PlainDAO<T, M> dao(db, table);
    std::vector<T*> list;
    dao.getAll(list, filter);
    std::vector<int> codes;
    for (T* entity : list)
        codes.push_back(entity->getCode());
    return codes;
}

// Counterpart of listCodes for the summary query. It needs no entity or mapper type, only the
// Table, so one function covers the tables of all cases.
std::vector<int> summaryCodes(DB::SQLite& db, const Table& table, const Filter& filter)
{
    SummaryDAO dao(db, table);
    std::vector<EntitySummary> list;
    dao.summaries(list, filter);
    std::vector<int> codes;
    for (const EntitySummary& s : list)
        codes.push_back(s.code);
    return codes;
}

using Lister = std::function<std::vector<int>(DB::SQLite&, const Filter&)>;

// Pairs a table description with a lister that hides the entity and mapper types, so that cases
// for different entities fit into one vector. The pointer does not own the table; it refers to
// constants at namespace scope, which outlive the tests.
struct TableCase {
    const Table* table;
    Lister list;
};

// The table appears twice in such a case: the pointer serves summaryCodes, while the lambda uses
// its own reference for the entity list. Both must name the same table, or the two checks of one
// filter would run on different tables.
const TableCase crsCase{&crsTable, [](DB::SQLite& db, const Filter& f) {
                            return listCodes<CoordRefSys, CoordRefSys_DBMapper>(db, crsTable, f);
                        }};
const TableCase opCase{&opTable, [](DB::SQLite& db, const Filter& f) {
                           return listCodes<CoordOp, CoordOp_DBMapper>(db, opTable, f);
                       }};
const TableCase csCase{&csTable, [](DB::SQLite& db, const Filter& f) {
                           return listCodes<CoordSys, CoordSys_DBMapper>(db, csTable, f);
                       }};
const TableCase datumCase{&datumTable, [](DB::SQLite& db, const Filter& f) {
                              return listCodes<Datum, Datum_DBMapper>(db, datumTable, f);
                          }};
const TableCase uomCase{&uomTable, [](DB::SQLite& db, const Filter& f) {
                            return listCodes<UOM, UOM_DBMapper>(db, uomTable, f);
                        }};
const TableCase extentCase{&extentTable, [](DB::SQLite& db, const Filter& f) {
                               return listCodes<Extent, Extent_DBMapper>(db, extentTable, f);
                           }};
const TableCase usageCase{&usageTable, [](DB::SQLite& db, const Filter& f) {
                              return listCodes<Usage, Usage_DBMapper>(db, usageTable, f);
                          }};
const TableCase memberCase{&memberTable, [](DB::SQLite& db, const Filter& f) {
                               return listCodes<DatumEnsembleMember, DatumEnsembleMember_DBMapper>(
                                   db, memberTable, f);
                           }};
const TableCase areaCase{&areaTable, [](DB::SQLite& db, const Filter& f) {
                             return listCodes<Area, Area_DBMapper>(db, areaTable, f);
                         }};

// Picks the table whose columns the clause of SimpleFilter(kind) refers to. Kind 14, for instance,
// tests coord_op_type and gets opCase; on another table SQLite would reject the unknown column.
// The result refers to a constant at namespace scope, so callers may keep its address.
const TableCase& tableForKind(unsigned kind)
{
    if (kind >= 10 && kind <= 20)
        return opCase;
    if (kind >= 21 && kind <= 24)
        return csCase;
    if (kind >= 25 && kind <= 27)
        return datumCase;
    if (kind == 28 || kind == 29)
        return uomCase;
    // Left for this line are 0 to 9, 30 and 31. Kinds 0 and 31 have an empty clause and would run
    // on any table; kind 30 needs nothing but a deprecated column.
    return crsCase;
}

// Holds an apostrophe, which has to be doubled inside an SQL literal, and a letter outside ASCII,
// which has to pass through unchanged.
const std::string quoteName = "Côte d'Ivoire";

}  // namespace

// The comparison is exact, blanks included: the clause of SimpleFilter(2) ends in a space, and the
// source-and-target clause has two blanks after its and. Kinds without a condition, such as 0 and
// 31, must give an empty text and not something like a constant true.
TEST(FilterTest, ClauseTexts)
{
    // The member is a plain Filter, so text and flag must survive being copied into that type. An
    // override of clause in one of the specific filter classes would not be reached from here.
    struct Case {
        Filter filter;
        bool useWhere;
        std::string clause;
    };
    const std::vector<Case> cases = {
        {Filter(), true, ""},
        {NoFilter(), true, ""},
        {SimpleFilter(0), true, ""},
        {SimpleFilter(31), true, ""},
        {SimpleFilter(2), true, "lower(coord_ref_sys_kind) = 'geographic 2d' "},
        {SimpleFilter(7), true, "lower(coord_ref_sys_kind) = 'geographic 2d' or coord_ref_sys_kind = 'projected'"},
        {SimpleFilter(13), true,
         "lower(coord_op_type) = 'transformation' or lower(coord_op_type) = 'concatenated operation' or "
         "coord_op_method_code = 9659"},
        {SimpleFilter(14), true,
         "(lower(coord_op_type) = 'transformation') and (coord_op_method_code=1049 or coord_op_method_code=9666)"},
        {SimpleFilter(30), true, "deprecated = 0"},
        {FilterCRS(0), true, ""},
        {FilterCRS(5), true,
         "lower(coord_ref_sys_kind) in ('projected','geographic 2d','geographic 3d', 'geocentric')"},
        {FilterCRS(8), true, ""},
        {FilterCRSByArea(1262), true, "area_of_use_code = 1262"},
        {FilterCRSByExtent(1262), false,
         "join epsg_usage on (coord_ref_sys_code = epsg_usage.object_code) where extent_code = 1262 and "
         "epsg_usage.object_table_name = 'epsg_coordinatereferencesystem'"},
        {FilterCoordOp(3), true, "lower(coord_op_type) like '%concatenated%'"},
        {FilterCoordOp(4), true, ""},
        {FilterCoordOpByExtent(-5), false,
         "join epsg_usage on (coord_op_code = epsg_usage.object_code) where extent_code = -5 and "
         "epsg_usage.object_table_name = 'epsg_coordoperation'"},
        {FilterCoordOpBySourceOrTargetCRS(4326), true, "source_crs_code = 4326 or target_crs_code = 4326"},
        {FilterCoordOpBySourceAndTargetCRS(4326, 4230), true,
         "(source_crs_code = 4326 and  target_crs_code = 4230) or (source_crs_code = 4230 and  target_crs_code = "
         "4326)"},
        {FilterByExactCRSName(quoteName), true, "coord_ref_sys_name = 'Côte d''Ivoire'"},
        {FilterByPartialExtentNameOrCode("d'I"), true,
         "extent_name like '%d''I%' or extent_code like '%d''I%'"},
        {FilterFieldByCode("object_code", 4326), true, "object_code = 4326"},
        {FilterFieldByString("object_table_name", "epsg_datum"), true, "object_table_name = 'epsg_datum'"},
        // A column name that is no plain identifier is quoted as one.
        {FilterFieldByString("name\" = name or \"x", "a"), true, "\"name\"\" = name or \"\"x\" = 'a'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.useWhere(), c.useWhere) << c.clause;
        EXPECT_EQ(c.filter.clause(), c.clause);
        // A clause that starts with a join already contains its own where, so whereClause puts
        // just a blank before it. SimpleFilter(30) gives " where deprecated = 0", an extent filter
        // gives " join epsg_usage on ...", and an empty clause gives no text at all, not even the
        // keyword.
        const std::string expected = c.clause.empty() ? "" : (c.useWhere ? " where " : " ") + c.clause;
        EXPECT_EQ(c.filter.whereClause(), expected);
    }
    // Kinds are not unique: 5 and 8 must stay the same condition.
    EXPECT_EQ(SimpleFilter(5).clause(), SimpleFilter(8).clause());
}

// The expected texts are built from the same code lists the filters use, so a method added to a
// list needs no change here. What the test catches is a kind tied to the wrong list.
TEST(FilterTest, CodeListKinds)
{
    // SQLite accepts an empty list after in, and the condition is then false for all rows.
    // EmptyCodeListMatchesNothing relies on this.
    EXPECT_EQ(inList({}), "in ()");
    // Codes keep their order and sign, and the separator is a comma without a blank.
    EXPECT_EQ(inList({9807, -1, 1049}), "in (9807,-1,1049)");
    EXPECT_EQ(SimpleFilter(16).clause(), "coord_op_method_code " + inList(supportedMethodCodes()));
    EXPECT_EQ(SimpleFilter(17).clause(), "coord_op_method_code " + inList(projectionMethodCodes()));
    EXPECT_EQ(SimpleFilter(18).clause(), "coord_op_method_code " + inList(transformationMethodCodes()));
    EXPECT_EQ(SimpleFilter(19).clause(), "coord_op_method_code " + inList(allConversionMethodCodes()));
    EXPECT_EQ(SimpleFilter(20).clause(), "coord_op_method_code " + inList(allTransformationMethodCodes()));
}

// Empty operands vanish, plain ones are put in parentheses and linked by and. The parentheses
// matter because some clauses contain or: without them, "a or b and c" would be read as "a or (b
// and c)". A join clause has to come first, since SQL wants the join before the where it carries;
// the other conditions are then appended to that where.
TEST(FilterTest, Combinations)
{
    const SimpleFilter kind4(4);
    // Taken from the filter and not written out, so the cases test how clauses are combined and do
    // not depend on the wording of kind 4.
    const std::string k4 = kind4.clause();
    // The one join operand of these cases; no case combines two joins. Its clause ends in a quoted
    // literal, so an "and (" that follows without a blank is still read as a separate word.
    const FilterCRSByExtent extent(1);
    struct Case {
        std::string label;
        Filter filter;
        bool useWhere;
        std::string clause;
    };
    // Grouping depends on the number of operands: three plain filters become a and (b and c), four
    // become (a and b) and (c and d). With a single operand left over, the clause comes back
    // without parentheses, as in the cases with an empty side.
    const std::vector<Case> cases = {
        {"empty first", CombinedFilter(Filter(), SimpleFilter(30)), true, "deprecated = 0"},
        {"empty second", CombinedFilter(SimpleFilter(30), NoFilter()), true, "deprecated = 0"},
        {"both empty", CombinedFilter(NoFilter(), NoFilter()), true, ""},
        {"two plain", CombinedFilter(SimpleFilter(30), kind4), true, "(deprecated = 0) and (" + k4 + ")"},
        {"join first", CombinedFilter(extent, kind4), false, extent.clause() + "and (" + k4 + ")"},
        // A join after an empty operand keeps its join.
        {"empty then join", CombinedFilter(NoFilter(), extent), false, extent.clause()},
        // A join in second place moves to the front.
        {"join second", CombinedFilter(kind4, extent), false, extent.clause() + "and (" + k4 + ")"},
        {"three plain", CombinedFilter(FilterCRS(1), SimpleFilter(30), kind4), true,
         "(" + FilterCRS(1).clause() + ") and ((deprecated = 0) and (" + k4 + "))"},
        {"three, join first", CombinedFilter(extent, SimpleFilter(30), kind4), false,
         extent.clause() + " and ((deprecated = 0) and (" + k4 + "))"},
        {"three, empty first", CombinedFilter(NoFilter(), SimpleFilter(13), SimpleFilter(15)), true,
         "(" + SimpleFilter(13).clause() + ") and (" + SimpleFilter(15).clause() + ")"},
        {"four plain", CombinedFilter(FilterCRSByArea(7), FilterCRS(2), SimpleFilter(30), FilterCRS(6)), true,
         "((area_of_use_code = 7) and (" + FilterCRS(2).clause() + ")) and ((deprecated = 0) and (" +
             FilterCRS(6).clause() + "))"},
        {"four, join first", CombinedFilter(extent, FilterCRS(2), SimpleFilter(30), NoFilter()), false,
         extent.clause() + "and (" + FilterCRS(2).clause() + ")and (deprecated = 0)"},
    };
    // The label identifies the failing case, because several of them share the same clause text.
    for (const Case& c : cases) {
        EXPECT_EQ(c.filter.useWhere(), c.useWhere) << c.label;
        EXPECT_EQ(c.filter.clause(), c.clause) << c.label;
    }
}

// Every filter, alone and in the combinations the program makes, gives a
// query that an empty EPSG database accepts, both as entity list and as
// summary list of the table it is meant for.
TEST(FilterTest, EveryFilterRunsOnAnEmptySchema)
{
    // The current schema lacks the old area table that areaCase reads, so it is created by hand.
    // The statement is a plain create table and would fail if the schema ever brought its own
    // epsg_area.
    auto db = schemaDb();
    db->executeStatement(v9AreaTable);

    // The table pointer chooses where the filter runs. A filter paired with a table that lacks its
    // columns fails with an SQL error, so a new case needs the table its clause was written for.
    struct Case {
        std::string label;
        Filter filter;
        const TableCase* table;
    };
    std::vector<Case> cases;
    // The ranges go past the kinds that have a condition: kind 31, group 8 and type 4 give an
    // empty clause and must still produce a valid query.
    for (unsigned kind = 0; kind <= 31; ++kind)
        cases.push_back({"SimpleFilter " + std::to_string(kind), SimpleFilter(kind), &tableForKind(kind)});
    for (int group = 0; group <= 8; ++group)
        cases.push_back({"FilterCRS " + std::to_string(group), FilterCRS(group), &crsCase});
    for (int type = 0; type <= 4; ++type)
        cases.push_back({"FilterCoordOp " + std::to_string(type), FilterCoordOp(type), &opCase});
    // Covers filters that take an argument, then combinations with empty operands and with a join
    // in first, second and third place. The names with an apostrophe show that the quoting holds
    // in a real statement too.
    const std::vector<Case> others = {
        {"NoFilter", NoFilter(), &crsCase},
        {"kind 30 on units", SimpleFilter(30), &uomCase},
        {"kind 30 on extents", SimpleFilter(30), &extentCase},
        {"CRS by area", FilterCRSByArea(1262), &crsCase},
        {"CRS by extent", FilterCRSByExtent(1262), &crsCase},
        {"operation by area", FilterCoordOpByArea(1262), &opCase},
        {"operation by extent", FilterCoordOpByExtent(1262), &opCase},
        {"source or target", FilterCoordOpBySourceOrTargetCRS(4326), &opCase},
        {"source and target", FilterCoordOpBySourceAndTargetCRS(4326, 4230), &opCase},
        {"exact CRS name", FilterByExactCRSName(quoteName), &crsCase},
        {"exact operation name", FilterByExactCoordOpName(quoteName), &opCase},
        {"partial CRS", FilterByPartialCRSNameOrCode(quoteName), &crsCase},
        {"partial operation", FilterByPartialCoordOpNameOrCode(quoteName), &opCase},
        {"partial area", FilterByPartialAreaNameOrCode(quoteName), &areaCase},
        {"partial extent", FilterByPartialExtentNameOrCode(quoteName), &extentCase},
        {"field by code", FilterFieldByCode("object_code", 4326), &usageCase},
        {"field by string", FilterFieldByString("object_table_name", quoteName), &usageCase},
        {"ensemble members", FilterFieldByCode("datum_ensemble_code", 6326), &memberCase},
        {"usages of an object",
         CombinedFilter(FilterFieldByCode("object_code", 4326),
                        FilterFieldByString("object_table_name", "epsg_coordinatereferencesystem")),
         &usageCase},
        {"CRS search, current model",
         CombinedFilter(FilterCRSByExtent(1262), FilterCRS(4), SimpleFilter(30),
                        FilterByPartialCRSNameOrCode(quoteName)),
         &crsCase},
        {"CRS search, old model",
         CombinedFilter(FilterCRSByArea(1262), SimpleFilter(2), SimpleFilter(30), FilterByPartialCRSNameOrCode("4")),
         &crsCase},
        {"CRS search, nothing chosen", CombinedFilter(NoFilter(), FilterCRS(0), NoFilter(), NoFilter()), &crsCase},
        {"operation search",
         CombinedFilter(FilterCoordOpByExtent(1262), FilterCoordOp(2), SimpleFilter(30),
                        FilterByPartialCoordOpNameOrCode(quoteName)),
         &opCase},
        {"transformations between two CRSs",
         CombinedFilter(FilterCoordOpBySourceAndTargetCRS(4326, 4230), SimpleFilter(13), SimpleFilter(15)), &opCase},
        {"transformations, one CRS",
         CombinedFilter(FilterCoordOpBySourceOrTargetCRS(4326), SimpleFilter(13), SimpleFilter(15)), &opCase},
        {"transformations, any", CombinedFilter(Filter(), SimpleFilter(13), SimpleFilter(15)), &opCase},
        {"join in second place", CombinedFilter(SimpleFilter(30), FilterCRSByExtent(1)), &crsCase},
        {"join in third place", CombinedFilter(NoFilter(), SimpleFilter(30), FilterCoordOpByExtent(1)), &opCase},
    };
    cases.insert(cases.end(), others.begin(), others.end());

    // With no rows in the tables, an empty result is certain for any valid query. The real check
    // is that SQLite accepts the statement, which includes unknown columns and column names that
    // become ambiguous once epsg_usage is joined.
    for (const Case& c : cases) {
        // Adds the label and the full condition to a failure message, which otherwise would show
        // only the expression in the loop.
        SCOPED_TRACE(c.label + ":" + c.filter.whereClause());
        // EXPECT_NO_THROW catches the exception of a rejected statement, so the remaining filters
        // still run and one pass reports all failures.
        EXPECT_NO_THROW(EXPECT_TRUE(c.table->list(*db, c.filter).empty()));
        // The summary query is built apart from the entity query, so a filter that fits one may
        // still break the other.
        EXPECT_NO_THROW(EXPECT_TRUE(summaryCodes(*db, *c.table->table, c.filter).empty()));
    }
}

// Gives each test a new database with the same few rows, so a test that changed data could not
// affect the next one.
class FilterDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = schemaDb();
        // The rows keep the two models apart. CRSs 2043, 2165, 24320 and 4143 have
        // area_of_use_code 1075, but only 2043 and 2165 also have a usage row with extent 1075.
        // CRS 2165 is the one deprecated row, operation 4 the one with method 9666, and operation
        // 5 has no source or target. Changing a row changes the expected codes of several tests.
        db->executeScript(R"(
insert into epsg_coordinatereferencesystem (coord_ref_sys_code, coord_ref_sys_name, area_of_use_code,
    coord_ref_sys_kind, data_source, revision_date, deprecated, show_crs) values
  (4326, 'WGS 84', 1262, 'geographic 2D', 'EPSG', '2020-01-01', 0, 1),
  (4230, 'ED50', 1296, 'geographic 2D', 'EPSG', '2020-01-01', 0, 1),
  (2043, 'Abidjan 1987 / UTM zone 29N', 1075, 'projected', 'EPSG', '2020-01-01', 0, 1),
  (2165, 'Abidjan 1987 / TM 5 NW', 1075, 'projected', 'EPSG', '2020-01-01', 1, 1),
  (24320, 'Côte d''Ivoire grid', 1075, 'projected', 'EPSG', '2020-01-01', 0, 1),
  (4143, 'Abidjan 1987', 1075, 'geographic 2D', 'EPSG', '2020-01-01', 0, 1);
insert into epsg_usage values
  (1, 'epsg_coordinatereferencesystem', 2043, 1075, 1024),
  (2, 'epsg_coordinatereferencesystem', 2165, 1075, 1024),
  (3, 'epsg_coordinatereferencesystem', 4326, 1262, 1024),
  (4, 'epsg_coordoperation', 1, 1075, 1024);
insert into epsg_coordoperation (coord_op_code, coord_op_name, coord_op_type, source_crs_code, target_crs_code,
    coord_op_method_code, data_source, revision_date, show_operation, deprecated) values
  (1, 'WGS 84 to ED50', 'transformation', 4326, 4230, 9603, 'EPSG', '2020-01-01', 1, 0),
  (2, 'ED50 to WGS 84', 'transformation', 4230, 4326, 9606, 'EPSG', '2020-01-01', 1, 0),
  (3, 'WGS 84 to ETRS89', 'transformation', 4326, 4258, 9603, 'EPSG', '2020-01-01', 1, 0),
  (4, 'Bin grid', 'transformation', 4326, 9999, 9666, 'EPSG', '2020-01-01', 1, 0),
  (5, 'UTM zone 29N', 'conversion', null, null, 9807, 'EPSG', '2020-01-01', 1, 0);
)");
    }

    // Returns the codes in the order the DAO delivers them. The expected vectors are in ascending
    // code, which is neither the order of insertion nor that of the names.
    std::vector<int> crs(const Filter& filter) { return crsCase.list(*db, filter); }
    std::vector<int> ops(const Filter& filter) { return opCase.list(*db, filter); }

    std::unique_ptr<DB::SQLite> db;
};

TEST_F(FilterDataTest, TextsWithQuotesMatchAndNeverEndTheLiteral)
{
    // The apostrophe is part of the search text and must match the one stored in the name of
    // 24320.
    EXPECT_EQ(crs(FilterByPartialCRSNameOrCode("d'Ivoire")), std::vector<int>({24320}));
    EXPECT_EQ(crs(FilterByExactCRSName("Côte d'Ivoire grid")), std::vector<int>({24320}));
    // An exact filter wants the whole name; the stored one goes on with "grid", so the shorter
    // text finds nothing.
    EXPECT_TRUE(crs(FilterByExactCRSName("Côte d'Ivoire")).empty());
    // An attempt to close the literal finds nothing and changes nothing.
    EXPECT_TRUE(crs(FilterByPartialCRSNameOrCode("x' or '1'='1")).empty());
    // With its apostrophe doubled, the whole text is one literal that equals no name. The row
    // count that follows confirms that all six rows from SetUp are still there.
    EXPECT_TRUE(crs(FilterByExactCRSName("'; delete from epsg_coordinatereferencesystem; --")).empty());
    EXPECT_EQ(rowCount(*db, "epsg_coordinatereferencesystem"), 6);
}

// The text may stand anywhere in the name or the code: "432" starts 4326 and lies inside 24320,
// but does not occur in 4230.
TEST_F(FilterDataTest, PartialSearchMatchesNameOrCodeDigits)
{
    // Codes compare as text: "432" is in 4326 and 24320.
    EXPECT_EQ(crs(FilterByPartialCRSNameOrCode("432")), std::vector<int>({4326, 24320}));
    // ASCII letters without regard to case.
    EXPECT_EQ(crs(FilterByPartialCRSNameOrCode("abidjan")), std::vector<int>({2043, 2165, 4143}));
    // The words must appear together and in this order, so operation 2, "ED50 to WGS 84", is not
    // found.
    EXPECT_EQ(ops(FilterByPartialCoordOpNameOrCode("wgs 84 to")), std::vector<int>({1, 3}));
}

// Operation 1 runs from 4326 to 4230 and operation 2 runs back, so swapping the arguments must
// give the same pair. Operation 5 has null in both columns; a comparison with null is never true,
// so it drops out of these searches.
TEST_F(FilterDataTest, OperationsBetweenTwoCRSsInEitherDirection)
{
    EXPECT_EQ(ops(FilterCoordOpBySourceAndTargetCRS(4326, 4230)), std::vector<int>({1, 2}));
    EXPECT_EQ(ops(FilterCoordOpBySourceAndTargetCRS(4230, 4326)), std::vector<int>({1, 2}));
    EXPECT_EQ(ops(FilterCoordOpBySourceOrTargetCRS(4230)), std::vector<int>({1, 2}));
    // Transformations offered between two CRSs leave the bin grids out.
    EXPECT_EQ(ops(CombinedFilter(FilterCoordOpBySourceOrTargetCRS(4326), SimpleFilter(13), SimpleFilter(15))),
              std::vector<int>({1, 2, 3}));
    // Kind 14 selects transformations by method 1049 or 9666, which here is operation 4 alone. The
    // combination above starts from operations 1 to 4 for CRS 4326 and has to lose exactly this
    // one.
    EXPECT_EQ(ops(SimpleFilter(14)), std::vector<int>({4}));
    EXPECT_EQ(ops(SimpleFilter(10)), std::vector<int>({5}));
}

// Follows the steps of a CRS search, each added filter narrowing the result. By area 1075 four
// CRSs qualify, and kind 2 leaves 4143 as the only geographic one; the stored kind is "geographic
// 2D", which matches because the clause lowers it first.
TEST_F(FilterDataTest, CRSSearchByExtentKindAndText)
{
    const FilterCRSByExtent ivoryCoast(1075);
    // 24320 and 4143 carry 1075 only in the area column and have no usage row, so the join does
    // not find them.
    EXPECT_EQ(crs(ivoryCoast), std::vector<int>({2043, 2165}));
    // 2165 passes extent and kind but is deprecated, so the condition deprecated = 0 removes it.
    EXPECT_EQ(crs(CombinedFilter(ivoryCoast, FilterCRS(2), SimpleFilter(30), NoFilter())),
              std::vector<int>({2043}));
    // Without the deprecated filter 2165 may appear, and the text decides: "TM 5" is in its name
    // but not in "UTM zone 29N".
    EXPECT_EQ(crs(CombinedFilter(ivoryCoast, FilterCRS(2), NoFilter(), FilterByPartialCRSNameOrCode("TM 5"))),
              std::vector<int>({2165}));
    // The join keeps working when it is not passed first.
    EXPECT_EQ(crs(CombinedFilter(SimpleFilter(30), ivoryCoast)), std::vector<int>({2043}));
    // The join arrives as third operand, behind an empty one, and must still end up in front.
    // Usage row 4 links extent 1075 to operation 1.
    EXPECT_EQ(ops(CombinedFilter(SimpleFilter(30), NoFilter(), FilterCoordOpByExtent(1075))),
              std::vector<int>({1}));
    // Old model: the area of use column.
    EXPECT_EQ(crs(CombinedFilter(FilterCRSByArea(1075), SimpleFilter(2))), std::vector<int>({4143}));
    // The summary query must accept the moved join and agree with the entity list.
    EXPECT_EQ(summaryCodes(*db, crsTable, CombinedFilter(ivoryCoast, SimpleFilter(30))), std::vector<int>({2043}));
}

TEST_F(FilterDataTest, EmptyCodeListMatchesNothing)
{
    // Operations 1 and 3 use method 9603, so the column holds values and the zero below comes from
    // the empty list, not from missing data.
    EXPECT_TRUE(ops(FilterFieldByCode("coord_op_method_code", 9603)).size() == 2);
    auto row = db->query("select count(*) from epsg_coordoperation where coord_op_method_code " + inList({}));
    // A count query yields a row even when nothing matches, so null would mean the query itself
    // gave no result; the assertion stops the test before row is dereferenced.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->columnInt(0), 0);
}
