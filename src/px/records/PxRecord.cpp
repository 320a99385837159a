#include "px/records/PxRecord.h"

#include "foundation/TextEncoding.h"
#include "project/DomainValueTypes.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11RecordDefinitions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Domain {

namespace {

// True when any byte is 128 or above; eight bytes at a time.
bool hasHighBit(std::string_view text)
{
    std::uint64_t acc = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        acc |= word;
    }
    for (; i < text.size(); ++i)
        acc |= static_cast<unsigned char>(text[i]);
    return (acc & 0x8080808080808080ULL) != 0;
}

std::vector<std::string> tail(const std::vector<std::string>& list, std::size_t from)
{
    return {list.begin() + static_cast<std::ptrdiff_t>(std::min(from, list.size())), list.end()};
}

}  // namespace

PxRecord::PxRecord(std::int32_t kind, std::string line, std::int32_t lineNumber)
    : kind_(kind), line_(std::move(line)), lineNumber_(lineNumber)
{
    splitLine();
}

PxRecord::~PxRecord() = default;

void PxRecord::splitLine()
{
    const bool ascii = !hasHighBit(line_);
    std::string ansi;
    if (!ascii)
        ansi = Utils::toAnsi(line_);
    const std::string_view s = ascii ? std::string_view(line_) : std::string_view(ansi);
    if (s.size() > MAX_LINE_BYTES) {
        lineCut_ = true;
        return;
    }
    fields_.reserve(16);
    const char* const end = s.data() + s.size();
    const char* p = s.data();
    for (;;) {
        while (p < end && *p == ' ')
            ++p;
        const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<std::size_t>(end - p)));
        const char* stop = comma ? comma : end;
        const bool cut = static_cast<std::size_t>(stop - p) >= MAX_FIELD_BYTES;
        if (cut)
            stop = p + MAX_FIELD_BYTES;
        const bool last = cut || !comma;
        while (stop > p && (stop[-1] == ' ' || (last && (stop[-1] == '\n' || stop[-1] == '\r'))))
            --stop;
        const std::string_view field(p, static_cast<std::size_t>(stop - p));
        if (ascii)
            fields_.emplace_back(field);
        else
            fields_.push_back(Utils::fromAnsi(field));
        if (cut) {
            // The rest of the line is lost: every later field stays empty and
            // the record must not pass as complete.
            fields_.resize(fields_.size() + static_cast<std::size_t>(std::count(comma ? comma : end, end, ',')));
            lineCut_ = true;
            return;
        }
        if (last)
            return;
        p = comma + 1;
    }
}

void PxRecord::prepare(std::int32_t revision, bool fullParse)
{
    if (kind_ == 0) {
        markUnknown();
        return;
    }
    status_ = PX_STATUS_OK;
    valid_ = true;
    const auto found = static_cast<std::int32_t>(fields_.size());
    const std::int32_t expected = expectedFieldCount_;
    const std::int32_t groupSize = expected - (groupStart_ - 1) - groupEndOffset_;
    // A group that starts beyond the layout (no layout in this revision)
    // has no size: such a line is judged as a record without a group.
    const bool usableGroup = groupStart_ >= 1 && groupSize >= 1;
    if (found < expected || groupSize < 1)
        entryCount_ = 1;
    else
        entryCount_ = static_cast<std::int32_t>(std::ceil(static_cast<double>(found - expected) / groupSize)) + 1;
    fieldObjects_.reserve(fields_.size());
    skipMarks_.clear();  // all clear; made when the first mark is set

    parse(revision, fullParse);

    if (lineCut_)
        status_ = PX_STATUS_TOO_FEW_FIELDS;
    else if (usableGroup)
        status_ = checkGroupFieldCount(expected, found, groupStart_, groupEndOffset_);
    else
        status_ = checkFieldCount(expected, found);
    if (status_ != PX_STATUS_OK) {
        valid_ = false;
        return;
    }
    for (const auto& field : fieldObjects_) {
        if (!field->isOk()) {
            valid_ = false;
            status_ = PX_STATUS_FIELD_FAULT;
        }
    }
}

