/*
 * Turns a snapshot of preplot results into the text lines of a report, one list of lines per
 * section. The constructor stores the snapshot and, when asked to fill, runs the section writers
 * in turn; they read the snapshot and append to the list they are given, so none depends on
 * another's output. Labelled values, titles, blank lines and ready-made table rows are all put
 * together by addLine. The tables are fixed-width text, so their headings and rows have to agree
 * on column widths. Angles reach the text helpers in radians and are turned into degrees there.
 */
#include "output/PreplotReport.h"

#include "epsg/model/CoordRefSys.h"
#include "epsg/model/EPSGCodes.h"
#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "obn/OBNModuleData.h"
#include "output/Commenter.h"
#include "output/OutputText.h"
#include "project/ProjectEnums.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Domain {

namespace {

using Utils::AngleAxis;

// Width to which labels are padded so that the values of a section start in one column. "Easting:"
// has 8 characters, so 27 blanks follow it.
constexpr int LABEL_WIDTH = 35;

std::string fixed(double x, int decimals) { return Utils::formatFixed(x, decimals); }
std::string fixedWidth(double x, int width, int decimals) { return Utils::formatFixedWidth(x, width, decimals); }

// Degrees, minutes with 4 decimals and the letter: "%0Wd %07.4f" +
// separator + letter, the minutes of the whole angle rounded once.
std::string degMinText(double radians, AngleAxis axis, std::string_view separator)
{
    // Rounding the angle as a whole lets the carry reach the degrees: 10 degrees 59.99999 minutes
    // reads 11 00.0000, not 10 60.0000. An empty separator puts the letter directly after the
    // minutes.
    return Utils::encodeAngle(radians * RAD_TO_DEG, axis,
                              {Utils::AngleComponent::Minutes, 4, Utils::degreeDigits(axis), {" ", separator, ""},
                               Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Zeros, Utils::WHOLE_ANGLE});
}

// An azimuth in degrees to 3 decimals in [0, 360): rounded first, so that
// one a hair below 360 reads 0.000, not 360.000.
std::string azimuthText(double radians)
{
    // The rounding has to come before the range test: 359.9996 becomes 360.000 and then 0.000,
    // whereas testing first would let it through. A single turn is added or taken away, so the
    // input must lie within one turn of the range; -90 gives 270.000.
    double degrees = Utils::roundTo(radians * RAD_TO_DEG, 3);
    if (degrees >= 360.0)
        degrees -= 360.0;
    else if (degrees < 0.0)
        degrees += 360.0;
    return fixedWidth(degrees, 8, 3);
}

// "%0Wd %02d " + seconds ("%06.3f" or "%6.3f") + separator + letter.
std::string dmsFields(double radians, AngleAxis axis, bool zeroSeconds, std::string_view separator)
{
    // The two fills differ only in seconds below ten: 5.25 seconds reads "05.250" with zeros and "
    // 5.250" with a blank. Both are 6 characters wide, so columns stay in line whichever is
    // chosen.
    const Utils::AngleLayout layout{Utils::AngleComponent::Seconds,
                                    3,
                                    Utils::degreeDigits(axis),
                                    {" ", " ", separator},
                                    Utils::AngleIndicator::LetterAfter,
                                    zeroSeconds ? Utils::AngleFill::Zeros : Utils::AngleFill::BlankTrailing,
                                    Utils::POSITION_STEPS};
    return Utils::encodeAngle(radians * RAD_TO_DEG, axis, layout);
}

}  // namespace

// Shares the filling code with the other constructor, which runs first and reads through
// model.snapshot; the handle must therefore not be empty.
PreplotReport::PreplotReport(PreplotOutputSnapshot::Ref model, bool fill)
    : PreplotReport(*model.snapshot, fill)
{
    // The handle may be moved only now, after the delegated constructor has taken the snapshot's
    // address from it. Holding it in owned_ keeps the snapshot that model_ points to alive as long
    // as the report.
    owned_ = std::move(model.snapshot);
}

// Stores just the address of the snapshot and takes no ownership, so the caller must keep the
// snapshot alive for as long as the report is used.
PreplotReport::PreplotReport(const PreplotOutputSnapshot& model, bool fill) : model_(&model)
{
    // Without fill the report's own lists stay empty, but model_ is already set, so a section
    // writer can still be run on a list of the caller's choice.
    if (!fill)
        return;
    writeGeophysicalSection(geophysical_);
    writeGeodeticSection(geodetic_);
    writePreplotParametersSection(parameters_, true);
    writePolygonSection(polygons_);
    writeResultsSection(results_);
    // The sail line list gets its heading even when there are no sail lines. The receiver list is
    // left entirely empty when there are no receiver lines, so its emptiness tells that there is
    // nothing to show.
    writeLineList(model_->sailLines, sailLines_, false);
    if (!model_->receiverLines.empty())
        writeLineList(model_->receiverLines, receiverLines_, true);
}

