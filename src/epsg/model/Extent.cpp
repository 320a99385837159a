/*
 * Turns an area record into labelled text lines and copies one record over another. Both methods
 * name the fields by hand, so a field added to the class reaches neither the description nor the
 * copy until it is listed here.
 */
#include "epsg/model/Extent.h"

#include "foundation/NumberFormat.h"

namespace Domain::EPSG {

Extent::Extent() : Entity(EntityType::Extent) {}

void Extent::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Extent";
    // Fixes depth and label for each line. The calls below set the line order, and empty texts and
    // zero numbers get a line too.
    auto add = [&](const char* key, const std::string& value) {
        lines.push_back(describeLine(depth, label, key, value));
    };
    add("code,", std::to_string(code));
    add("name,", name);
    add("description,", description);
    add("bbox south lat,", Utils::floatToStr(southBoundLat));
    add("bbox west lon,", Utils::floatToStr(westBoundLon));
    add("bbox north lat,", Utils::floatToStr(northBoundLat));
    add("bound east lon,", Utils::floatToStr(eastBoundLon));
    add("ISO a2 code,", isoA2Code);
    add("ISO a3 code,", isoA3Code);
    add("ISO n code,", isoNCode);
    add("vertical min,", Utils::floatToStr(verticalExtentMin));
    add("vertical max,", Utils::floatToStr(verticalExtentMax));
    add("vertical crs code,", std::to_string(verticalExtentCRSCode));
    add("temporal begin,", temporalExtentBegin);
    add("temporal end,", temporalExtentEnd);
}

void Extent::copyFrom(const Entity& other) {
    // The reference cast throws std::bad_cast when other is not an Extent; coming before the first
    // assignment, it leaves this object unchanged then.
    const auto& o = dynamic_cast<const Extent&>(other);
    code = o.code;
    name = o.name;
    description = o.description;
    southBoundLat = o.southBoundLat;
    westBoundLon = o.westBoundLon;
    northBoundLat = o.northBoundLat;
    eastBoundLon = o.eastBoundLon;
    polygonFileRef = o.polygonFileRef;
    isoA2Code = o.isoA2Code;
    isoA3Code = o.isoA3Code;
    isoNCode = o.isoNCode;
    verticalExtentMin = o.verticalExtentMin;
    verticalExtentMax = o.verticalExtentMax;
    verticalExtentCRSCode = o.verticalExtentCRSCode;
    temporalExtentBegin = o.temporalExtentBegin;
    temporalExtentEnd = o.temporalExtentEnd;
}

}  // namespace Domain::EPSG
