// Projections, CRSs and transformations of a header as EPSG entities.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/MethodCodes.h"
#include "foundation/StringUtils.h"

#include <algorithm>

namespace Domain {

namespace {


// Returns a pointer to the first match, or null if there is none, so callers can declare and test
// it inside an if. With duplicate records the earliest in the header wins. The decltype makes the
// result a pointer to const for a const list, and the pointer holds as long as the list is not
// changed.
template <class List, class Key>
auto firstOf(List& list, Key key) -> decltype(&*list.begin())
{
    const auto found = std::find_if(list.begin(), list.end(), key);
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

// Several type codes fold into one kind, so 1 and 12 both become Projected and the 3D part is not
// kept. An unlisted code such as 99 becomes Geographic2D. mapCRSs and compareCRSWithReference both
// convert through here, which keeps stored and compared kinds consistent.
int Px11ToEPSGMapper::crsKindFromTypeCode(std::int32_t typeCode)
{
    switch (typeCode) {
    case 1:
    case 12:  // projected 3D
        return static_cast<int>(EPSG::CRSKind::Projected);
    case 3:
    case 10:  // dynamic geographic 3D
        return static_cast<int>(EPSG::CRSKind::Geographic3D);
    case 4:
    case 11:  // dynamic geocentric
        return static_cast<int>(EPSG::CRSKind::Geocentric);
    case 5:
        return static_cast<int>(EPSG::CRSKind::Vertical);
    case 6:
        return static_cast<int>(EPSG::CRSKind::Engineering);
    case 7:
        return static_cast<int>(EPSG::CRSKind::Compound);
    case 8:
        return static_cast<int>(EPSG::CRSKind::Derived);
    default:  // 2, 9 (dynamic geographic 2D) and anything else
        return static_cast<int>(EPSG::CRSKind::Geographic2D);
    }
}

// ---- Projections -----------------------------------------------------------

void Px11ToEPSGMapper::mapProjections()
{
    // Projections become operations of type Conversion, filed in projections_ by CRS number.
    // mapMethods has to run before, as the method code comes from projectionMethods_, and mapCRSs
    // after, as projected CRSs take their projection code from projections_.
    EPSG::CoordOp_EPSG_DAO& targetDAO = targetDB_->coordOpDAO();
    for (auto& record : header_->projectionConversionDetails) {
        const std::int32_t code = codeForRecord(record.epsgCoordinateOperationCode);
        EPSG::CoordOp* conversion = nullptr;
        if (targetDAO.exists(code)) {
            conversion = targetDAO.getByCode(code);
        } else {
            auto fresh = std::make_unique<EPSG::CoordOp>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.projectionConversionName);
            fresh->coordOpType = static_cast<int>(EPSG::CoordOpType::Conversion);
            if (const EPSG::CoordOpMethod* method = projectionMethods_[record.crsNumber])
                fresh->methodCode = method->code;
            attachCRSMetadata(fresh->metaData, record.crsNumber);
            conversion = storeCreated(targetDAO, std::move(fresh), record, "Projection");
            if (conversion == nullptr)
                continue;
            // The code is read from the stored entity, since a record without a code may have been
            // given one on storing. Operations the target already had are not entered here.
            createdOperations_.insert(conversion->code);
        }
        const EPSG::CoordOp* compared =
            referenceEntity(&EPSG::EPSG_DB::coordOpDAO, code, conversion, record, "Projection");
        if (compared != nullptr) {
            if (checkNames_)
                compareText(compared, record, "epsg_coordoperation", "coord_op_name",
                            fieldLabel(8, "Projection / Conversion Name"), compared->name,
                            record.projectionConversionName);
            compareInteger(compared, record, "epsg_coordoperation", "coord_op_type", "type", compared->coordOpType,
                           static_cast<int>(EPSG::CoordOpType::Conversion));
            compareCodeReference(record, "Coordinate Operation Method", compared->methodCode,
                                 projectionMethods_[record.crsNumber]);
        }
        projections_[record.crsNumber] = conversion;
    }
}

// ---- CRSs ------------------------------------------------------------------

void Px11ToEPSGMapper::mapCRSs()
{
    // Works in three passes: first each CRS is found or created, then projected CRSs are linked to
    // their base, then compound CRSs to their parts. The links need crss_ complete, because a base
    // or part may come later in the header than the CRS that refers to it. Coordinate systems,
    // projections and datums must already be mapped.
    EPSG::CoordRefSys_EPSG_DAO& targetDAO = targetDB_->coordRefSysDAO();
    auto& identifications = header_->coordinateReferenceSystemImplicitIdentification;
    const auto& explicitDefinitions = header_->coordinateReferenceSystemDetails_ExplicitDefinition;

    for (auto& record : identifications) {
        record.setEPSGVersion(record.versionOfEPSGCompliantDatabaseReferenced);
        const std::int32_t number = record.crsNumber;
        const std::int32_t code = codeForRecord(record.epsgCRSCode);
        EPSG::CoordRefSys* crs = nullptr;
        if (targetDAO.exists(code)) {
            crs = targetDAO.getByCode(code);
        } else {
            auto fresh = std::make_unique<EPSG::CoordRefSys>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.crsName);
            // Compound is the starting kind and stays if the header has no explicit definition for
            // the CRS. Such a CRS is then also visited by the compound pass below.
            fresh->crsKind = static_cast<int>(EPSG::CRSKind::Compound);
            if (const auto* definition =
                    firstOf(explicitDefinitions, [&](const auto& d) { return d.crsNumber == number; }))
                fresh->crsKind = crsKindFromTypeCode(definition->crsTypeCode);
            // The identification is consulted when the header gives no code; a code in the header
            // is kept, even for an identified CRS.
            if (code == 0) {
                const EPSG::CRS_Summary& summary = identifiedCRSs_[number];
                if (summary.crsCode > 0) {
                    // EPSG has separate codes for WGS 84 in 2D and 3D. A summary code of 4326 with
                    // type code 3 in the header gives 4979, with type code 2 it stays 4326. The
                    // kind has to be set before this line.
                    fresh->code = summary.crsCode == 4326 && fresh->isGeographic3D() ? 4979 : summary.crsCode;
                    fresh->name = std::string(summary.crsName);
                }
            }
            // A second lookup is needed because the code may just have come from the summary. Zero
            // means there is still no code to look for.
            if (fresh->code != 0 && targetDAO.exists(fresh->code)) {
                // Identified as a CRS the target holds: reuse it as it is.
                crs = targetDAO.getByCode(fresh->code);
            } else {
                if (const EPSG::CoordSys* cs = coordSystems_[number])
                    fresh->coordSysCode = cs->code;
                if (fresh->isProjected()) {
                    if (const EPSG::CoordOp* conversion = projections_[number])
                        fresh->projectionCode = conversion->code;
                }
                // Projected and compound CRSs get no datum code here; they are linked to other
                // CRSs in the later passes.
                if (fresh->isGeographic() || fresh->isGeocentric() || fresh->isEngineering() ||
                    fresh->isVertical()) {
                    if (const EPSG::Datum* datum = datums_[number])
                        fresh->datumCode = datum->code;
                }
                attachCRSMetadata(fresh->metaData, number);
                // On failure the record is left out of crss_ and crsCodes_, so later lookups by
                // its number find no CRS. On success the CRS is fetched again by the code it was
                // stored under.
                const EPSG::CoordRefSys* created = storeCreated(targetDAO, std::move(fresh), record, "CRS");
                if (created == nullptr)
                    continue;
                crs = targetDAO.getByCode(created->code);
            }
        }
        const EPSG::CoordRefSys* compared =
            referenceEntity(&EPSG::EPSG_DB::coordRefSysDAO, code, crs, record, "CRS");
        compareCRSWithReference(compared, record);
        crss_[number] = crs;
        if (crs != nullptr)
            crsCodes_[number] = crs->code;
    }

