#pragma once

// The plot editors' test project: the OBN tests' geodesy project (WGS 84 /
// UTM zone 31N with a project database in a temporary folder) whose bin
// grid is replaced by one where I and J equal E and N: origin (0, 0) at
// I = J = 0, bins 1 unit wide, J along grid north, I along east.

#include "OBNTestSupport.h"

#include "epsg/model/SharedDomainTypes.h"

namespace OBNTest {

class IdentityGridProject : public GeodesyProject {
public:
    IdentityGridProject() : GeodesyProject(0.0)
    {
        Domain::CommonModuleData& m = *model;
        m.project.bin_grid.i_0 = 0.0;
        m.project.bin_grid.j_0 = 0.0;
        m.project.bin_grid.i_inc = 1.0;
        m.project.bin_grid.j_inc = 1.0;
        m.project.bin_grid.method = 0;
        m.project.bin_grid.iaxis_inline = false;
        m.project.bin_grid.origin_location = 0;
        m.project.bin_grid.polygon_alignment = 0;
        Domain::BinGridDefinition def;
        def.originI = 0.0;
        def.originJ = 0.0;
        def.originEasting = 0.0;
        def.originNorthing = 0.0;
        def.scaleFactor = 1.0;
        def.binWidthI = 1.0;
        def.binWidthJ = 1.0;
        def.bearingJ = 0.0;
        def.nodeIncrementI = 1.0;
        def.nodeIncrementJ = 1.0;
        m.saveBinGridEntities(def);
        m.loadBinGridOperation();
        m.iOffset = 0.0;
        m.jOffset = 0.0;
        m.surveyPolygon.clear();
        m.exclusionPolygons.clear();
        m.sailLines.clear();
    }
};

}  // namespace OBNTest
