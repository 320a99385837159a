#include "project/SurveyCapacity.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace App {

namespace {

// The count of steps of the given size in a length, both ends included.
double stepsIn(double length, double step)
{
    return std::floor(std::max(length, 0.0) / step) + 1.0;
}

bool positive(double v)
{
    return std::isfinite(v) && v > 0.0;
}

std::string count(double n)
{
    return Utils::floatToStr(std::round(n));
}

}  // namespace

SurveySize estimateSurveySize(const MarvolenProject& project, const SurveyFootprint& footprint)
{
    SurveySize size;
    const double P = project.shot_points.interval;
    const GeometryParms& g = project.geometry;
    if (positive(P)) {
        if (project.usesBinGrid()) {
            size.lines =
                positive(footprint.lineSeparation) ? stepsIn(footprint.acrossWidth, footprint.lineSeparation) : 1.0;
            size.shots = size.lines * stepsIn(footprint.alongLength, P);
        } else if (project.is2D()) {
            size.shots = std::floor(std::max(footprint.lineLength, 0.0) / P) + footprint.lineCount;
        } else if (project.isCircle() || project.isCoil()) {
            double turns = 1.0;
            if (project.isCoil() && positive(g.spiral_coil_spacing))
                turns = stepsIn(std::hypot(g.spiral_E1 - g.spiral_E0, g.spiral_N1 - g.spiral_N0), g.spiral_coil_spacing);
            size.shots = turns * stepsIn(TWO_PI * std::abs(g.spiral_max_radius), P);
        } else if (project.isSpiral() && positive(g.spiral_spacing)) {
            // The turns from the largest radius in to the smallest.
            const double outer = std::abs(g.spiral_max_radius);
            const double inner = std::min(std::abs(g.spiral_min_radius), outer);
            size.shots = PI * (outer * outer - inner * inner) / (g.spiral_spacing * P) +
                         stepsIn(TWO_PI * outer, P);
        }
    }
    const BinGridParms& bg = project.bin_grid;
    if (project.usesBinGrid() && positive(bg.bin_len) && positive(bg.bin_wid))
        size.bins = stepsIn(footprint.alongLength, bg.bin_len) * stepsIn(footprint.acrossWidth, bg.bin_wid);
    return size;
}

std::vector<SurveySizeProblem> surveySizeProblems(const MarvolenProject& project, const SurveyFootprint& footprint)
{
    std::vector<SurveySizeProblem> problems;
    const SurveySize size = estimateSurveySize(project, footprint);
    const double limit = project.isCurved() ? MAX_CURVE_SHOTS : MAX_SURVEY_SHOTS;
    if (size.shots > limit) {
        std::string text = "SP distance interval " + Utils::floatToStr(project.shot_points.interval) +
                           " would give about " + count(size.shots) + " shot points";
        if (size.lines > 0.0)
            text += " (" + count(size.lines) + " lines of " + count(size.shots / size.lines) +
                    " across the survey perimeter)";
        problems.push_back({"Shotpoints", text + ", more than the " + count(limit) + " a survey can hold"});
    }
    if (size.bins > MAX_SURVEY_BINS)
        problems.push_back({"Binning Grid", "Bin size " + Utils::floatToStr(project.bin_grid.bin_wid) + " x " +
                                                Utils::floatToStr(project.bin_grid.bin_len) + " would give about " +
                                                count(size.bins) + " bins, more than the " + count(MAX_SURVEY_BINS) +
                                                " a survey can hold"});
    return problems;
}

