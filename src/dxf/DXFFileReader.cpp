#include "dxf/DXFFileReader.h"

#include "foundation/AppDefinitions.h"
#include "foundation/FileUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace App {

namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";
constexpr const char* kBinaryRefusal = "it is a binary DXF file, which is not read: save the drawing as ASCII DXF";

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view trimmed(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && isAsciiSpace(s[b]))
        ++b;
    while (e > b && isAsciiSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

bool equalsAsciiNoCase(std::string_view a, std::string_view upper)
{
    if (a.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return true;
}

// The leading integer of a trimmed text (optional sign, digits); 0 when
// there is none or it does not fit.
int leadingInt(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && s[i] == '+')
        ++i;
    int v = 0;
    const auto res = std::from_chars(s.data() + i, s.data() + s.size(), v);
    return res.ec == std::errc() ? v : 0;
}

// Where the number of a trimmed text begins (past a "+"); npos when the
// text does not begin with a sign, a digit or a point (no "inf" or "nan").
std::size_t numberStart(std::string_view s)
{
    const std::size_t i = !s.empty() && s[0] == '+' ? 1 : 0;
    const std::size_t j = i < s.size() && s[i] == '-' ? i + 1 : i;
    if (j >= s.size() || !((s[j] >= '0' && s[j] <= '9') || s[j] == '.'))
        return std::string_view::npos;
    return i;
}

// The longest leading decimal number of a trimmed text; 0 when none.
double leadingNumber(std::string_view s)
{
    const std::size_t i = numberStart(s);
    double v = 0.0;
    if (i == std::string_view::npos)
        return v;
    const auto res = std::from_chars(s.data() + i, s.data() + s.size(), v, std::chars_format::general);
    return (res.ec == std::errc() && std::isfinite(v)) ? v : 0.0;
}

// The whole trimmed text as a finite decimal number (exponent allowed);
// false for a blank, a number with anything after it, "inf" or "nan".
bool wholeNumber(std::string_view s, double& v)
{
    const std::size_t i = numberStart(s);
    if (i == std::string_view::npos)
        return false;
    const char* end = s.data() + s.size();
    const auto res = std::from_chars(s.data() + i, end, v, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == end && std::isfinite(v);
}

// A justification code (groups 72 and 73) read as a real and truncated
// toward zero; a value beyond the int range is held at its end, which no
// code is.
int justificationCode(std::string_view value)
{
    const double code = std::trunc(leadingNumber(value));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return code <= lowest ? std::numeric_limits<int>::min()
         : code >= highest ? std::numeric_limits<int>::max()
                           : static_cast<int>(code);
}

double bearingFromDxfAngle(double degrees)
{
    return (90.0 - degrees) * DEG_TO_RAD;
}

enum class State { None, Polyline, LwPolyline, Point, Line, Circle, Arc, Text };

// The working state of one read.
class EntityScanner {
public:
    explicit EntityScanner(DXFFileReader& out) : out_(out) {}

    // False when reading ends ("EOF") or a value does not read (failure).
    bool pair(int code, std::string_view value);
    // Why reading stopped short: the value that is not a number, and its
    // line (from 1); empty when it did not.
    const std::string& failure() const { return failure_; }
    std::size_t failureLine() const { return failureLine_; }
    // How much of how many bytes has been read: a full list grows to what
    // the rest of the input would at that rate bring.
    void setProgress(std::size_t readBytes, std::size_t totalBytes)
    {
        readBytes_ = readBytes;
        totalBytes_ = totalBytes;
    }

private:
    // The size a full list of that many entries should grow to; 0 when
    // doubling will do.
    std::size_t expectedSize(std::size_t size) const
    {
        if (readBytes_ == 0 || totalBytes_ <= readBytes_)
            return 0;
        // An entity takes more than 16 bytes of the file.
        const double share = static_cast<double>(totalBytes_) / static_cast<double>(readBytes_);
        const auto expected = static_cast<std::size_t>(static_cast<double>(size + 1) * share * 1.05);
        const std::size_t wanted = std::min(expected, size + totalBytes_ / 16);
        return wanted > 2 * size ? wanted : 0;
    }

    template <class List, class Value>
    void append(List& list, Value&& value)
    {
        if (list.size() == list.capacity()) {
            if (const std::size_t wanted = expectedSize(list.size()))
                list.reserve(wanted);
        }
        list.push_back(std::forward<Value>(value));
    }

    void addSegment(const dxfline_struct& segment)
    {
        GR_VertexRuns* runs = out_.segmentRuns;
        if (runs == nullptr) {
            append(out_.lines, segment);
            return;
        }
        if (runs->ends.size() == runs->ends.capacity()) {
            if (const std::size_t wanted = expectedSize(runs->ends.size())) {
                runs->vertices.reserve(runs->vertices.size() + 2 * (wanted - runs->ends.size()));
                runs->ends.reserve(wanted);
            }
        }
        runs->add(segment.x1, segment.y1);
        runs->add(segment.x2, segment.y2);
        runs->endRun();
    }

    bool groupZero(std::string_view value);
    // The state a group-0 keyword starts; false when it is none of them.
    bool handleKeyword(std::string_view value);
    void countSkipped(std::string_view value, bool recognised);
    void countValue(int code, double number);
    void handle(int code, std::string_view value, double number);
    void startEntity(State state, int needed);
    void polylineVertex(double x, double y);
    void endPolyline();

    DXFFileReader& out_;
    State state_ = State::None;
    double x_ = 0.0, y_ = 0.0, radius_ = 0.0, startAngle_ = 0.0, endAngle_ = 0.0;
    int counter_ = 0;
    int needed_ = 0;
    int vertexIndex_ = 0;
    int vertexCount_ = 0;
    bool closed_ = false;
    bool firstVertexSeen_ = false;
    bool vertexSeen_ = false;  // a VERTEX of the current POLYLINE began
    bool vertexAwaited_ = false;
    bool textPending_ = false;
    bool sectionNameAwaited_ = false;
    bool inBlocks_ = false;
    bool inOtherSection_ = false;  // HEADER, CLASSES, TABLES, OBJECTS: no entities
    double firstX_ = 0.0, firstY_ = 0.0;
    // The sizes of the segment lists when the current polyline began, and
    // its vertices, kept only when closed polylines go as rings.
    struct {
        std::size_t lines = 0, runEnds = 0, runVertices = 0;
    } polylineStart_;
    std::vector<GR_XY> ring_;
    std::size_t readBytes_ = 0;
    std::size_t totalBytes_ = 0;
    std::size_t pairs_ = 0;  // pairs handed so far, two lines each
    std::string failure_;
    std::size_t failureLine_ = 0;
    dxfline_struct segment_;
    dxftext_struct text_;
};

void EntityScanner::startEntity(State state, int needed)
{
    state_ = inBlocks_ ? State::None : state;
    needed_ = needed;
    counter_ = 0;
}

// Entities passed over: every one of a block definition, and those of
// kinds not read (MTEXT, SPLINE, INSERT, ...) elsewhere; the group-0 names
// that only frame sections, blocks and polylines are none.
void EntityScanner::countSkipped(std::string_view value, bool recognised)
{
    if (inOtherSection_ || equalsAsciiNoCase(value, "SECTION") || equalsAsciiNoCase(value, "ENDSEC") ||
        equalsAsciiNoCase(value, "VERTEX") || equalsAsciiNoCase(value, "SEQEND") ||
        equalsAsciiNoCase(value, "BLOCK") || equalsAsciiNoCase(value, "ENDBLK"))
        return;
    if (inBlocks_)
        ++out_.skipped.inBlocks;
    else if (!recognised)
        out_.skipped.add(value);
}

bool EntityScanner::groupZero(std::string_view value)
{
    if (textPending_) {
        text_.completeAlignmentPoint();
        append(out_.texts, std::move(text_));
        textPending_ = false;
    }
    sectionNameAwaited_ = false;
    if (equalsAsciiNoCase(value, "EOF"))
        return false;
    countSkipped(value, handleKeyword(value));
    return true;
}

bool EntityScanner::handleKeyword(std::string_view value)
{
    if (equalsAsciiNoCase(value, "POLYLINE")) {
        state_ = inBlocks_ ? State::None : State::Polyline;
        firstVertexSeen_ = false;
        vertexSeen_ = false;
        closed_ = false;
    } else if (equalsAsciiNoCase(value, "LWPOLYLINE")) {
        startEntity(State::LwPolyline, 2);
        vertexIndex_ = 0;
        closed_ = false;
    } else if (equalsAsciiNoCase(value, "POINT")) {
        startEntity(State::Point, 2);
        vertexIndex_ = 0;
    } else if (equalsAsciiNoCase(value, "LINE")) {
        startEntity(State::Line, 2);
        vertexIndex_ = 0;
    } else if (equalsAsciiNoCase(value, "CIRCLE")) {
        startEntity(State::Circle, 3);
    } else if (equalsAsciiNoCase(value, "ARC")) {
        startEntity(State::Arc, 5);
    } else if (equalsAsciiNoCase(value, "TEXT")) {
        if (inBlocks_) {
            state_ = State::None;
        } else {
            state_ = State::Text;
            textPending_ = true;
            text_ = dxftext_struct();
            text_.clearAlignmentPoint();
        }
    } else if (equalsAsciiNoCase(value, "ENDSEC")) {
        state_ = State::None;
        inBlocks_ = false;
        inOtherSection_ = false;
    } else if (equalsAsciiNoCase(value, "SECTION")) {
        sectionNameAwaited_ = true;
    } else {
        return false;
    }
    return true;
}

void EntityScanner::countValue(int code, double number)
{
    switch (code) {
    case 10:
    case 11: x_ = number; break;
    case 20:
    case 21: y_ = number; break;
    case 40: radius_ = number; break;
    case 50: startAngle_ = bearingFromDxfAngle(number); break;
    case 51: endAngle_ = bearingFromDxfAngle(number); break;
    default: return;
    }
    // Polyline vertices are made of their 10/20 pairs alone: widths and the
    // like never push them out of step.
    const bool vertexValues = state_ == State::LwPolyline || (state_ == State::Polyline && vertexAwaited_);
    if (!vertexValues || code == 10 || code == 20)
        ++counter_;
}

void EntityScanner::polylineVertex(double x, double y)
{
    if (!firstVertexSeen_) {
        firstVertexSeen_ = true;
        firstX_ = x;
        firstY_ = y;
        // Where this polyline's segments begin, to take them back when it
        // turns out to be a closed one that goes as a ring.
        if (out_.closedPolylineRuns != nullptr) {
            polylineStart_ = {out_.lines.size(), out_.segmentRuns ? out_.segmentRuns->ends.size() : 0,
                              out_.segmentRuns ? out_.segmentRuns->vertices.size() : 0};
            ring_.clear();
        }
    } else {
        segment_.x2 = x;
        segment_.y2 = y;
        addSegment(segment_);
    }
    segment_.x1 = x;
    segment_.y1 = y;
    if (out_.closedPolylineRuns != nullptr)
        ring_.push_back(GR_XY{x, y});
}

void EntityScanner::endPolyline()
{
    if (closed_ && firstVertexSeen_ && out_.closedPolylineRuns != nullptr) {
        out_.lines.resize(polylineStart_.lines);
        if (GR_VertexRuns* runs = out_.segmentRuns) {
            runs->ends.resize(polylineStart_.runEnds);
            runs->vertices.resize(polylineStart_.runVertices);
        }
        GR_VertexRuns& rings = *out_.closedPolylineRuns;
        rings.vertices.insert(rings.vertices.end(), ring_.begin(), ring_.end());
        rings.endRun();
    } else if (closed_ && firstVertexSeen_) {
        segment_.x2 = firstX_;
        segment_.y2 = firstY_;
        addSegment(segment_);
    }
    state_ = State::None;
}

void EntityScanner::handle(int code, std::string_view value, double number)
{
    switch (state_) {
    case State::None:
        break;
    case State::Polyline:
        if (code == 70 && !vertexSeen_) {
            // Only the polyline's own flags: a VERTEX's group 70 holds the
            // vertex's flags.
            closed_ = leadingInt(value) != 0;
        } else if (code == 0 && equalsAsciiNoCase(value, "VERTEX")) {
            vertexSeen_ = true;
            vertexAwaited_ = true;
            needed_ = 2;
            counter_ = 0;
        } else if (code == 0 && equalsAsciiNoCase(value, "SEQEND")) {
            endPolyline();
        }
        break;
    case State::LwPolyline:
        if (code == 90) {
            vertexCount_ = leadingInt(value);
        } else if (code == 70) {
            closed_ = leadingInt(value) != 0;
        } else if (counter_ == needed_) {
            counter_ = 0;
            ++vertexIndex_;
            if (vertexIndex_ == 1)
                firstVertexSeen_ = false;
            polylineVertex(x_, y_);
            if (vertexIndex_ == vertexCount_)
                endPolyline();
        }
        break;
    case State::Point:
        if (counter_ == needed_) {
            counter_ = 0;
            append(out_.points, dxfpoint_struct{x_, y_});
            state_ = State::None;
        }
        break;
    case State::Line:
        if (counter_ == needed_) {
            counter_ = 0;
            if (++vertexIndex_ == 1) {
                segment_.x1 = x_;
                segment_.y1 = y_;
            } else {
                segment_.x2 = x_;
                segment_.y2 = y_;
                addSegment(segment_);
                state_ = State::None;
            }
        }
        break;
    case State::Circle:
        if (counter_ == needed_) {
            counter_ = 0;
            append(out_.circles, dxfcircle_struct{x_, y_, radius_});
            state_ = State::None;
        }
        break;
    case State::Arc:
        if (counter_ == needed_) {
            counter_ = 0;
            append(out_.arcs, dxfarc_struct{x_, y_, radius_, startAngle_, endAngle_});
            state_ = State::None;
        }
        break;
    case State::Text:
        switch (code) {
        case 1: text_.text = Utils::decodeText(value); break;
        case 10: text_.x = number; break;
        case 20: text_.y = number; break;
        case 11: text_.alignX = number; break;
        case 21: text_.alignY = number; break;
        case 40: text_.height = number; break;
        case 50: text_.rotation = number; break;
        case 72: text_.horizontalAlignment = justificationCode(value); break;
        case 73: text_.verticalAlignment = justificationCode(value); break;
        default: break;
        }
        break;
    }
}

// The codes whose values are coordinates, sizes and angles.
bool isNumberCode(int code)
{
    return code == 10 || code == 11 || code == 20 || code == 21 || code == 40 || code == 50 || code == 51;
}

bool EntityScanner::pair(int code, std::string_view value)
{
    ++pairs_;
    // Read once for both the counting and the entity's fields. A coordinate,
    // size or angle of an entity read is a whole number or the read stops:
    // "500000abc" is no 500000, a blank no 0.
    double number = 0.0;
    if (isNumberCode(code) && !wholeNumber(value, number)) {
        if (state_ != State::None) {
            failure_ = "\"" + std::string(value) + "\" is not a number";
            failureLine_ = 2 * pairs_;
            return false;
        }
        number = leadingNumber(value);
    }
    if (code == 0) {
        if (!groupZero(value))
            return false;
    } else {
        countValue(code, number);
        if (code == 2 && sectionNameAwaited_) {
            sectionNameAwaited_ = false;
            inBlocks_ = equalsAsciiNoCase(value, "BLOCKS");
            inOtherSection_ = !inBlocks_ && !equalsAsciiNoCase(value, "ENTITIES");
        } else if (code == 100 && !inBlocks_ && equalsAsciiNoCase(value, "ACDBPOLYLINE")) {
            state_ = State::LwPolyline;
            vertexIndex_ = 0;
            needed_ = 2;
            counter_ = 0;
            closed_ = false;
        }
    }
    handle(code, value, number);
    if (vertexAwaited_ && counter_ == needed_) {
        vertexAwaited_ = false;
        if (state_ == State::Polyline)
            polylineVertex(x_, y_);
    }
    return true;
}

// One line of [p, end): false when there is none, or when the line has no
// line feed yet and more input may follow.
bool takeLine(const char*& p, const char* end, bool last, std::string_view& line)
{
    if (p >= end)
        return false;
    const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    if (!nl && !last)
        return false;
    const char* lineEnd = nl ? static_cast<const char*>(nl) : end;
    line = std::string_view(p, static_cast<std::size_t>(lineEnd - p));
    p = nl ? lineEnd + 1 : end;
    return true;
}

enum class Scan { Stopped, NeedMore, Done };

// Hands the whole pairs of [p, end) to the scanner and leaves p at the
// first pair not handed; with last, [p, end) is the end of the input.
Scan scanPairs(EntityScanner& scanner, const char*& p, const char* end, bool last)
{
    for (;;) {
        const char* q = p;
        std::string_view codeLine;
        std::string_view valueLine;
        if (!takeLine(q, end, last, codeLine) || !takeLine(q, end, last, valueLine))
            return last ? Scan::Done : Scan::NeedMore;
        if (!scanner.pair(leadingInt(trimmed(codeLine)), trimmed(valueLine)))
            return Scan::Stopped;
        p = q;
    }
}

bool isBinaryDxf(std::string_view start)
{
    return start.substr(0, kBinarySentinel.size()) == kBinarySentinel;
}

}  // namespace

void DXFFileReader::SkippedEntities::add(std::string_view kind)
{
    std::string name(kind.substr(0, kMaxKindName));
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const auto it = byKind.find(name);
    if (it != byKind.end())
        ++it->second;
    else if (byKind.size() < kMaxKinds)
        byKind.emplace(std::move(name), 1);
    else
        ++otherKinds;
}

std::string DXFFileReader::SkippedEntities::text() const
{
    std::string out;
    const auto item = [&out](std::size_t count, const std::string& what) {
        out += (out.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    if (inBlocks > 0)
        item(inBlocks, inBlocks == 1 ? "entity of a block definition" : "entities of block definitions");
    for (const auto& [name, count] : byKind)
        item(count, name);
    if (otherKinds > 0)
        item(otherKinds, "of other kinds");
    return out;
}

// The file goes through a block that holds at least one whole pair; a pair
// cut by the block's end moves to its start before the next read.
bool DXFFileReader::readEntities(const std::string& fileName)
{
    error.clear();
    errorLine = 0;
    if (const std::string problem = Utils::notAFileText(fileName); !problem.empty()) {
        error = "the file cannot be read: " + problem;
        return false;
    }
    // Opened without waiting: a pipe is refused, not read from.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(Utils::openFile(fileName, "rb"), &std::fclose);
    if (!file) {
        const std::string problem = Utils::notAFileText(fileName);
        error = "the file cannot be opened: " + (problem.empty() ? std::string(std::strerror(errno)) : problem);
        return false;
    }
    const ListSizes before = listSizes();
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    EntityScanner scanner(*this);
    std::size_t readBytes = 0;
    std::vector<char> block(std::size_t{1} << 20);
    std::size_t held = 0;
    bool first = true;
    for (;;) {
        if (held == block.size())
            block.resize(block.size() * 2);  // a pair longer than the block
        const std::size_t got = std::fread(block.data() + held, 1, block.size() - held, file.get());
        held += got;
        readBytes += got;
        if (!ec)
            scanner.setProgress(readBytes, static_cast<std::size_t>(size));
        if (std::ferror(file.get())) {
            restore(before);
            error = std::string("the file cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (first && isBinaryDxf(std::string_view(block.data(), held))) {
            error = kBinaryRefusal;
            return false;
        }
        first = false;
        const bool last = std::feof(file.get()) != 0;
        const char* p = block.data();
        const char* const end = p + held;
        if (scanPairs(scanner, p, end, last) != Scan::NeedMore) {
            if (valuesRead(scanner.failure(), scanner.failureLine()))
                return true;
            restore(before);
            return false;
        }
        held = static_cast<std::size_t>(end - p);
        std::memmove(block.data(), p, held);
    }
}

bool DXFFileReader::readEntitiesFromBuffer(const std::string& bytes)
{
    error.clear();
    errorLine = 0;
    if (isBinaryDxf(bytes)) {
        error = kBinaryRefusal;
        return false;
    }
    const ListSizes before = listSizes();
    EntityScanner scanner(*this);
    const char* p = bytes.data();
    scanPairs(scanner, p, p + bytes.size(), true);
    if (valuesRead(scanner.failure(), scanner.failureLine()))
        return true;
    restore(before);
    return false;
}

DXFFileReader::ListSizes DXFFileReader::listSizes() const
{
    ListSizes sizes{{points.size(), lines.size(), circles.size(), arcs.size(), texts.size()}, {}, skipped};
    for (int k = 0; k < 2; ++k)
        if (const GR_VertexRuns* runs = k == 0 ? segmentRuns : closedPolylineRuns) {
            sizes.runs[k][0] = runs->ends.size();
            sizes.runs[k][1] = runs->vertices.size();
        }
    return sizes;
}

void DXFFileReader::restore(const ListSizes& sizes)
{
    points.resize(sizes.lists[0]);
    lines.resize(sizes.lists[1]);
    circles.resize(sizes.lists[2]);
    arcs.resize(sizes.lists[3]);
    texts.resize(sizes.lists[4]);
    for (int k = 0; k < 2; ++k)
        if (GR_VertexRuns* runs = k == 0 ? segmentRuns : closedPolylineRuns) {
            runs->ends.resize(sizes.runs[k][0]);
            runs->vertices.resize(sizes.runs[k][1]);
        }
    skipped = sizes.skipped;
}

bool DXFFileReader::valuesRead(const std::string& failure, std::size_t line)
{
    errorLine = failure.empty() ? 0 : line;
    error = failure;
    return failure.empty();
}

}  // namespace App
