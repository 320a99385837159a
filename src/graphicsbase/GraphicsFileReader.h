#pragma once

// The base of the background graphics readers (shapefile, DXF, CSV,
// coastlines): the seven object lists, the conversion of every coordinate
// into the display CRS through an attached converter, and the services on
// a loaded file: extent, reshaping, nearest-object and nearest-vertex
// searches, selection, selected segments for trimming, clipping, and the
// shapefile attribute table. The concrete readers and the factory that
// chooses one by extension live with the file formats and are installed at
// start-up (installGraphicsFileReaderFactory).
//
// The file's CRS: a reader whose file declares one (a shapefile with a
// ".prj") writes it into the converter while it parses; read clears it
// before, so a converter shared by several readers never converts a DXF or
// CSV file from the last shapefile's CRS. A file that declares no CRS is in
// the display CRS and is not converted.

#include "epsg/model/SharedDomainTypes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/ModuleErrorHandler.h"
#include "graphicsbase/GraphicsObjects.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Utils {
struct SeriesStats;
}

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
    // Why the last prepare left the converter not ready; empty when unknown.
    virtual std::string notReadyReason() const { return {}; }

    // The file's CRS as its reader found it; no geodetic definition when
    // the file declares none.
    bool hasFileCRS() const { return summary.geographicRead; }
    // Its name as the file gives it: the projected CRS's, else the
    // geographic one's.
    std::string fileCRSName() const
    {
        return summary.projectionRead && !summary.crs.name.empty() ? summary.crs.name : summary.baseCrs.name;
    }
    void clearFileCRS()
    {
        summary = Domain::ProjectionSummary();
        angularUnitFactor = 1.0;
    }

    Domain::ProjectionSummary summary;
    // Turns the file's geographic coordinates into radians.
    double angularUnitFactor = 1.0;
    bool ready = false;
    // Set for survey input: a file on another datum than the display's
    // whose CRS gives no shift to WGS 84 is not converted (a converter
    // that knows datums leaves itself not ready) rather than taken as if
    // on WGS 84.
    bool requireDatumShift = false;
};

// The record handed to the trim-to-contour editor.
struct simple_line_struct {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

simple_line_struct makeSimpleLine(const GR_Point& first, const GR_Point& second);

// The vertex a nearest-vertex search found.
struct GR_ObjectSummary {
    bool found = false;
    GR_Point point;
    std::string description;
    void set(const GR_Point& p, const std::string& text)
    {
        point = p;
        description = text;
        found = true;
    }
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
    GraphicsFileCoordConverter* coordConverter() const { return converter_; }

    // Parses the file; then, when a converter is attached and the file
    // declares a CRS, converts every coordinate. False when the file cannot
    // be read, and when the conversion cannot be prepared ("Coordinates have
    // not been converted") or a coordinate fails (a message naming it, as
    // "line 0 point 2").
    bool read();
    // read() for a caller that wants vertices only (the external-data
    // reader): the points, lines and polylines (and the polygon rings when
    // asked for) go to the vertex lists (appended), with the same
    // conversion, failures and messages; the reader's own lists of them are
    // left empty. A reader of large files gives them without making
    // objects first.
    virtual bool readVertices(GR_VertexLists& out);
    // False without a ready converter or when any coordinate failed; each
    // failing sequence adds one message and keeps its file coordinates from
    // the failing point on.
    bool convertCoordinates();
    // After a failed read, for the caller's message: the file and the CRS
    // it declares, when the failure was its conversion; empty otherwise.
    std::string conversionFailureText() const;

    // The extent of every vertex, centre and text point; a side of zero
    // width is widened by 1 each way (an empty reader gives -1 to 1).
    MapExtent getExtents() const;

    // Each polyline, all its parts in order, becomes one line appended to
    // the lines; the polylines are emptied.
    void mergePolylineParts();
    // The points of every line are appended to the points; the lines are
    // emptied.
    void flattenLinesToPoints();

    // Nearest line, polyline, polygon or circle (kinds 1 to 4) to (x, y),
    // the running minimum shared by every reader of one search; kind and
    // index are written only when this reader takes a candidate.
    bool findNearestObject(double x, double y, Utils::SeriesStats& minimum, int& kind, int& index) const;
    // Nearest point, vertex or centre, described ("Polyline vertex", ...),
    // when it is nearer than the running minimum; only its distance joins
    // the minimum.
    bool describeNearestVertex(double x, double y, Utils::SeriesStats& minimum, GR_ObjectSummary& summary) const;
    // Kind 0 to 6 and an index in that list; a line or polyline selection
    // follows the pieces that continue it exactly (forward in list order,
    // backward in reverse list order, one pass each).
    void selectObject(int kind, int index);
    void clearSelection();
    // One segment per pair of consecutive vertices of every selected line,
    // polyline part and polygon (a polygon's closing edge included).
    void collectSelectedSegments(std::vector<simple_line_struct>& segments) const;
    // Keeps what lies inside the clip polygon (clockwise, y up): vertices of
    // lines and parts inside it, polygons cut by Sutherland-Hodgman, points,
    // centres and texts inside it.
    void clipToView(const GR_Polygon& clip);

    // The attribute table of a shapefile; records are numbered like the
    // objects of the reader's lists. Readers without one give nothing.
    virtual bool openAttributeTable() { return false; }
    virtual int attributeFieldCount() const { return 0; }
    virtual int attributeRecordCount() const { return 0; }
    virtual void attributeFieldNames(std::vector<std::string>& names) const { (void)names; }
    virtual bool readStringAttribute(int record, int field, std::string& value) const;
    virtual bool readDoubleAttribute(int record, int field, double& value) const;
    // The refusals of the attribute reads so far: each value that is no
    // number, with the file, the record, the field and the value.
    virtual std::vector<std::string> attributeErrors() const { return {}; }

    const std::string& fileName() const { return fileName_; }

    std::vector<GR_Point> points;        // kind 0
    std::vector<GR_Line> lines;          // kind 1
    std::vector<GR_PolyLine> polylines;  // kind 2
    std::vector<GR_Polygon> polygons;    // kind 3
    std::vector<GR_Circle> circles;      // kind 4
    std::vector<GR_Arc> arcs;            // kind 5
    std::vector<GR_Text> texts;          // kind 6

protected:
    // Fills the object lists; false with errors added when the file cannot
    // be read. A reader whose file declares its CRS writes it into the
    // attached converter (coordConverter) here.
    virtual bool readFile() = 0;

private:
    void releaseConverter();

    std::string fileName_;
    GraphicsFileCoordConverter* converter_ = nullptr;
    bool ownsConverter_ = false;
};

using GraphicsFileReaderFactory =
    std::function<std::unique_ptr<GraphicsFileReader>(const std::string& path, const MapExtent& extent)>;

// Installs the factory that createGraphicsFileReader calls (an empty one
// removes it). Done once at start-up, before any reader is made.
void installGraphicsFileReaderFactory(GraphicsFileReaderFactory factory);
// A reader for the path, chosen by its extension; the extent clips a
// shapefile's polygons (an all-zero one keeps everything). Null when no
// factory is installed or the factory knows no reader for it.
std::unique_ptr<GraphicsFileReader> createGraphicsFileReader(const std::string& path,
                                                             const MapExtent& extent = MapExtent());

}  // namespace App
