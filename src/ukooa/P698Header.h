#pragma once

// What a reading of a UKOOA P6/98 file keeps from its header records.

#include "epsg/model/SharedDomainTypes.h"
#include "ukooa/UkooaHeaderEntities.h"

#include <array>
#include <string>
#include <vector>

namespace Domain {

// One bin-grid node: bin, map-grid and geographic coordinates, each pair
// with its flag.
struct BinCoord {
    bool hasBinCoords = false;
    double binI = 0.0;
    double binJ = 0.0;
    bool hasMapCoords = false;
    double easting = 0.0;
    double northing = 0.0;
    bool hasGeographic = false;
    double latitude = 0.0;  // radians
    double longitude = 0.0;
};

struct P698Header {
    std::string surveyName;         // H0100
    std::string binGridDescriptor;  // H0200
    datum_struct datum;             // H0300, H0400
    UkooaProjection projection;     // H0500 to H0600
    std::string projectionZoneName;  // H0510
    std::string linearUnitName;      // H0600
    std::string epsgProjectedCrsName;  // H8002
    int epsgProjectedCrsCode = 0;      // H8003
    std::string epsgDatabaseVersion;   // H8006
    std::string h0450Text;
    double h0460Angle = 0.0;  // radians
    double h0584Angle = 0.0;  // radians
    char h0584Letter = ' ';
    bool angularUnitsNotDegrees = false;  // H0700
    BinGridDefinition binGridDefinition;  // H0800 to H1350
    bool hasFirstNode = false;
    bool hasSecondNode = false;
    bool hasGeneralPoint = false;
    BinCoord firstNode;     // H1400 to H1402
    BinCoord secondNode;    // H1410
    BinCoord generalPoint;  // H1420
    std::vector<std::string> textLines;  // H2100 and H2600, file order
    int perimeterCount = 0;              // H2700
    std::array<double, 4> binExtent{};         // H2300
    std::array<double, 4> mapExtent{};         // H2400
    std::array<double, 4> geographicExtent{};  // H2501 to H2504, degrees

    // binExtent spans a range in both pairs (0-1 and 2-3).
    bool hasExtent() const;
    // binGridDefinition differs from the defaults in any value.
    bool hasBinGridDefinition() const;
};

}  // namespace Domain
