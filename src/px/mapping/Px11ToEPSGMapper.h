#pragma once

// Maps the geodetic records of the common header of a P1/11, P2/11 or P6/11
// file (units of measure to parameter values) into a target EPSG database,
// and compares every definition that carries an EPSG code with a reference
// EPSG database and with the value of the dataset version its record names.
//
// A definition whose code the target holds reuses the target's entity
// unchanged; otherwise a new entity is made from the header, with a user
// code when the record gives none. Findings about one header record go to
// the record errors (one entry per message), findings about the whole
// mapping to the error list, notices to the warning list; nothing stops a
// step.
//
// mapHeader runs once per object. Its steps run inside one transaction of
// the target: an exception rolls that transaction back, restores the
// target's nesting depth, empties the target's caches and reaches the
// caller. The entity maps are valid only while mapHeader runs (the target's
// caches are emptied at its end); afterwards only codes are read:
// getRefCodeMap and firstProjectedCRSCode.
//
// The databases and the header are borrowed and must outlive the mapper's
// calls; the mapper writes only the EPSG dataset version text of the header
// records it maps. One thread at a time.

#include "epsg/identify/CRSSummaryTable.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11ReaderDefinitions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Domain::EPSG {
class CoordAxis;
class CoordOp;
class CoordOpMethod;
class CoordRefSys;
class CoordSys;
class Datum;
class EPSG_DB;
class EPSG_ValueChecker;
class Ellipsoid;
class Entity;
struct EntityMetaData;
class PrimeMeridian;
class UOM;
}  // namespace Domain::EPSG

namespace Domain {

class Px11ToEPSGMapper {
public:
    // Records "Invalid EPSG DB" without a target. referenceDB may be null:
    // then nothing is looked up there and records are compared with the
    // target's entities.
    Px11ToEPSGMapper(EPSG::EPSG_DB* targetDB, Px11HeaderRecordsHC* header, EPSG::EPSG_DB* referenceDB);
    ~Px11ToEPSGMapper();
    Px11ToEPSGMapper(const Px11ToEPSGMapper&) = delete;
    Px11ToEPSGMapper& operator=(const Px11ToEPSGMapper&) = delete;

    // Names and descriptive texts are no longer compared.
    void disableNameChecks() { checkNames_ = false; }

    // The whole mapping; with complete3DTo2D, the WGS 84 3D-to-2D
    // conversions the target lacks are added afterwards.
    void mapHeader(bool complete3DTo2D);

    bool hasMessages() const { return !errors_.empty(); }
    std::vector<std::string> getMessages() const { return errors_; }
    bool hasRecordErrors() const { return !recordErrors_.empty(); }
    std::vector<PxRecordErrors> getRecordErrors() const { return recordErrors_; }
    // Notices of operations the mapping created on its own.
    std::vector<std::string> getWarnings() const { return warnings_; }

    // CRS number of the header to the code of its CRS in the target.
    std::map<std::int32_t, std::int32_t> getRefCodeMap() const { return crsCodes_; }
    // The target code of the first projected CRS among the HC,1,3,0
    // records; 0 when there is none.
    std::int32_t firstProjectedCRSCode() const { return firstProjectedCRSCode_; }

    // "1.0 to 12.047": the first and last dataset versions the value
    // checks know.
    std::string acceptedDatasetVersionsText() const;

    // Record error levels: 1 a difference or a fault, 2 a notice that a
    // check could not be made (the record names a dataset version later
    // than the reference database's, and the history cannot tell).
    static constexpr std::int32_t ERROR_LEVEL = 1;
    static constexpr std::int32_t NOTICE_LEVEL = 2;

    // The label of a field in messages: 7 "Unit Name".
    static std::string fieldLabel(int fieldNumber, std::string_view fieldName);
    // A header code: itself when 0 or more, 0 when blank or negative.
    static std::int32_t codeForRecord(std::int32_t code);
    // The EPSG unit type (0 length .. 4 other) of a quantity type text; the
    // last of "length", "angle", "scale", "time" found wins.
    static int quantityTypeFromText(const std::string& text);
    // The EPSG coordinate system type of an IOGP type code (1 affine,
    // 3 ellipsoidal, 4 polar, 5 vertical, 6 ordinal, else cartesian).
    static int coordSysTypeFromCode(std::int32_t iogpCode);
    // The EPSG CRS kind of a header CRS type code (1 projected, 2 geographic
    // 2D, 3 geographic 3D, 4 geocentric, 5 vertical, 6 engineering,
    // 7 compound; 8 derived, 9 to 12 the dynamic and 3D kinds of revision
    // 2.0; else geographic 2D).
    static int crsKindFromTypeCode(std::int32_t typeCode);

private:
    // Preparation (before the main transaction) and the WGS 84 completion.
    void collectCRSDataSources();
    void collectTransformationDataSources();
    void addBuiltInRows();
    void identifyCRSs();
    void completeGeographic3DTo2D();
    void ensureGeographic3DTo2D(std::int32_t code3D, std::int32_t code2D);

