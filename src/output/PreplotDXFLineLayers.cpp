// The line layers of the DXF map: CMP, sail and receiver lines, their
// names at both ends and the shot-point numbers and ticks along them.

#include "output/PreplotDXFFileWriter.h"

#include "dxf/DXFFileWriter.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Domain {

namespace {

// How near a remainder must come to 0 or to the interval to count as 0:
// sums of fractional increments are not exact.
constexpr double MARK_TOLERANCE = 1e-6;

// A rotation brought into [-90, 90] degrees; the alignment swaps (0 left,
// 2 right) when the text is turned over.
void uprightText(double& rotation, int& alignment)
{
    // Callers pass 90 - bearing or -bearing. For bearings from 0 to 360 degrees one turn added
    // here leaves an angle between -90 and 270, so a single half turn below is then enough. A
    // start name on a line of bearing 225 comes in as -135, becomes 225, then 45, and its
    // alignment goes from 2 to 0, so the text covers the same stretch but reads upright.
    if (rotation < -90.0)
        rotation += 360.0;
    if (rotation > 90.0 || rotation < -90.0) {
        rotation -= 180.0;
        alignment = 2 - alignment;
    }
}

}  // namespace

// Both ends of the remainder count, because a sum can land just under a multiple as well as just
// over it: 0.3 against 0.1 leaves about 0.09999999999999998 and still counts. An interval of 0 or
// NaN gives false, which turns that kind of mark off.
bool PreplotDXFMarkSteps::isMultiple(double value, double interval)
{
    if (!(interval > 0.0 || interval < 0.0))
        return false;
    const double r = std::abs(std::fmod(value, interval));
    return r < MARK_TOLERANCE || r > std::abs(interval) - MARK_TOLERANCE;
}

// Visits the shot points strictly between fsp and lsp; the caller marks the ends itself. With fsp
// 1001, lsp 1006, inc 1, interval 25 and numberInterval 5, it visits 1002 to 1005 at distances 25
// to 100. With modulus on, 1005 is numbered; with it off the count k is tested, and 1 to 4 give no
// number.
void PreplotDXFMarkSteps::forEach(const std::function<void(double, double, bool, bool)>& visit) const
{
    // An increment of 0 never reaches the end: no inside marks then.
    if (!(inc > 0.0 || inc < 0.0))
        return;
    for (long long k = 1;; ++k) {
        // Worked out from k each time, not added up, so rounding errors do not build up along a
        // long line. An increment pointing away from lsp ends the loop at k = 1.
        const double n = fsp + static_cast<double>(k) * inc;
        if ((inc > 0.0 && n >= lsp - MARK_TOLERANCE) || (inc < 0.0 && n <= lsp + MARK_TOLERANCE))
            break;
        const double counted = modulus ? n : static_cast<double>(k);
        visit(n, static_cast<double>(k) * interval, isMultiple(counted, numberInterval),
              isMultiple(counted, tickInterval));
    }
}

// Sets the shared text and polyline state before the lines of a layer are drawn. writeLineLabels
// does not set the vertical alignment itself and relies on this call.
void PreplotDXFFileWriter::beginLineLayer()
{
    text.verticalAlignment = 2;
    polyline.flags = 0;
    polyline.startWidth = polyline.endWidth = 0.0;
}

void PreplotDXFFileWriter::writeCMPLineLayer()
{
    setLayer("CMP Lines", model->plotOptions.colour_cmp_lines);
    beginLineLayer();
    for (const PreplotLine& line : model->cmpLines) {
        if (aborted())
            break;
        // The label and mark methods read the first and last segment without a test, so a line
        // without segments must not reach them.
        if (line.segments.empty())
            continue;
        writeLinePolylines(line, false);
        writeLineLabels(line);
        writeShotPointMarks(line, sheet_.markSize, false);
    }
}

void PreplotDXFFileWriter::writeSailLineLayers(bool separateLines, bool separateShots)
{
    const int colour = model->plotOptions.colour_sail_lines;
    const bool dither = model->project.isDitheringActive();
    const bool numbers = model->project.map.sp;
    beginLineLayer();
    for (const PreplotLine& line : model->sailLines) {
        if (aborted())
            break;
        if (line.segments.empty())
            continue;
        setLayer(separateLines ? "SailLine " + line.name : "Sail Lines", colour);
        writeLinePolylines(line, true);
        writeLineLabels(line);
        // Numbers and ticks both move to the shots layer, but only when numbers are on; ticks
        // alone stay on the line's layer. The setLayer at the top of the loop switches back for
        // the next line.
        if (separateShots && numbers)
            setLayer("SailLine " + line.name + " shots", colour);
        writeShotPointMarks(line, sheet_.markSize, dither);
    }
}

void PreplotDXFFileWriter::writeReceiverLineLayer()
{
    setLayer("Receiver Lines", model->plotOptions.colour_rx_lines);
    beginLineLayer();
    for (const PreplotLine& line : model->receiverLines) {
        if (line.segments.empty())
            continue;
        writeLinePolylines(line, true);
        writeLineLabels(line);
        writeShotPointMarks(line, sheet_.markSize, false);
    }
}

