// The geodetic side of the model: working EPSG database, conversions, and the
// seismic bin grid kept as an engineering CRS and a transformation in the
// project's EPSG database file.

#include "commondata/CommonModuleData.h"
#include "commondata/WorkingCopy.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "db/SQLiteFileAccess.h"
#include "db/SQLiteResult.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CRSOptions.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/TransformationOptions.h"
#include "epsg/model/UnitCodes.h"
#include "crsservices/CRSManager.h"
#include "crsservices/Importer.h"
#include "epsgdb/EPSGDataPaths.h"
#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "graphicsbase/EPSGGraphicsFileCoordConverter.h"
#include "obn/OBNModuleData.h"
#include "project/MarvolenProjectChecker.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace Domain {

namespace {

using namespace Domain::EPSG;

// Sets a flag for its lifetime; the flag drops however the scope is left.
class BusyScope {
public:
    // The destructor sets the flag to false and does not restore an earlier value, so two scopes
    // on one flag must not be nested.
    explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyScope() { flag_ = false; }
    // A copy would clear the flag as soon as the first of the two objects went away.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& flag_;
};

// With the name "bin grid CRS", these two codes are how setUpBinGridCRS recognises the engineering
// CRSs it may delete and replace.
constexpr int BIN_GRID_DATUM = 42000;
constexpr int BIN_GRID_CS = 1051;

// 15 significant digits, point as decimal separator, whatever the locale.
std::string parameterText(double value) { return Utils::floatToStr(value); }

// Parameter codes 8733 to 8742 with their values and units on creation.
struct BinGridParameter {
    int code;
    double value;
    int creationUnit;
    bool lengthUnit;  // takes the projected CRS's grid unit on update
};

// One table serves both the creation in setUpBinGridCRS and the updates in applyBinGridDefinition,
// so a parameter gets the same value and unit by either way.
std::vector<BinGridParameter> binGridParameters(const BinGridDefinition& d)
{
    namespace P = ParameterCode;
    return {{P::BIN_GRID_ORIGIN_I, d.originI, EPSG::UnitCode::BIN, false},
            {P::BIN_GRID_ORIGIN_J, d.originJ, EPSG::UnitCode::BIN, false},
            {P::BIN_GRID_ORIGIN_EASTING, d.originEasting, EPSG::UnitCode::METRE, true},
            {P::BIN_GRID_ORIGIN_NORTHING, d.originNorthing, EPSG::UnitCode::METRE, true},
            {P::SCALE_FACTOR_OF_BIN_GRID, d.scaleFactor, EPSG::UnitCode::UNITY, false},
            {P::BIN_WIDTH_ON_I_AXIS, d.binWidthI, EPSG::UnitCode::METRE, true},
            {P::BIN_WIDTH_ON_J_AXIS, d.binWidthJ, EPSG::UnitCode::METRE, true},
            {P::MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS, d.bearingJ, EPSG::UnitCode::DEGREE, false},
            {P::BIN_NODE_INCREMENT_ON_I_AXIS, d.nodeIncrementI, EPSG::UnitCode::BIN, false},
            {P::BIN_NODE_INCREMENT_ON_J_AXIS, d.nodeIncrementJ, EPSG::UnitCode::BIN, false}};
}

}  // namespace

namespace {

std::string damagedEPSGFile(const std::string& path, const std::string& reason)
{
    return "The project's EPSG file \"" + path + "\" is damaged or unreadable: " + reason;
}

// Every CRS and operation the project has stored a choice of (the primary
// CRS as loaded, which a code of 0 leaves to the working database), with
// its role: the CRS manager refuses to delete them.
std::vector<EPSG_DB::ProjectChoice> projectChoices(const GeodeticParms& geodetic, const CoordRefSys* projectCRS)
{
    std::vector<EPSG_DB::ProjectChoice> choices;
    // A code of 0 means that nothing was chosen, so it yields no entry.
    const auto add = [&choices](EntityType type, int code, const char* role) {
        if (code != 0)
            choices.push_back({type, code, role});
    };
    add(EntityType::CRS, projectCRS != nullptr ? projectCRS->code : geodetic.selected_crs_code, "Primary CRS");
    add(EntityType::CRS, geodetic.selected_crs_code_2, "Secondary CRS");
    add(EntityType::CoordOp, geodetic.selected_op_code, "transformation between the Primary and Secondary CRS");
    add(EntityType::CoordOp, geodetic.selected_op_wgs84_input_code, "WGS 84 transformation of the Primary CRS");
    add(EntityType::CoordOp, geodetic.selected_op_wgs84_output_code, "WGS 84 transformation of the Secondary CRS");
    return choices;
}

}  // namespace

// Its pages are checked before it is opened for writing, so that a damaged
// file is told and left as it is.
std::string CommonModuleData::checkEPSGFile(const std::string& path)
{
    std::error_code ec;
    // A file that does not exist yet is no fault: the empty answer lets the caller go on to open
    // it.
    if (!std::filesystem::exists(path, ec))
        return {};
    if (!std::filesystem::is_regular_file(path, ec))
        return damagedEPSGFile(path, "it is not a file");
    // The project's geodesy is written into it whenever a version is
    // prepared.
    if (const std::string readOnly = DB::readOnlyText(path); !readOnly.empty())
        return "The project's EPSG file \"" + path + "\" cannot be written: " + readOnly +
               ". The project's geodesy is stored in it whenever a version is prepared.";
    // Has to come before the read-only open below, since a read-only connection cannot itself undo
    // a write that was cut short.
    if (const std::string stuck = DB::rollBackInterruptedWrite(path); !stuck.empty())
        return "The project's EPSG file \"" + path + "\" holds a write that was cut short and cannot be taken back: " +
               stuck + ".";
    try {
        DB::SQLite db(path, DB::SQLite::ReadOnly);
        db.setBusyTimeout(DB::busyWaitMilliseconds());
        // SQLite answers with the single row "ok" when the pages are sound, otherwise with rows
        // that describe problems; the first of these becomes the reason in the message.
        std::unique_ptr<DB::SQLiteResult> row = db.query("pragma quick_check");
        const std::string answer = row ? row->columnText(0) : std::string();
        if (answer != "ok")
            return damagedEPSGFile(path, answer.empty() ? "no answer to the page check" : answer);
    } catch (const DB::SQLiteException& e) {
        // Extended SQLite codes keep the primary code in their low byte: 517, a variant of busy,
        // masks to 5, which is SQLITE_BUSY.
        const int code = e.errorCode() & 0xFF;
        // A file held by another program is not damaged, so the user is told to try again instead.
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return "The project's EPSG file \"" + path + "\" cannot be opened: " + DB::inUseText(path) +
                   ". Try again when that program has finished with it.";
        return damagedEPSGFile(path, e.what());
    } catch (const std::exception& e) {
        return damagedEPSGFile(path, e.what());
    }
    return {};
}

