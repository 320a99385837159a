/*
 * Reads background graphics files and coastlines into readers, and draws, searches, selects and
 * clips what they hold. The base class turns one reader into canvas calls and queues messages
 * until the window takes them. One derived layer keeps a reader per file path and reads at once;
 * the other keeps a single reader and reads at the first drawing. A hit test stores the kind and
 * index that a later selectHit uses, so the two must follow each other with no reload between
 * them.
 */
#include "gui/plot/GraphicsPlotters.h"

#include "foundation/AppDefinitions.h"
#include "foundation/SeriesStats.h"
#include "graphics/CoastlineReader.h"
#include "graphicsbase/Coastlines.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotterCanvas.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Gui {

using App::GR_Line;
using App::GR_Point;
using App::GR_PolyLine;
using App::GR_Polygon;
using App::GraphicsFileType;

namespace {

// Files of other types stay in the list, and so keep their index, but get no reader and are
// neither drawn nor searched.
bool isGraphicsType(GraphicsFileType type)
{
    return type == GraphicsFileType::DXF || type == GraphicsFileType::SHP || type == GraphicsFileType::CSV;
}

// Written without the locale and without trailing zeros.
std::string plainNumber(double value)
{
    char buffer[64];
    // At most ten significant digits are kept: 12.50 gives 12.5, and 12345678901 gives
    // 1.23456789e+10.
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

// Twice the signed area of the ring, positive when it runs anticlockwise with y upwards. The
// square (0,0), (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, and the same points in reverse give
// -2. The modulo joins the last point to the first; a ring that already repeats its first point
// gains only a zero term.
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
// Defined here because the header only forward-declares the converter, and unique_ptr needs the
// complete type to delete it.
GraphicsPlotterBase::~GraphicsPlotterBase() = default;

void GraphicsPlotterBase::setCoordConverter(std::unique_ptr<App::GraphicsFileCoordConverter> converter)
{
    converter_ = std::move(converter);
}

// The stamp is the last write time and the size, or "missing" when either cannot be had; the
// error_code overloads keep a missing file from throwing. A file told at stamp "500/120" gives
// false until, say, it grows to "510/140", which gives true once and becomes the new stamp.
// Deleting the file changes the stamp to "missing", so it is told again.
bool GraphicsFileNotices::firstTelling(const std::string& path)
{
    std::error_code ec;
    std::string stamp = "missing";
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec) {
        const auto time = std::filesystem::last_write_time(path, ec);
        if (!ec)
            stamp = std::to_string(time.time_since_epoch().count()) + "/" + std::to_string(size);
    }
    // try_emplace leaves the stored stamp of a known path alone, so the old one is still there to
    // compare with.
    const auto [it, added] = told_.try_emplace(path, stamp);
    if (added)
        return true;
    if (it->second == stamp)
        return false;
    it->second = stamp;
    return true;
}

std::unique_ptr<App::GraphicsFileReader> GraphicsPlotterBase::readGraphicsFile(const App::GraphicsFileAttributes& file)
{
    std::unique_ptr<App::GraphicsFileReader> reader = App::createGraphicsFileReader(file.fileName);
    if (reader) {
        // The converter stays owned by this layer and is null when none was set. It has to be set
        // before the read, as coordinates are converted for the reader and not in the drawing
        // here.
        reader->setCoordConverter(converter_.get(), false);
        // firstTelling marks the file as told, so it stands last in the condition below: a file
        // read without warnings takes no stamp.
        if (reader->read()) {
            // The DXF entities the file held that are not drawn.
            if (App::isDxfPath(file.fileName) && !reader->warnings().empty() &&
                (!notices_ || notices_->firstTelling(file.fileName)))
                for (const std::string& warning : reader->warnings())
                    queueMessage(warning);
            return reader;
        }
    }
    // A path for which no reader could be made ends here too, with an empty error text that the
    // branches below replace by a general one.
    std::string errors = reader && reader->hasErrors() ? reader->errorsText() : std::string();
    while (!errors.empty() && errors.back() == '\n')
        errors.pop_back();
    // With notices the error is queued even after suppressReadWarning(), which silences only the
    // box of the other branch.
    if (notices_) {
        if (notices_->firstTelling(file.fileName)) {
            // Each message names its file.
            if (errors.find(file.fileName) == std::string::npos)
                errors = file.fileName + ": " + (errors.empty() ? std::string("the file could not be read.") : errors);
            queueMessage(errors);
        }
    } else if (!readErrorShown_) {
        showWarning(errors.empty() ? "One or more graphics files could not be read." : errors + "\n");
        readErrorShown_ = true;
    }
    return nullptr;
}

// Also sets the brush back to clear. It is called again before each group of objects because the
// group before may have left another colour or a solid brush.
void GraphicsPlotterBase::setDrawingColour(int colour)
{
    canvas()->setPenColour(colour);
    canvas()->setBrushColour(colour);
    canvas()->setFontColour(colour);
    canvas()->setBrushStyle(BRUSH_STYLE_CLEAR);
}

std::vector<std::string> GraphicsPlotterBase::takeMessages()
{
    std::vector<std::string> out;
    // The swap empties the queue, so each message is handed out once.
    out.swap(messages_);
    return out;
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
        // Width 3 marks a selected line. setDrawingColour does not touch the width, so it is put
        // back to 1 after each line.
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
        // Each part starts with its own move, so no stroke joins the end of one part to the start
        // of the next.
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
    // The image setup must exist by now, since polygons are converted to pixels here and not by
    // the world drawing calls.
    const PlotImageSetup& setup = *plotImageSetup();
    for (const GR_Polygon& polygon : reader->polygons) {
        if (polygon.points.empty())
            continue;
        const double sum = shoelaceSum(polygon.points);
        if (sum == 0.0)
            continue;
        // The sign of the sum is the direction of the ring. The brush colour matters to filled
        // polygons; outlines take the pen colour.
        canvas()->setBrushColour(sum > 0.0 ? colour : secondColour);
        std::vector<PixelPoint> pixels;
        for (const GR_Point& point : polygon.points) {
            double px = 0.0;
            double py = 0.0;
            setup.worldToPixel(point.x, point.y, px, py);
            pixels.push_back({static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))});
        }
        if (polygon.selected) {
            canvas()->setPenWidth(3);
            // An outline in the fill's own colour would not stand out, so a selected filled
            // polygon gets a contrasting pen.
            if (fill)
                canvas()->setPenColour(contrastingTextColour(backgroundColour()));
        }
        if (fill) {
            canvas()->polygon(pixels.data(), static_cast<int>(pixels.size()) - 1);
        } else {
            // A polyline is open, so the first point is added again to close the outline.
            pixels.push_back(pixels.front());
            canvas()->polyline(pixels.data(), static_cast<int>(pixels.size()) - 1);
        }
        canvas()->setPenWidth(1);
        // Undoes the contrasting pen, or the next polygon would be outlined in it.
        canvas()->setPenColour(colour);
    }
    setDrawingColour(colour);
    // A circle's radius is a world distance, as an arc's.
    const double perPixel = setup.worldUnitsPerPixelX();
    for (const App::GR_Circle& circle : reader->circles) {
        // A radius of 500 at 2.5 world units per pixel gives 200 pixels.
        const double pixels = perPixel > 0.0 ? circle.radius / perPixel : 0.0;
        // Must come before the cast below: converting a double that is not finite or does not fit
        // an int is undefined.
        if (!std::isfinite(pixels) || pixels > 1e6)
            continue;
        if (circle.selected)
            canvas()->setPenWidth(3);
        drawCircleWorld(circle.centre.x, circle.centre.y, static_cast<int>(pixels));
        canvas()->setPenWidth(1);
    }
    setDrawingColour(colour);
    for (const App::GR_Arc& arc : reader->arcs)
        drawArcWorld(arc.centre.x, arc.centre.y, arc.radius, arc.startAngle, arc.endAngle);
    setDrawingColour(colour);
    if (showLabels_)
        drawTexts(*reader);
}

