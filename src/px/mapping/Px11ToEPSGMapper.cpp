/*
 * Runs the mapping of a header into the target database and holds the messages and the preparation
 * that its steps share. The constructor settles which databases can be used; mapHeader then
 * collects source texts, adds the built-in rows and identifies CRSs without a code, before the
 * steps run in one transaction. The steps pass entities to each other through maps keyed by header
 * numbers, and these are cleared before the transaction ends. Adding the missing WGS 84
 * conversions comes last, after the commit.
 */
#include "px/mapping/Px11ToEPSGMapper.h"

#include "db/SQLiteTransaction.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/identify/CRSIdentifier.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/FullVersion.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/values/EPSG_ValueChecker.h"

#include <algorithm>
#include <cctype>

namespace Domain {

namespace {

// Tells whether a version text can be compared at all: "12.0" can, an empty text or "unknown"
// cannot.
bool hasDigit(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The pairs of WGS 84 geographic 3D and 2D CRSs the completion joins.
constexpr std::int32_t kWGS84Pairs[][2] = {{4979, 4326}, {7816, 8888}, {7657, 9053}, {7659, 9054},
                                           {7661, 9055}, {7663, 9056}, {7665, 9057}, {9754, 9755}};


}  // namespace

Px11ToEPSGMapper::Px11ToEPSGMapper(EPSG::EPSG_DB* targetDB, Px11HeaderRecordsHC* header,
                                   EPSG::EPSG_DB* referenceDB)
    : targetDB_(targetDB), referenceDB_(referenceDB), header_(header)
{
    // Construction succeeds even with an unusable target. The message is recorded here, and
    // mapHeader tests the target again and does nothing.
    if (targetDB_ == nullptr || targetDB_->hasError())
        addError("Invalid EPSG DB");
    // A reference database with an error is treated as absent. Setting the pointer to null lets
    // the later code test for null alone.
    if (referenceDB_ != nullptr && !referenceDB_->hasError())
        referenceVersion_ = DBVersion::read(*referenceDB_).version;
    else
        referenceDB_ = nullptr;
    // Made after the version is read, because it takes that version; without a reference the
    // version is empty.
    valueChecker_ = std::make_unique<EPSG::EPSG_ValueChecker>(referenceVersion_);
}

// Defined here and not in the header, where EPSG_ValueChecker is only declared: the unique_ptr
// needs the complete type to delete it.
Px11ToEPSGMapper::~Px11ToEPSGMapper() = default;

std::string Px11ToEPSGMapper::acceptedDatasetVersionsText() const
{
    const std::vector<std::string> versions = EPSG::EPSG_ValueChecker::datasetVersions();
    // front and back need at least one version, so an empty list gives an empty text. A single
    // version is given alone, not as a range to itself.
    if (versions.empty())
        return {};
    if (versions.size() == 1)
        return versions.front();
    return versions.front() + " to " + versions.back();
}

void Px11ToEPSGMapper::mapHeader(bool complete3DTo2D)
{
    if (targetDB_ == nullptr || targetDB_->hasError() || header_ == nullptr)
        return;
    // The preparation runs outside the main transaction. The built-in rows are committed on their
    // own and stay in the target even when the mapping fails.
    collectCRSDataSources();
    collectTransformationDataSources();
    addBuiltInRows();
    identifyCRSs();

    {
        // The block ends the transaction object's life before the completion below starts.
        DB::SQLiteTransaction transaction(targetDB_->connection());
        try {
            mapSteps();
        } catch (...) {
            // Nothing of the failed mapping stays: neither rows nor the
            // cached entities that held them.
            forgetEntities();
            // The pointers are dropped first, then the rows are undone, and only then are the
            // observers told, so that they see the target as it was before the steps.
            transaction.rollback();
            targetDB_->notifyObserversNow();
            throw;
        }
        // The target's caches are emptied: only codes are kept.
        forgetEntities();
        targetDB_->notifyObserversNow();
        transaction.commit();
    }

    // Runs after the commit, so a failure here does not undo the mapping.
    if (complete3DTo2D)
        completeGeographic3DTo2D();
}

// A new map that holds entity pointers must be cleared here too. The codes, unit records and CRS
// summaries are copies and may stay.
void Px11ToEPSGMapper::forgetEntities()
{
    uoms_.clear();
    ellipsoids_.clear();
    primeMeridians_.clear();
    datums_.clear();
    coordSystems_.clear();
    crss_.clear();
    projectionMethods_.clear();
    transformationMethods_.clear();
    projections_.clear();
    transformations_.clear();
}

// The order matters. mapParameterValues comes last because it needs the units, methods, CRSs and
// transformations, and the set of created operations; mapUnits comes early because later records
// refer to units by number.
void Px11ToEPSGMapper::mapSteps()
{
    mapUnits();
    mapPrimeMeridians();
    mapEllipsoids();
    mapDatums();
    mapCoordinateSystems();
    mapAxes();
    mapMethods();
    mapParameters();
    mapProjections();
    mapCRSs();
    mapTransformations();
    mapParameterValues();
}

// ---- Messages ------------------------------------------------------------

void Px11ToEPSGMapper::addRecordError(const Px11::Px11Entity& record, const std::string& message,
                                      std::int32_t level)
{
    // The record's texts are copied into the entry, so the messages can be read without the
    // header.
    PxRecordErrors entry(record.recordKind, record.lineNumber, std::string(record.lineText.view()),
                         record.crsContextRef, std::string(record.crsContextName.view()));
    PxRecordError error(message);
    error.level = level;
    entry.errors.push_back(std::move(error));
    recordErrors_.push_back(std::move(entry));
}

bool Px11ToEPSGMapper::recordIsNewerThanReference(const Px11::Px11Entity& record) const
{
    // When either version has no digit the answer is false, so a missing code is then reported as
    // an error and not as a notice.
    if (referenceDB_ == nullptr || !hasDigit(record.epsgVersion) || !hasDigit(referenceVersion_))
        return false;
    // Compared as versions and not as text, where "9.1" would sort after "12.0".
    return EPSG::FullVersion(std::string(record.epsgVersion.view())) > EPSG::FullVersion(referenceVersion_);
}

bool Px11ToEPSGMapper::looksUpReference(std::int32_t code) const
{
    return referenceDB_ != nullptr && EPSG::isEPSGCode(code);
}

void Px11ToEPSGMapper::reportNotInReference(const Px11::Px11Entity& record, const std::string& kind,
                                            std::int32_t code)
{
    // With a reference of version 10.0, a code from a record of version 11.0 gives a notice, and
    // one from a record of version 9.0 an error.
    const std::string head = kind + " with EPSG code " + std::to_string(code);
    if (recordIsNewerThanReference(record))
        addRecordError(record,
                       head + " not in this dataset version " + referenceVersion_ + " (the record refers to " +
                           std::string(record.epsgVersion.view()) + ")",
                       NOTICE_LEVEL);
    else
        addRecordError(record, head + " not found in reference database");
}

void Px11ToEPSGMapper::reportNotSaved(const Px11::Px11Entity& record, const std::string& kind, std::int32_t code)
{
    addRecordError(record, kind + " with EPSG code " + std::to_string(code) + " not saved in database");
}

// ---- Preparation ---------------------------------------------------------

void Px11ToEPSGMapper::collectCRSDataSources()
{
    // When two records have the same CRS number, the text of the later one stays.
    for (const auto& record : header_->coordinateReferenceSystemImplicitIdentification)
        crsDataSources_[record.crsNumber] =
            record.sourceOfEPSGCompliantDatabaseReferenced + " " + record.versionOfEPSGCompliantDatabaseReferenced;
}

void Px11ToEPSGMapper::collectTransformationDataSources()
{
    for (const auto& record : header_->coordinateTransformationImplicitIdentification)
        transformationDataSources_[record.coordinateTransformationNumber] =
            record.sourceOfEPSGCompliantDatabaseReferenced + " " + record.versionOfEPSGCompliantDatabaseReferenced;
}

void Px11ToEPSGMapper::addBuiltInRows()
{
    // A working database populated on opening, untouched since, holds them.
    if (targetDB_->builtInRowsInPlace())
        return;
    // Done before the steps, so that a header code among the built-in rows is found in the target
    // and reused.
    DB::SQLiteTransaction transaction(targetDB_->connection());
    EPSG::EPSG_DB_Populator(*targetDB_).populate();
    targetDB_->notifyObserversNow();
    transaction.commit();
}

void Px11ToEPSGMapper::identifyCRSs()
{
    const EPSG::CRSIdentifier identifier;
    for (const auto& record : header_->coordinateReferenceSystemImplicitIdentification) {
        EPSG::CRS_Summary summary;
        // Only a CRS without an EPSG code is identified, from its name and the first ellipsoid
        // record with its CRS number.
        if (record.epsgCRSCode == 0 || record.epsgCRSCode == Px11::PX11_INTEGER_NONE) {
            const auto& ellipsoids = header_->ellipsoidDetails;
            const auto found = std::find_if(ellipsoids.begin(), ellipsoids.end(),
                                            [&](const auto& e) { return e.crsNumber == record.crsNumber; });
            if (found != ellipsoids.end())
                summary = identifier.identify(record.crsName, found->semiMajorAxisA, found->inverseFlattening1F, false);
        }
        // An entry is made for each record; it stays a default summary when the code is given or
        // no ellipsoid is found.
        identifiedCRSs_[record.crsNumber] = summary;
    }
}

// ---- WGS 84 completion ---------------------------------------------------

void Px11ToEPSGMapper::completeGeographic3DTo2D()
{
    for (const auto& pair : kWGS84Pairs)
        ensureGeographic3DTo2D(pair[0], pair[1]);
}

void Px11ToEPSGMapper::ensureGeographic3DTo2D(std::int32_t code3D, std::int32_t code2D)
{
    EPSG::CoordRefSys_EPSG_DAO& crsDAO = targetDB_->coordRefSysDAO();
    // Nothing is made unless the target holds both CRSs of the pair.
    if (!crsDAO.exists(code3D) || !crsDAO.exists(code2D))
        return;
    EPSG::CoordOp_EPSG_DAO& opDAO = targetDB_->coordOpDAO();
    std::vector<EPSG::CoordOp*> operations;
    opDAO.operationsBetween(code3D, code2D, operations);
    // Only an operation with the 3D to 2D method counts; one with another method does not stop the
    // conversion from being added. A second run finds the conversion and adds nothing.
    for (const EPSG::CoordOp* op : operations)
        if (op != nullptr && op->methodCode == EPSG::MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION)
            return;

    auto op = std::make_unique<EPSG::CoordOp>();
    op->name = "WGS 84 (3D) to WGS 84 (2D)";
    op->coordOpType = static_cast<int>(EPSG::CoordOpType::Conversion);
    op->methodCode = EPSG::MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION;
    op->sourceCRSCode = code3D;
    op->targetCRSCode = code2D;
    op->accuracy = 0.0;
    // The name is copied for the warning, because op is null once it has been moved into the
    // store.
    const std::string name = op->name;
    // Stored whole in one write; a pair that cannot be stored is skipped.
    if (!opDAO.storeNew(std::move(op)))
        return;
    addWarning("Missing transformation \"" + name + "\" was automatically created");
}

}  // namespace Domain
