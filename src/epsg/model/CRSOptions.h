#pragma once

// The definition of a new CRS as an editor or the project's bin grid set-up
// fills it in for the CRS manager.

#include <string>

#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EntityMetaData.h"
#include "epsg/model/EntitySource.h"
#include "epsg/model/ProjectionOptions.h"

namespace Domain::EPSG {

class Entity;

struct CRSOptions {
    int kind = static_cast<int>(CRSKind::Projected);
    std::string name;
    EntityMetaData metaData;
    EntitySource extent{"CRS extent"};
    std::string scope;
    EntitySource coordSys{"CRS coordinate system"};
    EntitySource horizontalCRS{"CRS horizontal CRS"};  // of a compound CRS
    EntitySource verticalCRS{"CRS vertical CRS"};
    EntitySource geodeticDatum{"CRS geodetic datum"};
    EntitySource baseCRS{"CRS base crs"};
    // True: the projection is made from projectionOptions; false: the
    // existing one named by projection is used.
    bool newProjection = false;
    EntitySource projection{"CRS projection"};
    ProjectionOptions projectionOptions;
    EntitySource verticalDatum{"CRS vertical datum"};
    EntitySource engineeringDatum{"CRS engineering datum"};
    Entity* createdCRS = nullptr;  // set by the CRS manager; not owned
};

}  // namespace Domain::EPSG
