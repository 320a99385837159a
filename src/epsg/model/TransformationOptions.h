#pragma once

// The definition of a new transformation or concatenated operation as an
// editor fills it in for the CRS manager.

#include <map>
#include <string>
#include <vector>

#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EntityMetaData.h"
#include "epsg/model/EntitySource.h"
#include "epsg/model/ParmOptions.h"

namespace Domain::EPSG {

class Entity;

struct TransformationOptions {
    int kind = static_cast<int>(CoordOpType::Transformation);
    std::string name;
    EntitySource sourceCRS{"source CRS"};
    EntitySource targetCRS{"target CRS"};
    EntitySource method{"transformation method"};
    std::vector<EntitySource> steps;  // of a concatenated operation, in order
    EntitySource extent{"transformation extent"};
    std::string scope;
    std::map<int, ParmOptions> parameters;  // by EPSG parameter code
    EntityMetaData metaData;
    Entity* createdOperation = nullptr;  // set by the CRS manager; not owned
};

}  // namespace Domain::EPSG
