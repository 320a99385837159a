/*
 * Writes the preplot's lines, shots, polygons and OBN nodes as shapefile sets. Each writer follows
 * the same order: hasSurveyCRS as a gate, a ShapeFileWriter opened on the set's name, the values
 * passed to the fit calls, create, then shapes and table rows under one shared number. finish ends
 * every set that was opened, adding the projection and then closing or discarding it. Only the
 * point writer uses helper threads; they make the text of the rows while the calling thread does
 * the writing.
 */
#include "output/PreplotShapeFileWriter.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/MathError.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/PlaneGeometry.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "graphics/ShapeFileWriter.h"
#include "obn/OBNModuleData.h"
#include "output/OutputText.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <span>
#include <system_error>
#include <utility>

namespace Domain {

namespace {

using App::Shapefiles::ShapeFileWriter;

// The shapefile format's no-data measure: any value below -1e38.
constexpr double NO_MEASURE = -1e40;

// Point M rows are made in blocks of this many, this many blocks at once.
constexpr std::size_t POINT_BLOCK_ROWS = 8192;
constexpr std::size_t POINT_BLOCKS_IN_FLIGHT = 4;

// A perimeter as a shapefile ring, without a copy: its nodes reversed when
// they run counter-clockwise, then the first again.
struct ShapefileRing {
    // A negative isClockwise result means counter-clockwise. For four nodes the indices 0 to 4
    // read nodes 0, 1, 2, 3, 0 as they stand, or 3, 2, 1, 0, 3 when reversed.
    explicit ShapefileRing(const PolyNodeVec& ring) : nodes(ring), reversed(Utils::isClockwise(ring) < 0) {}
    std::size_t size() const { return nodes.size() + 1; }
    const poly_node_struct& operator[](std::size_t k) const
    {
        // The index k == n is the closing vertex and maps back to the ring's first one before the
        // reversal is applied, so the ring closes in either direction. There must be at least one
        // node; writePolygonFile refuses fewer than three.
        const std::size_t n = nodes.size();
        const std::size_t at = k == n ? 0 : k;
        return nodes[reversed ? n - 1 - at : at];
    }
    // The length and the area, summed in ring order as Utils::polylineLength
    // and Utils::polygonArea sum a node list.
    double length() const
    {
        double sum = 0.0;
        // Since size() counts the closing vertex, the last step taken is the side from the last
        // node back to the first.
        for (std::size_t k = 0; k + 1 < size(); ++k)
            sum += Utils::Math::hypot((*this)[k + 1].x - (*this)[k].x, (*this)[k + 1].y - (*this)[k].y);
        return sum;
    }
    double area() const
    {
        // The cross products add up to twice the signed area, hence the halving; fabs drops the
        // sign that the ring's direction gives.
        double sum = 0.0;
        for (std::size_t k = 0; k + 1 < size(); ++k)
            sum += (*this)[k].x * (*this)[k + 1].y - (*this)[k + 1].x * (*this)[k].y;
        return std::fabs(sum) / 2.0;
    }

    // A reference, not a copy: the polygon's node list must outlive the ring and stay unchanged
    // while it is read.
    const PolyNodeVec& nodes;
    bool reversed;
};

std::string dms(double radians, Utils::AngleAxis axis) { return Utils::dmsText(radians * RAD_TO_DEG, axis); }

// The smallest and the largest of a column's values, which are what its
// width must hold.
struct ValueRange {
    bool any = false;
    double lowest = 0.0;
    double highest = 0.0;

    void add(double value)
    {
        // The first value sets both ends, so the initial zeros never count. The values 5, -12 and
        // 7 give -12 and 7; both ends are needed because a negative number also takes room for its
        // sign.
        lowest = any ? std::min(lowest, value) : value;
        highest = any ? std::max(highest, value) : value;
        any = true;
    }
    void fit(ShapeFileWriter& shapes, const std::string& column) const
    {
        // A column without values is not fitted at all, so the placeholder zeros do not reach the
        // writer.
        if (!any)
            return;
        shapes.fitNumber(column, lowest);
        shapes.fitNumber(column, highest);
    }
};

}  // namespace

PreplotShapeFileWriter::PreplotShapeFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger)
{
}

