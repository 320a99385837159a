#pragma once

// The OBN side of a design version: receiver perimeters, the node sets as
// read and as in use, the exclusion perimeters and sets, the infill line
// sets and the node detours, with the repositories that store them and the
// geodetic context the readers project through.
//
// Only the data, the reset and the geodetic hand-over exist so far; node
// computations come with the OBN node model.

#include "foundation/ModuleErrorHandler.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"

#include <cstdint>
#include <vector>

namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Domain {

class OBNRepository;
class PolygonRepository;

class OBNModuleData : public App::ModuleErrorHandler {
public:
    // Neither repository is owned; both must outlive this object.
    OBNModuleData(OBNRepository* obnRepository, PolygonRepository* polygonRepository)
        : obnRepository(obnRepository), polygonRepository(polygonRepository)
    {
    }

    // Empties the detour options, the infill sets, both node lists and
    // every polygon list; the repositories and the geodetic context stay.
    void clear();
    // Not owned; null allowed.
    void setEPSGModuleData(EPSG::EPSG_ModuleData* moduleData) { epsgModuleData = moduleData; }

    // Infill lines ------------------------------------------------------------

    // Appends the set's infill lines numbered from nextInfillNumber, shot
    // points from 1001 by 1 every shot-point interval; nextInfillNumber is
    // left for the caller to advance. False, nothing appended, for a set
    // that gives no lines (invalid, 3 nodes or fewer, interval not above 0).
    bool computeInfillLines(const InfillLinesSet& set, PreplotLineVec& lines, double spInterval, bool debug) const;

    int numReceiverPerimeters() const { return static_cast<int>(receiverPerimeters.size()); }
    int numInitialNodes() const { return static_cast<int>(initialNodes.size()); }
    int numWorkingNodes() const { return static_cast<int>(workingNodes.size()); }
    int numExclusionPerimeters() const { return static_cast<int>(exclusionPerimeters.size()); }
    int numExclusionSets() const { return static_cast<int>(exclusionSets.size()); }
    int numInfillSets() const { return static_cast<int>(infillSets.size()); }

    PreplotPolygonVec receiverPerimeters;  // one per receiver file row
    PreplotPolygon hiresSourcePerimeter;
    PreplotOBNNodeVec initialNodes;  // node set sub type 0
    PreplotOBNNodeVec workingNodes;  // node set sub type 1
    PreplotPolygonVec exclusionPerimeters;
    std::vector<OBNExclusionPolygonSet> exclusionSets;
    std::vector<InfillLinesSet> infillSets;
    std::int32_t nextInfillNumber = 0;
    std::vector<NodeDetourOptions> detourOptions;
    OBNRepository* obnRepository = nullptr;
    PolygonRepository* polygonRepository = nullptr;
    EPSG::EPSG_ModuleData* epsgModuleData = nullptr;
};

}  // namespace Domain
