#pragma once

// The data-access object of one entity class T of an EPSG table: a cache of
// entity objects keyed by a 64-bit key, the row mapper of T, and the
// operations on whole entities (get by code, get all, store, store under a
// new user code, delete by code). The per-table DAOs derive from it and give
// the table settings, the reference resolution and the row writes of their
// type. It is the EPSG_Entity_DAO that the entity model saves through.
//
// Ownership. The cache owns the entities it holds: getByCode and getAll hand
// out pointers the caller never destroys, valid until clearCache or the
// DAO's destruction. While each code maps to one object, entity graphs built
// by resolveReferences share their objects. Entities read while caching is
// off are not cached (each call reads a new object) but are still held by
// the DAO until clearCache, so nothing they are linked into dangles or
// leaks. An entity whose row is deleted leaves the cache at once and is
// destroyed at the next clearCache, for the same reason.
//
// No stale objects: writing an entity whose key is cached under another
// object copies the written columns into the cached object and resolves its
// references again, so every holder of the cached object sees the row as
// stored. update and insert only write rows; entities are stored through
// store and storeNew, which keep the cache in step.
//
// Writes (store, deleteByCode) run in a transaction of the connection that
// nests inside a caller's: an exception rolls it back; a refused write
// rolls back what it wrote when no caller's transaction is open, and
// otherwise leaves the decision to the caller. Observers hear of a write
// after it is committed (or handed to the caller's transaction). When the
// connection rolls back a transaction that held a store of this DAO, the
// cached objects are set aside (not destroyed) at the next call, so that
// nothing the rollback undid is answered from the cache.
//
// Reference resolution that comes back to an entity being resolved (a CRS
// that is, through its base or compound parts, its own ancestor) gets the
// object in progress instead of reading it again, so cyclic data ends.
//
// Queries SQLite rejects throw DB::SQLiteException. One thread at a time.

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DAO.h"
#include "epsgdb/EntityDBMapper.h"
#include "epsgdb/Filter.h"
#include "epsg/model/EPSG_EntityFactory.h"
#include "epsg/model/EPSG_Entity_DAO.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Domain::EPSG {

template <class T>
class EPSG_Entity_DAO_Base : public EPSG_DAO, public EPSG_Entity_DAO<T> {
public:
    using Mapper = EntityDBMapper<T>;

    // Takes ownership of the mapper, which works on the same connection.
    EPSG_Entity_DAO_Base(DB::SQLite& connection, std::string tableName, std::string codeColumn,
                         std::string nameColumn, std::string descriptionColumn, bool hasDeprecatedColumn,
                         std::int32_t firstUserCode, std::unique_ptr<Mapper> mapper)
        : EPSG_DAO(connection, std::move(tableName), std::move(codeColumn), std::move(nameColumn),
                   std::move(descriptionColumn), hasDeprecatedColumn, firstUserCode),
          mapper_(std::move(mapper)),
          entityType_(T().entityType())
    {
    }

    // Destroys every cached entity: pointers handed out become invalid.
    ~EPSG_Entity_DAO_Base() override { clearCache(); }

    // Destroys every entity the DAO holds, whatever the caching switch says.
    void clearCache() override
    {
        cache_.clear();
        detached_.clear();
    }

    void readEveryRow() override
    {
        auto row = connection().query("select * from " + tableName());
        for (bool more = row != nullptr; more; more = row->next()) {
            T scratch;
            mapper_->readRow(*row, scratch);
        }
    }

    // Per type: loads the entities that entity points at.
    void resolveReferences(T& entity) override = 0;
    // Per type: rewrites the entity's row, or adds it; false when refused.
    bool update(const T& entity) override = 0;
    bool insert(const T& entity) override = 0;
    // Removes the rows that depend on the entity of code before its row is
    // deleted; false refuses the delete. Nothing to remove here.
    virtual bool deleteDependents(std::int32_t /*code*/) { return true; }
    // The key of the entity in the cache: its code.
    virtual std::int64_t cacheKey(const T& entity) const { return static_cast<std::int64_t>(entity.getCode()); }

    // The entity of code, from the cache or read from the table and resolved;
    // null for code 0 (without a query) and for a code with no row.
    T* getByCode(std::int32_t code)
    {
        if (code == 0 || !hasCodeColumn())
            return nullptr;
        checkRollback();
        if (T* hit = cached(code))
            return hit;
        if (auto it = resolving_.find(code); it != resolving_.end())
            return it->second;
        std::unique_ptr<T> entity;
        {
            auto query = cachedStatement(byCodeSlot, "select * from " + tableName() + " where " + codeColumn() +
                                                         " = ?");
            query->bindInt(code);
            auto row = connection().step(*query);
            if (!row)
                return nullptr;
            entity = std::make_unique<T>();
            mapper_->readRow(*row, *entity);
        }
        return adopt(std::move(entity));
    }