std::string PreplotShapeFileWriter::receiverPolygonName(int count, int index)
{
    // A single perimeter has no number; of three, index 0 becomes "rcvr_poly_1" and index 2
    // "rcvr_poly_3".
    return count == 1 ? std::string("rcvr_poly") : "rcvr_poly_" + std::to_string(index + 1);
}

std::vector<std::string> PreplotShapeFileWriter::setFiles(const std::string& shpPath)
{
    std::vector<std::string> files;
    for (const char* extension : {"shp", "shx", "dbf", "cpg", "prj"})
        files.push_back(Utils::changeExtension(shpPath, extension));
    return files;
}

// Each writer must pass this check before it opens a set, because finish uses the context and its
// projectCRS without testing them again.
bool PreplotShapeFileWriter::hasSurveyCRS()
{
    const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
    if (geodesy.context() && geodesy.context()->projectCRS)
        return true;
    addError("Unable to write shapefiles, no geodetic data.");
    return false;
}

void PreplotShapeFileWriter::attributeFailed(const std::string& what)
{
    // The first failure sets the flag and later ones return here, so a table that fails on each of
    // its rows does not flood the log.
    if (attributeFailureReported)
        return;
    attributeFailureReported = true;
    addError("Unable to write SHP database for " + what + " file.");
}

void PreplotShapeFileWriter::finish(ShapeFileWriter& shapes, bool created)
{
    // created is false when the writer had errors straight after opening. The projection is then
    // left out, but the set is still closed below and its errors are passed on.
    if (created) {
        const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
        EPSG::EPSG_ModuleData& context = *geodesy.context();
        ProjectionSummary summary = context.projectCRS->projectionSummary();
        summary.toWgs84 = context.wgs84Parameters();
        shapes.writePrj(summary);
    }
    // A set that is not whole never takes the old one's place, nor does
    // one cut short by a cancel.
    if (aborted()) {
        shapes.discard();
        return;
    }
    shapes.close();
    if (shapes.hasErrors())
        appendErrors(shapes.errors());
}

void PreplotShapeFileWriter::latLonTexts(double E, double N, std::string& latitude, std::string& longitude)
{
    double lat = 0.0;
    double lon = 0.0;
    if (model->gridToGeographic(E, N, lat, lon)) {
        latitude = dms(lat, Utils::AngleAxis::Latitude);
        longitude = dms(lon, Utils::AngleAxis::Longitude);
    } else {
        // Callers reuse one row for many records, so a failed conversion has to clear both texts
        // or the record would show the previous position.
        latitude.clear();
        longitude.clear();
    }
}