// Drops the old geodesy, checks the file, opens it and builds the module data and the bin grid
// from it. It returns false for a file that is damaged or wrongly empty. A database that opens
// with an error of its own is reported and closed, yet the result is still true, so
// checkGeodeticSetup is the test for usable geodesy.
bool CommonModuleData::setUpGeodesy(const std::string& gpfPath)
{
    releaseGeodesy();
    // The OBN data holds a plain pointer to the module data. It is cleared before any step that
    // can fail and set again only at the end, so that no early return leaves it pointing at
    // released data.
    obnData->setEPSGModuleData(nullptr);
    if (const std::string damage = checkEPSGFile(gpfPath); !damage.empty()) {
        addError(damage);
        return false;
    }
    // An empty file would be made a new EPSG database that holds none of
    // the CRSs the project names: the file was cut or emptied.
    std::error_code ec;
    // A project without a chosen CRS may start from an empty file. If the size cannot be read, the
    // file is not treated as empty.
    if (project.geodetic.selected_crs_code != 0 && std::filesystem::is_regular_file(gpfPath, ec)
        && std::filesystem::file_size(gpfPath, ec) == 0 && !ec) {
        addError(damagedEPSGFile(gpfPath, "the file is empty, so the CRS " +
                                              std::to_string(project.geodetic.selected_crs_code) +
                                              " that the project uses is not in it"));
        return false;
    }
    try {
        workingEpsgDb = EPSG_DB::openWorkingDB(gpfPath, dataFolder, false);
        if (workingEpsgDb && workingEpsgDb->hasError()) {
            addError(workingEpsgDb->errorText());
            workingEpsgDb.reset();
        }
        if (workingEpsgDb) {
            // Everything the set-up writes into the file is one transaction:
            // held for the preparation under way, else committed here.
            heldEPSGChanges_ = std::make_unique<DB::SQLiteTransaction>(workingEpsgDb->connection());
            epsgModuleData = EPSG_ModuleData::forProject(project.geodetic.selected_crs_code, dataFolder,
                                                         workingEpsgDb.get(), project.geodetic.chosenOperations());
            // Uses the CRS the module data has just loaded, so it must follow forProject.
            workingEpsgDb->setProjectChoices(projectChoices(project.geodetic, epsgModuleData->projectCRS));
            if (project.isBinnedSurvey()) {
                // Makes sure the file has a bin grid transformation first: prepareBinGrid only
                // changes one that exists and cannot create it.
                collectBinGridOperations();
                // A preparation sets the grid up again once the polygons
                // are read, and stores it then.
                prepareBinGrid(!holdingWrites_);
                loadBinGridOperation();
            }
            // The exchange empties the member before the commit, so no finished transaction stays
            // behind in heldEPSGChanges_. While writes are being held, the open transaction stays
            // there.
            if (!holdingWrites_)
                std::exchange(heldEPSGChanges_, nullptr)->commit();
        }
    } catch (const DB::SQLiteException& e) {
        // A page the check could not see (or a file changed meanwhile).
        releaseGeodesy();
        addError(damagedEPSGFile(gpfPath, e.what()));
        return false;
    }
    obnData->setEPSGModuleData(epsgModuleData.get());
    return true;
}

bool CommonModuleData::geographicToGrid(double lat, double lon, double& E, double& N)
{
    return epsgModuleData && epsgModuleData->geographicToGrid(lat, lon, E, N);
}

bool CommonModuleData::gridToGeographic(double E, double N, double& lat, double& lon)
{
    return epsgModuleData && epsgModuleData->gridToGeographic(E, N, lat, lon);
}

// Takes the same conversion as gridToGeographic, which works in radians, and turns the results
// into degrees.
bool CommonModuleData::gridToGeographicDegrees(double E, double N, double& lat, double& lon)
{
    double la = 0.0;
    double lo = 0.0;
    // The results go through locals, so the caller's lat and lon stay as they were when the
    // conversion fails.
    if (!gridToGeographic(E, N, la, lo))
        return false;
    lat = la * RAD_TO_DEG;
    lon = lo * RAD_TO_DEG;
    return true;
}

bool CommonModuleData::gridToBinGrid(double E, double N, double& I, double& J, int decimals)
{
    return epsgModuleData && epsgModuleData->gridToBin(E, N, I, J, decimals);
}

bool CommonModuleData::binGridToGrid(double I, double J, double& E, double& N, int decimals)
{
    return epsgModuleData && epsgModuleData->binToGrid(I, J, E, N, decimals);
}

// Tells a project that has chosen no CRS from one whose chosen code could not be loaded: in the
// second case selected_crs_code is not 0 and the answer is false.
bool CommonModuleData::noProjectCRSChosen() const
{
    return epsgModuleData && epsgModuleData->projectCRS == nullptr && project.geodetic.selected_crs_code == 0;
}

// Makes sure that the project's EPSG file holds the CRSs and operations the project names,
// importing absent ones from the reference database. It returns a description, such as "survey CRS
// 32631", for each one that is still not held.
std::vector<std::string> CommonModuleData::copyNamedGeodesyFromReference()
{
    using EPSG::EntityType;
    const GeodeticParms& g = project.geodetic;
    const struct {
        EntityType type;
        std::int32_t code;
        const char* what;
    } named[] = {{EntityType::CRS, g.selected_crs_code, "survey CRS"},
                 {EntityType::CRS, g.selected_crs_code_2, "secondary CRS"},
                 {EntityType::CoordOp, g.selected_op_code, "transformation"},
                 {EntityType::CoordOp, g.selected_op_wgs84_input_code, "WGS 84 transformation of the survey CRS"},
                 {EntityType::CoordOp, g.selected_op_wgs84_output_code, "WGS 84 transformation of the secondary CRS"}};
    // The file as the model uses it (its working copy, when it has one);
    // opened here when the model holds none.
    std::unique_ptr<EPSG_DB> opened;
    EPSG_DB* target = workingEpsgDb.get();
    if (target == nullptr) {
        const std::string path = workingCopy ? workingCopy->gpfPath() : project.gpfPath();
        if (!path.empty() && checkEPSGFile(path).empty())
            opened = EPSG_DB::openWorkingDB(path, dataFolder, false);
        // A database with an error counts as none, and then every named code that is not 0 is
        // returned as missing.
        target = opened && !opened->hasError() ? opened.get() : nullptr;
    }
    std::unique_ptr<EPSG_DB> ownReference;
    // The reference database already open in the module data is preferred; another is opened only
    // when that one is absent or has an error.
    EPSG_DB* reference = epsgModuleData && epsgModuleData->referenceDB ? epsgModuleData->referenceDB.get() : nullptr;
    if (reference == nullptr || reference->hasError()) {
        ownReference = EPSG_DB::openReferenceDB(EPSG::referenceDBPath(dataFolder), dataFolder);
        reference = ownReference && !ownReference->hasError() ? ownReference.get() : nullptr;
    }
    std::vector<std::string> missing;
    for (const auto& entry : named) {
        if (entry.code == 0)
            continue;
        bool held = false;
        try {
            // CRS and operation codes are looked up in separate tables, so the same number can
            // name one of each.
            held = target != nullptr && (entry.type == EntityType::CRS ? target->coordRefSysDAO().exists(entry.code)
                                                                         : target->coordOpDAO().exists(entry.code));
            // An EPSG entity keeps its code when it is copied.
            if (!held && target != nullptr && reference != nullptr)
                held = EPSG::Importer(reference, target).importEntity(entry.code, entry.type) == entry.code;
        } catch (const std::exception&) {
            // A failed lookup or import counts as missing for this entity alone, and the loop goes
            // on to the next.
            held = false;
        }
        if (!held)
            missing.push_back(std::string(entry.what) + " " + std::to_string(entry.code));
    }
    return missing;
}

