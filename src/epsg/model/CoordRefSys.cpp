/*
 * Describes, checks and summarises a coordinate reference system by following its resolved
 * references. The kind number steers nearly everything: it decides which references must be
 * present, where the datum is found and whether a grid unit applies. Compound systems hand over to
 * their horizontal part for the axis order, and projected ones to their base CRS for the datum.
 * References may be null, so each lookup has a fallback: metre for the grid unit, defaults in the
 * summary, false for a geodesic.
 */
#include "epsg/model/CoordRefSys.h"

#include "epsg/model/Area.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/GeodeticComputations.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

namespace {

// The kind is held as a plain int, so the enumerator is converted to int for the comparison. A
// number outside the enumeration then simply matches no kind.
bool kindIs(int kind, CRSKind expected) {
    return kind == static_cast<int>(expected);
}

}  // namespace

CoordRefSys::CoordRefSys() : Entity(EntityType::CRS) {}

void CoordRefSys::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Coordinate Reference System";
    lines.push_back(describeLine(depth, label, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, label, "name,", name));
    lines.push_back(describeLine(depth, label, "type,", crsKindName(crsKind)));
    // Entity pointers let one loop describe unrelated classes. The array order is the output
    // order, and unresolved references are skipped.
    const Entity* const inner[] = {area, extent, coordSys, datum};
    for (const Entity* entity : inner) {
        if (entity != nullptr) {
            entity->describe(lines, depth + 1);
        }
    }
    // Just the name of the base CRS is written. Its own datum and coordinate system do not appear
    // in this description.
    if (baseCRS != nullptr) {
        lines.push_back(describeLine(depth, label, "base geographic CRS,", baseCRS->name));
    }
    const Entity* const outer[] = {projection, horizontalCRS, verticalCRS};
    for (const Entity* entity : outer) {
        if (entity != nullptr) {
            entity->describe(lines, depth + 1);
        }
    }
}

void CoordRefSys::copyFrom(const Entity& other) {
    // Throws std::bad_cast for another entity type. The codes below change while the resolved
    // pointers do not, so the references must be resolved again before they match the new codes.
    const auto& o = dynamic_cast<const CoordRefSys&>(other);
    code = o.code;
    name = o.name;
    areaOfUseCode = o.areaOfUseCode;
    crsKind = o.crsKind;
    coordSysCode = o.coordSysCode;
    datumCode = o.datumCode;
    baseCRSCode = o.baseCRSCode;
    projectionCode = o.projectionCode;
    horizCRSCode = o.horizCRSCode;
    vertCRSCode = o.vertCRSCode;
    scope = o.scope;
    showCRS = o.showCRS;
}

void CoordRefSys::visitReferences(std::vector<IntegrityError>& list, int depth) const {
    visitReference(area, list, depth);
    visitReference(extent, list, depth);
    visitReference(coordSys, list, depth);
    visitReference(datum, list, depth);
    visitReference(baseCRS, list, depth);
    visitReference(projection, list, depth);
    visitReference(horizontalCRS, list, depth);
    visitReference(verticalCRS, list, depth);
}

void CoordRefSys::validate() {
    // A compound CRS has its coordinate systems in its two parts, and a projected CRS takes its
    // datum from the base CRS, hence the exemptions. With nothing resolved, a projected CRS
    // collects three errors (coordinate system, base CRS, projection), a compound one two
    // (horizontal, vertical) and a vertical one two (coordinate system, datum).
    if (!isCompound() && coordSys == nullptr) {
        addIntegrityError("coordinate system is missing");
    }
    if (!isProjected() && !isCompound() && datum == nullptr) {
        addIntegrityError("datum is missing");
    }
    if (isProjected()) {
        if (baseCRS == nullptr) {
            addIntegrityError("base geographic CRS is missing");
        }
        if (projection == nullptr) {
            addIntegrityError("projection is missing");
        }
    }
    if (isCompound()) {
        if (horizontalCRS == nullptr) {
            addIntegrityError("horizontal CRS is missing");
        }
        if (verticalCRS == nullptr) {
            addIntegrityError("vertical CRS is missing");
        }
    }
}

bool CoordRefSys::isCompound() const {
    return kindIs(crsKind, CRSKind::Compound);
}

bool CoordRefSys::isEngineering() const {
    return kindIs(crsKind, CRSKind::Engineering);
}

bool CoordRefSys::isGeocentric() const {
    return kindIs(crsKind, CRSKind::Geocentric);
}