std::int32_t PxRecord::checkFieldCount(std::int32_t expected, std::int32_t found) const
{
    if (found > expected && !isCommentRecordKind(kind_))
        return PX_STATUS_TOO_MANY_FIELDS;
    return enoughFields(expected, found) ? PX_STATUS_OK : PX_STATUS_TOO_FEW_FIELDS;
}

std::int32_t PxRecord::checkGroupFieldCount(std::int32_t expected, std::int32_t found, std::int32_t start,
                                            std::int32_t endOffset) const
{
    if (found > expected && (found - expected) % (expected - start + 1 - endOffset) != 0)
        return PX_STATUS_TOO_FEW_FIELDS;  // an incomplete group
    return enoughFields(expected, found) ? PX_STATUS_OK : PX_STATUS_TOO_FEW_FIELDS;
}

bool PxRecord::enoughFields(std::int32_t expected, std::int32_t found) const
{
    return found >= expected || (lastFieldOptional_ && found == expected - 1);
}

bool PxRecord::isFieldPresent(std::size_t position) const
{
    return position < fields_.size() && !fields_[position].empty();
}

PxRecordField& PxRecord::addField(std::unique_ptr<PxRecordField> field)
{
    if (field->type == PX_FIELD_DUMMY) {
        field->status = PX_STATUS_OK;
    } else if (field->index < 1 || static_cast<std::size_t>(field->index) > fields_.size()) {
        field->setText({});
    } else {
        field->setText(fields_[static_cast<std::size_t>(field->index) - 1]);
    }
    fieldObjects_.push_back(std::move(field));
    return *fieldObjects_.back();
}

std::int32_t PxRecord::getInteger(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldInteger>(index, name, mayBeBlank).value();
}

double PxRecord::getFloat(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldFloat>(index, name, mayBeBlank).value();
}

char PxRecord::getCharacter(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldCharacter>(index, name, mayBeBlank).value();
}

double PxRecord::getDate(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldDate>(index, name, mayBeBlank).value();
}

double PxRecord::getTime(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldTime>(index, name, mayBeBlank).value();
}

std::string PxRecord::getText(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldText>(index, name, mayBeBlank).value();
}

std::string PxRecord::getRawText(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldRawText>(index, name, mayBeBlank).value();
}

std::string PxRecord::getDescription(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldDescription>(index, name, mayBeBlank).value();
}

std::string PxRecord::getFixedDescription(std::int32_t index, std::string_view name, std::string expected,
                                          bool mayBeBlank)
{
    return makeField<PxRecordFieldFixedDescription>(index, name, std::move(expected), mayBeBlank).value();
}

std::string PxRecord::getComment(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    // A comment is written unescaped, so its commas do not end it.
    auto field = std::make_unique<PxRecordFieldComment>(index, name, mayBeBlank);
    field->setText(restOfLine(index));
    PxRecordFieldComment& kept = *field;
    fieldObjects_.push_back(std::move(field));
    return kept.value();
}