    // The mapping steps, in the order mapHeader runs them.
    void mapSteps();
    // Drops the entity pointers, which die with the target's caches.
    void forgetEntities();
    void mapUnits();
    void mapPrimeMeridians();
    void mapEllipsoids();
    void mapDatums();
    void mapCoordinateSystems();
    void mapAxes();
    void mapMethods();
    void mapParameters();
    void mapProjections();
    void mapCRSs();
    void mapTransformations();
    void mapParameterValues();

    // Comparison of one field with its EPSG value; true when they agree.
    bool compareText(const EPSG::Entity* entity, const Px11::Px11Entity& record, std::string_view table,
                     std::string_view column, const std::string& label, const std::string& epsgValue,
                     const std::string& headerValue, int code2 = 0, int code3 = 0);
    bool compareInteger(const EPSG::Entity* entity, const Px11::Px11Entity& record, std::string_view table,
                        std::string_view column, const std::string& label, std::int32_t epsgValue,
                        std::int32_t headerValue, int code2 = 0, int code3 = 0);
    bool compareReal(const EPSG::Entity* entity, const Px11::Px11Entity& record, std::string_view table,
                     std::string_view column, const std::string& label, double epsgValue, double headerValue,
                     int code2 = 0, int code3 = 0);
    void compareCodeReference(const Px11::Px11Entity& record, const std::string& label,
                              std::int32_t epsgReferencedCode, const EPSG::Entity* mapped);
    bool compareTexts(const EPSG::Entity* entity, const Px11::Px11Entity& record, std::string_view table,
                      std::string_view column, const std::string& label, const std::string& epsgText,
                      const std::string& headerText, const std::string& foundText, bool numeric, bool escape,
                      int code2, int code3);
    void addFieldMismatch(const Px11::Px11Entity& record, const std::string& label, const std::string& expected,
                          const std::string& found, bool newerThanReference = false);
    // "<kind> with EPSG code <n> not found in reference database", or the
    // notice that the record's dataset version is later than the reference's.
    void reportNotInReference(const Px11::Px11Entity& record, const std::string& kind, std::int32_t code);
    // "<kind> with EPSG code <n> not saved in database".
    void reportNotSaved(const Px11::Px11Entity& record, const std::string& kind, std::int32_t code);
    // The record names a dataset version later than the reference's.
    bool recordIsNewerThanReference(const Px11::Px11Entity& record) const;
    // The reference database is there and the code is an EPSG code.
    bool looksUpReference(std::int32_t code) const;
    // What a record is compared with: when the code is looked up in the
    // reference database, the reference's entity of it (or, reported as not
    // found there, the mapped one); else the mapped entity.
    // dao: the database's accessor of the entity's DAO.
    template <class Entity, class Accessor>
    Entity* referenceEntity(Accessor dao, std::int32_t code, Entity* mapped, const Px11::Px11Entity& record,
                            const std::string& kind)
    {
        if (!looksUpReference(code))
            return mapped;
        auto& reference = (referenceDB_->*dao)();
        if (reference.exists(code))
            return reference.getByCode(code);
        reportNotInReference(record, kind, code);
        return mapped;
    }
    // A new entity stored in the target; null, reported as not saved under
    // the code it was given, when the store fails.
    template <class Entity, class DAO>
    Entity* storeCreated(DAO& target, std::unique_ptr<Entity> fresh, const Px11::Px11Entity& record,
                         const std::string& kind)
    {
        const std::int32_t code = fresh->code;
        auto stored = target.storeNew(std::move(fresh));
        if (!stored) {
            reportNotSaved(record, kind, code);
            return nullptr;
        }
        return stored.get();
    }
    // entity: the target's entity of the code when it has one, else the
    // one make() builds, stored. False when that store fails (reported as
    // storeCreated does).
    template <class DAO, class Entity, class Make>
    bool existingOrStored(DAO& target, std::int32_t code, const Px11::Px11Entity& record, const std::string& kind,
                          Entity*& entity, Make make)
    {
        if (target.exists(code)) {
            entity = target.getByCode(code);
            return true;
        }
        entity = storeCreated(target, make(), record, kind);
        return entity != nullptr;
    }

    // Metadata of entities made from the header.
    static void attachMetadata(EPSG::EntityMetaData& metaData, const std::string& sourceDescription,
                               const std::string& sourceVersion);
    void attachCRSMetadata(EPSG::EntityMetaData& metaData, std::int32_t crsNumber);
    void attachTransformationMetadata(EPSG::EntityMetaData& metaData, std::int32_t transformationNumber);

