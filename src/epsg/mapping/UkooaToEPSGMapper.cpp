/*
 * Turns a survey header's datum definitions and projection into EPSG entities and stores them in
 * one transaction, so an import is kept whole or rolled back. mapDefinition wraps a single datum
 * into a list and hands it to mapHeader, which checks the numbers, identifies known CRSs and runs
 * the map steps in dependency order. The steps pass results on through members: codes for units,
 * coordinate system and projection, and lists indexed like the definitions. Index 0 is a
 * placeholder, so real definitions start at 1. Steps that cannot store something throw, and
 * mapHeader turns that into an error and a false result.
 */
#include "epsg/mapping/UkooaToEPSGMapper.h"

#include "db/SQLiteTransaction.h"
#include "epsg/builtin/EPSG_DB_Populator.h"
#include "epsg/db/CoordAxis_EPSG_DAO.h"
#include "epsg/db/CoordOp_EPSG_DAO.h"
#include "epsg/db/CoordRefSys_EPSG_DAO.h"
#include "epsg/db/CoordSys_EPSG_DAO.h"
#include "epsg/db/Datum_EPSG_DAO.h"
#include "epsg/db/DatumEnsembleMember_EPSG_DAO.h"
#include "epsg/db/Ellipsoid_EPSG_DAO.h"
#include "epsg/db/EPSG_DB.h"
#include "epsg/db/EPSG_DBUtils.h"
#include "epsg/db/PrimeMeridian_EPSG_DAO.h"
#include "epsg/db/UOM_EPSG_DAO.h"
#include "epsg/identify/CRSIdentifier.h"
#include "epsg/model/BuiltInPolynomialCoefficients.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/EPSG_EntityFactory.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/UOM.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"

#include <cmath>
#include <stdexcept>

namespace Domain {

using namespace EPSG;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kArcSecondsPerRadian = 206264.8067191503;

// The comparison alone already turns NaN away, but infinity would pass it, hence the isfinite
// test.
bool positive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// The exception ends the running step and reaches the catch block of mapHeader, which rolls back
// everything stored so far.
[[noreturn]] void storeFailed(const std::string& what)
{
    throw std::runtime_error("Unable to store " + what + " in the EPSG database");
}

// The list owns the value; storeOperation later lends plain pointers from it to the operation.
void addValue(std::vector<std::unique_ptr<CoordOpParmVal>>& values, int parameter, double value, int uom)
{
    auto v = std::make_unique<CoordOpParmVal>();
    v->parameterCode = parameter;
    v->value = value;
    v->uomCode = uom;
    values.push_back(std::move(v));
}

// A file parameter carries its name in fileRef only; value and unit keep their defaults.
void addFile(std::vector<std::unique_ptr<CoordOpParmVal>>& values, int parameter, const std::string& file)
{
    auto v = std::make_unique<CoordOpParmVal>();
    v->parameterCode = parameter;
    v->fileRef = file;
    values.push_back(std::move(v));
}

// The methods whose conversion carries a scale factor.
bool usesScaleFactor(int methodCode)
{
    // Keep this list in step with addProjectionParameters: these are the methods for which it
    // writes p.scaleFactor. A method missing here would have its scale stored without the check in
    // refuses.
    return methodCode == 9807 || methodCode == 9801 || methodCode == 9804 || methodCode == 9812 ||
           methodCode == 9815 || methodCode == 9810;
}

}  // namespace

UkooaToEPSGMapper::UkooaToEPSGMapper(EPSG_DB* db) : db_(db)
{
    // Without a usable database factory_ stays null. mapHeader tests it before it touches db_, so
    // a null db leads to an error there and not to a crash.
    if (db_ && !db_->hasError())
        factory_ = std::make_unique<EPSG_EntityFactory>(*db_);
}

UkooaToEPSGMapper::~UkooaToEPSGMapper() = default;

// Call this before mapping. An empty name selects the default built from the definition, and the
// geographic and ellipsoid names apply to definition 1 only.
void UkooaToEPSGMapper::setNames(const std::string& geographicCRS, const std::string& projectedCRS,
                                 const std::string& transformation, const std::string& ellipsoid)
{
    geographicCRSName_ = geographicCRS;
    projectedCRSName_ = projectedCRS;
    transformationName_ = transformation;
    ellipsoidName_ = ellipsoid;
}

