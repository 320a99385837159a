// The information panel and the scale bars of the map sheet.

#include "dxf/DXFMapWriter.h"

#include "epsg/model/EPSGCodes.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

// Gives bar lengths in the series 1,000,000, 500,000, 250,000, 100,000 and so on.
constexpr double kLengthDivisors[] = {2.0, 2.0, 2.5};
constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Drops the fraction towards zero; the panel's text heights are whole numbers.
int truncInt(double v)
{
    return static_cast<int>(std::trunc(v));
}

// lowerPattern must already be in lower case. Only ASCII letters are changed, byte for byte, so
// the position found is also valid in the original text, and UTF-8 sequences stay whole.
std::size_t findNoCase(const std::string& text, const std::string& lowerPattern)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>((c >= 'A' && c <= 'Z') ? c + 32 : c); });
    return lower.find(lowerPattern);
}

// "%.2f", "%.1f" or "%.0f" by how far a division (in thousands) is from a
// whole number.
int scaleDecimals(double division)
{
    // f is the distance to the nearest whole number: 2.0 gives no decimals, 2.002 one and 0.25
    // two.
    const double f = std::fabs(division - Utils::roundTo(division, 0));
    return f > 0.005 ? 2 : (f > 0.0005 ? 1 : 0);
}

}  // namespace

// Cuts the name at the domain tag, along with whatever follows it; the blank before the tag stays.
// The code goes in front only when isEPSGCode accepts it.
std::string DXFMapWriter::entityText(const Domain::EntitySummary& entity)
{
    std::string name = entity.name;
    std::size_t cut = findNoCase(name, "(geog2d domain)");
    if (cut == std::string::npos)
        cut = findNoCase(name, "(geog3d domain)");
    if (cut != std::string::npos)
        name.resize(cut);
    if (Domain::EPSG::isEPSGCode(entity.code))
        return std::to_string(entity.code) + " " + name;
    return name;
}

// Uses the local time zone of the process. The month comes from the fixed English table, so the
// text does not depend on the locale.
std::string DXFMapWriter::dateText(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d %s %04d", local.tm_mday, kMonths[local.tm_mon % 12],
                  local.tm_year + 1900);
    return text;
}

// The result counts in the bar's own unit, and unit is the size of one of these in grid units.
// With 9,000 available and unit 1.852, 5,000 would need 9,260, so the result is 2,500, which takes
// 4,630.
double DXFMapWriter::scaleBarLength(double available, double unit)
{
    // Without room no length could fit and the loop would run down to zero.
    if (available <= 0.0)
        return 1.0;
    double length = 1000000.0;
    for (std::size_t k = 0; length * unit > available && length > 0.0; k = (k + 1) % 3)
        length /= kLengthDivisors[k];
    return length;
}

// Position 1 forces the right side and 2 the lower edge. Any other value puts the panel on the
// right of a sheet taller than wide, and below a square or wide one.
bool DXFMapWriter::panelOnRight() const
{
    if (parms_.infoPosition == 1)
        return true;
    if (parms_.infoPosition == 2)
        return false;
    return width() < height();
}

// Works on a copy, so the caller's format keeps its text and position. An empty label writes the
// value alone. A slot index past the layout throws std::out_of_range.
void DXFMapWriter::writeRow(const DXF_Text& format, const std::string& label, std::size_t labelSlot,
                            const std::string& value, std::size_t valueSlot)
{
    DXF_Text t = format;
    if (!label.empty()) {
        t.text = label + ":";
        t.x = slots_.at(labelSlot).x;
        t.y = slots_.at(labelSlot).y;
        writer_.writeText(t);
    }
    t.text = value;
    t.x = slots_.at(valueSlot).x;
    t.y = slots_.at(valueSlot).y;
    writer_.writeText(t);
}

