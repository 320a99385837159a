/*
 * Writes a P6/98 bin grid file record by record through a UKOOA builder on the open stream, so the
 * order of calls in write() is the order of the records. Nodes and extents start from bin
 * coordinates, perimeters from map coordinates; the model converts them and ijenText lays out the
 * positions. The perimeter count goes out before the perimeters themselves, so one test decides
 * both. Messages are taken from the builder before it is released, and it is released before the
 * file is finished.
 */
#include "output/PreplotP698FileWriter.h"

#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "output/OutputText.h"
#include "ukooa/UkooaFileBuilder.h"

#include <algorithm>
#include <cmath>

namespace Domain {

namespace {

// A number in its columns, with fewer decimals when they do not fit.
std::string fixedWidth(double x, int width, int decimals) { return Utils::formatFixedFitted(x, width, decimals); }

}  // namespace

PreplotP698FileWriter::PreplotP698FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger) {}

// Takes radians and passes degrees on. The text is 3 + 2 + 6 + 1 = 12 characters for degrees,
// minutes, seconds and letter, the width the callers pad to.
std::string PreplotP698FileWriter::angleText(double radians, bool longitude)
{
    const Utils::AngleAxis axis = longitude ? Utils::AngleAxis::Longitude : Utils::AngleAxis::Latitude;
    return Utils::encodeAngle(radians * RAD_TO_DEG, axis,
                              {Utils::AngleComponent::Seconds, 3, 3, Utils::PACKED_MARKS,
                               Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Zeros, Utils::HEADER_STEPS});
}

std::string PreplotP698FileWriter::ijenText(double I, double J, double E, double N)
{
    return fixedWidth(I, 11, 4) + " " + fixedWidth(J, 11, 4) + " " + fixedWidth(E, 12, 2) + fixedWidth(N, 12, 2);
}

std::string PreplotP698FileWriter::ijenOfNode(double I, double J)
{
    double E = 0.0;
    double N = 0.0;
    model->binGridToGrid(I, J, E, N, -1);
    return ijenText(I, J, E, N);
}

void PreplotP698FileWriter::write(const std::string& root)
{
    setFileName(fileNameOf(root));
    logWriting("P698 file");
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    // The builder works on *file, so the stream must stay alive until the reset below.
    std::unique_ptr<UkooaFileBuilder> builder = createUkooaFileBuilder(UkooaP698, *file, preplotBuilderParms(true, false));
    writeUkooaHeaderTexts(*builder, "");

    const SurveyExtents& x = model->surveyExtents;
    const double I0 = x.ext_i_min;
    const double J0 = x.ext_j_min;
    const double I1 = x.ext_i_max;
    const double J1 = x.ext_j_max;
    double E0 = 0.0;
    double N0 = 0.0;
    // The first node does not go through ijenOfNode because its E and N are also needed for the
    // latitude and longitude.
    model->binGridToGrid(I0, J0, E0, N0, -1);
    double lat = 0.0;
    double lon = 0.0;
    model->gridToGeographic(E0, N0, lat, lon);
    builder->writeHeaderRecord("H1400", "Coords (I,J,E,N) Fst Node", ijenText(I0, J0, E0, N0));
    builder->writeHeaderRecord("H1401", "Lat,Lon (dms) First Node",
                               " " + Utils::pad(angleText(lat, false), 12, false) + "  " +
                                   Utils::pad(angleText(lon, true), 12, false));
    builder->writeHeaderRecord("H1410", "Coords (I,J,E,N) Sec Node", ijenOfNode(I0, J1));
    builder->writeHeaderRecord("H1420", "Coords (I,J,E,N) Gen Pnt", ijenOfNode(I1, J1));
    writeGeneralInformation(*builder);

    // The data extent: the corners of the survey's bin range, maxima rounded
    // up to whole bins.
    const double iMax = std::ceil(x.i_max);
    // A range ending at 120.5 is written as 121, one ending at 120 stays 120. The minima are used
    // as they are.
    const double jMax = std::ceil(x.j_max);
    double minE = 0.0, maxE = 0.0, minN = 0.0, maxN = 0.0;
    double minLat = 0.0, maxLat = 0.0, minLon = 0.0, maxLon = 0.0;
    bool first = true;
    // All four corners are needed because a rotated grid can have its extreme easting, northing,
    // latitude or longitude at any of them.
    for (const auto& [I, J] : {std::pair{x.i_min, x.j_min}, std::pair{x.i_min, jMax}, std::pair{iMax, x.j_min},
                               std::pair{iMax, jMax}}) {
        double E = 0.0;
        double N = 0.0;
        double a = 0.0;
        double b = 0.0;
        model->binGridToGrid(I, J, E, N, -1);
        model->gridToGeographic(E, N, a, b);
        // The first corner seeds the limits; starting from 0.0 would leave 0 as the minimum of a
        // range of positive eastings.
        if (first) {
            minE = maxE = E;
            minN = maxN = N;
            minLat = maxLat = a;
            minLon = maxLon = b;
            first = false;
        }
        minE = std::min(minE, E);
        maxE = std::max(maxE, E);
        minN = std::min(minN, N);
        maxN = std::max(maxN, N);
        minLat = std::min(minLat, a);
        maxLat = std::max(maxLat, a);
        minLon = std::min(minLon, b);
        maxLon = std::max(maxLon, b);
    }
    // Maximum comes before minimum and J before I; the map grid record keeps the pattern with N
    // before E.
    builder->writeHeaderRecord("H2300", "Data Extent Bin Grid",
                               fixedWidth(jMax, 11, 4) + " " + fixedWidth(x.j_min, 11, 4) + " " +
                                   fixedWidth(iMax, 11, 4) + " " + fixedWidth(x.i_min, 11, 4));
    builder->writeHeaderRecord("H2400", "Data Extent Map Grid",
                               fixedWidth(maxN, 12, 2) + fixedWidth(minN, 12, 2) + fixedWidth(maxE, 12, 2) +
                                   fixedWidth(minE, 12, 2));
    // One blank, 12 columns, two blanks, 12 columns: the layout of H1401 above.
    const auto pair = [](const std::string& a, const std::string& b) {
        return " " + Utils::pad(a, 12, false) + "  " + Utils::pad(b, 12, false);
    };
    builder->writeHeaderRecord("H2501", "Data Extent Geog (N/S dms)",
                               pair(angleText(maxLat, false), angleText(minLat, false)));
    builder->writeHeaderRecord("H2502", "Data Extent Geog (E/W dms)",
                               pair(angleText(maxLon, true), angleText(minLon, true)));

    // Fewer than three nodes enclose no area. The same test guards the count and the records, so
    // H2700 agrees with the perimeters that follow.
    const auto counts = [](const PreplotPolygon& polygon) { return polygon.nodes.size() > 2; };
    int perimeters = counts(model->fullFoldPolygon) ? 1 : 0;
    for (const PreplotPolygon& polygon : model->fullFoldExclusionPolygons)
        perimeters += counts(polygon) ? 1 : 0;
    builder->writeHeaderRecord("H2700", "Number of perimeters", Utils::pad(std::to_string(perimeters), 2, true));
    if (counts(model->fullFoldPolygon))
        perimeterRecords(*builder, model->fullFoldPolygon, "H3101", "Full Fold Cov # of FFNodes", "H3201",
                         "Full Fold Cov (I,J,E,N)");
    for (std::size_t i = 0; i < model->fullFoldExclusionPolygons.size(); ++i) {
        const PreplotPolygon& polygon = model->fullFoldExclusionPolygons[i];
        if (!counts(polygon))
            continue;
        // The number comes from the place in the list, so a skipped polygon leaves a gap: the
        // third gives H3403 and H3503 even if the second is left out.
        const std::string nn = Utils::zeroPadded(static_cast<int>(i) + 1, 2);
        perimeterRecords(*builder, polygon, "H34" + nn, "Null Full Fold # of Nodes", "H35" + nn,
                         "Null Full Fold (I,J,E,N)");
    }
    writeEPSGRecords(*builder);
    takeMessages(*builder, false);
    builder.reset();
    finishFile(file);
}

