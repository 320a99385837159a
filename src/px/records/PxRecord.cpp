#include "px/records/PxRecord.h"

#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "px/records/PxMessageText.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11FieldSplit.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Revision.h"
#include "px/values/Px11Text.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace Domain {

// Inline in reuse, as is splitLine: every line takes them once.
[[gnu::always_inline]] inline void PxRecord::clearScratch(Scratch& scratch)
{
    scratch.decoded.clear();
    scratch.spans.clear();
    scratch.reserved = 7;
    scratch.source = nullptr;
    scratch.reads.clear();
    scratch.firstMissingIndex = 0;
    scratch.firstMissingName = {};
    if (scratch.extras)
        clearExtras(scratch);
}

void PxRecord::clearExtras(Scratch& scratch)
{
    scratch.notes.clear();
    scratch.fieldObjects.clear();
    scratch.extras = false;
}

[[gnu::always_inline]] inline void PxRecord::splitLine()
{
    // Most lines are plain: the general cut is not called for them.
    linePlain_ = Px11::FieldSplit::splitPlain(line_.view(), scratch_->spans, scratch_->reserved);
    if (!linePlain_)
        splitFields();
    // Never none, so that no field text is a view of nothing.
    const char* source = scratch_->decoded.empty() ? line_.data() : scratch_->decoded.data();
    scratch_->source = source ? source : "";
}

PxRecord::PxRecord(std::int32_t kind, std::string line, std::int32_t lineNumber)
    : line_(std::move(line)), scratch_(takeScratch()), kind_(kind), lineNumber_(lineNumber)
{
    splitLine();
}

void PxRecord::reuse(std::string_view line, std::int32_t lineNumber, Px11::SharedText::Arena* lineRoom)
{
    // The entities let go of the line first, but for those made new for
    // the next line in its place: it is then the record's and theirs, and
    // the new line is written into its room.
    const std::uint32_t sharers = 1 + releaseEntityLinesForReuse();
    if (lineRoom)
        line_.assign(line, *lineRoom);
    else
        line_.assignShared(line, sharers);
    lineNumber_ = lineNumber;
    if (scratch_)
        clearScratch(*scratch_);
    else
        scratch_ = takeScratch();
    if (ownState_) {
        fieldNote_.clear();
        crsName_.clear();
        if (!referenceMessages_.empty())
            pxGiveBackMessages(referenceMessages_);
        if (!variantMessages_.empty())
            pxGiveBackMessages(variantMessages_);
        if (!mandatoryMessages_.empty())
            pxGiveBackMessages(mandatoryMessages_);
        if (marksMade_) {
            skipMarks_.clear();
            marksMade_ = false;
        }
        reportedReference_ = 0;
        reportedVariant_ = 0;
        reportedMandatory_ = 0;
        crsRef_ = 0;
        hasMessages_ = false;
        hasFieldNote_ = false;
        ownState_ = false;
    }
    // The status and validity are prepareLine's.
    entryCount_ = 0;
    lineCut_ = false;
    nulColumn_ = 0;
    splitLine();
    prepareLine(revision_);
}

PxRecord::~PxRecord()
{
    giveBackScratch(std::move(scratch_));
}

std::unique_ptr<PxRecord::Scratch>& PxRecord::spareScratch()
{
    thread_local std::unique_ptr<Scratch> spare;
    return spare;
}

std::unique_ptr<PxRecord::Scratch> PxRecord::takeScratch()
{
    std::unique_ptr<Scratch>& spare = spareScratch();
    return spare ? std::move(spare) : std::make_unique<Scratch>();
}

// Emptied, the lists keep their room for the next line unless a long line
// made them large.
void PxRecord::giveBackScratch(std::unique_ptr<Scratch> scratch)
{
    // Room for the fields of a line of 4,096 bytes: a plain line is split
    // into room for as many fields as it has bytes.
    constexpr std::size_t KEPT_FIELDS = 4097;
    std::unique_ptr<Scratch>& spare = spareScratch();
    constexpr std::size_t KEPT_DECODED = 16 * 1024;
    if (!scratch || spare || scratch->spans.capacity() > KEPT_FIELDS || scratch->decoded.capacity() > KEPT_DECODED)
        return;
    clearScratch(*scratch);
    spare = std::move(scratch);
}


