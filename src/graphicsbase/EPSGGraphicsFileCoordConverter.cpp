/*
 * Rebuilds the CRS that a background file declares as entities in a private in-memory database,
 * then carries points from it to the display CRS, with angles in radians between the steps.
 * Preparation is a chain of steps in a fixed order, because later entities refer to earlier ones
 * by the codes they were stored under; a step that returns false stops it, with the reason in
 * prepareError_. The datum check decides early which shift will be used, and its flags steer both
 * the final loading and the conversion. A converter made for a project context can also borrow
 * that project's own transformation when the file gives no shift.
 */
#include "graphicsbase/EPSGGraphicsFileCoordConverter.h"

#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/DatumEnsembleMember_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/EPSG_DBUtils.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsg/model/CRSOptions.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/TransformationOptions.h"
#include "epsg/model/UnitCodes.h"
#include "crsservices/CRSManager.h"
#include "epsg/identify/CRSIdentifier.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/transformations/CoordinateTransformation.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace App {

namespace {

using namespace Domain::EPSG;

// EPSG codes that the stored entities refer to. The Cartesian system is in metres, so the file's
// lengths have to be scaled into metres before they are stored or projected.
constexpr int ELLIPSOIDAL_2D_CS = 6422;
constexpr int CARTESIAN_EN_METRES_CS = 4400;
constexpr int WGS84_2D = 4326;

// The digits are significant digits, not decimals: 0.1 gives "0.1" with 15 and
// "0.10000000000000001" with 17. At 17 digits a double survives the trip through text exactly, and
// the longest result still fits the buffer.
std::string numberText(double value, int digits)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}

// Stores the entity under its code (the next user code when 0); the code
// it was stored under, 0 when it was refused.
template <class T, class DAO>
int storeComponent(DAO& dao, std::unique_ptr<T> entity)
{
    // The entity is moved away here, so the code must be read from what the DAO returns.
    StoredEntity<T> stored = dao.storeNew(std::move(entity));
    return stored ? stored->code : 0;
}

// Compares exactly with zero, so a shift written as seven zeros counts as none, while a
// translation of 0.001 m counts as a shift.
bool noShift(const Domain::SevenParameterValues& t)
{
    return t.dX == 0.0 && t.dY == 0.0 && t.dZ == 0.0 && t.rX == 0.0 && t.rY == 0.0 && t.rZ == 0.0 && t.dS == 0.0;
}

// No shift and the WGS 84 ellipsoid: the file's datum is WGS 84 itself.
bool isWGS84Datum(const Domain::ProjectionSummary& s)
{
    // The flattening tolerance keeps GRS 1980 out: 298.257222101 differs from 298.257223563 by
    // about 1.5e-6, far more than 1e-8. A file on GRS 1980 therefore does not pass as WGS 84 here.
    return noShift(s.toWgs84) && std::fabs(s.spheroid.semiMajorAxisMetres() - 6378137.0) < 1e-6 &&
           std::fabs(s.spheroid.inverseFlattening - 298.257223563) < 1e-8;
}

// Axes are compared in metres to a millimetre, whatever unit the file used. The flattening must
// agree too, since WGS 84 and GRS 1980 share the axis of 6378137 m.
bool sameEllipsoid(const Domain::SpheroidSummary& a, double semiMajorAxis, double inverseFlattening)
{
    return std::fabs(a.semiMajorAxisMetres() - semiMajorAxis) < 1e-3 &&
           std::fabs(a.inverseFlattening - inverseFlattening) < 1e-8;
}

// WGS 84's or GRS 1980's: a datum on them without a shift is taken as
// WGS 84, as the EPSG dataset's null transformations take them.
bool nearWGS84Ellipsoid(const Domain::SpheroidSummary& s)
{
    // Wider than isWGS84Datum: it does not remove the shift step, it only lets a file without a
    // shift pass when requireDatumShift is set.
    return sameEllipsoid(s, 6378137.0, 298.257223563) || sameEllipsoid(s, 6378137.0, 298.257222101);
}

