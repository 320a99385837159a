/*
 * Lays out receiver nodes by stepping through grid coordinates while following the same position
 * in bin coordinates. One trial step each way from the grid origin shows how far and in which
 * direction the bin coordinates move. That decides the corner of the survey extents where the walk
 * starts and bounds its loops. Each line then runs from its start until its bin coordinate leaves
 * the extents, and the next line starts one across step from the unshifted start of the last.
 * Points inside the perimeter become nodes; the others are stepped over.
 */
#include "obn/OBNNodeGrid.h"

#include "foundation/AngleConstants.h"
#include "foundation/PlaneGeometry.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <cmath>

namespace Domain {

namespace {

struct Bin {
    double I = 0.0;
    double J = 0.0;
};

// Reads a bin in walk terms, so the walk needs no case for each axis. With alongIsI set, bin (120,
// 45) has along 120 and across 45; otherwise the two swap.
struct Axis {
    bool alongIsI = false;
    double along(const Bin& b) const { return alongIsI ? b.I : b.J; }
    double across(const Bin& b) const { return alongIsI ? b.J : b.I; }
};

// Borrows the geodetic context and dereferences it in both conversions, so a null pointer may be
// stored but not used. The 3 decimals keep conversion noise such as 200.0000001 from counting as
// past a limit of 200.
class GridWalk {
public:
    explicit GridWalk(EPSG::EPSG_ModuleData* geodesy) : geodesy_(geodesy) {}

