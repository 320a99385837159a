/*
 * Maps operation methods to and from their rows by position, with five own columns ahead of the
 * metadata. The same bindValues serves insert and update, with only the place of the code
 * differing.
 */
#include "epsg/db/CoordOpMethod_DBMapper.h"

namespace Domain::EPSG {

void CoordOpMethod_DBMapper::readRow(const DB::SQLiteResult& row, CoordOpMethod& entity) const
{
    row.getInt(0, entity.code);
    row.getString(1, entity.name);
    row.getBool(2, entity.reverseOp);
    row.getString(3, entity.formula);
    row.getString(4, entity.example);
    // Metadata starts at index 5; the true asks for remarks and must match the flag in updateSql
    // and bindValues.
    readMetaData(row, entity.metaData, 5, true);
}

std::string CoordOpMethod_DBMapper::updateSql() const
{
    return std::string("update epsg_coordoperationmethod set ") + "coord_op_method_name = ?, "
           + "reverse_op = ?, " + "formula = ?, " + "example = ?, "
           + metaDataSetClause(true, true) + "where coord_op_method_code = ?;";
}

std::string CoordOpMethod_DBMapper::insertSql() const
{
    // Eleven placeholders: five own columns and six of metadata, in table order.
    return "insert into epsg_coordoperationmethod values (?,?,?,?,?,?,?,?,?,?,?);";
}

void CoordOpMethod_DBMapper::bindValues(const CoordOpMethod& entity, DB::SQLiteQuery& query,
                                        bool forUpdate) const
{
    if (!forUpdate)
        query.bindInt(entity.code);
    query.bindText(entity.name);
    // The flag is bound as an integer through flagValue, while readRow takes it back with getBool.
    query.bindInt(flagValue(entity.reverseOp));
    query.bindText(entity.formula);
    query.bindText(entity.example);
    bindMetaData(query, entity.metaData, true);
    if (forUpdate)
        query.bindInt(entity.code);
}

}  // namespace Domain::EPSG
