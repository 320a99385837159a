/*
 * Writes a drawing as ASCII DXF: pairs of a code line and a value line gather in a memory buffer
 * that goes to the stream in large blocks. open writes the header, the tables and the start of the
 * ENTITIES section, so layers must be added before it; the entity methods then append to that
 * section, and close ends it and commits the file. The GR_ overloads convert graphics objects and
 * hand them to the DXF_ ones. updateViewport goes back to overwrite the viewport that open wrote,
 * so it belongs after the last entity and before close. A failed write is remembered, and close
 * then discards the output.
 */
#include "dxf/DXFFileWriter.h"

#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/TextEncoding.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace App {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;
// Width of the viewport values that depend on the extents. Keeping it fixed gives the viewport
// body the same length for other extents, so it can be overwritten in place.
constexpr int kViewportWidth = 13;

// Windows-1252 text with every control byte as a blank, so that a value can
// never break the code/value pairing of the lines.
std::string ansiValue(std::string_view utf8)
{
    // Blanks are put in after the conversion, one byte for one byte: "A\nB" becomes "A B" and
    // stays on a single value line. Bytes from 0x80 up are left as converted.
    std::string s = Utils::toAnsi(utf8);
    for (char& c : s) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            c = ' ';
    }
    return s;
}

// The DXF angle in degrees (counter-clockwise from +x) of a bearing.
double dxfAngle(double bearing)
{
    // The bearing is in radians, clockwise from north: 0 gives 90 and pi/2 gives 0. The result is
    // not brought into 0 to 360, so pi gives -90.
    return 90.0 - bearing * RAD_TO_DEG;
}

}  // namespace

DXFFileWriter::DXFFileWriter() : buffer_(kBufferSize)
{
}

// Does not finish the drawing: pairs still in the buffer are lost unless close has run.
DXFFileWriter::~DXFFileWriter() = default;

// Layers reach the file only through the LAYER table that open writes, so one added later is not
// in that drawing's table.
void DXFFileWriter::addLayer(const DXF_Layer& layer)
{
    layers_.push_back(layer);
}

// Applies to the entities written from now on. The converted forms are kept beside the originals
// so that the text conversion is not repeated for each entity.
void DXFFileWriter::setDefaults(const DXF_Defaults& defaults)
{
    currentLayer_ = defaults.layer;
    currentLayerAnsi_ = ansiValue(defaults.layer);
    currentColour_ = defaults.colour;
    currentTextStyle_ = defaults.textStyle;
    currentTextStyleAnsi_ = ansiValue(defaults.textStyle);
}

// Output --------------------------------------------------------------------

char* DXFFileWriter::room(std::size_t n)
{
    // Returns space for n bytes at the end of the buffer; the caller fills it and then moves used_
    // on. The pointer holds only until the next call, which may flush or resize. Flushing comes
    // first, so the buffer grows only for a single request larger than the whole of it.
    if (used_ + n > buffer_.size()) {
        flushBuffer();
        if (n > buffer_.size())
            buffer_.resize(n);
    }
    return buffer_.data() + used_;
}

void DXFFileWriter::append(std::string_view bytes)
{
    char* out = room(bytes.size());
    std::memcpy(out, bytes.data(), bytes.size());
    used_ += bytes.size();
}

bool DXFFileWriter::flushBuffer()
{
    // When nothing can be written the held bytes are dropped, so the buffer starts empty again
    // instead of growing with output that has nowhere to go.
    if (!canWrite()) {
        used_ = 0;
        return false;
    }
    if (used_ > 0 && std::fwrite(buffer_.data(), 1, used_, file_) != used_)
        failWrite();
    used_ = 0;
    return !writeFailed_;
}

void DXFFileWriter::failWrite()
{
    // Only the first failure adds an error; later ones would repeat the same message.
    if (!writeFailed_)
        addError("Unable to write output file: " + fileName_);
    writeFailed_ = true;
}