// Line forms ------------------------------------------------------------------

void PreplotReport::addLine(Lines& list, const std::string& label, const std::string& value)
{
    // An empty value leaves the label unpadded, which is how titles, blank lines and finished
    // table rows are added without trailing blanks. The reverse case, an empty label with a value,
    // gives 35 blanks first, so the value lines up under the one above it.
    if (value.empty())
        list.push_back(label);
    else
        list.push_back(Utils::pad(label, LABEL_WIDTH, false) + value);
}

void PreplotReport::addInteger(Lines& list, const std::string& label, long long n)
{
    addLine(list, label, std::to_string(n));
}

// The unit is joined straight to the number, so a caller that wants a gap must put it in the unit:
// " deg" gives "45.000000 deg", while "km" gives "12.500000km".
void PreplotReport::addReal(Lines& list, const std::string& label, double x, int decimals, const std::string& unit)
{
    addLine(list, label, fixed(x, decimals) + unit);
}

void PreplotReport::addCodeName(Lines& list, const std::string& label, int code, const std::string& name)
{
    // The code is shown only when it counts as an EPSG code, as in "4326 WGS 84"; for other codes
    // the name stands alone, so that an internal number is not mistaken for a registry entry.
    addLine(list, label, EPSG::isEPSGCode(code) ? std::to_string(code) + " " + name : name);
}

// Gives one angle as degrees, minutes and seconds to 3 decimals, either with sign marks or as
// blank-separated fields with zero-filled seconds. The flag longitude selects the axis, and with
// it the number of degree digits and the hemisphere letter.
std::string PreplotReport::dmsText(double radians, bool longitude, bool degreeSigns)
{
    const AngleAxis axis = longitude ? AngleAxis::Longitude : AngleAxis::Latitude;
    if (!degreeSigns)
        return dmsFields(radians, axis, true, " ");
    return Utils::encodeAngle(radians * RAD_TO_DEG, axis,
                              {Utils::AngleComponent::Seconds, 3, Utils::degreeDigits(axis), Utils::SIGN_MARKS,
                               Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Zeros, Utils::POSITION_STEPS});
}

void PreplotReport::addLatitude(Lines& list, const std::string& label, double radians, bool degreeSigns)
{
    addLine(list, label, dmsText(radians, false, degreeSigns));
}

void PreplotReport::addLongitude(Lines& list, const std::string& label, double radians, bool degreeSigns)
{
    addLine(list, label, dmsText(radians, true, degreeSigns));
}

// Both forms fill the same columns. With two degree digits a latitude takes 13 characters either
// way: 2+1+2+1+6+1 with seconds, or 2 leading blanks and 2+1+7+1 with decimal minutes. The
// longitude likewise takes 14, so the line list needs one heading for both forms.
std::string PreplotReport::latLonText(double latitude, double longitude) const
{
    if (model_->project.output.dmm)
        return "  " + degMinText(latitude, AngleAxis::Latitude, "") + " " + "  " +
               degMinText(longitude, AngleAxis::Longitude, "");
    return dmsFields(latitude, AngleAxis::Latitude, true, "") + " " +
           dmsFields(longitude, AngleAxis::Longitude, true, "");
}

// Geophysical and geodetic sections ------------------------------------------------

void PreplotReport::writeGeophysicalSection(Lines& list)
{
    const MarvolenProject& project = model_->project;
    const int sources = project.numSources();
    // A separation needs at least two sources, so a single source gives its count alone, and none
    // gives no line at all.
    if (sources > 0) {
        addInteger(list, "Number of sources:", sources);
        if (sources > 1)
            addReal(list, "Source separation:", project.sourceSeparation(), 6);
    }
    if (project.is3DFamily()) {
        const auto streamers = static_cast<long long>(project.vessel.streamers.size());
        // Unlike the sources, a streamer count of 0 is still written for this survey family; only
        // the separation depends on there being two or more.
        addInteger(list, "Number of streamers:", streamers);
        if (streamers >= 2)
            addReal(list, "Streamer separation:", project.vessel.streamer_sep, 6);
    }
}

