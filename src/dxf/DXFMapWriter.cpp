/*
 * Builds the sheet in a fixed order around one rectangle, lowerLeft_ to upperRight_, which each
 * sizing step enlarges and each drawing step reads. The rectangle is first widened by the margins
 * and the aspect limit, then the border and grids are drawn, then it grows again for the outer
 * frame, panel and footer. Layer, text and polyline settings live in shared members, so a step
 * inherits whatever the previous one left there.
 */
#include "dxf/DXFMapWriter.h"

#include "foundation/AppInfo.h"

#include <algorithm>
#include <cmath>

namespace App {

DXFMapWriter::DXFMapWriter(DXFFileWriter& writer, const DxfMapParms& parms, const DXF_Vertex& lowerLeft,
                           const DXF_Vertex& upperRight)
    : writer_(writer), parms_(parms), lowerLeft_(lowerLeft), upperRight_(upperRight)
{
    defaults_.colour = 250;
    writer_.setDefaults(defaults_);
    // With a gridToMetricFactor of 0.3048 and metricUnits off, this gives about 6.076 sheet units.
    nauticalMileUnit_ = parms_.metricUnits ? 1.852 : 1.852 / parms_.gridToMetricFactor;
    clock_ = [] { return std::time(nullptr); };
}

void DXFMapWriter::writeMap()
{
    applyMargins();
    limitAspectRatio();
    if (parms_.drawGeographicGraticule || parms_.drawProjectedGraticule)
        writeBorder("Border");
    if (parms_.drawProjectedGraticule)
        writeProjectedGraticule();
    if (parms_.drawGeographicGraticule)
        writeGeographicGraticule();
    // Must follow the "Border" and grids, so that the "Info" frame encloses them. A 1500 by 1000
    // sheet grows by 100 on each side; below 10 units on the shorter side the growth truncates to
    // 0.
    growSheet(static_cast<int>(std::trunc(std::min(0.1 * width(), 0.1 * height()))));
    if (parms_.drawFrame)
        writeBorder("Info");
    if (parms_.drawInfoPanel)
        writeInfoPanel();
    if (parms_.drawFrame)
        writeFooter();
}

void DXFMapWriter::applyMargins()
{
    // Taken before any edge moves, so all four sides share one minimum: 2000 by 1000 gives 75.
    const double b = (width() + height()) / 40.0;
    lowerLeft_.x -= std::max(b, parms_.leftMargin);
    upperRight_.x += std::max(b, parms_.rightMargin);
    lowerLeft_.y -= std::max(b, parms_.bottomMargin);
    upperRight_.y += std::max(b, parms_.topMargin);
}

void DXFMapWriter::limitAspectRatio()
{
    const double w = width();
    const double h = height();
    // Only the shorter side is stretched, about its centre: 1000 by 3000 becomes 2000 by 3000. The
    // zero tests avoid dividing by an empty side.
    if (w != 0.0 && h / w > 1.5) {
        const double c = (lowerLeft_.x + upperRight_.x) / 2.0;
        lowerLeft_.x = c - h / 1.5 / 2.0;
        upperRight_.x = c + h / 1.5 / 2.0;
    } else if (h != 0.0 && w / h > 1.5) {
        const double c = (lowerLeft_.y + upperRight_.y) / 2.0;
        lowerLeft_.y = c - w / 1.5 / 2.0;
        upperRight_.y = c + w / 1.5 / 2.0;
    }
}

void DXFMapWriter::growSheet(int n)
{
    lowerLeft_.x -= n;
    lowerLeft_.y -= n;
    upperRight_.x += n;
    upperRight_.y += n;
}

void DXFMapWriter::applyDefaults(const std::string& layer)
{
    defaults_.colour = 252;
    defaults_.layer = layer;
    writer_.setDefaults(defaults_);
}

void DXFMapWriter::writeBorder(const std::string& layer)
{
    applyDefaults(layer);
    polyline_.layer = layer;
    polyline_.startWidth = 0.0;
    polyline_.endWidth = 0.0;
    // Flag 1 closes the polyline, so four vertices are enough.
    polyline_.flags = 1;
    polyline_.vertices = {{lowerLeft_.x, lowerLeft_.y, 0.0},
                          {lowerLeft_.x, upperRight_.y, 0.0},
                          {upperRight_.x, upperRight_.y, 0.0},
                          {upperRight_.x, lowerLeft_.y, 0.0}};
    writer_.writePolyline(polyline_);
}

void DXFMapWriter::writeSegment(double x1, double y1, double x2, double y2)
{
    polyline_.vertices = {{x1, y1, 0.0}, {x2, y2, 0.0}};
    writer_.writePolyline(polyline_);
}

void DXFMapWriter::writeTextAt(const std::string& text, double x, double y)
{
    text_.text = text;
    text_.x = x;
    text_.y = y;
    writer_.writeText(text_);
}

void DXFMapWriter::writeFooter()
{
    // A sheet 1800 high gives text height 10, placed 5 below the lower edge; vertical alignment 3
    // hangs the text from its top.
    text_.height = static_cast<int>(std::trunc(height() / 180.0));
    text_.rotation = 0.0;
    text_.horizontalAlignment = 0;
    text_.verticalAlignment = 3;
    writeTextAt(std::string(COMPANY_NAME) + " - " + Utils::productAndVersion(), lowerLeft_.x,
                lowerLeft_.y - text_.height / 2);
}

}  // namespace App
