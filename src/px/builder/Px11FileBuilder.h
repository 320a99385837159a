#pragma once

// Assembles the header of one P1/11 or P6/11 output file from the values
// its writer hands over, the project's EPSG definitions and the coordinate
// operations: general records, units of measure, CRS definitions,
// transformations and example conversions, each under reference numbers it
// hands out (Px11FileRefManager). It appends entities to the caller's
// Px11Header and writes no line; Px11Export writes them.
//
// Nothing is validated or reported: an input that cannot be described adds
// nothing and yields reference number 0 (a project CRS the builder cannot
// describe leaves CRS role 0 at 0, which a writer must refuse). EPSG code
// fields of 0 or above 32999 are left empty. Comments are split at line
// breaks and lose other control characters, so no comment makes a record
// of its own. One thread at a time; the EPSG entities belong to the caller.

#include "px/builder/Px11FileRefManager.h"
#include "px/values/Variant.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using TDateTime = double;

namespace Domain {

struct DBVersion;
class Px11Header;

namespace EPSG {
class CoordAxis;
class CoordOp;
class CoordOpParmVal;
class CoordRefSys;
class CoordSys;
class CustomConcatenatedOperation;
class Datum;
class UOM;
}  // namespace EPSG

namespace Px11 {
class HC_ObjectSummaryInformation;
}

class Px11FileBuilder {
public:
    Px11FileBuilder(Px11Header* header, std::int32_t revision);
    ~Px11FileBuilder();
    Px11FileBuilder(const Px11FileBuilder&) = delete;
    Px11FileBuilder& operator=(const Px11FileBuilder&) = delete;

    std::int32_t revision() const { return revision_; }

    // The EPSG dataset version ------------------------------------------
    void setEPSGVersion(const DBVersion& version);
    // The stored version; "12.047" (the newest of the dataset version
    // table), date 0 and no kind when none with a text was set.
    DBVersion getEPSGVersion() const;

    // General records -----------------------------------------------------
    // Each line of the text (split at CR, LF or CR LF), without control
    // characters and trailing blanks, as a CC,1,0,0 and a CC,0,0,0 record.
    void addComment(const std::string& text);
    void addComments(const std::vector<std::string>& texts);
    void addCommentIfSet(const std::string& text);
    void addProjectName(const std::string& identifier, const std::string& name, TDateTime startDate,
                        TDateTime endDate);
    void addSurveyDescription(const std::string& generalType, const std::string& layoutDescription,
                              const std::string& location, const std::vector<std::int32_t>& numericCountryCodes,
                              const std::vector<std::string>& textCountryCodes);
    void addClient(const std::string& name);
    void addGeophysicalContractor(const std::string& name);
    void addPositioningContractor(const std::string& name);
    void addPositionProcessingContractor(const std::string& name);
    void addReferenceSystemsSummary(std::int32_t units, std::int32_t timeReferenceSystems, std::int32_t crss,
                                    std::int32_t operations);
    // The offset unit named as its unit record names it.
    void addGeneralSurveyConfiguration(std::int32_t productionSystems, std::int32_t receiverTypes,
                                       std::int32_t positioningObjects, std::int32_t offsetUnitRef);
    void addExamplePointConversionRecord(std::int32_t pointNumber, const std::string& pointName, std::int32_t crsRef,
                                         bool geographic, double coordinate1, double coordinate2,
                                         double coordinate3);
    void addExamplePointConversionDefault(std::int32_t pointNumber, const std::string& pointName,
                                          std::int32_t crsRef, bool geographic, double coordinate1,
                                          double coordinate2);
    static void resetObjectSummary(Px11::HC_ObjectSummaryInformation& entity);
    // "Number of Objects Towed By this Object" of every object summary: how
    // many objects name it as towing object (numbers naming none skipped).
    void countObjects();
    void addP1FileContentsAttribute(const std::string& name, std::int32_t referenceNumber,
                                    const Px11::Variant& value, std::int32_t unitRef, const std::string& unitName);
    void addP6FileContentsAttribute(const std::string& name, std::int32_t attributeNumber,
                                    const Px11::Variant& value, std::int32_t unitRef, const std::string& unitName);
    void addP6BinGridAttribute(const std::string& name, std::int32_t attributeNumber, std::int32_t crsRef,
                               const Px11::Variant& value, std::int32_t unitRef, const std::string& unitName);
    // Rebuilds HC,1,0,0 and, with addConfiguration, HC,2,0,0, whose offsets
    // are in the unit record offsetUnitRef; without one of that number in
    // the metre, first made sure of, so the unit count includes it.
    void finish(bool addConfiguration, std::int32_t offsetUnitRef = 0);