void PreplotReport::writeGeodeticSection(Lines& list)
{
    // The geodesy object stays in a local for the whole method because context, and the CRS
    // objects reached through it, are obtained from it.
    const PreplotOutputSnapshot::Geodesy geodesy = model_->geodesy();
    EPSG::EPSG_ModuleData* context = geodesy.context();
    // With no context or no project CRS there is nothing to describe, and the section stays empty,
    // test point included.
    if (!context || !context->projectCRS)
        return;
    const ProjectionSummary summary = context->projectCRS->projectionSummary();
    // The path stays empty when there is no operation from WGS 84, and the report then goes from
    // the spheroid straight to the projection without any transformation lines.
    std::vector<TransformationSummary> path;
    if (std::unique_ptr<EPSG::CustomConcatenatedOperation> fromWGS84 = context->operationFromWGS84(false))
        path = fromWGS84->describePath();
    const std::string unitName = oneLine(context->projectCRS->gridUnitName());

    addCodeName(list, "CRS:", summary.crs.code, oneLine(summary.crs.name));
    addCodeName(list, "Datum:", summary.datum.code, oneLine(summary.datum.name));
    addCodeName(list, "Spheroid:", summary.spheroid.ellipsoid.code, oneLine(summary.spheroid.ellipsoid.name));
    addReal(list, "Semi-major axis:", summary.spheroid.semiMajorAxis, 3);
    addReal(list, "Inverse flattening:", summary.spheroid.inverseFlattening, 6);
    // Each step of a concatenated operation writes its own name, method and parameters, in path
    // order, so the "Transformation:" label can appear several times.
    for (const TransformationSummary& step : path) {
        addCodeName(list, "Transformation:", step.operation.code, oneLine(step.operation.name));
        addCodeName(list, "Method:", step.method.code, oneLine(step.method.name));
        for (const ParmSummary& parameter : step.parameters)
            addLine(list, oneLine(parameter.parameter.name) + ":", oneLine(parameter.valueWithUnit()));
    }
    addCodeName(list, "Projection:", summary.method.code, oneLine(summary.method.name));
    const double factor = context->gridUnitFactor;
    // The comparison is exact on purpose of the wording: a factor of exactly 1 is reported as
    // metres, and anything else by the unit's name with its factor, as 0.304800 for the
    // international foot.
    if (factor == 1.0) {
        addLine(list, "Grid units:", "Metres");
        addLine(list, "Grid to metric conv", "1.0");
    } else {
        addLine(list, "Grid units:", unitName);
        addReal(list, "Grid to metric conv", factor, 6);
    }
    for (const ParmSummary& parameter : summary.parameters)
        addLine(list, oneLine(parameter.parameter.name) + ":", oneLine(parameter.valueWithUnit()));

    // The test point: the survey polygon's mean, else the mean of the line
    // ends.
    double sumE = 0.0;
    double sumN = 0.0;
    std::size_t count = 0;
    if (!model_->surveyPolygon.nodes.empty()) {
        for (const poly_node_struct& node : model_->surveyPolygon.nodes) {
            sumE += node.x;
            sumN += node.y;
            ++count;
        }
    } else {
        // Each line adds its two outer ends, the start of its first segment and the end of its
        // last, hence the count of 2. Lines from (0, 0) to (1000, 0) and from (0, 500) to (1000,
        // 500) sum to 2000 and 1000 over 4 ends, giving the point (500, 250). Lines without
        // segments have no ends and are passed over.
        for (const PreplotLine& line : model_->sailLines) {
            if (line.segments.empty())
                continue;
            sumE += line.segments.front().E1 + line.segments.back().E2;
            sumN += line.segments.front().N1 + line.segments.back().N2;
            count += 2;
        }
    }
    // Guards the division below: with neither polygon vertices nor line segments there is no test
    // point, and the section ends after the projection parameters.
    if (count == 0)
        return;
    const double E = sumE / static_cast<double>(count);
    const double N = sumN / static_cast<double>(count);
    double lat = 0.0;
    double lon = 0.0;
    model_->gridToGeographic(E, N, lat, lon);
    addLine(list, "", "");
    addLine(list, "Test Point", "");
    addLine(list, context->baseGeographicCRS ? oneLine(context->baseGeographicCRS->getName()) : "", "");
    // The extra blank makes up for the latitude having one degree digit fewer than the longitude,
    // so the two values line up.
    addLine(list, "Latitude:", " " + dmsText(lat, false, true));
    addLine(list, "Longitude:", dmsText(lon, true, true));
    addReal(list, "Easting:", E, 3);
    addReal(list, "Northing:", N, 3);
    if (std::unique_ptr<EPSG::CoordinateTransformation> toWGS84 = context->transformationToWGS84()) {
        // The transformation overwrites lat and lon in place, so the values on the base CRS must
        // have been written before this call. When it fails, or no transformation exists, the
        // WGS-84 lines are left out and the rest of the test point stands.
        if (toWGS84->transformXY(lat, lon)) {
            addLine(list, "WGS-84", "");
            addLine(list, "Latitude:", " " + dmsText(lat, false, true));
            addLine(list, "Longitude:", dmsText(lon, true, true));
        }
    }
}

// Preplot parameters ----------------------------------------------------------