// Warns about a chosen WGS 84 transformation that the project's file lacks although the reference
// database knows it, because another operation, or none, is then used in its place.
std::vector<std::string> CommonModuleData::unheldWGS84Choices()
{
    std::vector<std::string> warnings;
    if (!epsgModuleData || !workingEpsgDb || workingEpsgDb->hasError())
        return warnings;
    const EPSG_ModuleData& context = *epsgModuleData;
    EPSG_DB* reference = context.referenceDB && !context.referenceDB->hasError() ? context.referenceDB.get() : nullptr;
    // Without both CRSs and a readable reference database it cannot be told what a missing code
    // was meant to link, so no warning is given.
    if (context.baseGeographicCRS == nullptr || context.wgs84CRS2D == nullptr || reference == nullptr)
        return warnings;
    const std::int32_t base = context.baseGeographicCRS->code;
    const std::int32_t wgs84 = context.wgs84CRS2D->code;
    for (std::int32_t code : project.geodetic.chosenOperations()) {
        if (workingEpsgDb->coordOpDAO().exists(code))
            continue;
        const CoordOp* named = reference->coordOpDAO().getByCode(code);
        if (named == nullptr)
            continue;
        // An operation may be defined in either direction between the base CRS and WGS 84, so both
        // orders count as a link. Other operations, such as one to the secondary CRS, are passed
        // over.
        const bool links = (named->sourceCRSCode == base && named->targetCRSCode == wgs84) ||
                           (named->sourceCRSCode == wgs84 && named->targetCRSCode == base);
        if (!links)
            continue;
        // Names the operation that is really in use, so the user can compare it with the one
        // chosen.
        const CoordOp* used = epsgModuleData->wgs84Operation();
        warnings.push_back("Geodetic: the project names the WGS 84 transformation " + named->quotedNameWithCode() +
                           ", which its EPSG file does not hold: the files use " +
                           (used != nullptr ? used->quotedNameWithCode() : std::string("no transformation to WGS 84")) +
                           ". Choose the transformation again on the Geodetic tab.");
    }
    return warnings;
}

namespace {

// The bin grid sizes the bin grid transformation refuses, with their
// values; a bin width found from the CMP lines says what it was found from.
std::string binGridSizeProblem(const MarvolenProject& project, std::size_t cmpLines)
{
    const BinGridParms& bg = project.bin_grid;
    // The test is negated as a whole so that NaN and infinity are refused along with 0 and
    // negative sizes; a plain v <= 0 would let NaN through.
    const auto notPositive = [](double v) { return !(std::isfinite(v) && v > 0.0); };
    const auto valued = [](const char* text, double v, const std::string& found = {}) {
        return std::string(text) + " (it is " + Utils::floatToStr(v) + found + ")";
    };
    std::vector<std::string> problems;
    if (notPositive(bg.bin_wid)) {
        std::string found;
        // An automatic width comes from computeBinWidth, so the text gives the counts of lines,
        // sources and streamers the user would have to change. A manual width needs no such
        // explanation.
        if (project.binWidthMode() == App::AutoManual::Automatic)
            found = ", found from the spacing of the " + std::to_string(cmpLines) + " CMP lines of " +
                    std::to_string(project.numSources()) + " sources and " + std::to_string(project.numStreamers()) +
                    " streamers";
        problems.push_back(valued(App::BIN_WIDTH_NOT_POSITIVE, bg.bin_wid, found));
    }
    if (notPositive(bg.bin_len))
        problems.push_back(valued(App::BIN_LENGTH_NOT_POSITIVE, bg.bin_len));
    // A negative increment numbers the bins downwards; only 0 has no bins.
    const auto noIncrement = [](double v) { return !(std::isfinite(v) && v != 0.0); };
    if (noIncrement(bg.i_inc))
        problems.push_back(valued("Bin number increment I must not be 0 for the bin grid", bg.i_inc));
    if (noIncrement(bg.j_inc))
        problems.push_back(valued("Bin number increment J must not be 0 for the bin grid", bg.j_inc));
    // Joins the problems with "; ", and stays empty when the sizes are all usable.
    std::string text;
    for (const std::string& problem : problems)
        text += (text.empty() ? "" : "; ") + problem;
    return text;
}

}  // namespace

// Tests from the general to the particular and stops at the first thing missing; reason is written
// only when the answer is false.
bool CommonModuleData::checkGeodeticSetup(std::string& reason)
{
    if (!epsgModuleData) {
        reason = "No geodetic parameters found";
        return false;
    }
    if (!epsgModuleData->projection) {
        reason = "Survey projection not found";
        // The CRS's projection method is asked for a cause first, the ellipsoid only if that gives
        // none. The plain reason stands when neither explains it.
        std::string cause = EPSG::unsupportedProjectionText(epsgModuleData->projectCRS);
        if (cause.empty())
            cause = epsgModuleData->ellipsoidProblem();
        if (!cause.empty())
            reason += ": " + cause;
        return false;
    }
    // Other survey types need no bin grid, so a working projection is enough for them.
    if (!project.isBinnedSurvey())
        return true;
    if (!epsgModuleData->binGridTransformation) {
        reason = "No transformation from projected CRS to bin grid";
        // The transformation can also be missing for causes other than the bin sizes, so the text
        // is added only when there is a size to blame.
        if (const std::string cause = binGridSizeProblem(project, cmpDefs.size()); !cause.empty())
            reason += ": " + cause;
        return false;
    }
    if (!epsgModuleData->binGridInverse) {
        reason = "No transformation from bin grid to projected CRS";
        return false;
    }
    return true;
}

bool CommonModuleData::hasWGS84Operation()
{
    if (!epsgModuleData || epsgModuleData->baseGeographicCRS == nullptr)
        return false;
    // Coordinates whose base CRS already is WGS 84 need no operation at all, which counts as
    // having one.
    if (epsgModuleData->baseGeographicCRS->isWGS84())
        return true;
    return epsgModuleData->operationFromWGS84(false) != nullptr;
}

std::string CommonModuleData::gridUnitName() const
{
    if (!epsgModuleData || epsgModuleData->projectCRS == nullptr)
        return {};
    return epsgModuleData->projectCRS->gridUnitName();
}

