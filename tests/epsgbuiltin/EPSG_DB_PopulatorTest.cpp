/*
 * Fills SQLite databases with the built-in EPSG rows and checks which rows arrive, in what order,
 * and which existing rows are left alone. The fixture supplies an in-memory database that holds
 * only the schema; a test changes rows by hand, runs the populator and compares tables as text,
 * codes or counts. Where the order or number of writes matters, a trace listens on the same
 * connection and the inserted codes are read back from the SQL text. The final tests go through
 * EPSG_DB instead, where the populator is a static hook: it has to be installed before a database
 * is opened and is cleared again at the end.
 */
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSG_DB.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_Schema.h"
#include "epsg/model/SupportedMethods.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB_Populator;
using Domain::EPSG::EPSG_Schema;

namespace {

// Pairs a table name with its expected row count. The list built from it also serves as the list
// of tables to dump or loop over, so a table added there is covered by those loops too.
struct TableCount {
    const char* table;
    int rows;
};

// The built-in row count of each table.
const TableCount kBuiltInCounts[] = {
    {"epsg_coordinateaxis", 297},       {"epsg_coordinateaxisname", 36}, {"epsg_coordoperationmethod", 45},
    {"epsg_coordoperationparam", 85},   {"epsg_coordinatesystem", 115},  {"epsg_unitofmeasure", 95},
    {"epsg_coordoperationparamusage", 333},
};

// The statements a connection runs, in order, as SQLite reports them, with
// their bound values in place.
class StatementTrace {
public:
    // Listening starts here, so statements run earlier on the connection are not recorded. Create
    // the trace after any setup whose inserts should not count.
    explicit StatementTrace(DB::SQLite& db) : handle_(db.handle())
    {
        // SQLite keeps this object's address as the callback context and holds one trace callback
        // per connection. The object must therefore stay where it is while registered, and a
        // second trace on the same connection would replace this one.
        sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementTrace::record, this);
    }
    // An empty mask and a null callback unregister the trace, so that SQLite does not call into a
    // destroyed object when the connection is used afterwards.
    ~StatementTrace() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }

    // The leading integer of every "INSERT INTO <table> VALUES (" statement
    // of the table, in the order they ran.
    std::vector<int> insertedCodes(const std::string& table) const
    {
        // The text after the table name is part of the match: without it, epsg_coordinateaxis
        // would also pick up inserts into epsg_coordinateaxisname, and epsg_coordoperationparam
        // those into epsg_coordoperationparamusage.
        const std::string head = "INSERT INTO " + table + " VALUES (";
        std::vector<int> codes;
        for (const std::string& sql : statements) {
            // stoi stops at the first character that is not part of the number, so "1031, 8605, 1,
            // 'Yes');" gives 1031. This relies on the bound values being filled in; a bare "?"
            // would make stoi throw.
            if (sql.rfind(head, 0) == 0)
                codes.push_back(std::stoi(sql.substr(head.size())));
        }
        return codes;
    }

    // Public because the order test looks at whole statements, deletes included, and not just at
    // inserted codes. It keeps growing while the trace lives, also through the SELECTs a test runs
    // for its own checks.
    std::vector<std::string> statements;

private:
    // Static so that it can serve as a C callback. For a statement event the third argument is the
    // prepared statement, and the context is the trace that registered itself.
    static int record(unsigned, void* context, void* statement, void*)
    {
        // The expanded text is allocated by SQLite and has to be released with sqlite3_free. It
        // can be null, for instance when memory runs out, and a std::string must not be built from
        // null, hence the empty text in that case.
        char* text = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        static_cast<StatementTrace*>(context)->statements.emplace_back(text ? text : "");
        sqlite3_free(text);
        return 0;
    }

    // Borrowed, not owned: the connection has to outlive the trace, since the destructor still
    // uses the handle.
    sqlite3* handle_;
};

// Holds the database as a fixture member, so it outlives any trace or transaction that a test body
// declares locally.
class PopulatorTest : public ::testing::Test {
protected:
    void SetUp() override { openNewDatabase(); }

    // Can be called again within a test to start over: assigning a new connection closes the
    // previous one, and an in-memory database disappears with its connection.
    void openNewDatabase()
    {
        db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
        EPSG_Schema::createSchema(*db);
    }

    // Builds a new populator for the call, so a second run cannot lean on anything the first
    // populator object remembered; it has to find out from the tables what is present.
    void populate()
    {
        EPSG_DB_Populator populator(*db);
        populator.populate();
    }

    // The condition is pasted in as raw SQL after "where", so it may refer to an alias given along
    // with the table name, as in "epsg_coordinatesystem s".
    int count(const std::string& table, const std::string& where = "")
    {
        return db->executeScalar("select count(*) from " + table + (where.empty() ? "" : " where " + where));
    }