void PreplotReport::writePreplotParametersSection(Lines& list, bool degreeSigns)
{
    const MarvolenProject& project = model_->project;
    const BinGridParms& grid = project.bin_grid;
    addLine(list, "Preplot type:", App::surveyTypeText(project.general.survey_type));
    if (project.isBinnedSurvey()) {
        BinGridDefinition definition;
        double lat = 0.0;
        double lon = 0.0;
        // The origin lines below are written in either case; without a bin grid operation they
        // show the default-constructed definition and a latitude and longitude of zero.
        if (model_->hasBinGridOperation) {
            definition = model_->storedBinGrid;
            model_->gridToGeographic(definition.originEasting, definition.originNorthing, lat, lon);
        }
        // The line azimuth is held in radians and converted here, whereas the J axis bearing
        // further down is written as it stands, in degrees.
        addReal(list, "Line direction:", model_->lineAzimuth * RAD_TO_DEG, 6);
        addLine(list, "I-Axis direction:", grid.iaxis_inline ? "Along Line" : "Across Line");
        addLine(list, "Bin grid definition method:", App::definitionSourceText(grid.definition_source));
        addLine(list, "Bin grid transformation method:", App::binGridMethodText(grid.method));
        addInteger(list, "Bin origin offset I:", grid.i_offset);
        addInteger(list, "Bin origin offset J:", grid.j_offset);
        addReal(list, "Bin origin E:", definition.originEasting, 3);
        addReal(list, "Bin origin N:", definition.originNorthing, 3);
        addLatitude(list, "Bin grid origin latitude:", lat, degreeSigns);
        addLongitude(list, "Bin grid origin longitude:", lon, degreeSigns);
        addReal(list, "Bin grid orientation J axis:", definition.bearingJ, 6, " deg");
        addReal(list, "Bin number I at origin:", model_->surveyExtents.i_origin, 6);
        addReal(list, "Bin number J at origin:", model_->surveyExtents.j_origin, 6);
        addReal(list, "Bin number increment I:", grid.i_inc, 6);
        addReal(list, "Bin number increment J:", grid.j_inc, 6);
        addReal(list, "Bin width I:", grid.iaxis_inline ? grid.bin_len : grid.bin_wid, 6);
        addReal(list, "Bin width J:", grid.iaxis_inline ? grid.bin_wid : grid.bin_len, 6);
        addReal(list, "Scale factor:", definition.scaleFactor, 6);
        addLine(list, "Polygon alignment:",
                grid.polygonAlignment() == App::BinAlignment::BinCentre ? "Bin centre" : "Bin edge");
        addLine(list, "Target alignment:",
                grid.targetAlignment() == App::BinAlignment::BinCentre ? "Bin centre" : "Bin edge");
        addLine(list, "Bin node offset from bin centre:",
                grid.originLocation() == App::BinGridOriginLocation::BinCentre ? "0.0, 0.0 (Bin centre)"
                                                                               : "-0.5, -0.5 (Bin corner)");
        const SurveyOffsetParms& offset = project.survey_offset;
        // The offset's range and bearing appear only if it is applied to something; the text then
        // tells which of the two polygon kinds it moves.
        if (offset.apply_to_survey_polygon || offset.apply_to_exclusion_polygon) {
            addLine(list, "Survey offset:",
                    offset.apply_to_survey_polygon && offset.apply_to_exclusion_polygon
                        ? "Applied to survey & exclusion polygons"
                        : (offset.apply_to_survey_polygon ? "Applied to survey polygon"
                                                          : "Applied to exclusion polygons"));
            addReal(list, "Survey offset range:", offset.range, 6);
            addReal(list, "Survey offset bearing:", offset.bearing, 6);
        }
    }
    const ShotPointParms& shots = project.shot_points;
    addLine(list, "Distance mode:", shots.distanceMode() != App::DistanceMode::Ellipsoid ? "Grid" : "Ellipsoid");
    addReal(list, "Shotpoint interval:", shots.interval, 6);
    if (project.isDitheringActive()) {
        addLine(list, "Shotpoint dithering:", "On");
        addReal(list, "Dither range +/-:", shots.dither_range, 6);
    } else {
        addLine(list, "Shotpoint dithering:", "Off");
    }
    if (!project.isOBN()) {
        // The same first_num is labelled by what it counts from: the start of the line in a line
        // survey, the grid origin in other surveys with a bin grid. A line survey that takes its
        // first numbers from the file skips the first label, and gets the second only if it has a
        // bin grid. The increment is written in each of these cases.
        const bool fromFile = project.geometry.use_fsp_from_line_file;
        if (project.isLineSurvey() && !fromFile)
            addLine(list, "First SP number:", fixed(shots.first_num, 3));
        else if (project.hasBinGrid())
            addLine(list, "SP number at grid origin:", fixed(shots.first_num, 3));
        addLine(list, "SP number increment:", fixed(shots.inc, 3));
    }
    addLine(list, "Line name prefix:", oneLine(project.line_name.name));

    const GeometryParms& g = project.geometry;
    const std::string direction = g.spiral_dir ? "Anti-clockwise" : "Clockwise";
    // The spiral_ fields serve all three shapes. A circle is written like a spiral but without
    // minimum radius and spacing, which it does not have; a coil uses two centres, for its start
    // and end, and takes spiral_max_radius as its one radius.
    if (project.isSpiral() || project.isCircle()) {
        addReal(list, "Easting at centre:", g.spiral_E0, 6);
        addReal(list, "Northing at centre:", g.spiral_N0, 6);
        addReal(list, "Maximum radius:", g.spiral_max_radius, 6);
        if (project.isSpiral())
            addReal(list, "Minimum radius:", g.spiral_min_radius, 6);
        addLine(list, "Direction centre to SOL:", fixed(g.spiral_azimuth, 6) + " deg");
        addLine(list, "Line direction:", direction);
        if (project.isSpiral())
            addReal(list, "Line spacing:", g.spiral_spacing, 6);
    } else if (project.isCoil()) {
        addReal(list, "Easting at centre start:", g.spiral_E0, 6);
        addReal(list, "Northing at centre start:", g.spiral_N0, 6);
        addReal(list, "Easting at centre end:", g.spiral_E1, 6);
        addReal(list, "Northing at centre end:", g.spiral_N1, 6);
        addReal(list, "Radius:", g.spiral_max_radius, 6);
        addLine(list, "Line direction:", direction);
        addReal(list, "Coil spacing:", g.spiral_coil_spacing, 6);
    }
}