// Returns 0 when no conversion can be made for the projection; mapProjection then warns and the
// import carries on.
int UkooaToEPSGMapper::projectionMethodCode(const UkooaProjection& p)
{
    switch (p.kind) {
    case 1:
    case 2:
    case 3:
        return 9807;
    case 5:
        return 9801;
    case 6:
        return 9802;
    case 7:
        return p.variant == 1 ? 9805 : 9804;
    case 9:
        if (p.variant != 1)
            return 0;
        // Both other fields decide here: variant must be 1, then centreOption 1 gives 9812 and 0
        // gives 9815. They differ in which parameter codes hold the false easting and northing.
        return p.centreOption == 1 ? 9812 : (p.centreOption == 0 ? 9815 : 0);
    case 10:
        return p.variant == 0 ? 9810 : (p.variant == 1 ? 9829 : 0);
    case 11:
        return 9811;
    case 13:
        return 9818;
    default:  // 4 and 8 have no parameter lines, 12 is "Other"
        return 0;
    }
}

// Kinds that share a method are told apart elsewhere: 2 and 3 by their coefficients in
// addShiftParameters, 4 and 5 by their direction in mapDatumShifts. 0 means an unknown kind.
int UkooaToEPSGMapper::shiftMethodCode(int shiftKind)
{
    switch (shiftKind) {
    case 0:
        return 9606;
    case 1:
        return 9607;
    case 2:
    case 3:
        return 9651;
    case 4:
    case 5:
        return 9613;
    default:
        return 0;
    }
}

bool UkooaToEPSGMapper::mapDefinition(const datum_struct& datum, const UkooaProjection& projection,
                                      bool addWGS84_3D)
{
    // One name of the two is enough to go on; only when both are blank is there nothing to import.
    if (ukooaText(datum.name).empty() && ukooaFieldText(projection.name).empty()) {
        addError("Nothing to import: neither the datum nor the projection has a name");
        return false;
    }
    // The empty first entry keeps the numbering of a full header: the datum becomes definition 1,
    // and a referenceIndex of 0 stands for WGS 84.
    std::vector<datum_struct> definitions{datum_struct{}, datum};
    return mapHeader(definitions, projection, addWGS84_3D);
}

// Adds an error for each bad number instead of stopping at the first, so the user sees them
// together. It runs before the transaction begins, so a refusal leaves the database untouched.
bool UkooaToEPSGMapper::refuses(const std::vector<datum_struct>& definitions, const UkooaProjection& projection)
{
    // Errors may already be present from earlier work, so the result depends on whether the count
    // grew, not on whether the list is empty.
    const std::size_t errorsBefore = errors().size();
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        if (!d.isHorizontalKind())
            continue;
        const std::string name = "\"" + ukooaText(d.name) + "\"";
        if (!positive(d.semiMajorAxis))
            addError("The ellipsoid of " + name + " has no positive semi-major axis");
        // Zero is allowed and stands for a sphere; mapEllipsoids has a branch for it that avoids
        // the division.
        if (!std::isfinite(d.inverseFlattening) || d.inverseFlattening < 0.0)
            addError("The ellipsoid of " + name + " has a negative inverse flattening");
        if (!positive(d.unitFactor))
            addError("The ellipsoid unit of " + name + " has no positive factor");
    }
    if (!positive(projection.linearUnitFactor))
        addError("The grid unit of the projection has no positive factor to metres");
    // A projection without a method, or with one that takes no scale factor, may leave the factor
    // at 0.
    if (usesScaleFactor(projectionMethodCode(projection)) && !positive(projection.scaleFactor))
        addError("The projection has no positive scale factor");
    return errors().size() != errorsBefore;
}

