#pragma once

// Line processor of 3D Segmented surveys: the sail lines follow a run of
// picked perimeter segments. Tracks parallel to the segments, one sail-line
// separation apart, are walked one shot interval at a time; at a segment
// border the walk turns into the next segment's direction (so a line gets
// one segment per direction), and inside the survey perimeter it lays down
// sail lines, cut where the walk leaves the perimeter for longer than the
// minimum segment gap or meets an exclusion perimeter. Then the lines are
// made whole shot intervals long, numbered and given their CMP lines.
//
// One shared counter of 100,000,000 iterations bounds every walk; the abort
// flags are polled in the main loop and the searches. Worker thread only.

#include "preplot/PreplotProcessor3DCommon.h"

#include <string>

namespace Domain {

class PreplotProcessor3DSegmented : public PreplotProcessor3DCommon {
public:
    bool computeSailLines() override;
    // Those of every bin-grid survey, and the picked segment directions.
    bool checkValues() override;

    bool computeStartPoint(coord_struct& origin, std::int64_t& counter);
    void beginTrack(const coord_struct& origin, double& across, double& along, int& segment, int sign);
    void computeBackEnds();
    bool advanceToLineStart(std::int64_t& counter, std::int64_t limit, int& segment, int sign);
    void startLineSegment(int line, const coord_struct& point);
    void setFrontEnds(const coord_struct& point);
    bool traceLine(std::int64_t& counter, std::int64_t limit, int& segment, int line, int sign);
    void endLineSegment(int line, const coord_struct& point);
    void checkTrackEnd(int segment, int& swath, bool& newTrack, int line);
    void dropShortEndSegments(int line);
    bool crossedNextBorder(const coord_struct& point, int& segment, double& azimuth, coord_struct& crossing) const;
    bool pastLastBorder(const coord_struct& point, double azimuth);
    void settleLineStart();
    bool findPreviousLineCrossing(const coord_struct& point, double azimuth, int count, double& outAzimuth,
                                  int& outLine, int& segment, coord_struct& crossing) const;

    // Finishing steps.
    void finishLineLengths();
    void computeLineNumbersAndSPs();
    void computeCMPLines();

    // Radians; false with the message when the two differ by more than
    // 90 degrees.
    static bool checkOrientation(double gridOrientation, double firstToLast, std::string& text);
    // The across azimuth of a line azimuth by the snapshot's side rule.
    double acrossAzimuth(double lineAzimuth, int sign) const;
    void setLineAzimuth(double azimuth, int sign);

    double pendingAzimuth = 0.0;
};

}  // namespace Domain