// Polygons and results -----------------------------------------------------------

void PreplotReport::writePolygonListing(Lines& list, const PreplotPolygon& polygon, const std::string& title,
                                        bool original)
{
    // With original set, adjusted_nodes is listed when it holds vertices; in every other case
    // nodes is listed. A polygon without adjusted_nodes therefore shows the same vertices in both
    // listings of a pair.
    const PolyNodeVec& nodes = original && !polygon.adjustedIsEmpty() ? polygon.adjusted_nodes : polygon.nodes;
    const bool dmm = model_->project.output.dmm;
    addLine(list, "", "");
    addLine(list, title + ":", "");
    // Caps the listing so that a huge polygon cannot swamp the report. Taking the minimum also
    // keeps the span's first() within the vector, which it requires. A closing line gives the
    // listed and total counts when vertices were left out.
    const std::size_t listed = std::min(nodes.size(), MAX_LISTED_VERTICES);
    int k = 0;
    for (const poly_node_struct& node : std::span(nodes).first(listed)) {
        double lat = 0.0;
        double lon = 0.0;
        double I = 0.0;
        double J = 0.0;
        // Each vertex is shown in three systems on one row: grid, geographic and bin grid. Both
        // conversions start from the same grid position, so an error in one does not carry into
        // the other.
        model_->gridToGeographic(node.x, node.y, lat, lon);
        model_->gridToBinGrid(node.x, node.y, I, J, -1);
        std::string line = Utils::pad(std::to_string(++k), 6, true) + " " + fixedWidth(node.x, 12, 3) + " " +
                           fixedWidth(node.y, 12, 3);
        if (dmm)
            line += "  " + degMinText(lat, AngleAxis::Latitude, " ") + "    " +
                    degMinText(lon, AngleAxis::Longitude, " ");
        else
            line += " " + dmsFields(lat, AngleAxis::Latitude, false, " ") + "  " +
                    dmsFields(lon, AngleAxis::Longitude, true, " ");
        line += " " + fixedWidth(I, 8, 2) + " " + fixedWidth(J, 8, 2);
        addLine(list, line, "");
    }
    if (listed < nodes.size())
        addLine(list, listedVerticesLeftOut(listed, nodes.size()), "");
}

namespace {

std::string polygonColumnHeading()
{
    return std::string(6, ' ') + " " + Utils::pad("Easting", 12, false) + " " + Utils::pad("Northing", 12, false) +
           "  " + Utils::pad("Latitude", 13, false) + "   " + Utils::pad("Longitude", 13, false) + " " +
           Utils::pad("I", 8, false) + " " + Utils::pad("J", 8, false);
}

}  // namespace

void PreplotReport::writePolygonSection(Lines& list)
{
    const MarvolenProject& project = model_->project;
    // Other surveys get an empty section, without even the column heading.
    if (!project.is3DOrOBN())
        return;
    addLine(list, polygonColumnHeading(), "");
    if (project.isOBN()) {
        writePolygonListing(list, model_->surveyPolygon, "Source Polygon (original)", true);
        writePolygonListing(list, model_->surveyPolygon, "Source Polygon (adjusted)", false);
        // Receiver perimeters exist only with OBN data, so the pointer may be null and no receiver
        // listing is then written. A single perimeter goes without a number in its title; several
        // are numbered from 1, and an empty set falls into the loop and writes nothing.
        const PreplotPolygonVec* receivers = model_->obnData ? &model_->obnData->receiverPerimeters : nullptr;
        if (receivers && receivers->size() == 1) {
            writePolygonListing(list, receivers->front(), "Receiver Polygon (original)", true);
            writePolygonListing(list, receivers->front(), "Receiver Polygon (adjusted)", false);
        } else if (receivers) {
            for (std::size_t i = 0; i < receivers->size(); ++i) {
                const std::string title = "Receiver Polygon " + std::to_string(i + 1);
                writePolygonListing(list, (*receivers)[i], title + " (original)", true);
                writePolygonListing(list, (*receivers)[i], title + " (adjusted)", false);
            }
        }
    } else {
        writePolygonListing(list, model_->surveyPolygon, "Polygon (original)", true);
        writePolygonListing(list, model_->surveyPolygon, "Polygon (adjusted)", false);
    }
    for (std::size_t i = 0; i < model_->exclusionPolygons.size(); ++i) {
        const std::string title = "Exclusion Polygon " + std::to_string(i + 1);
        writePolygonListing(list, model_->exclusionPolygons[i], title + " (original)", true);
        writePolygonListing(list, model_->exclusionPolygons[i], title + " (adjusted)", false);
    }
}

