/*
 * Reads and writes shapefile geometry and its DBF table through shapelib, with file access hooked
 * so that small writes gather in one large buffer per file. Public calls set a FlagScope, then
 * call shapelib, which comes back through the hook functions into a HookFile; a failed write ends
 * in the wrapper's shpFailed or dbfFailed flag. Attribute writes go into one pending row in
 * memory, which is handed to shapelib when another record, a count, a bulk write or closing needs
 * it. Fields must be added before rows use them, and closing is what completes the files.
 */
#include "graphics/ShapeLibWrapper.h"

#include "foundation/AtomicOutputFile.h"
#include "foundation/FileUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"

#include <shapefil.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

namespace App::Shapefiles {

namespace {

// The failure flag and message of the wrapper whose call is running; the
// hooked files report failed writes to the flag, shapelib its complaints to
// the message.
thread_local bool* openingFlag = nullptr;
thread_local std::string* openingMessage = nullptr;

// Points the thread's failure flag and message at one wrapper for the length of a call. The former
// targets are restored on leaving, so scopes can nest: writeStringAttribute opens one and
// flushRow, called inside it, opens another.
class FlagScope {
public:
    explicit FlagScope(bool* flag, std::string* message = nullptr)
        : previous_(openingFlag), previousMessage_(openingMessage)
    {
        openingFlag = flag;
        openingMessage = message;
    }
    ~FlagScope()
    {
        openingFlag = previous_;
        openingMessage = previousMessage_;
    }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool* previous_;
    std::string* previousMessage_;
};

// A file with its own position and one buffer window: written bytes gather
// in it until a write lands outside it, read bytes come from it.
struct HookFile {
    // 262144 bytes; a single write larger than this bypasses the buffer.
    static constexpr std::size_t CAPACITY = 1 << 18;

    std::FILE* file = nullptr;
    // Points into the wrapper that opened the file, so the wrapper must still exist when the file
    // is closed.
    bool* failedFlag = nullptr;
    // Stays set once a write has failed, so later flushes and the close report the failure too.
    bool failed = false;
    SAOffset position = 0;     // shapelib's position
    // The logical size, unwritten buffer bytes included. Seeking from the end relies on it, as the
    // size on disk lags behind until a flush.
    SAOffset fileSize = 0;
    std::vector<char> buffer;
    SAOffset bufferStart = 0;
    bool dirty = false;  // buffer holds unwritten bytes, else read-ahead
    Utils::WritebackPacer writeback;

    void fail()
    {
        failed = true;
        if (failedFlag != nullptr) {
            *failedFlag = true;
        }
    }

    // Always a real seek: stdio needs one between reading and writing.
    bool seekFile(SAOffset offset) { return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0; }

    // Writes gathered bytes at bufferStart, or just drops read-ahead, and leaves an empty,
    // undirtied buffer in both cases. The return value covers the whole life of the file, not this
    // flush alone.
    bool flushBuffer()
    {
        if (dirty && !buffer.empty()) {
            if (!seekFile(bufferStart) || std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
                fail();
            } else {
                writeback.wrote(file, buffer.size());
            }
        }
        dirty = false;
        buffer.clear();
        return !failed;
    }

    // Keeps the bytes in the window when they overlap it or join its end. With bufferStart 100 and
    // 50 bytes held, a write at 120 overwrites in place and one at 150 appends, while one at 151
    // would leave a gap, so it flushes and starts a new window there. Read-ahead is dropped the
    // same way, since it would be stale after the write.
    SAOffset write(const char* data, SAOffset count)
    {
        // shapelib writes empty records with a null pointer (a table without
        // rows on closing); memcpy must never see one.
        if (count == 0) {
            return 0;
        }
        // The position tests come first because the offset computed below is unsigned and must lie
        // within the buffer or right at its end.
        if (!dirty || position < bufferStart || position > bufferStart + buffer.size()
            || buffer.size() + count > CAPACITY) {
            flushBuffer();
            if (count > static_cast<SAOffset>(CAPACITY)) {
                // A record larger than the window (a polygon of millions of
                // vertices) as it is: no copy.
                if (!seekFile(position) || std::fwrite(data, 1, count, file) != count) {
                    fail();
                    return 0;
                }
                writeback.wrote(file, count);
                position += count;
                fileSize = std::max(fileSize, position);
                return count;
            }
            bufferStart = position;
            dirty = true;
        }
        const std::size_t offset = position - bufferStart;
        // Grow only past the current end: overwriting bytes in the middle, as when a header is
        // rewritten, must keep those that follow.
        if (offset + count > buffer.size()) {
            buffer.resize(offset + count);
        }
        std::memcpy(buffer.data() + offset, data, count);
        position += count;
        fileSize = std::max(fileSize, position);
        return count;
    }