// Lays out all text positions first, then lets the block writers use them up in the same order
// through the cursor k. A row added to or taken from a block must also change the counts below, or
// the later texts land in wrong slots.
void DXFMapWriter::writeInfoPanel()
{
    defaults_.colour = 252;
    defaults_.layer = "Info";
    defaults_.textStyle = "INFO";
    writer_.setDefaults(defaults_);

    const double w = width();
    const double hs = height();
    // Taken from the sheet height before the panel is added, and at least 1 so that no text
    // vanishes. A height of 28,000 gives 200 and 155.
    const int large = truncInt(std::max(1.0, hs / 140.0));
    const int small = truncInt(std::max(1.0, hs / 180.0));
    text_.rotation = 0.0;
    text_.horizontalAlignment = 0;
    text_.verticalAlignment = 1;
    // Grid units in a thousandth of a nautical mile (1.852 m). The factor is a divisor for
    // non-metric grids and must not be zero there.
    nauticalMileUnit_ = parms_.metricUnits ? 1.852 : 1.852 / parms_.gridToMetricFactor;

    std::size_t nT = 0;
    for (const Domain::TransformationSummary& t : parms_.transformations)
        nT += t.parameters.size() + 2;
    const std::size_t nG = parms_.generalInfo.size();
    const std::size_t nP = parms_.projectionSummary.parameters.size();
    // Slots come in pairs, label then value; headings use only the first. Three info rows, one
    // transformation with three parameters and five projection parameters give a = 8, b = 14, p =
    // 34 and 52 slots.
    const std::size_t a = 2 + 2 * nG;
    const std::size_t b = a + 6;
    // The heading and four datum rows, then two rows and the parameters for each transformation.
    const std::size_t datumRows = nT + 5;
    const std::size_t p = b + 2 * datumRows;
    // The heading, the method, two rows on the grid unit, then the parameters.
    const std::size_t projectionRows = nP + 4;
    slots_.assign(p + 2 * projectionRows, DXF_Vertex{});
    const auto row = [this](std::size_t first, std::size_t j, double labelX, double valueX, double y) {
        slots_[first + 2 * j] = {labelX, y, 0.0};
        slots_[first + 2 * j + 1] = {valueX, y, 0.0};
    };

    const double L = large;
    const double S = small;
    double x0 = 0.0;
    double available = 0.0;
    double kilometreBase = 0.0;  // lower edge of the kilometre box, before r
    bool fromReference = false;
    if (panelOnRight()) {
        const double d = w / 2.2;
        // The old edge is kept because the texts start to the right of it, while width() is read
        // again after the widening.
        const double oldXmax = upperRight_.x;
        upperRight_.x += d;
        const double w2 = width();
        const double x1 = oldXmax + w2 / 20.0;
        const double x2 = x1 + d / 3.5;
        const double top = upperRight_.y;
        slots_[0] = {x1, top - 6.0 * L, 0.0};
        for (std::size_t j = 0; j < nG; ++j)
            row(2, j, x1, x2, top - 12.0 * L - 2.0 * L * static_cast<double>(j));
        // The last general info row, or the title's slot when there are none.
        const double dateY = slots_[a - 2].y - 6.0 * L;
        slots_[a] = {x1, dateY, 0.0};
        slots_[a + 2] = {x1, dateY - 2.0 * L, 0.0};
        const double crsY = dateY - 2.0 * L - 6.0 * L;
        slots_[a + 4] = {x1, crsY, 0.0};
        for (std::size_t j = 0; j < datumRows; ++j)
            row(b, j, x1, x2, crsY - 4.0 * L - 2.0 * S * static_cast<double>(j));
        const double y1 = slots_[b + 2 * (datumRows - 1)].y;
        for (std::size_t j = 0; j < projectionRows; ++j)
            row(p, j, x1, x2, y1 - 4.0 * S - 2.0 * S * static_cast<double>(j));
        x0 = x1;
        available = (upperRight_.x - x1) - w2 / 100.0;
        // The rows run downwards, so the last projection row is the lowest text and the bars go
        // below it.
        kilometreBase = slots_[p + 2 * (projectionRows - 1)].y - 8.0 * S;
        fromReference = true;
    } else {
        const double d = hs / 4.5;
        // Texts hang from the old lower edge, into the strip that the next line adds to the sheet.
        const double base = lowerLeft_.y;
        lowerLeft_.y -= d;
        const double xmin = lowerLeft_.x;
        // Five columns. For w = 10,000 they start 100, 2,000, 4,200, 6,500 and 8,500 from the left
        // edge, and cw leaves a gap of 100 before the next.
        const double c[6] = {xmin + 0.01 * w, xmin + 0.2 * w, xmin + 0.42 * w, xmin + 0.65 * w,
                             xmin + 0.85 * w, upperRight_.x};
        double cw[5];
        for (int k = 0; k < 5; ++k)
            cw[k] = c[k + 1] - c[k] - 0.01 * w;
        slots_[0] = {c[0], base - 4.0 * L, 0.0};
        for (std::size_t j = 0; j < nG; ++j)
            row(2, j, c[0], c[0] + cw[0] / 3.0, base - 8.0 * L - 2.0 * L * static_cast<double>(j));
        slots_[a] = {c[1], base - 4.0 * L, 0.0};
        slots_[a + 2] = {c[1], base - 8.0 * L, 0.0};
        slots_[a + 4] = {c[2], base - 4.0 * L, 0.0};
        for (std::size_t j = 0; j < datumRows; ++j)
            row(b, j, c[2], c[2] + 0.35 * cw[2], base - 8.0 * L - 2.0 * S * static_cast<double>(j));
        for (std::size_t j = 0; j < projectionRows; ++j)
            row(p, j, c[3], c[3] + 0.5 * cw[3], base - 8.0 * L - 2.0 * S * static_cast<double>(j));
        x0 = c[4];
        available = 0.9 * cw[4];
        kilometreBase = lowerLeft_.y + 2.0 * d / 3.0;
    }

    writeBorder("Info");
    std::size_t k = 0;
    writeTitleBlock(k, large);
    writeCRSBlock(k, large, small);
    writeTransformationBlock(k);
    writeProjectionBlock(k, large, small);

    const double lk = scaleBarLength(available, 1.0);
    const double r = (lk / 60.0 < L) ? lk / 60.0 : L;
    // On the right side the base is where the bar's title goes. The title stands 8r above the
    // bar's lower edge, which is known only once r is.
    const double y0 = fromReference ? kilometreBase - 8.0 * r : kilometreBase;
    writeKilometreBar({x0, y0, 0.0}, {x0 + lk, y0 + r, 0.0}, large, small);
    const double ln = scaleBarLength(available, nauticalMileUnit_);
    // The corners lie r apart in height, which becomes the bar's thickness. The bar is drawn
    // downwards from the first one, 2r below the kilometre bar.
    writeNauticalMileBar({x0, y0 - 2.0 * r, 0.0}, {x0 + ln * nauticalMileUnit_, y0 - r, 0.0}, large, small);
}

