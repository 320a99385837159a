#pragma once

// The EPSG bookkeeping columns every entity carries, with the result of its
// last integrity check, and the integrity errors of one entity met during a
// walk over an entity and everything it refers to.

#include <string>
#include <vector>

#include "epsg/model/EntitySummary.h"
#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

struct EntityMetaData {
    // Stored columns, in the order they are read and written.
    std::string remarks;
    std::string information_source;
    std::string data_source = "USER";
    TDateTime revision_date = NULL_DATE;  // today, as set by the constructor
    std::string change_id;
    bool deprecated = false;

    // In memory only. State: 0 not checked (or cleared), 1 EPSG-coded and
    // matching the reference database, 2 user-coded and valid, 3 errors found.
    int integrityState = 0;
    std::vector<std::string> integrityErrors;  // in the order found

    // The revision date is the local calendar date, time of day zero.
    EntityMetaData();

    // The dataset version a data source such as "EPSG 12.047" carries
    // ("12.047"): "EPSG", "IOGP", "OGP", "USER", "(" and ")" removed
    // (case-sensitive), then trimmed.
    std::string sourceText() const;
};

struct IntegrityError {
    EntitySummary summary;  // code and name only
    std::vector<std::string> errors;
    int depth = 0;  // distance from the entity the walk started at

    IntegrityError(int code, const std::string& name, std::vector<std::string> errors,
                   int depth);
};

}  // namespace Domain::EPSG
