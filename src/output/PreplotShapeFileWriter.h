#pragma once

// ESRI shapefiles of a preplot run: lines as polylines with measures (one
// shape per line, or per segment with the grid length and azimuths), their
// shot points as points with measures, the survey, full-fold and OBN
// perimeters as clockwise closed polygons and the OBN nodes as points with
// measures; each set with its ".prj" of the survey CRS.
//
// Attribute columns have the widths of their layouts, and more where a value
// needs it (the "Leg" of the 1000th line, say), so that every value is
// stored whole and a small survey's tables keep their layout widths.
//
// Units: X, Y are the survey CRS's grid; Z is 0; latitudes and longitudes
// in the attribute tables are DMS texts of the base geographic CRS.
// Perimeters are in thousands of grid units, areas in millions of square
// grid units.
//
// Failures: without a survey CRS nothing is written ("Unable to write
// shapefiles, no geodetic data."). A set is written under temporary names
// and replaces the old set whole; one that cannot be created or completely
// written (full disk, shapelib's size limits) is reported and leaves the old
// set as it was; the first attribute row of a file that cannot be stored
// adds "Unable to write SHP database for <kind> file.".
//
// One writer per file, on the preplot worker thread; it only reads the
// model.

#include "output/PreplotFileWriter.h"

#include <string>
#include <vector>

struct PreplotLine;
struct PreplotPolygon;

namespace App::Shapefiles {
class ShapeFileWriter;
}

namespace Domain {

class PreplotShapeFileWriter : public PreplotFileWriter {
public:
    PreplotShapeFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    // legs: one shape per segment instead of one per line.
    void writePolylineM(const std::string& root, bool legs, const std::vector<PreplotLine>& lines);
    void writePointM(const std::string& root, const std::vector<PreplotLine>& lines);
    void writeSurveyPolygon(const std::string& root);
    // One file per receiver perimeter, numbered from 1 unless there is one.
    void writeOBNReceiverPolygons(const std::string& root);
    void writeOBNNodes(const std::string& root);
    void writePolygonFile(const std::string& root, const std::string& name, const PreplotPolygon& polygon);

    static std::string polylineFileName(const std::string& root) { return root + ".polylinem.shp"; }
    static std::string pointFileName(const std::string& root) { return root + ".pointm.shp"; }
    static std::string polygonFileName(const std::string& root, const std::string& name)
    {
        return root + "." + name + ".shp";
    }
    static std::string nodeFileName(const std::string& root) { return root + ".obn_nodes.shp"; }
    // "rcvr_poly", or "rcvr_poly_" and the number when there are several.
    static std::string receiverPolygonName(int count, int index);
    // Every file of the set named by a ".shp" path.
    static std::vector<std::string> setFiles(const std::string& shpPath);

private:
    // False, with the error, when the model has no survey CRS.
    bool hasSurveyCRS();
    // The ".prj" (for a created set), closing, the set's errors; a set with
    // errors is not put in place.
    void finish(App::Shapefiles::ShapeFileWriter& shapes, bool created);
    void attributeFailed(const std::string& what);
    // DMS texts of a grid position; empty when it cannot be converted.
    void latLonTexts(double E, double N, std::string& latitude, std::string& longitude);

    bool attributeFailureReported = false;
};

}  // namespace Domain