void DXFMapWriter::writeTitleBlock(std::size_t& k, int large)
{
    text_.height = 2 * large;
    writeTextAt(parms_.title, slots_.at(k).x, slots_.at(k).y);
    k += 2;
    text_.height = large;
    for (const GeneralInfo& info : parms_.generalInfo) {
        writeRow(text_, info.title, k, info.text, k + 1);
        k += 2;
    }
    // This height serves both the date and, if no version is shown, nothing else; the version line
    // sets its own.
    text_.height = truncInt(1.5 * large);
    writeTextAt(dateText(clock_()), slots_.at(k).x, slots_.at(k).y);
    k += 2;
    if (parms_.showVersion) {
        text_.height = large;
        writeTextAt("Version " + parms_.versionNumber + ": " + parms_.versionDescription, slots_.at(k).x,
                    slots_.at(k).y);
    }
    // The version's slot is passed even when nothing is written there, so the CRS heading keeps
    // its place.
    k += 2;
}

void DXFMapWriter::writeCRSBlock(std::size_t& k, int large, int small)
{
    const Domain::ProjectionSummary& summary = parms_.projectionSummary;
    text_.height = truncInt(1.5 * large);
    writeTextAt("CRS: " + entityText(summary.crs), slots_.at(k).x, slots_.at(k).y);
    k += 2;
    text_.height = large;
    writeTextAt("Geodetic Datum", slots_.at(k).x, slots_.at(k).y);
    k += 2;
    // Must be set before the early return: writeTransformationBlock sets no height and relies on
    // this one.
    text_.height = small;
    // Without a datum name its four rows are skipped and the later texts
    // take their slots.
    if (summary.datum.name.empty())
        return;
    writeRow(text_, "Datum", k, entityText(summary.datum), k + 1);
    k += 2;
    writeRow(text_, "Spheroid", k, entityText(summary.spheroid.ellipsoid), k + 1);
    k += 2;
    writeRow(text_, "Semi-major axis", k, Utils::formatFixed(summary.spheroid.semiMajorAxis, 3), k + 1);
    k += 2;
    writeRow(text_, "Inverse flattening", k, Utils::formatFixed(summary.spheroid.inverseFlattening, 3), k + 1);
    k += 2;
}