void PreplotShapeFileWriter::writePolylineM(const std::string& root, bool legs, const std::vector<PreplotLine>& lines)
{
    if (!hasSurveyCRS())
        return;
    setFileName(polylineFileName(root));
    logWriting("Shape file polyline M");
    attributeFailureReported = false;
    ShapeFileWriter shapes(fileName(), App::Shapefiles::ShapeLibWrapper::Arc, 1);
    const bool created = !shapes.hasErrors();
    if (created) {
        App::Shapefiles::shPolyline_struct shape;
        // One part starting at vertex 0. The shape and the row are shared by all records, and the
        // walk refills them before each put.
        shape.partStarts = {0};
        App::Shapefiles::DBRecordPolylineLeg row;
        row.Record = std::string(1, model->project.shot_points.recordTypeCode());
        // Fills the start or end fields of the row.
        const auto start = [&](const PreplotLineSegment& s) {
            row.FSP = s.fsp;
            row.SOL_E = s.E1;
            row.SOL_N = s.N1;
            latLonTexts(s.E1, s.N1, row.SOL_Lat, row.SOL_Lon);
        };
        const auto end = [&](const PreplotLineSegment& s) {
            row.LSP = s.lsp;
            row.EOL_E = s.E2;
            row.EOL_N = s.N2;
            latLonTexts(s.E2, s.N2, row.EOL_Lat, row.EOL_Lon);
        };
        // Makes each shape with its row and hands both to put, until put
        // says no.
        const auto walk = [&](const auto& put) {
            // Cancelling is noticed between lines, not within one; finish then discards the set.
            for (std::size_t n = 0; n < lines.size() && !aborted(); ++n) {
                const PreplotLine& line = lines[n];
                if (line.segments.empty())
                    continue;
                row.LineName = oneLine(line.name);
                if (!legs) {
                    // The start of each segment and the end of the last: three segments give four
                    // vertices, each with its SP number as the measure. The end points of the
                    // inner segments are not written themselves.
                    shape.points.clear();
                    for (const PreplotLineSegment& s : line.segments)
                        shape.points.push_back({s.E1, s.N1, 0.0, s.fsp});
                    const PreplotLineSegment& last = line.segments.back();
                    shape.points.push_back({last.E2, last.N2, 0.0, last.lsp});
                    // Here the column holds the line's index in lines, from 0 and with lines
                    // without segments counted; in legs mode it is the segment's number within its
                    // line, from 1.
                    row.Leg = static_cast<int>(n);
                    start(line.segments.front());
                    end(last);
                    if (!put())
                        return;
                    continue;
                }
                // Starts anew for each line, so the change of azimuth is never taken across two
                // lines.
                double previous = 0.0;
                for (std::size_t k = 0; k < line.segments.size(); ++k) {
                    const PreplotLineSegment& s = line.segments[k];
                    shape.points = {{s.E1, s.N1, 0.0, s.fsp}, {s.E2, s.N2, 0.0, s.lsp}};
                    const double dE = s.E2 - s.E1;
                    const double dN = s.N2 - s.N1;
                    double azimuth = Utils::atan2Safe(dE, dN);
                    // Brings the azimuth from the range -PI to PI into 0 to 2 PI: -90 degrees
                    // becomes 270.
                    if (azimuth < 0.0)
                        azimuth += 2.0 * PI;
                    double delta = 0.0;
                    if (k > 0) {
                        // The turn from the previous leg, taken the short way round: from 350 to
                        // 10 degrees the plain difference is -340, which becomes 20. The first leg
                        // of a line has 0.
                        delta = azimuth - previous;
                        if (delta > PI)
                            delta -= 2.0 * PI;
                        else if (delta < -PI)
                            delta += 2.0 * PI;
                    }
                    previous = azimuth;
                    row.Leg = static_cast<int>(k) + 1;
                    start(s);
                    end(s);
                    row.Grd_Dist = std::sqrt(dE * dE + dN * dN);
                    row.Grd_Az = azimuth * RAD_TO_DEG;
                    row.Grd_DeltAz = delta * RAD_TO_DEG;
                    if (!put())
                        return;
                }
            }
        };
        // The table's columns hold every row: "Leg" counts past 999 on a
        // survey of more lines.
        walk([&] {
            shapes.fitPolylineLegRecord(row);
            return true;
        });
        // Has to come after the fitting walk, since the column widths are settled by then. The
        // second walk makes the same rows again, this time to write them.
        shapes.create(ShapeFileWriter::PolylineLeg, true, legs, 0);
        int count = 0;
        walk([&] {
            // A failed shape ends the walk, while a failed row is only reported. The count still
            // moves on after a failed row, so later shapes and rows keep the same number.
            if (!shapes.writePolylineShape(count, shape))
                return false;
            if (!shapes.writePolylineLegRecord(count, row))
                attributeFailed("polyline");
            ++count;
            return true;
        });
    }
    finish(shapes, created);
}

