/*
 * Runs the life of a loaded background file: parsing through the subclass's readFile, conversion
 * of the coordinates in place, then searches, selection and clipping on the same public lists. The
 * converter carries state between the steps: read clears its CRS, readFile may fill it, prepare
 * builds from it and convertPoint uses the result. A search hands back a kind and an index that
 * selectObject takes, and collectSelectedSegments reads the flags set there. Reshaping and
 * clipping rebuild lists, so an index found before them no longer holds afterwards. The factory
 * that makes readers sits behind a mutex of its own.
 */
#include "graphicsbase/GraphicsFileReader.h"

#include "foundation/PlaneGeometry.h"
#include "foundation/SeriesStats.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

namespace App {

namespace {

// Guards the factory slot; both functions that touch the slot take this lock first.
std::mutex factoryMutex;

// The static is built on first use, so a factory can be installed even while other static objects
// are still being initialised. The caller must hold factoryMutex for as long as it uses the
// reference.
GraphicsFileReaderFactory& factorySlot()
{
    static GraphicsFileReaderFactory factory;
    return factory;
}

// Takes the candidate at distance d when it beats the running minimum; d
// joins the minimum in every case.
bool takes(Utils::SeriesStats& minimum, double d)
{
    // The comparison has to come before the add, or d would be measured against itself. With a
    // minimum of 4, a distance of 3 is taken and a second 3 is not, so ties stay with the earlier
    // candidate. The first distance of an empty series is taken whatever its value.
    const bool taken = !minimum.hasValues() || d < minimum.minimum();
    minimum.add(d);
    return taken;
}

double distance(const GR_Point& p, double x, double y)
{
    return std::hypot(p.x - x, p.y - y);
}

// Forward then backward pass over the list, selecting the pieces that
// continue the selected one exactly at its ends.
template <typename T>
void followChain(std::vector<T>& list, const GR_Point& first, const GR_Point& last)
{
    GR_Point start = first;
    GR_Point end = last;
    // Equality is exact, with no tolerance: pieces whose ends differ in the last bit do not chain.
    const auto same = [](const GR_Point& a, const GR_Point& b) { return a.x == b.x && a.y == b.y; };
    // With (0,0)-(1,0) selected, a later (1,0)-(2,0) is taken and moves the end to (2,0), so a
    // (2,0)-(3,0) after that follows too. Were (2,0)-(3,0) stored before (1,0)-(2,0), it would be
    // passed over, as the loop does not go back.
    for (T& item : list) {
        // The starting piece is already marked when this runs, so the flag keeps it from matching
        // itself; it also stops a chain at pieces selected earlier. The hasPoints test must
        // precede firstPoint and lastPoint.
        if (item.selected || !item.hasPoints())
            continue;
        if (same(item.firstPoint(), end)) {
            item.selected = true;
            end = item.lastPoint();
        }
    }
    // Extends the chain from its start, matching last points this time. A piece stored in the
    // opposite direction matches in neither pass.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->selected || !it->hasPoints())
            continue;
        if (same(it->lastPoint(), start)) {
            it->selected = true;
            start = it->firstPoint();
        }
    }
}

void addSegments(const std::vector<GR_Point>& vertices, bool closed, std::vector<simple_line_struct>& out)
{
    // Writing i + 1 < size rather than i < size - 1 keeps an empty list from wrapping the unsigned
    // size round to a huge count.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
        out.push_back(makeSimpleLine(vertices[i], vertices[i + 1]));
    // An open ring also gets its closing edge; a ring stored closed has it.
    if (closed && vertices.size() > 2) {
        // Three distinct vertices give two segments above and the closing one here; the same
        // triangle stored with its first vertex repeated gives three above and none here. Two
        // vertices are excluded since the closing edge would only retrace the single segment.
        const GR_Point& a = vertices.back();
        const GR_Point& b = vertices.front();
        if (a.x != b.x || a.y != b.y)
            out.push_back(makeSimpleLine(a, b));
    }
}

poly_node_struct node(const GR_Point& p)
{
    return poly_node_struct(p.x, p.y);
}

bool outside(const GR_Point& p, const PolyNodeVec& clip)
{
    // Every result other than POINT_OUTSIDE counts as inside.
    return Utils::pointInPolygon(node(p), clip) == Utils::POINT_OUTSIDE;
}

// Filters vertices and adds none where a line crosses the clip edge. For a run inside, outside,
// inside, the two kept vertices become neighbours.
void keepInside(std::vector<GR_Point>& vertices, const PolyNodeVec& clip)
{
    std::vector<GR_Point> kept;
    kept.reserve(vertices.size());
    for (const GR_Point& p : vertices) {
        if (!outside(p, clip))
            kept.push_back(p);
    }
    vertices = std::move(kept);
}

// Sutherland-Hodgman against each edge of the clip polygon, the edge
// lengthened to act as a line; inside lies to the right of each edge.
std::vector<GR_Point> clipRing(const std::vector<GR_Point>& ring, const PolyNodeVec& clip)
{
    PolyNodeVec output;
    output.reserve(ring.size());
    for (const GR_Point& p : ring)
        output.push_back(node(p));
    // Each round cuts what the round before left. Once nothing is left the loop must stop, because
    // input.back() below needs at least one vertex.
    for (std::size_t i = 0; i < clip.size() && !output.empty(); ++i) {
        // For i = 0 the edge runs from the last clip vertex to the first, which closes the clip
        // polygon. Both ends are copies, so lengthening them leaves the clip itself unchanged.
        poly_node_struct a = clip[i == 0 ? clip.size() - 1 : i - 1];
        poly_node_struct b = clip[i];
        Utils::extendPolySegment(a, b, 10000000.0);
        // The clear after the move puts output into a known empty state before it is filled again.
        const PolyNodeVec input = std::move(output);
        output.clear();
        // Starting from the last vertex makes the ring's closing edge the first one tested, so the
        // ring need not repeat its first vertex.
        poly_node_struct previous = input.back();
        bool previousOutside = Utils::isLeftOf(a, b, previous);
        for (const poly_node_struct& current : input) {
            const bool currentOutside = Utils::isLeftOf(a, b, current);
            // The cut goes in before the current vertex, which keeps the ring order. Against the
            // clip edge (0,0) to (0,10), with x > 0 inside, the ring (-5,5), (5,9), (5,1) becomes
            // (0,3), (0,7), (5,9), (5,1): the closing edge gives (0,3), the first edge (0,7).
            if (currentOutside != previousOutside) {
                poly_node_struct cut;
                const int found = Utils::segmentIntersectionRounded(a, b, previous, current, cut);
                // With a result outside 1 to 3 no cut vertex is added, and the current vertex is
                // still judged on its own below.
                if (found >= 1 && found <= 3)
                    output.push_back(poly_node_struct(cut.x, cut.y));
            }
            if (!currentOutside)
                output.push_back(current);
            previous = current;
            previousOutside = currentOutside;
        }
    }
    std::vector<GR_Point> result;
    result.reserve(output.size());
    for (const poly_node_struct& n : output)
        result.emplace_back(n.x, n.y);
    return result;
}

}  // namespace