// The cut of a line that is not plain, or too long to be: of its bytes as
// they are or, for a line with bytes above ASCII, of its ANSI text, each
// field then decoded after the one before.
void PxRecord::splitFields()
{
    const std::string_view text = line_.view();
    // The reserved characters a field read needs to look for: those of the
    // line, or (for a line decoded field by field) all of them.
    const bool ascii = Utils::isAscii(text);
    scratch_->reserved = ascii ? Px11::FieldSplit::reservedCharacters(text) : 7u;
    std::string ansi;
    if (!ascii)
        ansi = Utils::toAnsi(text);
    const std::string_view s = ascii ? text : std::string_view(ansi);
    // A cut field leaves the record short of fields: it must not pass as
    // complete.
    lineCut_ = Px11::FieldSplit::splitTrimmed(s, scratch_->spans);
    if (ascii)
        return;
    std::string& decoded = scratch_->decoded;
    for (FieldSpan& span : scratch_->spans) {
        const auto offset = static_cast<std::uint32_t>(decoded.size());
        if (span.length != 0)
            decoded += Utils::fromAnsi(s.substr(span.offset, span.length));
        span = {offset, static_cast<std::uint32_t>(decoded.size() - offset)};
    }
}

void PxRecord::prepare(std::int32_t revision)
{
    revision_ = revision;
    prepareLine(revision);
}

[[gnu::always_inline]] inline void PxRecord::prepareLine(std::int32_t revision)
{
    if (kind_ == 0) {
        markUnknown();
        return;
    }
    status_ = PX_STATUS_OK;
    valid_ = true;
    const auto found = static_cast<std::int32_t>(scratch_->spans.size());
    const std::int32_t expected = expectedFieldCount_;
    const std::int32_t groupSize = expected - (groupStart_ - 1) - groupEndOffset_;
    // A group that starts beyond the layout (no layout in this revision)
    // has no size: such a line is judged as a record without a group.
    const bool usableGroup = groupStart_ >= 1 && groupSize >= 1;
    // One entry as well for a line of the layout's fields alone: most lines.
    if (found <= expected || groupSize < 1)
        entryCount_ = 1;
    else
        entryCount_ = (found - expected + groupSize - 1) / groupSize + 1;  // the fields beyond, in groups rounded up
    parse(revision);

    // Beyond the layout's fields a group's entries must be whole; without
    // a group only a comment may have more fields.
    std::int32_t status = PX_STATUS_OK;
    if (lineCut_)
        status = PX_STATUS_TOO_FEW_FIELDS;
    else if (found < expected)
        status = lastFieldOptional_ && found == expected - 1 ? PX_STATUS_OK : PX_STATUS_TOO_FEW_FIELDS;
    else if (found > expected && usableGroup)
        status = (found - expected) % groupSize == 0 ? PX_STATUS_OK : PX_STATUS_TOO_FEW_FIELDS;
    else if (found > expected && !isCommentRecordKind(kind_))
        status = PX_STATUS_TOO_MANY_FIELDS;
    status_ = status;
    if (status != PX_STATUS_OK) {
        valid_ = false;
        return;
    }
    for (const FieldRead& read : scratch_->reads) {
        if (read.status != PX_STATUS_OK) {
            valid_ = false;
            status_ = PX_STATUS_FIELD_FAULT;
        }
    }
}

std::string PxRecord::statusText() const
{
    const auto found = static_cast<std::int32_t>(getFieldCount());
    const std::int32_t expected = expectedFieldCount_;
    // The name of the 1-based field as the record's reads wrote it down.
    const auto field = [this](std::int32_t index) {
        std::string_view name;
        if (scratch_ && scratch_->firstMissingIndex == index)
            name = scratch_->firstMissingName;
        if (scratch_)
            for (const FieldRead& read : scratch_->reads)
                if (read.index == index && name.empty())
                    name = read.name;
        return "field " + std::to_string(index) + (name.empty() ? "" : " \"" + std::string(name) + "\"");
    };
    switch (status_) {
    case PX_STATUS_OK: return {};
    case PX_STATUS_NOT_READ: return "not read";
    case PX_STATUS_UNKNOWN_RECORD: return "unknown record";
    case PX_STATUS_TOO_FEW_FIELDS: {
        if (lineCut_)
            return "the line is longer than a record may be, or a field longer than a field may be, and was cut";
        if (found < expected)
            return "too few fields: " + std::to_string(found) + " where the record has " + std::to_string(expected) +
                   "; missing from " + field(found + 1);
        const std::int32_t groupSize = expected - (groupStart_ - 1) - groupEndOffset_;
        const std::int32_t extra = groupSize > 0 ? (found - expected) % groupSize : 0;
        return "an incomplete repeating group: its last entry has " + std::to_string(extra) + " of its " +
               std::to_string(groupSize) + " fields, from " + field(groupStart_);
    }
    case PX_STATUS_TOO_MANY_FIELDS:
        return "too many fields: " + std::to_string(found) + " where the record has " + std::to_string(expected);
    case PX_STATUS_NOT_PRINTABLE:
        if (nulColumn_ > 0)
            return "a NUL byte at column " + std::to_string(nulColumn_) + ": the line is damaged";
        break;
    default: break;
    }
    if (scratch_)
        for (const FieldRead& read : scratch_->reads)
            if (read.status != PX_STATUS_OK)
                return field(read.index) + ": " +
                       (read.status == PX_STATUS_RESERVED_CHARACTER ? "a reserved character its type forbids"
                        : read.status == PX_STATUS_NOT_PRINTABLE   ? "a character that is not printable"
                                                                   : "its text cannot be read as its type");
    return "status " + std::to_string(status_);
}

