#pragma once

namespace Domain::EPSG {

class Entity;

// The party that can repair an entity on request, for instance by reloading
// it from the reference database and checking it again.
class EntityObserver {
public:
    virtual ~EntityObserver() = default;
    virtual void repairEntity(Entity* entity) = 0;
};

}  // namespace Domain::EPSG
