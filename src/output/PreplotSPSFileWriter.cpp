/*
 * Writes SPS files of shot, receiver and CMP lines, of nodes and of polygon perimeters, all
 * through one record writer that reuses a single record. Line files take their shots from a shared
 * walk: where each line has one non-empty text, the lines are sorted and their shots streamed,
 * otherwise every point is collected and sorted first. Line texts are interned in the writer, so
 * points carry pointers, and equal pointers mean equal text. In each file the header block goes
 * out before the records, and the builder is released before the stream beneath it is finished.
 */
#include "output/PreplotSPSFileWriter.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "obn/OBNModuleData.h"
#include "output/OutputText.h"
#include "ukooa/DigitChar.h"
#include "ukooa/UkooaFileBuilder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Domain {

namespace {

// The line text of an SPS record numbered from the bin grid.
std::string binLineText(const MarvolenProject& project, double x)
{
    // The widths here, 10 and 16, have to agree with lineTextWidth, against which the record
    // writer checks every text.
    if (project.output.spsFormatRevision() != App::SPSFormatRevision::Revision1_0)
        return Utils::formatFixedWidth(x, 10, 2);
    return Utils::formatFixedWidth(x, 16, 0);
}

}  // namespace

bool spsPointLess(const SPSPreplotPoint& a, const SPSPreplotPoint& b)
{
    // Both points need a line text, since the pointers are followed without a test. Points that
    // share a non-empty text compare as equal, so a stable sort leaves them in the order they were
    // walked.
    const std::string& x = *a.lineText;
    const std::string& y = *b.lineText;
    // The points of a line share one interned text.
    if (a.lineText == b.lineText)
        return x.empty() && a.pointNumber < b.pointNumber;
    // Two empty texts held at different addresses follow the same rule as a shared one: the point
    // number decides.
    if (x.empty() && y.empty())
        return a.pointNumber < b.pointNumber;
    return Utils::utf16Less(x, y);
}

std::string formatSPSNumber(const MarvolenProject& project, const PreplotOutputSnapshot* snapshot, const std::string& lineName,
                            int lineType, double easting, double northing, int spNumber, bool round,
                            double& pointNumber)
{
    // Set before the first return, so the caller gets the shot's own number on every path that
    // does not reach the bin numbers.
    pointNumber = spNumber;
    if (!snapshot || !snapshot->hasGeodesy)
        return lineName;
    const auto format = [&](double x) { return binLineText(project, x); };
    // Infill is tested before the number source, so an infill line gets its number from its name
    // even when the others are numbered from the bin grid. A name such as "INF0123" yields 123,
    // written with two decimals or none depending on the revision; a name without digits yields 0.
    if (lineType == LINE_TYPE_INFILL)
        return format(Utils::strToFloatDef(Utils::digitsOnly(lineName), 0.0));
    if (project.shot_points.numberSource() != App::ShotPointNumberSource::FromBin)
        return lineName;
    double I = 0.0;
    double J = 0.0;
    // A position that cannot be converted falls back to the line name and the shot number already
    // stored.
    if (!snapshot->gridToBinGrid(easting, northing, I, J, -1))
        return lineName;
    if (round) {
        I = Utils::roundTo(I, 1);
        J = Utils::roundTo(J, 1);
    }
    if (project.bin_grid.iaxis_inline) {
        pointNumber = I;
        return format(J);
    }
    pointNumber = J;
    return format(I);
}

// The parameter hides the base class member of the same name, so this-> reads the member, which
// the base constructor has already set. The builder kind is settled here for the writer's whole
// life, and the line text width follows from it.
PreplotSPSFileWriter::PreplotSPSFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger)
    : PreplotFileWriter(model, logger),
      builderKind_(this->model->project.output.spsFormatRevision() != App::SPSFormatRevision::Revision1_0 ? UkooaSPS21
                                                                                                    : UkooaSPS1990)
{
}