simple_line_struct makeSimpleLine(const GR_Point& first, const GR_Point& second)
{
    return simple_line_struct{first.x, first.y, second.x, second.y};
}

GraphicsFileReader::GraphicsFileReader(std::string path) : fileName_(std::move(path)) {}

GraphicsFileReader::~GraphicsFileReader()
{
    releaseConverter();
}

// Resetting both fields makes a repeated call harmless and leaves no pointer to a deleted
// converter.
void GraphicsFileReader::releaseConverter()
{
    if (ownsConverter_)
        delete converter_;
    converter_ = nullptr;
    ownsConverter_ = false;
}

void GraphicsFileReader::setCoordConverter(GraphicsFileCoordConverter* converter, bool owns)
{
    // Attaching the converter that is already attached must not delete it; such a call only
    // changes who owns it.
    if (converter != converter_)
        releaseConverter();
    converter_ = converter;
    ownsConverter_ = owns && converter != nullptr;
}

void GraphicsFileReader::setCoordConverter(std::unique_ptr<GraphicsFileCoordConverter> converter)
{
    // The unique_ptr gives up the object here, so the reader becomes its only owner; an empty one
    // simply detaches the old converter.
    setCoordConverter(converter.release(), true);
}

bool GraphicsFileReader::read()
{
    // This has to precede readFile, which may write the new file's CRS into the converter.
    if (converter_ != nullptr)
        converter_->clearFileCRS();
    if (!readFile())
        return false;
    if (converter_ == nullptr || !converter_->hasFileCRS())
        return true;
    // Prepared anew on each read, even if ready is still set from an earlier file, because
    // clearing the CRS does not reset that flag.
    converter_->prepare();
    if (!converter_->ready) {
        addError("Coordinates have not been converted");
        const std::string reason = converter_->notReadyReason();
        if (!reason.empty())
            addError(reason);
        return false;
    }
    return convertCoordinates();
}

