/*
 * Writes the header of a P1, P2 or P6 file as record lines to a stream that the caller supplies.
 * The identification record is built here from the revision, a time stamp and the output name,
 * while the other lines come from the lists of a Px11HeaderRecordsHC. writeHeader runs the
 * general, reference system and survey configuration groups in that order; the identification and
 * comment lines are separate calls, which the caller has to place around it. Each writer returns
 * false at the first failure, and lines written before that stay in the stream.
 */
#include "px/header/Px11Export.h"

#include "foundation/AppDefinitions.h"
#include "foundation/StreamWriter.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11Revision.h"

#include <cmath>
#include <filesystem>

namespace Domain {

namespace {

// The two forms in which a file kind enters the identification record: text completes the contents
// description, as in "OGP P1", and formatCode is the number stored beside it.
struct FileKindCodes {
    const char* text;
    std::int32_t formatCode;
};

FileKindCodes codesOf(Px11FileKind kind)
{
    switch (kind) {
    case Px11FileKind::P1:
        return {"P1", 1};
    case Px11FileKind::P2:
        return {"P2", 2};
    case Px11FileKind::P6:
        return {"P6", 6};
    }
    // Reached only by a value outside the three enumerators, which is then treated as P1.
    return {"P1", 1};
}

// A template because the two identification records are separate classes that share these member
// names. formatCode is left to the caller, since one class takes a single number and the other a
// list.
template <class Entity>
void fillIdentification(Entity& entity, const std::string& contents, std::int32_t revision, TDateTime writtenAt,
                        const std::string& nameOfFile)
{
    entity.contentsDescription = contents;
    entity.formatVersionNumber = formatVersionNumber(revision);
    entity.fileIssueNumber = 1;
    // The stamp counts days, so the whole part is the date and the rest the time of day: 45000.75
    // gives 45000 and 0.75, which is 18:00.
    entity.dateFileWritten = std::floor(writtenAt);
    entity.timeFileWritten = writtenAt - std::floor(writtenAt);
    entity.nameOfFile = nameOfFile;
    entity.preparedBy = COMPANY_NAME;
}

}  // namespace

// The path serves only to name the file inside the identification record; nothing is opened here.
Px11Export::Px11Export(std::string outputFileName, std::int32_t revision)
    : Px11ExportBase(revision), outputFileName_(std::move(outputFileName))
{
}

// Drops the directories, so "out/line1.p111" gives "line1.p111"; a path that ends in a separator
// gives an empty name.
std::string Px11Export::nameOfFile() const
{
    return std::filesystem::path(outputFileName_).filename().string();
}

bool Px11Export::writeFileIdentification(App::StreamWriter& out, Px11FileKind kind, TDateTime writtenAt) const
{
    const FileKindCodes codes = codesOf(kind);
    // A writtenAt of 0.0 means the current time. The clock is read once, so the date and time
    // fields cannot fall on different sides of midnight.
    const TDateTime stamp = writtenAt != 0.0 ? writtenAt : Utils::now();
    // Revision 2.0 has its own record class and the "IOGP" prefix; other revisions use the older
    // class and "OGP".
    if (isRevision20(revision())) {
        Px11::HC_FileIdentificationRecordv2 entity;
        fillIdentification(entity, std::string("IOGP ") + codes.text, revision(), stamp, nameOfFile());
        entity.formatCode = codes.formatCode;
        return writeLine(PxRecord_out_HC_FileIdentificationRecordv2(entity).formatLine(revision()), out);
    }
    Px11::HC_FileIdentificationRecord entity;
    fillIdentification(entity, std::string("OGP ") + codes.text, revision(), stamp, nameOfFile());
    // The older record holds a list of format codes, here with a single entry.
    entity.formatCode = {codes.formatCode};
    return writeLine(PxRecord_out_HC_FileIdentificationRecord(entity).formatLine(revision()), out);
}

// The && chain fixes the order of the groups and skips the later ones once one has failed.
bool Px11Export::writeHeader(const Px11HeaderRecordsHC& records, App::StreamWriter& out) const
{
    return writeGeneralGroup(records, out) && writeReferenceSystemGroups(records, out) &&
           writeSurveyConfigurationGroup(records, out);
}

bool Px11Export::writeGeneralGroup(const Px11HeaderRecordsHC& r, App::StreamWriter& out) const
{
    return writeHCProjectName(r.projectName, out) && writeHCSurveyDescription(r.surveyDescription, out) &&
           writeHCGeographicExtent(r.geographicExtent, out) && writeHCClient(r.client, out) &&
           writeHCGeophysicalContractor(r.geophysicalContractor, out) &&
           writeHCPositioningContractor(r.positioningContractor, out) &&
           writeHCPositionProcessingContractor(r.positionProcessingContractor, out) &&
           writeHCReferenceSystemsSummaryInformation(r.referenceSystemsSummaryInformation, out) &&
           writeHCUnitsofMeasureDefinition(r.unitsofMeasureDefinition, out) &&
           writeHCExampleUnitConversion(r.exampleUnitConversion, out) &&
           writeHCTimeReferenceSystem(r.timeReferenceSystem, out) &&
           writeHCExampleTimeConversions(r.exampleTimeConversions, out);
}

// The implicit identification lists drive this part: a CRS or transformation gets its detail group
// only if its number is listed there, and the groups follow the order of the list. With CRS 1 and
// 2 listed, both identification lines come first, then all details of 1, then all of 2. A number
// listed twice has its group written twice.
bool Px11Export::writeReferenceSystemGroups(const Px11HeaderRecordsHC& r, App::StreamWriter& out) const
{
    if (!writeHCCoordinateReferenceSystemImplicitIdentification(r.coordinateReferenceSystemImplicitIdentification,
                                                                 out))
        return false;
    for (const auto& crs : r.coordinateReferenceSystemImplicitIdentification)
        if (!writeCRSGroup(r.selectCRSRecords(crs.crsNumber), out))
            return false;
    if (!writeHCCoordinateTransformationImplicitIdentification(r.coordinateTransformationImplicitIdentification, out))
        return false;
    // Same pattern as for the CRS list, keyed by the transformation number; the example point
    // conversions follow once all groups are out.
    for (const auto& transformation : r.coordinateTransformationImplicitIdentification)
        if (!writeTransformationGroup(r.selectTransformationRecords(transformation.coordinateTransformationNumber),
                                      out))
            return false;
    return writeHCExamplePointConversion(r.examplePointConversion, out);
}

// Expects records already narrowed to one CRS by selectCRSRecords. Given the full set, it would
// write the details sorted by record type, mixing those of different systems.
bool Px11Export::writeCRSGroup(const Px11HeaderRecordsHC& s, App::StreamWriter& out) const
{
    return writeHCCoordinateReferenceSystemDetailsExplicitDefinition(
               s.coordinateReferenceSystemDetails_ExplicitDefinition, out) &&
           writeHCCompoundCRSHorizontalCRSIdentification(s.compoundCRSHorizontalCRSIdentification, out) &&
           writeHCCompoundCRSVerticalCRSIdentification(s.compoundCRSVerticalCRSIdentification, out) &&
           writeHCBaseCRSDetails(s.baseCRSDetails, out) && writeHCGeodeticDatumDetails(s.geodeticDatumDetails, out) &&
           writeHCPrimeMeridianDetails(s.primeMeridianDetails, out) &&
           writeHCEllipsoidDetails(s.ellipsoidDetails, out) &&
           writeHCVerticalDatumDetails(s.verticalDatumDetails, out) &&
           writeHCEngineeringDatumDetails(s.engineeringDatumDetails, out) &&
           writeHCProjectionConversionDetails(s.projectionConversionDetails, out) &&
           writeHCProjectionConversionMethodDetails(s.projectionConversionMethodDetails, out) &&
           writeHCProjectionConversionParameterDetails(s.projectionConversionParameterDetails, out) &&
           writeHCCoordinateSystemDetails(s.coordinateSystemDetails, out) &&
           writeHCCoordinateAxisDetails(s.coordinateAxisDetails, out);
}

// Takes the selection for a single transformation, for the same reason as writeCRSGroup.
bool Px11Export::writeTransformationGroup(const Px11HeaderRecordsHC& s, App::StreamWriter& out) const
{
    return writeHCCoordinateTransformationName(s.coordinateTransformationName, out) &&
           writeHCCoordinateTransformationDetails(s.coordinateTransformationDetails, out) &&
           writeHCCoordinateTransformationMethodDetails(s.coordinateTransformationMethodDetails, out) &&
           writeHCTransformationParameterFileDetails(s.transformationParameterFileDetails, out) &&
           writeHCTransformationParameterDetails(s.transformationParameterDetails, out);
}

bool Px11Export::writeSurveyConfigurationGroup(const Px11HeaderRecordsHC& r, App::StreamWriter& out) const
{
    return writeHCGeneralSurveyConfigurationInformation(r.generalSurveyConfigurationInformation, out) &&
           writeHCProductionSystemInformation(r.productionSystemInformation, out) &&
           writeHCProductionSystemAttributes(r.productionSystemAttributes, out) &&
           writeHCAuxiliaryChannelDefinition(r.auxiliaryChannelDefinition, out) &&
           writeHCAttributeRecordTypeDefinition(r.attributeRecordTypeDefinition, out) &&
           writeHCReceiverTypeDefinition(r.receiverTypeDefinition, out) &&
           writeHCReceiverAttributesLandandOBSseismic(r.receiverAttributes_LandandOBSseismic, out) &&
           writeHCObjectSummaryInformation(r.objectSummaryInformation, out) &&
           writeHCPositioningObjectAttributes(r.positioningObjectAttributes, out);
}

// The revision decides which list is written: comment_general for 2.0, additionalInformation
// otherwise. Entries in the other list do not reach the output, so callers must fill the one that
// matches.
bool Px11Export::writeComments(const Px11HeaderRecordsHC& r, App::StreamWriter& out) const
{
    if (isRevision20(revision()))
        return writeHCCommentgeneral(r.comment_general, out);
    return writeHCAdditionalInformation(r.additionalInformation, out);
}

}  // namespace Domain
