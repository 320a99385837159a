/*
 * Writes one set of preplot lines as P1/11 text. The whole header is built in memory first, so a
 * project that cannot be described is refused before any output starts; after that the header, the
 * perimeter positions, the line details and the point records are streamed in that order, and the
 * first failure ends the chain. Header definitions and data records are tied together only by
 * numbers, the perimeter number and the line number, which separate methods work out by the same
 * rule and which must be changed together. Point records have a fast path that formats in place
 * and a general path for values it declines.
 */
#include "output/PreplotP111FileWriter.h"

#include "epsg/model/CoordRefSys.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/SeriesStats.h"
#include "foundation/StreamWriter.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "output/OutputText.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/header/PxRecord_out.h"
#include "px/values/Variant.h"

#include <charconv>
#include <cstring>

namespace Domain {

namespace {

// Keys for the builder's getUnitRef, which turns them into the unit references that the records
// carry; they are not written to the file themselves.
constexpr std::int32_t METRE_KEY = 0;
constexpr std::int32_t UNITY_KEY = 3;

// The general number form: shortest decimal text, at most 15 significant
// digits.
std::string generalNumber(double value) { return Utils::floatToStr(value); }

}  // namespace

PreplotP111FileWriter::PreplotP111FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotPx11FileWriter(model, logger)
{
}

PreplotP111FileWriter::~PreplotP111FileWriter() = default;

// The steps depend on their order: the header is built for the revision given to startHeader, and
// the line details must be collected before writeFile, whose callback only writes what is already
// in lineDetails_.
void PreplotP111FileWriter::write(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set)
{
    const OutputParms& out = model->project.output;
    const std::string description = descriptionOf(set);
    setFileName(fileNameOf(root));
    logWriting(description);
    // Sail lines and CMP lines each have their own version setting, so the two files of one run
    // can differ in revision.
    startHeader(set == App::LineSet::Sail ? out.output_sail_lines_p111_format_version : out.output_cmp_lines_p111_format_version);
    // A refusal returns here, before writeFile, so neither the blank-field warnings nor any
    // records follow it.
    if (refused(buildHeader(), description))
        return;
    warnOfBlankPxHeaderFields(false);
    collectLineDetails(lines);
    // The && chain fixes the order of the sections and skips the later ones once one returns
    // false.
    writeFile([&](App::TextStreamWriter& file) {
        return writeHeader(file) && writePerimeterPositions(file) && writeLineDetails(file) &&
               writePointRecords(lines, file);
    });
}

// Header ------------------------------------------------------------------------

PreplotPx11FileWriter::Refusal PreplotP111FileWriter::buildHeader()
{
    const MarvolenProject& project = model->project;
    const InfoParms& info = project.info;
    Px11FileBuilder& b = builder();
    Px11Header& h = header();
    // The records below are appended with push_back, so without this a second build would add to
    // the definitions of the one before, or to those left by a refused build.
    h.clear();
    b.addProjectName(info.project_id, project.name(), info.start_date, 0.0);
    b.addSurveyDescription(info.survey_details, info.survey_layout_description, info.survey_area,
                           {info.country_code_numeric}, {info.country_code_text});
    b.addClient(info.client);
    b.addGeophysicalContractor(info.geophysical_contractor);
    b.addPositioningContractor(info.positioning_contractor);
    b.addPositionProcessingContractor(info.position_processing_contractor);
    b.addDefaultUnits();
    b.addExampleUnitConversions();
    if (!addProjectCRS())
        return Refusal::UndescribedCRS;
    if (const Refusal refusal = addWGS84Transformation(); refusal != Refusal::None)
        return refusal;
    // The extents come from the model, not from the lines handed to write, which keeps this part
    // of the header equal for both files of a run.
    const PreplotFileExtents x = surveyExtents();
    addGeographicExtent(x.lonMin, x.lonMax, x.latMin, x.latMax);

    EPSG::EPSG_ModuleData& context = *epsg();
    // The point for the example conversion. It stays at 0, 0 when there is no bin grid and the
    // sail lines have no segments.
    double E = 0.0;
    double N = 0.0;
    if (context.binGridTransformation) {
        model->binGridToGrid(model->surveyExtents.i_min, model->surveyExtents.j_min, E, N, -1);
    } else {
        // Without a bin grid the point joins the smallest easting to the smallest northing of all
        // segment ends, so it need not lie on a line: ends (100, 900) and (500, 200) give (100,
        // 200). The sail lines are used even when the CMP file is being written.
        Utils::XYSeriesStats ends;
        for (const PreplotLine& line : model->sailLines)
            for (const PreplotLineSegment& s : line.segments) {
                ends.add(s.E1, s.N1);
                ends.add(s.E2, s.N2);
            }
        if (ends.hasValues()) {
            E = ends.minX();
            N = ends.minY();
        }
    }
    // Stays null when there is no base geographic CRS or when that CRS is WGS84 already. The
    // builder gets a plain pointer for the one call, as the operation is destroyed straight after
    // it.
    std::unique_ptr<EPSG::CustomConcatenatedOperation> toWGS84;
    if (context.baseGeographicCRS && !context.baseGeographicCRS->isWGS84())
        toWGS84 = context.operationToWGS84(false);
    b.addExamplePointConversion(context.projectCRS, toWGS84.get(), 1, "test point", crsA(), crsB(), wgs84CRS(), E, N);
    toWGS84.reset();

    // Kept in a member because writeHeader needs it again, when it finishes the builder's records.
    lengthUnit_ = projectLengthUnit();
    addSurveyObjects();

    Px11::P1_FileContentsDescription contents;
    contents.description = versionComment();
    contents.anyOtherDetails = bannerText();
    h.p1.fileContentsDescription.push_back(std::move(contents));
    Px11::P1_FileProcessingDetails processing;
    processing.details = "N/A";
    h.p1.fileProcessingDetails.push_back(std::move(processing));
    const std::int32_t unity = b.getUnitRef(UNITY_KEY);
    b.addP1FileContentsAttribute("Receiver Groups per Shot", 1, Px11::Variant(info.rx_groups_per_shot, 1), unity,
                                 "unity");

    const bool binGrid = project.usesBinGrid();
    Px11::P1_N1PreplotRecordTypeDefinition type;
    // The line details refer back to this definition by the same number 1, see addLineDetails.
    type.preplotTypeReferenceNumber = 1;
    type.physicalPositionReferenceNumber = physicalPositionObjects();
    // The dimension and the survey text follow the same flag and have to agree: 3 with "3D Survey"
    // on a bin grid, otherwise 2 with "2D Survey".
    type.lineDimensionType = binGrid ? 3 : 2;
    type.surveyType = binGrid ? "3D Survey" : "2D Survey";
    type.crsANumber = crsA();
    type.crsBNumber = crsB();
    type.lineType = 1;
    type.pointNumberFormatCode = 2;
    type.pointDistanceIntervalUnitCode = b.getUnitRef(METRE_KEY);
    type.numberOfRecordExtensionFieldsRecordedPerPreplotLine = 0;
    h.p1.n1PreplotRecordTypeDefinition.push_back(std::move(type));

    // Adds one M1 definition. Its number is the link to the position records, so the numbers given
    // out below must match those in writePerimeterPositions.
    const auto perimeter = [&](std::int32_t number, const std::string& name, std::int32_t kind,
                               const std::string& kindText) {
        Px11::P1_M1SurveyPerimeterDefinition d;
        d.perimeterNumber = number;
        d.perimeterName = name;
        d.crsANumber = crsA();
        d.crsBNumber = crsB();
        d.perimeterType = kind;
        d.perimeterTypeDescription = kindText;
        d.numberOfRecordExtensionFieldsRecordedPerPositionRecord = 0;
        h.p1.m1SurveyPerimeterDefinition.push_back(std::move(d));
    };
    perimeter(1, "Plan Perimeter", 7, "Used for preplot generation");
    // Number 1 is the plan perimeter, the exclusions follow from 2 and the full fold perimeter
    // comes last. With three exclusions these are 2, 3 and 4, named "Exclusion Boundary 1" to "3",
    // and full fold is 5. An exclusion without nodes still takes its number, so the later ones do
    // not shift.
    const auto exclusions = static_cast<std::int32_t>(model->exclusionPolygons.size());
    for (std::int32_t i = 0; i < exclusions; ++i)
        perimeter(i + 2, "Exclusion Boundary " + std::to_string(i + 1), 4, "Null Full Fold Coverage");
    // Defined only when it has nodes, the same condition under which its positions are written.
    if (!model->fullFoldPolygon.nodes.empty())
        perimeter(exclusions + 2, "Full Fold Perimiter", 3, "Full Fold Coverage");

    addPreplotAttributes();

    b.addComments(projectCommentLines(26, 54));
    if (project.isBinnedSurvey()) {
        for (const std::string& line : model->preplotParameterLines)
            addComment(line);
    } else {
        const ShotPointParms& shots = project.shot_points;
        // The distance mode and dithering comments are for surveys that are not binned; a binned
        // survey lists the model's ready-made parameter lines instead. Every mode other than
        // Ellipsoid is reported as Grid.
        addComment(std::string("Distance Mode: ") +
                   (shots.distanceMode() == App::DistanceMode::Ellipsoid ? "Ellipsoid" : "Grid"));
        if (project.isDitheringActive()) {
            addComment("Shotpoint Dithering: On");
            addComment("Dither range +/-" + generalNumber(shots.dither_range));
        } else {
            addComment("Shotpoint Dithering: Off");
        }
    }
    return Refusal::None;
}

void PreplotP111FileWriter::addComment(const std::string& text) { builder().addComment(text); }

bool PreplotP111FileWriter::writeHeader(App::StreamWriter& out)
{
    // Finishes the builder before the exporter reads the header, so everything that adds header
    // records or comments has to run earlier, in buildHeader.
    builder().finish(true, lengthUnit_);
    const Px11Export& e = exporter();
    return e.writeFileIdentification(out, Px11FileKind::P1) && e.writeHeader(header().hc, out) &&
           e.writeP1HeaderGroup(header().p1, out) && e.writeComments(header().hc, out);
}

// Perimeter positions ------------------------------------------------------------

Px11::P1_SurveyPerimeterPositions PreplotP111FileWriter::perimeterPoint(std::int32_t perimeter, std::int32_t point,
                                                                       double E, double N, bool closing)
{
    // Rounded before the conversion, so that latitude and longitude belong to the grid position as
    // it is written: an easting of 1234.56789 is both converted and written as 1234.568.
    E = Utils::roundTo(E, 3);
    N = Utils::roundTo(N, 3);
    double lat = 0.0;
    double lon = 0.0;
    model->gridToGeographic(E, N, lat, lon);
    return perimeterPosition(perimeter, point, E, N, roundedDegrees(lat), roundedDegrees(lon), closing);
}

Px11::P1_SurveyPerimeterPositions PreplotP111FileWriter::perimeterPosition(std::int32_t perimeter, std::int32_t point,
                                                                          double E, double N, double lat, double lon,
                                                                          bool closing)
{
    Px11::P1_SurveyPerimeterPositions p;
    numberPerimeterPosition(p, perimeter, point, closing);
    // In the order of the CRS's axes.
    const bool swapped = gridNorthingFirst();
    // Only the CRS A pair follows the axis order. CRS B is written latitude first in either case.
    p.crsACoordinate1 = floatVariant(swapped ? N : E);
    p.crsACoordinate2 = floatVariant(swapped ? E : N);
    p.crsBCoordinate1 = angleVariant(lat, 1);
    p.crsBCoordinate2 = angleVariant(lon, 2);
    return p;
}

bool PreplotP111FileWriter::writePerimeterPositions(App::StreamWriter& out)
{
    // Points pass to the exporter slice by slice instead of being gathered for all perimeters
    // first. The results of add are not looked at here; finish gives the outcome for the whole
    // section.
    PositionSlices<Px11::P1_SurveyPerimeterPositions> slices(
        [&](const std::vector<Px11::P1_SurveyPerimeterPositions>& slice) {
            return exporter().writeP1SurveyPerimeterPositions(slice, out);
        });
    // Writes the nodes numbered from 1, then the first node once more as point 1 with the closing
    // flag, so a triangle gives points 1, 2, 3, 1. The empty check must come first, since front()
    // on an empty vector is undefined.
    const auto ring = [&](std::int32_t number, const PreplotPolygon& polygon) {
        if (polygon.nodes.empty())
            return;
        std::int32_t k = 0;
        for (const poly_node_struct& node : polygon.nodes)
            slices.add(perimeterPoint(number, ++k, node.x, node.y, false));
        slices.add(perimeterPoint(number, 1, polygon.nodes.front().x, polygon.nodes.front().y, true));
    };
    // The same numbering as the definitions in buildHeader: 1, then the exclusions from 2, then
    // the full fold perimeter.
    ring(1, model->surveyPolygon);
    const auto exclusions = static_cast<std::int32_t>(model->exclusionPolygons.size());
    for (std::int32_t i = 0; i < exclusions; ++i)
        ring(i + 2, model->exclusionPolygons[static_cast<std::size_t>(i)]);
    ring(exclusions + 2, model->fullFoldPolygon);
    return slices.finish();
}

// Lines ----------------------------------------------------------------------------

void PreplotP111FileWriter::collectLineDetails(const std::vector<PreplotLine>& lines)
{
    // The vector outlives a call, so details from an earlier write have to be dropped first.
    lineDetails_.clear();
    lineDetails_.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size() && !aborted(); ++i) {
        const PreplotLine& line = lines[i];
        // The reference number is the line's index plus one. writePointRecords counts the same way
        // over the same lines, which is what joins a point record to its line.
        addLineDetails(static_cast<std::int32_t>(i) + 1, applyLineNameAffix(oneLine(line.name), true, true),
                       line.firstSP(), line.lastSP());
    }
}

