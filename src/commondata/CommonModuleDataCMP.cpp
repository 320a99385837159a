// CMP line definitions, bin width, survey offset, statistics and the extent
// of everything the plot shows.

#include "commondata/CommonModuleData.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "obn/OBNModuleData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace Domain {

namespace {

// General float-to-text form: up to 15 significant digits, point as
// decimal separator, whatever the locale.
std::string generalText(double value) { return Utils::floatToStr(value); }

}  // namespace

// Rebuilds cmpDefs with one entry per streamer and source pair, sorted from the largest offset to
// the smallest. computeCMPSeparations, computeBinWidth and automaticSailLineSeparation all compare
// neighbours in this list, so they depend on that order.
void CommonModuleData::computeCMPLines(bool detail)
{
    cmpDefs.clear();
    const int S = project.numSources();
    if (!project.is3DOrSegmented() || S < 1)
        return;
    const int R = project.numStreamers();
    const double sep = project.vessel.streamer_sep;
    const std::vector<SourceDefinition>& sources = project.vessel.sources;
    std::vector<std::size_t> duplicates;
    if (S == 1 && R == 1) {
        cmpDefs.push_back({1, 1, sources.front().X});
    } else {
        // The definitions made so far by offset: a spread of 100,000
        // streamers is checked for repeats in one pass, not in pairs.
        std::unordered_map<double, std::vector<std::size_t>> byOffset;
        cmpDefs.reserve(static_cast<std::size_t>(R) * static_cast<std::size_t>(S));
        for (int r = 0; r < R; ++r) {
            // Streamers lie symmetrically about the sail line, the first at the largest offset:
            // with R = 4 and sep = 100 the offsets are 150, 50, -50 and -150.
            const double streamerOffset = (R - 1) * sep / 2.0 - r * sep;
            for (int s = 0; s < S; ++s) {
                // A common midpoint lies halfway between source and receiver: a streamer at 150
                // with sources at 25 and -25 gives 87.5 and 62.5. The rounding strips
                // floating-point noise, since the offset is a hash key and only exactly equal
                // values meet in byOffset.
                const double offset = Utils::roundTo((streamerOffset + sources[s].X) / 2.0, 8);
                std::vector<std::size_t>& same = byOffset[offset];
                for (std::size_t k : same) {
                    duplicates.push_back(k);
                    duplicates.push_back(cmpDefs.size());
                }
                same.push_back(cmpDefs.size());
                cmpDefs.push_back({r + 1, s + 1, offset});
            }
        }
    }
    // The entries of duplicates are positions in cmpDefs as it was filled, so these warnings have
    // to be written before the sort below moves the lines.
    if (!duplicates.empty()) {
        if (detail) {
            addWarning("The following duplicate CMP lines are computed:");
            for (std::size_t k : duplicates)
                addWarning("Streamer " + std::to_string(cmpDefs[k].streamer_num) + " source " +
                           std::to_string(cmpDefs[k].source_num) + " CMP offset from sail line " +
                           generalText(cmpDefs[k].offset));
        } else {
            addWarning(std::to_string(duplicates.size()) + " duplicate CMP lines are computed:");
        }
    }
    // A stable sort keeps lines of equal offset in streamer, then source order, so the result is
    // the same on every run.
    std::stable_sort(cmpDefs.begin(), cmpDefs.end(),
                     [](const CMPDef& a, const CMPDef& b) { return a.offset > b.offset; });
    computeCMPSeparations();
    // Evenly spaced lines give a single separation and no warning; a second value means that the
    // spacing varies across the spread.
    if (cmpSeparations.size() > 1) {
        addWarning("The following CMP separations are computed:");
        for (double separation : cmpSeparations)
            addWarning(generalText(separation));
    }
}

// Takes the width of the CMP spread plus its first gap, so that the next sail line's CMP lines
// carry on where these end. Eight lines from 87.5 to -87.5 in steps of 25 give 175 + 25 = 200.
double CommonModuleData::automaticSailLineSeparation() const
{
    if (project.is3DOrSegmented() && cmpDefs.size() >= 2) {
        const double first = cmpDefs.front().offset;
        return (first - cmpDefs.back().offset) + (first - cmpDefs[1].offset);
    }
    // With fewer than two CMP lines, or another survey type, there is no gap to measure and the
    // bin width serves instead: 2 sources and a bin width of 25 give 100.
    return project.numSources() * project.bin_grid.bin_wid * 2.0;
}

