/*
 * Gives an ensemble member its text dump and its copy operation; the three integers it holds are
 * codes and a sequence, with no linked objects to follow.
 */
#include "epsg/model/DatumEnsembleMember.h"

namespace Domain::EPSG {

DatumEnsembleMember::DatumEnsembleMember() : Entity(EntityType::DatumEnsembleMember) {}

void DatumEnsembleMember::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Datum Ensemble Member";
    lines.push_back(describeLine(depth, label, "datum ensemble code,", std::to_string(ensembleCode)));
    lines.push_back(describeLine(depth, label, "datum code,", std::to_string(datumCode)));
    lines.push_back(describeLine(depth, label, "datum sequence,", std::to_string(sequence)));
}

void DatumEnsembleMember::copyFrom(const Entity& other) {
    // Another entity type throws std::bad_cast here, before any field changes.
    const auto& o = dynamic_cast<const DatumEnsembleMember&>(other);
    ensembleCode = o.ensembleCode;
    datumCode = o.datumCode;
    sequence = o.sequence;
}

}  // namespace Domain::EPSG