// The list is not const because mapCRSs renames WGS 84 definitions in it. On false the reason is
// in the error list.
bool UkooaToEPSGMapper::mapHeader(std::vector<datum_struct>& definitions, const UkooaProjection& projection,
                                  bool addWGS84_3D)
{
    if (!factory_ || db_->isReferenceOrReadOnly()) {
        addError("The EPSG database cannot be written");
        return false;
    }
    // The later steps count from 1 and size their lists by this one, so the placeholder must be
    // there even when no definition was given.
    if (definitions.empty())
        definitions.emplace_back();
    if (refuses(definitions, projection))
        return false;

    DB::SQLiteTransaction transaction(db_->connection());
    try {
        // Filling in the built-in rows uses the same connection inside the transaction, so a
        // failed import takes them back as well.
        EPSG_DB_Populator(db_->connection()).populate();
        // The order matters: the summaries steer ellipsoids, datums and CRSs; the grid unit is
        // needed by the coordinate system and the projection; ellipsoids come before the datums
        // that refer to them; and the shifts need the CRS codes.
        identify(definitions);
        mapLinearUnit(projection);
        ensureGreenwich(db_->primeMeridianDAO());
        primeMeridianCode = 8901;
        mapEllipsoids(definitions);
        mapDatums(definitions);
        mapCoordinateSystem();
        mapProjection(projection);
        mapCRSs(definitions, projection, addWGS84_3D);
        mapDatumShifts(definitions);
        // These lists point at entities obtained from the DAOs for this run only, so they are
        // emptied before observers are told.
        ellipsoids_.clear();
        datums_.clear();
        // Observers are notified before the commit, so an exception thrown by one of them still
        // rolls the import back.
        db_->notifyObserversNow();
        transaction.commit();
    } catch (const std::exception& e) {
        transaction.rollback();
        ellipsoids_.clear();
        datums_.clear();
        // Observers are told again once the rollback is done, when the stored rows are back to
        // their state before the import.
        db_->notifyObserversNow();
        addError(std::string("The geodetic definition was not imported: ") + e.what());
        return false;
    }
    return true;
}

void UkooaToEPSGMapper::identify(const std::vector<datum_struct>& definitions)
{
    const CRSIdentifier identifier;
    summaries_.assign(definitions.size(), CRS_Summary{});
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        // NAD83 definitions are matched loosely because their inverse flattening is often written
        // short: 298.25722 differs from 298.257222101 by about 2.1e-6, which fails the strict 1e-6
        // but passes 1e-5. No match leaves crsCode 0, which the later steps read as not
        // identified.
        summaries_[i] = identifier.identify(ukooaText(d.name), d.semiMajorAxis, d.inverseFlattening, d.isNAD83());
    }
}

void UkooaToEPSGMapper::mapLinearUnit(const UkooaProjection& projection)
{
    // The comparison is exact, so only a factor of precisely 1 uses the metre, 9001. A factor of
    // 0.3048 gets a new length unit defined as 0.3048 / 1.0 of a metre.
    if (projection.linearUnitFactor == 1.0) {
        linearUnitCode = 9001;
        isMetric = true;
        return;
    }
    StoredEntity<UOM> unit = factory_->createUOM(0, "Non-metric", static_cast<int>(UOMType::Length), 9001,
                                                 projection.linearUnitFactor, 1.0, EntityMetaData());
    if (!unit)
        storeFailed("the grid unit");
    linearUnitCode = unit->getCode();
    isMetric = false;
}

