#pragma once

// The plot editors' test project: the OBN tests' geodesy project (WGS 84 /
// UTM zone 31N with a project database in a temporary folder) whose bin
// grid is replaced by one where I and J equal E and N: origin (0, 0) at
// I = J = 0, bins 1 unit wide, J along grid north, I along east.

#include "OBNTestSupport.h"

#include "epsg/model/SharedDomainTypes.h"
#include "obn/OBNModuleData.h"
#include "commondata/CommonModuleData.h"

#include <cstddef>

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

// Makes the model an OBN survey of node lines running east (direction 90,
// nodes 100 apart): lines 1 to `lines` at N = 100 × line, `perLine` nodes
// from E = 0, numbered consecutively over the whole list from 1, each line
// a cable ending at its last node; the nodes as read and the working
// nodes both take them.
inline void layEastNodeLines(Domain::CommonModuleData& m, int lines, int perLine)
{
    m.project.general.survey_type = 2;
    OBNReceiverFileParms row;
    row.node_line_direction = 90.0;
    row.node_alongline_interval = 100.0;
    m.project.obn.receiver_file_parms = {row};
    m.project.obn.node_numbering_mode = 1;
    PreplotOBNNodeVec nodes;
    nodes.reserve(static_cast<std::size_t>(lines) * static_cast<std::size_t>(perLine));
    for (int line = 1; line <= lines; ++line)
        for (int k = 0; k < perLine; ++k) {
            PreplotOBNNode n(100.0 * k, 100.0 * line);
            n.line_num = line;
            n.num = static_cast<double>(nodes.size() + 1);
            n.cable_end = k == perLine - 1;
            nodes.push_back(n);
        }
    m.obnData->initialNodes = nodes;
    m.obnData->workingNodes = nodes;
}

}  // namespace OBNTest
