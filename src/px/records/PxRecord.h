#pragma once

// The base of one record line of a P1/11, P2/11 or P6/11 file. The record
// classes (one per record kind) fix their kind and field layout in their
// constructors and read their fields in parse through the typed getters
// here; the base splits the line, works out the number of entries of a
// repeating group and judges the line with a status:
//   1 constructed, 0 complete, 2 unknown record, 3 too few fields, an
//   incomplete group or a cut line, 4 too many fields, 10 a field not read.
// After preparation the reader registers the record's references, checks
// its blank fields, gives it its CRS context, runs its record checks and
// hands it on; the messages of those steps collect in the record's lists.
//
// Text: the line is UTF-8. It is split on its Windows-1252 form (a
// character the code page lacks becomes "?"), so the 204,800-byte line limit
// and the 20,478-byte field limit count bytes; each field is decoded back.
// An all-ASCII line is split as it stands. Nothing here throws on bad input.
// A record is used by one thread at a time.

#include "px/header/Px11Entity.h"
#include "px/records/PxParking.h"
#include "px/records/PxRecordField.h"
#include "px/values/Px11FieldSplit.h"
#include "px/values/REF.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <span>
#include <vector>

namespace Domain {

class Px11Header;
class PxRecordPersistenceHandler;
class PxRecordsRefData;
class PxRecordsVariantData;

class PxRecord {
public:
    static constexpr std::size_t MAX_LINE_BYTES = Px11::FieldSplit::MAX_LINE_BYTES;
    static constexpr std::size_t MAX_FIELD_BYTES = Px11::FieldSplit::MAX_FIELD_BYTES;

    PxRecord(std::int32_t kind, std::string line, std::int32_t lineNumber);
    virtual ~PxRecord();
    PxRecord(const PxRecord&) = delete;
    PxRecord& operator=(const PxRecord&) = delete;

    // Called once per line, by the factory, right after construction.
    void prepare(std::int32_t revision);
    // The record as constructed for another line of its kind, then
    // prepared under the revision of its last prepare: the factory reuses a
    // record the reader is done with. A new block the line needs comes from
    // lineRoom when one is given.
    void reuse(std::string_view line, std::int32_t lineNumber, Px11::SharedText::Arena* lineRoom = nullptr);

    // Reading and judging ------------------------------------------------
    bool isValid() const { return valid_; }
    std::int32_t getStatus() const { return status_; }
    std::int32_t getKind() const { return kind_; }
    std::string_view getLine() const { return line_.view(); }
    // The line as the entities of the record share it.
    const Px11::Px11LineText& getLineText() const { return line_; }
    std::int32_t getLineNumber() const { return lineNumber_; }
    std::int32_t getEntryCount() const { return entryCount_; }
    // The fields the record's layout has (one entry of a repeating group).
    std::int32_t getExpectedFieldCount() const { return expectedFieldCount_; }
    // What the status says of this line, naming the field where one is at
    // fault: "too few fields: 7 where the record has 9; missing from field 8
    // (Easting)"; empty for a complete record. Needs the record's fields
    // (before releaseFields).
    std::string statusText() const;
    std::size_t getFieldCount() const { return scratch_ ? scratch_->spans.size() : 0; }
    // The text of the 1-based field; empty beyond the line.
    std::string_view getFieldText(std::int32_t index) const
    {
        return scratch_ ? fieldTexts()(index) : std::string_view();
    }
    // The fields read so far, made from the getters' records on the call;
    // for a record that does not keep every read, only the fields with a
    // fault, a note or a blank text where the field may not be blank.
    const std::vector<std::unique_ptr<PxRecordField>>& getFieldObjects() const;
    // Whether the getters write down every read (the default) or only what
    // judging the record needs; set before prepare.
    void setKeepsEveryRead(bool keeps) { keepsEveryRead_ = keeps; }

