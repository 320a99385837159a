/*
 * Turns external coordinate files into perimeters, receiver nodes and survey lines, and writes
 * perimeters and line waypoints out again. Most input takes two steps: a reader collects the
 * records and hands over its messages, then the records are placed on the project grid, with
 * geographic ones projected through Geodesy. Shapefiles that may hold several polygons go through
 * the graphics reader instead. Errors and warnings gather in the object itself, beside the true or
 * false that the methods return.
 */
#include "projectdb/CoordsFiles.h"

#include "foundation/AppDefinitions.h"
#include "foundation/FileUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextLineFile.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "externaldata/ExternalDataReader.h"
#include "externaldata/ExternalDataWriter.h"
#include "graphicsbase/EPSGGraphicsFileCoordConverter.h"
#include "graphicsbase/GraphicsFileReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace Domain {

namespace {

// Used for the bin position of perimeter nodes and for rounding receiver nodes.
constexpr int BIN_DECIMALS = 4;
// In grid units. The warnings in checkLineLegs spell the number out in their text, so the two have
// to change together.
constexpr double MIN_LEG_LENGTH = 10.0;

std::string upperExtension(const std::string& path)
{
    std::string ext = Utils::extensionWithoutDot(path);
    // toupper is undefined for negative values, which a plain char may hold for non-ASCII letters;
    // hence the detour through unsigned char.
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// The whole trimmed text as a number with a decimal point; 0 otherwise.
double numberOrZero(const std::string& text)
{
    const std::string t = Utils::trim(text);
    double value = 0.0;
    const char* first = t.data();
    // from_chars accepts a leading minus but no plus, so the plus is stepped over.
    if (!t.empty() && t.front() == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, t.data() + t.size(), value);
    // The number has to reach the end of the text: "12A" gives 0, not 12. Empty text fails in
    // from_chars and gives 0 as well.
    if (ec != std::errc() || end != t.data() + t.size())
        return 0.0;
    return value;
}

// The easting difference comes first, so the angle runs clockwise from grid north: a leg due east
// gives a quarter turn.
double legBearing(const PreplotLineSegment& leg)
{
    return Utils::atan2Safe(leg.E2 - leg.E1, leg.N2 - leg.N1);
}

// Forwards to a converter owned by the caller.
class BorrowedConverter : public App::GraphicsFileCoordConverter {
public:
    // Keeps a reference only, so the target has to outlive the reader that owns this wrapper.
    explicit BorrowedConverter(App::GraphicsFileCoordConverter& target) : target_(target) {}
    void prepare() override
    {
        // The file's CRS, as the reader wrote it here; survey input needs a
        // known datum shift.
        target_.summary = summary;
        target_.angularUnitFactor = angularUnitFactor;
        target_.requireDatumShift = true;
        target_.prepare();
        // Copied back because the wrapper has a ready member of its own, which preparing the
        // target does not touch.
        ready = target_.ready;
    }
    bool convertPoint(double& x, double& y) override { return target_.convertPoint(x, y); }
    std::string notReadyReason() const override { return target_.notReadyReason(); }

private:
    App::GraphicsFileCoordConverter& target_;
};

// Without a geodetic set-up a file that declares its CRS cannot be placed.
class NoProjectCRS : public App::GraphicsFileCoordConverter {
public:
    std::string notReadyReason() const override { return "the project has no geodetic set-up to convert it into"; }
};

}  // namespace

// Of the input files only shapefiles declare their CRS (in a ".prj"); text
// files and drawings are in the project's CRS.
std::unique_ptr<App::GraphicsFileCoordConverter> CoordsFiles::inputConverter(const std::string& path) const
{
    // Null stands for "no conversion needed", so the cases below that do need one must return an
    // object, even if it can only say why it is not ready.
    if (!App::isShapefilePath(path))
        return nullptr;
    if (Geodesy == nullptr)
        return std::make_unique<NoProjectCRS>();
    std::unique_ptr<App::GraphicsFileCoordConverter> converter =
        App::EPSGGraphicsFileCoordConverter::intoContext(*Geodesy);
    converter->requireDatumShift = true;
    return converter;
}

void CoordsFiles::takeReaderMessages(ExternalDataReader& reader, const std::string& path)
{
    appendErrors(reader.errors());
    // The reader's counts of refused records name their record, not the file.
    for (std::string warning : reader.warnings())
        addWarning(warning.starts_with(path) ? std::move(warning) : "File: " + path + "\n" + warning);
    // Emptied once taken over, so the reader's state has to be asked for before this call.
    reader.clear();
}

bool CoordsFiles::readRecords(const ExdatParms& parms, ExdatRecords& records, InputKind kind)
{
    ExternalDataReader reader(parms);
    reader.setCoordConverter(inputConverter(parms.DataFilePath));
    // Line input is read for its waypoints, whose shot point numbers may jump by any amount from
    // one record to the next.
    if (kind == InputKind::Lines) {
        reader.disableShotIncrementCheck();
        reader.requireShotPoints();
    }
    // Every record is a vertex of the shape: none may be left out.
    reader.requireWholeShapes();
    const bool ok = reader.read(records) && !reader.hasErrors();
    // Taken over before the result is acted on, so the reasons for a refused file reach the caller
    // too.
    takeReaderMessages(reader, parms.DataFilePath);
    if (!ok)
        return false;
    // The loose segments of a drawing are no perimeter: their ends in a row
    // make a shape nobody drew.
    if (kind == InputKind::Shape && App::isDxfPath(parms.DataFilePath) && !records.ringRuns) {
        addError("File: " + parms.DataFilePath + "\nThe drawing holds no closed polyline: a perimeter is drawn as one");
        return false;
    }
    return true;
}

bool CoordsFiles::readNodeRecords(const ExdatParms& parms, ExdatRecords& records, bool& namesFound,
                                  bool& numbersFound)
{
    ExternalDataReader reader(parms);
    reader.setCoordConverter(inputConverter(parms.DataFilePath));
    reader.requireNumberedNodes();
    const bool ok = reader.read(records) && !reader.hasErrors();
    // Both flags are filled in even when the read fails; they mean something only together with a
    // true result.
    namesFound = reader.lineNamesFound();
    numbersFound = reader.secondFlagFound();
    takeReaderMessages(reader, parms.DataFilePath);
    return ok;
}

// A trial read for its messages alone: the records and the success flag are dropped, and what the
// reader complained about is returned.
CoordsFiles::RecordFindings CoordsFiles::recordsLeftOut(const ExdatParms& parms, InputKind kind)
{
    if (Utils::trim(parms.DataFilePath).empty() || !Utils::notAFileText(parms.DataFilePath).empty())
        return {};
    // A separate object with the same geodetic set-up, so the trial's messages do not mix with
    // those already gathered here.
    CoordsFiles check(Geodesy);
    ExdatRecords records;
    bool namesFound = false, numbersFound = false;
    if (kind == InputKind::Nodes)
        check.readNodeRecords(parms, records, namesFound, numbersFound);
    else
        check.readRecords(parms, records, kind);
    // A file that is there but cannot be opened is left to the read that
    // needs it.
    const std::string unopened = parms.DataFilePath + ": unable to open file.";
    RecordFindings findings{check.errors(), check.warnings()};
    // Matched by its exact text, so the string above has to follow the reader's wording for a file
    // it cannot open.
    std::erase(findings.errors, unopened);
    return findings;
}

bool CoordsFiles::projectGeographic(const ExdatData& record, const std::string& path, double& E, double& N)
{
    // The record holds degrees with the longitude in X, while the conversion takes the latitude
    // first and in radians: X = 5, Y = 60 goes in as about 1.0472, 0.0873. A missing set-up and a
    // failed conversion give the same error.
    if (Geodesy == nullptr || !Geodesy->geographicToGrid(record.Y * DEG_TO_RAD, record.X * DEG_TO_RAD, E, N)) {
        addError("Geographic coordinates in " + path + " cannot be converted without the project's geodetic set-up");
        return false;
    }
    return true;
}

bool CoordsFiles::recordPosition(const ExdatData& record, const std::string& path, int decimals, double& E,
                                 double& N, double& I, double& J)
{
    E = record.X;
    N = record.Y;
    I = 0.0;
    J = 0.0;
    if (record.IsGeographic != 0 && !projectGeographic(record, path, E, N))
        return false;
    if (Geodesy != nullptr && Geodesy->binGridTransformation && !Geodesy->gridToBin(E, N, I, J, decimals)) {
        I = 0.0;
        J = 0.0;
    }
    return true;
}

void CoordsFiles::warnDuplicateNodes(const PolyNodeVec& nodes)
{
    // Two nodes are the same when x == x and y == y: sorted, they are
    // neighbours (a NaN equals nothing and is left out), so a file of a
    // million nodes is checked at once rather than pair by pair.
    std::vector<std::pair<double, double>> places;
    places.reserve(nodes.size());
    for (const poly_node_struct& node : nodes)
        if (!std::isnan(node.x) && !std::isnan(node.y))
            places.emplace_back(node.x, node.y);
    // Leaving out NaN also matters for the sort, whose ordering would not be consistent with one
    // in the list. The places (5,5), (1,2), (5,5) become (1,2), (5,5), (5,5), and the equal pair
    // stands side by side.
    std::sort(places.begin(), places.end());
    // One warning, however many duplicates there are. A closing node equal to the first counts as
    // one if it is among the nodes.
    if (std::adjacent_find(places.begin(), places.end()) != places.end())
        addWarning("Polygon contains duplicate nodes.");
}

bool CoordsFiles::readPolygonFile(const ExdatParms& parms, PolyNodeVec& nodes)
{
    nodes.clear();
    // An unset path fails without an error message, unlike in readLineFile.
    if (Utils::trim(parms.DataFilePath).empty())
        return false;
    ExdatRecords records;
    if (!readRecords(parms, records))
        return false;
    if (records.ringRuns) {
        int rings = 0;
        // A run that ends where it starts is empty and does not count: runs of 5, 0 and 4 records
        // are two polygons, and the file is refused.
        for (std::size_t k = 0; k < records.runs.runCount(); ++k)
            rings += records.runs.runEnd(k) > records.runs.runStart(k) ? 1 : 0;
        if (rings > 1) {
            addError("File: " + parms.DataFilePath + "\nPolygon file holds " + Utils::countText(rings, "polygon") +
                     ", a perimeter is one");
            return false;
        }
    }
    if (records.size() <= 2) {
        addError("File: " + parms.DataFilePath + "\nPolygon has less than 3 nodes");
        return false;
    }
    PolyNodeVec read;
    read.reserve(records.size());
    // One record that cannot be placed fails the whole file, since a perimeter without one of its
    // vertices is another shape.
    const bool placed = records.forEach([&](const ExdatData& record) {
        double E, N, I, J;
        if (!recordPosition(record, parms.DataFilePath, BIN_DECIMALS, E, N, I, J))
            return false;
        read.emplace_back(E, N, I, J);
        return true;
    });
    if (!placed)
        return false;
    // The output is filled only here, after the last check, so a failure leaves it empty.
    nodes = std::move(read);
    warnDuplicateNodes(nodes);
    return true;
}

bool CoordsFiles::readPolygonFileInto(const ExdatParms& parms, PreplotPolygon& polygon)
{
    polygon.clear();
    const bool ok = readPolygonFile(parms, polygon.nodes);
    // Runs whatever the outcome, so the adjusted nodes follow the node list even when the read
    // left it empty.
    polygon.resetAdjustedNodes();
    return ok;
}

bool CoordsFiles::readOBNNodeFile(OBNParms& obn, const ExdatParms& parms, PreplotOBNNodeVec& nodes)
{
    nodes.clear();
    if (Utils::trim(parms.DataFilePath).empty())
        return false;
    ExdatRecords records;
    bool namesFound = false, numbersFound = false;
    if (!readNodeRecords(parms, records, namesFound, numbersFound))
        return false;
    PreplotOBNNodeVec read;
    read.reserve(records.size());
    const bool placed = records.forEach([&](const ExdatData& record) {
        PreplotOBNNode node;
        if (!recordPosition(record, parms.DataFilePath, -1, node.E, node.N, node.I, node.J))
            return false;
        // Without names in the file the line number keeps its default. A name such as "L12" is not
        // a number as a whole and gives 0.
        if (namesFound)
            node.line_num = numberOrZero(record.Name);
        if (numbersFound)
            node.num = record.PointNumber;
        // Comes after the position is set, since it works on the values already in the node.
        node.roundValues(BIN_DECIMALS);
        read.push_back(node);
        return true;
    });
    if (!placed)
        return false;
    nodes = std::move(read);
    // The two flags change only on success; after a failed read they still describe the file read
    // before.
    obn.node_receiver_file_has_line_names = namesFound;
    obn.node_receiver_file_has_node_nums = numbersFound;
    return true;
}

bool CoordsFiles::readPolygonFiles(PreplotPolygonParms& parms, PreplotPolygonVec& polygons)
{
    // An exclusion file gives one polygon, which is appended even when the read fails, so the list
    // grows by one either way.
    if (parms.type == POLYGON_TYPE_EXCLUSION) {
        PreplotPolygon polygon;
        const bool ok = readPolygonFileInto(parms, polygon);
        polygons.push_back(std::move(polygon));
        return ok;
    }
    if (parms.type == POLYGON_TYPE_MANUAL_EXCLUSION)
        return readMultiPolygonFile(parms, polygons);
    // A polygon of another type has no file to read here: nothing is appended and no error is
    // added.
    return false;
}

bool CoordsFiles::readMultiPolygonFile(PreplotPolygonParms& parms, PreplotPolygonVec& polygons)
{
    // Only a shapefile can give several polygons. Other formats go through the single perimeter
    // read and append one entry, empty if that read failed.
    if (upperExtension(parms.DataFilePath) != "SHP") {
        PreplotPolygon polygon;
        const bool ok = readPolygonFileInto(parms, polygon);
        polygons.push_back(std::move(polygon));
        parms.polyline = false;
        return ok;
    }
    std::unique_ptr<App::GraphicsFileReader> reader = App::createGraphicsFileReader(parms.DataFilePath);
    if (!reader) {
        addError("Unable to read file: " + parms.DataFilePath);
        return false;
    }
    reader->setCoordConverter(inputConverter(parms.DataFilePath));
    // Shape records that cannot be read are errors of a successful read.
    if (reader->hasErrors() || !reader->read() || reader->hasErrors()) {
        // A failed coordinate conversion has a text of its own, which goes in ahead of the
        // reader's other messages.
        if (const std::string failure = reader->conversionFailureText(); !failure.empty())
            addError(failure);
        takeMessages(*reader, false);
        return false;
    }
    // Each shape from the file starts with the type and target of the parameters, since the file
    // supplies only points.
    auto shape = [&parms]() {
        PreplotPolygon polygon;
        polygon.type = parms.type;
        polygon.target = parms.target;
        return polygon;
    };
    // Polygons take precedence: when the file has some, its polylines are not looked at. New
    // entries go behind those already in the list.
    if (!reader->polygons.empty()) {
        for (const App::GR_Polygon& source : reader->polygons) {
            PreplotPolygon polygon = shape();
            for (const App::GR_Point& p : source.points)
                polygon.addNode(p.x, p.y);
            polygons.push_back(std::move(polygon));
        }
        parms.polyline = false;
        return true;
    }
    if (!reader->polylines.empty()) {
        for (const App::GR_PolyLine& source : reader->polylines) {
            PreplotPolygon polygon = shape();
            // The parts are joined into one node list in file order, so a polyline with parts of 3
            // and 2 points becomes one entry of 5 nodes.
            for (const App::GR_Line& part : source.parts)
                for (const App::GR_Point& p : part.points)
                    polygon.addNode(p.x, p.y);
            polygons.push_back(std::move(polygon));
        }
        parms.polyline = true;
        return true;
    }
    // A readable file with neither polygons nor polylines ends here, without an error message.
    return false;
}

// Passes twice over the same records: the first lays out lines and empty legs from runs of equal
// names, the second fills the legs. Both have to split the records by the same rule, or the
// indices of the second leave the layout. Names A, A, A, B, B give line A two legs and line B one;
// a name that returns after another starts a new line.
bool CoordsFiles::readLineFile(const ExdatParms& parms, App::GraphicsFileCoordConverter* converter,
                               PreplotLineVec& lines, bool& spNumbersFound)
{
    lines.clear();
    spNumbersFound = false;
    if (parms.DataFilePath.empty()) {
        addError("Line file not set, line data will not be read");
        return false;
    }
    ExdatRecords records;
    {
        ExternalDataReader reader(parms);
        // The reader takes ownership of its converter, so one that belongs to the caller is
        // wrapped, not handed over.
        if (converter != nullptr)
            reader.setCoordConverter(std::make_unique<BorrowedConverter>(*converter));
        else
            reader.setCoordConverter(inputConverter(parms.DataFilePath));
        reader.disableShotIncrementCheck();
        // Every record is a waypoint, its shot point included.
        reader.requireWholeShapes();
        reader.requireShotPoints();
        const bool ok = reader.read(records);
        // Asked before takeReaderMessages, which clears the reader and would wipe out the answer.
        const bool readErrors = reader.hasErrors();
        takeReaderMessages(reader, parms.DataFilePath);
        if (!ok || readErrors)
            return false;
    }
    if (records.empty()) {
        addError("No line data");
        return false;
    }

    // Runs of equal names; each needs two waypoints at least.
    PreplotLineVec read(1);
    std::string previousName;
    // Needed because the first name may be empty and would then equal the initial previousName,
    // giving a single waypoint a leg.
    bool first = true;
    const auto oneWaypoint = [&]() {
        addError("Line " + previousName + " has only one waypoint defined");
        return false;
    };
    const bool runsWhole = records.forEach([&](const ExdatData& record) {
        // The first waypoint of a run adds no leg and each later one adds one, so n waypoints make
        // n - 1 legs.
        if (!first && record.Name == previousName) {
            read.back().segments.emplace_back();
            return true;
        }
        if (!first) {
            if (read.back().segments.empty())
                return oneWaypoint();
            read.emplace_back();
        }
        first = false;
        previousName = record.Name;
        return true;
    });
    // The last line has no change of name after it to trigger the check, so it is checked here.
    // oneWaypoint returns false after adding its error, and it is not reached when the pass has
    // already failed, so the error is not given twice.
    if (!runsWhole || (read.back().segments.empty() && !oneWaypoint()))
        return false;

    double runningSP = 0.0;
    std::size_t lineIndex = 0;
    std::size_t legIndex = 0;
    ExdatData previous;
    // Set again for the second pass, which needs its own first record as a starting point.
    first = true;
    const bool legsMade = records.forEach([&](const ExdatData& current) {
        if (first) {
            first = false;
            previous = current;
            return true;
        }
        // A new name only moves on to the next line; no leg joins the end of one line to the start
        // of another.
        if (current.Name != previous.Name) {
            ++lineIndex;
            legIndex = 0;
            previous = current;
            return true;
        }
        PreplotLine& line = read[lineIndex];
        PreplotLineSegment& leg = line.segments[legIndex];
        // Zero stands for no shot point. The number at the start of the leg is preferred, then the
        // one at its end; with neither, the last number found is kept. Waypoints with 101, 0, 0
        // give both legs 101.
        if (previous.SP != 0.0)
            runningSP = previous.SP;
        else if (current.SP != 0.0)
            runningSP = current.SP;
        if (runningSP != 0.0) {
            leg.fsp = runningSP;
            spNumbersFound = true;
        }
        line.name = current.Name;
        line.num = Utils::trailingNumber(current.Name);
        if (previous.IsGeographic != 0) {
            if (!projectGeographic(previous, parms.DataFilePath, leg.E1, leg.N1) ||
                !projectGeographic(current, parms.DataFilePath, leg.E2, leg.N2)) {
                // Earlier legs may have set the flag already, and a failed read must not report
                // shot points for lines it does not return.
                spNumbersFound = false;
                return false;
            }
        } else {
            leg.E1 = previous.X;
            leg.N1 = previous.Y;
            leg.E2 = current.X;
            leg.N2 = current.Y;
        }
        ++legIndex;
        previous = current;
        return true;
    });
    if (!legsMade)
        return false;

    for (PreplotLine& line : read) {
        // The first pass refused lines without a leg, so front and back exist. With a single leg
        // they are the same one, and in longer lines the legs between get no bearing here.
        line.segments.front().grid_az = legBearing(line.segments.front());
        line.segments.back().grid_az = legBearing(line.segments.back());
        checkLineLegs(line);
    }
    lines = std::move(read);
    return true;
}

void CoordsFiles::checkLineLegs(const PreplotLine& line)
{
    const std::string prefix = "Warning: Line " + std::to_string(line.num);
    const auto length = [](const PreplotLineSegment& leg) { return std::hypot(leg.E2 - leg.E1, leg.N2 - leg.N1); };
    // Looks at neighbouring legs in pairs, so a line with one leg is not checked at all. Counted
    // from one, leg is number m and next is number m + 1, and they meet at waypoint m + 1.
    for (std::size_t m = 1; m < line.segments.size(); ++m) {
        const PreplotLineSegment& leg = line.segments[m - 1];
        const PreplotLineSegment& next = line.segments[m];
        if (length(leg) < MIN_LEG_LENGTH)
            addWarning(prefix + " segment " + std::to_string(m) + " < 10 grid units long");
        if (length(next) < MIN_LEG_LENGTH)
            addWarning(prefix + " leg " + std::to_string(m + 1) + " < 10 grid units long");
        // The difference is brought into the range -PI to PI, or bearings on either side of south
        // would look like a sharp turn: 170 and -170 degrees differ by 340, which wraps to -20 and
        // gives no warning.
        double turn = legBearing(leg) - legBearing(next);
        while (turn > PI)
            turn -= 2.0 * PI;
        while (turn < -PI)
            turn += 2.0 * PI;
        // Exactly 90 degrees passes. Bearings of 10 and 130 degrees give -120 and a warning.
        if (turn > PI / 2.0 || turn < -PI / 2.0)
            addWarning(prefix + " waypoint " + std::to_string(m + 1) + " dogleg angle > 90\xC2\xB0");
    }
}

bool CoordsFiles::writeRecords(const ExdatParms& parms, const std::vector<ExdatData>& records)
{
    ExternalDataWriter writer(parms);
    // The widths are fitted to the whole set before anything is written, so the records have to
    // arrive as one vector.
    writer.fitFieldWidths(records, 6);
    return writer.write(records);
}

bool CoordsFiles::writePolygonFile(const ExdatParms& parms, PreplotPolygon& polygon)
{
    // The file gets positions without the survey offset. It is taken off the caller's own polygon,
    // so nothing may return before applySurveyOffset below puts it back.
    polygon.removeSurveyOffset();
    std::vector<ExdatData> records;
    records.reserve(polygon.nodes.size());
    for (const poly_node_struct& node : polygon.nodes) {
        ExdatData record;
        record.X = node.x;
        record.Y = node.y;
        records.push_back(record);
    }
    polygon.applySurveyOffset();
    polygon.resetAdjustedNodes();
    // Written only after the polygon is restored, so a failing write does not leave it without its
    // offset.
    return writeRecords(parms, records);
}

bool CoordsFiles::writeLineWaypointFile(const ExdatParms& parms, const PreplotLineVec& lines)
{
    std::vector<ExdatData> records;
    for (const PreplotLine& line : lines) {
        // A line without legs has no waypoints to write.
        if (line.segments.empty())
            continue;
        // One record is reused along the line, so the name is carried to each waypoint. The shot
        // point is not set and keeps its default.
        ExdatData record;
        record.Name = line.name;
        record.X = line.segments.front().E1;
        record.Y = line.segments.front().N1;
        records.push_back(record);
        // Beyond the first start point only leg ends are written, so n legs give n + 1 waypoints.
        // This relies on each leg starting where the one before it ends.
        for (const PreplotLineSegment& leg : line.segments) {
            record.X = leg.E2;
            record.Y = leg.N2;
            records.push_back(record);
        }
    }
    return writeRecords(parms, records);
}

bool CoordsFiles::writePolygonFileCSV(const ExdatParms& parms, PreplotPolygon& polygon)
{
    polygon.removeSurveyOffset();
    std::vector<std::string> lines;
    lines.reserve(polygon.nodes.size());
    for (const poly_node_struct& node : polygon.nodes) {
        lines.push_back(Utils::formatFixedWidth(node.x, 11, 3) + "," + Utils::formatFixedWidth(node.y, 11, 3));
    }
    polygon.applySurveyOffset();
    polygon.resetAdjustedNodes();

    const std::string& path = parms.DataFilePath;
    const std::string ext = upperExtension(path);
    // Stays false for an empty path and for SHP and DXF, which plain text cannot fill, so these
    // end in the same error as a failed write.
    bool written = false;
    // Replaced whole: the old file stays when the new one cannot be written.
    if (ext != "SHP" && ext != "DXF" && !path.empty())
        written = Utils::writeTextLines(path, lines, false);
    if (!written)
        addError("Unable to save file: " + path);
    return written;
}

// Returns true when the file can be edited where it is. False means that parms now points to a new
// CSV name and message holds the text for the user; the file itself is not written here.
bool CoordsFiles::convertFileToCSV(ExdatParms& parms, std::string& message)
{
    const std::string ext = upperExtension(parms.DataFilePath);
    if (ext != "DXF" && ext != "SHP" && ext != "CSV")
        return true;
    // The copy is "name,x,y" (a perimeter's names empty), read from its first
    // line. A CSV in that layout, or a perimeter's "x,y", reads back as the
    // program writes it and is used as it is.
    const std::string layout = "nxy";
    const bool lines = parms.Type == static_cast<std::int32_t>(ExdatType::NamedLines);
    // A perimeter may leave out the name column, named lines may not.
    const bool writtenLayout = parms.Format == layout || (!lines && parms.Format == "xy");
    // One differing setting is enough for a new copy: a CSV separated by semicolons is treated
    // like a drawing.
    if (ext == "CSV" && writtenLayout && parms.Delimited && parms.Delimiter == "," && parms.StartRecord <= 1 &&
        !parms.ColonAsDelimiter)
        return true;
    const std::string stem = Utils::pathWithoutExtension(parms.DataFilePath);
    std::string target = stem + ".csv";
    std::error_code ec;
    // Tries data.csv, then data_1.csv, data_2.csv and so on until a name is free. The second
    // condition keeps the input's own name out even when no such file exists on disk. With an
    // error code passed in, a failing lookup does not throw and counts as free.
    for (int n = 1; std::filesystem::exists(target, ec) || target == parms.DataFilePath; ++n)
        target = stem + "_" + std::to_string(n) + ".csv";
    // Put together before DataFilePath is replaced, since it names both the old and the new file.
    message = "The file:\n\n " + parms.DataFilePath +
              "\n\nwill be changed to CSV format. The original file will not be changed\n\nThe edited data go to:\n\n " +
              target;
    parms.DataFilePath = target;
    // These are the settings tested above, so a later call with the same parms returns true and
    // makes no further copy.
    parms.Format = layout;
    parms.Delimited = true;
    parms.Delimiter = ",";
    parms.StartRecord = 1;
    parms.ColonAsDelimiter = false;
    return false;
}

}  // namespace Domain
