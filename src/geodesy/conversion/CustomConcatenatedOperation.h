#pragma once

// Conversion of points from one CRS to another. Built once for a pair of
// CRSs and a list of candidate coordinate operations (the transformations,
// concatenated operations and 9659 conversions of a working database), it
// analyses both CRSs, finds the chain of datum steps between their
// geographic CRSs and instantiates every step and projection it needs; then
// it converts any number of points through up to five stages, in this
// order: source bin grid, inverse projection of the source, datum steps,
// forward projection to the target, target bin grid.
//
// Channels: a point travels in two pairs. The geographic pair (latitude,
// longitude in radians) also carries the bin-grid coordinates (I, J) when an
// end is a bin grid; the grid pair (easting, northing in the unit of the
// projected CRS's first axis) carries projected coordinates. A height in
// metres travels with the geographic pair; a compound end is reduced to its
// horizontal component and every conversion then returns a height of 0.
//
// Path search: breadth first over the candidates, forward and, for
// reversible operations, reversed; at most MAX_PATH_STEPS steps. The first
// shortest chain in candidate order wins. Walks that come back to a CRS they
// have passed are dropped, and so are walks that can no longer reach the
// goal within the step limit, so the search stays small however the
// operations are linked.
//
// Failures: nothing is thrown. Construction and conversion failures set the
// error flag and replace the error text; callers test hasError after
// construction (and discard a failed object) and the result of every
// conversion, clearing the error between points. A conversion never reports
// success with a non-finite value; a step that was not instantiated or
// cannot transform the point fails the conversion, and an object whose
// analysis failed converts nothing.
//
// Ownership: the object owns its projections and the transformation of every
// step. CRSs and operations belong to the database that supplied them, which
// must outlive the object. One thread at a time.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "epsg/model/SharedDomainTypes.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class CoordOp;
class CoordRefSys;
struct CoordOpLink;

class CustomConcatenatedOperation {
public:
    // One step of a chain.
    struct ConcatOp {
        const CoordOp* op = nullptr;  // not owned
        std::unique_ptr<CoordinateTransformation> transformation;  // null until instantiated
        bool reversed = false;  // runs against the operation's stored direction
    };

    // A chain of steps from the CRS sourceCode to the CRS targetCode.
    struct ConcatPath {
        std::int32_t sourceCode = 0;
        std::int32_t targetCode = 0;
        std::vector<ConcatOp> steps;
    };

    // The longest chain the path search builds.
    static constexpr int MAX_PATH_STEPS = 9;

    // Analyses the two CRSs and instantiates the chain. candidates is read
    // only here. roundTripViaWGS84 asks, when both ends reduce to the same
    // geographic CRS, for a chain out to WGS 84 and back made of exactly the
    // two candidates.
    CustomConcatenatedOperation(const std::vector<CoordOp*>& candidates,
                                const CoordRefSys* sourceCRS, const CoordRefSys* targetCRS,
                                const std::string& dataFolder, bool roundTripViaWGS84);
    ~CustomConcatenatedOperation();

    CustomConcatenatedOperation(const CustomConcatenatedOperation&) = delete;
    CustomConcatenatedOperation& operator=(const CustomConcatenatedOperation&) = delete;

    // The chain between two CRS codes: the first shortest one that leads
    // from sourceCode to targetCode (reversed false); failing that, the first
    // from targetCode to sourceCode made of reversible operations only, to
    // be run backwards (reversed true). The steps have no transformations.
    // False when there is none.
    static bool findPath(const std::vector<CoordOp*>& candidates, std::int32_t sourceCode,
                         std::int32_t targetCode, ConcatPath& path, bool& reversed);
    // The same search over links: indices receives, in ascending order, the
    // positions of the operations of the chain findPath would choose. Given
    // just those operations in that order, findPath chooses the same chain,
    // so a caller can load only them.
    static bool findPathLinks(const std::vector<CoordOpLink>& links, std::int32_t sourceCode,
                              std::int32_t targetCode, std::vector<std::size_t>& indices);