double CommonModuleData::gridUnitFactor() const { return epsgModuleData ? epsgModuleData->gridUnitFactor : 1.0; }

double CommonModuleData::iAxisAzimuth()
{
    const BinGridParms& bg = project.bin_grid;
    jAxisPlus90 = bg.binGridMethod() == App::BinGridMethod::JPlus90;
    const double d = gridOrientation * RAD_TO_DEG;
    double value = bg.iaxis_inline ? d : (bg.binGridMethod() == App::BinGridMethod::JPlus90 ? d + 90.0 : d - 90.0);
    // Rounding comes before the wrap, so that 359.9999999 becomes 360 and then 0 instead of being
    // left at 360.
    value = Utils::roundTo(value, 6);
    if (value >= 360.0)
        value -= 360.0;
    return value;
}

double CommonModuleData::jAxisAzimuth()
{
    const BinGridParms& bg = project.bin_grid;
    jAxisPlus90 = bg.binGridMethod() == App::BinGridMethod::JPlus90;
    const double d = gridOrientation * RAD_TO_DEG;
    double value = bg.iaxis_inline ? (bg.binGridMethod() == App::BinGridMethod::JPlus90 ? d - 90.0 : d + 90.0) : d;
    value = Utils::roundTo(value, 6);
    if (value < 0.0)
        value += 360.0;
    else if (value > 360.0)
        value -= 360.0;
    return value;
}

// Sets gridOrientation, lineAzimuth and crossLineAzimuth, in radians. binGridDefinition reads the
// orientation through jAxisAzimuth, so this has to run before it whenever the line direction or
// the grid method has changed.
void CommonModuleData::computeGridOrientation()
{
    const BinGridParms& bg = project.bin_grid;
    jAxisPlus90 = bg.binGridMethod() == App::BinGridMethod::JPlus90;
    // A segmented survey takes its line direction from its first segment. Without segments it
    // falls through to the project's line direction below.
    if (project.is3DSegmented() && !polySegments.empty()) {
        lineAzimuth = polySegments.front().azimuth;
        crossLineAzimuth = jAxisPlus90 ? lineAzimuth + PI / 2.0 : lineAzimuth - PI / 2.0;
        if (segmentDirection == -1)
            crossLineAzimuth = -crossLineAzimuth;
        // A negative automatic orientation is brought into the positive circle by a full turn:
        // -0.5 becomes about 5.783.
        if (bg.auto_grid_orientation)
            gridOrientation = autoGridOrientation < 0.0 ? autoGridOrientation + 2.0 * PI : autoGridOrientation;
        else
            gridOrientation = bg.orientation;
        return;
    }
    gridOrientation = project.geometry.line_direction * DEG_TO_RAD;
    lineAzimuth = gridOrientation;
    const bool plus = (bg.binGridMethod() == App::BinGridMethod::JPlus90) != bg.iaxis_inline;
    crossLineAzimuth = plus ? lineAzimuth + PI / 2.0 : lineAzimuth - PI / 2.0;
}

// Gives the origin to start the grid from. A manual origin is returned as the project has it; an
// automatic one is only a starting point, which layOutBinGrid moves to the polygon's edge.
void CommonModuleData::binGridOrigin(double& E, double& N)
{
    BinGridParms& bg = project.bin_grid;
    if (bg.definitionSource() == App::AutoManual::Manual) {
        // The pair the user typed is the master and the other is worked out from it and written
        // back into the project. If the conversion fails, the other pair keeps its earlier values.
        if (bg.originCoordsType() == App::CoordSystemType::Grid) {
            double lat = 0.0;
            double lon = 0.0;
            if (gridToGeographic(bg.origin_E, bg.origin_N, lat, lon)) {
                // Latitude and longitude are in radians here; ten decimals are about 0.6 mm on the
                // ground.
                bg.origin_lat = Utils::roundTo(lat, 10);
                bg.origin_lon = Utils::roundTo(lon, 10);
            }
        } else {
            double e = 0.0;
            double n = 0.0;
            if (geographicToGrid(bg.origin_lat, bg.origin_lon, e, n)) {
                bg.origin_E = Utils::roundTo(e, 3);
                bg.origin_N = Utils::roundTo(n, 3);
            }
        }
        E = bg.origin_E;
        N = bg.origin_N;
        return;
    }
    E = 0.0;
    N = 0.0;
    // Without a polygon the origin stays at 0, 0.
    if (surveyPolygon.nodes.empty())
        return;
    double minE = surveyPolygon.nodes.front().x;
    double maxE = minE;
    double minN = surveyPolygon.nodes.front().y;
    double maxN = minN;
    for (const poly_node_struct& node : surveyPolygon.nodes) {
        minE = std::min(minE, node.x);
        maxE = std::max(maxE, node.x);
        minN = std::min(minN, node.y);
        maxN = std::max(maxN, node.y);
    }
    // The centre of the bounding box: nodes with eastings from 1000 to 3000 give 2000. A start
    // near the survey keeps the bin numbers of the first pass small.
    E = (minE + maxE) / 2.0;
    N = (minN + maxN) / 2.0;
}

// Gathers the project's bin grid settings into one definition. It can write to the project,
// because binGridOrigin fills in the converted origin.
BinGridDefinition CommonModuleData::binGridDefinition()
{
    const BinGridParms& bg = project.bin_grid;
    BinGridDefinition def;
    def.originI = bg.i_0;
    def.originJ = bg.j_0;
    binGridOrigin(def.originEasting, def.originNorthing);
    // A binGridScaleFactor of 0 or less means that none was given, and 1 is used until
    // layOutBinGrid works one out.
    def.scaleFactor = binGridScaleFactor > 0.0 ? binGridScaleFactor : 1.0;
    def.binWidthI = bg.iaxis_inline ? bg.bin_len : bg.bin_wid;
    def.binWidthJ = bg.iaxis_inline ? bg.bin_wid : bg.bin_len;
    def.bearingJ = jAxisAzimuth();
    def.nodeIncrementI = bg.i_inc;
    def.nodeIncrementJ = bg.j_inc;
    return def;
}

// Without an operation in memory the result is a default-constructed definition, which a caller
// cannot tell from a stored one by the call alone.
BinGridDefinition CommonModuleData::storedBinGridDefinition() const
{
    return binGridOperation != nullptr ? binGridOperation->binGridDefinition() : BinGridDefinition();
}

