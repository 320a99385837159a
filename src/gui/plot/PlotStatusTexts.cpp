#include "gui/plot/PlotStatusTexts.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "project/PlotOptions.h"
#include "commondata/CommonModuleData.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSysName.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Gui {

namespace {

// The label and the value with the decimals, half-up, never "-0.0".
std::string fixed(const std::string& label, double value, int decimals)
{
    return label + Utils::formatFixed(value, decimals);
}

}  // namespace

void updatePositionTexts(StatusText& texts, Domain::CommonModuleData& model, double E, double N)
{
    texts.easting = fixed("E: ", E, 1);
    texts.northing = fixed("N: ", N, 1);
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
        texts.binI = fixed("I: ", I, 2);
        texts.binJ = fixed("J: ", J, 2);
    } else {
        texts.binI.clear();
        texts.binJ.clear();
    }
    int line = 0;
    double sp = 0.0;
    if (!model.project.isBinnedSurvey() && nearestLineAndShotPoint(model, E, N, line, sp)) {
        texts.lineNumber = "Line: " + std::to_string(line);
        texts.spNumber = fixed("SP: ", sp, static_cast<int>(model.project.shot_points.ndp));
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
        texts.gridLength = fixed("Grid km: ", model.sailLineGridLength / 1000.0, 3);
    else
        texts.gridLength = fixed("Grid " + unit + ": ", model.sailLineGridLength, 1);
    texts.ellipsoidalLength = fixed("Ellip km: ", model.sailLineEllipsoidalLength / 1000.0, 3);
}

std::string gridLengthUnit(const Domain::CommonModuleData& model)
{
    if (model.hasUnitGridFactor())
        return {};
    const Domain::EPSG::CoordRefSys* crs = model.epsgModuleData ? model.epsgModuleData->projectCRS : nullptr;
    return crs != nullptr ? Domain::EPSG::unitWord(crs->gridUnitCode(), crs->gridUnitName()) : model.gridUnitName();
}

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
    double azimuth = Utils::atan2Safe(dE, dN) * RAD_TO_DEG;
    if (azimuth < 0.0)
        azimuth += 360.0;
    texts.deltaEasting = fixed("dE: ", dE, 1);
    texts.deltaNorthing = fixed("dN: ", dN, 1);
    texts.distance = fixed("Dist: ", std::sqrt(dE * dE + dN * dN), 1);
    texts.azimuth = fixed("Az: ", azimuth, 1);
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
    panels.resize(8);
    return panels;
}

bool nearestLineAndShotPoint(const Domain::CommonModuleData& model, double E, double N, int& lineNumber,
                             double& spNumber)
{
    double best = std::numeric_limits<double>::infinity();
    for (const PreplotLine& line : model.sailLines) {
        for (const PreplotLineSegment& s : line.segments) {
            const double dx = s.E2 - s.E1;
            const double dy = s.N2 - s.N1;
            const double length2 = dx * dx + dy * dy;
            double t = length2 > 0.0 ? ((E - s.E1) * dx + (N - s.N1) * dy) / length2 : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double distance = std::hypot(s.E1 + t * dx - E, s.N1 + t * dy - N);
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