// The font is the text's height in pixels; the anchor its insertion point
// when it is justified left and on the baseline, else its alignment point.
void GraphicsPlotterBase::drawTexts(const App::GraphicsFileReader& reader)
{
    const double pixelsPerUnit = plotImageSetup()->scaleY();
    for (const App::GR_Text& text : reader.texts) {
        // Rounding up keeps small texts: a height of 0.1 at 4 pixels per unit gives 0.4 and so
        // size 1. The negated test below drops zero and negative heights and also NaN, for which
        // every comparison is false.
        const double size = std::ceil(text.height * pixelsPerUnit);
        if (!(size >= 1.0) || size > 10000.0)
            continue;  // nothing to see, or no font that large
        canvas()->setFontSize(static_cast<int>(size));
        const bool atInsertion = text.horizontalAlignment == 0 && text.verticalAlignment == 0;
        const App::GR_Point& anchor = atInsertion ? text.insertionPoint : text.alignmentPoint;
        drawRotatedTextWorld(anchor.x, anchor.y, text.text, text.rotation, text.horizontalAlignment == 1,
                             text.verticalAlignment == 2, text.horizontalAlignment == 2);
    }
}

GraphicsFilePlotter::GraphicsFilePlotter(const std::vector<App::GraphicsFileAttributes>& files) : files_(files)
{
    // This read happens before a caller can set a converter, notices or the suppression of
    // warnings; they take effect for files read by a later setFiles() or loadFiles().
    loadFiles(false);
}