// Point numbers are stored as given, without the rounding to whole numbers that the P1/90 records
// use.
void PreplotP111FileWriter::addLineDetails(std::int32_t line, const std::string& name, double first, double last)
{
    Px11::P1_PreplotLineDetails d;
    d.preplotTypeReferenceNumber = 1;
    d.preplotLineReferenceNumber = line;
    d.preplotLineName = name;
    d.firstPointNumber = floatVariant(first);
    d.lastPointNumber = floatVariant(last);
    lineDetails_.push_back(std::move(d));
}

bool PreplotP111FileWriter::writeLineDetails(App::StreamWriter& out)
{
    return exporter().writeP1PreplotLineDetails(lineDetails_, out);
}

// Walks the shots line by line and formats each record directly in the stream's buffer. False
// means a stream error; an abort merely ends the loop and still returns true.
bool PreplotP111FileWriter::writePointRecords(const std::vector<PreplotLine>& lines, App::StreamWriter& out)
{
    // The records come from the walked shots alone.
    endHeader();
    const std::shared_ptr<const PreplotShotWalk> walk =
        shotWalks().walk(lines, model->project.shot_points.output_interval);
    // The record's start changes with the segment only.
    char start[LINE_POINT_START];
    // Zero means that no start has been made yet for the current line.
    std::size_t startSize = 0;
    std::size_t startSegment = 0;
    std::string general;
    // The grid coordinates in the CRS's axis order.
    const bool swapped = gridNorthingFirst();
    // Holds a copy of the shot with its coordinates exchanged, because the walk is shared and
    // const. Without a swap the walked shot is used directly and nothing is copied.
    WalkedShot inAxisOrder;
    for (std::size_t i = 0; i < lines.size() && !aborted(); ++i) {
        const auto line = static_cast<std::int32_t>(i) + 1;
        // Needed because segments count from 0 in each line. If one line ends in segment 0 and the
        // next begins in segment 0, the segment test alone would keep the old start with the
        // previous line's number.
        startSize = 0;
        for (const WalkedShot& walked : walk->line(i)) {
            if (walked.rejected)
                continue;
            if (swapped) {
                inAxisOrder = walked;
                // From here E means the first coordinate and N the second, whatever they hold;
                // both formatters write E before N.
                std::swap(inAxisOrder.E, inAxisOrder.N);
            }
            const WalkedShot& shot = swapped ? inAxisOrder : walked;
            // Lines and segments are counted from 0 in the walk and from 1 in the file.
            if (startSize == 0 || shot.segment != startSegment) {
                startSegment = shot.segment;
                startSize = static_cast<std::size_t>(
                    putLinePointStart(start, line, static_cast<std::int32_t>(shot.segment) + 1) - start);
            }
            // The records are digits, signs, points and commas only.
            char* const room = out.asciiLineRoom(LINE_POINT_START + LINE_POINT_ROOM);
            std::memcpy(room, start, startSize);
            // The line counts as written only through endAsciiLine. When the formatter returns
            // null, the partial text in the room is left unused and the complete record is made
            // again in a string.
            if (const char* end = putLinePoint(room + startSize, shot)) {
                out.endAsciiLine(end);
            } else {
                linePointRecord(general, line, static_cast<std::int32_t>(shot.segment) + 1, shot);
                out.writeAsciiLine(general);
            }
        }
        // Errors are checked once per line, not per shot, so the remaining shots of a line are
        // still formatted after a failure.
        if (out.hasErrors())
            return false;
    }
    return true;
}

