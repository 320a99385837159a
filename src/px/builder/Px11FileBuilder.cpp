/*
 * Appends entries to the lists of the caller's header and keeps their reference numbers
 * consistent. Units matter most: every path that adds one writes a definition record and notes its
 * EPSG code in unitCodes_, so a later request for the same unit can reuse its number. Standard
 * units come from a fixed table, other units from EPSG entities, and in both cases a missing base
 * unit is added before the unit that refers to it. The stored EPSG version feeds the source fields
 * of unit records, so it has to be set before units are added. finish() counts the lists as they
 * stand and therefore belongs after all other additions.
 */
#include "px/builder/Px11FileBuilder.h"

#include "epsg/model/UnitCodes.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/EPSGUtils.h"
#include "epsg/model/EPSGVersion.h"
#include "epsg/model/UOM.h"
#include "epsg/model/CoordOpParmVal.h"
#include "foundation/AngleConstants.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11ReaderDefinitions.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11Revision.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace Domain {

namespace {

using Px11::PX11_DOUBLE_NONE;
using Px11::PX11_INTEGER_NONE;

// Strips everything up to and including the blank (code 32) from the end, so tabs and other
// control characters go too. The cast to unsigned char keeps bytes of 128 and above, such as those
// of UTF-8 letters, which would be negative where char is signed.
std::string trimRight(std::string text)
{
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.pop_back();
    return text;
}

// Same rule as trimRight, at both ends. A text of blanks only gives an empty string, because b
// then reaches e and the second loop stops at once.
std::string trimmed(const std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

// The lines of a text, split at CR LF, CR or LF, each without the other
// control characters.
std::vector<std::string> commentLines(const std::string& text)
{
    // Starting with one empty line means the result is never empty: an empty text gives one empty
    // line, and "A\n" gives "A" and an empty line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skips the LF of a CR LF pair, so "A\r\nB" gives two lines and not three with an
            // empty one between them.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else if (static_cast<unsigned char>(c) >= 32) {
            // Only characters from the blank upwards get here. A tab is dropped, not replaced, so
            // "a\tb" becomes "ab".
            lines.back() += c;
        }
    }
    return lines;
}

// Decides the source texts of a standard unit's record: EPSG takes the current dataset version,
// POSC a fixed dictionary version, and None writes "N/A" for both description and version.
enum class UnitSource { EPSG, POSC, None };

// One standard unit as addStandardUnit writes it. The unit's type is its position in
// kStandardUnits, so the row itself holds neither type nor name.
struct StandardUnitRow {
    const char* quantity;
    // The four rows for the second differ only in this number (2, 10, 11 and 12).
    std::int32_t dataType;
    // A position in kStandardUnits, not a unit number; addStandardUnit turns it into the number of
    // the base unit's record.
    StandardUnitType base;  // -1: none
    // A, B, C and D of base = (A + B * x) / (C + D * x).
    std::array<double, 4> factors;
    // Tells real factors from the zeros that an empty initializer leaves, which would otherwise
    // mean a division by zero.
    bool hasFactors;
    const char* description;  // nullptr: the name
    std::int32_t epsgCode;    // 0: absent
    UnitSource source;
    // Kept as text because not every source uses numbers: "9001" stands beside "s" and "lbfPin2".
    const char* sourceUnitCode;
};

