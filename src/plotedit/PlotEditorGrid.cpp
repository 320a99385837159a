// Snapping to the bin grid and adjusting the perimeters to it.

#include "plotedit/PlotEditor.h"

#include "foundation/NumericUtils.h"
#include "commondata/CommonModuleData.h"

#include <cmath>

namespace Domain {

void PlotEditor::snapToBin(double& E, double& N)
{
    double I = 0.0;
    double J = 0.0;
    if (!model.gridToBinGrid(E, N, I, J, -1))
        return;
    const BinGridParms& bg = model.project.bin_grid;
    const double snappedI = Utils::roundToNearestMultiple(I - model.iOffset, bg.i_inc / 2.0) + model.iOffset;
    const double snappedJ = Utils::roundToNearestMultiple(J - model.jOffset, bg.j_inc / 2.0) + model.jOffset;
    double newE = 0.0;
    double newN = 0.0;
    if (model.binGridToGrid(snappedI, snappedJ, newE, newN, -1)) {
        E = newE;
        N = newN;
    }
}

void PlotEditor::snapPolygonToGrid(PreplotPolygon& polygon)
{
    const BinGridParms& bg = model.project.bin_grid;
    const bool shifted = (bg.polygonAlignment() == App::BinAlignment::BinCentre) !=
                         (bg.originLocation() == App::BinGridOriginLocation::BinCentre);
    const double sI = shifted ? bg.i_inc / 2.0 : 0.0;
    const double sJ = shifted ? bg.j_inc / 2.0 : 0.0;
    double prevSI = 0.0;
    double prevSJ = 0.0;
    for (std::size_t k = 0; k < polygon.nodes.size(); ++k) {
        poly_node_struct& node = polygon.nodes[k];
        double I = 0.0;
        double J = 0.0;
        if (!model.gridToBinGrid(node.x, node.y, I, J, -1))
            continue;
        const double unsnappedI = I - bg.i_0 - sI;
        const double unsnappedJ = J - bg.j_0 - sJ;
        double SI = Utils::roundToNearestMultiple(unsnappedI - model.iOffset, bg.i_inc) + model.iOffset;
        double SJ = Utils::roundToNearestMultiple(unsnappedJ - model.jOffset, bg.j_inc) + model.jOffset;
        // An edge running nearly along a grid line stays on one lattice line.
        if (k > 0) {
            if (std::abs(unsnappedI - prevSI) < 1.0)
                SI = prevSI;
            if (std::abs(unsnappedJ - prevSJ) < 1.0)
                SJ = prevSJ;
        }
        prevSI = SI;
        prevSJ = SJ;
        double E = 0.0;
        double N = 0.0;
        if (model.binGridToGrid(SI + bg.i_0 + sI, SJ + bg.j_0 + sJ, E, N, -1))
            Utils::setPolyNode(node, E, N);
    }
}

void PlotEditor::adjustPolygonsToGrid()
{
    clearLastEdit();
    lastEdit.polygon = model.surveyPolygon;
    snapPolygonToGrid(model.surveyPolygon);
    lastEdit.polygons = model.exclusionPolygons;
    for (PreplotPolygon& polygon : model.exclusionPolygons)
        snapPolygonToGrid(polygon);
    lastEdit.type = EDIT_GRID_ADJUST;
}

void PlotEditor::restoreAdjustedPolygons()
{
    model.surveyPolygon = lastEdit.polygon;
    model.exclusionPolygons = lastEdit.polygons;
}

}  // namespace Domain
