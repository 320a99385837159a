#include "epsgdb/DBMapper.h"

#include "db/SQLiteDateTime.h"
#include "epsg/model/EPSGDefinitions.h"

#include <stdexcept>

namespace Domain::EPSG {

TDateTime readRevisionDate(const std::string& text)
{
    if (text.empty())
        return parseRevisionDate(text);
    // A year or a year and month alone is the first day of it.
    const std::string dayText = text.size() == 4 ? text + "-01-01" : text.size() == 7 ? text + "-01" : text;
    TDateTime date = 0.0;
    if (!DB::tryParseDateText(dayText, date))
        throw std::invalid_argument("Invalid argument to date encode");
    return date;
}

DBMapper::DBMapper(DB::SQLite& connection, int schemaState)
    : connection_(&connection), schemaState_(schemaState)
{
}

void DBMapper::readMetaData(const DB::SQLiteResult& row, EntityMetaData& metaData,
                            int firstColumn, bool withRemarks)
{
    int column = firstColumn;
    if (withRemarks)
        row.getString(column++, metaData.remarks);
    row.getString(column++, metaData.information_source);
    row.getString(column++, metaData.data_source);
    metaData.revision_date = readRevisionDate(row.columnText(column++));
    row.getString(column++, metaData.change_id);
    row.getBool(column, metaData.deprecated);
}

void DBMapper::bindMetaData(DB::SQLiteQuery& query, const EntityMetaData& metaData,
                            bool withRemarks)
{
    if (withRemarks)
        query.bindText(metaData.remarks);
    query.bindText(metaData.information_source);
    query.bindText(metaData.data_source);
    query.bindText(formatRevisionDate(metaData.revision_date));
    query.bindText(metaData.change_id);
    query.bindInt(flagValue(metaData.deprecated));
}

std::string DBMapper::metaDataSetClause(bool withRemarks, bool isLast)
{
    std::string clause;
    if (withRemarks)
        clause += "remarks = ?, ";
    clause += "information_source = ?, ";
    clause += "data_source = ?, ";
    clause += "revision_date = ?, ";
    clause += "change_id = ?, ";
    clause += "deprecated = ? ";
    if (!isLast)
        clause += ",";
    return clause;
}

}  // namespace Domain::EPSG
