/*
 * Turns a map position, the line length totals and a measured line into short status strings. The
 * update and set functions write into the caller's StatusText, and mainPanelTexts later picks from
 * it the strings that suit the survey, so the panels show what the last updates left there. Texts
 * whose value cannot be found are emptied, so that an old position never stays beside a new one.
 */
#include "gui/plot/PlotStatusTexts.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "project/PlotOptions.h"
#include "commondata/CommonModuleData.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSysName.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Gui {

namespace {

std::string format(const char* pattern, auto... values)
{
    // Longer results are cut to 127 characters and the ending zero. Values pass through C varargs,
    // so a std::string has to be given as c_str().
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

}  // namespace

void updatePositionTexts(StatusText& texts, Domain::CommonModuleData& model, double E, double N)
{
    texts.easting = format("E: %.1f", E);
    texts.northing = format("N: %.1f", N);
    double lat = 0.0;
    double lon = 0.0;
    if (model.gridToGeographic(E, N, lat, lon)) {
        Domain::formatLatLon(lat, lon, model.project.output.dmm, texts.latitude, texts.longitude);
    } else {
        texts.latitude.clear();
        texts.longitude.clear();
    }
    double I = 0.0;
    double J = 0.0;
    if (model.project.isBinnedSurvey() && model.gridToBinGrid(E, N, I, J, -1)) {
        texts.binI = format("I: %.2f", I);
        texts.binJ = format("J: %.2f", J);
    } else {
        texts.binI.clear();
        texts.binJ.clear();
    }
    int line = 0;
    double sp = 0.0;
    // The search runs for whatever is not binned, while mainPanelTexts shows its result only for a
    // line survey.
    if (!model.project.isBinnedSurvey() && nearestLineAndShotPoint(model, E, N, line, sp)) {
        texts.lineNumber = format("Line: %d", line);
        // The * in the pattern takes its precision from an int argument, hence the cast: with ndp
        // 1, shot point 1012.5 reads "SP: 1012.5".
        texts.spNumber = format("SP: %0.*f", static_cast<int>(model.project.shot_points.ndp), sp);
    } else {
        texts.lineNumber.clear();
        texts.spNumber.clear();
    }
}

void updateLengthTexts(StatusText& texts, const Domain::CommonModuleData& model)
{
    // Grid lengths are in the grid's unit, ellipsoidal ones in metres.
    const std::string unit = gridLengthUnit(model);
    if (unit.empty())
        texts.gridLength = format("Grid km: %0.3f", model.sailLineGridLength / 1000.0);
    else
        texts.gridLength = format("Grid %s: %0.1f", unit.c_str(), model.sailLineGridLength);
    texts.ellipsoidalLength = format("Ellip km: %0.3f", model.sailLineEllipsoidalLength / 1000.0);
}

std::string gridLengthUnit(const Domain::CommonModuleData& model)
{
    if (model.hasUnitGridFactor())
        return {};
    // The unit of the project's own reference system comes first; the model's unit name serves
    // when there is no EPSG data or no system in it.
    const Domain::EPSG::CoordRefSys* crs = model.epsgModuleData ? model.epsgModuleData->projectCRS : nullptr;
    return crs != nullptr ? Domain::EPSG::unitWord(crs->gridUnitCode(), crs->gridUnitName()) : model.gridUnitName();
}

// Both eastings come before both northings in the parameters; four doubles swapped by mistake
// would still compile.
void setMeasureTexts(StatusText& texts, double E1, double E2, double N1, double N2)
{
    if (E1 == E2 && N1 == N2) {
        texts.deltaEasting.clear();
        texts.deltaNorthing.clear();
        texts.distance.clear();
        texts.azimuth.clear();
        return;
    }
    const double dE = E2 - E1;
    const double dN = N2 - N1;
    // With dE as the first argument the angle counts clockwise from grid north. A line due west,
    // dE -10 and dN 0, gives -90, which becomes 270 below.
    double azimuth = Utils::atan2Safe(dE, dN) * RAD_TO_DEG;
    if (azimuth < 0.0)
        azimuth += 360.0;
    texts.deltaEasting = format("dE: %.1f", dE);
    texts.deltaNorthing = format("dN: %.1f", dN);
    texts.distance = format("Dist: %.1f", std::sqrt(dE * dE + dN * dN));
    texts.azimuth = format("Az: %.1f", azimuth);
}

std::vector<std::string> mainPanelTexts(const StatusText& texts, const Domain::CommonModuleData& model)
{
    std::vector<std::string> panels = {texts.easting, texts.northing, texts.latitude, texts.longitude};
    if (model.project.isBinnedSurvey()) {
        panels.push_back(texts.binI);
        panels.push_back(texts.binJ);
    } else if (model.project.isLineSurvey()) {
        panels.push_back(texts.lineNumber);
        panels.push_back(texts.spNumber);
    }
    panels.push_back(texts.gridLength);
    panels.push_back(texts.ellipsoidalLength);
    // Keeps the count at eight for a survey that is neither binned nor a line survey: its six
    // texts are followed by two empty ones.
    panels.resize(8);
    return panels;
}

bool nearestLineAndShotPoint(const Domain::CommonModuleData& model, double E, double N, int& lineNumber,
                             double& spNumber)
{
    // Stays infinite when there is no segment to measure; the result is then false and both
    // outputs keep the caller's values.
    double best = std::numeric_limits<double>::infinity();
    for (const PreplotLine& line : model.sailLines) {
        for (const PreplotLineSegment& s : line.segments) {
            const double dx = s.E2 - s.E1;
            const double dy = s.N2 - s.N1;
            const double length2 = dx * dx + dy * dy;
            // The share of the segment at which the point's perpendicular foot lies. From (0, 0)
            // to (100, 0) the point (25, 10) gives 2500 / 10000 = 0.25, so shot points 1000 to
            // 1100 yield 1025 at distance 10. A segment of no length uses its start, which avoids
            // dividing by zero.
            double t = length2 > 0.0 ? ((E - s.E1) * dx + (N - s.N1) * dy) / length2 : 0.0;
            // Beyond either end the nearest place is the end point itself, so the shot point never
            // runs past the segment's first or last.
            t = std::clamp(t, 0.0, 1.0);
            const double distance = std::hypot(s.E1 + t * dx - E, s.N1 + t * dy - N);
            // The strict comparison keeps the first of several equally near segments.
            if (distance < best) {
                best = distance;
                lineNumber = line.num;
                spNumber = s.fsp + t * (s.lsp - s.fsp);
            }
        }
    }
    return best < std::numeric_limits<double>::infinity();
}

}  // namespace Gui