std::string PxRecord::restOfLine(std::int32_t index) const
{
    if (index < 1 || static_cast<std::size_t>(index) > fields_.size())
        return {};
    std::size_t start = 0;
    for (std::int32_t i = 1; i < index; ++i) {
        start = line_.find(',', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    std::size_t end = line_.size();
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    while (start < end && blank(line_[start]))
        ++start;
    while (end > start && blank(line_[end - 1]))
        --end;
    return line_.substr(start, end - start);
}

Px11::Variant PxRecord::getVariant(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldVariant>(index, name, mayBeBlank).value();
}

Px11::REFDefinition PxRecord::getREFDefinition(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldREFDefinition>(index, name, mayBeBlank).value();
}

Px11::REF PxRecord::getREF(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldREF>(index, name, mayBeBlank).value();
}

std::string PxRecord::getDummyField(std::int32_t index, std::string_view name, bool /*mayBeBlank*/)
{
    return makeField<PxRecordFieldDummyField>(index, name, true).value();
}

std::vector<std::int32_t> PxRecord::getIntegerList(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldIntegerList>(index, name, mayBeBlank).value();
}

std::vector<double> PxRecord::getFloatList(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldFloatList>(index, name, mayBeBlank).value();
}

std::vector<std::string> PxRecord::getTextList(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return makeField<PxRecordFieldTextList>(index, name, mayBeBlank).value();
}

// Checks, messages and hand-over ------------------------------------------

void PxRecord::registerAndCheckBlanks(PxRecordsRefData& refData, PxRecordsVariantData& variantData, bool checkBlanks)
{
    refData.checkRecordFamily(kind_);
    registerRefs(refData, variantData);
    for (const auto& field : fieldObjects_) {
        if (checkBlanks && !field->mayBeBlank && field->text.empty()) {
            hasMessages_ = true;
            mandatoryMessages_.push_back("Mandatory field " + std::to_string(field->index) + " \"" +
                                         std::string(field->name) + "\" is blank");
        }
        if (field->hasNote) {
            hasFieldNote_ = true;
            fieldNote_ = field->note;
        }
    }
    takeRegistryMessages(refData, variantData);
}

void PxRecord::runRecordChecks(PxRecordsRefData& refData, PxRecordsVariantData& variantData)
{
    checkRecord(refData, variantData);
    takeRegistryMessages(refData, variantData);
}

void PxRecord::takeRegistryMessages(PxRecordsRefData& refData, PxRecordsVariantData& variantData)
{
    if (variantData.hasMessages()) {
        hasMessages_ = true;
        variantData.takeMessages(variantMessages_);
    }
    if (refData.hasMessages()) {
        hasMessages_ = true;
        refData.takeMessages(referenceMessages_);
    }
}

void PxRecord::markLineCut()
{
    lineCut_ = true;
    if (kind_ == 0)
        return;
    status_ = PX_STATUS_TOO_FEW_FIELDS;
    valid_ = false;
}

void PxRecord::releaseFields()
{
    std::vector<std::string>().swap(fields_);
    std::vector<std::unique_ptr<PxRecordField>>().swap(fieldObjects_);
}

void PxRecord::clearMessages()
{
    hasMessages_ = false;
    reportedReference_ = referenceMessages_.size();
    reportedVariant_ = variantMessages_.size();
    reportedMandatory_ = mandatoryMessages_.size();
}

std::vector<std::string> PxRecord::newReferenceMessages() const
{
    return tail(referenceMessages_, reportedReference_);
}

std::vector<std::string> PxRecord::newVariantMessages() const
{
    return tail(variantMessages_, reportedVariant_);
}

std::vector<std::string> PxRecord::newMandatoryMessages() const
{
    return tail(mandatoryMessages_, reportedMandatory_);
}

void PxRecord::applyCRSContext(std::int32_t crsRef, const std::string& crsName)
{
    crsRef_ = crsRef;
    crsName_ = crsName;
    setCRSContext(crsRef_, crsName_);
}

bool PxRecord::isEntrySkipped(std::int32_t entry) const
{
    if (entry < 0 || entry >= entryCount_)
        return true;
    return !skipMarks_.empty() && skipMarks_[static_cast<std::size_t>(entry)];
}

void PxRecord::setEntrySkipped(std::int32_t entry, bool skipped)
{
    if (entry < 0 || entry >= entryCount_)
        return;
    if (skipMarks_.empty())
        skipMarks_.assign(static_cast<std::size_t>(entryCount_), false);
    skipMarks_[static_cast<std::size_t>(entry)] = skipped;
}

std::string PxRecord::fixedDescriptionFor(std::int32_t revision, std::string_view text, bool dynamic) const
{
    if (isNotZeroOrOne(revision)) {
        if (kind_ == 27 && dynamic)
            return "Dynamic Geodetic Datum";
    } else if (kind_ == 26) {
        return "Base Geographic CRS";
    }
    return std::string(text);
}

void PxRecord::checkRecord(PxRecordsRefData& /*refData*/, PxRecordsVariantData& /*variantData*/)
{
}

std::int32_t PxRecord::getCRSRef() const
{
    return 0;
}

void PxRecord::setCRSContext(std::int32_t /*crsRef*/, const std::string& /*crsName*/)
{
}

}  // namespace Domain