namespace {

char* lineEnd(char* p)
{
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

char* codeLine(char* p, int code)
{
    *p++ = ' ';
    // An int takes at most 11 characters, so 12 are enough and the conversion cannot fail. With
    // the blank and the line end a code line is at most 14 bytes, which the callers' room sizes
    // count on.
    return lineEnd(std::to_chars(p, p + 12, code).ptr);
}

// Utils::roundTo(value, 6) with its power of ten fixed: half-up, and never
// a negative zero.
double roundTo6(double value)
{
    const double y = value * 1e6;
    const double f = std::floor(y);
    // Halves go up, towards positive infinity: 0.0000025 scales to about 2.5 and gives 0.000003,
    // while a scaled -2.5 gives -2.
    double r = ((y - f < 0.5) ? f : std::ceil(y)) / 1e6 + 0.0;
    // Scaling a huge value such as 1e305 overflows to infinity; the value is then kept unrounded,
    // as it has no decimals to lose.
    if (!std::isfinite(r))
        r = value;
    return r == 0.0 ? 0.0 : r;
}

// True when the text needs no conversion: printable ASCII only.
bool isPlainAscii(std::string_view text)
{
    // Byte 0x7F counts as not plain, so it takes the ansiValue path and comes out as a blank like
    // the other control characters. An empty text is plain.
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x7F)
            return false;
    }
    return true;
}

}  // namespace

void DXFFileWriter::writeGroupInt(int code, int value)
{
    char* p = codeLine(room(32), code);
    // used_ is set from the final pointer, not added to, so it must be measured from the start of
    // the buffer and before any other call to room.
    used_ = static_cast<std::size_t>(lineEnd(std::to_chars(p, p + 12, value).ptr) - buffer_.data());
}

void DXFFileWriter::writeGroupReal(int code, double value)
{
    // Fixed notation of a double takes at most 309 digits before the point.
    char* p = codeLine(room(16 + 330), code);
    p = std::to_chars(p, p + 330, roundTo6(value), std::chars_format::fixed, 6).ptr;
    used_ = static_cast<std::size_t>(lineEnd(p) - buffer_.data());
}

void DXFFileWriter::writeGroupText(int code, std::string_view utf8)
{
    if (isPlainAscii(utf8))
        writeAnsi(code, utf8);
    else
        writeAnsi(code, ansiValue(utf8));
}

// Copies the bytes unchecked: they must already be in the output encoding and hold no line end, or
// the pairs after them would fall out of step.
void DXFFileWriter::writeAnsi(int code, std::string_view ansi)
{
    char* p = codeLine(room(16 + ansi.size() + 2), code);
    std::memcpy(p, ansi.data(), ansi.size());
    used_ = static_cast<std::size_t>(lineEnd(p + ansi.size()) - buffer_.data());
}

void DXFFileWriter::writeHandle()
{
    // The counter only goes up, and open does not reset it, so no two entries of a drawing share a
    // handle.
    writeGroupInt(5, nextHandle_++);
}

// Opening -------------------------------------------------------------------

bool DXFFileWriter::open(const std::string& fileName, const DXF_Vertex& lowerLeft,
                         const DXF_Vertex& upperRight)
{
    std::string name = fileName;
    // "plan" becomes "plan.dxf", while "plan.txt" and "plan.v2" keep the extension they have.
    if (std::filesystem::path(name).extension().empty())
        name += ".dxf";
    fileName_ = name;
    file_ = nullptr;
    output_ = std::make_unique<Utils::AtomicOutputFile>(name);
    file_ = output_->stream();
    if (!file_) {
        addError("Unable to open output file: " + name);
        return false;
    }
    writeFailed_ = false;
    used_ = 0;

    writeGroupText(0, "SECTION");
    writeGroupText(2, "HEADER");
    writeGroupText(9, "$TEXTSTYLE");
    // Names the second style of the STYLE table in writeTables; the two have to agree.
    writeGroupText(7, "INFO");
    writeGroupText(9, "$PLIMMIN");
    writeGroupInt(10, 0);
    writeGroupInt(20, 0);
    writeGroupText(9, "$PLIMMAX");
    writeGroupInt(10, 841);
    writeGroupInt(20, 1189);
    writeGroupText(9, "$UNITMODE");
    writeGroupInt(70, 0);
    writeGroupText(0, "ENDSEC");

    writeTables(lowerLeft, upperRight);

    writeGroupText(0, "SECTION");
    writeGroupText(2, "BLOCKS");
    writeGroupText(0, "ENDSEC");
    writeGroupText(0, "SECTION");
    writeGroupText(2, "ENTITIES");
    // The ENTITIES section is left open here for the entity methods; close writes its ENDSEC. A
    // write that failed on the way is reported by close.
    return true;
}