const std::vector<std::unique_ptr<PxRecordField>>& PxRecord::getFieldObjects() const
{
    static const std::vector<std::unique_ptr<PxRecordField>> released;
    if (!scratch_)
        return released;
    while (scratch_->fieldObjects.size() < scratch_->reads.size()) {
        const FieldRead& read = scratch_->reads[scratch_->fieldObjects.size()];
        scratch_->extras = true;
        scratch_->fieldObjects.push_back(std::unique_ptr<PxRecordField>(new PxRecordField{
            read.type, read.name, read.index, read.status, std::string(read.text), read.mayBeBlank,
            read.note >= 0 ? scratch_->notes[static_cast<std::size_t>(read.note)] : std::string()}));
    }
    return scratch_->fieldObjects;
}

std::int32_t PxRecord::readInteger(const FieldTexts& texts, std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return readScalar(texts, PX_FIELD_INTEGER, index, name, mayBeBlank, PX_INTEGER_NONE, PxRecordField::readInteger);
}

double PxRecord::readFloat(const FieldTexts& texts, std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return readScalar(texts, PX_FIELD_FLOAT, index, name, mayBeBlank, PX_FLOAT_NONE, PxRecordField::readFloat);
}

char PxRecord::readCharacter(const FieldTexts& texts, std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return readScalar(texts, PX_FIELD_CHARACTER, index, name, mayBeBlank, ' ', PxRecordField::readCharacter);
}

void PxRecord::writeDownRead(const FieldRead& read)
{
    scratch_->reads.push_back(read);
}

std::size_t PxRecord::fieldsBeforeForbidden(const char* source, const FieldSpan* spans, std::size_t count,
                                            unsigned forbidden)
{
    if (count == 0)
        return 0;
    const char* const from = source + spans[0].offset;
    const char* const end = source + spans[count - 1].offset + spans[count - 1].length;
    // The first forbidden character, or end: each kind looked for up to
    // the first found before it.
    const char* found = end;
    const auto search = [&found, from](unsigned bit, unsigned kinds, char c) {
        if ((kinds & bit) != 0)
            if (const void* at = std::memchr(from, c, static_cast<std::size_t>(found - from)))
                found = static_cast<const char*>(at);
    };
    search(2u, forbidden, ';');
    search(4u, forbidden, '&');
    search(1u, forbidden, ':');
    if (found == end)
        return count;
    // The field the character lies in, or (between fields, in the rest of
    // a field cut at the field limit) the next: it is read on its own.
    const auto at = static_cast<std::size_t>(found - source);
    std::size_t i = 0;
    while (spans[i].offset + std::size_t{spans[i].length} <= at)
        ++i;
    return i;
}

void PxRecord::lineFieldTextsBeyond(std::string_view* fields, std::size_t first, std::size_t last,
                                    std::size_t shift) const
{
    const char* const source = scratch_->source;
    const FieldSpan* const spans = scratch_->spans.data();
    const std::size_t count = scratch_->spans.size();
    std::size_t n = first;
    // Field 0 is none; then those of the line, one bound for all; then
    // those beyond it, empty.
    if (n + shift == 0 && n <= last)
        fields[n++] = {};
    const std::size_t end = std::min(last + 1, count + 1 > shift ? count + 1 - shift : 0);
    for (; n < end; ++n) {
        const FieldSpan span = spans[n + shift - 1];
        fields[n] = {source + span.offset, span.length};
    }
    for (; n <= last; ++n)
        fields[n] = {};
}

