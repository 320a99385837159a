#include "preplot/PreplotProcessorCurved.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "preplot/PreplotData.h"

#include <cmath>

namespace Domain {

namespace {

void moveAlong(double& E, double& N, double distance, double azimuth)
{
    E += distance * std::sin(azimuth);
    N += distance * std::cos(azimuth);
}

}  // namespace

void PreplotProcessorCurved::adjustRadius(double& R)
{
    const double P = lengths().shotIntervalGrid;
    double U = TWO_PI * R;
    const double r = std::fmod(U, P);
    // Within 1e-9 of a multiple on either side counts as one.
    if (r > 0.000000001 && P - r > 0.000000001) {
        U -= r;
        if (r >= P / 2.0)
            U += P;
        R = U / PI / 2.0;
        data->project.geometry.spiral_max_radius = R;
        logInfo("Radius adjusted for SP interval");
    }
}

// The curve of the survey: its kind, the SP interval P, coil spacing K,
// spiral spacing S and the radius L a spiral stops below; the start and end
// centres, the turning sense sigma (-1 anticlockwise), the azimuth a from
// start to end centre, the azimuth alpha0 of the first point and the
// radius R of the first turn.
struct PreplotProcessorCurved::Curve {
    bool spiral = false;
    bool coil = false;
    double P = 0.0;
    double K = 0.0;
    double S = 0.0;
    double L = 0.0;
    double E0 = 0.0, N0 = 0.0, E1 = 0.0, N1 = 0.0;
    double sigma = 1.0;
    double a = 0.0;
    double alpha0 = 0.0;
    double R = 0.0;

    // The number of SP intervals of a turn at radius r (a spiral's taken at
    // the turn's mean radius).
    double turnIntervals(double r) const { return TWO_PI * (spiral ? r - S / 2.0 : r) / P; }

