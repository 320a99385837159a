// The survey objects and the N1 preplot attributes of the P1/11 header.

#include "output/PreplotP111FileWriter.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "epsgdb/EPSG_DB.h"
#include "foundation/AngleConstants.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "foundation/NumericUtils.h"
#include "px/builder/Px11FileBuilder.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"

#include <array>
#include <cmath>

namespace Domain {

namespace {

constexpr std::int32_t METRE = 1;
constexpr std::int32_t DEGREE = 3;
// These are unit reference numbers, used beside the ones the builder hands out. UNITY also steers
// addPreplotAttribute, which picks the value's data type by it.
constexpr std::int32_t UNITY = 4;

}  // namespace

// Numbers the objects from 1 in the order they are added: with 2 sources, 3 streamers and record
// type 0, the vessel is 1, the sources 2 and 3, the streamers 4 to 6 and the mid points 7 to 12.
// Towing objects must be added before the towed ones, which need their numbers. Records are
// appended to the header without clearing it, so call this once per header.
void PreplotP111FileWriter::addSurveyObjects()
{
    const MarvolenProject& project = model->project;
    const VesselParms& vessel = project.vessel;
    Px11Header& h = header();
    // One record is reused for all objects. The add lambda stores a copy and resets it, so offsets
    // set just before an add apply to that object alone.
    Px11::HC_ObjectSummaryInformation o;
    std::int32_t next = 0;
    // A type's name is the code table's for the file's revision (code 12 is
    // "Mean Point" in 2.0, "Mid Point" before); a code of the file's own
    // range takes the object's name.
    const auto add = [&](const std::string& fullName, const std::string& shortName, std::int32_t typeCode,
                         std::vector<std::int32_t> towedBy, const std::string& reference) {
        o.objectFullName = fullName;
        o.objectReferenceNumber = ++next;
        o.objectShortName = shortName;
        o.objectTypeReferenceCode = typeCode;
        o.objectType = Px11::isUserCode(typeCode, revision()) ? fullName : Px11::objectTypeName(typeCode, revision());
        o.towedByObjectRefNumbers = std::move(towedBy);
        o.descriptionOfLocalReferencePoint = reference;
        h.hc.objectSummaryInformation.push_back(o);
        Px11FileBuilder::resetObjectSummary(o);
        return next;
    };
    // Call this right before the add it is meant for; the vessel, the mid points and the target
    // skip it and keep the values left by the reset.
    const auto offsets = [&](double across, double along) {
        o.acrossOffset = across;
        o.alongOffset = along;
    };
    Px11FileBuilder::resetObjectSummary(o);
    const std::int32_t vesselRef = add("Vessel", "Vessel", 1, {}, "NRP");
    std::vector<std::int32_t> sources;
    for (const SourceDefinition& source : vessel.sources) {
        const std::string id = std::to_string(source.id);
        offsets(source.X, source.Y);
        sources.push_back(add("Source " + id, "G" + id, 4, {vesselRef}, "Towpoint in Sea"));
    }
    std::vector<std::int32_t> streamers;
    for (const StreamerDefinition& streamer : vessel.streamers) {
        const std::string id = std::to_string(streamer.id);
        offsets(streamer.X, streamer.Y);
        streamers.push_back(add("Streamer " + id, "S" + id, 2, {vesselRef}, "Towpoint in Sea"));
    }
    const std::int32_t recordType = project.shot_points.record_type;
    std::vector<std::int32_t> midPoints;
    if (recordType == 0) {
        // Indexes s and r serve both the vessel's definitions and the reference vectors, which
        // were filled in the same order. Sources form the outer loop, so ids 1 and 2 with
        // streamers 1 and 2 give S1G1, S2G1, S1G2, S2G2.
        for (std::size_t s = 0; s < vessel.sources.size(); ++s)
            for (std::size_t r = 0; r < vessel.streamers.size(); ++r) {
                const std::string source = std::to_string(vessel.sources[s].id);
                const std::string streamer = std::to_string(vessel.streamers[r].id);
                midPoints.push_back(add("CMP Streamer " + streamer + " Source " + source,
                                        "CMP S" + streamer + "G" + source, 12, {sources[s], streamers[r]},
                                        "CMP"));
            }
    }
    // The target's type is the first code a file may define itself: 21
    // before revision 2.0, 100 in 2.0, where 21 names a streamer device.
    std::int32_t target = 0;
    if (recordType == 3)
        target = add("Target", "Target", Px11::firstUserCode(revision()), {vesselRef}, "Towpoint");

    // The record type decides which objects the positions refer to; a type outside 0 to 3 leaves
    // the list empty.
    physicalPositionObjects_.clear();
    switch (recordType) {
    case 0:
        physicalPositionObjects_ = midPoints;
        break;
    case 1:
        physicalPositionObjects_ = sources;
        break;
    case 2:
        physicalPositionObjects_ = {vesselRef};
        break;
    case 3:
        physicalPositionObjects_ = {target};
        break;
    default:
        break;
    }
    // Counting comes last, when the object list is complete.
    builder().countObjects();
}

// Takes the unit of the CRS's first axis when the grid factor is not 1. METRE is also the answer
// when the CRS, its coordinate system, the axis or its unit is null.
std::int32_t PreplotP111FileWriter::projectLengthUnit()
{
    const EPSG::CoordRefSys* crs = epsg() ? epsg()->projectCRS : nullptr;
    const EPSG::CoordAxis* axis = crs != nullptr && crs->coordSys != nullptr ? crs->coordSys->axis1 : nullptr;
    if (!model->hasUnitGridFactor() && axis != nullptr && axis->uom != nullptr)
        return builder().getUnitRefForEntity(*axis->uom);
    return METRE;
}

void PreplotP111FileWriter::addPreplotAttributeOfType(std::int32_t code, double value, std::int32_t unit,
                                                      std::int32_t dataType)
{
    Px11::P1_N1PreplotRecordTypeAttributes a;
    a.attributeName = Px11::preplotAttributeName(code);
    a.preplotTypeReferenceNumber = 1;
    a.attributeReferenceNumber = code;
    a.attributeValue = dataType == 1 ? Px11::Variant(value, 1) : floatVariant(value);
    a.attributeUnits = unit;
    // The name is looked up by reference, so a unit must be defined in the builder before an
    // attribute uses it.
    a.attributeUnitName = builder().unitNameByRef(unit);
    header().p1.n1PreplotRecordTypeAttributes.push_back(std::move(a));
}

void PreplotP111FileWriter::addPreplotAttribute(std::int32_t code, double value, std::int32_t unit)
{
    // Values in UNITY, such as counts, get data type 1 and measured values type 2. A dimensionless
    // value that needs the other type goes through addPreplotAttributeOfType directly.
    addPreplotAttributeOfType(code, value, unit, unit == UNITY ? 1 : 2);
}

void PreplotP111FileWriter::addUserPreplotAttribute(const std::string& name, double value, std::int32_t unit)
{
    addPreplotAttribute(nextUserAttribute_, value, unit);
    // Relies on the attribute just added being the last in the list; its table name is replaced by
    // the given one. The counter then moves on so that the next user attribute gets its own code.
    header().p1.n1PreplotRecordTypeAttributes.back().attributeName = name;
    ++nextUserAttribute_;
}

// Sets the units for statistics given in kilometres; the project-unit variant is its alternative.
// The square metre is added before the square kilometre because that record names it as its base,
// with a factor of 1000 * 1000.
void PreplotP111FileWriter::defineMetricStatisticUnits()
{
    Px11FileBuilder& b = builder();
    kilometreUnit_ = b.nextUnitRef();
    b.addUnitOfMeasureRecord(kilometreUnit_, "kilometre", "length", 2, METRE, 0.0, 1000.0, 1.0, 0.0, "kilometre",
                             EPSG::UnitCode::KILOMETRE, "EPSG", b.getEPSGVersion().version, "9036");
    const std::int32_t squareMetre = b.nextUnitRef();
    b.addUnitOfMeasure(squareMetre, "square metre", "area", 2, "square metre", 0, "POSC UOM Dictionary", "2.2", "m2");
    squareKilometreUnit_ = b.nextUnitRef();
    b.addUnitOfMeasureRecord(squareKilometreUnit_, "square kilometre", "area", 2, squareMetre, 0.0, 1000000.0, 1.0,
                             0.0, "square kilometre", 0, "POSC UOM Dictionary", "2.2", "km2");
}

void PreplotP111FileWriter::defineProjectStatisticUnits(double metresPerUnit)
{
    // One unit of the CRS is metresPerUnit metres, so the factors give
    // lengths and areas in metres.
    Px11FileBuilder& b = builder();
    unitsUnit_ = b.nextUnitRef();
    // Units of this file's own, from no dictionary: their source fields,
    // which a P1/11 must fill, say so as the builder's own such units do.
    b.addUnitOfMeasureRecord(unitsUnit_, "units", "length", 2, METRE, 0.0, metresPerUnit, 1.0, 0.0, "units", 0, "N/A",
                             "N/A", "N/A");
    const std::int32_t squareMetre = b.nextUnitRef();
    b.addUnitOfMeasure(squareMetre, "square metre", "area", 2, "square metre", 0, "POSC UOM Dictionary", "2.2", "m2");
    squareUnitsUnit_ = b.nextUnitRef();
    // The area factor is the square of the length factor: for a grid in feet of 0.3048 m it is
    // 0.09290304 square metres.
    b.addUnitOfMeasureRecord(squareUnitsUnit_, "square units", "area", 2, squareMetre, 0.0,
                             metresPerUnit * metresPerUnit, 1.0, 0.0, "square units", 0, "N/A", "N/A", "N/A");
}

// Carries the first sail line's first shot number back along the inline axis to the bin grid's
// origin. Without a sail line or segment the result is 1.
double PreplotP111FileWriter::shotNumberAtOrigin() const
{
    const MarvolenProject& project = model->project;
    if (model->sailLines.empty() || model->sailLines.front().segments.empty())
        return 1.0;
    const PreplotLineSegment& first = model->sailLines.front().segments.front();
    const BinGridParms& grid = project.bin_grid;
    const ShotPointParms& shots = project.shot_points;
    // C and O must come from the same axis, the inline one, since their difference is a number of
    // bins.
    const double C = grid.iaxis_inline ? first.I1 : first.J1;
    const double O = grid.iaxis_inline ? grid.i_0 : grid.j_0;
    // Without an interval the distance cannot be turned into shots, so the first shot number is
    // returned as it is, rounded; this also avoids a division by zero.
    if (shots.interval == 0.0)
        return Utils::roundTo(first.fsp, 3);
    // Bins times bin length is a distance, divided by the interval a number of shots, times inc a
    // step in shot numbers. With fsp 1001, C 101, O 1, bin length 6.25, interval 25 and inc 1: 100
    // * 6.25 / 25 = 25, giving 976.
    return Utils::roundTo(first.fsp - (C - O) * grid.bin_len / shots.interval * shots.inc, 3);
}

// Needs lengthUnit_ to be set already, because the separations and the shot interval are written
// in it.
void PreplotP111FileWriter::addPreplotAttributes()
{
    const MarvolenProject& project = model->project;
    const VesselParms& vessel = project.vessel;
    const bool binGrid = project.usesBinGrid();
    const std::int32_t G = lengthUnit_;
    if (binGrid) {
        addPreplotAttribute(24, model->lineAzimuth * RAD_TO_DEG, DEGREE);
        addPreplotAttribute(27, static_cast<double>(vessel.sources.size()), UNITY);
        // A separation needs two sources, so with one the attribute is left out. It is the across
        // distance between the first two, whatever their order.
        if (vessel.sources.size() > 1)
            addPreplotAttribute(26, std::fabs(vessel.sources[0].X - vessel.sources[1].X), G);
        if (project.is3DFamily()) {
            addPreplotAttribute(29, static_cast<double>(vessel.streamers.size()), UNITY);
            if (vessel.streamers.size() > 1)
                addPreplotAttribute(28, vessel.streamer_sep, G);
        }
        for (double separation : model->cmpSeparations)
            addPreplotAttribute(4, separation, G);
        addPreplotAttribute(31, model->sailLineSeparation, G);
    }
    const PreplotFileStatistics s = formatLengthAndArea();
    if (s.kilometres)
        defineMetricStatisticUnits();
    else
        defineProjectStatisticUnits(model->gridUnitFactor);
    // These members are read only after the matching define call above has set them.
    const std::int32_t L = s.kilometres ? kilometreUnit_ : unitsUnit_;
    const std::int32_t A = s.kilometres ? squareKilometreUnit_ : squareUnitsUnit_;
    // Ellipsoidal lengths are metres, undivided unless in kilometres.
    const std::int32_t E = s.kilometres ? kilometreUnit_ : METRE;

    // The count, then total and average grid and ellipsoidal lengths.
    const auto lines = [&](std::int32_t countCode, std::int32_t firstCode, int count,
                           const std::array<double, 4>& lengths) {
        addPreplotAttribute(countCode, count, UNITY);
        if (count > 0)
            for (std::int32_t k = 0; k < 4; ++k)
                addPreplotAttribute(firstCode + k, lengths[static_cast<std::size_t>(k)], k < 2 ? L : E);
    };
    lines(92, 97, s.sailLineCount, {s.sailGridTotal, s.sailGridAverage, s.sailEllipTotal, s.sailEllipAverage});
    if (project.hasBinGrid())
        lines(93, 101, s.cmpLineCount, {s.cmpGridTotal, s.cmpGridAverage, s.cmpEllipTotal, s.cmpEllipAverage});
    if (project.is3DOrOBN()) {
        // The first area is the survey's own and the rest are exclusions. Areas of 50, 3 and 2
        // give 50 under code 106, user attributes of 3 and 2, and 50 - 5 = 45 under code 107. An
        // empty list still writes 106, as zero.
        const std::vector<double>& areas = s.polygonAreas;
        addPreplotAttribute(106, areas.empty() ? 0.0 : areas.front(), A);
        double excluded = 0.0;
        for (std::size_t i = 1; i < areas.size(); ++i) {
            addUserPreplotAttribute("Exclusion Polygon " + std::to_string(i) + " Area Grid", areas[i], A);
            excluded += areas[i];
        }
        if (areas.size() > 1)
            addPreplotAttribute(107, areas.front() - excluded, A);
    }
    const ShotPointParms& shots = project.shot_points;
    addPreplotAttribute(32, shots.interval, G);
    if (!project.isOBN()) {
        // The number at the origin is left out when first shot numbers come from the line file. It
        // is given type 2 explicitly because it can have up to three decimals, while UNITY alone
        // would select type 1.
        if (!project.geometry.use_fsp_from_line_file)
            addPreplotAttributeOfType(57, shotNumberAtOrigin(), UNITY, 2);
        addPreplotAttribute(50, shots.inc, UNITY);
    }
}

}  // namespace Domain
