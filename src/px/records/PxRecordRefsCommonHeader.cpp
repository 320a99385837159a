// Registration and record checks of the common-header records (HC).

#include "px/header/Px11EntitiesHC.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordRefsShared.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11Revision.h"

#include <type_traits>

namespace Domain {

using namespace Px11;

namespace {

// The EPSG dataset details an EPSG-coded definition must carry.
template <class Entity>
void checkEPSGDatasetDetails(PxRecordsRefData& refs, const Entity& e)
{
    // Callers come here only when an EPSG code is given, so a definition without one is not asked
    // for these details. HC130 and HC170 both hold them at fields 9 to 11. A date of 0 counts as
    // missing.
    static const std::string version = "Version of EPSG-compliant database referenced";
    static const std::string date = "Date of EPSG-compliant database referenced";
    static const std::string source = "Source of EPSG-compliant database referenced";
    refs.checkMandatory(!e.versionOfEPSGCompliantDatabaseReferenced.empty(), 9, version, true);
    refs.checkMandatory(e.dateOfEPSGCompliantDatabaseReferenced != 0, 10, date, true);
    refs.checkMandatory(!e.sourceOfEPSGCompliantDatabaseReferenced.empty(), 11, source, true);
}

const std::string kUnitsOfMeasureName = "Units of Measure Name";

// A definition's number (of refType) and its unit checked, the unit's name
// at nameField; value, unless null, typed by the unit, and named valueName
// when its text does not read (its field comes before the unit's two).
template <class Entity>
void checkNamedUnit(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                    std::int32_t refType, std::int32_t Entity::*number, std::int32_t nameField,
                    std::type_identity_t<Variant Entity::*> value, const char* valueName)
{
    // The number is only checked here, never defined. The unit's data type is read at once, so the
    // HC110 record that sets it has to be registered before the record that uses the unit.
    for (auto& e : entities) {
        refs.checkRefDefined(refType, e.*number, true);
        refs.checkRefDefined(UNITREF, e.unitCode, true);
        refs.checkRefName(UNITREF, e.unitCode, e.unitsOfMeasureName, nameField, kUnitsOfMeasureName, true);
        // HC146 passes nullptr and has only its number and unit checked. The type_identity_t in
        // the signature keeps this parameter out of template deduction, which is what lets a plain
        // nullptr be passed.
        if (value) {
            (e.*value).setDataType(variants.unitDataType(e.unitCode), 0);
            // The type has to be set first, because whether the text reads depends on it. Value,
            // unit code and unit name stand side by side: with nameField 11 the value is quoted as
            // field 9, with nameField 10 as field 8.
            refs.checkValueReads(e.*value, nameField - 2, valueName);
        }
    }
}

// A compound CRS and its horizontal or vertical component, with the
// component's EPSG code (field 8) when given.
void checkCompoundComponent(PxRecordsRefData& refs, std::int32_t compound, std::int32_t component,
                            std::int32_t epsgCode, const std::string& label)
{
    // Both numbers are looked up among the same CRS references, so a component needs its own CRS
    // definition just as the compound does.
    refs.checkRefsDefined({{CRSREF, compound}, {CRSREF, component}});
    if (given(epsgCode))
        refs.checkRefEPSGCode(CRSREF, component, epsgCode, 8, label, true);
}

// The coordinates typed by the CRS axes and checked against its dimensions;
// entry i quotes its own fields, groupSize on from the entry before.
template <class Entity>
void checkPointConversion(std::span<Entity> entities, PxRecordsRefData& refs, PxRecordsVariantData& variants,
                          std::int32_t groupSize)
{
    // The number quoted is that of the entry's first coordinate. With a groupSize of 4 (HC190) the
    // entries start at 9, 13 and 17; with 5 (HC191) at 9, 14 and 19.
    std::int32_t field = 9;
    for (auto& e : entities) {
        // Pointers to the entry's own variants, so typing them changes the stored record. Axis
        // orders count from 1, as HC161 registers them, hence i + 1 in the lookup.
        Variant* coordinates[3] = {&e.coordinate1, &e.coordinate2, &e.coordinate3};
        for (std::int32_t i = 0; i < 3; ++i)
            coordinates[i]->setDataType(variants.coordinateDataType(e.crsNumber, i + 1), 0);
        // Runs after all three coordinates are typed. The dimensions are those set by HC160, or
        // the 3 that HC140 gives a compound CRS.
        checkTriple(refs, variants.crsDimensions(e.crsNumber), e.coordinate1, e.coordinate2, e.coordinate3, field,
                    kCoordinateNames);
        field += groupSize;
    }
}

}  // namespace

PX_REFS_ENTITY(registerRefs, IOGP, HC_FileIdentificationRecordv2)
{
    // This record holds a single format code, while the older form below holds a list, hence the
    // two different checks. Both leave the format version in refs.
    refs.checkRefDefined(FORMATREF, e.formatCode, true);
    refs.setFormatVersion(e.formatVersionNumber);
}

PX_REFS_ENTITY(registerRefs, OGP, HC_FileIdentificationRecord)
{
    refs.checkRefListDefined(FORMATREF, e.formatCode, true);
    refs.setFormatVersion(e.formatVersionNumber);
}

// The version identifiers defined here are the ones HC131 refers to.
PX_REFS_EACH(registerRefs, HC000, HC_Fileversionhistory, defineRef, VERREF, versionIdentifier)

PX_REFS_ENTITY(registerRefs, HC110, HC_UnitsofMeasureDefinition)
{
    static const double fallbacks[4] = {0, 1, 1, 0};
    refs.defineRef(UNITREF, e.unitNumber, true);
    refs.setRefName(UNITREF, e.unitNumber, e.unitName);
    refs.setUnitQuantityType(e.unitNumber, e.quantityTypeName);
    // Pointers rather than copies, because the loop below writes a fallback back into the record.
    double* factors[4] = {&e.conversionFactorA, &e.conversionFactorB, &e.conversionFactorC, &e.conversionFactorD};
    // A base unit number of 0 or less means the unit is itself a base unit. It then has no other
    // unit to refer to and must leave its conversion factors blank.
    const bool baseUnit = e.baseUnitNumber < 1;
    if (!baseUnit) {
        refs.checkRefDefined(UNITREF, e.baseUnitNumber, true);
        // The quantity type is compared with the base unit's only for a unit that carries an EPSG
        // code; other units may name their quantity differently without a message from here.
        if (e.epsgUnitCode > 0)
            refs.checkBaseUnitQuantityType(e.baseUnitNumber, e.quantityTypeName);
    }
    // Factors A to D are fields 11 to 14. For i = 2 the label reads "Conversion Factor C" with the
    // kind of unit added, and the field is 13.
    for (int i = 0; i < 4; ++i) {
        const std::string label = std::string("Conversion Factor ") + static_cast<char>('A' + i) +
                                  (baseUnit ? " for base unit" : " for non base unit");
        // A base unit's factors are checked to be blank and stay as they are. Another unit's
        // factors are mandatory, and one that fails the check is replaced by its fallback, so
        // later users find a number there.
        if (baseUnit)
            refs.checkBlankValue(*factors[i], 11 + i, label, true, false);
        else if (!refs.checkMandatoryValue(*factors[i], 11 + i, label, true))
            *factors[i] = fallbacks[i];
    }
    refs.checkRefDefined(DATATYPEREF, e.dataTypeReference, true);
    // This is the type that unitDataType hands to every record that types a value by its unit,
    // such as HC111, HC120, HC145 and HC161. Registering one of those first would find no type
    // from this definition.
    variants.setUnitDataType(e.unitNumber, e.dataTypeReference);
    // The comparison is exact: a source description spelled or cased differently makes the source
    // unit code text instead of an integer.
    e.sourceUnitCode.setDataType(e.sourceDescription == "EPSG Dataset" ? DT_INTEGER : DT_TEXT, 0);
}

PX_REFS_ENTITY(registerRefs, HC111, HC_ExampleUnitConversion)
{
    refs.checkRefDefined(UNITREF, e.unitNumber, true);
    e.value.setDataType(variants.unitDataType(e.unitNumber), 0);
}

PX_REFS_ENTITY(registerRefs, HC120, HC_TimeReferenceSystem)
{
    refs.defineRef(TRSREF, e.trsNumber, true);
    refs.checkRefsDefined({{TIMEREF, e.timeReferenceCode}, {UNITREF, e.unitCode}});
    // The reference date matters only to a relative time system; with any other flag value it is
    // not looked at.
    if (e.relativeFlag == 1)
        refs.checkDate(e.referenceDate, "Reference Date");
    refs.checkCodeName(TIMEREF, e.timeReferenceCode, e.referenceDescription);
    // A time reference system has no data type of its own but takes its unit's. HC121 reads it
    // back to type its time values, so this record has to come first.
    variants.setTRSDataType(e.trsNumber, variants.unitDataType(e.unitCode));
}

void registerRefs_HC121(std::span<HC_ExampleTimeConversions> entities, PxRecordsRefData& refs,
                        PxRecordsVariantData& variants)
{
    std::int32_t field = 8;  // "Time Value" of the entry; 2 fields per entry
    for (auto& e : entities) {
        refs.checkRefDefined(TRSREF, e.trsNumber, true);
        refs.typeTime(e.timeValue, variants.trsDataType(e.trsNumber), field, "Time Value");
        // Moves on by one entry: the first time value is quoted as field 8, the second as 10, the
        // third as 12.
        field += 2;
    }
}

PX_REFS_ENTITY(registerRefs, HC130, HC_CoordinateReferenceSystemImplicitIdentification)
{
    // Defines the CRS number that the later CRS records only refer to. The EPSG code and name kept
    // with it are what their repeated codes and names are compared with.
    refs.defineRef(CRSREF, e.crsNumber, true);
    refs.setRefEPSGCode(CRSREF, e.crsNumber, e.epsgCRSCode);
    refs.setRefName(CRSREF, e.crsNumber, e.crsName);
    if (given(e.epsgCRSCode))
        checkEPSGDatasetDetails(refs, e);
}

PX_REFS_ENTITY(registerRefs, HC131, HC_CoordinateReferenceSystemRelatedFileVersion)
{
    // One record may name several CRSs, so the whole list is checked, against a single file
    // version.
    refs.checkRefListDefined(CRSREF, e.crsNumber, true);
    refs.checkRefDefined(VERREF, e.versionIdentifier, true);
}

PX_REFS_ENTITY(registerRefs, HC140, HC_CoordinateReferenceSystemDetails_ExplicitDefinition)
{
    refs.checkRefsDefined({{CRSREF, e.crsNumber}, {CRSTYPEREF, e.crsTypeCode}});
    refs.checkCodeName(CRSTYPEREF, e.crsTypeCode, e.crsType);
    if (given(e.epsgCRSCode))
        refs.checkRefEPSGCode(CRSREF, e.crsNumber, e.epsgCRSCode, 7, "EPSG CRS Code", true);
    refs.checkRefName(CRSREF, e.crsNumber, e.crsName, 10, "CRS Name", true);
    // A compound CRS is given three dimensions here: HC141 supplies the types of axes 1 and 2,
    // HC142 that of axis 3. Other CRSs get their dimensions from HC160.
    if (e.crsTypeCode == Px11::CRS_COMPOUND)
        variants.setCRSDimensions(e.crsNumber, 3);
    variants.setCRSType(e.crsNumber, e.crsTypeCode);
}

PX_REFS_ENTITY(registerRefs, HC141, HC_CompoundCRSHorizontalCRSIdentification)
{
    static const std::string epsg = "EPSG Horizontal CRS Code";
    checkCompoundComponent(refs, e.compoundCRSNumber, e.horizontalCRSNumber, e.epsgHorizontalCRSCode, epsg);
}

PX_REFS_ENTITY(checkRecord, HC141, HC_CompoundCRSHorizontalCRSIdentification)
{
    // Copies the horizontal CRS's first two axis types to the compound CRS. This waits for the
    // checkRecord step because HC161 sets those types at registration, and a copy made earlier
    // could find them not yet set. HC190 and HC191 rely on the copies when they type points of a
    // compound CRS.
    for (std::int32_t i = 1; i <= 2; ++i)
        variants.setCoordinateDataType(e.compoundCRSNumber, i, variants.coordinateDataType(e.horizontalCRSNumber, i));
}

PX_REFS_ENTITY(registerRefs, HC142, HC_CompoundCRSVerticalCRSIdentification)
{
    static const std::string epsg = "EPSG Vertical CRS Code";
    checkCompoundComponent(refs, e.compoundCRSNumber, e.verticalCRSNumber, e.epsgVerticalCRSCode, epsg);
}

PX_REFS_ENTITY(checkRecord, HC142, HC_CompoundCRSVerticalCRSIdentification)
{
    // A vertical CRS has its height or depth on axis 1, which becomes axis 3 of the compound. As
    // with the horizontal part, the copy waits until the axes are registered.
    variants.setCoordinateDataType(e.compoundCRSNumber, 3, variants.coordinateDataType(e.verticalCRSNumber, 1));
}

PX_REFS_ENTITY(registerRefs, HC143, HC_BaseCRSDetails)
{
    refs.checkRefsDefined({{CRSREF, e.crsNumber}, {CRSREF, e.baseCRSNumber}});
    if (given(e.epsgBaseCRSCode))
        refs.checkRefEPSGCode(CRSREF, e.baseCRSNumber, e.epsgBaseCRSCode, 8, "EPSG Base CRS Code", true);
    // Files of revision 1.0 are exempt from the base CRS name check; their number and EPSG code
    // are still checked.
    if (refs.getRevision() != revisionCode(Px11Revision::V1_0))
        refs.checkRefName(CRSREF, e.baseCRSNumber, e.baseCRSName, 9, "Base CRS Name", true);
}

// For this record and the four that follow, registration only ties the record to a defined CRS;
// nothing is stored for later records.
PX_REFS_EACH(registerRefs, HC144, HC_GeodeticDatumDetails, checkRefDefined, CRSREF, crsNumber)
PX_REFS_EACH(registerRefs, HC147, HC_VerticalDatumDetails, checkRefDefined, CRSREF, crsNumber)
PX_REFS_EACH(registerRefs, HC148, HC_EngineeringDatumDetails, checkRefDefined, CRSREF, crsNumber)
PX_REFS_EACH(registerRefs, HC150, HC_ProjectionConversionDetails, checkRefDefined, CRSREF, crsNumber)
PX_REFS_EACH(registerRefs, HC151, HC_ProjectionConversionMethodDetails, checkRefDefined, CRSREF, crsNumber)

PX_REFS_STEP(registerRefs, HC145, HC_PrimeMeridianDetails, checkNamedUnit, CRSREF,
             &HC_PrimeMeridianDetails::crsNumber, 11, &HC_PrimeMeridianDetails::greenwichLongitude,
             "Greenwich Longitude")
PX_REFS_STEP(registerRefs, HC146, HC_EllipsoidDetails, checkNamedUnit, CRSREF, &HC_EllipsoidDetails::crsNumber, 11,
             nullptr, "")
PX_REFS_STEP(registerRefs, HC152, HC_ProjectionConversionParameterDetails, checkNamedUnit, CRSREF,
             &HC_ProjectionConversionParameterDetails::crsNumber, 10,
             &HC_ProjectionConversionParameterDetails::parameterValue, "Parameter Value")

PX_REFS_ENTITY(registerRefs, HC160, HC_CoordinateSystemDetails)
{
    refs.checkRefsDefined({{CRSREF, e.crsNumber}, {CSTYPEREF, e.coordinateSystemTypeReference}});
    refs.checkCodeName(CSTYPEREF, e.coordinateSystemTypeReference, e.coordinateSystemTypeName);
    // HC161 reads this type to decide whether an axis may go without a unit, so the coordinate
    // system has to be registered before its axes.
    refs.setCSType(e.crsNumber, static_cast<CSTypeRef>(e.coordinateSystemTypeReference));
    variants.setCRSDimensions(e.crsNumber, e.dimension);
}

PX_REFS_ENTITY(registerRefs, HC161, HC_CoordinateAxisDetails)
{
    refs.checkRefDefined(CRSREF, e.crsNumber, true);
    std::int32_t dataType = DT_FLOAT;
    // Only an axis of an affine system may leave its unit code out. It then skips both unit checks
    // and its coordinates are typed as floats. An axis of any other system goes through the checks
    // even with no code given.
    if (!(refs.csType(e.crsNumber) == CS_AFFINE && !given(e.unitCode))) {
        refs.checkRefDefined(UNITREF, e.unitCode, true);
        refs.checkRefName(UNITREF, e.unitCode, e.unitsOfMeasureName, 13, kUnitsOfMeasureName, true);
        dataType = variants.unitDataType(e.unitCode);
    }
    // Filed under the axis's declared order rather than its place in the file, so axes may be
    // listed in any sequence. The order counts from 1.
    variants.setCoordinateDataType(e.crsNumber, e.coordinateOrder, dataType);
}

PX_REFS_ENTITY(registerRefs, HC170, HC_CoordinateTransformationImplicitIdentification)
{
    refs.defineRef(COTRANSREF, e.coordinateTransformationNumber, true);
    // As for a CRS, the dataset details are asked for only when the definition quotes an EPSG
    // operation code.
    if (given(e.epsgCoordinateOperationCode))
        checkEPSGDatasetDetails(refs, e);
}

PX_REFS_ENTITY(registerRefs, HC180, HC_CoordinateTransformationName)
{
    refs.checkRefDefined(COTRANSREF, e.coordinateTransformationNumber, true);
    // The accuracy is typed as a float outright; no unit is looked up for it.
    e.transformationAccuracy.setDataType(DT_FLOAT, 0);
}

PX_REFS_ENTITY(registerRefs, HC181, HC_CoordinateTransformationDetails)
{
    refs.checkRefsDefined({{COTRANSREF, e.coordinateTransformationNumber}, {CRSREF, e.sourceCRSNumber},
                           {CRSREF, e.targetCRSNumber}});
    // The names are compared for both CRSs in every record, the EPSG codes below only where given.
    // Each code sits one field before its name: 8 and 9 for the source, 11 and 12 for the target.
    refs.checkRefName(CRSREF, e.sourceCRSNumber, e.sourceCRSName, 9, "Source CRS Name", true);
    refs.checkRefName(CRSREF, e.targetCRSNumber, e.targetCRSName, 12, "Target CRS Name", true);
    if (given(e.sourceCRSEPSGCode))
        refs.checkRefEPSGCode(CRSREF, e.sourceCRSNumber, e.sourceCRSEPSGCode, 8, "Source CRS EPSG Code", true);
    if (given(e.targetCRSEPSGCode))
        refs.checkRefEPSGCode(CRSREF, e.targetCRSNumber, e.targetCRSEPSGCode, 11, "Target CRS EPSG Code", true);
}

PX_REFS_EACH(registerRefs, HC182, HC_CoordinateTransformationMethodDetails, checkRefDefined, COTRANSREF,
             coordinateTransformationNumber)
PX_REFS_EACH(registerRefs, HC183, HC_TransformationParameterFileDetails, checkRefDefined, COTRANSREF,
             coordinateTransformationNumber)

PX_REFS_STEP(registerRefs, HC184, HC_TransformationParameterDetails, checkNamedUnit, COTRANSREF,
             &HC_TransformationParameterDetails::coordinateTransformationNumber, 10,
             &HC_TransformationParameterDetails::parameterValue, "Parameter Value")

PX_REFS_EACH(registerRefs, HC190, HC_ExamplePointConversion, checkRefDefined, CRSREF, crsNumber)

PX_REFS_STEP(checkRecord, HC190, HC_ExamplePointConversion, checkPointConversion, 4)

PX_REFS_EACH(registerRefs, HC191, HC_Examplepointconversion_involvingadynamicCRS, checkRefDefined, CRSREF,
             crsNumber)

PX_REFS_STEP(checkRecord, HC191, HC_Examplepointconversion_involvingadynamicCRS, checkPointConversion, 5)

PX_REFS_ENTITY(registerRefs, HC200, HC_GeneralSurveyConfigurationInformation)
{
    refs.checkRefDefined(UNITREF, e.offsetModeUnitCode, true);
    refs.checkRefName(UNITREF, e.offsetModeUnitCode, e.offsetModeUnitName, 10, "Offset Mode Unit Name", true);
}

// The system numbers defined here are referred to by HC211, HC212, HC213 and the system list of
// HC230.
PX_REFS_EACH(registerRefs, HC210, HC_ProductionSystemInformation, defineRef, PRODSYSREF, systemReferenceNumber)

PX_REFS_ENTITY(registerRefs, HC211, HC_ProductionSystemAttributes)
{
    refs.checkRefDefined(PRODSYSREF, e.systemReferenceNumber, true);
    // Numbers below 100 belong to the fixed code table, so 99 must be known there and its name
    // must match. From 100 on the file defines its own: 100 is registered here with the name the
    // record gives.
    if (e.attributeReferenceNumber < 100) {
        refs.checkCodeName(PSATTREF, e.attributeReferenceNumber, e.attributeName);
        refs.checkRefDefined(PSATTREF, e.attributeReferenceNumber, true);
    } else {
        // Passing false lets the same attribute number appear again, for instance for another
        // production system, without counting as a duplicate.
        refs.defineRef(PSATTREF, e.attributeReferenceNumber, false);
        refs.setRefName(PSATTREF, e.attributeReferenceNumber, e.attributeName);
    }
    typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 10, e.attributeValue);
}

