/*
 * Holds what entities share: label texts, integrity bookkeeping, the link to an observer and
 * copying between entities. Subclasses supply code, name, copyFrom and visitReferences, and the
 * base methods call these, so assign and collectIntegrityErrors work on any entity. The integrity
 * walk alternates between collectIntegrityErrors and the subclass's visitReferences, which comes
 * back through visitReference one level deeper.
 */
#include "epsg/model/Entity.h"

#include <typeinfo>
#include <utility>

#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EntityObserver.h"

namespace Domain::EPSG {

Entity::Entity(EntityType type) : type_(type) {}

Entity::~Entity() = default;

void Entity::visitReferences(std::vector<IntegrityError>& /*list*/, int /*depth*/) const {}

void Entity::validate() {}

std::string Entity::codeText() const {
    return std::to_string(getCode());
}

std::string Entity::nameWithCode(const std::string& separator) const {
    return codeText() + separator + getName();
}

std::string Entity::labelWithEPSGCode(const std::string& separator) const {
    if (isEPSGCode(getCode())) {
        return codeText() + separator + getName();
    }
    return getName();
}

// With a blank as separator, code 4326 and name "WGS 84" give "WGS 84 (4326)".
std::string Entity::nameWithEPSGSuffix(const std::string& separator) const {
    if (isEPSGCode(getCode())) {
        return getName() + separator + "(" + codeText() + ")";
    }
    return getName();
}

std::string Entity::quotedNameWithCode() const {
    return "\"" + getName() + "\" (" + (isEPSGCode(getCode()) ? "EPSG " : "code ") + codeText() + ")";
}

std::string Entity::typeName() const {
    return entityTypeDisplayName(type_);
}

void Entity::setIntegrityState(int state) {
    metaData.integrityState = state;
}

int Entity::integrityState() const {
    return metaData.integrityState;
}

void Entity::addIntegrityError(const std::string& text) {
    metaData.integrityErrors.push_back(text);
}

// Returns a copy, so changing the result does not touch the entity.
std::vector<std::string> Entity::integrityErrors() const {
    return metaData.integrityErrors;
}

bool Entity::hasIntegrityErrors() const {
    return !metaData.integrityErrors.empty();
}

void Entity::clearIntegrityErrors() {
    metaData.integrityErrors.clear();
    metaData.integrityState = 0;
}

// An entity without errors is listed too, with an empty error list. Visited entities are not
// remembered, so the references must not form a cycle, or the recursion would not end.
void Entity::collectIntegrityErrors(std::vector<IntegrityError>& list, int depth) const {
    list.emplace_back(getCode(), getName(), metaData.integrityErrors, depth);
    visitReferences(list, depth);
}

void Entity::visitReference(const Entity* entity, std::vector<IntegrityError>& list,
                            int depth) const {
    if (entity != nullptr) {
        entity->collectIntegrityErrors(list, depth + 1);
    }
}

// The entity does not own this observer, so it must stay valid while it is set. Dropping the held
// pointer may destroy the previous observer.
void Entity::setObserver(EntityObserver* observer) {
    observer_ = observer;
    heldObserver_.reset();
}

void Entity::setObserver(std::shared_ptr<EntityObserver> observer) {
    // The raw pointer must be read before the move, which leaves the parameter empty.
    observer_ = observer.get();
    heldObserver_ = std::move(observer);
}

bool Entity::hasLiveObserver() const {
    return observer_ != nullptr && observer_->isAlive();
}

// For an observer set by raw pointer there is nothing to hold, and its owner must keep it alive
// during the repair.
void Entity::requestRepair() {
    if (hasLiveObserver()) {
        // The repair may replace the observer: keep it until it returns.
        std::shared_ptr<EntityObserver> keep = heldObserver_;
        observer_->repairEntity(this);
    }
}

// The metadata is copied first, so it is replaced even when the classes differ. The observer is
// not copied.
void Entity::assign(const Entity& other) {
    const EntityMetaData& src = other.metaData;
    metaData.remarks = src.remarks;
    metaData.information_source = src.information_source;
    metaData.data_source = src.data_source;
    metaData.revision_date = src.revision_date;
    metaData.change_id = src.change_id;
    if (&other != this) {
        metaData.integrityErrors = src.integrityErrors;
    }
    metaData.deprecated = src.deprecated;
    metaData.integrityState = src.integrityState;
    // Keeping our own fields relies on each copyFrom casting before it writes anything, as
    // Ellipsoid's does.
    try {
        copyFrom(other);
    } catch (const std::bad_cast&) {
        // Another class: keep the copied metadata and our own fields.
    }
}

// Depth 0, label "Ellipsoid", key "code," and value "7030" give "0,Ellipsoid,code,7030".
std::string Entity::describeLine(int depth, const std::string& classLabel,
                                 const std::string& key, const std::string& value) {
    return std::to_string(depth) + "," + classLabel + "," + key + value;
}

}  // namespace Domain::EPSG