void UkooaToEPSGMapper::mapEllipsoids(const std::vector<datum_struct>& definitions)
{
    ellipsoids_.assign(definitions.size(), nullptr);
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        if (!d.isHorizontalKind())
            continue;
        const CRS_Summary& s = summaries_[i];
        const bool identified = s.crsCode > 0;
        // An ellipsoid the database already holds is reused unchanged, so the values in the
        // definition are dropped in that case.
        if (identified && db_->ellipsoidDAO().exists(s.ellipsoidCode)) {
            ellipsoids_[i] = db_->ellipsoidDAO().getByCode(s.ellipsoidCode);
            continue;
        }
        auto e = std::make_unique<Ellipsoid>();
        // The name from setNames goes to the first definition only, and an identified ellipsoid
        // replaces it with its EPSG name just below.
        e->name = i == 1 && !ellipsoidName_.empty() ? Utils::trim(ellipsoidName_) : ukooaText(d.ellipsoidName);
        if (identified) {
            e->code = s.ellipsoidCode;
            e->name = std::string(s.ellipsoidName);
            e->semiMajorAxis = s.semiMajorAxis;
            e->inverseFlattening = s.inverseFlattening;
        } else {
            e->semiMajorAxis = d.semiMajorAxis;
            e->inverseFlattening = d.inverseFlattening;
        }
        // b = a * (1 - 1 / f). For a = 6378137 and f = 298.257223563 this gives 6356752.3142. An
        // inverse flattening of 0 would divide by zero, so it stores 0 instead.
        e->semiMinorAxis = e->inverseFlattening == 0.0 ? 0.0 : (1.0 - 1.0 / e->inverseFlattening) * e->semiMajorAxis;
        // Axes taken from the definition are rounded to 3 decimals, here 6356752.314; those
        // derived from an EPSG summary keep full precision.
        if (!identified)
            e->semiMinorAxis = Utils::roundTo(e->semiMinorAxis, 3);
        e->uomCode = 9001;
        if (d.unitFactor != 1.0) {
            // The definition's index in the name tells the units of several non-metric ellipsoids
            // apart.
            StoredEntity<UOM> unit =
                factory_->createUOM(0, "Non-metric datum " + std::to_string(i), static_cast<int>(UOMType::Length),
                                    9001, d.unitFactor, 1.0, EntityMetaData());
            if (!unit)
                storeFailed("the ellipsoid unit");
            e->uomCode = unit->getCode();
        }
        // The name is copied first because storeNew takes over the entity and e is empty
        // afterwards, while the error message still needs it.
        const std::string name = e->name;
        StoredEntity<Ellipsoid> stored = db_->ellipsoidDAO().storeNew(std::move(e));
        if (!stored)
            storeFailed("the ellipsoid \"" + name + "\"");
        ellipsoids_[i] = stored.entity;
    }
}

// Needs ellipsoids_ and primeMeridianCode to be set already, since each new datum refers to both.
// The result lines up with the definitions; entries that are not horizontal stay null.
void UkooaToEPSGMapper::mapDatums(const std::vector<datum_struct>& definitions)
{
    datums_.assign(definitions.size(), nullptr);
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        if (!d.isHorizontalKind())
            continue;
        const CRS_Summary& s = summaries_[i];
        const bool identified = s.crsCode > 0;
        if (identified && db_->datumDAO().exists(s.datumCode)) {
            datums_[i] = db_->datumDAO().getByCode(s.datumCode);
            continue;
        }
        auto datum = std::make_unique<Datum>();
        datum->name = ukooaText(d.name);
        datum->datumType = static_cast<int>(DatumType::Geodetic);
        if (identified) {
            datum->code = s.datumCode;
            datum->name = std::string(s.datumName);
            // The realization epoch is empty throughout the summary table, so in practice the
            // publication date is used; for ensembles that is empty too.
            const std::string_view epoch = !s.realizationEpoch.empty() ? s.realizationEpoch : s.publicationDate;
            datum->setEpochText(std::string(epoch));
        }
        // Code 6326, the WGS 84 datum, is the one stored as an ensemble; a datum without an EPSG
        // code still has its default code here and becomes geodetic.
        datum->datumType = static_cast<int>(datum->code == 6326 ? DatumType::Ensemble : DatumType::Geodetic);
        datum->ellipsoidCode = ellipsoids_[i] ? ellipsoids_[i]->getCode() : 0;
        datum->primeMeridianCode = primeMeridianCode;
        const std::string name = datum->name;
        StoredEntity<Datum> stored = db_->datumDAO().storeNew(std::move(datum));
        if (!stored)
            storeFailed("the datum \"" + name + "\"");
        datums_[i] = stored.entity;
    }
}