    // Every column of the rows the query selects, as text joined by "|",
    // one line per row.
    std::string rows(const std::string& sql)
    {
        std::string text;
        auto query = db->prepare(sql);
        // The column count comes from the prepared statement and is known before the first step,
        // so the same loop serves "select *" and single-column queries.
        const int columns = sqlite3_column_count(query->statement());
        while (auto row = db->step(*query)) {
            for (int c = 0; c < columns; ++c) {
                if (c > 0)
                    text += "|";
                text += row->columnText(c);
            }
            text += "\n";
        }
        return text;
    }

    // Reads only the first column of the rows, in the order the query returns them; a test that
    // compares with a fixed list needs an "order by" when several rows can match.
    std::vector<int> ints(const std::string& sql)
    {
        std::vector<int> values;
        auto query = db->prepare(sql);
        while (auto row = db->step(*query))
            values.push_back(row->columnInt(0));
        return values;
    }

    // Joins the contents of the seven tables into one text. Ordering by rowid makes two dumps
    // comparable, as SQL promises no order without it.
    std::string dumpAll()
    {
        std::string text;
        for (const TableCount& t : kBuiltInCounts)
            text += rows(std::string("select * from ") + t.table + " order by rowid");
        return text;
    }

    std::unique_ptr<DB::SQLite> db;
};

TEST_F(PopulatorTest, NewDatabaseReceivesEveryBuiltInRowAndASecondRunAddsNothing)
{
    populate();
    for (const TableCount& t : kBuiltInCounts)
        EXPECT_EQ(count(t.table), t.rows) << t.table;
    // More systems have axes than there are rows in epsg_coordinatesystem: 141 against 115. Some
    // built-in axes therefore belong to systems that have no built-in row of their own.
    EXPECT_EQ(db->executeScalar("select count(distinct coord_sys_code) from epsg_coordinateaxis"), 141);
    // The populator has to close the transaction level it opened; a leftover level would keep
    // later writes from being committed.
    EXPECT_EQ(db->transactionDepth(), 0);

    // Comparing full contents catches more than the counts would: a second run that replaced a row
    // by a different one would leave the counts equal.
    const std::string first = dumpAll();
    populate();
    EXPECT_EQ(dumpAll(), first);
}

// A database that holds every built-in row is not written again: the file
// keeps its bytes (the usages were rewritten on every open, which made a
// run that was refused still change the project's EPSG file). Usages that
// differ are still put right.
TEST_F(PopulatorTest, PopulatedFileKeepsItsBytes)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("populated.gpf");
    {
        // The inner scope closes the connection before the bytes are read, so the comparison sees
        // the file as it stands after closing.
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        EPSG_Schema::createSchema(file);
        EPSG_DB_Populator(file).populate();
    }
    const std::string before = TestSupport::bytesOf(path);
    {
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        EPSG_DB_Populator(file).populate();
        // The comparison of the usages uses a temporary copy. Nothing of it may remain in the
        // connection's temp schema after the run.
        EXPECT_EQ(file.executeScalar("select count(*) from sqlite_temp_master"), 0);
    }
    EXPECT_EQ(TestSupport::bytesOf(path), before);
    {
        DB::SQLite file(path, DB::SQLite::ReadWrite);
        // Two different kinds of damage: a usage that is present with a wrong value (sort order
        // 99, where 1 is expected back) and, below, one that is missing. A check of the row count
        // alone would notice only the second.
        file.executeStatement("update epsg_coordoperationparamusage set sort_order = 99 where "
                              "coord_op_method_code = 9666 and parameter_code = 8733");
        file.executeStatement("delete from epsg_coordoperationparamusage where coord_op_method_code = 1031 and "
                              "parameter_code = 8605");
        EPSG_DB_Populator(file).populate();
        EXPECT_EQ(file.executeScalar("select sort_order from epsg_coordoperationparamusage where "
                                     "coord_op_method_code = 9666 and parameter_code = 8733"),
                  1);
        EXPECT_EQ(file.executeScalar("select count(*) from epsg_coordoperationparamusage"), 333);
    }
    // Shows that the byte comparison above can fail at all: once something was written, the file
    // does differ from the earlier copy.
    EXPECT_NE(TestSupport::bytesOf(path), before);
}

