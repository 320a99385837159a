#pragma once

// The one place that talks to shapelib. One object stands for one shapefile:
// the ".shp" with its ".shx" index and the ".dbf" attribute table.
//
// Files go through shapelib's hook forms with hooks that keep their own
// position and buffer reads and writes, so shapelib's seek before every
// shape and record costs nothing. A write that fails on disk shows only when
// the buffer is flushed; writeFailed() tells whether any did.
//
// Numbers go into numeric fields formatted here as shapelib would format
// them (its printf is most of the time of a large table). The fields of a
// row made by addField gather in one record buffer, which goes to shapelib
// whole (DBFWriteTuple) when another row is written, the table is read or
// closed: the bytes are those of shapelib's own field writes.
//
// Paths and texts are UTF-8; the attribute table holds Windows-1252 text
// (code-page mark LDID 87, and a ".cpg" saying "1252" beside it).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct tagSHPObject;

namespace App::Shapefiles {

struct shPoint_struct {
    double x = 0.0;  // easting or longitude
    double y = 0.0;  // northing or latitude
    double z = 0.0;
    double m = 0.0;  // measure
};

struct shPolyline_struct {
    std::vector<int> partStarts;  // index in points of each part's first vertex
    std::vector<shPoint_struct> points;
};

struct shPolygon_struct {
    std::vector<int> partStarts;  // one part per ring
    std::vector<shPoint_struct> points;
};

struct shMultipoint_struct {
    std::vector<int> partStarts;  // stays empty
    std::vector<shPoint_struct> points;
};

using ShapeObject = tagSHPObject;

class ShapeLibWrapper {
public:
    enum GeometryKind { None = 0, Point = 1, Arc = 2, Polygon = 3, Multipoint = 4 };
    enum FieldKind { Text = 0, Integer = 1, Double = 2 };

    explicit ShapeLibWrapper(std::string fileName);
    ~ShapeLibWrapper();
    ShapeLibWrapper(const ShapeLibWrapper&) = delete;
    ShapeLibWrapper& operator=(const ShapeLibWrapper&) = delete;

    // The shapelib shape type of a geometry kind (1-4) and dimension (0
    // plain, 1 measured, 2 or 3 with Z); 0 for any other pair.
    static int shapeTypeCode(int geometryKind, int dimension);
    // The geometry kind of a shapelib shape type; 0 for null and multipatch.
    static int geometryKindOf(int shapeType);

    bool openShapefile();
    bool createShapefile(int geometryKind, int dimension);
    void closeShapefile();
    int getGeometryKind() const { return geometryKind; }
    int getShapeType() const { return shapeType; }
    int getEntityCount() const { return entityCount; }
    // Of an open shapefile: where its index (.shx) says its last shape ends,
    // and the length its shapes file (.shp) gives itself, in bytes. They
    // differ when the two are not of one set (a set replaced part by part
    // and stopped between the parts).
    std::uint64_t indexedEnd() const;
    std::uint64_t shapesFileLength() const;
    // The length of a record's content as the index gives it, in bytes.
    std::uint64_t indexedSize(int index) const;
    bool hasMeasure() const;

    ShapeObject* readShape(int index);
    static shPoint_struct getVertex(const ShapeObject* shape, int vertex);
    ShapeObject* createPointObject(int shapeId, const shPoint_struct& point);
    ShapeObject* createPolylineObject(int shapeId, const shPolyline_struct& polyline);
    ShapeObject* createPolygonObject(int shapeId, const shPolygon_struct& polygon);
    // A polygon of n vertices (Z and M 0) that vertex(k, x, y) gives, filled
    // in the object itself: a ring of millions of vertices is not copied.
    ShapeObject* createPolygonObject(int shapeId, int n, const std::function<void(int, double&, double&)>& vertex);
    // Appends the shape; its index in the file, -1 on failure.
    int writeShape(ShapeObject* shape);
    // Appends a one-vertex shape of the file's type, as writeShape of
    // createPointObject would, through one object kept for the purpose.
    int writePoint(const shPoint_struct& point);
    static void destroyShape(ShapeObject* shape);