// Must follow mapLinearUnit. A metric grid uses the existing system 4400; otherwise a system is
// created whose axes carry the new unit.
void UkooaToEPSGMapper::mapCoordinateSystem()
{
    if (isMetric) {
        coordSysCode = 4400;
        return;
    }
    StoredEntity<CoordSys> cs = factory_->createCoordSys(
        0, "Cartesian 2D CS. Axes: easting, northing (E,N). Orientations: east, north. UoM: non-metric",
        static_cast<int>(CoordSysType::Cartesian), 2, EntityMetaData());
    if (!cs)
        storeFailed("the coordinate system");
    coordSysCode = cs->getCode();
    // The last argument is the axis order, easting first and northing second. If the first axis
    // fails the second is not attempted, and the exception undoes the system as well.
    if (!factory_->createCoordAxis(0, coordSysCode, 9906, "east", "E", linearUnitCode, 1) ||
        !factory_->createCoordAxis(0, coordSysCode, 9907, "north", "N", linearUnitCode, 2))
        storeFailed("the axes of the coordinate system");
}

// Angles arrive in radians and are written in degrees (9102), while false easting and northing
// stay in the grid unit, unconverted. So linearUnitCode has to be set first.
void UkooaToEPSGMapper::addProjectionParameters(const UkooaProjection& p, int method, Values& v) const
{
    const int grid = linearUnitCode;
    auto degrees = [](double radians) { return radians * kDegreesPerRadian; };
    switch (method) {
    case 9807:
    case 9801:
    case 9804:
    case 9810:
        // Method 9801 has a single standard parallel, which serves as its latitude of origin; the
        // other three methods read latitudeOfOrigin.
        addValue(v, 8801, degrees(method == 9801 ? p.standardParallel1 : p.latitudeOfOrigin), 9102);
        addValue(v, 8802, degrees(p.longitudeOfOrigin), 9102);
        addValue(v, 8805, p.scaleFactor, 9201);
        addValue(v, 8806, p.falseEasting, grid);
        addValue(v, 8807, p.falseNorthing, grid);
        break;
    case 9805:  // Mercator by its standard parallel
        // For this variant latitudeOfOrigin holds the standard parallel, hence parameter 8823 and
        // no scale factor.
        addValue(v, 8823, degrees(p.latitudeOfOrigin), 9102);
        addValue(v, 8802, degrees(p.longitudeOfOrigin), 9102);
        addValue(v, 8806, p.falseEasting, grid);
        addValue(v, 8807, p.falseNorthing, grid);
        break;
    case 9802:
        addValue(v, 8821, degrees(p.latitudeOfOrigin), 9102);
        addValue(v, 8822, degrees(p.longitudeOfOrigin), 9102);
        addValue(v, 8823, degrees(p.standardParallel1), 9102);
        addValue(v, 8824, degrees(p.standardParallel2), 9102);
        addValue(v, 8826, p.falseEasting, grid);
        addValue(v, 8827, p.falseNorthing, grid);
        break;
    case 9812:
    case 9815:
        addValue(v, 8811, degrees(p.standardParallel2), 9102);
        addValue(v, 8812, degrees(p.longitudeOfCentre), 9102);
        addValue(v, 8813, degrees(p.azimuth), 9102);
        // The angle is stored with the opposite turning sense: a skew of 306.87 degrees becomes
        // 360 - 306.87 = 53.13.
        addValue(v, 8814, 360.0 - degrees(p.skewAngle), 9102);
        addValue(v, 8815, p.scaleFactor, 9201);
        // 9812 counts the false coordinates from the natural origin, 9815 from the projection
        // centre, so the same two fields go under different parameter codes.
        addValue(v, method == 9812 ? 8806 : 8816, p.falseEasting, grid);
        addValue(v, method == 9812 ? 8807 : 8817, p.falseNorthing, grid);
        break;
    case 9829:
        addValue(v, 8832, degrees(p.latitudeOfOrigin), 9102);
        addValue(v, 8833, degrees(p.longitudeOfOrigin), 9102);
        addValue(v, 8806, p.falseEasting, grid);
        addValue(v, 8807, p.falseNorthing, grid);
        break;
    case 9811:
    case 9818:
        addValue(v, 8801, degrees(p.latitudeOfOrigin), 9102);
        addValue(v, 8802, degrees(p.longitudeOfOrigin), 9102);
        addValue(v, 8806, p.falseEasting, grid);
        addValue(v, 8807, p.falseNorthing, grid);
        break;
    default:
        break;
    }
}

