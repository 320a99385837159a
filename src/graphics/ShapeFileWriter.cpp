/*
 * Writes a shapefile set, shapes, attribute table and projection, under a temporary path and puts
 * it in place as a whole when closed without errors. A caller may first pass its rows to the fit
 * methods, which record the widths they need; create() then lays out the table from those, and
 * shapes and rows follow. One set of field functions feeds both the fitter and the row writer, so
 * the two see values in the same order. Any error on record makes close() discard the set, and the
 * destructor closes a writer that is still open.
 */
#include "graphics/ShapeFileWriter.h"

#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"
#include "graphics/EsriProjectionFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

namespace App::Shapefiles {

namespace {

using W = ShapeLibWrapper;
using C = AttributeColumn;

// Columns stand in the order in which the field functions further down hand over their values;
// moving one means moving both. The tables are static, so the references kept by RowWriter and
// RowFitter stay valid. An unknown layout gets an empty table and thus no columns.
const std::vector<AttributeColumn>& layoutTable(int layout)
{
    static const std::vector<AttributeColumn> P1 = {
        {"Record", W::Text, 1, 0, C::Always},        {"LineName", W::Text, 12, 0, C::Always},
        {"VesselID", W::Integer, 2, 0, C::Always},   {"SourceID", W::Integer, 2, 0, C::Always},
        {"OtherID", W::Integer, 2, 0, C::Always},    {"SP", W::Double, 11, 3, C::Always},
        {"Latitude", W::Text, 17, 0, C::LatLong},    {"Longitude", W::Text, 18, 0, C::LatLong},
        {"Easting", W::Double, 11, 1, C::Always},    {"Northing", W::Double, 11, 1, C::Always},
        {"WaterDepth", W::Double, 6, 1, C::Always},  {"DayofYear", W::Integer, 3, 0, C::Always},
        {"Time", W::Text, 8, 0, C::Always}};
    static const std::vector<AttributeColumn> SPS = {
        {"Type", W::Text, 1, 0, C::Always},          {"LineName", W::Text, 16, 0, C::Always},
        {"ID", W::Double, 11, 2, C::Always},         {"Index", W::Integer, 2, 0, C::Always},
        {"Code", W::Text, 2, 0, C::Always},          {"StaticCorr", W::Integer, 4, 0, C::Always},
        {"PointDepth", W::Double, 5, 0, C::Always},  {"SeisDatum", W::Integer, 4, 0, C::Always},
        {"UpholeTime", W::Integer, 2, 0, C::Always}, {"WaterDepth", W::Double, 5, 1, C::Always},
        {"Easting", W::Double, 11, 1, C::Always},    {"Northing", W::Double, 11, 1, C::Always},
        {"SurfElev", W::Double, 5, 1, C::Always},    {"DayofYear", W::Integer, 3, 0, C::Always},
        {"Time", W::Text, 8, 0, C::Always}};
    static const std::vector<AttributeColumn> LEG = {
        {"Record", W::Text, 1, 0, C::Always},       {"LineName", W::Text, 12, 0, C::Always},
        {"Leg", W::Integer, 3, 0, C::Always},       {"FSP", W::Double, 11, 3, C::Always},
        {"SOL_Lat", W::Text, 17, 0, C::LatLong},    {"SOL_Lon", W::Text, 18, 0, C::LatLong},
        {"SOL_E", W::Double, 11, 1, C::Always},     {"SOL_N", W::Double, 11, 1, C::Always},
        {"LSP", W::Double, 11, 3, C::Always},       {"EOL_Lat", W::Text, 17, 0, C::LatLong},
        {"EOL_Lon", W::Text, 18, 0, C::LatLong},    {"EOL_E", W::Double, 11, 1, C::Always},
        {"EOL_N", W::Double, 11, 1, C::Always},     {"Grd_Dist", W::Double, 11, 1, C::Grid},
        {"Grd_Az", W::Double, 11, 1, C::Grid},      {"Grd_DeltAz", W::Double, 11, 1, C::Grid}};
    static const std::vector<AttributeColumn> POLYGON = {
        {"NumNodes", W::Integer, 6, 0, C::Always},  {"Units", W::Text, 20, 0, C::Always},
        {"Perimeter", W::Double, 16, 3, C::Always}, {"Area", W::Double, 16, 3, C::Always}};
    // A decimals value of -1 leaves the number of places to the caller: create() replaces it with
    // its decimals argument.
    static const std::vector<AttributeColumn> OBN = {
        {"LineNum", W::Double, 20, -1, C::Always},  {"NodeNum", W::Double, 20, -1, C::Always},
        {"Easting", W::Double, 11, 1, C::Always},   {"Northing", W::Double, 11, 1, C::Always},
        {"Latitude", W::Text, 17, 0, C::LatLong},   {"Longitude", W::Text, 18, 0, C::LatLong}};
    static const std::vector<AttributeColumn> NONE;
    switch (layout) {
    case ShapeFileWriter::P1Point: return P1;
    case ShapeFileWriter::SpsPoint: return SPS;
    case ShapeFileWriter::PolylineLeg: return LEG;
    case ShapeFileWriter::PolygonLayout: return POLYGON;
    case ShapeFileWriter::OBNNode: return OBN;
    default: return NONE;
    }
}

// Used both to build the table and to write rows, so the two agree on which columns exist. If they
// differed, values would land in the wrong fields.
bool present(const AttributeColumn& column, bool withLatLong, bool withGridValues)
{
    return column.condition == C::Always || (column.condition == C::LatLong && withLatLong)
        || (column.condition == C::Grid && withGridValues);
}

}  // namespace

// Walks the layout's columns: a value for an absent column is skipped, every
// other goes to the next field of the record. With memos, a field whose
// value is the one put there last keeps its bytes.
class ShapeFileWriter::RowWriter {
public:
    // The record buffer must hold at least recordLength() characters. Writer, scratch and memos
    // are kept by reference or pointer and have to outlive this object.
    RowWriter(const ShapeFileWriter& writer, char* record, std::string& scratch,
              std::vector<FieldMemo>* memos = nullptr)
        : wrapper_(*writer.wrapper), record_(record), scratch_(scratch), memos_(memos),
          columns_(layoutTable(writer.attributeLayout)), latLong_(writer.withLatLong), grid_(writer.withGridValues),
          ok_(writer.tableCreated)
    {}