// The reverse of binGridDefinition for sizes, origin and numbering. The bearing and the scale
// factor of def are not taken over; those come from the line direction and the projection.
void CommonModuleData::setBinGridFromDefinition(const BinGridDefinition& def)
{
    BinGridParms& bg = project.bin_grid;
    bg.bin_wid = bg.iaxis_inline ? def.binWidthJ : def.binWidthI;
    bg.bin_len = bg.iaxis_inline ? def.binWidthI : def.binWidthJ;
    // Marked as manual so that the next layout keeps this origin instead of moving it to the
    // polygon.
    bg.definition_source = App::stored(App::AutoManual::Manual);
    bg.origin_E = def.originEasting;
    bg.origin_N = def.originNorthing;
    double lat = 0.0;
    double lon = 0.0;
    if (gridToGeographic(def.originEasting, def.originNorthing, lat, lon)) {
        bg.origin_lat = lat;
        bg.origin_lon = lon;
    }
    bg.i_0 = def.originI;
    bg.j_0 = def.originJ;
    bg.i_inc = def.nodeIncrementI;
    bg.j_inc = def.nodeIncrementJ;
}

std::vector<CoordOp*> CommonModuleData::binGridTransformations() const
{
    std::vector<CoordOp*> list;
    if (workingEpsgDb && !workingEpsgDb->hasError())
        workingEpsgDb->coordOpDAO().getAll(list, SimpleFilter(SimpleFilter::BIN_GRID_TRANSFORMATIONS));
    return list;
}

// Creates the bin grid entities only when no stored bin grid transformation has the project's CRS
// on either side. An existing one is kept and updated by applyBinGridDefinition.
void CommonModuleData::collectBinGridOperations()
{
    const int crsCode = project.geodetic.selected_crs_code;
    if (crsCode == 0 || !workingEpsgDb)
        return;
    for (const CoordOp* op : binGridTransformations())
        if (op->sourceCRSCode == crsCode || op->targetCRSCode == crsCode)
            return;
    setUpBinGridCRS();
}

// Replaces the bin grid CRS and transformation in the database with new ones for the current
// project CRS. Each early return below leaves the transaction uncommitted, so the deletions are
// undone as well.
void CommonModuleData::setUpBinGridCRS()
{
    if (!epsgModuleData || epsgModuleData->projectCRS == nullptr || !workingEpsgDb)
        return;
    EPSG_DB* db = workingEpsgDb.get();
    CRSManager manager;
    // Old entities go and new ones come in one step: a failure on the way
    // (an exception, a refused save) leaves the old ones whole.
    DB::SQLiteTransaction transaction(db->connection());

    if (db->datumDAO().getByCode(BIN_GRID_DATUM) == nullptr) {
        auto datum = std::make_unique<Datum>();
        datum->code = BIN_GRID_DATUM;
        datum->name = "EPSG example datum for local bin grid";
        datum->datumType = static_cast<int>(DatumType::Engineering);
        db->datumDAO().store(std::move(datum));
    }
    // Looks the datum up again, because a store that was refused would leave the new CRS without
    // one.
    if (db->datumDAO().getByCode(BIN_GRID_DATUM) == nullptr)
        return;

    // Only the bin-grid entities this set-up makes go: a user's own
    // engineering CRS stays.
    std::vector<EPSG::EntitySummary> operations;
    db->coordOpDAO().summaries(operations, SimpleFilter(SimpleFilter::BIN_GRID_TRANSFORMATIONS));
    // Operations go before the CRSs, since each of them refers to a bin grid CRS as its source or
    // target.
    for (const EPSG::EntitySummary& op : operations)
        manager.deleteEntity(db, EntityType::CoordOp, op.code);
    std::vector<CoordRefSys*> engineering;
    db->coordRefSysDAO().getAll(engineering, SimpleFilter(SimpleFilter::ENGINEERING_CRS));
    // The codes are collected first, so that the deleting loop does not read a CRS object whose
    // entity has just been removed.
    std::vector<int> binGridCodes;
    for (const CoordRefSys* crs : engineering)
        if (crs->name == "bin grid CRS" && crs->coordSysCode == BIN_GRID_CS && crs->datumCode == BIN_GRID_DATUM)
            binGridCodes.push_back(crs->code);
    for (int code : binGridCodes)
        manager.deleteEntity(db, EntityType::CRS, code);

    CRSOptions crsOptions;
    crsOptions.kind = static_cast<int>(CRSKind::Engineering);
    crsOptions.name = "bin grid CRS";
    crsOptions.coordSys = EntitySource(BIN_GRID_CS, db);
    crsOptions.engineeringDatum = EntitySource(BIN_GRID_DATUM, db);
    // The CRS it pointed to may have been deleted above. The member is set again only after the
    // commit, so it does not name a CRS that was rolled back.
    binGridCRS = nullptr;
    if (!manager.saveNewCRS(db, crsOptions))
        return;
    auto* crs = dynamic_cast<CoordRefSys*>(crsOptions.createdCRS);
    if (crs == nullptr)
        return;

    TransformationOptions t;
    t.name = "bin grid transformation";
    t.sourceCRS = EntitySource(epsgModuleData->projectCRS->code, db);
    t.targetCRS = EntitySource(crs->code, db);
    t.method = EntitySource(
        project.bin_grid.binGridMethod() == App::BinGridMethod::JPlus90 ? MethodCode::P6_I_EQUALS_J_PLUS_90
                                                                        : MethodCode::P6_I_EQUALS_J_MINUS_90,
        db);
    // Lengths in the grid's own unit, as every later update stores them.
    const int gridUnit = epsgModuleData->projectCRS->gridUnitCode();
    // These values are a first version that makes the entity complete; in setUpGeodesy,
    // prepareBinGrid replaces them right afterwards. The method chosen above and the bearing in
    // the definition follow the same project setting.
    for (const BinGridParameter& p : binGridParameters(binGridDefinition()))
        t.parameters[p.code] = ParmOptions(parameterText(p.value), p.lengthUnit ? gridUnit : p.creationUnit);
    if (!manager.saveNewTransformation(db, t))
        return;
    transaction.commit();
    binGridCRS = crs;
}

// Changes the entity in memory and then stores it. Nothing is written when the definition could
// not be applied.
void CommonModuleData::saveBinGridEntities(const BinGridDefinition& def)
{
    if (applyBinGridDefinition(def))
        storeBinGridOperation();
}