// Joined, n segments give one polyline of n + 1 vertices: the first start, then the segment ends,
// so a later segment's own start is not drawn. Otherwise each segment is a polyline of two
// vertices and gaps between segments stay open.
void PreplotDXFFileWriter::writeLinePolylines(const PreplotLine& line, bool joined)
{
    const auto vertex = [](double E, double N) { return App::DXF_Vertex{Utils::roundTo(E, 6), Utils::roundTo(N, 6), 0.0}; };
    polyline.flags = 0;
    if (joined) {
        polyline.vertices.clear();
        polyline.vertices.push_back(vertex(line.segments.front().E1, line.segments.front().N1));
        for (const PreplotLineSegment& s : line.segments)
            polyline.vertices.push_back(vertex(s.E2, s.N2));
        dxfWriter->writePolyline(polyline);
        return;
    }
    for (const PreplotLineSegment& s : line.segments) {
        polyline.vertices = {vertex(s.E1, s.N1), vertex(s.E2, s.N2)};
        dxfWriter->writePolyline(polyline);
    }
}

void PreplotDXFFileWriter::writeLineLabels(const PreplotLine& line)
{
    // The blanks on both sides keep the name off the line end whichever way uprightText turns it.
    text.text = " " + applyLineNameAffix(line.name, true, true) + " ";
    text.height = sheet_.lineLabelHeight;
    const PreplotLineSegment& first = line.segments.front();
    const PreplotLineSegment& last = line.segments.back();
    // Each name extends away from the line beyond its end.
    text.rotation = 90.0 - first.grid_az * RAD_TO_DEG;
    text.horizontalAlignment = 2;
    uprightText(text.rotation, text.horizontalAlignment);
    text.x = first.E1;
    text.y = first.N1;
    dxfWriter->writeText(text);
    text.rotation = 90.0 - last.grid_az * RAD_TO_DEG;
    text.horizontalAlignment = 0;
    uprightText(text.rotation, text.horizontalAlignment);
    text.x = last.E2;
    text.y = last.N2;
    dxfWriter->writeText(text);
}

void PreplotDXFFileWriter::writeShotPointMarks(const PreplotLine& line, int size, bool dither)
{
    const MarvolenProject& project = model->project;
    const MapParms& map = project.map;
    if (!map.sp && !map.tick)
        return;
    const ShotPointParms& shots = project.shot_points;
    text.verticalAlignment = 2;
    text.height = size;
    PreplotDXFMarkSteps steps;
    steps.inc = shots.inc;
    steps.interval = shots.interval;
    steps.numberInterval = map.sp_interval;
    steps.tickInterval = map.tick_interval;
    steps.modulus = map.sp_modulus_interval;
    double dx = 0.0;
    double dy = 0.0;
    for (const PreplotLineSegment& s : line.segments) {
        const double a = s.grid_az;
        // The unit vector at right angles to the line, to the right of its bearing: for a bearing
        // of 0 (north) it is (1, 0), due east.
        dx = std::sin(a + PI / 2.0);
        dy = std::cos(a + PI / 2.0);
        // Numbers run across the line, away from it.
        text.rotation = -(a * RAD_TO_DEG);
        text.horizontalAlignment = 0;
        uprightText(text.rotation, text.horizontalAlignment);
        writeShotPointLabel(s.fsp, s.E1, s.N1, dx, dy);
        writeShotPointTick(s.E1, s.N1, dx, dy);
        // Seeding again for each segment makes its offsets depend on its own shots alone, not on
        // the segments or lines drawn before it.
        if (dither)
            random().setSeed(1);
        steps.fsp = s.fsp;
        steps.lsp = s.lsp;
        steps.forEach([&](double n, double d, bool number, bool tick) {
            if (!number && !tick) {
                // The generator moves on once per shot, marked or not.
                if (dither) {
                    double E = 0.0;
                    double N = 0.0;
                    ditherPoint(n, a, E, N);
                }
                return;
            }
            double E = 0.0;
            double N = 0.0;
            const bool placed = model->pointAlongSegment(s, d, E, N);
            if (dither)
                ditherPoint(n, a, E, N);
            // A mark without a position is left out.
            if (!placed)
                return;
            if (number)
                writeShotPointLabel(n, E, N, dx, dy);
            if (tick)
                writeShotPointTick(E, N, dx, dy);
        });
    }
    // The rotation, alignment, dx and dy are those the loop left from the last segment.
    const PreplotLineSegment& last = line.segments.back();
    writeShotPointLabel(last.lsp, last.E2, last.N2, dx, dy);
    writeShotPointTick(last.E2, last.N2, dx, dy);
}

void PreplotDXFFileWriter::writeShotPointLabel(double number, double E, double N, double dx, double dy)
{
    if (!model->project.map.sp)
        return;
    const double h = text.height;
    text.x = E + h * dx;
    text.y = N + h * dy;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, " %.*f ", std::clamp(model->project.shot_points.ndp, 0, 12), number);
    text.text = buffer;
    dxfWriter->writeText(text);
}

// The tick runs from the shot point to where writeShotPointLabel anchors the number: one text
// height sideways. text.height must therefore be set first.
void PreplotDXFFileWriter::writeShotPointTick(double E, double N, double dx, double dy)
{
    if (!model->project.map.tick)
        return;
    const double h = text.height;
    polyline.flags = 0;
    polyline.vertices = {{E, N, 0.0}, {E + h * dx, N + h * dy, 0.0}};
    dxfWriter->writePolyline(polyline);
}

}  // namespace Domain
