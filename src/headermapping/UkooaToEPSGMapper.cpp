/*
 * Writes a list of datum definitions and one projection into an EPSG database as units,
 * ellipsoids, datums, coordinate systems, CRSs and operations. The list counts from 1: entry 0 is
 * a placeholder, and a reference index of 0 means WGS 84. mapHeader checks the input, then runs
 * the steps in one transaction, and they hand codes on to each other through the members.
 * summaries_, ellipsoids_, datums_ and crsCodes share the indexes of the list. A step that cannot
 * store its entity throws, and mapHeader rolls the transaction back.
 */
#include "headermapping/UkooaToEPSGMapper.h"

#include "db/SQLiteTransaction.h"
#include "epsg/model/UnitCodes.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/CoordAxis_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/CoordSys_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/DatumEnsembleMember_EPSG_DAO.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/EPSG_DBUtils.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsgdb/UOM_EPSG_DAO.h"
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
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UOM.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"

#include <cmath>
#include <stdexcept>

namespace Domain {

using namespace EPSG;

namespace {

// Infinity is greater than 0 and would pass the comparison alone, hence isfinite; NaN, 0 and
// negative values fail as well.
bool positive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Leaves the running step by an exception, which mapHeader catches to roll back; the text becomes
// part of the error the caller reads.
[[noreturn]] void storeFailed(const std::string& what)
{
    throw std::runtime_error("Unable to store " + what + " in the EPSG database");
}

void addValue(std::vector<std::unique_ptr<CoordOpParmVal>>& values, int parameter, double value, int uom)
{
    auto v = std::make_unique<CoordOpParmVal>();
    v->parameterCode = parameter;
    v->value = value;
    v->uomCode = uom;
    values.push_back(std::move(v));
}

void addFile(std::vector<std::unique_ptr<CoordOpParmVal>>& values, int parameter, const std::string& file)
{
    // A file parameter carries a name in place of a number, so value and unit stay at their
    // defaults.
    auto v = std::make_unique<CoordOpParmVal>();
    v->parameterCode = parameter;
    v->fileRef = file;
    values.push_back(std::move(v));
}

// The methods whose conversion carries a scale factor.
bool usesScaleFactor(int methodCode)
{
    // Has to agree with addProjectionParameters, which writes a scale factor for just these
    // methods: refuses demands a positive one only here. A Lambert conic with two parallels is
    // taken even with a factor of 0, since the factor is not stored.
    switch (methodCode) {
    case MethodCode::TRANSVERSE_MERCATOR:
    case MethodCode::LAMBERT_CONIC_CONFORMAL_1SP:
    case MethodCode::MERCATOR_VARIANT_A:
    case MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A:
    case MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_B:
    case MethodCode::POLAR_STEREOGRAPHIC_VARIANT_A:
        return true;
    default:
        return false;
    }
}

// Names compare without case and blanks.
std::string comparableName(const std::string& name)
{
    // Only A to Z are lowered and only the space is dropped: "GRS 1980" and "grs1980" compare
    // equal, while a hyphen or a tab still makes names differ.
    std::string result;
    for (const char c : name) {
        if (c != ' ')
            result += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return result;
}

// The axes may differ by less than a millimetre, the inverse flattenings by less than 0.00000001.
// WGS 84 with 298.257223563 and GRS 1980 with 298.257222101 are about 0.0000015 apart and so stay
// distinct although their axes are equal.
bool sameFigures(double a1, double invF1, double a2, double invF2)
{
    return std::fabs(a1 - a2) < 1e-3 && std::fabs(invF1 - invF2) < 1e-8;
}

// The EPSG ellipsoid of that name with those figures (in metres); code 0
// when there is none.
CRS_Summary epsgEllipsoid(const std::string& name, double semiMajorAxis, double inverseFlattening)
{
    const std::string wanted = comparableName(name);
    for (const CRS_Summary& row : crsSummaryTable) {
        // Name and figures must both fit: a known name with other figures is another ellipsoid and
        // must not take the EPSG code.
        if (row.ellipsoidCode != 0 && comparableName(std::string(row.ellipsoidName)) == wanted &&
            sameFigures(row.semiMajorAxis, row.inverseFlattening, semiMajorAxis, inverseFlattening))
            return row;
    }
    return {};
}

}  // namespace

// Without a usable database no factory is made. mapHeader tests for the missing factory before it
// touches db_, which may be null.
UkooaToEPSGMapper::UkooaToEPSGMapper(EPSG_DB* db) : db_(db)
{
    if (db_ && !db_->hasError())
        factory_ = std::make_unique<EPSG_EntityFactory>(*db_);
}

// Defined here, where EPSG_EntityFactory is a complete type, as deleting the factory requires.
UkooaToEPSGMapper::~UkooaToEPSGMapper() = default;

// An empty name means the default built from the definitions. The geographic and ellipsoid names
// apply to definition 1 only. mapCRSs overwrites the geographic name with the one it used, so the
// names have to be set again before the same mapper does another import.
void UkooaToEPSGMapper::setNames(const std::string& geographicCRS, const std::string& projectedCRS,
                                 const std::string& transformation, const std::string& ellipsoid)
{
    geographicCRSName_ = geographicCRS;
    projectedCRSName_ = projectedCRS;
    transformationName_ = transformation;
    ellipsoidName_ = ellipsoid;
}

// Gives 0 for a projection without a conversion, which mapProjection turns into a warning. The
// skew type needs variant 1 and then goes by the centre option: 1 gives Hotine variant A, 0
// variant B, another value 0.
int UkooaToEPSGMapper::projectionMethodCode(const UkooaProjection& p)
{
    switch (p.kind) {
    case UkooaProjectionType::UTM_NORTH:
    case UkooaProjectionType::UTM_SOUTH:
    case UkooaProjectionType::TM_NORTH_ORIENTED:
        return MethodCode::TRANSVERSE_MERCATOR;
    case UkooaProjectionType::LAMBERT_CONIC_1_PARALLEL:
        return MethodCode::LAMBERT_CONIC_CONFORMAL_1SP;
    case UkooaProjectionType::LAMBERT_CONIC_2_PARALLELS:
        return MethodCode::LAMBERT_CONIC_CONFORMAL_2SP;
    case UkooaProjectionType::MERCATOR:
        return p.variant == 1 ? MethodCode::MERCATOR_VARIANT_B : MethodCode::MERCATOR_VARIANT_A;
    case UkooaProjectionType::SKEW_ORTHOMORPHIC:
        if (p.variant != 1)
            return 0;
        if (p.centreOption == 1)
            return MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A;
        return p.centreOption == 0 ? MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_B : 0;
    case UkooaProjectionType::STEREOGRAPHIC:
        if (p.variant == 0)
            return MethodCode::POLAR_STEREOGRAPHIC_VARIANT_A;
        return p.variant == 1 ? MethodCode::POLAR_STEREOGRAPHIC_VARIANT_B : 0;
    case UkooaProjectionType::NEW_ZEALAND_MAP_GRID:
        return MethodCode::NEW_ZEALAND_MAP_GRID;
    case UkooaProjectionType::AMERICAN_POLYCONIC:
        return MethodCode::AMERICAN_POLYCONIC;
    default:  // TM south oriented and Cassini give no parameters; Other
        return 0;
    }
}

// Kinds 2 to 5 come in pairs that share a method: 2 and 3 differ in the coefficients that
// addShiftParameters picks, 4 and 5 in the direction, which mapDatumShifts swaps for 5.
int UkooaToEPSGMapper::shiftMethodCode(int shiftKind)
{
    switch (shiftKind) {
    case 0:
        return MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG2D;
    case 1:
        return MethodCode::COORDINATE_FRAME_ROTATION_GEOG2D;
    case 2:
    case 3:
        return MethodCode::REVERSIBLE_POLYNOMIAL_OF_DEGREE_4;
    case 4:
    case 5:
        return MethodCode::NADCON;
    default:
        return 0;
    }
}

bool UkooaToEPSGMapper::mapDefinition(const datum_struct& datum, const UkooaProjection& projection,
                                      bool addWGS84_3D)
{
    // One name is enough: an unnamed datum with a named projection goes on, and so does the
    // reverse.
    if (ukooaText(datum.name).empty() && ukooaFieldText(projection.name).empty()) {
        addError("Nothing to import: neither the datum nor the projection has a name");
        return false;
    }
    // The placeholder puts the datum at index 1, where the loops start. With a reference index of
    // 0 a datum other than WGS 84 then gets a shift to WGS 84; with 1 it refers to itself and gets
    // none; 2 lies outside this list of two and gives a warning.
    std::vector<datum_struct> definitions{datum_struct{}, datum};
    return mapHeader(definitions, projection, addWGS84_3D);
}

// Goes through the horizontal definitions and the projection to the end instead of stopping at the
// first complaint, so the caller gets them together. It runs before the transaction opens and has
// nothing to undo.
bool UkooaToEPSGMapper::refuses(const std::vector<datum_struct>& definitions, const UkooaProjection& projection)
{
    // Errors of an earlier call may still be listed, so the answer compares counts instead of
    // testing for an empty list.
    const std::size_t errorsBefore = errors().size();
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        if (!d.isHorizontalKind())
            continue;
        const std::string name = "\"" + ukooaText(d.name) + "\"";
        if (!positive(d.semiMajorAxis))
            addError("The ellipsoid of " + name + " has no positive semi-major axis");
        // 0 passes, as it marks a sphere; mapEllipsoids takes care not to divide by it.
        if (!std::isfinite(d.inverseFlattening) || d.inverseFlattening < 0.0)
            addError("The ellipsoid of " + name + " has a negative inverse flattening");
        if (!positive(d.unitFactor))
            addError("The ellipsoid unit of " + name + " has no positive factor");
    }
    if (!positive(projection.linearUnitFactor))
        addError("The grid unit of the projection has no positive factor to metres");
    if (usesScaleFactor(projectionMethodCode(projection)) && !positive(projection.scaleFactor))
        addError("The projection has no positive scale factor");
    return errors().size() != errorsBefore;
}

// The list is not const because an empty one gets its placeholder here and mapCRSs renames WGS 84
// entries. False means a refused input or a failed step, with the reason among the errors;
// warnings do not stop the import.
bool UkooaToEPSGMapper::mapHeader(std::vector<datum_struct>& definitions, const UkooaProjection& projection,
                                  bool addWGS84_3D)
{
    if (!factory_ || db_->isReferenceOrReadOnly()) {
        addError("The EPSG database cannot be written");
        return false;
    }
    if (definitions.empty())
        definitions.emplace_back();
    if (refuses(definitions, projection))
        return false;

    DB::SQLiteTransaction transaction(db_->connection());
    try {
        // Runs inside the transaction, so what it writes is rolled back with the rest, and before
        // the steps whose existence checks read the database.
        EPSG_DB_Populator(*db_).populate();
        identify(definitions);
        // The order follows the references: the coordinate system and the projection need the grid
        // unit, a datum its ellipsoid and Greenwich, a CRS its datum, the projected CRS the
        // coordinate system and the conversion, and the shifts the CRS codes. A step moved up
        // would store codes that are not set yet.
        mapLinearUnit(projection);
        ensureGreenwich(db_->primeMeridianDAO());
        primeMeridianCode = 8901;
        mapEllipsoids(definitions);
        mapDatums(definitions);
        mapCoordinateSystem();
        mapProjection(projection);
        mapCRSs(definitions, projection, addWGS84_3D);
        mapDatumShifts(definitions);
        // The two vectors hold plain pointers used by the steps above only, so they are emptied
        // before the observers run. The notice comes before the commit: an observer that throws
        // still leads to the rollback.
        ellipsoids_.clear();
        datums_.clear();
        db_->notifyObserversNow();
        transaction.commit();
    } catch (const std::exception& e) {
        // Rolled back before the notice, so that observers who read the database find the state
        // before the import. Codes already put into the members are not reset and mean nothing
        // after a false result.
        transaction.rollback();
        ellipsoids_.clear();
        datums_.clear();
        db_->notifyObserversNow();
        addError(std::string("The geodetic definition was not imported: ") + e.what());
        return false;
    }
    return true;
}

void UkooaToEPSGMapper::identify(const std::vector<datum_struct>& definitions)
{
    const CRSIdentifier identifier;
    // Sized like the list, with an empty summary at 0. The later steps take a crsCode above 0 as
    // identified and then prefer the codes, names and figures of the summary to those of the
    // definition.
    summaries_.assign(definitions.size(), CRS_Summary{});
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        summaries_[i] = identifier.identify(ukooaText(d.name), d.semiMajorAxis, d.inverseFlattening, d.isNAD83());
    }
}

