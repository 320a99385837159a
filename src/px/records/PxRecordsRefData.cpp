/*
 * Keeps the numbers and names a file defines, by reference type, and reports references to
 * undefined ones as pending messages. Construction defines the numbers every revision has, and
 * setting the format version adds those of revision 2, so the version has to be set before records
 * that rely on them are checked. Definitions go into number sets, name sets or merged ranges, and
 * the checks look there, with a report flag that lets the defining methods probe silently for
 * duplicates. A generation counter ties remembered check results to the state they were made in.
 */
#include "px/records/PxRecordsRefData.h"
#include "px/values/Px11Revision.h"

#include "project/DomainValueTypes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace Domain {

namespace {

using Range = std::pair<std::int32_t, std::int32_t>;

// Both ends of a range are included: {1, 4} is 1, 2, 3 and 4, and {6, 6} is just 6. The lists do
// not own their elements, which live on here because the tables are namespace-scope constants.
struct Predefined {
    std::int32_t refType;
    std::initializer_list<Range> ranges;
};

// False, with the message when reported; the value's text is made only
// when the message's is.
template <class Value>
bool notDefined(PxPendingMessages& messages, std::int32_t refType, bool blank, const Value& value, bool report)
{
    if (report && blank)
        messages.addMessageText("Reference ", refTypeNameView(refType), " is blank");
    else if (report)
        messages.addMessageText("Reference ", refTypeNameView(refType), " value ", value, " is not defined");
    return false;
}

// The references the format predefines, and those revision 2 adds.
const Predefined predefined[] = {
    {Px11::DATATYPEREF, {{1, 4}, {10, 12}, {20, 30}}},
    {Px11::TIMEREF, {{1, 4}}},
    {Px11::CRSTYPEREF, {{1, 7}}},
    {Px11::CSTYPEREF, {{1, 5}}},
    {Px11::PSATTREF, {{1, 20}}},
    {Px11::RXATTREF, {{1, 8}}},
    {Px11::OBJTYPEREF, {{1, 53}, {60, 62}}},
    {Px11::OBJATTREF, {{1, 42}}},
    {Px11::FORMATREF, {{0, 2}, {6, 6}}},
    {Px11::OBSTYPEREF, {{1, 2}, {4, 4}, {6, 39}}},
    {Px11::OBSDATATYPE, {{1, 2}}},
    {Px11::ATTREF, {{1, 8}}},
};
// Adds to the first table and must not overlap it: FORMATREF, for example, gains 7 beside 0 to 2
// and 6.
const Predefined predefinedRevision2[] = {
    {Px11::FORMATREF, {{7, 7}}},
    {Px11::TIMEREF, {{5, 5}}},
    {Px11::CRSTYPEREF, {{8, 12}}},
    {Px11::CSTYPEREF, {{6, 6}}},
    {Px11::RXTYPEREF, {{1, 12}}},
    {Px11::PPTYPEATTREF, {{1, 8}, {21, 34}, {41, 62}, {71, 83}, {91, 108}, {121, 123}}},
};

template <std::size_t N>
void defineAll(PxRecordsRefData& registry, const Predefined (&table)[N])
{
    // Duplicates are reported, so a number listed twice for one type would put an "already
    // defined" message into the file's results.
    for (const Predefined& p : table)
        for (const Range& r : p.ranges)
            for (std::int32_t n = r.first; n <= r.second; ++n)
                registry.defineRef(p.refType, n, true);
}

}  // namespace

PxRecordsRefData::PxRecordsRefData(std::int32_t fileFormat)
    : fileFormat_(fileFormat)
{
    defineAll(*this, predefined);
}

void PxRecordsRefData::setFormatVersion(double version)
{
    // The revision decides how later checks judge, so the generation moves on with it and
    // remembered results are not reused.
    revision_ = formatVersionCode(version);
    ++generation_;
    if (isRevision20(revision_))
        defineAll(*this, predefinedRevision2);
}

