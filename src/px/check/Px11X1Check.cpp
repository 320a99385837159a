/*
 * Stores the positions of S1 and R1 records and checks the references of X1 records against them.
 * Both add methods file a position under its acquisition point number and replace its two names by
 * indexes from nameIndex. Both check methods describe each position they look for in an Expected
 * and hand it to checkRelatedPosition, which writes the messages. A check sees just what is stored
 * at that moment, so positions have to be added before the relation that names them is checked.
 */
#include "px/check/Px11X1Check.h"

#include "px/header/Px11EntitiesP1.h"

#include <cstdio>

namespace Domain {

namespace {

// Returns a reference, so the empty case needs a static string that outlives the call.
const std::string& firstText(const std::vector<std::string>& list)
{
    static const std::string none;
    return list.empty() ? none : list.front();
}

// An empty list gives the integer no-value.
std::int32_t firstInteger(const std::vector<std::int32_t>& list)
{
    return list.empty() ? Px11::PX11_INTEGER_NONE : list.front();
}

}  // namespace

std::string Px11X1Check::pointNumberText(double pointNumber)
{
    // Sign, 15 digits, point and exponent come to little more than 20 characters, so 40 is ample.
    // Fifteen digits print 0.1 as "0.1", where 17 would print 0.10000000000000001; 1e15 is printed
    // as "1e+15".
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", pointNumber);
    return text;
}

std::uint32_t Px11X1Check::nameIndex(const std::string& name)
{
    // The index offered is the current size of names_, which is the place push_back then gives a
    // new name. With two names stored, a third text gets 2, and asking for it again adds nothing
    // and returns 2. Both containers must grow together, or stored indexes would lead to other
    // names.
    const auto [found, added] = nameIndices_.emplace(name, static_cast<std::uint32_t>(names_.size()));
    if (added)
        names_.push_back(name);
    return found->second;
}

void Px11X1Check::addSourcePosition(const Px11::P1_FiredEnergySourcePositionRecord& record)
{
    PosRecDetails details;
    details.lineName = nameIndex(record.acquisitionLineName);
    details.indexNumber = record.indexNumber;
    // The first entry of each list stands for the position. checkAgainstReceivers reduces the
    // lists of its source in the same way, so an empty list on both sides compares equal.
    details.objRef = firstInteger(record.objectReferenceNumber);
    details.objName = nameIndex(firstText(record.objectShortName));
    // The key is the exact double: 1001 and 1001.5 are separate entries. Positions sharing a point
    // number are kept in the order they were added.
    sourcePositions[record.acquisitionPointNumber.getValue()].push_back(details);
}

void Px11X1Check::addReceiverPosition(const Px11::P1_ReceiverPositionRecord& record)
{
    PosRecDetails details;
    details.lineName = nameIndex(record.acquisitionLineName);
    details.indexNumber = record.indexNumber;
    details.objRef = record.objectReferenceNumber;
    details.objName = nameIndex(record.objectShortName);
    receiverPositions[record.acquisitionPointNumber.getValue()].push_back(details);
}

bool Px11X1Check::checkAgainstReceivers(const Px11::P1_ReceiverRelationRecord& record,
                                        std::vector<std::string>& messages) const
{
    const std::string& sourceName = firstText(record.sourceShortName);
    const std::int32_t sourceRef = firstInteger(record.sourceRefNumber);
    checkRelatedPosition(sourcePositions,
                         {record.sourceAcqPointNumber.getValue(), record.sourceAcquisitionLineName,
                          record.sourceIndexNumber, sourceRef, 11, "Source Ref Number", sourceName, 12,
                          "Source Short Name", "S1"},
                         messages);
    // Only the two ends of the range are looked up, not the receivers between them. If both ends
    // name the same absent point, it is reported twice, once per label.
    for (const auto& [point, label] : {std::pair{&record.fromReceiverAcqPointNumber, "\"from\" R1"},
                                       std::pair{&record.toReceiverAcqPointNumber, "\"to\" R1"}})
        checkRelatedPosition(receiverPositions,
                             {point->getValue(), record.receiverAcquisitionLineName, record.receiverIndexNumber,
                              record.receiverTypeReferenceNumber, 20, "Receiver Type Reference Number",
                              record.receiverTypeShortName, 21, "Receiver Type Short Name", label},
                             messages);
    // Messages left from an earlier call also give false, so the vector must come in empty to
    // judge one record.
    return messages.empty();
}

bool Px11X1Check::checkAgainstSources(const Px11::P1_SourceRelationRecord& record,
                                      std::vector<std::string>& messages) const
{
    checkRelatedPosition(receiverPositions,
                         {record.receiverAcqPointNumber.getValue(), record.receiverAcquisitionLineName,
                          record.receiverIndexNumber, record.receiverTypeReferenceNumber, 11,
                          "Receiver Type Reference Number", record.receiverTypeShortName, 12,
                          "Receiver Type Short Name", "R1"},
                         messages);
    for (const auto& [point, label] : {std::pair{&record.fromSourceAcqPointNumber, "\"from\" S1"},
                                       std::pair{&record.toSourceAcqPointNumber, "\"to\" S1"}})
        checkRelatedPosition(sourcePositions,
                             {point->getValue(), record.sourceAcquisitionLineName, record.sourceIndexNumber,
                              record.sourceRefNumber, 20, "Source Ref Number", record.sourceShortName, 21,
                              "Source Short Name", label},
                             messages);
    return messages.empty();
}

// The first recorded position of that line name and index number is the
// match; a name never recorded cannot match.
void Px11X1Check::checkRelatedPosition(const PositionMap& positions, const Expected& expected,
                                       std::vector<std::string>& messages) const
{
    const std::string label = expected.recordLabel;
    const auto found = positions.find(expected.pointNumber);
    const auto name = nameIndices_.find(expected.lineName);
    if (found != positions.end() && name != nameIndices_.end()) {
        for (const PosRecDetails& details : found->second) {
            // Comparing indexes is enough for line names, because equal texts share one index.
            if (details.lineName != name->second || details.indexNumber != expected.indexNumber)
                continue;
            // Reference and name are tested separately, so one matching position can give two
            // messages.
            if (details.objRef != expected.objRef)
                messages.push_back("OBJREF given in field " + std::to_string(expected.objRefField) + " "
                                   + expected.objRefLabel + " is " + std::to_string(expected.objRef)
                                   + " but OBJREF in matching " + label + " record is "
                                   + std::to_string(details.objRef));
            const std::string& objName = names_[details.objName];
            if (objName != expected.objName)
                messages.push_back("OBJNAME given in field " + std::to_string(expected.objNameField) + " "
                                   + expected.objNameLabel + " is " + expected.objName
                                   + " but OBJNAME in matching " + label + " record is " + objName);
            // Ends the search after a mismatch too, which keeps the message below for positions
            // without any match.
            return;
        }
    }
    messages.push_back("unable to find " + label + " record at acquisition point number "
                       + pointNumberText(expected.pointNumber));
}

}  // namespace Domain