// Inline in the getters of texts, as is restOfLine in getComment.
[[gnu::always_inline]] inline void PxRecord::readPrintable(std::int32_t type, std::int32_t index,
                                                           std::string_view name, bool mayBeBlank,
                                                           std::string_view text, std::string& value)
{
    // The read looks for the reserved characters itself.
    const FieldTexts texts = fieldTexts();
    std::int32_t status = PX_STATUS_OK;
    if (!text.empty())
        status = PxRecordField::readPrintable(text, type == PX_FIELD_COMMENT, texts.forbidden(type), value);
    else
        value.clear();
    keepRead(texts, type, index, FieldLabel{name, mayBeBlank}, text, status);
}

void PxRecord::addNote(FieldRead& read, std::string note)
{
    read.note = static_cast<std::int32_t>(scratch_->notes.size());
    scratch_->extras = true;
    scratch_->notes.push_back(std::move(note));
}

double PxRecord::getDate(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    FieldRead read = readField(PX_FIELD_DATE, index, name, mayBeBlank);
    double value = 0.0;
    if (read.parses() && !PxRecordField::readDate(read.text, value))
        addNote(read, PxRecordField::invalidDateNote(index, name, read.text));
    keepRead(read);
    return value;
}

double PxRecord::getTime(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    return readScalar(fieldTexts(), PX_FIELD_TIME, index, name, mayBeBlank, 0.0, PxRecordField::readTime);
}

void PxRecord::getRawText(std::int32_t index, std::string_view name, bool mayBeBlank, std::string& value)
{
    const FieldTexts texts = fieldTexts();
    const std::string_view text = texts(index);
    const std::int32_t status = texts.status(PX_FIELD_RAW_TEXT, text);
    if (status != PX_STATUS_OK || text.empty())
        value.clear();
    else if (text.find("\\u") == std::string_view::npos)
        Px11::assignFieldText(value, text);
    else
        value = Utils::unescapeUnicode(text);
    keepRead(texts, PX_FIELD_RAW_TEXT, index, FieldLabel{name, mayBeBlank}, text, status);
}

void PxRecord::getDescription(std::int32_t index, std::string_view name, bool mayBeBlank, std::string& value)
{
    readPrintable(PX_FIELD_DESCRIPTION, index, name, mayBeBlank, fieldTexts()(index), value);
}

void PxRecord::getFixedDescription(std::int32_t index, std::string_view name, std::string_view expected,
                                   bool mayBeBlank, std::string& value)
{
    FieldRead read = readField(PX_FIELD_FIXED_DESCRIPTION, index, name, mayBeBlank);
    if (read.parses() && !PxRecordField::fixedDescriptionMatches(expected, read.text))
        addNote(read, PxRecordField::fixedDescriptionNote(index, expected, read.text));
    if (read.parses())
        Px11::assignFieldText(value, read.text);
    else
        value.clear();
    if (keepsRead(read.text, read.status, read.note, read.mayBeBlank))
        scratch_->reads.push_back(read);
}

[[gnu::always_inline]] inline std::string_view PxRecord::restOfLine(std::int32_t index) const
{
    if (index < 1 || static_cast<std::size_t>(index) > scratch_->spans.size())
        return {};
    const std::string_view line = line_.view();
    const auto last = static_cast<std::size_t>(index);
    std::size_t start = 0;
    if (scratch_->decoded.empty() && !lineCut_) {
        // The spans are the line's own: the field starts where its span does.
        start = scratch_->spans[last - 1].offset;
    } else {
        // The spans are of the line's Windows-1252 form, or a field reached
        // the limit: the line is cut again.
        std::vector<std::string_view> fields(last + 1);
        // A field lost after one cut at the field limit is empty.
        if (Px11::FieldSplit::fields(line, fields.data(), last) < last || !fields[last].data())
            return {};
        start = static_cast<std::size_t>(fields[last].data() - line.data());
    }
    std::size_t end = line.size();
    const auto blank = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    while (start < end && blank(line[start]))
        ++start;
    while (end > start && blank(line[end - 1]))
        --end;
    return line.substr(start, end - start);
}

void PxRecord::getComment(std::int32_t index, std::string_view name, bool mayBeBlank, std::string& value)
{
    // A comment is written unescaped, so its commas do not end it.
    readPrintable(PX_FIELD_COMMENT, index, name, mayBeBlank, restOfLine(index), value);
}

