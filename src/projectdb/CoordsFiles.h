#pragma once

// Coordinate input files of a project turned into preplot values, and edited
// shapes written back: polygon files (survey and exclusion perimeters),
// OBN node files, and the waypoint file of a line survey.
//
// Records are read through the external-data reader; geographic records are
// projected to the grid through the geodetic context, a shapefile whose
// ".prj" declares another CRS is converted into the project's (and refused
// when it cannot be: no geodetic set-up, a datum with no known shift), and
// polygon and node positions get bin-grid I and J through its bin-grid
// transformation (left 0 without one). Every message, the readers' included, lands in this
// object's lists. One object per operation; the context is not owned.

#include "foundation/ModuleErrorHandler.h"
#include "externaldata/ExdatData.h"
#include "externaldata/ExdatRecords.h"
#include "project/ExdatParms.h"
#include "project/ProjectParms.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"

#include <memory>
#include <string>
#include <vector>

namespace App {
class GraphicsFileCoordConverter;
}
namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Domain {

class ExternalDataReader;

class CoordsFiles : public App::ModuleErrorHandler {
public:
    explicit CoordsFiles(EPSG::EPSG_ModuleData* geodesy) : Geodesy(geodesy) {}

    // Nodes with I and J rounded to 4 decimals; at least 3 nodes.
    bool readPolygonFile(const ExdatParms& parms, PolyNodeVec& nodes);
    // Clears the polygon, reads its nodes and copies them to the adjusted
    // nodes; kind and file path are left to the caller.
    bool readPolygonFileInto(const ExdatParms& parms, PreplotPolygon& polygon);
    // Sets the two "file has" flags of the OBN parameters.
    bool readOBNNodeFile(OBNParms& obn, const ExdatParms& parms, PreplotOBNNodeVec& nodes);
    // Exclusion perimeters (type 3, one polygon) and manual exclusion
    // perimeters (type 6, several shapes); appends to polygons.
    bool readPolygonFiles(PreplotPolygonParms& parms, PreplotPolygonVec& polygons);
    bool readMultiPolygonFile(PreplotPolygonParms& parms, PreplotPolygonVec& polygons);
    // One line per run of records with the same name, one segment per leg.
    // The converter (not owned, may be null) serves shapefile and DXF input.
    bool readLineFile(const ExdatParms& parms, App::GraphicsFileCoordConverter* converter, PreplotLineVec& lines,
                      bool& spNumbersFound);

    // The polygon's nodes without survey offset; the polygon leaves with
    // its offset applied and its adjusted nodes reset.
    bool writePolygonFile(const ExdatParms& parms, PreplotPolygon& polygon);
    bool writeLineWaypointFile(const ExdatParms& parms, const PreplotLineVec& lines);
    bool writeRecords(const ExdatParms& parms, const std::vector<ExdatData>& records);
    // Two columns "%11.3f,%11.3f" per node.
    bool writePolygonFileCSV(const ExdatParms& parms, PreplotPolygon& polygon);
    // A DXF, shapefile or CSV file that is not already a comma-delimited
    // file without header lines, "xy" for points and "nxy" for lines, is
    // switched to a new CSV file of that layout beside it, never an
    // existing one; the message tells the user. True when nothing had to
    // change.
    bool convertFileToCSV(ExdatParms& parms, std::string& message);

    void warnDuplicateNodes(const PolyNodeVec& nodes);

    // What a file is read as: its records the vertices of one shape (a
    // perimeter or exclusion), the waypoints of lines, or nodes (points of
    // which one that does not read is left out).
    enum class InputKind { Shape, Lines, Nodes };
    // The messages a read of the file gives about its records, each naming
    // the file: warnings for records left out and objects passed over,
    // errors for a record a shape or line cannot do without (a value that
    // does not read, a drawing without a closed polyline for a shape).
    // Nothing for a file that is not there or cannot be opened. Line files
    // keep their shot numbering unchecked, as they are read.
    struct RecordFindings {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    RecordFindings recordsLeftOut(const ExdatParms& parms, InputKind kind);

private:
    // For a file that may declare its CRS: a converter into the project's
    // CRS, or one that refuses it without a geodetic set-up; null for text
    // files.
    std::unique_ptr<App::GraphicsFileCoordConverter> inputConverter(const std::string& path) const;
    // The records of a shape (every one a vertex) or of lines; for a shape
    // a drawing must hold a closed polyline.
    bool readRecords(const ExdatParms& parms, ExdatRecords& records, InputKind kind = InputKind::Shape);
    bool readNodeRecords(const ExdatParms& parms, ExdatRecords& records, bool& namesFound, bool& numbersFound);
    // The reader's messages; warnings that do not name the file get it in
    // front ("File: " path, a line break).
    void takeReaderMessages(ExternalDataReader& reader, const std::string& path);
    // Grid and bin position of a record; false (with an error) for a
    // geographic record that cannot be projected.
    bool recordPosition(const ExdatData& record, const std::string& path, int decimals, double& E, double& N,
                        double& I, double& J);
    bool projectGeographic(const ExdatData& record, const std::string& path, double& E, double& N);
    void checkLineLegs(const PreplotLine& line);

    EPSG::EPSG_ModuleData* Geodesy;
};

}  // namespace Domain