void PreplotShapeFileWriter::writePointM(const std::string& root, const std::vector<PreplotLine>& lines)
{
    if (!hasSurveyCRS())
        return;
    setFileName(pointFileName(root));
    logWriting("Shape file point M");
    attributeFailureReported = false;
    ShapeFileWriter shapes(fileName(), App::Shapefiles::ShapeLibWrapper::Point, 1);
    const bool created = !shapes.hasErrors();
    if (created) {
        const MarvolenProject& project = model->project;
        const int labelInterval = project.output.shapefile_output_label_interval;
        // The rows below keep pointers to shots inside this walk, so it must be held until the
        // last block has been written.
        const std::shared_ptr<const PreplotShotWalk> walk =
            shotWalks().walk(lines, project.output.shapefile_output_sp_interval);
        // The numeric columns hold the smallest and the largest of their
        // values (the label and the DMS texts have fixed widths).
        ValueRange source, sp, east, north;
        for (std::size_t n = 0; n < lines.size(); ++n)
            for (const WalkedShot& shot : walk->line(n)) {
                // The same shots are passed over as in put, so rejected ones do not widen the
                // columns.
                if (shot.rejected)
                    continue;
                source.add(shot.src_id);
                sp.add(shot.num);
                east.add(shot.E);
                north.add(shot.N);
            }
        source.fit(shapes, "SourceID");
        sp.fit(shapes, "SP");
        east.fit(shapes, "Easting");
        north.fit(shapes, "Northing");
        shapes.create(ShapeFileWriter::P1Point, true, false, 0);
        // The label of a segment is the same for all its shots.
        std::vector<std::vector<std::string>> labels(lines.size());
        // Indexed by line and then by the segment index of the shot. The table is complete before
        // any row points into it and must not be changed afterwards, as growth would move the
        // strings.
        for (std::size_t n = 0; n < lines.size(); ++n)
            for (const PreplotLineSegment& s : lines[n].segments)
                labels[n].push_back(p190LineLabel(lines[n].name, s.I1, s.J1));
        // The shapes are written here, their rows made in blocks on helper
        // threads meanwhile and written in order.
        struct Row {
            const WalkedShot* shot;
            const std::string* label;
        };
        struct Block {
            int first;
            std::future<std::pair<std::string, bool>> records;
        };
        // Read after create, when the layout is fixed. It is the step between two records in a
        // block's buffer, so record k starts at k times this length.
        const auto length = static_cast<std::size_t>(shapes.recordLength());
        const std::string recordType(1, project.shot_points.recordTypeCode());
        // Runs on helper threads and holds references to shapes and recordType, so each block must
        // be finished before those go out of scope.
        const auto make = [&shapes, length, &recordType](const std::vector<Row>& rows) {
            std::pair<std::string, bool> made{std::string(rows.size() * length, ' '), true};
            App::Shapefiles::DBRecordP1Point row;
            row.Record = recordType;
            row.VesselID = 1;
            ShapeFileWriter::P1PointRecordMaker maker(shapes);
            for (std::size_t k = 0; k < rows.size(); ++k) {
                const WalkedShot& shot = *rows[k].shot;
                row.LineName = *rows[k].label;
                row.SourceID = shot.src_id;
                row.SP = shot.num;
                Utils::assignDmsText(row.Latitude, shot.lat * RAD_TO_DEG, Utils::AngleAxis::Latitude);
                Utils::assignDmsText(row.Longitude, shot.lon * RAD_TO_DEG, Utils::AngleAxis::Longitude);
                row.Easting = shot.E;
                row.Northing = shot.N;
                // The call stands before made.second so that && cannot skip it: after one failed
                // row the rest of the block is still made.
                made.second = maker.make(made.first.data() + k * length, row) && made.second;
            }
            return made;
        };
        std::deque<Block> blocks;
        std::vector<Row> rows;
        int count = 0;
        const auto writeOldest = [&] {
            // Takes blocks from the front, so rows reach the table in the order of their points
            // whichever thread ends first. get() waits for the block, or makes it now if it was
            // deferred.
            Block block = std::move(blocks.front());
            blocks.pop_front();
            const auto [records, ok] = block.records.get();
            // The number of rows is recovered from the buffer's size; the lower limit of 1 avoids
            // dividing by zero if the record length is 0.
            const auto n = static_cast<int>(records.size() / std::max<std::size_t>(length, 1));
            // The records are written before ok is looked at, so a block with one bad row still
            // delivers its other rows.
            if (!shapes.writeRecords(block.first, records.data(), n) || !ok)
                attributeFailed("point");
        };
        const auto submit = [&] {
            if (rows.empty())
                return;
            // count already includes the waiting rows: with count at 16384 and 8192 rows waiting,
            // the block starts at record 8192. put must therefore raise count before it calls
            // submit.
            const int first = count - static_cast<int>(rows.size());
            // Without a thread to spare the block is made when its turn comes.
            try {
                // rows is copied here, not moved, because the fallback below still needs it if no
                // thread can be started.
                blocks.push_back({first, std::async(std::launch::async, make, rows)});
            } catch (const std::system_error&) {
                blocks.push_back({first, std::async(std::launch::deferred, make, std::move(rows))});
            }
            rows = {};
            // Bounds the memory: when submit returns, at most 4 blocks, or 32768 rows, are
            // waiting. A slow table holds back the making of further points.
            while (blocks.size() > POINT_BLOCKS_IN_FLIGHT)
                writeOldest();
        };
        bool failed = false;
        // Appends one point unless an OBN exclusion rejects it.
        const auto put = [&](const WalkedShot& shot, const std::string& label, bool labelled) {
            // After a failed shape nothing more is added, but the points already written still get
            // their rows from the final submit.
            if (failed || shot.rejected)
                return;
            // An unlabelled point has no measure in its shape; its SP number is still in the table
            // row.
            if (!shapes.writePointShape(count, {shot.E, shot.N, 0.0, labelled ? shot.num : NO_MEASURE})) {
                failed = true;
                return;
            }
            rows.push_back({&shot, &label});
            ++count;
            if (rows.size() == POINT_BLOCK_ROWS)
                submit();
        };
        for (std::size_t n = 0; n < lines.size() && !aborted() && !failed; ++n) {
            // The walk's last shot is the line's end, which is always
            // labelled; the count restarts with each segment.
            const std::span<const WalkedShot> shots = walk->line(n);
            // Counts rejected shots as well, so an exclusion does not shift the labels of the
            // shots after it.
            long long position = 0;
            for (std::size_t k = 0; k < shots.size() && !failed; ++k) {
                const WalkedShot& shot = shots[k];
                if (k > 0 && shot.segment != shots[k - 1].segment)
                    position = 0;
                // With an interval of 10, positions 0, 10 and 20 of a segment are labelled, and on
                // the first line every shot is. Testing for an interval below 2 first also keeps a
                // zero out of the remainder.
                const bool labelled =
                    k + 1 == shots.size() || n == 0 || labelInterval < 2 || position % labelInterval == 0;
                ++position;
                put(shot, labels[n][shot.segment], labelled);
            }
        }
        // Sends the last, partly filled block and then waits for all of them. This also runs after
        // a cancel or a failed shape, so no helper is still reading shapes when finish closes or
        // discards it.
        submit();
        while (!blocks.empty())
            writeOldest();
    }
    finish(shapes, created);
}