    // Copies from the window and refills it at the current position until count bytes are done or
    // the file gives no more. A short result therefore means the end of the file or a failed read;
    // neither sets the failure flag.
    SAOffset read(char* data, SAOffset count)
    {
        // Bytes still waiting in the buffer must reach the file first, or the read would return
        // the old contents.
        if (dirty) {
            flushBuffer();
        }
        SAOffset done = 0;
        while (done < count) {
            if (position >= bufferStart && position < bufferStart + buffer.size()) {
                const SAOffset n = std::min<SAOffset>(count - done, bufferStart + buffer.size() - position);
                std::memcpy(data + done, buffer.data() + (position - bufferStart), n);
                done += n;
                position += n;
                continue;
            }
            buffer.resize(CAPACITY);
            bufferStart = position;
            std::size_t got = 0;
            if (seekFile(position)) {
                got = std::fread(buffer.data(), 1, buffer.size(), file);
            }
            // Shrinking to what was really read keeps the window test from serving bytes past the
            // end of the file.
            buffer.resize(got);
            if (got == 0) {
                break;
            }
        }
        return done;
    }
};

// shapelib passes SAFile around as an opaque handle; here it is the HookFile that hookOpen
// allocated.
HookFile* hooked(SAFile file)
{
    return reinterpret_cast<HookFile*>(file);
}

// Files opened to be written are never opened through a link; files
// opened to be read only when they are regular files: a pipe named like a
// part of the set would wait for a writer.
std::FILE* openNoFollow(const char* name, const char* access)
{
    const std::string_view mode(access);
    const bool plus = mode.find('+') != std::string_view::npos;
    // O_NOFOLLOW makes the open fail when the last part of the name is a symbolic link; O_CLOEXEC
    // keeps the descriptor out of programs started meanwhile.
    int flags = O_CLOEXEC | O_NOFOLLOW;
    // The first letter selects the flags and a plus adds reading: "wb" gives O_WRONLY with create
    // and truncate, "rb+" gives O_RDWR on an existing file. Truncation has to be asked for here,
    // because fdopen does not truncate even in a "w" mode.
    switch (mode.empty() ? 'r' : mode[0]) {
    case 'w': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC; break;
    case 'a': flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND; break;
    default:
        if (!plus) {
            return Utils::openFile(name, access);
        }
        flags |= O_RDWR;
        break;
    }
    const int fd = Utils::openInFolder(name, flags, 0666);
    if (fd < 0) {
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose closes it; on failure it still belongs
    // to this function.
    std::FILE* f = ::fdopen(fd, access);
    if (f == nullptr) {
        ::close(fd);
    }
    return f;
}

// Opens the file and wraps it in a HookFile, which hookClose deletes. The flag current at this
// moment is stored in the file, so its later write errors reach the wrapper that opened it
// whichever scope is active then.
SAFile hookOpen(const char* name, const char* access)
{
    std::FILE* f = openNoFollow(name, access);
    if (f == nullptr) {
        return nullptr;
    }
    auto* file = new HookFile;
    file->file = f;
    file->failedFlag = openingFlag;
    // The size is measured once here; afterwards write keeps it up to date.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        file->fileSize = size > 0 ? static_cast<SAOffset>(size) : 0;
    }
    std::rewind(f);
    return reinterpret_cast<SAFile>(file);
}

// Like fread, returns whole elements: 12 bytes obtained for elements of 8 count as 1. The zero
// test avoids dividing by zero.
SAOffset hookRead(void* p, SAOffset size, SAOffset count, SAFile file)
{
    if (size == 0) {
        return 0;
    }
    return hooked(file)->read(static_cast<char*>(p), size * count) / size;
}

SAOffset hookWrite(void* p, SAOffset size, SAOffset count, SAFile file)
{
    if (size == 0) {
        return 0;
    }
    return hooked(file)->write(static_cast<const char*>(p), size * count) / size;
}

// Moves only the logical position; the real seek is made when the buffer is filled or flushed.
// SAOffset is unsigned, so a backward step from the current position works by wrapping around.
SAOffset hookSeek(SAFile file, SAOffset offset, int whence)
{
    HookFile* f = hooked(file);
    switch (whence) {
    case SEEK_SET: f->position = offset; break;
    case SEEK_CUR: f->position += offset; break;
    case SEEK_END: f->position = f->fileSize + offset; break;
    default: return static_cast<SAOffset>(-1);
    }
    return 0;
}

SAOffset hookTell(SAFile file)
{
    return hooked(file)->position;
}

// Empties the own buffer before the stdio one, as the bytes pass through them in that order.
int hookFlush(SAFile file)
{
    HookFile* f = hooked(file);
    f->flushBuffer();
    if (std::fflush(f->file) != 0) {
        f->fail();
    }
    return f->failed ? EOF : 0;
}

// The last buffered bytes are written here, so a full disk may show up only now. The result is
// copied before the HookFile is deleted, and fail() has by then also told the wrapper's flag,
// which counts even if shapelib ignores the return value.
int hookClose(SAFile file)
{
    HookFile* f = hooked(file);
    f->flushBuffer();
    if (std::fclose(f->file) != 0) {
        f->fail();
    }
    const bool failed = f->failed;
    delete f;
    return failed ? EOF : 0;
}

int hookRemove(const char* name)
{
    return std::remove(name);
}

// Receives shapelib's complaints. Outside a FlagScope they are dropped; inside one, a later
// message replaces an earlier one.
void hookError(const char* message)
{
    if (openingFlag != nullptr) {
        *openingFlag = true;
    }
    if (openingMessage != nullptr && message != nullptr) {
        *openingMessage = message;
    }
}

double hookAtof(const char* text)
{
    return std::strtod(text, nullptr);
}

// One hook table for all files, built on first use. It holds no state of a file; that is in each
// HookFile. The defaults are filled in first so that hooks not replaced here stay valid.
SAHooks* bufferedHooks()
{
    static SAHooks hooks = [] {
        SAHooks h{};
        SASetupDefaultHooks(&h);
        h.FOpen = hookOpen;
        h.FRead = hookRead;
        h.FWrite = hookWrite;
        h.FSeek = hookSeek;
        h.FTell = hookTell;
        h.FFlush = hookFlush;
        h.FClose = hookClose;
        h.Remove = hookRemove;
        h.Error = hookError;
        h.Atof = hookAtof;
        return h;
    }();
    return &hooks;
}

SHPHandle shp(void* handle)
{
    return static_cast<SHPHandle>(handle);
}

DBFHandle dbf(void* handle)
{
    return static_cast<DBFHandle>(handle);
}

}  // namespace

ShapeLibWrapper::ShapeLibWrapper(std::string fileName) : fileName(std::move(fileName)) {}

// The files must be closed while the flags they point to still exist, and closing the table also
// writes the pending row.
ShapeLibWrapper::~ShapeLibWrapper()
{
    closeShapefile();
    closeDBF();
    destroyShape(point_);
}

// Kind 3 with dimension 3 reads CODES[2][2], SHPT_POLYGONZ: dimensions 2 and 3 share the Z column.
// Out of range gives 0, which createShapefile treats as a failure.
int ShapeLibWrapper::shapeTypeCode(int kind, int dimension)
{
    static constexpr int CODES[4][3] = {{SHPT_POINT, SHPT_POINTM, SHPT_POINTZ},
                                        {SHPT_ARC, SHPT_ARCM, SHPT_ARCZ},
                                        {SHPT_POLYGON, SHPT_POLYGONM, SHPT_POLYGONZ},
                                        {SHPT_MULTIPOINT, SHPT_MULTIPOINTM, SHPT_MULTIPOINTZ}};
    if (kind < 1 || kind > 4 || dimension < 0 || dimension > 3) {
        return 0;
    }
    return CODES[kind - 1][std::min(dimension, 2)];
}

int ShapeLibWrapper::geometryKindOf(int type)
{
    switch (type) {
    case SHPT_POINT:
    case SHPT_POINTM:
    case SHPT_POINTZ: return Point;
    case SHPT_ARC:
    case SHPT_ARCM:
    case SHPT_ARCZ: return Arc;
    case SHPT_POLYGON:
    case SHPT_POLYGONM:
    case SHPT_POLYGONZ: return Polygon;
    case SHPT_MULTIPOINT:
    case SHPT_MULTIPOINTM:
    case SHPT_MULTIPOINTZ: return Multipoint;
    default: return None;
    }
}

std::string ShapeLibWrapper::tablePath() const
{
    return Utils::changeExtension(fileName, "dbf");
}

// Opens for reading and takes the record count and type from the file. On failure lastError_ holds
// shapelib's message, if it gave one.
bool ShapeLibWrapper::openShapefile()
{
    shapeType = 0;
    lastError_.clear();
    FlagScope scope(&shpFailed, &lastError_);
    SHPHandle handle = SHPOpenLL(fileName.c_str(), "rb", bufferedHooks());
    if (handle == nullptr) {
        return false;
    }
    shpHandle = handle;
    SHPGetInfo(handle, &entityCount, &shapeType, nullptr, nullptr);
    geometryKind = geometryKindOf(shapeType);
    return true;
}

// The end of the furthest record according to the index, in bytes. Each record has an 8 byte
// header before its content, so one at 100 with 20 bytes of content ends at 128. The maximum is
// taken because records need not lie in index order, and the sum is made in 64 bits so that it
// cannot wrap.
std::uint64_t ShapeLibWrapper::indexedEnd() const
{
    if (shpHandle == nullptr)
        return 0;
    const SHPHandle handle = shp(shpHandle);
    std::uint64_t end = 100;  // the header
    for (int i = 0; i < handle->nRecords; ++i)
        end = std::max<std::uint64_t>(end, std::uint64_t{handle->panRecOffset[i]} + handle->panRecSize[i] + 8);
    return end;
}

// The content size alone, without the 8 byte record header that indexedEnd adds; 0 for an index
// outside the file.
std::uint64_t ShapeLibWrapper::indexedSize(int index) const
{
    if (shpHandle == nullptr || index < 0 || index >= shp(shpHandle)->nRecords)
        return 0;
    return shp(shpHandle)->panRecSize[index];
}

// The size kept in shapelib's handle; the disk is not asked.
std::uint64_t ShapeLibWrapper::shapesFileLength() const
{
    return shpHandle == nullptr ? 0 : shp(shpHandle)->nFileSize;
}

// The type chosen here is also the one given to every shape object made later, so it must be set
// before any of them is created.
bool ShapeLibWrapper::createShapefile(int kind, int dimension)
{
    shapeType = shapeTypeCode(kind, dimension);
    if (shapeType == 0 || fileName.empty()) {
        return false;
    }
    FlagScope scope(&shpFailed);
    SHPHandle handle = SHPCreateLL(fileName.c_str(), shapeType, bufferedHooks());
    if (handle == nullptr) {
        return false;
    }
    shpHandle = handle;
    geometryKind = kind;
    return true;
}

// Closing writes what is still buffered, hence the flag scope. A second call does nothing.
void ShapeLibWrapper::closeShapefile()
{
    if (shpHandle != nullptr) {
        FlagScope scope(&shpFailed);
        SHPClose(shp(shpHandle));
        shpHandle = nullptr;
    }
}

bool ShapeLibWrapper::hasMeasure() const
{
    // The M and Z types; Z shapes carry measures too.
    const int kind = geometryKindOf(shapeType);
    return kind != None && shapeType != shapeTypeCode(kind, 0);
}

// The caller owns the result and gives it back through destroyShape. With no flag in the scope, an
// unreadable shape leaves its message in lastError_ without marking the wrapper's output as
// failed.
ShapeObject* ShapeLibWrapper::readShape(int index)
{
    if (shpHandle == nullptr) {
        return nullptr;
    }
    FlagScope scope(nullptr, &lastError_);
    return SHPReadObject(shp(shpHandle), index);
}

// Gives a default point for a null shape or an index outside it, and leaves a coordinate at its
// default where the shape has no such array.
shPoint_struct ShapeLibWrapper::getVertex(const ShapeObject* shape, int vertex)
{
    shPoint_struct p;
    if (shape == nullptr || vertex < 0 || vertex >= shape->nVertices) {
        return p;
    }
    if (shape->padfX != nullptr) p.x = shape->padfX[vertex];
    if (shape->padfY != nullptr) p.y = shape->padfY[vertex];
    if (shape->padfZ != nullptr) p.z = shape->padfZ[vertex];
    if (shape->padfM != nullptr) p.m = shape->padfM[vertex];
    return p;
}

ShapeObject* ShapeLibWrapper::createPointObject(int shapeId, const shPoint_struct& point)
{
    return SHPCreateObject(shapeType, shapeId, 0, nullptr, nullptr, 1, &point.x, &point.y, &point.z, &point.m);
}

// Splits one reused block into four runs, as shapelib wants separate arrays: with 3 points x takes
// 0 to 2, y 3 to 5, z 6 to 8 and m 9 to 11. SHPCreateObject copies them, so the block is free for
// the next shape on return.
ShapeObject* ShapeLibWrapper::createLineObject(int shapeId, const std::vector<shPoint_struct>& points,
                                               bool withPart)
{
    const std::size_t n = points.size();
    work_.resize(4 * n);
    double* x = work_.data();
    double* y = x + n;
    double* z = y + n;
    double* m = z + n;
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = points[i].x;
        y[i] = points[i].y;
        z[i] = points[i].z;
        m[i] = points[i].m;
    }
    static const int FIRST_PART = 0;
    return SHPCreateObject(shapeType, shapeId, withPart ? 1 : 0, withPart ? &FIRST_PART : nullptr, nullptr,
                           static_cast<int>(n), x, y, z, m);
}