    void text(const std::string& value)
    {
        // The column moves on even if it is absent, while the field number grows just for present
        // ones. In the P1 layout without latitude and longitude, SP is column 5 and field 5, but
        // Easting is column 8 and field 6.
        if (!next())
            return;
        const int field = field_++;
        FieldMemo* memo = memoOf(field);
        // On a match the record already holds the right bytes, so formatting is skipped. The
        // remembered outcome still counts: a value that failed the first time makes this row fail
        // too.
        if (memo && memo->known && memo->text == value) {
            ok_ = memo->ok && ok_;
            return;
        }
        const bool put = wrapper_.putTextField(record_, field, value, scratch_);
        if (memo)
            *memo = {true, put, value, 0};
        // The put has been done before ok_ is looked at, so one bad value does not stop the
        // remaining fields from being written.
        ok_ = put && ok_;
    }
    // An int fits exactly in a double, so both number kinds share one path and differ just in the
    // rounding flag.
    void integer(int value) { putNumber(value, false); }
    void number(double value) { putNumber(value, true); }
    bool ok() const { return ok_; }

private:
    // True when the current layout column is present; moves past it.
    bool next()
    {
        if (column_ >= columns_.size()) return false;
        return present(columns_[column_++], latLong_, grid_);
    }
    // Null when the writer works without memos. The pointer may dangle once the list grows for a
    // later field, so it is to be used before the next call.
    FieldMemo* memoOf(int field)
    {
        if (!memos_)
            return nullptr;
        if (memos_->size() <= static_cast<std::size_t>(field))
            memos_->resize(static_cast<std::size_t>(field) + 1);
        return &(*memos_)[static_cast<std::size_t>(field)];
    }
    void putNumber(double value, bool round)
    {
        if (!next())
            return;
        const int field = field_++;
        // Compared as bits rather than as numbers: a NaN then matches its own repeat, which ==
        // would deny, and 0.0 stays distinct from -0.0.
        const auto bits = std::bit_cast<std::uint64_t>(value);
        FieldMemo* memo = memoOf(field);
        if (memo && memo->known && memo->number == bits) {
            ok_ = memo->ok && ok_;
            return;
        }
        const bool put = wrapper_.putNumberField(record_, field, value, round);
        if (memo) {
            // The text part is left alone. A field has one kind throughout a layout, so a memo
            // serves either text or numbers.
            memo->known = true;
            memo->ok = put;
            memo->number = bits;
        }
        ok_ = put && ok_;
    }

