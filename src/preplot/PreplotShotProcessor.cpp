/*
 * Turns the segments of a sail line into numbered shot points with position and source.
 * walkLineShots resets the line state, then segmentShots makes a segment's first shot and lets
 * nextShot step on until just before its last, which the next segment or the line's end supplies.
 * The distances, azimuths, source index and infill counter are members carried from shot to shot,
 * so shots must be made in line order.
 */
#include "preplot/PreplotShotProcessor.h"
#include "preplot/RunLengths.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "commondata/CommonModuleData.h"

#include <algorithm>
#include <cmath>

// Steps a linear congruential generator, wrapping modulo 2^32, and scales the seed to 0 .. range -
// 1 by keeping the high half of the 64-bit product. From seed 1 the next seed is 134775814, which
// for range 100 gives 3.
std::uint32_t DitherRandom::next(std::uint32_t range)
{
    seed_ = seed_ * 134775813u + 1u;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * range) >> 32);
}

PreplotShotProcessor::PreplotShotProcessor(Domain::CommonModuleData* model, int outputInterval)
    : model(model), outputInterval(outputInterval)
{
    sourceOffsets = outputInterval > 0 && model->project.shot_points.recordType() == App::RecordType::Source;
}

void PreplotShotProcessor::setSourceOffsetFlag(bool on) { sourceOffsets = outputInterval > 0 && on; }

void PreplotShotProcessor::beginLine(const PreplotLine& line)
{
    reversed = line.reversed;
    infill = line.type == LINE_TYPE_INFILL;
    infillCounter = 1001;
}

void PreplotShotProcessor::initLineStart(const PreplotLineSegment& segment)
{
    originDistance = firstShotDistance(segment);
    segmentDistance = 0.0;
    acrossAzimuth = segment.grid_az + PI / 2.0;
    gridAzimuth = segment.grid_az;
}

// The origin shifts by half an increment when grid origin and target alignment differ. With i_0
// 1000, i_inc 1, bin_len 12.5 and a start at I 1010 the result is 125, or 118.75 for a corner
// origin with a bin-centre target.
double PreplotShotProcessor::firstShotDistance(const PreplotLineSegment& segment) const
{
    const BinGridParms& grid = model->project.bin_grid;
    const double c = grid.iaxis_inline ? segment.I1 : segment.J1;
    double x = grid.iaxis_inline ? grid.i_0 : grid.j_0;
    const double inc = grid.iaxis_inline ? grid.i_inc : grid.j_inc;
    const double h = inc / 2.0;
    if (grid.targetAlignment() == App::BinAlignment::BinCentre &&
        grid.originLocation() == App::BinGridOriginLocation::BinCorner)
        x += h;
    else if (grid.targetAlignment() == App::BinAlignment::BinEdge &&
             grid.originLocation() == App::BinGridOriginLocation::BinCentre)
        x -= h;
    // Downward numbers count the distance the other way.
    return (inc < 0.0 ? x - c : c - x) * grid.bin_len;
}

std::vector<PreplotPoint> PreplotShotProcessor::segmentShots(const PreplotLineSegment& input)
{
    const PreplotLineSegment segment = walkedSegment(input);
    std::vector<PreplotPoint> shots;
    initLineStart(segment);
    shots.push_back(makeShotPoint(segment.fsp, segment.E1, segment.N1, segment.geo1_a, segment.geo1_b));
    if (outputInterval > 0) {
        if (segment.num_sp > 1)
            shots.reserve(static_cast<std::size_t>(segment.num_sp / outputInterval + 1));
        double sp = segment.fsp;
        double E = segment.E1;
        double N = segment.N1;
        double lat = segment.geo1_a;
        double lon = segment.geo1_b;
        while (nextShot(segment, sp, E, N, lat, lon))
            shots.push_back(makeShotPoint(sp, E, N, lat, lon));
    }
    return shots;
}

// A 3D segmented segment is walked from its first shot point, so the geographic start is
// recomputed to match the moved grid start.
PreplotLineSegment PreplotShotProcessor::walkedSegment(const PreplotLineSegment& segment) const
{
    PreplotLineSegment walked = segment;
    if (model->project.is3DSegmented() && (segment.fspE != segment.E1 || segment.fspN != segment.N1)) {
        walked.E1 = segment.fspE;
        walked.N1 = segment.fspN;
        model->gridToGeographic(walked.E1, walked.N1, walked.geo1_a, walked.geo1_b);
    }
    return walked;
}

