/*
 * Provides the set-up and the guarded execution that the transformation classes share.
 * Construction resolves and checks the CRSs and datums of both ends; loadParameters, run
 * afterwards, fills the parameter map and calls the derived class's prepare. Points then go
 * through safeTransform, which wraps the virtual transform, and transformXY and transformPoint are
 * thin layers over it. Problems in set-up are recorded with setError and read back by the caller,
 * whereas a refused point is reported by a false return.
 */
#include "geodesy/transformations/CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterNames.h"
#include "epsg/model/UOM.h"

#include <cmath>
#include <exception>

namespace Domain::EPSG {

namespace {


bool allFinite(double a, double b, double c, double d, double e, double f)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d)
        && std::isfinite(e) && std::isfinite(f);
}

// The datum types whose CRSs need an ellipsoid.
bool needsEllipsoid(const Datum& datum)
{
    return datum.datumType == static_cast<int>(DatumType::Geodetic)
        || datum.datumType == static_cast<int>(DatumType::Ensemble)
        || datum.datumType == static_cast<int>(DatumType::DynamicGeodetic);
}

}  // namespace

std::string CoordinateTransformation::parameterCountText(const CoordOp& operation, int required,
                                                         int found)
{
    const std::string methodName = operation.method != nullptr ? operation.method->getName() : "";
    return operation.getName() + "\n" + methodName + "\n\nParameters required: "
        + std::to_string(required) + "\nParameters found: " + std::to_string(found);
}

void CoordinateTransformation::readParameterValues(const CoordOp& operation, bool negateMarked,
                                                   ParameterMap& parameters)
{
    for (const CoordOpParmVal* value : operation.parameterValues) {
        if (value == nullptr)
            continue;
        // The unit conversion comes before the sign change: a stored 2 whose unit converts it to
        // 0.002 enters the map as -0.002 when it is marked and negateMarked is set.
        double v = value->uom != nullptr ? value->uom->toBase(value->value) : value->value;
        if (negateMarked && value->signReversal)
            v = -v;
        parameters[value->getCode()] = v;
    }
}

CoordinateTransformation::CoordinateTransformation(const CoordOp* op, bool isReversed)
    : operation(op), reversed(isReversed)
{
    if (op == nullptr) {
        setError("Operation undefined");
        return;
    }
    // A concatenated operation may lack a method, since its work is done by its steps.
    if (!op->isConcatenated() && op->method == nullptr)
        setError(op->getName() + "\n\nMethod undefined");
    // A conversion leaves here with its CRS and datum pointers null, so derived classes must not
    // assume they are set. An error from the method test above stays in place.
    if (op->coordOpType == static_cast<int>(CoordOpType::Conversion))
        return;
    if (errorFlag)
        return;

    sourceCRS = reversed ? op->targetCRS : op->sourceCRS;
    targetCRS = reversed ? op->sourceCRS : op->targetCRS;
    // Both ends are checked before the error is tested. If both fail, the message for the output
    // end remains, because setError overwrites.
    checkCRS(sourceCRS, op->getName() + ": Input ");
    checkCRS(targetCRS, op->getName() + ": Output ");
    if (errorFlag)
        return;
    // Both CRSs are known to be non-null here, as checkCRS sets an error for a null one.
    sourceDatum = sourceCRS->effectiveDatum();
    targetDatum = targetCRS->effectiveDatum();
}

CoordinateTransformation::~CoordinateTransformation() = default;

void CoordinateTransformation::checkCRS(const CoordRefSys* crs, const std::string& label)
{
    if (crs == nullptr) {
        setError(label + "CRS undefined");
        return;
    }
    if (crs->isCompound()) {
        // The parts are checked recursively with a growing label. For an operation named A, a
        // missing vertical part of the input gives "A: Input , Vertical CRS undefined".
        checkCRS(crs->horizontalCRS, label + ", Horizontal ");
        checkCRS(crs->verticalCRS, label + ", Vertical ");
        return;
    }
    if (crs->isProjected())
        return;
    const Datum* datum = crs->datum;
    if (datum == nullptr) {
        setError(label + "Datum undefined");
        return;
    }
    if (!needsEllipsoid(*datum))
        return;
    // Besides testing the ellipsoid, this has its constants computed, so they are in place before
    // a derived class's prepare runs.
    if (datum->ellipsoid == nullptr)
        setError(label + "Ellipsoid undefined");
    else if (!datum->ellipsoid->computeConstants())
        setError(label + "Ellipsoid - cannot compute constants");
}