    bool hasError() const { return errorFlag; }
    std::string errorText() const { return errorMessage; }
    void setError(const std::string& text);
    void clearError()
    {
        errorFlag = false;
        errorMessage.clear();
    }

    // The full conversion. convergence and scale receive the grid
    // convergence (radians) and point scale factor of a forward target
    // projection and are left alone otherwise. On failure the outputs hold
    // what the stages before the failing one wrote.
    bool convert(double& lat, double& lon, double& height, double& easting, double& northing,
                 double& convergence, double& scale);
    bool convertWithHeight(double& lat, double& lon, double& height, double& easting, double& northing)
    {
        double convergence = 0.0;
        double scale = 0.0;
        return convert(lat, lon, height, easting, northing, convergence, scale);
    }
    // With a height of 0: grid to grid, geographic to grid and back. A
    // conversion of one projection and nothing else runs it at once; any
    // failure takes the full conversion, which then fails the same way.
    bool convertPoint(double& lat, double& lon, double& easting, double& northing)
    {
        if (soleStage == SoleStage::Inverse && inverseAlone(easting, northing, lat, lon))
            return true;
        if (soleStage == SoleStage::Forward && forwardAlone(lat, lon, easting, northing))
            return true;
        double height = 0.0;
        return convertWithHeight(lat, lon, height, easting, northing);
    }
    // Geographic to geographic.
    bool convertGeographic(double& lat, double& lon);
    // Runs the single datum step; X, Y, Z take part in its transform and
    // receive the geocentric values it produces.
    bool geocentricOperation(double& lat, double& lon, double& height, double& X, double& Y,
                             double& Z);

    // The chain for reports: each step's operation, followed, for a
    // concatenated operation, by its single operations in path order.
    std::vector<Domain::TransformationSummary> describePath() const;

    // The epoch of the coordinates for time-dependent datum steps, in the
    // transformations' time unit, or as a decimal year.
    void setCoordinateEpoch(double epoch);
    void setCoordinateEpochYear(double decimalYear);

