// A row whose revision date names no day (month 13, 30 February) or is not a
// date at all ("twelve", "2021-02-03abc") is refused where it is read, with a message that names the file, the table, the row's
// code and the value, instead of an error that names nothing or ends the
// program.

#include "EPSGTestDatabase.h"
#include "db/UnreadableValue.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/Scope.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace EPSGTestDatabase;

namespace {

std::string refusal(const std::string& path, const std::string& table, int code, const std::string& value)
{
    return "Error reading EPSG database \"" + path + "\", table " + table + ", code " + std::to_string(code) +
           ": revision_date \"" + value + "\" is not a date.";
}

TEST(UnreadableRow, ARevisionDateOfNoDayRefusesItsRowNamingFileTableAndCode)
{
    struct Case {
        const char* table;
        const char* codeColumn;
        int code;
        const char* value;
        std::function<void(EPSG_DB&)> read;
    };
    const std::vector<Case> cases = {
        {"epsg_coordinatereferencesystem", "coord_ref_sys_code", 32631, "2020-13-45",
         [](EPSG_DB& db) { db.coordRefSysDAO().getByCode(32631); }},
        // Read while the projected CRS above is resolved.
        {"epsg_datum", "datum_code", 6230, "2021-02-30", [](EPSG_DB& db) { db.coordRefSysDAO().getByCode(4230); }},
        {"epsg_coordoperationmethod", "coord_op_method_code", 9603, "2021-02-30",
         [](EPSG_DB& db) { db.coordOpMethodDAO().getByCode(9603); }},
        {"epsg_coordinateaxisname", "coord_axis_name_code", 9906, "2021-02-30",
         [](EPSG_DB& db) { db.coordAxisNameDAO().getByCode(9906); }},
        // Texts the old scan read as some date: as 2021-02-03, as 0001-01-01.
        {"epsg_unitofmeasure", "uom_code", 9002, "2021-02-03abc",
         [](EPSG_DB& db) { db.uomDAO().getByCode(9002); }},
        {"epsg_unitofmeasure", "uom_code", 9002, "twelve", [](EPSG_DB& db) { db.uomDAO().getByCode(9002); }},
        {"epsg_ellipsoid", "ellipsoid_code", 7030, " ", [](EPSG_DB& db) { db.ellipsoidDAO().getByCode(7030); }},
        {"epsg_primemeridian", "prime_meridian_code", 8901, "2021-2-3",
         [](EPSG_DB& db) { db.primeMeridianDAO().getByCode(8901); }},
        {"epsg_unitofmeasure", "uom_code", 9001, "0000-00-00",
         [](EPSG_DB& db) {
             std::vector<UOM*> all;
             db.uomDAO().getAll(all);
         }},
        // The parameters of a method come through a join of their own.
        {"epsg_coordoperationparam", "parameter_code", 8606, "2021-04-31",
         [](EPSG_DB& db) {
             std::vector<CoordOpParm*> list;
             db.coordOpParmDAO().parametersOfMethod(9603, list);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        TempDir dir;
        const std::string path = dir.file("project.gpf");
        writeFixtureFile(path);
        {
            DB::SQLite raw(path, DB::SQLite::ReadWrite);
            raw.executeStatement("pragma synchronous = off;");
            raw.executeStatement(std::string("update ") + c.table + " set revision_date = '" + c.value + "' where " +
                                 c.codeColumn + " = " + std::to_string(c.code));
        }
        auto db = EPSG_DB::openWorkingDB(path, "", true, true);
        ASSERT_FALSE(db->hasError()) << db->errorText();
        try {
            c.read(*db);
            ADD_FAILURE() << "read without an error";
        } catch (const DB::UnreadableValue& e) {
            EXPECT_EQ(std::string(e.what()), refusal(path, c.table, c.code, c.value));
        }
    }
}

// The reference database and the built-in rows store a row without a date
// as an empty text, the tables that allow it as NULL: both read as no date
// (1 January of the year 1), and the check finds nothing to refuse.
TEST(UnreadableRow, AnEmptyOrNullRevisionDateReadsAsNoDate)
{
    TempDir dir;
    const std::string path = dir.file("project.gpf");
    writeFixtureFile(path);
    {
        DB::SQLite raw(path, DB::SQLite::ReadWrite);
        raw.executeStatement("update epsg_unitofmeasure set revision_date = '' where uom_code = 9001");
        raw.executeStatement("update epsg_scope set revision_date = null");
        raw.executeStatement("update epsg_extent set revision_date = null");
    }
    auto db = EPSG_DB::openWorkingDB(path, "", true, true);
    ASSERT_FALSE(db->hasError()) << db->errorText();
    EXPECT_EQ(db->firstUnreadableValue(), "");
    const UOM* metre = db->uomDAO().getByCode(9001);
    ASSERT_NE(metre, nullptr);
    EXPECT_EQ(metre->metaData.revision_date, parseRevisionDate(""));
    std::vector<Scope*> scopes;
    db->scopeDAO().getAll(scopes);
    ASSERT_FALSE(scopes.empty());
    for (const Scope* scope : scopes)
        EXPECT_EQ(scope->metaData.revision_date, parseRevisionDate(""));
    const UOM* foot = db->uomDAO().getByCode(9002);
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(formatRevisionDate(foot->metaData.revision_date), "2020-01-01");
}

// The check a run makes before it begins: every table read, the first value
// that does not read told, nothing written. A sound file gives "".
TEST(UnreadableRow, EveryTableWithRevisionDatesIsReadByTheCheck)
{
    TempDir dir;
    const std::string path = dir.file("project.gpf");
    writeFixtureFile(path);
    std::vector<std::string> tables;
    {
        DB::SQLite raw(path, DB::SQLite::ReadOnly);
        auto row = raw.query("select m.name from sqlite_master m where m.type = 'table' and exists (select 1 from "
                             "pragma_table_info(m.name) c where c.name = 'revision_date') order by m.name");
        for (bool more = row != nullptr; more; more = row->next())
            tables.push_back(row->columnText(0));
    }
    ASSERT_GE(tables.size(), 11u);
    {
        auto db = EPSG_DB::openWorkingDB(path, "", true, true);
        EXPECT_EQ(db->firstUnreadableValue(), "");
    }
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        std::string codeColumn;
        int code = 0;
        {
            DB::SQLite raw(path, DB::SQLite::ReadWrite);
            raw.executeStatement("pragma synchronous = off;");
            codeColumn = raw.query("select name from pragma_table_info('" + table + "') where cid = 0")->columnText(0);
            code = raw.executeScalar("select max(" + codeColumn + ") from " + table);
            raw.executeStatement("update " + table + " set revision_date = '2021-02-30' where " + codeColumn +
                                 " = " + std::to_string(code));
        }
        const std::string bytes = fileBytes(path);
        {
            auto db = EPSG_DB::openWorkingDB(path, "", true, true);
            EXPECT_EQ(db->firstUnreadableValue(), refusal(path, table, code, "2021-02-30"));
        }
        EXPECT_EQ(fileBytes(path), bytes);
        DB::SQLite raw(path, DB::SQLite::ReadWrite);
        raw.executeStatement("update " + table + " set revision_date = '2020-01-01'");
    }
}

}  // namespace