// When read fails nothing has been appended, so the caller's lists are as they were.
bool GraphicsFileReader::readVertices(GR_VertexLists& out)
{
    if (!read())
        return false;
    // Each list goes as soon as its vertices are copied.
    out.points.reserve(out.points.size() + points.size());
    for (const GR_Point& p : points)
        out.points.push_back(GR_XY{p.x, p.y});
    // Swapping with an empty vector gives the memory back, which clear would not do; a large file
    // is thus not held twice in full.
    std::vector<GR_Point>().swap(points);
    for (const GR_Line& line : lines) {
        for (const GR_Point& p : line.points)
            out.lines.add(p.x, p.y);
        out.lines.endRun();
    }
    std::vector<GR_Line>().swap(lines);
    // The run ends after the whole polyline, not after each part: parts with 2 and 3 vertices
    // become one run of 5.
    for (const GR_PolyLine& polyline : polylines) {
        for (const GR_Line& part : polyline.parts)
            for (const GR_Point& p : part.points)
                out.polylines.add(p.x, p.y);
        out.polylines.endRun();
    }
    std::vector<GR_PolyLine>().swap(polylines);
    // Without withRings the polygons are neither copied nor released and stay in the reader.
    if (out.withRings) {
        for (const GR_Polygon& polygon : polygons) {
            for (const GR_Point& p : polygon.points)
                out.rings.add(p.x, p.y);
            out.rings.endRun();
        }
        std::vector<GR_Polygon>().swap(polygons);
    }
    return true;
}

// Tests only whether a CRS was declared, not whether the conversion failed, so the text has
// meaning only after read returned false.
std::string GraphicsFileReader::conversionFailureText() const
{
    // The file's CRS is known only once the file was parsed.
    if (converter_ == nullptr || !converter_->hasFileCRS())
        return {};
    const std::string name = converter_->fileCRSName();
    return fileName_ + ": its coordinates could not be converted from the CRS it declares" +
           (name.empty() ? std::string() : ", \"" + name + "\"");
}

// Coordinates are overwritten in place, so a second call on the same lists would convert converted
// values again. A failure does not end the work: the remaining sequences are still tried and the
// result is false at the end.
bool GraphicsFileReader::convertCoordinates()
{
    if (converter_ == nullptr)
        return false;
    // Serves direct callers; coming from read the converter is already prepared and this is
    // skipped.
    if (!converter_->ready) {
        converter_->prepare();
        if (!converter_->ready)
            return false;
    }
    bool allConverted = true;
    // Names are made only for a failure.
    const auto convert = [this, &allConverted](GR_Point& p, const auto& name) {
        if (converter_->convertPoint(p.x, p.y))
            return true;
        addError(name());
        allConverted = false;
        return false;
    };
    const auto indexed = [](const char* kind, std::size_t i) { return kind + std::to_string(i); };
    // The whole point list counts as one sequence, so one bad point leaves all later ones in file
    // coordinates. For lines, each line is a sequence of its own.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!convert(points[i], [&] { return indexed("point ", i); }))
            break;
    }
    // The first failure of each sequence is named; the sequence stops there.
    const auto convertRun = [&convert](std::vector<GR_Point>& run, const auto& name) {
        for (std::size_t j = 0; j < run.size(); ++j) {
            if (!convert(run[j], [&] { return name() + " point " + std::to_string(j); }))
                return;
        }
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        convertRun(lines[i].points, [&] { return indexed("line ", i); });
    for (std::size_t i = 0; i < polylines.size(); ++i) {
        for (std::size_t p = 0; p < polylines[i].parts.size(); ++p)
            convertRun(polylines[i].parts[p].points,
                       [&] { return indexed("polyline ", i) + indexed(" line ", p); });
    }
    for (std::size_t i = 0; i < polygons.size(); ++i)
        convertRun(polygons[i].points, [&] { return indexed("polygon ", i); });
    for (std::size_t i = 0; i < circles.size(); ++i) {
        if (!convert(circles[i].centre, [&] { return indexed("circle ", i); }))
            break;
    }
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        if (!convert(arcs[i].centre, [&] { return indexed("arc ", i); }))
            break;
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto name = [&] { return indexed("text ", i); };
        // If the insertion point fails, the alignment point is not tried; if only the alignment
        // point fails, the insertion point is already converted.
        if (!convert(texts[i].insertionPoint, name) || !convert(texts[i].alignmentPoint, name))
            break;
    }
    return allConverted;
}