// The gam flag counts for sail lines only. The other sets share the .R ending, as node files do,
// so their roots have to tell them apart.
std::string PreplotSPSFileWriter::lineFileName(const std::string& root, App::LineSet set, bool gam)
{
    return root + (set == App::LineSet::Sail ? (gam ? "_gam.S" : ".S") : ".R");
}

std::string PreplotSPSFileWriter::nodeFileName(const std::string& root) { return root + ".R"; }

// The number is used for receiver polygons only, and below 1 it means unnumbered: 0 gives
// ".rcvr_poly.R", 2 gives ".rcvr_poly_2.R".
std::string PreplotSPSFileWriter::polygonFileName(const std::string& root, bool receiver, int number)
{
    if (!receiver)
        return root + ".srce_poly.R";
    return number < 1 ? root + ".rcvr_poly.R" : root + ".rcvr_poly_" + std::to_string(number) + ".R";
}

int PreplotSPSFileWriter::lineTextWidth() const { return builderKind_ == UkooaSPS21 ? 10 : 16; }

// Fails only when there is a geodetic context, the numbers are to come from the bin grid and no
// bin grid transformation exists. The line and node writers ask before they open their file, so a
// refusal leaves no half-written output.
bool PreplotSPSFileWriter::canNumber()
{
    const PreplotOutputSnapshot::Geodesy geodesy = model->geodesy();
    const EPSG::EPSG_ModuleData* context = geodesy.context();
    if (context && model->project.shot_points.numberSource() == App::ShotPointNumberSource::FromBin &&
        !context->binGridTransformation) {
        addError("Cannot number SPS points from the bin grid.");
        return false;
    }
    return true;
}

// Inserting a text that is already there returns the existing element, so equal texts share one
// address. The pointers are good only as long as texts_ holds its elements, which ties collected
// points to this writer.
const std::string* PreplotSPSFileWriter::intern(std::string text) { return &*texts_.insert(std::move(text)).first; }

// The path for files whose order can only be settled point by point. It returns nothing when
// numbering is impossible, and after an abort the points gathered so far, still sorted.
std::vector<SPSPreplotPoint> PreplotSPSFileWriter::collectPoints(const std::vector<PreplotLine>& lines, char recordId,
                                                                 char pointCode, bool sourceOffsets)
{
    std::vector<SPSPreplotPoint> points;
    if (!canNumber())
        return points;
    // Only a size for the reservation, not a limit. A segment counts as at least one point and
    // each line adds one more: a line with segments of 10 and 0 shots reserves 10 + 1 + 1 = 12.
    std::size_t expected = 0;
    for (const PreplotLine& line : lines)
        for (const PreplotLineSegment& segment : line.segments)
            expected += static_cast<std::size_t>(std::max(segment.num_sp, 1));
    points.reserve(expected + lines.size());
    const MarvolenProject& project = model->project;
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(lines, project.shot_points.output_interval, sourceOffsets);
    const std::string* lastText = nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (aborted())
            break;
        const PreplotLine& line = lines[i];
        const std::string name = oneLine(line.name);
        for (const WalkedShot& shot : walk->line(i)) {
            if (shot.rejected)
                continue;
            SPSPreplotPoint point;
            // Formatted anew for each shot because a bin number depends on its position. The shot
            // number loses its fraction on the way in, 1001.5 becoming 1001, and the call fills in
            // the point number.
            std::string text = formatSPSNumber(project, model, name, line.type, shot.E, shot.N,
                                               static_cast<int>(std::trunc(shot.num)), false, point.pointNumber);
            // Neighbouring shots mostly repeat the text, so the last pointer is tried before the
            // lookup in the pool.
            point.lineText = lastText && *lastText == text ? lastText : intern(std::move(text));
            lastText = point.lineText;
            point.easting = shot.E;
            point.northing = shot.N;
            point.sourceIndex = shot.src_id;
            point.recordId = recordId;
            point.pointCode = pointCode;
            points.push_back(point);
        }
    }
    // OBN projects keep the walked order. For the others the check spares a sort when the points
    // already lie in order.
    if (!project.isOBN() && !std::is_sorted(points.begin(), points.end(), spsPointLess))
        std::stable_sort(points.begin(), points.end(), spsPointLess);
    return points;
}

