// Operation methods and parameters of a header's projections and
// transformations.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOpParm_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "foundation/StringUtils.h"

namespace Domain {

namespace {

// Owns the parameters handed to the parameter DAO, which keeps its own.
struct ParameterList {
    // Holding the entities through unique_ptr keeps their addresses fixed when the vector grows,
    // so the raw pointers in list and the reference add returns stay valid as long as the
    // ParameterList lives.
    std::vector<std::unique_ptr<EPSG::CoordOpParm>> owned;
    std::vector<EPSG::CoordOpParm*> list;

    EPSG::CoordOpParm& add(std::int32_t code, const std::string& name, bool signReversal)
    {
        auto parameter = std::make_unique<EPSG::CoordOpParm>();
        parameter->code = code;
        parameter->name = Utils::unescapeUnicode(name);
        parameter->signReversal = signReversal;
        // The raw pointer is taken before the move below empties parameter. Both vectors keep the
        // same order.
        list.push_back(parameter.get());
        owned.push_back(std::move(parameter));
        return *owned.back();
    }
};

}  // namespace

// Code 9807 with the name Transverse Mercator gives 9807 "Transverse Mercator", the form used in
// the error text of compareMethodParameter.
std::string Px11ToEPSGMapper::methodLabel(std::int32_t code, const std::string& name)
{
    return std::to_string(code) + " \"" + name + "\"";
}

// Stores a method without parameters and returns the stored entity, or reports the record and
// returns null if storing fails. mapMethods adds the parameters in a second step, because they are
// filed under the code the method has once it is stored.
EPSG::CoordOpMethod* Px11ToEPSGMapper::createMethod(const Px11::Px11Entity& record, const std::string& kind,
                                                    std::int32_t code, const std::string& name, bool reversible,
                                                    const EPSG::EntityMetaData& metaData)
{
    auto fresh = std::make_unique<EPSG::CoordOpMethod>();
    fresh->code = code;
    fresh->name = Utils::unescapeUnicode(name);
    fresh->reverseOp = reversible;
    fresh->metaData = metaData;
    EPSG::StoredEntity<EPSG::CoordOpMethod> stored = targetDB_->coordOpMethodDAO().storeNew(std::move(fresh));
    if (!stored) {
        reportNotSaved(record, kind, code);
        return nullptr;
    }
    return stored.get();
}

// Fills projectionMethods_ by CRS number and transformationMethods_ by transformation number.
// mapProjections and mapTransformations take method codes from these maps, so methods have to be
// mapped first. Both loops find or create the method, store the parameters of a new one and then
// compare.
void Px11ToEPSGMapper::mapMethods()
{
    EPSG::CoordOpMethod_EPSG_DAO& targetDAO = targetDB_->coordOpMethodDAO();
    EPSG::CoordOpParm_EPSG_DAO& parmDAO = targetDB_->coordOpParmDAO();

    for (auto& record : header_->projectionConversionMethodDetails) {
        const std::int32_t code = codeForRecord(record.epsgCoordinateOperationMethodCode);
        EPSG::CoordOpMethod* method = nullptr;
        // A method the target already has keeps the parameters it has; the header's parameter
        // records are not stored for it and serve the comparison below.
        if (targetDAO.exists(code)) {
            method = targetDAO.getByCode(code);
        } else {
            EPSG::EntityMetaData metaData;
            attachCRSMetadata(metaData, record.crsNumber);
            method = createMethod(record, "Projection method", code, record.coordinateOperationMethodName, true,
                                  metaData);
            if (method == nullptr)
                continue;
            // Has to outlive the storeMethodParameters call, which is handed raw pointers to its
            // entities.
            ParameterList parameters;
            // The CRS number ties parameter records to their method record. Projection parameters
            // are stored with sign reversal off.
            for (const auto& p : header_->projectionConversionParameterDetails)
                if (p.crsNumber == record.crsNumber)
                    attachCRSMetadata(
                        parameters.add(codeForRecord(p.epsgCoordinateOperationParameterCode), p.parameterName, false)
                            .metaData,
                        p.crsNumber);
            // The stored method's code: a method given without one has a
            // user code now, under which its parameters and values go.
            const std::int32_t storedCode = method->code;
            parmDAO.storeMethodParameters(storedCode, parameters.list);
            // Fetched again once the parameters are stored, because the comparison below reads
            // method->parameters and createMethod built the entity without any.
            method = targetDAO.getByCode(storedCode);
        }
        const EPSG::CoordOpMethod* compared =
            referenceEntity(&EPSG::EPSG_DB::coordOpMethodDAO, code, method, record, "Projection method");
        if (compared != nullptr) {
            compareMethodCommon(compared, record, fieldLabel(8, "Coordinate Operation Method Name"),
                                record.coordinateOperationMethodName, fieldLabel(9, "Number of Parameters"),
                                record.numberOfParameters);
            for (const auto& p : header_->projectionConversionParameterDetails)
                if (p.crsNumber == record.crsNumber)
                    compareMethodParameter(compared, record.epsgCoordinateOperationMethodCode, p,
                                           p.epsgCoordinateOperationParameterCode, p.parameterName);
        }
        projectionMethods_[record.crsNumber] = method;
    }

    // Follows the same steps as the projection loop, but records are tied together by
    // transformation number and the parameters come from two record lists.
    for (auto& record : header_->coordinateTransformationMethodDetails) {
        const std::int32_t code = codeForRecord(record.coordinateOperationMethodCode);
        // Nothing is stored or compared for a code of 0, and transformationMethods_ gets no entry
        // from the record. With no other entry for that number, mapTransformations leaves the
        // method code of a new operation at its default.
        if (code == 0)
            continue;
        const std::int32_t number = record.coordinateTransformationNumber;
        EPSG::CoordOpMethod* method = nullptr;
        if (targetDAO.exists(code)) {
            method = targetDAO.getByCode(code);
        } else {
            EPSG::EntityMetaData metaData;
            attachTransformationMetadata(metaData, number);
            // PX11_INTEGER_NONE marks a blank flag and must not count as set, hence the second
            // test: 1 gives a reversible method, 0 and blank do not.
            method = createMethod(record, "Transformation method", code, record.coordinateOperationMethodName,
                                  record.operationReversibleFlag > 0 &&
                                      record.operationReversibleFlag != Px11::PX11_INTEGER_NONE,
                                  metaData);
            if (method == nullptr)
                continue;
            ParameterList parameters;
            for (const auto& p : header_->transformationParameterDetails)
                if (p.coordinateTransformationNumber == number)
                    attachTransformationMetadata(
                        parameters
                            .add(codeForRecord(p.coordinateOperationParameterCode), p.parameterName,
                                 p.operationParameterSignReversal != 0 &&
                                     p.operationParameterSignReversal != Px11::PX11_INTEGER_NONE)
                            .metaData,
                        number);
            // File parameters belong to the same method as the plain ones, so they go on the end
            // of the same list and are stored in the same call.
            for (const auto& p : header_->transformationParameterFileDetails)
                if (p.coordinateTransformationNumber == number)
                    attachTransformationMetadata(
                        parameters
                            .add(codeForRecord(p.coordinateOperationParameterCode), p.parameterName,
                                 p.operationParameterSignReversal != 0 &&
                                     p.operationParameterSignReversal != Px11::PX11_INTEGER_NONE)
                            .metaData,
                        number);
            const std::int32_t storedCode = method->code;
            parmDAO.storeMethodParameters(storedCode, parameters.list);
            method = targetDAO.getByCode(storedCode);
        }
        const EPSG::CoordOpMethod* compared =
            referenceEntity(&EPSG::EPSG_DB::coordOpMethodDAO, code, method, record, "Transformation method");
        if (compared != nullptr) {
            compareMethodCommon(compared, record, fieldLabel(8, "Coordinate Operation Method Name"),
                                record.coordinateOperationMethodName, fieldLabel(10, "Number of Parameters"),
                                record.numberOfParameters);
            for (const auto& p : header_->transformationParameterDetails)
                if (p.coordinateTransformationNumber == number)
                    compareMethodParameter(compared, record.coordinateOperationMethodCode, p,
                                           p.coordinateOperationParameterCode, p.parameterName);
            for (const auto& p : header_->transformationParameterFileDetails)
                if (p.coordinateTransformationNumber == number)
                    compareMethodParameter(compared, record.coordinateOperationMethodCode, p,
                                           p.coordinateOperationParameterCode, p.parameterName);
        }
        transformationMethods_[number] = method;
    }
}

// The count is taken from the method's loaded parameters, so the method must have been fetched
// with them before this call. It is compared whether or not checkNames_ is set.
void Px11ToEPSGMapper::compareMethodCommon(const EPSG::CoordOpMethod* method, const Px11::Px11Entity& record,
                                           const std::string& nameLabel, const std::string& name,
                                           const std::string& countLabel, std::int32_t count)
{
    if (checkNames_)
        compareText(method, record, "epsg_coordoperationmethod", "coord_op_method_name", nameLabel, method->name,
                    name);
    compareInteger(method, record, "", "", countLabel, static_cast<std::int32_t>(method->parameters.size()), count);
}

// Looks for the record's parameter among those of the method, with the header code first passed
// through codeForRecord as it was for storing. Null entries are passed over, and the search goes
// on after a match, so a code listed twice has both names compared.
void Px11ToEPSGMapper::compareMethodParameter(const EPSG::CoordOpMethod* method, std::int32_t recordMethodCode,
                                              const Px11::Px11Entity& parameterRecord, std::int32_t parameterCode,
                                              const std::string& parameterName)
{
    const std::int32_t code = codeForRecord(parameterCode);
    bool member = false;
    for (const EPSG::CoordOpParm* parameter : method->parameters) {
        if (parameter == nullptr || parameter->code != code)
            continue;
        member = true;
        if (checkNames_)
            compareText(parameter, parameterRecord, "epsg_coordoperationparam", "parameter_name",
                        fieldLabel(5, "Parameter Name"), parameter->name, parameterName);
    }
    // A record with code 8821 under method 9807 that finds no match gets "Parameter Code 8821 does
    // not belong to method 9807 "Transverse Mercator"". The method code shown is the header's, the
    // name that of the compared method.
    if (!member)
        addRecordError(parameterRecord, "Parameter Code " + std::to_string(code) + " does not belong to method " +
                                            methodLabel(recordMethodCode, method->name));
}

// Stores nothing itself: it checks that the parameters named in the header can be found in the
// target. It belongs after mapMethods, which stores the parameters of new methods; run earlier, it
// would report those as not saved.
void Px11ToEPSGMapper::mapParameters()
{
    const auto check = [this](const Px11::Px11Entity& record, std::int32_t field, const std::string& kind,
                              const std::string& name) {
        const std::int32_t code = codeForRecord(field);
        EPSG::CoordOpParm_EPSG_DAO& targetDAO = targetDB_->coordOpParmDAO();
        const EPSG::CoordOpParm* parameter = targetDAO.exists(code) ? targetDAO.getByCode(code) : nullptr;
        // Reporting does not end the check. The reference lookup still follows and may supply the
        // entity for the name comparison.
        if (parameter == nullptr)
            reportNotSaved(record, kind, code);
        if (looksUpReference(code)) {
            // A parameter found in the reference takes the place of the target's, so the header
            // name is compared with the reference name. If the reference lacks it, that is
            // reported and the target's entity, if there is one, is compared instead.
            if (referenceDB_->coordOpParmDAO().exists(code))
                parameter = referenceDB_->coordOpParmDAO().getByCode(code);
            else
                reportNotInReference(record, kind, code);
        }
        if (parameter != nullptr && checkNames_)
            compareText(parameter, record, "epsg_coordoperationparam", "parameter_name",
                        fieldLabel(5, "Parameter Name"), parameter->name, name);
    };
    for (const auto& record : header_->projectionConversionParameterDetails)
        check(record, record.epsgCoordinateOperationParameterCode, "Projection parameter", record.parameterName);
    for (const auto& record : header_->transformationParameterFileDetails)
        check(record, record.coordinateOperationParameterCode, "Transformation file parameter", record.parameterName);
    for (const auto& record : header_->transformationParameterDetails)
        check(record, record.coordinateOperationParameterCode, "Transformation parameter", record.parameterName);
}

}  // namespace Domain
