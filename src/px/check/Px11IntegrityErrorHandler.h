#pragma once

// The findings of the integrity checks of one Px11 file, in the order they
// were added: each entry carries the identification of the record it is
// about (or none, for a general finding) and one message. Nothing is
// grouped, merged or sorted; the reader copies the list after each check
// and clears it. Findings are level 1; notices of checks that could not be
// made (a missing dictionary, say) are level 2. One thread at a time.

#include "px/header/Px11ReaderDefinitions.h"

#include <string>
#include <vector>

namespace Domain {

namespace Px11 {
class Px11Entity;
}

class Px11IntegrityErrorHandler {
public:
    static constexpr std::int32_t FINDING = 1;
    static constexpr std::int32_t NOTICE = 2;

    // One entry identified by the entity, with the one message.
    void addError(const std::string& message, const Px11::Px11Entity& entity);
    // The same at notice level.
    void addNotice(const std::string& message, const Px11::Px11Entity& entity);
    // One entry without record identification.
    void addGeneralError(const std::string& message);
    // A complete entry as it is, with all its messages and levels.
    void addRecordErrors(const PxRecordErrors& entry);

    bool hasErrors() const { return !errors_.empty(); }
    const std::vector<PxRecordErrors>& getErrors() const { return errors_; }
    void clearErrors() { errors_.clear(); }

private:
    void add(PxRecordErrors entry, const std::string& message, std::int32_t level);

    std::vector<PxRecordErrors> errors_;
};

}  // namespace Domain