// Conversions pass 0 for source and target because they belong to no CRS pair. The operation only
// borrows the parameter values, so the caller's list must live until the store is done. Throws
// when storing fails; otherwise returns the code.
int UkooaToEPSGMapper::storeOperation(const std::string& name, int type, int source, int target, int methodCode,
                                      Values& values)
{
    auto op = std::make_unique<CoordOp>();
    op->name = name;
    op->coordOpType = type;
    op->sourceCRSCode = source;
    op->targetCRSCode = target;
    op->methodCode = methodCode;
    if (type == static_cast<int>(CoordOpType::Transformation)) {
        op->uomCodeSourceCoordDiff = 9101;
        op->uomCodeTargetCoordDiff = 9101;
    }
    for (const auto& value : values)
        op->parameterValues.push_back(value.get());
    StoredEntity<CoordOp> stored = db_->coordOpDAO().storeNew(std::move(op));
    if (!stored)
        storeFailed("the operation \"" + name + "\"");
    return stored->getCode();
}

void UkooaToEPSGMapper::mapProjection(const UkooaProjection& p)
{
    const int method = projectionMethodCode(p);
    std::string name = ukooaFieldText(p.name);
    // UTM kinds are named from zone and hemisphere whatever the file calls them: kind 1 with zone
    // 31 gives "UTM zone 31N", kind 2 "UTM zone 31S".
    if (p.kind == 1 || p.kind == 2)
        name = "UTM zone " + std::to_string(p.zone) + (p.kind == 1 ? "N" : "S");
    // A missing method is a warning, not a failure: the geographic CRSs and shifts are still
    // imported.
    if (method == 0) {
        addWarning("No projection conversion was made for the projection type \"" +
                   ukooaProjectionTypeName(p.kind) + "\"" +
                   (p.kind == 4 || p.kind == 8 ? ": the file gives none of its parameters" : ""));
        return;
    }
    Values values;
    addProjectionParameters(p, method, values);
    projectionCode = storeOperation(name, static_cast<int>(CoordOpType::Conversion), 0, 0, method, values);
}