void DXFMapWriter::writeTransformationBlock(std::size_t& k)
{
    // Each step uses two rows and one for each parameter, the same count as nT in writeInfoPanel.
    for (const Domain::TransformationSummary& step : parms_.transformations) {
        writeRow(text_, "Transformation", k, entityText(step.operation), k + 1);
        k += 2;
        writeRow(text_, "Method", k, entityText(step.method), k + 1);
        k += 2;
        for (const Domain::ParmSummary& parm : step.parameters) {
            writeRow(text_, parm.parameter.name, k, parm.valueWithUnit(), k + 1);
            k += 2;
        }
    }
}

void DXFMapWriter::writeProjectionBlock(std::size_t& k, int large, int small)
{
    const Domain::ProjectionSummary& summary = parms_.projectionSummary;
    text_.height = large;
    writeTextAt("Map Projection", slots_.at(k).x, slots_.at(k).y);
    k += 2;
    text_.height = small;
    writeRow(text_, "Projection", k, entityText(summary.method), k + 1);
    k += 2;
    if (parms_.metricUnits) {
        writeRow(text_, "Grid units", k, "Metres", k + 1);
        k += 2;
        writeRow(text_, "Grid to metric conv", k, "1.0", k + 1);
    } else {
        writeRow(text_, "Grid units", k, parms_.unitName, k + 1);
        k += 2;
        writeRow(text_, "Grid to metric conv", k, Utils::formatFixed(parms_.gridToMetricFactor, 6), k + 1);
    }
    // Closes the conversion row for both branches, which use two rows each.
    k += 2;
    for (const Domain::ParmSummary& parm : summary.parameters) {
        writeRow(text_, parm.parameter.name, k, parm.valueWithUnit(), k + 1);
        k += 2;
    }
}

// Scale bars ----------------------------------------------------------------

void DXFMapWriter::writeBarFills(double x, double y, double d)
{
    // The first fifth of the bar is split into five again. With d = 1,000 the fills run 0-200,
    // 400-600 and 800-1,000, then 2,000-3,000 and 4,000-5,000. Callers set the polyline width to
    // the bar's thickness beforehand.
    for (const int j : {0, 2, 4}) {
        const double x1 = x + j * d / 5.0;
        writeSegment(x1, y, x1 + d / 5.0, y);
    }
    for (const int j : {2, 4}) {
        const double x1 = x + j * d;
        writeSegment(x1, y, x1 + d, y);
    }
}