bool PxRecordsRefData::checkNewRecordFamily(std::int32_t kind)
{
    // Family 0 belongs to no single format and passes the first test; some of its header kinds are
    // then refused in P6/11 files.
    const std::int32_t family = recordFamily(kind);
    if (family > 0 && family != fileFormat_) {
        addMessage("File format is " + Px11::formatReferenceName(fileFormat_) + " but this record is from " +
                   Px11::formatReferenceName(family));
        return false;
    }
    using K = Px11RecordKind;
    const auto is = [kind](K k) { return kind == kindNumber(k); };
    const bool notInP6 = is(K::HC020) || is(K::HC050) || is(K::HC060) || is(K::HC070)
        || (kind >= kindNumber(K::HC200) && kind <= kindNumber(K::HC231));
    if (family == 0 && fileFormat_ == 6 && notInP6) {
        addMessage("Header record \"" + recordIdentifierText(kind) + ": " + recordNameText(kind) +
                   "\" is not allowed in P6/11 files");
        return false;
    }
    // The unsigned cast turns a negative kind into a huge number, so one comparison rules out both
    // ends. A kind outside the set is still accepted, just not marked.
    if (static_cast<std::uint32_t>(kind) < belongingKinds_.size())
        belongingKinds_.set(static_cast<std::size_t>(kind));
    return true;
}

// Beyond the dense table: a number of the other ones, in a range, or one the
// type leaves open.
bool PxRecordsRefData::checkOtherRefDefined(std::int32_t refType, std::int32_t number, bool report)
{
    if (number == BLANK)
        return notDefined(*this, refType, true, "", report);
    if (const PxNumberSet* numbers = definedRefs_.find(refType); numbers && numbers->contains(number))
        return true;
    const auto ranges = definedRanges_.empty() ? definedRanges_.end() : definedRanges_.find(refType);
    if (ranges != definedRanges_.end()) {
        // Ranges are kept disjoint, so only the last one starting at or below the number can hold
        // it. With 10 to 20 and 30 to 40, 15 finds 10 to 20 and is inside; 25 finds the same
        // range, which ends too early.
        auto after = ranges->second.upper_bound(number);
        if (after != ranges->second.begin() && std::prev(after)->second >= number)
            return true;
    }
    // For these four types 100 and above pass without a definition, while an undefined 99 is
    // reported.
    const bool openAbove100 = refType == Px11::OBSTYPEREF || refType == Px11::RXATTREF ||
                              refType == Px11::OBJATTREF || refType == Px11::ATTREF;
    return (openAbove100 && number >= 100) || notDefined(*this, refType, false, PxNumberText(number), report);
}

void PxRecordsRefData::defineRef(std::int32_t refType, std::int32_t number, bool reportDuplicate)
{
    if (number == BLANK)
        return;  // never found by the checks, which report it as blank
    if (checkRefDefined(refType, number, false)) {
        if (reportDuplicate)
            addMessage("Reference " + refTypeName(refType) + " value " + std::to_string(number) + " already defined");
        return;
    }
    definedNumbers(refType).insert(number);
}

// Inserts without testing for a blank or an existing number, and remembers the pair as the last
// one defined.
void PxRecordsRefData::defineNewRefNumber(std::int32_t refType, std::int32_t number)
{
    definedNumbers(refType).insert(number);
    lastDefinedType_ = refType;
    lastDefinedNumber_ = number;
}

void PxRecordsRefData::defineRefRange(std::int32_t refType, std::int32_t first, std::int32_t last)
{
    // One blank end makes a range of the single number given; two blank ends define nothing.
    if (first == BLANK)
        first = last;
    if (last == BLANK)
        last = first;
    if (first == BLANK)
        return;
    if (last < first)
        std::swap(first, last);
    ++generation_;
    auto& ranges = definedRanges_[refType];
    // Merge with every range it overlaps or touches.
    auto it = ranges.upper_bound(first);
    // The 64-bit sums keep first - 1 and last + 1 from overflowing at the ends of the 32-bit
    // range. Adding 6 to 7 to 1 to 5 and 8 to 9 steps back to 1 to 5, absorbs both neighbours and
    // stores 1 to 9. Without the step back, the earlier range would stay separate and break the
    // lookup's disjointness.
    if (it != ranges.begin() && std::prev(it)->second >= static_cast<std::int64_t>(first) - 1)
        --it;
    while (it != ranges.end() && it->first <= static_cast<std::int64_t>(last) + 1) {
        first = std::min(first, it->first);
        last = std::max(last, it->second);
        it = ranges.erase(it);
    }
    ranges.emplace(first, last);
}

bool PxRecordsRefData::checkRefDefinedInEither(std::int32_t refTypeA, std::int32_t refTypeB, std::int32_t number,
                                               bool report)
{
    if (checkRefDefined(refTypeA, number, false) || checkRefDefined(refTypeB, number, false))
        return true;
    if (report)
        addMessage("References " + refTypeName(refTypeA) + " and " + refTypeName(refTypeB) +
                   " do not contain value " + std::to_string(number));
    return false;
}