void UkooaToEPSGMapper::mapCRSs(std::vector<datum_struct>& definitions, const UkooaProjection& projection,
                                bool addWGS84_3D)
{
    // The first slots match the definitions index by index, with 0 for those skipped. Extra codes
    // are appended after the loop so that this alignment, on which mapDatumShifts relies, holds.
    // With two definitions, neither WGS 84, the list is 0, first, second, WGS 84, projected and,
    // if requested, WGS 84 3D.
    crsCodes.assign(definitions.size(), 0);
    baseCRSCode_ = 0;
    bool seen2D = false;
    bool seen3D = false;
    const WGS84ChainDAOs chain{db_->primeMeridianDAO(), db_->ellipsoidDAO(), db_->datumDAO(),
                               db_->datumEnsembleMemberDAO(), db_->coordRefSysDAO()};
    auto wgs84 = [&](bool threeD) {
        CoordRefSys* crs = ensureWGS84(chain, threeD);
        if (!crs)
            storeFailed(threeD ? "the WGS 84 3D CRS" : "the WGS 84 CRS");
        return crs;
    };
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        datum_struct& d = definitions[i];
        if (!d.isHorizontalKind())
            continue;
        const CRS_Summary& s = summaries_[i];
        int code = 0;
        std::string name;
        if (d.isWGS84()) {
            d.setName("WGS 84");
            // The first WGS 84 definition becomes the 2D CRS and a second one the 3D CRS. The flag
            // must be read for the code before it is updated on the following line.
            CoordRefSys* crs = wgs84(seen2D);
            (seen2D ? wgs84CRS3DCode : wgs84CRSCode) = crs->getCode();
            (seen2D ? seen3D : seen2D) = true;
            code = crs->getCode();
            name = crs->getName();
        } else if (s.crsCode > 0 && db_->coordRefSysDAO().exists(s.crsCode)) {
            // An EPSG CRS the database has is used as it is, never rewritten.
            const CoordRefSys* crs = db_->coordRefSysDAO().getByCode(s.crsCode);
            code = s.crsCode;
            name = crs ? crs->getName() : std::string(s.crsName);
            addWarning("The geographic CRS " + std::to_string(code) + " \"" + name +
                       "\" is already in the database and is used as it is");
        } else {
            auto crs = std::make_unique<CoordRefSys>();
            crs->code = s.crsCode > 0 ? s.crsCode : 0;
            crs->name = i == 1 && !geographicCRSName_.empty() ? Utils::trim(geographicCRSName_) : ukooaText(d.name);
            crs->crsKind = static_cast<int>(CRSKind::Geographic2D);
            crs->coordSysCode = 6422;
            crs->datumCode = datums_[i] ? datums_[i]->getCode() : 0;
            name = crs->name;
            StoredEntity<CoordRefSys> stored = db_->coordRefSysDAO().storeNew(std::move(crs));
            if (!stored)
                storeFailed("the geographic CRS \"" + name + "\"");
            code = stored->getCode();
        }
        // The projected CRS is based on definition 1, and the name actually used for it, perhaps
        // the one in the database, goes into the default projected name below.
        if (i == 1) {
            baseCRSCode_ = code;
            geographicCRSName_ = name;
        }
        crsCodes[i] = code;
    }
    // WGS 84 is stored even when no definition names it, because shifts with reference index 0
    // need it as their target.
    if (!seen2D) {
        wgs84CRSCode = wgs84(false)->getCode();
        crsCodes.push_back(wgs84CRSCode);
    }
    auto projected = std::make_unique<CoordRefSys>();
    // Without a given name the two parts are joined: "ED50" and "UTM 31" give "ED50 / UTM 31".
    projected->name = !projectedCRSName_.empty() ? Utils::trim(projectedCRSName_)
                                                 : geographicCRSName_ + " / " + ukooaFieldText(projection.name);
    projected->crsKind = static_cast<int>(CRSKind::Projected);
    projected->coordSysCode = coordSysCode;
    projected->baseCRSCode = baseCRSCode_;
    projected->projectionCode = projectionCode;
    const std::string name = projected->name;
    StoredEntity<CoordRefSys> stored = db_->coordRefSysDAO().storeNew(std::move(projected));
    if (!stored)
        storeFailed("the projected CRS \"" + name + "\"");
    projectedCRSCode = stored->getCode();
    crsCodes.push_back(projectedCRSCode);
    if (addWGS84_3D && !seen3D) {
        wgs84CRS3DCode = wgs84(true)->getCode();
        crsCodes.push_back(wgs84CRS3DCode);
    }
}

void UkooaToEPSGMapper::addShiftParameters(const datum_struct& d, Values& v) const
{
    switch (d.shiftKind) {
    case 0:
    case 1:
        addValue(v, 8605, d.dX, 9001);
        addValue(v, 8606, d.dY, 9001);
        addValue(v, 8607, d.dZ, 9001);
        // Rotations are converted from radians to arc-seconds; rounding to 6 decimals removes
        // conversion noise, so 4.848137e-6 rad is stored as 1.0.
        addValue(v, 8608, Utils::roundTo(d.rX * kArcSecondsPerRadian, 6), 9104);
        addValue(v, 8609, Utils::roundTo(d.rY * kArcSecondsPerRadian, 6), 9104);
        addValue(v, 8610, Utils::roundTo(d.rZ * kArcSecondsPerRadian, 6), 9104);
        // The scale is a factor near 1 and is stored in parts per million: 1.0000012 becomes 1.2.
        addValue(v, 8611, (d.scale - 1.0) * 1000000.0, 9202);
        break;
    case 2:
    case 3: {
        addValue(v, 8617, 55.0, 9102);
        addValue(v, 8618, 0.0, 9102);
        addValue(v, 8696, 1.0, 9201);
        std::vector<CoordOpParmVal*> coefficients;
        addBuiltInPolynomialCoefficients(coefficients, d.shiftKind == 3);
        // The helper hands out plain pointers; wrapping each one here makes the list their owner.
        for (CoordOpParmVal* c : coefficients)
            v.emplace_back(c);
        break;
    }
    case 4:
    case 5:
        addFile(v, 8657, "conus.las");
        addFile(v, 8658, "conus.los");
        break;
    default:
        break;
    }
}