// Writes the definition into the transformation entity in memory and the origin into the project,
// but not into the file. Afterwards loadBinGridOperation must be called, since conversions go on
// using the objects built from the old values until then.
bool CommonModuleData::applyBinGridDefinition(const BinGridDefinition& def)
{
    if (!workingEpsgDb)
        return false;
    BinGridParms& bg = project.bin_grid;
    bg.origin_E = def.originEasting;
    bg.origin_N = def.originNorthing;
    const std::vector<CoordOp*> list = binGridTransformations();
    if (list.empty())
        return false;
    // loadBinGridOperation picks the first entry of the same list, so both methods work on one
    // entity.
    binGridOperation = list.front();
    jAxisPlus90 = bg.binGridMethod() == App::BinGridMethod::JPlus90;
    binGridOperation->methodCode = jAxisPlus90 ? MethodCode::P6_I_EQUALS_J_PLUS_90 : MethodCode::P6_I_EQUALS_J_MINUS_90;

    // The projected CRS can stand on either side of the operation. Its unit is used for the origin
    // and the bin widths, with metres if neither side is projected.
    int gridUnit = EPSG::UnitCode::METRE;
    if (binGridOperation->sourceCRS != nullptr && binGridOperation->sourceCRS->isProjected())
        gridUnit = binGridOperation->sourceCRS->gridUnitCode();
    else if (binGridOperation->targetCRS != nullptr && binGridOperation->targetCRS->isProjected())
        gridUnit = binGridOperation->targetCRS->gridUnitCode();

    const CoordOpMethod* method = workingEpsgDb->coordOpMethodDAO().getByCode(binGridOperation->methodCode);
    if (method == nullptr)
        return false;
    const std::vector<BinGridParameter> values = binGridParameters(def);
    // Only parameters that belong to the method are updated, found by code and not by position, so
    // the order in which the entity holds its values does not matter.
    for (const CoordOpParm* parameter : method->parameters) {
        if (parameter == nullptr)
            continue;
        for (CoordOpParmVal* value : binGridOperation->parameterValues) {
            if (value == nullptr || value->parameterCode != parameter->code)
                continue;
            for (const BinGridParameter& p : values)
                if (p.code == value->parameterCode) {
                    value->value = p.value;
                    // The transformation converts by the unit entity, not
                    // its code: both change together.
                    const int unit = p.lengthUnit ? gridUnit : p.creationUnit;
                    if (value->uomCode != unit || value->uom == nullptr) {
                        value->uomCode = unit;
                        value->uom = workingEpsgDb->uomDAO().getByCode(unit);
                    }
                    // The values carry the method code too and have to follow when the user
                    // switches between the J + 90 and J - 90 methods.
                    value->methodCode = binGridOperation->methodCode;
                }
        }
    }
    return true;
}

// Writes the entity in memory to the file in its own transaction. On a refused store the return
// skips the commit, which rolls the write back.
void CommonModuleData::storeBinGridOperation()
{
    if (!workingEpsgDb || binGridOperation == nullptr)
        return;
    // Holds busy up for the whole of the store and lowers it on each way out, including an
    // exception.
    const BusyScope whileStoring(busy);
    DB::SQLiteTransaction transaction(workingEpsgDb->connection());
    if (!workingEpsgDb->coordOpDAO().store(binGridOperation)) {
        // The file keeps the bin grid it had; the grid in memory is not it.
        addError("The bin grid could not be stored in the project's EPSG file \"" + workingEpsgDb->path() + "\".");
        return;
    }
    transaction.commit();
}

// Builds the conversions in both directions from the entity in memory. gridToBinGrid and
// binGridToGrid work through the module data that holds them, so each change of the entity needs
// this call before the next conversion.
void CommonModuleData::loadBinGridOperation()
{
    if (!epsgModuleData)
        return;
    // Both are dropped before anything can return, so a failure leaves no transformation instead
    // of one for an older grid; checkGeodeticSetup then reports it.
    epsgModuleData->binGridTransformation.reset();
    epsgModuleData->binGridInverse.reset();
    if (!workingEpsgDb || epsgModuleData->projectCRS == nullptr)
        return;
    const std::vector<CoordOp*> list = binGridTransformations();
    if (list.empty())
        return;
    binGridOperation = list.front();
    if (binGridOperation->sourceCRS != nullptr && binGridOperation->sourceCRS->isEngineering())
        binGridCRS = binGridOperation->sourceCRS;
    else if (binGridOperation->targetCRS != nullptr && binGridOperation->targetCRS->isEngineering())
        binGridCRS = binGridOperation->targetCRS;
    std::string error;
    // The second argument selects the direction: false from the source to the target CRS, true for
    // the inverse.
    epsgModuleData->binGridTransformation = CoordinateTransformation::create(binGridOperation, false, error, "");
    epsgModuleData->binGridInverse = CoordinateTransformation::create(binGridOperation, true, error, "");
}

// Adds the polygon's nodes, as bin numbers of the current grid, to the caller's statistics. Nodes
// that cannot be converted are left out, so a count of 0 tells the caller that there is no range.
void CommonModuleData::polygonBinRange(const PreplotPolygon& polygon, Utils::SeriesStats& iStats,
                                       Utils::SeriesStats& jStats)
{
    for (const poly_node_struct& node : polygon.nodes) {
        double I = 0.0;
        double J = 0.0;
        if (gridToBinGrid(node.x, node.y, I, J, -1)) {
            iStats.add(I);
            jStats.add(J);
        }
    }
}

void CommonModuleData::setUpBinGrid()
{
    prepareBinGrid(true);
}

// Lays the grid out and, if store is set, writes it to the file. Negative increments take a
// detour: the layout is done with positive ones, since its minimum, maximum and rounding steps
// assume numbers that grow, and the signs are put back afterwards.
void CommonModuleData::prepareBinGrid(bool store)
{
    const BinGridParms& bg = project.bin_grid;
    if (!(bg.i_inc < 0.0 || bg.j_inc < 0.0)) {
        layOutBinGrid(store);
        return;
    }
    // Origin, extents and scale factor are those of the upward grid; only
    // the numbers run the other way.
    upwardExtents_.reset();
    numberBinsUpwards(true);
    // Not stored yet, because the entity holds positive increments at this point; it is written
    // once below, with the project's signs.
    layOutBinGrid(false);
    numberBinsUpwards(false);
    if (store)
        storeBinGridOperation();
}

// Changes just the two increments in the entity in memory; origin, widths and bearing stay, which
// is what keeps the bins themselves in place.
void CommonModuleData::applyNodeIncrements(double incI, double incJ)
{
    if (binGridOperation == nullptr)
        return;
    for (CoordOpParmVal* value : binGridOperation->parameterValues) {
        if (value == nullptr)
            continue;
        if (value->parameterCode == ParameterCode::BIN_NODE_INCREMENT_ON_I_AXIS)
            value->value = incI;
        else if (value->parameterCode == ParameterCode::BIN_NODE_INCREMENT_ON_J_AXIS)
            value->value = incJ;
    }
}

