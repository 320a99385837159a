#pragma once

// What a selection line tells its owner.

#include "epsg/model/EPSGDefinitions.h"

namespace Gui {

class EPSG_EntitySelectionFrameObserver {
public:
    virtual ~EPSG_EntitySelectionFrameObserver() = default;
    // The user changed the entity of a line of that type.
    virtual void entityChanged(Domain::EPSG::EntityType type) = 0;
    // The use check box of an optional line changed.
    virtual void useEntityChanged(bool used) = 0;
};

}  // namespace Gui