void DXFFileWriter::writeTables(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight)
{
    writeGroupText(0, "SECTION");
    writeGroupText(2, "TABLES");

    writeGroupText(0, "TABLE");
    writeGroupText(2, "VPORT");
    writeHandle();
    writeGroupText(70, "3");
    writeGroupText(0, "VPORT");
    // The handle stays outside the viewport body, so rewriting the body later uses up no handle
    // and changes none.
    writeHandle();
    writeViewportBody(lowerLeft, upperRight);
    writeGroupText(0, "ENDTAB");

    if (!layers_.empty()) {
        writeGroupText(0, "TABLE");
        writeGroupText(2, "LAYER");
        writeHandle();
        writeGroupInt(70, static_cast<int>(layers_.size()));
        for (const DXF_Layer& layer : layers_) {
            writeGroupText(0, "LAYER");
            writeHandle();
            writeGroupText(2, layer.name);
            writeGroupInt(70, 0);
            writeGroupInt(62, layer.colour);
            writeGroupText(6, "Continuous");
        }
        writeGroupText(0, "ENDTAB");
    }

    writeGroupText(0, "TABLE");
    writeGroupText(2, "STYLE");
    writeHandle();
    // The number of rows in styles below.
    writeGroupText(70, "2");
    const char* const styles[2][2] = {{"STANDARD", "txt"}, {"INFO", "ARIAL.TTF"}};
    for (const auto& style : styles) {
        writeGroupText(0, "STYLE");
        writeHandle();
        writeGroupText(2, style[0]);
        writeGroupText(70, "0");
        writeGroupText(40, "0.0");
        writeGroupText(41, "1.0");
        writeGroupText(50, "0.0");
        writeGroupText(71, "0");
        writeGroupInt(42, 10);
        writeGroupText(3, style[1]);
        writeGroupText(4, "");
    }
    writeGroupText(0, "ENDTAB");
    writeGroupText(0, "ENDSEC");
}

// Viewport ------------------------------------------------------------------

std::string DXFFileWriter::viewportBody(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight,
                                        bool& fits) const
{
    const double cx = (lowerLeft.x + upperRight.x) / 2.0;
    const double cy = (lowerLeft.y + upperRight.y) / 2.0;
    const double h = upperRight.y - lowerLeft.y;
    // Width over height, with 0 for extents of no height to avoid a division by zero. Corners (0,
    // 0) and (200, 100) give the centre (100, 50), height 100 and ratio 2.
    const double a = (h == 0.0) ? 0.0 : (upperRight.x - lowerLeft.x) / h;
    fits = true;
    const auto value = [&fits](double v) {
        std::string s = Utils::formatFixedWidth(v, kViewportWidth, 3, true);
        // A value too large for the width comes out longer and would shift the bytes after it, so
        // the caller is told through fits.
        if (s.size() != static_cast<std::size_t>(kViewportWidth))
            fits = false;
        return s;
    };
    struct Group {
        int code;
        std::string value;
    };
    const Group groups[] = {
        {2, "*Active"}, {70, "0"},     {10, "0.0"},   {20, "0.0"},   {11, "1.0"},   {21, "1.0"},
        {12, value(cx)}, {22, value(cy)}, {13, "0.0"}, {23, "0.0"},   {14, "10.0"},  {24, "10.0"},
        {15, "10.0"},   {25, "10.0"},  {16, "0.0"},   {26, "0.0"},   {36, "1.0"},   {17, "0.0"},
        {27, "0.0"},    {37, "0.0"},   {40, value(h)}, {41, value(a)}, {42, "50.0"}, {43, "0.0"},
        {44, "0.0"},    {50, "0.0"},   {51, "0.0"},   {71, "0"},     {72, "100"},   {73, "1"},
        {74, "3"},      {75, "0"},     {76, "0"},     {77, "0"},     {78, "0"},
    };
    std::string body;
    for (const Group& g : groups) {
        // The same layout as codeLine, built as a string because the length must be known before
        // anything is written.
        body += ' ';
        body += std::to_string(g.code);
        body += "\r\n";
        body += g.value;
        body += "\r\n";
    }
    return body;
}