    // Checks, messages and hand-over -------------------------------------
    bool getHasMessages() const { return hasMessages_; }
    bool getHasFieldNote() const { return hasFieldNote_; }
    const std::string& getFieldNote() const { return fieldNote_; }
    std::int32_t getCRSRefNumber() const { return crsRef_; }
    const std::string& getCRSName() const { return crsName_; }
    const std::vector<std::string>& getReferenceMessages() const { return referenceMessages_; }
    const std::vector<std::string>& getVariantMessages() const { return variantMessages_; }
    const std::vector<std::string>& getMandatoryMessages() const { return mandatoryMessages_; }
    // The messages added since the last clearMessages, list by list: views
    // of the record's lists, valid until the record changes.
    std::span<const std::string> newReferenceMessages() const { return tail(referenceMessages_, reportedReference_); }
    std::span<const std::string> newVariantMessages() const { return tail(variantMessages_, reportedVariant_); }
    std::span<const std::string> newMandatoryMessages() const { return tail(mandatoryMessages_, reportedMandatory_); }

    // Family check, reference registration, then the blank-field check
    // (when asked) and the field notes; the registries' pending messages
    // are appended to the record's lists.
    void registerAndCheckBlanks(PxRecordsRefData& refData, PxRecordsVariantData& variantData, bool checkBlanks);
    void runRecordChecks(PxRecordsRefData& refData, PxRecordsVariantData& variantData);
    bool hasRecordChecks() const { return checksEnabled_; }
    // Lowers hasMessages; the lists keep their texts, and their lengths are
    // remembered so that a deferred record reports only what follows.
    void clearMessages();
    void applyCRSContext(std::int32_t crsRef, const std::string& crsName);
    // A line the reader had to cut before its end: a known record becomes
    // invalid with status 3 whatever its kept part parsed to.
    void markLineCut();
    // A line holding a NUL byte, which no record's text holds (a damaged
    // file; a field's text would end at it): a known record becomes invalid
    // with status 7, naming the column (from 1) of the first.
    void markNulByte(std::size_t column);
    // Whether the line was cut as plain: no byte of it below ' ' (a NUL
    // among them) or above ASCII.
    bool linePlain() const { return linePlain_; }
    // Drops the split fields and field objects once the record has been
    // registered; the entities, skip marks, line and line number stay.
    void releaseFields();
    // True for an index at or beyond the entry count or a marked entry.
    bool isEntrySkipped(std::int32_t entry) const
    {
        if (entry < 0 || entry >= entryCount_)
            return true;
        return marksMade_ && skipMarks_[static_cast<std::size_t>(entry)];
    }
    // Whether isEntrySkipped holds for any of entries 0 .. count - 1.
    [[gnu::always_inline]] bool skipsAny(std::size_t count) const
    {
        return count != 0
            && (entryCount_ < 0 || count > static_cast<std::size_t>(entryCount_) || (marksMade_ && marksAny(count)));
    }
    void setEntrySkipped(std::int32_t entry, bool skipped = true);

    // The expected text of a fixed description field: "Dynamic Geodetic
    // Datum" for HC,1,4,4 in 2.0 with the dynamic flag, "Base Geographic CRS"
    // for HC,1,4,3 in 1.0 and 1.1, else the given text (a literal or text).
    std::string_view fixedDescriptionTextFor(std::int32_t revision, std::string_view text, bool dynamic) const;

    virtual void parse(std::int32_t revision) = 0;
    // The number of entities the record holds.
    virtual std::size_t entityCount() const { return 0; }
    // For reuse: the entities read into a parking are dropped there, and
    // those held let go of the line, so that the next line is written into
    // its room; the record's next parse makes them new for that line,
    // their room kept.
    virtual void releaseEntityLines() {}
    // releaseEntityLines for the reuse of the record, which makes its
    // entities new for the next line: the entities that keep their share of
    // the record's line (their count), the line then written where it is.
    virtual std::uint32_t releaseEntityLinesForReuse()
    {
        releaseEntityLines();
        return 0;
    }
    // For a record kept until the header's end: the room held for the
    // entities of a next line is given back.
    virtual void releaseSpareEntities() {}
    virtual void registerRefs(PxRecordsRefData& refData, PxRecordsVariantData& variantData) = 0;
    virtual void accept(PxRecordPersistenceHandler& handler) = 0;
    virtual void transfer(Px11Header& header) = 0;
    // Parking: a kept record's entities wait in the list of its kind of a
    // parking (PxParking.h), not in the record: what the record does with
    // them there, none for a kind without a header list. Set once by the
    // record class, so that a line asks it without a call.
    PxRecordParking* parking() const { return parks_; }
    // Whether the kind's parked list is held compact.
    bool parksCompact() const { return parksCompact_; }

