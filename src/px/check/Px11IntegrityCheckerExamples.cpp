// The example point conversions of a header (HC,1,9,0) recomputed with the
// program's coordinate operation engine from the mapped CRS definitions.

#include "px/check/Px11IntegrityChecker.h"

#include "epsgdb/EPSG_DB.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/header/Px11HeaderRecords.h"

#include <cmath>

namespace Domain {

namespace {

// Marks an absent coordinate. It is compared with == and !=, so it must be passed on unchanged:
// any arithmetic or unit conversion would turn it into an ordinary-looking number.
constexpr double NO_VALUE = Px11::Variant::NONE;

// The CRS itself, or the horizontal CRS of a compound one that has it.
const EPSG::CoordRefSys* horizontalOf(const EPSG::CoordRefSys* crs)
{
    // A compound CRS without a horizontal part is returned as it is, and null stays null, so
    // callers must test the result if their input can be null.
    return crs && crs->isCompound() && crs->horizontalCRS ? crs->horizontalCRS : crs;
}

const EPSG::CoordSys* coordinateSystemOf(const EPSG::CoordRefSys* crs)
{
    const EPSG::CoordRefSys* horizontal = horizontalOf(crs);
    return horizontal ? horizontal->coordSys : nullptr;
}

// A third axis is not asked for, and an axis may still lack a unit; the conversions below then
// count in degrees.
bool hasBothAxes(const EPSG::CoordRefSys* crs)
{
    const EPSG::CoordSys* cs = coordinateSystemOf(crs);
    return cs && cs->axis1 && cs->axis2;
}

// The CRS must not be null; ranksAtLeast tests that before it calls this.
int rank(const EPSG::CoordRefSys* crs)
{
    const EPSG::CoordRefSys* h = horizontalOf(crs);
    return h->isGeographic() ? 3 : h->isGeocentric() ? 2 : h->isProjected() ? 1 : 0;
}

// A negative number of decimals is treated as none.
std::string pattern(double value, std::int32_t decimals)
{
    return Utils::formatFixed(value, decimals > 0 ? decimals : 0);
}

}  // namespace

bool Px11IntegrityChecker::ranksAtLeast(const EPSG::CoordRefSys* a, const EPSG::CoordRefSys* b)
{
    return !a || !b || rank(a) >= rank(b);
}

// The first two values are written together or not at all. 1.5, 2.25 and 10 with two decimals give
// "1.50 , 2.25 , 10.0"; if either of the first two is absent, only "10.0" remains.
std::string Px11IntegrityChecker::formatCoordinates(double c1, double c2, double c3, std::int32_t decimals)
{
    std::string text;
    if (c1 != NO_VALUE && c2 != NO_VALUE)
        text = pattern(c1, decimals) + " , " + pattern(c2, decimals);
    if (c3 != NO_VALUE)
        text += (text.empty() ? "" : " , ") + Utils::formatFixed(c3, 1);
    return text;
}

// An index outside the list, such as a negative one, still yields a finding, but a general one.
void Px11IntegrityChecker::addExampleError(std::int32_t recordIndex, const std::string& message)
{
    const auto& records = header->hc.examplePointConversion;
    if (recordIndex >= 0 && static_cast<std::size_t>(recordIndex) < records.size())
        errorHandler.addError(message, records[static_cast<std::size_t>(recordIndex)]);
    else
        errorHandler.addGeneralError(message);
}

// Groups the records by point number. The first usable record of a point becomes its base and
// later ones become conversions from it: point 1 given in CRS 1, 2 and 3 has base CRS 1 and two
// conversions. Refused records are reported here and left out.
Px11IntegrityChecker::ExampleMap Px11IntegrityChecker::readExamplePointConversions(EPSG::EPSG_DB* db,
                                                                                 const RefCodeMap& refCodes)
{
    ExampleMap examples;
    const auto& records = header->hc.examplePointConversion;
    // Gives each point number an entry up front. A point whose records are all refused keeps an
    // empty entry, which leads to no conversion checks.
    for (const auto& record : records)
        examples[record.pointNumber] = PointConversionExample{};
    for (std::size_t j = 0; j < records.size(); ++j) {
        const auto& record = records[j];
        const auto code = refCodes.find(record.crsNumber);
        const EPSG::CoordRefSys* crs =
            code == refCodes.end() || code->second == 0 ? nullptr : db->coordRefSysDAO().getByCode(code->second);
        if (!crs || !hasBothAxes(crs)) {
            errorHandler.addError("Unable to check example point conversion: CRS incomplete", record);
            continue;
        }
        double c1 = record.coordinate1.getValue();
        double c2 = record.coordinate2.getValue();
        // The third coordinate is not required; when absent it is carried along as the no-value.
        if (!record.coordinate1.isSet() || !record.coordinate2.isSet() || c1 == NO_VALUE || c2 == NO_VALUE) {
            errorHandler.addError(
                "Unable to check example point conversion: one or more coordinates are missing or badly formatted",
                record);
            continue;
        }
        const double c3 = record.coordinate3.getValue();
        // Puts the values into the engine's order, easting or latitude first: a northing of
        // 6500000 followed by an easting of 450000 becomes 450000, 6500000.
        if (crs->hasNorthingOrLongitudeFirst())
            std::swap(c1, c2);
        // Angles are held in radians from here on, so 60 degrees becomes about 1.0472. Coordinates
        // of other CRS types keep their units.
        if (horizontalOf(crs)->isGeographic()) {
            const EPSG::CoordSys* cs = coordinateSystemOf(crs);
            c1 = cs->axis1->uom ? cs->axis1->uom->toBase(c1) : c1 * DEG_TO_RAD;
            c2 = cs->axis2->uom ? cs->axis2->uom->toBase(c2) : c2 * DEG_TO_RAD;
        }
        PointConversionExample& example = examples[record.pointNumber];
        // The number -1 marks an entry that has no base yet.
        if (example.pointNumber == -1) {
            example.pointNumber = record.pointNumber;
            example.recordIndex = static_cast<std::int32_t>(j);
            example.crsNumber = record.crsNumber;
            example.crs = crs;
            example.coordinate1 = c1;
            example.coordinate2 = c2;
            example.coordinate3 = c3;
        } else {
            PointConversionExample::Conversion conversion;
            conversion.crsNumber = record.crsNumber;
            conversion.crs = crs;
            conversion.recordIndex = static_cast<std::int32_t>(j);
            conversion.coordinate1 = c1;
            conversion.coordinate2 = c2;
            conversion.coordinate3 = c3;
            example.conversions.push_back(conversion);
        }
    }
    return examples;
}

void Px11IntegrityChecker::checkExamplePointConversions(EPSG::EPSG_DB* db, const RefCodeMap& refCodes)
{
    ExampleMap examples = readExamplePointConversions(db, refCodes);
    if (switches.rankExampleBaseCRS) {
        // After the inner loop the base has the highest rank of its point. A projected base with a
        // geographic and then a geocentric conversion is swapped once, with the geographic one; on
        // equal ranks the file's order stands.
        for (auto& [number, example] : examples)
            for (auto& conversion : example.conversions)
                if (!ranksAtLeast(example.crs, conversion.crs)) {
                    // The CRS and its coordinates must move together, as the values only have
                    // meaning in that CRS.
                    std::swap(example.crs, conversion.crs);
                    std::swap(example.coordinate1, conversion.coordinate1);
                    std::swap(example.coordinate2, conversion.coordinate2);
                    std::swap(example.coordinate3, conversion.coordinate3);
                }
    }
    // The operations are fetched once and offered for each example, from which a path between two
    // CRSs is then built.
    std::vector<EPSG::CoordOp*> candidates;
    db->coordOpDAO().getAll(candidates);
    for (const auto& [number, example] : examples)
        checkExamplePoint(example, candidates);
}

// Each conversion is computed directly from the base, not from the one before it, so one failure
// does not affect the next.
void Px11IntegrityChecker::checkExamplePoint(const PointConversionExample& example,
                                             const std::vector<EPSG::CoordOp*>& candidates)
{
    const std::string prefix = "Example point conversion number " + std::to_string(example.pointNumber) + ", ";
    for (std::size_t i = 0; i < example.conversions.size(); ++i) {
        const auto& conversion = example.conversions[i];
        EPSG::CustomConcatenatedOperation operation(candidates, example.crs, conversion.crs, databasesFolder, false);
        if (operation.hasError()) {
            std::string error = operation.errorText();
            // Joins the two parts of the engine's message, so the blank line between them does not
            // split the finding.
            if (const auto blank = error.find("\n\n"); blank != std::string::npos)
                error.replace(blank, 2, ", ");
            const std::string source = example.crs ? example.crs->nameWithEPSGSuffix(" ") : std::string();
            const std::string target = conversion.crs ? conversion.crs->nameWithEPSGSuffix(" ") : std::string();
            // A conversion that cannot be set up is tied to the target's record, while differing
            // results below are tied to the point's base record.
            addExampleError(conversion.recordIndex, prefix + "error in conversion:\n    " + error +
                                                        "\n    from: \"" + source + "\"\n    to:   \"" + target +
                                                        "\"");
            continue;
        }
        std::string text;
        if (!compareConversion(&operation, example, i, text))
            addExampleError(example.recordIndex, prefix + text);
    }
}

bool Px11IntegrityChecker::compareConversion(EPSG::CustomConcatenatedOperation* operation,
                                             const PointConversionExample& example, std::size_t conversionIndex,
                                             std::string& text)
{
    const auto& conversion = example.conversions[conversionIndex];
    return comparePoint(operation, crsShape(example.crs),
                        {example.coordinate1, example.coordinate2, example.coordinate3}, crsShape(conversion.crs),
                        {conversion.coordinate1, conversion.coordinate2, conversion.coordinate3}, text);
}

// A null CRS gives a shape with all flags off. The projected and geographic flags describe the
// horizontal part of a compound CRS; the geocentric and engineering flags describe the CRS itself.
Px11IntegrityChecker::CrsShape Px11IntegrityChecker::crsShape(const EPSG::CoordRefSys* crs)
{
    CrsShape shape;
    shape.crs = crs;
    if (!crs)
        return shape;
    const EPSG::CoordRefSys* horizontal = horizontalOf(crs);
    shape.projected = horizontal->isProjected();
    shape.geographic3D = horizontal->isGeographic3D();
    shape.geocentric = crs->isGeocentric();
    shape.engineering = crs->isEngineering();
    shape.swapped = crs->hasNorthingOrLongitudeFirst();
    shape.degrees = horizontal->isGeographic();
    shape.coordSys = horizontal->coordSys;
    if (shape.coordSys) {
        const EPSG::CoordAxis* axes[2] = {shape.coordSys->axis1, shape.coordSys->axis2};
        for (int i = 0; i < 2; ++i) {
            shape.axisUnits[i] = axes[i] ? axes[i]->uom : nullptr;
            if (shape.axisUnits[i])
                shape.fromBase[i] = EPSG::UOM::FromBase(*shape.axisUnits[i]);
        }
    }
    return shape;
}

// Both points come in engine order with angles in radians. The local variables serve as input and
// output of the engine: those of the source CRS are filled, the operation writes those of the
// target, and these are compared with the file.
bool Px11IntegrityChecker::comparePoint(EPSG::CustomConcatenatedOperation* operation, const CrsShape& a,
                                        const std::array<double, 3>& source, const CrsShape& b,
                                        const std::array<double, 3>& target, std::string& text)
{
    // Returns false without a text, so callers deal with a failed operation beforehand if they
    // want its message.
    if (!operation || operation->hasError())
        return false;
    const bool projectedA = a.projected;
    const bool projectedB = b.projected;
    const bool geographic3DA = a.geographic3D;
    const bool geographic3DB = b.geographic3D;
    const bool geocentricA = a.geocentric;
    const bool geocentricB = b.geocentric;
    const bool engineeringA = a.engineering;
    const bool engineeringB = b.engineering;

    double lat = 0.0, lon = 0.0, height = NO_VALUE, easting = 0.0, northing = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;
    if (projectedA) {
        easting = source[0];
        northing = source[1];
    } else if (geocentricA) {
        x = source[0];
        y = source[1];
        z = source[2];
    } else if (engineeringA) {
        // Bin grid coordinates travel in the latitude and longitude variables, both here and when
        // the results are read back.
        lat = source[0];
        lon = source[1];
    } else {
        lat = source[0];
        lon = source[1];
        height = source[2];
    }
    // Between geographic CRSs a height takes part only if both are 3D and the file gives one;
    // otherwise the point is converted in two dimensions.
    const bool withHeight = (geographic3DA && geographic3DB && height != NO_VALUE) || geocentricA || geocentricB;
    bool ok = false;
    // Tested before withHeight, which is also true for geocentric CRSs and would lead to the wrong
    // engine call.
    if (geocentricA || geocentricB) {
        // The no-value would be computed with as if it were a real height, so a missing height
        // counts as 0.
        if (height == NO_VALUE)
            height = 0.0;
        ok = operation->geocentricOperation(lat, lon, height, x, y, z);
    } else if (withHeight) {
        ok = operation->convertWithHeight(lat, lon, height, easting, northing);
    } else {
        ok = operation->convertPoint(lat, lon, easting, northing);
    }
    if (!ok) {
        text = operation->errorText();
        return false;
    }

    // A third value left at the no-value is neither compared nor printed.
    double calc[3] = {NO_VALUE, NO_VALUE, NO_VALUE};
    double file[3] = {target[0], target[1], NO_VALUE};
    if (projectedB) {
        calc[0] = easting;
        calc[1] = northing;
    } else if (geocentricB) {
        calc[0] = x;
        calc[1] = y;
        calc[2] = z;
        file[2] = target[2];
    } else if (engineeringB) {
        calc[0] = lat;
        calc[1] = lon;
    } else {
        const EPSG::CoordSys* cs = b.coordSys;
        if (!cs || !cs->axis1 || !cs->axis2) {
            text = "CRS incomplete";
            return false;
        }
        // Brings angles back to the axis unit, or to degrees if the axis has none. The file's
        // values were turned into radians too, so both sides need it before the CRS's resolution
        // can be applied to them.
        const auto fromRadians = [&](int axis, double v) {
            return b.axisUnits[axis] ? b.fromBase[axis](v) : v * RAD_TO_DEG;
        };
        calc[0] = fromRadians(0, lat);
        calc[1] = fromRadians(1, lon);
        file[0] = fromRadians(0, file[0]);
        file[1] = fromRadians(1, file[1]);
        if (withHeight) {
            calc[2] = height;
            file[2] = target[2];
        }
    }
    // A difference that is not a number is a finding too.
    const bool within = std::fabs(calc[0] - file[0]) <= b.crs->resolution &&
        std::fabs(calc[1] - file[1]) <= b.crs->resolution &&
        (calc[2] == NO_VALUE || std::fabs(calc[2] - file[2]) <= 0.1);
    // A difference equal to the limit passes: with a resolution of 0.01, 100.005 against 100
    // agrees and 100.02 does not. The third value has a fixed limit of 0.1.
    if (within)
        return true;
    // The values are printed in engine order, so for a CRS with northing first they appear the
    // other way round from the file's record.
    text = "conversion results differ:\n    value in file:    " +
        formatCoordinates(file[0], file[1], file[2], b.crs->decimals) +
        "\n    value calculated: " + formatCoordinates(calc[0], calc[1], calc[2], b.crs->decimals);
    return false;
}

}  // namespace Domain