MapExtent GraphicsFileReader::getExtents() const
{
    Utils::XYSeriesStats stats;
    const auto add = [&stats](const GR_Point& p) { stats.add(p.x, p.y); };
    for (const GR_Point& p : points)
        add(p);
    for (const GR_Line& line : lines)
        for (const GR_Point& p : line.points)
            add(p);
    for (const GR_PolyLine& polyline : polylines)
        for (const GR_Line& part : polyline.parts)
            for (const GR_Point& p : part.points)
                add(p);
    for (const GR_Polygon& polygon : polygons)
        for (const GR_Point& p : polygon.points)
            add(p);
    for (const GR_Circle& c : circles)
        add(c.centre);
    for (const GR_Arc& a : arcs)
        add(a.centre);
    for (const GR_Text& t : texts) {
        add(t.insertionPoint);
        add(t.alignmentPoint);
    }
    MapExtent extent = stats.extent();
    // A single point at (500, 200) gives 499 to 501 and 199 to 201, so a caller may divide by
    // either side. The sides are tested separately, as a vertical line has only one of zero width.
    if (extent.Emin == extent.Emax) {
        extent.Emin -= 1.0;
        extent.Emax += 1.0;
    }
    if (extent.Nmin == extent.Nmax) {
        extent.Nmin -= 1.0;
        extent.Nmax += 1.0;
    }
    return extent;
}

// Where one part ends at the vertex the next begins with, that vertex appears twice in the merged
// line. Only vertices are carried over, no other state of the polyline.
void GraphicsFileReader::mergePolylineParts()
{
    for (GR_PolyLine& polyline : polylines) {
        GR_Line line;
        for (GR_Line& part : polyline.parts)
            line.points.insert(line.points.end(), part.points.begin(), part.points.end());
        lines.push_back(std::move(line));
    }
    polylines.clear();
}

// Polylines are not touched; to include their vertices, call mergePolylineParts first.
void GraphicsFileReader::flattenLinesToPoints()
{
    for (const GR_Line& line : lines)
        points.insert(points.end(), line.points.begin(), line.points.end());
    lines.clear();
}

// Several readers can be searched in turn with one minimum: the last reader that returns true
// holds the nearest object. Points, arcs and texts take no part.
bool GraphicsFileReader::findNearestObject(double x, double y, Utils::SeriesStats& minimum, int& kind,
                                           int& index) const
{
    bool any = false;
    // A later list writes kind and index only by beating the minimum of the earlier ones, so the
    // last write is the nearest. With a line at 5, a polygon at 3 and a circle at 3, the polygon
    // is reported.
    const auto scan = [&](int listKind, std::size_t count, const auto& visit) {
        int taken = -1;
        for (std::size_t i = 0; i < count; ++i) {
            if (visit(i))
                taken = static_cast<int>(i);
        }
        if (taken >= 0) {
            kind = listKind;
            index = taken;
            any = true;
        }
    };
    const auto overVertices = [&](const std::vector<GR_Point>& vertices) {
        bool taken = false;
        // Calling takes before testing taken is essential: the other way round, the short circuit
        // would skip the remaining vertices once one was taken, and nearer ones would be missed.
        for (const GR_Point& p : vertices)
            taken = takes(minimum, distance(p, x, y)) || taken;
        return taken;
    };
    scan(1, lines.size(), [&](std::size_t i) { return overVertices(lines[i].points); });
    scan(2, polylines.size(), [&](std::size_t i) {
        bool taken = false;
        for (const GR_Line& part : polylines[i].parts)
            taken = overVertices(part.points) || taken;
        return taken;
    });
    scan(3, polygons.size(), [&](std::size_t i) { return overVertices(polygons[i].points); });
    // The distance is to the rim and negative inside the circle: 3 from the centre of a circle of
    // radius 5 gives -2, which beats every vertex distance.
    scan(4, circles.size(),
         [&](std::size_t i) { return takes(minimum, distance(circles[i].centre, x, y) - circles[i].radius); });
    return any;
}