    const ShapeLibWrapper& wrapper_;
    char* record_;
    std::string& scratch_;
    std::vector<FieldMemo>* memos_;
    const std::vector<AttributeColumn>& columns_;
    bool latLong_;
    bool grid_;
    std::size_t column_ = 0;
    int field_ = 0;
    bool ok_;  // no row without a table
};

// Walks the layout's columns, present or not, handing each value to the
// writer's fit of its column.
class ShapeFileWriter::RowFitter {
public:
    // Takes the layout as an argument because fitting comes before create(), when the writer's own
    // attributeLayout is not yet set.
    RowFitter(ShapeFileWriter& writer, int layout) : writer_(writer), columns_(layoutTable(layout)) {}

    void text(const std::string& value)
    {
        if (const char* column = next()) writer_.fitText(column, value);
    }
    void integer(int value)
    {
        if (const char* column = next()) writer_.fitNumber(column, value);
    }
    void number(double value)
    {
        if (const char* column = next()) writer_.fitNumber(column, value);
    }

private:
    // Null past the last column, so surplus values are ignored. Columns the table will lack are
    // measured too, which does no harm: fittedWidth() is asked about the created columns alone.
    const char* next() { return column_ < columns_.size() ? columns_[column_++].name : nullptr; }

    ShapeFileWriter& writer_;
    const std::vector<AttributeColumn>& columns_;
    std::size_t column_ = 0;
};

namespace {

// The values of each record type in the order of its layout's columns, for
// the row writer and the row fitter alike.
template <class Fields>
void p1PointFields(Fields& w, const DBRecordP1Point& r)
{
    // The nth call belongs to the nth column of the P1 table, 13 of each. A call is needed even
    // for a value whose column may be absent, since the writer counts columns by calls.
    w.text(r.Record);
    w.text(r.LineName);
    w.integer(r.VesselID);
    w.integer(r.SourceID);
    w.integer(r.OtherID);
    w.number(r.SP);
    w.text(r.Latitude);
    w.text(r.Longitude);
    w.number(r.Easting);
    w.number(r.Northing);
    w.number(r.WaterDepth);
    w.integer(r.DayofYear);
    w.text(r.Time);
}

template <class Fields>
void polylineLegFields(Fields& w, const DBRecordPolylineLeg& r)
{
    // Sixteen calls for the sixteen columns of the leg table. Dropping the grid values when they
    // are not wanted is left to the row writer.
    w.text(r.Record);
    w.text(r.LineName);
    w.integer(r.Leg);
    w.number(r.FSP);
    w.text(r.SOL_Lat);
    w.text(r.SOL_Lon);
    w.number(r.SOL_E);
    w.number(r.SOL_N);
    w.number(r.LSP);
    w.text(r.EOL_Lat);
    w.text(r.EOL_Lon);
    w.number(r.EOL_E);
    w.number(r.EOL_N);
    w.number(r.Grd_Dist);
    w.number(r.Grd_Az);
    w.number(r.Grd_DeltAz);
}

template <class Fields>
void polygonFields(Fields& w, const DBRecordPolygon& r)
{
    w.integer(r.NumNodes);
    w.text(r.Units);
    w.number(r.Perimeter);
    w.number(r.Area);
}

template <class Fields>
void obnNodeFields(Fields& w, const DBRecordOBNNode& r)
{
    // LineNum and NodeNum are passed as numbers, and their columns take the caller's decimals, so
    // fractional values can be kept.
    w.number(r.LineNum);
    w.number(r.NodeNum);
    w.number(r.Easting);
    w.number(r.Northing);
    w.text(r.Latitude);
    w.text(r.Longitude);
}

}  // namespace

// The wrapper works on the temporary path, so staged_ has to exist before it; path_ holds the
// final name for messages. A failed creation is recorded as an error, which blocks the shape
// writes and makes close() discard the set.
ShapeFileWriter::ShapeFileWriter(const std::string& path, int kind, int dimension)
    : staged_(std::make_unique<Utils::AtomicOutputFile>(path)),
      wrapper(std::make_unique<ShapeLibWrapper>(staged_->tempPath())), path_(path),
      exceptionsAtStart_(std::uncaught_exceptions()), geometryKind(kind)
{
    shapefileCreated = wrapper->createShapefile(kind, dimension);
    if (!shapefileCreated) {
        addError("Unable to open shapefile " + path);
    }
}

// The count of exceptions in flight is compared with the one at construction, not with 0. A writer
// made while another exception is already unwinding (1 then, 1 now) still closes normally; one cut
// off by a new exception (0 then, 1 now) drops its half-written set.
ShapeFileWriter::~ShapeFileWriter()
{
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        wrapper.reset();
        staged_->discard();
    } else {
        close();
    }
}

