/*
 * Text output, copying and checking for a prime meridian, whose unit pointer may be null until it
 * is resolved from the unit code.
 */
#include "epsg/model/PrimeMeridian.h"

#include "epsg/model/UOM.h"
#include "foundation/NumberFormat.h"

namespace Domain::EPSG {

namespace {
const char* const kLabel = "Prime Meridian";
}

PrimeMeridian::PrimeMeridian() : Entity(EntityType::PM) {}

void PrimeMeridian::describe(std::vector<std::string>& lines, int depth) const
{
    lines.push_back(describeLine(depth, kLabel, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, kLabel, "name,", name));
    lines.push_back(describeLine(depth, kLabel, "longitude,", Utils::floatToStr(greenwichLongitude)));
    if (uom != nullptr)
        lines.push_back(describeLine(depth, kLabel, "UOM,", uom->nameWithCode(",")));
}

void PrimeMeridian::copyFrom(const Entity& other)
{
    // The reference cast throws std::bad_cast for another entity type before any field changes.
    // uom keeps its old value, so it has to be resolved again from the copied uomCode.
    const auto& o = dynamic_cast<const PrimeMeridian&>(other);
    code = o.code;
    name = o.name;
    greenwichLongitude = o.greenwichLongitude;
    uomCode = o.uomCode;
}

void PrimeMeridian::visitReferences(std::vector<IntegrityError>& list, int depth) const
{
    visitReference(uom, list, depth);
}

void PrimeMeridian::validate()
{
    // Looks at the pointer, not at uomCode, so an unresolved code is reported too.
    if (uom == nullptr)
        addIntegrityError("UOM is missing");
}

}  // namespace Domain::EPSG