Px11::REFDefinition PxRecord::getREFDefinition(std::int32_t index, std::string_view name, bool mayBeBlank)
{
    FieldRead read = readField(PX_FIELD_REF_DEFINITION, index, name, mayBeBlank);
    Px11::REFDefinition value;
    if (read.parses()) {
        value = Px11::REFDefinition::fromText(read.text);
        read.status = value.isSet ? PX_STATUS_OK : PX_STATUS_NOT_READABLE;
    }
    keepRead(read);
    return value;
}

void PxRecord::getDummyField(std::int32_t index, std::string_view name)
{
    keepRead(fieldTexts(), PX_FIELD_DUMMY, index, FieldLabel{name, true}, {}, PX_STATUS_OK);
}

// Checks, messages and hand-over ------------------------------------------

void PxRecord::registerAndCheckBlanks(PxRecordsRefData& refData, PxRecordsVariantData& variantData, bool checkBlanks)
{
    refData.checkRecordFamily(kind_);
    registerRefs(refData, variantData);
    // Most lines have no read written down.
    if (scratch_ && !scratch_->reads.empty())
        checkReads(checkBlanks);
    if (refData.hasMessages() || variantData.hasMessages())
        collectRegistryMessages(refData, variantData);
}

void PxRecord::checkReads(bool checkBlanks)
{
    for (const FieldRead& read : scratch_->reads) {
        if (checkBlanks && !read.mayBeBlank && read.text.empty()) {
            hasMessages_ = true;
            ownState_ = true;
            mandatoryMessages_.push_back(
                pxMessageText("Mandatory field ", PxNumberText(read.index), " \"", read.name, "\" is blank"));
        }
        if (read.note >= 0) {
            hasFieldNote_ = true;
            ownState_ = true;
            fieldNote_ = scratch_->notes[static_cast<std::size_t>(read.note)];
        }
    }
}

void PxRecord::runRecordChecks(PxRecordsRefData& refData, PxRecordsVariantData& variantData)
{
    checkRecord(refData, variantData);
    collectRegistryMessages(refData, variantData);
}

void PxRecord::collectRegistryMessages(PxRecordsRefData& refData, PxRecordsVariantData& variantData)
{
    if (variantData.hasMessages()) {
        hasMessages_ = true;
        ownState_ = true;
        variantData.takeMessages(variantMessages_);
    }
    if (refData.hasMessages()) {
        hasMessages_ = true;
        ownState_ = true;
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

void PxRecord::markNulByte(std::size_t column)
{
    nulColumn_ = column;
    if (kind_ == 0)
        return;
    status_ = PX_STATUS_NOT_PRINTABLE;
    valid_ = false;
}

void PxRecord::releaseFields()
{
    giveBackScratch(std::move(scratch_));
}

void PxRecord::restoreKept(std::int32_t entryCount)
{
    releaseFields();
    status_ = PX_STATUS_OK;
    valid_ = true;
    entryCount_ = entryCount;
    skipMarks_.clear();
    marksMade_ = false;
}

void PxRecord::clearMessages()
{
    ownState_ = true;
    hasMessages_ = false;
    reportedReference_ = referenceMessages_.size();
    reportedVariant_ = variantMessages_.size();
    reportedMandatory_ = mandatoryMessages_.size();
}

void PxRecord::applyCRSContext(std::int32_t crsRef, const std::string& crsName)
{
    ownState_ = true;
    crsRef_ = crsRef;
    crsName_ = crsName;
    setCRSContext(crsRef_, crsName_);
}

bool PxRecord::marksAny(std::size_t count) const
{
    return std::any_of(skipMarks_.begin(), skipMarks_.begin() + static_cast<std::ptrdiff_t>(count),
                       [](bool marked) { return marked; });
}

void PxRecord::setEntrySkipped(std::int32_t entry, bool skipped)
{
    if (entry < 0 || entry >= entryCount_)
        return;
    if (!marksMade_) {
        skipMarks_.assign(static_cast<std::size_t>(entryCount_), false);
        marksMade_ = true;
        ownState_ = true;
    }
    skipMarks_[static_cast<std::size_t>(entry)] = skipped;
}

std::string_view PxRecord::fixedDescriptionTextFor(std::int32_t revision, std::string_view text, bool dynamic) const
{
    if (isRevision20(revision)) {
        if (kind_ == kindNumber(Px11RecordKind::HC144) && dynamic)
            return "Dynamic Geodetic Datum";
    } else if (kind_ == kindNumber(Px11RecordKind::HC143)) {
        return "Base Geographic CRS";
    }
    return text;
}

}  // namespace Domain