// Afterwards the wrapper is null, so the destructor's close() returns early and commits nothing.
// Shapes and rows can no longer be written.
void ShapeFileWriter::discard()
{
    if (wrapper) {
        wrapper->closeShapefile();
        wrapper->closeDBF();
        wrapper.reset();
    }
    staged_->discard();
}

bool ShapeFileWriter::close()
{
    // A repeated call does no work and reports whether errors are on record.
    if (!wrapper) {
        return !hasErrors();
    }
    // Without a create() call the set still gets a table, one to which no fields have been added.
    if (!tableCreated) {
        wrapper->createDBF();
    }
    // shapelib writes its headers while closing, so the failure flags are read after both closes;
    // asking earlier would miss a failure of those last writes.
    wrapper->closeShapefile();
    wrapper->closeDBF();
    bool ok = true;
    if (shapefileCreated && wrapper->shapefileWriteFailed()) {
        addError("Unable to write shapefile: " + path_);
        ok = false;
    }
    if (wrapper->tableWriteFailed()) {
        addError("Unable to write shapefile: " + Utils::changeExtension(path_, "dbf"));
        ok = false;
    }
    // The wrapper is released before the staged files are moved or removed.
    wrapper.reset();
    // Only a whole set takes the old one's place.
    if (!ok || hasErrors()) {
        staged_->discard();
        return false;
    }
    if (!staged_->commit()) {
        addError("Unable to write shapefile: " + path_ + " (" + staged_->errorText() + ")");
        return false;
    }
    return true;
}

// create() builds the table from this same list, so a caller can learn the columns and their order
// without creating a table.
std::vector<AttributeColumn> ShapeFileWriter::layoutColumns(int layout, bool latLong, bool grid)
{
    std::vector<AttributeColumn> columns;
    for (const AttributeColumn& column : layoutTable(layout)) {
        if (present(column, latLong, grid)) {
            columns.push_back(column);
        }
    }
    return columns;
}

// Finds the entry by name or adds one. The reference points into fits_ and holds until the next
// new column is added.
ShapeFileWriter::ColumnFit& ShapeFileWriter::fitOf(const std::string& column)
{
    for (ColumnFit& fit : fits_)
        if (fit.column == column)
            return fit;
    fits_.push_back({column});
    return fits_.back();
}

void ShapeFileWriter::fitNumber(const std::string& column, double value)
{
    ColumnFit& fit = fitOf(column);
    // The first value sets both ends. Starting from 0 instead would pull 0 into the range of a
    // column that holds, say, just -5 and -3.
    if (!fit.hasNumber) {
        fit.hasNumber = true;
        fit.lowest = fit.highest = value;
        return;
    }
    fit.lowest = std::min(fit.lowest, value);
    fit.highest = std::max(fit.highest, value);
}

void ShapeFileWriter::fitText(const std::string& column, const std::string& value)
{
    ColumnFit& fit = fitOf(column);
    // Measured after conversion to the ANSI form, whose length can differ from that of the text as
    // given.
    fit.textLength = std::max(fit.textLength, Utils::toAnsi(value).size());
}