double CommonModuleData::projectSailLineSeparation() const
{
    const GeometryParms& geometry = project.geometry;
    return geometry.sailLineSeparationMode() == App::AutoManual::Manual ? geometry.sail_line_separation
                                                                         : automaticSailLineSeparation();
}

// Fills only the fields that suit the survey type; the others keep the defaults of
// SurveyFootprint. A bin grid survey without polygon nodes is not measured as a polygon.
App::SurveyFootprint CommonModuleData::surveyFootprint() const
{
    App::SurveyFootprint footprint;
    if (project.usesBinGrid() && !surveyPolygon.nodes.empty()) {
        // For a segmented survey this is the azimuth computeGridOrientation left in lineAzimuth,
        // already in radians, so that method has to run first. The project's own direction is in
        // degrees.
        const double azimuth =
            project.is3DSegmented() ? lineAzimuth : project.geometry.line_direction * DEG_TO_RAD;
        // An azimuth counts clockwise from north, so its unit vector is (sin, cos) in easting and
        // northing. At 90 degrees the along value is x and the across value -y; the sign is
        // harmless because only the ranges are used.
        const double ax = std::sin(azimuth);
        const double ay = std::cos(azimuth);
        Utils::SeriesStats along;
        Utils::SeriesStats across;
        for (const poly_node_struct& node : surveyPolygon.nodes) {
            along.add(node.x * ax + node.y * ay);
            across.add(node.x * ay - node.y * ax);
        }
        footprint.alongLength = along.maximum() - along.minimum();
        footprint.acrossWidth = across.maximum() - across.minimum();
        footprint.lineSeparation = projectSailLineSeparation();
    } else if (project.is2D()) {
        for (const PreplotLine& line : sailLines)
            for (const PreplotLineSegment& s : line.segments)
                footprint.lineLength += std::hypot(s.E2 - s.E1, s.N2 - s.N1);
        footprint.lineCount = static_cast<int>(sailLines.size());
    }
    return footprint;
}

// Collects the distinct gaps between neighbouring lines, in the order met. Lines at the same
// offset add a separation of 0.
void CommonModuleData::computeCMPSeparations()
{
    cmpSeparations.clear();
    // A lone line has no neighbour, so its own offset from the sail line is entered in place of a
    // gap.
    if (cmpDefs.size() == 1) {
        cmpSeparations.push_back(cmpDefs.front().offset);
        return;
    }
    for (std::size_t i = 1; i < cmpDefs.size(); ++i) {
        // Rounding comes before the search, or noise in the last digits would list the same
        // spacing twice.
        const double separation = Utils::roundTo(std::abs(cmpDefs[i].offset - cmpDefs[i - 1].offset), 6);
        if (std::find(cmpSeparations.begin(), cmpSeparations.end(), separation) == cmpSeparations.end())
            cmpSeparations.push_back(separation);
    }
}

// The automatic bin width is the smallest gap between neighbouring CMP lines. Gaps of 0 from
// duplicate lines are passed over; without two different offsets the width becomes 0, which
// binGridSizeProblem can name as the cause of a missing bin grid.
void CommonModuleData::computeBinWidth()
{
    BinGridParms& bg = project.bin_grid;
    if (project.binWidthMode() == App::AutoManual::Manual)
        return;
    double width = 0.0;
    bool any = false;
    for (std::size_t i = 1; i < cmpDefs.size(); ++i) {
        const double d = std::abs(cmpDefs[i].offset - cmpDefs[i - 1].offset);
        if (d != 0.0 && (!any || d < width)) {
            width = d;
            any = true;
        }
    }
    bg.bin_wid = width;
}

void CommonModuleData::applySurveyOffset()
{
    if (!project.is3DOrOBN())
        return;
    const SurveyOffsetParms& offset = project.survey_offset;
    // With the flag off, zeros are passed instead of skipping the polygon, so an offset set
    // earlier does not linger.
    const auto apply = [&offset](PreplotPolygon& polygon, bool flag) {
        polygon.setSurveyOffset(flag ? offset.range : 0.0, flag ? offset.bearing : 0.0, flag);
    };
    apply(surveyPolygon, offset.apply_to_survey_polygon);
    for (PreplotPolygon& polygon : exclusionPolygons)
        apply(polygon, offset.apply_to_exclusion_polygon);
    // Receiver perimeters have no flag of their own here and follow that of the survey polygon.
    if (project.isOBN())
        for (PreplotPolygon& polygon : obnData->receiverPerimeters)
            apply(polygon, offset.apply_to_survey_polygon);
}

