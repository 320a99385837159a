#pragma once

// A project's choice of input (primary) and output (secondary) CRS resolved
// into live geodetic objects: the two CRSs with their base geographic CRSs,
// projections and WGS 84 operations, the candidate operations and a ready
// conversion from the input CRS to the output CRS. The CRS selection builds
// it; the preplot job converts the project to the output CRS with it.
//
// Ownership: what the record makes itself (the two projections, the
// conversion and, when the chosen transformation had to be re-linked to the
// chosen CRSs, that copy with its own steps and parameter values) is held by
// shared pointers, so copies share them and the last holder frees them. The
// other pointers point into the entity caches of EPSG databases; the record
// keeps those databases alive through geodeticContext, a share of whatever
// holds them open. Copying is therefore always safe, and so is dropping the
// builder's context while a copy is still in use.
//
// deleteOwnedObjects releases this holder's share of what the record owns
// and of the context; afterwards the pointers into the databases must not
// be followed.

#include <memory>
#include <string>
#include <vector>

#include "epsgdb/EPSG_DB.h"

namespace Domain::EPSG {
class CoordOp;
class CoordOpParmVal;
class CoordRefSys;
class CustomConcatenatedOperation;
class Projection;
}  // namespace Domain::EPSG

namespace Domain {

// A transformation copied so that its ends are other CRSs, owning the copy
// and the copies of the steps and parameter values it refers to.
class RelinkedOperation {
public:
    // Copies source with its steps and parameter values; source's other
    // references (method, units, areas) stay shared with its database.
    explicit RelinkedOperation(const EPSG::CoordOp& source);
    ~RelinkedOperation();

    RelinkedOperation(const RelinkedOperation&) = delete;
    RelinkedOperation& operator=(const RelinkedOperation&) = delete;

    EPSG::CoordOp* operation() const { return operation_.get(); }

private:
    std::unique_ptr<EPSG::CoordOp> operation_;
    std::vector<std::unique_ptr<EPSG::CoordOp>> steps_;
    std::vector<std::unique_ptr<EPSG::CoordOpParmVal>> parameterValues_;
};

class MultiCRSSelectionEPSGParms {
public:
    MultiCRSSelectionEPSGParms();
    ~MultiCRSSelectionEPSGParms();
    MultiCRSSelectionEPSGParms(const MultiCRSSelectionEPSGParms&);
    MultiCRSSelectionEPSGParms& operator=(const MultiCRSSelectionEPSGParms&);
    MultiCRSSelectionEPSGParms(MultiCRSSelectionEPSGParms&&) noexcept;
    MultiCRSSelectionEPSGParms& operator=(MultiCRSSelectionEPSGParms&&) noexcept;

    // Declared first so that it is released last: everything below points
    // into the databases it keeps open.
    std::shared_ptr<const void> geodeticContext;
    // The re-linked copy of the chosen transformation, when one was made;
    // operations and the conversion then point at it.
    std::shared_ptr<RelinkedOperation> relinkedTransformation;

    EPSG::CoordRefSys* inputBaseCRS = nullptr;
    EPSG::CoordOp* inputWGS84Operation = nullptr;  // input base CRS <-> WGS 84
    EPSG::CoordRefSys* inputCRS = nullptr;
    std::shared_ptr<EPSG::Projection> inputProjection;
    EPSG::CoordRefSys* inputWGS84CRS = nullptr;
    EPSG::CoordRefSys* outputBaseCRS = nullptr;
    EPSG::CoordOp* outputWGS84Operation = nullptr;
    EPSG::CoordRefSys* outputCRS = nullptr;
    std::shared_ptr<EPSG::Projection> outputProjection;
    EPSG::CoordRefSys* outputWGS84CRS = nullptr;  // the same object as inputWGS84CRS
    EPSG::CoordOp* geographic3DTo2DConversion = nullptr;
    // The candidates the conversion was built from: the transformation (or
    // its re-linked copy), or the two WGS 84 operations of the WGS 84 route.
    std::vector<EPSG::CoordOp*> operations;
    std::shared_ptr<EPSG::CustomConcatenatedOperation> conversion;
    bool applyWGS84Transformation = false;
    // The conversion runs out to WGS 84 and back through the two WGS 84
    // operations.
    bool viaWGS84 = false;
    // Base-unit factor of the output CRS's grid unit.
    double outputGridUnitFactor = 1.0;
    DBVersion referenceDBVersion;

    // The transformation the conversion runs through when it is a single
    // chosen operation (possibly re-linked); null on the WGS 84 route or
    // without one.
    EPSG::CoordOp* transformation() const;
    // A new conversion from the output CRS back to the input CRS (those of
    // the conversion when the record names none) through the same
    // operations; null without both CRSs. The caller tests hasError.
    std::unique_ptr<EPSG::CustomConcatenatedOperation> inverseConversion(const std::string& dataFolder) const;

    // Releases this holder's share of the projections, the conversion, the
    // re-linked copy and the geodetic context; every pointer field is
    // cleared. Safe on a default record and when called twice.
    void deleteOwnedObjects();
};

}  // namespace Domain
