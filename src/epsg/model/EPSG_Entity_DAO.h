#pragma once

// What the entity model needs of the data-access object of one entity
// class. The EPSG databases implement it; the model only calls it.

#include <memory>

#include "epsg/model/EPSGDefinitions.h"

namespace Domain::EPSG {

template <class T>
class EPSG_Entity_DAO {
public:
    virtual ~EPSG_Entity_DAO() = default;

    // A row with this code exists in the table.
    virtual bool exists(int code) = 0;
    // One above the highest user code of the table, or the table's first
    // user code when it has none.
    virtual int nextUserCode() = 0;
    // Tells every observer, in the order they were added, that entities of
    // this type changed.
    virtual void notifyObservers(EntityType type) = 0;

    // Writes the entity over the row with its code; true when written.
    virtual bool update(const T& entity) = 0;
    // Writes the entity as a new row; true when written.
    virtual bool insert(const T& entity) = 0;

    // The object keeps the entities it reads and stores.
    virtual bool usesCache() const = 0;
    // Takes the entity into the cache under its code; an entity cached under
    // that code before is replaced. Returns the cached entity.
    virtual T* putInCache(std::unique_ptr<T> entity) = 0;
    // Sets the entity's references from the codes it stores.
    virtual void resolveReferences(T& entity) = 0;
};

}  // namespace Domain::EPSG