// The order of rows is the numbering of StandardUnitType, and the base column refers to it as
// well, so inserting or moving a row changes both. Each base named here has no base itself, which
// keeps the recursion in addStandardUnit one level deep. The factors can be checked by hand: 32
// degF gives (2298.35 + 5 * 32) / 9 = 273.15 K, and one US survey foot gives 12 / 39.37 =
// 0.3048006 m.
constexpr std::array<StandardUnitRow, STANDARD_UNIT_COUNT> kStandardUnits = {{
    {"length", 2, -1, {}, false, nullptr, EPSG::UnitCode::METRE, UnitSource::EPSG, "9001"},
    {"angle", 2, -1, {}, false, nullptr, EPSG::UnitCode::RADIAN, UnitSource::EPSG, "9101"},
    {"angle", 2, 1, {0.0, 3.14159265358979, 180.0, 0.0}, true, nullptr, EPSG::UnitCode::DEGREE, UnitSource::EPSG,
     "9102"},
    {"scale", 2, -1, {}, false, nullptr, EPSG::UnitCode::UNITY, UnitSource::EPSG, "9201"},
    {"time", 2, -1, {}, false, nullptr, EPSG::UnitCode::SECOND, UnitSource::EPSG, "s"},
    {"time", 10, -1, {}, false, nullptr, EPSG::UnitCode::SECOND, UnitSource::EPSG, "s"},
    {"time", 11, -1, {}, false, nullptr, EPSG::UnitCode::SECOND, UnitSource::EPSG, "s"},
    {"time", 12, -1, {}, false, nullptr, EPSG::UnitCode::SECOND, UnitSource::EPSG, "s"},
    {"time", 2, 4, {0.0, 0.001, 1.0, 0.0}, true, nullptr, 0, UnitSource::POSC, "ms"},
    {"length", 2, 0, {0.0, 12.0, 39.37, 0.0}, true, nullptr, EPSG::UnitCode::US_SURVEY_FOOT, UnitSource::EPSG, "9003"},
    {"angle", 2, 1, {0.0, PI, 648000.0, 0.0}, true, nullptr, EPSG::UnitCode::ARC_SECOND, UnitSource::EPSG, "9104"},
    {"length", 2, -1, {}, false, nullptr, EPSG::UnitCode::METRE_PER_SECOND, UnitSource::EPSG, "m/s"},
    {"length", 2, 11, {0.0, 12.0, 39.37, 0.0}, true, nullptr, 0, UnitSource::None, "N/A"},
    {"pressure", 2, -1, {}, false, nullptr, 0, UnitSource::POSC, "Pa"},
    {"pressure", 2, 13, {0.0, 6894.757, 1.0, 0.0}, true, "pounds force/square inch", 0, UnitSource::POSC, "lbfPin2"},
    {"pressure", 2, 13, {0.0, 9.80665, 0.0001, 0.0}, true, "kgf/cm2", 0, UnitSource::POSC, "kgf/cm2"},
    {"temperature", 2, -1, {}, false, nullptr, 0, UnitSource::POSC, "K"},
    {"temperature", 2, 16, {273.15, 1.0, 1.0, 0.0}, true, nullptr, 0, UnitSource::POSC, "degC"},
    {"temperature", 2, 16, {2298.35, 5.0, 9.0, 0.0}, true, nullptr, 0, UnitSource::POSC, "degF"},
    {"thousandth", 2, -1, {}, false, "Thousandth part", 0, UnitSource::None, "N/A"},
    {"conductivity", 2, -1, {}, false, nullptr, 0, UnitSource::POSC, "SPm"},
    {"conductivity", 2, 20, {0.0, 0.1, 1.0, 0.0}, true, "mmho/cm", 0, UnitSource::None, "N/A"},
}};

bool isValidEPSGUnitCode(std::int32_t code)
{
    // 0 stands for no code. 32999 is the highest code the record's field takes; for higher ones
    // the field stays empty and only unitCodes_ remembers the code.
    return code != 0 && code < 33000;
}

// The digits after the point of the shortest text of that format that
// reads back as the value; 0 when it has none.
std::int32_t shortestDecimals(double value, std::chars_format format)
{
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back as exactly this
    // double: 0.9999079 gives 7 decimals, 0.5 gives 1 and 3.0 gives none. A text longer than the
    // buffer, as a very large number has in fixed format, ends in the error branch and counts as
    // 0.
    const auto written = std::to_chars(text, text + sizeof text, value, format);
    if (written.ec != std::errc())
        return 0;
    std::string_view digits(text, static_cast<std::size_t>(written.ptr - text));
    // Cuts off the exponent so that its digits don't count as decimals: "1.25e-05" becomes "1.25"
    // and yields 2. Without an 'e', find returns npos and substr keeps the whole text.
    digits = digits.substr(0, digits.find('e'));
    const std::size_t point = digits.find('.');
    return point == std::string_view::npos ? 0 : static_cast<std::int32_t>(digits.size() - point - 1);
}

}  // namespace

// The header is kept as a bare pointer, shared with the reference manager and used without a null
// check. It must be valid and outlive the builder.
Px11FileBuilder::Px11FileBuilder(Px11Header* header, std::int32_t revision)
    : header_(header), revision_(revision), refManager_(std::make_unique<Px11FileRefManager>(header))
{
}

Px11FileBuilder::~Px11FileBuilder() = default;

// The EPSG dataset version ----------------------------------------------------

void Px11FileBuilder::setEPSGVersion(const DBVersion& version)
{
    // The text decides whether a version counts as set. With an empty one, getEPSGVersion falls
    // back to the newest table entry and ignores the date and origin stored here.
    epsgVersionText_ = version.version;
    epsgVersionDate_ = version.versionDate;
    epsgVersionKind_ = version.origin;
}

