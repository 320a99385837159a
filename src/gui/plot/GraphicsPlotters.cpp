#include "gui/plot/GraphicsPlotters.h"

#include "gui/common/MessageDialogs.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"
#include "graphics/base/GraphicsFileReader.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace Gui {

using App::GR_Line;
using App::GR_Point;
using App::GR_PolyLine;
using App::GR_Polygon;
using App::GraphicsFileType;

namespace {

bool isGraphicsType(GraphicsFileType type)
{
    return type == GraphicsFileType::DXF || type == GraphicsFileType::SHP || type == GraphicsFileType::CSV;
}

// Written without the locale and without trailing zeros.
std::string plainNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

double shoelaceSum(const std::vector<GR_Point>& points)
{
    double sum = 0.0;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const GR_Point& a = points[k];
        const GR_Point& b = points[(k + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace

GraphicsPlotterBase::GraphicsPlotterBase() = default;
GraphicsPlotterBase::~GraphicsPlotterBase() = default;

void GraphicsPlotterBase::setCoordConverter(std::unique_ptr<App::GraphicsFileCoordConverter> converter)
{
    converter_ = std::move(converter);
}

std::unique_ptr<App::GraphicsFileReader> GraphicsPlotterBase::readGraphicsFile(const App::GraphicsFileAttributes& file)
{
    std::unique_ptr<App::GraphicsFileReader> reader = App::createGraphicsFileReader(file.fileName);
    if (reader) {
        reader->setCoordConverter(converter_.get(), false);
        if (reader->read())
            return reader;
    }
    if (!readErrorShown_) {
        const std::string errors = reader && reader->hasErrors() ? reader->errorsText() : std::string();
        showWarning(errors.empty() ? "One or more graphics files could not be read." : errors);
        readErrorShown_ = true;
    }
    return nullptr;
}

void GraphicsPlotterBase::setDrawingColour(int colour)
{
    canvas()->setPenColour(colour);
    canvas()->setBrushColour(colour);
    canvas()->setFontColour(colour);
    canvas()->setBrushStyle(BRUSH_STYLE_CLEAR);
}

void GraphicsPlotterBase::drawGraphics(const App::GraphicsFileReader* reader, int colour, int secondColour, bool fill)
{
    if (!reader)
        return;
    setDrawingColour(colour);
    for (const GR_Point& point : reader->points) {
        drawDotWorld(point.x, point.y);
        if (showLabels_ && point.hasZ)
            drawTextWorld(point.x, point.y, plainNumber(point.z), false);
    }
    const auto drawLine = [this](const GR_Line& line) {
        if (!line.hasPoints())
            return;
        if (line.selected)
            canvas()->setPenWidth(3);
        moveToWorld(line.points.front().x, line.points.front().y);
        for (std::size_t k = 1; k < line.points.size(); ++k)
            lineToWorld(line.points[k].x, line.points[k].y);
        canvas()->setPenWidth(1);
    };
    for (const GR_Line& line : reader->lines)
        drawLine(line);
    for (const GR_PolyLine& polyline : reader->polylines) {
        if (polyline.selected)
            canvas()->setPenWidth(3);
        for (const GR_Line& part : polyline.parts) {
            if (!part.hasPoints())
                continue;
            moveToWorld(part.points.front().x, part.points.front().y);
            for (std::size_t k = 1; k < part.points.size(); ++k)
                lineToWorld(part.points[k].x, part.points[k].y);
        }
        canvas()->setPenWidth(1);
    }
    setDrawingColour(colour);
    if (fill)
        canvas()->setBrushStyle(BRUSH_STYLE_SOLID);
    const PlotImageSetup& setup = *plotImageSetup();
    for (const GR_Polygon& polygon : reader->polygons) {
        if (polygon.points.empty())
            continue;
        const double sum = shoelaceSum(polygon.points);
        if (sum == 0.0)
            continue;
        canvas()->setBrushColour(sum > 0.0 ? colour : secondColour);
        std::vector<PixelPoint> pixels;
        for (const GR_Point& point : polygon.points) {
            double px = 0.0;
            double py = 0.0;
            setup.worldToPixel(point.x, point.y, px, py);
            pixels.push_back({static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))});
        }
        if (polygon.selected)
            canvas()->setPenWidth(3);
        if (fill) {
            canvas()->polygon(pixels.data(), static_cast<int>(pixels.size()) - 1);
        } else {
            pixels.push_back(pixels.front());
            canvas()->polyline(pixels.data(), static_cast<int>(pixels.size()) - 1);
        }
        canvas()->setPenWidth(1);
    }
}

GraphicsFilePlotter::GraphicsFilePlotter(const std::vector<App::GraphicsFileAttributes>& files) : files_(files)
{
    loadFiles(false);
}

GraphicsFilePlotter::~GraphicsFilePlotter() = default;

void GraphicsFilePlotter::setFiles(const std::vector<App::GraphicsFileAttributes>& files, bool applyVisibility)
{
    readers_.clear();
    files_ = files;
    loadFiles(applyVisibility);
}

void GraphicsFilePlotter::loadFiles(bool applyVisibility)
{
    for (const App::GraphicsFileAttributes& file : files_) {
        if (!isGraphicsType(file.type))
            continue;
        readers_[file.fileName] = readGraphicsFile(file);
        if (applyVisibility)
            setSubLayerVisible(file.fileName, file.plot);
    }
}

const App::GraphicsFileReader* GraphicsFilePlotter::reader(const std::string& path) const
{
    const auto it = readers_.find(path);
    return it == readers_.end() ? nullptr : it->second.get();
}

void GraphicsFilePlotter::drawPass2()
{
    for (const App::GraphicsFileAttributes& file : files_)
        if (isGraphicsType(file.type) && isSubLayerVisible(file.fileName))
            drawGraphics(reader(file.fileName), file.colour, file.secondColour, false);
}

void GraphicsFilePlotter::addExtents(Utils::XYSeriesStats& stats)
{
    for (const auto& [path, reader] : readers_) {
        if (!reader)
            continue;
        const App::MapExtent extent = reader->getExtents();
        stats.add(extent.Emin, extent.Nmin);
        stats.add(extent.Emax, extent.Nmax);
    }
}

void GraphicsFilePlotter::zoomToExtents()
{
    Utils::XYSeriesStats stats;
    addExtents(stats);
    if (stats.hasValues() && plotImageSetup())
        plotImageSetup()->setWorldExtents(stats.xStats.minimum(), stats.xStats.maximum(), stats.yStats.minimum(),
                                          stats.yStats.maximum());
}

}  // namespace Gui
