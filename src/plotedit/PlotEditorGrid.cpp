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
    // Bins numbered downwards snap to the same lattice.
    const double snappedI = Utils::roundToNearestMultiple(I - model.iOffset, std::fabs(bg.i_inc) / 2.0) + model.iOffset;
    const double snappedJ = Utils::roundToNearestMultiple(J - model.jOffset, std::fabs(bg.j_inc) / 2.0) + model.jOffset;
    double newE = 0.0;
    double newN = 0.0;
    if (model.binGridToGrid(snappedI, snappedJ, newE, newN, -1)) {
        E = newE;
        N = newN;
    }
}

namespace {

// The lattice a perimeter's vertices keep: whole bins from the origin,
// shifted half a bin when exactly one of polygon alignment and origin
// location is "Bin centre", so that "Bin edge" puts them on bin corners and
// "Bin centre" on bin centres. Values are lattice steps from the origin
// (with the model's offsets), in bin-grid units.
struct VertexLattice {
    explicit VertexLattice(const CommonModuleData& model)
        : bg(model.project.bin_grid), offI(model.iOffset), offJ(model.jOffset)
    {
        const bool shifted = (bg.polygonAlignment() == App::BinAlignment::BinCentre) !=
                             (bg.originLocation() == App::BinGridOriginLocation::BinCentre);
        sI = shifted ? bg.i_inc / 2.0 : 0.0;
        sJ = shifted ? bg.j_inc / 2.0 : 0.0;
    }

    double unsnappedI(double I) const { return I - bg.i_0 - sI; }
    double unsnappedJ(double J) const { return J - bg.j_0 - sJ; }
    double snapI(double unsnapped) const { return snap(unsnapped - offI, bg.i_inc) + offI; }
    double snapJ(double unsnapped) const { return snap(unsnapped - offJ, bg.j_inc) + offJ; }
    // Whole steps whichever way the bins are numbered.
    static double snap(double value, double inc) { return Utils::roundToNearestMultiple(value, std::fabs(inc)); }
    double binI(double snapped) const { return snapped + bg.i_0 + sI; }
    double binJ(double snapped) const { return snapped + bg.j_0 + sJ; }

    const BinGridParms& bg;
    double offI;
    double offJ;
    double sI = 0.0;
    double sJ = 0.0;
};

}  // namespace

void PlotEditor::snapVertexToBin(double& E, double& N)
{
    double I = 0.0;
    double J = 0.0;
    if (!model.gridToBinGrid(E, N, I, J, -1))
        return;
    const VertexLattice lattice(model);
    double newE = 0.0;
    double newN = 0.0;
    if (model.binGridToGrid(lattice.binI(lattice.snapI(lattice.unsnappedI(I))),
                            lattice.binJ(lattice.snapJ(lattice.unsnappedJ(J))), newE, newN, -1)) {
        E = newE;
        N = newN;
    }
}

void PlotEditor::snapPolygonToGrid(PreplotPolygon& polygon)
{
    const VertexLattice lattice(model);
    double prevSI = 0.0;
    double prevSJ = 0.0;
    for (std::size_t k = 0; k < polygon.nodes.size(); ++k) {
        poly_node_struct& node = polygon.nodes[k];
        double I = 0.0;
        double J = 0.0;
        if (!model.gridToBinGrid(node.x, node.y, I, J, -1))
            continue;
        const double unsnappedI = lattice.unsnappedI(I);
        const double unsnappedJ = lattice.unsnappedJ(J);
        double SI = lattice.snapI(unsnappedI);
        double SJ = lattice.snapJ(unsnappedJ);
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
        if (model.binGridToGrid(lattice.binI(SI), lattice.binJ(SJ), E, N, -1))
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
