#pragma once

// Reads the file an external data description names into records.
//
// A text file is read line by line through the letter format (fixed-width
// or delimited fields), with checks on the number of fields, on time order,
// on the direction of shot-point numbering, on blank or unreadable
// coordinates (and, in files of positions, unreadable shot points, point
// numbers and depths) and on an optional coordinate window; refused lines
// are summed up in warnings, and so are delimited lines with more fields
// than the format reads (they are kept). A shapefile or DXF file goes through a
// graphics-file reader: as lines for type 2 (optionally only their end points, with names and first and last
// shot points from attribute fields), as points for type 1 (a polygon
// shapefile, or a drawing of closed polylines, as the vertices of its
// rings, each ring a run). Their records come in compact form
// (ExdatRecords): a line's vertices side by side, no object per vertex.
//
// Text is taken as UTF-8 when it is valid UTF-8, else as Windows-1252; a
// byte-order mark is dropped and lines may be of any length.

#include "foundation/AppDefinitions.h"
#include "foundation/ModuleErrorHandler.h"
#include "externaldata/ExdatData.h"
#include "externaldata/ExdatRecords.h"
#include "project/ExdatParms.h"

#include <memory>
#include <string>
#include <vector>

namespace App {
class GraphicsFileCoordConverter;
class GraphicsFileReader;
struct GR_VertexLists;
}  // namespace App

namespace Domain {

class ExternalDataFormat;

class ExternalDataReader : public App::ModuleErrorHandler {
public:
    explicit ExternalDataReader(const ExdatParms& parms);
    ~ExternalDataReader();
    ExternalDataReader(const ExternalDataReader&) = delete;
    ExternalDataReader& operator=(const ExternalDataReader&) = delete;

    // The converter for the next shapefile or DXF read (lines, points or
    // polygon rings), which hands it to its graphics-file reader: a file
    // that declares its CRS is converted through it, and one that cannot be
    // converted is not read. A converter not used is released with this
    // reader.
    void setCoordConverter(std::unique_ptr<App::GraphicsFileCoordConverter> converter);
    // 0 means the current year; returns the year kept.
    int setReferenceYear(int year);
    void disableShotIncrementCheck() { ShotIncrementCheckDisabled = true; }
    // The records of a text file are the vertices of a shape (a polygon's
    // corners, a line's waypoints), each one needed: a record that does not
    // read (a blank or unreadable number, too few fields) fails the read
    // with an error naming the file, the line and the value, instead of
    // being left out. A first line of column names and blank lines are
    // still passed over with a warning.
    void requireWholeShapes() { WholeShapes = true; }
    // With whole shapes, the records of a line file: a waypoint's shot
    // point, when the format has one, is needed too, and a blank one fails
    // the read as an unreadable one does.
    void requireShotPoints() { ShotPointsRequired = true; }
    // Node files: the line name and the point number asked for are numbers;
    // a record whose one is blank or no number is left out, as one with an
    // unreadable coordinate is.
    void requireNumberedNodes() { NumberedNodes = true; }

    // readInWindow with no window.
    bool read(ExdatRecords& records);
    // False with an error when nothing could be read; true otherwise, also
    // when records were refused or none found (warnings tell). The window
    // (eastings and northings, bounds included) applies to text files and
    // is in force only when it is valid.
    bool readInWindow(ExdatRecords& records, const App::MapExtent& window);
    // The same records one object each.
    bool read(std::vector<ExdatData>& records);
    bool readInWindow(std::vector<ExdatData>& records, const App::MapExtent& window);

    bool lineNamesFound() const { return Parms.WithLineNames && LineNameFound; }
    bool secondFlagFound() const { return Parms.WithPointNumbers && PointNumberFound; }

    // A month name or number: "Aug" 8, "12" 12; anything else 1.
    static int parseMonth(const std::string& text);
    // The field texts of one line for the format: fixed-width columns
    // (counted in characters) or the parts between delimiters.
    std::vector<std::string> splitFields(const std::string& line, const ExternalDataFormat& format) const;

    ExdatParms Parms;
    int ReferenceYear;
    bool HasSPField = false;
    bool ShotIncrementCheckDisabled = false;
    bool WholeShapes = false;
    bool ShotPointsRequired = false;
    bool NumberedNodes = false;
    bool LineNameFound = false;
    bool PointNumberFound = false;

private:
    bool readAscii(std::vector<ExdatData>& records, const App::MapExtent& window);
    bool readGraphicsLines(ExdatRecords& records);
    bool readGraphicsPoints(ExdatRecords& records);
    // The reader, kept for its attribute table, once it has read the file's
    // vertices.
    std::unique_ptr<App::GraphicsFileReader> openGraphicsFile(App::GR_VertexLists& vertices);
    // False, with an error telling the first of them, when attribute values
    // taken did not read; the records are cleared then.
    bool tableValuesRead(const App::GraphicsFileReader& reader, ExdatRecords& records);

    std::unique_ptr<App::GraphicsFileCoordConverter> CoordConverter;
};

}  // namespace Domain