    // A kept record with nothing of its own but its entities: no message,
    // field note, CRS context or skip mark. The reader keeps only its place.
    bool isPlainKept() const
    {
        return valid_ && status_ == PX_STATUS_OK && !lineCut_
            && (!ownState_
                || (!hasFieldNote_ && crsRef_ == 0 && referenceMessages_.empty() && variantMessages_.empty()
                    && mandatoryMessages_.empty() && fieldNote_.empty() && crsName_.empty() && !hasSkipMark()));
    }
    // Made again for such a record from its line: valid, complete, with its
    // entry count and no fields.
    void restoreKept(std::int32_t entryCount);
    // The messages pending in the registries, appended as runRecordChecks
    // appends them.
    void collectRegistryMessages(PxRecordsRefData& refData, PxRecordsVariantData& variantData);

    virtual void checkRecord(PxRecordsRefData& /*refData*/, PxRecordsVariantData& /*variantData*/) {}
    virtual std::int32_t getCRSRef() const { return 0; }
    virtual void setCRSContext(std::int32_t /*crsRef*/, const std::string& /*crsName*/) {}

protected:
    // Layout, set by the record classes' constructors.
    void setExpectedFieldCount(std::int32_t n) { expectedFieldCount_ = n; }
    void setGroupStart(std::int32_t index) { groupStart_ = index; }
    void setGroupEndOffset(std::int32_t n) { groupEndOffset_ = n; }
    void setLastFieldOptional() { lastFieldOptional_ = true; }
    void enableRecordChecks() { checksEnabled_ = true; }
    void setParking(PxRecordParking* parks, bool compact)
    {
        parks_ = parks;
        parksCompact_ = compact;
    }
    void markUnknown()
    {
        status_ = PX_STATUS_UNKNOWN_RECORD;
        valid_ = false;
    }

    using FieldSpan = Px11::FieldSpan;
    // The split fields as a run of reads takes them, once: the getters
    // given them look nothing up in the record. Valid while the record
    // holds its fields.
    class FieldTexts {
    public:
        // The text of the 1-based field; empty beyond the line.
        std::string_view operator()(std::int32_t index) const
        {
            // An index below 1 wraps beyond the fields.
            const std::size_t i = static_cast<std::size_t>(index) - 1;
            if (i >= count_)
                return {};
            const FieldSpan span = spans_[i];
            return {source_ + span.offset, span.length};
        }
        // The reserved characters of the line that the type forbids.
        unsigned forbidden(std::int32_t type) const { return PxRecordField::forbiddenCharacters(type) & reserved_; }
        // The status of a read of the text: 0, or 6 for a reserved
        // character of the line that the type forbids.
        std::int32_t status(std::int32_t type, std::string_view text) const
        {
            return PxRecordField::hasForbiddenCharacter(text, forbidden(type)) ? PX_STATUS_RESERVED_CHARACTER
                                                                              : PX_STATUS_OK;
        }

    private:
        friend class PxRecord;
        FieldTexts(const char* source, const FieldSpan* spans, std::size_t count, bool keepsEveryRead,
                   unsigned reserved)
            : source_(source), spans_(spans), count_(count), inPlace_(keepsEveryRead ? 0 : count), reserved_(reserved)
        {
        }
        // The text of the 1-based field for a getter that reads it where it
        // lies, with nothing to write down: false beyond the line and for
        // every field when every read is written down.
        bool inPlace(std::int32_t index, std::string_view& text) const
        {
            const std::size_t i = static_cast<std::size_t>(index) - 1;
            if (i >= inPlace_)
                return false;
            text = {source_ + spans_[i].offset, spans_[i].length};
            return true;
        }
        const char* source_;
        const FieldSpan* spans_;
        std::size_t count_;
        std::size_t inPlace_;  // count_, or 0 when every read is written down
        unsigned reserved_;  // as Scratch::reserved
    };
    // The texts of fields first + shift to last + shift into fields[first]
    // .. fields[last], as views into the line: false unless the record
    // holds its fields and they are the line's own (not decoded). Inline:
    // its callers' bounds are constants.
    [[gnu::always_inline]] bool lineFieldTexts(std::string_view* fields, std::size_t first, std::size_t last,
                                               std::size_t shift = 0) const;
    // lineFieldTexts for a range that reaches field 0 or beyond the line.
    void lineFieldTextsBeyond(std::string_view* fields, std::size_t first, std::size_t last, std::size_t shift) const;
    // For the getters, which run while the record holds its fields.
    FieldTexts fieldTexts() const
    {
        return {scratch_->source, scratch_->spans.data(), scratch_->spans.size(), keepsEveryRead_, scratch_->reserved};
    }

