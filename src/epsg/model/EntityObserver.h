#pragma once

namespace Domain::EPSG {

class Entity;

// The party that can repair an entity on request, for instance by reloading
// it from the reference database and checking it again.
class EntityObserver {
public:
    virtual ~EntityObserver() = default;
    virtual void repairEntity(Entity* entity) = 0;
    // False once the party behind the observer is gone; a repair request
    // then does nothing.
    virtual bool isAlive() const { return true; }
};

}  // namespace Domain::EPSG