void UkooaToEPSGMapper::mapLinearUnit(const UkooaProjection& projection)
{
    // The comparison is exact: 1.0 means metres, while 0.3048 makes a new length unit of 0.3048
    // metres. The unit goes in with code 0 and its code is read back, because the axes and the
    // false easting refer to it.
    if (projection.linearUnitFactor == 1.0) {
        linearUnitCode = UnitCode::METRE;
        isMetric = true;
        return;
    }
    StoredEntity<UOM> unit = factory_->createUOM(0, "Non-metric", static_cast<int>(UOMType::Length), UnitCode::METRE,
                                                 projection.linearUnitFactor, 1.0, EntityMetaData());
    if (!unit)
        storeFailed("the grid unit");
    linearUnitCode = unit->getCode();
    isMetric = false;
}

// Tries the matches in turn: the ellipsoid of the identified CRS, the EPSG one of equal name and
// figures, one already stored, and last a new row. Definitions that are not horizontal keep a null
// pointer.
void UkooaToEPSGMapper::mapEllipsoids(const std::vector<datum_struct>& definitions)
{
    ellipsoids_.assign(definitions.size(), nullptr);
    for (std::size_t i = 1; i < definitions.size(); ++i) {
        const datum_struct& d = definitions[i];
        if (!d.isHorizontalKind())
            continue;
        const CRS_Summary& s = summaries_[i];
        const bool identified = s.crsCode > 0;
        if (identified && db_->ellipsoidDAO().exists(s.ellipsoidCode)) {
            ellipsoids_[i] = db_->ellipsoidDAO().getByCode(s.ellipsoidCode);
            continue;
        }
        // Reached when nothing was identified or the identified ellipsoid is absent from the
        // database; in the second case it is stored below under its EPSG code.
        auto e = std::make_unique<Ellipsoid>();
        // A name given through setNames also takes part in the lookups below, so a new name keeps
        // an EPSG ellipsoid of equal figures from being reused.
        e->name = i == 1 && !ellipsoidName_.empty() ? Utils::trim(ellipsoidName_) : ukooaText(d.ellipsoidName);
        // An ellipsoid of the same name and figures is the one already known:
        // the EPSG one, or one an earlier import made.
        if (!identified && d.unitFactor == 1.0) {
            // The table is in metres, hence the condition that the unit factor is 1: figures in
            // another unit cannot be compared with it.
            const CRS_Summary known = epsgEllipsoid(e->name, d.semiMajorAxis, d.inverseFlattening);
            if (known.ellipsoidCode != 0 && db_->ellipsoidDAO().exists(known.ellipsoidCode)) {
                ellipsoids_[i] = db_->ellipsoidDAO().getByCode(known.ellipsoidCode);
                continue;
            }
            if (Ellipsoid* made = sameEllipsoid(e->name, d.semiMajorAxis, d.inverseFlattening)) {
                ellipsoids_[i] = made;
                continue;
            }
            // The EPSG ellipsoid is known but not in the database yet. The new row takes its code
            // and name and keeps the figures of the definition, which agree within the tolerance
            // of sameFigures.
            if (known.ellipsoidCode != 0) {
                e->code = known.ellipsoidCode;
                e->name = std::string(known.ellipsoidName);
            }
        }
        if (identified) {
            e->code = s.ellipsoidCode;
            e->name = std::string(s.ellipsoidName);
            e->semiMajorAxis = s.semiMajorAxis;
            e->inverseFlattening = s.inverseFlattening;
        } else {
            e->semiMajorAxis = d.semiMajorAxis;
            e->inverseFlattening = d.inverseFlattening;
        }
        // For 6378388 and 297 this gives (1 - 1/297) * 6378388 = 6356911.946. An inverse
        // flattening of 0 would divide by zero, so a sphere gets 0. The result is then rounded to
        // three decimals unless the figures came from the summary.
        e->semiMinorAxis = e->inverseFlattening == 0.0 ? 0.0 : (1.0 - 1.0 / e->inverseFlattening) * e->semiMajorAxis;
        if (!identified)
            e->semiMinorAxis = Utils::roundTo(e->semiMinorAxis, 3);
        e->uomCode = UnitCode::METRE;
        if (d.unitFactor != 1.0) {
            // The index keeps the unit names of several definitions apart: definition 2 gets
            // "Non-metric datum 2".
            StoredEntity<UOM> unit =
                factory_->createUOM(0, "Non-metric datum " + std::to_string(i), static_cast<int>(UOMType::Length),
                                    UnitCode::METRE, d.unitFactor, 1.0, EntityMetaData());
            if (!unit)
                storeFailed("the ellipsoid unit");
            e->uomCode = unit->getCode();
        }
        // Copied before the move, which leaves e empty, because the error text still needs the
        // name.
        const std::string name = e->name;
        StoredEntity<Ellipsoid> stored = db_->ellipsoidDAO().storeNew(std::move(e));
        if (!stored)
            storeFailed("the ellipsoid \"" + name + "\"");
        ellipsoids_[i] = stored.entity;
    }
}