ShapeObject* ShapeLibWrapper::createPolylineObject(int shapeId, const shPolyline_struct& polyline)
{
    return createLineObject(shapeId, polyline.points, true);
}

// Without a part list shapelib gives a polygon a single ring starting at vertex 0.
ShapeObject* ShapeLibWrapper::createPolygonObject(int shapeId, const shPolygon_struct& polygon)
{
    return createLineObject(shapeId, polygon.points, false);
}

// Lets the caller write straight into the object's arrays, which saves a copy of large rings; Z
// and M stay 0.
ShapeObject* ShapeLibWrapper::createPolygonObject(int shapeId, int n,
                                                 const std::function<void(int, double&, double&)>& vertex)
{
    // Zeroed arrays, filled in place, then the extents of the filled ones.
    SHPObject* shape = SHPCreateObject(shapeType, shapeId, 0, nullptr, nullptr, n, nullptr, nullptr, nullptr, nullptr);
    if (shape == nullptr) {
        return nullptr;
    }
    for (int k = 0; k < n; ++k) {
        vertex(k, shape->padfX[k], shape->padfY[k]);
    }
    // The extents found at creation came from the zeroed arrays, so they must be computed again
    // before the shape is written.
    SHPComputeExtents(shape);
    return shape;
}

// The id -1 makes shapelib append, whatever id the object carries. Returns the new index or -1;
// the object still belongs to the caller.
int ShapeLibWrapper::writeShape(ShapeObject* shape)
{
    if (shpHandle == nullptr || shape == nullptr) {
        return -1;
    }
    FlagScope scope(&shpFailed);
    return SHPWriteObject(shp(shpHandle), -1, shape);
}

