#pragma once

// The common base of the bin-grid line processors (3D and OBN, 3D
// Segmented): validation of perimeters, separation and bin grid; the line
// cursor, a point walked along a sail line in shot-point steps with a front
// one sail-line separation wide; line numbering, name widths, names and the
// letters of duplicate names.
//
// Azimuths are radians clockwise from grid north; u(a) = (sin a, cos a). In
// ellipsoid distance mode every grid displacement the cursor takes is
// scaled so that its length on the ellipsoid is the wanted one, keeping its
// direction and sign. Worker thread only.

#include "foundation/PlaneGeometry.h"
#include "geometry/PolygonIndex.h"
#include "preplot/PreplotProcessor.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Domain {

class PreplotProcessor3DCommon : public PreplotProcessor {
public:
    // computeSailLines, then the geographic values of every line when it
    // succeeded.
    bool compute() override;
    // formatLineName(line, true).
    void processLine(PreplotLine& line) override;
    virtual bool computeSailLines() = 0;

    // The letter of the count-th duplicate (from 0) of a name: 50 letters,
    // then two letters of the same alphabet ("AA", "AB", ...).
    static std::string duplicateSuffix(int count);

    // Validation -------------------------------------------------------------
    // The sail-line separation, the SP interval and the bin grid's width.
    bool checkValues() override;
    bool validate();
    bool validatePolygons();
    bool checkBinGrid(double widthI, double widthJ, double binWidth, std::string& text) const;
    void computeHalfSpread();

    // The cursor -------------------------------------------------------------
    void offsetCursor(double across, double along);
    void placeFront();
    void stepCursor(double n);
    // False when the iteration limit or an abort stopped it first.
    bool walkBackToPerimeter(std::int64_t& counter, std::int64_t limit);
    // Counts one step of the walk; true when it reaches the limit. Every
    // WALK_REPORT_STEPS steps the log shows the line walked and the steps
    // so far ("Line 3, 2097152 steps"), so that a long walk shows progress.
    bool countWalkStep(std::int64_t& counter, std::int64_t limit);
    bool needsHalfBinShift() const;
    void shiftHalfBin(double x);
    // Moves the cursor and the six front, back and lead points together.
    void moveCursor(double dE, double dN);

    // Numbering and naming ------------------------------------------------------
    void assignLineNumbers();
    void numberWidth();
    void formatLineName(PreplotLine& line, bool useMode);
    void nameLines();
    // Gives every line whose name repeats an earlier one the first free
    // duplicate letter: into the suffix field, or with toName onto the name
    // itself.
    static void markDuplicates(PreplotLineVec& lines, bool toName);

    // Utils::segmentCrossingCode (0 no contact, 1 touching, 2 crossing),
    // skipping the edges whose box lies clear of the segment's.
    static int crossingCode(const poly_node_struct& a, const poly_node_struct& b, const PolyNodeVec& polygon);

    // The snapshot's survey and exclusion perimeters indexed for the tests
    // of a walk, by its polygonSearch: made on first use (or again by
    // indexPerimeters), valid while the perimeters do not move; a walk
    // drops them when it ends.
    void indexPerimeters();
    void dropPerimeterIndex();
    const App::IndexedPolygon& surveyPerimeter();
    const App::IndexedPolygonSet& exclusionPerimeters();

    static coord_struct unit(double azimuth) { return {std::sin(azimuth), std::cos(azimuth)}; }
    // The displacement g from (E, N), scaled in ellipsoid mode so that its
    // ground length is wanted; g itself in grid mode.
    coord_struct groundScaled(double E, double N, const coord_struct& g, double wanted);
    bool gridMode() const;
    bool iAxisInline() const;
    double alongIncrement() const;
    double acrossCoordinate(double I, double J) const { return iAxisInline() ? J : I; }
    double alongCoordinate(double I, double J) const { return iAxisInline() ? I : J; }
    // The processor's or the run's abort flag.
    bool jobAborted() const;

    poly_node_struct frontA;
    poly_node_struct frontB;
    poly_node_struct backA;
    poly_node_struct backB;
    poly_node_struct leadA;
    poly_node_struct leadB;
    coord_struct cursor;
    coord_struct halfSpread;
    coord_struct spStep;
    coord_struct step;
    std::int32_t lineNumberWidth = 1;

    // Work values of the sail lines, by position in the sail-line list.
    struct LineWork {
        std::int32_t piece = 0;
        std::int32_t exclusion = -1;
    };
    std::vector<LineWork> work;

    std::unique_ptr<App::IndexedPolygon> surveyTests;
    std::unique_ptr<App::IndexedPolygonSet> exclusionTests;

    // The line the walk looks for or follows, from 1, for countWalkStep.
    int walkingLine = 1;

    static constexpr std::int64_t ITERATION_LIMIT = 100000000;
    static constexpr std::int64_t WALK_REPORT_STEPS = 1 << 20;
    static constexpr double FAR = 10000000.0;
};

}  // namespace Domain