DBVersion Px11FileBuilder::getEPSGVersion() const
{
    DBVersion version;
    if (!epsgVersionText_.empty()) {
        version.version = epsgVersionText_;
        version.versionDate = epsgVersionDate_;
        version.origin = epsgVersionKind_;
    } else {
        // Only the text is filled in; date and origin keep the defaults of DBVersion.
        version.version = std::string(EPSG::epsgVersionTable.back().version);
    }
    return version;
}

// General records ------------------------------------------------------------

void Px11FileBuilder::addComment(const std::string& text)
{
    // An empty text still adds one blank comment, since commentLines returns at least one line;
    // addCommentIfSet is the variant that adds nothing then.
    for (const std::string& line : commentLines(text)) {
        // Trimmed after splitting, so every line loses its own trailing blanks while its
        // indentation stays.
        const std::string comment = trimRight(line);
        Px11::HC_AdditionalInformation additional;
        additional.comment = comment;
        header_->hc.additionalInformation.push_back(std::move(additional));
        Px11::HC_Comment_general general;
        general.comment = comment;
        header_->hc.comment_general.push_back(std::move(general));
    }
}

void Px11FileBuilder::addComments(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        addComment(text);
}

void Px11FileBuilder::addCommentIfSet(const std::string& text)
{
    if (!text.empty())
        addComment(text);
}

// Appends without looking for an earlier entry, as the other general records do: a second call
// adds a second project name.
void Px11FileBuilder::addProjectName(const std::string& identifier, const std::string& name, TDateTime startDate,
                                     TDateTime endDate)
{
    Px11::HC_ProjectName e;
    e.projectIdentifier = identifier;
    e.projectName = name;
    e.startDateOfProject = startDate;
    e.endDateOfProject = endDate;
    header_->hc.projectName.push_back(std::move(e));
}

void Px11FileBuilder::addSurveyDescription(const std::string& generalType, const std::string& layoutDescription,
                                           const std::string& location,
                                           const std::vector<std::int32_t>& numericCountryCodes,
                                           const std::vector<std::string>& textCountryCodes)
{
    Px11::HC_SurveyDescription e;
    e.surveyGeneralType = generalType;
    e.surveyLayoutDescription = layoutDescription;
    e.surveyLocation = location;
    e.numericCountryCodes = numericCountryCodes;
    e.textCountryCodes = textCountryCodes;
    header_->hc.surveyDescription.push_back(std::move(e));
}

void Px11FileBuilder::addClient(const std::string& name)
{
    Px11::HC_Client e;
    e.clientCompanyName = name;
    header_->hc.client.push_back(std::move(e));
}

void Px11FileBuilder::addGeophysicalContractor(const std::string& name)
{
    Px11::HC_GeophysicalContractor e;
    e.geophysicalContractorCompanyName = name;
    header_->hc.geophysicalContractor.push_back(std::move(e));
}

void Px11FileBuilder::addPositioningContractor(const std::string& name)
{
    Px11::HC_PositioningContractor e;
    e.positioningContractorCompanyName = name;
    header_->hc.positioningContractor.push_back(std::move(e));
}

void Px11FileBuilder::addPositionProcessingContractor(const std::string& name)
{
    Px11::HC_PositionProcessingContractor e;
    e.positionProcessingContractorCompanyName = name;
    header_->hc.positionProcessingContractor.push_back(std::move(e));
}

// Writes the counts as given. An entry added directly lasts only until finish(), which clears this
// list and counts anew.
void Px11FileBuilder::addReferenceSystemsSummary(std::int32_t units, std::int32_t timeReferenceSystems,
                                                 std::int32_t crss, std::int32_t operations)
{
    Px11::HC_ReferenceSystemsSummaryInformation e;
    e.numberOfUnitsOfMeasureDefined = units;
    e.numberOfTimeReferenceSystemsDefined = timeReferenceSystems;
    e.numberOfCoordinateReferenceSystemsDefined = crss;
    e.numberOfCoordinateOperationsDefined = operations;
    header_->hc.referenceSystemsSummaryInformation.push_back(std::move(e));
}

