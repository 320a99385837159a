// The checks a new CRS or operation definition passes before it is saved.

#include "crsservices/CRSManager.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/ParameterDomain.h"
#include "epsg/model/ParameterNames.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Domain::EPSG {

namespace {

// NaN as the default tells text that is no number apart from a real 0, which any ordinary default
// could not do.
bool isNumberText(const ParmOptions& entry)
{
    if (!std::isnan(Utils::strToFloatDef(entry.value, std::numeric_limits<double>::quiet_NaN())))
        return true;
    // Text in a degree representation need not read as a plain number, so one digit anywhere is
    // enough here: "45 30 N" passes and "N" does not.
    return UnitCode::isDegreeRepresentation(entry.uomCode) &&
           std::any_of(entry.value.begin(), entry.value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Has to come before checkCoordSys() and checkMethodParameters(), which use the database pointer
// without testing it.
bool CRSManager::checkComponentDatabase(const EntitySource& source)
{
    if (source.db != nullptr)
        return true;
    lastError_ = "invalid database for " + source.label();
    return false;
}

// Tells three failures apart: no access to the table, no code given, and a code that is not there.
// Code 0 for the source CRS gives "code not given for source CRS", while 99999 gives "unable to
// find source CRS with code 99999 in database".
bool CRSManager::checkComponentCode(int code, EPSG_DB* db, EntityType table, const std::string& word)
{
    EPSG_DAO* dao = db != nullptr ? db->dao(table) : nullptr;
    if (dao == nullptr) {
        lastError_ = "unable to access database for " + word;
        return false;
    }
    if (dao->exists(code))
        return true;
    if (code == 0)
        lastError_ = "code not given for " + word;
    else
        lastError_ = "unable to find " + word + " with code " + std::to_string(code) + " in database";
    return false;
}

// Expects a database that is not null. The type is tested before the dimension, so an ellipsoidal
// 2D system offered for a 3D CRS gets as far as "has 2 dimensions but expected 3", while a
// cartesian one is refused by its type.
bool CRSManager::checkCoordSys(const EntitySource& source, int type, int dimension)
{
    const CoordSys* cs = source.db->coordSysDAO().getByCode(source.code);
    const std::string code = std::to_string(source.code);
    if (cs == nullptr) {
        lastError_ = "unable to find coordinate system with code " + code;
        return false;
    }
    if (cs->coordSysType != type) {
        lastError_ = "coordinate system " + code + " is type " + coordSysTypeName(cs->coordSysType) + " but expected " +
                     coordSysTypeName(type);
        return false;
    }
    if (cs->dimension != dimension) {
        lastError_ = "coordinate system " + code + " has " + std::to_string(cs->dimension) + " dimensions" +
                     " but expected " + std::to_string(dimension);
        return false;
    }
    return true;
}

// Follows the parameters of the method and not the entries of the map, so entries the method does
// not know are passed over. It stops at the first parameter with a problem and reports that one
// alone.
bool CRSManager::checkMethodParameters(const EntitySource& method, std::map<int, ParmOptions>& parameters)
{
    const CoordOpMethod* m = method.db->coordOpMethodDAO().getByCode(method.code);
    if (m == nullptr) {
        lastError_ = "unable to find method with code " + std::to_string(method.code);
        return false;
    }
    for (const CoordOpParm* parameter : m->parameters) {
        if (parameter == nullptr)
            continue;
        // The index operator adds an empty entry for a parameter the map lacks. A missing
        // parameter and a blank one therefore end in the same "no value" message, and this is why
        // the map cannot be const.
        const ParmOptions& entry = parameters[parameter->code];
        const std::string label = std::to_string(parameter->code) + ": " + parameterName(parameter->code);
        if (entry.value.empty()) {
            lastError_ = "no value for method parm " + label;
            return false;
        }
        // A number stored as 0 because its text was none would pass as a
        // real value.
        if (!parameter->isFileParameter() && !isNumberText(entry)) {
            lastError_ = "invalid value for method parm " + label;
            return false;
        }
        // A value no CRS can have (a latitude of 95 degrees, a scale factor
        // of 0) is refused with the parameter's range.
        UOM* unit = entry.uomCode != 0 ? method.db->uomDAO().getByCode(entry.uomCode) : nullptr;
        if (!parameter->isFileParameter() && unit != nullptr) {
            // A temporary value that exists just to be tested; nothing is stored. An empty problem
            // text means the value is accepted.
            CoordOpParmVal value;
            value.parameterCode = parameter->code;
            value.uom = unit;
            value.value = unit->parse(entry.value);
            const std::string problem = parameterValueDomainProblem(value, parameter->name);
            if (!problem.empty()) {
                lastError_ = "invalid value for method parm " + std::to_string(parameter->code) + ": " + problem;
                return false;
            }
        }
    }
    return true;
}

// The checks of a kind are joined with &&, so the first to fail ends the chain and its message is
// the one left in lastError_. The order matters: databases first, then codes, then the coordinate
// system, which is read through a pointer the first step has tested.
bool CRSManager::validateCRS(CRSOptions& options)
{
    const auto code = [this](const EntitySource& s, EntityType table, const std::string& word) {
        return checkComponentCode(s.code, s.db, table, word);
    };
    const auto cartesian = static_cast<int>(CoordSysType::Cartesian);
    switch (static_cast<CRSKind>(options.kind)) {
    case CRSKind::Compound:
        return checkComponentDatabase(options.horizontalCRS) && checkComponentDatabase(options.verticalCRS) &&
               code(options.horizontalCRS, EntityType::CRS, "horizontal CRS") &&
               code(options.verticalCRS, EntityType::CRS, "vertical CRS");
    case CRSKind::Engineering:
        return checkComponentDatabase(options.engineeringDatum) && checkComponentDatabase(options.coordSys) &&
               code(options.engineeringDatum, EntityType::Datum, "engineering datum") &&
               code(options.coordSys, EntityType::CoordSys, "affine coordinate system") &&
               checkCoordSys(options.coordSys, static_cast<int>(CoordSysType::Affine), 2);
    case CRSKind::Geographic2D:
    case CRSKind::Geographic3D: {
        // Picks both the wording of the message and the number of axes, 3 or 2; the type has to be
        // ellipsoidal either way.
        const bool is3D = options.kind == static_cast<int>(CRSKind::Geographic3D);
        return checkComponentDatabase(options.geodeticDatum) && checkComponentDatabase(options.coordSys) &&
               code(options.geodeticDatum, EntityType::Datum, "geographic datum") &&
               code(options.coordSys, EntityType::CoordSys,
                    is3D ? "ellipsoidal 3D coordinate system" : "ellipsoidal 2D coordinate system") &&
               checkCoordSys(options.coordSys, static_cast<int>(CoordSysType::Ellipsoidal), is3D ? 3 : 2);
    }
    case CRSKind::Projected:
        if (options.newProjection) {
            ProjectionOptions& projection = options.projectionOptions;
            // A new projection has no code to look up yet, so its method and parameter values are
            // checked instead. The extent is optional: with code 0 it needs no database. The
            // parameters come last, once the method is known to exist.
            return checkComponentDatabase(options.baseCRS) && checkComponentDatabase(options.coordSys) &&
                   checkComponentDatabase(projection.method) &&
                   (projection.extent.code == 0 || checkComponentDatabase(projection.extent)) &&
                   code(options.baseCRS, EntityType::CRS, "base geographic CRS") &&
                   code(projection.method, EntityType::CoordOpMethod, "projection method") &&
                   code(options.coordSys, EntityType::CoordSys, "cartesian 2D coordinate system") &&
                   checkCoordSys(options.coordSys, cartesian, 2) &&
                   checkMethodParameters(projection.method, projection.parameters);
        }
        // An existing projection is checked as an operation by its code; its method and values are
        // not examined again.
        return checkComponentDatabase(options.baseCRS) && checkComponentDatabase(options.projection) &&
               checkComponentDatabase(options.coordSys) &&
               code(options.baseCRS, EntityType::CRS, "base geographic CRS") &&
               code(options.projection, EntityType::CoordOp, "projection") &&
               code(options.coordSys, EntityType::CoordSys, "cartesian 2D coordinate system") &&
               checkCoordSys(options.coordSys, cartesian, 2);
    case CRSKind::Vertical:
        return checkComponentDatabase(options.verticalDatum) && checkComponentDatabase(options.coordSys) &&
               code(options.verticalDatum, EntityType::Datum, "vertical datum") &&
               code(options.coordSys, EntityType::CoordSys, "vertical coordinate system") &&
               checkCoordSys(options.coordSys, static_cast<int>(CoordSysType::Vertical), 1);
    default:
        // Geocentric, image, derived and unknown kinds have no check that
        // could pass; the refusal leaves the last error as it was.
        return false;
    }
}

// Source and target CRS are needed for any kind of operation and are checked first. After that a
// concatenated operation depends on its steps, other kinds on a method and its values.
bool CRSManager::validateCoordOp(TransformationOptions& options)
{
    if (!checkComponentDatabase(options.sourceCRS) ||
        !checkComponentCode(options.sourceCRS.code, options.sourceCRS.db, EntityType::CRS, "source CRS"))
        return false;
    if (!checkComponentDatabase(options.targetCRS) ||
        !checkComponentCode(options.targetCRS.code, options.targetCRS.db, EntityType::CRS, "target CRS"))
        return false;
    if (options.kind == static_cast<int>(CoordOpType::ConcatenatedOperation)) {
        for (const EntitySource& step : options.steps) {
            if (!checkComponentDatabase(step) ||
                !checkComponentCode(step.code, step.db, EntityType::CoordOp, "concat step"))
                return false;
        }
        // Returns before the method check, since a concatenated operation is described by its
        // steps and not by a method.
        return true;
    }
    return checkComponentDatabase(options.method) &&
           checkComponentCode(options.method.code, options.method.db, EntityType::CoordOpMethod, "method") &&
           checkMethodParameters(options.method, options.parameters);
}

}  // namespace Domain::EPSG
