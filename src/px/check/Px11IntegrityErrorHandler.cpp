/*
 * Wraps a message in a record entry of its own and appends it to errors_. Findings, notices and
 * general errors all pass through add(), which sets the level, while addRecordErrors() appends a
 * ready entry unchanged.
 */
#include "px/check/Px11IntegrityErrorHandler.h"

#include "px/header/Px11Entity.h"

namespace Domain {

namespace {

// Copies the texts out of the entity, so the entry does not depend on the entity's text storage.
PxRecordErrors entryFor(const Px11::Px11Entity& entity)
{
    return PxRecordErrors(entity.recordKind, entity.lineNumber, std::string(entity.lineText.view()),
                          entity.crsContextRef, std::string(entity.crsContextName.view()));
}

}  // namespace

void Px11IntegrityErrorHandler::add(PxRecordErrors entry, const std::string& message, std::int32_t level)
{
    // The level is kept on the entry and on its message alike; both must agree.
    entry.level = level;
    PxRecordError error(message);
    error.level = level;
    entry.errors.push_back(std::move(error));
    errors_.push_back(std::move(entry));
}

void Px11IntegrityErrorHandler::addError(const std::string& message, const Px11::Px11Entity& entity)
{
    add(entryFor(entity), message, FINDING);
}

void Px11IntegrityErrorHandler::addNotice(const std::string& message, const Px11::Px11Entity& entity)
{
    add(entryFor(entity), message, NOTICE);
}

void Px11IntegrityErrorHandler::addGeneralError(const std::string& message)
{
    add(PxRecordErrors(), message, FINDING);
}

void Px11IntegrityErrorHandler::addRecordErrors(const PxRecordErrors& entry)
{
    errors_.push_back(entry);
}

}  // namespace Domain
