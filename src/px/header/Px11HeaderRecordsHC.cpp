/*
 * Answers questions about one CRS by scanning the common header's lists, and copies the records of
 * one CRS or transformation into a new container. Nothing is indexed or cached, so each call walks
 * the lists as they are now. The type tests share hasCRSOfType, and both selections share
 * copyMatching, which is told by a small function which number field to compare.
 */
#include "px/header/Px11ContainerDefinition.h"

#include <cctype>
#include <utility>

namespace Domain {

MARVOLEN_PX11_DEFINE_CONTAINER(Px11HeaderRecordsHC, MARVOLEN_PX11_HC_LISTS)

bool Px11HeaderRecordsHC::findCRSImplicitIdentification(
    std::int32_t crsNumber, Px11::HC_CoordinateReferenceSystemImplicitIdentification& found) const
{
    for (const auto& entity : coordinateReferenceSystemImplicitIdentification)
        if (entity.crsNumber == crsNumber) {
            // found is written only on a match; after false it still holds what the caller put
            // there.
            found = entity;
            return true;
        }
    return false;
}

bool Px11HeaderRecordsHC::hasCRSOfType(std::int32_t crsTypeCode, std::int32_t crsNumber) const
{
    // Looks past a matching number with another type, unlike the lookups that stop at the first
    // match. With two records for CRS 3, of types 1 and 6, both isProjectedCRS(3) and
    // isEngineeringCRS(3) are true.
    for (const auto& entity : coordinateReferenceSystemDetails_ExplicitDefinition)
        if (entity.crsNumber == crsNumber && entity.crsTypeCode == crsTypeCode)
            return true;
    return false;
}

bool Px11HeaderRecordsHC::isProjectedCRS(std::int32_t crsNumber) const
{
    return hasCRSOfType(1, crsNumber);
}

bool Px11HeaderRecordsHC::isEngineeringCRS(std::int32_t crsNumber) const
{
    return hasCRSOfType(6, crsNumber);
}

std::int32_t Px11HeaderRecordsHC::getCSDimension(std::int32_t crsNumber) const
{
    // The first match decides, so a result of 0 means either no record or a record whose dimension
    // is 0.
    for (const auto& entity : coordinateSystemDetails)
        if (entity.crsNumber == crsNumber)
            return entity.dimension;
    return 0;
}

bool Px11HeaderRecordsHC::hasNorthingFirst(std::int32_t crsNumber) const
{
    for (const auto& axis : coordinateAxisDetails)
        if (axis.crsNumber == crsNumber && axis.coordinateOrder == 1) {
            // Lowercased in a copy, so the stored name keeps its case: "Northing" becomes
            // "northing", which contains "north".
            std::string name = axis.axisName;
            // The cast to unsigned char matters: std::tolower is undefined for negative values,
            // which bytes above 127 give where char is signed.
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Returns either way: once an axis of order 1 is found, later duplicates are not
            // looked at.
            return name.find("north") != std::string::npos;
        }
    return false;
}

std::int32_t Px11HeaderRecordsHC::headerGeneration() const
{
    return fileIdentificationRecordv2.empty() ? 1 : 2;
}

namespace {

// Appends to `to` a copy of every entity of `from` whose number, as `number`
// reads it, equals `wanted`.
template <class Entity, class Number>
void copyMatching(const std::vector<Entity>& from, std::vector<Entity>& to, std::int32_t wanted, Number number)
{
    // from and to must be different vectors, since push_back could move the elements being looped
    // over. File order and duplicates are kept.
    for (const Entity& entity : from)
        if (number(entity) == wanted)
            to.push_back(entity);
}

}  // namespace

Px11HeaderRecordsHC Px11HeaderRecordsHC::selectCRSRecords(std::int32_t crsNumber) const
{
    // Starts with every list empty; those not named below stay so, and an unknown number gives an
    // empty container, not an error.
    Px11HeaderRecordsHC result;
    const auto crs = [](const auto& e) { return e.crsNumber; };
    // Only the compound's own number is compared. Selecting 5 copies the links from compound 5 to
    // its horizontal and vertical CRSs, but not the definitions of those CRSs under their own
    // numbers.
    const auto compound = [](const auto& e) { return e.compoundCRSNumber; };
    copyMatching(coordinateReferenceSystemDetails_ExplicitDefinition,
                 result.coordinateReferenceSystemDetails_ExplicitDefinition, crsNumber, crs);
    copyMatching(compoundCRSHorizontalCRSIdentification, result.compoundCRSHorizontalCRSIdentification, crsNumber,
                 compound);
    copyMatching(compoundCRSVerticalCRSIdentification, result.compoundCRSVerticalCRSIdentification, crsNumber, compound);
    copyMatching(baseCRSDetails, result.baseCRSDetails, crsNumber, crs);
    copyMatching(geodeticDatumDetails, result.geodeticDatumDetails, crsNumber, crs);
    copyMatching(primeMeridianDetails, result.primeMeridianDetails, crsNumber, crs);
    copyMatching(ellipsoidDetails, result.ellipsoidDetails, crsNumber, crs);
    copyMatching(verticalDatumDetails, result.verticalDatumDetails, crsNumber, crs);
    copyMatching(engineeringDatumDetails, result.engineeringDatumDetails, crsNumber, crs);
    copyMatching(projectionConversionDetails, result.projectionConversionDetails, crsNumber, crs);
    copyMatching(projectionConversionMethodDetails, result.projectionConversionMethodDetails, crsNumber, crs);
    copyMatching(projectionConversionParameterDetails, result.projectionConversionParameterDetails, crsNumber, crs);
    copyMatching(coordinateSystemDetails, result.coordinateSystemDetails, crsNumber, crs);
    copyMatching(coordinateAxisDetails, result.coordinateAxisDetails, crsNumber, crs);
    return result;
}

Px11HeaderRecordsHC Px11HeaderRecordsHC::selectTransformationRecords(std::int32_t transformationNumber) const
{
    Px11HeaderRecordsHC result;
    // One generic function serves all five lists, as each entity type carries this field.
    const auto number = [](const auto& e) { return e.coordinateTransformationNumber; };
    copyMatching(coordinateTransformationName, result.coordinateTransformationName, transformationNumber, number);
    copyMatching(coordinateTransformationDetails, result.coordinateTransformationDetails, transformationNumber, number);
    copyMatching(coordinateTransformationMethodDetails, result.coordinateTransformationMethodDetails,
                 transformationNumber, number);
    copyMatching(transformationParameterFileDetails, result.transformationParameterFileDetails, transformationNumber,
                 number);
    copyMatching(transformationParameterDetails, result.transformationParameterDetails, transformationNumber, number);
    return result;
}

}  // namespace Domain