bool CoordRefSys::isGeographic() const {
    return kindIs(crsKind, CRSKind::Geographic2D) || kindIs(crsKind, CRSKind::Geographic3D);
}

bool CoordRefSys::isGeographic3D() const {
    return kindIs(crsKind, CRSKind::Geographic3D);
}

bool CoordRefSys::isProjected() const {
    return kindIs(crsKind, CRSKind::Projected);
}

bool CoordRefSys::isVertical() const {
    return kindIs(crsKind, CRSKind::Vertical);
}

bool CoordRefSys::isDerived() const {
    return kindIs(crsKind, CRSKind::Derived);
}

bool CoordRefSys::matchesFilter(int filterCode) const {
    // Filter 3 is the one that tells 2D from 3D. A geographic 3D CRS passes filters 0, 1, 4 and 5
    // but not 3, while a compound or derived CRS passes filter 0 alone.
    const bool geographic2D = kindIs(crsKind, CRSKind::Geographic2D);
    switch (filterCode) {
        case 0:
            return true;
        case 1:
            return isGeographic();
        case 2:
            return isProjected();
        case 3:
            return isProjected() || geographic2D;
        case 4:
            return isProjected() || isGeographic();
        case 5:
            return isProjected() || isGeographic() || isGeocentric();
        case 6:
            return isVertical();
        case 7:
            return isEngineering();
        default:
            return false;
    }
}

bool CoordRefSys::isWGS84() const {
    // The namespace must be spelled out: inside the class the plain name finds this member, which
    // takes no arguments.
    return Domain::EPSG::isWGS84(code, name);
}

CoordRefSys* CoordRefSys::baseGeographicCRS() const {
    return isProjected() ? baseCRS : nullptr;
}

Datum* CoordRefSys::effectiveDatum() const {
    // Goes one step up and reads the base CRS's own datum field. If that is null the result is
    // null, without falling back to the datum of this CRS.
    if (isProjected() && baseCRS != nullptr) {
        return baseCRS->datum;
    }
    return datum;
}

const CoordAxis* CoordRefSys::firstAxis() const {
    return coordSys != nullptr ? coordSys->axis1 : nullptr;
}

// The factor, code and name of the grid unit are chosen by the same condition in three methods.
// Keep the conditions alike, or a caller could combine the factor of one unit with the name of
// another. An axis in a unit of 0.3048 m gives 0.3048; a geographic CRS gives 1.0 whatever its
// axis unit.
double CoordRefSys::gridUnitFactor() const {
    const CoordAxis* axis = firstAxis();
    if (isProjected() && axis != nullptr && axis->uom != nullptr) {
        return axis->uom->toBase(1.0);
    }
    return 1.0;
}

int CoordRefSys::gridUnitCode() const {
    const CoordAxis* axis = firstAxis();
    if (isProjected() && axis != nullptr && axis->uom != nullptr) {
        return axis->uom->getCode();
    }
    return UnitCode::METRE;
}

std::string CoordRefSys::gridUnitName() const {
    const CoordAxis* axis = firstAxis();
    if (isProjected() && axis != nullptr && axis->uom != nullptr) {
        return axis->uom->getName();
    }
    return "metre";
}

std::string CoordRefSys::scopeText() const {
    return scopeEntity != nullptr ? scopeEntity->getName() : scope;
}