// Reuses one point object for all points instead of allocating one for each. shapelib allocates
// all four arrays whatever the type, so Z and M can be set for plain points too; the extents must
// follow the new coordinates.
int ShapeLibWrapper::writePoint(const shPoint_struct& point)
{
    if (shpHandle == nullptr) {
        return -1;
    }
    if (point_ == nullptr) {
        point_ = createPointObject(-1, point);
        if (point_ == nullptr) {
            return -1;
        }
    } else {
        point_->padfX[0] = point.x;
        point_->padfY[0] = point.y;
        point_->padfZ[0] = point.z;
        point_->padfM[0] = point.m;
        SHPComputeExtents(point_);
    }
    return writeShape(point_);
}

void ShapeLibWrapper::destroyShape(ShapeObject* shape)
{
    if (shape != nullptr) {
        SHPDestroyObject(shape);
    }
}

// A table opened here has no fieldFormats, since addField fills them.
bool ShapeLibWrapper::openDBF()
{
    if (dbfHandle != nullptr) {
        return true;
    }
    FlagScope scope(&dbfFailed);
    dbfHandle = DBFOpenLL(tablePath().c_str(), "rb", bufferedHooks());
    fieldFormats.clear();
    rowRecord_ = -1;
    return dbfHandle != nullptr;
}