void Px11FileBuilder::addGeneralSurveyConfiguration(std::int32_t productionSystems, std::int32_t receiverTypes,
                                                    std::int32_t positioningObjects, std::int32_t offsetUnitRef)
{
    Px11::HC_GeneralSurveyConfigurationInformation e;
    e.numberOfProductionSystemsDefined = productionSystems;
    e.numberOfReceiverTypesDefined = receiverTypes;
    e.numberOfPositioningObjectsDefined = positioningObjects;
    e.offsetModeUnitCode = offsetUnitRef;
    // Looked up now, not when the header is written, so the unit's record must already exist;
    // otherwise the name stays empty.
    e.offsetModeUnitName = unitNameByRef(offsetUnitRef);
    header_->hc.generalSurveyConfigurationInformation.push_back(std::move(e));
}

void Px11FileBuilder::addExamplePointConversionRecord(std::int32_t pointNumber, const std::string& pointName,
                                                      std::int32_t crsRef, bool geographic, double coordinate1,
                                                      double coordinate2, double coordinate3)
{
    Px11::HC_ExamplePointConversion e;
    e.pointNumber = pointNumber;
    e.pointName = pointName;
    e.crsNumber = crsRef;
    // The last argument is the axis, 1 for latitude and 2 for longitude, as in
    // parameterValueVariant. Geographic coordinates must therefore arrive latitude first.
    // Projected ones get axis 0.
    e.coordinate1 = Px11::Variant(coordinate1, 2, geographic ? 1 : 0);
    e.coordinate2 = Px11::Variant(coordinate2, 2, geographic ? 2 : 0);
    e.coordinate3 = Px11::Variant(coordinate3, 2);
    header_->hc.examplePointConversion.push_back(std::move(e));
}

void Px11FileBuilder::addExamplePointConversionDefault(std::int32_t pointNumber, const std::string& pointName,
                                                       std::int32_t crsRef, bool geographic, double coordinate1,
                                                       double coordinate2)
{
    addExamplePointConversionRecord(pointNumber, pointName, crsRef, geographic, coordinate1, coordinate2,
                                    Px11::Variant::NONE);
}

// Brings an entity back to a blank state so that a caller can fill it again without values of the
// previous object showing through.
void Px11FileBuilder::resetObjectSummary(Px11::HC_ObjectSummaryInformation& e)
{
    e.objectFullName.clear();
    e.objectShortName.clear();
    e.objectType.clear();
    e.objectModelDetails.clear();
    e.descriptionOfLocalReferencePoint.clear();
    e.objectReferenceNumber = 0;
    e.objectTypeReferenceCode = 0;
    e.numberOfObjectsTowedByThisObject = 0;
    e.numberOfExternalPositionSensors = 0;
    e.numberOfNetworkNodesLocatedOnThisObject = 0;
    e.systemsOnThisObject.clear();
    e.towedByObjectRefNumbers.clear();
    // Counts restart at 0, but offsets get the "none" value, because 0 would be a real offset.
    e.acrossOffset = PX11_DOUBLE_NONE;
    e.alongOffset = PX11_DOUBLE_NONE;
    e.aboveOffset = PX11_DOUBLE_NONE;
}

void Px11FileBuilder::countObjects()
{
    auto& objects = header_->hc.objectSummaryInformation;
    // Maps object number to list position. It has to be complete before the counting starts, since
    // an object may be towed by one that stands later in the list. If two objects share a number,
    // the later one gets the count.
    std::map<std::int32_t, std::size_t> positions;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Starting from zero makes repeated calls give the same result instead of adding up.
        objects[i].numberOfObjectsTowedByThisObject = 0;
        positions[objects[i].objectReferenceNumber] = i;
    }
    for (const auto& object : objects)
        for (std::int32_t tower : object.towedByObjectRefNumbers) {
            // With object 2 towed by 1, and object 3 towed by 1 and 2, the counts become 2, 1 and
            // 0.
            const auto found = positions.find(tower);
            if (found != positions.end())
                ++objects[found->second].numberOfObjectsTowedByThisObject;
        }
}

// The unit name is stored as passed, not looked up from unitRef as addGeneralSurveyConfiguration
// does, so the caller has to keep number and name in step. The two P6 attribute methods work the
// same way.
void Px11FileBuilder::addP1FileContentsAttribute(const std::string& name, std::int32_t referenceNumber,
                                                 const Px11::Variant& value, std::int32_t unitRef,
                                                 const std::string& unitName)
{
    Px11::P1_FileContentsAttribute e;
    e.attributeName = name;
    e.attributeReferenceNumber = referenceNumber;
    e.attributeValue = value;
    e.attributeUnits = unitRef;
    e.attributeUnitName = unitName;
    header_->p1.fileContentsAttribute.push_back(std::move(e));
}

