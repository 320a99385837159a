#include "preplot/PreplotProcessorCurved.h"

#include "foundation/NumericUtils.h"
#include "preplot/PreplotData.h"

#include <cmath>
#include <numbers>

namespace Domain {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

void moveAlong(double& E, double& N, double distance, double azimuth)
{
    E += distance * std::sin(azimuth);
    N += distance * std::cos(azimuth);
}

}  // namespace

void PreplotProcessorCurved::adjustRadius(double& R)
{
    const double P = data->project.shot_points.interval;
    double U = TWO_PI * R;
    const double r = std::fmod(U, P);
    // Within 1e-9 of a multiple on either side counts as one.
    if (r > 0.000000001 && P - r > 0.000000001) {
        U -= r;
        if (r >= P / 2.0)
            U += P;
        R = U / std::numbers::pi / 2.0;
        data->project.geometry.spiral_max_radius = R;
        logInfo("Radius adjusted for SP interval");
    }
}

bool PreplotProcessorCurved::compute()
{
    const MarvolenProject& project = data->project;
    const GeometryParms& g = project.geometry;
    const ShotPointParms& sp = project.shot_points;
    const bool spiral = project.isSpiral();
    const bool coil = project.isCoil();
    const double P = sp.interval;
    const double K = g.spiral_coil_spacing;
    const double S = g.spiral_spacing > 0.0 ? g.spiral_spacing : 0.0;
    const double Rmin = g.spiral_min_radius > 0.0 ? g.spiral_min_radius : 0.0;

    if (coil && K <= 0.0)
        return false;
    // Inputs for which the turns would never end.
    if (coil && g.spiral_E1 == g.spiral_E0 && g.spiral_N1 == g.spiral_N0) {
        addError("Coil end centre must differ from its start centre");
        return false;
    }
    if (spiral && S <= 0.0) {
        addError("Spiral spacing must be a positive number");
        return false;
    }
    if (!(P > 0.0)) {
        addError("SP distance interval must be a positive number");
        return false;
    }

    data->surveyPolygon.clear();
    data->sailLines.clear();
    double R = g.spiral_max_radius;
    if (!spiral)
        adjustRadius(R);

    const double sigma = g.spiral_dir ? -1.0 : 1.0;
    const double a = Utils::atan2Safe(g.spiral_E1 - g.spiral_E0, g.spiral_N1 - g.spiral_N0);
    double alpha0 = g.spiral_azimuth * 0.017453292519943295;
    if (coil)
        alpha0 = sigma < 0.0 ? a + std::numbers::pi / 2.0 : a - std::numbers::pi / 2.0;
    const double L = std::max(Rmin, S);
    // After a turn: a circle has one; a coil moves its centre on and ends
    // within K of its end centre; a spiral ends below L.
    const auto lastTurn = [&](double r, double& E, double& N) {
        if (spiral)
            return r < L;
        if (!coil)
            return true;
        moveAlong(E, N, K, a);
        return std::hypot(E - g.spiral_E1, N - g.spiral_N1) < K;
    };

    // Capacity: the spiral shrinks by exactly S per turn here, a little less
    // than in the chord pass, so this never reserves too few chords.
    std::size_t n = 0;
    {
        double r = R;
        double ME = g.spiral_E0;
        double MN = g.spiral_N0;
        while (!isAborted()) {
            const double m = TWO_PI * (spiral ? r - S / 2.0 : r) / P;
            n = static_cast<std::size_t>(std::trunc(static_cast<double>(n) + std::max(m, 0.0) + 1.0));
            if (spiral)
                r -= S;
            if (lastTurn(r, ME, MN))
                break;
        }
    }

    data->sailLines.emplace_back();
    PreplotLine& line = data->sailLines.back();
    line.name = project.line_name.name;
    line.segments.resize(std::max<std::size_t>(n, 1));
    {
        PreplotLineSegment& first = line.segments.front();
        first.E1 = g.spiral_E0 + R * std::sin(alpha0);
        first.N1 = g.spiral_N0 + R * std::cos(alpha0);
        first.fsp = Utils::roundTo(sp.first_num, sp.ndp);
        first.lsp = Utils::roundTo(first.fsp + sp.inc, sp.ndp);
        first.num_sp = 2;
        first.fspE = first.E1;
        first.fspN = first.N1;
    }

    double r = R;
    double ME = g.spiral_E0;
    double MN = g.spiral_N0;
    double theta = alpha0 + sigma * TWO_PI;
    std::size_t k = 0;
    while (!isAborted()) {
        const double m = TWO_PI * (spiral ? r - S / 2.0 : r) / P;
        // A spiral turn of one interval or less has no meaningful shrink.
        if (spiral && m <= 1.0)
            break;
        if (!spiral)
            theta -= sigma * TWO_PI;
        // A closed turn has round(m) points: the chord that would end on
        // (or past) the turn's start is not built.
        const double closing = std::round(m) - 1.0;
        bool lineFull = false;
        for (double i = 0.0; i < m; i += 1.0) {
            theta += sigma * P / r;
            if (spiral)
                r -= S / (m - 1.0);
            else if (i >= closing)
                break;
            PreplotLineSegment& chord = line.segments[k];
            chord.E2 = ME + r * std::sin(theta);
            chord.N2 = MN + r * std::cos(theta);
            chord.grid_len = std::hypot(chord.E2 - chord.E1, chord.N2 - chord.N1);
            chord.grid_az = Utils::atan2Safe(chord.E2 - chord.E1, chord.N2 - chord.N1);
            chord.I1 = chord.J1 = chord.I2 = chord.J2 = 0.0;
            ++k;
            if (k == line.segments.size()) {
                lineFull = true;
                break;
            }
            if (spiral && r < L)
                break;
            const PreplotLineSegment& previous = line.segments[k - 1];
            PreplotLineSegment& next = line.segments[k];
            next.E1 = previous.E2;
            next.N1 = previous.N2;
            next.fsp = previous.lsp;
            next.lsp = Utils::roundTo(next.fsp + sp.inc, sp.ndp);
            next.num_sp = 2;
            next.fspE = next.E1;
            next.fspN = next.N1;
        }
        if (lineFull || lastTurn(r, ME, MN))
            break;
    }
    line.segments.resize(k);
    computeGeographicCoordinates();
    return true;
}

}  // namespace Domain
