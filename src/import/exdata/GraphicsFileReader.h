#pragma once

// The graphics-file reading that external data files of type shapefile or
// DXF go through: the converter a reader runs every coordinate through, the
// reader base and the factory that makes a reader for a path. The concrete readers live with the background graphics and
// install their factory at start-up; until one is installed no shapefile
// or DXF file can be read.

#include "foundation/ModuleErrorHandler.h"
#include "graphics/base/GraphicsObjects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace App {

// Turns the coordinates of a file into the display CRS, point by point.
class GraphicsFileCoordConverter {
public:
    virtual ~GraphicsFileCoordConverter() = default;
    // Called once before a file's points are converted; sets ready.
    virtual void prepare() {}
    // False when the point cannot be converted (it is then left alone).
    virtual bool convertPoint(double& x, double& y)
    {
        (void)x;
        (void)y;
        return true;
    }
    bool ready = false;
};

class GraphicsFileReader : public ModuleErrorHandler {
public:
    explicit GraphicsFileReader(std::string path);
    virtual ~GraphicsFileReader();
    GraphicsFileReader(const GraphicsFileReader&) = delete;
    GraphicsFileReader& operator=(const GraphicsFileReader&) = delete;

    // Attaches a converter (null allowed); with owns set the reader deletes
    // it when it is replaced or the reader goes. A converter owned before is
    // deleted first.
    void setCoordConverter(GraphicsFileCoordConverter* converter, bool owns);
    void setCoordConverter(std::unique_ptr<GraphicsFileCoordConverter> converter);

    // Parses the file; then, with a converter, converts every coordinate and
    // adds "Coordinates have not been converted" when that fails. The result
    // is the parse's.
    bool read();
    // False without a ready converter; a point that fails adds a message
    // naming it and keeps its file coordinates.
    bool convertCoordinates();

    // Each polyline, all its parts in order, becomes one line appended to
    // the lines; the polylines are emptied.
    void mergePolylineParts();
    // The points of every line are appended to the points; the lines are
    // emptied.
    void flattenLinesToPoints();

    // The attribute table of a shapefile; readers without one give nothing.
    virtual void attributeFieldNames(std::vector<std::string>& names) const { (void)names; }
    virtual bool readStringAttribute(int record, int field, std::string& value) const;
    virtual bool readDoubleAttribute(int record, int field, double& value) const;

    const std::string& fileName() const { return fileName_; }

    std::vector<GR_Point> points;
    std::vector<GR_Line> lines;
    std::vector<GR_PolyLine> polylines;
    std::vector<GR_Polygon> polygons;

protected:
    // Fills the object lists; false with errors added when the file cannot
    // be read.
    virtual bool readFile() = 0;

private:
    void releaseConverter();

    std::string fileName_;
    GraphicsFileCoordConverter* converter_ = nullptr;
    bool ownsConverter_ = false;
};

using GraphicsFileReaderFactory = std::function<std::unique_ptr<GraphicsFileReader>(const std::string& path)>;

// Installs the factory that createGraphicsFileReader calls (an empty one
// removes it). Done once at start-up, before any reader is made.
void installGraphicsFileReaderFactory(GraphicsFileReaderFactory factory);
// A reader for the path, chosen by its extension; null when no factory is
// installed or the factory knows no reader for it.
std::unique_ptr<GraphicsFileReader> createGraphicsFileReader(const std::string& path);

}  // namespace App