namespace {

// The record by the record writer, for values the fast formatter does not
// take.
void linePointRecordGeneral(std::string& record, std::int32_t line, std::int32_t segment, const WalkedShot& point)
{
    // Takes E and N as first and second coordinate without looking at the axis order, so the
    // caller must have swapped them already. The decimals have to stay equal to those in
    // putLinePoint, otherwise the text would depend on which path a shot took.
    Px11::P1_PreplotLine_SinglePositionRecord r;
    r.preplotLineReferenceNumber = line;
    r.segmentNumber = segment;
    r.preplotPointNumber = PreplotPx11FileWriter::floatVariant(point.num);
    r.crsACoordinate1 = PreplotPx11FileWriter::floatVariant(point.E, 2);
    r.crsACoordinate2 = PreplotPx11FileWriter::floatVariant(point.N, 2);
    r.crsBCoordinate1 = PreplotPx11FileWriter::angleVariant(PreplotPx11FileWriter::roundedDegrees(point.lat), 1);
    r.crsBCoordinate2 = PreplotPx11FileWriter::angleVariant(PreplotPx11FileWriter::roundedDegrees(point.lon), 2);
    // The line is the same in every revision.
    record = px11RecordLine(r, 2);
}

// Whether a value is one of the no-values, which the record writer writes
// as an empty field.
bool noValue(double value) { return value == Px11::PX11_DOUBLE_NONE || value == Px11::Variant::NONE; }

// A value of the record written at p by the fixed-decimal formatter; false
// when it does not take it (no-values, non-finite, out of its range).
bool putFixed(char*& p, double value, int decimals)
{
    // Tested before formatting, because the markers are doubles themselves and must lead to an
    // empty field, not to printed digits.
    if (noValue(value))
        return false;
    // Zero characters means the value was declined, and p then has not moved.
    const std::size_t n = Utils::fixedChars(p, value, 0, decimals, false);
    p += n;
    return n > 0;
}

void putInteger(char*& p, std::int32_t value)
{
    // A missing number writes nothing, which leaves the field empty between its commas. Twelve
    // characters hold any 32-bit value, as the longest, -2147483648, has eleven.
    if (value != Px11::PX11_INTEGER_NONE)
        p = std::to_chars(p, p + 12, value).ptr;
}

}  // namespace