TEST_F(PopulatorTest, RowsArriveInTheirFixedOrder)
{
    StatementTrace trace(*db);
    populate();
    // A copy, because count() below runs more statements on the traced connection and they are
    // appended to the trace. Iterators into the live vector could become invalid when it grows.
    const std::vector<std::string> all = trace.statements;
    const char* ascending[] = {"epsg_coordinateaxis", "epsg_coordinateaxisname", "epsg_coordoperationmethod",
                               "epsg_coordinatesystem", "epsg_unitofmeasure"};
    for (const char* table : ascending) {
        const std::vector<int> codes = trace.insertedCodes(table);
        // Comparing with the table's own count shows that the rows came in through single-row
        // INSERTs that the trace can see, with none inserted and then removed.
        EXPECT_EQ(static_cast<int>(codes.size()), count(table)) << table;
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << table;
    }
    EXPECT_EQ(trace.insertedCodes("epsg_coordinateaxis").front(), 1);
    EXPECT_EQ(trace.insertedCodes("epsg_unitofmeasure").back(), 9302);

    // Parameters once each, in the order the usages first name them.
    const std::vector<int> parameters = trace.insertedCodes("epsg_coordoperationparam");
    // Has to be an ASSERT: the next check reads the first 12 elements and would run past the end
    // of a shorter list.
    ASSERT_EQ(parameters.size(), 85u);
    EXPECT_EQ(std::vector<int>(parameters.begin(), parameters.begin() + 12),
              (std::vector<int>{8605, 8606, 8607, 8608, 8609, 8610, 8611, 8617, 8618, 8667, 8733, 8734}));
    // The last usage names 8827, yet the last parameter inserted is 8833. 8827 was already named
    // by an earlier usage and so had its place further up.
    EXPECT_EQ(parameters.back(), 8833);

    // Usages: the built-in methods' deleted, then the built-in ones
    // inserted by method and sort order.
    const auto first = std::find_if(all.begin(), all.end(), [](const std::string& sql) {
        return sql.rfind("DELETE FROM epsg_coordoperationparamusage ", 0) == 0;
    });
    // One DELETE plus 333 INSERTs make 334 statements, so first[333] below is in range. If no
    // DELETE is found, the distance is 0 and the test stops here.
    ASSERT_GE(all.end() - first, 334);
    EXPECT_EQ(first[0].rfind("DELETE FROM epsg_coordoperationparamusage WHERE coord_op_method_code IN "
                             "(1031, 1034, 1035, ",
                             0),
              0u)
        << first[0];
    // 44 commas separate 45 codes, one for each of the 45 built-in methods. Methods without
    // parameters, such as 9659, have to be in the list too, or stray usages of theirs would stay.
    EXPECT_EQ(std::count(first[0].begin(), first[0].end(), ','), 44);
    // Index 0 is the DELETE, so usages start at 1. Method 1031 takes indexes 1 to 3, and 1034
    // begins at 4 with its sort order back at 1.
    EXPECT_EQ(first[1], "INSERT INTO epsg_coordoperationparamusage VALUES (1031, 8605, 1, 'Yes');");
    EXPECT_EQ(first[4], "INSERT INTO epsg_coordoperationparamusage VALUES (1034, 8605, 1, 'Yes');");
    EXPECT_EQ(first[333], "INSERT INTO epsg_coordoperationparamusage VALUES (9830, 8827, 4, 'No');");
    // The whole run inserts 333 usages into the real table, so the block checked above is the only
    // one and no usage is written twice.
    EXPECT_EQ(trace.insertedCodes("epsg_coordoperationparamusage").size(), 333u);
}

TEST_F(PopulatorTest, MethodsAreExactlyTheSupportedOnes)
{
    populate();
    // Sorted here so that the test depends on which codes are supported and not on the order in
    // which the function lists them.
    std::vector<int> supported = Domain::EPSG::supportedMethodCodes();
    std::sort(supported.begin(), supported.end());
    EXPECT_EQ(ints("select coord_op_method_code from epsg_coordoperationmethod order by coord_op_method_code"),
              supported);
    EXPECT_EQ(count("epsg_coordoperationmethod", "reverse_op <> 1 or deprecated <> 0"), 0);
}

