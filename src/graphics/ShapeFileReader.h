#pragma once

// One shapefile read as background graphics: every shape into the list of
// its geometry kind, the CRS from the ".prj" beside it (read on
// construction; problems are warnings) and, on request, the attribute table.
//
// Each shape keeps its record number: polylines and multipoints are stored
// at their record's index (a null record leaves an empty entry), points and
// kept polygons carry their record in pointRecords and polygonRecords.

#include "epsg/model/SharedDomainTypes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/ModuleErrorHandler.h"
#include "graphics/ShapeLibWrapper.h"

#include <memory>
#include <string>
#include <vector>

namespace App::Shapefiles {

class ShapeFileReader : public ModuleErrorHandler {
public:
    // Polygons wholly outside a valid clip extent (in file coordinates) are
    // skipped; an all-zero extent keeps everything.
    ShapeFileReader(const std::string& path, const MapExtent& clipExtent);
    ~ShapeFileReader();
    ShapeFileReader(const ShapeFileReader&) = delete;
    ShapeFileReader& operator=(const ShapeFileReader&) = delete;

    // Reads every shape; false, with an error naming the file and why, when
    // the shapefile cannot be opened or holds shapes of a type not read
    // (MultiPatch surfaces). Shape records that cannot be read
    // (the index points past the end of the ".shp", the ".shp" is cut short
    // or damaged) are left out with one error naming the first of them; the
    // rest is read and the result is true.
    bool readAll();
    // Measured and Z files; meaningful after readAll.
    bool hasMeasure() const;

    // Counts the fields and records and closes the table again.
    bool openAttributeTable();
    int getFieldCount() const { return fieldCount; }
    int getRecordCount() const { return recordCount; }
    // The reads open the table when it is closed and keep it open.
    void getFieldNames(std::vector<std::string>& names);
    bool readStringAttribute(int record, int field, std::string& value);
    // False, with an error naming the record, the field and the text, for
    // a value that is blank or no number.
    bool readDoubleAttribute(int record, int field, double& value);
    bool ensureAttributeTableOpen();
    void closeAttributeTable();

    std::vector<shPoint_struct> points;
    std::vector<int> pointRecords;  // the record of each point
    std::vector<shPolyline_struct> polylines;
    std::vector<shPolygon_struct> polygons;
    std::vector<int> polygonRecords;  // the record of each kept polygon
    std::vector<shMultipoint_struct> multipoints;
    Domain::ProjectionSummary summary;
    double angularUnitFactor = 1.0;

private:
    void readPrj();

    std::string path_;
    std::unique_ptr<ShapeLibWrapper> wrapper;
    bool tableOpen = false;
    MapExtent clipExtent;
    int fieldCount = 0;
    int recordCount = 0;
};

}  // namespace App::Shapefiles