PX_REFS_ENTITY(registerRefs, HC212, HC_AuxiliaryChannelDefinition)
{
    refs.checkRefDefined(PRODSYSREF, e.recordingSystemRefNumber, true);
    // Several channels share a group: a group number met again is no
    // duplicate (a blank one defines nothing).
    refs.defineRef(AUXGROUPREF, e.groupNumber, false);
    // Unlike the group number, a channel number has to be unique, hence true.
    refs.defineRef(AUXREF, e.channelNumber, true);
    refs.checkRefDefined(TRSREF, e.trsNumber, true);
    // Only file format 2 has its unit code and name checked. The channel's data type below is
    // taken from the unit whatever the format.
    if (refs.getFileFormat() == 2) {
        refs.checkRefDefined(UNITREF, e.unitCode, true);
        refs.checkRefName(UNITREF, e.unitCode, e.unitName, 13, "Unit Name", true);
    }
    variants.setAuxiliaryChannelDataType(e.channelNumber, variants.unitDataType(e.unitCode));
    variants.setAuxiliaryChannelTRS(e.channelNumber, e.trsNumber);
}

PX_REFS_ENTITY(registerRefs, HC213, HC_AttributeRecordTypeDefinition)
{
    refs.checkRefDefined(PRODSYSREF, e.systemReferenceNumber, true);
    refs.defineRef(PSATTTYPEREF, e.attributeRecordTypeNumber, true);
    refs.checkRefsDefined({{TRSREF, e.trsNumber}, {DATATYPEREF, e.pointNumberFormatCode}});
    // The point number format code is itself a data type code, which is why it is checked as a
    // DATATYPEREF above and stored as the type without a lookup through a unit.
    variants.setAttributePointNumberDataType(e.attributeRecordTypeNumber, e.pointNumberFormatCode);
    variants.setAttributeRecordTypeTRS(e.attributeRecordTypeNumber, e.trsNumber);
    // The extension fields are filed under this record type's number, so each attribute record
    // type keeps its own set of definitions.
    registerExtensionFields(refs, PSATTTYPEREF, e.attributeRecordTypeNumber,
                            e.numberOfRecordExtensionFieldsRecordedPerRecord,
                            e.recordExtensionFieldDefinition, EVENTATTEXT);
}

