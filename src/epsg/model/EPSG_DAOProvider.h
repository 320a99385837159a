#pragma once

// The data-access objects of one writable EPSG database that the entity
// factory stores through. The EPSG database implements it.

#include "epsg/model/EPSG_Entity_DAO.h"

namespace Domain::EPSG {

class CoordAxis;
class CoordSys;
class UOM;

class EPSG_DAOProvider {
public:
    virtual ~EPSG_DAOProvider() = default;

    virtual EPSG_Entity_DAO<CoordAxis>& coordAxisDAO() = 0;
    virtual EPSG_Entity_DAO<CoordSys>& coordSysDAO() = 0;
    virtual EPSG_Entity_DAO<UOM>& uomDAO() = 0;
};

}  // namespace Domain::EPSG
