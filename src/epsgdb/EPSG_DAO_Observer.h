#pragma once

// What watches an EPSG data-access object: told of every successful store
// and delete, with the entity type that changed.

#include "epsg/model/EPSGDefinitions.h"

namespace Domain::EPSG {

class EPSG_DAO_Observer {
public:
    virtual ~EPSG_DAO_Observer() = default;

    virtual void entityTypeChanged(EntityType type) = 0;
};

}  // namespace Domain::EPSG