    void compareUnitWithReference(const EPSG::UOM* unit, const Px11::HC_UnitsofMeasureDefinition& record);
    void comparePrimeMeridianWithReference(const EPSG::PrimeMeridian* meridian,
                                           Px11::HC_PrimeMeridianDetails& record);
    void compareEllipsoidWithReference(EPSG::Ellipsoid* ellipsoid, const Px11::HC_EllipsoidDetails& record);
    void compareGeodeticDatumWithReference(const EPSG::Datum* datum, const Px11::HC_GeodeticDatumDetails& record);

    void compareCoordinateSystemWithReference(const EPSG::CoordSys* cs,
                                              const Px11::HC_CoordinateSystemDetails& record);
    void compareAxisWithReference(const EPSG::CoordAxis* axis, const Px11::HC_CoordinateAxisDetails& record);

    void compareCRSWithReference(const EPSG::CoordRefSys* crs,
                                 const Px11::HC_CoordinateReferenceSystemImplicitIdentification& record);
    void compareTransformationWithReference(const EPSG::CoordOp* operation,
                                            const Px11::HC_CoordinateTransformationImplicitIdentification& record);

    // Methods: a new method stored (null, reported, when it cannot be), the
    // name and parameter count of a method, one header parameter's
    // membership and name.
    EPSG::CoordOpMethod* createMethod(const Px11::Px11Entity& record, const std::string& kind, std::int32_t code,
                                      const std::string& name, bool reversible,
                                      const EPSG::EntityMetaData& metaData);
    void compareMethodCommon(const EPSG::CoordOpMethod* method, const Px11::Px11Entity& record,
                             const std::string& nameLabel, const std::string& name, const std::string& countLabel,
                             std::int32_t count);
    void compareMethodParameter(const EPSG::CoordOpMethod* method, std::int32_t recordMethodCode,
                                const Px11::Px11Entity& parameterRecord, std::int32_t parameterCode,
                                const std::string& parameterName);
    static std::string methodLabel(std::int32_t code, const std::string& name);

    // The unit record of a header unit number; a blank one of unknown data
    // type (0) for a number no record defines.
    const Px11::HC_UnitsofMeasureDefinition& unitDefinition(std::int32_t unitNumber);
    // The Greenwich longitude read in its unit's data type.
    double greenwichLongitude(Px11::HC_PrimeMeridianDetails& record);

    // Messages.
    void addRecordError(const Px11::Px11Entity& record, const std::string& message,
                        std::int32_t level = ERROR_LEVEL);
    void addError(const std::string& text) { errors_.push_back(text); }
    void addWarning(const std::string& text) { warnings_.push_back(text); }

    EPSG::EPSG_DB* targetDB_;
    EPSG::EPSG_DB* referenceDB_;
    Px11HeaderRecordsHC* header_;
    std::unique_ptr<EPSG::EPSG_ValueChecker> valueChecker_;
    std::string referenceVersion_;
    bool checkNames_ = true;

    std::int32_t firstProjectedCRSCode_ = 0;
    std::vector<PxRecordErrors> recordErrors_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;

    // Keyed by the header's own numbers: unit, CRS or transformation number.
    std::map<std::int32_t, Px11::HC_UnitsofMeasureDefinition> unitDefinitions_;
    std::map<std::int32_t, EPSG::UOM*> uoms_;
    std::map<std::int32_t, EPSG::Ellipsoid*> ellipsoids_;
    std::map<std::int32_t, EPSG::PrimeMeridian*> primeMeridians_;
    std::map<std::int32_t, EPSG::Datum*> datums_;
    std::map<std::int32_t, EPSG::CoordSys*> coordSystems_;
    std::map<std::int32_t, EPSG::CoordRefSys*> crss_;
    std::map<std::int32_t, EPSG::CoordOpMethod*> projectionMethods_;
    std::map<std::int32_t, EPSG::CoordOpMethod*> transformationMethods_;
    std::map<std::int32_t, EPSG::CoordOp*> projections_;
    std::map<std::int32_t, EPSG::CoordOp*> transformations_;
    std::map<std::int32_t, std::int32_t> crsCodes_;
    std::map<std::int32_t, std::string> crsDataSources_;
    std::map<std::int32_t, std::string> transformationDataSources_;
    std::map<std::int32_t, EPSG::CRS_Summary> identifiedCRSs_;
    // Codes of the conversions and transformations this mapping created:
    // the only operations whose parameter values it stores.
    std::set<std::int32_t> createdOperations_;
};

}  // namespace Domain