PX_REFS_ENTITY(registerRefs, HC220, HC_ReceiverTypeDefinition)
{
    // Receiver types share the OBJREF numbers with the objects of HC230, so one number cannot
    // serve both. The second registration, as OBJREF_RX, marks the number as a receiver type,
    // which lets HC221 tell it from other objects.
    refs.defineRef(OBJREF, e.receiverTypeReferenceNumber, true);
    refs.defineRef(OBJREF_RX, e.receiverTypeReferenceNumber, true);
    refs.addNameRef(OBJNAME, e.receiverTypeShortName);
    refs.setObjectName(e.receiverTypeReferenceNumber, e.receiverTypeShortName);
    // The receiver type code is handled only for revision 2.0 files; for others the number and
    // name registered above are all that is kept.
    if (!isRevision20(refs.getRevision()))
        return;
    if (e.receiverTypeReferenceCode < 100) {
        refs.checkRefDefined(RXTYPEREF, e.receiverTypeReferenceCode, true);
        refs.checkCodeName(RXTYPEREF, e.receiverTypeReferenceCode, e.receiverType);
    } else {
        refs.defineRefNumber(RXTYPEREF, e.receiverTypeReferenceCode);
    }
}

PX_REFS_STEP(registerRefs, HC221, HC_ReceiverAttributes_LandandOBSseismic, registerTableAttributes, RXATTREF, 10)