    // Projected CRSs and their base CRSs.
    for (const auto& record : identifications) {
        const std::int32_t number = record.crsNumber;
        EPSG::CoordRefSys* crs = crss_[number];
        if (crs == nullptr || !crs->isProjected())
            continue;
        // Keeps the code of the first projected CRS in header order. It stands before the base
        // lookup so that a projected CRS without a base record counts too.
        if (firstProjectedCRSCode_ == 0)
            firstProjectedCRSCode_ = crs->code;
        const auto* base = firstOf(header_->baseCRSDetails, [&](const auto& b) { return b.crsNumber == number; });
        if (base == nullptr)
            continue;
        // The base is found by its number within the header and linked by the code of its mapped
        // entity, which also works for a base that has no EPSG code in the header. An unmapped
        // base leaves the CRS as it was.
        if (const EPSG::CoordRefSys* baseCRS = crss_[base->baseCRSNumber]) {
            crs->baseCRSCode = baseCRS->code;
            targetDAO.store(crs);
            // The map entry is replaced after storing, so later steps read the CRS as the target
            // now holds it.
            crss_[number] = targetDAO.getByCode(crs->code);
        }
    }

    // Compound CRSs and their parts.
    for (const auto& record : identifications) {
        const std::int32_t number = record.crsNumber;
        EPSG::CoordRefSys* crs = crss_[number];
        if (crs == nullptr || !crs->isCompound())
            continue;
        // The two parts are looked up independently. If one has no record or no mapped CRS, its
        // code stays unchanged and the other is still set; the compound CRS is stored in either
        // case.
        if (const auto* h = firstOf(header_->compoundCRSHorizontalCRSIdentification,
                                    [&](const auto& r) { return r.compoundCRSNumber == number; }))
            if (const EPSG::CoordRefSys* part = crss_[h->horizontalCRSNumber])
                crs->horizCRSCode = part->code;
        if (const auto* v = firstOf(header_->compoundCRSVerticalCRSIdentification,
                                    [&](const auto& r) { return r.compoundCRSNumber == number; }))
            if (const EPSG::CoordRefSys* part = crss_[v->verticalCRSNumber])
                crs->vertCRSCode = part->code;
        targetDAO.store(crs);
        crss_[number] = targetDAO.getByCode(crs->code);
    }
}

void Px11ToEPSGMapper::compareCRSWithReference(
    const EPSG::CoordRefSys* crs, const Px11::HC_CoordinateReferenceSystemImplicitIdentification& record)
{
    if (crs == nullptr)
        return;
    constexpr std::string_view table = "epsg_coordinatereferencesystem";
    const std::int32_t number = record.crsNumber;
    if (checkNames_)
        compareText(crs, record, table, "coord_ref_sys_name", fieldLabel(8, "CRS Name"), crs->name, record.crsName);
    // A compound CRS is left out because its coordinate systems belong to its parts.
    if (!crs->isCompound())
        compareCodeReference(record, "Coordinate System", crs->coordSysCode, coordSystems_[number]);
    for (const auto& definition : header_->coordinateReferenceSystemDetails_ExplicitDefinition)
        if (definition.crsNumber == number)
            compareInteger(crs, definition, table, "coord_ref_sys_kind", fieldLabel(8, "CRS Type"), crs->crsKind,
                           crsKindFromTypeCode(definition.crsTypeCode));
    if (crs->isProjected())
        compareCodeReference(record, "projection", crs->projectionCode, projections_[number]);
    // Without a mapped datum there is no code to compare, so the check is passed over.
    if (crs->isGeographic() || crs->isEngineering() || crs->isVertical())
        if (const EPSG::Datum* datum = datums_[number])
            compareInteger(crs, record, table, "datum_code", "datum code", crs->datumCode, datum->code);
}

// ---- Transformations -------------------------------------------------------

void Px11ToEPSGMapper::mapTransformations()
{
    // Comes last of the mappings here: it needs the methods in transformationMethods_ and the CRSs
    // in crss_. Records are tied together by transformation number, not CRS number.
    EPSG::CoordOp_EPSG_DAO& targetDAO = targetDB_->coordOpDAO();
    for (auto& record : header_->coordinateTransformationImplicitIdentification) {
        record.setEPSGVersion(record.versionOfEPSGCompliantDatabaseReferenced);
        const std::int32_t number = record.coordinateTransformationNumber;
        const std::int32_t code = codeForRecord(record.epsgCoordinateOperationCode);
        EPSG::CoordOp* operation = nullptr;
        if (targetDAO.exists(code)) {
            operation = targetDAO.getByCode(code);
        } else {
            auto fresh = std::make_unique<EPSG::CoordOp>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.transformationName);
            fresh->coordOpType = static_cast<int>(EPSG::CoordOpType::Transformation);
            if (const EPSG::CoordOpMethod* method = transformationMethods_[number]) {
                fresh->methodCode = method->code;
                // Dropping the height from geographic 3D to 2D counts as a conversion, not a
                // transformation. compareTransformationWithReference expects the same type for
                // this method, so the two must be changed together.
                if (method->code == EPSG::MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION)
                    fresh->coordOpType = static_cast<int>(EPSG::CoordOpType::Conversion);
            }
            if (const auto* name = firstOf(header_->coordinateTransformationName, [&](const auto& r) {
                    return r.coordinateTransformationNumber == number;
                })) {
                // An accuracy the header leaves blank is unknown: 0.
                const double accuracy = name->transformationAccuracy.getValue();
                fresh->accuracy = accuracy == Px11::Variant::NONE ? 0.0 : accuracy;
            }
            if (const auto* details = firstOf(header_->coordinateTransformationDetails, [&](const auto& r) {
                    return r.coordinateTransformationNumber == number;
                })) {
                // Source and target are set separately, so a transformation with one unmapped CRS
                // still gets the code of the other.
                if (const EPSG::CoordRefSys* source = crss_[details->sourceCRSNumber])
                    fresh->sourceCRSCode = source->code;
                if (const EPSG::CoordRefSys* target = crss_[details->targetCRSNumber])
                    fresh->targetCRSCode = target->code;
            }
            attachTransformationMetadata(fresh->metaData, number);
            operation = storeCreated(targetDAO, std::move(fresh), record, "Transformation");
            if (operation == nullptr)
                continue;
            createdOperations_.insert(operation->code);
        }
        const EPSG::CoordOp* compared =
            referenceEntity(&EPSG::EPSG_DB::coordOpDAO, code, operation, record, "Transformation");
        compareTransformationWithReference(compared, record);
        transformations_[number] = operation;
    }
}

