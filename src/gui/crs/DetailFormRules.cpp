/*
 * Holds the decisions of the detail forms as functions without widgets. One group maps a CRS kind
 * to its panels, its coordinate-system filter and the references it keeps; another turns parameter
 * texts into values and back, validates them and compares them with the stored ones. Only
 * storeUsageAndScope writes to the database, and it relies on the caller's transaction to undo a
 * partial write.
 */
#include "gui/crs/DetailFormRules.h"

#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "epsg/model/Usage.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"

#include <cmath>
#include <memory>
#include <vector>

namespace Gui {

using Domain::EPSG::CRSKind;

// The three branches must stay the same as in savedCRSReferences, or a form would show a reference
// that is not saved. A vertical CRS, for example, takes the last branch: coordinate system and
// datum.
CRSKindPanels crsKindPanels(CRSKind kind)
{
    CRSKindPanels panels;
    if (kind == CRSKind::Projected) {
        panels.coordSys = true;
        panels.projection = true;
    } else if (kind == CRSKind::Compound) {
        panels.compound = true;
    } else {
        panels.coordSys = true;
        panels.datum = true;
    }
    return panels;
}

int coordSysFilterForCRSKind(CRSKind kind)
{
    using Domain::EPSG::SimpleFilter;
    switch (kind) {
    case CRSKind::Geographic2D: return SimpleFilter::ELLIPSOIDAL_2D_CS;
    case CRSKind::Geographic3D: return SimpleFilter::ELLIPSOIDAL_3D_CS;
    case CRSKind::Projected: return SimpleFilter::CARTESIAN_2D_CS;
    case CRSKind::Vertical: return SimpleFilter::VERTICAL_1D_CS;
    default: return 0;
    }
}

// Starting from zeros drops selections left over from another kind: with datum 7 and base CRS 5
// selected, a projected CRS saves base CRS 5 and datum 0.
CRSReferences savedCRSReferences(CRSKind kind, const CRSReferences& selected)
{
    CRSReferences saved;
    if (kind == CRSKind::Projected) {
        saved.coordSys = selected.coordSys;
        saved.baseCRS = selected.baseCRS;
        saved.projection = selected.projection;
    } else if (kind == CRSKind::Compound) {
        saved.horizontalCRS = selected.horizontalCRS;
        saved.verticalCRS = selected.verticalCRS;
    } else {
        saved.coordSys = selected.coordSys;
        saved.datum = selected.datum;
    }
    return saved;
}

std::string parameterValueText(const Domain::EPSG::CoordOpParm& parameter,
                               const Domain::EPSG::CoordOpParmVal& value)
{
    // Tested first, because a file parameter's content is its reference and not the number.
    if (parameter.isFileParameter())
        return value.fileRef;
    if (value.uom != nullptr)
        return value.uom->format(value.value, parameter.angleAxis());
    return Utils::floatToStr(value.value);
}

// A result of 0 can mean a real zero or an unreadable text; isValidParameterText tells them apart.
double parameterValueFromText(const std::string& text, const Domain::EPSG::UOM* unit)
{
    if (unit != nullptr)
        return unit->parse(text);
    return Utils::strToFloatDef(Utils::trim(text), 0.0);
}

bool isValidParameterText(const std::string& text, const Domain::EPSG::UOM* unit)
{
    const std::string trimmed = Utils::trim(text);
    if (trimmed.empty())
        return false;
    // A degree text may hold separators or a hemisphere letter, which a plain decimal parse would
    // refuse, so one digit is enough: "12 30 N" passes and "N" does not.
    if (unit != nullptr && Domain::EPSG::UnitCode::isDegreeRepresentation(unit->code))
        return trimmed.find_first_of("0123456789") != std::string::npos;
    double value = 0.0;
    return Utils::strToFloatNull(trimmed, value);
}

double parameterTolerance(int unitCode)
{
    namespace U = Domain::EPSG::UnitCode;
    return unitCode == U::DEGREE || unitCode == U::DEGREE_SUPPLIER_DEFINED ? 1e-8 : 1e-9;
}

bool parameterRowMatches(const Domain::EPSG::CoordOpParm& parameter, const Domain::EPSG::CoordOpParmVal& stored,
                         const std::string& text, const Domain::EPSG::UOM* unit)
{
    if (parameter.isFileParameter())
        return text == stored.fileRef;
    // No unit counts as code 0, so it matches a stored value whose unit code is 0 as well.
    const int unitCode = unit != nullptr ? unit->code : 0;
    if (stored.uomCode != unitCode)
        return false;
    const double value = parameterValueFromText(text, unit);
    // The limit is exclusive. Stored 12.5 against the text 12.500000005 differs by 5e-9: a match
    // in degrees (1e-8), a change in a unit with the 1e-9 limit.
    return std::fabs(value - stored.value) < parameterTolerance(unitCode) || text == stored.fileRef;
}

std::optional<std::string> changeParameterUnit(const Domain::EPSG::CoordOpParm* parameter, const std::string& text,
                                               const Domain::EPSG::UOM& oldUnit, const Domain::EPSG::UOM& newUnit)
{
    if (parameter == nullptr)
        return text;
    if (parameter->isEvaluationPointParameter() && (oldUnit.isDMSH() || newUnit.isDMSH()))
        return std::nullopt;
    const Utils::AngleAxis axis = parameter->angleAxis();
    // The factors matter only for values without an angle axis; angles go straight to the
    // reformatting.
    if (axis == Utils::AngleAxis::None && (oldUnit.factorB == 0.0 || oldUnit.factorC == 0.0 || newUnit.factorB == 0.0 ||
                      newUnit.factorC == 0.0))
        return std::nullopt;
    return Domain::EPSG::UOM::reformat(text, oldUnit, newUnit, axis);
}

namespace {

// Another usage than the given one names the scope.
bool scopeSharedByOthers(Domain::EPSG::EPSG_DB& db, int scopeCode, int usageCode)
{
    std::vector<Domain::EPSG::EntitySummary> rows;
    db.usageDAO().summaries(rows, Domain::EPSG::FilterFieldByCode("scope_code", scopeCode));
    for (const auto& row : rows) {
        // The usage being saved does not count: for usage 5, rows 5 and 8 mean shared, row 5 alone
        // does not.
        if (row.code != usageCode)
            return true;
    }
    return false;
}

}  // namespace

// The scope is written before the usage, so that the usage never names a scope code that is not
// stored yet. If the usage store then fails, the scope change is already made and the caller must
// roll back.
bool storeUsageAndScope(Domain::EPSG::EPSG_DB& db, Domain::EPSG::StoredEntity<Domain::EPSG::Usage> usage,
                        int extentCode, const std::optional<std::string>& scopeText)
{
    using Domain::EPSG::Scope;
    using Domain::EPSG::Usage;
    if (!usage)
        return false;
    // Work on copies: the cached objects change only through the stores.
    Usage written;
    written.assign(*usage.entity);
    written.extentCode = extentCode;

    Domain::EPSG::Scope_EPSG_DAO& scopes = db.scopeDAO();
    // Null when the usage has no scope or its code finds no record; a given text then leads to a
    // new scope.
    Scope* scope = written.scopeCode != 0 ? scopes.getByCode(written.scopeCode) : nullptr;
    if (scopeText && (scope == nullptr || scope->scope != *scopeText)) {
        // Rewriting a shared record would change the scope text of the other usages too, so a
        // shared one is left alone and a new one is made.
        if (scope != nullptr && !scopeSharedByOthers(db, scope->code, written.code)) {
            Scope edited;
            edited.assign(*scope);
            edited.scope = *scopeText;
            if (!scopes.store(&edited))
                return false;
        } else {
            const int code = scopes.nextUserCode();
            if (code == 0)
                return false;
            auto fresh = std::make_unique<Scope>();
            fresh->code = code;
            fresh->scope = *scopeText;
            if (!scopes.store(std::move(fresh)))
                return false;
            written.scopeCode = code;
        }
    }
    // A usage that owns its object is stored as a heap copy whose ownership passes to the DAO;
    // otherwise the local copy is passed by pointer.
    if (usage.owned)
        return static_cast<bool>(db.usageDAO().store(std::make_unique<Usage>(written)));
    return db.usageDAO().store(&written);
}

}  // namespace Gui