    // After a turn: a circle has one; a coil moves its centre (E, N) on and
    // ends within K of its end centre; a spiral ends below L.
    bool lastTurn(double r, double& E, double& N) const
    {
        if (spiral)
            return r < L;
        if (!coil)
            return true;
        moveAlong(E, N, K, a);
        return std::hypot(E - E1, N - N1) < K;
    }
};

// Where the chord pass is: the radius, the turn's centre, the azimuth of
// the last point and the number of chords ended.
struct PreplotProcessorCurved::ChordWalk {
    double r = 0.0;
    double ME = 0.0;
    double MN = 0.0;
    double theta = 0.0;
    std::size_t k = 0;
};

bool PreplotProcessorCurved::checkValues()
{
    const Curve c = curveOf(data->project, lengths());
    return checkCurve(c) || !hasErrors();
}

bool PreplotProcessorCurved::compute()
{
    Curve c = curveOf(data->project, lengths());
    if (!checkCurve(c))
        return false;
    data->surveyPolygon.clear();
    data->sailLines.clear();
    c.R = data->project.geometry.spiral_max_radius;
    if (!c.spiral)
        adjustRadius(c.R);

    const std::size_t capacity = chordCapacity(c);
    data->sailLines.emplace_back();
    PreplotLine& line = data->sailLines.back();
    line.name = data->project.line_name.name;
    line.segments.resize(std::max<std::size_t>(capacity, 1));
    const ShotPointParms& sp = data->project.shot_points;
    openChord(line.segments.front(), c.E0 + c.R * std::sin(c.alpha0), c.N0 + c.R * std::cos(c.alpha0),
              Utils::roundTo(sp.first_num, sp.ndp));

    ChordWalk walk{c.R, c.E0, c.N0, c.alpha0 + c.sigma * TWO_PI, 0};
    while (!isAborted() && chordTurn(c, walk, line)) {
    }
    line.segments.resize(walk.k);
    computeGeographicCoordinates();
    return true;
}

PreplotProcessorCurved::Curve PreplotProcessorCurved::curveOf(const MarvolenProject& project, const RunLengths& lengths)
{
    const GeometryParms& g = project.geometry;
    Curve c;
    c.spiral = project.isSpiral();
    c.coil = project.isCoil();
    c.P = lengths.shotIntervalGrid;
    c.K = g.spiral_coil_spacing;
    c.S = g.spiral_spacing > 0.0 ? g.spiral_spacing : 0.0;
    const double Rmin = g.spiral_min_radius > 0.0 ? g.spiral_min_radius : 0.0;
    c.L = std::max(Rmin, c.S);
    c.E0 = g.spiral_E0;
    c.N0 = g.spiral_N0;
    c.E1 = g.spiral_E1;
    c.N1 = g.spiral_N1;
    c.sigma = g.spiral_dir ? -1.0 : 1.0;
    c.a = Utils::atan2Safe(c.E1 - c.E0, c.N1 - c.N0);
    c.alpha0 = g.spiral_azimuth * DEG_TO_RAD;
    if (c.coil)
        c.alpha0 = c.sigma < 0.0 ? c.a + PI / 2.0 : c.a - PI / 2.0;
    return c;
}

bool PreplotProcessorCurved::checkCurve(const Curve& c)
{
    if (c.coil && c.K <= 0.0)
        return false;
    // Inputs for which the turns would never end.
    if (c.coil && c.E1 == c.E0 && c.N1 == c.N0) {
        addError("Coil end centre must differ from its start centre");
        return false;
    }
    if (c.spiral && c.S <= 0.0) {
        addError("Spiral spacing must be a positive number");
        return false;
    }
    if (!(c.P > 0.0) || !std::isfinite(c.P)) {
        addError("SP distance interval must be a positive number");
        return false;
    }
    return true;
}

std::size_t PreplotProcessorCurved::chordCapacity(const Curve& c) const
{
    // The spiral shrinks by exactly S per turn here, a little less than in
    // the chord pass, so this never reserves too few chords.
    std::size_t n = 0;
    double r = c.R;
    double ME = c.E0;
    double MN = c.N0;
    while (!isAborted()) {
        const double m = c.turnIntervals(r);
        n = static_cast<std::size_t>(std::trunc(static_cast<double>(n) + std::max(m, 0.0) + 1.0));
        if (c.spiral)
            r -= c.S;
        if (c.lastTurn(r, ME, MN))
            break;
    }
    return n;
}

void PreplotProcessorCurved::openChord(PreplotLineSegment& chord, double E, double N, double fsp) const
{
    const ShotPointParms& sp = data->project.shot_points;
    chord.E1 = E;
    chord.N1 = N;
    chord.fsp = fsp;
    chord.lsp = Utils::roundTo(fsp + sp.inc, sp.ndp);
    chord.num_sp = 2;
    chord.fspE = chord.E1;
    chord.fspN = chord.N1;
}

bool PreplotProcessorCurved::chordTurn(const Curve& c, ChordWalk& w, PreplotLine& line) const
{
    const double m = c.turnIntervals(w.r);
    // A spiral turn of one interval or less has no meaningful shrink.
    if (c.spiral && m <= 1.0)
        return false;
    if (!c.spiral)
        w.theta -= c.sigma * TWO_PI;
    // A closed turn has round(m) points: the chord that would end on (or
    // past) the turn's start is not built.
    const double closing = std::round(m) - 1.0;
    for (double i = 0.0; i < m; i += 1.0) {
        w.theta += c.sigma * c.P / w.r;
        if (c.spiral)
            w.r -= c.S / (m - 1.0);
        else if (i >= closing)
            break;
        PreplotLineSegment& chord = line.segments[w.k];
        chord.E2 = w.ME + w.r * std::sin(w.theta);
        chord.N2 = w.MN + w.r * std::cos(w.theta);
        chord.grid_len = std::hypot(chord.E2 - chord.E1, chord.N2 - chord.N1);
        chord.grid_az = Utils::atan2Safe(chord.E2 - chord.E1, chord.N2 - chord.N1);
        chord.I1 = chord.J1 = chord.I2 = chord.J2 = 0.0;
        ++w.k;
        // The line is full: the walk ends.
        if (w.k == line.segments.size())
            return false;
        if (c.spiral && w.r < c.L)
            break;
        const PreplotLineSegment& previous = line.segments[w.k - 1];
        openChord(line.segments[w.k], previous.E2, previous.N2, previous.lsp);
    }
    return !c.lastTurn(w.r, w.ME, w.MN);
}

}  // namespace Domain
