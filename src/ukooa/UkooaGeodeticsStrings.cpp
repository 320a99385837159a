/*
 * Turns the EPSG entities of a header into fixed-width geodetic texts, and writes the same kind of
 * information as readable comment records. geodeticsStrings() works in one pass: datums, shifts to
 * WGS 84, projection type, projection values, then units. The type code found midway decides which
 * of the later angle and scale texts are filled; those that do not apply keep their defaults. The
 * shift steps share arrays that are changed in place, so their order matters. writeGeodeticText()
 * is independent of that pass and reads the list of operations instead.
 */
#include "ukooa/UkooaGeodeticsStrings.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGUtils.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AngleConstants.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "geodesy/projections/Projection.h"
#include "ukooa/UkooaFileBuilder.h"
#include "ukooa/UkooaHeaderEntities.h"

#include <algorithm>
#include <cmath>

namespace Domain {

namespace {

namespace MethodCode = EPSG::MethodCode;
namespace ParameterCode = EPSG::ParameterCode;

// The blank-filled "%3d%2d%6.3f%c" and zero-filled "%03d%02d%06.3f%c"
// texts of a latitude or longitude in radians.
struct AngleTexts {
    std::string blank;
    std::string zero;
};

AngleTexts angleTexts(double radians, Utils::AngleAxis axis)
{
    Utils::AngleLayout layout{Utils::AngleComponent::Seconds, 3, 3, Utils::PACKED_MARKS,
                              Utils::AngleIndicator::LetterAfter, Utils::AngleFill::Blanks, Utils::HEADER_STEPS};
    // Rounding is done once, before any text is made, so the blank-filled and zero-filled forms
    // show the same degrees, minutes and seconds. For 5 degrees 3 minutes 7.5 seconds north they
    // are "  5 3 7.500N" and "0050307.500N".
    const Utils::AngleParts p =
        Utils::roundAngle(radians * RAD_TO_DEG, axis, layout.trailing, layout.decimals, layout.rounding);
    AngleTexts texts;
    texts.blank = Utils::angleText(p, layout);
    layout.fill = Utils::AngleFill::Zeros;
    texts.zero = Utils::angleText(p, layout);
    return texts;
}

// Degrees split for the "%3d%2d%7.4f" and "%03d%02d%7.4f" bearing texts.
void bearingTexts(double degrees, std::string& blank, std::string& zero)
{
    Utils::AngleLayout layout{Utils::AngleComponent::Seconds, 4, 3, Utils::PACKED_MARKS, Utils::AngleIndicator::None,
                              Utils::AngleFill::Blanks, Utils::HEADER_STEPS};
    const Utils::AngleParts p =
        Utils::roundAngle(degrees, Utils::AngleAxis::None, layout.trailing, layout.decimals, layout.rounding);
    blank = Utils::angleText(p, layout);
    // Zeros go into the degrees and minutes while the seconds stay blank-filled, so 5 degrees 3
    // minutes 7.5 seconds gives "00503 7.5000" here and "  5 3 7.5000" above.
    layout.fill = Utils::AngleFill::BlankTrailing;
    zero = Utils::angleText(p, layout);
}

// Four fields of 12 columns: the two names, the semi-major axis with 3 decimals and the inverse
// flattening with 7. The caller must have computed the ellipsoid constants first.
std::string datumLine(const std::string& datumName, const std::string& ellipsoidName, const EPSG::Ellipsoid& e)
{
    return Utils::pad(datumName, 12, false) + Utils::pad(ellipsoidName, 12, false) +
           Utils::formatFixedFitted(e.a, 12, 3) + Utils::formatFixedFitted(e.invF, 12, 7);
}

// Fills the name and line texts of one CRS. Without a CRS, datum or ellipsoid it returns false and
// leaves the outputs as they were, so the caller's defaults stand. Pass null for ellipsoidLine
// when that text is not wanted.
bool setDatumTexts(const EPSG::CoordRefSys* crs, std::string& datumName, std::string& ellipsoidName,
                   std::string& datumLineText, std::string* ellipsoidLine)
{
    if (!crs || !crs->datum || !crs->datum->ellipsoid)
        return false;
    EPSG::Ellipsoid& ellipsoid = *crs->datum->ellipsoid;
    // Must come before a and invF are read below. It works on the ellipsoid the datum refers to,
    // not on a copy.
    ellipsoid.computeConstants();
    // The text used as datum name is the name of the CRS, cut to the 12 columns of its field.
    datumName = Utils::truncateText(crs->getName(), 12, false);
    ellipsoidName = Utils::truncateText(ellipsoid.getName(), 12, false);
    datumLineText = datumLine(datumName, ellipsoidName, ellipsoid);
    if (ellipsoidLine)
        *ellipsoidLine = Utils::pad(ellipsoidName, 12, false) + Utils::formatFixedFitted(ellipsoid.a, 12, 3) +
                         Utils::formatFixedFitted(ellipsoid.invF, 12, 7);
    return true;
}

using Shift = std::array<double, 7>;

// The shift of a CRS to WGS 84 through op; false when it cannot be given
// as seven parameters. Rotations stay radians, the scale becomes ppm.
bool shiftToWGS84(const EPSG::CoordRefSys* crs, const EPSG::CoordOp* op, Shift& values, bool& reverse)
{
    // Zeros are set first, so a WGS 84 CRS gets a true zero shift without needing an operation,
    // and a failed call still leaves defined numbers for the later subtraction.
    values.fill(0.0);
    reverse = false;
    if (crs && crs->isWGS84())
        return true;
    if (!op || !op->method || !op->method->isGeocentricMethod())
        return false;
    const SevenParameterValues h = op->helmertParameters();
    values = {h.dX, h.dY, h.dZ, h.rX, h.rY, h.rZ, h.dS * 1e6};
    // An operation that starts from WGS 84 runs the opposite way to the shift wanted. The values
    // are left unchanged here; shiftStrings() turns the signs when it gets this flag.
    reverse = op->sourceCRS && op->sourceCRS->isWGS84();
    return true;
}

// An absent parameter reads as 0, so callers cannot tell it from one stored as zero. The scale
// factor search below builds on this.
double parameterOrZero(const EPSG::Projection& projection, int code)
{
    return projection.hasParameter(code) ? projection.parameterValue(code) : 0.0;
}

}  // namespace

// Formats one shift, and with reverse set also negates the caller's array in place. That side
// effect is needed: geodeticsStrings() goes on to subtract the arrays and expects both to point
// towards WGS 84. When the shift is unavailable, both texts stay "N/A" and the array is untouched.
ParmStringsRot7 UkooaFileBuilderBase::shiftStrings(bool available, bool reverse, std::array<double, 7>& values)
{
    ParmStringsRot7 texts;
    if (!available)
        return texts;
    if (reverse)
        for (double& v : values)
            v = -v;
    // Arc-seconds are made for the texts alone; the array keeps radians, so differences taken from
    // it later can pass through here again without a double conversion.
    const double rx = values[3] * RAD_TO_ARCSEC;
    const double ry = values[4] * RAD_TO_ARCSEC;
    const double rz = values[5] * RAD_TO_ARCSEC;
    // The same seven values go into 46 columns here and 48 in the SPS form, which has wider
    // translations but a shorter scale.
    texts.p190Form = Utils::formatFixedFitted(values[0], 6, 1) + Utils::formatFixedFitted(values[1], 6, 1) +
                     Utils::formatFixedFitted(values[2], 6, 1) + Utils::formatFixedFitted(rx, 6, 3) +
                     Utils::formatFixedFitted(ry, 6, 3) + Utils::formatFixedFitted(rz, 6, 3) +
                     Utils::formatFixedFitted(values[6], 10, 7);
    texts.spsForm = Utils::formatFixedFitted(values[0], 8, 3) + Utils::formatFixedFitted(values[1], 8, 3) +
                    Utils::formatFixedFitted(values[2], 8, 3) + Utils::formatFixedFitted(rx, 6, 3) +
                    Utils::formatFixedFitted(ry, 6, 3) + Utils::formatFixedFitted(rz, 6, 3) +
                    Utils::formatFixedFitted(values[6], 6, 3);
    return texts;
}

// Tells UTM from other transverse Mercator projections by the projection name, then picks the
// hemisphere. A name without UTM in it gives the general north-oriented type.
int UkooaFileBuilderBase::utmProjectionType(const UkooaGeodeticsEPSG& geodetics)
{
    std::string name;
    if (geodetics.projectedCRS && geodetics.projectedCRS->projection)
        name = geodetics.projectedCRS->projection->getName();
    // Upper case and the removal of dots let spellings such as "U.T.M. zone 31N" match, as "UTM
    // ZONE 31N". Only ASCII letters are changed, so the result does not depend on the locale.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
    if (name.find("UTM") == std::string::npos)
        return UkooaProjectionType::TM_NORTH_ORIENTED;
    // Southern UTM zones carry a false northing of 10,000,000 m and northern ones 0, so any
    // positive value means south. With no projection object, north is assumed.
    if (geodetics.projection && parameterOrZero(*geodetics.projection, ParameterCode::FALSE_NORTHING) > 0.0)
        return UkooaProjectionType::UTM_SOUTH;
    return UkooaProjectionType::UTM_NORTH;
}

// Maps the EPSG method of the projected CRS to a header type code. Variants of one method share a
// code, so code that needs the variant must look at methodCode again, as the grid origin step
// does. A missing projection and an unlisted method both give OTHER.
int UkooaFileBuilderBase::projectionTypeCode(const UkooaGeodeticsEPSG& geodetics)
{
    using namespace UkooaProjectionType;
    if (!geodetics.projectedCRS || !geodetics.projectedCRS->projection)
        return OTHER;
    switch (geodetics.projectedCRS->projection->methodCode) {
    case MethodCode::TRANSVERSE_MERCATOR:
        return utmProjectionType(geodetics);
    case MethodCode::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED:
        return TM_SOUTH_ORIENTED;
    case MethodCode::LAMBERT_CONIC_CONFORMAL_1SP:
        return LAMBERT_CONIC_1_PARALLEL;
    case MethodCode::LAMBERT_CONIC_CONFORMAL_2SP:
        return LAMBERT_CONIC_2_PARALLELS;
    case MethodCode::MERCATOR_VARIANT_A:
    case MethodCode::MERCATOR_VARIANT_B:
        return MERCATOR;
    case MethodCode::CASSINI_SOLDNER:
        return CASSINI_SOLDNER;
    case MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A:
    case MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_B:
        return SKEW_ORTHOMORPHIC;
    case MethodCode::POLAR_STEREOGRAPHIC_VARIANT_A:
    case MethodCode::POLAR_STEREOGRAPHIC_VARIANT_B:
    case MethodCode::POLAR_STEREOGRAPHIC_VARIANT_C:
        return STEREOGRAPHIC;
    case MethodCode::NEW_ZEALAND_MAP_GRID:
        return NEW_ZEALAND_MAP_GRID;
    case MethodCode::AMERICAN_POLYCONIC:
        return AMERICAN_POLYCONIC;
    default:
        return OTHER;
    }
}

UkooaGeodeticsStrings UkooaFileBuilderBase::geodeticsStrings(const UkooaGeodeticsEPSG& g) const
{
    UkooaGeodeticsStrings t;

    // Datums.
    setDatumTexts(g.surveyCRS, t.surveyDatumName, t.surveyEllipsoidName, t.surveyDatumLine,
                  &t.surveyEllipsoidLine);
    // A plot CRS that is absent or has no datum takes over the survey datum line, while the plot
    // name texts stay empty.
    if (g.plotCRS && g.plotCRS->datum)
        setDatumTexts(g.plotCRS, t.plotDatumName, t.plotEllipsoidName, t.plotDatumLine, nullptr);
    else
        t.plotDatumLine = t.surveyDatumLine;

    // Shifts.
    Shift survey{};
    bool surveyReverse = false;
    const bool surveyAvailable = shiftToWGS84(g.surveyCRS, g.surveyToWGS84, survey, surveyReverse);
    // From here on survey holds values directed towards WGS 84, because shiftStrings() may have
    // flipped its signs.
    t.surveyShift = shiftStrings(surveyAvailable, surveyReverse, survey);

    Shift plot{};
    bool plotAvailable = false;
    bool plotReverse = false;
    // Without a plot CRS the survey shift is copied after its sign change. plotReverse therefore
    // stays false; a second reversal would undo the first.
    if (!g.plotCRS) {
        plotAvailable = surveyAvailable;
        plot = survey;
    } else {
        plotAvailable = shiftToWGS84(g.plotCRS, g.plotToWGS84, plot, plotReverse);
    }
    t.plotShift = shiftStrings(plotAvailable, plotReverse, plot);

    // Both arrays now point to WGS 84, so going from survey to plot is survey minus plot: dX of
    // -87 and -84 gives -3. No reversal is asked for, and the text appears only if both shifts are
    // known.
    Shift difference{};
    for (std::size_t k = 0; k < difference.size(); ++k)
        difference[k] = survey[k] - plot[k];
    t.surveyToPlotShift = shiftStrings(surveyAvailable && plotAvailable, false, difference);
    t.shiftMissing = !surveyAvailable || !plotAvailable;

    t.verticalDatumLine = Utils::pad(g.verticalDatumText1, 24, false) + Utils::pad(g.verticalDatumText2, 24, false);

    // Projection type and zone.
    const int type = projectionTypeCode(g);
    t.projectionTypeCode = type;
    t.projectionTypeLine = Utils::zeroPadded(type, 3) + " " + ukooaProjectionTypeName(type);
    t.projectionZone = "N/A";
    if ((type == UkooaProjectionType::UTM_NORTH || type == UkooaProjectionType::UTM_SOUTH) && g.projectedCRS && g.projectedCRS->projection)
        t.projectionZone = EPSG::utmZoneFromName(g.projectedCRS->projection->getName());

    // Parameter values come from this object, while the method and name come from the projected
    // CRS. If it is null, the parallels, origin, scale and bearing texts stay empty.
    if (const EPSG::Projection* p = g.projection) {
        // Standard parallels.
        if (type == UkooaProjectionType::LAMBERT_CONIC_1_PARALLEL) {
            // The one-parallel Lambert method has no standard parallel parameter; its latitude of
            // natural origin is the parallel.
            const AngleTexts a =
                angleTexts(parameterOrZero(*p, ParameterCode::LATITUDE_OF_NATURAL_ORIGIN), Utils::AngleAxis::Latitude);
            t.standardParallels = a.blank;
            t.standardParallelsZeroFilled = a.zero;
            t.standardParallel1 = a.blank;
        } else if (p->hasParameter(ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL)) {
            const AngleTexts first = angleTexts(p->parameterValue(ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL),
                                               Utils::AngleAxis::Latitude);
            // The single blank is padded to 12 columns below, so the joined text keeps its 24
            // columns when there is no second parallel. standardParallel2 stays empty in that
            // case.
            AngleTexts second{" ", " "};
            if (p->hasParameter(ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL))
                second = angleTexts(p->parameterValue(ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL),
                                    Utils::AngleAxis::Latitude);
            t.standardParallels = Utils::pad(first.blank, 12, true) + Utils::pad(second.blank, 12, true);
            t.standardParallelsZeroFilled = Utils::pad(first.zero, 12, true) + Utils::pad(second.zero, 12, true);
            t.standardParallel1 = first.blank;
            if (p->hasParameter(ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL))
                t.standardParallel2 = second.blank;
        }

        // Origin.
        const double originLat = p->callOriginLatitude();
        const double originLon = p->callOriginLongitude();
        const AngleTexts lat = angleTexts(originLat, Utils::AngleAxis::Latitude);
        const AngleTexts lon = angleTexts(originLon, Utils::AngleAxis::Longitude);
        // This range test depends on the numeric order of the type codes: a code placed between
        // the two ends would also receive a central meridian.
        if (type >= UkooaProjectionType::UTM_NORTH && type <= UkooaProjectionType::LAMBERT_CONIC_2_PARALLELS) {
            t.centralMeridian = lon.blank;
            t.centralMeridianZeroFilled = lon.zero;
        }
        double easting = 0.0;
        double northing = 0.0;
        // In variant A the false coordinates belong to the natural origin, not to the projection
        // centre, so they are read directly. For the other methods the origin is projected
        // instead, which brings in the false offsets: a northern UTM zone gives 500000.00 E, 0.00
        // N.
        const bool variantA = g.projectedCRS && g.projectedCRS->projection &&
                              g.projectedCRS->projection->methodCode == MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A;
        if (type == UkooaProjectionType::SKEW_ORTHOMORPHIC && variantA) {
            easting = parameterOrZero(*p, ParameterCode::FALSE_EASTING);
            northing = parameterOrZero(*p, ParameterCode::FALSE_NORTHING);
        } else if (!p->forwardInCRSUnits(originLat, originLon, easting, northing)) {
            // The failed call may have written to its outputs, so both are set back to zero.
            easting = 0.0;
            northing = 0.0;
        }
        // Scaling has to precede the rounding to two decimals, or the rounding error would be
        // multiplied too. With a factor of 0.3048, 2000000 becomes 609600.00.
        if (g.gridUnitsScaled) {
            easting *= g.gridUnitFactor;
            northing *= g.gridUnitFactor;
        }
        easting = Utils::roundTo(easting, 2);
        northing = Utils::roundTo(northing, 2);
        t.gridOriginLatLon = Utils::pad(lat.blank, 12, true) + Utils::pad(lon.blank, 12, true);
        t.gridOriginLatLonZeroFilled = Utils::pad(lat.zero, 12, true) + Utils::pad(lon.zero, 12, true);
        t.gridOriginLatLonSpaced = " " + Utils::pad(lat.blank, 12, true) + "  " + Utils::pad(lon.blank, 12, true);
        t.gridOriginEN =
            Utils::formatFixedFitted(easting, 11, 2) + "E" + Utils::formatFixedFitted(northing, 11, 2) + "N";
        t.gridOriginENSpaced =
            Utils::formatFixedFitted(easting, 12, 2) + "E " + Utils::formatFixedFitted(northing, 12, 2) + "N";

        // Scale factor.
        if (type != UkooaProjectionType::NEW_ZEALAND_MAP_GRID) {
            // Zero stands for absent: the value at the natural origin is tried first, then the one
            // at the projection centre, and finally 1. A scale of 0.9996 becomes "0.9996000000",
            // which just fills the 12 columns.
            double scale = parameterOrZero(*p, ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN);
            if (scale == 0.0)
                scale = parameterOrZero(*p, ParameterCode::SCALE_FACTOR_AT_PROJECTION_CENTRE);
            if (scale == 0.0)
                scale = 1.0;
            t.scaleFactor = Utils::formatFixedFitted(scale, 12, 10);
        }

        // Oblique projection angles.
        if (type == UkooaProjectionType::SKEW_ORTHOMORPHIC) {
            double azimuth = parameterOrZero(*p, ParameterCode::AZIMUTH_AT_PROJECTION_CENTRE);
            // Brings a negative azimuth into the positive circle while still in radians, so -30
            // degrees is written as 330.
            if (azimuth < 0.0)
                azimuth += 2.0 * PI;
            bearingTexts(azimuth * RAD_TO_DEG, t.initialLineBearing, t.initialLineBearingZeroFilled);
            const double skew = parameterOrZero(*p, ParameterCode::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID);
            // The angle is written as its complement to a full circle: a parameter of 53 degrees
            // gives 307.
            bearingTexts(360.0 - skew * RAD_TO_DEG, t.skewAngle, t.skewAngleZeroFilled);
        }
    }

    // Grid and height units.
    double gridFactor = 1.0;
    // Coordinates already scaled above must not be announced with their old factor, or a reader
    // would apply it twice; hence metres with factor 1, or centimetres with 0.01. The comparison
    // with 1.0 is exact, so any other unscaled factor counts as non-metric.
    if (g.gridUnitsScaled || g.gridUnitFactor == 1.0) {
        if (g.gridUnitsCentimetres) {
            t.gridUnitCode = 2;
            t.gridUnitName = "Centimetres";
            gridFactor = 0.01;
        } else {
            t.gridUnitCode = 1;
            t.gridUnitName = "Metres";
        }
    } else {
        t.gridUnitCode = 2;
        t.gridUnitName = "Non-Metric";
        gridFactor = g.gridUnitFactor;
    }
    t.gridUnitsLine = Utils::integerText(t.gridUnitCode, 1) + Utils::pad(t.gridUnitName, 24, false) +
                      Utils::formatFixedFitted(gridFactor, 15, 12);
    t.gridUnitFactorText = Utils::formatFixedFitted(gridFactor, 14, 8);
    t.gridUnitFactorLong = Utils::formatFixedFitted(gridFactor, 15, 12);
    // Code 1 needs a factor of exactly 1; the unit name is passed on as given and does not affect
    // the code.
    const int heightCode = g.heightUnitFactor == 1.0 ? 1 : 2;
    t.heightUnitsLine = Utils::integerText(heightCode, 1) + Utils::pad(g.heightUnitName, 24, false) +
                        Utils::formatFixedFitted(g.heightUnitFactor, 15, 12);
    return t;
}

// Gathers the lines first and writes them at the end in the same order. With no survey datum and
// no usable operation, no record is written.
void UkooaFileBuilderBase::writeGeodeticText(const UkooaGeodeticsEPSG& g)
{
    std::vector<std::string> lines;
    if (g.surveyCRS && g.surveyCRS->datum)
        lines.push_back("Survey datum is " + g.surveyCRS->getName());
    std::vector<std::string> seen;
    for (const EPSG::CoordOp* op : g.operations) {
        if (!op || op->coordOpType == 0 || op->coordOpType == 2)
            continue;
        if (op->sourceCRS && op->targetCRS) {
            const std::string line = "Datum transformation from " + op->sourceCRS->getName() + " to " +
                                     op->targetCRS->getName() + ":";
            // A repeated source and target pair skips the whole operation, parameters included, so
            // the first one listed is the one described. An operation lacking either CRS gets no
            // heading and is not checked for repeats.
            if (std::find(seen.begin(), seen.end(), line) != seen.end())
                continue;
            seen.push_back(line);
            lines.push_back(line);
        }
        if (!op->method)
            continue;
        if (op->method->isGeocentricMethod()) {
            // Values are printed in the operation's own direction, without the sign reversal used
            // for the header texts, because the heading names source and target.
            const SevenParameterValues h = op->helmertParameters();
            lines.push_back("Rotation convention: " + op->method->getName());
            lines.push_back("    dX     dY     dZ    rX\"    rY\"    rZ\" scale(ppm)");
            // Each field is as wide as its title above, with one blank between; keep the two in
            // step.
            lines.push_back(Utils::formatFixedFitted(h.dX, 6, 1) + " " + Utils::formatFixedFitted(h.dY, 6, 1) + " " +
                            Utils::formatFixedFitted(h.dZ, 6, 1) + " " +
                            Utils::formatFixedFitted(h.rX * RAD_TO_ARCSEC, 6, 3) + " " +
                            Utils::formatFixedFitted(h.rY * RAD_TO_ARCSEC, 6, 3) + " " +
                            Utils::formatFixedFitted(h.rZ * RAD_TO_ARCSEC, 6, 3) + " " +
                            Utils::formatFixedFitted(h.dS * 1e6, 10, 7));
        } else if (op->method->isPolynomial4()) {
            lines.push_back("Transformation type: " + op->method->getName());
            const PolynomialCoefficients c = op->polynomialParameters();
            static constexpr const char* kTitles[] = {
                "A0            A1            A2            A3            A4",
                "A5            A6            A7            A8            A9",
                "A10           A11           A12           A13           A14"};
            for (int axis = 0; axis < 2; ++axis) {
                const std::array<double, 15>& values = axis == 0 ? c.A : c.B;
                lines.push_back(std::string(axis == 0 ? "Latitude" : "Longitude") + " constants:");
                for (int row = 0; row < 3; ++row) {
                    lines.push_back(kTitles[row]);
                    std::string text;
                    // Five coefficients go on each row, so row 2 with k 4 reaches index 14, the
                    // last of the 15.
                    for (int k = 0; k < 5; ++k)
                        text += (k ? " " : "") + Utils::formatScientific(values[static_cast<std::size_t>(row * 5 + k)]);
                    lines.push_back(text);
                }
            }
        } else {
            lines.push_back("Transformation type: " + op->method->getName());
        }
    }
    for (const std::string& line : lines)
        writeCommentRecord(line);
}

}  // namespace Domain
