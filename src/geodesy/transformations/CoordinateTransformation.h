#pragma once

// The base of the single coordinate operations that a CRS-to-CRS conversion
// runs as steps: datum transformations, the geographic/geocentric conversion,
// concatenated operations and the seismic bin grid. One object runs one EPSG
// coordinate operation, forward or reversed.
//
// Life cycle: made by create (the factory, by method code), which runs the
// base constructor (CRSs and datums of both ends, exchanged when reversed,
// and checked), the class constructor (parameter count, variant), then
// loadParameters: the count check, the values into the parameter map in base
// units (metre, radian, unity, second, per second), negated when the object
// is reversed and the value is marked for sign reversal, then prepare. The
// factory never hands out an object with an error. After prepare only the
// error members and the coordinate epoch change.
//
// Units: latitudes and longitudes in radians, heights and geocentric X, Y, Z
// in metres. A bin-grid step carries easting and northing (in the unit of
// the projected CRS's first axis) or I and J in the latitude and longitude
// slots.
//
// Failures: transform returns false for a point it cannot transform. Callers
// use safeTransform, which also turns exceptions (X_EMathError and every
// other std::exception) and non-finite results into false, and writes its
// outputs only on success.
//
// Threads: an object is used by one thread at a time.
//
// Classes by method: create takes the method's family and Helmert
// convention from the method table (epsg/model/SupportedMethods.h) and
// makes the family's class; the operation type "concatenated operation"
// gives Concatenated_CoordinateTransformation whatever its method. A method
// outside the table, a projection or a family it does not run (1032 and 1033
// among them) is refused as not supported.
//
// The grid-shift classes live in their own units; the factory constructs,
// in namespace Domain::EPSG,
//   Nadcon_CoordinateTransformation(const CoordOp* operation, bool reversed,
//                                   const std::string& folder)
//   NTv2_CoordinateTransformation(const CoordOp* operation, bool reversed,
//                                 const std::string& folder)
// with folder = the data folder's "Nadcon" or "NTv2" subfolder (nadconFolder
// and ntv2Folder of EPSGDataPaths.h; empty for an empty data folder). Each derives from this class, sets
// requiredParameterCount (2 and 1) in its constructor and implements prepare
// and transform; loadParameters puts no NADCON value into the parameter map
// (its values are file names: read them from the operation's parameter
// values). Until a header exists its method is refused as not supported.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Domain::EPSG {

class CoordOp;
class CoordRefSys;
class Datum;
class UOM;

// The parameter values of one operation by EPSG parameter code, in base
// units (metre, radian, unity, second).
using ParameterMap = std::map<std::int32_t, double>;

// One parameter value as stored, for display.
struct ParmDetail {
    std::string name;        // EPSG parameter name of the code
    std::int32_t code = 0;   // EPSG parameter code
    double value = 0.0;      // as stored, in its own unit, never negated
    const UOM* unit = nullptr;  // the value's unit; may be null
};

class CoordinateTransformation {
public:
    // The EPSG "year" in seconds: coordinate epochs given as decimal years
    // are multiplied by it, as the unit conversion does with the reference
    // epoch of the time-dependent methods.
    static constexpr double SECONDS_PER_YEAR = 31556925.445;

    // "<operation name>\n<method name>\n\nParameters required: <required>\n
    // Parameters found: <found>"; an absent name is an empty line.
    static std::string parameterCountText(const CoordOp& operation, int required, int found);

    // Puts every parameter value of the operation into parameters (absent
    // entries skipped, a repeated code overwrites): the stored value through
    // its unit's toBase, or as stored when it has no unit. With negateMarked,
    // values marked for sign reversal are negated.
    static void readParameterValues(const CoordOp& operation, bool negateMarked,
                                    ParameterMap& parameters);

    // The set-up object for the operation, owned by the caller, or null with
    // the reason in errorText: "invalid coordinate operation", "<name>invalid
    // transformation method", "<name>\n\nNo method for operation",
    // "<method name>\n\nMethod not supported - contact ZELK", or the error of
    // the object's construction or set-up. dataFolder holds the "Nadcon" and
    // "NTv2" grid folders.
    static std::unique_ptr<CoordinateTransformation> create(const CoordOp* operation,
                                                            bool reversed,
                                                            std::string& errorText,
                                                            const std::string& dataFolder);