    // Typed getters: a field beyond the end of the line reads as blank.
    // Some take the 1-based index, field name and may-be-blank flag; the
    // others read over texts taken once for many reads, of a field given
    // by its name and blank flag (members name and mayBeBlank, a layout's
    // step's), looked at only for a read that is written down.
    struct FieldLabel {
        std::string_view name;
        bool mayBeBlank;
    };
    template <class Field>
    std::int32_t getInteger(const FieldTexts& texts, std::int32_t index, const Field& field);
    template <class Field>
    double getFloat(const FieldTexts& texts, std::int32_t index, const Field& field);
    template <class Field>
    char getCharacter(const FieldTexts& texts, std::int32_t index, const Field& field);
    double getDate(std::int32_t index, std::string_view name, bool mayBeBlank);
    double getTime(std::int32_t index, std::string_view name, bool mayBeBlank);
    // The text reads write into the member itself, so that its room is used again.
    void getRawText(std::int32_t index, std::string_view name, bool mayBeBlank, std::string& value);
    void getDescription(std::int32_t index, std::string_view name, bool mayBeBlank, std::string& value);
    void getFixedDescription(std::int32_t index, std::string_view name, std::string_view expected, bool mayBeBlank,
                             std::string& value);
    // The rest of the line from the field on, commas included, trimmed.
    void getComment(std::int32_t index, std::string_view name, bool mayBeBlank, std::string& value);
    // Into the member itself: a variant new but for the field's text.
    // Inline even where the variant's reset is large: most fields are variants.
    template <class Field>
    [[gnu::always_inline]] void getVariant(const FieldTexts& texts, std::int32_t index, const Field& field,
                                           Px11::Variant& value);
    // Variant fields index, index + 1 ... into values[0], values[1] ...,
    // each as getVariant reads it, while the read is one nothing is written
    // down for: a field within the line, without a reserved character its
    // type forbids, and given or one that may be blank (bit i of
    // mayBeBlank for values[i]). Returns how many it read, at most count
    // (at most 32); getVariant reads the next one.
    std::size_t getPlainVariants(const FieldTexts& texts, std::int32_t index, std::size_t count,
                                 std::uint32_t mayBeBlank, Px11::Variant* values);
    Px11::REFDefinition getREFDefinition(std::int32_t index, std::string_view name, bool mayBeBlank);
    // Into the member itself, so that the room of its values is used again.
    // Inline, as the text and list reads: the layout engine reads such a
    // field in one call.
    template <class Field>
    [[gnu::always_inline]] void getREF(const FieldTexts& texts, std::int32_t index, const Field& field,
                                       Px11::REF& value)
    {
        const std::string_view text = texts(index);
        const std::int32_t status = texts.status(PX_FIELD_REF, text);
        keepRead(texts, PX_FIELD_REF, index, field, text, status);
        if (status == PX_STATUS_OK && !text.empty())
            value.readText(text);
        else
            value.clear();
    }
    // A field kept for the record's checks that never holds a text.
    void getDummyField(std::int32_t index, std::string_view name);
    // The text and lists into the member itself, so that its room is used again.
    template <class Field>
    void getText(const FieldTexts& texts, std::int32_t index, const Field& field, std::string& value)
    {
        // The read looks for the reserved characters itself.
        const std::string_view text = texts(index);
        std::int32_t status = PX_STATUS_OK;
        if (!text.empty())
            status = PxRecordField::readPrintable(text, false, texts.forbidden(PX_FIELD_TEXT), value);
        else
            value.clear();
        keepRead(texts, PX_FIELD_TEXT, index, field, text, status);
    }
    template <class Field>
    void getIntegerList(const FieldTexts& texts, std::int32_t index, const Field& field,
                        std::vector<std::int32_t>& value)
    {
        readInto(texts, PX_FIELD_INTEGER_LIST, index, field, value, PxRecordField::readIntegerList);
    }
    template <class Field>
    void getFloatList(const FieldTexts& texts, std::int32_t index, const Field& field, std::vector<double>& value)
    {
        readInto(texts, PX_FIELD_FLOAT_LIST, index, field, value, PxRecordField::readFloatList);
    }
    template <class Field>
    void getTextList(const FieldTexts& texts, std::int32_t index, const Field& field, std::vector<std::string>& value)
    {
        readInto(texts, PX_FIELD_TEXT_LIST, index, field, value, PxRecordField::readTextList);
    }

private:
    // What a getter read: enough to judge the record, to check its blank
    // fields and to make the field object again when one is asked for.
    struct FieldRead {
        std::string_view name;
        std::string_view text;  // into the line or its decoded fields
        std::int32_t index;
        std::int32_t type;
        std::int32_t status;
        bool mayBeBlank;
        std::int32_t note = -1;  // into the notes, or -1
        bool parses() const { return status == PX_STATUS_OK && !text.empty(); }
    };
    // A read of the field's text with the status of FieldTexts::status,
    // for a getter that finishes it and hands it to keepRead.
    FieldRead readField(std::int32_t type, std::int32_t index, std::string_view name, bool mayBeBlank) const
    {
        const FieldTexts texts = fieldTexts();
        const std::string_view text = texts(index);
        return FieldRead{name, text, index, type, texts.status(type, text), mayBeBlank};
    }
    // Whether a finished read is written down: every read when the record
    // keeps them all, else one with a fault, a note, or a blank text where
    // the field may not be blank (all that judging the record needs).
    bool keepsRead(std::string_view text, std::int32_t status, std::int32_t note, bool mayBeBlank) const
    {
        return keepsEveryRead_ || status != PX_STATUS_OK || note >= 0 || (text.empty() && !mayBeBlank);
    }
    void keepRead(const FieldRead& read)
    {
        if (static_cast<std::size_t>(read.index) > scratch_->spans.size())
            noteMissing(read.index, read.name);
        if (keepsRead(read.text, read.status, read.note, read.mayBeBlank))
            scratch_->reads.push_back(read);
    }
    // The first field a getter read beyond the line, for statusText.
    void noteMissing(std::int32_t index, std::string_view name)
    {
        if (scratch_->firstMissingIndex == 0 || index < scratch_->firstMissingIndex) {
            scratch_->firstMissingIndex = index;
            scratch_->firstMissingName = name;
        }
    }
    // The same for a read without a note of texts taken once, of a field
    // as the getters over them take it: the read is made only when it is
    // written down.
    template <class Field>
    void keepRead(const FieldTexts& texts, std::int32_t type, std::int32_t index, const Field& field,
                  std::string_view text, std::int32_t status)
    {
        if (static_cast<std::size_t>(index) > texts.count_)
            noteMissing(index, field.name);
        if (keepsRead(text, status, -1, field.mayBeBlank))
            writeDownRead(FieldRead{field.name, text, index, type, status, field.mayBeBlank});
    }
    void writeDownRead(const FieldRead& read);
    // getInteger, getFloat and getCharacter for any other text, or when
    // every read is written down.
    std::int32_t readInteger(const FieldTexts& texts, std::int32_t index, std::string_view name, bool mayBeBlank);
    double readFloat(const FieldTexts& texts, std::int32_t index, std::string_view name, bool mayBeBlank);
    char readCharacter(const FieldTexts& texts, std::int32_t index, std::string_view name, bool mayBeBlank);
    // How many of the count fields of spans (in line order) come before
    // the first that holds one of the forbidden reserved characters, or
    // fewer: count when none does. Their bytes are searched as one run.
    static std::size_t fieldsBeforeForbidden(const char* source, const FieldSpan* spans, std::size_t count,
                                             unsigned forbidden);
    // Integer, Float, Character and Time: the value read by read (the type's, of
    // PxRecordField), or none.
    template <class T>
    T readScalar(const FieldTexts& texts, std::int32_t type, std::int32_t index, std::string_view name,
                 bool mayBeBlank, T none, std::int32_t (*read)(std::string_view, T&))
    {
        const std::string_view text = texts(index);
        std::int32_t status = texts.status(type, text);
        T value = none;
        if (status == PX_STATUS_OK && !text.empty())
            status = read(text, value);
        keepRead(texts, type, index, FieldLabel{name, mayBeBlank}, text, status);
        return value;
    }
    // A text or list getter's read into value with read (its type's); a
    // blank field or one with a forbidden character empties value.
    template <class Field, class Value, class Read>
    [[gnu::always_inline]] void readInto(const FieldTexts& texts, std::int32_t type, std::int32_t index,
                                         const Field& field, Value& value, Read read)
    {
        const std::string_view text = texts(index);
        std::int32_t status = texts.status(type, text);
        if (status == PX_STATUS_OK && !text.empty())
            status = read(text, value);
        else
            value.clear();
        keepRead(texts, type, index, field, text, status);
    }
    // Text, Description and Comment: the text read into value.
    void readPrintable(std::int32_t type, std::int32_t index, std::string_view name, bool mayBeBlank,
                       std::string_view text, std::string& value);
    void addNote(FieldRead& read, std::string note);