// The file's datum is the display's: same ellipsoid and prime meridian,
// and no shift of its own or the display's.
bool onDatum(const Domain::ProjectionSummary& file, const Domain::ProjectionSummary& display)
{
    const Domain::SevenParameterValues& f = file.toWgs84;
    const Domain::SevenParameterValues& d = display.toWgs84;
    const auto near = [](double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; };
    // Translations are in metres, rotations in radians and the scale in parts per million. Each
    // tolerance is worth a millimetre or less on the ground: 1e-10 rad times 6378137 m is about
    // 0.6 mm, and so is 1e-4 ppm.
    const bool sameShift = near(f.dX, d.dX, 1e-3) && near(f.dY, d.dY, 1e-3) && near(f.dZ, d.dZ, 1e-3) &&
                           near(f.rX, d.rX, 1e-10) && near(f.rY, d.rY, 1e-10) && near(f.rZ, d.rZ, 1e-10) &&
                           near(f.dS, d.dS, 1e-4);
    // A file without a shift is accepted on ellipsoid and prime meridian alone; one that gives a
    // shift must give the display's.
    return sameEllipsoid(file.spheroid, display.spheroid.semiMajorAxisMetres(), display.spheroid.inverseFlattening) &&
           near(file.primeMeridian.longitude, display.primeMeridian.longitude, 1e-8) && (noShift(f) || sameShift);
}

// Cuts the prefix once and only at the start: "GCS_WGS_1984" without "GCS_" is "WGS_1984". Other
// names come back unchanged.
std::string withoutPrefix(const std::string& name, std::string_view prefix)
{
    return name.starts_with(prefix) ? name.substr(prefix.size()) : name;
}

// The geographic 2D CRS of an EPSG code of the database: the code itself,
// or a projected CRS's base; null when the database has no such CRS.
const CoordRefSys* geographicOf(EPSG_DB* db, int code)
{
    // Callers may pass a null database or a code of 0 for "not given"; both end here, before a DAO
    // is touched.
    if (db == nullptr || code <= 0 || db->hasError() || !db->coordRefSysDAO().exists(code))
        return nullptr;
    const CoordRefSys* crs = db->coordRefSysDAO().getByCode(code);
    if (crs != nullptr && crs->isProjected())
        crs = crs->baseCRSCode > 0 && db->coordRefSysDAO().exists(crs->baseCRSCode)
                  ? db->coordRefSysDAO().getByCode(crs->baseCRSCode)
                  : nullptr;
    // Only one step down to a base is followed, so a base that is itself projected gives null.
    return crs != nullptr && !crs->isProjected() ? crs : nullptr;
}

}  // namespace

EPSGGraphicsFileCoordConverter::EPSGGraphicsFileCoordConverter(
    const Domain::EPSG::Projection* displayProjection,
    std::shared_ptr<Domain::EPSG::CoordinateTransformation> displayFromWGS84, std::string dataFolder)
    : displayProjection_(displayProjection),
      displayFromWGS84_(std::move(displayFromWGS84)),
      dataFolder_(std::move(dataFolder))
{
}

// Goes through release so that the objects pointing into the working database are destroyed before
// it.
EPSGGraphicsFileCoordConverter::~EPSGGraphicsFileCoordConverter()
{
    release();
}

// Makes a converter whose display side is the project's own geodesy. It keeps plain pointers to
// the context and its projection, so the context must outlive it. The display datum is set only
// for a projected project CRS.
std::unique_ptr<EPSGGraphicsFileCoordConverter> EPSGGraphicsFileCoordConverter::intoContext(EPSG_ModuleData& context)
{
    std::shared_ptr<CoordinateTransformation> fromWGS84 = context.transformationFromWGS84();
    auto converter = std::make_unique<EPSGGraphicsFileCoordConverter>(context.projection.get(), std::move(fromWGS84),
                                                                      context.dataFolder);
    if (context.projectCRS != nullptr && context.projectCRS->isProjected()) {
        Domain::ProjectionSummary display = context.projectCRS->projectionSummary();
        // onDatum compares the file's shift with this one, so it has to be the shift the context
        // works with.
        display.toWgs84 = context.wgs84Parameters();
        converter->setDisplayDatum(display);
    }
    converter->context_ = &context;
    return converter;
}

void EPSGGraphicsFileCoordConverter::setDisplayDatum(const Domain::ProjectionSummary& display)
{
    // Without a positive axis and inverse flattening the display datum counts as unknown, and
    // checkDatumShift then does not compare the file with it. A sphere written with an inverse
    // flattening of 0 is such a case.
    displayDatum_ = display;
    displayDatumKnown_ = display.spheroid.semiMajorAxisMetres() > 0.0 && display.spheroid.inverseFlattening > 0.0;
}

