/*
 * Loads and writes operation methods, leaving the parameter list to the parameter DAO.
 */
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"

#include "epsgdb/CoordOpMethod_DBMapper.h"
#include "epsgdb/CoordOpParm_EPSG_DAO.h"

namespace Domain::EPSG {

CoordOpMethod_EPSG_DAO::CoordOpMethod_EPSG_DAO(DB::SQLite& connection, int schemaState,
                                               CoordOpParm_EPSG_DAO& coordOpParmDAO)
    : EPSG_Entity_DAO_Base<CoordOpMethod>(connection, "epsg_coordoperationmethod", "coord_op_method_code",
                                          "coord_op_method_name", "", true, 36000,
                                          std::make_unique<CoordOpMethod_DBMapper>(connection, schemaState)),
      coordOpParmDAO_(&coordOpParmDAO)
{
}

void CoordOpMethod_EPSG_DAO::resolveReferences(CoordOpMethod& entity)
{
    // The list is cleared and refilled in place. Its pointers lead to parameter objects held by
    // the parameter DAO and shared with other methods, so changing one shows in all of them.
    coordOpParmDAO_->parametersOfMethod(entity.code, entity.parameters);
}

}  // namespace Domain::EPSG