    void splitLine();
    void splitFields();
    // prepare's body, inline in reuse.
    void prepareLine(std::int32_t revision);
    std::string_view restOfLine(std::int32_t index) const;
    static std::span<const std::string> tail(const std::vector<std::string>& list, std::size_t from)
    {
        return std::span<const std::string>(list).subspan(std::min(from, list.size()));
    }
    // The blank-field check (when asked) and the field notes of the reads
    // written down.
    void checkReads(bool checkBlanks);
    // Whether an entry is marked skipped; the marks are made with the first.
    bool hasSkipMark() const { return marksMade_ && marksAny(skipMarks_.size()); }
    // Whether any of the first count marks is set (count at most their number).
    bool marksAny(std::size_t count) const;

    // What the reading of the line needs, and the field texts and objects
    // made from it: apart, so that a record kept after releaseFields is
    // small. Each thread keeps one spare for the next record.
    struct Scratch {
        // The fields as offsets into the line, or for a line with letters
        // above ASCII into its fields decoded one after the other.
        std::string decoded;
        Px11::FieldSpans spans;
        // The start of the text the spans count from: the line, or decoded.
        const char* source = nullptr;
        // The reserved characters the line holds (bits as in
        // PxRecordField::forbiddenCharacters): no field read looks for others.
        unsigned reserved = 7;
        std::vector<FieldRead> reads;
        std::int32_t firstMissingIndex = 0;  // 0: no read beyond the line
        std::string_view firstMissingName;
        std::vector<std::string> notes;
        std::vector<std::unique_ptr<PxRecordField>> fieldObjects;
        // Whether notes or fieldObjects may hold something: most lines
        // leave them empty.
        bool extras = false;
    };
    static std::unique_ptr<Scratch>& spareScratch();
    static std::unique_ptr<Scratch> takeScratch();
    static void giveBackScratch(std::unique_ptr<Scratch> scratch);
    static void clearScratch(Scratch& scratch);
    // clearScratch's part for notes and fieldObjects, out of line: most
    // lines leave them empty.
    [[gnu::noinline]] static void clearExtras(Scratch& scratch);