// Runs before each preparation, after a failed one and on destruction, so it must also work when
// little or nothing has been built. It leaves prepareError_ alone, which lets prepare report the
// reason after releasing.
void EPSGGraphicsFileCoordConverter::release()
{
    // The transformation and the geodesy point into the database's caches.
    fileToWGS84_.reset();
    fileProjection_ = nullptr;
    fileGeodesy_.reset();
    workingDb_.reset();
    onDisplayDatum_ = false;
    ready = false;
}

void EPSGGraphicsFileCoordConverter::prepare()
{
    // Starts from nothing, so that a second call with another summary cannot mix its entities with
    // those of the first.
    release();
    prepareError_.clear();
    // A standard exception thrown while building becomes a reason for not being ready and does not
    // reach the caller.
    try {
        ready = build();
    } catch (const std::exception& e) {
        prepareError_ = e.what();
        ready = false;
    }
    if (!ready) {
        if (prepareError_.empty())
            prepareError_ = "the file's CRS could not be built";
        // A failure may come halfway, with the database already open; nothing half built is kept.
        release();
    }
}

bool EPSGGraphicsFileCoordConverter::build()
{
    // The datum check comes before anything of the file is stored, since it may refuse the file,
    // and it sets metresPerUnit_, which saveProjectedCRS needs.
    if (!openWorkingDatabase() || !checkDatumShift())
        return false;
    const int datumCode = storeGeodeticDatum();
    if (datumCode == 0)
        return false;
    CRSManager manager;
    CoordRefSys* geographicCRS = saveGeographicCRS(manager, datumCode);
    if (geographicCRS == nullptr || !saveShiftToWGS84(manager, *geographicCRS))
        return false;
    // A geographic file skips this step; fileProjection_ then stays null, which is how
    // convertPoint tells the two kinds apart.
    if (summary.projectionRead && !saveProjectedCRS(manager, *geographicCRS))
        return false;
    return loadFileGeodesy(geographicCRS->code);
}

bool EPSGGraphicsFileCoordConverter::openWorkingDatabase()
{
    workingDb_ = EPSG_DB::openInMemoryWorkingDB("");
    if (!workingDb_ || workingDb_->hasError()) {
        prepareError_ = "unable to open a working EPSG database";
        return false;
    }
    EPSG_ModuleData::Setup setup;
    setup.dataFolder = dataFolder_;
    // The geodesy gets a plain pointer, so workingDb_ must live longer than fileGeodesy_. It is
    // created before the file's CRS is stored and loads it only in loadFileGeodesy.
    setup.workingDB = workingDb_.get();
    fileGeodesy_ = std::make_unique<EPSG_ModuleData>(std::move(setup));
    if (!fileGeodesy_->ready()) {
        prepareError_ = fileGeodesy_->errorsText();
        return false;
    }
    return true;
}

bool EPSGGraphicsFileCoordConverter::checkDatumShift()
{
    if (!summary.geographicRead) {
        prepareError_ = "the file declares no CRS";
        return false;
    }
    const Domain::ProjectionSummary& s = summary;
    // A factor that is zero or negative is taken as not given, and the coordinates as metres.
    metresPerUnit_ = s.gridUnitFactor > 0.0 ? s.gridUnitFactor : 1.0;
    onDisplayDatum_ = displayDatumKnown_ && onDatum(s, displayDatum_);
    // release does not reset these, so they are cleared here for each preparation.
    fileGeographicCode_ = 0;
    fileGeographicName_.clear();
    contextShift_ = false;
    // Nothing needs identifying when the datum is the display's, the file gives its own shift, or
    // the datum is WGS 84. Only a file without a shift on another datum goes on.
    if (onDisplayDatum_ || !noShift(s.toWgs84) || isWGS84Datum(s))
        return true;
    identifyFileCRS();
    if (contextShift_)
        return true;
    // For example, a file on an ellipsoid with axis 6377397.155 m and no shift is refused when
    // requireDatumShift is set and the project has no operation for it. When it is not set, the
    // file goes on with a shift of zero.
    if (requireDatumShift && !nearWGS84Ellipsoid(s.spheroid)) {
        if (fileGeographicCode_ == 0)
            prepareError_ = "its datum \"" + s.datum.name +
                            "\" is not the project's and the file gives no shift from it to WGS 84 (no TOWGS84 in "
                            "its \".prj\")";
        else
            prepareError_ = "its datum \"" + s.datum.name + "\" (" + fileGeographicName_ + ", EPSG " +
                            std::to_string(fileGeographicCode_) +
                            ") is not the project's, and neither its \".prj\" (no TOWGS84) nor the project gives a "
                            "transformation from it to WGS 84";
        return false;
    }
    return true;
}

