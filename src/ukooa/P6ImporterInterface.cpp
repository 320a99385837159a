/*
 * Checks whether a bin grid read from a file lies on the project's CRS, rescales it to the
 * project's unit, and keeps the one factory that makes importers. fitToProjectFrame compares the
 * two frames first and touches the grid only when they agree, so a refused grid keeps its values.
 * The factory slot is shared by the whole program: setP6ImporterFactory swaps it and
 * createP6Importer calls what it holds.
 */
#include "ukooa/P6ImporterInterface.h"

#include "epsg/model/EPSGCodes.h"
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Domain {

namespace {

// Built on the first call, so a factory can be installed even during static initialisation.
P6ImporterFactory& installedFactory()
{
    static P6ImporterFactory factory;
    return factory;
}

// Given both end iterators, std::equal also compares the lengths, so a name never matches its own
// prefix.
bool sameName(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
}

bool namesACRS(const P6GridFrame& frame)
{
    return frame.crsCode != 0 || !frame.crsName.empty();
}

bool sameCRS(const P6GridFrame& file, const P6GridFrame& project)
{
    if (!namesACRS(project))
        return true;  // nothing to compare with
    // Two codes settle the matter alone; differing names are then ignored.
    if (file.crsCode != 0 && project.crsCode != 0)
        return file.crsCode == project.crsCode;
    if (!file.crsName.empty())
        return sameName(file.crsName, project.crsName);
    // A file that names no CRS is taken on a project whose CRS has no EPSG
    // code to write (its own files name none either).
    return !EPSG::isEPSGCode(project.crsCode);
}

}  // namespace

std::string P6GridFrame::crsText() const
{
    const std::string code = crsCode != 0 ? "EPSG " + std::to_string(crsCode) : std::string();
    if (!crsName.empty())
        return code.empty() ? crsName : crsName + " (" + code + ")";
    if (!code.empty())
        return code;
    return gridText.empty() ? "a grid named by no CRS" : "a grid named by no CRS (" + gridText + ")";
}

std::string P6GridFrame::unitText() const
{
    if (unitFactor == 1.0)
        return unitName.empty() ? "metre" : unitName;
    const std::string size = Utils::floatToStr(unitFactor) + " m";
    return unitName.empty() ? size : unitName + " (" + size + ")";
}

bool fitToProjectFrame(const P6GridFrame& file, const P6GridFrame& project, BinGridDefinition& grid,
                       std::vector<SurveyPerimeter>& perimeters, std::string& note, std::string& why)
{
    note.clear();
    why.clear();
    if (!sameCRS(file, project)) {
        why = "The file's bin grid is defined on " + file.crsText() + ", the project's on " + project.crsText() +
              ": it is not imported.";
        return false;
    }
    // A P6/98 gives its factor to 12 decimals: the project's own unit reads
    // back within a few parts in 10^12.
    if (file.unitFactor <= 0.0 || project.unitFactor <= 0.0 ||
        std::abs(file.unitFactor / project.unitFactor - 1.0) <= 1e-10)
        return true;
    // With a file factor of 0.3048 and a project factor of 1, r is 0.3048 and an easting of 1000
    // becomes 304.8. All lengths take the same r.
    const double r = file.unitFactor / project.unitFactor;
    grid.originEasting *= r;
    grid.originNorthing *= r;
    grid.binWidthI *= r;
    grid.binWidthJ *= r;
    for (SurveyPerimeter& perimeter : perimeters)
        for (SurveyPerimeterNode& node : perimeter.nodes) {
            node.easting *= r;
            node.northing *= r;
        }
    note = "Converted from " + file.unitText() + " to the project's " + project.unitText() + ".";
    return true;
}

P6ImporterFactory setP6ImporterFactory(P6ImporterFactory factory)
{
    // Moved out before the slot is overwritten, so the caller can reinstall it later.
    P6ImporterFactory previous = std::move(installedFactory());
    installedFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<P6ImporterInterface> createP6Importer(const std::string& path)
{
    const P6ImporterFactory& factory = installedFactory();
    // Calling an empty std::function would throw, hence the test.
    return factory ? factory(path) : nullptr;
}

}  // namespace Domain