// Switches the project, the extents and the transformation between positive increments and the
// project's own signs. While upwardBins_ is set, the increments in the project are not the user's,
// so each call with true needs a later call with false.
void CommonModuleData::numberBinsUpwards(bool upward)
{
    BinGridParms& bg = project.bin_grid;
    // Nothing to do if the grid is already numbered that way or, going upward, if neither
    // increment is negative. This also keeps a repeated call from overwriting the remembered signs
    // with positive ones.
    if (upward == upwardBins_ || (upward && !(bg.i_inc < 0.0 || bg.j_inc < 0.0)))
        return;
    if (upward) {
        projectIncrementI_ = bg.i_inc;
        projectIncrementJ_ = bg.j_inc;
        bg.i_inc = std::fabs(bg.i_inc);
        bg.j_inc = std::fabs(bg.j_inc);
    } else {
        bg.i_inc = projectIncrementI_;
        bg.j_inc = projectIncrementJ_;
    }
    upwardBins_ = upward;
    // The same bins numbered the other way: each range mirrored about the
    // origin's number.
    SurveyExtents& x = surveyExtents;
    // Restores the exact extents kept at the last switch, without mirroring them back.
    if (upward && upwardExtents_) {
        x = *upwardExtents_;
    } else {
        if (!upward)
            upwardExtents_ = x;
        const auto mirror = [](double origin, double& low, double& high) {
            // With an origin of 1000, the range 1000 to 1200 becomes 800 to 1000. The old high end
            // gives the new low end, so low stays below high; the new low waits in a local because
            // the old low is still needed.
            const double mirroredLow = 2.0 * origin - high;
            high = 2.0 * origin - low;
            low = mirroredLow;
        };
        // Only an axis whose own increment is negative is mirrored; the other keeps its numbers.
        if (projectIncrementI_ < 0.0) {
            mirror(x.i_origin, x.i_min, x.i_max);
            mirror(x.i_origin, x.ext_i_min, x.ext_i_max);
        }
        if (projectIncrementJ_ < 0.0) {
            mirror(x.j_origin, x.j_min, x.j_max);
            mirror(x.j_origin, x.ext_j_min, x.ext_j_max);
        }
    }
    // The entity changes first and the conversions are then rebuilt from it, so that bin numbers
    // from here on agree with the extents.
    applyNodeIncrements(bg.i_inc, bg.j_inc);
    loadBinGridOperation();
}

// Works out the bin numbers of line ends and points again after the project's negative increments
// are back in place. While the bins are numbered upwards both increments are positive, and the
// call does nothing.
void CommonModuleData::renumberLineBins()
{
    const BinGridParms& bg = project.bin_grid;
    if (!(bg.i_inc < 0.0 || bg.j_inc < 0.0))
        return;
    for (PreplotLineVec* lines : {&sailLines, &cmpLines, &receiverLines, &forwardSailLines, &reverseSailLines,
                                  &forwardCMPLines, &reverseCMPLines})
        for (PreplotLine& line : *lines) {
            for (PreplotLineSegment& s : line.segments) {
                gridToBinGrid(s.E1, s.N1, s.I1, s.J1, -1);
                gridToBinGrid(s.E2, s.N2, s.I2, s.J2, -1);
            }
            for (PreplotPoint& p : line.points)
                gridToBinGrid(p.E, p.N, p.I, p.J, -1);
        }
}

// Finds the final grid in passes: a provisional grid at the origin from binGridOrigin, the
// polygon's range in it, the origin moved to that range, the extents, and lastly the scale factor
// at their centre. Each pass needs the transformation of the one before, so the apply and load
// calls cannot be dropped or reordered.
void CommonModuleData::layOutBinGrid(bool store)
{
    BinGridParms& bg = project.bin_grid;
    computeGridOrientation();
    BinGridDefinition def = binGridDefinition();
    // Each step converts through the grid of the step before, held in the
    // entity in memory; only the final definition is stored.
    applyBinGridDefinition(def);
    loadBinGridOperation();

    Utils::SeriesStats iStats;
    Utils::SeriesStats jStats;
    polygonBinRange(surveyPolygon, iStats, jStats);
    iOffset = bg.i_offset;
    jOffset = bg.j_offset;
    if (bg.definitionSource() == App::AutoManual::Automatic) {
        double E = 0.0;
        double N = 0.0;
        if (iStats.count() > 0 && jStats.count() > 0 &&
            binGridToGrid(iStats.minimum() - bg.i_offset * bg.i_inc, jStats.minimum() - bg.j_offset * bg.j_inc, E,
                          N, -1)) {
            def.originEasting = E;
            def.originNorthing = N;
        }
        double shift = 0.0;
        if (bg.originLocation() == App::BinGridOriginLocation::BinCentre &&
            bg.polygonAlignment() == App::BinAlignment::BinEdge)
            shift = 0.5;
        else if (bg.originLocation() == App::BinGridOriginLocation::BinCorner &&
                 bg.polygonAlignment() == App::BinAlignment::BinCentre)
            shift = -0.5;
        double I = 0.0;
        double J = 0.0;
        // Still converts through the provisional grid, in which the new origin's numbers were
        // found; the grid with the moved origin is loaded only after this block.
        if (shift != 0.0 && gridToBinGrid(def.originEasting, def.originNorthing, I, J, -1) &&
            binGridToGrid(I + bg.i_inc * shift, J + bg.j_inc * shift, E, N, -1)) {
            def.originEasting = E;
            def.originNorthing = N;
            bg.origin_E = E;
            bg.origin_N = N;
        }
    } else {
        // A manual origin is used exactly where it is, so no offset applies to it.
        iOffset = 0.0;
        jOffset = 0.0;
    }
    // A given scale factor is a secondary CRS pass's: its origin is the
    // primary's converted, as exact as the bins it stands for.
    if (binGridScaleFactor <= 0.0) {
        def.originEasting = Utils::roundTo(def.originEasting, 3);
        def.originNorthing = Utils::roundTo(def.originNorthing, 3);
    }
    applyBinGridDefinition(def);
    loadBinGridOperation();
    // Needs the grid with its final origin, and gives the centre at which the scale factor is
    // taken below.
    computeBinGridExtents(def);

    def.scaleFactor = 1.0;
    if (binGridScaleFactor > 0.0) {
        def.scaleFactor = binGridScaleFactor;
    } else if (project.shot_points.distanceMode() == App::DistanceMode::Ellipsoid && epsgModuleData &&
               epsgModuleData->projection) {
        double E = 0.0;
        double N = 0.0;
        // The scale varies across the projection, so it is taken at the middle of the survey. If
        // the centre cannot be converted, the factor stays 1.
        if (binGridToGrid(surveyExtents.centreI(), surveyExtents.centreJ(), E, N, -1)) {
            double convergence = 0.0;
            double scale = 1.0;
            try {
                // The projection takes metres; the bin grid gives grid units.
                epsgModuleData->projection->safeScaleAndConvergence(E * gridUnitFactor(), N * gridUnitFactor(),
                                                                    convergence, scale);
            } catch (const std::exception&) {
                scale = 1.0;
            }
            // Six decimals are kept: a scale of 0.99962345 is used as 0.999623.
            def.scaleFactor = Utils::roundTo(scale, 6);
        }
    }
    // The only place in this method that writes to the file, so the passes before it leave no
    // intermediate grid there.
    if (applyBinGridDefinition(def) && store)
        storeBinGridOperation();
    loadBinGridOperation();
    // The scale factor changes the size of a bin on the map, and with it the bin numbers of the
    // polygon, so the extents are worked out once more.
    computeBinGridExtents(def);
}

