/*
 * Supplies small operations on coordinates and map extents, the display names of enumerations,
 * paper dimensions and the classification of graphics files by extension. The extent methods
 * change the four edges in place and keep no other state, so the order of calls matters: expanding
 * and then snapping gives a different result from the reverse. File classification runs through
 * one upper-casing helper, shared by the path tests and the GraphicsFileAttributes constructor, so
 * they agree on any spelling of an extension.
 */
#include "foundation/AppDefinitions.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/UserFolders.h"

namespace App {

namespace {

std::string upperAscii(std::string s)
{
    // Only the bytes a to z change, whatever the locale, so the bytes of multi-byte UTF-8
    // characters pass through intact.
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string upperExtension(const std::string& path)
{
    return upperAscii(Utils::extensionWithoutDot(path));
}

}  // namespace

std::string defaultDatabasesDir()
{
    return userFolder(UserFolder::Databases);
}

// Points ---------------------------------------------------------------------

bool isNullCoord(const coord_struct& p)
{
    // One null component is enough to make the whole point null.
    return p.x == NULL_VALUE || p.y == NULL_VALUE;
}

bool coordsNearlyEqual(const coord_struct& a, const coord_struct& b)
{
    return Utils::nearlyEqual(a.x, b.x, 1e-10) && Utils::nearlyEqual(a.y, b.y, 1e-10);
}

// Changes a itself; the returned value is a copy of the result, so further changes to it do not
// reach a.
coord_struct addCoord(coord_struct& a, const coord_struct& b)
{
    a.x += b.x;
    a.y += b.y;
    return a;
}

coord_struct subtractCoord(coord_struct& a, const coord_struct& b)
{
    a.x -= b.x;
    a.y -= b.y;
    return a;
}

// MapExtent ------------------------------------------------------------------

void MapExtent::clear()
{
    // Equal edges make isValid false, so a cleared extent counts as having no area.
    Emin = Emax = Nmin = Nmax = 0.0;
}

bool MapExtent::equals(const MapExtent& other) const
{
    // Exact comparison without a tolerance, unlike coordsNearlyEqual.
    return Emin == other.Emin && Emax == other.Emax && Nmin == other.Nmin && Nmax == other.Nmax;
}

bool MapExtent::isValid() const
{
    // Tests only that the edges differ, not that the minimum lies below the maximum.
    return Emin != Emax && Nmin != Nmax;
}

void MapExtent::expandBy(double distance)
{
    Emin -= distance;
    Emax += distance;
    Nmin -= distance;
    Nmax += distance;
}

void MapExtent::expandByPercent(double percent)
{
    // Both sizes are taken before any edge moves. The percentage applies to each side: 10 percent
    // of an extent 0 to 100 gives -10 to 110, a width of 120.
    const double w = (Emax - Emin) * percent / 100.0;
    const double h = (Nmax - Nmin) * percent / 100.0;
    Emin -= w;
    Emax += w;
    Nmin -= h;
    Nmax += h;
}

void MapExtent::offsetBy(double dE, double dN)
{
    Emin += dE;
    Emax += dE;
    Nmin += dN;
    Nmax += dN;
}

// Converts in place with no record of the unit, so a second call would scale the values again.
void MapExtent::radiansToDegrees()
{
    Emin *= RAD_TO_DEG;
    Emax *= RAD_TO_DEG;
    Nmin *= RAD_TO_DEG;
    Nmax *= RAD_TO_DEG;
}

void MapExtent::snapOutward(double step)
{
    // A zero or negative step leaves the extent as it is.
    if (step <= 0.0)
        return;
    // Minima go down and maxima up, so the old extent stays covered: with a step of 10, 12 to 27
    // becomes 10 to 30.
    Emin = Utils::roundDownToMultiple(Emin, step);
    Nmin = Utils::roundDownToMultiple(Nmin, step);
    Emax = Utils::roundUpToMultiple(Emax, step);
    Nmax = Utils::roundUpToMultiple(Nmax, step);
}

std::string MapExtent::toText() const
{
    return "Emin=" + Utils::formatFixed(Emin, 2) + ",Emax=" + Utils::formatFixed(Emax, 2)
        + ",Nmin=" + Utils::formatFixed(Nmin, 2) + ",Nmax=" + Utils::formatFixed(Nmax, 2);
}

// Enumerations ---------------------------------------------------------------

std::string paperSizeName(PaperSize size)
{
    switch (size) {
    case PaperSize::A0: return "A0";
    case PaperSize::A1: return "A1";
    case PaperSize::A2: return "A2";
    case PaperSize::A3: return "A3";
    case PaperSize::A4: return "A4";
    }
    // Reached only by a value outside the enumerators, which gives an empty name.
    return "";
}

std::string qualityName(Quality quality)
{
    switch (quality) {
    case Quality::Low: return "Low";
    case Quality::Medium: return "Medium";
    case Quality::High: return "High";
    case Quality::VeryHigh: return "Very High";
    }
    return "";
}

std::string infoPanelPositionName(InfoPanelPosition position)
{
    switch (position) {
    case InfoPanelPosition::Automatic: return "Automatic";
    case InfoPanelPosition::Side: return "Side";
    case InfoPanelPosition::Bottom: return "Bottom";
    }
    return "";
}

std::string graphicsFileTypeName(GraphicsFileType type)
{
    switch (type) {
    case GraphicsFileType::DXF: return "DXF";
    case GraphicsFileType::SHP: return "SHP";
    case GraphicsFileType::CSV: return "CSV";
    // Other has no name of its own and shares the empty text below.
    case GraphicsFileType::Other: break;
    }
    return "";
}

std::pair<std::int32_t, std::int32_t> paperSizeMm(PaperSize size, std::int32_t orientation)
{
    // The table holds the long side first; orientation 1 swaps the sides, so A4 turns from 297 x
    // 210 into 210 x 297. An unknown size returns 0 x 0.
    std::pair<std::int32_t, std::int32_t> mm{0, 0};
    switch (size) {
    case PaperSize::A0: mm = {1189, 841}; break;
    case PaperSize::A1: mm = {841, 594}; break;
    case PaperSize::A2: mm = {594, 420}; break;
    case PaperSize::A3: mm = {420, 297}; break;
    case PaperSize::A4: mm = {297, 210}; break;
    default: return mm;
    }
    if (orientation == 1)
        std::swap(mm.first, mm.second);
    return mm;
}

bool isShapefilePath(const std::string& path)
{
    return upperExtension(path) == "SHP";
}

bool isDxfPath(const std::string& path)
{
    return upperExtension(path) == "DXF";
}

// GraphicsFileAttributes -----------------------------------------------------

GraphicsFileAttributes::GraphicsFileAttributes(const std::string& name, bool plotFlag, TColor colourValue,
                                               TColor secondColourValue)
    : fileName(name), plot(plotFlag), output(true), colour(colourValue), secondColour(secondColourValue)
{
    // The type is derived from the name here, ignoring case: "plan.dxf" gives DXF, and a name
    // without a known extension gives Other.
    const std::string ext = upperExtension(fileName);
    if (ext == "DXF")
        type = GraphicsFileType::DXF;
    else if (ext == "SHP")
        type = GraphicsFileType::SHP;
    else if (ext == "CSV")
        type = GraphicsFileType::CSV;
    else
        type = GraphicsFileType::Other;
}

std::string GraphicsFileAttributes::typeName() const
{
    return graphicsFileTypeName(type);
}

bool GraphicsFileAttributes::isEnabled() const
{
    // Depends on the file type alone; the plot and output flags play no part.
    return type != GraphicsFileType::Other;
}

}  // namespace App