void Px11FileBuilder::addP6FileContentsAttribute(const std::string& name, std::int32_t attributeNumber,
                                                 const Px11::Variant& value, std::int32_t unitRef,
                                                 const std::string& unitName)
{
    Px11::P6_FileContentsAttribute e;
    e.attributeName = name;
    e.uniqueAttributeNumber = attributeNumber;
    e.attributeValue = value;
    e.attributeUnits = unitRef;
    e.attributeUnitName = unitName;
    header_->p6.fileContentsAttribute.push_back(std::move(e));
}

void Px11FileBuilder::addP6BinGridAttribute(const std::string& name, std::int32_t attributeNumber,
                                            std::int32_t crsRef, const Px11::Variant& value, std::int32_t unitRef,
                                            const std::string& unitName)
{
    Px11::P6_BinGridAttributes e;
    e.attributeName = name;
    e.uniqueAttributeNumber = attributeNumber;
    e.crsNumber = crsRef;
    e.attributeValue = value;
    e.attributeUnits = unitRef;
    e.attributeUnitName = unitName;
    header_->p6.binGridAttributes.push_back(std::move(e));
}

void Px11FileBuilder::finish(bool addConfiguration, std::int32_t offsetUnitRef)
{
    auto& hc = header_->hc;
    // Both lists are emptied even without addConfiguration, so a second call replaces the earlier
    // result, and a configuration from before disappears if it isn't asked for again.
    hc.referenceSystemsSummaryInformation.clear();
    hc.generalSurveyConfigurationInformation.clear();
    // The configuration's unit first, so that the summary counts it: the
    // offsets' unit record, else the metre.
    std::int32_t offsetUnit = 0;
    // The number is used only if a record carries it. Otherwise addStandardUnit(0) returns the
    // metre's number and adds its record if there is none yet.
    if (addConfiguration)
        offsetUnit = offsetUnitRef > 0 && findUnitIndex(offsetUnitRef) >= 0 ? offsetUnitRef : addStandardUnit(0);
    const auto count = [](const auto& list) { return static_cast<std::int32_t>(list.size()); };
    std::int32_t operations = count(hc.coordinateTransformationImplicitIdentification);
    // Projection conversions count as coordinate operations only for revision 2.0. With 2
    // transformations and 3 conversions the summary says 5 there and 2 otherwise.
    if (isRevision20(revision_))
        operations += count(hc.projectionConversionDetails);
    addReferenceSystemsSummary(count(hc.unitsofMeasureDefinition), count(hc.timeReferenceSystem),
                               count(hc.coordinateReferenceSystemImplicitIdentification), operations);
    if (addConfiguration)
        addGeneralSurveyConfiguration(count(hc.productionSystemInformation), count(hc.receiverTypeDefinition),
                                      count(hc.objectSummaryInformation), offsetUnit);
}

// Units and reference numbers ------------------------------------------------

std::int32_t Px11FileBuilder::getUnitRef(StandardUnitType type)
{
    return refManager_->getUnitRef(type);
}

std::int32_t Px11FileBuilder::nextUnitRef() const
{
    return refManager_->nextUnitRef();
}

std::int32_t Px11FileBuilder::getCRSRef(std::int32_t role)
{
    return refManager_->getCRSRef(role);
}

std::int32_t Px11FileBuilder::findUnitIndex(std::int32_t unitNumber) const
{
    const auto& units = header_->hc.unitsofMeasureDefinition;
    // A linear search of the header's own list, so it also finds records that the caller put there
    // without this class.
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i].unitNumber == unitNumber)
            return static_cast<std::int32_t>(i);
    return -1;
}

std::string Px11FileBuilder::unitNameByRef(std::int32_t unitNumber) const
{
    const std::int32_t index = findUnitIndex(unitNumber);
    // An unknown number gives an empty name, not an error.
    return index < 0 ? std::string() : header_->hc.unitsofMeasureDefinition[static_cast<std::size_t>(index)].unitName;
}