bool ShapeLibWrapper::createDBF()
{
    if (dbfHandle != nullptr || fileName.empty()) {
        return dbfHandle != nullptr;
    }
    FlagScope scope(&dbfFailed);
    dbfHandle = DBFCreateLL(tablePath().c_str(), "LDID/87", bufferedHooks());
    fieldFormats.clear();
    rowRecord_ = -1;
    if (dbfHandle == nullptr) {
        return false;
    }
    // shapelib writes no ".cpg" for an LDID mark; readers that look for
    // one first would otherwise take the text as UTF-8.
    std::string reason;
    // A failed ".cpg" sets the failure flag, yet the call returns true because the table itself
    // exists and can be written.
    if (!Utils::writeWholeFile(Utils::changeExtension(fileName, "cpg"), "1252", reason)) {
        dbfFailed = true;
    }
    return true;
}

void ShapeLibWrapper::closeDBF()
{
    if (dbfHandle != nullptr) {
        FlagScope scope(&dbfFailed);
        // Must come before DBFClose, or the last row would be lost.
        flushRow();
        DBFClose(dbf(dbfHandle));
        dbfHandle = nullptr;
    }
}

int ShapeLibWrapper::getFieldCount() const
{
    return dbfHandle == nullptr ? 0 : DBFGetFieldCount(dbf(dbfHandle));
}

