/*
 * Builds the header of a P6/11 bin grid file in memory, then streams it to disk followed by the
 * perimeter positions. write() drives the rest: buildHeader fills the records and stores the bin
 * grid CRS number, which the check points, axis attributes and perimeter definitions refer to, so
 * it must be set before they run. The survey extents are computed once and serve both header and
 * positions. perimeters() is the shared list behind definitions and positions; both walk it in the
 * same order and count from 1, which ties a position record to its definition.
 */
#include "output/PreplotP611FileWriter.h"

#include "epsg/model/CoordOp.h"
#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumericUtils.h"
#include "foundation/StreamWriter.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "output/OutputText.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11Export.h"
#include "px/header/Px11HeaderRecords.h"

#include <array>
#include <utility>

namespace Domain {

namespace {

// Kinds of CRS a perimeter can be given in. crsOfKind turns them into CRS numbers of the header,
// and a perimeter's crsA also selects how its corners are computed.
constexpr int PROJECTED = 0;
constexpr int GEOGRAPHIC = 1;
constexpr int BIN_GRID = 2;
// Decimals of map grid and bin grid coordinates in the perimeter records.
// Bin coordinates carry 4 everywhere: a bin up to 100 m wide is then given
// to 5 mm, within the 0.01 m a checker allows (it asks for the decimals of
// that tolerance over the bin width).
constexpr int MAP_DECIMALS = 3;
constexpr int BIN_DECIMALS = 4;

// One position record's two coordinate pairs.
struct RingPoint {
    // The position in the perimeter's CRS A, then the same position in its CRS B.
    Px11::Variant a1, a2, b1, b2;
};

// A perimeter's position records as they are made: the points with numbers
// 1 .. n, then the first again as closing record without a segment method.
class Ring {
public:
    Ring(PreplotPx11FileWriter::PositionSlices<Px11::P6_SurveyPerimeterPositions>& out, std::int32_t perimeter)
        : out_(out), perimeter_(perimeter)
    {
    }
    void add(RingPoint p)
    {
        // The copy is taken before p is moved from below; close() needs it to repeat the first
        // point.
        if (number_ == 0)
            first_ = p;
        write(std::move(p), ++number_, false);
    }
    // Four corners added give the numbers 1 to 4, then a fifth record with number 1. A ring
    // without points writes nothing. first_ is moved out, so this is called once, after the last
    // add().
    void close()
    {
        if (number_ > 0)
            write(std::move(first_), 1, true);
    }

private:
    void write(RingPoint p, std::int32_t number, bool closing)
    {
        Px11::P6_SurveyPerimeterPositions r;
        PreplotPx11FileWriter::numberPerimeterPosition(r, perimeter_, number, closing);
        r.crsACoordinate1 = std::move(p.a1);
        r.crsACoordinate2 = std::move(p.a2);
        r.crsBCoordinate1 = std::move(p.b1);
        r.crsBCoordinate2 = std::move(p.b2);
        out_.add(std::move(r));
    }
    PreplotPx11FileWriter::PositionSlices<Px11::P6_SurveyPerimeterPositions>& out_;
    std::int32_t perimeter_;
    std::int32_t number_ = 0;
    RingPoint first_;
};

// Label of 26 characters and the value; empty when the value is.
std::string labelled(const std::string& label, const std::string& value)
{
    const std::string v = oneLine(value);
    if (v.empty())
        return {};
    std::string text = label;
    // Pads or cuts the label to 26: "Survey Layout Description" has 25 characters and gets one
    // blank before the value.
    text.resize(26, ' ');
    return text + v;
}

}  // namespace

PreplotP611FileWriter::PreplotP611FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotPx11FileWriter(model, logger)
{
}

PreplotP611FileWriter::~PreplotP611FileWriter() = default;

void PreplotP611FileWriter::write(const std::string& root)
{
    // The name must be set before startHeader, which hands it to the exporter.
    setFileName(fileNameOf(root));
    logWriting(DESCRIPTION);
    startHeader(model->project.output.output_bin_definition_p611_format_version);
    const PreplotFileExtents extents = surveyExtents();
    // A refusal ends here, before writeFile opens the output; refused() has then reported the
    // reason.
    if (refused(buildHeader(extents), DESCRIPTION))
        return;
    warnOfBlankPxHeaderFields(true);
    // If the header fails, the positions are not attempted and the callback returns false.
    writeFile([&](App::TextStreamWriter& file) { return writeHeader(file) && writePerimeterPositions(extents, file); });
}

bool PreplotP611FileWriter::writeHeader(App::StreamWriter& out)
{
    const Px11Export& e = exporter();
    return e.writeFileIdentification(out, Px11FileKind::P6) && e.writeHeader(header().hc, out) &&
           e.writeP6HeaderGroup(header().p6, out) && e.writeComments(header().hc, out);
}

// Fills the header from scratch and returns the reason when the file must not be written; an early
// return leaves it partly filled. addProjectCRS has to come before the check points and
// definitions, which use the CRS numbers it stores.
PreplotPx11FileWriter::Refusal PreplotP611FileWriter::buildHeader(const PreplotFileExtents& x)
{
    const MarvolenProject& project = model->project;
    const InfoParms& info = project.info;
    Px11FileBuilder& b = builder();
    Px11Header& h = header();
    h.clear();
    // Reset with the header so that a repeated build numbers its check points from 1 again.
    examplePointCount_ = 0;
    b.addProjectName(info.project_id, project.name(), info.start_date, 0.0);
    b.addClient(info.client);
    b.addDefaultUnits();
    b.addExampleUnitConversions();
    if (!addProjectCRS())
        return Refusal::UndescribedCRS;
    if (const Refusal refusal = addWGS84Transformation(); refusal != Refusal::None)
        return refusal;
    addGeographicExtent(x.lonMin, x.lonMax, x.latMin, x.latMax);
    binGridCRS_ = b.addEngineeringCRS(geodesy().binGridCRS());
    // The note links the bin grid CRS to its transformation. Without an operation it is left out,
    // and addBinGridAttributes adds nothing either.
    if (EPSG::CoordOp* operation = geodesy().binGridOperation())
        b.setBinGridOperationNote(binGridCRS_, b.addTransformation(operation));
    b.finish(false);
    addParameterCheckPoints();

    Px11::P6_FileContentsDescription contents;
    contents.description = versionComment();
    h.p6.fileContentsDescription.push_back(std::move(contents));
    Px11::P6_FileProcessingDetails processing;
    processing.details = bannerText();
    h.p6.fileProcessingDetails.push_back(std::move(processing));
    b.addP6FileContentsAttribute("Receiver Groups per Shot", 1, Px11::Variant(info.rx_groups_per_shot, 1),
                                 b.getUnitRef(3), "unity");
    addPerimeterDefinitions();
    addBinGridAttributes();

    const std::pair<const char*, std::string> comments[] = {
        {"Survey Area", info.survey_area},
        {"General Survey Details", info.survey_details},
        {"Survey Layout Description", info.survey_layout_description},
        {"Numeric Country Code",
         info.country_code_numeric >= 1 ? std::to_string(info.country_code_numeric) : std::string()},
        {"Text Country Code", info.country_code_text},
        {"Geophysical Contractor", info.geophysical_contractor},
        {"Positioning Contractor", info.positioning_contractor},
        {"Pos Processing Contractor", info.position_processing_contractor},
    };
    for (const auto& [label, value] : comments)
        b.addCommentIfSet(labelled(label, value));
    b.addComments(projectCommentLines(26, 54));
    return Refusal::None;
}

// Gives the corners and centre of the bin grid extent in up to four CRSs. The rows of one node
// share a point number: five nodes give 20 rows when the WGS 84 transformation works, and 15 when
// there is none.
void PreplotP611FileWriter::addParameterCheckPoints()
{
    const SurveyExtents& s = model->surveyExtents;
    const double I0 = s.ext_i_min;
    const double J0 = s.ext_j_min;
    const double I1 = s.ext_i_max;
    const double J1 = s.ext_j_max;
    const std::array<std::pair<double, double>, 5> nodes = {
        {{I0, J0}, {I0, J1}, {I1, J1}, {I1, J0}, {(I0 + I1) / 2.0, (J0 + J1) / 2.0}}};
    std::unique_ptr<EPSG::CoordinateTransformation> toWGS84 = epsg()->transformationToWGS84();
    for (const auto& [I, J] : nodes) {
        const std::int32_t number = ++examplePointCount_;
        const auto add = [&](std::int32_t crs, Px11::Variant c1, Px11::Variant c2) {
            Px11::HC_ExamplePointConversion e;
            e.pointNumber = number;
            e.pointName = "Parameter Check";
            e.crsNumber = crs;
            e.coordinate1 = std::move(c1);
            e.coordinate2 = std::move(c2);
            header().hc.examplePointConversion.push_back(std::move(e));
        };
        double E = 0.0;
        double N = 0.0;
        double lat = 0.0;
        double lon = 0.0;
        // The chain runs from bin grid to map grid to base geographic. The rounding of the written
        // rows is not fed back into it, so it does not build up.
        model->binGridToGrid(I, J, E, N, -1);
        model->gridToGeographic(E, N, lat, lon);
        add(binGridCRS_, floatVariant(I, 4), floatVariant(J, 4));
        if (gridNorthingFirst())
            add(crsA(), floatVariant(N, 2), floatVariant(E, 2));
        else
            add(crsA(), floatVariant(E, 2), floatVariant(N, 2));
        add(crsB(), angleVariant(roundedDegrees(lat), 1), angleVariant(roundedDegrees(lon), 2));
        // transformXY replaces lat and lon in place, so the base geographic row must be added
        // before it. A failed transformation drops the WGS 84 row of this node.
        if (toWGS84 && toWGS84->transformXY(lat, lon))
            add(wgs84CRS(), angleVariant(roundedDegrees(lat), 1), angleVariant(roundedDegrees(lon), 2));
    }
}

void PreplotP611FileWriter::addBinGridAttributes()
{
    if (!geodesy().binGridOperation())
        return;
    const BinGridDefinition definition = geodesy().binGridOperation()->binGridDefinition();
    const BinGridParms& grid = model->project.bin_grid;
    const double jDirection = Utils::normalizeDegrees(definition.bearingJ);
    const double iDirection = Utils::normalizeDegrees(
        definition.bearingJ + (grid.binGridMethod() == App::BinGridMethod::JPlus90 ? 90.0 : -90.0));
    const auto sense = [](double increment) { return increment < 0.0 ? "decreasing" : "increasing"; };
    const std::int32_t degree = builder().getUnitRef(2);
    // The two directions carry the degree unit; the texts get no unit number and an empty unit
    // name.
    const auto add = [&](std::int32_t number, const std::string& name, const Px11::Variant& value, bool angle) {
        builder().addP6BinGridAttribute(name, number, binGridCRS_, value, angle ? degree : Px11::PX11_INTEGER_NONE,
                                        angle ? std::string("degree") : std::string());
    };
    const std::string along = "(alongline)";
    const std::string across = "(crossline)";
    add(1, "I Axis Name", Px11::Variant("Bin grid I " + (grid.iaxis_inline ? along : across), 0), false);
    add(2, "I Axis Description",
        Px11::Variant(std::string("Axis with ") + sense(definition.nodeIncrementI) + " I bin number", 0), false);
    add(3, "I Axis Direction/Orientation", floatVariant(iDirection), true);
    add(4, "J Axis Name", Px11::Variant("Bin grid J " + (grid.iaxis_inline ? across : along), 0), false);
    add(5, "J Axis Description",
        Px11::Variant(std::string("Axis with ") + sense(definition.nodeIncrementJ) + " J bin number", 0), false);
    add(6, "J Axis Direction/Orientation", floatVariant(jDirection), true);
}

// Perimeters -----------------------------------------------------------------------

std::vector<PreplotP611FileWriter::Perimeter> PreplotP611FileWriter::perimeters() const
{
    // Numbers are not stored: both callers count the entries, so a change of order or skipping
    // here moves definitions and positions together. The polygon pointers refer into the model and
    // are valid as long as it is.
    std::vector<Perimeter> list;
    const auto polygon = [&](const PreplotPolygon& p, std::string name, std::int32_t type, const char* typeText) {
        // Skipped polygons leave gaps in the names but not in the numbers: after a plan perimeter,
        // exclusions 1 and 3 with nodes and 2 without become perimeters 2 and 3, still named 1 and
        // 3.
        if (!p.nodes.empty())
            list.push_back({std::move(name), type, typeText, &p, BIN_GRID, PROJECTED});
    };
    polygon(model->surveyPolygon, "Plan Perimeter", 8, "Calculated/Used Polygon");
    for (std::size_t k = 0; k < model->exclusionPolygons.size(); ++k)
        polygon(model->exclusionPolygons[k], "Plan Exclusion Perimeter " + std::to_string(k + 1), 9, "Exclusion Area");
    polygon(model->fullFoldPolygon, "Full Fold Perimeter", 3, "Full Fold Coverage");
    for (std::size_t k = 0; k < model->fullFoldExclusionPolygons.size(); ++k)
        polygon(model->fullFoldExclusionPolygons[k], "Full Fold Exclusion Perimeter " + std::to_string(k + 1), 4,
                "Null Full Fold Coverage");
    // The rectangles have no polygon, so writePerimeterPositions chooses their corners by crsA.
    list.push_back({"Extents (projected)", 1, "Data Extent", nullptr, PROJECTED, BIN_GRID});
    list.push_back({"Extents (bin grid)", 10, "Data Extent (Bin Grid MBR)", nullptr, BIN_GRID, PROJECTED});
    list.push_back({"Extents (geographic)", 11, "Bin Grid Extent (Geographical Limits)", nullptr, GEOGRAPHIC, BIN_GRID});
    return list;
}

std::int32_t PreplotP611FileWriter::crsOfKind(int kind) const
{
    return kind == PROJECTED ? crsA() : kind == GEOGRAPHIC ? crsB() : binGridCRS_;
}

void PreplotP611FileWriter::addPerimeterDefinitions()
{
    std::int32_t number = 0;
    for (const Perimeter& p : perimeters()) {
        Px11::P6_M6SurveyPerimeterDefinition d;
        d.perimeterNumber = ++number;
        d.name = p.name;
        d.crsANumber = crsOfKind(p.crsA);
        d.crsBNumber = crsOfKind(p.crsB);
        d.perimeterType = p.type;
        d.perimeterTypeDescription = p.typeText;
        d.numberOfRecordExtensionFieldsRecordedPerPositionRecord = 0;
        header().p6.m6SurveyPerimeterDefinition.push_back(std::move(d));
    }
}

bool PreplotP611FileWriter::writePerimeterPositions(const PreplotFileExtents& x, App::StreamWriter& out)
{
    PositionSlices<Px11::P6_SurveyPerimeterPositions> slices(
        [&](const std::vector<Px11::P6_SurveyPerimeterPositions>& slice) {
            return exporter().writeP6SurveyPerimeterPositions(slice, out);
        });
    const auto map = [](double value) { return floatVariant(value, MAP_DECIMALS); };
    // A grid position's pair in the order of the CRS's axes.
    const bool swapped = gridNorthingFirst();
    const auto grid2 = [&](double E, double N) {
        return swapped ? std::pair{map(N), map(E)} : std::pair{map(E), map(N)};
    };
    const auto bin = [](double value) { return floatVariant(value, BIN_DECIMALS); };
    // The corners go round the rectangle, so that closing to the first one gives a boundary that
    // does not cross itself.
    const std::array<std::pair<double, double>, 4> grid = {
        {{x.eMin, x.nMin}, {x.eMin, x.nMax}, {x.eMax, x.nMax}, {x.eMax, x.nMin}}};
    const std::array<std::pair<double, double>, 4> bins = {
        {{x.iMin, x.jMin}, {x.iMin, x.jMax}, {x.iMax, x.jMax}, {x.iMax, x.jMin}}};
    std::int32_t number = 0;
    for (const Perimeter& p : perimeters()) {
        // The number is taken even when the ring stays empty, to keep later perimeters in step
        // with their definitions.
        Ring points(slices, ++number);
        if (p.polygon) {
            for (const poly_node_struct& node : p.polygon->nodes) {
                const double E = Utils::roundTo(node.x, MAP_DECIMALS);
                const double N = Utils::roundTo(node.y, MAP_DECIMALS);
                double I = 0.0;
                double J = 0.0;
                model->gridToBinGrid(E, N, I, J, BIN_DECIMALS);
                auto [c1, c2] = grid2(E, N);
                points.add(RingPoint{bin(I), bin(J), std::move(c1), std::move(c2)});
            }
        } else if (p.crsA == PROJECTED) {
            for (const auto& [cornerE, cornerN] : grid) {
                const double E = Utils::roundTo(cornerE, MAP_DECIMALS);
                const double N = Utils::roundTo(cornerN, MAP_DECIMALS);
                double I = 0.0;
                double J = 0.0;
                model->gridToBinGrid(E, N, I, J, BIN_DECIMALS);
                auto [c1, c2] = grid2(E, N);
                points.add(RingPoint{std::move(c1), std::move(c2), bin(I), bin(J)});
            }
        } else if (p.crsA == BIN_GRID) {
            for (const auto& [cornerI, cornerJ] : bins) {
                // The other direction: the bin corner is the source here, so it is rounded first
                // and E and N follow from it.
                const double I = Utils::roundTo(cornerI, BIN_DECIMALS);
                const double J = Utils::roundTo(cornerJ, BIN_DECIMALS);
                double E = 0.0;
                double N = 0.0;
                model->binGridToGrid(I, J, E, N, -1);
                auto [c1, c2] = grid2(E, N);
                points.add(RingPoint{bin(I), bin(J), std::move(c1), std::move(c2)});
            }
        } else if (model->hasProjection) {
            // Latitude and longitude need a projection; without one this perimeter keeps its
            // definition but gets no position records.
            for (const auto& [cornerI, cornerJ] : bins) {
                double E = 0.0;
                double N = 0.0;
                double lat = 0.0;
                double lon = 0.0;
                model->binGridToGrid(cornerI, cornerJ, E, N, -1);
                model->gridToGeographic(E, N, lat, lon);
                const double latDegrees = roundedDegrees(lat);
                const double lonDegrees = roundedDegrees(lon);
                model->geographicToGrid(latDegrees * DEG_TO_RAD, lonDegrees * DEG_TO_RAD, E, N);
                double I = 0.0;
                double J = 0.0;
                model->gridToBinGrid(E, N, I, J, BIN_DECIMALS);
                points.add(RingPoint{angleVariant(latDegrees, 1), angleVariant(lonDegrees, 2), bin(I), bin(J)});
            }
        }
        points.close();
    }
    return slices.finish();
}

}  // namespace Domain