// Writes the record exactly as told: neither a unit number already in use nor a missing base unit
// is noticed here. The callers in this class check that first.
void Px11FileBuilder::addUnitOfMeasureRecord(std::int32_t unitNumber, const std::string& unitName,
                                             const std::string& quantityType, std::int32_t dataTypeReference,
                                             std::int32_t baseUnitNumber, double factorA, double factorB,
                                             double factorC, double factorD, const std::string& description,
                                             std::int32_t epsgCode, const std::string& sourceDescription,
                                             const std::string& sourceVersion, const std::string& sourceUnitCode)
{
    Px11::HC_UnitsofMeasureDefinition e;
    e.unitNumber = unitNumber;
    e.unitName = unitName;
    e.quantityTypeName = quantityType;
    e.dataTypeReference = dataTypeReference;
    e.baseUnitNumber = baseUnitNumber;
    e.conversionFactorA = factorA;
    e.conversionFactorB = factorB;
    e.conversionFactorC = factorC;
    e.conversionFactorD = factorD;
    e.description = description;
    e.epsgUnitCode = isValidEPSGUnitCode(epsgCode) ? epsgCode : PX11_INTEGER_NONE;
    e.sourceDescription = sourceDescription;
    e.sourceVersionDetails = sourceVersion;
    // Data type 4 stores the code as text, whereas addUnitFromEPSG stores a real EPSG code as a
    // number.
    e.sourceUnitCode = Px11::Variant(sourceUnitCode, 4);
    header_->hc.unitsofMeasureDefinition.push_back(std::move(e));
    // Remembers the code even where the record's field had to stay empty, so getUnitRefForEntity
    // still finds a unit with a code such as 40001. When several records share a code, as the
    // second's rows do, the last one added wins.
    if (epsgCode != 0)
        unitCodes_[epsgCode] = unitNumber;
}

// For units without a conversion: base unit and all four factors are passed as "none", which
// differs from factors of 0.
void Px11FileBuilder::addUnitOfMeasure(std::int32_t unitNumber, const std::string& unitName,
                                       const std::string& quantityType, std::int32_t dataTypeReference,
                                       const std::string& description, std::int32_t epsgCode,
                                       const std::string& sourceDescription, const std::string& sourceVersion,
                                       const std::string& sourceUnitCode)
{
    addUnitOfMeasureRecord(unitNumber, unitName, quantityType, dataTypeReference, PX11_INTEGER_NONE,
                           PX11_DOUBLE_NONE, PX11_DOUBLE_NONE, PX11_DOUBLE_NONE, PX11_DOUBLE_NONE, description,
                           epsgCode, sourceDescription, sourceVersion, sourceUnitCode);
}

// Adds a record without checking for an existing one; getUnitRefForEntity does that and is the
// usual way in. A null unit adds nothing.
void Px11FileBuilder::addUnitFromEPSG(std::int32_t unitNumber, std::int32_t baseUnitNumber, const EPSG::UOM* unit)
{
    if (!unit)
        return;
    Px11::HC_UnitsofMeasureDefinition e;
    e.unitNumber = unitNumber;
    e.unitName = unit->name;
    e.quantityTypeName = EPSG::uomTypeName(unit->type);
    e.dataTypeReference = dataTypeForUnit(unit->code);
    // A base unit names no base unit and has no factors.
    if (!unit->isBaseUnit()) {
        e.baseUnitNumber = baseUnitNumber;
        e.conversionFactorA = 0.0;
        // EPSG gives a unit as B / C of its base, so A and D are 0: with B = 12 and C = 39.37, x
        // units are 12 * x / 39.37 base units.
        e.conversionFactorB = unit->factorB;
        e.conversionFactorC = unit->factorC;
        e.conversionFactorD = 0.0;
    }
    e.description = unit->name;
    // Both tests are needed: the code must belong to EPSG and also fit the field. The version is
    // taken at this moment, so a later setEPSGVersion doesn't change records already added.
    if (EPSG::isEPSGCode(unit->code) && isValidEPSGUnitCode(unit->code)) {
        e.epsgUnitCode = unit->code;
        e.sourceDescription = "EPSG";
        e.sourceVersionDetails = getEPSGVersion().version;
        e.sourceUnitCode = Px11::Variant(static_cast<double>(unit->code), 1);
    } else {
        // Also a code of the EPSG range above 33000, which the field cannot hold.
        e.sourceDescription = "N/A";
        e.sourceVersionDetails = unit->metaData.data_source.empty() ? "N/A" : unit->metaData.data_source;
        e.sourceUnitCode = Px11::Variant("N/A", 4);
    }
    header_->hc.unitsofMeasureDefinition.push_back(std::move(e));
    // Stored under the plain code in both cases, since a record of the second kind has no EPSG
    // code to be found by.
    unitCodes_[unit->code] = unitNumber;
}

