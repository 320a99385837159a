#pragma once

// The abstract base of every EPSG entity: one row of an EPSG table in memory.
//
// An entity refers to the entities it uses through plain pointers that it
// does not own; the data-access caches own the objects behind them. Copying
// between entities (assign, copyFrom) copies stored columns only, never
// references.

#include <memory>
#include <string>
#include <vector>

#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EntityMetaData.h"

namespace Domain::EPSG {

class EntityObserver;

class Entity {
public:
    explicit Entity(EntityType type);
    virtual ~Entity();

    Entity(const Entity&) = default;
    Entity& operator=(const Entity&) = default;

    virtual int getCode() const = 0;
    virtual void setCode(int code) = 0;
    virtual std::string getName() const = 0;
    virtual void setName(const std::string& name) = 0;

    // Appends lines "depth,class label,field label,value" for this entity,
    // then the lines of the entities it refers to at depth + 1.
    virtual void describe(std::vector<std::string>& lines, int depth) const = 0;

    // Copies the stored fields of another entity of the same class; throws
    // std::bad_cast for an entity of another class.
    virtual void copyFrom(const Entity& other) = 0;

    // Calls visitReference for each reference that is set. Nothing here.
    virtual void visitReferences(std::vector<IntegrityError>& list, int depth) const;

    // Adds an integrity error for each required reference that is not set.
    // Nothing here.
    virtual void validate();

    std::string codeText() const;
    std::string nameWithCode(const std::string& separator) const;
    // Code, separator, name for an EPSG code; the name alone otherwise.
    std::string labelWithEPSGCode(const std::string& separator) const;
    // Name, separator, "(code)" for an EPSG code; the name alone otherwise.
    std::string nameWithEPSGSuffix(const std::string& separator) const;
    // The entity as a message names it: "\"name\" (EPSG code)", or
    // "(code n)" for a code that is not EPSG's.
    std::string quotedNameWithCode() const;

    EntityType entityType() const { return type_; }
    std::string typeName() const;

    void setIntegrityState(int state);
    int integrityState() const;
    void addIntegrityError(const std::string& text);
    std::vector<std::string> integrityErrors() const;
    bool hasIntegrityErrors() const;
    // Empties the error list and sets the state back to 0 (not checked).
    void clearIntegrityErrors();

    // Appends this entity's record at depth, then walks its references
    // (pre-order; an entity reached along two paths is listed twice).
    void collectIntegrityErrors(std::vector<IntegrityError>& list, int depth) const;
    // Collects the errors of a referenced entity at depth + 1 when it is set.
    void visitReference(const Entity* entity, std::vector<IntegrityError>& list, int depth) const;

    void setObserver(EntityObserver* observer);
    // Keeps the observer alive with the entity (an observer link that
    // outlives the party it stands for).
    void setObserver(std::shared_ptr<EntityObserver> observer);
    EntityObserver* observer() const { return observer_; }
    // There is an observer and it is alive.
    bool hasLiveObserver() const;
    // Asks a live observer, when there is one, to repair this entity.
    void requestRepair();

    // Copies the other entity's metadata, then its class fields through
    // copyFrom. An entity of another class keeps its own class fields: the
    // class mismatch is dropped. The entity type never changes.
    void assign(const Entity& other);

    EntityMetaData metaData;

protected:
    // "depth,classLabel,key+value": key already ends in its comma ("code,").
    static std::string describeLine(int depth, const std::string& classLabel,
                                    const std::string& key, const std::string& value);

private:
    EntityType type_;
    EntityObserver* observer_ = nullptr;
    std::shared_ptr<EntityObserver> heldObserver_;
};

}  // namespace Domain::EPSG