// Finds the EPSG code of the file's geographic CRS and whether the project has an operation from
// it to WGS 84. Without a context it changes nothing, so contextShift_ stays false.
void EPSGGraphicsFileCoordConverter::identifyFileCRS()
{
    if (context_ == nullptr)
        return;
    const Domain::ProjectionSummary& s = summary;
    EPSG_DB* databases[] = {context_->workingDB, context_->referenceDB.get()};
    // By the code the ".prj" gives, in the project's database or the
    // reference one.
    for (const int code : {s.baseCrs.code, s.crs.code}) {
        for (EPSG_DB* db : databases) {
            // The first match wins: the base CRS's code before the CRS's own, and for each code
            // the project's database before the reference one. Later matches are ignored.
            if (const CoordRefSys* crs = geographicOf(db, code); crs != nullptr && fileGeographicCode_ == 0) {
                fileGeographicCode_ = crs->code;
                fileGeographicName_ = crs->name;
            }
        }
    }
    // By name and ellipsoid.
    if (fileGeographicCode_ == 0) {
        const CRSIdentifier identifier;
        const double a = s.spheroid.semiMajorAxisMetres();
        const double rf = s.spheroid.inverseFlattening;
        // Tried from the most specific to the least: the name as written, the name without its
        // "GCS_" prefix, then the datum's name. Each later attempt runs only while the code is
        // still 0.
        CRS_Summary found = identifier.identify(s.baseCrs.name, a, rf, false);
        if (found.crsCode == 0)
            found = identifier.identify(withoutPrefix(s.baseCrs.name, "GCS_"), a, rf, false);
        if (found.crsCode == 0)
            found = identifier.identifyByDatum(withoutPrefix(s.datum.name, "D_"), a, rf);
        fileGeographicCode_ = found.crsCode;
        fileGeographicName_ = std::string(found.crsName);
    }
    // A CRS that was identified is not enough; the shift is borrowed only if the project has an
    // operation for it.
    contextShift_ = fileGeographicCode_ != 0 && context_->wgs84OperationOf(fileGeographicCode_) != nullptr;
}

// Stores prime meridian and ellipsoid first, because the datum refers to them by the codes they
// were stored under, which may be newly assigned ones. Returns 0 on failure.
int EPSGGraphicsFileCoordConverter::storeGeodeticDatum()
{
    const Domain::ProjectionSummary& s = summary;
    EPSG_DB* db = workingDb_.get();
    auto pm = std::make_unique<PrimeMeridian>();
    pm->code = s.primeMeridian.primeMeridian.code;
    pm->name = s.primeMeridian.primeMeridian.name;
    pm->greenwichLongitude = s.primeMeridian.longitude;
    pm->uomCode = UnitCode::DEGREE;
    const int pmCode = storeComponent<PrimeMeridian>(db->primeMeridianDAO(), std::move(pm));

    auto ellipsoid = std::make_unique<Ellipsoid>();
    ellipsoid->code = s.spheroid.ellipsoid.code;
    ellipsoid->name = s.spheroid.ellipsoid.name;
    // The axis is converted to metres to agree with the unit code stored beside it.
    ellipsoid->semiMajorAxis = s.spheroid.semiMajorAxisMetres();
    ellipsoid->inverseFlattening = s.spheroid.inverseFlattening;
    ellipsoid->uomCode = UnitCode::METRE;
    const int ellipsoidCode = storeComponent<Ellipsoid>(db->ellipsoidDAO(), std::move(ellipsoid));
    if (pmCode == 0 || ellipsoidCode == 0) {
        prepareError_ = "unable to store the file's prime meridian or ellipsoid";
        return 0;
    }

    auto datum = std::make_unique<Datum>();
    datum->code = s.datum.code;
    datum->name = s.datum.name;
    datum->datumType = static_cast<int>(DatumType::Geodetic);
    datum->ellipsoidCode = ellipsoidCode;
    datum->primeMeridianCode = pmCode;
    const int datumCode = storeComponent<Datum>(db->datumDAO(), std::move(datum));
    if (datumCode == 0)
        prepareError_ = "unable to store the file's datum";
    return datumCode;
}

