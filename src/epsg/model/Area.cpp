#include "epsg/model/Area.h"

#include "foundation/NumberFormat.h"

namespace Domain::EPSG {

namespace {
const char* const kLabel = "Area";
}

Area::Area() : Entity(EntityType::Area) {}

void Area::describe(std::vector<std::string>& lines, int depth) const {
    lines.push_back(describeLine(depth, kLabel, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, kLabel, "name,", name));
    lines.push_back(describeLine(depth, kLabel, "area of use,", areaOfUse));
    lines.push_back(describeLine(depth, kLabel, "area bound south lat,", Utils::floatToStr(southBoundLat)));
    lines.push_back(describeLine(depth, kLabel, "area bound north lat,", Utils::floatToStr(northBoundLat)));
    lines.push_back(describeLine(depth, kLabel, "area bound west lon,", Utils::floatToStr(westBoundLon)));
    lines.push_back(describeLine(depth, kLabel, "area bound east lon,", Utils::floatToStr(eastBoundLon)));
    lines.push_back(describeLine(depth, kLabel, "polygon file ref,", polygonFileRef));
    lines.push_back(describeLine(depth, kLabel, "ISO a2 code,", isoA2Code));
    lines.push_back(describeLine(depth, kLabel, "ISO a3 code,", isoA3Code));
    lines.push_back(describeLine(depth, kLabel, "ISO n code,", isoNCode));
}

void Area::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const Area&>(other);
    code = o.code;
    name = o.name;
    areaOfUse = o.areaOfUse;
    southBoundLat = o.southBoundLat;
    northBoundLat = o.northBoundLat;
    westBoundLon = o.westBoundLon;
    eastBoundLon = o.eastBoundLon;
    polygonFileRef = o.polygonFileRef;
    isoA2Code = o.isoA2Code;
    isoA3Code = o.isoA3Code;
    isoNCode = o.isoNCode;
}

}  // namespace Domain::EPSG