void PreplotReport::writeResultsSection(Lines& list)
{
    const MarvolenProject& project = model_->project;
    const bool metres = model_->hasUnitGridFactor();
    // With a grid unit factor of 1, lengths are divided by 1000 and areas by its square: 12500000
    // becomes 12.500000 sq. km. With another grid unit nothing is scaled, and grid figures carry
    // the unit's own name.
    const double divisor = metres ? 1000.0 : 1.0;
    // Grid lengths in the grid's unit, ellipsoidal ones in metres.
    const std::string gridUnit = oneLine(model_->gridUnit);
    // The blank before the grid unit is needed because addReal adds none; areas put in their own
    // blank, so areaUnit has no leading one.
    const std::string lengthUnit = metres ? "km" : " " + gridUnit;
    const std::string ellipUnit = metres ? "km" : " metre";
    const std::string areaUnit = metres ? "sq. km" : "sq. " + gridUnit;
    // Expects the survey polygon's area first and those of the exclusion polygons after it. The
    // count limits the lines written, never the net area, and min keeps the index inside a list
    // shorter than the count.
    const auto areaLines = [&](const std::vector<double>& areas, std::size_t count) {
        for (std::size_t i = 0; i < std::min(count, areas.size()); ++i) {
            const double area = areas[i] / (divisor * divisor);
            addLine(list, i == 0 ? "Survey Polygon:" : "Exclusion Polygon " + std::to_string(i) + ":",
                    fixed(area, 6) + " " + areaUnit);
        }
        if (areas.size() > 1) {
            // The net area of the whole list.
            double all = 0.0;
            // The first area counts positive and the others are taken off it: 100, 10 and 5 give a
            // net 85. With a single area the net would repeat it, so the line is left out.
            for (std::size_t i = 0; i < areas.size(); ++i)
                all += (i == 0 ? 1.0 : -1.0) * areas[i] / (divisor * divisor);
            addLine(list, "Net Polygon Area:", fixed(all, 6) + " " + areaUnit);
        }
    };
    if (project.is3D()) {
        addLine(list, "", "");
        addLine(list, "Full Fold Polygon Area (grid)", "");
        areaLines(model_->fullFoldAreas, model_->fullFoldAreas.size());
    }
    if (project.is3DOrOBN()) {
        addLine(list, "", "");
        addLine(list, "Polygon Area (grid)", "");
        areaLines(model_->surveyPolygonAreas, model_->exclusionPolygons.size() + 1);
    }
    addLine(list, "", "");
    if (project.usesBinGrid())
        addReal(list, "Sail line separation:", model_->sailLineSeparation, 3);
    // Divides by the count for the averages, so it must not be called for zero lines; both calls
    // below check for that first.
    const auto lineBlock = [&](const std::string& kind, std::size_t count, double grid, double ellip) {
        addInteger(list, "Number of " + kind + " lines:", static_cast<long long>(count));
        const double n = static_cast<double>(count);
        addReal(list, "Total " + kind + " length grid:", grid / divisor, 6, lengthUnit);
        addReal(list, "Average " + kind + " length grid:", grid / n / divisor, 6, lengthUnit);
        addReal(list, "Total " + kind + " length ellip:", ellip / divisor, 6, ellipUnit);
        addReal(list, "Average " + kind + " length ellip:", ellip / n / divisor, 6, ellipUnit);
    };
    if (!model_->sailLines.empty())
        lineBlock("sail", model_->sailLines.size(), model_->sailLineGridLength, model_->sailLineEllipsoidalLength);
    if (!model_->receiverLines.empty())
        lineBlock("rcvr_lines", model_->receiverLines.size(), model_->receiverLineGridLength,
                  model_->receiverLineEllipsoidalLength);
    if (project.hasBinGrid()) {
        // Only the first separation carries the label; the others are written under it with an
        // empty one.
        for (std::size_t i = 0; i < model_->cmpSeparations.size(); ++i)
            addReal(list, i == 0 ? "CMP Line Separation:" : "", model_->cmpSeparations[i], 6);
        const std::size_t count = model_->cmpLines.size();
        const double n = static_cast<double>(count);
        addInteger(list, "Number of CMP lines:", static_cast<long long>(count));
        addReal(list, "Total CMP length grid:", model_->cmpLineGridLength / divisor, 6, lengthUnit);
        // CMP lines may be absent although there is a bin grid. The count and totals are still
        // written then, but the averages are skipped because they would divide by zero.
        if (count > 0)
            addReal(list, "Average CMP length grid:", model_->cmpLineGridLength / n / divisor, 6, lengthUnit);
        addReal(list, "Total CMP length ellip:", model_->cmpLineEllipsoidalLength / divisor, 6, ellipUnit);
        if (count > 0)
            addReal(list, "Average CMP length ellip:", model_->cmpLineEllipsoidalLength / n / divisor, 6, ellipUnit);
    }
    addLine(list, "(Line lengths do not include runouts)", "");
    if (project.isBinnedSurvey()) {
        addLine(list, "", "");
        addReal(list, "Azimuth I axis:", model_->iAxisAzimuth, 6);
        addReal(list, "Azimuth J axis:", model_->jAxisAzimuth, 6);
        addLine(list, "", "");
        const double Io = model_->surveyExtents.i_origin;
        const double Jo = model_->surveyExtents.j_origin;
        addLine(list, "Bin grid origin Io, Jo cell " + fixed(Io, 2) + ", " + fixed(Jo, 2) + ":", "");
        addLine(list, "", "");
        addLine(list, polygonColumnHeading(), "");
        double E = 0.0;
        double N = 0.0;
        double lat = 0.0;
        double lon = 0.0;
        // Works the opposite way to the polygon rows: the bin numbers of the origin are given, the
        // grid position is derived from them, and the geographic one from that, so the order of
        // the two calls matters.
        model_->binGridToGrid(Io, Jo, E, N, -1);
        model_->gridToGeographic(E, N, lat, lon);
        // "Centre" and "Corner" both have 6 letters and so fit the vertex number column of the
        // heading above.
        std::string line =
            Utils::pad(project.bin_grid.originLocation() == App::BinGridOriginLocation::BinCentre ? "Centre" : "Corner",
                       6, true) +
            " " + fixedWidth(E, 12, 3) + " " + fixedWidth(N, 12, 3) + "  ";
        if (project.output.dmm)
            line += degMinText(lat, AngleAxis::Latitude, " ") + "    " + degMinText(lon, AngleAxis::Longitude, " ");
        else
            line += dmsFields(lat, AngleAxis::Latitude, true, " ") + "  " +
                    dmsFields(lon, AngleAxis::Longitude, false, " ");
        line += " " + fixedWidth(Io, 8, 2) + " " + fixedWidth(Jo, 8, 2);
        addLine(list, line, "");
        addLine(list, "", "");
    }
    if (project.is3D()) {
        addLine(list, "", "");
        addLine(list, "Full Fold Polygon:", "");
        addLine(list, polygonColumnHeading(), "");
        // The node lines without the block's own title lines.
        Lines block;
        // The listing starts with a blank line and a title line whatever it holds, so skipping two
        // entries is valid even for a polygon without vertices. If the listing's opening lines
        // change in number, the 2 below must change with them.
        writePolygonListing(block, model_->fullFoldPolygon, "", false);
        list.insert(list.end(), block.begin() + 2, block.end());
    }
}