char* PreplotP111FileWriter::putLinePointStart(char* p, std::int32_t line, std::int32_t segment)
{
    std::memcpy(p, "N1,1,", 5);
    p += 5;
    putInteger(p, line);
    *p++ = ',';
    putInteger(p, segment);
    *p++ = ',';
    return p;
}

void PreplotP111FileWriter::linePointRecord(std::string& record, std::int32_t line, std::int32_t segment,
                                            const WalkedShot& point)
{
    // One buffer takes start and values in a row, so the record's length is measured from the
    // buffer and not from where the values begin.
    char buffer[LINE_POINT_START + LINE_POINT_ROOM];
    char* const start = putLinePointStart(buffer, line, segment);
    if (const char* end = putLinePoint(start, point))
        record.assign(buffer, static_cast<std::size_t>(end - buffer));
    else
        linePointRecordGeneral(record, line, segment, point);
}

// On null some fields may already stand at p, so the caller has to discard them and may not
// continue from there.
char* PreplotP111FileWriter::putLinePoint(char* p, const WalkedShot& point)
{
    // The fields of N1,1 in every revision after line and segment: point
    // number (one to six decimals), CRS A easting and northing (two
    // decimals) and third coordinate, CRS B latitude and longitude (eight
    // decimals) and third coordinate, the extension fields. The angles are
    // rounded to 8 decimals once, by the formatter: the units it counts are
    // those of roundedDegrees, which it would find again in the rounded
    // value.
    const double num = point.num;
    // "0.0#####": a whole number below 10^9 (whose units of the sixth
    // decimal the formatter counts exactly) as its digits and ".0", any
    // other with its trailing zeros dropped down to one decimal. -0 is 0.
    const auto whole = static_cast<std::int32_t>(num > -1e9 && num < 1e9 ? num : 0.0);
    // The range is tested before the cast because converting a double that does not fit an int32
    // is undefined; 10^9 is within its limit. NaN fails the comparisons, is cast as 0 and then
    // goes to the formatter branch. A point number of 1001 becomes "1001.0" here.
    if (num > -1e9 && num < 1e9 && static_cast<double>(whole) == num) {
        p = std::to_chars(p, p + 12, whole).ptr;
        std::memcpy(p, ".0", 2);
        p += 2;
    } else {
        char* const number = p;
        if (!putFixed(p, num, 6))
            return nullptr;
        // Turns 1001.250000 into 1001.25. It stops at a zero that follows the point, so
        // 1001.0000001, formatted as 1001.000000, ends as 1001.0.
        while (p - number >= 3 && p[-1] == '0' && p[-2] != '.')
            --p;
    }
    *p++ = ',';
    if (!putFixed(p, point.E, 2))
        return nullptr;
    *p++ = ',';
    if (!putFixed(p, point.N, 2))
        return nullptr;
    *p++ = ',';
    *p++ = ',';
    // The second of the two commas before this closes CRS A's empty third coordinate.
    if (!putFixed(p, degrees(point.lat), 8))
        return nullptr;
    *p++ = ',';
    if (!putFixed(p, degrees(point.lon), 8))
        return nullptr;
    // Leaves CRS B's third coordinate and the extension fields empty. A full set of values reads
    // like "1001.25,500000.00,6700000.00,,60.00000000,2.00000000,,".
    std::memcpy(p, ",,", 2);
    return p + 2;
}

}  // namespace Domain