void DXFFileWriter::writeViewportBody(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight)
{
    bool fits = true;
    const std::string body = viewportBody(lowerLeft, upperRight, fits);
    // The buffer has to be out before the position is asked for; otherwise it would miss the bytes
    // still held and point too early in the file.
    flushBuffer();
    if (canWrite()) {
        const auto pos = ftello(file_);
        if (pos < 0)
            failWrite();
        viewportPosition_ = pos;
    }
    // The length is recorded even when a value did not fit. A later body that does fit then
    // differs in length, and updateViewport leaves the file alone.
    viewportLength_ = body.size();
    append(body);
    flushBuffer();
    if (canWrite() && std::fflush(file_) != 0)
        failWrite();
}

void DXFFileWriter::updateViewport(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight)
{
    if (!canWrite() || viewportPosition_ < 0)
        return;
    bool fits = true;
    const std::string body = viewportBody(lowerLeft, upperRight, fits);
    // Only a body of exactly the old length may replace the old one: a longer one would run into
    // the ENDTAB after it, a shorter one leave remains of the old text. The drawing stays valid
    // with its first viewport, hence a warning and not an error.
    if (!fits || body.size() != viewportLength_) {
        addWarning("Viewport extents out of range, viewport not updated: " + fileName_);
        return;
    }
    // Entities still in the buffer belong at the end of the file, so they go out before the
    // position moves back.
    if (!flushBuffer())
        return;
    if (std::fflush(file_) != 0 || fseeko(file_, viewportPosition_, SEEK_SET) != 0) {
        failWrite();
        return;
    }
    // Afterwards the stream stands just behind the viewport, not at the end. Entities written
    // before close would land on the tables that follow.
    append(body);
    flushBuffer();
    if (canWrite() && std::fflush(file_) != 0)
        failWrite();
}

bool DXFFileWriter::close()
{
    if (!file_)
        return false;
    // Returns to the end of the file, since updateViewport may have left the position in the
    // middle; the closing groups would otherwise overwrite the tables.
    if (flushBuffer() && (std::fflush(file_) != 0 || fseeko(file_, 0, SEEK_END) != 0))
        failWrite();
    // An R12 drawing (no $ACADVER) has no OBJECTS section.
    writeGroupText(0, "ENDSEC");
    writeGroupText(0, "EOF");
    flushBuffer();
    if (canWrite() && std::fflush(file_) != 0)
        failWrite();
    // Marks the drawing as closed, so a second close returns false.
    file_ = nullptr;
    // Only a whole drawing takes the old file's place.
    if (writeFailed_)
        output_->discard();
    else if (!output_->commit())
        failWrite();
    return !writeFailed_;
}

// Entities ------------------------------------------------------------------

const std::string& DXFFileWriter::layerOf(const std::string& layer) const
{
    return layer.empty() ? currentLayer_ : layer;
}

void DXFFileWriter::writeLayerAndColour(const std::string& layer, int colour)
{
    // The default layer is already converted; only a layer of the entity's own goes through the
    // check and conversion.
    if (layer.empty())
        writeAnsi(8, currentLayerAnsi_);
    else
        writeGroupText(8, layer);
    // A negative colour stands for the current one; 0 is written as it is.
    writeGroupInt(62, colour >= 0 ? colour : currentColour_);
}

void DXFFileWriter::writePoint(const DXF_Point& point)
{
    if (!canWrite())
        return;
    writeGroupText(0, "POINT");
    writeLayerAndColour(point.layer, point.colour);
    writeHandle();
    writeGroupReal(10, point.x);
    writeGroupReal(20, point.y);
    writeGroupReal(30, point.z);
    writeGroupReal(39, point.thickness);
}