// Distance d counts from the segment start, not from the previous shot, so rounding does not build
// up. Without a projection or base CRS, or when the geodesic fails, the outputs keep the values
// passed in.
void PreplotShotProcessor::positionAt(const PreplotLineSegment& segment, double d, double& E, double& N, double& lat,
                                      double& lon)
{
    if (model->project.shot_points.distanceMode() == App::DistanceMode::Grid) {
        E = segment.E1 + std::sin(segment.grid_az) * d;
        N = segment.N1 + std::cos(segment.grid_az) * d;
        model->gridToGeographic(E, N, lat, lon);
    } else if (model->epsgModuleData && model->epsgModuleData->projection && model->epsgModuleData->baseGeographicCRS) {
        double azimuth = 0.0;
        // d is in grid units, the geodesic in metres.
        if (model->epsgModuleData->baseGeographicCRS->geodesicDirect(segment.geo1_a, segment.geo1_b,
                                                                     d * model->gridUnitFactor(), segment.for_az, lat,
                                                                     lon, azimuth))
            model->geographicToGrid(lat, lon, E, N);
    }
}

bool PreplotShotProcessor::nextShot(const PreplotLineSegment& segment, double& sp, double& E, double& N, double& lat,
                                    double& lon)
{
    if (outputInterval <= 0)
        return false;
    const MarvolenProject& project = model->project;
    const ShotPointParms& parms = project.shot_points;
    const double interval = Domain::RunLengths::of(*model).shotIntervalGrid;
    // Bin numbers advance by the bins in one shot interval: 25 over a bin length of 12.5 is 2 per
    // shot.
    double step = parms.numberSource() == App::ShotPointNumberSource::FromBin ? interval / project.bin_grid.bin_len
                                                                               : parms.inc;
    if (project.is4DBase() && reversed)
        step = -step;
    // Advancing before the stop test matters: with an output interval of 1 and whole steps, the
    // refused step leaves originDistance at the segment's last shot, where selectSource reads it
    // for the line's end shot.
    sp += outputInterval * step;
    segmentDistance += outputInterval * interval;
    originDistance += outputInterval * interval;
    // The last shot of a segment is the next segment's first: stop half a
    // step (at most one SP number) before it, so fractional steps keep
    // their shots.
    const double margin = std::min(1.0, std::abs(step) / 2.0);
    // From 1001 to 1005 by 1 the margin is 0.5, so 1004 passes and 1005 stops. A zero or NaN step
    // stops at once, as it would never reach the end.
    if (!(step > 0.0 || step < 0.0) || (step > 0.0 && sp > segment.lsp - margin) ||
        (step < 0.0 && sp < segment.lsp + margin))
        return false;
    positionAt(segment, segmentDistance, E, N, lat, lon);
    // Dither is added to a position computed from the segment start, so it does not accumulate
    // from shot to shot.
    if (project.isDitheringActive()) {
        ditherShot(sp, E, N);
        model->gridToGeographic(E, N, lat, lon);
    }
    return true;
}

// The source must be chosen first, since both the number record and the offsets use it. The
// on-line copy is taken before the offsets move the shot, and the infill counter rises only
// afterwards, so both copies carry the same number.
PreplotPoint PreplotShotProcessor::makeShotPoint(double sp, double E, double N, double lat, double lon)
{
    selectSource(sp);
    if (sourceOffsets) {
        if (onLineShots)
            onLineShots->push_back(numberedShot(sp, E, N, lat, lon));
        applySourceOffsets(E, N);
        model->gridToGeographic(E, N, lat, lon);
    }
    PreplotPoint point = numberedShot(sp, E, N, lat, lon);
    if (infill)
        ++infillCounter;
    return point;
}

// With numbers from the bin grid the value is read back from E and N, so an offset shot gets the
// number at its offset position. Infill lines use their counter instead.
PreplotPoint PreplotShotProcessor::numberedShot(double sp, double E, double N, double lat, double lon) const
{
    const MarvolenProject& project = model->project;
    double value = sp;
    if (project.shot_points.numberSource() == App::ShotPointNumberSource::FromBin) {
        double I = 0.0;
        double J = 0.0;
        model->gridToBinGrid(E, N, I, J, project.shot_points.ndp);
        value = project.bin_grid.iaxis_inline ? I : J;
    }
    PreplotPoint point;
    point.num = infill ? infillCounter : value;
    const std::vector<SourceDefinition>& sources = project.vessel.sources;
    if (sourceIndex >= 0 && static_cast<std::size_t>(sourceIndex) < sources.size())
        point.src_id = sources[static_cast<std::size_t>(sourceIndex)].id;
    point.E = E;
    point.N = N;
    point.lat = lat;
    point.lon = lon;
    return point;
}