void PreplotSPSFileWriter::writeHeaderBlock(UkooaFileBuilder& builder, bool withLineAffix)
{
    const MarvolenProject& project = model->project;
    writeUkooaHeaderTexts(builder, project.info.coordinate_position);
    // Any position other than Prefix is labelled as a suffix. Polygon files leave the record out.
    if (withLineAffix)
        builder.writeLabelledRecord(
            project.line_name.position() != App::LineNamePosition::Prefix ? "Line suffix" : "Line prefix",
            oneLine(project.line_name.name));
    builder.writeCommentRecord(versionComment());
    builder.writeCommentRecord(bannerText());
}

// The records of a file's points, written one by one: one record for all
// points, only the point's own fields changed, the line text when the line
// does.
class PreplotSPSFileWriter::Records {
public:
    Records(PreplotSPSFileWriter& writer, UkooaFileBuilder& builder, bool lineFile)
        : writer_(writer), builder_(builder), width_(writer.lineTextWidth()), lineFile_(lineFile)
    {
        // The datum is the same for all points of a file, so it is set once; node and polygon
        // records leave these fields at their defaults.
        if (lineFile) {
            const ShotPointParms& shots = writer.model->project.shot_points;
            record_.hasSeismicDatum = shots.apply_seismic_datum_code;
            record_.seismicDatum = shots.seismic_datum_code;
        }
    }
    void write(const SPSPreplotPoint& point)
    {
        // Comparing addresses is enough because the texts are interned, and the null start value
        // makes the first point set the name.
        if (point.lineText != recordText_) {
            // Reported once for each file, with the first text that is too wide; the record is
            // still written. The length is counted in code points, not bytes, so an accented
            // letter takes one column.
            if (!reported_ && Utils::codePointCount(*point.lineText) > static_cast<std::size_t>(std::max(width_, 0))) {
                reported_ = point.lineText;
                writer_.addError("Line text wider than the " + std::to_string(width_) +
                                 " SPS line columns, later columns moved: " + *point.lineText);
            }
            record_.lineName = *point.lineText;
            recordText_ = point.lineText;
        }
        record_.recordType = point.recordId;
        record_.pointNumber = point.pointNumber;
        // The second character tells the sources of a line file apart; nodes and vertices get a
        // fixed '1'.
        record_.pointCode = {point.pointCode, lineFile_ ? App::digitChar(point.sourceIndex) : '1'};
        record_.easting = point.easting;
        record_.northing = point.northing;
        builder_.writeDataRecord(record_);
    }

private:
    // Both references are borrowed, so this object must not be used once the builder has been
    // reset.
    PreplotSPSFileWriter& writer_;
    UkooaFileBuilder& builder_;
    const int width_;
    const bool lineFile_;
    UkooaDataRecord record_;
    const std::string* recordText_ = nullptr;
    const std::string* reported_ = nullptr;
};

void PreplotSPSFileWriter::writeRecords(UkooaFileBuilder& builder, const std::vector<SPSPreplotPoint>& points,
                                        bool lineFile)
{
    Records records(*this, builder, lineFile);
    for (const SPSPreplotPoint& point : points) {
        // Only node points stop on an abort here; the points of a line file are written as far as
        // they were collected.
        if (!lineFile && aborted())
            break;
        records.write(point);
    }
}

// Decides between the two ways of writing a line file: false means that sorting whole lines gives
// the same order as sorting their points.
bool PreplotSPSFileWriter::holdsEveryPoint(const PreplotOutputSnapshot& snapshot, const std::vector<PreplotLine>& lines)
{
    const MarvolenProject& project = snapshot.project;
    // Numbers from the bin grid differ from point to point.
    if (snapshot.hasGeodesy && project.shot_points.numberSource() == App::ShotPointNumberSource::FromBin)
        return true;
    // Points without a text are ordered by their numbers: point by point.
    double number = 0.0;
    // The zero position and number are placeholders: the bin grid case has already returned, so
    // the text depends on the name and type alone.
    return std::any_of(lines.begin(), lines.end(), [&](const PreplotLine& line) {
        return formatSPSNumber(project, &snapshot, oneLine(line.name), line.type, 0.0, 0.0, 0, false, number).empty();
    });
}