    // Resolves and checks the CRSs and datums of both ends; the first
    // failure sets the error.
    CoordinateTransformation(const CoordOp* operation, bool reversed);
    virtual ~CoordinateTransformation();

    CoordinateTransformation(const CoordinateTransformation&) = delete;
    CoordinateTransformation& operator=(const CoordinateTransformation&) = delete;

    // Transforms one position in place. lat and lon in radians, height and
    // X, Y, Z in metres; the geographic triple is input and output, X, Y, Z
    // receive (or, for a geocentric source, deliver) geocentric coordinates.
    virtual bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                           double& Z) = 0;

    // The parameter-count check, the load into the parameter map and
    // prepare (also for a count of 0). Run by the factory.
    void loadParameters();

    // One entry per parameter value of the operation, in its order.
    void parameterDetails(std::vector<ParmDetail>& details) const;

    // transform with exceptions and non-finite results (any of the six
    // values) turned into false; the values are written only on success.
    bool safeTransform(double& lat, double& lon, double& height, double& X, double& Y,
                       double& Z);
    // safeTransform of (a, b) with a height of 0 and scratch X, Y, Z.
    bool transformXY(double& a, double& b);
    // False, outputs untouched, without a transformation; else outA = a,
    // outB = b transformed by transformXY.
    static bool transformPoint(CoordinateTransformation* transformation, double a, double b,
                               double& outA, double& outB);

    // The epoch of the coordinates, for the time-dependent methods, in the
    // time unit their reference epoch arrives in (seconds with EPSG's units).
    // Without one a time-dependent transformation refuses every point.
    virtual void setCoordinateEpoch(double epoch);
    // The same from a decimal year (2013.9).
    void setCoordinateEpochYear(double decimalYear);
    bool hasCoordinateEpoch() const { return coordinateEpochSet; }
    double getCoordinateEpoch() const { return coordinateEpoch; }

    bool hasError() const { return errorFlag; }
    std::string errorText() const { return errorMessage; }
    void setError(const std::string& text);
    void clearError();

    const CoordOp* getOperation() const { return operation; }
    bool isReversed() const { return reversed; }
    // The CRS of the input and of the output, and their datums (for a
    // projected CRS, its base CRS's datum); null for an operation of type
    // conversion.
    const CoordRefSys* getSourceCRS() const { return sourceCRS; }
    const CoordRefSys* getTargetCRS() const { return targetCRS; }
    const Datum* getSourceDatum() const { return sourceDatum; }
    const Datum* getTargetDatum() const { return targetDatum; }
    std::int32_t requiredParameters() const { return requiredParameterCount; }
    const ParameterMap& parameterMap() const { return parameters; }
    bool hasParameter(std::int32_t code) const;
    // The value in base units; 0.0 when absent.
    double parameterValue(std::int32_t code) const;

protected:
    // Copies the parameters the class needs from the parameter map and
    // computes its constants; refuses parameters it cannot work with by
    // setError. Called once, after the parameter check.
    virtual void prepare() = 0;

    // The operation's name, or the empty text without an operation.
    std::string operationName() const;
    // The EPSG code of the operation's method; 0 without one.
    std::int32_t methodCode() const;

    const CoordOp* operation = nullptr;  // not owned
    bool reversed = false;
    bool reverseParameterSigns = true;
    double coordinateEpoch = 0.0;
    bool coordinateEpochSet = false;
    std::int32_t requiredParameterCount = 0;
    ParameterMap parameters;
    const CoordRefSys* sourceCRS = nullptr;  // not owned
    const CoordRefSys* targetCRS = nullptr;  // not owned
    const Datum* sourceDatum = nullptr;      // not owned
    const Datum* targetDatum = nullptr;      // not owned
    bool errorFlag = false;
    std::string errorMessage;

private:
    // The CRS checks of one end; each failure replaces the error before it.
    void checkCRS(const CoordRefSys* crs, const std::string& label);
};

}  // namespace Domain::EPSG
