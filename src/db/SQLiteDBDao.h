#pragma once

// Base of the table objects of the program's own database files: counting,
// existence and deletion over one table.
//
// A where clause carries its own keyword ("where version=3") and may be
// empty. It is SQL: compose it from fixed names and integers, and put texts
// in only through SQLite::quoted.

#include <cstdint>
#include <string>

namespace DB {

class SQLite;

class SQLiteDBDao {
public:
    explicit SQLiteDBDao(std::string tableName);
    virtual ~SQLiteDBDao();

    SQLiteDBDao(const SQLiteDBDao&) = delete;
    SQLiteDBDao& operator=(const SQLiteDBDao&) = delete;

    void setConnection(SQLite* connection) { connection_ = connection; }
    SQLite* connection() const { return connection_; }
    const std::string& tableName() const { return tableName_; }

    // The row id of the last insert on the connection; throws SQLiteException
    // without a connection.
    std::int64_t lastInsertRowId() const;
    // Rows matching where; 0 on any error.
    int count(const std::string& where) const;
    // count(where) > 0; false on any error.
    bool exists(const std::string& where) const;
    // Deletes the matching rows in a transaction; false on any error, the
    // transaction then rolled back.
    bool deleteWhere(const std::string& where);
    bool deleteAll();

private:
    std::string tableName_;
    SQLite* connection_ = nullptr;
};

// Base of objects over a join of tables.
class SQLiteDBJoinDao {
public:
    SQLiteDBJoinDao() = default;
    virtual ~SQLiteDBJoinDao();

    SQLiteDBJoinDao(const SQLiteDBJoinDao&) = delete;
    SQLiteDBJoinDao& operator=(const SQLiteDBJoinDao&) = delete;
};

}  // namespace DB
