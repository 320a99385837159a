#pragma once

// Members of datum ensembles (epsg_datumensemblemember). A member row is
// found, updated, deleted and cached by the code of its member datum, so a
// datum that belongs to two ensembles is one cached member object. Lists
// come in datum_sequence order. Nothing to resolve; rows are written through
// the row mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/DatumEnsembleMember.h"

#include <cstdint>
#include <vector>

namespace Domain::EPSG {

class DatumEnsembleMember_EPSG_DAO : public EPSG_Entity_DAO_Base<DatumEnsembleMember> {
public:
    DatumEnsembleMember_EPSG_DAO(DB::SQLite& connection, int schemaState);

    void resolveReferences(DatumEnsembleMember& /*entity*/) override {}
    bool update(const DatumEnsembleMember& entity) override { return mapper().update(entity); }
    bool insert(const DatumEnsembleMember& entity) override { return mapper().insert(entity); }

    // The members of the ensemble in ascending datum_sequence; the cache
    // owns them.
    std::vector<DatumEnsembleMember*> membersOf(std::int32_t ensembleCode);
    bool hasMembers(std::int32_t ensembleCode);
};

}  // namespace Domain::EPSG