void UkooaToEPSGMapper::mapDatumShifts(const std::vector<datum_struct>& definitions)
{
    made9659_ = false;
    const int n = static_cast<int>(definitions.size());
    for (int i = 1; i < n; ++i) {
        const datum_struct& d = definitions[static_cast<std::size_t>(i)];
        const int t = d.referenceIndex;
        // A definition that refers to itself has no shift to describe.
        if (t == i)
            continue;
        // The limit is the number of definitions, not the size of crsCodes, which is longer
        // because of the appended codes. An index past the definitions would otherwise pick up the
        // projected CRS, for example.
        if (t < 0 || t >= n) {
            addWarning("No datum shift was made for \"" + ukooaText(d.name) + "\": its target " +
                       std::to_string(t) + " is not a definition of the list");
            continue;
        }
        int source = 0;
        int target = 0;
        std::string sourceName;
        std::string targetName;
        int method = shiftMethodCode(d.shiftKind);
        bool involvesWGS84 = false;
        if (t == 0) {
            if (d.isWGS84())
                continue;
            source = crsCodes[static_cast<std::size_t>(i)];
            target = wgs84CRSCode;
            sourceName = ukooaText(d.name);
            targetName = "WGS 84";
            method = shiftMethodCode(0);
            involvesWGS84 = true;
        } else {
            const datum_struct& other = definitions[static_cast<std::size_t>(t)];
            // The shift runs from the reference to the definition: definition 2 with reference 1
            // gives a source from slot 1 and a target from slot 2.
            source = crsCodes[static_cast<std::size_t>(t)];
            target = crsCodes[static_cast<std::size_t>(i)];
            sourceName = ukooaText(other.name);
            targetName = ukooaText(d.name);
            involvesWGS84 = d.isWGS84() || other.isWGS84();
            // Two WGS 84 definitions differ only in dimension, so method 9659 needs no parameters.
            // The flag keeps the closing step from adding another such operation.
            if (d.isWGS84() && other.isWGS84()) {
                method = 9659;
                made9659_ = true;
            } else if (d.shiftKind == 5) {
                // Kind 5 is the same grid shift as kind 4 taken the other way, so codes and names
                // are swapped together to keep the name true to the direction.
                std::swap(source, target);
                std::swap(sourceName, targetName);
            }
        }
        if (method == 0) {
            addWarning("No datum shift was made for \"" + ukooaText(d.name) + "\": unknown shift kind " +
                       std::to_string(d.shiftKind));
            continue;
        }
        // The given transformation name is meant for shifts that touch WGS 84; others are named by
        // their ends, such as "From ED50 to ED87".
        const std::string name = involvesWGS84 && !transformationName_.empty()
                                     ? Utils::trim(transformationName_)
                                     : "From " + sourceName + " to " + targetName;
        Values values;
        if (method != 9659)
            addShiftParameters(d, values);
        storeOperation(name, static_cast<int>(CoordOpType::Transformation), source, target, method, values);
    }
    // The 3D to 2D link is added only when both WGS 84 CRSs have a code and the loop has not
    // already linked them.
    if (made9659_ || wgs84CRS3DCode == 0 || wgs84CRSCode == 0)
        return;
    const CoordRefSys* crs3D = db_->coordRefSysDAO().getByCode(wgs84CRS3DCode);
    const CoordRefSys* crs2D = db_->coordRefSysDAO().getByCode(wgs84CRSCode);
    if (!crs3D || !crs2D)
        return;
    Values none;
    // Stored as a conversion, unlike the operations in the loop, so storeOperation sets no
    // coordinate difference units; the empty list says it has no parameters.
    storeOperation("From " + crs3D->getName() + " to " + crs2D->getName(), static_cast<int>(CoordOpType::Conversion),
                   wgs84CRS3DCode, wgs84CRSCode, 9659, none);
}

}  // namespace Domain
