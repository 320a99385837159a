// The geodetic checks: the header mapped into an in-memory working EPSG
// database, WGS 84, deprecated entities and the consistency of the EPSG
// fields.

#include "epsg/model/MethodCodes.h"
#include "px/check/Px11IntegrityChecker.h"

#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "px/mapping/Px11ToEPSGMapper.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EPSGUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/header/Px11HeaderRecords.h"

namespace Domain {

void Px11IntegrityChecker::checkGeodetics()
{
    if (!epsgMappingDone)
        mapHeaderToEPSG();
    if (!workingDB)
        return;
    const RefCodeMap refCodes = mapper->getRefCodeMap();
    if (switches.checkExamplePointConversions)
        checkExamplePointConversions(workingDB.get(), refCodes);
    if (switches.checkBinGridExamples)
        checkBinGridAzimuths(workingDB.get(), refCodes);
    if (switches.checkWGS84)
        checkWGS84CRS(workingDB.get(), mapper->firstProjectedCRSCode());
    checkBinGridAxes(refCodes);
    checkDeprecatedEntities();
    checkEPSGConsistency();
}

void Px11IntegrityChecker::mapHeaderToEPSG()
{
    epsgMappingDone = true;
    if (databasesFolder.empty())
        return;
    const std::string referencePath = EPSG::referenceDBPath(databasesFolder);
    workingDB = EPSG::EPSG_DB::openInMemoryWorkingDB(databasesFolder);
    referenceDB = EPSG::EPSG_DB::openReferenceDB(referencePath, databasesFolder);
    if (workingDB->hasError() || referenceDB->hasError()) {
        for (const EPSG::EPSG_DB* db : {workingDB.get(), referenceDB.get()})
            if (db->hasError())
                errorHandler.addGeneralError("EPSG: " + db->errorText());
        workingDB.reset();
        referenceDB.reset();
        return;
    }
    mapper = std::make_unique<Px11ToEPSGMapper>(workingDB.get(), &header->hc, referenceDB.get());
    if (!switches.compareWithEPSG)
        mapper->disableNameChecks();
    mapper->mapHeader(false);
    if (mapper->hasMessages())
        for (const std::string& message : mapper->getMessages())
            errorHandler.addGeneralError("EPSG: " + message);
    if (mapper->hasRecordErrors())
        for (const PxRecordErrors& entry : mapper->getRecordErrors())
            errorHandler.addRecordErrors(entry);

    std::vector<EPSG::CoordOp*> allOperations;
    workingDB->coordOpDAO().getAll(allOperations);
    for (const auto& [number, code] : mapper->getRefCodeMap())
        if (EPSG::CoordRefSys* crs = workingDB->coordRefSysDAO().getByCode(code))
            EPSG::setCoordinatePrecision(crs, switches.tolerance, allOperations);
}

std::string Px11IntegrityChecker::getReferenceDatasetVersion() const
{
    return referenceDB ? DBVersion::read(*referenceDB).version : std::string();
}

std::string Px11IntegrityChecker::getAcceptedDatasetVersionsText() const
{
    return mapper ? mapper->acceptedDatasetVersionsText() : std::string();
}

std::vector<CRS_Summary> Px11IntegrityChecker::getCRSSummaries() const
{
    std::vector<CRS_Summary> summaries;
    if (!mapper || !workingDB)
        return summaries;
    for (const auto& [number, code] : mapper->getRefCodeMap()) {
        // A code the working database does not hold is left out.
        const EPSG::CoordRefSys* crs = workingDB->coordRefSysDAO().getByCode(code);
        if (!crs)
            continue;
        CRS_Summary summary;
        summary.crsNumber = number;
        summary.epsgCode = code;
        summary.crsName = crs->name;
        summary.crsKindName = EPSG::crsKindName(crs->crsKind);
        summary.decimals = crs->decimals;
        summary.isEngineering = crs->isEngineering();
        summaries.push_back(std::move(summary));
    }
    return summaries;
}

// WGS 84 -------------------------------------------------------------------

void Px11IntegrityChecker::checkWGS84CRS(EPSG::EPSG_DB* db, std::int32_t projectedCRSCode)
{
    if (!db)
        return;
    const std::vector<CRS_Summary> summaries = getCRSSummaries();
    CRS_Summary wgs2D;
    CRS_Summary wgs3D;
    wgs2D.epsgCode = wgs3D.epsgCode = 0;
    bool found = false;
    for (const CRS_Summary& s : summaries) {
        if (s.epsgCode == 4326) {
            wgs2D = s;
            found = true;
        } else if (s.epsgCode == 4979) {
            wgs3D = s;
            found = true;
        }
    }
    if (!found) {
        // By realisation codes: the first of each dimension.
        for (const CRS_Summary& s : summaries) {
            if (wgs2D.epsgCode == 0 && EPSG::isWGS84Code(s.epsgCode)) {
                wgs2D = s;
                found = true;
            }
            if (wgs3D.epsgCode == 0 && EPSG::isWGS84Code3D(s.epsgCode)) {
                wgs3D = s;
                found = true;
            }
        }
    }
    if (!found) {
        errorHandler.addGeneralError("CRS WGS 84 missing");
    } else if (const EPSG::CoordRefSys* projected = db->coordRefSysDAO().getByCode(projectedCRSCode)) {
        const EPSG::CoordRefSys* base = projected->baseCRS;
        bool linked = base && base->isWGS84();
        if (base && !linked) {
            std::vector<EPSG::CoordOp*> candidates;
            db->coordOpDAO().getAll(candidates);
            for (const CRS_Summary* choice : {&wgs2D, &wgs3D}) {
                const EPSG::CoordRefSys* wgs =
                    choice->epsgCode > 0 ? db->coordRefSysDAO().getByCode(choice->epsgCode) : nullptr;
                EPSG::CustomConcatenatedOperation operation(candidates, wgs, base, db->dataFolder(), false);
                if (!operation.hasError()) {
                    linked = true;
                    break;
                }
            }
        }
        if (!linked) {
            const CRS_Summary& wgs = wgs3D.epsgCode > 0 ? wgs3D : wgs2D;
            errorHandler.addGeneralError("Transformation from WGS 84 CRS (" + std::to_string(wgs.crsNumber) +
                                         ") to base geographic CRS (" + std::to_string(base ? base->code : 0) +
                                         ") missing");
        }
    }
    if (wgs2D.epsgCode > 0 && wgs3D.epsgCode > 0) {
        std::vector<EPSG::CoordOp*> between;
        db->coordOpDAO().operationsBetween(wgs2D.epsgCode, wgs3D.epsgCode, between);
        bool conversion = false;
        for (const EPSG::CoordOp* op : between)
            conversion = conversion || op->methodCode == EPSG::MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION;
        if (!conversion)
            errorHandler.addGeneralError("Transformation from 3D WGS 84 CRS (" + std::to_string(wgs3D.crsNumber) +
                                         ") to 2D WGS 84 CRS (" + std::to_string(wgs2D.crsNumber) + ") missing");
    }
}

// Deprecation and consistency ------------------------------------------------

namespace {

template <class Record, class DAO>
void reportDeprecated(const std::vector<Record>& records, DAO& dao, const char* typeName,
                      Px11IntegrityErrorHandler& errors)
{
    for (const Record& record : records) {
        const std::int32_t code = record.getEPSGCode();
        if (code == 0 || code == Px11::PX11_INTEGER_NONE)
            continue;
        const auto* entity = dao.getByCode(code);
        if (entity && entity->metaData.deprecated)
            errors.addError(std::string("EPSG: ") + typeName + " is deprecated", record);
    }
}

}  // namespace

void Px11IntegrityChecker::checkDeprecatedEntities()
{
    if (!workingDB)
        return;
    const auto& h = header->hc;
    EPSG::EPSG_DB& db = *workingDB;
    reportDeprecated(h.unitsofMeasureDefinition, db.uomDAO(), "UOM", errorHandler);
    reportDeprecated(h.coordinateReferenceSystemImplicitIdentification, db.coordRefSysDAO(), "CRS", errorHandler);
    reportDeprecated(h.geodeticDatumDetails, db.datumDAO(), "Datum", errorHandler);
    reportDeprecated(h.primeMeridianDetails, db.primeMeridianDAO(), "PM", errorHandler);
    reportDeprecated(h.ellipsoidDetails, db.ellipsoidDAO(), "Ellipsoid", errorHandler);
    reportDeprecated(h.verticalDatumDetails, db.datumDAO(), "Datum", errorHandler);
    reportDeprecated(h.engineeringDatumDetails, db.datumDAO(), "Datum", errorHandler);
    reportDeprecated(h.projectionConversionDetails, db.coordOpDAO(), "CoordOp", errorHandler);
    reportDeprecated(h.projectionConversionMethodDetails, db.coordOpMethodDAO(), "CoordOpMethod", errorHandler);
    reportDeprecated(h.projectionConversionParameterDetails, db.coordOpParmDAO(), "CoordOpParm", errorHandler);
    reportDeprecated(h.coordinateSystemDetails, db.coordSysDAO(), "CoordSys", errorHandler);
    reportDeprecated(h.coordinateAxisDetails, db.coordAxisDAO(), "CoordAxis", errorHandler);
    reportDeprecated(h.coordinateTransformationImplicitIdentification, db.coordOpDAO(), "CoordOp", errorHandler);
    // The method and parameter codes of HC,1,8,2 to HC,1,8,4 are not EPSG
    // code fields; they are not looked up.
}

void Px11IntegrityChecker::checkEPSGConsistency()
{
    if (!workingDB)
        return;
    const auto& h = header->hc;
    for (const auto& unit : h.unitsofMeasureDefinition)
        if (unit.epsgUnitCode > 0 && unit.sourceDescription.find("EPSG") == std::string::npos)
            errorHandler.addError("EPSG: " + fieldLabel(16, "EPSG Unit Code", true) +
                                      ": EPSG code given but source is not EPSG",
                                  unit);
    const auto checkIdentification = [this](std::int32_t code, const std::string& version, double date,
                                             const std::string& source, const Px11::Px11Entity& record) {
        if (code >= 1)
            return;
        if (!version.empty())
            errorHandler.addError("EPSG: " + fieldLabel(9, "Version of EPSG-compliant database referenced", true) +
                                      ": Version given but CRS is not EPSG",
                                  record);
        if (date != 0.0)
            errorHandler.addError("EPSG: " + fieldLabel(10, "Date of EPSG-compliant database referenced", true) +
                                      ": Date given but CRS is not EPSG",
                                  record);
        if (!source.empty())
            errorHandler.addError("EPSG: " + fieldLabel(11, "Source of EPSG-compliant database referenced", true) +
                                      ": Source given but CRS is not EPSG",
                                  record);
    };
    for (const auto& crs : h.coordinateReferenceSystemImplicitIdentification)
        checkIdentification(crs.epsgCRSCode, crs.versionOfEPSGCompliantDatabaseReferenced,
                            crs.dateOfEPSGCompliantDatabaseReferenced, crs.sourceOfEPSGCompliantDatabaseReferenced,
                            crs);
    for (const auto& t : h.coordinateTransformationImplicitIdentification)
        checkIdentification(t.epsgCoordinateOperationCode, t.versionOfEPSGCompliantDatabaseReferenced,
                            t.dateOfEPSGCompliantDatabaseReferenced, t.sourceOfEPSGCompliantDatabaseReferenced, t);
}

}  // namespace Domain