// Returns the stored CRS, which the caller does not own, or null with the reason in prepareError_.
// The projected CRS and the shift both build on its code.
CoordRefSys* EPSGGraphicsFileCoordConverter::saveGeographicCRS(CRSManager& manager, int datumCode)
{
    EPSG_DB* db = workingDb_.get();
    CRSOptions geographic;
    geographic.kind = static_cast<int>(CRSKind::Geographic2D);
    geographic.name = summary.baseCrs.name;
    geographic.coordSys = EntitySource(ELLIPSOIDAL_2D_CS, db);
    geographic.geodeticDatum = EntitySource(datumCode, db);
    if (!manager.saveNewCRS(db, geographic) || geographic.createdCRS == nullptr) {
        prepareError_ = manager.getLastError();
        return nullptr;
    }
    auto* geographicCRS = dynamic_cast<CoordRefSys*>(geographic.createdCRS);
    if (geographicCRS == nullptr)
        prepareError_ = "unable to save the file's geographic CRS";
    return geographicCRS;
}

// Stores the summary's shift even when it is zero or will not be used; loadFileGeodesy decides
// which transformation is taken.
bool EPSGGraphicsFileCoordConverter::saveShiftToWGS84(CRSManager& manager, const CoordRefSys& geographicCRS)
{
    EPSG_DB* db = workingDb_.get();
    const WGS84ChainDAOs chain{db->primeMeridianDAO(), db->ellipsoidDAO(), db->datumDAO(),
                               db->datumEnsembleMemberDAO(), db->coordRefSysDAO()};
    // The shift names WGS 84 as its target by code, so that CRS must be in the working database
    // first.
    if (ensureWGS84(chain, false) == nullptr) {
        prepareError_ = "unable to store WGS 84";
        return false;
    }
    TransformationOptions shift;
    shift.name = geographicCRS.name + " To WGS 84";
    shift.sourceCRS = EntitySource(geographicCRS.code, db);
    shift.targetCRS = EntitySource(WGS84_2D, db);
    // The rotations are stored with the summary's signs, so they are read in the position vector
    // convention; the coordinate frame method would need them reversed.
    shift.method = EntitySource(MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG2D, db);
    const Domain::SevenParameterValues& t = summary.toWgs84;
    // Each value is stored in the unit named beside it. The summary holds rotations in radians, so
    // 4.8481368e-6 becomes about 1 arc-second.
    const std::pair<int, std::pair<double, int>> values[] = {
        {ParameterCode::X_AXIS_TRANSLATION, {t.dX, UnitCode::METRE}},
        {ParameterCode::Y_AXIS_TRANSLATION, {t.dY, UnitCode::METRE}},
        {ParameterCode::Z_AXIS_TRANSLATION, {t.dZ, UnitCode::METRE}},
        {ParameterCode::X_AXIS_ROTATION, {t.rX * RAD_TO_ARCSEC, UnitCode::ARC_SECOND}},
        {ParameterCode::Y_AXIS_ROTATION, {t.rY * RAD_TO_ARCSEC, UnitCode::ARC_SECOND}},
        {ParameterCode::Z_AXIS_ROTATION, {t.rZ * RAD_TO_ARCSEC, UnitCode::ARC_SECOND}},
        {ParameterCode::SCALE_DIFFERENCE, {t.dS, UnitCode::PARTS_PER_MILLION}}};
    // Fifteen digits drop the last-place noise of the conversion to arc-seconds.
    for (const auto& [code, value] : values)
        shift.parameters[code] = ParmOptions(numberText(value.first, 15), value.second);
    if (!manager.saveNewTransformation(db, shift)) {
        prepareError_ = manager.getLastError();
        return false;
    }
    return true;
}

bool EPSGGraphicsFileCoordConverter::saveProjectedCRS(CRSManager& manager, const CoordRefSys& geographicCRS)
{
    EPSG_DB* db = workingDb_.get();
    const Domain::ProjectionSummary& s = summary;
    CRSOptions projected;
    projected.kind = static_cast<int>(CRSKind::Projected);
    projected.name = s.crs.name;
    projected.baseCRS = EntitySource(geographicCRS.code, db);
    projected.coordSys = EntitySource(CARTESIAN_EN_METRES_CS, db);
    projected.newProjection = true;
    ProjectionOptions& p = projected.projectionOptions;
    p.name = "projection op";
    p.method = EntitySource(s.method.code, db);
    // Only lengths are scaled; angles and scale factors pass as the text they came in. With a unit
    // of 0.3048 m, a false easting of 500000 is stored as 152400.
    for (const Domain::ParmSummary& parm : s.parameters) {
        std::string value = parm.value;
        // Lengths are given in the CRS's linear unit; the CRS is built
        // in metres.
        if (parm.unitCode == UnitCode::METRE && metresPerUnit_ != 1.0)
            value = numberText(Utils::strToFloatDef(value, 0.0) * metresPerUnit_, 17);
        p.parameters[parm.parameter.code] = ParmOptions(value, parm.unitCode);
    }
    if (!manager.saveNewCRS(db, projected)) {
        prepareError_ = manager.getLastError();
        return false;
    }
    return true;
}

