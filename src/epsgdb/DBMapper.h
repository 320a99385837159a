#pragma once

// The common part of the EPSG row mappers: the connection and schema state
// they work with, and the six metadata columns (remarks, information_source,
// data_source, revision_date, change_id, deprecated) that most EPSG tables
// carry after their own columns.
//
// Schema states: 0 the version-9 layout (areas in epsg_area, 15 datum
// columns, show_crs before deprecated), 1 the version-10 layout (no
// anchor_epoch), 2 the current layout. States 0 and 1 occur only on
// databases opened read-only.

#include "db/SQLite.h"
#include "epsg/model/EntityMetaData.h"

#include <string>

namespace Domain::EPSG {

// A stored revision date: an empty text (also a NULL, the form the reference
// database and the built-in rows give a row without a date) reads as
// 1 January of the year 1; any other text must be "yyyy-mm-dd" of a real day
// (or that day with a time, "yyyy-mm-dd hh:mm:ss"), "yyyy-mm" or "yyyy" (the
// first day of it), else std::invalid_argument is thrown, so that "twelve" or
// "2021-02-03abc" is not read, and later written back, as some date.
TDateTime readRevisionDate(const std::string& text);

class DBMapper {
public:
    static constexpr int V9Layout = 0;
    static constexpr int V10Layout = 1;
    static constexpr int CurrentLayout = 2;

    // The connection belongs to the owner of the mapper and must outlive it.
    DBMapper(DB::SQLite& connection, int schemaState);

    int schemaState() const { return schemaState_; }
    DB::SQLite& connection() const { return *connection_; }

    // Reads the metadata columns from firstColumn on: remarks (only
    // withRemarks), information_source, data_source, revision_date,
    // change_id, deprecated. NULL columns read as empty texts and false; the
    // revision date as readRevisionDate reads it.
    static void readMetaData(const DB::SQLiteResult& row, EntityMetaData& metaData,
                             int firstColumn, bool withRemarks);
    // Binds the same columns in the same order: texts as given (empty, never
    // NULL), the revision date as "yyyy-mm-dd", deprecated as 1 or 0.
    static void bindMetaData(DB::SQLiteQuery& query, const EntityMetaData& metaData,
                             bool withRemarks);
    // The assignments of the metadata columns in an update statement,
    // "remarks = ?, " (only withRemarks) ... "deprecated = ? ", followed by
    // "," unless isLast, so that further assignments can follow directly.
    static std::string metaDataSetClause(bool withRemarks, bool isLast);

    // A flag column's value: 1 or 0.
    static int flagValue(bool flag) { return flag ? 1 : 0; }

private:
    DB::SQLite* connection_;
    int schemaState_;
};

}  // namespace Domain::EPSG