// Returns the number of the unit's record and adds the record, with that of its base unit, only if
// it isn't there yet. A type outside the table gives 0.
std::int32_t Px11FileBuilder::addStandardUnit(StandardUnitType type)
{
    if (type < 0 || type >= STANDARD_UNIT_COUNT) {
        refManager_->setUnitRef(type, 0);
        return 0;
    }
    const std::string version = getEPSGVersion().version;
    // Some types have a reserved number, and 0 means this one has none. For a reserved number the
    // header's records decide whether the unit exists; for the others it is the number the manager
    // holds for the type.
    const std::int32_t fixed = Px11FileRefManager::fixedUnitRef(type);
    if (fixed != 0) {
        if (findUnitIndex(fixed) >= 0)
            return fixed;
    } else if (const std::int32_t known = refManager_->getUnitRef(type); known > 0) {
        return known;
    }
    const StandardUnitRow& row = kStandardUnits[static_cast<std::size_t>(type)];
    // The base comes first, so its record precedes the one that refers to it and any number it
    // needs is taken before this unit asks for its own. For the millisecond, row 4 (the second) is
    // added, and its number becomes the base unit number.
    const std::int32_t base = row.base >= 0 ? addStandardUnit(row.base) : PX11_INTEGER_NONE;
    const std::int32_t number = fixed != 0 ? fixed : refManager_->nextUnitRef();
    const std::string name = standardUnitName(type);
    const std::string description = row.description ? row.description : name;
    const std::string sourceDescription = row.source == UnitSource::EPSG   ? "EPSG"
                                          : row.source == UnitSource::POSC ? "POSC UOM Dictionary"
                                                                           : "N/A";
    const std::string sourceVersion = row.source == UnitSource::EPSG   ? version
                                      : row.source == UnitSource::POSC ? "2.2"
                                                                       : "N/A";
    if (row.hasFactors)
        addUnitOfMeasureRecord(number, name, row.quantity, row.dataType, base, row.factors[0], row.factors[1],
                               row.factors[2], row.factors[3], description, row.epsgCode, sourceDescription,
                               sourceVersion, row.sourceUnitCode);
    else
        addUnitOfMeasure(number, name, row.quantity, row.dataType, description, row.epsgCode, sourceDescription,
                         sourceVersion, row.sourceUnitCode);
    // Lets the next call for this type find the number; without it, a type with no reserved number
    // could be added again.
    refManager_->setUnitRef(type, number);
    return number;
}

std::int32_t Px11FileBuilder::addDefaultUnits()
{
    // The radian goes before the degree, whose row names it as base. Units already present are not
    // added twice, so the call can be repeated.
    addStandardUnit(0);
    addStandardUnit(1);
    addStandardUnit(2);
    return addStandardUnit(3);
}

// Finds or creates the record for an EPSG unit: first by the code in the header's records, then by
// unitCodes_, and last by adding it, after its base unit if needed. May therefore change the
// header.
std::int32_t Px11FileBuilder::getUnitRefForEntity(const EPSG::UOM& unit)
{
    std::int32_t base = 0;
    std::int32_t result = 0;
    // One pass looks for both the unit and its base. It doesn't stop at a match, so with several
    // records of one code the last one counts.
    for (const auto& e : header_->hc.unitsofMeasureDefinition) {
        if (e.epsgUnitCode == unit.targetUOMCode)
            base = e.unitNumber;
        if (e.epsgUnitCode == unit.code)
            result = e.unitNumber;
    }
    if (result != 0)
        return result;
    // Catches units whose record carries no EPSG code because theirs doesn't fit the field. The
    // lookup inserts 0 for an unknown code, which reads as "not known" and is overwritten when the
    // unit is added below.
    if (const std::int32_t known = unitCodes_[unit.code]; known != 0)
        return known;
    // The base unit a unit refers to is defined before it (the rates of a
    // time-dependent transformation have base units no other record uses).
    if (base == 0 && !unit.isBaseUnit() && unit.targetUOM != nullptr && unit.targetUOM != &unit)
        base = getUnitRefForEntity(*unit.targetUOM);
    // Asked for only after the base unit is in, because adding that one may use up a number. For a
    // US survey foot with no metre in the header, the metre gets the next number and the foot one
    // after it.
    const std::int32_t number = refManager_->nextUnitRef();
    addUnitFromEPSG(number, base, &unit);
    return number;
}