// Returns false before anything is written, so the caller can still take the collecting path. True
// means the records were handled here, even if an abort cut them short.
bool PreplotSPSFileWriter::writeWalkedLines(UkooaFileBuilder& builder, const std::vector<PreplotLine>& lines,
                                            char recordId, char pointCode, bool sourceOffsets)
{
    if (holdsEveryPoint(*model, lines))
        return false;
    const MarvolenProject& project = model->project;
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(lines, project.shot_points.output_interval, sourceOffsets);
    // Each line's points share its text: the lines in the order of their
    // texts give the points in that order, the lines of one text (and the
    // points of a line) as walked.
    struct Run {
        // The index is kept beside the text because sorting moves the runs, while the walk is
        // still addressed by the line's original position.
        const std::string* text;
        std::size_t line;
    };
    std::vector<Run> runs;
    runs.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double number = 0.0;
        runs.push_back({intern(formatSPSNumber(project, model, oneLine(lines[i].name), lines[i].type, 0.0, 0.0, 0,
                                               false, number)),
                        i});
    }
    const auto less = [](const Run& a, const Run& b) { return a.text != b.text && Utils::utf16Less(*a.text, *b.text); };
    if (!project.isOBN() && !std::is_sorted(runs.begin(), runs.end(), less))
        std::stable_sort(runs.begin(), runs.end(), less);
    Records records(*this, builder, true);
    SPSPreplotPoint point;
    point.recordId = recordId;
    point.pointCode = pointCode;
    for (const Run& run : runs) {
        if (aborted())
            break;
        point.lineText = run.text;
        for (const WalkedShot& shot : walk->line(run.line)) {
            if (shot.rejected)
                continue;
            // The same truncation collectPoints applies; no bin number can replace it on this
            // path.
            point.pointNumber = static_cast<int>(std::trunc(shot.num));
            point.easting = shot.E;
            point.northing = shot.N;
            point.sourceIndex = shot.src_id;
            records.write(point);
        }
    }
    return true;
}

// A file that cannot be numbered or opened ends the call early, before a builder exists.
void PreplotSPSFileWriter::writeLines(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set,
                                      bool gam)
{
    const MarvolenProject& project = model->project;
    const ShotPointParms& shots = project.shot_points;
    const bool source = set == App::LineSet::Sail;
    const std::string description =
        source ? (gam ? "shot line SPS file (GAM)" : "shot line SPS file")
               : (set == App::LineSet::CMP ? "CMP line SPS file" : "receiver line SPS file");
    setFileName(lineFileName(root, set, gam));
    logWriting(description);
    if (!canNumber())
        return;
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    std::unique_ptr<UkooaFileBuilder> builder = createUkooaFileBuilder(builderKind_, *file, preplotBuilderParms(true, true));
    writeHeaderBlock(*builder, true);
    for (const std::string& line : statisticsLines(35, 40, true))
        builder->writeCommentRecord(line + ";");
    for (const std::string& line : projectCommentLines(28, 47))
        builder->writeCommentRecord(line + ";");
    const char recordId = source ? 'S' : 'R';
    const char pointCode = source ? shots.instrument_code_src : shots.instrument_code_rcvr;
    // Source offsets are applied to the plain shot line file only, not to its GAM form or to the
    // other sets. Both paths must be given the same flag to write the same positions.
    if (!writeWalkedLines(*builder, lines, recordId, pointCode, source && !gam)) {
        const std::vector<SPSPreplotPoint> points = collectPoints(lines, recordId, pointCode, source && !gam);
        writeRecords(*builder, points, true);
    }
    // The messages are taken while the builder still exists, and the builder goes before the
    // stream it was created on.
    takeMessages(*builder, false);
    builder.reset();
    finishFile(file);
}

