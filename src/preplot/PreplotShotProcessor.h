#pragma once

// The shot points of a preplot line: walks each segment at the SP interval
// (on the grid or on the ellipsoid), numbers every shot (from the bin grid
// or from the segment's SP numbers), moves it to the firing source's
// position when asked and dithers it along the line when dithering is on.
//
// Calling order for one line: beginLine, segmentShots for each segment in
// order, then makeShotPoint for the end of the last segment; fillLineShots
// does exactly that. State carries from one call to the next, so one object
// serves one walk at a time on one thread. Each processor has its own
// dithering generator, seeded 1 when it is made, so a writer that walks the
// same lines in the same order reproduces the stored dithered positions.
// Ellipsoid positions are exact to the geodesic solver (well below 1 mm).

#include "projectdb/PreplotLine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Domain {
class CommonModuleData;
}

// The runtime's linear congruential generator: seed := seed * 134775813 + 1
// (mod 2^32); a draw below m is the upper 32 bits of seed * m.
class DitherRandom {
public:
    explicit DitherRandom(std::uint32_t seed = 1) : seed_(seed) {}
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t seed() const { return seed_; }
    std::uint32_t next(std::uint32_t range);

private:
    std::uint32_t seed_;
};

class PreplotShotProcessor {
public:
    // model is not owned; outputInterval n gives every n-th shot, n <= 0
    // only segment starts and line ends.
    PreplotShotProcessor(Domain::CommonModuleData* model, int outputInterval);

    void setSourceOffsetFlag(bool on);
    void beginLine(const PreplotLine& line);
    void initLineStart(const PreplotLineSegment& segment);
    // The segment's shots without its end point.
    std::vector<PreplotPoint> segmentShots(const PreplotLineSegment& segment);
    PreplotPoint makeShotPoint(double sp, double E, double N, double lat, double lon);
    // Replaces the line's points by all its shots (an OBN survey's without
    // those its source exclusions reject); a line without segments gets none.
    void fillLineShots(PreplotLine& line);
    // Every shot of the line in walk order with the index of its segment:
    // each segment's shots, for a 3D Segmented line the last shot of each
    // inner segment, then the end of the last segment. Nothing for a line
    // without segments.
    void walkLineShots(const PreplotLine& line, const std::function<void(std::size_t, PreplotPoint&)>& visit);

    // The along-line distance of the segment start from the bin-grid origin.
    double firstShotDistance(const PreplotLineSegment& segment) const;
    bool nextShot(const PreplotLineSegment& segment, double& sp, double& E, double& N, double& lat, double& lon);
    // The segment as walked: a segment of a 3D Segmented line whose first
    // shot lies past its start starts at that shot.
    PreplotLineSegment walkedSegment(const PreplotLineSegment& segment) const;
    // The point d along the segment from its start.
    void positionAt(const PreplotLineSegment& segment, double d, double& E, double& N, double& lat, double& lon);
    void selectSource(double sp);
    void applySourceOffsets(double& E, double& N) const;
    void ditherShot(double sp, double& E, double& N);

    int currentSource() const { return sourceIndex; }
    DitherRandom& random() { return random_; }
    // With a list set, every shot made with source offsets is also appended
    // to it as a processor without offsets makes it: at its place on the
    // line, numbered there, in the same order. Not owned; null: none.
    void setOnLineShots(std::vector<PreplotPoint>* shots) { onLineShots = shots; }

private:
    // The shot at the position, numbered and with its firing source.
    PreplotPoint numberedShot(double sp, double E, double N, double lat, double lon) const;

    Domain::CommonModuleData* model;
    int outputInterval;
    bool sourceOffsets = false;
    bool reversed = false;
    bool infill = false;
    int infillCounter = 0;
    int sourceIndex = 0;
    double originDistance = 0.0;
    double segmentDistance = 0.0;
    double acrossAzimuth = 0.0;
    double gridAzimuth = 0.0;
    DitherRandom random_;
    std::vector<PreplotPoint>* onLineShots = nullptr;
};
