#pragma once

// An extent of the current EPSG data model (epsg_extent): a named area with
// its bounding box in decimal degrees, country codes, vertical range and
// time range.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class Extent : public Entity {
public:
    Extent();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    // Columns of epsg_extent.
    int code = 0;
    std::string name;
    std::string description;
    double southBoundLat = 0.0;
    double westBoundLon = 0.0;
    double northBoundLat = 0.0;
    double eastBoundLon = 0.0;
    std::string polygonFileRef;
    std::string isoA2Code;
    std::string isoA3Code;
    std::string isoNCode;
    double verticalExtentMin = 0.0;
    double verticalExtentMax = 0.0;
    int verticalExtentCRSCode = 0;
    std::string temporalExtentBegin;
    std::string temporalExtentEnd;
};

}  // namespace Domain::EPSG
