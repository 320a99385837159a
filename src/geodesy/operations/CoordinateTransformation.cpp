/*
 * Formats the message about an operation's parameter count and gathers its parameter values,
 * converted to base units, into a map keyed by code.
 */
#include "geodesy/operations/CoordinateTransformation.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/UOM.h"

namespace Domain::EPSG {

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
        // Unit conversion comes before the sign change, so the negation acts on the base-unit
        // value.
        double v = value->uom != nullptr ? value->uom->toBase(value->value) : value->value;
        if (negateMarked && value->signReversal)
            v = -v;
        // The map is not cleared first: entries from an earlier call stay unless this operation
        // has the same code.
        parameters[value->getCode()] = v;
    }
}

}  // namespace Domain::EPSG
