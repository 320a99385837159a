#pragma once

// Writes one ASCII DXF drawing (AutoCAD R12 layout): a fixed header, the
// "*Active" viewport, the layer table, the text styles "STANDARD" and
// "INFO", an empty block section, then the entities handed to it as records
// or graphics objects. R12 knows no objects section, so none is written.
//
// Bytes: every group is its code with one leading blank on one line and its
// value on the next; lines end with CR LF; texts are Windows-1252 (a
// character the code page lacks becomes "?", a control character a blank);
// reals have six decimals after half-up rounding and never read "-0.000000";
// handles are decimal, one for each table head and entry and for every
// entity but SEQEND (readers that give a missing handle one of their own
// would clash with a later one).
//
// Life cycle: construct, addLayer, open; then setDefaults and entity writes;
// then at most one updateViewport; then close. A writer serves one file.
//
// The drawing is written under a temporary name beside the file and takes
// its place whole on close (Utils::AtomicOutputFile); a link at the name is
// replaced, never written through.
//
// Failures: open gives false (with an error) when the file cannot be made.
// Every write, seek and flush is checked; a failing one makes close give
// false with "Unable to write output file: " and the path, and writes after
// it are dropped; the old file then stays as it was. Entity writes without
// a successful open are dropped.
//
// Speed: output goes through a 1 MiB buffer; one TEXT costs a few hundred
// nanoseconds. One thread at a time.

#include "dxf/DXFDefinitions.h"
#include "foundation/AtomicOutputFile.h"
#include "foundation/ModuleErrorHandler.h"
#include "graphicsbase/GraphicsObjects.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App {

class DXFFileWriter : public ModuleErrorHandler {
public:
    DXFFileWriter();
    // Drops a drawing that was not closed: the old file stays.
    ~DXFFileWriter();

    DXFFileWriter(const DXFFileWriter&) = delete;
    DXFFileWriter& operator=(const DXFFileWriter&) = delete;

    // Only layers added before open reach the file.
    void addLayer(const DXF_Layer& layer);
    // Appends ".dxf" when the name has no extension, creates the drawing's
    // temporary file and writes everything up to the open ENTITIES section.
    bool open(const std::string& fileName, const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight);
    void setDefaults(const DXF_Defaults& defaults);

    void writePoint(const DXF_Point& point);
    // Nothing for a polyline without vertices.
    void writePolyline(const DXF_Polyline& polyline);
    // The same polyline vertex by vertex, for one too long to copy (a
    // perimeter of millions of vertices): begin with its layer, colour,
    // widths and flags (its vertex list is not read), each vertex, then end.
    // Begin only a polyline that has a vertex.
    void beginPolyline(const DXF_Polyline& polyline);
    void writePolylineVertex(const DXF_Vertex& vertex);
    void endPolyline();
    void writeCircle(const DXF_Circle& circle);
    void writeArc(const DXF_Arc& arc);
    void writeText(const DXF_Text& text);

    // Graphics objects on the current layer in the current colour.
    void writePoint(const GR_Point& point);
    void writeLine(const GR_Line& line);           // an open polyline
    void writePolyline(const GR_PolyLine& line);   // one open polyline per part
    void writePolygon(const GR_Polygon& polygon);  // a closed polyline
    void writeCircle(const GR_Circle& circle);
    void writeArc(const GR_Arc& arc);
    // At the insertion point, height truncated, middle-left; the rotation
    // negated, as the DXF graphics reader stores minus the file's.
    void writeText(const GR_Text& text);

    void writePoints(const std::vector<GR_Point>& points);
    void writeLines(const std::vector<GR_Line>& lines);
    void writePolylines(const std::vector<GR_PolyLine>& lines);
    void writePolygons(const std::vector<GR_Polygon>& polygons);
    void writeCircles(const std::vector<GR_Circle>& circles);
    void writeArcs(const std::vector<GR_Arc>& arcs);
    void writeTexts(const std::vector<GR_Text>& texts);

    // Rewrites the viewport body in place. The four values take 13
    // characters each between -99,999,999.999 and 999,999,999.999; a value
    // outside keeps the first body and adds a warning.
    void updateViewport(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight);
    // Ends the entities and the file (EOF), closes it. False when any write
    // failed.
    bool close();

    const std::string& fileName() const { return fileName_; }
    int nextHandle() const { return nextHandle_; }

    // One group.
    void writeGroupInt(int code, int value);
    void writeGroupReal(int code, double value);
    void writeGroupText(int code, std::string_view utf8);

private:
    void writeHandle();
    void writeViewportBody(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight);
    // The group value lines of the viewport body.
    std::string viewportBody(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight, bool& fits) const;
    void writeTables(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight);
    void writeAnsi(int code, std::string_view ansi);
    void writeLayerAndColour(const std::string& layer, int colour);
    const std::string& layerOf(const std::string& layer) const;
    // Space for n more bytes at the end of the buffer (flushing first when
    // needed); the caller moves used_ past what it wrote.
    char* room(std::size_t n);
    void append(std::string_view bytes);
    bool flushBuffer();
    void failWrite();
    bool canWrite() const { return file_ != nullptr && !writeFailed_; }

    std::unique_ptr<Utils::AtomicOutputFile> output_;
    std::FILE* file_ = nullptr;  // output_'s stream while open
    std::string fileName_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    bool writeFailed_ = false;
    int nextHandle_ = 1;
    std::int64_t viewportPosition_ = -1;
    std::size_t viewportLength_ = 0;
    std::string currentLayer_ = "STANDARD";
    std::string currentLayerAnsi_ = "STANDARD";
    int currentColour_ = 7;
    // The polyline begun: its layer in the file's code page and its widths.
    std::string polylineLayer_;
    double polylineStartWidth_ = 0.0;
    double polylineEndWidth_ = 0.0;
    std::string currentTextStyle_;
    std::string currentTextStyleAnsi_;
    std::vector<DXF_Layer> layers_;
};

}  // namespace App