TEST_F(PopulatorTest, SpotValues)
{
    populate();
    // A query and the exact text rows() must produce for it.
    struct Case {
        const char* sql;
        const char* expected;
    };
    // The expected text ends with a line break per row, and an empty text shows as nothing between
    // two bars: "systems.||OGP" has empty remarks. Reals keep their decimal point, so 1.0 stands
    // for a stored real and 1 for an integer.
    const Case cases[] = {
        // Axes: first, last, a degree sign, the unit 0 of the integer bin grid.
        {"select * from epsg_coordinateaxis where coord_axis_code = 1", "1|4400|9906|east|E|9001|1\n"},
        {"select * from epsg_coordinateaxis where coord_axis_code = 32936", "32936|1054|9907|north|y|9001|2\n"},
        {"select * from epsg_coordinateaxis where coord_axis_code = 1056",
         "1056|1027|9906|North along 90\u00b0E|E|9001|1\n"},
        {"select * from epsg_coordinateaxis where coord_sys_code = 32760 order by coord_axis_order",
         "32890|32760|9920|columnPositive|I|0|1\n32891|32760|9921|rowPositive|J|0|2\n"},
        {"select * from epsg_coordinateaxis where coord_sys_code = 6508 order by coord_axis_order",
         "133|6508|9921|north north east|J|9209|1\n132|6508|9920|east south east|I|9208|2\n"},
        {"select * from epsg_coordinateaxis where coord_axis_code = 32879", "32879|6404|9926|north|lat|9102|1\n"},
        // Axis names.
        {"select * from epsg_coordinateaxisname where coord_axis_name_code = 9906",
         "9906|Easting|East pointing axis used in 2D projected coordinate systems.||OGP|EPSG 12.047|2000-03-07||0\n"},
        {"select * from epsg_coordinateaxisname where coord_axis_name_code = 9920",
         "9920|Bin grid I|First axis of seismic bin grid.|The rotation of this axis relative to the J-axis "
         "defines the handedness of the bin grid.|OGP|EPSG 12.047|2012-07-31|2011.106|0\n"},
        {"select coord_axis_name, information_source, revision_date, change_id from epsg_coordinateaxisname "
         "where coord_axis_name_code = 9931",
         "Topocentric North|OGP|2021-01-13|2020.121\n"},
        // Methods.
        {"select * from epsg_coordoperationmethod where coord_op_method_code = 9811",
         "9811|New Zealand Map Grid|1|See information source.|See information source.||New Zealand Department of "
         "Lands technical circular 1973/32|EPSG 12.047|2017-06-13|2017.018|0\n"},
        {"select coord_op_method_name, information_source, revision_date, change_id from epsg_coordoperationmethod "
         "where coord_op_method_code = 1049",
         "P6 I=J-90 seismic bin grid coordinate operation|OGP P6/11 Seismic Bin Grid Data Exchange Format - User "
         "Guidelines, version 1.0, July 2012.|2021-03-18|2011.106 2014.044 2020.001 2020.133\n"},
        {"select remarks, change_id from epsg_coordoperationmethod where coord_op_method_code = 9636",
         "|2002.510 2004.470 2009.083 2013.021 2014.039 2014.065 2017.018 2018.001 2019.006\n"},
        // Parameters.
        {"select * from epsg_coordoperationparam where parameter_code = 8617",
         "8617|Ordinate 1 of evaluation point|The value of the first ordinate value of the evaluation point.|EPSG "
         "guidance note number 7.|EPSG 12.047|2000-06-23||0\n"},
        {"select parameter_name, information_source, revision_date, change_id from epsg_coordoperationparam "
         "where parameter_code = 8742",
         "Bin node increment on J-axis|UKOOA Data Exchange Format P6/98, Definition of 3D Seismic Binning Grids, "
         "revision 3, May 2000.|2005-08-26|\n"},
        {"select parameter_name, revision_date, change_id from epsg_coordoperationparam where parameter_code = 8609",
         "Y-axis rotation|2025-03-16|2013.021 2025.027\n"},
        // Coordinate systems.
        {"select * from epsg_coordinatesystem where coord_sys_code = 4400",
         "4400|Cartesian 2D CS. Axes: easting, northing (E,N). Orientations: east, north. UoM: m.|cartesian|2|Used "
         "in projected and engineering coordinate reference systems.|OGP|EPSG 12.047|2001-04-29||0\n"},
        {"select coord_sys_name, coord_sys_type, dimension, information_source, revision_date, change_id "
         "from epsg_coordinatesystem where coord_sys_code = 1051",
         "Bin grid I=J+90 CS (datatype=real). Axes: I,J.|affine|2|IOGP|2021-07-26|2020.133 2021.042\n"},
        {"select coord_sys_type, dimension, information_source, change_id from epsg_coordinatesystem "
         "where coord_sys_code = 6404",
         "spherical|3|Open GIS Consortium|2002.300 2003.390 2021.042\n"},
        // Units: a doubled quote, a deprecated bin width, factors as a pair.
        {"select * from epsg_unitofmeasure where uom_code = 1024",
         "1024|(bin)|scale|9201|1.0|1.0|The bin node separation in linear units is the product of the nominal "
         "separation defined through the affine transformation parameter 'Bin width' and the parameter 'Scale "
         "factor of bin grid'.|IOGP|EPSG 12.047|2021-03-18|2011.106 2020.048 2020.133|0\n"},
        {"select * from epsg_unitofmeasure where uom_code = 9204",
         "9204|Bin width 330 US survey feet|length|9001|3960.0|39.37||OGP|EPSG 12.047|2000-10-19|2000.590 "
         "2011.106|1\n"},
        {"select unit_of_meas_name, factor_b, factor_c from epsg_unitofmeasure where uom_code = 9005",
         "Clarke's foot|0.3047972654|1.0\n"},
        // Each value stored as the type of its literal.
        {"select typeof(uom_code), typeof(factor_b), typeof(factor_c), typeof(remarks), typeof(revision_date), "
         "typeof(deprecated) from epsg_unitofmeasure where uom_code = 9005",
         "integer|real|real|text|text|integer\n"},
        {"select typeof(coord_op_method_code), typeof(sort_order), typeof(param_sign_reversal) "
         "from epsg_coordoperationparamusage where coord_op_method_code = 9807 and parameter_code = 8801",
         "integer|integer|text\n"},
        {"select unit_of_meas_name, target_uom_code, factor_b, factor_c from epsg_unitofmeasure where uom_code = 9302",
         "British link (Sears 1922 truncated)|9001|20.116756|100.0\n"},
        // Usages.
        {"select * from epsg_coordoperationparamusage where coord_op_method_code = 9805 order by sort_order",
         "9805|8823|1|No\n9805|8802|2|No\n9805|8806|3|No\n9805|8807|4|No\n"},
        {"select * from epsg_coordoperationparamusage where coord_op_method_code = 1053 and sort_order > 13 "
         "order by sort_order",
         "1053|1046|14|Yes\n1053|1047|15|No\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(c.sql), c.expected) << c.sql;

    // Stored as UTF-8, the degree sign as C2 B0.
    EXPECT_EQ(rows("select hex(coord_axis_orientation) from epsg_coordinateaxis where coord_axis_code = 1056"),
              "4E6F72746820616C6F6E67203930C2B045\n");
    // Literal types: 0 and empty texts, never NULL; factors as reals.
    EXPECT_EQ(rows("select typeof(uom_code) from epsg_coordinateaxis where coord_axis_code = 32890"), "integer\n");
    // Printed rows do not clearly tell an empty text from a missing value, so the absence of NULL
    // is checked in SQL.
    EXPECT_EQ(count("epsg_coordoperationparam", "change_id is null or description is null"), 0);
    EXPECT_EQ(rows("select typeof(factor_b), factor_c from epsg_unitofmeasure where uom_code = 1030"),
              "real|3.1556925445e+16\n");
    EXPECT_EQ(count("epsg_unitofmeasure", "factor_b = 0.0 and factor_c = 0.0"), 11);
    EXPECT_EQ(count("epsg_unitofmeasure", "deprecated = 1"), 9);
    EXPECT_EQ(count("epsg_coordoperationparamusage", "param_sign_reversal = 'Yes'"), 202);
    for (const TableCount& t : kBuiltInCounts) {
        // Converted to std::string because comparing two const char pointers would compare
        // addresses. The two tables are skipped since their rows carry no data source.
        if (std::string(t.table) == "epsg_coordinateaxis" || std::string(t.table) == "epsg_coordoperationparamusage")
            continue;
        EXPECT_EQ(count(t.table, "data_source <> 'EPSG 12.047'"), 0) << t.table;
    }
    // Every built-in coordinate system has as many built-in axes as its dimension.
    EXPECT_EQ(count("epsg_coordinatesystem s",
                    "dimension <> (select count(*) from epsg_coordinateaxis a where a.coord_sys_code = s.coord_sys_code)"),
              0);
    // The polynomial method's 33 usages; none for the parameter-less conversion.
    EXPECT_EQ(ints("select parameter_code from epsg_coordoperationparamusage where coord_op_method_code = 9651 "
                   "and sort_order <= 3 order by sort_order"),
              (std::vector<int>{8617, 8618, 8696}));
    EXPECT_EQ(count("epsg_coordoperationparamusage", "coord_op_method_code = 9651"), 33);
    // Zero usages is the right result for this method, although its code is among those the DELETE
    // covers.
    EXPECT_EQ(count("epsg_coordoperationparamusage", "coord_op_method_code = 9659"), 0);
}

TEST_F(PopulatorTest, PresentRowsSurviveAndOnlyMissingCodesAreAdded)
{
    // The first rows use built-in codes with deliberately different contents, such as unit 9001
    // with factor 2.0. A populator that replaced or updated rows by code would overwrite them and
    // be noticed.
    db->executeScript(
        "INSERT INTO epsg_coordinateaxisname VALUES (9920, 'My I', 'mine', '', 'me', 'USER', '2024-01-01', '', 0);"
        "INSERT INTO epsg_coordoperationmethod VALUES (9807, 'My TM', 0, 'f', 'e', 'r', 'me', 'EPSG 9.0', "
        "'1999-01-01', '', 1);"
        "INSERT INTO epsg_coordoperationparam VALUES (8807, 'My FN', 'd', 's', 'USER', '2024-01-01', '', 1);"
        "INSERT INTO epsg_coordinatesystem VALUES (4400, 'My CS', 'cartesian', 2, '', '', 'USER', '2024-01-01', "
        "'', 0);"
        "INSERT INTO epsg_unitofmeasure VALUES (9001, 'meter', 'length', 9001, 2.0, 1.0, '', '', 'USER', "
        "'2024-01-01', '', 1);"
        // Rows of codes that are not built in.
        "INSERT INTO epsg_coordinatesystem VALUES (40000, 'User CS', 'cartesian', 2, '', '', 'USER', "
        "'2024-01-01', '', 0);"
        "INSERT INTO epsg_unitofmeasure VALUES (45000, 'User unit', 'length', 9001, 3.0, 1.0, '', '', 'USER', "
        "'2024-01-01', '', 0);");
    // The first three tables hold a single row at this point and need no ordering. The other two
    // hold two rows each and are sorted by code, so that the text matches the filtered queries
    // after the run.
    const std::string before = rows("select * from epsg_coordinateaxisname") +
                               rows("select * from epsg_coordoperationmethod") +
                               rows("select * from epsg_coordoperationparam") +
                               rows("select * from epsg_coordinatesystem order by coord_sys_code") +
                               rows("select * from epsg_unitofmeasure order by uom_code");

    populate();

    EXPECT_EQ(rows("select * from epsg_coordinateaxisname where coord_axis_name_code = 9920") +
                  rows("select * from epsg_coordoperationmethod where coord_op_method_code = 9807") +
                  rows("select * from epsg_coordoperationparam where parameter_code = 8807") +
                  rows("select * from epsg_coordinatesystem where coord_sys_code in (4400, 40000) order by "
                       "coord_sys_code") +
                  rows("select * from epsg_unitofmeasure where uom_code in (9001, 45000) order by uom_code"),
              before);
    EXPECT_EQ(count("epsg_coordinateaxisname"), 36);
    EXPECT_EQ(count("epsg_coordoperationmethod"), 45);
    EXPECT_EQ(count("epsg_coordoperationparam"), 85);
    // 115 built-in systems plus the user's 40000. The user's 4400 takes the place of the built-in
    // row and adds nothing; the units below work out the same way, 95 + 1.
    EXPECT_EQ(count("epsg_coordinatesystem"), 116);
    EXPECT_EQ(count("epsg_unitofmeasure"), 96);
}

TEST_F(PopulatorTest, AxesAreAddedPerCoordinateSystem)
{
    // 4400 holds its first axis only; 4472 (axes 139 and 156) holds one axis
    // of its own under another code; 4473 holds nothing.
    db->executeScript("INSERT INTO epsg_coordinateaxis VALUES (1, 4400, 9906, 'east', 'E', 9001, 1);"
                      "INSERT INTO epsg_coordinateaxis VALUES (40001, 4472, 9906, 'west', 'W', 9002, 1);");
    populate();
    EXPECT_EQ(ints("select coord_axis_code from epsg_coordinateaxis where coord_sys_code = 4400"),
              std::vector<int>{1});
    EXPECT_EQ(rows("select * from epsg_coordinateaxis where coord_sys_code = 4472"),
              "40001|4472|9906|west|W|9002|1\n");
    EXPECT_EQ(ints("select coord_axis_code from epsg_coordinateaxis where coord_sys_code = 4473 order by 1"),
              (std::vector<int>{140, 157}));
    // 4400 lacks its second axis and 4472 both of its own, which makes 3 fewer; axis 40001 adds 1.
    // That leaves 295.
    EXPECT_EQ(count("epsg_coordinateaxis"), 297 - 3 + 1);
}

TEST_F(PopulatorTest, ParameterUsagesOfBuiltInMethodsAreRewrittenEachTime)
{
    populate();
    // Taken in insertion order, which is by method and then sort order. The query after the second
    // run sorts by these columns explicitly, so the two texts can be compared directly.
    const std::string builtIn = rows("select * from epsg_coordoperationparamusage order by rowid");

    db->executeScript(
        // A further parameter of 9807, a removed usage of 9801, a changed flag
        // and order of 9802, usages for the parameter-less 9659.
        "INSERT INTO epsg_coordoperationparamusage VALUES (9807, 8808, 6, 'No');"
        "DELETE FROM epsg_coordoperationparamusage WHERE coord_op_method_code = 9801 AND parameter_code = 8805;"
        "UPDATE epsg_coordoperationparamusage SET sort_order = 9, param_sign_reversal = 'Yes' "
        "WHERE coord_op_method_code = 9802 AND parameter_code = 8821;"
        "INSERT INTO epsg_coordoperationparamusage VALUES (9659, 8801, 1, NULL);"
        // A user method's usage.
        "INSERT INTO epsg_coordoperationparamusage VALUES (40001, 8801, 1, 'No');");
    populate();

    // The limit of 33000 leaves out the user's method 40001, which is checked separately. The
    // surplus usages of 9807 and 9659 fall below it and would show up here if they had survived.
    EXPECT_EQ(rows("select * from epsg_coordoperationparamusage where coord_op_method_code < 33000 "
                   "order by coord_op_method_code, sort_order"),
              builtIn);
    EXPECT_EQ(rows("select * from epsg_coordoperationparamusage where coord_op_method_code = 40001"),
              "40001|8801|1|No\n");
}

TEST_F(PopulatorTest, AMissingParameterSharedByManyMethodsIsInsertedOnce)
{
    populate();
    // Removes nine parameters: 8807 and the eight from 1040 to 1047. Their usages stay in place,
    // so only the parameter table needs repair.
    db->executeScript("DELETE FROM epsg_coordoperationparam WHERE parameter_code = 8807 "
                      "OR parameter_code BETWEEN 1040 AND 1047;");
    // Created after the first run and the deletion, so the trace holds only what the repairing run
    // does.
    StatementTrace trace(*db);
    populate();
    EXPECT_EQ(count("epsg_coordoperationparam"), 85);
    // The order again follows the usages: method 1053, which names 1046 and 1047, comes before the
    // methods in the 9800s. A code appears once however many methods use it.
    EXPECT_EQ(trace.insertedCodes("epsg_coordoperationparam"),
              (std::vector<int>{1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047, 8807}));
    // The usages are written only into the copy they are compared on.
    for (const TableCount& t : kBuiltInCounts) {
        const std::string table = t.table;
        if (table != "epsg_coordoperationparam" && table != "epsg_coordoperationparamusage") {
            EXPECT_TRUE(trace.insertedCodes(t.table).empty()) << t.table;
        }
    }
    EXPECT_EQ(count("epsg_coordoperationparamusage"), 333);
    EXPECT_EQ(db->executeScalar("select count(*) from sqlite_temp_master"), 0);
}

TEST_F(PopulatorTest, AFailingRowStopsItsTableAndTheLaterInserters)
{
    // Axis code 2 already belongs to another coordinate system: the axes'
    // rows stop at that of axis 2, after that of axis 1.
    db->executeScript("INSERT INTO epsg_coordinateaxis VALUES (2, 40000, 9906, 'east', 'E', 9001, 1);");
    EPSG_DB_Populator populator(*db);
    // Gives the direct call a surrounding transaction. It is never committed, so the partial
    // result is undone when the test ends.
    DB::SQLiteTransaction transaction(*db);
    try {
        populator.populateCoordinateAxes();
        FAIL() << "no exception";
    } catch (const DB::SQLiteException& e) {
        const std::string message = e.what();
        // Only the start of the message is compared. It shows the statement with its placeholders,
        // not the bound values; those appear in the trace only because it asks SQLite for the
        // expanded text.
        EXPECT_EQ(message.rfind("DB error: SQL command failed (sql=INSERT INTO epsg_coordinateaxis VALUES (?, ?, "
                                "?, ?, ?, ?, ?);) - UNIQUE constraint failed: epsg_coordinateaxis.coord_axis_code",
                                0),
                  0u)
            << message;
    }
    // Read while the transaction is still open: row 1 from before the failure is there. The
    // inserter does not clean up after itself, so undoing a partial run is up to the enclosing
    // transaction.
    EXPECT_EQ(ints("select coord_axis_code from epsg_coordinateaxis order by 1"), (std::vector<int>{1, 2}));
}

TEST_F(PopulatorTest, AFailedPopulationLeavesTheDatabaseAsItWas)
{
    const char* faults[] = {
        // The axes' statement fails on its second row.
        "INSERT INTO epsg_coordinateaxis VALUES (2, 40000, 9906, 'east', 'E', 9001, 1);",
        // The units' script fails: its table is gone.
        "DROP TABLE epsg_unitofmeasure;",
    };
    for (const char* fault : faults) {
        // The faults must not add up, so a new database is opened for each one, replacing the
        // fixture's.
        openNewDatabase();
        db->executeScript(fault);
        // Counted after the fault is in place, because the first fault itself adds an axis: 1 is
        // expected to remain there, 0 with the second.
        const int axes = count("epsg_coordinateaxis");
        EXPECT_THROW(populate(), DB::SQLiteException) << fault;
        EXPECT_EQ(db->transactionDepth(), 0);
        // Whatever the run had inserted before it failed has to be gone. The units are not
        // counted, as the second fault drops their table and the query itself would fail.
        EXPECT_EQ(count("epsg_coordinateaxis"), axes) << fault;
        EXPECT_EQ(count("epsg_coordinateaxisname"), 0) << fault;
        EXPECT_EQ(count("epsg_coordoperationmethod"), 0) << fault;
        EXPECT_EQ(count("epsg_coordinatesystem"), 0) << fault;
        EXPECT_EQ(count("epsg_coordoperationparamusage"), 0) << fault;
    }
}

TEST_F(PopulatorTest, APopulationInsideTheCallersTransactionEndsWithIt)
{
    {
        // Not committed on purpose: leaving the block rolls it back, and the populated rows must
        // go with it.
        DB::SQLiteTransaction outer(*db);
        populate();
        // Depth 1 means that the populator closed its own nested level and left the caller's open.
        // The rows are already visible on this connection, though not yet final.
        EXPECT_EQ(db->transactionDepth(), 1);
        EXPECT_EQ(count("epsg_coordinatesystem"), 115);
    }  // rolled back
    EXPECT_EQ(count("epsg_coordinatesystem"), 0);

    DB::SQLiteTransaction outer(*db);
    populate();
    // Only this commit makes the rows permanent, and it brings the depth back to 0.
    outer.commit();
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_EQ(count("epsg_coordinatesystem"), 115);
}

TEST_F(PopulatorTest, PresentCodes)
{
    db->executeScript("INSERT INTO epsg_unitofmeasure VALUES (9001, 'metre', 'length', 9001, 1.0, 1.0, '', '', "
                      "'x', '2000-01-01', '', 1);"
                      "INSERT INTO epsg_coordinateaxis VALUES (1, 4400, 9906, 'east', 'E', 9001, 1);"
                      "INSERT INTO epsg_coordinateaxis VALUES (2, 4400, 9907, 'north', 'N', 9001, 2);");
    EPSG_DB_Populator populator(*db);
    // The map is keyed by code, and only the one unit present is reported.
    EXPECT_EQ(populator.presentCodes(EntityType::UOM), (Domain::EPSG::PresentCodeMap{{9001, true}}));
    // The axes inserted above mention system 4400, but that does not count as a row in the table
    // of coordinate systems.
    EXPECT_TRUE(populator.presentCodes(EntityType::CoordSys).empty());
    // The keys are coordinate system codes, not axis codes: axes 1 and 2 both belong to 4400 and
    // give a single entry.
    EXPECT_EQ(populator.presentAxisCodes(), (Domain::EPSG::PresentCodeMap{{4400, true}}));
    // A type for which the populator keeps no list of present codes is refused with an exception;
    // an empty map would read as "none present".
    EXPECT_THROW(populator.presentCodes(EntityType::CRS), std::invalid_argument);
}

}  // namespace

namespace {

TEST(InstalledPopulator, WritableDatabasesReceiveTheBuiltInRowsOnOpening)
{
    // Must come before the opening, since the rows are added while the database is being opened.
    Domain::EPSG::installBuiltInRowsPopulator();
    auto db = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_EQ(db->connection().executeScalar("select count(*) from epsg_coordinateaxis"), 297);
    // The hook is static and outlasts this test. Clearing it keeps databases opened by later tests
    // in the same process from being populated.
    Domain::EPSG::EPSG_DB::setBuiltInRowsPopulator({});
}

// Whether the rows a population left are still in place: only what is
// known to have left them untouched counts, anything else populates again.
TEST(InstalledPopulator, BuiltInRowsStayInPlaceUntilARowChangesOrATransactionIsUndone)
{
    using Domain::EPSG::EPSG_DB;
    Domain::EPSG::installBuiltInRowsPopulator();
    // Supplies a newly populated database whose rows are known to be in place. The checks are
    // EXPECTs because an ASSERT returns without a value, which a lambda that returns the database
    // cannot do.
    const auto reopen = [] {
        auto db = EPSG_DB::openInMemoryWorkingDB("");
        EXPECT_FALSE(db->hasError()) << db->errorText();
        EXPECT_TRUE(db->builtInRowsInPlace());
        return db;
    };
    // A delete, an update and an insert. The insert uses a code that is not built in and leaves
    // the built-in rows intact, yet it too must cancel the "in place" state: any row change
    // counts.
    const char* changes[] = {
        "delete from epsg_coordoperationparamusage where coord_op_method_code = 9807",
        "update epsg_unitofmeasure set factor_b = 2 where uom_code = 9001",
        "insert into epsg_coordinateaxisname values (40000, 'Up', '', '', 'x', '', '2000-01-01', '', 0)",
    };
    for (const char* change : changes) {
        auto db = reopen();
        db->connection().executeStatement(change);
        EXPECT_FALSE(db->builtInRowsInPlace()) << change;
        // Constructed from the EPSG_DB and not from its bare connection, as elsewhere in these
        // tests; the state being checked belongs to the EPSG_DB.
        EPSG_DB_Populator(*db).populate();
        EXPECT_TRUE(db->builtInRowsInPlace()) << change;
    }
    {
        auto db = reopen();
        {
            DB::SQLiteTransaction transaction(db->connection());
        }  // rolled back, though it wrote nothing
        // A rollback alone is enough to cancel the state, whether or not the transaction had
        // written anything.
        EXPECT_FALSE(db->builtInRowsInPlace());
        // Written inside the caller's transaction, which may still undo them.
        DB::SQLiteTransaction outer(db->connection());
        EPSG_DB_Populator(*db).populate();
        outer.commit();
        // Stays false even though the outer transaction was committed. The cost is one more
        // population later, whereas a wrong "true" would let missing rows go unnoticed.
        EXPECT_FALSE(db->builtInRowsInPlace());
    }
    // These two ways of opening do not report the rows as in place, even with the populator
    // installed.
    EXPECT_FALSE(EPSG_DB::openInMemoryWorkingDB("", true)->builtInRowsInPlace());
    TestSupport::TempFolder folder;
    EXPECT_FALSE(EPSG_DB::openWorkingDB(folder.path("working.gpf"), "", false)->builtInRowsInPlace());
    EPSG_DB::setBuiltInRowsPopulator({});
}

}  // namespace
