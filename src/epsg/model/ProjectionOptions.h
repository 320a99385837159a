#pragma once

// The definition of a new user projection (a conversion) as an editor fills
// it in for the CRS manager.

#include <map>
#include <string>

#include "epsg/model/EntityMetaData.h"
#include "epsg/model/EntitySource.h"
#include "epsg/model/ParmOptions.h"

namespace Domain::EPSG {

struct ProjectionOptions {
    std::string name;
    EntitySource method{"projection method"};
    EntitySource extent{"projection extent"};
    std::string scope;
    std::map<int, ParmOptions> parameters;  // by EPSG parameter code
    EntityMetaData metaData;
};

}  // namespace Domain::EPSG
