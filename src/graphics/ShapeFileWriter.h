#pragma once

// One output shapefile: points, polylines or polygons with an attribute table
// of one of five fixed layouts, and the ".prj" of its CRS.
//
// Use: construct, check hasErrors(), create the table, write shape i and row
// i in step, writePrj, destroy (the files are complete only then; a failed
// write on closing adds "Unable to write shapefile: " + path).
//
// The set (".shp", ".shx", ".dbf", ".cpg", ".prj") is written under
// temporary names beside the path and renamed over the old set together
// when it is closed without an error (Utils::AtomicOutputFile); a set with
// an error, or one destroyed by an exception, leaves the old set as it was.
// Links at the names are replaced, never written through.

#include "epsg/model/SharedDomainTypes.h"
#include "foundation/AtomicOutputFile.h"
#include "foundation/ModuleErrorHandler.h"
#include "graphics/ShapeLibWrapper.h"

#include <cstdint>
#include <memory>
#include <functional>
#include <string>

namespace App::Shapefiles {

struct DBRecordP1Point {
    std::string Record;
    std::string LineName;
    int VesselID = 0;
    int SourceID = 0;
    int OtherID = 0;
    double SP = 0.0;
    std::string Latitude;
    std::string Longitude;
    double Easting = 0.0;
    double Northing = 0.0;
    double WaterDepth = 0.0;
    int DayofYear = 0;
    std::string Time;
};

struct DBRecordPolylineLeg {
    std::string Record;
    std::string LineName;
    int Leg = 0;
    double FSP = 0.0;
    std::string SOL_Lat;
    std::string SOL_Lon;
    double SOL_E = 0.0;
    double SOL_N = 0.0;
    double LSP = 0.0;
    std::string EOL_Lat;
    std::string EOL_Lon;
    double EOL_E = 0.0;
    double EOL_N = 0.0;
    double Grd_Dist = 0.0;
    double Grd_Az = 0.0;
    double Grd_DeltAz = 0.0;
};

struct DBRecordPolygon {
    int NumNodes = 0;
    std::string Units;
    double Perimeter = 0.0;
    double Area = 0.0;
};

struct DBRecordOBNNode {
    double LineNum = 0.0;
    double NodeNum = 0.0;
    double Easting = 0.0;
    double Northing = 0.0;
    std::string Latitude;
    std::string Longitude;
};

// One column of an attribute layout.
struct AttributeColumn {
    const char* name;
    int kind;  // ShapeLibWrapper::FieldKind
    int width;
    int decimals;  // -1: the writer's number decimals
    enum Condition { Always, LatLong, Grid } condition;
};

class ShapeFileWriter : public ModuleErrorHandler {
public:
    enum Layout { P1Point = 1, SpsPoint = 2, PolylineLeg = 3, PolygonLayout = 4, OBNNode = 5 };

    // Creates the ".shp" and ".shx" for a geometry kind (1 point, 2 arc, 3
    // polygon) and dimension (0 plain, 1 measured, 2 or 3 with Z); adds
    // "Unable to open shapefile " + path when that fails.
    ShapeFileWriter(const std::string& path, int geometryKind, int dimension);
    ~ShapeFileWriter();
    ShapeFileWriter(const ShapeFileWriter&) = delete;
    ShapeFileWriter& operator=(const ShapeFileWriter&) = delete;

    // Before create: values that a column will hold. create makes a column
    // wider than its layout says where one of them needs it (a number at
    // the column's decimals, a text in Windows-1252), so that the table
    // holds every value it is given; without such values every column keeps
    // its layout width. For numbers the smallest and the largest value
    // suffice.
    void fitNumber(const std::string& column, double value);
    void fitText(const std::string& column, const std::string& value);
    // Every value of a row, as its write below would store it.
    void fitPolylineLegRecord(const DBRecordPolylineLeg& record);
    void fitPolygonRecord(const DBRecordPolygon& record);