void CoordinateTransformation::loadParameters()
{
    if (operation == nullptr) {
        setError("Operation undefined");
        return;
    }
    // The count is the size of the stored list, so null entries count here although
    // readParameterValues skips them.
    const int found = static_cast<int>(operation->parameterValues.size());
    if (found != requiredParameterCount) {
        setError(parameterCountText(*operation, requiredParameterCount, found));
        return;
    }
    // A derived class that handles reversal itself can clear reverseParameterSigns in its
    // constructor; the values then arrive unnegated.
    if (found > 0 && methodCode() != MethodCode::NADCON)
        readParameterValues(*operation, reversed && reverseParameterSigns, parameters);
    // An exception from prepare becomes the object's error, which the factory turns into a
    // refusal.
    try {
        prepare();
    } catch (const std::exception& ex) {
        setError(operationName() + "\n\n" + ex.what());
    }
}

void CoordinateTransformation::parameterDetails(std::vector<ParmDetail>& details) const
{
    details.clear();
    if (operation == nullptr)
        return;
    for (const CoordOpParmVal* value : operation->parameterValues) {
        if (value == nullptr)
            continue;
        ParmDetail d;
        d.code = value->getCode();
        d.name = parameterName(d.code);
        d.value = value->value;
        d.unit = value->uom;
        details.push_back(d);
    }
}

bool CoordinateTransformation::safeTransform(double& lat, double& lon, double& height, double& X,
                                             double& Y, double& Z)
{
    // transform gets copies because it may change some values before it fails; a concatenated
    // chain does so when a later step refuses the point.
    double a = lat;
    double b = lon;
    double h = height;
    double x = X;
    double y = Y;
    double z = Z;
    try {
        if (!transform(a, b, h, x, y, z))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    // All six values are tested, so a NaN passed in X refuses the point even if transform never
    // touches X.
    if (!allFinite(a, b, h, x, y, z))
        return false;
    lat = a;
    lon = b;
    height = h;
    X = x;
    Y = y;
    Z = z;
    return true;
}

bool CoordinateTransformation::transformXY(double& a, double& b)
{
    double height = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    return safeTransform(a, b, height, x, y, z);
}

bool CoordinateTransformation::transformPoint(CoordinateTransformation* transformation, double a,
                                              double b, double& outA, double& outB)
{
    if (transformation == nullptr)
        return false;
    // The outputs are set before the attempt, so after a failed transformation they hold the input
    // a and b.
    outA = a;
    outB = b;
    return transformation->transformXY(outA, outB);
}

void CoordinateTransformation::setCoordinateEpoch(double epoch)
{
    coordinateEpoch = epoch;
    // A separate flag marks the epoch as given, which lets 0.0 count as a real epoch.
    coordinateEpochSet = true;
}

void CoordinateTransformation::setCoordinateEpochYear(double decimalYear)
{
    // The year 2010 becomes 2010 * 31556925.445 = 63429420144.45 seconds. Going through the
    // virtual setter lets a concatenated operation pass it on to its steps.
    setCoordinateEpoch(decimalYear * SECONDS_PER_YEAR);
}

void CoordinateTransformation::setError(const std::string& text)
{
    errorFlag = true;
    errorMessage = text;
}

void CoordinateTransformation::clearError()
{
    errorFlag = false;
    errorMessage.clear();
}

bool CoordinateTransformation::hasParameter(std::int32_t code) const
{
    return parameters.find(code) != parameters.end();
}

double CoordinateTransformation::parameterValue(std::int32_t code) const
{
    const auto it = parameters.find(code);
    // An absent parameter and a stored zero look the same here; hasParameter tells them apart.
    return it != parameters.end() ? it->second : 0.0;
}

std::string CoordinateTransformation::operationName() const
{
    return operation != nullptr ? operation->getName() : std::string();
}

std::int32_t CoordinateTransformation::methodCode() const
{
    return operation != nullptr && operation->method != nullptr ? operation->method->getCode()
                                                                : 0;
}

}  // namespace Domain::EPSG