namespace {

// Bytes a written shot takes in each per-shot file.
constexpr double P190_RECORD = 83.0;
constexpr double P111_RECORD = 66.0;
constexpr double SPS_RECORD = 83.0;
constexpr double POINTM_RECORD = 150.0;
constexpr double CSV_RECORD = 35.0;
constexpr double DXF_RECORD = 28.0;
constexpr double KMZ_RECORD = 23.0;
constexpr double KML_RECORD = 150.0;
// Bytes a perimeter vertex takes in each file that lists every vertex.
constexpr double P111_VERTEX = 66.0;
constexpr double P611_VERTEX = 62.0;
constexpr double DXF_VERTEX = 131.0;
constexpr double SEISINTEL_VERTEX = 46.0;
constexpr double P190_VERTEX = 82.0;
constexpr double SPS_VERTEX = 83.0;
constexpr double SHAPE_VERTEX = 16.0;
// The project database's point row with its index entries, and a line's
// rows (sail and CMP lines alike).
constexpr double DATABASE_POINT = 64.0;
constexpr double DATABASE_LINE = 165.0;
// What every line adds whatever its shots: the line-name records of a P1/11
// file, the sail line's entry in the text and the PDF report.
constexpr double P111_LINE = 90.0;
constexpr double TEXT_REPORT_LINE = 280.0;
constexpr double PDF_REPORT_LINE = 195.0;
// A line's shape and record in a PolylineM shapefile.
constexpr double POLYLINEM_LINE = 300.0;
// The header records of a streamer and of a CMP line definition (one a
// source and streamer) in each P1/11 file, of a streamer in each P1/90.
constexpr double P111_STREAMER = 127.0;
constexpr double P111_CMP_DEFINITION = 119.0;
constexpr double P190_STREAMER = 166.0;

// The shots a file at the interval writes of the shots: every interval-th,
// the line ends only at 0.
double written(double shots, double lines, int interval)
{
    return interval > 0 ? shots / interval : 2.0 * lines;
}

// "96 GB", "4.7 GB", "38 MB", "less than 1 MB".
std::string sizeText(double bytes)
{
    const double gb = bytes / 1e9;
    if (gb >= 1.0)
        return Utils::floatToStr(gb >= 10.0 ? std::round(gb) : std::round(gb * 10.0) / 10.0) + " GB";
    if (bytes >= 1e6)
        return Utils::floatToStr(std::round(bytes / 1e6)) + " MB";
    return "less than 1 MB";
}

// ", 3.9 GB of them for 10000000 perimeter vertices"; empty below 1 MB.
std::string perimeterShare(const RunEstimate& estimate)
{
    if (estimate.perimeterBytes < 1e6)
        return {};
    return ", " + sizeText(estimate.perimeterBytes) + " of them for " + count(estimate.perimeterVertices) +
           " perimeter vertices";
}

}  // namespace