void PxRecordsRefData::defineNameRef(std::int32_t refType, const std::string& name)
{
    // An empty name never counts as defined, so repeated empty names raise no duplicate message
    // here.
    if (checkNameRefDefined(refType, name, false)) {
        if (refType == Px11::OBJFULLNAME || refType == Px11::OBJNAME)
            addMessage(refTypeName(refType) + " \"" + name + "\" is not unique (not mandatory but recommended)");
        else
            addMessage("Reference " + refTypeName(refType) + " value " + name + " already defined");
        return;
    }
    definedNames(refType).insert(name);
}

void PxRecordsRefData::addNameRef(std::int32_t refType, const std::string& name)
{
    definedNames(refType).insert(name);
}

bool PxRecordsRefData::checkNameRefDefined(std::int32_t refType, const std::string& name, bool report)
{
    if (!name.empty())
        if (const PxNameSet* names = definedNameRefs_.find(refType); names && names->contains(name))
            return true;
    return notDefined(*this, refType, name.empty(), name, report);
}

void PxRecordsRefData::checkPositionObjects(const std::vector<std::int32_t>& numbers,
                                            const std::vector<std::string>& names, std::int32_t recordType)
{
    // Remembers the last call only. Equal arguments in the same generation and text mode get
    // copies of the earlier messages instead of new checks, so a change that can alter what these
    // checks find must advance the generation.
    PositionObjectsMemo& memo = positionObjectsMemo_;
    if (memo.generation == generation_ && memo.texts == makesTexts() && memo.recordType == recordType
        && memo.numbers == numbers && memo.names == names) {
        addCopy(memo.messages);
        return;
    }
    static const std::string noName;
    const Mark before = mark();
    checkRefListDefined(Px11::OBJREF, numbers, true);
    checkNameRefListDefined(Px11::OBJNAME, names, true);
    checkRefDefined(Px11::P1TYPEREF, recordType, true);
    // A number without a matching name is checked against the empty one; the static string lets
    // the conditional yield a reference without a copy.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        checkObjectName(numbers[i], i < names.size() ? names[i] : noName, true);
    copySince(before, memo.messages);
    memo.generation = generation_;
    memo.texts = makesTexts();
    memo.recordType = recordType;
    memo.numbers = numbers;
    memo.names = names;
}

std::int32_t PxRecordsRefData::findVessel(std::int32_t object) const
{
    // Every object after the first is a value of the towing map: a chain
    // that takes more steps than the map has values has come back to an
    // object already visited.
    std::int32_t n = object;
    // The <= matters: with 5 towed by 3 and 3 by 1, the map has two entries but three objects need
    // testing. Returns 0 when the chain ends or loops without reaching an object of type 1.
    for (std::size_t step = 0; step <= towingObjects_.size(); ++step) {
        if (objectTypes_.valueOr(n, 0) == 1)
            return n;
        n = towingObjects_.valueOr(n, 0);
        if (n <= 0)
            return 0;
    }
    return 0;
}

void PxRecordsRefData::checkSourceObject(std::int32_t object)
{
    // An object with no recorded type counts as type 0. From revision 2 on, types of 100 and above
    // are never sources; before it, type 20 is still judged by number and 21 by its recorded name,
    // empty if there is none.
    const std::int32_t type = objectTypes_.valueOr(object, 0);
    // Before revision 2 a type beyond 20 is judged by its name.
    const bool source = isRevision20(revision_) || type <= 20
        ? type < 100 && Px11::isSourceObjectType(type, revision_)
        : isSeismicSourceCode(type, objectTypeNames_.valueOr(type, std::string()));
    if (!source)
        addMessage("Source Ref. Number must refer to an object that has a source type");
}

std::size_t PxRecordsRefData::entryCount() const
{
    std::size_t count = objectNames_.size() + objectTypes_.size() + objectTypeNames_.size() +
                        towingObjects_.size() + unitQuantityTypes_.size() + maxReceivers_.size() +
                        csTypes_.size() + streamerRecordTypes_.size() + refNames_.size() + refEPSGCodes_.size();
    count += definedRefs_.entryCount() + definedNameRefs_.entryCount() + extensionFieldDefinitions_.entryCount();
    // A range counts as one entry however many numbers it spans.
    for (const auto& [type, ranges] : definedRanges_)
        count += ranges.size();
    return count;
}

std::string PxRecordsRefData::fieldLabel(std::int32_t index, const std::string& name)
{
    // The trailing space lets message text follow directly: 7 and Time give Field 7 "Time" and a
    // space.
    return pxMessageText("Field ", PxNumberText(index), " \"", name, "\" ");
}

}  // namespace Domain