bool GraphicsFileReader::describeNearestVertex(double x, double y, Utils::SeriesStats& minimum,
                                               GR_ObjectSummary& summary) const
{
    // Squared distances against the running minimum; only the nearest
    // vertex found here joins it, which leaves its minimum as if every
    // distance had.
    const double limit = minimum.hasValues() ? minimum.minimum() : 0.0;
    if (minimum.hasValues() && limit <= 0.0)
        return false;  // nothing can be nearer than a point inside a circle
    // A minimum of 5 becomes 25, and a vertex off by 3 and 4 is refused, as 25 is not below 25.
    // Squaring is valid only because limits of zero or less have returned above; -2 would
    // otherwise pass as 2. Infinity lets the first vertex win when nothing was measured yet.
    double best = minimum.hasValues() ? limit * limit : std::numeric_limits<double>::infinity();
    const GR_Point* nearest = nullptr;
    const char* nearestText = nullptr;
    const auto visit = [&](const GR_Point& p, const char* text) {
        const double dx = p.x - x;
        const double dy = p.y - y;
        const double d2 = dx * dx + dy * dy;
        // On equal distances the vertex visited first stays, so the order of the loops below
        // decides ties.
        if (d2 < best) {
            best = d2;
            nearest = &p;
            nearestText = text;
        }
    };
    for (const GR_Point& p : points)
        visit(p, "Point");
    for (const GR_Line& line : lines)
        for (const GR_Point& p : line.points)
            visit(p, "Line vertex");
    for (const GR_PolyLine& polyline : polylines)
        for (const GR_Line& part : polyline.parts)
            for (const GR_Point& p : part.points)
                visit(p, "Polyline vertex");
    for (const GR_Polygon& polygon : polygons)
        for (const GR_Point& p : polygon.points)
            visit(p, "Polygon vertex");
    for (const GR_Circle& c : circles)
        visit(c.centre, "Circle");
    for (const GR_Arc& a : arcs)
        visit(a.centre, "Arc");
    if (nearest == nullptr)
        return false;
    // The root is taken once, for the winner, since the shared minimum holds plain distances.
    minimum.add(std::sqrt(best));
    summary.set(*nearest, nearestText);
    return true;
}

// Adds to the selection without clearing what was selected before. Negative or too large indices
// and unknown kinds are ignored.
void GraphicsFileReader::selectObject(int kind, int index)
{
    if (index < 0)
        return;
    const auto i = static_cast<std::size_t>(index);
    const auto select = [i](auto& list) {
        if (i >= list.size())
            return false;
        list[i].selected = true;
        return true;
    };
    switch (kind) {
    case 0: select(points); break;
    case 1:
        // A false result from select means the index is out of range, so it must be tested before
        // lines[i] is read.
        if (select(lines) && lines[i].hasPoints())
            followChain(lines, lines[i].firstPoint(), lines[i].lastPoint());
        break;
    case 2:
        if (select(polylines) && polylines[i].hasPoints())
            followChain(polylines, polylines[i].firstPoint(), polylines[i].lastPoint());
        break;
    case 3: select(polygons); break;
    case 4: select(circles); break;
    case 5: select(arcs); break;
    case 6: select(texts); break;
    default: break;
    }
}