// Writes the pending row first: with rows 0 to 3 stored and row 4 still in memory the answer is 5,
// not 4.
int ShapeLibWrapper::getRecordCount() const
{
    if (dbfHandle == nullptr) {
        return 0;
    }
    flushRow();
    return DBFGetRecordCount(dbf(dbfHandle));
}

void ShapeLibWrapper::getFieldNames(std::vector<std::string>& names) const
{
    names.clear();
    const int count = getFieldCount();
    for (int i = 0; i < count; ++i) {
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(dbf(dbfHandle), i, name, nullptr, nullptr);
        names.push_back(Utils::fromAnsi(name));
    }
}

// Adds the column, then reads back what shapelib really made of it, since the row writers place
// bytes by these figures. A wide integer column can come back as FTDouble, so both types count as
// numeric.
int ShapeLibWrapper::addField(int fieldKind, const std::string& name, int width, int decimals)
{
    if (dbfHandle == nullptr) {
        return -1;
    }
    DBFFieldType type = FTInvalid;
    switch (fieldKind) {
    case Text: type = FTString; break;
    case Integer: type = FTInteger; break;
    case Double: type = FTDouble; break;
    default: break;
    }
    FlagScope scope(&dbfFailed);
    // A pending row has the old record length and must be written before the layout changes.
    flushRow();
    const int index = DBFAddField(dbf(dbfHandle), Utils::toAnsi(name).c_str(), type, width, decimals);
    if (index >= 0) {
        fieldFormats.resize(static_cast<std::size_t>(index) + 1);
        int realWidth = 0;
        int realDecimals = 0;
        const DBFFieldType made = DBFGetFieldInfo(dbf(dbfHandle), index, nullptr, &realWidth, &realDecimals);
        fieldFormats[static_cast<std::size_t>(index)] = {made == FTInteger || made == FTDouble, realWidth, realDecimals,
                                                         dbf(dbfHandle)->panFieldOffset[index]};
    }
    return index;
}

bool ShapeLibWrapper::writeStringAttribute(int record, int field, const std::string& value)
{
    if (dbfHandle == nullptr) {
        return false;
    }
    FlagScope scope(&dbfFailed);
    // Columns known from addField are filled in the pending row; others go through shapelib, after
    // that row has been written.
    if (field >= 0 && static_cast<std::size_t>(field) < fieldFormats.size()) {
        return putText(record, field, value);
    }
    flushRow();
    // Plain ASCII is the same in the table's code page.
    if (Utils::isAscii(value)) {
        return DBFWriteStringAttribute(dbf(dbfHandle), record, field, value.c_str()) != 0;
    }
    return DBFWriteStringAttribute(dbf(dbfHandle), record, field, Utils::toAnsi(value).c_str()) != 0;
}

// Makes the given record the pending row, so that filling its fields one after another costs a
// single write. With 5 records stored, record 5 starts a new row, record 3 is loaded for change,
// and record 7 gives null because it would leave a gap. The pointer is good until another record
// is asked for.
char* ShapeLibWrapper::rowBuffer(int record)
{
    if (record == rowRecord_) {
        return row_.data();
    }
    flushRow();
    const DBFHandle handle = dbf(dbfHandle);
    const int count = DBFGetRecordCount(handle);
    const auto length = static_cast<std::size_t>(handle->nRecordLength);
    if (record < 0 || record > count) {
        return nullptr;
    }
    if (record == count) {
        // A new record starts blank, its deletion mark included.
        row_.assign(length, ' ');
    } else {
        const char* stored = DBFReadTuple(handle, record);
        if (stored == nullptr) {
            return nullptr;
        }
        // Copied because DBFReadTuple returns shapelib's own buffer, which later calls reuse.
        row_.assign(stored, length);
    }
    rowRecord_ = record;
    return row_.data();
}

