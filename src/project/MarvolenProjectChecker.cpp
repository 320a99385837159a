/*
 * Collects every broken parameter rule of a project as an error text, so one run shows the user
 * the whole list. check reads the project through a ProjectCheckModel and runs independent tests,
 * many of them guarded by the survey type, so a value that the survey does not use raises nothing.
 * Most texts pass through addSectionError, which puts the section in front. typedValueRefusals is
 * a free function that returns finished texts, so it also works without a checker object.
 */
#include "project/MarvolenProjectChecker.h"

#include "foundation/NumberFormat.h"
#include "project/ParmDomains.h"

#include <cmath>

namespace App {

namespace {

// Only the space character counts as blank; a tab or a zero character counts as a code that was
// filled in.
bool isBlank(char code)
{
    return code == ' ';
}

// NaN and infinity are no positive number either.
bool notPositive(double v)
{
    // isfinite is what turns away plus infinity, which would pass v > 0.0. So 0, -2.5 and infinity
    // give true, 0.001 gives false.
    return !(std::isfinite(v) && v > 0.0);
}

}  // namespace

std::vector<std::string> typedValueRefusals(const MarvolenProject& project)
{
    std::vector<std::string> refusals;
    for (const CheckedDomain& entry : checkedDomains()) {
        // An entry that does not apply to this project is skipped before its value is read.
        if (!entry.applies(project))
            continue;
        const double value = entry.value(project);
        if (!entry.domain->contains(value))
            refusals.push_back(std::string(entry.section) + ": " +
                               numberRefusal(entry.key, Utils::floatToStr(value), *entry.domain));
    }
    // The line name is text, so it has no place among the numeric domains and is tested on its
    // own, last. An empty refusal means the name is accepted.
    if (const std::string refusal = lineNameRefusal("name", project.line_name.name); !refusal.empty())
        refusals.push_back("Line Name: " + refusal);
    return refusals;
}

void MarvolenProjectChecker::addSectionError(const std::string& section, const std::string& text)
{
    addError(section + ": " + text);
}

void MarvolenProjectChecker::check(const ProjectCheckModel& model)
{
    const MarvolenProject& project = model.project();
    const GeodeticParms& geodetic = project.geodetic;
    const VesselParms& vessel = project.vessel;
    const GeometryParms& geometry = project.geometry;
    const OBNParms& obn = project.obn;
    const BinGridParms& binGrid = project.bin_grid;
    const ShotPointParms& shotPoints = project.shot_points;
    const OutputParms& output = project.output;
    // 3D and 3D Segmented tow streamers; those two and OBN are binned.
    const bool towsStreamers = project.is3DOrSegmented();
    const bool binned = project.usesBinGrid();

    // The switch that puts CRS short names into output file names.
    if (geodetic.second_crs_active && !output.crs_id_in_file_name)
        addSectionError("General", "You must specify a CRS Id when outputting a secondary CRS.");
    if (geodetic.selected_crs_code == 0)
        addSectionError("Geodetic", "No survey CRS selected");
    // Two ids left empty are equal too and are refused in the same way.
    if (geodetic.second_crs_active && geodetic.crs_id_1 == geodetic.crs_id_2)
        addSectionError("Geodetic", "You must specify a different short name for the secondary CRS.");

    if (towsStreamers && vessel.numStreamers() < 1)
        addSectionError("Vessel", "Number of streamers must be a positive number");
    // A separation exists only between two streamers. With 1 streamer a separation of 0 passes;
    // with 0 streamers only the count rule above speaks.
    if (towsStreamers && vessel.numStreamers() > 1 && notPositive(vessel.streamer_sep))
        addSectionError("Vessel", "Streamer separation must be a positive number");
    // This rule has no survey type guard: any project with two or more sources needs a separation.
    if (vessel.numSources() > 1 && notPositive(project.sourceSeparation()))
        addSectionError("Vessel", "Source separation must be a positive number");

    // The OBN source perimeter file, under the survey polygon's text.
    if (project.isOBN() && obn.sourcePolygonMode() == SourcePolygonMode::FromFile &&
        !obn.source_poly_file_parms.isSet())
        addSectionError("Geometry", "No survey polygon file");
    // Only the presence of a path is tested here, not whether the file exists.
    if (project.is2D() && geometry.linefile_parms.DataFilePath.empty())
        addSectionError("Geometry", "No line file");
    // It takes two nodes to give a direction, so a single node is refused like none.
    if (project.is3DSegmented() && geometry.segment_direction_nodes.size() < 2)
        addSectionError("Geometry", "Segment direction nodes have not been defined");
    if (project.is3DSegmented() && notPositive(geometry.min_segment_gap))
        addSectionError("Geometry", "Minimum segment gap between lines must be a positive number");
    if (project.isSpiral() && notPositive(geometry.spiral_spacing))
        addSectionError("Geometry", "Spiral spacing must be a positive number");
    if (project.isCoil() && notPositive(geometry.spiral_coil_spacing))
        addSectionError("Geometry", "Spiral coil spacing must be a positive number");

    // Without a usable survey CRS there is no bin grid either: the cause is
    // said, not its consequence.
    if (const std::string problem = model.surveyCRSProblem(); !problem.empty())
        addSectionError("Geodetic", problem);
    else if (binned && (!model.hasBinGridCRS() || !model.hasBinGridTransformation()))
        addSectionError("Geodetic", "bin grid CRS or transformation incomplete");
    // The width is tested only when it is set by hand; the length below has no such mode and is
    // tested for every binned survey.
    if (binned && project.binWidthMode() == AutoManual::Manual && notPositive(binGrid.bin_wid))
        addSectionError("Binning Grid", BIN_WIDTH_NOT_POSITIVE);
    if (binned && notPositive(binGrid.bin_len))
        addSectionError("Binning Grid", BIN_LENGTH_NOT_POSITIVE);
    // Negative increments are valid; only 0 is refused.
    if (binned && !(std::isfinite(binGrid.i_inc) && binGrid.i_inc != 0.0))
        addSectionError("Binning Grid", "Bin number increment I must be a positive number");
    // The isfinite test is needed because NaN differs from every number and would pass != 0.0. An
    // increment of -1 passes.
    if (binned && !(std::isfinite(binGrid.j_inc) && binGrid.j_inc != 0.0))
        addSectionError("Binning Grid", "Bin number increment J must be a positive number");
    // Both extents share one test, so two bad values still give a single error.
    if (binned && binGrid.extentMode() == AutoManual::Manual &&
        (notPositive(binGrid.i_max) || notPositive(binGrid.j_max)))
        addSectionError("Binning Grid", "Bin grid extents must be positive numbers");

    if (project.isOBN() && obn.receiver_file_parms.empty())
        addSectionError("OBN", "No receiver files");

    if (notPositive(shotPoints.interval))
        addSectionError("Shotpoints", "SP distance interval must be a positive number");
    if (shotPoints.dithering && shotPoints.output_interval != 1)
        addSectionError("Shotpoints", "Output SP interval must be 1 for dithering");
    if (shotPoints.dithering && shotPoints.recordType() != RecordType::Source)
        addSectionError("Shotpoints", "Record type must be 'Source' for dithering");
    // A range of exactly 0 passes, which is why notPositive is not used; negative values, NaN and
    // infinity are refused.
    if (shotPoints.dithering && !(shotPoints.dither_range >= 0.0 && std::isfinite(shotPoints.dither_range)))
        addSectionError("Shotpoints", "Dither distance must be a positive number");
    // The increment matters only with manual numbering; in another mode its value is not looked
    // at.
    if (shotPoints.numberSource() == ShotPointNumberSource::Manual && notPositive(shotPoints.inc))
        addSectionError("Shotpoints", "SP Number Increment must be a positive number");
    if (output.output_sps_s && isBlank(shotPoints.instrument_code_src))
        addSectionError("Shotpoints", "Instrument code source required.");
    if (output.output_sps_r && isBlank(shotPoints.instrument_code_rcvr))
        addSectionError("Shotpoints", "Instrument code receiver required.");

    // Two empty suffixes are equal as well and give this error.
    if (binned && output.sail_line_file_name_suffix == output.cmp_line_file_name_suffix)
        addSectionError("Output", "You must specify different file name suffixes for sail lines and CMP lines.");

    // These texts already begin with their section, so they go to addError; addSectionError would
    // put a second prefix in front.
    for (const std::string& refusal : typedValueRefusals(project))
        addError(refusal);

    // This runs even when earlier rules failed, so the estimate can be handed an interval or bin
    // size of 0 or NaN.
    for (const SurveySizeProblem& problem : surveySizeProblems(project, model.surveyFootprint()))
        addSectionError(problem.section, problem.text);
}

}  // namespace App
