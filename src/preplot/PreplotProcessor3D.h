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

    // Steps of computeSailLines with a contract of their own -----------------
    void computeLineNumbersAndSPs();
    bool shiftLinesAlong(PreplotLineVec& lines, bool reversed) const;
    bool extendLineEnds(PreplotLineVec& lines, bool reversed) const;
    void appendDirectionToNames(PreplotLineVec& lines, bool reversed) const;
    static void reverseLines(PreplotLineVec& lines);
    void computeOBNReceiverLines();
    using SwathGroups = std::vector<std::vector<PreplotSwath>>;
    void buildSwaths(SwathGroups& groups);
    // The across-line node spacing of an OBN node set (median over nodes of
    // the smallest non-zero across-line distance to a later node lying
    // across the lines); 0 when no node has one.
    static double estimateNodeSpacing(const std::vector<coord_struct>& nodes, double lineDirectionDegrees);

    // Whether each exclusion perimeter touches the survey perimeter, by
    // position; set by computeSailLines.
    std::map<std::int32_t, bool> exclusionTouchesSurvey;

private:
    // The state of the sail-line walk, handed from step to step: the offsets
    // of the current track from the grid's corner, the iterations counted
    // against the limit, the swath (track) number, the lines added, whether
    // the next line starts a track, and the pieces tried on the track.
    struct SailLineWalk {
        double acrossOffset = 0.0;
        double alongOffset = 0.0;
        std::int64_t counter = 0;
        std::int64_t limit = ITERATION_LIMIT;
        int swath = 0;
        int added = 0;
        bool newTrack = true;
        int pieceOnTrack = 0;

        bool limitReached() const { return counter >= limit; }
    };

    // Sail lines ---------------------------------------------------------------
    SailLineWalk startOfWalk(bool obn) const;
    bool sailLineLoop(SailLineWalk& walk);
    // One line of the walk (or the end of a track); false when the walk ends.
    bool walkLine(SailLineWalk& walk);
    void firstLine(SailLineWalk& walk, LineWork& lineWork);
    void nextLine(SailLineWalk& walk, LineWork& lineWork);
    bool pastEnd();
    void placeBand();
    bool advanceToPerimeter(SailLineWalk& walk, std::int32_t& exclusionIndex);
    void advanceToLineEnd(SailLineWalk& walk, PreplotLineSegment& segment);
    bool trackFinished();
    bool lineEndReached();

    // Derived lines ------------------------------------------------------------
    void computeCMPLines();
    static bool compareLines(const PreplotLine& a, const PreplotLine& b) { return a.num < b.num; }
    bool computeForwardReverseLines();
    void recomputeBinCoordinates(PreplotLineVec& lines);
    void computeSPSRunOuts();

    // Swaths and full-fold perimeters ----------------------------------------
    using ExclusionSwaths = std::map<std::int32_t, std::vector<PreplotSwath>>;
    void classifyExclusions();
    void buildExclusionSwaths(ExclusionSwaths& swaths);
    void swathCorners(PreplotSwath& record, bool reversed);
    void computeFullFoldPerimeter();
    void computeFullFoldExclusions();
    void prepareOBNGrid();

    bool touchesSurvey(std::int32_t exclusion);
    void lowHighCMPSegments(const PreplotLine& line, PreplotLineSegment& lo, PreplotLineSegment& hi) const;
    void unionOutline(const std::vector<PreplotSwath>& swaths, PreplotPolygon& polygon);
    void setSegmentGeometry(PreplotLineSegment& s) const;
};

}  // namespace Domain
