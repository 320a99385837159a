#pragma once

// Creates EPSG entities in a writable EPSG database (user or working) and
// stores them through the database's data-access objects.
//
// Ownership: an entity that a data-access object takes into its cache
// belongs to that cache; any other stored entity is handed back to the
// caller in StoredEntity::owned. An entity whose storing failed is
// destroyed.

#include <memory>
#include <string>
#include <type_traits>

#include "epsg/model/EPSG_DAOProvider.h"
#include "epsg/model/EPSG_Entity_DAO.h"
#include "epsg/model/EntityMetaData.h"

namespace Domain::EPSG {

class CoordAxis;
class CoordSys;
class UOM;

// The result of storing an entity.
template <class T>
struct StoredEntity {
    T* entity = nullptr;       // the stored entity; null when storing failed
    std::unique_ptr<T> owned;  // set when no cache took the entity: it is the caller's

    T* get() const { return entity; }
    T* operator->() const { return entity; }
    explicit operator bool() const { return entity != nullptr; }
};

class EPSG_EntityFactory {
public:
    explicit EPSG_EntityFactory(EPSG_DAOProvider& db);

    // A unit code of 9122 (degree, supplier to define representation) is
    // stored as 9102 (degree).
    StoredEntity<CoordAxis> createCoordAxis(int code, int coordSysCode, int axisNameCode,
                                            const std::string& orientation,
                                            const std::string& abbreviation, int uomCode,
                                            int order);
    // Creates no axes; they are stored separately and attached when the
    // coordinate system is read back.
    StoredEntity<CoordSys> createCoordSys(int code, const std::string& name, int type, int dimension,
                                          EntityMetaData metaData);
    StoredEntity<UOM> createUOM(int code, const std::string& name, int type, int targetUOMCode,
                                double factorB, double factorC, EntityMetaData metaData);

    // Stores a new entity (a default one when none is given). A code of 0 is
    // replaced by the next user code of the table; an existing code updates
    // its row. Storing fails when no code can be given.
    template <class T>
    static StoredEntity<T> storeNew(EPSG_Entity_DAO<T>& dao, std::unique_ptr<T> entity = nullptr);

    // Updates the row with the entity's code, or inserts a new one; the
    // written entity goes into the cache when the object keeps one (entity
    // is then empty). After a successful write the references are resolved
    // (caching objects only) and the observers are told. False for no
    // entity or a failed write.
    template <class T>
    static bool save(EPSG_Entity_DAO<T>& dao, std::unique_ptr<T>& entity);

    // As above for an entity the caller does not own (a cached one, for
    // instance): it is never taken into the cache.
    template <class T>
    static bool save(EPSG_Entity_DAO<T>& dao, std::type_identity_t<T>* entity);

private:
    template <class T>
    static bool write(EPSG_Entity_DAO<T>& dao, T*& entity, std::unique_ptr<T>* owner);

    EPSG_DAOProvider& db_;
};

template <class T>
bool EPSG_EntityFactory::write(EPSG_Entity_DAO<T>& dao, T*& entity, std::unique_ptr<T>* owner) {
    if (entity == nullptr) {
        return false;
    }
    const bool written = dao.exists(entity->getCode()) ? dao.update(*entity) : dao.insert(*entity);
    // An owned entity goes into the cache after an update too: the cache then
    // refreshes the object it holds under that code, so none stays stale.
    if (written && dao.usesCache() && owner != nullptr) {
        entity = dao.putInCache(std::move(*owner));
    }
    if (written) {
        if (dao.usesCache()) {
            dao.resolveReferences(*entity);
        }
        dao.notifyObservers(entity->entityType());
    }
    return written;
}

template <class T>
bool EPSG_EntityFactory::save(EPSG_Entity_DAO<T>& dao, std::unique_ptr<T>& entity) {
    T* raw = entity.get();
    return write(dao, raw, &entity);
}

template <class T>
bool EPSG_EntityFactory::save(EPSG_Entity_DAO<T>& dao, std::type_identity_t<T>* entity) {
    return write<T>(dao, entity, nullptr);
}

template <class T>
StoredEntity<T> EPSG_EntityFactory::storeNew(EPSG_Entity_DAO<T>& dao, std::unique_ptr<T> entity) {
    if (!entity) {
        entity = std::make_unique<T>();
    }
    if (entity->getCode() == 0) {
        entity->setCode(dao.nextUserCode());
    }
    StoredEntity<T> result;
    if (entity->getCode() == 0) {
        return result;  // no code to store it under
    }
    T* stored = entity.get();
    if (!write(dao, stored, &entity)) {
        return result;  // entity is destroyed on return
    }
    result.entity = stored;
    result.owned = std::move(entity);  // empty when the cache took it
    return result;
}

}  // namespace Domain::EPSG