void GraphicsFileReader::clearSelection()
{
    const auto clear = [](auto& list) {
        for (auto& item : list)
            item.deselect();
    };
    clear(points);
    clear(lines);
    clear(polylines);
    clear(polygons);
    clear(circles);
    clear(arcs);
    clear(texts);
}

// Segments are appended, so the caller empties the vector if it wants only this reader's. No
// segment joins the end of one polyline part to the start of the next.
void GraphicsFileReader::collectSelectedSegments(std::vector<simple_line_struct>& segments) const
{
    for (const GR_Line& line : lines) {
        if (line.selected)
            addSegments(line.points, false, segments);
    }
    for (const GR_PolyLine& polyline : polylines) {
        if (!polyline.selected)
            continue;
        for (const GR_Line& part : polyline.parts)
            addSegments(part.points, false, segments);
    }
    for (const GR_Polygon& polygon : polygons) {
        if (polygon.selected)
            addSegments(polygon.points, true, segments);
    }
}

// Works on the lists in place and cannot be undone; clipped objects return only by reading the
// file again. Survivors keep their relative order but move to lower indices.
void GraphicsFileReader::clipToView(const GR_Polygon& clip)
{
    PolyNodeVec nodes;
    nodes.reserve(clip.points.size());
    for (const GR_Point& p : clip.points)
        nodes.push_back(node(p));

    std::vector<GR_Point> keptPoints;
    for (const GR_Point& p : points) {
        if (!outside(p, nodes))
            keptPoints.push_back(p);
    }
    points = std::move(keptPoints);

    std::vector<GR_Line> keptLines;
    for (GR_Line& line : lines) {
        keepInside(line.points, nodes);
        if (!line.points.empty())
            keptLines.push_back(std::move(line));
    }
    lines = std::move(keptLines);

    std::vector<GR_PolyLine> keptPolylines;
    for (GR_PolyLine& polyline : polylines) {
        std::vector<GR_Line> parts;
        for (GR_Line& part : polyline.parts) {
            keepInside(part.points, nodes);
            if (!part.points.empty())
                parts.push_back(std::move(part));
        }
        // A polyline survives while at least one part has a vertex left; its empty parts are
        // dropped.
        if (!parts.empty()) {
            polyline.parts = std::move(parts);
            keptPolylines.push_back(std::move(polyline));
        }
    }
    polylines = std::move(keptPolylines);

    std::vector<GR_Polygon> keptPolygons;
    for (GR_Polygon& polygon : polygons) {
        if (polygon.points.empty())
            continue;
        // Unlike lines, polygons gain new vertices on the clip boundary, so their filled shape
        // follows it.
        polygon.points = clipRing(polygon.points, nodes);
        if (!polygon.points.empty())
            keptPolygons.push_back(std::move(polygon));
    }
    polygons = std::move(keptPolygons);

    const auto keepCentres = [&nodes](auto& list) {
        // For the auto& parameter decltype gives a reference type; the reference has to be
        // stripped to declare a new, empty vector.
        std::remove_reference_t<decltype(list)> kept;
        for (auto& item : list) {
            if (!outside(item.centre, nodes))
                kept.push_back(std::move(item));
        }
        list = std::move(kept);
    };
    keepCentres(circles);
    keepCentres(arcs);

    std::vector<GR_Text> keptTexts;
    for (GR_Text& text : texts) {
        // Both points must lie inside, so a text that straddles the boundary is dropped whole.
        if (!outside(text.insertionPoint, nodes) && !outside(text.alignmentPoint, nodes))
            keptTexts.push_back(std::move(text));
    }
    texts = std::move(keptTexts);
}

// Default for readers without an attribute table: the result is false and value keeps what the
// caller put in it.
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

std::unique_ptr<GraphicsFileReader> createGraphicsFileReader(const std::string& path, const MapExtent& extent)
{
    GraphicsFileReaderFactory factory;
    {
        // The factory is copied under the lock and called after it is released. The mutex is not
        // recursive, so a factory that itself creates a reader would otherwise block on it.
        const std::lock_guard lock(factoryMutex);
        factory = factorySlot();
    }
    return factory ? factory(path, extent) : nullptr;
}

}  // namespace App
