#pragma once

// An area of use of the older EPSG data model (epsg_area): a bounding box in
// decimal degrees and the country codes. The current data model uses extents
// (Extent) instead.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class Area : public Entity {
public:
    Area();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    // Columns of epsg_area, in row order.
    int code = 0;
    std::string name;
    std::string areaOfUse;
    double southBoundLat = 0.0;
    double northBoundLat = 0.0;
    double westBoundLon = 0.0;
    double eastBoundLon = 0.0;
    std::string polygonFileRef;
    std::string isoA2Code;
    std::string isoA3Code;
    std::string isoNCode;
};

}  // namespace Domain::EPSG