// To be called for each row that will be written, and before create(): widths are fixed there, and
// later calls change nothing in the table.
void ShapeFileWriter::fitPolylineLegRecord(const DBRecordPolylineLeg& record)
{
    RowFitter fitter(*this, PolylineLeg);
    polylineLegFields(fitter, record);
}

void ShapeFileWriter::fitPolygonRecord(const DBRecordPolygon& record)
{
    RowFitter fitter(*this, PolygonLayout);
    polygonFields(fitter, record);
}

// Widens a column to what the measured values need but does not go below the layout's width. A
// text column of 12 stays 12 if the longest value has 7 characters, becomes 30 for one of 30 and
// stops at 254 for one of 300.
int ShapeFileWriter::fittedWidth(const AttributeColumn& column, int decimals) const
{
    // A dBASE field holds at most 255 characters.
    constexpr int WIDEST = 255;
    int width = column.width;
    for (const ColumnFit& fit : fits_) {
        if (fit.column != column.name)
            continue;
        if (column.kind == ShapeLibWrapper::Text) {
            width = std::max(width, static_cast<int>(std::min<std::size_t>(fit.textLength, WIDEST - 1)));
        } else if (fit.hasNumber) {
            const int places = column.kind == ShapeLibWrapper::Integer ? 0 : decimals;
            // Both ends are measured because the smallest value can be the longest: -1000 takes
            // more characters than 999.
            width = std::max({width, ShapeLibWrapper::numberWidth(fit.lowest, places),
                              ShapeLibWrapper::numberWidth(fit.highest, places)});
        }
    }
    return std::min(width, WIDEST);
}

bool ShapeFileWriter::create(int layout, bool latLong, bool grid, int decimals)
{
    // Kept for the row writer, which has to skip the same columns that are left out of the table
    // here.
    attributeLayout = layout;
    withLatLong = latLong;
    withGridValues = grid;
    numberDecimals = decimals;
    if (!wrapper->createDBF()) {
        addError("Unable to write shapefile: " + Utils::changeExtension(path_, "dbf"));
        return false;
    }
    bool ok = true;
    for (const AttributeColumn& column : layoutColumns(layout, latLong, grid)) {
        // With decimals 2, an OBN LineNum (-1 in the layout) gets 2 places while Easting keeps its
        // own 1.
        const int places = column.decimals < 0 ? numberDecimals : column.decimals;
        // addField() stands first in the condition, so the remaining columns are still added after
        // one is refused.
        ok = wrapper->addField(column.kind, column.name, fittedWidth(column, places), places) >= 0 && ok;
    }
    // Set even if a field was refused, since the table itself exists and close() must not create
    // another; the return value tells the caller.
    tableCreated = true;
    return ok;
}

// Takes over the shape and destroys it whether or not it was written, so callers must not touch it
// again.
bool ShapeFileWriter::finishShape(ShapeObject* shape)
{
    const int index = wrapper->writeShape(shape);
    ShapeLibWrapper::destroyShape(shape);
    if (index < 0) {
        addError("Unable to write shapefile: " + path_);
        return false;
    }
    return true;
}

// Points are appended through the wrapper's one object: the index is the
// caller's count, the same as the file's.
bool ShapeFileWriter::writePointShape(int /*shapeIndex*/, const shPoint_struct& point)
{
    // The first error on record blocks further shapes, so a full disk gives one message instead of
    // one per shape. A shape of another kind than the file's is refused without an error.
    if (hasErrors() || geometryKind != ShapeLibWrapper::Point) {
        return false;
    }
    if (wrapper->writePoint(point) < 0) {
        addError("Unable to write shapefile: " + path_);
        return false;
    }
    return true;
}

bool ShapeFileWriter::writePolylineShape(int shapeIndex, const shPolyline_struct& polyline)
{
    if (hasErrors() || geometryKind != ShapeLibWrapper::Arc) {
        return false;
    }
    return finishShape(wrapper->createPolylineObject(shapeIndex, polyline));
}

