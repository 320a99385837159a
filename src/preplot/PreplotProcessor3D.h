#pragma once

// Line processor of 3D and OBN surveys: walks the cursor track by track
// across the bin grid, one sail-line separation apart, and cuts each track
// at the survey and exclusion perimeters into sail lines; then numbers and
// names them, derives the CMP lines, the full-fold perimeter and exclusion
// gaps (3D), the forward and reverse lines of a 4D base survey, the OBN
// receiver lines and the SPS run-ins and run-outs.
//
// Every walk counts against one limit of 100,000,000 iterations and polls
// the abort flags. Worker thread only.

#include "preplot/PreplotProcessor3DCommon.h"
#include "projectdb/PreplotPolygon.h"
#include "projectdb/PreplotRecords.h"

#include <map>
#include <vector>

namespace Domain {

class PreplotProcessor3D : public PreplotProcessor3DCommon {
public:
    bool computeSailLines() override;

    // Sail lines ---------------------------------------------------------------
    bool sailLineLoop(double& acrossOffset, double& alongOffset);
    void firstLine(double& acrossOffset, double alongOffset, PreplotLine& line, LineWork& lineWork);
    void nextLine(int count, LineWork& lineWork);
    bool pastEnd();
    void placeBand();
    bool advanceToPerimeter(std::int64_t& counter, std::int64_t limit, std::int32_t& exclusionIndex);
    void advanceToLineEnd(PreplotLineSegment& segment, std::int64_t& counter, std::int64_t limit);
    bool trackFinished();
    bool lineEndReached();

    // Derived lines ------------------------------------------------------------
    void computeLineNumbersAndSPs();
    void computeCMPLines();
    static bool compareLines(const PreplotLine& a, const PreplotLine& b) { return a.num < b.num; }
    bool computeForwardReverseLines();
    bool shiftLinesAlong(PreplotLineVec& lines, bool reversed) const;
    bool extendLineEnds(PreplotLineVec& lines, bool reversed) const;
    static void reverseLines(PreplotLineVec& lines);
    void recomputeBinCoordinates(PreplotLineVec& lines);
    void appendDirectionToNames(PreplotLineVec& lines, bool reversed) const;
    void computeOBNReceiverLines();
    void computeSPSRunOuts();

    // Swaths and full-fold perimeters ----------------------------------------
    using SwathGroups = std::vector<std::vector<PreplotSwath>>;
    using ExclusionSwaths = std::map<std::int32_t, std::vector<PreplotSwath>>;
    void classifyExclusions();
    void buildSwaths(SwathGroups& groups);
    void buildExclusionSwaths(ExclusionSwaths& swaths);
    void swathCorners(PreplotSwath& record, bool reversed);
    void computeFullFoldPerimeter();
    void computeFullFoldExclusions();
    void prepareOBNGrid();
    // The across-line node spacing of an OBN node set (median over nodes of
    // the smallest non-zero across-line distance to a later node lying
    // across the lines); 0 when no node has one.
    static double estimateNodeSpacing(const std::vector<coord_struct>& nodes, double lineDirectionDegrees);

    std::map<std::int32_t, bool> exclusionTouchesSurvey;
    int pieceOnTrack = 0;  // pieces tried on the current track

private:
    bool touchesSurvey(std::int32_t exclusion);
    void lowHighCMPSegments(const PreplotLine& line, PreplotLineSegment& lo, PreplotLineSegment& hi) const;
    void unionOutline(const std::vector<PreplotSwath>& swaths, PreplotPolygon& polygon);
    void setSegmentGeometry(PreplotLineSegment& s) const;
};

}  // namespace Domain