// Lets a repeated import reuse the row that an earlier one made. Only a row whose name fits is
// loaded in full, and it must be in metres like the figures passed in. Null means that none fits.
Ellipsoid* UkooaToEPSGMapper::sameEllipsoid(const std::string& name, double semiMajorAxis, double inverseFlattening)
{
    std::vector<EPSG::EntitySummary> rows;
    db_->ellipsoidDAO().summaries(rows);
    const std::string wanted = comparableName(name);
    for (const EPSG::EntitySummary& row : rows) {
        if (comparableName(row.name) != wanted)
            continue;
        Ellipsoid* e = db_->ellipsoidDAO().getByCode(row.code);
        if (e != nullptr && e->uomCode == UnitCode::METRE &&
            sameFigures(e->semiMajorAxis, e->inverseFlattening, semiMajorAxis, inverseFlattening))
            return e;
    }
    return nullptr;
}

// Runs after mapEllipsoids, whose pointers give the ellipsoid codes. An identified datum is reused
// when the database has it and stored under its EPSG code when not; an unidentified one goes to
// the store without a lookup by name.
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
            // The realization epoch is preferred; the publication date stands in when it is blank.
            const std::string_view epoch = !s.realizationEpoch.empty() ? s.realizationEpoch : s.publicationDate;
            datum->setEpochText(std::string(epoch));
        }
        // Decided once the code is final, since the type hangs on it: 6326 is stored as an
        // ensemble, another code as a geodetic datum.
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