    const CoordRefSys* getSourceCRS() const { return sourceCRS; }
    const CoordRefSys* getTargetCRS() const { return targetCRS; }
    std::int32_t getSourceGeogCode() const { return sourceGeogCode; }
    std::int32_t getTargetGeogCode() const { return targetGeogCode; }
    bool hasDatumStage() const { return datumStage; }
    bool hasSourceProjectionStage() const { return sourceProjectionStage; }
    bool hasTargetProjectionStage() const { return targetProjectionStage; }
    bool isSourceBinGrid() const { return sourceIsBinGrid; }
    bool isTargetBinGrid() const { return targetIsBinGrid; }
    bool isHeightCleared() const { return heightCleared; }
    bool isPathReversed() const { return pathReversed; }
    const ConcatPath& getPath() const { return path; }
    const CoordRefSys* getBinGridProjectedCRS() const { return binGridProjectedCRS; }

private:
    void analyse(const std::vector<CoordOp*>& candidates, bool roundTripViaWGS84);
    // The steps of analyse, in its order. Each returns false after setting
    // the error, except chainDatums, whose caller tells the missing chain.
    // The members describing the stages of one end:
    struct EndStages;
    EndStages stagesOf(bool sourceEnd);
    // Checks both ends and reduces a compound end to its horizontal CRS.
    bool reduceToHorizontal(const CoordRefSys*& source, const CoordRefSys*& target, const std::string& sourceLabel,
                            const std::string& targetLabel);
    // A bin-grid end: its operation and the projection of its projected CRS.
    bool setUpBinGridEnd(const std::vector<CoordOp*>& candidates, const CoordRefSys& end,
                         const CoordRefSys& otherEnd, bool sourceEnd, const std::string& label);
    // A projected end's projection, or a geographic end's code.
    bool setUpProjectedEnd(const CoordRefSys* end, bool sourceEnd, const std::string& label);
    // The datum steps between the two geographic CRSs.
    bool chainDatums(const std::vector<CoordOp*>& candidates, bool roundTripViaWGS84);
    // Finds the bin-grid operation of the bin-grid CRS at one end.
    bool findBinGridStep(const std::vector<CoordOp*>& candidates, const CoordRefSys& binGrid,
                         bool sourceEnd);
    bool buildWGS84RoundTrip(const std::vector<CoordOp*>& candidates, std::int32_t code);
    std::unique_ptr<Projection> makeProjection(const CoordRefSys* crs, const std::string& label);
    bool instantiate(ConcatOp& step, bool runReversed);
    bool runStep(ConcatOp& step, double& lat, double& lon, double& height, double& X, double& Y,
                 double& Z);
    bool runDatumSteps(double& lat, double& lon, double& height);
    bool runForward(const Projection* projection, double lat, double lon, double& easting,
                    double& northing, double& convergence, double& scale);
    bool runInverse(const Projection* projection, double easting, double northing, double& lat,
                    double& lon);
    bool convertStages(double& lat, double& lon, double& height, double& easting,
                       double& northing, double& convergence, double& scale);
    // The source projection's inverse alone, or the target projection's
    // forward alone: what convertStages and convert give such a conversion
    // on success, outputs untouched otherwise.
    bool inverseAlone(double easting, double northing, double& lat, double& lon) const
    {
        double phi = 0.0;
        double lambda = 0.0;
        if (sourceProjection->hasError() || !sourceProjection->inverseFromCRSUnits(easting, northing, phi, lambda)
            || !std::isfinite(phi) || !std::isfinite(lambda) || !std::isfinite(easting) || !std::isfinite(northing))
            return false;
        lat = phi;
        lon = lambda;
        return true;
    }
    bool forwardAlone(double lat, double lon, double& easting, double& northing) const
    {
        double e = 0.0;
        double n = 0.0;
        double convergence = 0.0;
        double scale = 0.0;
        if (targetProjection->hasError()
            || !targetProjection->forwardInCRSUnits(lat, lon, e, n, convergence, scale) || !std::isfinite(lat)
            || !std::isfinite(lon) || !std::isfinite(e) || !std::isfinite(n))
            return false;
        easting = e;
        northing = n;
        return true;
    }
    // Set after the analysis: the one stage a conversion runs, when it runs
    // one projection and no bin grid or datum step.
    enum class SoleStage : std::uint8_t { None, Inverse, Forward };
    void findSoleStage();

    const CoordRefSys* sourceCRS = nullptr;  // as passed in; not owned
    const CoordRefSys* targetCRS = nullptr;  // not owned
    std::string dataFolder;
    std::int32_t sourceGeogCode = 0;
    std::int32_t targetGeogCode = 0;
    bool datumStage = false;
    bool sourceProjectionStage = false;
    bool targetProjectionStage = false;
    bool sourceIsBinGrid = false;
    bool targetIsBinGrid = false;
    bool heightCleared = false;
    ConcatPath path;
    ConcatOp binGridStep;  // one slot for either end
    const CoordRefSys* binGridProjectedCRS = nullptr;  // not owned
    const CoordRefSys* sourceProjectedCRS = nullptr;   // not owned
    const CoordRefSys* targetProjectedCRS = nullptr;   // not owned
    std::unique_ptr<Projection> sourceProjection;
    std::unique_ptr<Projection> targetProjection;
    std::unique_ptr<Projection> binGridProjection;
    bool errorFlag = false;
    std::string errorMessage;
    bool pathReversed = false;
    // The analysis failed: every conversion fails with this text.
    std::string analysisError;
    SoleStage soleStage = SoleStage::None;
};

}  // namespace Domain::EPSG
