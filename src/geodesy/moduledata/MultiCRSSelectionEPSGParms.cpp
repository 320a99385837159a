/*
 * Copies a transformation so that its ends can be changed, and hands out, inverts and releases
 * what a resolved CRS selection holds. The copy refers to duplicates of the steps and parameter
 * values that it owns itself. The record uses its operations and CRSs to build a reverse
 * conversion on request, and its release method drops them in order of dependence.
 */
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/projections/Projection.h"

namespace Domain {

RelinkedOperation::RelinkedOperation(const EPSG::CoordOp& source)
    : operation_(std::make_unique<EPSG::CoordOp>())
{
    // Fields are copied one by one; whatever CoordOp holds beyond those assigned here keeps its
    // default in the copy.
    EPSG::CoordOp& copy = *operation_;
    copy.code = source.code;
    copy.name = source.name;
    copy.coordOpType = source.coordOpType;
    copy.methodCode = source.methodCode;
    copy.method = source.method;
    copy.sourceCRSCode = source.sourceCRSCode;
    copy.targetCRSCode = source.targetCRSCode;
    copy.sourceCRS = source.sourceCRS;
    copy.targetCRS = source.targetCRS;
    for (const EPSG::CoordOp* step : source.steps) {
        // Null entries are dropped, so positions can shift: {A, null, B} becomes two steps with B
        // at index 1.
        if (step == nullptr)
            continue;
        steps_.push_back(std::make_unique<EPSG::CoordOp>(*step));
        // The pointer stays valid while steps_ grows, because growth moves the unique_ptrs and not
        // the objects they own.
        copy.steps.push_back(steps_.back().get());
    }
    for (const EPSG::CoordOpParmVal* value : source.parameterValues) {
        if (value == nullptr)
            continue;
        parameterValues_.push_back(std::make_unique<EPSG::CoordOpParmVal>(*value));
        copy.parameterValues.push_back(parameterValues_.back().get());
    }
}

// Defined here, where CoordOp and CoordOpParmVal are complete, as unique_ptr needs in order to
// delete them.
RelinkedOperation::~RelinkedOperation() = default;

MultiCRSSelectionEPSGParms::MultiCRSSelectionEPSGParms() = default;
MultiCRSSelectionEPSGParms::~MultiCRSSelectionEPSGParms() = default;
MultiCRSSelectionEPSGParms::MultiCRSSelectionEPSGParms(const MultiCRSSelectionEPSGParms&) =
    default;
MultiCRSSelectionEPSGParms& MultiCRSSelectionEPSGParms::operator=(
    const MultiCRSSelectionEPSGParms&) = default;
// A moved-from record keeps its raw pointers but gives up geodeticContext, so it no longer keeps
// their targets alive.
MultiCRSSelectionEPSGParms::MultiCRSSelectionEPSGParms(MultiCRSSelectionEPSGParms&&) noexcept =
    default;
MultiCRSSelectionEPSGParms& MultiCRSSelectionEPSGParms::operator=(
    MultiCRSSelectionEPSGParms&&) noexcept = default;

EPSG::CoordOp* MultiCRSSelectionEPSGParms::transformation() const
{
    return operations.size() == 1 ? operations.front() : nullptr;
}

std::unique_ptr<EPSG::CustomConcatenatedOperation> MultiCRSSelectionEPSGParms::inverseConversion(
    const std::string& dataFolder) const
{
    // A record holding the conversion alone takes its CRSs from it.
    const EPSG::CoordRefSys* input = inputCRS ? inputCRS : (conversion ? conversion->getSourceCRS() : nullptr);
    const EPSG::CoordRefSys* output = outputCRS ? outputCRS : (conversion ? conversion->getTargetCRS() : nullptr);
    if (input == nullptr || output == nullptr)
        return nullptr;
    // The CRSs swap places, the output becoming the source, while the operations go in unreversed.
    return std::make_unique<EPSG::CustomConcatenatedOperation>(operations, output, input, dataFolder, viaWGS84);
}

void MultiCRSSelectionEPSGParms::deleteOwnedObjects()
{
    // The conversion refers to the operations and CRSs: it goes first, the
    // databases behind them last.
    conversion.reset();
    // These may point into relinkedTransformation, so they are cleared before it.
    operations.clear();
    relinkedTransformation.reset();
    inputProjection.reset();
    outputProjection.reset();
    inputBaseCRS = inputCRS = inputWGS84CRS = nullptr;
    outputBaseCRS = outputCRS = outputWGS84CRS = nullptr;
    inputWGS84Operation = outputWGS84Operation = geographic3DTo2DConversion = nullptr;
    geodeticContext.reset();
}

}  // namespace Domain