void CommonModuleData::computeLineStatistics()
{
    const auto sum = [](const PreplotLineVec& lines, double& grid, double& ellipsoidal) {
        grid = 0.0;
        ellipsoidal = 0.0;
        for (const PreplotLine& line : lines)
            for (const PreplotLineSegment& segment : line.segments) {
                grid += segment.grid_len;
                ellipsoidal += segment.ellip_len;
            }
    };
    sum(sailLines, sailLineGridLength, sailLineEllipsoidalLength);
    sum(receiverLines, receiverLineGridLength, receiverLineEllipsoidalLength);
    // Every CMP line is taken to be as long as its sail line, so the total is the sail line length
    // times the number of lines, and 0 when cmpDefs is empty.
    cmpLineGridLength = static_cast<double>(cmpDefs.size()) * sailLineGridLength;
    cmpLineEllipsoidalLength = static_cast<double>(cmpDefs.size()) * sailLineEllipsoidalLength;
    // Entry 0 is the survey polygon and the exclusion polygons follow in their own order; assign
    // also drops the areas of an earlier run.
    surveyPolygonAreas.assign(1, Utils::polygonArea(surveyPolygon.nodes));
    for (const PreplotPolygon& polygon : exclusionPolygons)
        surveyPolygonAreas.push_back(Utils::polygonArea(polygon.nodes));
    fullFoldAreas.assign(1, Utils::polygonArea(fullFoldPolygon.nodes));
    for (const PreplotPolygon& polygon : fullFoldExclusionPolygons)
        fullFoldAreas.push_back(Utils::polygonArea(polygon.nodes));
}

void CommonModuleData::addPolygonToExtent(const PreplotPolygon& polygon, Utils::XYSeriesStats& extent) const
{
    for (const poly_node_struct& node : polygon.nodes)
        extent.add(node.x, node.y);
}

void CommonModuleData::addPolygonsToExtent(Utils::XYSeriesStats& extent) const
{
    addPolygonToExtent(surveyPolygon, extent);
    for (const PreplotPolygon& polygon : exclusionPolygons)
        addPolygonToExtent(polygon, extent);
}

void CommonModuleData::addLinesToExtent(const PreplotLineVec& lines, Utils::XYSeriesStats& extent) const
{
    for (const PreplotLine& line : lines)
        for (const PreplotLineSegment& segment : line.segments) {
            extent.add(segment.E1, segment.N1);
            extent.add(segment.E2, segment.N2);
        }
}

// All four corners are needed because on a rotated grid the extreme eastings and northings can
// fall on different ones. A corner that cannot be converted is left out.
void CommonModuleData::addBinGridToExtent(Utils::XYSeriesStats& extent)
{
    const SurveyExtents& x = surveyExtents;
    const double corners[4][2] = {{x.ext_i_min, x.ext_j_min},
                                  {x.ext_i_max, x.ext_j_min},
                                  {x.ext_i_min, x.ext_j_max},
                                  {x.ext_i_max, x.ext_j_max}};
    for (const auto& corner : corners) {
        double E = 0.0;
        double N = 0.0;
        if (binGridToGrid(corner[0], corner[1], E, N, -1))
            extent.add(E, N);
    }
}

// The bin grid part reads surveyExtents and converts through the current transformation, so the
// grid must be laid out before this is called for a binned survey.
Utils::XYSeriesStats CommonModuleData::dataExtent()
{
    Utils::XYSeriesStats extent;
    addPolygonsToExtent(extent);
    addLinesToExtent(sailLines, extent);
    addLinesToExtent(cmpLines, extent);
    addLinesToExtent(receiverLines, extent);
    if (project.isBinnedSurvey())
        addBinGridToExtent(extent);
    if (project.isLineSurvey())
        addLinesToExtent(inputLines, extent);
    return extent;
}

}  // namespace Domain