// The row is marked as no longer pending before it is written, so a row that fails is not tried
// again. Nothing pending counts as success.
bool ShapeLibWrapper::flushRow() const
{
    if (rowRecord_ < 0 || dbfHandle == nullptr) {
        return true;
    }
    FlagScope scope(&dbfFailed);
    const int record = std::exchange(rowRecord_, -1);
    return DBFWriteTuple(dbf(dbfHandle), record, row_.data()) != 0;
}

namespace {

// The Windows-1252 bytes of UTF-8 text whose only characters past ASCII
// are U+00A0 to U+00FF (the degree sign of a DMS text), which keep their
// code; false for any other text, which Utils::toAnsi converts.
bool latin1ToAnsi(std::string_view utf8, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // The lead bytes C2 and C3 cover U+0080 to U+00FF. A lead byte at the very end has no
        // partner and is left to the general conversion.
        if ((c != 0xC2 && c != 0xC3) || i + 1 == utf8.size()) {
            return false;
        }
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        // The degree sign, C2 B0, gives (2 << 6) | 0x30 = 0xB0. Codes below 0xA0 are refused, as
        // Windows-1252 uses those bytes for other characters.
        const unsigned code = ((c & 0x1Fu) << 6) | (next & 0x3Fu);
        if ((next & 0xC0u) != 0x80u || code < 0xA0) {
            return false;
        }
        out += static_cast<char>(code);
        ++i;
    }
    return true;
}

}  // namespace

bool ShapeLibWrapper::putText(int record, int field, const std::string& value)
{
    char* row = rowBuffer(record);
    return row != nullptr && putTextField(row, field, value, ansi_);
}

// Fills one field of a row the caller owns. Besides the arguments it only reads fieldFormats, so
// threads with their own row and scratch can work side by side while no field is added. In a width
// of 4, "AB" is stored with two blanks after it, while "ABCDE" leaves "ABCD" and returns false.
bool ShapeLibWrapper::putTextField(char* row, int field, const std::string& value, std::string& scratch) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= fieldFormats.size()) {
        return false;
    }
    // shapelib takes the text up to its first NUL.
    std::string_view text(value.c_str());
    if (!Utils::isAscii(text)) {
        if (!latin1ToAnsi(text, scratch)) {
            scratch = Utils::toAnsi(text);
        }
        text = std::string_view(scratch.c_str());
    }
    const FieldFormat& format = fieldFormats[static_cast<std::size_t>(field)];
    const auto width = static_cast<std::size_t>(format.width);
    char* at = row + format.offset;
    if (text.size() > width) {
        std::memcpy(at, text.data(), width);
        return false;
    }
    std::memcpy(at, text.data(), text.size());
    std::memset(at + text.size(), ' ', width - text.size());
    return true;
}

int ShapeLibWrapper::recordLength() const
{
    return dbfHandle == nullptr ? 0 : dbf(dbfHandle)->nRecordLength;
}

// Writes rows that lie one after another, recordLength() bytes each. The pending row goes first,
// so that it is counted and cannot later overwrite one of these.
bool ShapeLibWrapper::writeRecords(int firstRecord, const char* records, int count)
{
    if (dbfHandle == nullptr) {
        return false;
    }
    FlagScope scope(&dbfFailed);
    flushRow();
    const auto length = static_cast<std::size_t>(recordLength());
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        // The write stands before the "&& ok", so the remaining rows are still written after one
        // has failed.
        ok = DBFWriteTuple(dbf(dbfHandle), firstRecord + i,
                           const_cast<char*>(records + static_cast<std::size_t>(i) * length)) != 0 && ok;
    }
    return ok;
}

// Writes the digits without a terminating NUL and returns their number, or -1 for a value that is
// not finite or does not fit. The finite test is needed because to_chars succeeds on infinity and
// NaN, giving words.
int ShapeLibWrapper::numberText(char (&buffer)[512], double value, int decimals)
{
    // The value has no digits past the field's decimals (an integer, or
    // rounded with roundTo), so rounding it half-up there as fixedChars
    // does gives the same digits as the exact text; fixedChars writes them
    // without the general conversion, or declines.
    int length = static_cast<int>(Utils::fixedChars(buffer, value, 0, decimals, false));
    if (length == 0) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        if (result.ec != std::errc() || !std::isfinite(value)) {
            return -1;
        }
        length = static_cast<int>(result.ptr - buffer);
    }
    return length;
}

// The characters a value takes, sign and point included: 123.4 at 2 decimals is "123.40", so 6. A
// value that numberText refuses counts as 0.
int ShapeLibWrapper::numberWidth(double value, int decimals)
{
    char buffer[512];
    return std::max(numberText(buffer, Utils::roundTo(value, decimals), decimals), 0);
}