// Fills surveyExtents from the polygon's range in the loaded grid. The i and j ranges describe the
// polygon, the ext_ ranges the whole grid from its origin. The rounding assumes positive
// increments, which prepareBinGrid sees to.
void CommonModuleData::computeBinGridExtents(const BinGridDefinition& def)
{
    const BinGridParms& bg = project.bin_grid;
    SurveyExtents& x = surveyExtents;
    x.i_origin = def.originI;
    x.j_origin = def.originJ;
    Utils::SeriesStats iStats;
    Utils::SeriesStats jStats;
    polygonBinRange(surveyPolygon, iStats, jStats);
    const bool any = iStats.count() > 0 && jStats.count() > 0;
    // A corner's bin number carries the noise of the conversions between
    // the grid's unit and metres (1280.0000000001 on a grid in feet); a
    // millionth of a bin, far below a millimetre, goes before the range is
    // rounded to whole bins, or it would add a bin.
    const auto corner = [any](double binNumber) { return any ? Utils::roundTo(binNumber, 6) : 0.0; };
    x.i_min = corner(iStats.minimum());
    x.i_max = corner(iStats.maximum());
    x.j_min = corner(jStats.minimum());
    x.j_max = corner(jStats.maximum());
    if (bg.definitionSource() == App::AutoManual::Manual) {
        // Under a manual origin the low end is snapped down to a bin counted from the origin's
        // number: with i_0 = 1000, an increment of 2 and a minimum of 1005.3, the distance 5.3
        // goes down to 4 and the result is 1004.
        x.i_min = Utils::roundDownToMultiple(x.i_min - bg.i_0, bg.i_inc) + bg.i_0;
        x.j_min = Utils::roundDownToMultiple(x.j_min - bg.j_0, bg.j_inc) + bg.j_0;
    }
    // Bins times the bin size on that axis gives a length. It is taken before the maxima are
    // rounded up below, so the span is not widened to whole bins at the top.
    x.i_span = (x.i_max - x.i_min) * (bg.iaxis_inline ? bg.bin_len : bg.bin_wid);
    x.j_span = (x.j_max - x.j_min) * (bg.iaxis_inline ? bg.bin_wid : bg.bin_len);
    const bool centre = bg.originLocation() == App::BinGridOriginLocation::BinCentre;
    // If the origin is the centre of a bin, the grid begins half an increment before it: origin
    // 1000 and increment 1 give 999.5. For a corner origin it begins at the origin itself.
    x.ext_i_min = def.originI - (centre ? bg.i_inc / 2.0 : 0.0);
    x.ext_j_min = def.originJ - (centre ? bg.j_inc / 2.0 : 0.0);
    // A manual extent ends at the user's last bin, an automatic one at the polygon's maximum. This
    // must be read before i_max and j_max are rounded up below.
    x.ext_i_max = bg.extentMode() == App::AutoManual::Manual ? bg.i_max : x.i_max;
    x.ext_j_max = bg.extentMode() == App::AutoManual::Manual ? bg.j_max : x.j_max;
    x.i_max = Utils::roundUpToMultiple(x.i_max, bg.i_inc);
    x.j_max = Utils::roundUpToMultiple(x.j_max, bg.j_inc);
    x.ext_i_max = Utils::roundUpToMultiple(x.ext_i_max, bg.i_inc);
    x.ext_j_max = Utils::roundUpToMultiple(x.ext_j_max, bg.j_inc);
    // Adds the outer half of the last bin: a maximum of 1280.3 with an increment of 1 rounds up to
    // 1281 and ends at 1281.5.
    if (centre) {
        x.ext_i_max += bg.i_inc / 2.0;
        x.ext_j_max += bg.j_inc / 2.0;
    }
    // Comes last, so that the spans and grid limits above are worked out from the finer values.
    for (double* value : {&x.i_span, &x.j_span, &x.i_min, &x.i_max, &x.j_min, &x.j_max})
        *value = Utils::roundTo(*value, 2);
}

}  // namespace Domain

namespace Domain {

// Fills in the plot limits in degrees and the projection and transformation that bring coastlines
// into the survey CRS. It returns false, with the text in error, only when a transformation from
// WGS 84 is needed and there is none.
bool CommonModuleData::transformCoastlinesToSurveyCRS(App::Coastlines::parms_struct& options, std::string& error)
{
    options.databaseFolder = dataFolder;
    options.detailLevel = project.map.coastline_resolution;
    if (project.map.coastlineLimitsMode() == App::AutoManual::Automatic) {
        const Utils::XYSeriesStats data = dataExtent();
        const double corners[4][2] = {{data.minX(), data.minY()},
                                      {data.minX(), data.maxY()},
                                      {data.maxX(), data.maxY()},
                                      {data.maxX(), data.minY()}};
        // Longitude is added as x and latitude as y, both in degrees, to match the easting and
        // northing limits set below. Corners that cannot be converted are skipped.
        Utils::XYSeriesStats geographic;
        for (const auto& corner : corners) {
            double lat = 0.0;
            double lon = 0.0;
            if (gridToGeographic(corner[0], corner[1], lat, lon))
                geographic.add(lon * RAD_TO_DEG, lat * RAD_TO_DEG);
        }
        // The border is in degrees and widens the box on all four sides: longitudes 2 to 3 with a
        // border of 0.5 become 1.5 to 3.5.
        const double border = project.map.coastlines_auto_limit_border_deg;
        options.extent.Emin = geographic.minX() - border;
        options.extent.Emax = geographic.maxX() + border;
        options.extent.Nmin = geographic.minY() - border;
        options.extent.Nmax = geographic.maxY() + border;
    } else {
        options.extent = project.map.coastline_limits;
    }
    // Without module data the limits above still stand, while the projection and transformation in
    // options are left as the caller passed them.
    if (!epsgModuleData)
        return true;
    // A borrowed pointer: the module data keeps the projection, so options must not be used after
    // the geodesy has been released or set up again.
    options.projection = epsgModuleData->projection.get();
    options.transformation = epsgModuleData->transformationFromWGS84();
    const CoordRefSys* base = epsgModuleData->baseGeographicCRS;
    // A base CRS that is WGS 84 already matches the coastlines and needs no transformation, so a
    // missing one is a failure only for other base CRSs.
    if (base != nullptr && !base->isWGS84() && !options.transformation) {
        error = "Unable to find WGS84 transformation, coastlines will not be plotted.";
        return false;
    }
    return true;
}

// For callers that need only the outcome: the error text is dropped here.
bool CommonModuleData::transformCoastlines(App::Coastlines::parms_struct& options)
{
    std::string error;
    return transformCoastlinesToSurveyCRS(options, error);
}

// Returns null when no geodesy is set up, so the caller has to test the result. The converter is
// built from the current module data and should be created again after a new set-up.
std::unique_ptr<App::GraphicsFileCoordConverter> CommonModuleData::createGraphicsConverter()
{
    if (!epsgModuleData)
        return nullptr;
    return App::EPSGGraphicsFileCoordConverter::intoContext(*epsgModuleData);
}

}  // namespace Domain
