#pragma once

// Parameter values of operations (epsg_coordoperationparamvalue). The table
// has no single code column: the code-based operations of the framework do
// not apply, values are read with valuesOfOperation and written with
// storeValuesOfOperation; update and insert refuse. A value is cached under
// its operation code times 1000000 plus its parameter code, and resolves its
// unit.
//
// Values are read joined with the method's parameter usages, so they come in
// the method's order and carry the usage's sign-reversal flag; a value
// without a usage of the same method is left out.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordOpParmVal.h"

#include <cstdint>
#include <vector>

namespace Domain::EPSG {

class CoordOp_EPSG_DAO;
class CoordOpParm_EPSG_DAO;
class UOM_EPSG_DAO;

class CoordOpParmVal_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordOpParmVal> {
public:
    // The DAOs belong to the database and outlive this object.
    CoordOpParmVal_EPSG_DAO(DB::SQLite& connection, int schemaState, CoordOpParm_EPSG_DAO& coordOpParmDAO,
                            UOM_EPSG_DAO& uomDAO);

    void resolveReferences(CoordOpParmVal& entity) override;
    // Its mapper reads the rows of a join with the usages; the table's own
    // columns are numbers and texts, which every value reads as.
    void readEveryRow() override {}
    bool update(const CoordOpParmVal& /*entity*/) override { return false; }
    bool insert(const CoordOpParmVal& /*entity*/) override { return false; }
    std::int64_t cacheKey(const CoordOpParmVal& entity) const override;

    static std::int64_t valueKey(std::int32_t operationCode, std::int32_t parameterCode);

    bool hasValuesOfOperation(std::int32_t operationCode);

    // Replaces the list by the operation's values of the method, in the
    // method's usage order. Each value is the cached object of its key,
    // brought up to date with the row just read.
    void valuesOfOperation(std::int32_t operationCode, std::int32_t methodCode,
                           std::vector<CoordOpParmVal*>& list);

    // Replaces the operation's value rows by the list, each written with the
    // operation and method codes given. False at a null entry or a refused
    // row: when no caller's transaction is open, everything is rolled back
    // and the old rows stay; inside one, the caller decides. True for an
    // empty list once the old rows are gone. On success every entry points
    // at this DAO's object of its key; entries that were not this DAO's
    // objects stay the caller's. A cached operation of that code gets its
    // values again.
    bool storeValuesOfOperation(std::int32_t operationCode, std::int32_t methodCode,
                                std::vector<CoordOpParmVal*>& list);

    // Deletes the operation's value rows; false when the database refuses.
    bool deleteValuesOfOperation(std::int32_t operationCode);

    // The operation DAO whose cached operations follow changes of their
    // values.
    void setCoordOpDAO(CoordOp_EPSG_DAO* coordOpDAO) { coordOpDAO_ = coordOpDAO; }

private:
    void refreshOperation(std::int32_t operationCode);
    // Throws DB::SQLiteException when SQLite refuses.
    void deleteRowsOfOperation(std::int32_t operationCode);

    CoordOpParm_EPSG_DAO* coordOpParmDAO_;
    UOM_EPSG_DAO* uomDAO_;
    CoordOp_EPSG_DAO* coordOpDAO_ = nullptr;
};

}  // namespace Domain::EPSG