void UkooaToEPSGMapper::mapCoordinateSystem()
{
    // A metre grid uses coordinate system 4400 as it is. The unit belongs to the axes, so another
    // unit needs a system of its own, with easting as the first axis and northing as the second.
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
    // A failure of the first axis skips the second. Either failure ends the import, and the
    // rollback takes the coordinate system back too.
    if (!factory_->createCoordAxis(0, coordSysCode, 9906, "east", "E", linearUnitCode, 1) ||
        !factory_->createCoordAxis(0, coordSysCode, 9907, "north", "N", linearUnitCode, 2))
        storeFailed("the axes of the coordinate system");
}

// Angles arrive in radians and are stored in degrees: 0.0523598776 becomes 3. False eastings and
// northings are not converted but carry the code of the grid unit, so mapLinearUnit must have run.
// A method without a case adds nothing.
void UkooaToEPSGMapper::addProjectionParameters(const UkooaProjection& p, int method, Values& v) const
{
    const int grid = linearUnitCode;
    auto degrees = [](double radians) { return radians * RAD_TO_DEG; };
    switch (method) {
    case MethodCode::TRANSVERSE_MERCATOR:
    case MethodCode::LAMBERT_CONIC_CONFORMAL_1SP:
    case MethodCode::MERCATOR_VARIANT_A:
    case MethodCode::POLAR_STEREOGRAPHIC_VARIANT_A:
        // The reader puts the one parallel of a Lambert conic into standardParallel1, so this
        // method takes its latitude from there.
        addValue(v, ParameterCode::LATITUDE_OF_NATURAL_ORIGIN,
                 degrees(method == MethodCode::LAMBERT_CONIC_CONFORMAL_1SP ? p.standardParallel1 : p.latitudeOfOrigin),
                 UnitCode::DEGREE);
        addValue(v, ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN, degrees(p.longitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::SCALE_FACTOR_AT_NATURAL_ORIGIN, p.scaleFactor, UnitCode::UNITY);
        addValue(v, ParameterCode::FALSE_EASTING, p.falseEasting, grid);
        addValue(v, ParameterCode::FALSE_NORTHING, p.falseNorthing, grid);
        break;
    case MethodCode::MERCATOR_VARIANT_B:  // Mercator by its standard parallel
        // Here latitudeOfOrigin holds the standard parallel. No scale factor is written, because
        // the parallel already fixes the scale.
        addValue(v, ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL, degrees(p.latitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN, degrees(p.longitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::FALSE_EASTING, p.falseEasting, grid);
        addValue(v, ParameterCode::FALSE_NORTHING, p.falseNorthing, grid);
        break;
    case MethodCode::LAMBERT_CONIC_CONFORMAL_2SP:
        addValue(v, ParameterCode::LATITUDE_OF_FALSE_ORIGIN, degrees(p.latitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::LONGITUDE_OF_FALSE_ORIGIN, degrees(p.longitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::LATITUDE_OF_1ST_STANDARD_PARALLEL, degrees(p.standardParallel1), UnitCode::DEGREE);
        addValue(v, ParameterCode::LATITUDE_OF_2ND_STANDARD_PARALLEL, degrees(p.standardParallel2), UnitCode::DEGREE);
        addValue(v, ParameterCode::EASTING_AT_FALSE_ORIGIN, p.falseEasting, grid);
        addValue(v, ParameterCode::NORTHING_AT_FALSE_ORIGIN, p.falseNorthing, grid);
        break;
    case MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A:
    case MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_B:
        addValue(v, ParameterCode::LATITUDE_OF_PROJECTION_CENTRE, degrees(p.standardParallel2), UnitCode::DEGREE);
        addValue(v, ParameterCode::LONGITUDE_OF_PROJECTION_CENTRE, degrees(p.longitudeOfCentre), UnitCode::DEGREE);
        addValue(v, ParameterCode::AZIMUTH_AT_PROJECTION_CENTRE, degrees(p.azimuth), UnitCode::DEGREE);
        // Stored as the rest of the full circle: a skew angle of 330 degrees gives 30, and 0 gives
        // 360, which is the same direction.
        addValue(v, ParameterCode::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID, 360.0 - degrees(p.skewAngle), UnitCode::DEGREE);
        addValue(v, ParameterCode::SCALE_FACTOR_AT_PROJECTION_CENTRE, p.scaleFactor, UnitCode::UNITY);
        // The same two numbers under different parameters: variant A counts them from the natural
        // origin, variant B from the projection centre.
        if (method == MethodCode::HOTINE_OBLIQUE_MERCATOR_VARIANT_A) {
            addValue(v, ParameterCode::FALSE_EASTING, p.falseEasting, grid);
            addValue(v, ParameterCode::FALSE_NORTHING, p.falseNorthing, grid);
        } else {
            addValue(v, ParameterCode::EASTING_AT_PROJECTION_CENTRE, p.falseEasting, grid);
            addValue(v, ParameterCode::NORTHING_AT_PROJECTION_CENTRE, p.falseNorthing, grid);
        }
        break;
    case MethodCode::POLAR_STEREOGRAPHIC_VARIANT_B:
        addValue(v, ParameterCode::LATITUDE_OF_STANDARD_PARALLEL, degrees(p.latitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::LONGITUDE_OF_ORIGIN, degrees(p.longitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::FALSE_EASTING, p.falseEasting, grid);
        addValue(v, ParameterCode::FALSE_NORTHING, p.falseNorthing, grid);
        break;
    case MethodCode::NEW_ZEALAND_MAP_GRID:
    case MethodCode::AMERICAN_POLYCONIC:
        addValue(v, ParameterCode::LATITUDE_OF_NATURAL_ORIGIN, degrees(p.latitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::LONGITUDE_OF_NATURAL_ORIGIN, degrees(p.longitudeOfOrigin), UnitCode::DEGREE);
        addValue(v, ParameterCode::FALSE_EASTING, p.falseEasting, grid);
        addValue(v, ParameterCode::FALSE_NORTHING, p.falseNorthing, grid);
        break;
    default:
        break;
    }
}

int UkooaToEPSGMapper::storeOperation(const std::string& name, int type, int source, int target, int methodCode,
                                      Values& values)
{
    auto op = std::make_unique<CoordOp>();
    op->name = name;
    op->coordOpType = type;
    op->sourceCRSCode = source;
    op->targetCRSCode = target;
    op->methodCode = methodCode;
    // Only a transformation states units for its coordinate differences; a conversion keeps the
    // defaults.
    if (type == static_cast<int>(CoordOpType::Transformation)) {
        op->uomCodeSourceCoordDiff = UnitCode::RADIAN;
        op->uomCodeTargetCoordDiff = UnitCode::RADIAN;
    }
    // The operation gets plain pointers while the vector keeps ownership, so the values have to
    // stay alive until storeNew is done.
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
    // For UTM the name is built from the zone and replaces the one in the file: zone 31 of the
    // northern type gives "UTM zone 31N".
    if (p.kind == UkooaProjectionType::UTM_NORTH || p.kind == UkooaProjectionType::UTM_SOUTH)
        name = "UTM zone " + std::to_string(p.zone) + (p.kind == UkooaProjectionType::UTM_NORTH ? "N" : "S");
    if (method == 0) {
        // A type without a method does not fail the import: projectionCode is left alone and the
        // CRSs are still made.
        addWarning("No projection conversion was made for the projection type \"" +
                   ukooaProjectionTypeName(p.kind) + "\"" +
                   (p.kind == UkooaProjectionType::TM_SOUTH_ORIENTED || p.kind == UkooaProjectionType::CASSINI_SOLDNER
                        ? ": the file gives none of its parameters"
                        : ""));
        return;
    }
    Values values;
    addProjectionParameters(p, method, values);
    // A map projection conversion is defined without a source or target CRS, hence the two zeros.
    projectionCode = storeOperation(name, static_cast<int>(CoordOpType::Conversion), 0, 0, method, values);
}

void UkooaToEPSGMapper::mapCRSs(std::vector<datum_struct>& definitions, const UkooaProjection& projection,
                                bool addWGS84_3D)
{
    // The definitions keep their indexes here, which mapDatumShifts relies on; the further codes
    // are appended behind them. One datum other than WGS 84 gives 0, its own CRS, WGS 84 and the
    // projected CRS, in this order.
    crsCodes.assign(definitions.size(), 0);
    baseCRSCode_ = 0;
    bool seen2D = false;
    bool seen3D = false;
    const WGS84ChainDAOs chain{db_->primeMeridianDAO(), db_->ellipsoidDAO(), db_->datumDAO(),
                               db_->datumEnsembleMemberDAO(), db_->coordRefSysDAO()};
    // Turns a null result into an exception, so the callers can use the pointer unchecked.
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
            // Written back into the list, so the shift names built later say "WGS 84" whatever the
            // definition was called.
            d.setName("WGS 84");
            // The first WGS 84 definition becomes the 2D CRS, a later one the 3D CRS. seen2D must
            // keep its old value through this call and the choice of the member, and is set only
            // after both.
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
            // An identified CRS that the database lacks is stored under its EPSG code. Otherwise 0
            // goes in, and the code is read back from the stored entity.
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
        // Definition 1 is the base of the projected CRS. Its final name is kept because the
        // default name of the projected CRS starts with it, as in "ED50 / UTM zone 31N".
        if (i == 1) {
            baseCRSCode_ = code;
            geographicCRSName_ = name;
        }
        crsCodes[i] = code;
    }
    // Shifts with a reference index of 0 aim at wgs84CRSCode, so WGS 84 is ensured even when no
    // definition stands for it.
    if (!seen2D) {
        wgs84CRSCode = wgs84(false)->getCode();
        crsCodes.push_back(wgs84CRSCode);
    }
    auto projected = std::make_unique<CoordRefSys>();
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
    // A 3D CRS that a second WGS 84 definition already made is not added again.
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
        addValue(v, ParameterCode::X_AXIS_TRANSLATION, d.dX, UnitCode::METRE);
        addValue(v, ParameterCode::Y_AXIS_TRANSLATION, d.dY, UnitCode::METRE);
        addValue(v, ParameterCode::Z_AXIS_TRANSLATION, d.dZ, UnitCode::METRE);
        // Rotations are held in radians: 0.000000756309343 becomes 0.156 arc seconds, and rounding
        // to six decimals drops the noise of the conversion.
        addValue(v, ParameterCode::X_AXIS_ROTATION, Utils::roundTo(d.rX * RAD_TO_ARCSEC, 6), UnitCode::ARC_SECOND);
        addValue(v, ParameterCode::Y_AXIS_ROTATION, Utils::roundTo(d.rY * RAD_TO_ARCSEC, 6), UnitCode::ARC_SECOND);
        addValue(v, ParameterCode::Z_AXIS_ROTATION, Utils::roundTo(d.rZ * RAD_TO_ARCSEC, 6), UnitCode::ARC_SECOND);
        // The scale keeps ten decimals (four of the ppm): back to the ppm
        // the file gave, not the float noise of the subtraction.
        addValue(v, ParameterCode::SCALE_DIFFERENCE, Utils::roundTo((d.scale - 1.0) * 1000000.0, 4),
                 UnitCode::PARTS_PER_MILLION);
        break;
    case 2:
    case 3: {
        addValue(v, ParameterCode::ORDINATE_1_OF_EVALUATION_POINT, 55.0, UnitCode::DEGREE);
        addValue(v, ParameterCode::ORDINATE_2_OF_EVALUATION_POINT, 0.0, UnitCode::DEGREE);
        addValue(v, ParameterCode::SCALING_FACTOR_FOR_COORD_DIFFERENCES, 1.0, UnitCode::UNITY);
        std::vector<CoordOpParmVal*> coefficients;
        addBuiltInPolynomialCoefficients(coefficients, d.shiftKind == 3);
        // The helper fills in plain pointers and the vector takes them over, so they are deleted
        // together with the other values.
        for (CoordOpParmVal* c : coefficients)
            v.emplace_back(c);
        break;
    }
    case 4:
    case 5:
        // The shift of these kinds lies in two grid files, one for each coordinate; the
        // translations, rotations and scale of the definition are not used.
        addFile(v, ParameterCode::LATITUDE_DIFFERENCE_FILE, "conus.las");
        addFile(v, ParameterCode::LONGITUDE_DIFFERENCE_FILE, "conus.los");
        break;
    default:
        break;
    }
}

void UkooaToEPSGMapper::mapDatumShifts(const std::vector<datum_struct>& definitions)
{
    madeGeographic3DTo2D_ = false;
    const int n = static_cast<int>(definitions.size());
    for (int i = 1; i < n; ++i) {
        const datum_struct& d = definitions[static_cast<std::size_t>(i)];
        const int t = d.referenceIndex;
        if (t == i)
            continue;
        // Keeps a bad reference index from reaching definitions and crsCodes. Only this shift is
        // dropped; the import goes on.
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
            // Reference 0 leads from the definition to WGS 84, which need not be in the list.
            source = crsCodes[static_cast<std::size_t>(i)];
            target = wgs84CRSCode;
            sourceName = ukooaText(d.name);
            targetName = "WGS 84";
            method = shiftMethodCode(0);
            involvesWGS84 = true;
        } else {
            const datum_struct& other = definitions[static_cast<std::size_t>(t)];
            // Within the list the direction is reversed: from the referenced definition to this
            // one.
            source = crsCodes[static_cast<std::size_t>(t)];
            target = crsCodes[static_cast<std::size_t>(i)];
            sourceName = ukooaText(other.name);
            targetName = ukooaText(d.name);
            involvesWGS84 = d.isWGS84() || other.isWGS84();
            if (d.isWGS84() && other.isWGS84()) {
                method = MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION;
                madeGeographic3DTo2D_ = true;
            } else if (d.shiftKind == 5) {
                // Kind 5 runs from this definition to the referenced one. Codes and names swap
                // together, or the name would contradict the operation.
                std::swap(source, target);
                std::swap(sourceName, targetName);
            }
        }
        if (method == 0) {
            addWarning("No datum shift was made for \"" + ukooaText(d.name) + "\": unknown shift kind " +
                       std::to_string(d.shiftKind));
            continue;
        }
        // The given name is for shifts that touch WGS 84; a shift between two other datums keeps
        // the built one.
        const std::string name = involvesWGS84 && !transformationName_.empty()
                                     ? Utils::trim(transformationName_)
                                     : "From " + sourceName + " to " + targetName;
        Values values;
        addShiftParameters(d, values);
        storeOperation(name, static_cast<int>(CoordOpType::Transformation), source, target, method, values);
    }
    // Links the two WGS 84 CRSs when both have a code and the loop made no such operation. It has
    // no parameters, since the conversion only drops the height.
    if (madeGeographic3DTo2D_ || wgs84CRS3DCode == 0 || wgs84CRSCode == 0)
        return;
    const CoordRefSys* crs3D = db_->coordRefSysDAO().getByCode(wgs84CRS3DCode);
    const CoordRefSys* crs2D = db_->coordRefSysDAO().getByCode(wgs84CRSCode);
    if (!crs3D || !crs2D)
        return;
    Values none;
    storeOperation("From " + crs3D->getName() + " to " + crs2D->getName(), static_cast<int>(CoordOpType::Conversion),
                   wgs84CRS3DCode, wgs84CRSCode, MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION, none);
}

}  // namespace Domain
