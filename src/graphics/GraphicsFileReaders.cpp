/*
 * Turns shapefiles, DXF drawings and CSV coordinate lists into the point, line, polygon and text
 * lists of the common graphics reader. The factory at the end picks a reader class by extension;
 * its readFile lets a format parser do the reading, copies the result into the inherited lists and
 * passes the parser's messages on. The shapefile reader also fills records_ in step with the
 * objects, and the attribute calls need that list to get from an object index to a table record.
 * It is also the one that hands a file's CRS to an attached converter, before any object is made.
 */
#include "graphics/GraphicsFileReaders.h"

#include "dxf/DXFFileReader.h"
#include "foundation/NumberFormat.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextLineFile.h"
#include "graphics/ShapeFileReader.h"

#include <algorithm>
#include <cctype>

namespace App {

namespace {

// A measure below -1e39 counts as absent, so that vertex keeps just x and y even in a file with
// measures. Vertices of one run can therefore differ in hasZ.
GR_Point fromShape(const Shapefiles::shPoint_struct& v, bool withMeasure)
{
    GR_Point p(v.x, v.y);
    if (withMeasure && v.m >= -1e39) {
        p.z = v.m;
        p.hasZ = true;
    }
    return p;
}

// The parts of a polyline or polygon record as vertex runs; a part whose
// bounds leave the record ends the record.
template <typename Shape, typename Fn>
void forEachPart(const Shape& shape, bool withMeasure, Fn fn)
{
    const int vertexCount = static_cast<int>(shape.points.size());
    const int partCount = static_cast<int>(shape.partStarts.size());
    for (int k = 0; k < partCount; ++k) {
        const int first = shape.partStarts[static_cast<std::size_t>(k)];
        // A part ends one vertex before the next part starts, and the last part ends at the
        // record's last vertex. With 9 points and starts 0 and 5 the runs are 0 to 4 and 5 to 8.
        const int last = k + 1 < partCount ? shape.partStarts[static_cast<std::size_t>(k + 1)] - 1 : vertexCount - 1;
        // Runs already handed to fn stay; this part and those after it are dropped. A part whose
        // successor starts at the same vertex has last below first, passes this test and gives an
        // empty run.
        if (first < 0 || first > vertexCount - 1 || last > vertexCount - 1)
            return;
        std::vector<GR_Point> run;
        for (int v = first; v <= last; ++v)
            run.push_back(fromShape(shape.points[static_cast<std::size_t>(v)], withMeasure));
        fn(std::move(run));
    }
}

// What the DXF reader could not read, or passed over, told on the reader.
bool tellDxfRead(GraphicsFileReader& reader, const DXFFileReader& dxf, bool read)
{
    // An errorLine of 0 or less means the failure belongs to no line, so the message then names
    // only the file. Skipped entities are a warning and leave the result true.
    if (!read && dxf.errorLine > 0)
        reader.addError("Error reading DXF file \"" + reader.fileName() + "\" at line " +
                        std::to_string(dxf.errorLine) + ": " + dxf.error + ".");
    else if (!read)
        reader.addError(reader.fileName() + ": " + dxf.error + ".");
    else if (!dxf.skipped.empty())
        reader.addWarning(reader.fileName() + ": entities not read: " + dxf.skipped.text() + ".");
    return read;
}

// Codes 0 to 2 pass unchanged and anything else becomes 1, so 4 gives 1.
int horizontalCode(int code)
{
    return code >= 0 && code <= 2 ? code : 1;
}

// Has to match the text parseEsriWkt puts before the cause in its warnings, since readFile
// searches for it to cut out the cause.
constexpr std::string_view PRJ_ERROR = "Shape .prj file error: ";

// Codes 0 to 3 pass unchanged and anything else becomes 2.
int verticalCode(int code)
{
    return code >= 0 && code <= 3 ? code : 2;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shapefiles

GraphicsFileReaderSHP::GraphicsFileReaderSHP(const std::string& path, const MapExtent& clipExtent)
    : GraphicsFileReader(path),
      clipExtent_(clipExtent),
      shapeReader_(std::make_unique<Shapefiles::ShapeFileReader>(path, clipExtent))
{
}

// Defined here because the header only forward-declares ShapeFileReader, and unique_ptr needs the
// complete type to delete it.
GraphicsFileReaderSHP::~GraphicsFileReaderSHP() = default;

bool GraphicsFileReaderSHP::readFile()
{
    records_.clear();
    // The shapefile reader's errors (a file that cannot be opened, shape
    // records that cannot be read) and the warnings of its ".prj".
    const std::vector<std::string> prjWarnings = shapeReader_->warnings();
    const bool read = shapeReader_->readAll();
    // Runs before the result is tested, so that the errors of a failed read reach this reader too.
    takeMessages(*shapeReader_, true);
    if (!read) {
        return false;
    }
    if (GraphicsFileCoordConverter* converter = coordConverter()) {
        // There are three outcomes. A CRS that was read goes to the converter together with its
        // angular unit factor. An unreadable one fails the read if the converter requires a datum
        // shift. Otherwise, as with a \".prj\" that cannot be opened, reading goes on and the
        // converter's summary stays as it was.
        if (shapeReader_->summary.geographicRead) {
            converter->summary = shapeReader_->summary;
            converter->angularUnitFactor = shapeReader_->angularUnitFactor;
        } else if (converter->requireDatumShift && !prjWarnings.empty() &&
                   !prjWarnings.front().ends_with("Cannot open prj file")) {
            // Survey input whose ".prj" declares a CRS this reader cannot
            // read: its coordinates are not taken as the project's.
            const std::string& warning = prjWarnings.front();
            // Keeps only the cause: a warning of path, blank line and "Shape .prj file error: no
            // UNIT" is told as "no UNIT". Without the marker the whole warning is shown.
            const std::size_t at = warning.find(PRJ_ERROR);
            addError(fileName() + ": the CRS its \".prj\" declares cannot be read (" +
                     (at == std::string::npos ? warning : warning.substr(at + PRJ_ERROR.size())) +
                     "); its coordinates are not taken as the project's");
            return false;
        }
    }
    const bool withMeasure = shapeReader_->hasMeasure();
    const Shapefiles::ShapeFileReader& in = *shapeReader_;

    for (std::size_t i = 0; i < in.points.size(); ++i) {
        points.push_back(fromShape(in.points[i], withMeasure));
        // Each object added gets its record number in the same step, here and in the loops below;
        // an object without an entry would shift the attributes of those after it.
        records_.push_back(i < in.pointRecords.size() ? in.pointRecords[i] : -1);
    }
    polylines.reserve(in.polylines.size());
    // A record gives one polyline even when it has no usable part, so that the object index equals
    // the record number.
    for (std::size_t r = 0; r < in.polylines.size(); ++r) {
        GR_PolyLine polyline;
        forEachPart(in.polylines[r], withMeasure, [&polyline](std::vector<GR_Point> run) {
            GR_Line part;
            part.points = std::move(run);
            polyline.parts.push_back(std::move(part));
        });
        polylines.push_back(std::move(polyline));
        records_.push_back(static_cast<int>(r));
    }
    polygons.reserve(in.polygons.size());
    for (std::size_t s = 0; s < in.polygons.size(); ++s) {
        // Polygons skipped by the clip extent leave gaps, so the position s need not be the record
        // number.
        const int record = s < in.polygonRecords.size() ? in.polygonRecords[s] : -1;
        forEachPart(in.polygons[s], withMeasure, [this, record](std::vector<GR_Point> run) {
            GR_Polygon polygon;
            polygon.points = std::move(run);
            polygons.push_back(std::move(polygon));
            // Runs once per ring: an outer ring and a hole of record 4 add 4 twice, and both
            // objects find the same attributes.
            records_.push_back(record);
        });
    }
    // Every vertex becomes a point of its own. Multipoints of 3 and 2 vertices add the records 0,
    // 0, 0, 1, 1.
    for (std::size_t r = 0; r < in.multipoints.size(); ++r) {
        for (const Shapefiles::shPoint_struct& v : in.multipoints[r].points) {
            points.push_back(fromShape(v, withMeasure));
            records_.push_back(static_cast<int>(r));
        }
    }
    return true;
}

// The stored entry can itself be -1, so callers test the result and not just the index.
int GraphicsFileReaderSHP::recordOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size())
        return -1;
    return records_[static_cast<std::size_t>(index)];
}

bool GraphicsFileReaderSHP::openAttributeTable()
{
    return shapeReader_->openAttributeTable();
}

// Builds the whole name list to count it, so keep the result instead of calling this in a loop
// condition.
int GraphicsFileReaderSHP::attributeFieldCount() const
{
    std::vector<std::string> names;
    shapeReader_->getFieldNames(names);
    return static_cast<int>(names.size());
}

// Counts table records, not objects; it is no upper bound for the object index the attribute reads
// take.
int GraphicsFileReaderSHP::attributeRecordCount() const
{
    return shapeReader_->getRecordCount();
}

void GraphicsFileReaderSHP::attributeFieldNames(std::vector<std::string>& names) const
{
    shapeReader_->getFieldNames(names);
}

// Here record is an object index, translated by recordOf. An object without a record gives false
// and leaves value untouched.
bool GraphicsFileReaderSHP::readStringAttribute(int record, int field, std::string& value) const
{
    const int r = recordOf(record);
    return r >= 0 && shapeReader_->readStringAttribute(r, field, value);
}

bool GraphicsFileReaderSHP::readDoubleAttribute(int record, int field, double& value) const
{
    const int r = recordOf(record);
    return r >= 0 && shapeReader_->readDoubleAttribute(r, field, value);
}

// The shapefile reader's errors of the read itself were taken over; what
// it holds now are those of the table.
std::vector<std::string> GraphicsFileReaderSHP::attributeErrors() const
{
    return shapeReader_->errors();
}

// ---------------------------------------------------------------------------
// DXF

GraphicsFileReaderDXF::GraphicsFileReaderDXF(const std::string& path) : GraphicsFileReader(path) {}

bool GraphicsFileReaderDXF::readFile()
{
    DXFFileReader dxf;
    // A failed read returns before the lists below are cleared.
    if (!tellDxfRead(*this, dxf, dxf.readEntities(fileName())))
        return false;
    // Each list of the DXF reader goes as soon as it is turned into objects:
    // a drawing of millions of segments is held once, not twice.
    points.clear();
    points.reserve(dxf.points.size());
    for (const dxfpoint_struct& p : dxf.points)
        points.emplace_back(p.x, p.y);
    // Swapping with an empty temporary releases the memory at once, whereas clear would keep the
    // capacity.
    std::vector<dxfpoint_struct>().swap(dxf.points);
    lines.clear();
    lines.reserve(dxf.lines.size());
    for (const dxfline_struct& l : dxf.lines) {
        GR_Line& line = lines.emplace_back();
        line.points = {GR_Point(l.x1, l.y1), GR_Point(l.x2, l.y2)};
    }
    std::vector<dxfline_struct>().swap(dxf.lines);
    circles.clear();
    for (const dxfcircle_struct& c : dxf.circles) {
        GR_Circle circle;
        circle.centre = GR_Point(c.x, c.y);
        circle.radius = c.radius;
        circles.push_back(circle);
    }
    arcs.clear();
    for (const dxfarc_struct& a : dxf.arcs) {
        GR_Arc arc;
        arc.centre = GR_Point(a.x, a.y);
        arc.radius = a.radius;
        arc.startAngle = a.startAngle;
        arc.endAngle = a.endAngle;
        arcs.push_back(arc);
    }
    texts.clear();
    for (const dxftext_struct& t : dxf.texts) {
        GR_Text text;
        text.insertionPoint = GR_Point(t.x, t.y);
        text.alignmentPoint = GR_Point(t.alignX, t.alignY);
        // The sign is turned: a DXF rotation of 30 is stored as -30.
        text.rotation = -t.rotation;
        text.height = t.height;
        text.text = t.text;
        text.horizontalAlignment = horizontalCode(t.horizontalAlignment);
        text.verticalAlignment = verticalCode(t.verticalAlignment);
        texts.push_back(std::move(text));
    }
    return true;
}

bool GraphicsFileReaderDXF::readVertices(GR_VertexLists& out)
{
    // A DXF file declares no CRS: as read() does, nothing is converted.
    if (GraphicsFileCoordConverter* converter = coordConverter())
        converter->clearFileCRS();
    points.clear();
    lines.clear();
    polylines.clear();
    DXFFileReader dxf;
    // The DXF reader writes through these pointers while it parses, so they have to be set before
    // readEntities.
    dxf.segmentRuns = &out.lines;
    if (out.withRings)
        dxf.closedPolylineRuns = &out.rings;
    if (!tellDxfRead(*this, dxf, dxf.readEntities(fileName())))
        return false;
    // Points are appended to what out already holds, hence the sum.
    out.points.reserve(out.points.size() + dxf.points.size());
    for (const dxfpoint_struct& p : dxf.points)
        out.points.push_back(GR_XY{p.x, p.y});
    return true;
}

// ---------------------------------------------------------------------------
// CSV

GraphicsFileReaderCSV::GraphicsFileReaderCSV(const std::string& path) : GraphicsFileReader(path) {}

bool GraphicsFileReaderCSV::readFile()
{
    std::vector<std::string> lines;
    if (!Utils::readTextLines(fileName(), lines)) {
        addError("CSV file \"" + fileName() + "\" could not be read.");
        return false;
    }
    // Blank lines at the end are ignored.
    while (!lines.empty() && Utils::trim(lines.back()).empty())
        lines.pop_back();
    // The index counts from 0 and the message from 1. The text in why follows the line number
    // directly, so it brings its own punctuation.
    const auto lineError = [this](std::size_t index, const std::string& why) {
        addError("Error reading CSV file \"" + fileName() + "\" at line " + std::to_string(index + 1) + why);
    };
    GR_Polygon polygon;
    bool ok = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string> fields = Utils::split(lines[i], ',', true);
        // Applies to the first line too, so a header needs a comma. A blank line between
        // coordinates also ends the read here, while fields after the second are ignored.
        if (fields.size() < 2) {
            lineError(i, ".\n\nCheck that coordinates are comma delimited.");
            ok = false;
            break;
        }
        // NULL_VALUE marks a field that is no number, so a coordinate of exactly that value would
        // be refused as well.
        const double x = Utils::strToFloatDef(fields[0], NULL_VALUE);
        const double y = Utils::strToFloatDef(fields[1], NULL_VALUE);
        if (i == 0 && (x == NULL_VALUE || y == NULL_VALUE))
            continue;  // a header such as "E,N"
        if (x == NULL_VALUE || y == NULL_VALUE) {
            lineError(i, ": \"" + fields[x == NULL_VALUE ? 0 : 1] +
                             "\" is not a number.\n\nEach line starts with the easting and the northing.");
            ok = false;
            break;
        }
        polygon.points.emplace_back(x, y);
    }
    // Also reached after a bad line, with the vertices before it; a file without coordinates adds
    // an empty polygon and still succeeds.
    polygons.push_back(std::move(polygon));
    return ok;
}

// ---------------------------------------------------------------------------
// Factory

std::unique_ptr<GraphicsFileReader> newGraphicsFileReader(const std::string& path, const MapExtent& extent)
{
    std::string extension = Utils::extensionWithoutDot(path);
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which non-ASCII bytes can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Only shapefiles use the extent; the other two formats are read whole.
    if (extension == "SHP")
        return std::make_unique<GraphicsFileReaderSHP>(path, extent);
    if (extension == "DXF")
        return std::make_unique<GraphicsFileReaderDXF>(path);
    if (extension == "CSV")
        return std::make_unique<GraphicsFileReaderCSV>(path);
    return nullptr;
}

void installGraphicsReaders()
{
    installGraphicsFileReaderFactory(newGraphicsFileReader);
}

}  // namespace App