    // Replaces the list by the entities of the rows the filter selects, in
    // sortColumn order. A row whose key is cached gives the cached object.
    void getAll(std::vector<T*>& list, const Filter& filter = NoFilter())
    {
        list.clear();
        checkRollback();
        // One read transaction for the list and the references it resolves,
        // unless a caller's transaction is open.
        std::optional<DB::SQLiteTransaction> readTransaction;
        if (connection().transactionDepth() == 0)
            readTransaction.emplace(connection());
        std::vector<std::unique_ptr<T>> read;
        {
            auto row = connection().query("select * from " + tableName() + " " + filter.whereClause() + " " +
                                          "order by " + sortColumn());
            if (row) {
                do {
                    auto entity = std::make_unique<T>();
                    mapper_->readRow(*row, *entity);
                    read.push_back(std::move(entity));
                } while (row->next());
            }
        }
        // Resolution runs queries of its own: only after the list query is done.
        for (auto& entity : read)
            list.push_back(adopt(std::move(entity)));
        if (readTransaction)
            readTransaction->commit();
    }

    // Writes an entity the caller keeps (a cached one, or one it owns):
    // update when its code has a row, else insert. The entity is never taken
    // into the cache. False for none or a refused write; nothing is then
    // cached and nobody told.
    bool store(T* entity)
    {
        if (entity == nullptr)
            return false;
        return static_cast<bool>(write(entity, nullptr));
    }

    // Writes an entity handed over. A newly inserted entity goes into the
    // cache while caching is on (owned is then empty, and entity is the
    // cached object); otherwise it comes back in owned. A refused write
    // gives a null entity and the entity back in owned.
    StoredEntity<T> store(std::unique_ptr<T> entity)
    {
        if (!entity)
            return {};
        T* raw = entity.get();
        return write(raw, std::move(entity));
    }

    // Stores a new entity (a default one when none is given) under the next
    // user code when its code is 0. None, with the entity destroyed, when no
    // code is left or the write is refused.
    StoredEntity<T> storeNew(std::unique_ptr<T> entity = nullptr)
    {
        if (!entity)
            entity = std::make_unique<T>();
        if (entity->getCode() == 0)
            entity->setCode(nextUserCode());
        if (entity->getCode() == 0)
            return {};
        StoredEntity<T> result = store(std::move(entity));
        if (!result)
            return {};
        return result;
    }

    // Deletes the row of code after its dependents; the cached entity leaves
    // the cache. False, with nobody told, for a code without row or a delete
    // refused by deleteDependents.
    bool deleteByCode(std::int32_t code)
    {
        checkRollback();
        if (!exists(code))
            return false;
        {
            DB::SQLiteTransaction transaction(connection());
            if (!deleteDependents(code))
                return false;  // the guard takes back what was deleted
            auto query = connection().prepare("delete from " + tableName() + " where " + codeColumn() + " = ?");
            query->bindInt(code);
            connection().executePrepared(*query);
            transaction.commit();
        }
        removeFromCache(code);
        notifyObservers(entityType_);
        return true;
    }

    // Takes entity into the cache under its key and answers the cached
    // object. When the key is cached already, the cached object takes the
    // entity's columns and stays (the given one is destroyed), so pointers
    // to it remain valid. While caching is off the entity is only held.
    T* cacheEntity(std::unique_ptr<T> entity)
    {
        if (!entity)
            return nullptr;
        if (!cachingEnabled()) {
            detached_.push_back(std::move(entity));
            return detached_.back().get();
        }
        checkRollback();
        const std::int64_t key = cacheKey(*entity);
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            T* raw = entity.get();
            cache_.emplace(key, std::move(entity));
            return raw;
        }
        it->second->assign(*entity);
        return it->second.get();
    }

    // The cached entity of code leaves the cache; it is destroyed at the next
    // clearCache.
    void removeFromCache(std::int32_t code)
    {
        auto it = cache_.find(static_cast<std::int64_t>(code));
        if (it == cache_.end())
            return;
        detached_.push_back(std::move(it->second));
        cache_.erase(it);
    }

    // The cached entity of key, or null.
    T* cached(std::int64_t key)
    {
        checkRollback();
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : it->second.get();
    }

    std::size_t cacheSize() const { return cache_.size(); }

    Mapper& mapper() const { return *mapper_; }
    int schemaState() const { return mapper_->schemaState(); }
    EntityType entityType() const { return entityType_; }

    // The entity model's view of this object.
    bool exists(int code) override { return EPSG_DAO::exists(code); }
    int nextUserCode() override { return EPSG_DAO::nextUserCode(); }
    void notifyObservers(EntityType type) override { EPSG_DAO::notifyObservers(type); }
    bool usesCache() const override { return cachingEnabled(); }
    T* putInCache(std::unique_ptr<T> entity) override { return cacheEntity(std::move(entity)); }