    // Units and reference numbers -----------------------------------------
    std::int32_t getUnitRef(StandardUnitType type);
    std::int32_t nextUnitRef() const;
    std::int32_t getCRSRef(std::int32_t role);
    // Position of the first HC,1,1,0 of that unit number; -1 when none.
    std::int32_t findUnitIndex(std::int32_t unitNumber) const;
    std::string unitNameByRef(std::int32_t unitNumber) const;
    void addUnitOfMeasureRecord(std::int32_t unitNumber, const std::string& unitName, const std::string& quantityType,
                                std::int32_t dataTypeReference, std::int32_t baseUnitNumber, double factorA,
                                double factorB, double factorC, double factorD, const std::string& description,
                                std::int32_t epsgCode, const std::string& sourceDescription,
                                const std::string& sourceVersion, const std::string& sourceUnitCode);
    void addUnitOfMeasure(std::int32_t unitNumber, const std::string& unitName, const std::string& quantityType,
                          std::int32_t dataTypeReference, const std::string& description, std::int32_t epsgCode,
                          const std::string& sourceDescription, const std::string& sourceVersion,
                          const std::string& sourceUnitCode);
    void addUnitFromEPSG(std::int32_t unitNumber, std::int32_t baseUnitNumber, const EPSG::UOM* unit);
    std::int32_t addStandardUnit(StandardUnitType type);
    // Metre, radian, degree and unity; the unity reference.
    std::int32_t addDefaultUnits();
    std::int32_t getUnitRefForEntity(const EPSG::UOM& unit);
    void authorityText(const std::string& sourceText, std::string& versionText, TDateTime& versionDate,
                       std::string& authority) const;
    Px11::Variant parameterValueVariant(const EPSG::CoordOpParmVal* value) const;
    static std::int32_t dataTypeForUnit(std::int32_t epsgUnitCode);

    // CRS definitions -------------------------------------------------------
    void setProjectCRS(const EPSG::CoordRefSys* projectCRS, const EPSG::CoordRefSys* wgs84CRS);
    std::int32_t addGeographicCRS(const EPSG::CoordRefSys* crs);
    std::int32_t addGeographicCRSWithRef(std::int32_t crsRef, const EPSG::CoordRefSys* crs);
    std::int32_t addProjectedCRS(std::int32_t baseCRSRef, const EPSG::CoordRefSys* crs);
    std::int32_t addProjectedCRSWithRef(std::int32_t crsRef, std::int32_t baseCRSRef, const EPSG::CoordRefSys* crs);
    void addDatumRecords(std::int32_t crsRef, const EPSG::Datum* datum);
    std::int32_t addEngineeringCRS(const EPSG::CoordRefSys* crs);
    std::int32_t addCRSIdentification(std::int32_t epsgCode, const std::string& name, std::int32_t crsTypeCode,
                                      const std::string& dataSource);
    std::int32_t addCRSIdentificationRecords(std::int32_t crsRef, std::int32_t epsgCode, const std::string& name,
                                             std::int32_t crsTypeCode, const std::string& dataSource);
    void addCoordinateSystem(std::int32_t crsRef, const EPSG::CoordSys* coordSys);
    static std::int32_t csTypeCodeFor(std::int32_t coordSysKind);
    void addCoordinateAxis(std::int32_t crsRef, std::int32_t order, const EPSG::CoordAxis& axis);
    static std::int32_t clampEPSGCode(std::int32_t code);

    // Transformations and example conversions --------------------------------
    std::int32_t addTransformation(const EPSG::CoordOp* operation);
    // No note for transformation 0 (one that was not added).
    void setBinGridOperationNote(std::int32_t crsRef, std::int32_t transformationRef);
    void addExampleUnitConversions();
    // A failed inverse projection or conversion adds no record for its CRS
    // nor for those after it.
    void addExamplePointConversion(const EPSG::CoordRefSys* projectedCRS,
                                   EPSG::CustomConcatenatedOperation* operation, std::int32_t pointNumber,
                                   const std::string& pointName, std::int32_t projectedCRSRef,
                                   std::int32_t baseCRSRef, std::int32_t targetCRSRef, double easting,
                                   double northing);

private:
    std::int32_t crsRefForCode(std::int32_t epsgCode);
    // A value of that unit in the unit's data type, with the digits of the
    // shortest text that reads back as the value (at least the type's own).
    static Px11::Variant valueInUnitVariant(double value, std::int32_t epsgUnitCode, std::int32_t axis);

    Px11Header* header_;
    std::int32_t revision_;
    std::unique_ptr<Px11FileRefManager> refManager_;
    std::map<std::int32_t, std::int32_t> crsCodes_;
    std::map<std::int32_t, std::int32_t> unitCodes_;
    std::string epsgVersionText_;
    TDateTime epsgVersionDate_ = 0.0;
    std::string epsgVersionKind_;
};

}  // namespace Domain
