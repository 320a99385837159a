/*
 * Runs the steps that graphics file readers share: a derived class parses into the object lists
 * through readFile, then read passes the coordinates in place through the attached converter, if
 * there is one. The merge and flatten steps move points from polylines to lines and from lines to
 * points, so merging has to come first if polyline points are to reach the point list. A
 * mutex-guarded slot holds the factory that makes the concrete reader.
 */
#include "import/exdata/GraphicsFileReader.h"

#include <mutex>
#include <utility>

namespace App {

namespace {

std::mutex factoryMutex;

// Built on first use, so a factory can be installed even during another source file's static
// initialisation. Callers hold factoryMutex while using the reference.
GraphicsFileReaderFactory& factorySlot()
{
    static GraphicsFileReaderFactory factory;
    return factory;
}

}  // namespace

GraphicsFileReader::GraphicsFileReader(std::string path) : fileName_(std::move(path)) {}

GraphicsFileReader::~GraphicsFileReader()
{
    releaseConverter();
}

void GraphicsFileReader::releaseConverter()
{
    if (ownsConverter_)
        delete converter_;
    converter_ = nullptr;
    ownsConverter_ = false;
}

void GraphicsFileReader::setCoordConverter(GraphicsFileCoordConverter* converter, bool owns)
{
    // Attaching the same converter again must not delete it; only the ownership flag changes then.
    if (converter != converter_)
        releaseConverter();
    converter_ = converter;
    ownsConverter_ = owns && converter != nullptr;
}

void GraphicsFileReader::setCoordConverter(std::unique_ptr<GraphicsFileCoordConverter> converter)
{
    setCoordConverter(converter.release(), true);
}

bool GraphicsFileReader::read()
{
    const bool ok = readFile();
    if (ok && converter_ != nullptr && !convertCoordinates())
        addError("Coordinates have not been converted");
    return ok;
}

bool GraphicsFileReader::convertCoordinates()
{
    if (converter_ == nullptr)
        return false;
    converter_->prepare();
    if (!converter_->ready)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!converter_->convertPoint(points[i].x, points[i].y)) {
            addError("point " + std::to_string(i));
            // Ends this loop only; lines, polylines and polygons are still tried. If point 2 of 5
            // fails, points 0 and 1 stay converted, 3 and 4 are never tried, and the result is
            // still true.
            break;
        }
    }
    // The first failure of each sequence is named; the sequence stops there.
    const auto convertRun = [this](std::vector<GR_Point>& run, const std::string& name) {
        for (std::size_t j = 0; j < run.size(); ++j) {
            if (!converter_->convertPoint(run[j].x, run[j].y)) {
                addError(name + " point " + std::to_string(j));
                return;
            }
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        convertRun(lines[i].points, "line " + std::to_string(i));
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        for (std::size_t p = 0; p < polylines[i].parts.size(); ++p)
            convertRun(polylines[i].parts[p].points,
                       "polyline " + std::to_string(i) + " line " + std::to_string(p));
    }
    for (std::size_t i = 0; i < polygons.size(); ++i)
        convertRun(polygons[i].points, "polygon " + std::to_string(i));
    return true;
}

void GraphicsFileReader::mergePolylineParts()
{
    for (GR_PolyLine& polyline : polylines) {
        GR_Line line;
        // Parts are joined without a break: parts of 3 and 2 points give one line of 5. A polyline
        // without parts still adds an empty line.
        for (GR_Line& part : polyline.parts)
            line.points.insert(line.points.end(), part.points.begin(), part.points.end());
        lines.push_back(std::move(line));
    }
    polylines.clear();
}

void GraphicsFileReader::flattenLinesToPoints()
{
    for (const GR_Line& line : lines)
        points.insert(points.end(), line.points.begin(), line.points.end());
    lines.clear();
}

bool GraphicsFileReader::readStringAttribute(int record, int field, std::string& value) const
{
    (void)record;
    (void)field;
    (void)value;
    return false;
}

bool GraphicsFileReader::readDoubleAttribute(int record, int field, double& value) const
{
    (void)record;
    (void)field;
    (void)value;
    return false;
}

void installGraphicsFileReaderFactory(GraphicsFileReaderFactory factory)
{
    const std::lock_guard lock(factoryMutex);
    factorySlot() = std::move(factory);
}

std::unique_ptr<GraphicsFileReader> createGraphicsFileReader(const std::string& path)
{
    GraphicsFileReaderFactory factory;
    {
        const std::lock_guard lock(factoryMutex);
        factory = factorySlot();
    }
    // The copy is called after the lock is released, so a factory that itself installs or creates
    // readers does not deadlock.
    return factory ? factory(path) : nullptr;
}

}  // namespace App
