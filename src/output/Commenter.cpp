/*
 * Collects comment lines of a padded label followed by a value, and lists polygon vertices as
 * numbered rows of grid and geographic coordinates. Each add method appends to the same list, so
 * the order of calls is the order of the output. A polygon goes out as title, column header and
 * rows, with the rows cut off at a fixed maximum and a closing line that tells how many were left
 * out.
 */
#include "output/Commenter.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "projectdb/PreplotPolygon.h"

#include <algorithm>

namespace Domain {

// Unsigned subtraction, so listed must not exceed total: 40 of 55 gives 15 more.
std::string listedVerticesLeftOut(std::size_t listed, std::size_t total)
{
    return "... " + std::to_string(total - listed) + " more vertices not listed (" + std::to_string(total) +
           " in all)";
}

Commenter::Commenter(int labelWidth, bool degMin, EPSG::EPSG_ModuleData* context, int valueWidth)
    : labelWidth_(labelWidth), valueWidth_(valueWidth), degMin_(degMin), context_(context)
{
}

std::string Commenter::label(const std::string& text) const
{
    return Utils::pad(text, labelWidth_, false);
}

void Commenter::addText(const std::string& text) { lines_.push_back(label(text)); }

void Commenter::addTextValue(const std::string& name, const std::string& text)
{
    lines_.push_back(label(name) + text);
}

void Commenter::addInteger(const std::string& name, long long n) { lines_.push_back(label(name) + std::to_string(n)); }

void Commenter::addReal(const std::string& name, double x, const std::string& unit)
{
    std::string line = label(name);
    const std::string tail = unit.empty() ? std::string() : " " + unit;
    int decimals = 6;
    if (valueWidth_ > 0) {
        // The room left for the digits, from the real length of the padded label: widths 30 and 12
        // with a 30-character label and the unit m leave 42 - 30 - 2 = 10. Counting code points
        // lets an accented letter take one place, and the signed type lets an overlong label give
        // a negative room, raised to 0 below.
        const auto room = static_cast<long long>(labelWidth_ + valueWidth_) -
                          static_cast<long long>(Utils::codePointCount(line) + Utils::codePointCount(tail));
        // A negative number of decimals becomes 0, so a value that is too wide is still written.
        decimals = std::max(Utils::fittingDecimals(x, static_cast<int>(std::max(room, 0LL)), decimals), 0);
    }
    line += Utils::formatFixed(x, decimals) + tail;
    lines_.push_back(std::move(line));
}

void Commenter::addReal3(const std::string& name, double x) { lines_.push_back(label(name) + Utils::formatFixed(x, 3)); }

void Commenter::addNumber(const std::string& name, double x) { lines_.push_back(label(name) + Utils::floatToStr(x)); }

std::string Commenter::columnHeader() const
{
    return degMin_ ? "      Easting  Northing     Latitude     Longitude"
                   : "      Easting  Northing       Latitude       Longitude";
}

std::string Commenter::nodeLine(int number, double E, double N) const
{
    double lat = 0.0;
    double lon = 0.0;
    // Without a context both angles stay 0 and are printed as such, so the row keeps its columns.
    if (context_)
        context_->gridToGeographic(E, N, lat, lon);
    std::string line = Utils::pad(std::to_string(number), 3, true) + " " + Utils::formatFixedFitted(E, 9, 1) + " " +
                       Utils::formatFixedFitted(N, 9, 1) + " ";
    // Must follow the same flag as columnHeader, or the headings no longer match the fields.
    if (degMin_)
        line += Utils::radiansToDegMinText(lat, Utils::AngleAxis::Latitude, Utils::AngleStyle::Fields) + " " +
                Utils::radiansToDegMinText(lon, Utils::AngleAxis::Longitude, Utils::AngleStyle::Fields);
    else
        line += Utils::radiansToDmsText(lat, Utils::AngleAxis::Latitude, Utils::AngleStyle::Fields) + " " +
                Utils::radiansToDmsText(lon, Utils::AngleAxis::Longitude, Utils::AngleStyle::Fields);
    return line;
}

void Commenter::addNodeLines(const PreplotPolygon& polygon, bool secondList)
{
    // Falls back to the plain nodes when the adjusted list is asked for but empty.
    const PolyNodeVec& nodes = secondList && !polygon.adjustedIsEmpty() ? polygon.adjusted_nodes : polygon.nodes;
    const std::size_t listed = std::min(nodes.size(), MAX_LISTED_VERTICES);
    for (std::size_t k = 0; k < listed; ++k)
        addText(nodeLine(static_cast<int>(k) + 1, nodes[k].x, nodes[k].y));
    if (listed < nodes.size())
        addText(listedVerticesLeftOut(listed, nodes.size()));
}

void Commenter::addPolygon(const std::string& title, const std::string& suffix, const PreplotPolygon& polygon,
                           bool secondList)
{
    addText(title + suffix);
    addText(columnHeader());
    addNodeLines(polygon, secondList);
}

}  // namespace Domain