void DXFFileWriter::writePolyline(const DXF_Polyline& polyline)
{
    // Without vertices nothing is written, not even an empty POLYLINE.
    if (!canWrite() || polyline.vertices.empty())
        return;
    beginPolyline(polyline);
    for (const DXF_Vertex& v : polyline.vertices)
        writePolylineVertex(v);
    endPolyline();
}

void DXFFileWriter::beginPolyline(const DXF_Polyline& polyline)
{
    if (!canWrite())
        return;
    // Layer and widths are kept for the VERTEX entries that follow, so only one polyline can be
    // under way at a time. A change of defaults before its end does not alter the layer.
    polylineLayer_ = ansiValue(layerOf(polyline.layer));
    polylineStartWidth_ = polyline.startWidth;
    polylineEndWidth_ = polyline.endWidth;
    writeGroupText(0, "POLYLINE");
    writeAnsi(8, polylineLayer_);
    writeGroupText(6, "CONTINUOUS");
    writeGroupInt(62, polyline.colour >= 0 ? polyline.colour : currentColour_);
    writeGroupInt(70, polyline.flags);
    // Tells the reading program that VERTEX entries follow, up to SEQEND.
    writeGroupInt(66, 1);
    writeHandle();
    // The point of a POLYLINE itself is a placeholder; the real coordinates are in its vertices.
    writeGroupText(10, "0.0");
    writeGroupText(20, "0.0");
    writeGroupText(30, "0.0");
    writeGroupReal(40, polyline.startWidth);
    writeGroupReal(41, polyline.endWidth);
}

void DXFFileWriter::writePolylineVertex(const DXF_Vertex& v)
{
    if (!canWrite())
        return;
    writeGroupText(0, "VERTEX");
    writeAnsi(8, polylineLayer_);
    writeGroupInt(62, currentColour_);
    writeHandle();
    writeGroupReal(10, v.x);
    writeGroupReal(20, v.y);
    writeGroupReal(30, v.z);
    writeGroupReal(40, polylineStartWidth_);
    writeGroupReal(41, polylineEndWidth_);
}

void DXFFileWriter::endPolyline()
{
    if (canWrite())
        writeGroupText(0, "SEQEND");
}

void DXFFileWriter::writeCircle(const DXF_Circle& circle)
{
    if (!canWrite())
        return;
    writeGroupText(0, "CIRCLE");
    writeLayerAndColour(circle.layer, circle.colour);
    writeHandle();
    writeGroupReal(10, circle.x);
    writeGroupReal(20, circle.y);
    writeGroupReal(30, circle.z);
    writeGroupReal(40, circle.radius);
    writeGroupReal(39, circle.thickness);
}

void DXFFileWriter::writeArc(const DXF_Arc& arc)
{
    if (!canWrite())
        return;
    writeGroupText(0, "ARC");
    writeLayerAndColour(arc.layer, arc.colour);
    writeHandle();
    writeGroupReal(10, arc.x);
    writeGroupReal(20, arc.y);
    writeGroupReal(30, arc.z);
    writeGroupReal(40, arc.radius);
    // DXF draws an arc counter-clockwise from group 50 to group 51. A start bearing of pi/2 and an
    // end bearing of 0 give 0 and 90, the north-east quarter.
    writeGroupReal(50, dxfAngle(arc.startAngle));
    writeGroupReal(51, dxfAngle(arc.endAngle));
    writeGroupReal(39, arc.thickness);
}

void DXFFileWriter::writeText(const DXF_Text& text)
{
    if (!canWrite())
        return;
    writeGroupText(0, "TEXT");
    writeLayerAndColour(text.layer, text.colour);
    writeGroupInt(73, text.verticalAlignment);
    writeGroupInt(72, text.horizontalAlignment);
    writeHandle();
    writeGroupReal(10, text.x);
    writeGroupReal(20, text.y);
    // DXF places a justified text by its second point, 11/21, and not by 10/20. Writing the same
    // point to both keeps the text there with either kind of justification.
    writeGroupReal(11, text.x);
    writeGroupReal(21, text.y);
    writeGroupInt(40, text.height);
    writeGroupText(1, text.text);
    // Already in degrees, unlike the arc angles, so it is not converted.
    writeGroupReal(50, text.rotation);
    if (!currentTextStyleAnsi_.empty())
        writeAnsi(7, currentTextStyleAnsi_);
}

