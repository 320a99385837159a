#pragma once

// The plain objects of background graphics: points, lines, multi-part
// polylines, polygons, circles, arcs and texts, as a graphics file reader
// fills them and the DXF writer and the plot take them. Coordinates are
// whatever the reader put there (the file's CRS, or the display CRS after
// conversion); arc angles are radians clockwise from grid north, text
// rotations degrees clockwise (a DXF reader gives minus the file's
// counter-clockwise angle).
//
// Object kinds: 0 point, 1 line, 2 polyline, 3 polygon, 4 circle, 5 arc,
// 6 text. Objects are values: copying copies every field, the selected
// flags of the object and of everything it contains included.

#include <cstddef>
#include <string>
#include <vector>

namespace App {

class GR_Base {
public:
    GR_Base() = default;
    GR_Base(const GR_Base&) = default;
    GR_Base& operator=(const GR_Base&) = default;
    virtual ~GR_Base() = default;

    // Clears this object's flag, then those of the objects it contains.
    void deselect()
    {
        selected = false;
        deselectChildren();
    }

    bool selected = false;

protected:
    virtual void deselectChildren() {}
};

class GR_Point : public GR_Base {
public:
    GR_Point() = default;
    GR_Point(double x_, double y_) : x(x_), y(y_) {}

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    bool hasZ = false;  // z is meaningful
};

class GR_Line : public GR_Base {
public:
    bool hasPoints() const { return !points.empty(); }
    // Copies; a default point when there is none.
    GR_Point firstPoint() const { return points.empty() ? GR_Point() : points.front(); }
    GR_Point lastPoint() const { return points.empty() ? GR_Point() : points.back(); }

    std::vector<GR_Point> points;

protected:
    void deselectChildren() override
    {
        for (GR_Point& p : points)
            p.deselect();
    }
};

// A line of one or more parts.
class GR_PolyLine : public GR_Base {
public:
    // At least one part, and the first part has points.
    bool hasPoints() const { return !parts.empty() && parts.front().hasPoints(); }
    // The first point of the first part, the last of the last part; default
    // points without them.
    GR_Point firstPoint() const { return hasPoints() ? parts.front().firstPoint() : GR_Point(); }
    GR_Point lastPoint() const { return hasPoints() ? parts.back().lastPoint() : GR_Point(); }

    std::vector<GR_Line> parts;

protected:
    void deselectChildren() override
    {
        for (GR_Line& part : parts)
            part.deselect();
    }
};

// One ring; the closing vertex is neither required nor added.
class GR_Polygon : public GR_Base {
public:
    std::vector<GR_Point> points;

protected:
    void deselectChildren() override
    {
        for (GR_Point& p : points)
            p.deselect();
    }
};

class GR_Circle : public GR_Base {
public:
    GR_Point centre;
    double radius = 1.0;
};

class GR_Arc : public GR_Base {
public:
    GR_Point centre;
    double radius = 1.0;
    double startAngle = 1.0;  // radians clockwise from grid north
    double endAngle = 1.0;
};

class GR_Text : public GR_Base {
public:
    GR_Point insertionPoint;
    GR_Point alignmentPoint;
    double rotation = 0.0;  // degrees clockwise
    double height = 1.0;
    int horizontalAlignment = 1;  // DXF group 72 codes
    int verticalAlignment = 2;    // DXF group 73 codes
    std::string text;
};

// A bare vertex, for readers that want coordinates and nothing else.
struct GR_XY {
    double x = 0.0;
    double y = 0.0;
};

// The vertices of many lines in one array, without an object per line or
// per vertex (a file of millions of segments): run k holds the vertices
// [runStart(k), runEnd(k)). A run may be empty.
struct GR_VertexRuns {
    std::size_t runCount() const { return ends.size(); }
    std::size_t runStart(std::size_t k) const { return k == 0 ? 0 : ends[k - 1]; }
    std::size_t runEnd(std::size_t k) const { return ends[k]; }
    // Adds a vertex to the run being made; endRun closes it.
    void add(double x, double y) { vertices.push_back(GR_XY{x, y}); }
    void endRun() { ends.push_back(vertices.size()); }

    std::vector<GR_XY> vertices;
    std::vector<std::size_t> ends;  // one past the last vertex of each run
};

// The vertices of the points, lines and polylines of a file (polyline
// parts joined in order), as GraphicsFileReader::readVertices gives them.
// A caller that asks for rings (withRings) gets the polygon rings too: a
// shapefile's polygon parts with their closing vertex, and a DXF drawing's
// closed polylines, which then are not given as segments in lines.
struct GR_VertexLists {
    bool withRings = false;
    std::vector<GR_XY> points;
    GR_VertexRuns lines;      // a run per line
    GR_VertexRuns polylines;  // a run per polyline
    GR_VertexRuns rings;      // a run per polygon ring
};

}  // namespace App