protected:
    // Statement slots of this class; derived classes use the slots above.
    static constexpr int byCodeSlot = 0;
    static constexpr int firstRowSlot = 1;
    static constexpr int firstDerivedSlot = 2;

    // The entity of the first row of a query (whole rows in table order, as
    // the mapper reads them) whose parameters are the code and the text;
    // null without a row. The query is the one statement of its kind that
    // the class runs: it is kept prepared.
    T* adoptFirstRow(const std::string& sql, std::int32_t code, const std::string& text)
    {
        std::unique_ptr<T> fresh;
        {
            auto query = cachedStatement(firstRowSlot, sql);
            query->bindInt(code);
            query->bindText(text);
            auto row = connection().step(*query);
            if (!row)
                return nullptr;
            fresh = std::make_unique<T>();
            mapper().readRow(*row, *fresh);
        }
        return adopt(std::move(fresh));
    }

    // A freshly read entity: the cached object of its key, or the entity
    // itself, resolved and cached.
    T* adopt(std::unique_ptr<T> fresh)
    {
        const std::int64_t key = cacheKey(*fresh);
        if (T* hit = cached(key))
            return hit;
        if (auto it = resolving_.find(key); it != resolving_.end())
            return it->second;
        resolving_.emplace(key, fresh.get());
        try {
            resolveReferences(*fresh);
        } catch (...) {
            resolving_.erase(key);
            // Entities resolved meanwhile may point at it.
            detached_.push_back(std::move(fresh));
            throw;
        }
        resolving_.erase(key);
        return cacheEntity(std::move(fresh));
    }

private:
    StoredEntity<T> write(T* entity, std::unique_ptr<T> owned)
    {
        StoredEntity<T> result;
        checkRollback();
        bool isUpdate = false;
        {
            DB::SQLiteTransaction transaction(connection());
            isUpdate = exists(entity->getCode());
            const bool written = isUpdate ? update(*entity) : insert(*entity);
            if (!written) {
                // The guard takes back what was written; a caller's
                // transaction keeps its own work.
                result.owned = std::move(owned);
                return result;
            }
            transaction.commit();
        }
        noteWriteInTransaction();
        T* stored = entity;
        if (!isUpdate && owned && cachingEnabled())
            stored = cacheEntity(std::move(owned));  // refreshes an object cached under the key
        else
            refreshCached(*entity);
        if (cachingEnabled())
            resolveReferences(*stored);
        notifyObservers(stored->entityType());
        result.entity = stored;
        result.owned = std::move(owned);
        return result;
    }

    // The cached object of entity's key, when it is another object, takes
    // the entity's columns and its references are resolved again.
    void refreshCached(const T& entity)
    {
        auto it = cache_.find(cacheKey(entity));
        if (it == cache_.end() || it->second.get() == &entity)
            return;
        it->second->assign(entity);
        resolveReferences(*it->second);
    }

    // A store that a caller's transaction still holds: remember the
    // connection's rollback count to see whether it is undone.
    void noteWriteInTransaction()
    {
        if (connection().transactionDepth() > 0 && !writePending_) {
            writePending_ = true;
            rollbackMark_ = connection().rollbackCount();
        }
    }

    void checkRollback()
    {
        if (!writePending_)
            return;
        if (connection().rollbackCount() != rollbackMark_) {
            for (auto& entry : cache_)
                detached_.push_back(std::move(entry.second));
            cache_.clear();
            writePending_ = false;
        } else if (connection().transactionDepth() == 0) {
            writePending_ = false;  // committed
        }
    }

    std::map<std::int64_t, std::unique_ptr<T>> cache_;
    std::unique_ptr<Mapper> mapper_;
    EntityType entityType_;
    // Entities whose references are being resolved, by key.
    std::map<std::int64_t, T*> resolving_;
    // Entities read while caching was off and entities that left the cache.
    std::vector<std::unique_ptr<T>> detached_;
    bool writePending_ = false;
    std::uint64_t rollbackMark_ = 0;
};

}  // namespace Domain::EPSG