void Px11ToEPSGMapper::compareTransformationWithReference(
    const EPSG::CoordOp* operation, const Px11::HC_CoordinateTransformationImplicitIdentification& record)
{
    if (operation == nullptr)
        return;
    constexpr std::string_view table = "epsg_coordoperation";
    const std::int32_t number = record.coordinateTransformationNumber;
    if (checkNames_)
        compareText(operation, record, table, "coord_op_name", fieldLabel(8, "Transformation Name"),
                    operation->name, record.transformationName);
    // The expected type follows from the method of the compared operation, not from the header.
    const int expectedType = operation->methodCode == EPSG::MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION
                                 ? static_cast<int>(EPSG::CoordOpType::Conversion)
                                 : static_cast<int>(EPSG::CoordOpType::Transformation);
    compareInteger(operation, record, table, "coord_op_type", "type", operation->coordOpType, expectedType);
    compareCodeReference(record, "Transformation Method", operation->methodCode, transformationMethods_[number]);
    for (const auto& name : header_->coordinateTransformationName) {
        if (name.coordinateTransformationNumber != number)
            continue;
        const double header = name.transformationAccuracy.isSet() ? name.transformationAccuracy.getValue() : 0.0;
        // Unknown accuracy is brought to 0 on both sides: a blank header value and a stored one of
        // zero or below both give 0.0. A stored -1 against a blank header is thus 0.0 against 0.0,
        // while a stored 1.5 against a blank is 1.5 against 0.0.
        compareReal(operation, name, table, "coord_op_accuracy", fieldLabel(9, "Accuracy"),
                    operation->accuracy > 0.0 ? operation->accuracy : 0.0, header);
    }
    // Source and target CRS are compared for transformations alone. An operation of another type,
    // such as the 3D to 2D conversion, ends here, after its name, type, method and accuracy have
    // been compared.
    if (operation->coordOpType != static_cast<int>(EPSG::CoordOpType::Transformation))
        return;
    for (const auto& details : header_->coordinateTransformationDetails) {
        if (details.coordinateTransformationNumber != number)
            continue;
        compareCodeReference(details, "Source CRS", operation->sourceCRSCode, crss_[details.sourceCRSNumber]);
        compareCodeReference(details, "Target CRS", operation->targetCRSCode, crss_[details.targetCRSNumber]);
    }
}

}  // namespace Domain