// The stored EPSG version takes precedence over sourceText. If neither names EPSG, the three
// outputs keep the values they came with, so the caller should set defaults first.
void Px11FileBuilder::authorityText(const std::string& sourceText, std::string& versionText,
                                    TDateTime& versionDate, std::string& authority) const
{
    if (!epsgVersionText_.empty()) {
        versionText = epsgVersionText_;
        versionDate = epsgVersionDate_;
        authority = "EPSG";
        return;
    }
    std::string source = trimmed(sourceText);
    // Works on a capital-letter copy to accept any spelling of the prefix: " epsg 9.8 " becomes
    // "EPSG 9.8" and gives the version text "9.8". The lambda takes unsigned char because toupper
    // is undefined for negative values.
    std::transform(source.begin(), source.end(), source.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (source.rfind("EPSG", 0) != 0)
        return;
    authority = "EPSG";
    // A bare "EPSG" sets only the authority and leaves version text and date as they were.
    if (source.size() > 5) {
        versionText = trimmed(source.substr(4));
        const TDateTime date = EPSG::versionReleaseDate(versionText);
        // A version with no known release date gets 0, the same value an unset date has in this
        // class.
        versionDate = date > 0.0 ? date : 0.0;
    }
}

Px11::Variant Px11FileBuilder::parameterValueVariant(const EPSG::CoordOpParmVal* value) const
{
    // A missing value or unit gives a plain 0 with data type 0, so callers need no null check of
    // their own.
    if (!value || !value->uom)
        return Px11::Variant(0.0, 0);
    // The axis goes along with the value so that its type can tell latitude from longitude;
    // parameters that are neither get 0.
    const std::int32_t axis = EPSG::isLatitudeParameterCode(value->parameterCode)    ? 1
                              : EPSG::isLongitudeParameterCode(value->parameterCode) ? 2
                                                                                     : 0;
    return valueInUnitVariant(value->value, value->uom->code, axis);
}

Px11::Variant Px11FileBuilder::valueInUnitVariant(double value, std::int32_t epsgUnitCode, std::int32_t axis)
{
    Px11::Variant result(value, dataTypeForUnit(epsgUnitCode), axis);
    // A number keeps every digit of its stored value, decimal or sexagesimal
    // (a scale factor of 0.9999079 cut to six decimals moves positions by
    // centimetres, a Hotine azimuth of 323.013286728 cut to eight by
    // 0.00002"): the digits of the shortest text that reads back as the
    // value, where its type would write fewer.
    const std::int32_t type = result.getDataType();
    // Float and sexagesimal values are written with fixed decimals, engineering values with an
    // exponent, so their digits are counted in the matching format. Other types keep their
    // default.
    const bool fixed = type == Px11::DT_FLOAT || Px11::isSexagesimalDataType(type);
    // Infinity and NaN have no decimals to count and are left as the type writes them.
    if ((fixed || type == Px11::DT_ENGINEERING) && std::isfinite(value)) {
        const std::int32_t decimals =
            shortestDecimals(value, fixed ? std::chars_format::fixed : std::chars_format::scientific);
        // Up to 6 decimals the type's own setting stays; 0.9999079 needs 7 and gets 7. The cap of
        // 16 fits the exponent format, because a double never needs more than 17 significant
        // digits, one of them before the point.
        if (decimals > 6)
            result.setDecimals(std::min(decimals, fixed ? 15 : 16));
    }
    return result;
}

// Used both for a unit's record and for values in that unit, so the two agree. A new case here
// changes how existing values are written as well.
std::int32_t Px11FileBuilder::dataTypeForUnit(std::int32_t epsgUnitCode)
{
    switch (epsgUnitCode) {
    case EPSG::UnitCode::DEGREE_MINUTE_SECOND:
        return 23;
    case EPSG::UnitCode::DEGREE_MINUTE_SECOND_HEMISPHERE:
        return 24;
    case EPSG::UnitCode::SEXAGESIMAL_DMS:
        return 29;
    case EPSG::UnitCode::SEXAGESIMAL_DM:
        return 28;
    case EPSG::UnitCode::DEGREE_MINUTE:
        return 21;
    case EPSG::UnitCode::DEGREE_HEMISPHERE:
        return 20;
    case EPSG::UnitCode::HEMISPHERE_DEGREE:
        return 25;
    case EPSG::UnitCode::DEGREE_MINUTE_HEMISPHERE:
        return 22;
    case EPSG::UnitCode::HEMISPHERE_DEGREE_MINUTE:
        return 26;
    case EPSG::UnitCode::HEMISPHERE_DEGREE_MINUTE_SECOND:
        return 27;
    case EPSG::UnitCode::SEXAGESIMAL_DMS_S:
        return 30;
    case EPSG::UnitCode::COEFFICIENT:
        return 3;
    default:
        // Ordinary units such as metre or radian, and codes not listed, are plain numbers of type
        // 2; no code is rejected.
        return 2;
    }
}

}  // namespace Domain
