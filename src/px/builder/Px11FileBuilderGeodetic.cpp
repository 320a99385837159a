// The geodetic records of Px11FileBuilder: CRS definitions, transformations
// and example conversions.

#include "px/builder/Px11FileBuilder.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/CoordSysName.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11Revision.h"

#include <cmath>

namespace Domain {

namespace {

using Px11::PX11_DOUBLE_NONE;
using Px11::PX11_INTEGER_NONE;

// The method parameter of a value, by parameter code.
const EPSG::CoordOpParm* parameterOf(const EPSG::CoordOpMethod* method, const EPSG::CoordOpParmVal& value)
{
    // Both parameter loops cope with a null result: they write an empty parameter name, and
    // addTransformation also takes the sign reversal as 0.
    if (!method)
        return nullptr;
    for (const EPSG::CoordOpParm* parameter : method->parameters)
        if (parameter && parameter->code == value.parameterCode)
            return parameter;
    return nullptr;
}

// The datum's realization epoch as a date: the frame reference epoch of a
// dynamic datum, else the realization epoch text, split at "-" into year,
// month and day (a missing or unreadable part counts as 1); 0 without one.
// The publication date is not an epoch.
TDateTime realizationEpochDate(const EPSG::Datum& datum)
{
    constexpr int DYNAMIC_GEODETIC = 4;
    const std::string text =
        datum.datumType == DYNAMIC_GEODETIC ? Utils::floatToStr(datum.frameReferenceEpoch) : datum.realizationEpoch;
    if (text.empty())
        return 0.0;
    const std::vector<std::string> parts = Utils::split(text, '-', true);
    // With "1989-07" the parts are 1989 and 7 and the missing day becomes 1, so the result is 1
    // July 1989; "1989" alone gives 1 January 1989.
    const auto part = [&](std::size_t i) { return i < parts.size() ? Utils::strToIntDef(parts[i], 1) : 1; };
    TDateTime date = 0.0;
    // Each part is read on its own, so an impossible combination such as month 13 is caught only
    // here and gives 0, the same result as having no epoch.
    return Utils::tryEncodeDate(part(0), part(1), part(2), date) ? date : 0.0;
}

}  // namespace

// Turns a model code into the one written to a record: 0 and anything above 32999 become
// PX11_INTEGER_NONE, so 4326 and 32999 stay and 33000 does not. The keys of crsCodes_ are not
// passed through here.
std::int32_t Px11FileBuilder::clampEPSGCode(std::int32_t code)
{
    return code == 0 || code > 32999 ? PX11_INTEGER_NONE : code;
}

// Finds the CRS number that addCRSIdentificationRecords stored under this code. addTransformation
// reads 0 as a CRS that is not in the header, so CRSs have to be added before the transformations
// that use them.
std::int32_t Px11FileBuilder::crsRefForCode(std::int32_t epsgCode)
{
    return crsCodes_[epsgCode];
}

// The base CRS is written first because the project CRS records quote its number. On a header
// without CRSs, three valid and distinct ones give base 1, project 2 and WGS 84 3, which replace
// the manager's starting numbers for these roles. A role whose CRS pointer is null keeps the
// number it had.
void Px11FileBuilder::setProjectCRS(const EPSG::CoordRefSys* projectCRS, const EPSG::CoordRefSys* wgs84CRS)
{
    std::int32_t baseRef = 0;
    const EPSG::CoordRefSys* base = projectCRS ? projectCRS->baseCRS : nullptr;
    if (base) {
        baseRef = addGeographicCRS(base);
        refManager_->setCRSRef(PX11_CRS_BASE, baseRef);
    }
    if (projectCRS)
        refManager_->setCRSRef(PX11_CRS_PROJECT, addProjectedCRS(baseRef, projectCRS));
    if (wgs84CRS) {
        // When WGS 84 is itself the base CRS, its role shares the base's number, so the same CRS
        // is not written twice. The match is by code alone.
        if (base && wgs84CRS->code == base->code)
            refManager_->setCRSRef(PX11_CRS_WGS84, baseRef);
        else
            refManager_->setCRSRef(PX11_CRS_WGS84, addGeographicCRS(wgs84CRS));
    }
}

// The number is looked up here, not reserved: it becomes taken when the identification record is
// appended. If the CRS is refused, the next one added gets the same number.
std::int32_t Px11FileBuilder::addGeographicCRS(const EPSG::CoordRefSys* crs)
{
    return addGeographicCRSWithRef(refManager_->nextCRSRef(), crs);
}

std::int32_t Px11FileBuilder::addGeographicCRSWithRef(std::int32_t crsRef, const EPSG::CoordRefSys* crs)
{
    // The test comes before the first record, so a null CRS or one of another kind returns 0 and
    // leaves the header unchanged.
    if (!crs || !crs->isGeographic())
        return 0;
    // CRS type 3 stands for geographic 3D and 2 for the other geographic CRSs; the projected and
    // engineering methods pass 1 and 6.
    addCRSIdentificationRecords(crsRef, crs->code, crs->name, crs->isGeographic3D() ? 3 : 2,
                                crs->metaData.data_source);
    addDatumRecords(crsRef, crs->effectiveDatum());
    if (crs->coordSys)
        addCoordinateSystem(crsRef, crs->coordSys);
    return crsRef;
}

std::int32_t Px11FileBuilder::addProjectedCRS(std::int32_t baseCRSRef, const EPSG::CoordRefSys* crs)
{
    return addProjectedCRSWithRef(refManager_->nextCRSRef(), baseCRSRef, crs);
}

std::int32_t Px11FileBuilder::addProjectedCRSWithRef(std::int32_t crsRef, std::int32_t baseCRSRef,
                                                     const EPSG::CoordRefSys* crs)
{
    // The records of a projected CRS are spread over several header lists and tied together by
    // crsNumber. Everything dereferenced below is checked here first, so a refused CRS returns 0
    // without leaving part of its records behind.
    if (!crs || !crs->isProjected() || !crs->baseCRS || !crs->projection || !crs->projection->method)
        return 0;
    const EPSG::CoordOp& conversion = *crs->projection;
    addCRSIdentificationRecords(crsRef, crs->code, crs->name, 1, crs->metaData.data_source);

    Px11::HC_BaseCRSDetails base;
    base.crsNumber = crsRef;
    base.baseCRSNumber = baseCRSRef;
    base.epsgBaseCRSCode = clampEPSGCode(crs->baseCRS->code);
    base.baseCRSName = crs->baseCRS->name;
    header_->hc.baseCRSDetails.push_back(std::move(base));

    // For the revisions isRevision1x accepts, the base CRS's datum, prime meridian and ellipsoid
    // are repeated under the projected CRS's own number. Otherwise nothing is repeated, and
    // baseCRSNumber is the link to them.
    if (isRevision1x(revision_))
        addDatumRecords(crsRef, crs->baseCRS->effectiveDatum());

    Px11::HC_ProjectionConversionDetails projection;
    projection.crsNumber = crsRef;
    projection.epsgCoordinateOperationCode = clampEPSGCode(conversion.code);
    projection.projectionConversionName = conversion.name;
    header_->hc.projectionConversionDetails.push_back(std::move(projection));

    Px11::HC_ProjectionConversionMethodDetails method;
    method.crsNumber = crsRef;
    method.epsgCoordinateOperationMethodCode = conversion.method->code;
    method.coordinateOperationMethodName = conversion.method->name;
    // This counts the parameters the method defines, while the loop below adds one record for each
    // non-null value of the conversion; the two numbers come from different lists.
    method.numberOfParameters = static_cast<std::int32_t>(conversion.method->parameters.size());
    header_->hc.projectionConversionMethodDetails.push_back(std::move(method));

    for (const EPSG::CoordOpParmVal* value : conversion.parameterValues) {
        if (!value)
            continue;
        const EPSG::CoordOpParm* parameter = parameterOf(conversion.method, *value);
        Px11::HC_ProjectionConversionParameterDetails e;
        e.parameterName = parameter ? parameter->name : std::string();
        e.crsNumber = crsRef;
        e.epsgCoordinateOperationParameterCode = value->parameterCode;
        e.parameterValue = parameterValueVariant(value);
        // A value without a unit still gets its record, with PX11_INTEGER_NONE as the unit code
        // and an empty unit name.
        e.unitCode = value->uom ? getUnitRefForEntity(*value->uom) : PX11_INTEGER_NONE;
        e.unitsOfMeasureName = value->uom ? value->uom->name : std::string();
        header_->hc.projectionConversionParameterDetails.push_back(std::move(e));
    }
    if (crs->coordSys)
        addCoordinateSystem(crsRef, crs->coordSys);
    return crsRef;
}

// Adds up to three records under one CRS number: the datum, then its prime meridian and ellipsoid
// if it has them. A null datum adds nothing. The frameReferenceEpoch field is set to
// PX11_DOUBLE_NONE even for a dynamic datum, whose epoch goes out through realizationEpoch
// instead.
void Px11FileBuilder::addDatumRecords(std::int32_t crsRef, const EPSG::Datum* datum)
{
    if (!datum)
        return;
    Px11::HC_GeodeticDatumDetails e;
    e.crsNumber = crsRef;
    e.epsgDatumCode = clampEPSGCode(datum->code);
    e.datumName = datum->name;
    e.realizationEpoch = realizationEpochDate(*datum);
    e.publicationDate = 0.0;
    e.frameReferenceEpoch = PX11_DOUBLE_NONE;
    header_->hc.geodeticDatumDetails.push_back(std::move(e));

    if (const EPSG::PrimeMeridian* meridian = datum->primeMeridian) {
        Px11::HC_PrimeMeridianDetails pm;
        pm.crsNumber = crsRef;
        pm.epsgPrimeMeridianCode = clampEPSGCode(meridian->code);
        pm.primeMeridianName = meridian->name;
        // With a unit, the longitude is expressed through that unit's code; without one, the
        // stored number is written as it stands and the unit code below says none.
        pm.greenwichLongitude = meridian->uom
                                    ? valueInUnitVariant(meridian->greenwichLongitude, meridian->uom->code, 0)
                                    : Px11::Variant(meridian->greenwichLongitude, 2);
        pm.unitCode = meridian->uom ? getUnitRefForEntity(*meridian->uom) : PX11_INTEGER_NONE;
        pm.unitsOfMeasureName = meridian->uom ? meridian->uom->name : std::string();
        header_->hc.primeMeridianDetails.push_back(std::move(pm));
    }
    if (EPSG::Ellipsoid* ellipsoid = datum->ellipsoid) {
        // Runs before the axis and the flattening are copied, so the record holds their values as
        // they are after the computation. The datum is const but its ellipsoid pointer is not, so
        // the call works on the shared model object.
        ellipsoid->computeConstants();
        Px11::HC_EllipsoidDetails el;
        el.crsNumber = crsRef;
        el.epsgEllipsoidCode = clampEPSGCode(ellipsoid->code);
        el.ellipsoidName = ellipsoid->name;
        el.semiMajorAxisA = ellipsoid->semiMajorAxis;
        el.unitCode = ellipsoid->uom ? getUnitRefForEntity(*ellipsoid->uom) : PX11_INTEGER_NONE;
        el.unitsOfMeasureName = ellipsoid->uom ? ellipsoid->uom->name : std::string();
        el.inverseFlattening1F = ellipsoid->inverseFlattening;
        header_->hc.ellipsoidDetails.push_back(std::move(el));
    }
}

std::int32_t Px11FileBuilder::addEngineeringCRS(const EPSG::CoordRefSys* crs)
{
    // This check has to precede addCRSIdentification, which both picks the number and appends the
    // CRS to the header.
    if (!crs || !crs->isEngineering())
        return 0;
    const std::int32_t crsRef = addCRSIdentification(crs->code, crs->name, 6, crs->metaData.data_source);
    // The datum record is written even when the CRS has no datum, then with PX11_INTEGER_NONE as
    // its code and an empty name.
    Px11::HC_EngineeringDatumDetails e;
    e.crsNumber = crsRef;
    e.epsgDatumCode = crs->datum ? clampEPSGCode(crs->datum->code) : PX11_INTEGER_NONE;
    e.datumName = crs->datum ? crs->datum->name : std::string();
    header_->hc.engineeringDatumDetails.push_back(std::move(e));
    if (crs->coordSys)
        addCoordinateSystem(crsRef, crs->coordSys);
    return crsRef;
}

std::int32_t Px11FileBuilder::addCRSIdentification(std::int32_t epsgCode, const std::string& name,
                                                   std::int32_t crsTypeCode, const std::string& dataSource)
{
    return addCRSIdentificationRecords(refManager_->nextCRSRef(), epsgCode, name, crsTypeCode, dataSource);
}

// The common step of geographic, projected and engineering CRSs. It describes the CRS in two lists
// under one number and registers that number for crsRefForCode. nextCRSRef scans the implicit
// identification list, so the push to that list is what marks the number as used.
std::int32_t Px11FileBuilder::addCRSIdentificationRecords(std::int32_t crsRef, std::int32_t epsgCode,
                                                          const std::string& name, std::int32_t crsTypeCode,
                                                          const std::string& dataSource)
{
    Px11::HC_CoordinateReferenceSystemImplicitIdentification identification;
    identification.crsNumber = crsRef;
    identification.epsgCRSCode = clampEPSGCode(epsgCode);
    identification.crsName = name;
    // The version, date and source of the database are filled in only for codes that isEPSGCode
    // accepts; for other codes these fields keep their defaults.
    if (EPSG::isEPSGCode(epsgCode))
        authorityText(dataSource, identification.versionOfEPSGCompliantDatabaseReferenced,
                      identification.dateOfEPSGCompliantDatabaseReferenced,
                      identification.sourceOfEPSGCompliantDatabaseReferenced);
    Px11::HC_CoordinateReferenceSystemDetails_ExplicitDefinition definition;
    definition.crsNumber = crsRef;
    definition.epsgCRSCode = clampEPSGCode(epsgCode);
    definition.crsTypeCode = crsTypeCode;
    definition.crsType = Px11::crsTypeName(crsTypeCode, revision_);
    definition.crsName = name;
    header_->hc.coordinateReferenceSystemImplicitIdentification.push_back(std::move(identification));
    header_->hc.coordinateReferenceSystemDetails_ExplicitDefinition.push_back(std::move(definition));
    // Keyed by the raw code, not the clamped one: a CRS with code 40000 is written with
    // PX11_INTEGER_NONE and yet is found by crsRefForCode(40000). Adding the same code again
    // points the entry at the newer number.
    crsCodes_[epsgCode] = crsRef;
    return crsRef;
}

// Maps the model's kind of coordinate system to the type code of the header record. The two
// numberings differ: 9 becomes 5 and 11 becomes 1. A kind not listed gives 0, and
// addCoordinateSystem still writes its record with that code.
std::int32_t Px11FileBuilder::csTypeCodeFor(std::int32_t coordSysKind)
{
    switch (coordSysKind) {
    case 0:
        return 2;
    case 3:
        return 3;
    case 6:
        return 4;
    case 9:
        return 5;
    case 11:
        return 1;
    default:
        return 0;
    }
}

void Px11FileBuilder::addCoordinateSystem(std::int32_t crsRef, const EPSG::CoordSys* coordSys)
{
    if (!coordSys)
        return;
    Px11::HC_CoordinateSystemDetails e;
    e.crsNumber = crsRef;
    e.epsgCoordinateSystemCode = clampEPSGCode(coordSys->code);
    e.coordinateSystemName = EPSG::coordSysNameOrDerived(*coordSys);
    e.coordinateSystemTypeReference = csTypeCodeFor(coordSys->coordSysType);
    e.coordinateSystemTypeName = Px11::csTypeName(e.coordinateSystemTypeReference);
    e.dimension = coordSys->dimension;
    header_->hc.coordinateSystemDetails.push_back(std::move(e));
    std::int32_t order = 0;
    for (const EPSG::CoordAxis* axis : {coordSys->axis1, coordSys->axis2, coordSys->axis3}) {
        // Counted before the null test, so an axis keeps its place: with axis2 missing, axis1 is
        // written as order 1 and axis3 as order 3.
        ++order;
        if (axis)
            addCoordinateAxis(crsRef, order, *axis);
    }
}

void Px11FileBuilder::addCoordinateAxis(std::int32_t crsRef, std::int32_t order, const EPSG::CoordAxis& axis)
{
    Px11::HC_CoordinateAxisDetails e;
    e.fixedDescription = Utils::pad50("Coordinate System Axis " + std::to_string(order), false);
    e.crsNumber = crsRef;
    e.coordinateOrder = order;
    e.epsgCoordinateAxisCode = clampEPSGCode(axis.code);
    e.axisName = axis.axisName ? axis.axisName->name : std::string();
    e.axisOrientation = axis.orientation;
    e.axisAbbreviation = axis.abbreviation;
    if (!axis.uom) {
        e.unitCode = PX11_INTEGER_NONE;
    } else if (axis.uom->code == EPSG::UnitCode::DEGREE_SUPPLIER_DEFINED) {
        e.unitCode = addStandardUnit(2);
        e.unitsOfMeasureName = "degree";
    } else {
        e.unitCode = getUnitRefForEntity(*axis.uom);
        e.unitsOfMeasureName = axis.uom->name;
    }
    header_->hc.coordinateAxisDetails.push_back(std::move(e));
}

// Transformations and example conversions -------------------------------------

std::int32_t Px11FileBuilder::addTransformation(const EPSG::CoordOp* operation)
{
    // Both the CRS objects and their codes are used: the objects supply the names, the codes lead
    // to the CRS numbers. Every refusal returns 0 before a number is drawn, so no half-written
    // transformation stays in the header.
    if (!operation || !operation->sourceCRS || !operation->targetCRS)
        return 0;
    const std::int32_t sourceRef = crsRefForCode(operation->sourceCRSCode);
    if (sourceRef == 0)
        return 0;
    const std::int32_t targetRef = crsRefForCode(operation->targetCRSCode);
    if (targetRef == 0)
        return 0;
    // A concatenated operation gets no number of its own: its steps are written one by one, nested
    // chains by the same recursion. The result is 0 even when steps were added, so 0 does not
    // prove that nothing was written. A step is left out if its own source or target CRS is not in
    // the header, even when both ends of the chain are.
    if (operation->isConcatenated()) {
        for (const EPSG::CoordOp* step : operation->steps)
            addTransformation(step);
        return 0;
    }
    const EPSG::CoordOpMethod* method = operation->method;
    if (!method)
        return 0;
    // The number counts as used only once the identification record below is in its list, so no
    // other transformation may be added between this call and that push.
    const std::int32_t number = refManager_->nextTransformationRef();
    auto& hc = header_->hc;

    Px11::HC_CoordinateTransformationImplicitIdentification identification;
    identification.coordinateTransformationNumber = number;
    identification.epsgCoordinateOperationCode = clampEPSGCode(operation->code);
    identification.transformationName = operation->name;
    if (EPSG::isEPSGCode(operation->code))
        authorityText(operation->metaData.data_source, identification.versionOfEPSGCompliantDatabaseReferenced,
                      identification.dateOfEPSGCompliantDatabaseReferenced,
                      identification.sourceOfEPSGCompliantDatabaseReferenced);
    hc.coordinateTransformationImplicitIdentification.push_back(std::move(identification));

    Px11::HC_CoordinateTransformationName name;
    name.coordinateTransformationNumber = number;
    name.epsgCoordinateOperationCode = clampEPSGCode(operation->code);
    name.transformationName = operation->name;
    // An accuracy of 0 or less is not written, and the field keeps its default.
    if (operation->accuracy > 0.0)
        name.transformationAccuracy = Px11::Variant(operation->accuracy, 2);
    hc.coordinateTransformationName.push_back(std::move(name));

    Px11::HC_CoordinateTransformationDetails details;
    details.coordinateTransformationNumber = number;
    details.sourceCRSNumber = sourceRef;
    details.sourceCRSEPSGCode = clampEPSGCode(operation->sourceCRSCode);
    details.sourceCRSName = operation->sourceCRS->name;
    details.targetCRSNumber = targetRef;
    details.targetCRSEPSGCode = clampEPSGCode(operation->targetCRSCode);
    details.targetCRSName = operation->targetCRS->name;
    hc.coordinateTransformationDetails.push_back(std::move(details));

    Px11::HC_CoordinateTransformationMethodDetails methodDetails;
    methodDetails.coordinateTransformationNumber = number;
    methodDetails.coordinateOperationMethodCode = method->code;
    methodDetails.coordinateOperationMethodName = method->name;
    methodDetails.operationReversibleFlag = method->reverseOp ? 1 : 0;
    methodDetails.numberOfParameters = static_cast<std::int32_t>(method->parameters.size());
    hc.coordinateTransformationMethodDetails.push_back(std::move(methodDetails));

    for (const EPSG::CoordOpParmVal* value : operation->parameterValues) {
        if (!value)
            continue;
        const EPSG::CoordOpParm* parameter = parameterOf(method, *value);
        const std::int32_t signReversal = parameter && parameter->signReversal ? 1 : 0;
        // A value that names a file goes to the file list alone, without numeric value or unit.
        // The continue at the end keeps it from getting a second record among the numeric
        // parameters.
        if (!value->fileRef.empty()) {
            Px11::HC_TransformationParameterFileDetails file;
            file.parameterName = parameter ? parameter->name : std::string();
            file.coordinateTransformationNumber = number;
            file.coordinateOperationParameterCode = value->parameterCode;
            file.parameterFileName = value->fileRef;
            file.operationParameterSignReversal = signReversal;
            hc.transformationParameterFileDetails.push_back(std::move(file));
            continue;
        }
        Px11::HC_TransformationParameterDetails e;
        e.parameterName = parameter ? parameter->name : std::string();
        e.coordinateTransformationNumber = number;
        e.coordinateOperationParameterCode = value->parameterCode;
        e.parameterValue = parameterValueVariant(value);
        e.unitCode = value->uom ? getUnitRefForEntity(*value->uom) : PX11_INTEGER_NONE;
        e.unitsOfMeasureName = value->uom ? value->uom->name : std::string();
        e.operationParameterSignReversal = signReversal;
        hc.transformationParameterDetails.push_back(std::move(e));
    }
    return number;
}

void Px11FileBuilder::setBinGridOperationNote(std::int32_t crsRef, std::int32_t transformationRef)
{
    // addTransformation returns 0 for a refused and for a concatenated operation; there is then no
    // single number to quote, and the CRS record stays as it is.
    if (transformationRef == 0)
        return;
    for (auto& e : header_->hc.coordinateReferenceSystemImplicitIdentification)
        if (e.crsNumber == crsRef) {
            // Replaces whatever the field held. The CRS has to be identified before this call,
            // because a crsRef that matches no record changes nothing.
            e.anyOtherDetails = "The bin grid is defined through coordinate operation (COTRANSREF) number " +
                                std::to_string(transformationRef);
            return;
        }
}

void Px11FileBuilder::addExampleUnitConversions()
{
    // For each unit that has a base unit, two records share an example number: the value 1 in the
    // unit, then the same quantity in its base unit. Units defined after this call get no example,
    // so it belongs after the last unit has been added.
    std::int32_t example = 0;
    // The list grows while it is walked.
    const auto units = header_->hc.unitsofMeasureDefinition;
    for (const auto& unit : units) {
        // A unit without a base has nothing to be converted to. Skipping it before the counter
        // rises keeps the example numbers consecutive.
        if (unit.baseUnitNumber == PX11_INTEGER_NONE)
            continue;
        ++example;
        Px11::HC_ExampleUnitConversion first;
        first.exampleNumber = example;
        first.unitNumber = unit.unitNumber;
        first.value = Px11::Variant(1.0, 2);
        first.value.setDataType(unit.dataTypeReference);
        header_->hc.exampleUnitConversion.push_back(std::move(first));

        double inBase = 0.0;
        // A sexagesimal number packs degrees, minutes and seconds into its digits, so the four
        // factors cannot convert it. Data types 28 to 30 each select their own unit code, and
        // UOM::convert turns 1.0 into degrees, with the degree described by the factors pi and
        // 180.
        if (unit.dataTypeReference >= 28 && unit.dataTypeReference <= 30) {
            EPSG::UOM sexagesimal;
            sexagesimal.code = unit.dataTypeReference == 28   ? EPSG::UnitCode::SEXAGESIMAL_DM
                               : unit.dataTypeReference == 29 ? EPSG::UnitCode::SEXAGESIMAL_DMS
                                                              : EPSG::UnitCode::SEXAGESIMAL_DMS_S;
            EPSG::UOM degree;
            degree.code = EPSG::UnitCode::DEGREE;
            degree.factorB = 3.14159265358979;
            degree.factorC = 180.0;
            inBase = EPSG::UOM::convert(sexagesimal, degree, 1.0);
        } else {
            // This is (A + Bx) / (C + Dx) at x = 1. With A = 0, B = 0.3048, C = 1 and D = 0, as
            // for a foot, it gives 0.3048.
            inBase = (unit.conversionFactorA + unit.conversionFactorB) /
                     (unit.conversionFactorC + unit.conversionFactorD);
        }
        // The converted value takes the data type of the base unit, found by its number; 1 remains
        // when the base unit is not among the definitions.
        std::int32_t baseType = 1;
        for (const auto& other : units)
            if (other.unitNumber == unit.baseUnitNumber) {
                baseType = other.dataTypeReference;
                break;
            }
        Px11::HC_ExampleUnitConversion second;
        second.exampleNumber = example;
        second.unitNumber = unit.baseUnitNumber;
        second.value = Px11::Variant(inBase, 2);
        second.value.setDataType(baseType);
        header_->hc.exampleUnitConversion.push_back(std::move(second));
    }
}

// Shows one point in up to three records with the same point number: projected, base geographic
// and, if an operation is given, target geographic. Each record is appended as soon as its
// coordinates are known, so a later step that fails leaves the earlier records in the header, and
// the caller is not told.
void Px11FileBuilder::addExamplePointConversion(const EPSG::CoordRefSys* projectedCRS,
                                                EPSG::CustomConcatenatedOperation* operation,
                                                std::int32_t pointNumber, const std::string& pointName,
                                                std::int32_t projectedCRSRef, std::int32_t baseCRSRef,
                                                std::int32_t targetCRSRef, double easting, double northing)
{
    if (!projectedCRS)
        return;
    std::string reason;
    const std::unique_ptr<EPSG::Projection> projection = EPSG::createProjection(projectedCRS, reason);
    // Without a usable projection not even the projected record is written; the text in reason is
    // dropped.
    if (!projection)
        return;
    // The record follows the axis order of the CRS, for instance northing 6000000 before easting
    // 500000, whereas the inverse projection below takes the easting first in either case.
    if (projectedCRS->hasNorthingOrLongitudeFirst())
        addExamplePointConversionDefault(pointNumber, pointName, projectedCRSRef, false, northing, easting);
    else
        addExamplePointConversionDefault(pointNumber, pointName, projectedCRSRef, false, easting, northing);

    double lat = 0.0, lon = 0.0;
    // The finite tests also stop an inverse that reports success but yields infinity or NaN, which
    // would otherwise end up in the header.
    if (!projection->inverseFromCRSUnits(easting, northing, lat, lon) || !std::isfinite(lat) || !std::isfinite(lon))
        return;
    double coordinate1 = lat, coordinate2 = lon;
    const EPSG::CoordRefSys* base = projectedCRS->baseCRS;
    const EPSG::CoordSys* baseCS = base ? base->coordSys : nullptr;
    // fromBase turns the angles into the units of the base CRS's axes: with degree axes over a
    // radian base, 0.5 becomes about 28.6479. Axis 1 takes the latitude and axis 2 the longitude.
    // If either axis or its unit is missing, both values are written unconverted.
    if (baseCS && baseCS->axis1 && baseCS->axis2 && baseCS->axis1->uom && baseCS->axis2->uom) {
        coordinate1 = baseCS->axis1->uom->fromBase(lat);
        coordinate2 = baseCS->axis2->uom->fromBase(lon);
    }
    addExamplePointConversionDefault(pointNumber, pointName, baseCRSRef, true, coordinate1, coordinate2);

    if (!operation)
        return;
    // The conversion works on lat and lon in place. From here on they belong to the target CRS, so
    // the base CRS record has to be written before this call.
    if (!operation->convertGeographic(lat, lon) || !std::isfinite(lat) || !std::isfinite(lon))
        return;
    double coordinate3 = Px11::Variant::NONE;
    const EPSG::CoordRefSys* target = operation->getTargetCRS();
    const EPSG::CoordSys* targetCS = target ? target->coordSys : nullptr;
    coordinate1 = lat;
    coordinate2 = lon;
    if (targetCS && targetCS->axis1 && targetCS->axis2 && targetCS->axis1->uom && targetCS->axis2->uom) {
        coordinate1 = targetCS->axis1->uom->fromBase(lat);
        coordinate2 = targetCS->axis2->uom->fromBase(lon);
        // The example point has no height, so a target with a third dimension gets 0 there, while
        // a two-dimensional one keeps Variant::NONE.
        if (targetCS->dimension > 2)
            coordinate3 = 0.0;
    }
    addExamplePointConversionRecord(pointNumber, pointName, targetCRSRef, true, coordinate1, coordinate2,
                                    coordinate3);
}

}  // namespace Domain