    bool openDBF();
    // Creates the table (LDID 87) and its ".cpg" holding "1252".
    bool createDBF();
    void closeDBF();
    int getFieldCount() const;
    int getRecordCount() const;
    void getFieldNames(std::vector<std::string>& names) const;
    // The new field's index, -1 without a table or on failure.
    int addField(int fieldKind, const std::string& name, int width, int decimals);
    bool writeStringAttribute(int record, int field, const std::string& value);
    bool writeIntegerAttribute(int record, int field, int value);
    // The value rounded half up to the field's decimals first.
    bool writeDoubleAttribute(int record, int field, double value);
    // The characters a numeric field needs for the value at its decimals,
    // as writeDoubleAttribute writes it; 0 for a value it cannot format.
    static int numberWidth(double value, int decimals);
    // Records made apart from the table: recordLength() bytes each (its
    // deletion mark included; 0 without a table), starting blank, whose
    // fields made by addField are filled as the write calls above fill
    // them (a number rounded first as writeDoubleAttribute rounds it), with
    // the same results. They only read the table's layout, so records can
    // be made on several threads while the table is written.
    int recordLength() const;
    bool putTextField(char* record, int field, const std::string& value, std::string& scratch) const;
    bool putNumberField(char* record, int field, double value, bool round) const;
    // Such records as rows firstRecord on, in order.
    bool writeRecords(int firstRecord, const char* records, int count);
    // False without a table and for a record or field the table does not
    // hold (a ".dbf" with fewer records than the ".shp" has shapes).
    bool readStringAttribute(int record, int field, std::string& value) const;
    bool readDoubleAttribute(int record, int field, double& value) const;
    bool hasAttribute(int record, int field) const;

    // What shapelib said about the last failed open or shape read; empty
    // when it said nothing.
    const std::string& lastError() const { return lastError_; }

    // True when a write to the ".shp" or ".shx" (the ".dbf" or ".cpg")
    // failed, also on closing.
    bool shapefileWriteFailed() const { return shpFailed; }
    bool tableWriteFailed() const { return dbfFailed; }
    const std::string& path() const { return fileName; }

private:
    std::string tablePath() const;
    ShapeObject* createLineObject(int shapeId, const std::vector<shPoint_struct>& points, bool withPart);
    // A number into a numeric field made by addField, formatted as
    // shapelib's "%*.*f" would; false when it is wider than the field (the
    // first width characters are kept, as shapelib does).
    bool writeNumber(int record, int field, double value);
    // The fixed text of a value with that many decimals; its length, -1
    // when it has none (not finite, or too long).
    static int numberText(char (&buffer)[512], double value, int decimals);
    // The record buffer holding the row (a new row blank, an old one as
    // the table holds it), after handing over the one it held; null for a
    // row the table cannot take.
    char* rowBuffer(int record);
    // Hands the buffered row to shapelib; false when it did not take it.
    bool flushRow() const;
    // A text field of the buffered row, as DBFWriteStringAttribute writes
    // it: blank-padded, or cut to the width with false.
    bool putText(int record, int field, const std::string& value);

    std::string fileName;
    void* shpHandle = nullptr;  // SHPHandle
    void* dbfHandle = nullptr;  // DBFHandle
    int geometryKind = 0;
    int shapeType = 0;
    int entityCount = 0;
    struct FieldFormat {
        bool numeric = false;
        int width = 0;
        int decimals = 0;
        int offset = 0;  // in the record
    };
    std::vector<FieldFormat> fieldFormats;  // of the fields made by addField
    std::string ansi_;  // a text field's Windows-1252 bytes
    mutable std::string row_;  // the buffered record
    mutable int rowRecord_ = -1;  // its row, -1 for none
    bool shpFailed = false;
    mutable bool dbfFailed = false;
    std::string lastError_;
    std::vector<double> work_;  // X, Y, Z, M arrays for created objects
    ShapeObject* point_ = nullptr;  // the object writePoint fills
};

}  // namespace App::Shapefiles
