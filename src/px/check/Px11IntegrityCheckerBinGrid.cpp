// The bin grid of a header against its bin grid transformation: the J axis
// azimuth derived from the example points, and the I and J orientations of
// the P6/11 bin grid attributes.

#include "epsg/model/MethodCodes.h"
#include "px/check/Px11IntegrityChecker.h"

#include "epsgdb/EPSG_DB.h"
#include "foundation/AngleUtils.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/SeriesStats.h"
#include "foundation/StringUtils.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"

#include <cmath>

namespace Domain {

namespace {

bool isBinGridMethod(std::int32_t code)
{
    return code == EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90 || code == EPSG::MethodCode::P6_I_EQUALS_J_MINUS_90;
}

}  // namespace

// Looks in the working database, so the code must be a mapped one; 0 stands for a CRS that was not
// mapped. The method is not tested here, so callers apply isBinGridMethod before they rely on the
// bin grid parameters.
const EPSG::CoordOp* Px11IntegrityChecker::binGridTransformation(std::int32_t crsCode) const
{
    if (!workingDB || crsCode == 0)
        return nullptr;
    std::vector<EPSG::EntitySummary> summaries;
    workingDB->coordOpDAO().summariesBySourceOrTargetCRS(crsCode, summaries, true);
    if (summaries.empty())
        return nullptr;
    const EPSG::CoordOp* op = workingDB->coordOpDAO().getByCode(summaries.front().code);
    // Confirms that the loaded operation really has this CRS at one end, since callers take the
    // other end as the projected CRS.
    if (!op || (op->sourceCRSCode != crsCode && op->targetCRSCode != crsCode))
        return nullptr;
    return op;
}

// Ties the finding to the CRS's identification record, or makes it a general one when the number
// has no such record, so that it is not lost.
void Px11IntegrityChecker::addCRSError(std::int32_t crsNumber, const std::string& message)
{
    Px11::HC_CoordinateReferenceSystemImplicitIdentification crs;
    if (header->hc.findCRSImplicitIdentification(crsNumber, crs))
        errorHandler.addError(message, crs);
    else
        errorHandler.addGeneralError(message);
}

void Px11IntegrityChecker::checkBinGridAzimuths(EPSG::EPSG_DB* db, const RefCodeMap& refCodes)
{
    const std::vector<CRS_Summary> summaries = getCRSSummaries();
    std::map<std::int32_t, std::int32_t> numbers;  // working code -> CRS number
    for (const CRS_Summary& s : summaries)
        numbers[s.epsgCode] = s.crsNumber;
    // Read once, ahead of the loop, because reading also reports unusable example records; reading
    // per bin grid would repeat those findings.
    const ExampleMap examples = readExamplePointConversions(db, refCodes);
    for (const CRS_Summary& s : summaries) {
        if (!s.isEngineering)
            continue;
        const EPSG::CoordOp* op = binGridTransformation(s.epsgCode);
        if (!op)
            continue;
        // The bin grid may be the source or the target of the transformation; the projected CRS is
        // whichever end is left.
        const std::int32_t projectedCode = op->sourceCRSCode == s.epsgCode ? op->targetCRSCode : op->sourceCRSCode;
        const EPSG::CoordRefSys* projected = db->coordRefSysDAO().getByCode(projectedCode);
        if (!projected)
            continue;
        // Turns a working code back into the header's CRS number, with 0 for a code that no
        // summary has.
        const auto number = [&](std::int32_t code) {
            const auto it = numbers.find(code);
            return it == numbers.end() ? 0 : it->second;
        };
        checkBinGridAzimuth(s.crsNumber, number(projectedCode), number(projected->baseCRSCode), *op, examples);
    }
}

void Px11IntegrityChecker::checkBinGridAzimuth(std::int32_t binGridCRS, std::int32_t projectedCRS,
                                               std::int32_t geographicCRS, const EPSG::CoordOp& transformation,
                                               const ExampleMap& examples)
{
    std::vector<const PointConversionExample*> points;
    // A point counts only if it was given in the bin grid, the projected and the geographic CRS
    // alike.
    for (const auto& [number, example] : examples)
        if (example.hasCRS(binGridCRS) && example.hasCRS(projectedCRS) && example.hasCRS(geographicCRS))
            points.push_back(&example);
    // Five is the least that can cover four corners and a middle point.
    if (points.size() < 5) {
        addCRSError(binGridCRS, "A bin grid CRS should have at least 5 example point conversions in bin/grid/geog "
                                "CRS, but " +
                                    Utils::countText(static_cast<int>(points.size()), "was", "were") + " found");
        return;
    }
    Utils::SeriesStats is;
    Utils::SeriesStats js;
    for (const PointConversionExample* p : points) {
        const coord_struct ij = p->getCoordinates(binGridCRS);
        is.add(ij.x);
        js.add(ij.y);
    }
    const double midI = (is.minValue + is.maxValue) / 2.0;
    const double midJ = (js.minValue + js.maxValue) / 2.0;
    const auto near = [](double a, double b) { return Utils::nearlyEqual(a, b, 1.0); };
    const PointConversionExample* cornerA = nullptr;
    const PointConversionExample* cornerB = nullptr;
    bool cornerC = false, cornerD = false, middle = false;
    // Each point takes the first role it fits, corners before the middle. A and B are kept as
    // points because the azimuth is measured between them; for the others it is enough that they
    // exist.
    for (const PointConversionExample* p : points) {
        const coord_struct ij = p->getCoordinates(binGridCRS);
        if (near(ij.x, is.minValue) && near(ij.y, js.minValue))
            cornerA = p;
        else if (near(ij.x, is.minValue) && near(ij.y, js.maxValue))
            cornerB = p;
        else if (near(ij.x, is.maxValue) && near(ij.y, js.minValue))
            cornerC = true;
        else if (near(ij.x, is.maxValue) && near(ij.y, js.maxValue))
            cornerD = true;
        else if (near(ij.x, midI) && near(ij.y, midJ))
            middle = true;
    }
    if (!cornerA || !cornerB || !cornerC || !cornerD || !middle) {
        addCRSError(binGridCRS, "Bin grid example points do not form a rectangular perimeter and middle point");
        return;
    }
    const BinGridDefinition definition = transformation.binGridDefinition();
    // J numbers that run downwards grow against the J axis.
    const double bearingJ = definition.bearingJ;
    // Corner A has the lowest J and corner B the highest, so the measured line follows growing J
    // numbers. With a J bearing of 30 and a negative J increment the numbers grow towards 210, and
    // 210 is what the corners must give.
    const double numbersBearing = definition.nodeIncrementJ < 0.0 ? bearingJ + 180.0 : bearingJ;
    if (!isBinGridMethod(transformation.methodCode)) {
        addCRSError(binGridCRS, "Unknown bin grid operation method, cannot check bin grid azimuth");
        return;
    }
    // A and B share the lowest I, so the line between them in the projected CRS runs along the J
    // axis. The example reader has already put easting first, whatever the axis order of the file.
    const coord_struct a = cornerA->getCoordinates(projectedCRS);
    const coord_struct b = cornerB->getCoordinates(projectedCRS);
    const double azimuth = Utils::bearingDegrees(a.x, a.y, b.x, b.y);
    // Bearings either side of north are close: the difference wraps at 360.
    if (!(Utils::directionDifferenceDegrees(azimuth, numbersBearing) < 1.0))
        addCRSError(binGridCRS, "Bin grid azimuth given as " + Utils::formatFixed(bearingJ, 1) +
                                    " but azimuth derived from example points is " + Utils::formatFixed(azimuth, 1));
}

void Px11IntegrityChecker::checkBinGridAxes(const RefCodeMap& refCodes)
{
    if (!workingDB)
        return;
    for (const auto& crs : header->hc.coordinateReferenceSystemDetails_ExplicitDefinition) {
        if (crs.crsTypeCode != Px11::CRS_ENGINEERING)
            continue;
        for (const auto& attribute : header->p6.binGridAttributes) {
            if (attribute.crsNumber != crs.crsNumber ||
                (attribute.uniqueAttributeNumber != 3 && attribute.uniqueAttributeNumber != 6))
                continue;
            const auto code = refCodes.find(crs.crsNumber);
            const EPSG::CoordOp* op = binGridTransformation(code == refCodes.end() ? 0 : code->second);
            // Here a missing transformation is a finding, while the azimuth check skips such a CRS
            // silently.
            if (!op || !isBinGridMethod(op->methodCode)) {
                errorHandler.addError(
                    "Unable to find bin grid transformation for CRSREF " + std::to_string(crs.crsNumber), attribute);
                continue;
            }
            const double bearingJ = op->binGridDefinition().bearingJ;
            const double expectedJ = Utils::roundTo(bearingJ, 3);
            // The sum can leave the circle and is brought back: J at 300 plus 90 is 390, expected
            // as 30, and J at 45 minus 90 is -45, expected as 315.
            const double expectedI =
                Utils::roundTo(Utils::normalizeDegrees(op->methodCode == EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90
                                                           ? bearingJ + 90.0
                                                           : bearingJ - 90.0),
                               3);
            // Both sides are rounded to three decimals before they are compared. The tiny addition
            // to the 0.001 limit below keeps a difference of exactly one thousandth from failing
            // through floating-point error, and the negated test makes a value that is not a
            // number a finding.
            const double value = Utils::roundTo(attribute.attributeValue.getValue(), 3);
            const bool isI = attribute.uniqueAttributeNumber == 3;
            const double expected = isI ? expectedI : expectedJ;
            // Directions: 0 and 360 are the same.
            if (!(Utils::directionDifferenceDegrees(value, expected) <= 0.001 + 1e-9))
                errorHandler.addError(std::string(isI ? "I" : "J") +
                                          " axis orientation does not match bin grid transformation parameters, "
                                          "expected " +
                                          Utils::floatToStr(expected) + " but found " +
                                          std::string(attribute.attributeValue.getText()),
                                      attribute);
        }
    }
}

}  // namespace Domain
