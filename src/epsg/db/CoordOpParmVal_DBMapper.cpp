/*
 * Reads parameter values from a joined row and writes them back as plain table rows, so the two
 * directions use different column orders.
 */
#include "epsg/db/CoordOpParmVal_DBMapper.h"

namespace Domain::EPSG {

void CoordOpParmVal_DBMapper::readRow(const DB::SQLiteResult& row, CoordOpParmVal& entity) const
{
    row.getInt(0, entity.parameterCode);
    row.getInt(1, entity.coordOpCode);
    row.getInt(2, entity.methodCode);
    row.getDouble(3, entity.value);
    row.getString(4, entity.fileRef);
    row.getInt(5, entity.uomCode);
    // This column belongs to the usage, not the value, so the insert has six placeholders although
    // seven columns are read.
    entity.signReversal = row.columnText(6) == "Yes";
}

std::string CoordOpParmVal_DBMapper::insertSql() const
{
    return "insert into epsg_coordoperationparamvalue values (?,?,?,?,?,?);";
}

void CoordOpParmVal_DBMapper::bindValues(const CoordOpParmVal& entity, DB::SQLiteQuery& query,
                                         bool forUpdate) const
{
    // There is no update statement here to receive values.
    if (forUpdate)
        return;
    query.bindInt(entity.coordOpCode);
    query.bindInt(entity.methodCode);
    query.bindInt(entity.parameterCode);
    query.bindDouble(entity.value);
    query.bindText(entity.fileRef);
    query.bindInt(entity.uomCode);
}

}  // namespace Domain::EPSG
