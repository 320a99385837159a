#pragma once

// The texts of the plot window's status bars, written without the locale:
// position, latitude and longitude, bin or line and shot point, the line
// length totals and the measurement of a rubber line. No Qt.

#include "gui/plot/PlotImageDefinitions.h"

#include <string>
#include <vector>

namespace Domain {
class CommonModuleData;
}

namespace Gui {

// E, N, latitude and longitude in the project's format, I and J for binned
// surveys, the nearest sail line and its shot point for line surveys.
void updatePositionTexts(StatusText& texts, Domain::CommonModuleData& model, double E, double N);
// The grid and ellipsoidal length totals of the sail lines, in km on a
// metre grid ("Grid km: 45.000"); on another grid the grid total in the
// grid's unit ("Grid ftUS: 147637.5") and the ellipsoidal one in km.
void updateLengthTexts(StatusText& texts, const Domain::CommonModuleData& model);
// The grid's unit as length totals name it (m, ft, ftUS, else its name);
// empty on a metre grid, whose totals are given in km.
std::string gridLengthUnit(const Domain::CommonModuleData& model);
// dE, dN, distance and azimuth of the line from (E1, N1) to (E2, N2); all
// empty when the two points are the same.
void setMeasureTexts(StatusText& texts, double E1, double E2, double N1, double N2);
// The eight panels of the main bar for the survey.
std::vector<std::string> mainPanelTexts(const StatusText& texts, const Domain::CommonModuleData& model);
// The sail line nearest to (E, N) and the shot point number there, from
// the segments' first and last shot points; false without lines.
bool nearestLineAndShotPoint(const Domain::CommonModuleData& model, double E, double N, int& lineNumber,
                             double& spNumber);

}  // namespace Gui