void PreplotShapeFileWriter::writePolygonFile(const std::string& root, const std::string& name,
                                              const PreplotPolygon& polygon)
{
    if (!hasSurveyCRS())
        return;
    // Checked before the set is opened, so a degenerate polygon leaves only the error.
    if (polygon.numNodes() < 3) {
        addError("Polygon requires at least 3 points");
        return;
    }
    setFileName(polygonFileName(root, name));
    ShapeFileWriter shapes(fileName(), App::Shapefiles::ShapeLibWrapper::Polygon, 0);
    const bool created = !shapes.hasErrors();
    if (created) {
        logWriting("Shape file " + name);
        // The ring as the file holds it, read from the nodes: a perimeter can
        // hold millions of vertices.
        const ShapefileRing ring(polygon.nodes);
        App::Shapefiles::DBRecordPolygon row;
        row.NumNodes = polygon.numNodes();
        row.Units = model->hasUnitGridFactor() ? "Grid Km" : "Grid units x 1000";
        // A square with sides of 2000 gives a length of 8000 and an area of 4000000, stored as 8
        // and 4.
        row.Perimeter = ring.length() / 1000.0;
        row.Area = ring.area() / 1000000.0;
        shapes.fitPolygonRecord(row);
        shapes.create(ShapeFileWriter::PolygonLayout, false, false, 0);
        // The writer asks for vertices by index, so the ring is never laid out as a second list.
        // Four nodes are asked for as five vertices, the last one closing the ring.
        const auto vertex = [&ring](int k, double& x, double& y) {
            x = ring[static_cast<std::size_t>(k)].x;
            y = ring[static_cast<std::size_t>(k)].y;
        };
        // The row is tried only when the shape has been written, so the attribute error is not
        // raised for a failed shape.
        if (shapes.writePolygonShape(0, static_cast<int>(ring.size()), vertex) && !shapes.writePolygonRecord(0, row))
            attributeFailed("polygon");
    }
    finish(shapes, created);
}