// Sources alternate by the shot's index modulo their count: with first_num 1001, inc 1 and two
// sources, SP 1004 has index 3 and takes source 1. A negative remainder is lifted into range, so
// SP 1000 also takes source 1.
void PreplotShotProcessor::selectSource(double sp)
{
    const int k = model->project.numSources();
    if (k <= 0)
        return;
    const ShotPointParms& parms = model->project.shot_points;
    double m = 0.0;
    if (parms.numberSource() == App::ShotPointNumberSource::FromBin) {
        const double interval = Domain::RunLengths::of(*model).shotIntervalGrid;
        m = interval != 0.0 ? Utils::roundTo(originDistance / interval, 0) : 0.0;
    } else {
        m = parms.inc != 0.0 ? Utils::roundTo((sp - parms.first_num) / parms.inc, 0) : 0.0;
    }
    const auto index = static_cast<std::int64_t>(m) % k;
    sourceIndex = static_cast<int>(index < 0 ? index + k : index);
}

// X is laid off across the line and Y along it: at grid azimuth 0, X adds to E and Y to N.
void PreplotShotProcessor::applySourceOffsets(double& E, double& N) const
{
    const std::vector<SourceDefinition>& sources = model->project.vessel.sources;
    if (sourceIndex < 0 || static_cast<std::size_t>(sourceIndex) >= sources.size())
        return;
    const SourceDefinition& source = sources[static_cast<std::size_t>(sourceIndex)];
    const double forward = acrossAzimuth - PI / 2.0;
    E += source.X * std::sin(acrossAzimuth) + source.Y * std::sin(forward);
    N += source.X * std::cos(acrossAzimuth) + source.Y * std::cos(forward);
}

// The seed is redrawn from the previous seed and the SP number, so the result depends on the shots
// dithered before. g runs from 0 to 99, which makes the shift along the line -1 to 0.98 times
// dither_range; g = 75 gives half of it.
void PreplotShotProcessor::ditherShot(double sp, double& E, double& N)
{
    random_.setSeed(random_.next(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::trunc(sp)))));
    const double g = random_.next(100);
    const double delta = (g / 50.0 - 1.0) * model->project.shot_points.dither_range;
    E += delta * std::sin(gridAzimuth);
    N += delta * std::cos(gridAzimuth);
}

void PreplotShotProcessor::fillLineShots(PreplotLine& line)
{
    line.points.clear();
    const bool obn = model->project.isOBN();
    std::size_t total = 1;
    for (const PreplotLineSegment& segment : line.segments)
        total += static_cast<std::size_t>(std::max(segment.num_sp, 1));
    line.points.reserve(total);
    // A shot dropped by the node query has already been made, so it still counts in the source
    // sequence and the infill numbers.
    walkLineShots(line, [&](std::size_t, PreplotPoint& shot) {
        if (obn) {
            PreplotOBNNode node;
            node.E = shot.E;
            node.N = shot.N;
            if (model->obnNodeQuery(node))
                return;
        }
        line.points.push_back(std::move(shot));
    });
}

void PreplotShotProcessor::walkLineShots(const PreplotLine& line,
                                         const std::function<void(std::size_t, PreplotPoint&)>& visit)
{
    beginLine(line);
    if (line.segments.empty())
        return;
    // Segmented lines turn between shots: a segment's last shot is its own,
    // one interval before the next segment's first.
    const bool segmented = model->project.is3DSegmented();
    for (std::size_t k = 0; k < line.segments.size(); ++k) {
        const PreplotLineSegment& segment = line.segments[k];
        for (PreplotPoint& shot : segmentShots(segment))
            visit(k, shot);
        const ShotPointParms& parms = model->project.shot_points;
        if (segmented && k + 1 < line.segments.size() && outputInterval == 1 &&
            parms.numberSource() == App::ShotPointNumberSource::Manual && parms.inc != 0.0) {
            // Counts the intervals to the segment's own last shot: 1001 to 1005 by 1 gives 4, so
            // SP 1005 lies four intervals from the walked start. Below one, the first shot is
            // already the last.
            const double count = std::round(std::abs(segment.lsp - segment.fsp) / parms.inc);
            if (count < 1.0)
                continue;
            const PreplotLineSegment walked = walkedSegment(segment);
            double E = walked.E1;
            double N = walked.N1;
            double lat = walked.geo1_a;
            double lon = walked.geo1_b;
            positionAt(walked, count * Domain::RunLengths::of(*model).shotIntervalGrid, E, N, lat, lon);
            PreplotPoint shot = makeShotPoint(segment.lsp, E, N, lat, lon);
            visit(k, shot);
        }
    }
    const std::size_t lastIndex = line.segments.size() - 1;
    const PreplotLineSegment& last = line.segments.back();
    PreplotPoint end = makeShotPoint(last.lsp, last.E2, last.N2, last.geo2_a, last.geo2_b);
    visit(lastIndex, end);
}