bool ShapeLibWrapper::writeNumber(int record, int field, double value)
{
    char* row = rowBuffer(record);
    return row != nullptr && putNumberField(row, field, value, false);
}

// Rounds on request, then right-aligns the number: 12.5 in a width of 8 with 2 decimals becomes
// three blanks and "12.50". A number too long keeps its first characters and returns false, so
// 123456.78 in that field leaves "123456.7". Like putTextField it changes nothing but the given
// row.
bool ShapeLibWrapper::putNumberField(char* row, int field, double value, bool round) const
{
    if (field < 0 || static_cast<std::size_t>(field) >= fieldFormats.size()
        || !fieldFormats[static_cast<std::size_t>(field)].numeric) {
        return false;
    }
    const FieldFormat& format = fieldFormats[static_cast<std::size_t>(field)];
    if (round) {
        value = Utils::roundTo(value, format.decimals);
    }
    char buffer[512];
    int length = numberText(buffer, value, format.decimals);
    const int width = format.width;
    char* at = row + format.offset;
    if (length < 0) {
        // Not finite: shapelib's own "%*.*f", its width at most 398.
        length = std::snprintf(buffer, 400, "%*.*f", std::min(width, 398), format.decimals, value);
        // snprintf returns the length it wanted or a negative error; the clamp keeps the copy
        // within what the buffer received.
        length = std::clamp(length, 0, 399);
        std::memcpy(at, buffer, static_cast<std::size_t>(std::min(length, width)));
        return length <= width;
    }
    // Right-aligned in the field, or its first width characters.
    if (length < width) {
        std::memset(at, ' ', static_cast<std::size_t>(width - length));
        at += width - length;
    }
    std::memcpy(at, buffer, static_cast<std::size_t>(std::min(length, width)));
    return length <= width;
}

bool ShapeLibWrapper::writeIntegerAttribute(int record, int field, int value)
{
    if (dbfHandle == nullptr) {
        return false;
    }
    FlagScope scope(&dbfFailed);
    if (field >= 0 && static_cast<std::size_t>(field) < fieldFormats.size()
        && fieldFormats[static_cast<std::size_t>(field)].numeric) {
        // An int is exact as a double and has no decimals, so this path skips the rounding.
        return writeNumber(record, field, value);
    }
    flushRow();
    return DBFWriteIntegerAttribute(dbf(dbfHandle), record, field, value) != 0;
}

bool ShapeLibWrapper::writeDoubleAttribute(int record, int field, double value)
{
    if (dbfHandle == nullptr) {
        return false;
    }
    FlagScope scope(&dbfFailed);
    if (field >= 0 && static_cast<std::size_t>(field) < fieldFormats.size()
        && fieldFormats[static_cast<std::size_t>(field)].numeric) {
        char* row = rowBuffer(record);
        return row != nullptr && putNumberField(row, field, value, true);
    }
    flushRow();
    // Here the decimals come from the table itself, 0 for a field that does not exist, so the
    // value is rounded to its column as on the direct path.
    int decimals = 0;
    if (field >= 0 && field < getFieldCount()) {
        DBFGetFieldInfo(dbf(dbfHandle), field, nullptr, nullptr, &decimals);
    }
    return DBFWriteDoubleAttribute(dbf(dbfHandle), record, field, Utils::roundTo(value, decimals)) != 0;
}

// Asking for the record count also writes the pending row, so the reads that follow this check see
// values just put into it.
bool ShapeLibWrapper::hasAttribute(int record, int field) const
{
    return dbfHandle != nullptr && record >= 0 && record < getRecordCount() && field >= 0 && field < getFieldCount();
}

// Returns false and leaves value alone when the cell does not exist; a null from shapelib counts
// as an empty text and succeeds.
bool ShapeLibWrapper::readStringAttribute(int record, int field, std::string& value) const
{
    if (!hasAttribute(record, field)) {
        return false;
    }
    const char* text = DBFReadStringAttribute(dbf(dbfHandle), record, field);
    value = text == nullptr ? std::string() : Utils::fromAnsi(text);
    return true;
}

bool ShapeLibWrapper::readDoubleAttribute(int record, int field, double& value) const
{
    if (!hasAttribute(record, field)) {
        return false;
    }
    value = DBFReadDoubleAttribute(dbf(dbfHandle), record, field);
    return true;
}

}  // namespace App::Shapefiles
