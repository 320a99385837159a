/*
 * Turns the choice of an input CRS, an output CRS and the operations between them into one
 * parameter set with projections and a conversion built without error. Small predicates working on
 * codes, base codes and database kinds decide whether a transformation is needed, whether a route
 * through WGS 84 is open and whether a CRS must be linked to the transformation's ends. The build
 * step resolves the choices in a fixed order, stops at the first problem with a text to show, and
 * hands over its result only at the end. CRS and operation pointers come from the chosen
 * databases, except for a relinked copy, which the result carries itself.
 */
#include "geodesy/moduledata/MultiCRSSelectionBuilder.h"

#include "db/SQLiteException.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EntitySummary.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <vector>

namespace Domain {

using EPSG::CoordOp;
using EPSG::CoordRefSys;

// An EPSG code means the same CRS in whichever database it is found, so the kinds are ignored when
// both codes are EPSG codes. Any other code is only unique within one kind of database, so there
// the kinds must agree too.
bool sameCRS(int codeA, int codeB, int kindA, int kindB)
{
    if (EPSG::isEPSGCode(codeA) && EPSG::isEPSGCode(codeB))
        return codeA == codeB;
    return codeA == codeB && kindA == kindB;
}

// Needed only when the CRSs differ and their bases differ as well. Two projected CRSs on one base,
// such as 23031 and 23032 on 4230, need none, because their projections alone connect them.
// alwaysShowTransformation is tested first and so gives true even while a CRS is still unselected.
bool transformationRequired(const ChosenCRS& in, const ChosenCRS& out, bool outputCRSInUse,
                            bool alwaysShowTransformation)
{
    if (alwaysShowTransformation)
        return true;
    if (!in.exists || !out.exists || !outputCRSInUse)
        return false;
    return !sameCRS(in.code, out.code, in.kind, out.kind) &&
           !sameCRS(in.baseCode, out.baseCode, in.kind, out.kind);
}

// Demands equal bases, where transformationRequired demands different ones, so the two are never
// both true unless alwaysShowTransformation forces the latter.
bool wgs84RouteAvailable(const ChosenCRS& in, const ChosenCRS& out, bool outputCRSInUse)
{
    return in.exists && out.exists && outputCRSInUse &&
           sameCRS(in.baseCode, out.baseCode, in.kind, out.kind);
}

// True when the base CRS is neither end of the transformation. For an operation from 4230 to 4326,
// a base of 4258 needs a link and a base of 4230 does not. A base code outside EPSG that equals an
// end still needs one when the operation comes from another kind of database, since the equal
// number may then mean another CRS.
bool crsNeedsLink(const ChosenCRS& crs, const ChosenOperation& transformation)
{
    if (!crs.exists || crs.baseCode == 0 || !transformation.exists)
        return false;
    const int base = crs.baseCode;
    const bool endPoint = base == transformation.sourceCode || base == transformation.targetCode;
    if (EPSG::isEPSGCode(base))
        return !endPoint;
    return !endPoint || crs.kind != transformation.kind;
}

CoordRefSys* chosenCRS(const SelectionChoice& choice)
{
    if (choice.database == nullptr || choice.database->hasError() || choice.code == 0)
        return nullptr;
    return choice.database->coordRefSysDAO().getByCode(choice.code);
}

CoordOp* chosenOperation(const SelectionChoice& choice)
{
    if (choice.database == nullptr || choice.database->hasError() || choice.code == 0)
        return nullptr;
    return choice.database->coordOpDAO().getByCode(choice.code);
}

ChosenCRS describeChoice(const SelectionChoice& choice)
{
    ChosenCRS chosen;
    chosen.kind = choice.database != nullptr ? choice.database->kind() : 2;
    if (const CoordRefSys* crs = chosenCRS(choice)) {
        chosen.exists = true;
        chosen.code = crs->code;
        chosen.baseCode = crs->baseCRSCode;
    }
    return chosen;
}

ChosenOperation describeOperationChoice(const SelectionChoice& choice)
{
    ChosenOperation chosen;
    chosen.kind = choice.database != nullptr ? choice.database->kind() : 2;
    if (const CoordOp* op = chosenOperation(choice)) {
        chosen.exists = true;
        chosen.sourceCode = op->sourceCRSCode;
        chosen.targetCode = op->targetCRSCode;
    }
    return chosen;
}

namespace {

// The first operation of the database from or to the base CRS, deprecated
// ones included, in code order, whose source or else target is WGS 84.
CoordOp* findWGS84Operation(EPSG::EPSG_DB* database, const CoordRefSys& crs)
{
    if (database == nullptr || database->hasError())
        return nullptr;
    std::vector<EPSG::EntitySummary> list;
    // The last argument lets deprecated operations into the list.
    database->coordOpDAO().summariesBySourceOrTargetCRS(crs.baseCRSCode, list, true);
    for (const EPSG::EntitySummary& row : list) {
        CoordOp* op = database->coordOpDAO().getByCode(row.code);
        if (op == nullptr)
            continue;
        if ((op->sourceCRS != nullptr && op->sourceCRS->isWGS84()) ||
            (op->targetCRS != nullptr && op->targetCRS->isWGS84()))
            return op;
    }
    return nullptr;
}

// Pointer, code and name are set together so that they cannot disagree; a null end gives code 0
// and an empty name part.
void setEnds(CoordOp& op, CoordRefSys* source, CoordRefSys* target)
{
    op.sourceCRS = source;
    op.sourceCRSCode = source != nullptr ? source->code : 0;
    op.targetCRS = target;
    op.targetCRSCode = target != nullptr ? target->code : 0;
    op.name = "From " + (source != nullptr ? source->name : std::string()) + " to " +
              (target != nullptr ? target->name : std::string());
}

// A copy of t whose ends are the chosen base CRSs (see the header).
std::shared_ptr<RelinkedOperation> relink(const CoordOp& t, const CoordRefSys& in,
                                          const CoordRefSys& out, bool inLink, bool outLink,
                                          bool sourceLinkedToOutput)
{
    auto copy = std::make_shared<RelinkedOperation>(t);
    CoordOp& op = *copy->operation();
    CoordRefSys* inBase = in.baseCRS;
    CoordRefSys* outBase = out.baseCRS;
    if (inLink && outLink) {
        // With both ends replaced, nothing stored tells which base belongs at the source. Input to
        // output is the default; the opposite order is taken only when the caller asks for it and
        // the method is reversible.
        const bool swapped = t.method != nullptr && t.method->reverseOp && sourceLinkedToOutput;
        if (swapped)
            setEnds(op, outBase, inBase);
        else
            setEnds(op, inBase, outBase);
    } else if (inLink) {
        // The output base is an end of t: the input base takes the other.
        if (t.targetCRSCode == out.baseCRSCode)
            setEnds(op, inBase, t.targetCRS);
        else
            setEnds(op, t.sourceCRS, inBase);
    } else {
        // The mirror case: the end matching the input base stays where it is and the output base
        // takes the other.
        if (t.sourceCRSCode == in.baseCRSCode)
            setEnds(op, t.sourceCRS, outBase);
        else
            setEnds(op, outBase, t.targetCRS);
    }
    return copy;
}

bool build(const MultiCRSSelectionChoices& choices, MultiCRSSelectionEPSGParms& parms,
           std::string& error)
{
    CoordRefSys* inCRS = chosenCRS(choices.inputCRS);
    if (inCRS == nullptr) {
        error = "Please select the existing CRS.";
        return false;
    }
    CoordRefSys* outCRS = chosenCRS(choices.outputCRS);
    if (outCRS == nullptr) {
        error = "Please select the new CRS.";
        return false;
    }
    const ChosenCRS in = describeChoice(choices.inputCRS);
    const ChosenCRS out = describeChoice(choices.outputCRS);
    CoordOp* t = chosenOperation(choices.transformation);
    // A missing transformation is an error only when one is required; otherwise the conversion is
    // later built with an empty operation list.
    if (t == nullptr &&
        transformationRequired(in, out, choices.outputCRSInUse, choices.alwaysShowTransformation)) {
        error = "Please select the transformation.";
        return false;
    }
    std::string reason;
    std::shared_ptr<EPSG::Projection> inputProjection = EPSG::createProjection(inCRS, reason);
    if (!inputProjection) {
        error = "Unable to create projection from input CRS.";
        return false;
    }
    std::shared_ptr<EPSG::Projection> outputProjection = EPSG::createProjection(outCRS, reason);
    if (!outputProjection) {
        error = "Unable to create projection from output CRS.";
        return false;
    }
    // These are defaults for the result; choosing the WGS 84 route replaces both with the selected
    // operations.
    CoordOp* inputWGS84 = findWGS84Operation(choices.inputCRS.database, *inCRS);
    CoordOp* outputWGS84 = findWGS84Operation(choices.outputCRS.database, *outCRS);

    const ChosenOperation chosenT = describeOperationChoice(choices.transformation);
    // Both link tests use the transformation's stored ends, so they must come before relinking
    // changes them.
    const bool inLink = crsNeedsLink(in, chosenT);
    const bool outLink = crsNeedsLink(out, chosenT);
    std::shared_ptr<RelinkedOperation> relinked;
    if ((inLink || outLink) && t != nullptr) {
        relinked = relink(*t, *inCRS, *outCRS, inLink, outLink, choices.sourceLinkedToOutput);
        // From here t points into the copy, and the operation list will hold that raw pointer. The
        // copy must therefore live as long as the conversion, which is why it is stored in the
        // result too.
        t = relinked->operation();
    }

    std::vector<CoordOp*> operations;
    std::shared_ptr<EPSG::CustomConcatenatedOperation> conversion;
    // The request alone is not enough: the bases must also match. When both hold, this route wins
    // even over a selected transformation.
    const bool viaWGS84 = wgs84RouteAvailable(in, out, choices.outputCRSInUse) && choices.applyWGS84Transformation;
    if (viaWGS84) {
        CoordOp* inW = chosenOperation(choices.inputWGS84);
        if (inW == nullptr) {
            error = "Please select the Input WGS84 transformation";
            return false;
        }
        CoordOp* outW = chosenOperation(choices.outputWGS84);
        if (outW == nullptr) {
            error = "Please select the Output WGS84 transformation";
            return false;
        }
        operations = {inW, outW};
        conversion = std::make_shared<EPSG::CustomConcatenatedOperation>(
            operations, inCRS, outCRS, choices.dataFolder, true);
        inputWGS84 = inW;
        outputWGS84 = outW;
        // The WGS 84 route runs without the transformation.
        relinked.reset();
    } else {
        if (t != nullptr)
            operations = {t};
        conversion = std::make_shared<EPSG::CustomConcatenatedOperation>(
            operations, inCRS, outCRS, choices.dataFolder, false);
    }
    if (conversion->hasError()) {
        error = "Unable to convert between CRS " + inCRS->nameWithCode(" ") + " and CRS " +
                outCRS->nameWithCode(" ") + "\n\n" + conversion->errorText();
        return false;
    }

    // Everything is gathered in a local object, so a failure or an exception before the final move
    // leaves the caller's parameters as they were.
    MultiCRSSelectionEPSGParms result;
    result.geodeticContext = choices.keepAlive;
    result.inputBaseCRS = inCRS->baseCRS;
    result.inputWGS84Operation = inputWGS84;
    result.inputCRS = inCRS;
    result.inputProjection = std::move(inputProjection);
    result.outputBaseCRS = outCRS->baseCRS;
    result.outputWGS84Operation = outputWGS84;
    result.outputCRS = outCRS;
    result.outputProjection = std::move(outputProjection);
    if (choices.context != nullptr) {
        result.inputWGS84CRS = result.outputWGS84CRS = choices.context->wgs84CRS2D;
        result.geographic3DTo2DConversion = choices.context->geographic3DTo2DConversion();
    }
    result.operations = std::move(operations);
    result.conversion = std::move(conversion);
    result.relinkedTransformation = std::move(relinked);
    result.applyWGS84Transformation = choices.applyWGS84Transformation;
    // Kept apart from the request above: with bases 4230 and 4258 and the option set, the request
    // is true but this is false.
    result.viaWGS84 = viaWGS84;
    result.outputGridUnitFactor = outCRS->gridUnitFactor();
    // The whole of parms is about to be replaced, so its version is carried over first; a usable
    // reference database in the context then overrides it.
    result.referenceDBVersion = parms.referenceDBVersion;
    if (choices.context != nullptr && choices.context->referenceDB &&
        !choices.context->referenceDB->hasError())
        result.referenceDBVersion = DBVersion::read(*choices.context->referenceDB);
    parms = std::move(result);
    return true;
}

}  // namespace

// Database exceptions become an error text and false, like the selection errors; other exception
// types pass through to the caller. On success the error string is left untouched, so the return
// value is what tells the outcome.
bool buildMultiCRSSelectionEPSGParms(const MultiCRSSelectionChoices& choices,
                                     MultiCRSSelectionEPSGParms& parms, std::string& error)
{
    try {
        return build(choices, parms, error);
    } catch (const DB::SQLiteException& e) {
        error = e.what();
        return false;
    }
}

}  // namespace Domain