// Fills the summary as far as the references reach: a null link leaves the defaults for what hangs
// below it, and the other branches are still filled.
Domain::ProjectionSummary CoordRefSys::projectionSummary() const {
    Domain::ProjectionSummary summary;
    if (!isProjected()) {
        return summary;
    }
    summary.crs = {code, name};
    if (baseCRS != nullptr) {
        summary.baseCrs = {baseCRS->code, baseCRS->name};
        if (const Datum* baseDatum = baseCRS->effectiveDatum()) {
            summary.datum = {baseDatum->code, baseDatum->name};
            if (Ellipsoid* ellipsoid = baseDatum->ellipsoid) {
                // Has to run before the axis and flattening are read, so that the summary takes
                // the values as they stand afterwards. The ellipsoid pointer is not const for this
                // call, which acts on the shared entity even though this method is const.
                ellipsoid->computeConstants();
                summary.spheroid.ellipsoid = {ellipsoid->getCode(), ellipsoid->getName()};
                summary.spheroid.semiMajorAxis = ellipsoid->semiMajorAxis;
                summary.spheroid.inverseFlattening = ellipsoid->inverseFlattening;
                if (ellipsoid->uom != nullptr)
                    summary.spheroid.metresPerUnit = ellipsoid->uom->toBase(1.0);
            }
            if (const PrimeMeridian* pm = baseDatum->primeMeridian) {
                summary.primeMeridian.primeMeridian = {pm->getCode(), pm->getName()};
                // Degrees through the meridian's own unit; without its unit
                // the longitude cannot be converted and stays 0.
                if (pm->uom != nullptr) {
                    summary.primeMeridian.longitude =
                        pm->uom->toBase(pm->greenwichLongitude) * RAD_TO_DEG;
                }
            }
        }
    }
    if (projection != nullptr) {
        summary.projection = {projection->code, projection->name};
        if (const CoordOpMethod* method = projection->method) {
            summary.method = {method->code, method->name};
            // The method's parameter list leads, not the operation's values, so the summary keeps
            // the method's order. Five parameters with four values still give five entries, the
            // unmatched one with its code and name but no value; a null parameter gives a blank
            // entry, which keeps the positions aligned.
            for (const CoordOpParm* parm : method->parameters) {
                Domain::ParmSummary item;
                if (parm != nullptr) {
                    item.parameter = {parm->code, parm->name};
                    for (const CoordOpParmVal* value : projection->parameterValues) {
                        if (value != nullptr && value->parameterCode == parm->code) {
                            item.value = value->valueText();
                            item.unitCode = value->uomCode;
                            if (value->uom != nullptr)
                                item.unitName = value->uom->name;
                            // The first value with the parameter's code is used; later ones with
                            // the same code are ignored.
                            break;
                        }
                    }
                }
                summary.parameters.push_back(item);
            }
        }
    }
    // Set outside the branches above, so it is filled even when the base CRS or the projection is
    // unresolved.
    summary.gridUnitFactor = gridUnitFactor();
    return summary;
}

void CoordRefSys::setPrecision(int decimalCount, double resolutionStep) {
    // Both are stored as given. The caller keeps them in step, such as 3 decimals with a
    // resolution of 0.001.
    decimals = decimalCount;
    resolution = resolutionStep;
}

bool CoordRefSys::hasNorthingOrLongitudeFirst() const {
    const CoordRefSys* crs = this;
    // A compound CRS without a resolved horizontal part stays selected itself, and as it is
    // neither projected nor geographic the answer is then false.
    if (isCompound() && horizontalCRS != nullptr) {
        crs = horizontalCRS;
    }
    const CoordAxis* axis = crs->firstAxis();
    if (axis == nullptr) {
        return false;
    }
    // The question depends on the kind of the chosen CRS. A projected system ordered northing,
    // easting gives true, as does a geographic one ordered longitude, latitude; easting first or
    // latitude first gives false.
    if (crs->isProjected()) {
        return axis->isNorthAxis();
    }
    if (crs->isGeographic()) {
        return axis->isLongitudeAxis();
    }
    return false;
}

bool CoordRefSys::geodesicDirect(double lat1, double lon1, double s, double azi1, double& lat2,
                                 double& lon2, double& azi2) const {
    Ellipsoid* ellipsoid = geodesicEllipsoid();
    // Returning before the call is what leaves the output arguments untouched when there is no
    // ellipsoid to work on.
    if (ellipsoid == nullptr) {
        return false;
    }
    return Domain::EPSG::geodesicDirect(ellipsoid, lat1, lon1, s, azi1, lat2, lon2, azi2);
}

bool CoordRefSys::geodesicInverse(double lat1, double lon1, double lat2, double lon2, double& s,
                                  double& azi1, double& azi2) const {
    Ellipsoid* ellipsoid = geodesicEllipsoid();
    if (ellipsoid == nullptr) {
        return false;
    }
    return Domain::EPSG::geodesicInverse(ellipsoid, lat1, lon1, lat2, lon2, s, azi1, azi2);
}

Ellipsoid* CoordRefSys::geodesicEllipsoid() const {
    // A projected CRS gets null even when its base CRS has an ellipsoid, because the geodesic
    // methods take latitudes and longitudes. To compute on that ellipsoid, call them on the result
    // of baseGeographicCRS().
    if (!isGeographic() || datum == nullptr) {
        return nullptr;
    }
    return datum->ellipsoid;
}

}  // namespace Domain::EPSG