GraphicsFilePlotter::~GraphicsFilePlotter() = default;

void GraphicsFilePlotter::setFiles(const std::vector<App::GraphicsFileAttributes>& files, bool applyVisibility)
{
    // Pointers obtained from reader() end here, and selections are lost with the readers.
    readers_.clear();
    files_ = files;
    loadFiles(applyVisibility);
}

void GraphicsFilePlotter::loadFiles(bool applyVisibility)
{
    for (const App::GraphicsFileAttributes& file : files_) {
        if (!isGraphicsType(file.type))
            continue;
        // A failed read is stored as a null reader, which later loops skip. A path listed twice is
        // read twice and keeps the second reader, which is then drawn once per entry in that
        // entry's colours.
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
    // Hidden files count as well, so the extents do not change when a sub-layer is switched off.
    for (const auto& [path, reader] : readers_) {
        if (!reader)
            continue;
        const App::MapExtent extent = reader->getExtents();
        stats.add(extent.Emin, extent.Nmin);
        stats.add(extent.Emax, extent.Nmax);
    }
}

App::GraphicsFileReader* GraphicsFilePlotter::visibleReader(std::size_t file) const
{
    const App::GraphicsFileAttributes& entry = files_[file];
    if (!isGraphicsType(entry.type) || !isSubLayerVisible(entry.fileName))
        return nullptr;
    const auto it = readers_.find(entry.fileName);
    return it == readers_.end() ? nullptr : it->second.get();
}

bool GraphicsFilePlotter::hitTest(double x, double y, Utils::SeriesStats& minimum)
{
    // The running minimum is shared by the files, and a file reports a hit only when it has
    // something nearer, so the last one to report is the nearest. With distances 8, 12 and 5 the
    // first and third report and hitFile_ ends as 2. If the caller's minimum is already 4, none
    // does and the result is false.
    hitIndex_ = -1;
    hitFile_ = -1;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const App::GraphicsFileReader* r = visibleReader(i);
        if (r && r->findNearestObject(x, y, minimum, hitKind_, hitIndex_))
            hitFile_ = static_cast<int>(i);
    }
    return hitFile_ >= 0;
}

void GraphicsFilePlotter::selectHit()
{
    // The upper bound covers a list that was replaced by a shorter one after the hit.
    if (hitFile_ < 0 || hitFile_ >= static_cast<int>(files_.size()))
        return;
    const auto it = readers_.find(files_[static_cast<std::size_t>(hitFile_)].fileName);
    if (it != readers_.end() && it->second)
        it->second->selectObject(hitKind_, hitIndex_);
}

bool GraphicsFilePlotter::describeHit(double x, double y, App::GR_ObjectSummary& summary)
{
    // The search starts with an empty minimum, apart from any hitTest. In the loop the call stands
    // left of the || so that every visible file is asked; the other way round, the first find
    // would end the search.
    Utils::SeriesStats minimum;
    bool found = false;
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (const App::GraphicsFileReader* r = visibleReader(i))
            found = r->describeNearestVertex(x, y, minimum, summary) || found;
    return found;
}