// Without OBN data the file is still written, with its header and no records.
void PreplotSPSFileWriter::writeNodes(const std::string& root)
{
    const MarvolenProject& project = model->project;
    setFileName(nodeFileName(root));
    logWriting("node SPS file");
    if (!canNumber())
        return;
    std::vector<SPSPreplotPoint> points;
    if (model->obnData) {
        // The same condition under which formatSPSNumber would go to the bin grid, tested here so
        // that nodes never have their numbers derived from their position.
        const bool fromBin = model->hasGeodesy && project.shot_points.numberSource() == App::ShotPointNumberSource::FromBin;
        for (const PreplotOBNNode& node : model->obnData->workingNodes) {
            if (!node.hasStatus0or3())
                continue;
            SPSPreplotPoint point;
            if (fromBin) {
                // The node's own numbers, which are those of its bin (to a
                // tenth, as a bin is written), and which a moved node keeps.
                point.lineText = intern(binLineText(project, Utils::roundTo(node.line_num, 1)));
                point.pointNumber = Utils::roundTo(node.num, 1);
            } else {
                // With bin numbering ruled out, the position and the rounding flag have no effect
                // here. The node number is cut to a whole one, 12.7 becoming 12, where the branch
                // above keeps 12.7.
                point.lineText = intern(formatSPSNumber(project, model, Utils::floatToStr(node.line_num), 0, node.E,
                                                        node.N, static_cast<int>(std::trunc(node.num)), true,
                                                        point.pointNumber));
            }
            point.easting = node.E;
            point.northing = node.N;
            point.sourceIndex = 1;
            point.recordId = 'R';
            point.pointCode = project.shot_points.instrument_code_rcvr;
            points.push_back(point);
        }
    }
    // Nodes are sorted in every project, unlike the points of line files; those with the same
    // non-empty line text stay in the order of workingNodes.
    std::stable_sort(points.begin(), points.end(), spsPointLess);
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    std::unique_ptr<UkooaFileBuilder> builder = createUkooaFileBuilder(builderKind_, *file, preplotBuilderParms(true, true));
    writeHeaderBlock(*builder, true);
    writeRecords(*builder, points, false);
    takeMessages(*builder, false);
    builder.reset();
    finishFile(file);
}

void PreplotSPSFileWriter::writePolygon(const std::string& root, const PreplotPolygon& polygon, bool receiver,
                                        int number)
{
    // Cut to the line columns, so the numbered names keep the layout.
    const std::string lineName = Utils::fitText(
        !receiver ? "srce poly" : (number < 1 ? "rcvr poly" : "rcvr polygon " + std::to_string(number)),
        lineTextWidth());
    std::unique_ptr<App::TextStreamWriter> file = openFile(polygonFileName(root, receiver, number));
    if (!file)
        return;
    logWriting("polygon SPS file");
    std::unique_ptr<UkooaFileBuilder> builder = createUkooaFileBuilder(builderKind_, *file, preplotBuilderParms(true, true));
    writeHeaderBlock(*builder, false);
    builder->writeCommentRecord(receiver ? "Receiver polygon nodes" : "Source polygon nodes");
    // Each vertex written as it is read: a perimeter can hold millions.
    Records records(*this, *builder, false);
    // One point serves the whole perimeter, and its point code keeps the default.
    SPSPreplotPoint point;
    point.lineText = intern(lineName);
    point.recordId = 'R';
    for (const poly_node_struct& node : polygon.nodes) {
        if (aborted())
            break;
        // Vertices are numbered in the order the polygon holds them and are not sorted, since that
        // order is the shape of the perimeter.
        ++point.pointNumber;
        point.easting = node.x;
        point.northing = node.y;
        records.write(point);
    }
    takeMessages(*builder, false);
    builder.reset();
    finishFile(file);
}

}  // namespace Domain
