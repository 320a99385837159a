#pragma once

// Helpers of the row mapper tests: in-memory EPSG databases, reading one row
// through a mapper, and what a statement holds after the mapper bound it.

#include "support/TempFolder.h"
#include "db/SQLite.h"
#include "epsgdb/EPSG_Schema.h"
#include "epsg/model/EPSGDefinitions.h"
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace MapperTestSupport {

// An in-memory database with the current EPSG schema.
inline std::unique_ptr<DB::SQLite> schemaDb()
{
    auto db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
    Domain::EPSG::EPSG_Schema::createSchema(*db);
    return db;
}

// An in-memory database holding only the tables the script creates.
inline std::unique_ptr<DB::SQLite> emptyDb(const std::string& script = {})
{
    auto db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
    if (!script.empty())
        db->executeScript(script);
    return db;
}

// The entity that mapper reads from the first row sql selects.
template <class T, class M>
T readOne(DB::SQLite& db, const M& mapper, const std::string& sql)
{
    T entity;
    auto row = db.query(sql);
    EXPECT_NE(row, nullptr) << sql;
    if (row)
        mapper.readRow(*row, entity);
    return entity;
}

// The first column of the first row as text ("" for NULL or no row).
inline std::string scalarText(DB::SQLite& db, const std::string& sql)
{
    auto row = db.query(sql);
    return row ? row->columnText(0) : std::string();
}

// The values bindValues binds and the placeholders of the statement text.
struct BindCount {
    int bound = 0;
    int placeholders = 0;
};

template <class T, class M>
BindCount bindCount(DB::SQLite& db, const M& mapper, const T& entity, bool forUpdate)
{
    auto query = db.prepare(forUpdate ? mapper.updateSql() : mapper.insertSql());
    mapper.bindValues(entity, *query, forUpdate);
    return {query->bindIndex() - 1, sqlite3_bind_parameter_count(query->statement())};
}

// The columns of the first row sql selects, each as text.
inline std::vector<std::string> storedRow(DB::SQLite& db, const std::string& sql)
{
    std::vector<std::string> values;
    auto row = db.query(sql);
    EXPECT_NE(row, nullptr) << sql;
    if (row) {
        for (int i = 0; i < sqlite3_column_count(row->statement()); ++i)
            values.push_back(row->columnText(i));
    }
    return values;
}

inline std::vector<std::string> columnNames(DB::SQLite& db, const std::string& table)
{
    std::vector<std::string> names;
    auto query = db.prepare("select name from pragma_table_info(?) order by cid");
    query->bindText(table);
    for (auto row = db.step(*query); row; row = db.step(*query))
        names.push_back(row->columnText(0));
    return names;
}

// The columns that hold NULL in the rows of table that where selects.
inline std::vector<std::string> nullColumns(DB::SQLite& db, const std::string& table,
                                            const std::string& where)
{
    std::vector<std::string> found;
    for (const std::string& column : columnNames(db, table)) {
        if (db.executeScalar("select count(*) from " + table + " where " + where + " and "
                             + DB::SQLite::quotedIdentifier(column) + " is null")
            > 0)
            found.push_back(column);
    }
    return found;
}

// The metadata fields, for comparing entities field by field.
inline auto metaFields(const Domain::EPSG::EntityMetaData& m)
{
    return std::tie(m.remarks, m.information_source, m.data_source, m.revision_date, m.change_id,
                    m.deprecated);
}

// Two distinct sets of metadata: texts with quotes and non-ASCII letters,
// revision dates and both flag values.
inline Domain::EPSG::EntityMetaData sampleMeta(int variant)
{
    Domain::EPSG::EntityMetaData m;
    if (variant == 0) {
        m.remarks = "Côte d'Ivoire";
        m.information_source = "IOGP";
        m.data_source = "EPSG";
        m.revision_date = Utils::encodeDate(2019, 5, 7);
        m.change_id = "2019.024";
        m.deprecated = false;
    } else {
        m.remarks = "";
        m.information_source = "user's notes";
        m.data_source = "USER";
        m.revision_date = Utils::encodeDate(2024, 12, 31);
        m.change_id = "";
        m.deprecated = true;
    }
    return m;
}

// The stored texts of sampleMeta(variant), remarks first.
inline std::vector<std::string> sampleMetaTexts(int variant, bool withRemarks = true)
{
    std::vector<std::string> texts =
        variant == 0
            ? std::vector<std::string>{"Côte d'Ivoire", "IOGP", "EPSG", "2019-05-07", "2019.024", "0"}
            : std::vector<std::string>{"", "user's notes", "USER", "2024-12-31", "", "1"};
    if (!withRemarks)
        texts.erase(texts.begin());
    return texts;
}

inline std::vector<std::string> joined(std::vector<std::string> first,
                                       const std::vector<std::string>& second,
                                       const std::vector<std::string>& third = {})
{
    first.insert(first.end(), second.begin(), second.end());
    first.insert(first.end(), third.begin(), third.end());
    return first;
}

// Inserts first, then updates the row to second (same key). After each write
// the stored row must hold the expected texts column by column, and the
// entity read back through the mapper must equal the one written; each
// statement binds exactly as many values as it has placeholders.
template <class T, class M, class Fields>
void expectRoundTrip(DB::SQLite& db, M& mapper, const std::string& select, const T& first,
                     const std::vector<std::string>& firstRow, const T& second,
                     const std::vector<std::string>& secondRow, Fields fields)
{
    for (bool forUpdate : {false, true}) {
        const BindCount count = bindCount(db, mapper, forUpdate ? second : first, forUpdate);
        EXPECT_EQ(count.bound, count.placeholders) << (forUpdate ? "update" : "insert");
    }

    ASSERT_TRUE(mapper.insert(first));
    EXPECT_EQ(storedRow(db, select), firstRow) << "after insert";
    const T readFirst = readOne<T>(db, mapper, select);
    EXPECT_EQ(fields(readFirst), fields(first)) << "read after insert";

    ASSERT_TRUE(mapper.update(second));
    EXPECT_EQ(storedRow(db, select), secondRow) << "after update";
    const T readSecond = readOne<T>(db, mapper, select);
    EXPECT_EQ(fields(readSecond), fields(second)) << "read after update";
}

inline TDateTime date(int year, int month, int day)
{
    return Utils::encodeDate(year, month, day);
}

// A quote, non-ASCII letters and an SQL comment marker: texts reach the
// database only as bound values.
inline const std::string quotedName = "Côte d'Ivoire -- \"test\"";

// The shared temporary folder; file(name) is a path in it.
class TempFolder : public TestSupport::TempFolder {
public:
    std::string file(const std::string& name) const { return path(name); }
};

}  // namespace MapperTestSupport