void PreplotShapeFileWriter::writeSurveyPolygon(const std::string& root)
{
    writePolygonFile(root, "polygon", model->surveyPolygon);
}

void PreplotShapeFileWriter::writeOBNReceiverPolygons(const std::string& root)
{
    // A project without OBN data has no receiver perimeters, and this returns without an error.
    if (!model->obnData)
        return;
    const PreplotPolygonVec& perimeters = model->obnData->receiverPerimeters;
    const int count = static_cast<int>(perimeters.size());
    // Each perimeter becomes a set of its own, and one with too few nodes does not stop the
    // others. A cancel is noticed between two sets.
    for (int i = 0; i < count && !aborted(); ++i)
        writePolygonFile(root, receiverPolygonName(count, i), perimeters[static_cast<std::size_t>(i)]);
}

void PreplotShapeFileWriter::writeOBNNodes(const std::string& root)
{
    if (!hasSurveyCRS())
        return;
    setFileName(nodeFileName(root));
    const int ndp = model->project.shot_points.ndp;
    ShapeFileWriter shapes(fileName(), App::Shapefiles::ShapeLibWrapper::Point, 1);
    const bool created = !shapes.hasErrors();
    if (created) {
        logWriting("Shape file point M");
        // Stands in when there is no OBN data, so the set is still created, with no points in it.
        const PreplotOBNNodeVec noNodes;
        const PreplotOBNNodeVec& nodes = model->obnData ? model->obnData->workingNodes : noNodes;
        ValueRange line, number, east, north;
        for (const PreplotOBNNode& node : nodes) {
            // The same test as in the writing loop below; the two must stay alike, or a node could
            // be written whose values were never fitted.
            if (!node.hasStatus0or3())
                continue;
            // Fitted as rounded, just as it is written later: with two decimals 99.996 becomes
            // 100.00, which needs one digit more.
            line.add(Utils::roundTo(node.line_num, ndp));
            number.add(Utils::roundTo(node.num, ndp));
            east.add(node.E);
            north.add(node.N);
        }
        line.fit(shapes, "LineNum");
        number.fit(shapes, "NodeNum");
        east.fit(shapes, "Easting");
        north.fit(shapes, "Northing");
        shapes.create(ShapeFileWriter::OBNNode, true, false, ndp);
        int count = 0;
        App::Shapefiles::DBRecordOBNNode row;
        for (const PreplotOBNNode& node : nodes) {
            if (aborted())
                break;
            if (!node.hasStatus0or3())
                continue;
            // Only nodes that pass the status test use up a number, so count can lag behind the
            // node's place in the list. A failed shape ends the loop before its row is written.
            if (!shapes.writePointShape(count, {node.E, node.N, 0.0, Utils::roundTo(node.num, ndp)}))
                break;
            row.LineNum = Utils::roundTo(node.line_num, ndp);
            row.NodeNum = Utils::roundTo(node.num, ndp);
            row.Easting = node.E;
            row.Northing = node.N;
            latLonTexts(node.E, node.N, row.Latitude, row.Longitude);
            if (!shapes.writeOBNNodeRecord(count, row))
                attributeFailed("OBN node");
            ++count;
        }
    }
    finish(shapes, created);
}

}  // namespace Domain