    Px11::Px11LineText line_;
    std::string fieldNote_;
    std::string crsName_;
    std::unique_ptr<Scratch> scratch_;
    std::vector<std::string> referenceMessages_;
    std::vector<std::string> variantMessages_;
    std::vector<std::string> mandatoryMessages_;
    std::vector<bool> skipMarks_;
    PxRecordParking* parks_ = nullptr;
    std::size_t reportedReference_ = 0;
    std::size_t reportedVariant_ = 0;
    std::size_t reportedMandatory_ = 0;
    // The numbers and flags last, packed: a kept record lives until the
    // header ends.
    std::int32_t kind_ = 0;
    std::int32_t lineNumber_ = 0;
    std::int32_t status_ = PX_STATUS_NOT_READ;
    std::int32_t crsRef_ = 0;
    std::int32_t groupStart_ = 0;
    std::int32_t groupEndOffset_ = 0;
    std::int32_t expectedFieldCount_ = 0;
    std::int32_t entryCount_ = 0;
    std::int32_t revision_ = 0;  // of the last prepare
    bool valid_ = false;
    bool hasMessages_ = false;
    bool hasFieldNote_ = false;
    bool checksEnabled_ = false;
    bool lastFieldOptional_ = false;
    bool keepsEveryRead_ = true;
    bool lineCut_ = false;  // longer than the line limit, or a field reached the field limit
    bool linePlain_ = false;  // cut as plain (splitLine)
    std::size_t nulColumn_ = 0;  // the first NUL byte of the line, from 1; 0 for none
    bool marksMade_ = false;  // skipMarks_ is not empty
    // A field note, message, CRS context, skip mark or reported count may
    // have been written since the record was made for its line: most lines
    // write none, and reuse then has none of them to clear.
    bool ownState_ = false;
    bool parksCompact_ = false;
};

// The getters every data record runs for most of its fields, inline so
// that the layout engine reads such a field in one call.
template <class Field>
[[gnu::always_inline]] inline std::int32_t PxRecord::getInteger(const FieldTexts& texts, std::int32_t index, const Field& field)
{
    // One to nine digits, the usual field, read where it lies: nothing to
    // write down unless every read is.
    std::string_view text;
    std::int32_t value = 0;
    if (texts.inPlace(index, text) && Px11::readShortDecimalInteger(text, value))
        return value;
    return readInteger(texts, index, field.name, field.mayBeBlank);
}

template <class Field>
[[gnu::always_inline]] inline double PxRecord::getFloat(const FieldTexts& texts, std::int32_t index, const Field& field)
{
    // A plain decimal but the null value, the same: no reserved character
    // either.
    std::string_view text;
    double value = 0.0;
    if (texts.inPlace(index, text) && Utils::readPlainDecimal(text, value) && value != ::NULL_VALUE)
        return value;
    return readFloat(texts, index, field.name, field.mayBeBlank);
}

template <class Field>
[[gnu::always_inline]] inline char PxRecord::getCharacter(const FieldTexts& texts, std::int32_t index, const Field& field)
{
    // One ASCII character that is not reserved, the same.
    std::string_view text;
    if (texts.inPlace(index, text) && text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80 &&
        !PxRecordField::hasForbiddenCharacter(text, PxRecordField::forbiddenCharacters(PX_FIELD_CHARACTER)))
        return text[0];
    return readCharacter(texts, index, field.name, field.mayBeBlank);
}

template <class Field>
inline void PxRecord::getVariant(const FieldTexts& texts, std::int32_t index, const Field& field, Px11::Variant& value)
{
    const std::string_view text = texts(index);
    const std::int32_t status = texts.status(PX_FIELD_VARIANT, text);
    value.resetToText(text, status == PX_STATUS_OK && !text.empty());
    keepRead(texts, PX_FIELD_VARIANT, index, field, text, status);
}

inline std::size_t PxRecord::getPlainVariants(const FieldTexts& texts, std::int32_t index, std::size_t count,
                                              std::uint32_t mayBeBlank, Px11::Variant* values)
{
    // An index below 1 wraps beyond the fields.
    const std::size_t first = static_cast<std::size_t>(index) - 1;
    if (first >= texts.inPlace_)
        return 0;
    const std::size_t n = std::min(count, texts.inPlace_ - first);
    const unsigned forbidden = texts.forbidden(PX_FIELD_VARIANT);
    const FieldSpan* const spans = texts.spans_ + first;
    // Reads stop at the first field with a character its type forbids.
    const std::size_t plain = forbidden == 0 ? n : fieldsBeforeForbidden(texts.source_, spans, n, forbidden);
    for (std::size_t i = 0; i < plain; ++i) {
        const std::string_view text(texts.source_ + spans[i].offset, spans[i].length);
        if (text.empty()) {
            if (((mayBeBlank >> i) & 1u) == 0)
                return i;
            values[i].resetToText({}, false);
            continue;
        }
        values[i].resetToText(text, true);
    }
    return plain;
}

inline bool PxRecord::lineFieldTexts(std::string_view* fields, std::size_t first, std::size_t last,
                                     std::size_t shift) const
{
    // The source is never null, nor is the line's data: one test for a
    // record without fields and for decoded ones.
    if (!scratch_ || scratch_->source != line_.data())
        return false;
    // Most often every field asked lies in the line: one straight run,
    // unrolled where the bounds are constants.
    if (first + shift >= 1 && last + shift <= scratch_->spans.size()) {
        const char* const source = scratch_->source;
        const FieldSpan* span = scratch_->spans.data() + (first + shift - 1);
#pragma GCC unroll 16
        for (std::size_t n = first; n <= last; ++n, ++span)
            fields[n] = {source + span->offset, span->length};
        return true;
    }
    lineFieldTextsBeyond(fields, first, last, shift);
    return true;
}

}  // namespace Domain