// Graphics objects ----------------------------------------------------------

namespace {

template <class Points>
DXF_Polyline polylineOf(const Points& points, int flags)
{
    // Serves lines and polygons alike; the flags tell them apart, 0 for open and 1 for closed.
    // Points are flat here, so z is 0.
    DXF_Polyline p;
    p.flags = flags;
    p.vertices.reserve(points.size());
    for (const GR_Point& pt : points)
        p.vertices.push_back({pt.x, pt.y, 0.0});
    return p;
}

}  // namespace

void DXFFileWriter::writePoint(const GR_Point& point)
{
    DXF_Point p;
    p.x = point.x;
    p.y = point.y;
    writePoint(p);
}

void DXFFileWriter::writeLine(const GR_Line& line)
{
    // Goes out as a POLYLINE, not a LINE, as it may have more than two points.
    writePolyline(polylineOf(line.points, 0));
}

void DXFFileWriter::writePolyline(const GR_PolyLine& line)
{
    // Each part becomes a POLYLINE of its own, so separate parts are not joined; a part without
    // points leaves no trace.
    for (const GR_Line& part : line.parts)
        writeLine(part);
}

void DXFFileWriter::writePolygon(const GR_Polygon& polygon)
{
    // The closed flag makes the reading program draw the last side, from the last point back to
    // the first.
    writePolyline(polylineOf(polygon.points, 1));
}

void DXFFileWriter::writeCircle(const GR_Circle& circle)
{
    DXF_Circle c;
    c.x = circle.centre.x;
    c.y = circle.centre.y;
    c.radius = circle.radius;
    writeCircle(c);
}

void DXFFileWriter::writeArc(const GR_Arc& arc)
{
    DXF_Arc a;
    a.x = arc.centre.x;
    a.y = arc.centre.y;
    a.radius = arc.radius;
    a.startAngle = arc.startAngle;
    a.endAngle = arc.endAngle;
    writeArc(a);
}

void DXFFileWriter::writeText(const GR_Text& text)
{
    DXF_Text t;
    t.x = text.insertionPoint.x;
    t.y = text.insertionPoint.y;
    t.text = text.text;
    // DXF counts rotation counter-clockwise, so the sign is turned: 30 is written as -30.
    t.rotation = -text.rotation;
    // The height is written as a whole number, cut towards zero: 2.9 gives 2.
    t.height = static_cast<int>(std::trunc(text.height));
    writeText(t);
}

// This and the list methods below pass their items in order to the overload for a single object;
// an empty list writes nothing.
void DXFFileWriter::writePoints(const std::vector<GR_Point>& points)
{
    for (const GR_Point& p : points)
        writePoint(p);
}

void DXFFileWriter::writeLines(const std::vector<GR_Line>& lines)
{
    for (const GR_Line& l : lines)
        writeLine(l);
}

void DXFFileWriter::writePolylines(const std::vector<GR_PolyLine>& lines)
{
    for (const GR_PolyLine& l : lines)
        writePolyline(l);
}

void DXFFileWriter::writePolygons(const std::vector<GR_Polygon>& polygons)
{
    for (const GR_Polygon& p : polygons)
        writePolygon(p);
}

void DXFFileWriter::writeCircles(const std::vector<GR_Circle>& circles)
{
    for (const GR_Circle& c : circles)
        writeCircle(c);
}

void DXFFileWriter::writeArcs(const std::vector<GR_Arc>& arcs)
{
    for (const GR_Arc& a : arcs)
        writeArc(a);
}

void DXFFileWriter::writeTexts(const std::vector<GR_Text>& texts)
{
    for (const GR_Text& t : texts)
        writeText(t);
}

}  // namespace App