void GraphicsFilePlotter::clearSelection()
{
    // A selectHit() after this does nothing until another hit is found.
    hitFile_ = -1;
    for (auto& [path, r] : readers_)
        if (r)
            r->clearSelection();
}

void GraphicsFilePlotter::collectSelectedSegments(std::vector<App::simple_line_struct>& segments)
{
    // Hidden files are included, so a selected object still counts after its sub-layer was
    // switched off.
    for (const auto& [path, r] : readers_)
        if (r)
            r->collectSelectedSegments(segments);
}

void GraphicsFilePlotter::clipToView(const App::GR_Polygon& view)
{
    for (auto& [path, r] : readers_)
        if (r)
            r->clipToView(view);
}

void GraphicsFilePlotter::zoomToExtents()
{
    Utils::XYSeriesStats stats;
    addExtents(stats);
    // With no file read there are no extents, and the view stays as it is.
    if (stats.hasValues() && plotImageSetup())
        plotImageSetup()->setWorldExtents(stats.xStats.minimum(), stats.xStats.maximum(), stats.yStats.minimum(),
                                          stats.yStats.maximum());
}

// Coastlines ------------------------------------------------------------------

CoastlinesPlotter::CoastlinesPlotter(const App::Coastlines::parms_struct& parms, int colour, int secondColour)
    : parms_(std::make_unique<App::Coastlines::parms_struct>(parms)), colour_(colour), secondColour_(secondColour)
{
}

CoastlinesPlotter::~CoastlinesPlotter() = default;

std::unique_ptr<App::GraphicsFileReader> CoastlinesPlotter::newReader(const App::Coastlines::parms_struct& parms)
{
    return App::createCoastlinesReader(parms);
}

void CoastlinesPlotter::loadCoastlines(const App::Coastlines::parms_struct& parms)
{
    setForegroundColour(colour_);
    setBackgroundColour(secondColour_);
    reader_ = newReader(parms);
    // A reader that failed is dropped, so that a non-null reader_ means coastlines that were read.
    if (reader_ && !reader_->read())
        reader_.reset();
}

void CoastlinesPlotter::drawPass2()
{
    // After a failed read there is still no reader, so each later drawing tries again with the
    // constructor's parameters, while errorShown_ keeps the message to one.
    if (!reader_)
        loadCoastlines(*parms_);
    if (reader_) {
        drawGraphics(reader_.get(), foregroundColour(), backgroundColour(), true);
    } else if (!errorShown_) {
        // Shown by the window once the drawing has ended.
        queueMessage("Coastlines could not be read.");
        errorShown_ = true;
    }
}

void CoastlinesPlotter::zoomToExtents()
{
    // Before the first drawing nothing has been read, unless loadCoastlines() was called, and the
    // zoom does nothing.
    if (!reader_ || !plotImageSetup())
        return;
    plotImageSetup()->setWorldExtents(reader_->getExtents());
}

bool CoastlinesPlotter::hitTest(double x, double y, Utils::SeriesStats& minimum)
{
    // Cleared first, so that a search that finds nothing does not leave the index of an earlier
    // hit.
    hitIndex_ = -1;
    return reader_ && reader_->findNearestObject(x, y, minimum, hitKind_, hitIndex_);
}

void CoastlinesPlotter::selectHit()
{
    if (reader_)
        reader_->selectObject(hitKind_, hitIndex_);
}

bool CoastlinesPlotter::describeHit(double x, double y, App::GR_ObjectSummary& summary)
{
    Utils::SeriesStats minimum;
    return reader_ && reader_->describeNearestVertex(x, y, minimum, summary);
}

void CoastlinesPlotter::clearSelection()
{
    if (reader_)
        reader_->clearSelection();
}

void CoastlinesPlotter::collectSelectedSegments(std::vector<App::simple_line_struct>& segments)
{
    if (reader_)
        reader_->collectSelectedSegments(segments);
}

void CoastlinesPlotter::clipToView(const App::GR_Polygon& view)
{
    if (reader_)
        reader_->clipToView(view);
}

}  // namespace Gui