bool ShapeFileWriter::writePolygonShape(int shapeIndex, const shPolygon_struct& polygon)
{
    if (hasErrors() || geometryKind != ShapeLibWrapper::Polygon) {
        return false;
    }
    return finishShape(wrapper->createPolygonObject(shapeIndex, polygon));
}

// The vertices come through the callback, so a caller with its own storage need not build a
// shPolygon_struct first.
bool ShapeFileWriter::writePolygonShape(int shapeIndex, int n, const std::function<void(int, double&, double&)>& vertex)
{
    if (hasErrors() || geometryKind != ShapeLibWrapper::Polygon) {
        return false;
    }
    return finishShape(wrapper->createPolygonObject(shapeIndex, n, vertex));
}

template <class Fill>
bool ShapeFileWriter::writeRecord(int row, const Fill& fill)
{
    if (!tableCreated) {
        return false;
    }
    // Starts as spaces, the padding of dBASE records, so no bytes of the previous row remain in
    // the reused buffer.
    record_.assign(static_cast<std::size_t>(wrapper->recordLength()), ' ');
    RowWriter w(*this, record_.data(), scratch_);
    fill(w);
    // The row is written even if one of its values could not be put; the result is then false. No
    // error is added here, so the caller has to act on it.
    return wrapper->writeRecords(row, record_.data(), 1) && w.ok();
}

bool ShapeFileWriter::writeP1PointRecord(int row, const DBRecordP1Point& record)
{
    // The table must have been created with the P1Point layout: the row writer walks the created
    // layout and would put these values under the columns of any other. The same holds for the
    // other record types.
    return writeRecord(row, [&record](RowWriter& w) { p1PointFields(w, record); });
}

bool ShapeFileWriter::writePolylineLegRecord(int row, const DBRecordPolylineLeg& record)
{
    return writeRecord(row, [&record](RowWriter& w) { polylineLegFields(w, record); });
}

bool ShapeFileWriter::writePolygonRecord(int row, const DBRecordPolygon& record)
{
    return writeRecord(row, [&record](RowWriter& w) { polygonFields(w, record); });
}

bool ShapeFileWriter::writeOBNNodeRecord(int row, const DBRecordOBNNode& record)
{
    return writeRecord(row, [&record](RowWriter& w) { obnNodeFields(w, record); });
}

int ShapeFileWriter::recordLength() const
{
    return tableCreated ? wrapper->recordLength() : 0;
}

// Takes its record size from the writer now, so it has to be made after create(); before that the
// length is 0. The writer must outlive it.
ShapeFileWriter::P1PointRecordMaker::P1PointRecordMaker(const ShapeFileWriter& writer)
    : writer_(writer), last_(static_cast<std::size_t>(writer.recordLength()), ' ')
{
}

// Starts from a copy of the previous row and rewrites just the fields whose values changed; with
// the same LineName in two rows, the second keeps those bytes. On the first call the memos are
// empty, so every present field is written. The target needs recordLength() characters.
bool ShapeFileWriter::P1PointRecordMaker::make(char* record, const DBRecordP1Point& row)
{
    std::memcpy(record, last_.data(), last_.size());
    RowWriter w(writer_, record, scratch_, &memos_);
    p1PointFields(w, row);
    // The memos now describe this row, so last_ has to hold its bytes. Without the copy, a later
    // match would keep bytes from an older row.
    std::memcpy(last_.data(), record, last_.size());
    return w.ok();
}

// Takes finished records, such as those of P1PointRecordMaker, laid end to end at recordLength()
// characters each.
bool ShapeFileWriter::writeRecords(int firstRow, const char* records, int count)
{
    return tableCreated && wrapper->writeRecords(firstRow, records, count);
}

bool ShapeFileWriter::writePrj(const Domain::ProjectionSummary& summary)
{
    // Has to come before close(), which releases the wrapper.
    if (!wrapper || !shapefileCreated) {
        return false;
    }
    // Written beside the temporary files rather than the final ones, while the message names the
    // final file. A failure counts as an error, so close() then discards the shapes and the table
    // too.
    if (!writeEsriWkt(staged_->tempPath(), summary)) {
        addError("Unable to write shapefile: " + Utils::changeExtension(path_, "prj"));
        return false;
    }
    return true;
}

}  // namespace App::Shapefiles