RunEstimate estimateRun(const MarvolenProject& project, const SurveyFootprint& footprint)
{
    RunEstimate estimate;
    const SurveySize size = estimateSurveySize(project, footprint);
    estimate.shots = size.shots;
    const double lines = size.lines > 0.0 ? size.lines : std::max(1.0, static_cast<double>(footprint.lineCount));
    const double cmpPerLine =
        project.is3DOrSegmented() ? std::max(1, project.numSources()) * std::max(1, project.numStreamers()) : 0.0;
    estimate.cmpShots = estimate.shots * cmpPerLine;
    const double cmpLines = lines * cmpPerLine;
    estimate.databaseBytes = estimate.shots * DATABASE_POINT + (lines + cmpLines) * DATABASE_LINE;
    const OutputParms& out = project.output;
    if (!out.output_master_write)
        return estimate;
    const int interval = project.shot_points.output_interval;
    const double sail = written(estimate.shots, lines, interval);
    const double cmp = written(estimate.cmpShots, cmpLines, interval);
    double bytes = 0.0;
    const auto add = [&](bool on, double shots, double record) {
        if (on)
            bytes += shots * record;
    };
    // The headers and the lines' own records of the line files.
    const double streamers = std::max(0, project.numStreamers());
    const double p111Header = streamers * P111_STREAMER + cmpPerLine * P111_CMP_DEFINITION;
    add(out.output_sail_lines_p111, 1.0, p111Header + lines * P111_LINE);
    add(out.output_cmp_lines_p111, 1.0, p111Header + cmpLines * P111_LINE);
    add(out.output_sail_lines_p190, 1.0, streamers * P190_STREAMER);
    add(out.output_cmp_lines_p190, 1.0, streamers * P190_STREAMER);
    add(out.output_report_txt, lines, TEXT_REPORT_LINE);
    add(out.output_report_pdf, lines, PDF_REPORT_LINE);
    add(out.output_shapefile_polylineM, lines, POLYLINEM_LINE);
    add(out.output_shapefile_polylineM_cmp, cmpLines, POLYLINEM_LINE);
    add(out.output_sail_lines_p190, sail, P190_RECORD);
    add(out.output_sail_lines_p111, sail, P111_RECORD);
    add(out.output_sps_s, sail, SPS_RECORD);
    add(out.output_sps_s_gam, sail, SPS_RECORD);
    // The CSV lists every shot and the DXF marks every shot whatever the
    // output interval; the point shapefiles take their own interval.
    const int pointInterval = std::max(1, out.shapefile_output_sp_interval);
    add(out.output_shapefile_pointM, estimate.shots / pointInterval, POINTM_RECORD);
    add(out.output_csv, estimate.shots, CSV_RECORD);
    add(out.output_dxf, estimate.shots, DXF_RECORD);
    add(out.output_cmp_lines_p190, cmp, P190_RECORD);
    add(out.output_cmp_lines_p111, cmp, P111_RECORD);
    add(out.output_sps_cmp, cmp, SPS_RECORD);
    add(out.output_shapefile_pointM_cmp, estimate.cmpShots / pointInterval, POINTM_RECORD);
    if (out.output_kml)
        bytes += written(estimate.shots, lines, out.kml_point_interval) * (out.kml_zip ? KMZ_RECORD : KML_RECORD);
    // Every file that lists the perimeters takes each vertex once: an upper
    // bound, as not every file lists every perimeter.
    estimate.perimeterVertices = std::max(footprint.perimeterVertices, 0.0);
    double perVertex = 0.0;
    const auto addVertex = [&](bool on, double record) {
        if (on)
            perVertex += record;
    };
    addVertex(out.output_sail_lines_p111, P111_VERTEX);
    addVertex(out.output_cmp_lines_p111, P111_VERTEX);
    addVertex(out.output_bin_definition_p611, P611_VERTEX);
    addVertex(out.output_dxf && project.map.layer_polygon, DXF_VERTEX);
    addVertex(out.output_seisintel, SEISINTEL_VERTEX);
    addVertex(out.output_shapefile_survey_polygon && project.is3DOrOBN(), SHAPE_VERTEX);
    const bool obn = project.isOBN();
    addVertex(out.output_p190_src_poly && obn, P190_VERTEX);
    addVertex(out.output_p190_rx_poly && obn, P190_VERTEX);
    addVertex(out.output_sps_poly_r && obn, SPS_VERTEX);
    addVertex(out.output_shapefile_obn_src_polygon && obn, SHAPE_VERTEX);
    addVertex(out.output_shapefile_obn_rx_polygon && obn, SHAPE_VERTEX);
    estimate.perimeterBytes = estimate.perimeterVertices * perVertex;
    estimate.outputBytes = bytes + estimate.perimeterBytes;
    return estimate;
}

std::string describeRunEstimate(const RunEstimate& estimate, bool writesFiles)
{
    std::string text = "about " + count(estimate.shots) + " shot points";
    if (estimate.cmpShots > 0.0)
        text += " (" + count(estimate.cmpShots) + " on CMP lines)";
    text += ", " + sizeText(estimate.databaseBytes) + " in the project database";
    if (writesFiles)
        text += " and " + sizeText(estimate.outputBytes) + " of output files" + perimeterShare(estimate);
    return text;
}

std::string runLimitProblem(const MarvolenProject& project, const RunEstimate& estimate, bool writesFiles,
                            const RunLimits& limits)
{
    // The CMP lines' points are computed as the shots are, each against the
    // same limit.
    const bool tooManyCMPPoints = estimate.cmpShots > limits.maxShots;
    const bool tooManyShots = estimate.shots > limits.maxShots || tooManyCMPPoints;
    const bool tooManyBytes = writesFiles && estimate.outputBytes > limits.maxOutputBytes;
    if (!tooManyShots && !tooManyBytes)
        return {};
    std::string text = "SP distance interval " + Utils::floatToStr(project.shot_points.interval) +
                       " would give about " + count(estimate.shots) + " shot points";
    if (tooManyCMPPoints)
        text += " and " + count(estimate.cmpShots) + " CMP points";
    if (writesFiles)
        text += " and would write about " + sizeText(estimate.outputBytes) + " of files" + perimeterShare(estimate);
    return text + ", more than the limits of " + count(limits.maxShots) + " shot points and " +
           sizeText(limits.maxOutputBytes) +
           " of files a run takes without asking (settings MaxRunShotPoints and MaxRunOutputGigabytes)";
}

}  // namespace App
