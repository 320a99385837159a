// The parameter values of the operations a header defines: made for every
// parameter record, compared with the reference operation's value, and
// stored for the operations this mapping created. An operation the target
// already held keeps its values, as it keeps its other fields: a header
// must not rewrite (or, with an empty list, wipe) a definition that other
// CRSs or an earlier mapping share; its differences are reported instead.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsgdb/CoordOpParmVal_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/UOM.h"
#include "foundation/StringUtils.h"

namespace Domain {

namespace {

using ValueLists = std::map<std::int32_t, std::vector<std::unique_ptr<EPSG::CoordOpParmVal>>>;

constexpr std::string_view kValueTable = "epsg_coordoperationparamvalue";

// The first value of the reference operation of that code for the
// parameter; null when there is none.
const EPSG::CoordOpParmVal* referenceValue(EPSG::EPSG_DB* reference, std::int32_t operationCode,
                                           std::int32_t parameterCode)
{
    // Without a usable reference database, or with code 0, there is nothing to compare with, and
    // callers then skip the comparison without a message.
    if (reference == nullptr || operationCode == 0 || !reference->coordOpDAO().exists(operationCode))
        return nullptr;
    const EPSG::CoordOp* operation = reference->coordOpDAO().getByCode(operationCode);
    if (operation == nullptr)
        return nullptr;
    // If the parameter occurs twice in the operation, the first value is taken. The pointer
    // belongs to the reference's operation and is not to be deleted.
    for (const EPSG::CoordOpParmVal* value : operation->parameterValues)
        if (value != nullptr && value->parameterCode == parameterCode)
            return value;
    return nullptr;
}

// The values worth storing: a value the header leaves blank is not stored,
// so that an operation that needs it fails in the engine instead of
// computing with the no-value.
std::vector<EPSG::CoordOpParmVal*> storable(const std::vector<std::unique_ptr<EPSG::CoordOpParmVal>>& values)
{
    // The list borrows its pointers, so the owning list must stay alive until the values are
    // stored. A value with a file name is kept even when its number is blank; one with neither is
    // dropped.
    std::vector<EPSG::CoordOpParmVal*> list;
    for (const auto& value : values)
        if (!value->fileRef.empty() || value->value != Px11::Variant::NONE)
            list.push_back(value.get());
    return list;
}

}  // namespace

// Projection values and transformation values are handled alike, in two passes each. The first
// pass collects the values per header number and compares them; the second stores each operation's
// list in one call, so the records of one operation need not stand together in the header.
void Px11ToEPSGMapper::mapParameterValues()
{
    EPSG::CoordOpParmVal_EPSG_DAO& valueDAO = targetDB_->coordOpParmValDAO();

    ValueLists projectionValues;
    for (auto& record : header_->projectionConversionParameterDetails) {
        const std::int32_t number = record.crsNumber;
        // The list is made even when the record is then refused, so the storing pass below has to
        // test the method again.
        auto& list = projectionValues[number];
        const EPSG::CoordOpMethod* method = projectionMethods_[number];
        if (method == nullptr) {
            addRecordError(record, "unable to find projection method for CRSREF " + std::to_string(number));
            continue;
        }
        // Only accepted records count towards the limit. With a method of 5 parameters the sixth
        // record is reported and dropped, whichever parameter it names.
        if (list.size() >= method->parameters.size()) {
            addRecordError(record, "too many projection parameters for method " + method->nameWithCode("   "));
            continue;
        }
        auto value = std::make_unique<EPSG::CoordOpParmVal>();
        value->parameterCode = codeForRecord(record.epsgCoordinateOperationParameterCode);
        value->value = record.parameterValue.getValue();
        // An unknown unit number, or a unit that could not be stored, gives unit code 0; the value
        // itself is kept.
        const EPSG::UOM* unit = uoms_[record.unitCode];
        value->uomCode = unit != nullptr ? unit->code : 0;
        list.push_back(std::move(value));

        // The value is already in the list here, so a missing conversion skips the comparison
        // only. The conversion is reached through the CRS, which is why the CRSs must be mapped
        // before the values.
        const EPSG::CoordRefSys* crs = crss_[number];
        const EPSG::CoordOp* conversion = crs != nullptr ? crs->projection : nullptr;
        if (conversion == nullptr)
            continue;
        // The lookup uses the code the conversion has in the target. If the reference has no
        // operation of that code, the record passes without comparison or message.
        if (const EPSG::CoordOpParmVal* reference =
                referenceValue(referenceDB_, conversion->code, codeForRecord(record.epsgCoordinateOperationParameterCode))) {
            // A value is compared as a number in its unit, a sexagesimal one
            // too: "046.30000000" is the 46.3 of unit 9110.
            compareReal(reference, record, kValueTable, "parameter_value", fieldLabel(8, "Parameter Value"),
                        reference->value, record.parameterValue.getValue(), conversion->code, conversion->methodCode);
        }
    }
    for (auto& [number, list] : projectionValues) {
        const EPSG::CoordRefSys* crs = crss_[number];
        const EPSG::CoordOp* conversion = crs != nullptr ? crs->projection : nullptr;
        const EPSG::CoordOpMethod* method = projectionMethods_[number];
        // This test is what protects shared definitions: without it the values of an operation the
        // target already held would be replaced by the header's.
        if (conversion == nullptr || method == nullptr || !createdOperations_.contains(conversion->code))
            continue;
        std::vector<EPSG::CoordOpParmVal*> values = storable(list);
        valueDAO.storeValuesOfOperation(conversion->code, method->code, values);
    }

    ValueLists transformationValues;
    // The checks shared by file records and number records. makeValue runs only once the record is
    // accepted, and compare only when the reference has a value for the parameter. Both are called
    // before addValue returns, so they may capture the loop's record by reference.
    const auto addValue = [&](const Px11::Px11Entity& record, std::int32_t number, std::int32_t parameterCode,
                              auto makeValue, auto compare) {
        auto& list = transformationValues[number];
        const EPSG::CoordOpMethod* method = transformationMethods_[number];
        if (method == nullptr) {
            addRecordError(record, "unable to find method for COTRANSREF " + std::to_string(number));
            return;
        }
        // File and number records fill the same list and share the limit: with a method of 2
        // parameters, two file records leave no room for a number record.
        if (list.size() >= method->parameters.size()) {
            addRecordError(record, "too many transformation parameters for method " + method->nameWithCode("   "));
            return;
        }
        // Added before the operation is looked up, so a value is collected even when it cannot be
        // compared.
        list.push_back(makeValue());
        const EPSG::CoordOp* operation = transformations_[number];
        if (operation == nullptr)
            return;
        if (const EPSG::CoordOpParmVal* reference =
                referenceValue(referenceDB_, operation->code, codeForRecord(parameterCode)))
            compare(*reference, operation->code, operation->methodCode);
    };
    // File records come first, so in each list the file values stand before the numbers.
    for (auto& record : header_->transformationParameterFileDetails)
        addValue(
            record, record.coordinateTransformationNumber, record.coordinateOperationParameterCode,
            [&] {
                auto value = std::make_unique<EPSG::CoordOpParmVal>();
                value->parameterCode = codeForRecord(record.coordinateOperationParameterCode);
                value->fileRef = Utils::unescapeUnicode(record.parameterFileName);
                return value;
            },
            [&](const EPSG::CoordOpParmVal& reference, std::int32_t operationCode, std::int32_t methodCode) {
                compareText(&reference, record, kValueTable, "param_value_file_ref",
                            fieldLabel(8, "Parameter File Name"), reference.fileRef, record.parameterFileName,
                            operationCode, methodCode);
            });
    // Number records continue the lists begun by the file records, which is why
    // transformationValues is shared and stored only after both loops.
    for (auto& record : header_->transformationParameterDetails)
        addValue(
            record, record.coordinateTransformationNumber, record.coordinateOperationParameterCode,
            [&] {
                auto value = std::make_unique<EPSG::CoordOpParmVal>();
                value->parameterCode = codeForRecord(record.coordinateOperationParameterCode);
                value->value = record.parameterValue.getValue();
                const EPSG::UOM* unit = uoms_[record.unitCode];
                value->uomCode = unit != nullptr ? unit->code : 0;
                return value;
            },
            [&](const EPSG::CoordOpParmVal& reference, std::int32_t operationCode, std::int32_t methodCode) {
                compareReal(&reference, record, kValueTable, "parameter_value", fieldLabel(8, "Parameter Value"),
                            reference.value, record.parameterValue.getValue(), operationCode, methodCode);
            });
    for (auto& [number, list] : transformationValues) {
        const EPSG::CoordOp* operation = transformations_[number];
        // The number may have no operation, for instance when the record was refused above, so the
        // pointer is tested before its code is used.
        if (operation == nullptr || !createdOperations_.contains(operation->code))
            continue;
        std::vector<EPSG::CoordOpParmVal*> values = storable(list);
        valueDAO.storeValuesOfOperation(operation->code, operation->methodCode, values);
    }
}

}  // namespace Domain