    // Creates the attribute table with the layout's columns, widened where
    // the fitted values need it.
    bool create(int layout, bool withLatLong, bool withGridValues, int decimals);

    bool writePointShape(int shapeIndex, const shPoint_struct& point);
    bool writePolylineShape(int shapeIndex, const shPolyline_struct& polyline);
    bool writePolygonShape(int shapeIndex, const shPolygon_struct& polygon);
    // One ring of n vertices that vertex(k, x, y) gives, Z and M 0, without
    // a copy of the caller's.
    bool writePolygonShape(int shapeIndex, int n, const std::function<void(int, double&, double&)>& vertex);

    bool writeP1PointRecord(int row, const DBRecordP1Point& record);
    bool writePolylineLegRecord(int row, const DBRecordPolylineLeg& record);
    bool writePolygonRecord(int row, const DBRecordPolygon& record);
    bool writeOBNNodeRecord(int row, const DBRecordOBNNode& record);

    // The value last put into a field and what putting it gave.
    struct FieldMemo {
        bool known = false;
        bool ok = false;
        std::string text;
        std::uint64_t number = 0;  // the bits of the double
    };
    // Makes P1 point rows apart from writing them, the bytes
    // writeP1PointRecord writes, recordLength() bytes each (0 before
    // create); each from the one it made before: a field whose value is the
    // previous row's keeps its bytes. Making only reads the table's layout,
    // so makers on several threads can make blocks of rows while the
    // shapes and other rows are written; writeRecords writes them as rows
    // firstRow on.
    class P1PointRecordMaker {
    public:
        explicit P1PointRecordMaker(const ShapeFileWriter& writer);
        bool make(char* record, const DBRecordP1Point& row);

    private:
        const ShapeFileWriter& writer_;
        std::string last_;
        std::vector<FieldMemo> memos_;
        std::string scratch_;
    };
    int recordLength() const;
    bool writeRecords(int firstRow, const char* records, int count);

    // Completes and closes the files and puts the set in place; false, with
    // "Unable to write shapefile: " + path added for each file that failed,
    // and nothing put in place. The destructor closes when this was not
    // called, unless an exception is unwinding.
    bool close();
    // Closes the files and removes them; the old set stays.
    void discard();

    // The ".prj" beside the shapefile; nothing, false, when the shapefile
    // itself could not be created.
    bool writePrj(const Domain::ProjectionSummary& summary);

    // The columns of a layout with the given options, in order, at their
    // layout widths.
    static std::vector<AttributeColumn> layoutColumns(int layout, bool withLatLong, bool withGridValues);

private:
    // Writes the row's values in the order of the layout's present columns.
    class RowWriter;
    // Fits the row's values to the layout's columns.
    class RowFitter;
    // The values fitted to one column.
    struct ColumnFit {
        std::string column;
        bool hasNumber = false;
        double lowest = 0.0;
        double highest = 0.0;
        std::size_t textLength = 0;
    };
    ColumnFit& fitOf(const std::string& column);
    // The column's layout width, or more where its fitted values need it.
    int fittedWidth(const AttributeColumn& column, int decimals) const;
    bool finishShape(ShapeObject* shape);
    // One row made by fill(RowWriter&) in record_, then written.
    template <class Fill>
    bool writeRecord(int row, const Fill& fill);

    // The set's temporary files; made before the wrapper, which writes them.
    std::unique_ptr<Utils::AtomicOutputFile> staged_;
    std::unique_ptr<ShapeLibWrapper> wrapper;
    std::string path_;
    int exceptionsAtStart_ = 0;
    int geometryKind = 0;
    int attributeLayout = 0;
    bool withLatLong = false;
    bool withGridValues = false;
    int numberDecimals = 0;
    bool tableCreated = false;
    bool shapefileCreated = false;
    std::vector<ColumnFit> fits_;
    std::string record_;   // the row writeRecord makes
    std::string scratch_;  // its texts in Windows-1252
};

}  // namespace App::Shapefiles