    bool toBin(const coord_struct& p, Bin& bin) const { return geodesy_->gridToBin(p.x, p.y, bin.I, bin.J, 3); }
    bool toGrid(const Bin& bin, coord_struct& p) const { return geodesy_->binToGrid(bin.I, bin.J, p.x, p.y, 3); }

private:
    EPSG::EPSG_ModuleData* geodesy_;
};

coord_struct add(const coord_struct& a, const coord_struct& b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

PreplotOBNNodeVec generateOBNNodeGrid(int index, const PreplotPolygon& perimeter, const OBNParms& parms,
                                      const BinGridParms& binGrid, const SurveyExtents& extents,
                                      EPSG::EPSG_ModuleData* geodesy, std::string& errorText)
{
    PreplotOBNNodeVec nodes;
    if (index < 0 || index >= static_cast<int>(parms.receiver_file_parms.size()))
        return nodes;
    const OBNReceiverFileParms& row = parms.receiver_file_parms[static_cast<std::size_t>(index)];
    // Only zero is refused. A negative interval reverses its step, and the sign of the measured
    // bin delta then picks the opposite starting edge.
    if (row.node_alongline_interval == 0.0 || row.node_acrossline_interval == 0.0)
        return nodes;

    const double theta = row.node_line_direction * DEG_TO_RAD;
    // With a direction of 0 the along step points north, and the across step points east for
    // JPlus90 and west otherwise.
    const double phi = binGrid.binGridMethod() == App::BinGridMethod::JPlus90 ? theta + PI / 2.0
                                                                              : theta - PI / 2.0;
    const coord_struct alongStep(row.node_alongline_interval * std::sin(theta),
                                 row.node_alongline_interval * std::cos(theta));
    const coord_struct acrossStep(row.node_acrossline_interval * std::sin(phi),
                                  row.node_acrossline_interval * std::cos(phi));
    const coord_struct offsetStep(row.node_alongline_adjacent_offset * std::sin(theta),
                                  row.node_alongline_adjacent_offset * std::cos(theta));

    const GridWalk walk(geodesy);
    const coord_struct origin(binGrid.origin_E, binGrid.origin_N);
    Bin b0;
    Bin b1;
    Bin b2;
    // The null test must come first, as the conversions after it go through the pointer.
    if (!geodesy || !walk.toBin(origin, b0) || !walk.toBin(add(origin, alongStep), b1) ||
        !walk.toBin(add(origin, acrossStep), b2)) {
        errorText = NO_BIN_GRID_TRANSFORMATION;
        return nodes;
    }
    const Axis axis{binGrid.iaxis_inline};
    const double alongDelta = axis.along(b1) - axis.along(b0);
    const double acrossDelta = axis.across(b2) - axis.across(b0);
    if (alongDelta == 0.0 || acrossDelta == 0.0) {
        // Such a walk would never leave the area.
        errorText = "Receiver file " + row.DataFilePath +
                    ": the node line direction and intervals do not move across the bin grid, OBN nodes cannot "
                    "be generated.";
        return nodes;
    }

    const double alongMin = axis.alongIsI ? extents.i_min : extents.j_min;
    const double alongMax = axis.alongIsI ? extents.i_max : extents.j_max;
    const double acrossMin = axis.alongIsI ? extents.j_min : extents.i_min;
    const double acrossMax = axis.alongIsI ? extents.j_max : extents.i_max;
    Bin start;
    // Start on the edge that the step moves away from: with a range of 100 to 200 and a delta of
    // -2 the walk begins at 200 and goes down.
    const double startAlong = alongDelta >= 0.0 ? alongMin : alongMax;
    const double startAcross = acrossDelta >= 0.0 ? acrossMin : acrossMax;
    start.I = axis.alongIsI ? startAlong : startAcross;
    start.J = axis.alongIsI ? startAcross : startAlong;

    // A range of 100 to 200 with a delta of 4 and an offset of half an interval allows 25 + 2 + 1
    // = 28 steps. The last term makes room for the shifted start.
    const long maxSteps = static_cast<long>((alongMax - alongMin) / std::fabs(alongDelta)) + 2 +
                          static_cast<long>(std::ceil(std::fabs(row.node_alongline_adjacent_offset) /
                                                      std::fabs(row.node_alongline_interval)));
    const long maxLines = static_cast<long>((acrossMax - acrossMin) / std::fabs(acrossDelta)) + 2;
    const bool cableBreaks = parms.cable_breaks_auto && parms.cable_breaks_interval > 0;

    coord_struct p;
    if (!walk.toGrid(start, p)) {
        errorText = NO_BIN_GRID_TRANSFORMATION;
        return nodes;
    }
    Bin current = start;
    int lineCount = 0;
    bool placed = false;
    bool finished = false;
    bool toggle = false;
    for (long line = 0; !finished && line < maxLines; ++line) {
        // Kept before the offset is added, so the shift of one line does not carry over to the
        // next.
        const coord_struct lineStart = p;
        // The first line with nodes is unshifted, the next one shifted, and so on. Lines that stay
        // empty after that still count in the alternation.
        if (placed) {
            toggle = !toggle;
            if (toggle) {
                p = add(p, offsetStep);
                walk.toBin(p, current);
            }
        }
        bool lineEnded = false;
        for (long step = 0; step < maxSteps && !lineEnded; ++step) {
            if (Utils::pointInPolygon(poly_node_struct(p.x, p.y), perimeter.nodes) == Utils::POINT_INSIDE) {
                ++lineCount;
                PreplotOBNNode node(p.x, p.y);
                node.setBinPosition(current.I, current.J);
                // Rounds only the node; p keeps full precision, so rounding errors do not add up
                // along the line.
                node.roundValues(4);
                // Counts placed nodes within the line: an interval of 3 marks the third, sixth and
                // ninth.
                if (cableBreaks && lineCount % parms.cable_breaks_interval == 0)
                    node.cable_end = true;
                nodes.push_back(node);
                placed = true;
            }
            p = add(p, alongStep);
            walk.toBin(p, current);
            const double a = axis.along(current);
            if (a > alongMax || a < alongMin) {
                lineEnded = true;
                p = add(lineStart, acrossStep);
                lineCount = 0;
                walk.toBin(p, current);
                const double c = axis.across(current);
                if (c > acrossMax || c < acrossMin)
                    finished = true;
            } else if (!extents.contains(current.I, current.J)) {
                finished = true;
            }
        }
        if (!lineEnded && !finished) {
            // The bound cut the line short: go on with the next one.
            p = add(lineStart, acrossStep);
            lineCount = 0;
            walk.toBin(p, current);
        }
    }
    return nodes;
}

}  // namespace Domain