// Needs at least one node, since front() of an empty vector is undefined; the callers' test for
// more than two nodes ensures it.
void PreplotP698FileWriter::perimeterRecords(UkooaFileBuilder& builder, const PreplotPolygon& polygon,
                                             const std::string& countId, const std::string& countLabel,
                                             const std::string& nodeId, const std::string& nodeLabel)
{
    // The count includes the repeated first node: four nodes give 5, and five node records follow.
    builder.writeHeaderRecord(countId, countLabel, Utils::pad(std::to_string(polygon.nodes.size() + 1), 4, true));
    const auto record = [&](const poly_node_struct& node) {
        double I = 0.0;
        double J = 0.0;
        model->gridToBinGrid(node.x, node.y, I, J, 2);
        builder.writeHeaderRecord(nodeId, nodeLabel, ijenText(I, J, node.x, node.y));
    };
    for (const poly_node_struct& node : polygon.nodes)
        record(node);
    record(polygon.nodes.front());
}

void PreplotP698FileWriter::writeGeneralInformation(UkooaFileBuilder& builder)
{
    const MarvolenProject& project = model->project;
    const InfoParms& info = project.info;
    const auto general = [&](const std::string& label, const std::string& value) {
        builder.writeLabelledRecordIfSet(label, oneLine(value));
    };
    general("Project Name", project.name());
    general("Project Identifier", info.project_id);
    general("Survey Area", info.survey_area);
    general("General Survey Details", info.survey_details);
    general("Survey Layout Description", info.survey_layout_description);
    // A code below 1 counts as not set and is passed as empty text; the receiver groups below
    // follow the same rule.
    general("Numeric Country Code",
            info.country_code_numeric >= 1 ? std::to_string(info.country_code_numeric) : std::string());
    general("Text Country Code", info.country_code_text);
    general("Date of Survey", headerDateText(info.start_date));
    general("Date of Issue", headerDateText(info.issue_date));
    general("Tape Version", info.tape_version);
    general("Client", info.client);
    general("Geophysical Contractor", info.geophysical_contractor);
    general("Positioning Contractor", info.positioning_contractor);
    general("Pos Processing Contractor", info.position_processing_contractor);
    general("Receiver Groups per Shot",
            info.rx_groups_per_shot >= 1 ? std::to_string(info.rx_groups_per_shot) : std::string());
    general("Vertical Datum", info.vertical_datum);
    builder.writeCommentRecord(project.bin_grid.originLocation() == App::BinGridOriginLocation::BinCentre
                                   ? "Bin Grid Origin is defined at bin centre"
                                   : "Bin Grid Origin is defined at bin corner");
    builder.writeCommentRecord(project.bin_grid.iaxis_inline ? "I-axis is along line" : "J-axis is along line");
    builder.writeCommentRecords(projectCommentLines(26, 48));
    builder.writeCommentRecord(versionComment());
    builder.writeCommentRecord(bannerText());
}

}  // namespace Domain