// Line lists --------------------------------------------------------------------

void PreplotReport::writeLineList(const std::vector<PreplotLine>& lines, Lines& list, bool receivers)
{
    const MarvolenProject& project = model_->project;
    const int ndp = project.shot_points.ndp;
    const bool obn = project.isOBN();
    const bool nodes = obn && receivers;
    const bool bins = project.isBinnedSurvey();
    const bool delta = project.is2D() || project.is3DSegmented();
    const auto right = [](const std::string& text, int width) { return Utils::pad(text, width, true); };
    const auto left = [](const std::string& text, int width) { return Utils::pad(text, width, false); };

    std::string heading = right("Seq", 4) + " " + left("Name", 12);
    heading += nodes ? " " + right("Node", 8) + " " + right("N_Points", 8) : " " + right("SP", 11) + " " + right("N_SPs", 5);
    heading += " " + right("Easting", 9) + " " + right("Northing", 10);
    if (bins)
        heading += " " + right("I", 8) + " " + right("J", 8);
    heading += " " + right("Grid Len", 9) + " " + right("Grid Az", 8) + " " + left("Latitude", 13) + " " +
               left("Longitude", 14) + " " + right("Ellip Len", 9) + " " + right("For Az", 8) + " " +
               right("Back Az", 8);
    if (delta)
        heading += " " + right("Delta Az", 8);
    addLine(list, heading, "");

    const auto binText = [&](double E, double N) {
        double I = 0.0;
        double J = 0.0;
        model_->gridToBinGrid(E, N, I, J, -1);
        return " " + fixedWidth(I, 8, 2) + " " + fixedWidth(J, 8, 2);
    };
    // Brings a negative azimuth into the range from 0 to one turn, as -90 degrees to 270, so that
    // the differences taken below need at most one correction.
    const auto positive = [](double azimuth) { return azimuth < 0.0 ? azimuth + 2.0 * PI : azimuth; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PreplotLine& line = lines[i];
        // A line without segments gives no row, but it keeps its place in the numbering, so the
        // Seq column can have gaps and still matches the line's position in the list.
        if (line.segments.empty())
            continue;
        // Node numbers come from the line's points, not its segments, and read 0 when the line has
        // no points.
        const std::string firstNode = line.points.empty() ? fixedWidth(0.0, 8, ndp) : fixedWidth(line.points.front().num, 8, ndp);
        const std::string lastNode = line.points.empty() ? fixedWidth(0.0, 8, ndp) : fixedWidth(line.points.back().num, 8, ndp);
        // Each segment is written by its start, and the end of the last one gets a row of its own
        // after the loop, so a line of 3 segments takes 4 rows.
        for (std::size_t j = 0; j < line.segments.size(); ++j) {
            const PreplotLineSegment& s = line.segments[j];
            const double gridAzimuth = positive(s.grid_az);
            std::string name = oneLine(line.name);
            if (obn)
                name = fixedWidth(project.bin_grid.iaxis_inline ? s.J1 : s.I1, 7, 2);
            std::string row = right(std::to_string(i + 1), 4) + " " + left(name, 12);
            // In a receiver node list the first node and the point count belong to the whole line
            // and repeat on each segment row; shot point figures are the segment's own.
            row += nodes ? " " + right(firstNode, 8) + " " + fixedWidth(static_cast<double>(line.points.size()), 8, 0)
                         : " " + fixedWidth(s.fsp, 11, ndp) + " " + right(std::to_string(s.num_sp), 5);
            row += " " + fixedWidth(s.E1, 9, 1) + " " + fixedWidth(s.N1, 10, 1);
            if (bins)
                row += binText(s.E1, s.N1);
            row += " " + fixedWidth(s.grid_len, 9, 1) + " " + azimuthText(gridAzimuth);
            row += " " + left(latLonText(s.geo1_a, s.geo1_b), 27);
            row += " " + fixedWidth(s.ellip_len, 9, 1) + " " + azimuthText(s.for_az) + " " + azimuthText(s.back_az);
            if (delta && j > 0) {
                // The turn from the previous segment, brought within half a turn either way: from
                // 350 to 10 degrees the raw difference is -340, and adding 360 gives 20. The first
                // segment has no predecessor and so no value.
                double d = gridAzimuth - positive(line.segments[j - 1].grid_az);
                if (d > PI)
                    d -= 2.0 * PI;
                else if (d < -PI)
                    d += 2.0 * PI;
                row += " " + fixedWidth(d * RAD_TO_DEG, 8, 3);
            }
            addLine(list, row, "");
        }
        // The end row gives the last point's number and position alone. Sequence, name, lengths
        // and azimuths stay blank, since the rows above hold them.
        const PreplotLineSegment& last = line.segments.back();
        std::string end = right("", 4) + " " + left("", 12);
        end += nodes ? " " + right(lastNode, 8) + " " + right("", 8) : " " + fixedWidth(last.lsp, 11, ndp) + " " + right("", 5);
        end += " " + fixedWidth(last.E2, 9, 1) + " " + fixedWidth(last.N2, 10, 1);
        if (bins)
            end += binText(last.E2, last.N2);
        end += " " + right("", 9) + " " + right("", 8) + " " + left(latLonText(last.geo2_a, last.geo2_b), 27);
        addLine(list, end, "");
        // A segmented line of several segments gets two more rows: the first shot point of the
        // line, then its last shot point with the grid and ellipsoidal lengths summed over the
        // segments. With one segment the sums would only repeat its row.
        if (project.is3DSegmented() && line.segments.size() > 1) {
            const std::string blank = right("", 4) + " " + left("", 12);
            addLine(list, blank + " " + right(fixedWidth(line.segments.front().fsp, 8, ndp), 11) + " ", "");
            double grid = 0.0;
            double ellip = 0.0;
            for (const PreplotLineSegment& s : line.segments) {
                grid += s.grid_len;
                ellip += s.ellip_len;
            }
            // Blank fields stand in for the count, position, bin numbers and azimuth, so that each
            // total falls under the column of the lengths it sums.
            std::string summary = blank + " " + right(fixedWidth(last.lsp, 8, ndp), 11) + " " + right("", 5) + " " +
                                  right("", 9) + " " + right("", 10);
            if (bins)
                summary += " " + right("", 8) + " " + right("", 8);
            summary += " " + fixedWidth(grid, 9, 1) + " " + right("", 8) + " " + std::string(27, ' ') + " " +
                       fixedWidth(ellip, 9, 1) + " ";
            addLine(list, summary, "");
        }
    }
}

}  // namespace Domain