PX_REFS_ENTITY(checkRecord, HC221, HC_ReceiverAttributes_LandandOBSseismic)
{
    // Being a defined object is not enough: a number defined only by HC230 passes the first check
    // but is not among the OBJREF_RX numbers.
    refs.checkRefsDefined({{OBJREF, e.receiverTypeReferenceNumber}, {OBJREF_RX, e.receiverTypeReferenceNumber}});
}

PX_REFS_ENTITY(registerRefs, HC230, HC_ObjectSummaryInformation)
{
    static const std::string offsets[3] = {"Across Offset", "Along Offset", "Above Offset"};
    const std::int32_t object = e.objectReferenceNumber;
    const std::int32_t type = e.objectTypeReferenceCode;
    refs.defineRef(OBJREF, object, true);
    refs.defineNameRef(OBJFULLNAME, e.objectFullName);
    refs.defineNameRef(OBJNAME, e.objectShortName);
    refs.setObjectName(object, e.objectShortName);
    refs.setObjectType(object, type);
    refs.setObjectTypeName(type, e.objectType);
    // Only the first towing object is recorded, even when the list names several.
    if (!e.towedByObjectRefNumbers.empty())
        refs.setTowingObject(object, e.towedByObjectRefNumbers.front());
    // Which type codes count as user-defined depends on the revision. A user code is registered as
    // it comes, while a standard one must be in the code table under the same name.
    if (!isUserCode(type, refs.getRevision())) {
        refs.checkRefDefined(OBJTYPEREF, type, true);
        refs.checkCodeName(OBJTYPEREF, type, e.objectType);
    } else {
        refs.defineRefNumber(OBJTYPEREF, type);
    }
    refs.checkRefListDefined(PRODSYSREF, e.systemsOnThisObject, true);
    // A source object is its own gun array.
    if (isSourceObjectType(type, refs.getRevision()))
        variants.setGunArray(object, object);
    // An object of type 9 belongs to the array of the first object towing it: object 12 towed by 5
    // is assigned to gun array 5. Without a towing object nothing is assigned here.
    if (type == 9 && !e.towedByObjectRefNumbers.empty())
        variants.setGunArray(object, e.towedByObjectRefNumbers.front());
    // With two or more towing objects a single set of offsets would not say which one it is
    // measured from, so fields 13 to 15 are checked to be blank.
    if (e.towedByObjectRefNumbers.size() > 1) {
        const double values[3] = {e.acrossOffset, e.alongOffset, e.aboveOffset};
        for (std::int32_t i = 0; i < 3; ++i)
            refs.checkBlankValue(values[i], 13 + i, offsets[i], true, true);
    }
}

// Towing objects are checked only in the checkRecord step, so an object may name one that is
// defined further down the header.
PX_REFS_EACH(checkRecord, HC230, HC_ObjectSummaryInformation, checkRefListDefined, OBJREF, towedByObjectRefNumbers)

PX_REFS_ENTITY(registerRefs, HC231, HC_PositioningObjectAttributes)
{
    if (e.attributeReferenceNumber < 100) {
        refs.checkCodeName(OBJATTREF, e.attributeReferenceNumber, e.attributeName);
        refs.checkRefDefined(OBJATTREF, e.attributeReferenceNumber, true);
    } else {
        // Only the number is registered for a user attribute here; unlike in HC211, its name is
        // not kept.
        refs.defineRefNumber(OBJATTREF, e.attributeReferenceNumber);
    }
    typeAttributeValue(refs, variants, e.attributeUnits, e.attributeUnitName, 10, e.attributeValue);
}

// The object number is left to the checkRecord step too, so registering an attribute does not
// depend on its object being defined already.
PX_REFS_EACH(checkRecord, HC231, HC_PositioningObjectAttributes, checkRefDefined, OBJREF, objectReferenceNumber)

}  // namespace Domain