void DXFMapWriter::writeKilometreBar(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight, int large,
                                     int small)
{
    polyline_.vertices = {{lowerLeft.x, lowerLeft.y, 0.0},
                          {lowerLeft.x, upperRight.y, 0.0},
                          {upperRight.x, upperRight.y, 0.0},
                          {upperRight.x, lowerLeft.y, 0.0}};
    // The closed outline is drawn with zero width; the fills then need an open polyline as wide as
    // the bar.
    polyline_.flags = 1;
    polyline_.startWidth = 0.0;
    polyline_.endWidth = 0.0;
    writer_.writePolyline(polyline_);

    const double d = (upperRight.x - lowerLeft.x) / 5.0;
    const double b = upperRight.y - lowerLeft.y;
    polyline_.startWidth = b;
    polyline_.endWidth = b;
    polyline_.flags = 0;
    // A wide polyline spreads evenly to both sides of its path, so the path runs along the middle
    // of the bar.
    writeBarFills(lowerLeft.x, lowerLeft.y + b / 2.0, d);

    text_.height = large;
    text_.rotation = 0.0;
    text_.verticalAlignment = 1;
    text_.horizontalAlignment = 0;
    writeTextAt(parms_.metricUnits ? std::string("Kilometres") : parms_.unitName + " x 1000", lowerLeft.x,
                upperRight.y + 7.0 * b);

    text_.horizontalAlignment = 1;
    text_.height = small;
    // Chosen once from the length of a fifth, so all six labels match: d = 1,000 gives 0 to 5, d =
    // 500 gives 0.00 to 2.50.
    const int decimals = scaleDecimals(d / 1000.0);
    // Thousands of grid units, as the title says: the bar's length is in
    // grid units already.
    for (int i = 0; i <= 5; ++i)
        writeTextAt(Utils::formatFixed(i * d / 1000.0, decimals), lowerLeft.x + i * d, upperRight.y + b / 2.0);
}

void DXFMapWriter::writeNauticalMileBar(const DXF_Vertex& anchor, const DXF_Vertex& opposite, int large,
                                        int small)
{
    // The kilometre bar leaves its fill width in polyline_, so it is cleared before the outline.
    polyline_.startWidth = 0.0;
    polyline_.endWidth = 0.0;
    // Only the length and thickness come from opposite; the box hangs from anchor.y down to
    // anchor.y - b.
    const double d = (opposite.x - anchor.x) / 5.0;
    const double b = opposite.y - anchor.y;
    polyline_.vertices = {{anchor.x, anchor.y, 0.0},
                          {anchor.x, anchor.y - b, 0.0},
                          {anchor.x + 5.0 * d, anchor.y - b, 0.0},
                          {anchor.x + 5.0 * d, anchor.y, 0.0}};
    polyline_.flags = 1;
    writer_.writePolyline(polyline_);

    polyline_.startWidth = b;
    polyline_.endWidth = b;
    polyline_.flags = 0;
    writeBarFills(anchor.x, anchor.y - b / 2.0, d);

    text_.height = large;
    text_.rotation = 0.0;
    text_.verticalAlignment = 3;
    text_.horizontalAlignment = 0;
    writeTextAt("Nautical Miles", anchor.x, anchor.y - 8.0 * b);

    text_.horizontalAlignment = 1;
    text_.height = small;
    // Dividing by the unit and by 1,000 turns grid units into nautical miles. A bar of 2,500
    // thousandths has fifths of 0.5 and labels from 0.00 to 2.50.
    const int decimals = scaleDecimals(d / nauticalMileUnit_ / 1000.0);
    for (int i = 0; i <= 5; ++i)
        writeTextAt(Utils::formatFixed(i * d / nauticalMileUnit_ / 1000.0, decimals), anchor.x + i * d,
                    anchor.y - 1.5 * b);
}

}  // namespace App
