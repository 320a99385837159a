/*
 * Turns lists of header entities into record lines. Each list operation goes through
 * writeEntities, which formats every entity for the revision given to the constructor and passes
 * the text to writeLine. The two group operations chain list operations, and the first false ends
 * the chain. That revision is the exporter's only state.
 */
#include "px/header/Px11ExportBase.h"

#include "foundation/StreamWriter.h"
#include "px/header/Px11HeaderRecords.h"

namespace Domain {

namespace {

// Every list operation: one writer per entity, living while its line is made.
template <class Writer, class List>
bool writeEntities(const List& entities, std::int32_t revision, App::StreamWriter& out,
                   bool (*writeLine)(const std::string&, App::StreamWriter&))
{
    for (const auto& entity : entities) {
        const Writer writer(entity);
        // A failure ends the list at once; lines already passed to the stream are not taken back.
        if (!writeLine(writer.formatLine(revision), out))
            return false;
    }
    // Reached without a single writeLine call when the list is empty, so this check still reports
    // a stream that failed earlier.
    return !out.hasErrors();
}

}  // namespace

Px11ExportBase::Px11ExportBase(std::int32_t revision) : revision_(revision) {}

bool Px11ExportBase::writeLine(const std::string& line, App::StreamWriter& out)
{
    if (out.hasErrors())
        return false;
    // Empty text means no record in this revision; skipping it keeps a blank line out of the file
    // and still counts as success.
    if (!line.empty())
        out.writeLine(line);
    // Asked again because the write just made may itself have failed.
    return !out.hasErrors();
}

// Class names the entity type and, pasted onto PxRecord_out_, its line writer, so each entry needs
// both; kind is not used here.
#define MARVOLEN_PX11_DEFINE_LIST_OPERATION(kind, Class, Op)                                                    \
    bool Px11ExportBase::write##Op(const std::vector<Px11::Class>& entities, App::StreamWriter& out) const      \
    {                                                                                                         \
        return writeEntities<PxRecord_out_##Class>(entities, revision_, out, &Px11ExportBase::writeLine);      \
    }
MARVOLEN_PX11_WRITERS(MARVOLEN_PX11_DEFINE_LIST_OPERATION)
#undef MARVOLEN_PX11_DEFINE_LIST_OPERATION

bool Px11ExportBase::writeHCCommentgeneral(const Px11::Px11CommentList& comments, App::StreamWriter& out) const
{
    // Defined by hand because the comments come in a list class of their own, not a std::vector;
    // writeEntities only needs something it can loop over.
    return writeEntities<PxRecord_out_HC_Comment_general>(comments, revision_, out, &Px11ExportBase::writeLine);
}

bool Px11ExportBase::writeP1HeaderGroup(const Px11HeaderRecordsP1& r, App::StreamWriter& out) const
{
    // && runs left to right, so the order here is the order of records in the file. An empty list
    // adds no line and lets the chain go on.
    return writeP1FileContentsDescription(r.fileContentsDescription, out) &&
           writeP1FileProcessingDetails(r.fileProcessingDetails, out) &&
           writeP1FileContentsAttribute(r.fileContentsAttribute, out) &&
           writeP1P1S1PositionRecordTypeDefinitions(r.p1s1PositionRecordTypeDefinitions, out) &&
           writeP1P1S1PositionRecordQualityDefinition(r.p1s1PositionRecordQualityDefinition, out) &&
           writeP1R1ReceiverRecordTypeDefinition(r.r1ReceiverRecordTypeDefinition, out) &&
           writeP1R1ReceiverRecordQualityDefinition(r.r1ReceiverRecordQualityDefinition, out) &&
           writeP1SeismicReceiverGroupDefinition(r.seismicReceiverGroupDefinition, out) &&
           writeP1X1RelationRecordDefinition(r.x1RelationRecordDefinition, out) &&
           writeP1N1PreplotRecordTypeDefinition(r.n1PreplotRecordTypeDefinition, out) &&
           writeP1N1PreplotRecordTypeAttributes(r.n1PreplotRecordTypeAttributes, out) &&
           writeP1N1PreplotAdditionalDataFieldsDefinition(r.n1PreplotAdditionalDataFieldsDefinition, out) &&
           writeP1M1SurveyPerimeterDefinition(r.m1SurveyPerimeterDefinition, out) &&
           writeP1M1SurveyPerimeterAttributes(r.m1SurveyPerimeterAttributes, out) &&
           writeP1D1CurrentPredictionRecordDefinition(r.d1CurrentPredictionRecordDefinition, out);
}

bool Px11ExportBase::writeP6HeaderGroup(const Px11HeaderRecordsP6& r, App::StreamWriter& out) const
{
    return writeP6FileContentsDescription(r.fileContentsDescription, out) &&
           writeP6FileProcessingDetails(r.fileProcessingDetails, out) &&
           writeP6FileContentsAttribute(r.fileContentsAttribute, out) &&
           writeP6BinNodePositionRecordTypeDefinitions(r.binNodePositionRecordTypeDefinitions, out) &&
           writeP6M6SurveyPerimeterDefinition(r.m6SurveyPerimeterDefinition, out) &&
           writeP6BinGridAttributes(r.binGridAttributes, out);
}

}  // namespace Domain