// Runs last, when all entities are stored, and sets the members convertPoint reads: the file's
// projection, if it has one, and the transformation to WGS 84, if one is needed.
bool EPSGGraphicsFileCoordConverter::loadFileGeodesy(int geographicCode)
{
    const Domain::ProjectionSummary& s = summary;
    // The first projected CRS of the working database is the file's.
    fileGeodesy_->loadProjectGeodesy();
    if (s.projectionRead) {
        fileProjection_ = fileGeodesy_->projection.get();
        if (fileProjection_ == nullptr) {
            prepareError_ = fileGeodesy_->errorsText();
            return false;
        }
    } else {
        // A geographic file CRS is its own base.
        CoordRefSys* base = workingDb_->coordRefSysDAO().getByCode(geographicCode);
        // The base is set by hand on this path, so its ellipsoid's derived constants are computed
        // before a transformation is asked for.
        if (base != nullptr && base->datum && base->datum->ellipsoid)
            base->datum->ellipsoid->computeConstants();
        fileGeodesy_->baseGeographicCRS = base;
    }
    // On WGS 84 or the display's datum, fileToWGS84_ stays null and convertPoint skips that step.
    // Otherwise a transformation is required, and lacking one fails the preparation.
    if (!isWGS84Datum(s) && !onDisplayDatum_) {
        // With contextShift_ set the file itself gave no shift, so the project's operation is used
        // in place of the zero one stored from the summary.
        fileToWGS84_ = contextShift_ ? context_->transformationToWGS84From(fileGeographicCode_)
                                     : fileGeodesy_->transformationToWGS84();
        if (!fileToWGS84_) {
            prepareError_ = "no transformation from the file's datum to WGS 84: " + fileGeodesy_->errorsText();
            return false;
        }
    }
    return true;
}

// Works on local values and writes x and y only at the end, so a step that rejects the point
// leaves the caller's coordinates as they were.
bool EPSGGraphicsFileCoordConverter::convertPoint(double& x, double& y)
{
    if (!ready)
        return false;
    double lat = 0.0;
    double lon = 0.0;
    if (fileProjection_ != nullptr) {
        // The file's CRS was built in metres, so the coordinates are scaled first: 1000 in units
        // of 0.3048 m enters as 304.8.
        if (!fileProjection_->inverseFromCRSUnits(x * metresPerUnit_, y * metresPerUnit_, lat, lon))
            return false;
    } else {
        // In a geographic file x is the longitude and y the latitude. The factor must give
        // radians, which the later steps work in.
        lon = x * angularUnitFactor;
        lat = y * angularUnitFactor;
    }
    // On a shared datum both shifts are left out, even if the display has one; applying only the
    // second would move the point. Otherwise a null transformation means that step is not needed.
    if (!onDisplayDatum_) {
        if (fileToWGS84_ && !fileToWGS84_->transformXY(lat, lon))
            return false;
        if (displayFromWGS84_ && !displayFromWGS84_->transformXY(lat, lon))
            return false;
    }
    double outX = 0.0;
    double outY = 0.0;
    if (displayProjection_ != nullptr) {
        if (!displayProjection_->forwardInCRSUnits(lat, lon, outX, outY))
            return false;
    } else {
        outX = lon * RAD_TO_DEG;
        outY = lat * RAD_TO_DEG;
    }
    // Catches a projection that reports success but gives an infinity or NaN.
    if (!std::isfinite(outX) || !std::isfinite(outY))
        return false;
    // A file in the display CRS itself: there and back through the
    // projection moves a point by less than a micrometre, and it keeps its
    // value, as the same coordinates in a text file would.
    const bool sameCRS = onDisplayDatum_ && fileProjection_ != nullptr && displayProjection_ != nullptr &&
                         std::fabs(outX - x) < 1e-6 && std::fabs(outY - y) < 1e-6;
    // The comparison uses the file's original numbers: 500000 coming back as 500000.0000003 stays
    // 500000, while a file in feet shown in metres normally differs by far more and takes the new
    // values.
    if (!sameCRS) {
        x = outX;
        y = outY;
    }
    return true;
}

}  // namespace App
