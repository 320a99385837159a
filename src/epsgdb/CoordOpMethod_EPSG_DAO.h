#pragma once

// Operation methods (epsg_coordoperationmethod). A method resolves its
// parameter list from its usages, in usage order, through the parameter
// data access. The method row is written through the row mapper; its
// usages only through CoordOpParm_EPSG_DAO::storeMethodParameters and
// deleteParameterUsages, which deleting a method leaves to the caller.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordOpMethod.h"

namespace Domain::EPSG {

class CoordOpParm_EPSG_DAO;

class CoordOpMethod_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordOpMethod> {
public:
    // coordOpParmDAO belongs to the database and outlives this object.
    CoordOpMethod_EPSG_DAO(DB::SQLite& connection, int schemaState, CoordOpParm_EPSG_DAO& coordOpParmDAO);

    void resolveReferences(CoordOpMethod& entity) override;
    bool update(const CoordOpMethod& entity) override { return mapper().update(entity); }
    bool insert(const CoordOpMethod& entity) override { return mapper().insert(entity); }

private:
    CoordOpParm_EPSG_DAO* coordOpParmDAO_;
};

}  // namespace Domain::EPSG
