/*
 * Works out how many decimals the coordinates of a CRS need for a given resolution, and answers
 * small lookups on codes, names and dataset versions. For the precision, setCoordinatePrecision
 * checks its input, applyPrecision handles compound and vertical systems, and stepsPerUnit
 * measures one coordinate unit in resolution steps, from which the decimals follow. The result is
 * stored in the CRS objects themselves, so they must be modifiable and have their references
 * attached beforehand.
 */
#include "epsg/model/EPSGUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/EPSGVersion.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UOM.h"
#include "foundation/TextEncoding.h"

namespace Domain::EPSG {

namespace {

template <std::size_t N>
bool contains(const std::array<int, N>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// One fixed length serves latitude and longitude alike, whatever the position.
constexpr double METRES_PER_DEGREE = 111319.44;
constexpr int MAX_DECIMALS = 10;
// 10^-d, exact to the nearest double of each literal.
constexpr std::array<double, MAX_DECIMALS + 1> STEPS = {1.0,  0.1,  0.01, 1e-3, 1e-4, 1e-5,
                                                        1e-6, 1e-7, 1e-8, 1e-9, 1e-10};

// An attached method object decides; the two method codes are consulted only when none is
// attached.
bool hasBinGridMethod(const CoordOp& op)
{
    if (op.method != nullptr)
        return op.method->isBinGridMethod();
    return op.methodCode == MethodCode::P6_I_EQUALS_J_MINUS_90 || op.methodCode == MethodCode::P6_I_EQUALS_J_PLUS_90;
}

// The unit of the first axis stands for the whole system. A missing coordinate system, axis or
// unit counts as metres.
double metresPerUnit(const CoordRefSys& crs)
{
    const CoordAxis* axis = crs.coordSys != nullptr ? crs.coordSys->axis1 : nullptr;
    if (axis != nullptr && axis->uom != nullptr && !axis->uom->isBaseUnit())
        return axis->uom->toBase(1.0);
    return 1.0;
}

// Resolution steps in one unit of the CRS's coordinates.
double stepsPerUnit(const CoordRefSys& crs, double resolution, const std::vector<CoordOp*>& operations)
{
    if (crs.isProjected())
        return metresPerUnit(crs) / resolution;
    // At resolution 0.01 this is 11131944 steps per degree, which lies between 10^7 and 10^8 and
    // so leads to 8 decimals.
    if (crs.isGeographic())
        return METRES_PER_DEGREE / resolution;
    if (crs.isEngineering() || crs.isDerived()) {
        for (const CoordOp* op : operations) {
            // The first transformation that passes this and the next test decides, so the order of
            // the list matters when several bin grids touch the CRS.
            if (op == nullptr || !op->isTransformation() || !hasBinGridMethod(*op))
                continue;
            if (op->sourceCRSCode != crs.code && op->targetCRSCode != crs.code)
                continue;
            // The resolution is in metres, the bin widths in their
            // parameters' unit (without one, the projected CRS's).
            const CoordRefSys* projected = op->sourceCRS != nullptr && op->sourceCRS->isProjected() ? op->sourceCRS
                                           : op->targetCRS != nullptr && op->targetCRS->isProjected() ? op->targetCRS
                                                                                                      : nullptr;
            const double gridUnit = projected != nullptr ? metresPerUnit(*projected) : 1.0;
            // The wider bin needs the finer fraction: 25 m at resolution 0.01 is 2500 steps, hence
            // 4 decimals. Without a positive width it stays 0, which leads to 0 decimals.
            double widest = 0.0;
            for (const CoordOpParmVal* value : op->parameterValues)
                if (value != nullptr && (value->parameterCode == ParameterCode::BIN_WIDTH_ON_I_AXIS ||
                                         value->parameterCode == ParameterCode::BIN_WIDTH_ON_J_AXIS))
                    widest = std::max(widest, value->uom != nullptr ? value->uom->toBase(value->value)
                                                                    : value->value * gridUnit);
            return widest / resolution;
        }
    }
    // Reached when no rule above applies; 100 steps give 2 decimals whatever the resolution.
    return 100.0;
}

double applyPrecision(CoordRefSys& crs, double resolution, const std::vector<CoordOp*>& operations,
                      std::vector<const CoordRefSys*>& visiting)
{
    // Entered before the check below, so a compound CRS that names itself as horizontal, directly
    // or through others, is recognised. It is then treated like a simple CRS instead of recursing
    // forever.
    visiting.push_back(&crs);
    CoordRefSys* horizontal = crs.horizontalCRS;
    if (crs.isCompound() && horizontal != nullptr &&
        std::find(visiting.begin(), visiting.end(), horizontal) == visiting.end()) {
        // The horizontal CRS gets its own precision set first, and the compound one then copies
        // it.
        const double step = applyPrecision(*horizontal, resolution, operations, visiting);
        crs.setPrecision(horizontal->decimals, horizontal->resolution);
        return step;
    }
    if (crs.isVertical()) {
        // Vertical systems take one decimal, independent of the resolution asked for.
        crs.setPrecision(1, STEPS[1]);
        return STEPS[1];
    }
    const double e = stepsPerUnit(crs, resolution, operations);
    int decimals = MAX_DECIMALS;
    double power = 1.0;
    // Finds the smallest d with 10^d >= e: a projected CRS in metres at 0.01 has e = 100 and stops
    // at d = 2. Above 10^9 no pass matches and the maximum of 10 stays.
    for (int d = 0; d < MAX_DECIMALS; ++d, power *= 10.0) {
        if (e <= power) {
            decimals = d;
            break;
        }
    }
    crs.setPrecision(decimals, STEPS[decimals]);
    return STEPS[decimals];
}

}  // namespace

// Geographic 2D codes only. These two lists together repeat the table behind isWGS84 in
// EPSGCodes.cpp, so a new code belongs in both places.
bool isWGS84Code(int code)
{
    static constexpr std::array<int, 8> CODES = {4326, 8888, 9053, 9054, 9055, 9056, 9057, 9755};
    return contains(CODES, code);
}

bool isWGS84Code3D(int code)
{
    static constexpr std::array<int, 8> CODES = {4979, 7657, 7659, 7661, 7663, 7665, 7816, 9754};
    return contains(CODES, code);
}

bool isAnyWGS84Code(int code)
{
    return isWGS84Code(code) || isWGS84Code3D(code);
}

bool isPolynomialMethod(int methodCode)
{
    static constexpr std::array<int, 8> CODES = {9630, 9631, 9632, 9648, 9651, 9652, 9653, 9654};
    return contains(CODES, methodCode);
}

std::string utmZoneFromName(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (upper.find("UTM ZONE") == std::string::npos)
        return {};
    // The cut is made in name rather than in the upper-case copy, so the result keeps its letter
    // case: "UTM zone 32n" gives "32n".
    const std::size_t offset = Utils::codePointOffset(name, 9);
    return offset < name.size() ? name.substr(offset) : std::string();
}

// Returns the step that was stored, such as 0.01 for 2 decimals. On a null CRS or unusable
// resolution it returns 0.01 and stores nothing.
double setCoordinatePrecision(CoordRefSys* crs, double resolution, const std::vector<CoordOp*>& operations)
{
    // A resolution of 0, below 0 or NaN has no steps to count.
    if (crs == nullptr || !(resolution > 0.0))
        return STEPS[2];
    std::vector<const CoordRefSys*> visiting;
    return applyPrecision(*crs, resolution, operations, visiting);
}

TDateTime versionReleaseDate(const std::string& version)
{
    // The version text must match exactly; an unknown one gives NULL_DATE.
    for (const EPSGVersion& row : epsgVersionTable) {
        if (row.version == version)
            return row.releaseDate;
    }
    return NULL_DATE;
}

}  // namespace Domain::EPSG
